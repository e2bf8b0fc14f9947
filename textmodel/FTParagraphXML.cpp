// A paragraph's element of the document XML: writing it, and reading it whole, into a position, or by parts.
#include "FTParagraph.h"

#include "FTControl.h"
#include "FTDocument.h"
#include "FTParagraphStyle.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "FTTabStop.h"
#include "FTUtilities.h"
#include "RuntimeException.h"
#include "Text.h"
#include "XmlAttributeList.h"
#include "XmlDocument.h"
#include "XmlElement.h"

#include <QDomElement>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace {

using AttributeValue = std::function<QString(const QString&)>;

// A length read from a file: the leading number of its text, 0 when there is none.
double readLength(const AttributeValue& value, const char* key)
{
    return Text::leadingDouble(value(QString::fromLatin1(key)));
}

bool sameName(const QString& name, const char* expected)
{
    return name.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

// The item an element names: a run, tab or picture with a new id, else whatever the host makes of it.
std::shared_ptr<FTObject> createItem(FTControl& control, const XmlElement& child)
{
    const QString name = child.name();
    if (sameName(name, "FTStyleRun"))
        return std::make_shared<FTStyleRun>(&control, child, true);
    if (sameName(name, "FTTab"))
        return std::make_shared<FTTab>(&control, child, true);
    if (sameName(name, "FTPicture"))
        return std::make_shared<FTPicture>(&control, child, true);
    return control.callXmlObjectCreate(child);
}

// Reads the ten paragraph attributes through `value` (the empty text for a missing key). The spaces and
// the first indent are stored as they stand, bypassing the setters; the alignment goes through its setter.
void readParagraphAttributes(FTParagraph& p, FTDocument* document, const AttributeValue& value)
{
    requireObject(document, "document");
    FTUtilities::ParagraphAttributes a = p.getParagraphAttributes();
    a.afterSpace = readLength(value, "as");
    a.beforeSpace = readLength(value, "bs");
    // A missing, zero or negative spacing would give lines without height; such text reads single spacing.
    const double spacing = readLength(value, "ls");
    a.lineSpacing = spacing > 0 ? spacing : 1.0;
    p.setParagraphAttributes(a);
    p.setAlignment(
        FTParagraph::GetAlignmentFromValue(Text::leadingInteger(value(QStringLiteral("a")))));

    a = p.getParagraphAttributes();
    a.leftMargin = std::max(readLength(value, "lm"), 0.0);
    a.rightMargin = std::max(readLength(value, "rm"), 0.0);
    a.firstIndent = readLength(value, "fi");
    if (auto style = document->getParagraphStyle(value(QStringLiteral("ps"))))
        a.paragraphStyle = style->getId();
    a.backgroundColor = FTUtilities::stringToColor(value(QStringLiteral("bc")), Color::white());
    a.pageBreak = FTUtilities::stringToBoolean(value(QStringLiteral("pb")));
    p.setParagraphAttributes(a);
}

// Calls `f` with each child element in order. Walks the siblings directly: looking children up by index
// costs a walk from the first child each time, which a paragraph of very many items turns into a hang.
template <class F>
void forEachChild(const XmlElement& element, F f)
{
    for (QDomElement c = element.dom().firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        f(XmlElement(c));
}

} // namespace

void FTParagraph::getXML(XmlDocument* xmlDoc, XmlElement* element)
{
    if (element == nullptr || element->isNull())
        throw NilObjectException(QStringLiteral("paragraph element is nil"));
    optimizeParagraph();
    const FTUtilities::ParagraphAttributes& a = pa();
    const auto setNumber = [element](const char* key, double v) {
        element->setAttribute(QString::fromLatin1(key), Text::doubleText(v));
    };
    if (a.afterSpace != 0)
        setNumber("as", a.afterSpace);
    if (a.beforeSpace != 0)
        setNumber("bs", a.beforeSpace);
    setNumber("ls", a.lineSpacing);
    element->setAttribute(QStringLiteral("a"), QString::number(int64_t(a.alignment)));
    if (a.leftMargin != 0)
        setNumber("lm", a.leftMargin);
    if (a.rightMargin != 0)
        setNumber("rm", a.rightMargin);
    if (a.backgroundColor.rgb() != Color::white().rgb())
        element->setAttribute(QStringLiteral("bc"), FTUtilities::colorToString(a.backgroundColor));
    if (a.firstIndent != 0)
        setNumber("fi", a.firstIndent);
    if (a.pageBreak)
        element->setAttribute(QStringLiteral("pb"), FTUtilities::booleanToString(true));
    if (FTParagraphStyle* style = findParagraphStyle(a.paragraphStyle))
        element->setAttribute(QStringLiteral("ps"), style->getStyleName());
    if (!tabStops.empty()) {
        QStringList entries;
        for (const auto& stop : tabStops) {
            if (stop->isDefault)
                continue;
            entries << QStringLiteral("%1:%2:%3")
                           .arg(stop->getTabType())
                           .arg(Text::doubleText(stop->getTabStop()))
                           .arg(int64_t(stop->GetTabLeader()));
        }
        element->setAttribute(QStringLiteral("ts"), entries.join(QLatin1Char(' ')));
    }
    for (const auto& item : items)
        item->getXML(xmlDoc, element);
    getXMLTagData(element);
}

void FTParagraph::addXMLParagraphAttributes(const XmlElement& element)
{
    readParagraphAttributes(*this, control().getDoc(), element.attributeLookup());
}

void FTParagraph::addXMLAttributesParagraphAttributes(const XmlAttributeList& attributes)
{
    readParagraphAttributes(*this, control().getDoc(),
                            [&attributes](const QString& key) { return attributes.value(key); });
}

void FTParagraph::addXMLTabstops(const QString& text)
{
    // The list may hold the document's default stops merged in earlier: with them gone, the defaults must
    // be merged again, or every tab of the paragraph would run to the end of the line.
    tabStops.clear();
    addDefaultTabStops = true;
    if (text.isEmpty())
        return;
    // Each stop goes where adding the stops one by one in stored order would put it: the list stays in
    // ascending position; a stop goes before the stops of its position, except while no smaller position
    // has been read, when it goes right after the first stop of its position. The order that gives is
    // found by one sort, so a hostile text of very many stops costs no more than sorting them.
    struct Entry {
        FTTabStop::TabStopType type;
        double position;
        FTTab::Tab_Leader_Type leader;
        int rank; // among equal positions: 0 placed before the others, 1 the first stop read, 2 after it
        size_t order;
    };
    std::vector<Entry> entries;
    double lowest = std::numeric_limits<double>::infinity();
    for (const QString& piece : text.split(QLatin1Char(' '))) {
        const QStringList fields = piece.split(QLatin1Char(':'));
        // The leader is everything after the second colon.
        const QString leaderText = fields.size() > 2 ? fields.mid(2).join(QLatin1Char(':')) : QString();
        const int64_t type = Text::leadingInteger(fields.value(0));
        const int64_t leader = Text::leadingInteger(leaderText);
        const double position = Text::leadingDouble(fields.value(1));
        const int rank = position < lowest ? 1 : (position == lowest ? 2 : 0);
        lowest = std::min(lowest, position);
        entries.push_back({type == 2 || type == 3 ? type : 1, position,
                           leader >= 1 && leader <= 4 ? FTTab::Tab_Leader_Type(leader) : FTTab::Tab_Leader_Type::None,
                           rank, entries.size()});
    }
    // Within a rank the stop read last goes first, except for the single stop of rank 1.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.position != b.position)
            return a.position < b.position;
        if (a.rank != b.rank)
            return a.rank < b.rank;
        return a.order > b.order;
    });
    std::vector<std::shared_ptr<FTTabStop>>& stops = tabStops.edit();
    stops.reserve(entries.size());
    for (const Entry& e : entries)
        stops.push_back(std::make_shared<FTTabStop>(parentControl, e.type, e.position, false, e.leader));
}

void FTParagraph::addXMLTabstops(const XmlElement& element)
{
    addXMLTabstops(element.getAttribute(QStringLiteral("ts")).trimmed());
}

void FTParagraph::addXmlNode(const XmlElement& element)
{
    addXMLParagraphAttributes(element);
    FTControl& c = control();
    c.callXmlDecodeTag(element.getAttribute(QStringLiteral("tg")), this);
    addXMLTabstops(element);
    forEachChild(element, [&](const XmlElement& child) {
        if (auto item = createItem(c, child))
            addObject(item);
        else
            c.callUnrecognizedXmlObject(child);
    });
    // The paragraph's text, read run by run, goes into one store.
    gatherText();
}

int64_t FTParagraph::insertXmlNode(const XmlElement& element, int64_t position, bool applyAttributes)
{
    if (applyAttributes)
        addXMLParagraphAttributes(element);
    if (getLength() == 0)
        clearItems(-1);
    FTControl& c = control();
    c.callXmlDecodeTag(element.getAttribute(QStringLiteral("tg")), this);
    addXMLTabstops(element);
    ItemList list;
    forEachChild(element, [&](const XmlElement& child) {
        if (auto item = createItem(c, child))
            list.push_back(item);
        else
            c.callUnrecognizedXmlObject(child);
    });
    // Pictures the control refuses are dropped by the insertion; the caret moves by what really goes in.
    const bool allowPictures = c.AllowPictures();
    int64_t count = 0;
    for (const auto& item : list) {
        if (allowPictures || dynamic_cast<FTPicture*>(item.get()) == nullptr)
            count += item->getLength();
    }
    insertObjects(position, list);
    return count;
}
