// The recent-files list, its submenu items and its preference keys.
#include "mRecents.h"

#include "EventGuard.h"
#include "IScriptEditor.h"
#include "Text.h"
#include "clsRecentMenu.h"
#include "mPreferences.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace mRecents {

namespace {

struct Entry {
    QPointer<clsRecentMenu> item;
    // The file's saved reference when the entry was made: the entry's identity, also once the file is gone.
    QByteArray reference;
};

// Items are children of the application object, so none outlives it; the list only points at them.
struct State {
    std::vector<Entry> entries;
    QPointer<clsRecentMenu> separator;
    QPointer<clsRecentMenu> clear;
    std::function<QMenu*()> menuProvider;
    std::function<void(const QString&)> openHandler;
};

State& state()
{
    static State s;
    return s;
}

QMenu* submenu()
{
    return state().menuProvider ? state().menuProvider() : nullptr;
}

// Detaches the item's handler and takes it out of the submenu; it goes once the event loop is back, so
// an item may be discarded from within its own action.
void discard(clsRecentMenu* item)
{
    if (!item)
        return;
    QObject::disconnect(item, &QAction::triggered, nullptr, nullptr);
    if (QMenu* menu = submenu())
        menu->removeAction(item);
    item->deleteLater();
}

// Forgets every entry with its menu item, the separator and "Clear Menu".
void forgetEntriesAndItems()
{
    State& s = state();
    for (const Entry& e : s.entries)
        discard(e.item);
    s.entries.clear();
    discard(s.clear);
    discard(s.separator);
    s.clear = nullptr;
    s.separator = nullptr;
}

clsRecentMenu* makeItem(const QString& text)
{
    return new clsRecentMenu(text, QCoreApplication::instance());
}

// The file's name without its extension (the whole name when that leaves nothing).
QString shortName(const QFileInfo& info)
{
    const QString base = info.completeBaseName();
    return base.isEmpty() ? info.fileName() : base;
}

// Gives every entry its text: the file's name without its extension, as long as no other entry would read
// alike. Entries that would read alike show the extension; those whose names are alike with it show the
// folder's name after it, and its whole path where the folders' names are alike too. An entry's text
// therefore follows the others, and changes as they come and go.
void relabel()
{
    const std::vector<Entry>& entries = state().entries;
    std::vector<QFileInfo> files;
    for (const Entry& e : entries)
        files.emplace_back(e.item ? e.item->fRecent : QString());
    using Key = QString (*)(const QFileInfo&);
    const Key byShortName = shortName;
    const Key byFileName = [](const QFileInfo& f) { return f.fileName(); };
    const Key byFolderName = [](const QFileInfo& f) { return f.fileName() + u'/' + f.dir().dirName(); };
    const auto sharedWithAnother = [&](size_t i, Key key) {
        for (size_t j = 0; j < files.size(); ++j)
            if (j != i && key(files[j]).compare(key(files[i]), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].item)
            continue;
        const QFileInfo& f = files[i];
        QString text = shortName(f);
        if (sharedWithAnother(i, byShortName)) {
            text = f.fileName();
            if (sharedWithAnother(i, byFileName)) {
                const QString folder = sharedWithAnother(i, byFolderName) ? QDir::toNativeSeparators(f.absolutePath())
                                                                          : f.dir().dirName();
                text += QStringLiteral(" \u2014 ") + folder;
            }
        }
        entries[i].item->setText(text);
    }
}

} // namespace

std::vector<clsRecentMenu*> aroRecents()
{
    std::vector<clsRecentMenu*> items;
    for (const Entry& e : state().entries)
        items.push_back(e.item.data());
    return items;
}

clsRecentMenu* oMenuSeparator()
{
    return state().separator.data();
}

clsRecentMenu* oClearMenu()
{
    return state().clear.data();
}

QByteArray SavedReference(const QString& file)
{
    if (file.isEmpty())
        return {};
    return QFileInfo(file).canonicalFilePath().toUtf8();
}

void AddRecent(const QString& file, bool refresh)
{
    const QByteArray reference = SavedReference(file);
    if (reference.isEmpty())
        return; // none, or no such file
    State& s = state();
    for (size_t i = 0; i < s.entries.size(); ++i) {
        if (s.entries[i].reference == reference) {
            discard(s.entries[i].item);
            s.entries.erase(s.entries.begin() + qsizetype(i));
            break;
        }
    }
    while (s.entries.size() >= size_t(kMaxRecents)) {
        discard(s.entries.back().item);
        s.entries.pop_back();
    }

    const QFileInfo info(file);
    clsRecentMenu* item = makeItem(shortName(info));
    item->fRecent = info.absoluteFilePath();
    QObject::connect(item, &QAction::triggered, item,
                     [item] { EventGuard::run([item] { RecentsMenu_Action(item); }); });
    s.entries.insert(s.entries.begin(), Entry{item, reference});
    relabel();
    if (QMenu* menu = submenu()) {
        const QList<QAction*> actions = menu->actions();
        menu->insertAction(actions.isEmpty() ? nullptr : actions.first(), item);
    }

    if (refresh) {
        RefreshRecentsList();
        AddClearMenu();
    }
}

void AddClearMenu()
{
    State& s = state();
    if (s.entries.empty() || s.clear)
        return;
    QMenu* menu = submenu();
    s.separator = makeItem(QStringLiteral("-"));
    if (menu)
        menu->addAction(s.separator);
    clsRecentMenu* clear = makeItem(QStringLiteral("Clear Menu"));
    QObject::connect(clear, &QAction::triggered, clear,
                     [clear] { EventGuard::run([clear] { ClearRecentsMenu_Action(clear); }); });
    s.clear = clear;
    if (menu)
        menu->addAction(clear);
}

bool ClearRecentsMenu_Action(clsRecentMenu*)
{
    forgetEntriesAndItems();
    if (QMenu* menu = submenu()) {
        const QList<QAction*> actions = menu->actions();
        for (qsizetype i = actions.size() - 1; i >= 0; --i)
            menu->removeAction(actions.at(i));
    }
    RefreshRecentsList();
    return true;
}

bool RecentsMenu_Action(clsRecentMenu* item)
{
    if (item && state().openHandler)
        state().openHandler(item->fRecent);
    return true;
}

void RefreshRecentsList()
{
    // The window list is asked anew at every step: a refresh may open or close windows.
    for (qsizetype i = 0;; ++i) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        if (i >= windows.size())
            return;
        if (auto* editor = dynamic_cast<IScriptEditor*>(windows.at(i)))
            editor->RefreshRecents();
    }
}

void LoadRecents()
{
    State& s = state();
    for (const Entry& e : s.entries)
        discard(e.item);
    s.entries.clear();
    for (int i = kMaxRecents - 1; i >= 0; --i) {
        const QByteArray reference =
            Text::fromBase64(mPreferences::RecentFile(i).toLatin1());
        if (reference.isEmpty())
            continue;
        const QString file = QString::fromUtf8(reference);
        if (!QFileInfo::exists(file))
            continue;
        AddRecent(file, false);
    }
    AddClearMenu();
}

void SaveRecents()
{
    for (int i = 0; i < kMaxRecents; ++i)
        mPreferences::setRecentFile(i, QString());
    const std::vector<Entry>& entries = state().entries;
    for (size_t i = 0; i < entries.size() && i < size_t(kMaxRecents); ++i)
        mPreferences::setRecentFile(int(i), QString::fromLatin1(Text::toBase64(entries[i].reference, true)));
    mPreferences::Update();
}

void setMenuProvider(std::function<QMenu*()> provider)
{
    state().menuProvider = std::move(provider);
}

void setOpenHandler(std::function<void(const QString& file)> handler)
{
    state().openHandler = std::move(handler);
}

void Reset()
{
    forgetEntriesAndItems();
}

} // namespace mRecents
