// The fit-to-time dialog: its fields from the remaining time, the total it reads back, and that it opens
// modal to its window without running an event loop of its own.
#include "CNumbersOnly.h"
#include "MessageDialogService.h"
#include "PrompterFixture.h"
#include "PrompterWindowFixture.h"
#include "QRT.h"
#include "QRT_ccOKCancel.h"
#include "ccMiniPrompterDirect.h"
#include "clsPrompter.h"
#include "winPrompterDirectRenderFloating.h"
#include "winTime.h"

#include <QLabel>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <limits>

namespace {

using testsupport::waitUntil;

// A scroll model whose remaining time the test sets and whose fitted times it records.
struct TimedPrompter : clsPrompter {
    int64_t TimeRemainingSec() override { return remaining; }
    bool FitSpeedToTimeRemaining(int64_t seconds) override
    {
        fitted.push_back(seconds);
        return true;
    }
    int64_t remaining = 0;
    std::vector<int64_t> fitted;
};

struct RecordingDialogs : MessageDialogService {
    Button ShowModal(const Request& request) override
    {
        messages.push_back(request.message);
        explanations.push_back(request.explanation);
        captions.push_back(request.actionCaption);
        icons.push_back(request.icon);
        return Button::Action;
    }
    QStringList messages;
    QStringList explanations;
    // The action button's caption of each dialog.
    QStringList captions;
    std::vector<Icon> icons;
};

struct DialogFixture {
    DialogFixture()
    {
        MessageDialogService::setInstance(dialogs);
        owner.resize(800, 600);
        owner.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&owner));
    }
    ~DialogFixture() { MessageDialogService::setInstance(nullptr); }

    winTime* open(int64_t remaining)
    {
        prompter.remaining = remaining;
        winTime* dialog = winTime::OpenOver(&owner, prompter);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        return dialog;
    }
    // Types `text` in place of the field's whole text.
    static void retype(CNumbersOnly* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    std::shared_ptr<RecordingDialogs> dialogs = std::make_shared<RecordingDialogs>();
    QMainWindow owner;
    TimedPrompter prompter;
};

} // namespace

TEST(winTime, DesignAndFieldsFromTheRemainingTime)
{
    DialogFixture f;
    struct Case {
        int64_t remaining;
        QString label, minutes, seconds;
    };
    const Case cases[] = {{125, "02:05", "2", "5"},
                          {3725, "01:02:05", "62", "5"},
                          {0, "00:00", "0", "0"},
                          {-125, "-02:05", "-2", "-5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        QPointer<winTime> d = f.open(c.remaining);
        EXPECT_EQ(d->windowTitle(), "Time");
        EXPECT_EQ(d->size(), QSize(361, 160));
        EXPECT_EQ(d->minimumSize(), d->maximumSize()) << "not resizable";
        EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(d->StaticText2->text(), "Fit to Time Remaining");
        EXPECT_TRUE(d->StaticText2->font().bold());
        EXPECT_EQ(d->StaticText3->text(), "Time remaining:");
        EXPECT_EQ(d->StaticText1->text(), "Time (mm:ss):");
        EXPECT_EQ(d->StaticText1->palette().color(QPalette::WindowText), QColor(0x77, 0x75, 0x6F));
        EXPECT_EQ(d->palette().color(QPalette::Window), QColor(0xE2, 0xDF, 0xD6));
        EXPECT_EQ(d->efMinutes->geometry(), QRect(145, 78, 53, 22));
        EXPECT_EQ(d->efSeconds->geometry(), QRect(210, 78, 53, 22));
        EXPECT_EQ(d->QRT_ccOKCancel1->geometry(), QRect(169, 121, 172, 27));
        EXPECT_EQ(d->stTimeRemaining->text(), c.label);
        EXPECT_EQ(d->efMinutes->text(), c.minutes);
        EXPECT_EQ(d->efSeconds->text(), c.seconds);
        // The dialog's own focus: which window the shared display activates depends on the tests running
        // beside this one.
        EXPECT_EQ(d->focusWidget(), d->efMinutes);
        EXPECT_EQ(d->efMinutes->selectedText(), c.minutes) << "the minutes are selected";

        // OK with the offered values: a positive time fits the speed, the others only complain.
        const size_t alerts = f.dialogs->messages.size();
        QTest::mouseClick(d->QRT_ccOKCancel1->OkButton(), Qt::LeftButton);
        if (c.remaining > 0) {
            EXPECT_EQ(f.prompter.fitted.back(), c.remaining);
            EXPECT_TRUE(waitDeleted(d.data()));
        } else {
            ASSERT_EQ(f.dialogs->messages.size(), alerts + 1);
            EXPECT_EQ(f.dialogs->messages.back(), "Please enter a value for the time");
            EXPECT_EQ(f.dialogs->icons.back(), MessageDialogService::Icon::Note);
            EXPECT_EQ(f.dialogs->captions.back(), "OK") << "before, a blank button";
            ASSERT_TRUE(d);
            EXPECT_TRUE(d->isVisible());
            d->QRT_ccOKCancel1_CancelClicked();
            EXPECT_TRUE(waitDeleted(d.data()));
        }
    }
}

TEST(winTime, TotalSecondsReadEitherSeparatorAndRoundAHalfAwayFromZero)
{
    struct Case {
        QString minutes, seconds;
        int64_t total;
    };
    const Case cases[] = {
        {"1.5", "", 90},        {"1,5", "", 90},     {"0.01", "", 1},     {"1", "-5", 55},
        {"", "0.6", 0},         {"", "", 0},         {"2", "5", 125},     {"0.025", "", 2}, // 1.5 → 2
        {"-0.025", "", -2},     {"", "1,9", 1},      {"abc", "7", 7},     {"3x", "", 180},
        {",5", "", 30},         {"1.5.5", "", 90},   {"-", "-", 0},       {"1", "-60.5", 0},
        {"99999999999999999999999", "", std::numeric_limits<int64_t>::max()},
        {"-99999999999999999999999", "", std::numeric_limits<int64_t>::min()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(winTime::TotalSeconds(c.minutes, c.seconds), c.total) << c.minutes.toStdString() << " / "
                                                                        << c.seconds.toStdString();
}

TEST(winTime, OpensModalToItsWindowWithoutAnEventLoopOfItsOwn)
{
    DialogFixture f;
    // OpenOver returns while the dialog is up: no nested event loop holds the caller.
    QPointer<winTime> d = f.open(125);
    EXPECT_EQ(d->parentWidget(), &f.owner);
    EXPECT_EQ(d->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(d->isVisible());

    // Typed as a user would: minutes 1,5 and no seconds, then Return.
    DialogFixture::retype(d->efMinutes, "1,5");
    DialogFixture::retype(d->efSeconds, "");
    QTest::keyClick(d->efSeconds, Qt::Key_Return);
    EXPECT_EQ(f.prompter.fitted, std::vector<int64_t>{90});
    EXPECT_EQ(d->iTimeSec, 90);
    EXPECT_TRUE(waitDeleted(d.data()));
}

TEST(winTime, ATotalBelowOneSecondComplainsAndKeepsTheDialog)
{
    DialogFixture f;
    QPointer<winTime> d = f.open(125);
    DialogFixture::retype(d->efMinutes, "");
    DialogFixture::retype(d->efSeconds, "0.6");
    QTest::keyClick(d->efSeconds, Qt::Key_Return);
    EXPECT_EQ(f.dialogs->messages, QStringList{"Please enter a value for the time"});
    EXPECT_TRUE(f.prompter.fitted.empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->efSeconds->text(), "0.6") << "the entered values stay";
    EXPECT_EQ(d->focusWidget(), d->efMinutes);

    // Then a valid entry is taken.
    DialogFixture::retype(d->efMinutes, "1");
    DialogFixture::retype(d->efSeconds, "-5");
    QTest::keyClick(d->efMinutes, Qt::Key_Enter);
    EXPECT_EQ(f.prompter.fitted, std::vector<int64_t>{55});
    EXPECT_TRUE(waitDeleted(d.data()));
}

TEST(winTime, CancelAndEscapeChangeNothing)
{
    DialogFixture f;
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        f.prompter.Speed = 0.4;
        f.prompter.Pause();
        QPointer<winTime> d = f.open(125);
        DialogFixture::retype(d->efMinutes, "9");
        if (escape)
            QTest::keyClick(d->efMinutes, Qt::Key_Escape);
        else
            QTest::mouseClick(d->QRT_ccOKCancel1->CancelButton(), Qt::LeftButton);
        EXPECT_TRUE(waitDeleted(d.data()));
        EXPECT_TRUE(f.prompter.fitted.empty());
        EXPECT_EQ(f.prompter.Speed, 0.4);
        EXPECT_FALSE(f.prompter.IsRunning());
        EXPECT_TRUE(f.dialogs->messages.isEmpty());
    }
}

TEST(winTime, TheMiniPrompterOpensItOverTheGivenWindow)
{
    DialogFixture f;
    ASSERT_TRUE(ccMiniPrompterDirect::FitToTimeDialog) << "installed by default";
    f.prompter.remaining = 3725;
    ccMiniPrompterDirect::FitToTimeDialog(&f.owner, f.prompter);
    QPointer<winTime> d = f.owner.findChild<winTime*>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowModality(), Qt::WindowModal);
    EXPECT_EQ(d->efMinutes->text(), "62");
    d->reject();
    EXPECT_TRUE(waitDeleted(d.data()));
}

// A direct floating prompter window at full size, prompting a fixture script of `lines` lines at 0.3 of
// its fastest speed.
struct PromptingWindow {
    explicit PromptingWindow(int lines)
    {
        for (int i = 0; i < lines; ++i)
            editor.add(U"A line of the script to read aloud");
        script->setPrompter(w);
        w->setGeometry(0, 0, 1920, 1080);
        w->DisplayScript(script, editor.doc.get(), nullptr);
        w->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.data()));
        EXPECT_TRUE(waitUntil([&] { return w->ccPrompter()->prompterDoc().getParagraphCount() == lines; }, 20000));
        prompter().Speed = 0.3;
        prompter().Resume();
        EXPECT_TRUE(waitUntil([&] { return prompter().TimeRemainingSec() > 0; }));
    }
    ~PromptingWindow()
    {
        w->Close();
        EXPECT_TRUE(waitDeleted(w.data()));
    }
    clsPrompter& prompter() { return w->ccPrompter()->oPrompter; }
    // The toolbar's fit-to-time command; answers the dialog it opened.
    winTime* showFitToTime()
    {
        w->ShowFitToTime();
        return w->findChild<winTime*>();
    }

    WindowSettings settings;
    PrompterFixture editor;
    std::shared_ptr<EndingScript> script = std::make_shared<EndingScript>();
    QPointer<winPrompterDirectRenderFloating> w = new winPrompterDirectRenderFloating();
};

// Through the real parts at full size: a direct floating window prompting a fixture script opens the dialog
// from its fit-to-time command, paused, with the pane's own remaining time, and OK fits the pane's speed.
TEST(winTime, APrompterWindowFitsItsOwnSpeed)
{
    PromptingWindow prompting(60);
    DialogFixture f;
    clsPrompter& p = prompting.prompter();
    QPointer<winTime> d = prompting.showFitToTime();
    ASSERT_TRUE(d);
    EXPECT_FALSE(p.IsRunning()) << "prompting pauses for the dialog";
    EXPECT_EQ(d->windowModality(), Qt::WindowModal);
    EXPECT_EQ(d->efMinutes->text(), QString::number(p.TimeRemainingSec() / 60));
    EXPECT_EQ(d->efSeconds->text(), QString::number(p.TimeRemainingSec() % 60));

    // Twenty minutes: slower than now, so within reach (half a minute, which this test used to fit, is not).
    DialogFixture::retype(d->efMinutes, "20");
    DialogFixture::retype(d->efSeconds, "");
    QTest::keyClick(d->efSeconds, Qt::Key_Return);
    EXPECT_TRUE(waitDeleted(d.data()));
    EXPECT_FALSE(p.IsRunning()) << "the dialog leaves prompting paused";
    EXPECT_TRUE(f.dialogs->messages.isEmpty()) << "a time that can be reached needs no word";
    const double fitted = p.Speed;
    EXPECT_LT(fitted, 0.3);
    EXPECT_TRUE(p.FitSpeedToTimeRemaining(1200));
    EXPECT_DOUBLE_EQ(fitted, p.Speed) << "the rest now takes twenty minutes";
}

// Given a script whose rest takes longer than the time asked for even at the fastest speed, when the operator
// fits it to that time, then an alert with an "OK" button says the time cannot be reached and what the fastest
// speed gives, and the speed is the fastest (before, the dialog closed without a word, the time box showing
// another time than the one asked for).
TEST(winTime, ATimeThatCannotBeReachedIsToldAndTheSpeedIsTheFastest)
{
    PromptingWindow prompting(60);
    DialogFixture f;
    clsPrompter& p = prompting.prompter();
    QPointer<winTime> d = prompting.showFitToTime();
    ASSERT_TRUE(d);
    DialogFixture::retype(d->efMinutes, "0");
    DialogFixture::retype(d->efSeconds, "3");
    QTest::keyClick(d->efSeconds, Qt::Key_Return);
    EXPECT_TRUE(waitDeleted(d.data()));
    EXPECT_EQ(p.Speed, 1);
    EXPECT_FALSE(p.IsRunning());
    ASSERT_GT(p.TimeRemainingSec(), 3) << "the script is long enough";
    ASSERT_EQ(f.dialogs->messages.size(), 1);
    EXPECT_EQ(f.dialogs->messages[0], "The time 00:03 cannot be reached, even at the fastest speed.");
    EXPECT_EQ(f.dialogs->explanations[0], QStringLiteral("The speed is set to the fastest: the rest of the script "
                                                         "takes %1.")
                                              .arg(QRT::FormatTime(p.TimeRemainingSec())));
    EXPECT_EQ(f.dialogs->captions[0], "OK");
    EXPECT_EQ(f.dialogs->icons[0], MessageDialogService::Icon::Caution);
}
