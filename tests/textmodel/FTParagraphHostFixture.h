// A control whose host hooks (tags, unknown elements, spell check, refresh) record what the paragraph asks.
#pragma once

#include "FTCustom.h"
#include "FTDocument.h"
#include "FTParagraph.h"
#include "FTSpellCheckWord.h"
#include "FTStyleRun.h"
#include "FakeControl.h"
#include "Text.h"
#include "XmlDocument.h"
#include "XmlElement.h"

#include <QStringList>
#include <memory>
#include <vector>

// A host's inline object that keeps one number in its own element.
class Dial : public FTCustom {
public:
    Dial(FTControl* control, bool newId) : FTCustom(control, newId) {}

    int64_t needle = 0;

protected:
    void OpenXML(const XmlElement& element) override
    {
        needle = element.getAttribute(QStringLiteral("needle")).toLongLong();
    }
    XmlElement SaveXML(XmlDocument* doc) override
    {
        XmlElement e = doc->createElement(QStringLiteral("Dial"));
        e.setAttribute(QStringLiteral("needle"), QString::number(needle));
        return e;
    }
};

class HostControl : public FakeControl {
public:
    using FakeControl::callXmlObjectCreate;
    // The host knows its dials.
    std::shared_ptr<FTObject> callXmlObjectCreate(const XmlElement& element) override
    {
        if (element.name() != QStringLiteral("Dial"))
            return nullptr;
        return FTCustom::createFromXML<Dial>(this, element, true);
    }
    void callXmlDecodeTag(const QString& base64, FTBase*) override
    {
        if (!base64.isEmpty())
            decodedTags << QString::fromUtf8(Text::fromBase64(base64.toLatin1()));
    }
    using FakeControl::callUnrecognizedXmlObject;
    void callUnrecognizedXmlObject(const XmlElement& element) override { unrecognized << element.name(); }
    std::vector<FTSpellCheckWord> callSpellCheckParagraphEvent(const std::u32string& text) override
    {
        checkedTexts.push_back(text);
        return misspelled;
    }
    void update(bool compose, bool draw) override { updates << QStringLiteral("%1 %2").arg(compose).arg(draw); }

    QStringList decodedTags;
    QStringList unrecognized;
    std::vector<std::u32string> checkedTexts;
    std::vector<FTSpellCheckWord> misspelled; // the host's answer to every check
    QStringList updates;
};

// A real document on a recording control.
struct HostEnv {
    HostEnv()
    {
        document = std::make_unique<FTDocument>(&control, Color::white());
        control.doc = document.get();
    }

    // A clean paragraph holding one run per piece of text, in the default look.
    std::shared_ptr<FTParagraph> make(const std::vector<std::u32string>& runs)
    {
        auto p = std::make_shared<FTParagraph>(&control, int64_t(0), int64_t(0));
        p->clearItems(-1);
        for (const auto& text : runs)
            p->addObjectFast(std::make_shared<FTStyleRun>(&control, text, true, -1));
        p->updatePositions(true);
        p->reset();
        p->dirty = false;
        p->spellingDirty = false;
        return p;
    }

    HostControl control;
    std::unique_ptr<FTDocument> document;
};
