// A tab item: width to its stop, leaders, decorations and the invisible-character arrow.
#include "FTTab.h"

#include "FTControl.h"
#include "FTDocument.h"
#include "FTUtilities.h"
#include "Graphics.h"
#include "RTFWriter.h"
#include "RuntimeException.h"
#include "XmlAttributeList.h"
#include "XmlElement.h"

#include <cmath>

// Creates the tab with no identifier copied from elsewhere and then calls reset(), as the two XML
// constructors below also do after reading their attributes.
FTTab::FTTab(FTControl* control, bool newId) : FTObject(control, newId)
{
    reset();
}

std::shared_ptr<FTBase> FTTab::clone()
{
    // The copy gets no new identifier; copy() carries over the common item fields, and then the
    // leader and the stop position are set by hand.
    auto tab = std::make_shared<FTTab>(parentControl, false);
    copy(tab.get());
    tab->Leader = Leader;
    tab->tabPosition = tabPosition;
    return tab;
}

std::u32string FTTab::getText(bool)
{
    // A tab always reads as a single tab character, whatever the flag.
    return U"\t";
}

int64_t FTTab::seekEndPosition(int64_t, int64_t)
{
    // A tab is never split: it answers position 1 whatever the start and the room left.
    return 1;
}

void FTTab::getRTF(RTFWriter* writer)
{
    // The group holds the common item state followed by a literal tab.
    requireObject(writer, "RTF writer");
    writer->startGroup();
    FTObject::getRTF(writer);
    writer->setText(U"\t");
    writer->endGroup();
}

QString FTTab::GetTabLeaderExample(Tab_Leader_Type leader)
{
    // These strings also serve as the keys that GetTabLeaderFromText matches. A value outside the
    // five cases gets an empty string.
    switch (leader) {
    case Tab_Leader_Type::None:
        return QStringLiteral("None");
    case Tab_Leader_Type::Dots:
        return QString(10, QLatin1Char('.'));
    case Tab_Leader_Type::Underline:
        return QString(7, QLatin1Char('_'));
    case Tab_Leader_Type::Hyphens:
        return QString(6, QLatin1Char('-'));
    case Tab_Leader_Type::MiddleDots:
        return QString(10, QChar(0x00B7));
    }
    return QString();
}

FTTab::Tab_Leader_Type FTTab::GetTabLeaderFromText(const QString& text)
{
    // Tries the values 0 to 4 and compares the text with each example, ignoring case. Text that
    // matches none, such as six dots against the ten-dot example, gives None.
    for (int64_t v = 0; v <= 4; ++v) {
        if (text.compare(GetTabLeaderExample(Tab_Leader_Type(v)), Qt::CaseInsensitive) == 0)
            return Tab_Leader_Type(v);
    }
    return Tab_Leader_Type::None;
}

double FTTab::Width(double scale, double x)
{
    FTControl& c = control();
    FTDocument* document = c.getDoc();
    requireObject(document, "document");
    // The stop is given in inches. For example, 96 monitor pixels per inch at a context factor of
    // 1, a stop of 1.5, scale 1 and x = 100 give ceil(144 − 100) = 44.
    const double pointsPerInch = document->getMonitorPixelsPerInch() / c.ContextScaleFactor();
    return std::ceil(pointsPerInch * tabPosition * scale - x);
}

double FTTab::PartialWidth(int64_t, int64_t, double scale, double x)
{
    // A tab has no parts, so any range answers the full width up to the stop.
    return Width(scale, x);
}

double FTTab::Ascent(double scale)
{
    FTControl& c = control();
    // The ascent and height come from the control's default face and size, not from a look of the
    // tab's own.
    return double(FTUtilities::getStringAscent(c.DefaultFont(), c.DefaultFontSize(), scale));
}

double FTTab::Height(double scale)
{
    FTControl& c = control();
    return double(FTUtilities::getStringHeight(c.DefaultFont(), c.DefaultFontSize(), scale));
}

void FTTab::PaintBackground(Graphics* g, int64_t x, int64_t top, int64_t left, int64_t right, double topD,
                            double lineHeight, bool printing, double scale)
{
    const double k = getObjectScale(printing, scale);
    // The width is asked for at x − left − 1.
    double w = getWidth(k, double(x - left - 1));
    Color fill;
    // Selection wins over the item background. The selected box is recorded with its sizes
    // truncated, and nothing is painted when neither applies.
    if (isSelected()) {
        fill = getObjectColor();
        saveSelectDimensions(x, top, int64_t(std::trunc(w)), int64_t(std::trunc(lineHeight)));
    } else if (useBackgroundColor()) {
        fill = getBackgroundColor();
    } else {
        return;
    }
    // The fill is clipped to the right edge: for x = 500, w = 60 and right = 540, w becomes 40.
    if (double(x) + w > double(right))
        w = double(right - x);
    requireObject(g, "graphics");
    g->setForeColor(fill);
    g->fillRect(double(x), topD, w, lineHeight);
}

namespace {

// The next index of a leader loop: trunc(i + step), and never the same index again.
int64_t nextIndex(int64_t i, double step)
{
    // For steps below 1 the loop still moves: i = 2 with step 0.85 gives trunc(2.85) = 2, so the
    // result is 3.
    const int64_t next = int64_t(std::trunc(double(i) + step));
    return next > i ? next : i + 1;
}

} // namespace

void FTTab::PaintForeground(Graphics* g, int64_t x, int64_t y, int64_t left, int64_t, double, double,
                            bool printing, double scale)
{
    const double k = getObjectScale(printing, scale);
    const double w = getWidth(k, double(x - left - 1));
    const int64_t width = int64_t(std::trunc(w));
    drawUnderline(0, g, width, x, y, printing, k);
    drawMark(g, width, x, y, printing, k);
    drawStrikethrough(0, g, width, x, y, printing, k);

    FTControl& c = control();
    // The arrow for invisibles is shown on screen only, at 10 points times the scale.
    if (c.ShowInvisibles() && !printing) {
        requireObject(g, "graphics");
        g->setForeColor(c.InvisiblesColor());
        g->setTextFont(QStringLiteral("Arial"));
        g->setTextSize(10 * scale);
        g->setBold(false);
        g->setItalic(false);
        g->setUnderline(false);
        g->drawString(std::u32string(U"➔"), double(x), double(y));
    }
    // The leader is drawn after the arrow, so a tab without a leader still shows its arrow.
    if (Leader == Tab_Leader_Type::None)
        return;

    requireObject(g, "graphics");
    g->setForeColor(textColor());
    // The leader's shapes are fractions of a pixel at scale 1; drawn aliased, the thinnest would vanish.
    const bool savedAntiAlias = g->antiAlias();
    g->setAntiAlias(true);
    const double D = c.getDisplayScale();
    const double S = 1.5 * D;
    const double s = 1.5 * k;
    const double d = 0.6 * s;
    // The leader uses slots of 4 pixels, starting at slot 2. For w = 40, n = 8, so the shapes fall
    // between x + 8 and x + 32.
    const int64_t n = int64_t(std::trunc(w / 4 - 2));
    const double desc = getDescent(s);
    const double xd = double(x);
    const double yd = double(y);

    switch (Leader) {
    case Tab_Leader_Type::Dots:
        for (int64_t i = 2; i <= n; i = nextIndex(i, 0.85 * s))
            g->fillOval(xd + 4 * i, yd - desc / 5, 0.85 * s, 0.85 * s);
        break;
    case Tab_Leader_Type::Underline:
        // The underline leader is drawn only when the tab is wider than 10 and is inset 5 pixels
        // on each side.
        if (w > 10)
            g->fillRect(xd + 5, yd + desc / 3, w - 10, d - 0.2 * s);
        break;
    case Tab_Leader_Type::Hyphens:
        for (int64_t i = 2; double(i) <= double(n) - 0.1; i = nextIndex(i, D))
            g->fillRect(xd + 4 * i, yd - desc + S, 2 * S, d);
        break;
    case Tab_Leader_Type::MiddleDots: {
        // At a display scale of 1, the step is 2 when printing and about 1.33 on screen.
        const double step = 2 * S / (printing ? 1.0 : 1.5) / 1.5;
        for (int64_t i = 2; double(i) <= double(n) - 0.1; i = nextIndex(i, step))
            g->fillOval(xd + 4 * i, yd - desc + S / 4, 0.5 * s + d, 0.5 * s + d);
        break;
    }
    default:
        break;
    }
    // Restores the caller's anti-aliasing setting.
    g->setAntiAlias(savedAntiAlias);
}

// --- item XML ---

FTTab::FTTab(FTControl* control, const XmlAttributeList& attributes, bool newId) : FTObject(control, newId)
{
    // Only the common item attributes are read here.
    readBaseXML(xmlValue(attributes));
    reset();
}

FTTab::FTTab(FTControl* control, const XmlElement& element, bool newId) : FTObject(control, newId)
{
    readBaseXML(xmlValue(element));
    reset();
}

void FTTab::getXML(XmlDocument* xmlDoc, XmlElement* parent)
{
    // A missing or null parent throws. The element written carries only the common attributes.
    if (parent == nullptr || parent->isNull())
        throw NilObjectException(QStringLiteral("parent element is nil"));
    XmlElement e = parent->appendChild(QStringLiteral("FTTab"));
    getBaseXML(xmlDoc, &e);
}
