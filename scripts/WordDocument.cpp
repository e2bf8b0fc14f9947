// The body reader of the Word importer.
#include "WordDocument.h"

#include "FTControl.h"
#include "FTDocument.h"
#include "FTParagraph.h"
#include "FTParagraphStyle.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "FTTabStop.h"
#include "RTFUtilities.h"
#include "RuntimeException.h"
#include "Text.h"
#include "VUVImporter.h"
#include "WordImportTarget.h"

namespace VUVImporter {

namespace {

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

const std::u32string kBullet = U"\u2022 ";

} // namespace

WordDocument::WordDocument(WordImportTarget& target, const PictureTable& pictures,
                           const WordRels::Table& relationships)
    : Target(target), Hyperlinks(relationships), Pictures(pictures)
{
    ParentControl = requireObject(target.modelControl(), "control");
    Doc = requireObject(ParentControl->getDoc(), "document");
    m_paragraphs.emplace_back();
    limitOccurrences(QStringLiteral("w:p"), kMaxParagraphs);
}

void WordDocument::syncCurrent()
{
    ParagraphFrame& f = frame();
    CurrentParagraph = f.paragraph;
    CurrentStyleRun = f.runs.empty() ? nullptr : f.runs.back();
    StyleRunOpen = CurrentStyleRun != nullptr;
    HasBullet = f.hasBullet;
}

void WordDocument::appendToParagraph(const std::shared_ptr<FTObject>& item)
{
    ParagraphFrame& f = frame();
    if (!f.paragraph)
        return;
    if (f.hasBullet && !f.bulletPlaced) {
        // The bullet leads the paragraph once, however many runs and tabs follow.
        f.bulletPlaced = true;
        if (auto* run = dynamic_cast<FTStyleRun*>(item.get())) {
            run->setText(kBullet + run->getText(false), -1);
        } else {
            std::shared_ptr<FTStyleRun> bullet = CurrentStyleRun
                ? std::static_pointer_cast<FTStyleRun>(CurrentStyleRun->clone())
                : std::make_shared<FTStyleRun>(ParentControl, true);
            bullet->setText(kBullet, -1);
            f.paragraph->addObject(bullet);
        }
    }
    f.paragraph->addObject(item);
}

void WordDocument::closeRunText()
{
    if (!CurrentStyleRun || CurrentStyleRun->getLength() == 0)
        return;
    appendToParagraph(std::static_pointer_cast<FTStyleRun>(CurrentStyleRun->clone()));
    CurrentStyleRun->setText(std::u32string(), 0);
}

void WordDocument::StartElement(const QString& name, const XmlAttributeList& attributes)
{
    const QString val = attribute(attributes, key("w:val"));

    if (same(name, key("w:p"))) {
        ParagraphFrame f;
        f.paragraph = Doc->addNewParagraph(nullptr);
        m_paragraphs.push_back(std::move(f));
        syncCurrent();
    } else if (same(name, key("w:r"))) {
        auto run = std::make_shared<FTStyleRun>(ParentControl, true);
        // The paragraph style's character look is the run's starting point; the run's own properties
        // (its character style, then its direct formatting) follow and win.
        if (frame().style)
            run->updateWithStyle(frame().style.get());
        frame().runs.push_back(run);
        syncCurrent();
    } else if (same(name, key("w:t"))) {
        ContentOpen = true;
    } else if (same(name, key("w:tab"))) {
        if (!TabStopDefinitionsOpen && CurrentParagraph) {
            closeRunText();
            appendToParagraph(std::make_shared<FTTab>(ParentControl, false));
        }
    } else if (same(name, key("w:br"))) {
        closeRunText();
        if (CurrentParagraph && same(attribute(attributes, key("w:type")), key("page")))
            CurrentParagraph->setPageBreak(true);
    } else if (same(name, key("w:highlight"))) {
        Color color;
        if (CurrentStyleRun && highlightColor(val, color))
            CurrentStyleRun->changeBackgroundColor(color);
    } else if (StyleRunOpen && CurrentStyleRun) {
        // Run properties. The paragraph mark's own properties stand outside any run and change nothing.
        FTStyleRun& run = *CurrentStyleRun;
        if (same(name, key("w:b"))) {
            run.bold = onOffValue(val);
        } else if (same(name, key("w:i"))) {
            run.italic = onOffValue(val);
        } else if (same(name, key("w:u"))) {
            run.underline = underlineValue(val);
        } else if (same(name, key("w:strike"))) {
            run.strikeThrough = onOffValue(val);
        } else if (same(name, key("w:color"))) {
            Color color;
            if (hexColor(val, color))
                run.textColor = color;
        } else if (same(name, key("w:sz"))) {
            run.setFontSize(halfPointsToPoints(val));
        } else if (same(name, key("w:rFonts"))) {
            // The last assignment decides: the w:hAnsi font, or the control's fallback when it is missing.
            run.setFont(attribute(attributes, key("w:cs")));
            run.setFont(attribute(attributes, key("w:ascii")));
            run.setFont(attribute(attributes, key("w:hAnsi")));
        } else if (same(name, key("w:vertAlign"))) {
            if (same(val, key("subscript")))
                run.scriptLevel = -1;
            else if (same(val, key("superscript")))
                run.scriptLevel = 1;
        }
    }

    ParsePageProperties(name, attributes);
    ParseParagraphProperties(name, attributes);
    ParseStyleRunProperties(name, attributes);
    ParsePicture(name, attributes);
}

void WordDocument::ParsePageProperties(const QString&, const XmlAttributeList&) {}

void WordDocument::ParseParagraphProperties(const QString& name, const XmlAttributeList& attributes)
{
    const QString val = attribute(attributes, key("w:val"));

    if (same(name, key("w:pStyle"))) {
        if (val.isEmpty() || !CurrentParagraph)
            return;
        if (Doc->hasParagraphStyle(val)) {
            std::shared_ptr<FTParagraphStyle> style = Doc->getParagraphStyle(val);
            CurrentParagraph->setParagraphStyle(style->getId(), false);
            frame().style = style;
        }
        frame().hasBullet = same(val, key("ListParagraph"));
        HasBullet = frame().hasBullet;
    } else if (same(name, key("w:ind"))) {
        if (CurrentParagraph)
            CurrentParagraph->setFirstIndent(twipsToInches(attribute(attributes, key("w:firstLine"))));
    } else if (same(name, key("w:jc"))) {
        if (CurrentParagraph && !val.isEmpty())
            CurrentParagraph->setAlignment(alignmentValue(val));
    } else if (same(name, key("w:tabs"))) {
        TabStopDefinitionsOpen = true;
    } else if (same(name, key("w:tab")) && TabStopDefinitionsOpen) {
        // A clearing entry removes a stop the paragraph's style would have; it never adds one.
        if (!CurrentParagraph || same(attribute(attributes, key("w:val")), key("clear")))
            return;
        const double position = twipsToInches(attribute(attributes, key("w:pos")));
        const FTTab::Tab_Leader_Type leader = leaderValue(attribute(attributes, key("w:leader")));
        std::vector<std::shared_ptr<FTTabStop>> stops;
        for (const auto& stop : CurrentParagraph->getTabStops()) {
            if (stop && !stop->isDefault)
                stops.push_back(stop);
        }
        stops.push_back(std::make_shared<FTTabStop>(ParentControl, FTTabStop::TabStopType(1), position, false, leader));
        CurrentParagraph->SetTabStops(stops);
    }
}

void WordDocument::ParseStyleRunProperties(const QString& name, const XmlAttributeList& attributes)
{
    if (same(name, key("w:rStyle"))) {
        const QString val = attribute(attributes, key("w:val"));
        if (val.isEmpty() || !CurrentStyleRun || !Doc->hasCharacterStyle(val))
            return;
        if (std::shared_ptr<FTCharacterStyle> style = Doc->getCharacterStyle(val))
            CurrentStyleRun->changeCharacterStyle(style->getId());
    } else if (same(name, key("w:hyperlink"))) {
        HyperlinkOpen = true;
        const QString id = attribute(attributes, key("r:id"));
        if (!id.isEmpty())
            CurrentHyperlink = id;
    }
}

void WordDocument::ParsePicture(const QString& name, const XmlAttributeList& attributes)
{
    if (same(name, key("w:drawing"))) {
        OpenDrawing = true;
    } else if (same(name, key("a:graphicData"))) {
        OpenPicture = attribute(attributes, key("uri")).endsWith(QStringLiteral("/drawingml/2006/picture"),
                                                                  Qt::CaseInsensitive);
    } else if (same(name, key("pic:cNvPr"))) {
        const QString id = attribute(attributes, key("id"));
        const QString pictureName = attribute(attributes, key("name"));
        if (id.isEmpty() || pictureName.isEmpty())
            return;
        const auto it = Pictures.find(pictureName);
        if (it != Pictures.end())
            CurrentPicture = RTFUtilities::stringToPicture(it->second);
    }
    // "a:ext" carries the drawing's extent; with no picture item placed there is nothing to size.
}

void WordDocument::Characters(const QString& text)
{
    // Text arrives in pieces (entities, several w:t in one run): the pieces are joined.
    if (ContentOpen && CurrentStyleRun)
        CurrentStyleRun->appendText(Text::toU32(text));
}

void WordDocument::EndElement(const QString& name)
{
    if (same(name, key("w:r"))) {
        ParagraphFrame& f = frame();
        if (f.runs.empty())
            return;
        std::shared_ptr<FTStyleRun> run = f.runs.back();
        f.runs.pop_back();
        appendToParagraph(run);
        syncCurrent();
    } else if (same(name, key("w:p"))) {
        if (m_paragraphs.size() > 1)
            m_paragraphs.pop_back();
        syncCurrent();
    } else if (same(name, key("w:t"))) {
        ContentOpen = false;
    } else if (same(name, key("w:tabs"))) {
        TabStopDefinitionsOpen = false;
    } else if (same(name, key("w:drawing"))) {
        OpenDrawing = false;
    } else if (same(name, key("a:graphicData"))) {
        OpenPicture = false;
    } else if (same(name, key("w:hyperlink"))) {
        HyperlinkOpen = false;
        CurrentHyperlink.clear();
    }
}

void WordDocument::EndDocument()
{
    Target.updateFull();
}

} // namespace VUVImporter
