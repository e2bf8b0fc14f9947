// A page piece's drawing: the paragraph's background, its lines placed by alignment, and the caret.
#include "FTControl.h"
#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTLine.h"
#include "FTParagraph.h"
#include "FTParagraphProxy.h"
#include "Graphics.h"
#include "RuntimeException.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

int64_t FTParagraphProxy::drawNormalView(Graphics* g, bool countSpaceBefore, double y, FTInsertionPoint* caret)
{
    drawBeforeSpace = countSpaceBefore;
    return drawLines(g, y, false, 1.0, caret);
}

int64_t FTParagraphProxy::drawPageView(Graphics* g, bool countSpaceBefore, double y, FTInsertionPoint* caret,
                                       bool printing, double scale)
{
    drawBeforeSpace = countSpaceBefore;
    return drawLines(g, y, printing, scale, caret);
}

int64_t FTParagraphProxy::drawLines(Graphics* g, double y, bool printing, double scale, FTInsertionPoint* caret)
{
    requireObject(parent, "paragraph");
    if (parent->getLineCount() == 0)
        return 0;
    // Finding the caret's piece may compose the document again, which detaches and releases this piece.
    const std::shared_ptr<FTBase> keepAlive = weak_from_this().lock();
    FTControl& owner = control();
    FTDocument* document = owner.getDoc();
    requireObject(document, "document");
    const bool endOfDocument = parent->getAbsoluteIndex() == document->getParagraphCount() - 1;
    const double s = printing ? scale : owner.getDisplayScale();

    double x = (parent->getLeftMarginWidth() + document->getLeftMarginWidth()) * s;
    // Pieces draw at page coordinates in every view: the document places the finished page on the display
    // at the control's horizontal origin, which carries the sideways scroll exactly once.
    const double firstIndent = parent->getFirstIndentWidth(s);
    const double rightEdge = (document->getPageWidthLength() - document->getRightMarginWidth()) * s;

    setXPosition(x);
    if (owner.isPageViewMode())
        setYPosition(y);
    if (lineStart <= lineEnd)
        drawBackground(g, int64_t(std::trunc(xPos)), int64_t(std::trunc(y)), printing, scale);

    const std::shared_ptr<FTLine> firstLine = parent->getLine(lineStart);
    const double caretX = x + 1.0;
    const double caretY = y + (firstLine == nullptr ? 0.0 : firstLine->getAscent(s));

    // A piece never reads past the paragraph's lines, even when the paragraph lost lines since composition.
    const FTParagraph::Alignment_Type alignment = parent->getAlignment();
    const int64_t last = std::min<int64_t>(lineEnd, parent->getLineCount() - 1);
    double lineY = y;
    int64_t total = 0;
    for (int64_t i = std::max<int64_t>(lineStart, 0); i <= last; ++i) {
        const std::shared_ptr<FTLine> line = parent->getLine(i);
        // Centred and right-aligned lines start where the paragraph places them; Left, 0 and unknown
        // values start at the edge and the line adds the first indent itself.
        double lx = x;
        if (alignment == FTParagraph::Alignment_Type::Center || alignment == FTParagraph::Alignment_Type::Right)
            lx = x + parent->getLineStart(i, s);
        const int64_t h = line->draw(this, g, drawBeforeSpace, int64_t(std::trunc(firstIndent)), page, lx, lineY,
                                     int64_t(std::trunc(x)), int64_t(std::trunc(rightEdge)), alignment, printing,
                                     scale, endOfDocument, parent->selectPilcrow);
        lineY += double(h);
        total += h;
    }
    drawInsertionPoint(g, caretX, caretY, rightEdge, caret);
    return total;
}

void FTParagraphProxy::drawBackground(Graphics* g, int64_t x, int64_t y, bool printing, double scale)
{
    const Color colour = parent->getBackgroundColor();
    if (colour.rgb() == 0xFFFFFF)
        return;
    requireObject(g, "graphics");
    FTControl& owner = control();
    g->setForeColor(colour);
    const double s = printing ? scale : owner.getDisplayScale();

    int64_t left = x;
    int64_t width = int64_t(std::trunc(parent->getWrapWidth()));
    if (owner.isSingleViewMode()) {
        FTDocument* document = owner.getDoc();
        requireObject(document, "document");
        left = int64_t(std::trunc(document->getLeftMarginWidth()));
        width = owner.getDisplayWidth();
    }
    // A hanging first line reaches left of the text edge; the colour reaches under it too.
    const double fi = parent->getFirstIndent();
    if (fi < 0) {
        left = int64_t(std::trunc(double(left) + fi * 72 * s));
        width = int64_t(std::trunc(double(width) + std::fabs(fi * 72)));
    }

    double top = double(y);
    double height = 0;
    if (owner.WordParagraphBackground()) {
        // Only the text lines are coloured: the spacing between paragraphs stays unpainted, except above
        // the first piece and below the last piece of a page.
        const double before = parent->getBeforeParagraphSpaceLength() * s;
        const double after = parent->getAfterParagraphSpaceLength() * s;
        if (!isFirstParagraphOnPage())
            top += before;
        height = getHeight(false, s);
        if (!isLastParagraphOnPage())
            height -= after;
    } else {
        height = getHeight(drawBeforeSpace, s);
    }
    g->fillRect(double(left), top, double(width) * s, height);
}

void FTParagraphProxy::drawInsertionPoint(Graphics* g, double x, double y, double rightEdge, FTInsertionPoint* caret)
{
    FTControl& owner = control();
    if (owner.ReadOnly() || caret == nullptr)
        return;
    FTDocument* document = owner.getDoc();
    requireObject(document, "document");
    if (document->isInResizeMode() || !owner.getFocusState())
        return;
    const std::shared_ptr<FTParagraphProxy> caretPiece = caret->getCurrentProxyParagraph();
    if (caretPiece == nullptr || caretPiece->getProxyId() != id)
        return;
    if (document->isSelected())
        return;
    requireObject(parent, "paragraph");

    double dx = 0;
    double dy = 0;
    double above = 0;
    double below = 0;
    parent->getInsertionPoint(lineStart, caret, dx, dy, above, below);
    // The reference x is the text's left edge + 1.
    double cx = x + dx - 1;
    const double cy = y + dy;
    if (cx > rightEdge - 1)
        cx = rightEdge - 1;
    owner.TIC_xCaret = int64_t(std::trunc(cx));
    owner.TIC_yCaret = int64_t(std::trunc(cy - above));

    // The line is the path of a pen square moved from its bottom to its top end.
    const double pen = owner.ContextScaleFactor();
    if (g != nullptr)
        owner.caretPlaced(*g, cx, cy - above, pen, above + below + pen);
    if (caret->getCaretState()) {
        requireObject(g, "graphics");
        g->setForeColor(owner.CaretColor());
        g->setPenWidth(pen);
        g->setPenHeight(pen);
        g->drawLine(cx, cy + below, cx, cy - above);
    }

    // The auto-complete hint and window follow the caret whether or not this blink phase shows it.
    const FTInsertionOffset position = caret->getOffset();
    int64_t lineIndex = 0;
    int64_t offsetInLine = 0;
    parent->findLine(lineStart, position.offset, position.bias, lineIndex, offsetInLine);
    if (lineIndex < 0 || lineIndex >= parent->getLineCount())
        return;
    const std::shared_ptr<FTLine> line = parent->getLine(lineIndex);
    const bool atLineEnd = line->getLength() <= position.offset - (line->getParagraphOffset() - 1);
    if (owner.AutoComplete() && atLineEnd) {
        QString prefix;
        std::vector<QString> options;
        owner.getAutoCompleteOptions(prefix, options);
        if (!options.empty()) {
            requireObject(g, "graphics");
            g->setForeColor(Color::fromRGB(0x666666));
            g->drawString(QStringLiteral("..."), cx, cy);
        }
    }
    const double backing = owner.ContextScaleFactor();
    owner.PositionAutoCompleteWindow(int64_t(std::trunc(cx / backing)), int64_t(std::trunc(cy / backing - above)));
}
