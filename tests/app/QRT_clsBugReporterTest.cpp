// Tests of the error reporter and the report window: the question, the report's text, mailing, copying
// and saving, driven through the real window.
#include "AppTestSupport.h"
#include "PluginQRTSpellChecker.h"
#include "QRTSC.h"
#include "QRT_Debug_Additions.h"
#include "QRT_clsBugReporter.h"
#include "QRT_winBugReporter.h"
#include "RuntimeException.h"
#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>

using Button = MessageDialogService::Button;

// Exported, not inlined: the frame the report must name first.
__attribute__((noinline)) void orvelaReporterTestThrower(const QString& message)
{
    // The report tests rely on this frame being first on the captured stack, and the message is
    // there to check that it never reaches the report.
    throw NilObjectException(message);
}

namespace {

// A fixed moment, so the report's line reads exactly "DateTime: 2021-05-06 07:08:09".
const QDateTime kOccurred(QDate(2021, 5, 6), QTime(7, 8, 9));

// Runs `step` on the report window once it shows modally; the step must end the modal wait.
void whenReportWindowShows(std::function<void(QRT_winBugReporter&)> step)
{
    // Report and askToSend block inside a modal event loop, so the step cannot run after them; a
    // timer polling every 10 ms from inside that loop finds the window instead. If the step does
    // not close or send, the calling test never returns.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, step] {
        // Any other modal widget, or a report window not yet visible, is skipped, and the timer
        // tries again on the next tick.
        auto* window = qobject_cast<QRT_winBugReporter*>(QApplication::activeModalWidget());
        if (window == nullptr || !window->isVisible())
            return;
        // The timer stops before the step runs. Clicks in the step can start nested event loops,
        // and a running timer would otherwise fire the step a second time; deleteLater frees the
        // timer once control is back in the loop.
        poll->stop();
        poll->deleteLater();
        step(*window);
    });
    poll->start();
}

// The report's address, subject and body, each decoded on its own from the mailto: URL.
struct Mail {
    QString address, subject, body;
};
// The markers are searched for in the encoded URL rather than parsed as a query, so each part is
// decoded on its own. In "mailto:a?subject=S&body=B", q = 8 and b = 18. The address is mid(7, 1) =
// "a", the subject is mid(17, 18 - 8 - 9 = 1) = "S", and the body is mid(24) = "B". 7, 9 and 6 are
// the lengths of the three markers.
Mail decode(const QUrl& url)
{
    const QByteArray text = url.toEncoded();
    EXPECT_TRUE(text.startsWith("mailto:"));
    const qsizetype q = text.indexOf("?subject=");
    const qsizetype b = text.indexOf("&body=");
    Mail m;
    m.address = QString::fromUtf8(QByteArray::fromPercentEncoding(text.mid(7, q - 7)));
    m.subject = QString::fromUtf8(QByteArray::fromPercentEncoding(text.mid(q + 9, b - q - 9)));
    m.body = QString::fromUtf8(QByteArray::fromPercentEncoding(text.mid(b + 6)));
    return m;
}

struct ReporterFixture {
    // Stands in for the message dialogs: `answers` supplies the buttons pressed, in order, and
    // `shown` records each alert's captions, icon and parent.
    apptest::DialogScope scope;
    QRT_clsBugReporter reporter;
    std::vector<QUrl> opened;
    // Counts report windows, since prepareWindow runs once for each window the reporter makes.
    int windows = 0;
    ReporterFixture()
    {
        reporter.sCompanyName = QStringLiteral("Harbeck Digital, Inc.");
        reporter.sEmailAddress = QStringLiteral("bugs+orvela@example.com");
        reporter.sProductName = QStringLiteral("Orvela 6.1.0.0");
        reporter.dtOccurred = kOccurred;
        // Each window the reporter makes has its openUrl routed into `opened` and answered with
        // success, so no mail program starts and the URL can be inspected.
        reporter.prepareWindow = [this](QRT_winBugReporter& w) {
            ++windows;
            w.openUrl = [this](const QUrl& url) {
                opened.push_back(url);
                return true;
            };
        };
    }
    // Types `description` into the window and mails the report.
    void mailWithDescription(const QString& description)
    {
        // Clicking the e-mail button after typing is what ends the window's modal wait.
        whenReportWindowShows([description](QRT_winBugReporter& w) {
            QTest::keyClicks(w.userDescription(), description);
            QTest::mouseClick(w.btnEmail(), Qt::LeftButton);
        });
    }
};

// The caught exception is returned by value, and the report tests expect the copy to still name
// the thrower as its first frame. The final return is reached only if nothing was thrown.
NilObjectException thrown()
{
    try {
        orvelaReporterTestThrower(QStringLiteral("secret detail"));
    } catch (const NilObjectException& e) {
        return e;
    }
    return NilObjectException();
}

QString systemLine()
{
    // The report's system line, built the same way from the running system, so the expectation
    // holds on any Linux machine.
    return QStringLiteral("Linux 64-bit Version: ") + QSysInfo::prettyProductName();
}

} // namespace

// Action is the alert's "OK" button. Answered with it, Report ends without ever making a report
// window, and the alert has no parent window.
TEST(QRT_clsBugReporterTest, OKEndsTheReportWithoutAWindow)
{
    ReporterFixture f;
    f.scope.dialogs->answers = {Button::Action};
    const NilObjectException e = thrown();
    f.reporter.Report(&e, QString(), QString());
    ASSERT_EQ(f.scope.dialogs->shown.size(), 1u);
    const auto& r = f.scope.dialogs->shown[0];
    EXPECT_EQ(r.icon, MessageDialogService::Icon::Caution);
    EXPECT_EQ(r.message, QStringLiteral("An Error Occurred"));
    EXPECT_EQ(r.explanation, QStringLiteral("An error occurred that may cause the application to be unstable.  You "
                                            "may want to restart the application.\n\nPlease help us fix this bug by "
                                            "reporting it."));
    EXPECT_EQ(r.actionCaption, QStringLiteral("OK"));
    EXPECT_FALSE(r.cancelVisible);
    EXPECT_TRUE(r.alternateVisible);
    EXPECT_EQ(r.alternateCaption, QStringLiteral("Report Error"));
    EXPECT_EQ(r.parent, nullptr);
    EXPECT_EQ(f.windows, 0);
}

// End and thread-end signals pass through without any alert, while a null exception raises
// NilObjectException itself.
TEST(QRT_clsBugReporterTest, EndSignalsShowNothingAndNoExceptionIsANilObject)
{
    ReporterFixture f;
    const EndException end;
    const ThreadEndException threadEnd;
    f.reporter.Report(&end, QString(), QString());
    f.reporter.Report(&threadEnd, QString(), QString());
    EXPECT_TRUE(f.scope.dialogs->shown.empty());
    EXPECT_THROW(f.reporter.Report(nullptr, QString(), QString()), NilObjectException);
}

// Alternate is "Report Error", which opens the window. The description's '&', '%' and '=' test
// that the body survives encoding as one value.
TEST(QRT_clsBugReporterTest, ReportErrorMailsTheReportWithTheThrowerAsLocation)
{
    ReporterFixture f;
    f.scope.dialogs->answers = {Button::Alternate};
    const NilObjectException e = thrown();
    f.mailWithDescription(QStringLiteral("Pressed Play & then 50% = crash?"));
    f.reporter.Report(&e, QString(), QString());
    ASSERT_EQ(f.windows, 1);
    ASSERT_EQ(f.opened.size(), 1u);
    const Mail mail = decode(f.opened[0]);
    EXPECT_EQ(mail.address, QStringLiteral("bugs+orvela@example.com"));
    EXPECT_EQ(mail.subject, QStringLiteral("Orvela 6.1.0.0 Bug Report"));
    const QStringList lines = mail.body.split(u'\n');
    // The body has a fixed line layout: type, DateTime, Location, a blank line, the system line,
    // then the description at index 6, "Stack: " at 8, and the frames from 9 on. Indexes 5 and 7
    // are not checked.
    ASSERT_GE(lines.size(), 11);
    EXPECT_EQ(lines[0], QStringLiteral("RuntimeException: NilObjectException"));
    EXPECT_EQ(lines[1], QStringLiteral("DateTime: 2021-05-06 07:08:09"));
    // The first stack line without its "Sub ".
    EXPECT_EQ(lines[2], QStringLiteral("Location: orvelaReporterTestThrower( string )"));
    EXPECT_EQ(lines[3], QString());
    EXPECT_EQ(lines[4], systemLine());
    EXPECT_EQ(lines[6], QStringLiteral("User description: Pressed Play & then 50% = crash?"));
    EXPECT_EQ(lines[8], QStringLiteral("Stack: "));
    EXPECT_EQ(lines[9], QStringLiteral("Sub orvelaReporterTestThrower( string )"));
    // The message of a plain exception reaches no report; the report ends with a line feed.
    EXPECT_FALSE(mail.body.contains(QStringLiteral("secret detail")));
    EXPECT_FALSE(mail.body.contains(QStringLiteral("Other Messages: ")));
    EXPECT_TRUE(mail.body.endsWith(u'\n'));
}

// FailMsg throws a RuntimeException whose type is reported as QRT_Debug.QRT_AssertFailedException.
// Its text comes after the stack and two blank lines as "Other Messages", prefixed with the
// failing method's name.
TEST(QRT_clsBugReporterTest, AFailedAssertionCarriesItsTextAsOtherMessages)
{
    ReporterFixture f;
    f.scope.dialogs->answers = {Button::Alternate};
    f.mailWithDescription(QStringLiteral("d"));
    try {
        QRT_Debug_Additions::FailMsg(QStringLiteral("x"));
    } catch (const RuntimeException& e) {
        // A location given by the caller is kept.
        f.reporter.Report(&e, QStringLiteral("UnhandledException"), QString());
    }
    ASSERT_EQ(f.opened.size(), 1u);
    const QString body = decode(f.opened[0]).body;
    EXPECT_TRUE(body.startsWith(QStringLiteral("RuntimeException: QRT_Debug.QRT_AssertFailedException\n")));
    EXPECT_TRUE(body.contains(QStringLiteral("\nLocation: UnhandledException\n")));
    EXPECT_TRUE(body.contains(QStringLiteral("Sub QRT_Debug_Additions.FailMsg( string )\n")));
    EXPECT_TRUE(body.endsWith(QStringLiteral("\n\n\nOther Messages: QRT_Debug_Additions.FailMsg: x"))) << body.toStdString();
}

// The text overload shows its title and location as the alert's message and explanation. The body
// then begins with the title, in place of a "RuntimeException:" line, and gives the stack text
// line by line.
TEST(QRT_clsBugReporterTest, TheTextFormReportsTitleLocationAndStack)
{
    ReporterFixture f;
    f.scope.dialogs->answers = {Button::Alternate};
    f.mailWithDescription(QStringLiteral("d"));
    f.reporter.Report(QStringLiteral("Title"), QStringLiteral("Here"), QStringLiteral("one\ntwo"));
    ASSERT_EQ(f.scope.dialogs->shown[0].message, QStringLiteral("Title"));
    ASSERT_EQ(f.scope.dialogs->shown[0].explanation, QStringLiteral("Here"));
    ASSERT_EQ(f.opened.size(), 1u);
    const QString body = decode(f.opened[0]).body;
    // The whole body is traced here: title, DateTime, Location, a blank line, the system line, a
    // blank line, the description, a blank line, then "Stack: " and each line with a closing line
    // feed. With no other messages there is no "Other Messages" part.
    EXPECT_EQ(body, QStringLiteral("Title\nDateTime: 2021-05-06 07:08:09\nLocation: Here\n\n") + systemLine() +
                        QStringLiteral("\n\nUser description: d\n\nStack: \none\ntwo\n"));
}

// The window itself, driven as a user would.
struct WindowFixture {
    // Drives a bare report window with every outside effect caught: the URLs it opens, the file
    // names it proposes and the path the test wants it to save to.
    apptest::DialogScope scope;
    QRT_winBugReporter window;
    std::vector<QUrl> opened;
    QStringList proposedNames;
    QString savePath;
    WindowFixture()
    {
        window.sCompanyName = QStringLiteral("Harbeck Digital, Inc.");
        window.sEmailAddress = QStringLiteral("support@example.com");
        window.sProductName = QStringLiteral("Orvela 6.1.0.0");
        window.dtOccured = kOccurred;
        window.openUrl = [this](const QUrl& url) {
            opened.push_back(url);
            return true;
        };
        // A fixed saving time, distinct from the occurrence time, so the proposed file name can be
        // told apart from the report's DateTime.
        window.now = [] { return QDateTime(QDate(2020, 3, 14), QTime(9, 26, 53)); };
        // Records the name the window proposes and returns `savePath` as if the user had chosen
        // it.
        window.chooseSavePath = [this](QWidget*, const QString& proposed) {
            proposedNames << proposed;
            return savePath;
        };
    }
};

// Checks the window's fixed size, texts and control rectangles. Resizing from 480×288 to 600×400
// adds 120 in width and 112 in height. So E-mail moves from x 320 to 440, the bottom row moves
// from y 248 to 360, Save stays at x 20, and the description grows from 440×114 to 560×226.
TEST(QRT_winBugReporterTest, TheWindowAsDesigned)
{
    WindowFixture f;
    whenReportWindowShows([](QRT_winBugReporter& w) {
        EXPECT_EQ(w.size(), QSize(480, 288));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Report This Error"));
        EXPECT_EQ(w.stMessage()->text(),
                  QStringLiteral("Orvela 6.1.0.0 has encountered a serious error.  Please e-mail Harbeck Digital, Inc. "
                                 "with details of how and where this problem occurred, so that it can be fixed in a "
                                 "future release."));
        EXPECT_EQ(w.btnEmail()->text(), QStringLiteral("E-mail Bug Report"));
        EXPECT_EQ(w.btnEmail()->geometry(), QRect(320, 248, 140, 20));
        EXPECT_EQ(w.btnCancel()->geometry(), QRect(239, 248, 69, 20));
        EXPECT_EQ(w.btnSave()->geometry(), QRect(20, 248, 112, 20));
        EXPECT_EQ(w.userDescription()->geometry(), QRect(20, 122, 440, 114));
        // Anchors: the buttons keep their edges, the description grows.
        w.resize(600, 400);
        EXPECT_EQ(w.btnEmail()->geometry(), QRect(440, 360, 140, 20));
        EXPECT_EQ(w.btnSave()->geometry(), QRect(20, 360, 112, 20));
        EXPECT_EQ(w.userDescription()->geometry(), QRect(20, 122, 560, 226));
        // The close box sends nothing.
        w.close();
    });
    // askToSend returns only after the window closes. Closing it from the close box leaves both
    // the send and save flags false, and nothing is opened or proposed.
    f.window.askToSend(QStringLiteral("T"), QStringLiteral("L"), QStringLiteral("S"));
    EXPECT_TRUE(f.opened.empty());
    EXPECT_TRUE(f.proposedNames.isEmpty());
    EXPECT_FALSE(f.window.bokayToSend);
    EXPECT_FALSE(f.window.bSaveToFile);
    EXPECT_FALSE(f.window.isVisible());
}

// A description of only spaces counts as blank. The alert's action button, "Cancel", returns to
// the window with the text untouched, and its cancel button, "Submit EMail", sends anyway.
TEST(QRT_winBugReporterTest, ABlankDescriptionAsksAndCancelKeepsTheWindow)
{
    WindowFixture f;
    // First "Cancel" (back to the window), then "Submit EMail".
    f.scope.dialogs->answers = {Button::Action, Button::Cancel};
    whenReportWindowShows([&f](QRT_winBugReporter& w) {
        QTest::keyClicks(w.userDescription(), QStringLiteral("   "));
        QTest::mouseClick(w.btnEmail(), Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.userDescription()->toPlainText(), QStringLiteral("   "));
        ASSERT_EQ(f.scope.dialogs->shown.size(), 1u);
        const auto& r = f.scope.dialogs->shown[0];
        EXPECT_EQ(r.icon, MessageDialogService::Icon::Caution);
        EXPECT_EQ(r.message, QStringLiteral("No Description."));
        EXPECT_EQ(r.explanation, QStringLiteral("To help improve our products, please help us out by telling us what "
                                                "you were doing leading up to the error."));
        EXPECT_EQ(r.actionCaption, QStringLiteral("Cancel"));
        EXPECT_EQ(r.cancelCaption, QStringLiteral("Submit EMail"));
        EXPECT_FALSE(r.alternateVisible);
        // The second click gets the second answer, Cancel, which is "Submit EMail", so the report
        // goes out.
        QTest::mouseClick(w.btnEmail(), Qt::LeftButton);
    });
    f.window.askToSend(QStringLiteral("T"), QStringLiteral("L"), QStringLiteral("S"));
    ASSERT_EQ(f.opened.size(), 1u);
    // The three spaces reach the body unchanged after the label's own space.
    EXPECT_TRUE(decode(f.opened[0]).body.contains(QStringLiteral("\nUser description:    \n")));
}

// The proposed name comes from `now`, not from the occurrence, with hyphens in place of the time's
// colons. The old file is longer than the new report, so an exact match shows it was replaced
// whole.
TEST(QRT_winBugReporterTest, ASavedReportAsksToBeMailedAndIsNamedAfterTheSavingTime)
{
    WindowFixture f;
    QTemporaryDir dir;
    f.savePath = dir.filePath(QStringLiteral("report.txt"));
    {
        QFile old(f.savePath);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older, longer file that must be replaced whole");
    }
    whenReportWindowShows([](QRT_winBugReporter& w) {
        QTest::keyClicks(w.userDescription(), QStringLiteral("Typed "));
        // The accented character is inserted directly rather than typed, and reading the file back
        // as UTF-8 checks that it survives saving.
        w.userDescription()->insertPlainText(QStringLiteral("é"));
        QTest::mouseClick(w.btnSave(), Qt::LeftButton);
    });
    // The four texts are title, location, other messages and stack. The saved text opens with a
    // request to mail it to the address, followed by the report itself.
    f.window.askToSend(QStringLiteral("T"), QStringLiteral("L"), QStringLiteral("O"), QStringLiteral("S1\nS2"));
    EXPECT_EQ(f.proposedNames, QStringList {QStringLiteral("Error Report 2020-03-14 09-26-53.txt")});
    QFile saved(f.savePath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()),
              QStringLiteral("Please email this file to support@example.com.  Thanks!\n\nT\nDateTime: 2021-05-06 "
                             "07:08:09\nLocation: L\n\n") +
                  systemLine() +
                  QStringLiteral("\n\nUser description: Typed é\n\nStack: \nS1\nS2\n\n\nOther Messages: O"));
    // Saving neither opens a mail URL nor shows any alert.
    EXPECT_TRUE(f.opened.empty());
    EXPECT_TRUE(f.scope.dialogs->shown.empty());
}

// The chosen path is a file the test user cannot replace. The window says so in a single "Error"
// alert and closes anyway, and the old file keeps every byte.
TEST(QRT_winBugReporterTest, AFailedSaveSaysSoAndLeavesTheOldFileWhole)
{
    WindowFixture f;
    // No file can be made beside it, so the replacement cannot even start.
    f.savePath = QStringLiteral("/proc/version");
    QFile before(f.savePath);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray oldContent = before.readAll();
    before.close();
    whenReportWindowShows([](QRT_winBugReporter& w) {
        QTest::keyClicks(w.userDescription(), QStringLiteral("x"));
        QTest::mouseClick(w.btnSave(), Qt::LeftButton);
    });
    f.window.askToSend(QStringLiteral("T"));
    ASSERT_EQ(f.scope.dialogs->shown.size(), 1u);
    EXPECT_EQ(f.scope.dialogs->shown[0].message, QStringLiteral("Error"));
    EXPECT_EQ(f.scope.dialogs->shown[0].explanation, QStringLiteral("Error saving Error report"));
    QFile after(f.savePath);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), oldContent);
    EXPECT_FALSE(f.window.isVisible());
}

// With no address, the button reads "Copy Report" and puts the report on the clipboard instead of
// opening a URL. The clipboard is cleared first so that older text cannot satisfy the check.
TEST(QRT_winBugReporterTest, WithoutAnAddressTheReportIsCopiedNotMailed)
{
    WindowFixture f;
    f.window.sEmailAddress.clear();
    QGuiApplication::clipboard()->clear();
    whenReportWindowShows([](QRT_winBugReporter& w) {
        EXPECT_EQ(w.btnEmail()->text(), QStringLiteral("Copy Report"));
        QTest::keyClicks(w.userDescription(), QStringLiteral("d"));
        QTest::mouseClick(w.btnEmail(), Qt::LeftButton);
    });
    f.window.askToSend(QStringLiteral("T"), QStringLiteral("L"), QStringLiteral("S"));
    EXPECT_TRUE(f.opened.empty());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("T\nDateTime: 2021-05-06 07:08:09\n")));
}

// The description field is marked with the same spell checker the editor uses, set up through
// QRTSC. QRTSC is reset before each setup and again when the test leaves, so later tests start
// without this checker.
TEST(QRT_winBugReporterTest, TheDescriptionMarksMisspelledWordsWithTheEditorsCheckerAndNothingWithoutOne)
{
    QTemporaryDir support;
    const auto reset = qScopeGuard([] { QRTSC::Reset(); });
    const auto useChecker = [&support](const QString& plugIn) {
        QRTSC::Reset();
        QRTSC::setApplicationSupportFolder([&support] { return support.path(); });
        QRTSC::setResourceDictionaryFolder([] { return QStringLiteral("/usr/share/hunspell"); });
        // The program's own checker over the Debian dictionary, the desktop's left out so the words are known.
        QRTSC::setFactory(std::make_shared<PluginQRTSpellCheckerFactory>(plugIn, false));
    };
    // The marked words are the texts under the field's extra selections, in their order.
    const auto markedWords = [](QTextEdit* edit) {
        QStringList words;
        for (const QTextEdit::ExtraSelection& s : edit->extraSelections())
            words << s.cursor.selectedText();
        return words;
    };
    // Typed through the keyboard; a character beyond 16 bits before the last word shifts the text area's
    // positions against the checker's.
    const QString clef = QStringLiteral("\U0001D11E");
    const QString typed = QStringLiteral("I was typng a long scrpt, then ") + clef + QStringLiteral(" wrod");
    const auto type = [&clef](QTextEdit* edit) {
        QTest::keyClicks(edit, QStringLiteral("I was typng a long scrpt, then "));
        edit->insertPlainText(clef);
        QTest::keyClicks(edit, QStringLiteral(" wrod"));
    };

    // The real checker plug-in from the build.
    useChecker(QStringLiteral(ORVELA_BINARY_DIR "/app/libGlossmark.so"));
    {
        WindowFixture f;
        f.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
        QTextEdit* edit = f.window.userDescription();
        type(edit);
        ASSERT_EQ(edit->toPlainText(), typed);
        const QStringList misspelled{"typng", "scrpt", "wrod"};
        // Marking is waited for with a time limit, not checked at once, and then asserted exactly.
        // The clef must not shift the mark on "wrod".
        EXPECT_TRUE(QTest::qWaitFor([&] { return markedWords(edit) == misspelled; }, 10000));
        ASSERT_EQ(markedWords(edit), misspelled);
        const QTextCharFormat mark = edit->extraSelections().front().format;
        EXPECT_EQ(mark.underlineStyle(), QTextCharFormat::SingleUnderline);
        // A single underline in the editor's misspelling colour, which the pixel count below then
        // looks for on screen.
        EXPECT_EQ(mark.underlineColor(), QColor(0xFF, 0x7F, 0x7F)) << "the editor's misspelling colour";
        // The line shows on screen, and the report keeps the text as typed.
        const QImage grab = edit->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int marked = 0;
        for (int y = 0; y < grab.height(); ++y)
            for (int x = 0; x < grab.width(); ++x)
                marked += (grab.pixel(x, y) & 0xFFFFFF) == 0xFF7F7F;
        EXPECT_GT(marked, 10);
        // The marks change only how the text is drawn: the report text holds the typed text
        // character for character.
        EXPECT_TRUE(f.window.ReportText("T", "L", QString(), "S", false).contains("User description: " + typed));

        // A mended word loses its mark; the others keep theirs.
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        // Ctrl+End puts the cursor after "wrod", and four Backspaces remove it before "word" is
        // typed.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QStringLiteral("word"));
        const QStringList twoLeft{"typng", "scrpt"};
        EXPECT_TRUE(QTest::qWaitFor([&] { return markedWords(edit) == twoLeft; }, 10000));
        EXPECT_EQ(markedWords(edit), twoLeft);
        EXPECT_TRUE(f.scope.dialogs->shown.empty());
        f.window.close();
    }

    // No checker to be had: no marks and nothing said, although the editor would say so.
    useChecker(support.path() + QStringLiteral("/libNothing.so"));
    {
        WindowFixture f;
        f.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
        type(f.window.userDescription());
        // A short pump gives any checking a chance to run before the test asserts that nothing was
        // marked.
        testsupport::pump(50);
        EXPECT_TRUE(f.window.userDescription()->extraSelections().isEmpty());
        EXPECT_TRUE(f.scope.dialogs->shown.empty());
        // The editor's next need of a checker still tells the user.
        EXPECT_EQ(QRTSC::oSpellCheck(), nullptr);
        EXPECT_EQ(f.scope.dialogs->shown.size(), 1u);
        f.window.close();
    }
}

TEST(QRT_winBugReporterTest, EncodeURLKeepsEachValueOneValue)
{
    // Holds every character that could split a query value or start a fragment, plus a non-ASCII
    // letter.
    const QString hostile = QStringLiteral("a&b=c?d#e%f g\nh+é");
    const QString encoded = QRT_winBugReporter::EncodeURL(hostile);
    for (const QChar c : {u'&', u'=', u'?', u'#', u' ', u'\n', u'+'})
        EXPECT_FALSE(encoded.contains(c)) << encoded.toStdString();
    // Percent-decoding the result as UTF-8 gives back the input exactly, and an empty input stays
    // empty.
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromPercentEncoding(encoded.toLatin1())), hostile);
    EXPECT_EQ(QRT_winBugReporter::EncodeURL(QString()), QString());
}
