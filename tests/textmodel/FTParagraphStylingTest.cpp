// Tests of paragraph styling: every operation whole and over a range, title case across runs, copying a look.
#include "FTParagraph.h"

#include "FTCharacterStyle.h"
#include "FTParagraphTestFixture.h"
#include "Picture.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

// kGrey is only put on items by the prepare steps, so items left outside a range still show it
// afterwards; kRed is what the operations under test apply themselves.
const Color kRed = Color::fromRGB(0xFF0000);
const Color kGrey = Color::fromRGB(0xDDDDDD);

// Prints the rgb value in lower-case hex and pads it with leading zeros to at least six digits, so
// black reads "000000" and not "0"; every expected colour string below depends on this form.
QString hex(const Color& c)
{
    return QString::number(c.rgb(), 16).rightJustified(6, QLatin1Char('0'));
}

// Yields null for tabs, pictures and every other item that is not a style run, which is how the
// probes and helpers tell runs apart.
FTStyleRun* asRun(FTObject* o)
{
    return dynamic_cast<FTStyleRun*>(o);
}

// "abcdef", a tab, a picture that shows one character, "gh": positions 1-6, 7, 8, 9-10.
std::shared_ptr<FTParagraph> sample(ParagraphEnv& env)
{
    // Builds two size-12 runs around a tab, so the picture added next is the only item the spec
    // string does not create.
    auto p = env.make(QStringLiteral("abcdef@12 TAB gh@12"));
    Picture picture(4, 4);
    // Item index 2 places the picture after the tab and before "gh", giving the item order "abcdef
    // TAB PIC gh" that every expected string assumes.
    p->insertObject(2, std::make_shared<FTPicture>(&env.control, &picture, true, false), true);
    // Renumbering after the insertion is needed so the range forms find the picture at position 8
    // and "gh" at 9-10.
    p->updatePositions(true);
    p->reset();
    // Cleared so that the later check that dirty is true proves the styling call itself marked the
    // paragraph.
    p->dirty = false;
    return p;
}

// Each item as its text (TAB, PIC) followed by ":" and what the probe reads of it, when it reads anything.
std::string describe(FTParagraph& p, const std::function<QString(FTObject&)>& probe)
{
    // Builds one label per item in item order, so a range operation that splits a run shows up as
    // an extra label.
    QStringList out;
    for (int64_t i = 0; i < p.getItemCount(); ++i) {
        FTObject& item = *p.getItem(i);
        // Runs are relabelled by their text, so expected strings name them "ab" or "cdef" and show
        // where a cut fell.
        QString label = ParagraphEnv::describe(&item);
        if (FTStyleRun* run = asRun(&item))
            label = Text::fromU32(run->getText(false));
        // An empty probe result leaves only the label; the text probe always returns empty, so
        // those cases compare text alone.
        const QString value = probe(item);
        out << (value.isEmpty() ? label : label + QLatin1Char(':') + value);
    }
    return out.join(QLatin1Char(' ')).toStdString();
}

using Probe = std::function<QString(FTObject&)>;
using Whole = std::function<void(FTParagraph&)>;
using Range = std::function<void(FTParagraph&, int64_t, int64_t)>;

// Gives "-" for any item that is not a run, so attributes only runs carry show as "TAB:-" and
// "PIC:-" in the expected strings.
QString runOnly(FTObject& o, const std::function<QString(FTStyleRun&)>& f)
{
    FTStyleRun* run = asRun(&o);
    return run ? f(*run) : QStringLiteral("-");
}

// One row of the table: each case runs twice on a fresh sample, whole and then over 3..8, and each
// result is checked against its own expected string.
struct StylingCase {
    const char* name;
    std::function<void(FTObject&)> prepare; // applied to every item first; may be empty
    Whole whole;
    Range range;
    Probe probe;
    // What describe must return after the whole-paragraph form.
    const char* afterWhole;
    const char* afterRange; // the range is 3..8: "cdef", the tab and the picture
};

} // namespace

TEST(FTParagraphStyling, EveryOperationWholeAndOverARange)
{
    // Reads the font size of runs only; tabs and pictures print "-".
    const Probe size = [](FTObject& o) { return runOnly(o, [](FTStyleRun& r) { return QString::number(r.fontSize()); }); };
    // Returns nothing, so describe prints text only; used by the case-changing operations, whose
    // effect is in the text.
    const Probe text = [](FTObject&) { return QString(); };
    // The "+" follows the new-window flag and not the link, so it can still show after the link
    // itself is gone.
    const Probe link = [](FTObject& o) { return o.HyperLink() + (o.inNewWindow() ? QStringLiteral("+") : QString()); };
    // In the expected strings the range splits "abcdef" into "ab" and "cdef", while "gh" keeps its
    // old look. The forms without a colour clear background and mark, so their cases first set
    // kGrey on every item; the range result then shows the grey surviving only outside 3..8.
    const StylingCase cases[] = {
        {"changeBackgroundColor()", [](FTObject& o) { o.changeBackgroundColor(kGrey); },
         [](FTParagraph& p) { p.changeBackgroundColor(); },
         [](FTParagraph& p, int64_t s, int64_t e) { p.changeBackgroundColor(s, e); },
         [](FTObject& o) { return o.useBackgroundColor() ? QStringLiteral("on") : QStringLiteral("off"); },
         "abcdef:off TAB:off PIC:off gh:off", "ab:on cdef:off TAB:off PIC:off gh:on"},
        {"changeBackgroundColor(colour)", nullptr, [](FTParagraph& p) { p.changeBackgroundColor(kRed); },
         [](FTParagraph& p, int64_t s, int64_t e) { p.changeBackgroundColor(s, e, kRed); },
         [](FTObject& o) { return o.useBackgroundColor() ? hex(o.getBackgroundColor()) : QStringLiteral("off"); },
         "abcdef:ff0000 TAB:ff0000 PIC:ff0000 gh:ff0000", "ab:off cdef:ff0000 TAB:ff0000 PIC:ff0000 gh:off"},
        {"changeCharacterSpacing", nullptr, [](FTParagraph& p) { p.changeCharacterSpacing(5); },
         [](FTParagraph& p, int64_t s, int64_t e) { p.changeCharacterSpacing(s, e, 5); },
         [](FTObject& o) { return runOnly(o, [](FTStyleRun& r) { return QString::number(r.characterSpacing()); }); },
         "abcdef:5 TAB:- PIC:- gh:5", "ab:0 cdef:5 TAB:- PIC:- gh:0"},
        {"changeCharacterStyle", nullptr, [](FTParagraph& p) { p.changeCharacterStyle(7); },
         [](FTParagraph& p, int64_t s, int64_t e) { p.changeCharacterStyle(s, e, 7); },
         [](FTObject& o) {
             // Prints the style id, followed by "b" when the run is bold; "7b" shows that the bold
             // style registered with id 7 reached the run.
             return runOnly(o, [](FTStyleRun& r) {
                 return QString::number(r.characterStyle()) + (r.bold() ? QStringLiteral("b") : QString());
             });
         },
         "abcdef:7b TAB:- PIC:- gh:7b", "ab:0 cdef:7b TAB:- PIC:- gh:0"},
        {"changeColor", nullptr, [](FTParagraph& p) { p.changeColor(kRed); },
         [](FTParagraph& p, int64_t s, int64_t e) { p.changeColor(s, e, kRed); },
         [](FTObject& o) { return hex(o.textColor()); },
         "abcdef:ff0000 TAB:000000 PIC:000000 gh:ff0000", "ab:000000 cdef:ff0000 TAB:000000 PIC:000000 gh:000000"},
        {"changeFont", nullptr, [](FTParagraph& p) { p.changeFont(QStringLiteral(" Courier ")); },
         [](FTParagraph& p, int64_t s, int64_t e) { p.changeFont(s, e, QStringLiteral(" Courier ")); },
         [](FTObject& o) { return runOnly(o, [](FTStyleRun& r) { return r.font(); }); },
         "abcdef:Courier TAB:- PIC:- gh:Courier", "ab:Arial cdef:Courier TAB:- PIC:- gh:Arial"},
        {"ChangeHyperLink", nullptr, [](FTParagraph& p) { p.ChangeHyperLink(QStringLiteral("L"), true); },
         [](FTParagraph& p, int64_t s, int64_t e) { p.ChangeHyperLink(s, e, QStringLiteral("L"), true); }, link,
         "abcdef:L+ TAB:L+ PIC:L+ gh:L+", "ab cdef:L+ TAB:L+ PIC:L+ gh"},
        {"ChangeHyperLinkColor", nullptr,
         [](FTParagraph& p) { p.ChangeHyperLinkColor(kRed, kRed, kRed, kRed, false, true, true, true); },
         [](FTParagraph& p, int64_t s, int64_t e) {
             // The range form takes the same four colours and four flags after start and end.
             p.ChangeHyperLinkColor(s, e, kRed, kRed, kRed, kRed, false, true, true, true);
         },
         [](FTObject& o) {
             // Only the first colour and the first underline flag are printed; the other three of
             // each are read but not checked.
             Color n, r, v, d;
             bool un = false, ur = false, uv = false, ud = false;
             // The colours and flags are filled through the references passed in.
             o.getHyperLinkColorAndUnderline(n, r, v, d, un, ur, uv, ud);
             // "c" shows custom link colours are in use. Items outside the range report "0000ffu",
             // their look before the change. The call passes false as the first flag, so items
             // inside the range show no "u".
             return hex(n) + (o.useCustomHyperLinkColor() ? QStringLiteral("c") : QString())
                    + (un ? QStringLiteral("u") : QString());
         },
         "abcdef:ff0000c TAB:ff0000c PIC:ff0000c gh:ff0000c",
         "ab:0000ffu cdef:ff0000c TAB:ff0000c PIC:ff0000c gh:0000ffu"},
        {"changeMark()", [](FTObject& o) { o.changeMark(kGrey); }, [](FTParagraph& p) { p.changeMark(); },
         [](FTParagraph& p, int64_t s, int64_t e) { p.changeMark(s, e); },
         [](FTObject& o) { return o.marked() ? hex(o.markColor()) : QStringLiteral("off"); },
         "abcdef:off TAB:off PIC:off gh:off", "ab:dddddd cdef:off TAB:off PIC:off gh:dddddd"},
        {"changeMark(colour)", nullptr, [](FTParagraph& p) { p.changeMark(kRed); },
         [](FTParagraph& p, int64_t s, int64_t e) { p.changeMark(s, e, kRed); },
         [](FTObject& o) { return o.marked() ? hex(o.markColor()) : QStringLiteral("off"); },
         "abcdef:ff0000 TAB:ff0000 PIC:ff0000 gh:ff0000", "ab:off cdef:ff0000 TAB:ff0000 PIC:ff0000 gh:off"},
        {"ChangeOpacity", nullptr, [](FTParagraph& p) { p.ChangeOpacity(40); },
         [](FTParagraph& p, int64_t s, int64_t e) { p.ChangeOpacity(s, e, 40); },
         [](FTObject& o) { return QString::number(o.colorOpacity()); },
         "abcdef:40 TAB:40 PIC:40 gh:40", "ab:0 cdef:40 TAB:40 PIC:40 gh:0"},
        {"ChangeShadow", nullptr, [](FTParagraph& p) { p.ChangeShadow(true, kRed, 2, 3, 128, 45); },
         [](FTParagraph& p, int64_t s, int64_t e) { p.ChangeShadow(s, e, true, kRed, 2, 3, 128, 45); },
         [](FTObject& o) {
             // Prints "-" without a shadow, otherwise colour, offset, blur, opacity and angle, in
             // the order the expected "ff0000/2/3/128/45" lists the arguments 2, 3, 128 and 45.
             if (!o.hasShadow())
                 return QStringLiteral("-");
             // Numbers are joined with "/" so that each field can be compared one by one.
             return QStringLiteral("%1/%2/%3/%4/%5")
                 .arg(hex(o.shadowColor()))
                 .arg(o.shadowOffset())
                 .arg(o.shadowBlur())
                 .arg(o.shadowOpacity())
                 .arg(o.shadowAngle());
         },
         "abcdef:ff0000/2/3/128/45 TAB:ff0000/2/3/128/45 PIC:ff0000/2/3/128/45 gh:ff0000/2/3/128/45",
         "ab:- cdef:ff0000/2/3/128/45 TAB:ff0000/2/3/128/45 PIC:ff0000/2/3/128/45 gh:-"},
        {"changeSize", nullptr, [](FTParagraph& p) { p.changeSize(20); },
         [](FTParagraph& p, int64_t s, int64_t e) { p.changeSize(s, e, 20); }, size, "abcdef:20 TAB:- PIC:- gh:20",
         "ab:12 cdef:20 TAB:- PIC:- gh:12"},
        {"changeStyle underline", nullptr, [](FTParagraph& p) { p.changeStyle(3, true); },
         [](FTParagraph& p, int64_t s, int64_t e) { p.changeStyle(s, e, 3, true); },
         [](FTObject& o) { return o.underline() ? QStringLiteral("u") : QStringLiteral("-"); },
         "abcdef:u TAB:u PIC:u gh:u", "ab:- cdef:u TAB:u PIC:u gh:-"},
        {"changeToLowerCase",
         [](FTObject& o) {
             // Every run is upper-cased first, so lowering shows; the range result "AB cdef TAB
             // PIC GH" proves only positions 3..8 were lowered.
             if (FTStyleRun* r = asRun(&o))
                 r->changeToUpperCase();
         },
         [](FTParagraph& p) { p.changeToLowerCase(); },
         [](FTParagraph& p, int64_t s, int64_t e) { p.changeToLowerCase(s, e); }, text, "abcdef TAB PIC gh",
         "AB cdef TAB PIC GH"},
        {"changeToUpperCase", nullptr, [](FTParagraph& p) { p.changeToUpperCase(); },
         [](FTParagraph& p, int64_t s, int64_t e) { p.changeToUpperCase(s, e); }, text, "ABCDEF TAB PIC GH",
         "ab CDEF TAB PIC gh"},
        // Over the range the word goes on from "b", so "cdef" stays lower case; "gh" follows a picture.
        {"changeToTitleCase", nullptr, [](FTParagraph& p) { p.changeToTitleCase(); },
         [](FTParagraph& p, int64_t s, int64_t e) { p.changeToTitleCase(s, e); }, text, "Abcdef TAB PIC Gh",
         "ab cdef TAB PIC gh"},
        {"makeFontBigger", nullptr, [](FTParagraph& p) { p.makeFontBigger(); },
         [](FTParagraph& p, int64_t s, int64_t e) { p.makeFontBigger(s, e); }, size, "abcdef:13 TAB:- PIC:- gh:13",
         "ab:12 cdef:13 TAB:- PIC:- gh:12"},
        {"makeFontSmaller", nullptr, [](FTParagraph& p) { p.makeFontSmaller(); },
         [](FTParagraph& p, int64_t s, int64_t e) { p.makeFontSmaller(s, e); }, size, "abcdef:11 TAB:- PIC:- gh:11",
         "ab:12 cdef:11 TAB:- PIC:- gh:12"},
        // The new-window choice outlives the link.
        {"removeHyperlinks", [](FTObject& o) { o.ChangeHyperLink(QStringLiteral("L"), true); },
         [](FTParagraph& p) { p.removeHyperlinks(); },
         [](FTParagraph& p, int64_t s, int64_t e) { p.removeHyperlinks(s, e); }, link, "abcdef:+ TAB:+ PIC:+ gh:+",
         "ab:L+ cdef:+ TAB:+ PIC:+ gh:L+"},
        {"updateWithStyle", nullptr,
         [](FTParagraph& p) {
             FTCharacterStyle style(p.parentControl, QStringLiteral("Em"));
             style.setItalic(true);
             p.updateWithStyle(&style);
         },
         [](FTParagraph& p, int64_t s, int64_t e) {
             FTCharacterStyle style(p.parentControl, QStringLiteral("Em"));
             style.setItalic(true);
             p.updateWithStyle(s, e, &style);
         },
         [](FTObject& o) { return runOnly(o, [](FTStyleRun& r) { return r.italic() ? QStringLiteral("i") : QStringLiteral("0"); }); },
         "abcdef:i TAB:- PIC:- gh:i", "ab:0 cdef:i TAB:- PIC:- gh:0"},
    };
    // Each case gets its own environment, so styles and document state never leak from one case
    // into the next.
    for (const StylingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ParagraphEnv env;
        // The bold style is given id 7 and added to the document so that changeCharacterStyle(7)
        // can find it and copy its boldness to the runs.
        auto bold = std::make_shared<FTCharacterStyle>(&env.control, QStringLiteral("Strong"));
        bold->setId(7);
        bold->setBold(true);
        env.document->addCharacterStyle(bold);
        // Both forms run on separately built samples, so the whole-form result never feeds into
        // the range check.
        for (bool whole : {true, false}) {
            auto p = sample(env);
            // The prepare step reaches every item, tab and picture included, before the operation
            // runs.
            if (c.prepare) {
                for (int64_t i = 0; i < p->getItemCount(); ++i)
                    c.prepare(*p->getItem(i));
            }
            if (whole)
                c.whole(*p);
            else
                c.range(*p, 3, 8);
            // The streamed text names which form failed, since both forms share one scoped trace.
            EXPECT_EQ(describe(*p, c.probe), whole ? c.afterWhole : c.afterRange) << (whole ? "whole" : "range");
            // Every operation, whole or ranged, must mark the paragraph dirty.
            EXPECT_TRUE(p->dirty);
            // Length 10 must hold: no styling call, the case changes included, adds or removes
            // characters, and the picture still counts as one.
            EXPECT_EQ(p->getLength(), 10);
        }
    }
}

TEST(FTParagraphStyling, RangesNamingNoCharacterChangeNothing)
{
    // One environment serves every case, because each case builds a fresh paragraph.
    ParagraphEnv env;
    struct Case {
        int64_t start, end;
    };
    // 0..0 is the end of a selection at the paragraph's start; 7..6 its start at the paragraph's end.
    for (const Case& c : {Case{0, 0}, Case{7, 6}, Case{9, 12}}) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end);
        auto p = env.make(QStringLiteral("abc@12 def@10"));
        // Colour and style are both tried, so two different range operations are checked against
        // the same empty ranges.
        p->changeColor(c.start, c.end, kRed);
        p->changeStyle(c.start, c.end, 3, true);
        // Runs "abc" and "def" must come back unsplit and unchanged: nothing was cut at the range
        // ends and nothing was coloured or underlined.
        EXPECT_EQ(describe(*p, [](FTObject& o) { return hex(o.textColor()) + (o.underline() ? "u" : ""); }),
                  "abc:000000 def:000000");
        // A range that names no character must not mark the paragraph dirty.
        EXPECT_FALSE(p->dirty);
    }
}

// Unlike the empty ranges above, 1..1 on a paragraph of one empty run still reaches that run.
TEST(FTParagraphStyling, RangeFormOnAnEmptyParagraphStylesItsEmptyRun)
{
    ParagraphEnv env;
    // "@12" builds a paragraph holding one empty run of size 12.
    auto p = env.make(QStringLiteral("@12"));
    p->changeSize(1, 1, 30);
    // "@30" shows the empty run now carries the new size.
    EXPECT_EQ(ParagraphEnv::describe(*p), "@30");
    EXPECT_TRUE(p->dirty);
}

TEST(FTParagraphStyling, StyleCodesReachOnlyTheItemsTheyConcern)
{
    ParagraphEnv env;
    auto p = sample(env);
    // The first run gets every look that the plain code should clear, so each one of them can be
    // seen to go.
    FTStyleRun* run = asRun(p->getItem(0).get());
    run->setBold(true);
    run->setItalic(true);
    run->setUnderline(true);
    run->setStrikeThrough(true);
    run->setCharacterSpacing(4);
    run->setTextColor(kRed);
    // Bold over the picture leaves it alone; plain clears the run whatever the flag says.
    p->changeStyle(7, 8, 1, true);
    // Code 0 over 1..6 covers all of "abcdef"; the expected result shows bold, italic, underline,
    // strike-through, spacing 4 and the red all reset, even though the flag passed is true.
    p->changeStyle(1, 6, 0, true);
    EXPECT_EQ(describe(*p,
                       [](FTObject& o) {
                           // Tabs and pictures have no run, so bold and italic print nothing and
                           // spacing prints "-".
                           const FTStyleRun* r = asRun(&o);
                           return QStringLiteral("%1%2%3%4/%5/%6")
                               .arg(r && r->bold() ? "b" : "")
                               .arg(r && r->italic() ? "i" : "")
                               .arg(o.underline() ? "u" : "")
                               .arg(o.strikeThrough() ? "s" : "")
                               .arg(r ? QString::number(r->characterSpacing()) : QStringLiteral("-"))
                               .arg(hex(o.textColor()));
                       }),
              "abcdef:/0/000000 TAB:/-/000000 PIC:/-/000000 gh:/0/000000");
}

TEST(FTParagraphStyling, TitleCaseCarriesTheCharacterBeforeEachRun)
{
    ParagraphEnv env;
    // Runs are given as text pieces; "|" separates runs, "T" stands for a tab.
    struct Case {
        const char* name;
        // Each piece becomes one item, in order; "T" becomes a tab, any other piece a run with
        // that text.
        std::vector<std::u32string> pieces;
        int64_t start, end; // 0, 0: the whole-paragraph form
        const char* expected;
    };
    // In "range over the second run only", 3..11 starts at the first "l", which goes on a word
    // begun in "he", so "llo" stays lower. In "range starting inside a word" the single run is cut
    // at position 3, hence the "|" in the expected text. In "a range starting at a tab", 3..8
    // starts at the tab, so "cd" begins a word.
    const Case cases[] = {
        {"whole, word over two runs", {U"he", U"llo world"}, 0, 0, "He|llo World"},
        {"range over both runs", {U"he", U"llo world"}, 1, 11, "He|llo World"},
        {"range over the second run only", {U"he", U"llo world"}, 3, 11, "he|llo World"},
        {"range starting inside a word", {U"hello world"}, 3, 11, "he|llo World"},
        {"a tab starts a word", {U"x", U"T", U"y"}, 0, 0, "X|T|Y"},
        {"a range starting at a tab", {U"ab", U"T", U"cd ef"}, 3, 8, "ab|T|Cd Ef"},
        {"other letters are lowered", {U"mIXED cASE"}, 0, 0, "Mixed Case"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The spec string is empty; the items are appended below, and any empty run left over is
        // skipped in the output.
        auto p = env.make(QString());
        for (const auto& piece : c.pieces) {
            if (piece == U"T")
                p->addObjectFast(std::make_shared<FTTab>(&env.control, true));
            else
                p->addObjectFast(std::make_shared<FTStyleRun>(&env.control, piece, true, -1));
        }
        // Positions must be numbered before the range form can locate start and end.
        p->updatePositions(true);
        // A start of 0 picks the whole-paragraph form, as the field comment states.
        if (c.start == 0)
            p->changeToTitleCase();
        else
            p->changeToTitleCase(c.start, c.end);
        // Runs as they stand, leaving out the empty ones a cut leaves behind.
        QStringList runs;
        for (int64_t i = 0; i < p->getItemCount(); ++i) {
            FTObject* o = p->getItem(i).get();
            if (FTStyleRun* r = asRun(o)) {
                // A range cut can leave empty runs behind; they are skipped, so the expected
                // strings name only runs holding text.
                if (r->getLength() > 0)
                    runs << Text::fromU32(r->getText(false));
            } else {
                // In these cases the only items that are not runs are tabs, so each one prints as
                // "T".
                runs << QStringLiteral("T");
            }
        }
        EXPECT_EQ(runs.join(QLatin1Char('|')).toStdString(), c.expected);
    }
}

TEST(FTParagraphStyling, CopyStyleAtOffsetTakesTheRunEndingThere)
{
    ParagraphEnv env;
    // Positions are a-b 1-2, c-d 3-4 and the tab 5.
    auto p = env.make(QStringLiteral("ab@20 cd@12 TAB"));
    // Making the first run bold lets the "b" in each result show which run was copied.
    asRun(p->getItem(0).get())->setBold(true);
    struct Case {
        int64_t offset;
        const char* expected; // size and bold of the target afterwards; the target starts at 9, plain
    };
    // Offset 2 ends "ab", giving "20b"; offset 3 falls in "cd", giving "12"; offset 0 also gives
    // the first run. Offset 5 is the tab and 99 is past the end; both leave the target at its own
    // size 9.
    for (const Case& c : {Case{2, "20b"}, Case{3, "12"}, Case{0, "20b"}, Case{5, "9"}, Case{99, "9"}}) {
        SCOPED_TRACE(c.offset);
        FTStyleRun target(&env.control, U"xyz", true, -1);
        // Size 9 matches no run in the paragraph, so a result of "9" can only mean nothing was
        // copied.
        target.changeSize(9);
        // The mark is set so the next check can show that copying a look keeps the target's own
        // mark.
        target.changeMark(kRed);
        p->copyStyleAtOffset(c.offset, &target);
        EXPECT_EQ((QString::number(target.fontSize()) + (target.bold() ? "b" : "")).toStdString(), c.expected);
        // Text and mark are the target's own.
        EXPECT_EQ(target.getText(false), U"xyz");
        EXPECT_TRUE(target.marked());
    }
    // Copying only reads the paragraph, so after five copies it is still not marked dirty.
    EXPECT_FALSE(p->dirty);
}
