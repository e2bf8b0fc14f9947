// The body reader of the Word importer.
#include "WordDocument.h"

#include "FTControl.h"
#include "FTDocument.h"
#include "FTParagraph.h"
#include "FTParagraphStyle.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "FTTabStop.h"
#include "Picture.h"
#include "RTFEncoding.h"
#include "RTFUtilities.h"
#include "RuntimeException.h"
#include "Text.h"
#include "VUVImporter.h"
#include "WordImportTarget.h"
#include "WordNumbering.h"
#include "WordTheme.h"

#include <array>
#include <cmath>

namespace VUVImporter {

namespace {

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// The namespaces whose content the reader understands, for choosing among alternative content: the main
// vocabulary, drawings, pictures and shapes (whose text boxes hold ordinary paragraphs) and the old
// vector shapes that the fallbacks use.
bool knownNamespace(const QString& uri)
{
    static const std::array<const char*, 12> known = {
        "http://schemas.openxmlformats.org/wordprocessingml/2006/main",
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
        "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing",
        "http://schemas.openxmlformats.org/drawingml/2006/main",
        "http://schemas.openxmlformats.org/drawingml/2006/picture",
        "http://schemas.microsoft.com/office/word/2010/wordprocessingShape",
        "http://schemas.microsoft.com/office/word/2010/wordprocessingGroup",
        "http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas",
        "http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing",
        "http://schemas.microsoft.com/office/word/2010/wordml",
        "urn:schemas-microsoft-com:vml",
        "urn:schemas-microsoft-com:office:office",
    };
    for (const char* name : known) {
        if (same(uri, QString::fromLatin1(name)))
            return true;
    }
    return false;
}

// Whether an on/off attribute that is off when missing is on.
bool flagSet(const QString& value)
{
    return !value.isEmpty() && onOffValue(value);
}

} // namespace

WordDocument::WordDocument(WordImportTarget& target, const PictureTable& pictures,
                           const WordRels::Table& relationships)
    : Target(target), Hyperlinks(relationships), Pictures(pictures)
{
    ParentControl = requireObject(target.modelControl(), "control");
    Doc = requireObject(ParentControl->getDoc(), "document");
    m_paragraphs.emplace_back();
    // Each line break starts a paragraph too.
    limitOccurrences({QStringLiteral("w:p"), QStringLiteral("w:br"), QStringLiteral("w:cr")}, kMaxParagraphs);
}

void WordDocument::syncCurrent()
{
    ParagraphFrame& f = frame();
    CurrentParagraph = f.paragraph;
    CurrentStyleRun = f.runs.empty() ? nullptr : f.runs.back();
    StyleRunOpen = CurrentStyleRun != nullptr;
    HasBullet = f.hasBullet;
}

FTParagraphStyle* WordDocument::lookStyle()
{
    return frame().style ? frame().style.get() : DefaultParagraphStyle.get();
}

void WordDocument::appendToParagraph(const std::shared_ptr<FTObject>& item)
{
    ParagraphFrame& f = frame();
    if (!f.paragraph)
        return;
    if (!f.label.empty() && !f.labelPlaced) {
        // The label leads the paragraph once, however many runs and tabs follow, in the look of its
        // first text.
        f.labelPlaced = true;
        if (auto* run = dynamic_cast<FTStyleRun*>(item.get())) {
            run->setText(f.label + run->getText(false), -1);
        } else {
            std::shared_ptr<FTStyleRun> label = CurrentStyleRun
                ? std::static_pointer_cast<FTStyleRun>(CurrentStyleRun->clone())
                : std::make_shared<FTStyleRun>(ParentControl, true);
            if (!CurrentStyleRun && lookStyle())
                label->updateWithStyle(lookStyle());
            label->setText(f.label, -1);
            f.paragraph->addObject(label);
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

void WordDocument::decideLabel()
{
    ParagraphFrame& f = frame();
    if (!f.paragraph)
        return;
    // The paragraph's own list settings win over its style's; a level alone keeps the style's list.
    std::optional<NumberingReference> reference = f.numbering;
    if (StyleNumbering != nullptr) {
        const auto it = StyleNumbering->find(f.styleName);
        if (it != StyleNumbering->end()) {
            if (!reference)
                reference = it->second;
            else if (reference->numId.isEmpty())
                reference->numId = it->second.numId;
        }
    }
    QString label;
    if (reference && Numbering != nullptr && Numbering->hasList(reference->numId)) {
        label = Numbering->nextLabel(reference->numId, reference->level);
        // The list's indents stand over the style's; the paragraph's own stand over the list's.
        Indents fromList = Numbering->levelIndents(reference->numId, reference->level);
        if (f.indents.left)
            fromList.left.reset();
        if (f.indents.right)
            fromList.right.reset();
        if (f.indents.firstLine)
            fromList.firstLine.reset();
        applyIndents(fromList, *f.paragraph);
    }
    else if (f.hasBullet && !(reference && reference->numId == QLatin1String("0")))
        label = QString(QChar(0x2022)); // a list paragraph whose list is not defined (or not read)
    f.label = label.isEmpty() ? std::u32string() : Text::toU32(label + QLatin1Char(' '));
}

void WordDocument::placeLabel()
{
    ParagraphFrame& f = frame();
    if (!f.paragraph || f.label.empty() || f.labelPlaced)
        return;
    auto label = std::make_shared<FTStyleRun>(ParentControl, true);
    if (lookStyle())
        label->updateWithStyle(lookStyle());
    label->setText(f.label, -1);
    f.paragraph->addObject(label);
    f.labelPlaced = true;
}

void WordDocument::breakLine()
{
    closeRunText();
    ParagraphFrame& f = frame();
    if (!f.paragraph)
        return;
    placeLabel(); // an item whose first line is empty still shows its label
    // The next line goes on with the paragraph's look; it is no first line, so it has no first indent.
    std::shared_ptr<FTParagraph> next = Doc->addNewParagraph(nullptr);
    if (f.style)
        next->setParagraphStyle(f.style->getId(), false);
    next->setAlignment(f.paragraph->getAlignment());
    next->setLeftMargin(f.paragraph->getLeftMargin());
    next->setRightMargin(f.paragraph->getRightMargin());
    next->setFirstIndent(0);
    std::vector<std::shared_ptr<FTTabStop>> stops;
    for (const auto& stop : f.paragraph->mergedTabStops()) {
        if (stop && !stop->isDefault)
            stops.push_back(std::static_pointer_cast<FTTabStop>(stop->clone()));
    }
    if (!stops.empty())
        next->SetTabStops(stops);
    f.paragraph = next;
    syncCurrent();
}

bool WordDocument::understood(const QString& required) const
{
    const QStringList prefixes = required.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& prefix : prefixes) {
        const auto it = m_namespaces.find(prefix);
        if (it == m_namespaces.end() || !knownNamespace(it->second))
            return false;
    }
    return true;
}

void WordDocument::StartElement(const QString& name, const XmlAttributeList& attributes)
{
    if (m_skipDepth > 0) {
        ++m_skipDepth;
        return;
    }
    for (int64_t i = 0; i < attributes.count(); ++i) {
        const QString attributeName = attributes.name(i);
        if (attributeName.startsWith(QLatin1String("xmlns:")))
            m_namespaces[attributeName.mid(6)] = attributes.value(i);
    }
    if (same(name, key("mc:AlternateContent"))) {
        m_alternatives.push_back(false);
        return;
    }
    if (same(name, key("mc:Choice")) || same(name, key("mc:Fallback"))) {
        // The first branch the reader understands is read, the fallback when no choice is; never two.
        if (m_alternatives.empty())
            return;
        const bool fallback = same(name, key("mc:Fallback"));
        if (!m_alternatives.back() && (fallback || understood(attribute(attributes, key("Requires")))))
            m_alternatives.back() = true;
        else
            m_skipDepth = 1;
        return;
    }
    if (same(name, key("w:pPrChange")) || same(name, key("w:rPrChange"))) {
        // The properties before a tracked change are history, not the text's look.
        m_skipDepth = 1;
        return;
    }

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
        if (lookStyle())
            run->updateWithStyle(lookStyle());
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
        // A page break marks the paragraph; a line, column or text-wrapping break starts a new one.
        if (same(attribute(attributes, key("w:type")), key("page"))) {
            closeRunText();
            if (CurrentParagraph)
                CurrentParagraph->setPageBreak(true);
        } else {
            breakLine();
        }
    } else if (same(name, key("w:cr"))) {
        breakLine();
    } else if (same(name, key("w:noBreakHyphen"))) {
        // The hyphen is part of the text ("49A-12"); a line may not break after it, which the model does
        // not know, so it is the hyphen as the RTF reader reads its non-breaking hyphen.
        if (CurrentStyleRun)
            CurrentStyleRun->appendText(U"-");
    } else if (same(name, key("w:sym"))) {
        // A character of a symbol font named by its code (w:char="F0E0", often in the private range).
        bool ok = false;
        const uint code = attribute(attributes, key("w:char")).toUInt(&ok, 16);
        if (CurrentStyleRun && ok && code > 0 && code <= 0xFFFF) {
            const QString font = attribute(attributes, key("w:font"));
            QString character = RTFEncoding::symbolText(QString(QChar(char16_t(code))), font);
            if (character.at(0).unicode() >= 0xE000 && character.at(0).unicode() <= 0xF8FF)
                character = QString(QChar(0x2022)); // a private code of a font without a table here
            CurrentStyleRun->appendText(Text::toU32(character));
        }
    } else if (same(name, key("w:footnoteReference")) || same(name, key("w:endnoteReference"))) {
        // The note's number stays where the reference stands (Word numbers footnotes 1, 2, 3 and
        // endnotes i, ii, iii); a reference with a mark of its own has that mark as its text.
        if (CurrentStyleRun && !flagSet(attribute(attributes, key("w:customMarkFollows")))) {
            const bool footnote = same(name, key("w:footnoteReference"));
            const int64_t number = footnote ? ++FootnoteCount : ++EndnoteCount;
            CurrentStyleRun->appendText(
                Text::toU32(WordNumbering::formatNumber(number, footnote ? key("decimal") : key("lowerRoman"))));
        }
    } else if (same(name, key("w:highlight"))) {
        Color color;
        if (CurrentStyleRun && highlightColor(val, color))
            CurrentStyleRun->changeBackgroundColor(color);
    } else if (StyleRunOpen && CurrentStyleRun) {
        // Run properties. The paragraph mark's own properties stand outside any run and change nothing.
        FTStyleRun& run = *CurrentStyleRun;
        if (same(name, key("w:b"))) {
            run.setBold(onOffValue(val));
        } else if (same(name, key("w:i"))) {
            run.setItalic(onOffValue(val));
        } else if (same(name, key("w:u"))) {
            run.setUnderline(underlineValue(val));
        } else if (same(name, key("w:strike"))) {
            run.setStrikeThrough(onOffValue(val));
        } else if (same(name, key("w:color"))) {
            Color color;
            if (hexColor(val, color))
                run.setTextColor(color);
        } else if (same(name, key("w:sz"))) {
            run.setFontSize(halfPointsToPoints(val));
        } else if (same(name, key("w:rFonts"))) {
            // Latin text's font; an element naming only other scripts' fonts leaves the run's font.
            const QString font = latinFont(attributes, Theme);
            if (!font.isEmpty())
                run.setFont(font);
        } else if (same(name, key("w:vertAlign"))) {
            if (same(val, key("subscript")))
                run.setScriptLevel(-1);
            else if (same(val, key("superscript")))
                run.setScriptLevel(1);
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
        frame().styleName = val;
        frame().hasBullet = same(val, key("ListParagraph"));
        HasBullet = frame().hasBullet;
    } else if (same(name, key("w:numPr"))) {
        if (CurrentParagraph)
            frame().numbering = NumberingReference();
    } else if (same(name, key("w:ilvl"))) {
        if (CurrentParagraph && frame().numbering)
            frame().numbering->level = Text::leadingInteger(val);
    } else if (same(name, key("w:numId"))) {
        if (CurrentParagraph && frame().numbering)
            frame().numbering->numId = val;
    } else if (same(name, key("w:ind"))) {
        if (CurrentParagraph) {
            frame().indents = indentsValue(attributes);
            applyIndents(frame().indents, *CurrentParagraph);
        }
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
        for (const auto& stop : CurrentParagraph->mergedTabStops()) {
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
    // A length of the drawing in English Metric Units; none when it is not a positive number.
    const auto emu = [&](const char* attributeName) -> std::optional<int64_t> {
        const int64_t value = Text::leadingInteger(attribute(attributes, key(attributeName)));
        return value > 0 ? std::optional<int64_t>(value) : std::nullopt;
    };
    if (same(name, key("w:drawing"))) {
        OpenDrawing = true;
        CurrentPicture.reset();
        DrawingExtent.reset();
    } else if (same(name, key("wp:extent")) || (same(name, key("a:ext")) && OpenPicture && !DrawingExtent)) {
        // The size the drawing shows at; a:ext, the picture shape's own size, when the drawing gives none.
        const std::optional<int64_t> cx = emu("cx");
        const std::optional<int64_t> cy = emu("cy");
        if (OpenDrawing && cx && cy)
            DrawingExtent = std::make_pair(*cx, *cy);
    } else if (same(name, key("a:graphicData"))) {
        OpenPicture = attribute(attributes, key("uri")).endsWith(QStringLiteral("/drawingml/2006/picture"),
                                                                  Qt::CaseInsensitive);
    } else if (same(name, key("pic:cNvPr"))) {
        const QString id = attribute(attributes, key("id"));
        const QString pictureName = attribute(attributes, key("name"));
        if (id.isEmpty() || pictureName.isEmpty() || CurrentPicture)
            return;
        CurrentPicture = decodePicture(pictureName);
    } else if (same(name, key("a:blip"))) {
        // The picture part the picture's fill names; a shape's picture fill is no picture of the text.
        if (!OpenPicture || PictureParts == nullptr)
            return;
        const auto it = PictureParts->find(attribute(attributes, key("r:embed")));
        if (it != PictureParts->end())
            CurrentPicture = decodePicture(it->second);
    }
}

std::shared_ptr<Picture> WordDocument::decodePicture(const QString& name) const
{
    const auto it = Pictures.find(name);
    return it == Pictures.end() ? nullptr : RTFUtilities::stringToPicture(it->second);
}

void WordDocument::placePicture()
{
    const std::shared_ptr<Picture> decoded = std::move(CurrentPicture);
    CurrentPicture.reset();
    if (!decoded || !frame().paragraph)
        return;
    // A point is 12700 English Metric Units, and a pixel of the picture item is a point.
    constexpr double kEmuPerPoint = 12700.0;
    int64_t width = decoded->width();
    int64_t height = decoded->height();
    if (DrawingExtent) {
        width = std::llround(double(DrawingExtent->first) / kEmuPerPoint);
        height = std::llround(double(DrawingExtent->second) / kEmuPerPoint);
    }
    const std::shared_ptr<Picture> shown = RTFUtilities::pictureAtSize(decoded, width, height);
    closeRunText();
    appendToParagraph(std::make_shared<FTPicture>(ParentControl, shown.get(), true, false));
}

void WordDocument::Characters(const QString& text)
{
    if (m_skipDepth > 0)
        return;
    // Text arrives in pieces (entities, several w:t in one run): the pieces are joined. Text in a symbol
    // font is the characters that font shows, read with the tables the RTF reader uses.
    if (ContentOpen && CurrentStyleRun)
        CurrentStyleRun->appendText(Text::toU32(RTFEncoding::symbolText(text, CurrentStyleRun->look().font)));
}

void WordDocument::EndElement(const QString& name)
{
    if (m_skipDepth > 0) {
        --m_skipDepth;
        return;
    }
    if (same(name, key("mc:AlternateContent"))) {
        if (!m_alternatives.empty())
            m_alternatives.pop_back();
    } else if (same(name, key("w:pPr"))) {
        decideLabel();
    } else if (same(name, key("w:r"))) {
        ParagraphFrame& f = frame();
        if (f.runs.empty())
            return;
        std::shared_ptr<FTStyleRun> run = f.runs.back();
        f.runs.pop_back();
        appendToParagraph(run);
        syncCurrent();
    } else if (same(name, key("w:p"))) {
        placeLabel(); // a list item without text still shows its label
        if (m_paragraphs.size() > 1)
            m_paragraphs.pop_back();
        syncCurrent();
    } else if (same(name, key("w:t"))) {
        ContentOpen = false;
    } else if (same(name, key("w:tabs"))) {
        TabStopDefinitionsOpen = false;
    } else if (same(name, key("w:drawing"))) {
        OpenDrawing = false;
        placePicture();
        DrawingExtent.reset();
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
