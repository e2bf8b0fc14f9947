// Reads RTF into a document at its caret: styled runs, tabs, pictures and paragraphs with their attributes,
// the named styles and, for a whole document, the page setup.
#include "VuvRtfReader.h"

#include "FTCharacterStyle.h"
#include "FTControl.h"
#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTParagraphStyle.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "FTTabStop.h"
#include "FontFamilyFallback.h"
#include "RTFCharacterStyle.h"
#include "RTFUtilities.h"
#include "RuntimeException.h"
#include "Text.h"

#include <algorithm>
#include <cmath>

namespace {

// The paragraph alignment of an RTF alignment: justified, reset and unknown values read as left.
FTParagraph::Alignment_Type alignmentOf(int64_t rtfAlignment)
{
    switch (rtfAlignment) {
    case RTFUtilities::AlignCenter: return FTParagraph::Alignment_Type::Center;
    case RTFUtilities::AlignRight: return FTParagraph::Alignment_Type::Right;
    default: return FTParagraph::Alignment_Type::Left;
    }
}

// A twips value of the paragraph state, its fraction dropped, in inches.
double twipsToInches(double twips)
{
    return RTFUtilities::TWIPSToInches(int64_t(std::trunc(std::clamp(twips, -1e15, 1e15))));
}

// A leader code of a tab-stop entry; codes the model has no leader for read as none.
FTTab::Tab_Leader_Type leaderOf(int64_t code)
{
    return code >= 0 && code <= int64_t(FTTab::Tab_Leader_Type::MiddleDots) ? FTTab::Tab_Leader_Type(code)
                                                                           : FTTab::Tab_Leader_Type::None;
}

} // namespace

VuvRtfReader::VuvRtfReader(FTDocument* document, bool useDocumentAttributes_, bool applyStyles)
    : RTFReader(applyStyles)
    , doc(requireObject(document, "document"))
    , useDocumentAttributes(useDocumentAttributes_)
{
    currentParagraph = requireObject(requireObject(doc->getInsertionPoint(), "caret")->getCurrentParagraph(),
                                     "caret paragraph");
}

VuvRtfReader::~VuvRtfReader()
{
    currentParagraph.reset();
    items.clear();
}

void VuvRtfReader::parse(const QByteArray& rtf)
{
    RTFReader::parse(rtf);
}

// ---- Content -------------------------------------------------------------------------------------

void VuvRtfReader::addString(const QString& text)
{
    const RTFFont& font = getCurrentStyle().font;
    if (!font.font.isEmpty() && m_facesSeen.insert(font.font).second)
        FontFamilyFallback::substituteMissingFace(font.font, font.family);
    auto run = std::make_shared<FTStyleRun>(doc->parentControl, Text::toU32(text), true, -1);
    run->copyStyleData(&getCurrentStyle());
    for (const auto& piece : run->splitOnTabs())
        items.push_back(piece);
}

void VuvRtfReader::TextSegment(const QString& text)
{
    addString(text);
}

void VuvRtfReader::EscapedCharacter(const QString& text)
{
    addString(text);
}

void VuvRtfReader::NonbreakingSpace()
{
    addString(QStringLiteral(" "));
}

void VuvRtfReader::NonbreakingHyphen()
{
    addString(QStringLiteral("-"));
}

void VuvRtfReader::AddPicture(const std::shared_ptr<Picture>& picture)
{
    if (!picture)
        return;
    auto item = std::make_shared<FTPicture>(doc->parentControl, picture.get(), true, false);
    item->FTObject::copyStyleData(&getCurrentStyle());
    items.push_back(item);
}

// ---- Paragraphs ------------------------------------------------------------------------------------

void VuvRtfReader::NewParagraph()
{
    createNewParagraph(false);
}

void VuvRtfReader::createNewParagraph(bool isLast)
{
    currentParagraph->updatePositions(true); // item positions find the insertion place
    const int64_t lengthBefore = currentParagraph->getLength();
    const int64_t offset = std::clamp<int64_t>(doc->getInsertionOffset().offset, 0, lengthBefore);
    currentParagraph->insertObjects(offset, items);
    // The caret moves by what the paragraph really took in: a control that allows no pictures drops them,
    // and counting the queue would put the caret (and the split below) past the inserted text.
    const int64_t caret = offset + (currentParagraph->getLength() - lengthBefore);
    doc->setInsertionPoint(currentParagraph.get(), caret, false);
    items.clear();

    // An insertion into the middle of a non-empty paragraph keeps that paragraph's own attributes.
    if (!firstParagraph || lengthBefore == 0 || offset == 0)
        updateParagraphAttributes();
    firstParagraph = false;

    if (isLast)
        return;
    currentParagraph = requireObject(doc->insertNewParagraph(currentParagraph.get(), caret), "new paragraph");
}

void VuvRtfReader::updateParagraphAttributes()
{
    const RTFParagraphAttributes& state = getCurrentParagraphAttributes();
    FTParagraph& p = *currentParagraph;
    p.setBeforeSpace(twipsToInches(state.beforeSpace));
    p.setAfterSpace(twipsToInches(state.afterspace));
    p.setLineSpacing(state.lineSpacing / 240.0);
    p.setFirstIndent(state.firstIndent);
    p.setLeftMargin(state.leftMargin);
    p.setRightMargin(state.rightMargin);
    p.setBackgroundColor(state.backgroundColor);
    p.setAlignment(alignmentOf(state.alignment));
    p.setPageBreak(state.pageBreak);
    p.clearTabStops();
    for (const QString& entry : state.tabStops) {
        // "leader;position in twips", each a leading number whose fraction is dropped.
        const qsizetype semicolon = entry.indexOf(QLatin1Char(';'));
        const QStringView leader = semicolon < 0 ? QStringView(entry) : QStringView(entry).left(semicolon);
        const QStringView position = semicolon < 0 ? QStringView() : QStringView(entry).mid(semicolon + 1);
        p.addTabStop(FTTabStop::TabStopType(1), RTFUtilities::TWIPSToInches(Text::leadingInteger(position)),
                     leaderOf(Text::leadingInteger(leader)));
    }
    p.verifyAttibutes();
    p.reset();
    updateStyleAttributes();
}

void VuvRtfReader::updateStyleAttributes()
{
    if (currentParagraph->getLength() != 0)
        return;
    const RTFCharacterStyle look(getCurrentStyle());
    FTCharacterStyle style(doc->parentControl, &look);
    currentParagraph->updateWithStyle(&style);
}

// ---- End -------------------------------------------------------------------------------------------

void VuvRtfReader::EndOfParsing(const RTFDocumentAttributes& attributes)
{
    if (!items.empty())
        createNewParagraph(true);
    if (useDocumentAttributes) {
        doc->setLeftMargin(RTFUtilities::TWIPSToInches(attributes.leftMargin));
        doc->setRightMargin(RTFUtilities::TWIPSToInches(attributes.rightMargin));
        doc->setTopMargin(RTFUtilities::TWIPSToInches(attributes.topMargin));
        doc->setBottomMargin(RTFUtilities::TWIPSToInches(attributes.bottomMargin));
        doc->setPageSize(RTFUtilities::TWIPSToInches(attributes.pageWidth),
                         RTFUtilities::TWIPSToInches(attributes.pageHeight));
    }
    for (const auto& style : getParagraphStyles())
        doc->addParagraphStyle(std::make_shared<FTParagraphStyle>(doc->parentControl, style.get()));
    for (const auto& style : getCharacterStyles())
        doc->addCharacterStyle(std::make_shared<FTCharacterStyle>(doc->parentControl, style.get()));
    if (doc->parentControl)
        doc->parentControl->update(true, true);
}
