// The recent-files list: the last ten script files opened, imported or saved under a new name, newest
// first, behind the File menu's Open Recent submenu and the editor's Home page, kept across launches in
// the preference keys "Recent0" … "Recent9".
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

class QMenu;
class clsRecentMenu;

namespace mRecents {

inline constexpr int kMaxRecents = 10;

// The entries, index 0 the most recent. Every entry's file existed when the entry was made, and no two
// entries name the same file. The items belong to the list.
std::vector<clsRecentMenu*> aroRecents();
// The separator and the "Clear Menu" item while they are in the submenu; else none.
clsRecentMenu* oMenuSeparator();
clsRecentMenu* oClearMenu();

// Puts the file at the top of the list and the submenu (a listed file moves there; the eleventh entry
// drops the oldest). Nothing for a file that is none or missing. With `refresh`, the editor windows'
// lists follow and the submenu gets its separator and "Clear Menu". An entry reads as its file's name
// without the extension; entries that would read alike show the extension, and the folder as well where
// that is alike too.
void AddRecent(const QString& file, bool refresh);
// Rebuilds the list from the preference store (Recent9 first, so Recent0 ends on top); empty, undecodable
// and vanished entries are skipped.
void LoadRecents();
// Writes the list to the preference store (memory only): the ten keys emptied, then one per entry.
void SaveRecents();
void AddClearMenu();
// Every open editor window rebuilds its Home page list.
void RefreshRecentsList();
// A chosen entry: its file goes to the open handler. True.
bool RecentsMenu_Action(clsRecentMenu* item);
// "Clear Menu": empties the list and the submenu. True.
bool ClearRecentsMenu_Action(clsRecentMenu* item);

// A file's saved reference: its canonical path (symbolic links resolved) in UTF-8; empty for a file that
// does not exist. Two references to one file compare equal.
QByteArray SavedReference(const QString& file);

// The File menu's Open Recent submenu, looked up anew on every use; none while there is no menu bar.
void setMenuProvider(std::function<QMenu*()> provider);
// What a chosen entry opens the file with (the application's open-recent handler).
void setOpenHandler(std::function<void(const QString& file)> handler);
// Forgets every entry and item (tests, and a start with the recent items cleared).
void Reset();

} // namespace mRecents
