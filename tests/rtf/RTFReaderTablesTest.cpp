// Tests of the reader's font table, colour table and document information.
#include "RTFRecorder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TableReader : public RTFRecorder {
public:
    using RTFReader::iGroupLevel;
};

std::unique_ptr<TableReader> read(const QByteArray& rtf)
{
    auto r = std::make_unique<TableReader>();
    r->parse(rtf);
    return r;
}

} // namespace

TEST(RTFReaderTables, FontTableEntries)
{
    struct Case {
        QByteArray table;
        int64_t number;
        QString name;
        int64_t characterSet;
    };
    const QByteArray two = "{\\fonttbl{\\f0\\fswiss\\fcharset0 Helvetica;}{\\f1\\froman\\fcharset77 Times;}}";
    const Case cases[] = {
        {two, 0, "Helvetica", 0},
        {two, 1, "Times", 77},
        {two, 5, "", -1},
        {two, 2147483647, "Symbol", 77},
        {"{\\fonttbl\\f0\\fnil Monaco;\\f1\\fnil Courier;}", 0, "Monaco", -1},
        {"{\\fonttbl\\f0\\fnil Monaco;\\f1\\fnil Courier;}", 1, "Courier", -1},
        {"{\\fonttbl{\\f3\\froman{\\*\\panose 02020603050405020304}Times New Roman;}}", 3, "Times New Roman", -1},
        // The name before an alternative is the entry's (without the fix it was empty, and the text showed in
        // the default face).
        {"{\\fonttbl{\\f4 Arial{\\*\\falt Helvetica};}}", 4, "Arial", -1},
        {"{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Liberation Serif{\\*\\falt Times New Roman};}}", 0,
         "Liberation Serif", 0},
        {"{\\fonttbl{\\f5\\fnil\\fcharset2 Zapf Dingbats{\\*\\falt Monotype Sorts};}}", 5, "Zapf Dingbats", 2},
        {"{\\fonttbl{\\f6{\\*\\falt Alt}Named;}}", 6, "Named", -1},
        {"{\\fonttbl{\\f2 Old;}{\\f2 New;}}", 2, "New", -1},
        {"{\\fonttbl\\fcharset128{\\f6 X;}}", 6, "X", -1},
        // Not directly after a brace: the table still ends with its own group.
        {"{\\rtf1\\fonttbl{\\f7 Late;}}", 7, "Late", -1},
        // Escaped characters are part of the name, as the writer escapes them; without the fix only the last
        // text piece ("b Font") was kept.
        {"{\\fonttbl{\\f1\\fnil Bad\\}\\{\\\\b Font;}}", 1, "Bad}{\\b Font", -1},
        {"{\\fonttbl{\\f0 Caf\\'e9;}}", 0, QStringLiteral("Caf\u00E9"), -1},
        {"{\\fonttbl{\\f0\\fcharset204 \\'cf\\'e0\\'f0;}}", 0, QStringLiteral("\u041F\u0430\u0440"), 204},
        {"{\\fonttbl{\\f0 \\uc0\\u-10179 \\uc0\\u-8704 x;}}", 0, QString::fromUtf8("\xF0\x9F\x98\x80x"), -1},
        {"{\\fonttbl{\\f0 \\uc1\\u233?t\\u233?;}}", 0, QStringLiteral("\u00E9t\u00E9"), -1},
        // A character set without a decoder reads the name in the document's.
        {"{\\fonttbl{\\f0\\fcharset255 Terminal;}}", 0, "Terminal", 255},
        // A name broken by a line break is one name; text between entries renames none.
        {"{\\fonttbl{\\f0 Times\r\n New Roman;}}", 0, "Times New Roman", -1},
        {"{\\fonttbl{\\f0 A;} {\\f1 B;}}", 0, "A", -1},
        // The data ends inside the entry; hostile numbers and skip counts.
        {"{\\fonttbl{\\f0 Cut", 0, "Cut", -1},
        {"{\\fonttbl{\\f0 \\u99999999 ?x\\uc2147483647\\u67 never;}}", 0, QStringLiteral("\uFFFDxC"), -1},
    };
    for (const Case& c : cases) {
        const auto r = read(c.table);
        const RTFFont font = r->LookUpFont(c.number);
        EXPECT_EQ(font.font, c.name) << c.table.toStdString() << " #" << c.number;
        EXPECT_EQ(font.characterSet, c.characterSet) << c.table.toStdString() << " #" << c.number;
    }
}

TEST(RTFReaderTables, FontTableDoesNotSwallowTheBody)
{
    const auto r = read("{\\rtf1{\\fonttbl{\\f0 A;}{\\f1 B;}}\\f1 body}");
    EXPECT_EQ(r->flat(), "body");
    ASSERT_NE(r->textEvent("body"), nullptr);
    EXPECT_EQ(r->textEvent("body")->style.font.font, "B");
    // The table re-reads its opening brace, so the level ends one higher.
    EXPECT_EQ(r->iGroupLevel, 1);

    // A font-table word where no group opens right before it reads on to its group's end.
    EXPECT_EQ(read("{a}\\fonttbl{\\f0 A;}}b")->flat(), "ab");
}

TEST(RTFReaderTables, LookUpFontAnswersACopy)
{
    auto r = read("{\\fonttbl{\\f0 A;}}");
    RTFFont copy = r->LookUpFont(0);
    copy.font = "changed";
    EXPECT_EQ(r->LookUpFont(0).font, "A");
}

TEST(RTFReaderTables, ColourTableEntries)
{
    struct Case {
        QByteArray table;
        std::vector<Color> colors; // LookUpColor(0 …)
    };
    const Case cases[] = {
        {"{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}", {{255, 0, 0}, {0, 0, 255}}},
        {"{\\colortbl\\red10\\green20\\blue30;}", {{10, 20, 30}}},
        {"{\\colortbl;}", {Color::black()}},
        {"{\\colortbl}", {Color::black()}},
        {"{\\colortbl;\\red255\\green0;\\blue9;}", {{255, 0, 9}}},
        {"{\\colortbl;\\red300\\green-5\\blue99999999999;}", {{255, 0, 255}}},
        {"", {}},
        // Two tables: the second appends.
        {"{\\colortbl;\\red1\\green2\\blue3;}{\\colortbl;\\red4\\green5\\blue6;}", {{1, 2, 3}, {4, 5, 6}}},
    };
    for (const Case& c : cases) {
        const auto r = read(c.table);
        for (size_t k = 0; k < c.colors.size(); ++k)
            EXPECT_EQ(r->LookUpColor(int64_t(k)), c.colors[k]) << c.table.toStdString() << " #" << k;
        EXPECT_EQ(r->LookUpColor(int64_t(c.colors.size())), Color::black()) << c.table.toStdString();
        EXPECT_EQ(r->LookUpColor(-1), Color::black()) << c.table.toStdString();
    }
}

TEST(RTFReaderTables, DocumentInformationRaisesNothing)
{
    const auto r = read("{\\rtf1{\\info{\\title My script}{\\author someone}}after}");
    EXPECT_EQ(r->flat(), "after");
    EXPECT_EQ(r->LookUpColor(0), Color::black());
    EXPECT_EQ(r->LookUpFont(0).font, "");
}
