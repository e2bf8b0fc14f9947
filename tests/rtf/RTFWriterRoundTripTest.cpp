// Round trips of styled text through the RTF writer and back through the RTF reader.
#include "RTFReader.h"
#include "RTFUtilities.h"
#include "RTFWriter.h"

#include "Picture.h"

#include "Text.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// One stretch of text with the look the writer can set and the reader reports; a size of 0 and an
// empty font or link mean that attribute is not set.
struct TextRun {
    std::u32string text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int64_t size = 0;
    std::optional<Color> colour;
    QString font;
    QString link;

    // Compares everything but the text, so neighbouring runs that differ only in text can be
    // merged by the collector and by the test alike.
    bool sameLook(const TextRun& o) const
    {
        return bold == o.bold && italic == o.italic && underline == o.underline && strike == o.strike
            && size == o.size && colour == o.colour && font == o.font && link == o.link;
    }
};

struct Paragraph {
    Paragraph() = default;
    // Alignment 4 and no tabs are the defaults, so most cases list runs only.
    Paragraph(std::vector<TextRun> r, int64_t a = 4, QStringList t = {})
        : runs(std::move(r)), alignment(a), tabs(std::move(t)) {}

    std::vector<TextRun> runs;
    int64_t alignment = 4; // as the writer takes it; 4 writes none
    QStringList tabs;      // "leader;inches" as the writer takes them
};

// Collects what the reader raises as runs of one look, paragraph by paragraph.
class Collector : public RTFReader {
public:
    // Starts with one open paragraph. Each NewParagraph stamps the finished one and opens the
    // next, so a parse always ends with one empty paragraph beyond those written.
    std::vector<Paragraph> paragraphs{Paragraph()};
    std::vector<std::shared_ptr<Picture>> pictures;

protected:
    // Pictures are kept apart from the runs, so picture data never shows up as text.
    void AddPicture(const std::shared_ptr<Picture>& picture) override { pictures.push_back(picture); }
    void TextSegment(const QString& t) override { add(t); }
    void EscapedCharacter(const QString& t) override { add(t); }
    void NewParagraph() override
    {
        // Read when the paragraph mark arrives, so these are the attributes of the paragraph that
        // mark ends.
        const RTFParagraphAttributes& p = getCurrentParagraphAttributes();
        paragraphs.back().alignment = p.alignment;
        for (const QString& stop : p.tabStops)
            paragraphs.back().tabs << stop;
        paragraphs.emplace_back();
    }

private:
    // Snapshots the reader's current style into a run and appends its text to the last run when
    // the look matches, so split segments of one look become one run.
    void add(const QString& t)
    {
        const RTFStyleAttributes& s = getCurrentStyle();
        TextRun run;
        run.text = Text::toU32(t);
        run.bold = s.bold;
        run.italic = s.italic;
        run.underline = s.underline;
        run.strike = s.strikeThrough;
        run.size = s.fontSize;
        // Colour is kept only when the style marks a foreground colour as in use, so plain text
        // compares equal to a run whose colour is unset.
        if (s.useForegroundColor)
            run.colour = s.textColor;
        run.font = s.font.font;
        run.link = s.hyperlink;
        std::vector<TextRun>& runs = paragraphs.back().runs;
        if (!runs.empty() && runs.back().sameLook(run))
            runs.back().text += run.text;
        else
            runs.push_back(run);
    }
};

// One line per run for failure messages; the colour is its rgb value in hex, or "-" when unset.
QString describe(const TextRun& r)
{
    return QStringLiteral("[%1] b%2 i%3 u%4 s%5 size%6 colour%7 font'%8' link'%9'")
        .arg(Text::fromU32(r.text))
        .arg(r.bold)
        .arg(r.italic)
        .arg(r.underline)
        .arg(r.strike)
        .arg(r.size)
        .arg(r.colour ? QString::number(r.colour->rgb(), 16) : QStringLiteral("-"))
        .arg(r.font, r.link);
}

// Writes each paragraph's alignment and tab stops, then wraps each run in a group of its own. Only
// attributes that differ from the default are set, so a plain run is just its text.
QString write(const std::vector<Paragraph>& paragraphs)
{
    RTFWriter writer;
    for (const Paragraph& p : paragraphs) {
        writer.newParagraph();
        writer.setAlignment(p.alignment);
        for (const QString& tab : p.tabs)
            writer.addTabStop(tab.section(';', 0, 0).toLongLong(), tab.section(';', 1).toDouble());
        for (const TextRun& r : p.runs) {
            writer.startGroup();
            if (!r.font.isEmpty())
                writer.setFont(r.font);
            if (r.size)
                writer.setFontSize(r.size);
            if (r.bold)
                writer.setBold();
            if (r.italic)
                writer.setItalic();
            if (r.underline)
                writer.setUnderline();
            if (r.strike)
                writer.setStrikeThrough();
            if (r.colour)
                writer.setForegroundColor(*r.colour);
            if (!r.link.isEmpty())
                writer.setHyperLink(r.link);
            writer.setText(r.text);
            writer.endGroup();
        }
    }
    return writer.getRTF();
}

TextRun plain(const std::u32string& text)
{
    TextRun r;
    r.text = text;
    return r;
}

// Starts from a plain run and lets the lambda set its look, so each case states only what differs
// from plain.
TextRun styled(const std::u32string& text, const std::function<void(TextRun&)>& set)
{
    TextRun r = plain(text);
    set(r);
    return r;
}

// A link reads back underlined in the link colour.
TextRun link(const std::u32string& text, const QString& address)
{
    TextRun r = plain(text);
    r.link = address;
    r.underline = true;
    // Blue matches the link colour the writer uses by default, entry 2 of its colour table.
    r.colour = Color(0, 0, 255);
    return r;
}

} // namespace

TEST(RTFWriterRoundTrip, StyledTextComesBackUnchanged)
{
    struct Case {
        const char* name;
        std::vector<Paragraph> paragraphs;
    };
    // The cases cover each attribute, a link between plain runs, tab stops with a non-default
    // alignment, code points across the ranges the writer escapes differently, RTF's special
    // characters, and several paragraphs.
    const Case cases[] = {
        {"plain", {{{plain(U"Hello, world.")}}}},
        {"bold, italic, underline and strike",
         {{{styled(U"bold", [](TextRun& r) { r.bold = true; }), plain(U" and "),
            styled(U"italic", [](TextRun& r) { r.italic = true; }),
            styled(U" under", [](TextRun& r) { r.underline = true; }),
            styled(U" struck", [](TextRun& r) { r.strike = true; })}}}},
        {"sizes and fonts",
         {{{styled(U"big", [](TextRun& r) { r.size = 36; r.font = QStringLiteral("Times"); }),
            styled(U"small", [](TextRun& r) { r.size = 9; r.font = QStringLiteral("Courier"); }),
            styled(U"big again", [](TextRun& r) { r.size = 36; r.font = QStringLiteral("Times"); r.bold = true; })}}}},
        {"colours",
         {{{styled(U"red", [](TextRun& r) { r.colour = Color(255, 0, 0); }),
            styled(U"blue", [](TextRun& r) { r.colour = Color(0, 0, 255); }),
            styled(U"grey", [](TextRun& r) { r.colour = Color(128, 128, 128); })}}}},
        {"links",
         {{{plain(U"See "), link(U"the site", QStringLiteral("https://example.org/a?b=c")), plain(U" now.")}}}},
        {"tabs and alignment",
         {{{plain(U"a"), plain(U"\t"), plain(U"b")}, 1, {QStringLiteral("1;1.25"), QStringLiteral("0;3")}},
          {{plain(U"right")}, 2, {}}}},
        {"Unicode",
         {{{plain(U"caf\u00E9 \u20AC \u0080\u0085\u009F\u00A0\u00FF \u4E2D\u6587 \uFF21 \uFFFF \U0001F600\U0010FFFF end")}}}},
        {"characters RTF escapes",
         {{{plain(U"a\\b{c}d"), styled(U"{bold}", [](TextRun& r) { r.bold = true; })}}}},
        {"several paragraphs",
         {{{plain(U"one")}}, {{styled(U"two", [](TextRun& r) { r.italic = true; })}}, {{plain(U"three")}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collector reader;
        // The writer's output is plain ASCII, so toLatin1 loses nothing.
        reader.parse(write(c.paragraphs).toLatin1());
        // One paragraph more than written: the collector's trailing empty one.
        ASSERT_EQ(reader.paragraphs.size(), c.paragraphs.size() + 1);
        EXPECT_TRUE(reader.paragraphs.back().runs.empty());
        for (size_t p = 0; p < c.paragraphs.size(); ++p) {
            // Neighbouring runs of one look read back as one run.
            std::vector<TextRun> expected;
            // Merges expected runs exactly as the collector does. A case may therefore list
            // separate runs of one look, such as the three plain runs of the tabs case.
            for (const TextRun& r : c.paragraphs[p].runs) {
                if (!expected.empty() && expected.back().sameLook(r))
                    expected.back().text += r.text;
                else
                    expected.push_back(r);
            }
            const std::vector<TextRun>& got = reader.paragraphs[p].runs;
            ASSERT_EQ(got.size(), expected.size()) << p;
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].text, expected[i].text) << qPrintable(describe(got[i]));
                EXPECT_TRUE(got[i].sameLook(expected[i]))
                    << qPrintable(describe(got[i])) << " expected " << qPrintable(describe(expected[i]));
            }
            const int64_t alignment = c.paragraphs[p].alignment;
            // Alignment 4 is written as nothing, so the reader reports its value for no alignment.
            EXPECT_EQ(reader.paragraphs[p].alignment, alignment == 4 ? RTFUtilities::AlignNone : alignment);
            // Tab positions come back in twips, so "1;1.25" is expected as "1;1800" and "0;3" as
            // "0;4320".
            QStringList tabs;
            for (const QString& tab : c.paragraphs[p].tabs)
                tabs << tab.section(';', 0, 0) + QLatin1Char(';')
                        + QString::number(RTFUtilities::inchesToTWIPS(tab.section(';', 1).toDouble()));
            EXPECT_EQ(reader.paragraphs[p].tabs, tabs);
        }
    }
}

TEST(RTFWriterRoundTrip, PictureComesBack)
{
    // A red 2 by 3 picture with one blue pixel, so both colours and the pixel positions are
    // checked after the round trip.
    Picture picture(2, 3, Color(255, 0, 0));
    picture.setPixel(1, 2, Color(0, 0, 255));
    RTFWriter writer;
    writer.newParagraph();
    writer.startGroup();
    writer.setText(U"a");
    writer.endGroup();
    writer.startGroup();
    // The picture goes in its own group after the text group of the same paragraph.
    writer.setPicture(RTFUtilities::convertPNG(picture));
    writer.endGroup();

    Collector reader;
    reader.parse(writer.getRTF().toLatin1());
    ASSERT_EQ(reader.pictures.size(), 1u);
    const Picture& back = *reader.pictures.front();
    EXPECT_EQ(back.width(), 2);
    EXPECT_EQ(back.height(), 3);
    EXPECT_EQ(back.pixel(0, 0), Color(255, 0, 0));
    EXPECT_EQ(back.pixel(1, 2), Color(0, 0, 255));
    ASSERT_EQ(reader.paragraphs.front().runs.size(), 1u);
    EXPECT_EQ(reader.paragraphs.front().runs.front().text, U"a"); // the picture's data is not text
}

// Needs the reader to take escaped characters into font names, and to read a link address over several
// tokens with %22 as a quote.
TEST(RTFWriterRoundTrip, DISABLED_HostileFontNamesAndLinksComeBackUnchanged)
{
    const std::vector<Paragraph> paragraphs = {
        {{styled(U"x", [](TextRun& r) { r.font = QStringLiteral("Bad}{\\b Font"); }),
          link(U"go", QStringLiteral("a\\b{c}\"d\""))}}};
    Collector reader;
    reader.parse(write(paragraphs).toLatin1());
    // The written paragraph plus the collector's trailing empty one.
    ASSERT_EQ(reader.paragraphs.size(), 2u);
    const std::vector<TextRun>& got = reader.paragraphs[0].runs;
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].text, U"x");
    // The font name and the link address must come back with their braces, backslashes and quotes
    // as written.
    EXPECT_EQ(got[0].font, QStringLiteral("Bad}{\\b Font"));
    EXPECT_EQ(got[1].link, QStringLiteral("a\\b{c}\"d\""));
    EXPECT_EQ(got[1].text, U"go");
}
