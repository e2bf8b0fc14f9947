// Tests of the paragraph formatting commands: which paragraphs they reach, their own rules, margin
// validation, and the margins commands' undo step.
#include "CommandFixture.h"

#include "FTParagraphStyle.h"

#include <vector>

class FormattedTextParagraphsTest : public CommandFixture {
protected:
    void SetUp() override
    {
        CommandFixture::SetUp();
        setParagraphs({U"zero", U"one", U"two", U"three", U"four"});
        manager().clear();
    }

    std::vector<FTParagraph::Alignment_Type> alignments()
    {
        std::vector<FTParagraph::Alignment_Type> all;
        for (int64_t i = 0; i < doc().getParagraphCount(); ++i)
            all.push_back(doc().getParagraph(i)->getAlignment());
        return all;
    }
};

TEST_F(FormattedTextParagraphsTest, CommandsReachTheSelectedParagraphsOrTheCaretsOne)
{
    using A = FTParagraph::Alignment_Type;
    caret(1, 2);
    control->changeCenterAlignment();
    EXPECT_EQ(alignments(), (std::vector<A>{A::Left, A::Center, A::Left, A::Left, A::Left}));

    // From the middle of paragraph 2 to the start of paragraph 4: 2, 3 and 4.
    select(2, 1, 4, 0);
    control->textChanged = 0;
    control->changeRightAlignment();
    EXPECT_EQ(alignments(), (std::vector<A>{A::Left, A::Center, A::Right, A::Right, A::Right}));
    EXPECT_EQ(control->textChanged, 1);
    EXPECT_EQ(undoName(), QStringLiteral("Right Alignment"));

    control->changeParagraphBackgroundColor(Color::fromRGB(0x336699));
    EXPECT_EQ(doc().getParagraph(3)->getBackgroundColor().rgb(), 0x336699u);
    EXPECT_EQ(doc().getParagraph(1)->getBackgroundColor().rgb(), 0xFFFFFFu);
    control->changeParagraphBackgroundColor();
    EXPECT_EQ(doc().getParagraph(3)->getBackgroundColor().rgb(), 0xFFFFFFu);
    EXPECT_TRUE(doc().isSelected());
}

TEST_F(FormattedTextParagraphsTest, LineSpacingOfZeroOrLessIsSingle)
{
    for (const double spacing : {0.0, -2.0}) {
        caret(1, 0);
        control->changeLineSpacing(2.5);
        ASSERT_EQ(doc().getParagraph(1)->getLineSpacing(), 2.5);
        control->changeLineSpacing(spacing);
        EXPECT_EQ(doc().getParagraph(1)->getLineSpacing(), 1.0) << spacing;
    }
}

TEST_F(FormattedTextParagraphsTest, ParagraphStyleIsStoredEvenWhenNoStyleHasIt)
{
    auto quote = std::make_shared<FTParagraphStyle>(control, QStringLiteral("Quote"));
    quote->setAlignment(FTParagraph::Alignment_Type::Right);
    doc().addParagraphStyle(quote);

    select(0, 1, 1, 1);
    control->setParagraphStyle(quote->getId());
    EXPECT_EQ(doc().getParagraph(0)->getAlignment(), FTParagraph::Alignment_Type::Right);
    EXPECT_EQ(doc().getParagraph(1)->getParagraphStyle(), quote->getId());
    EXPECT_TRUE(doc().isSelected());

    caret(3, 0);
    control->setParagraphStyle(987654);
    EXPECT_EQ(doc().getParagraph(3)->getParagraphStyle(), 987654);
    EXPECT_EQ(doc().getParagraph(3)->getAlignment(), FTParagraph::Alignment_Type::Left);
    EXPECT_EQ(undoName(), QStringLiteral("Paragraph Style"));
}

// On an 8.5 in page with 1 in margins: the lines after the first need a width, the first line too, and
// the first line may hang left as far as the page's edge.
TEST_F(FormattedTextParagraphsTest, MarginValidation)
{
    doc().setPageSize(8.5, 11);
    doc().setMargins(1, 1, 1, 1);
    struct Case {
        double left, right, firstIndent;
        bool valid;
    };
    const std::vector<Case> cases{
        {0, 0, 6.5, false},  // the first line would start at the right edge
        {0, 0, 6.49, true},
        {0, 0, -1, true},    // starts at the page's edge
        {0, 0, -1.01, false},
        {6.5, 0, 0, false},  // no width left for the following lines
        {3, 3.5, 0, false},
        {3, 3.4, 0, true},
        {0.5, 0, -1.5, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(control->isValidParagraphMargins(c.left, c.right, c.firstIndent), c.valid)
            << c.left << " " << c.right << " " << c.firstIndent;

    // A refused combination changes nothing and records nothing.
    caret(1, 0);
    control->textChanged = 0;
    control->changeParagraphMargins(0, 4, 6.5, 0, 0, 0, 0);
    control->changeParagraphMargins(doc().getParagraph(1).get(), -1.01, 0, 0, 0, 0);
    EXPECT_EQ(doc().getParagraph(1)->getFirstIndent(), 0);
    EXPECT_FALSE(manager().isUndoable());
    EXPECT_EQ(control->textChanged, 0);
}

TEST_F(FormattedTextParagraphsTest, MarginsIndexFormStopsAtTheLastParagraph)
{
    caret(0, 1);
    control->textChanged = 0;
    control->changeParagraphMargins(3, 100, 0.25, 0.5, 0.75, 0.125, 0.0625);
    for (int64_t i = 0; i < 5; ++i) {
        const auto p = doc().getParagraph(i);
        const bool changed = i >= 3;
        EXPECT_EQ(p->getFirstIndent(), changed ? 0.25 : 0) << i;
        EXPECT_EQ(p->getLeftMargin(), changed ? 0.5 : 0) << i;
        EXPECT_EQ(p->getRightMargin(), changed ? 0.75 : 0) << i;
        EXPECT_EQ(p->getBeforeParagraphSpace(), changed ? 0.125 : 0) << i;
    }
    EXPECT_EQ(doc().getParagraph(4)->getAfterParagraphSpace(), 0.0625);
    EXPECT_EQ(control->textChanged, 1);
    EXPECT_EQ(manager().undoCount(), 1 + 1); // the step and the typing group above it

    // First after last: nothing changes, yet a step is recorded and TextChanged raised.
    const QString before = doc().getXML();
    control->changeParagraphMargins(2, 1, 0.25, 0.5, 0, 0, 0);
    EXPECT_EQ(doc().getXML(), before);
    EXPECT_EQ(control->textChanged, 2);
    EXPECT_EQ(undoName(), QStringLiteral("Paragraph Margins"));
}

// The step covers the paragraphs the command changes, whatever is selected: undo gives all of them their
// margins back and leaves the selected ones as they are. Recorded over the selection instead, undo left
// paragraphs 3 and 4 changed and put an old copy of paragraph 0 back over later edits.
TEST_F(FormattedTextParagraphsTest, MarginsUndoRestoresTheParagraphsChangedNotTheSelectedOnes)
{
    caret(0, 1);
    const QString before = doc().getXML();
    control->changeParagraphMargins(3, 4, 0, 1, 0, 0, 0);
    const QString after = doc().getXML();
    ASSERT_EQ(doc().getParagraph(3)->getLeftMargin(), 1);

    manager().undo();
    EXPECT_EQ(doc().getParagraph(3)->getLeftMargin(), 0);
    EXPECT_EQ(doc().getParagraph(4)->getLeftMargin(), 0);
    EXPECT_TRUE(sameXml(doc().getXML(), before));
    manager().redo();
    EXPECT_TRUE(sameXml(doc().getXML(), after));

    // The paragraph form, with the caret elsewhere.
    manager().undo();
    caret(1, 0);
    control->changeParagraphMargins(doc().getParagraph(2).get(), 0.5, 0, 0, 0, 0);
    ASSERT_EQ(doc().getParagraph(2)->getFirstIndent(), 0.5);
    manager().undo();
    EXPECT_EQ(doc().getParagraph(2)->getFirstIndent(), 0);
    EXPECT_TRUE(sameXml(doc().getXML(), before));
}
