// Tests of named paragraph styles: the paragraph attributes, their XML and the copy from a paragraph.

#include "FTParagraphStyle.h"

#include "FakeControl.h"
#include "RTFParagraphStyle.h"
#include "RTFWriter.h"
#include "RuntimeException.h"
#include "XmlAttributeList.h"
#include "XmlDocument.h"

#include <gtest/gtest.h>

using Alignment = FTParagraph::Alignment_Type;

namespace {

// Collects the attribute keys in the order xmlAttributes yields them, so the tests check both
// which keys are written and their order.
QStringList keysOf(const FTCharacterStyle& style)
{
    QStringList keys;
    for (const auto& [key, value] : style.xmlAttributes())
        keys << key;
    return keys;
}

} // namespace

TEST(FTParagraphStyle, NewStyleWritesNoParagraphKey)
{
    FakeControl control;
    const FTParagraphStyle style(&control, QStringLiteral("Body"));
    // A fresh style writes only its name and id, while its getters still report line spacing 1.0
    // and alignment None.
    EXPECT_EQ(keysOf(style), (QStringList{"n", "sid"}));
    EXPECT_EQ(style.getLineSpacing(), 1.0);
    EXPECT_EQ(style.getAlignment(), Alignment::None);
}

TEST(FTParagraphStyle, ParagraphKeysFollowTheCharacterKeys)
{
    FakeControl control;
    FTParagraphStyle style(&control, QStringLiteral("P"));
    style.setLineSpacing(0);
    style.setRightMargin(0.5);
    style.setLeftMargin(1.25);
    style.setFirstIndent(-0.25);
    style.setBeforeSpace(0.1);
    style.setAlignment(Alignment::Center);
    style.setAfterSpace(0.3);
    style.setUnderline(true);

    // The character key u comes ahead of the paragraph keys, and a line spacing set to 0 is still
    // written as ls.
    EXPECT_EQ(keysOf(style), (QStringList{"n", "sid", "u", "as", "a", "bs", "fi", "lm", "rm", "ls"}));

    // Written values read back the same, the zero line spacing included
    XmlDocument xml;
    XmlElement element = xml.setRoot(QStringLiteral("ps"));
    style.getXML(&element);
    const FTParagraphStyle back(&control, &element);
    // Reading the written element back yields the same attribute list, so no key is lost or
    // renamed on the round trip.
    EXPECT_EQ(back.xmlAttributes(), style.xmlAttributes());
    EXPECT_TRUE(back.isLineSpacingDefined());
    EXPECT_EQ(back.getLineSpacing(), 0.0);
    EXPECT_EQ(back.getFirstIndent(), -0.25);
}

TEST(FTParagraphStyle, AlignmentIsAlwaysReadAndFolded)
{
    FakeControl control;
    // 2.9 folds to Center, between 1 for Left and 3 for Right, while 7, -1 and a missing value all
    // give None.
    const std::pair<const char*, Alignment> cases[] = {
        {nullptr, Alignment::None}, {"7", Alignment::None}, {"2.9", Alignment::Center},
        {"1", Alignment::Left},     {"3", Alignment::Right}, {"-1", Alignment::None},
    };
    for (const auto& [text, expected] : cases) {
        XmlAttributeList list;
        if (text)
            list.append(QStringLiteral("a"), QString::fromLatin1(text));
        const FTParagraphStyle style(&control, &list);
        // Alignment counts as defined even when the attribute is absent.
        EXPECT_TRUE(style.isAlignmentDefined()) << (text ? text : "missing");
        EXPECT_EQ(style.getAlignment(), expected) << (text ? text : "missing");
    }
}

TEST(FTParagraphStyle, MissingLineSpacingReadsOneUndefined)
{
    FakeControl control;
    XmlAttributeList list;
    list.append(QStringLiteral("n"), QStringLiteral("S"));
    // An empty bs value leaves the before space undefined, and the absent line spacing reads as
    // 1.0 while staying undefined.
    list.append(QStringLiteral("bs"), QStringLiteral(""));
    const FTParagraphStyle style(&control, &list);
    EXPECT_EQ(style.getLineSpacing(), 1.0);
    EXPECT_FALSE(style.isLineSpacingDefined());
    EXPECT_FALSE(style.isBeforeSpaceDefined());
}

TEST(FTParagraphStyle, FromAParagraphDefinesOnlyTheBackground)
{
    FakeParagraph paragraph;
    // Copies every paragraph setting into the getters, yet only the background key bc is written
    // beside n and sid, and the style has no control and id 0.
    const FTParagraphStyle style(&paragraph);

    EXPECT_EQ(style.parentControl, nullptr);
    EXPECT_EQ(style.getId(), 0);
    EXPECT_EQ(style.getAfterSpace(), 0.25);
    EXPECT_EQ(style.getAlignment(), Alignment::Right);
    EXPECT_EQ(style.getBeforeSpace(), 0.5);
    EXPECT_EQ(style.getFirstIndent(), 0.75);
    EXPECT_EQ(style.getLeftMargin(), 1.0);
    EXPECT_EQ(style.getLineSpacing(), 1.5);
    EXPECT_EQ(style.getRightMargin(), 1.25);
    EXPECT_EQ(keysOf(style), (QStringList{"n", "sid", "bc"}));
    // A null paragraph is rejected with NilObjectException.
    EXPECT_THROW(FTParagraphStyle(static_cast<FTParagraph*>(nullptr)), NilObjectException);
}

TEST(FTParagraphStyle, CopyIsAPlainCharacterStyle)
{
    FakeControl control;
    FTParagraphStyle style(&control, QStringLiteral("P"));
    style.setBold(true);
    style.setLeftMargin(2);

    // clone() gives a plain FTCharacterStyle, so the left margin is dropped and only the bold key
    // b survives beside n and sid.
    const auto copy = style.clone();
    EXPECT_EQ(std::dynamic_pointer_cast<FTParagraphStyle>(copy), nullptr);
    const auto asCharacter = std::dynamic_pointer_cast<FTCharacterStyle>(copy);
    ASSERT_TRUE(asCharacter);
    EXPECT_EQ(keysOf(*asCharacter), (QStringList{"n", "sid", "b"}));
}

// --- RTF ---

TEST(FTParagraphStyle, FromAnRtfStyleTakesValuesAndFlags)
{
    FakeControl control;
    RTFParagraphStyle rtf(QStringLiteral("Indented"));
    rtf.setStyleNumber(3);
    rtf.setLeftMargin(0.5);
    rtf.setAlignment(3);
    rtf.setBold(true);
    rtf.setParagraphBackgroundColor(Color::fromRGB(0x123456));

    // The RTF style number becomes the id and RTF alignment 3 maps to Right; line spacing, never
    // set on the RTF style, stays undefined.
    const FTParagraphStyle style(&control, &rtf);

    EXPECT_EQ(style.getId(), 3);
    EXPECT_TRUE(style.isLeftMarginDefined());
    EXPECT_EQ(style.getLeftMargin(), 0.5);
    EXPECT_TRUE(style.isAlignmentDefined());
    EXPECT_EQ(style.getAlignment(), Alignment::Right);
    EXPECT_FALSE(style.isLineSpacingDefined());
    EXPECT_TRUE(style.isBoldDefined());
    // Strike-through reads as defined even though only bold was set on the RTF style.
    EXPECT_TRUE(style.isStrikeThroughDefined());
    EXPECT_FALSE(style.isBackgroundColorDefined()); // the paragraph background is not taken
}

TEST(FTParagraphStyle, RtfOutputAlwaysHandsOverSpacesAlignmentAndLineSpacing)
{
    struct Case {
        bool indentsDefined;
    };
    // Run once without and once with indents, so the \li, \ri and \fi checks hold only when the
    // style defines them.
    for (const Case c : {Case{false}, Case{true}}) {
        FakeControl control;
        FTParagraphStyle style(&control, c.indentsDefined ? QStringLiteral("With") : QStringLiteral("Without"));
        if (c.indentsDefined) {
            style.setFirstIndent(0.25);
            style.setLeftMargin(0.5);
            style.setRightMargin(0.75);
        }
        RTFWriter writer;
        style.getRTF(&writer);
        (void)writer.getRTF(); // builds the tables the style text refers to
        const QString text = writer.getParagraphStyle(style.getStyleName());
        ASSERT_FALSE(text.isEmpty());
        // Line spacing 1.0 undefined is still handed over
        EXPECT_TRUE(text.contains(QStringLiteral("\\sl"))) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("\\li")), c.indentsDefined) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("\\ri")), c.indentsDefined) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("\\fi")), c.indentsDefined) << text.toStdString();
    }
}
