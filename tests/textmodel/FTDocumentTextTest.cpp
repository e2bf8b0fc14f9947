// Tests of the document's plain text: the whole text and a range, replacing the content by text, the
// counts, whether it has content, and reading the selection aloud.
#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTParagraph.h"
#include "FTPicture.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "FakeControl.h"
#include "Picture.h"
#include "Speech.h"

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each test gets a FakeControl and a document over it that point at each other: the document is
// given the control, and the constructor sets control.doc back to the document.
class FTDocumentTextTest : public ::testing::Test {
protected:
    FTDocumentTextTest() { control.doc = &doc; }

    // Appends one paragraph per entry with addNewParagraph(nullptr) and inserts its text at offset
    // 0. An empty entry skips insertString and leaves the paragraph empty.
    void fill(const std::vector<std::u32string>& texts)
    {
        for (const auto& t : texts) {
            const auto p = doc.addNewParagraph(nullptr);
            if (!t.empty())
                p->insertString(0, t);
        }
    }
    // Collects getText(false) of each paragraph in order, so a whole setText result can be
    // compared as one vector.
    std::vector<std::u32string> paragraphTexts()
    {
        std::vector<std::u32string> v;
        for (int64_t i = 0; i < doc.getParagraphCount(); ++i)
            v.push_back(doc.getParagraph(i)->getText(false));
        return v;
    }
    FTInsertionOffset at(int64_t paragraph, int64_t offset) { return FTInsertionOffset(&doc, paragraph, offset, false); }

    FakeControl control;
    // Declared after control, so the control is already built when this initializer calls
    // control.BackgroundColor().
    FTDocument doc{&control, control.BackgroundColor()};
};

} // namespace

TEST_F(FTDocumentTextTest, WholeTextJoinsParagraphsWithCarriageReturns)
{
    EXPECT_EQ(doc.getText(), U"");
    EXPECT_EQ(doc.getLength(), 0);

    // Length counts only the paragraphs' characters, not the separators: "A\r\rB" has four
    // characters but getLength is 2, for A and B.
    fill({U"A", U"", U"B"});
    EXPECT_EQ(doc.getText(), U"A\r\rB");
    EXPECT_EQ(doc.getLength(), 2);

    // A picture gives one space, a tab a tab; both count one character.
    const Picture pixels(4, 4, Color::white());
    // The items go into the empty middle paragraph in call order. Traced: A, x, space, y, tab, B
    // gives length 6.
    const auto p = doc.getParagraph(1);
    p->addObject(std::make_shared<FTStyleRun>(&control, U"x", true, -1));
    p->addObject(std::make_shared<FTPicture>(&control, &pixels, true, false));
    p->addObject(std::make_shared<FTStyleRun>(&control, U"y", true, -1));
    p->addObject(std::make_shared<FTTab>(&control, true));
    EXPECT_EQ(doc.getText(), U"A\rx y\t\rB");
    EXPECT_EQ(doc.getLength(), 6);
}

TEST_F(FTDocumentTextTest, RangeTextIsBoundedByItsEnds)
{
    fill({U"Hello", U"middle", U"World"});
    struct Case {
        FTInsertionOffset start, end;
        std::u32string text;
    };
    // A paragraph end reads as \r: at(0,3) to at(1,2) takes "lo" from Hello, then \r, then "mi".
    // Paragraph 7 lies beyond the three paragraphs.
    const Case cases[] = {
        {at(0, 1), at(0, 4), U"ell"},
        {at(0, 3), at(1, 2), U"lo\rmi"},
        {at(0, 5), at(2, 0), U"\rmiddle\r"},
        {at(0, 0), at(2, 5), U"Hello\rmiddle\rWorld"},
        {at(0, 2), at(0, 2), U""},
        // A reversed pair gives nothing: without the fix the walk ran on to the end of the document.
        {at(0, 4), at(0, 1), U""},
        {at(2, 1), at(0, 1), U""},
        {at(1, 0), at(7, 1), U""},
        {at(7, 0), at(1, 1), U""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doc.getText(c.start, c.end), c.text) << c.start.dump().toStdString() << c.end.dump().toStdString();
}

TEST_F(FTDocumentTextTest, SetTextReplacesTheContentParagraphByParagraph)
{
    struct Case {
        std::u32string text;
        std::vector<std::u32string> paragraphs;
    };
    // CRLF, LF and CR each count as one break, so "a\r\nb\nc\rd" gives four paragraphs. Empty text
    // still leaves one empty paragraph, and a trailing break adds an empty last one.
    const Case cases[] = {
        {U"a\r\nb\nc\rd", {U"a", U"b", U"c", U"d"}},
        {U"", {U""}},
        {U"x\r", {U"x", U""}},
        {U"\n\n", {U"", U"", U""}},
        // Control characters other than tab and CR are dropped; a tab becomes a tab item.
        {U"a\x01" U"b\x02" U"c\x0C" U"d", {U"abcd"}},
        {U"one\ttwo", {U"one\ttwo"}},
    };
    for (const Case& c : cases) {
        fill({U"old", U"content"});
        // The caret is moved off the start first, so the checks below show that setText put it
        // back at (0, 0).
        doc.setInsertionPoint(int64_t(1), int64_t(3), false);
        doc.setText(c.text);
        EXPECT_EQ(paragraphTexts(), c.paragraphs);
        const FTInsertionOffset caret = doc.getInsertionOffset();
        EXPECT_EQ(caret.paragraph, 0);
        EXPECT_EQ(caret.offset, 0);
    }
    // The tab is its own item between two runs, giving three items.
    doc.setText(U"one\ttwo");
    EXPECT_EQ(doc.getParagraph(0)->getItemCount(), 3);
    EXPECT_EQ(doc.getParagraph(0)->getAbsoluteIndex(), 0);
}

TEST_F(FTDocumentTextTest, CountsAndContentLookAtTheParagraphs)
{
    EXPECT_FALSE(doc.HasContent());
    EXPECT_EQ(doc.getWordCount(), 0);
    EXPECT_EQ(doc.getLineCount(), 0);

    // Words are counted over all paragraphs: 2 + 3 gives 5. The "x" inserted below adds a sixth.
    fill({U"", U"two words", U"and three more"});
    // Only the first paragraph is looked at.
    EXPECT_FALSE(doc.HasContent());
    EXPECT_EQ(doc.getWordCount(), 5);
    doc.getParagraph(0)->insertString(0, U"x");
    EXPECT_TRUE(doc.HasContent());
    EXPECT_EQ(doc.getWordCount(), 6);
}

TEST_F(FTDocumentTextTest, SpeakReadsTheSelectionAndInterrupts)
{
    std::vector<std::pair<QString, bool>> said;
    // The speaker records each text and interrupt flag instead of speaking.
    Speech::setSpeaker([&](const QString& text, bool interrupt) { said.emplace_back(text, interrupt); });
    fill({U"Hello", U"World"});

    doc.Speak();
    EXPECT_TRUE(said.empty());

    // From offset 3 of "Hello" to offset 2 of "World": "lo", the paragraph break as \r, then "Wo",
    // said as one string.
    doc.selectSegment(0, 3, 1, 2);
    doc.Speak();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].first, QStringLiteral("lo\rWo"));
    EXPECT_TRUE(said[0].second);
    // An empty speaker is set so that no later call reaches this lambda, which refers to a vector
    // that ends with this test.
    Speech::setSpeaker({});
}

TEST(Speech, WithoutAnEngineNothingIsSaidAndTheLogSaysSo)
{
    // This machine has no speech engine; a machine with one would start speaking instead.
    static QStringList messages;
    messages.clear();
    // The previous handler is kept and restored after the two calls, so logging elsewhere is
    // unchanged.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { messages << m; });
    Speech::say(QStringLiteral("nothing to hear"), true);
    Speech::say(QStringLiteral("twice"), false);
    qInstallMessageHandler(previous);
    // Two calls give a single log line, so the missing engine is reported once here, not once per
    // call.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Speech: no speech engine"))) << messages[0].toStdString();
}
