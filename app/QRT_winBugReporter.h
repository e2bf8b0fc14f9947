// The window in which the user describes an error and mails, copies or saves the report.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QUrl>
#include <functional>

class QLabel;
class QPushButton;
class QTextEdit;
class QTimer;

class QRT_winBugReporter : public QDialog {
    Q_OBJECT
public:
    explicit QRT_winBugReporter(QWidget* parent = nullptr);
    ~QRT_winBugReporter() override;

    // Set by the buttons: exactly one of them, or neither, after the window was dismissed.
    bool bokayToSend = false;
    bool bSaveToFile = false;
    // Set by the reporter before askToSend.
    QDateTime dtOccured;
    QString sCompanyName;
    // With no address the report cannot be mailed: the e-mail button copies it to the clipboard instead.
    QString sEmailAddress;
    QString sProductName;

    // Shows the window modally, then mails, copies, saves or drops the report, closes the window and returns.
    void askToSend(const QString& title);
    void askToSend(const QString& title, const QString& location, const QString& stack);
    void askToSend(const QString& title, const QString& location, const QString& otherMessages, const QString& stack);

    // The report's text; `forFile` adds the request to mail the file, when there is an address to mail it to.
    QString ReportText(const QString& title, const QString& location, const QString& otherMessages,
                       const QString& stack, bool forFile) const;
    // The "mailto:" address of a report: address, subject and body each percent-encoded on their own.
    QUrl MailURL(const QString& report) const;

    // "Linux 64-bit Version: " and the operating system's name and version.
    static QString GetSystemInformation();
    static QString getProcessorType();
    // The text percent-encoded (RFC 3986, UTF-8); the text itself when that gives nothing.
    static QString EncodeURL(const QString& text);

    // What the outside world does, replaceable by the application and by tests.
    // Asks where to save; answers "" when the user cancels. The default asks the file-dialog service.
    std::function<QString(QWidget* parent, const QString& proposedName)> chooseSavePath;
    // Hands a URL to the system; the default is the desktop's URL handler.
    std::function<bool(const QUrl&)> openUrl;
    // The clock the saved file's name is made from.
    std::function<QDateTime()> now;

    QTextEdit* userDescription() const { return m_userDescription; }
    QPushButton* btnCancel() const { return m_btnCancel; }
    QPushButton* btnEmail() const { return m_btnEmail; }
    QPushButton* btnSave() const { return m_btnSave; }
    QLabel* stMessage() const { return m_stMessage; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Underlines the description's misspelled words with the editor's spell checker, as the editor does.
    void markMisspelledWords();
    void btnCancel_Action();
    void btnEmail_Action();
    void btnSave_Action();
    // The empty-description question; false when the user goes back to the window.
    bool confirmDescription(const QString& goOnCaption);
    void saveReport(const QString& report);
    bool canMail() const { return !sEmailAddress.isEmpty(); }

    class IconCanvas;
    IconCanvas* m_iconCanvas = nullptr;
    QLabel* m_stMessage = nullptr;
    QLabel* m_stNote = nullptr;
    QTextEdit* m_userDescription = nullptr;
    QTimer* m_spellCheckTimer = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_btnEmail = nullptr;
    QPushButton* m_btnSave = nullptr;
};
