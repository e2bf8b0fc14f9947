// The bug report window: its layout, its buttons, and composing, mailing, copying and saving the report.
#include "QRT_winBugReporter.h"

#include "AppPictures.h"
#include "EventGuard.h"
#include "FileDialogService.h"
#include "QRTSC.h"
#include "modAlerts.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStyle>
#include <QSysInfo>
#include <QTextEdit>
#include <QTimer>

namespace {

// The size the window opens at; resizeEvent lays the widgets out from it.
constexpr int kWidth = 480;
constexpr int kHeight = 288;

// Keeps the application font's family and style and changes only its pixel size.
QFont systemFont(int pixelSize)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

// The application icon, covered at its top-left corner by the system's caution icon.
class QRT_winBugReporter::IconCanvas : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Drawn scaled to the whole canvas; without the picture only the caution icon shows.
        const std::shared_ptr<Picture> icon = AppPictures::Named(QStringLiteral("AppIcon"));
        if (icon)
            painter.drawImage(rect(), icon->image());
        const QIcon caution = style()->standardIcon(QStyle::SP_MessageBoxWarning);
        const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
        // The caution icon keeps the style's message-box size and is not scaled to the canvas.
        painter.drawPixmap(0, 0, caution.pixmap(side, side));
    }
};

QRT_winBugReporter::QRT_winBugReporter(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)
{
    setWindowTitle(QStringLiteral("Report This Error"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // The white window colour is painted only because the background is auto-filled.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    m_iconCanvas = new IconCanvas(this);
    m_iconCanvas->setGeometry(20, 20, 64, 64);
    m_iconCanvas->setFocusPolicy(Qt::NoFocus);

    // The two placeholders stay until askToSend replaces them with the product and company names.
    m_stMessage = new QLabel(QStringLiteral("$ProductName$ has encountered a serious error.  Please e-mail "
                                            "$CompanyName$ with details of how and where this problem occurred, so "
                                            "that it can be fixed in a future release."),
                             this);
    m_stMessage->setWordWrap(true);
    m_stMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // These fixed positions hold at every size; resizeEvent moves only the description and the
    // buttons.
    m_stMessage->setGeometry(96, 20, 364, 64);

    m_stNote = new QLabel(
        QStringLiteral("What you were doing when the problem occurred?  Please be as detailed as possible:"), this);
    m_stNote->setWordWrap(true);
    m_stNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_stNote->setFont(systemFont(11));
    m_stNote->setGeometry(20, 90, 303, 32);

    m_userDescription = new QTextEdit(this);
    m_userDescription->setFont(systemFont(12));
    m_userDescription->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_userDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_userDescription->setTabChangesFocus(true);
    // Checked once the typing of one pass of the event loop is in, not at every character of a paste.
    m_spellCheckTimer = new QTimer(this);
    m_spellCheckTimer->setSingleShot(true);
    m_spellCheckTimer->setInterval(0);
    connect(m_spellCheckTimer, &QTimer::timeout, this, [this] { EventGuard::run([this] { markMisspelledWords(); }); });
    // Each text change restarts the single-shot timer, so a burst of changes in one pass of the
    // event loop leads to one check.
    connect(m_userDescription, &QTextEdit::textChanged, m_spellCheckTimer, qOverload<>(&QTimer::start));

    m_btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_btnEmail = new QPushButton(QStringLiteral("E-mail Bug Report"), this);
    m_btnSave = new QPushButton(QStringLiteral("Save Text File"), this);
    // Enter in the dialog presses the e-mail button; Cancel and Save never become the default.
    m_btnEmail->setDefault(true);
    m_btnEmail->setAutoDefault(true);
    m_btnCancel->setAutoDefault(false);
    m_btnSave->setAutoDefault(false);
    setTabOrder(m_userDescription, m_btnCancel);
    setTabOrder(m_btnCancel, m_btnEmail);
    setTabOrder(m_btnEmail, m_btnSave);

    connect(m_btnCancel, &QPushButton::clicked, this, [this] { EventGuard::run([this] { btnCancel_Action(); }); });
    connect(m_btnEmail, &QPushButton::clicked, this, [this] { EventGuard::run([this] { btnEmail_Action(); }); });
    connect(m_btnSave, &QPushButton::clicked, this, [this] { EventGuard::run([this] { btnSave_Action(); }); });

    // Kept as members rather than called directly, so they can be replaced after construction;
    // saveReport treats an unset chooseSavePath as no path chosen.
    chooseSavePath = [](QWidget* parentWindow, const QString& proposedName) {
        FileDialogService::Request request;
        request.mode = FileDialogService::Mode::Save;
        request.folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        request.suggestedName = proposedName;
        request.filters = {QStringLiteral("Log File (*.txt)")};
        request.defaultSuffix = QStringLiteral("txt");
        request.parent = parentWindow;
        return FileDialogService::instance().ShowModal(request);
    };
    openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    now = [] { return QDateTime::currentDateTime(); };

    resize(kWidth, kHeight);
}

QRT_winBugReporter::~QRT_winBugReporter() = default;

void QRT_winBugReporter::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    // The description keeps its distance to all four edges, the buttons to the bottom and their side.
    m_userDescription->setGeometry(20, 122, std::max(0, w - 40), std::max(0, h - 122 - 52));
    // Cancel ends 172 pixels from the right edge, leaving a 12-pixel gap before the e-mail button;
    // Save stays at the left.
    m_btnCancel->setGeometry(w - 172 - 69, h - 20 - 20, 69, 20);
    m_btnEmail->setGeometry(w - 20 - 140, h - 20 - 20, 140, 20);
    m_btnSave->setGeometry(20, h - 20 - 20, 112, 20);
}

void QRT_winBugReporter::askToSend(const QString& title)
{
    askToSend(title, QString(), QString());
}

void QRT_winBugReporter::askToSend(const QString& title, const QString& location, const QString& stack)
{
    askToSend(title, location, QString(), stack);
}

// The shorter forms pass empty texts for the parts they lack.
void QRT_winBugReporter::askToSend(const QString& title, const QString& location, const QString& otherMessages,
                                   const QString& stack)
{
    QString message = m_stMessage->text();
    message.replace(QStringLiteral("$ProductName$"), sProductName);
    message.replace(QStringLiteral("$CompanyName$"), sCompanyName);
    m_stMessage->setText(message);
    // The label is set before exec so the user sees which of the two actions the button takes.
    if (!canMail())
        m_btnEmail->setText(QStringLiteral("Copy Report"));

    // Blocks until a button handler calls done or the window is closed; the flags set by the
    // handlers decide what follows.
    exec();

    // Sending takes precedence over saving; with neither flag set nothing leaves the window.
    if (bokayToSend) {
        // The file form is not used here, so the mailed or copied text has no e-mail request at
        // its top.
        const QString report = ReportText(title, location, otherMessages, stack, false);
        if (canMail())
            openUrl(MailURL(report));
        else
            QGuiApplication::clipboard()->setText(report);
    } else if (bSaveToFile) {
        saveReport(ReportText(title, location, otherMessages, stack, true));
    }
    close();
}

QString QRT_winBugReporter::ReportText(const QString& title, const QString& location, const QString& otherMessages,
                                       const QString& stack, bool forFile) const
{
    QStringList lines;
    // Only a saved file that could have been mailed starts with the request to e-mail it, followed
    // by a blank line.
    if (forFile && canMail())
        lines << QStringLiteral("Please email this file to ") + sEmailAddress + QStringLiteral(".  Thanks!") << QString();
    lines << title;
    // The occurrence time is shown in local time, whatever zone it was recorded in.
    lines << QStringLiteral("DateTime: ") + dtOccured.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    lines << QStringLiteral("Location: ") + location;
    lines << QString();
    lines << GetSystemInformation();
    lines << QString();
    lines << QStringLiteral("User description: ") + m_userDescription->toPlainText();
    lines << QString();
    lines << QStringLiteral("Stack: ");
    lines << stack;
    lines << QString();
    // With other messages the text ends with two blank lines and then "Other Messages: " followed
    // by them.
    if (!otherMessages.isEmpty())
        lines << QString() << QStringLiteral("Other Messages: ") + otherMessages;
    return lines.join(u'\n');
}

QUrl QRT_winBugReporter::MailURL(const QString& report) const
{
    // The address, subject and body are each percent-encoded on their own, so characters such as
    // '&' and '?' in the report cannot break the mailto query.
    const QString text = QStringLiteral("mailto:") + EncodeURL(sEmailAddress) + QStringLiteral("?subject=") +
                         EncodeURL(sProductName + QStringLiteral(" Bug Report")) + QStringLiteral("&body=") +
                         EncodeURL(report);
    // The encoded text holds only ASCII, so converting it to Latin-1 loses nothing.
    return QUrl::fromEncoded(text.toLatin1(), QUrl::StrictMode);
}

QString QRT_winBugReporter::GetSystemInformation()
{
    return getProcessorType() + QStringLiteral(" Version: ") + QSysInfo::prettyProductName();
}

QString QRT_winBugReporter::getProcessorType()
{
    // The word size comes from the build: a 64-bit build gives "Linux 64-bit", so the whole line
    // reads "Linux 64-bit Version: " followed by the system's product name.
    return QStringLiteral("Linux ") + QString::number(QSysInfo::WordSize) + QStringLiteral("-bit");
}

QString QRT_winBugReporter::EncodeURL(const QString& text)
{
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(text));
    return encoded.isEmpty() ? text : encoded;
}

void QRT_winBugReporter::markMisspelledWords()
{
    const QString text = m_userDescription->toPlainText();
    std::vector<QRTSpellCheckerRange> words;
    try {
        // The editor's checker; none to be had (no plug-in, no dictionary) leaves the text unmarked, unasked.
        if (QRTSC::oSpellCheck(false) != nullptr)
            words = QRTSC::CheckSpellingBlock(text);
    } catch (const std::exception&) {
        // A failing checker leaves no marks at all rather than a partial set.
        words.clear();
    }
    // The checker counts characters; the text area counts UTF-16 units.
    std::vector<int> unitOf;
    // unitOf maps each character index to its UTF-16 offset, plus one entry for the text's end.
    unitOf.reserve(size_t(text.size()) + 1);
    for (int i = 0; i < text.size(); ++i) {
        // A low surrogate right after a high surrogate belongs to the character already counted; a
        // lone surrogate counts as a character of its own.
        if (!text.at(i).isLowSurrogate() || i == 0 || !text.at(i - 1).isHighSurrogate())
            unitOf.push_back(i);
    }
    unitOf.push_back(int(text.size()));
    // Example: "a😀b" is four UTF-16 units; unitOf is [0, 1, 3, 4] and characters is 3.
    const int characters = int(unitOf.size()) - 1;

    QTextCharFormat mark;
    // The editor's misspelling line: a straight line in its light red under the word.
    mark.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    mark.setUnderlineColor(QColor(0xFF, 0x7F, 0x7F));
    QList<QTextEdit::ExtraSelection> selections;
    for (const QRTSpellCheckerRange& word : words) {
        // Ranges count from 1; in "a😀b" a word at Start 3, Length 1 gives first 2 and end 3, units
        // 3 to 4, the "b".
        const int64_t first = word.Start - 1;
        const int64_t end = first + word.Length;
        // Ranges that are empty or that run outside the text are skipped instead of placing a
        // cursor out of bounds.
        if (first < 0 || word.Length <= 0 || end > characters)
            continue;
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(m_userDescription->document());
        selection.cursor.setPosition(unitOf[size_t(first)]);
        selection.cursor.setPosition(unitOf[size_t(end)], QTextCursor::KeepAnchor);
        selection.format = mark;
        selections.push_back(selection);
    }
    // The new set replaces the old one, so a word corrected since the last check loses its mark.
    m_userDescription->setExtraSelections(selections);
}

void QRT_winBugReporter::btnCancel_Action()
{
    // Both flags are cleared so that askToSend neither sends nor saves after the window closes.
    bokayToSend = false;
    bSaveToFile = false;
    done(QDialog::Rejected);
}

bool QRT_winBugReporter::confirmDescription(const QString& goOnCaption)
{
    // A description of only whitespace counts as empty.
    if (!m_userDescription->toPlainText().trimmed().isEmpty())
        return true;
    const int64_t answer = modAlerts::Alert(
        modAlerts::Caution, QStringLiteral("No Description."),
        QStringLiteral("To help improve our products, please help us out by telling us what you were doing "
                       "leading up to the error."),
        QStringLiteral("Cancel"), goOnCaption, QString(), nullptr);
    // The alert's first button, Cancel, answers 1 and keeps the window open; every other answer
    // goes on with the action.
    return answer != 1;
}

void QRT_winBugReporter::btnEmail_Action()
{
    // The caption follows canMail, as the button label set in askToSend does.
    if (!confirmDescription(canMail() ? QStringLiteral("Submit EMail") : QStringLiteral("Copy Report")))
        return;
    bokayToSend = true;
    bSaveToFile = false;
    // Ends exec in askToSend, which then mails or copies the report.
    done(QDialog::Accepted);
}

void QRT_winBugReporter::btnSave_Action()
{
    if (!confirmDescription(QStringLiteral("Save Error Report")))
        return;
    bokayToSend = false;
    bSaveToFile = true;
    done(QDialog::Accepted);
}

void QRT_winBugReporter::saveReport(const QString& report)
{
    // The colons of the time become dashes, giving names of the form "Error Report YYYY-MM-DD
    // HH-MM-SS.txt".
    const QString proposed = QStringLiteral("Error Report ") +
                             now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).replace(u':', u'-') +
                             QStringLiteral(".txt");
    const QString path = chooseSavePath ? chooseSavePath(this, proposed) : QString();
    // An empty path, whether cancelled in the dialog or with no chooser set, saves nothing and
    // shows no error.
    if (path.isEmpty())
        return;
    // The report goes to a temporary file that replaces the chosen one only once it is complete, so a
    // failed save leaves an older file of that name whole.
    QSaveFile file(path);
    const QByteArray bytes = report.toUtf8();
    // A short write counts as a failure, and commit is reached only after a complete write.
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!ok)
        modAlerts::MessageBox(QStringLiteral("Error"), QStringLiteral("Error saving Error report"), nullptr);
}
