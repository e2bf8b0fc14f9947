// Tests of the character styling commands and the typing style, and of the undo step every editing
// command of the control leaves: its name, and undo and redo giving back the document XML.
#include "CommandFixture.h"

#include "FTParagraphStyle.h"
#include "FTPicture.h"
#include "Picture.h"
#include "FTUtilities.h"

#include <functional>
#include <vector>

namespace {

const Color red = Color::fromRGB(0xFF0000);
const Color blue = Color::fromRGB(0x0000FF);

} // namespace

class FormattedTextStylingTest : public CommandFixture {
protected:
    // Three paragraphs, "beta" a link, a paragraph style "Quote" (centred) and a character style.
    void SetUp() override
    {
        CommandFixture::SetUp();
        fill();
    }

    // A new control with the same content, for the next case of a table.
    void fresh()
    {
        delete control;
        giveBars(make());
        open(*control);
        fill();
    }

    void fill()
    {
        setParagraphs({U"alpha beta", U"gamma delta", U"epsilon"});
        makeLink(0, 6, 10, QStringLiteral("https://example.org/"));
        auto quote = std::make_shared<FTParagraphStyle>(control, QStringLiteral("Quote"));
        quote->setAlignment(FTParagraph::Alignment_Type::Center);
        quote->setLeftMargin(0.5);
        doc().addParagraphStyle(quote);
        quoteId = quote->getId();
        auto strong = std::make_shared<FTCharacterStyle>(control, QStringLiteral("Strong"));
        strong->setBold(true);
        strong->setTextColor(red);
        doc().addCharacterStyle(strong);
        strongId = strong->getId();
        control->updateFull();
        manager().clear();
    }

    int64_t quoteId = 0;
    int64_t strongId = 0;
};

// Every command that changes the document records one step under its name; undo gives back the
// document XML from before the command, redo the XML after it, and undo again the first once more.
TEST_F(FormattedTextStylingTest, EveryCommandUndoesAndRedoesToTheDocumentXml)
{
    struct Case {
        QString name;
        std::function<void()> prepare; // unrecorded setup: the target and any state the command reverts
        std::function<void(TestControl&)> command;
    };
    control->setAllowPictures(true);
    const Picture picture(30, 20, Color::fromRGB(0x3366CC));
    auto selectFirstWords = [this] { select(0, 0, 1, 5); };
    auto caretInLink = [this] { caret(0, 8); };
    auto caretInWord = [this] { caret(1, 2); };
    const std::vector<Case> cases{
        {"Page Size", {}, [](TestControl& c) { c.setPageSize(6, 9); }},
        {"Margins", {}, [](TestControl& c) { c.setMargins(0.3, 0.4, 0.5, 0.6); }},
        {"Background Color", selectFirstWords, [](TestControl& c) { c.changeBackgroundColor(red); }},
        {"Background Color",
         [this] {
             const auto s = pos(2, 0), e = pos(2, 7);
             doc().changeBackgroundColor(&s, &e, red);
             select(2, 0, 2, 7);
         },
         [](TestControl& c) { c.changeBackgroundColor(); }},
        {"Bold", selectFirstWords, [](TestControl& c) { c.changeBoldStyle(); }},
        {"Spacing", selectFirstWords, [](TestControl& c) { c.changeCharacterSpacing(3); }},
        {"Character Style", selectFirstWords, [this](TestControl& c) { c.changeCharacterStyle(strongId); }},
        {"Font", selectFirstWords, [](TestControl& c) { c.changeFont(QStringLiteral("Times New Roman")); }},
        {"Italic", selectFirstWords, [](TestControl& c) { c.changeItalicStyle(); }},
        {"Mark", selectFirstWords, [](TestControl& c) { c.changeMark(blue); }},
        {"Mark",
         [this] {
             const auto s = pos(2, 0), e = pos(2, 7);
             doc().changeMark(&s, &e, blue);
             select(2, 0, 2, 7);
         },
         [](TestControl& c) { c.changeMark(); }},
        {"opacity", selectFirstWords, [](TestControl& c) { c.ChangeOpacity(40); }},
        {"Plain",
         [this] {
             const auto s = pos(2, 0), e = pos(2, 7);
             doc().changeBoldStyle(&s, &e, true);
             doc().changeTextColor(&s, &e, red);
             select(2, 0, 2, 7);
         },
         [](TestControl& c) { c.changePlainStyle(); }},
        {"Shadow", selectFirstWords, [](TestControl& c) { c.ChangeShadow(true, blue, 2, 3, 128, 45); }},
        {"Size", selectFirstWords, [](TestControl& c) { c.changeSize(20); }},
        {"Size", selectFirstWords, [](TestControl& c) { c.makeFontBigger(); }},
        {"Size", selectFirstWords, [](TestControl& c) { c.makeFontSmaller(); }},
        {"Strikethrough", selectFirstWords, [](TestControl& c) { c.changeStrikeThrough(); }},
        {"Subscript", selectFirstWords, [](TestControl& c) { c.changeSubscript(); }},
        {"Superscript", selectFirstWords, [](TestControl& c) { c.changeSuperscript(); }},
        {"Text Color", selectFirstWords, [](TestControl& c) { c.changeTextColor(red); }},
        {"Text Color", caretInWord, [](TestControl& c) { c.changeTextColor(red); }},
        {"Underline", selectFirstWords, [](TestControl& c) { c.changeUnderlineStyle(); }},
        {"Left Alignment",
         [this] {
             doc().getParagraph(1)->setAlignment(FTParagraph::Alignment_Type::Right);
             select(0, 3, 1, 2);
         },
         [](TestControl& c) { c.changeLeftAlignment(); }},
        {"Center Alignment", selectFirstWords, [](TestControl& c) { c.changeCenterAlignment(); }},
        {"Right Alignment", caretInWord, [](TestControl& c) { c.changeRightAlignment(); }},
        {"Line Spacing", selectFirstWords, [](TestControl& c) { c.changeLineSpacing(1.5); }},
        {"Paragraph Color", selectFirstWords, [](TestControl& c) { c.changeParagraphBackgroundColor(blue); }},
        {"Paragraph Color",
         [this] {
             doc().getParagraph(2)->setBackgroundColor(blue);
             caret(2, 1);
         },
         [](TestControl& c) { c.changeParagraphBackgroundColor(); }},
        {"Paragraph Style", selectFirstWords, [this](TestControl& c) { c.setParagraphStyle(quoteId); }},
        {"Paragraph Margins", caretInWord,
         [this](TestControl& c) { c.changeParagraphMargins(doc().getParagraph(1).get(), 0.25, 0.5, 0.75, 0.1, 0.2); }},
        {"Paragraph Margins", caretInWord, [](TestControl& c) { c.changeParagraphMargins(0, 2, -0.25, 1, 0, 0.1, 0); }},
        {"hyperlink", selectFirstWords,
         [](TestControl& c) { c.changeHyperLink(QStringLiteral("https://example.net/"), true); }},
        {"hyperlink", caretInLink,
         [](TestControl& c) { c.changeHyperLink(QStringLiteral("https://b.example/"), false); }},
        {"hyperlinkcolor", caretInLink,
         [](TestControl& c) { c.changeHyperLinkColor(red, blue, red, blue, false, true, false, true); }},
        {"hyperlink", caretInLink, [](TestControl& c) { c.removeHyperLink(); }},
        {"Lower Case",
         [this] {
             const auto s = pos(1, 0), e = pos(1, 11);
             doc().changeToUpperCase(&s, &e);
             select(1, 0, 1, 11);
         },
         [](TestControl& c) { c.changeToLowerCase(); }},
        {"Upper Case", selectFirstWords, [](TestControl& c) { c.changeToUpperCase(); }},
        {"Upper Case", caretInWord, [](TestControl& c) { c.changeToUpperCase(); }},
        {"Title Case", selectFirstWords, [](TestControl& c) { c.changeToTitleCase(); }},
        // "Paste" and "Page Break" have their own table with the content commands.
        {"Image Resize",
         [this, &picture] {
             caret(2, 3);
             doc().insertPicture(std::make_shared<FTPicture>(control, &picture, true, false));
             const auto item = doc().getPictureAtOffset(pos(2, 4));
             item->setPictureSize(80, 60);
             doc().getParagraph(2)->makeDirty();
             control->update(true, true);
             doc().setResizePicture(item, doc().getParagraph(2));
         },
         [](TestControl& c) { c.resetImageSize(); }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        fresh();
        control->setAllowPictures(true);
        if (c.prepare)
            c.prepare();
        const QString before = doc().getXML();
        const int64_t steps = manager().undoCount();

        c.command(*control);
        const QString after = doc().getXML();
        ASSERT_NE(after, before) << "the command changed nothing, so its undo shows nothing";
        EXPECT_EQ(undoName(), c.name);
        EXPECT_LE(manager().undoCount(), steps + 2); // the step, and at most a fresh typing group over it

        manager().undo();
        EXPECT_TRUE(sameXml(doc().getXML(), before));
        manager().redo();
        EXPECT_TRUE(sameXml(doc().getXML(), after));
        manager().undo();
        EXPECT_TRUE(sameXml(doc().getXML(), before));
    }
}

// A read-only control ignores every styling, paragraph, link and case command: nothing changes, nothing
// is recorded, raised or drawn. The margins commands are the exception.
TEST_F(FormattedTextStylingTest, ReadOnlyControlIgnoresEveryEditingCommand)
{
    const std::vector<std::function<void(TestControl&)>> commands{
        [](TestControl& c) { c.changeBackgroundColor(); },
        [](TestControl& c) { c.changeBackgroundColor(red); },
        [](TestControl& c) { c.changeBoldStyle(); },
        [](TestControl& c) { c.changeCharacterSpacing(2); },
        [this](TestControl& c) { c.changeCharacterStyle(strongId); },
        [](TestControl& c) { c.changeFont(QStringLiteral("Courier")); },
        [](TestControl& c) { c.changeItalicStyle(); },
        [](TestControl& c) { c.changeMark(); },
        [](TestControl& c) { c.changeMark(blue); },
        [](TestControl& c) { c.ChangeOpacity(10); },
        [](TestControl& c) { c.changePlainStyle(); },
        [](TestControl& c) { c.ChangeShadow(true, red, 1, 1, 1, 1); },
        [](TestControl& c) { c.changeSize(30); },
        [](TestControl& c) { c.changeStrikeThrough(); },
        [](TestControl& c) { c.changeSubscript(); },
        [](TestControl& c) { c.changeSuperscript(); },
        [](TestControl& c) { c.changeTextColor(red); },
        [](TestControl& c) { c.changeUnderlineStyle(); },
        [](TestControl& c) { c.makeFontBigger(); },
        [](TestControl& c) { c.makeFontSmaller(); },
        [](TestControl& c) { c.changeLeftAlignment(); },
        [](TestControl& c) { c.changeCenterAlignment(); },
        [](TestControl& c) { c.changeRightAlignment(); },
        [](TestControl& c) { c.changeLineSpacing(2); },
        [](TestControl& c) { c.changeParagraphBackgroundColor(); },
        [](TestControl& c) { c.changeParagraphBackgroundColor(blue); },
        [this](TestControl& c) { c.setParagraphStyle(quoteId); },
        [](TestControl& c) { c.changeHyperLink(QStringLiteral("https://x.example/"), true); },
        [](TestControl& c) { c.changeHyperLinkColor(red, red, red, red, false, false, false, false); },
        [](TestControl& c) { c.removeHyperLink(); },
        [](TestControl& c) { c.changeToLowerCase(); },
        [](TestControl& c) { c.changeToTitleCase(); },
        [](TestControl& c) { c.changeToUpperCase(); },
    };
    // Both targets: a selection over the link, and a caret inside a word with no typing style yet.
    for (const auto& target : std::vector<std::function<void()>>{[this] { select(0, 0, 1, 5); },
                                                                   [this] { caret(0, 8); }}) {
        int i = 0;
        for (const auto& command : commands) {
            SCOPED_TRACE(i++);
            control->setReadOnly(true);
            target();
            const QString before = doc().getXML();
            const int64_t updates = control->updateCallsTotal;
            control->textChanged = 0;

            command(*control);
            EXPECT_TRUE(sameXml(doc().getXML(), before));
            EXPECT_FALSE(manager().isUndoable());
            EXPECT_EQ(control->textChanged, 0);
            EXPECT_EQ(control->updateCallsTotal, updates);
            EXPECT_EQ(control->getCurrentStyleBinding(), nullptr);
        }
    }

    // The margins commands still apply and record.
    caret(1, 2);
    control->changeParagraphMargins(1, 1, 0, 0.5, 0, 0, 0);
    EXPECT_EQ(doc().getParagraph(1)->getLeftMargin(), 0.5);
    EXPECT_EQ(undoName(), QStringLiteral("Paragraph Margins"));
    control->changeParagraphMargins(doc().getParagraph(0).get(), 0, 0.25, 0, 0, 0);
    EXPECT_EQ(doc().getParagraph(0)->getLeftMargin(), 0.25);
}

// A toggle removes the attribute where every run has it and gives it to the whole range otherwise.
TEST_F(FormattedTextStylingTest, TogglesFollowTheWholeSelection)
{
    select(0, 0, 0, 5);
    control->changeBoldStyle();
    EXPECT_TRUE(runAt(0, 0)->bold());
    EXPECT_FALSE(runAt(0, 5)->bold());

    // Partly bold: bold throughout.
    select(0, 3, 0, 8);
    ASSERT_FALSE(control->selectionBold(false));
    control->changeBoldStyle();
    select(0, 0, 0, 8);
    EXPECT_TRUE(control->selectionBold(false));

    // Bold throughout: not bold.
    control->changeBoldStyle();
    EXPECT_FALSE(control->selectionBold(true));
    EXPECT_EQ(undoName(), QStringLiteral("Bold"));
}

// With no selection, a caret strictly inside a word styles the whole word; elsewhere the typing style.
TEST_F(FormattedTextStylingTest, NoSelectionStylesTheWordOrTheTypingStyle)
{
    struct Case {
        int64_t paragraph;
        int64_t offset;
        bool word; // the word "gamma" is coloured, otherwise the typing style
    };
    const std::vector<Case> cases{
        {1, 3, true},   // between "gam" and "ma"
        {1, 1, true},   // after the first letter
        {1, 5, false},  // right after the word, before the space
        {1, 0, false},  // paragraph start
        {1, 11, false}, // paragraph end
        {1, 6, false},  // right after the space, at the start of "delta"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        fresh();
        caret(c.paragraph, c.offset);
        control->textChanged = 0;
        control->changeTextColor(red);
        EXPECT_EQ(control->textChanged, 1);
        if (c.word) {
            EXPECT_EQ(runAt(1, 0)->textColor(), red);
            EXPECT_EQ(runAt(1, 4)->textColor(), red);
            EXPECT_NE(runAt(1, 5)->textColor(), red);
            EXPECT_EQ(undoName(), QStringLiteral("Text Color"));
            EXPECT_EQ(control->getCurrentStyleBinding(), nullptr);
        } else {
            EXPECT_NE(runAt(1, 0)->textColor(), red);
            EXPECT_NE(runAt(1, 6)->textColor(), red);
            EXPECT_FALSE(manager().isUndoable());
            ASSERT_NE(control->getCurrentStyleBinding(), nullptr);
            EXPECT_EQ(control->getCurrentStyleBinding()->getTextColor(), red);
            EXPECT_TRUE(control->getCurrentStyleBinding()->isTextColorDefined());
        }
    }

    // An apostrophe counts as a letter: the whole of "don't" is styled.
    setParagraphs({U"I don't know"});
    manager().clear();
    caret(0, 5);
    control->changeUnderlineStyle();
    EXPECT_TRUE(runAt(0, 2)->underline());
    EXPECT_TRUE(runAt(0, 6)->underline());
    EXPECT_FALSE(runAt(0, 7)->underline());
}

// The typing style: made from the run at the caret, changed by each command's own rule, recording nothing.
TEST_F(FormattedTextStylingTest, TypingStyleRules)
{
    caret(0, 5); // right after "alpha"
    const auto typing = [this] { return control->getCurrentStyleBinding(); };

    control->changeSubscript();
    ASSERT_NE(typing(), nullptr);
    EXPECT_EQ(typing()->getScriptLevel(), -1);
    control->changeSuperscript();
    EXPECT_EQ(typing()->getScriptLevel(), 1);
    control->changeSubscript(); // 1 → −1
    EXPECT_EQ(typing()->getScriptLevel(), -1);
    control->changeSubscript(); // −1 → 0
    EXPECT_EQ(typing()->getScriptLevel(), 0);
    control->changeSubscript();
    control->changeSuperscript(); // −1 → 1
    EXPECT_EQ(typing()->getScriptLevel(), 1);

    control->changeBoldStyle();
    EXPECT_TRUE(typing()->getBold());
    control->changeBoldStyle();
    EXPECT_FALSE(typing()->getBold());
    EXPECT_TRUE(typing()->isBoldDefined());

    // Sizes clamp to 1..1000 and raise no TextChanged, yet refresh.
    control->changeSize(1000);
    control->textChanged = 0;
    const int64_t updates = control->updateCallsTotal;
    control->makeFontBigger();
    EXPECT_EQ(typing()->getFontSize(), 1000);
    control->changeSize(1);
    control->textChanged = 0;
    control->makeFontSmaller();
    EXPECT_EQ(typing()->getFontSize(), 1);
    control->makeFontBigger();
    EXPECT_EQ(typing()->getFontSize(), 2);
    EXPECT_EQ(control->textChanged, 0);
    EXPECT_GT(control->updateCallsTotal, updates);

    // Plain defines a white background and keeps face and size; mark off stores white.
    control->changeFont(QStringLiteral(" Courier "));
    control->changePlainStyle();
    EXPECT_TRUE(typing()->isBackgroundColorDefined());
    EXPECT_EQ(typing()->getBackgroundColor().rgb(), 0xFFFFFFu);
    EXPECT_EQ(typing()->getFontName(), QStringLiteral(" Courier ")); // the typing style keeps the name as given
    EXPECT_EQ(typing()->getFontSize(), 2);
    control->changeMark(blue);
    bool on = false;
    EXPECT_TRUE(typing()->isMarkDefined(on));
    EXPECT_TRUE(on);
    control->changeMark();
    EXPECT_TRUE(typing()->isMarkDefined(on));
    EXPECT_FALSE(on);
    EXPECT_EQ(typing()->getMarkColor().rgb(), 0xFFFFFFu);
    control->changeCharacterStyle(strongId);
    EXPECT_EQ(typing()->getId(), strongId);
    EXPECT_FALSE(typing()->getBold()); // only the identifier is stored

    // Opacity and shadow leave the typing style alone but still raise TextChanged.
    control->textChanged = 0;
    control->ChangeOpacity(10);
    control->ChangeShadow(true, red, 1, 1, 1, 1);
    EXPECT_EQ(control->textChanged, 2);

    EXPECT_FALSE(manager().isUndoable());
    EXPECT_EQ(doc().getText(), U"alpha beta\rgamma delta\repsilon");
}

// A style set with nothing selected goes to the next typed text only, not to the text around the caret.
TEST_F(FormattedTextStylingTest, TypingStyleAppliesToTheNextTypedTextOnly)
{
    caret(2, 7); // the end of "epsilon"
    control->changeBoldStyle();
    control->changeTextColor(red);
    EXPECT_FALSE(runAt(2, 6)->bold());

    doc().insertString(U"XY", control->getCurrentStyleBinding().get());
    EXPECT_EQ(doc().getParagraph(2)->getText(false), U"epsilonXY");
    EXPECT_TRUE(runAt(2, 7)->bold());
    EXPECT_EQ(runAt(2, 8)->textColor(), red);
    EXPECT_FALSE(runAt(2, 6)->bold());
    EXPECT_NE(runAt(2, 6)->textColor(), red);
    EXPECT_FALSE(runAt(1, 0)->bold());
}

// With no text run at the caret, the commands add an empty one there first and make the typing style
// from it.
TEST_F(FormattedTextStylingTest, NoRunAtTheCaretAddsAnEmptyOne)
{
    doc().deleteAll();
    FTParagraph& paragraph = *doc().getParagraph(0);
    paragraph.clearItems(-1);
    paragraph.updatePositions(true);
    caret(0, 0);
    ASSERT_EQ(doc().getCurrentStyleRun(), nullptr);

    std::shared_ptr<FTCharacterStyle> style;
    std::shared_ptr<FTStyleRun> run;
    control->findInsertionReferences(style, run);
    ASSERT_NE(run, nullptr);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(paragraph.getItem(0), run);
    EXPECT_EQ(style, control->getCurrentStyleBinding());
    EXPECT_TRUE(style->isFontSizeDefined());

    // An existing typing style is kept.
    style->setBold(true);
    std::shared_ptr<FTCharacterStyle> again;
    control->findInsertionReferences(again, run);
    EXPECT_EQ(again, style);
    EXPECT_TRUE(again->getBold());
}

TEST_F(FormattedTextStylingTest, SizeStepsOnARangeClampAndStillRecord)
{
    select(0, 0, 0, 5);
    control->changeSize(1000);
    control->textChanged = 0;
    control->makeFontBigger();
    EXPECT_EQ(runAt(0, 0)->getFontSize(), 1000);
    EXPECT_EQ(undoName(), QStringLiteral("Size"));
    EXPECT_EQ(control->textChanged, 0);
    control->changeSize(1);
    control->makeFontSmaller();
    EXPECT_EQ(runAt(0, 0)->getFontSize(), 1);
    EXPECT_EQ(control->textChanged, 1); // changeSize only
}

// Plain on a range: black text also where a colour was applied, the background kept. A font name goes to
// the runs unchanged, and they clean it as they store it.
TEST_F(FormattedTextStylingTest, PlainAndFontOnARange)
{
    const auto s = pos(2, 0), e = pos(2, 7);
    doc().changeTextColor(&s, &e, red);
    doc().changeBackgroundColor(&s, &e, blue);
    doc().changeBoldStyle(&s, &e, true);
    select(2, 0, 2, 7);
    control->changePlainStyle();
    const auto run = runAt(2, 3);
    EXPECT_EQ(run->textColor().rgb(), 0x000000u);
    EXPECT_FALSE(run->bold());
    EXPECT_TRUE(run->useBackgroundColor());
    EXPECT_EQ(run->getBackgroundColor(), blue);

    control->changeFont(QStringLiteral("  system "));
    EXPECT_EQ(runAt(2, 3)->font(), QStringLiteral("Arial"));
    control->changeFont(QStringLiteral(" Liberation Mono "));
    EXPECT_EQ(runAt(2, 3)->font(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(undoName(), QStringLiteral("Font"));
}
