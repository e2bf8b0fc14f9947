// Test fixture of the document XML: documents on host controls that build "Dial" custom objects, a
// document holding every kind of content, and a look into the written frame.
#pragma once

#include "FTCharacterStyle.h"
#include "FTCustom.h"
#include "FTDocument.h"
#include "FTParagraph.h"
#include "FTParagraphStyle.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "FakeControl.h"
#include "Picture.h"
#include "RuntimeException.h"
#include "Text.h"
#include "XmlAttributeList.h"
#include "XmlDocument.h"
#include "XmlElement.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>

// A host's custom object that keeps one number of its own in its element.
class Dial : public FTCustom {
public:
    Dial(FTControl* control, bool newId) : FTCustom(control, newId) {}
    int64_t needle = 0;

protected:
    XmlElement SaveXML(XmlDocument* doc) override
    {
        XmlElement e = doc->createElement(QStringLiteral("Dial"));
        e.setAttribute(QStringLiteral("needle"), QString::number(needle));
        return e;
    }
    void OpenXML(const XmlElement& element) override
    {
        needle = Text::leadingInteger(element.getAttribute(QStringLiteral("needle")));
    }
};

// A control whose host builds Dials from their elements, on both reading roads, and whose document
// records the loading events.
class XmlHostControl : public FakeControl {
public:
    using FakeControl::callXmlObjectCreate;
    std::shared_ptr<FTObject> callXmlObjectCreate(const XmlElement& element) override
    {
        if (element.name() != QStringLiteral("Dial"))
            return nullptr;
        return FTCustom::createFromXML<Dial>(this, element, true);
    }
    // The streaming road hands over attributes only: the host rebuilds the element from them.
    std::shared_ptr<FTObject> callXmlObjectCreate(const XmlAttributeList& attributes) override
    {
        if (!attributes.contains(QStringLiteral("needle")))
            return nullptr;
        XmlDocument scratch;
        XmlElement e = scratch.setRoot(QStringLiteral("Dial"));
        for (int64_t i = 0; i < attributes.count(); ++i)
            e.setAttribute(attributes.name(i), attributes.value(i));
        return FTCustom::createFromXML<Dial>(this, e, true);
    }
};

// A document that counts its XML events and can be made to fail in them.
class XmlDocumentUnderTest : public FTDocument {
public:
    using FTDocument::FTDocument;
    using FTDocument::characterStyles;
    using FTDocument::defaultParagraphStyle;
    using FTDocument::paragraphStyles;

    std::function<void(XmlDocument*, XmlElement*)> onSave;
    std::vector<QString> loadItems;
    std::vector<QString> attributeItems;
    int64_t endLoads = 0;
    bool failAtEnd = false;

protected:
    void SaveXML(XmlDocument* xmlDoc, XmlElement* root) override
    {
        if (onSave)
            onSave(xmlDoc, root);
    }
    void LoadXMLItem(const XmlElement& element) override { loadItems.push_back(element.name()); }
    void LoadXMLItemFromAttributeList(const XmlAttributeList& attributes) override
    {
        attributeItems.push_back(attributes.value(QStringLiteral("k")));
    }
    void EndXMLLoad() override
    {
        ++endLoads;
        if (failAtEnd)
            throw RuntimeException(QStringLiteral("host failed at the end of the load"));
    }
};

// One control with its document.
struct XmlHost {
    XmlHost()
    {
        control.doc = &doc;
    }
    XmlHostControl control;
    XmlDocumentUnderTest doc{&control, control.BackgroundColor()};
};

// The names of an element's child elements, in order.
inline QStringList childNames(const XmlElement& e)
{
    QStringList names;
    for (int64_t i = 0; i < e.childCount(); ++i)
        names << e.child(i).name();
    return names;
}

// "" when the texts are equal; otherwise where they first differ, with some text of each from there.
inline std::string firstDifference(const QString& a, const QString& b)
{
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a.at(i) == b.at(i))
        ++i;
    if (i == a.size() && i == b.size())
        return {};
    const qsizetype from = std::max<qsizetype>(i - 40, 0);
    return QStringLiteral("at %1:\n  %2\n  %3").arg(i).arg(a.mid(from, 160), b.mid(from, 160)).toStdString();
}

// The plain text of every paragraph, paragraphs separated by "|".
inline QString documentText(FTDocument& doc)
{
    QStringList texts;
    for (int64_t i = 0; i < doc.getParagraphCount(); ++i)
        texts << Text::fromU32(doc.getParagraph(i)->getText(false));
    return texts.join(QLatin1Char('|'));
}

inline std::shared_ptr<FTStyleRun> run(FTControl* c, const std::u32string& text)
{
    return std::make_shared<FTStyleRun>(c, text, true, -1);
}

// Fills an empty document with every kind of content the format carries: runs in every look, tabs with
// leaders, pictures at their own size and scaled, a custom object, links, named styles of both kinds,
// page settings, a page break, characters beyond U+FFFF and XML's special characters in text and names.
inline void fillWithEverything(FTDocument& doc, FTControl* c)
{
    doc.setPageSize(8.25, 11.75);
    doc.setMargins(0.75, 1.25, 0.5, 1.5);
    doc.setPageBackgroundColor(Color(250, 240, 230));
    doc.setXMLCreator(QStringLiteral("Orvela <6> & \"friends\""));
    doc.setXMLFileType(QStringLiteral("script"));
    doc.setXMLFileVersion(QStringLiteral("6.1"));
    doc.setXMLDocumentTag(QStringLiteral("tag 'one'"));

    auto heading = std::make_shared<FTParagraphStyle>(c, QStringLiteral("Heading & <Title>"));
    heading->setBold(true);
    heading->setFontSize(20);
    heading->setAlignment(FTParagraph::Alignment_Type::Center);
    heading->setAfterSpace(0.25);
    doc.addParagraphStyle(heading);
    auto loud = std::make_shared<FTCharacterStyle>(c, QStringLiteral("Loud \"one\""));
    loud->setFontName(QStringLiteral("Times New Roman"));
    loud->setTextColor(Color(200, 0, 0));
    loud->setUnderline(true);
    doc.addCharacterStyle(loud);

    auto p0 = doc.addNewParagraph(nullptr);
    p0->setParagraphStyle(heading->getId(), true);
    p0->clearItems(-1);
    p0->addObject(run(c, U"Plain <&> \"quoted\" 'apos' ]]> \U0001D11E clef "));
    auto styled = run(c, U"every look \U0001F600");
    styled->changeFont(QStringLiteral("Courier & <Sons>"));
    styled->changeSize(17);
    styled->changeStyle(1, true);
    styled->changeStyle(2, true);
    styled->changeStyle(3, true);
    styled->changeStyle(4, true);
    styled->changeColor(Color(10, 20, 30));
    styled->changeBackgroundColor(Color(255, 255, 0));
    styled->changeMark(Color(0, 255, 0));
    styled->changeCharacterSpacing(3);
    styled->ChangeShadow(true, Color(1, 2, 3), 2.5, 1.5, 0.75, 45);
    styled->ChangeOpacity(0.5);
    p0->addObject(styled);
    auto raised = run(c, U"x2");
    raised->changeStyle(5, true);
    p0->addObject(raised);
    auto tab = std::make_shared<FTTab>(c, true);
    tab->Leader = FTTab::Tab_Leader_Type::Dots;
    p0->addObject(tab);
    auto link = run(c, U"a link");
    link->ChangeHyperLink(QStringLiteral("https://example.org/?a=1&b=<2>\"3\""), true);
    link->ChangeHyperLinkColor(Color(1, 1, 1), Color(2, 2, 2), Color(3, 3, 3), Color(4, 4, 4), true, false,
                               true, false);
    p0->addObject(link);
    auto hyphens = std::make_shared<FTTab>(c, true);
    hyphens->Leader = FTTab::Tab_Leader_Type::Hyphens;
    p0->addObject(hyphens);
    auto styledByName = run(c, U"loud");
    styledByName->changeCharacterStyle(loud->getId());
    p0->addObject(styledByName);
    p0->addTabStop(FTTabStop::TabStopType(2), 1.5, FTTab::Tab_Leader_Type::Dots);
    p0->addTabStop(FTTabStop::TabStopType(3), 3.25, FTTab::Tab_Leader_Type::MiddleDots);

    auto p1 = doc.addNewParagraph(nullptr);
    p1->clearItems(-1);
    Picture pixels(3, 2, Color(0, 0, 255));
    pixels.setPixel(1, 1, Color(255, 0, 0));
    p1->addObject(std::make_shared<FTPicture>(c, &pixels, true, true));
    auto scaled = std::make_shared<FTPicture>(c, &pixels, true, true);
    scaled->setPictureSize(30, 20);
    p1->addObject(scaled);
    auto dial = FTCustom::create<Dial>(c, 12, 9, true);
    dial->needle = 7;
    p1->addObject(dial);
    p1->addObject(run(c, U"after pictures"));

    auto p2 = doc.addNewParagraph(nullptr);
    p2->clearItems(-1);
    p2->addObject(run(c, U"new page \U00010348 & < >"));
    p2->setPageBreak(true);
    p2->setAlignment(FTParagraph::Alignment_Type::Right);
    p2->setLeftMargin(0.5);
    p2->setRightMargin(0.25);
    p2->setFirstIndent(0.125);
    p2->setLineSpacing(1.5);
    p2->setBeforeSpace(0.1);
    p2->setAfterSpace(0.2);
    p2->setBackgroundColor(Color(230, 230, 250));

    doc.addNewParagraph(nullptr); // an empty last paragraph
    for (int64_t i = 0; i < doc.getParagraphCount(); ++i)
        doc.getParagraph(i)->updatePositions(true);
}
