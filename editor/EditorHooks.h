// What the editor's panels reach of the application above them: the help document, the About window,
// the preferences dialog, the opening of a recent file and the Font menu's choice. The application installs
// them at start-up; until then each does nothing.
#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace EditorHooks {

// Opens the help document.
void setShowHelp(std::function<void()> hook);
void ShowHelp();
// Shows the one About window.
void setShowAbout(std::function<void()> hook);
void ShowAbout();
// Makes a new preferences window and shows it modal within `window`.
void setShowPreferences(std::function<void(QWidget* window)> hook);
void ShowPreferences(QWidget* window);
// Opens the preferences window on its key and mouse bindings alone, within `window`, without waiting for it.
void setShowControlSettings(std::function<void(QWidget* window)> hook);
void ShowControlSettings(QWidget* window);
// Opens a recent file as File > Open Recent does. A file that no longer exists is ignored without a
// word and never reaches the hook.
void setHandleOpenRecent(std::function<void(const QString& file)> hook);
void HandleOpenRecent(const QString& file);

// Applies a font name to the current editor window, as Format > Font does; nothing without an editor.
void setFormatFontAction(std::function<void(const QString& fontName)> hook);
void FormatFontAction(const QString& fontName);

// The application's one page setup, which Page Setup edits and printing uses; by default one of the
// editor's own.
void setPageSetup(std::function<QPrinter*()> hook);
QPrinter* PageSetup();
// Shows the system's print dialog for `printer`; true when the user chose to print. By default the
// system's own dialog.
void setPrintDialog(std::function<bool(QPrinter& printer)> hook);
bool ShowPrintDialog(QPrinter& printer);

// Sounds the system beep; by default the desktop's.
void setBeep(std::function<void()> hook);
void Beep();

// Forgets every hook (tests).
void Reset();

} // namespace EditorHooks
