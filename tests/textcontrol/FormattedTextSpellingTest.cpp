// Tests of spell checking through the host: words checked as the caret leaves them, and clearing the marks.
#include "ControlFixture.h"

#include "FTStyleRun.h"

#include <QStringList>

namespace {

// A host whose spell checker knows every word but those in `wrong`.
class SpellingControl : public TestControl {
public:
    using TestControl::TestControl;
    QStringList asked;
    QStringList wrong{QStringLiteral("wrld")};
    bool failing = false;

protected:
    bool SpellCheckWord(const QString& word) override
    {
        asked << word;
        if (failing)
            throw RuntimeException(QStringLiteral("checker gone"));
        return wrong.contains(word);
    }
};

class FormattedTextSpellingTest : public ControlFixture {
protected:
    SpellingControl& makeSpelling()
    {
        auto* c = new SpellingControl(&window);
        control = c;
        c->setGeometry(10, 20, 402, 302);
        c->setDefaultFont(QStringLiteral("Arial"));
        c->setDefaultFontSize(12);
        open(*c);
        setParagraphs({U"hello wrld more"});
        return *c;
    }

    // Whether the character after the 0-based offset carries the mark.
    bool misspelledAt(int64_t offset)
    {
        const auto paragraph = control->getDoc()->getParagraph(0);
        int64_t start = 0;
        for (int64_t i = 0; i < paragraph->getItemCount(); ++i) {
            const auto item = paragraph->getItem(i);
            const int64_t length = item->getLength();
            if (offset >= start && offset < start + length) {
                const auto run = std::dynamic_pointer_cast<FTStyleRun>(item);
                return run != nullptr && run->misspelled;
            }
            start += length;
        }
        return false;
    }

    void moveCaret(int64_t offset) { control->getDoc()->setInsertionPoint(int64_t(0), offset, true); }
};

TEST_F(FormattedTextSpellingTest, LeavingAWordChecksTheWordsBesideTheOldPosition)
{
    SpellingControl& c = makeSpelling();
    c.setSpellCheckWhileTyping(true);
    moveCaret(8); // into "wrld"
    c.asked.clear();
    moveCaret(9); // still inside: nothing is checked
    EXPECT_TRUE(c.asked.isEmpty());
    moveCaret(10); // to the end of the word: still in it
    moveCaret(2); // out of it
    EXPECT_EQ(c.asked, QStringList{QStringLiteral("wrld")});
    EXPECT_TRUE(misspelledAt(8));
    EXPECT_FALSE(misspelledAt(3));
    // Once corrected in the checker's eyes, leaving the word clears its mark.
    c.wrong.clear();
    moveCaret(8);
    moveCaret(13);
    EXPECT_FALSE(misspelledAt(8));
}

TEST_F(FormattedTextSpellingTest, NothingIsCheckedWithoutCheckingWhileTypingOrWithASelection)
{
    SpellingControl& c = makeSpelling();
    moveCaret(8);
    moveCaret(2);
    EXPECT_TRUE(c.asked.isEmpty());
    c.setSpellCheckWhileTyping(true);
    c.getDoc()->selectSegment(int64_t(0), 0, int64_t(0), 3);
    moveCaret(8);
    moveCaret(2);
    EXPECT_TRUE(c.asked.isEmpty());
}

TEST_F(FormattedTextSpellingTest, AFailingCheckerDoesNotStopTheCaret)
{
    SpellingControl& c = makeSpelling();
    c.setSpellCheckWhileTyping(true);
    c.failing = true;
    moveCaret(8);
    EXPECT_NO_THROW(moveCaret(2));
    EXPECT_EQ(c.getDoc()->getInsertionOffset().offset, 2);
    EXPECT_FALSE(c.asked.isEmpty());
}

TEST_F(FormattedTextSpellingTest, ClearingTheMarksMergesTheRunsAgain)
{
    SpellingControl& c = makeSpelling();
    c.setSpellCheckWhileTyping(true);
    moveCaret(8);
    moveCaret(2);
    ASSERT_TRUE(misspelledAt(8));
    c.clearMisspelledIndicators();
    EXPECT_FALSE(misspelledAt(8));
    EXPECT_EQ(c.getDoc()->getParagraph(0)->getItemCount(), 1);
}

} // namespace
