// The editor's hooks into the application.
#include "EditorHooks.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

namespace EditorHooks {
namespace {
// An empty function means no hook is installed.
struct Hooks {
    std::function<void()> help;
    std::function<void()> about;
    std::function<void(QWidget*)> preferences;
    std::function<void(QWidget*)> controlSettings;
    std::function<void(const QString&)> openRecent;
    std::function<void(const QString&)> formatFont;
    std::function<void()> beep;
    std::function<QPrinter*()> pageSetup;
    std::function<bool(QPrinter&)> printDialog;
};
// There is one set of hooks, made on first use and shared by every setter and caller.
Hooks& hooks()
{
    static Hooks h;
    return h;
}
} // namespace

void setPageSetup(std::function<QPrinter*()> hook) { hooks().pageSetup = std::move(hook); }
// Without a hook, one printer is made on the first call and the same one is returned for the rest
// of the program. Reset does not forget it.
QPrinter* PageSetup()
{
    if (hooks().pageSetup)
        return hooks().pageSetup();
    static std::unique_ptr<QPrinter> own;
    if (own == nullptr)
        own = std::make_unique<QPrinter>();
    return own.get();
}

void setPrintDialog(std::function<bool(QPrinter&)> hook) { hooks().printDialog = std::move(hook); }
// Without a hook, the dialog runs modal, and only Accepted counts as printing.
bool ShowPrintDialog(QPrinter& printer)
{
    if (hooks().printDialog)
        return hooks().printDialog(printer);
    QPrintDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
}

void setShowHelp(std::function<void()> hook) { hooks().help = std::move(hook); }
// Does nothing without a hook, as do About, preferences and control settings.
void ShowHelp()
{
    if (hooks().help)
        hooks().help();
}

void setShowAbout(std::function<void()> hook) { hooks().about = std::move(hook); }
void ShowAbout()
{
    if (hooks().about)
        hooks().about();
}

void setShowPreferences(std::function<void(QWidget*)> hook) { hooks().preferences = std::move(hook); }
void ShowPreferences(QWidget* window)
{
    if (hooks().preferences)
        hooks().preferences(window);
}

void setShowControlSettings(std::function<void(QWidget*)> hook) { hooks().controlSettings = std::move(hook); }
void ShowControlSettings(QWidget* window)
{
    if (hooks().controlSettings)
        hooks().controlSettings(window);
}

void setHandleOpenRecent(std::function<void(const QString&)> hook) { hooks().openRecent = std::move(hook); }
// An empty path, a directory or a missing file returns before the hook is called.
void HandleOpenRecent(const QString& file)
{
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    if (hooks().openRecent)
        hooks().openRecent(file);
}

void setFormatFontAction(std::function<void(const QString&)> hook) { hooks().formatFont = std::move(hook); }
void FormatFontAction(const QString& fontName)
{
    if (hooks().formatFont)
        hooks().formatFont(fontName);
}

void setBeep(std::function<void()> hook) { hooks().beep = std::move(hook); }
// Falls back to the desktop's beep when no hook is set.
void Beep()
{
    if (hooks().beep)
        hooks().beep();
    else
        QApplication::beep();
}

// Empties every slot at once by assigning a fresh set.
void Reset() { hooks() = Hooks{}; }

} // namespace EditorHooks
