// Building the menu tree from its tables, dispatching choices by item name and enabling items on refresh.
#include "OrvelaMenuBar.h"

#include "EventGuard.h"
#include "FTEditMenu.h"
#include "FormattedText.h"
#include "IMenuHandlerHost.h"
#include "OrvelaMenuItem.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QWidget>

namespace {

// The single process-wide bar, made by shared() and deleted by the post routine it registers.
OrvelaMenuBar* g_shared = nullptr;

// The table's shortcut form ("Cmd+Shift+S") as a key sequence: Command is Ctrl here.
QKeySequence keysOf(const QString& text)
{
    // The replacement turns "Cmd+Shift+S" into "Ctrl+Shift+S"; text without "Cmd+" is parsed as
    // written, and an empty string gives an empty sequence.
    QString keys = text;
    keys.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"));
    return QKeySequence::fromString(keys, QKeySequence::PortableText);
}

// The six items a formatted-text control with the focus answers.
struct ControlCommand {
    const char* name;
    bool (FormattedText::*handler)();
};
// Names are lower case because controlCommand is given lower-cased keys; a mixed-case entry here
// would never match.
constexpr ControlCommand kControlCommands[] = {
    {"editundo", &FormattedText::_EditUndo_Action}, {"editredo", &FormattedText::_EditRedo_Action},
    {"editcut", &FormattedText::_EditCut_Action},   {"editcopy", &FormattedText::_EditCopy_Action},
    {"editpaste", &FormattedText::_EditPaste_Action}, {"editclear", &FormattedText::_EditClear_Action},
};

// A linear search over the six entries; any other name gives null.
const ControlCommand* controlCommand(const QString& lowerName)
{
    for (const ControlCommand& c : kControlCommands)
        if (lowerName == QLatin1String(c.name))
            return &c;
    return nullptr;
}

// Depth-first, each item before its submenu's items; an action that is not an OrvelaMenuItem is
// skipped together with everything beneath it.
void visit(const QList<QAction*>& actions, const std::function<void(OrvelaMenuItem*)>& f)
{
    for (QAction* a : actions) {
        auto* item = qobject_cast<OrvelaMenuItem*>(a);
        if (item == nullptr)
            continue;
        f(item);
        if (item->menu() != nullptr)
            visit(item->menu()->actions(), f);
    }
}

// Every item of the bar, from its top-level menus down.
void visit(const std::vector<OrvelaMenuItem*>& top, const std::function<void(OrvelaMenuItem*)>& f)
{
    QList<QAction*> actions;
    for (OrvelaMenuItem* item : top)
        actions.append(item);
    visit(actions, f);
}

} // namespace

OrvelaMenuBar& OrvelaMenuBar::shared()
{
    if (g_shared == nullptr) {
        // A failed build leaves no shared instance, so the next call builds again.
        auto bar = std::make_unique<OrvelaMenuBar>();
        // From here the raw pointer is owned by the post routine registered below.
        g_shared = bar.release();
        // Menus are widgets: the bar goes with the application object, never after it.
        qAddPostRoutine([] {
            // Clearing the pointer after deletion makes exists() false and lets a later shared()
            // build a new bar.
            delete g_shared;
            g_shared = nullptr;
        });
    }
    return *g_shared;
}

bool OrvelaMenuBar::exists()
{
    // Lets callers ask without building the bar as a side effect.
    return g_shared != nullptr;
}

OrvelaMenuBar::OrvelaMenuBar()
{
    // The call order sets the order of m_top, and so of the bar: File, Edit, Format, Window, Help.
    // While these run the name index is still empty, so every findItem inside them walks the tree.
    FileMenu();
    EditMenu();
    FormatMenu();
    WindowMenu();
    HelpMenu();
    // The first of two items of one name wins, as in the walk.
    visit(m_top, [this](OrvelaMenuItem* item) {
        const QString key = item->name().toLower();
        if (!m_byName.contains(key))
            m_byName.insert(key, item);
    });
    // Watching the application lets eventFilter see ShortcutOverride for every widget.
    qApp->installEventFilter(this);
}

OrvelaMenuBar::~OrvelaMenuBar()
{
    // The bar can be deleted while no application object exists, so the filter is removed only
    // when there is one.
    if (qApp != nullptr)
        qApp->removeEventFilter(this);
    // Top items and menus have no QObject parent and are deleted here; items made with a menu as
    // parent go with that menu. Menus go in reverse creation order, so submenus are deleted before
    // the menus that hold them.
    for (OrvelaMenuItem* top : m_top)
        delete top;
    for (auto it = m_menus.rbegin(); it != m_menus.rend(); ++it)
        delete *it;
}

OrvelaMenuItem* OrvelaMenuBar::addTop(const char* name, const char* text)
{
    // The top item is parentless; m_top owns it.
    auto* item = new OrvelaMenuItem(QString::fromLatin1(name), QString::fromUtf8(text));
    item->setAutoEnabled(true);
    item->setVisible(true);
    auto* menu = new QMenu(QString::fromUtf8(text));
    menu->setObjectName(QString::fromLatin1(name));
    m_menus.push_back(menu);
    item->setMenu(menu);
    // Every menu, top level or submenu, refreshes the enabled states just before it opens.
    wireMenu(menu);
    m_top.push_back(item);
    return item;
}

void OrvelaMenuBar::wireMenu(QMenu* menu)
{
    connect(menu, &QMenu::aboutToShow, this, [this] { EventGuard::run([this] { refresh(); }); });
}

OrvelaMenuItem* OrvelaMenuBar::append(QMenu* parent, const Row& row)
{
    auto* item = new OrvelaMenuItem(QString::fromLatin1(row.name), QString::fromUtf8(row.text), parent);
    item->setAutoEnabled(row.autoEnabled);
    item->setVisible(true);
    // An empty shortcut in the table means the item gets none.
    if (row.shortcut[0] != '\0')
        item->setShortcut(keysOf(QString::fromUtf8(row.shortcut)));
    // Every table item is routed through choose, so it first gets its own Event_Action and then
    // dispatch by name.
    connect(item, &QAction::triggered, this, [this, item] { choose(item); });
    parent->addAction(item);
    return item;
}

void OrvelaMenuBar::appendRows(const QString& parentName, std::initializer_list<Row> rows)
{
    QMenu* parent = menuOf(parentName);
    // From the constructor this exception escapes shared(), which then leaves no instance.
    if (parent == nullptr)
        throw std::runtime_error("menu bar: no parent menu named " + parentName.toStdString());
    for (const Row& row : rows)
        append(parent, row);
}

void OrvelaMenuBar::FileMenu()
{
    addTop("FileMenu", "&File");
    appendRows(QStringLiteral("FileMenu"),
               {
                   {"FileNewScript", "New Script", "Cmd+N", true},
                   {"FileOpen", "Open...", "Cmd+O", true},
                   {"FileOpenRecent", "Open Recent", "", true},
                   {"FileClose", "Close", "Cmd+W", true},
                   {"UntitledSeparator2", "-", "", true},
                   {"FileSave", "Save", "Cmd+S", false},
                   {"FileSaveAs", "Save As...", "Cmd+Shift+S", false},
                   {"FileReverttoSaved", "Revert to Saved", "", false},
                   {"UntitledSeparator7", "-", "", true},
                   {"FilePageSetup", "Page Setup...", "Cmd+Shift+P", false},
                   {"FilePrint", "Print...", "Cmd+P", false},
                   {"UntitledSeparator1", "-", "", true},
               });
    // The recent files fill this submenu at run time.
    OrvelaMenuItem* recent = findItem(QStringLiteral("FileOpenRecent"));
    // The submenu starts empty and takes the Open Recent item's text and name.
    auto* recentMenu = new QMenu(recent->text());
    recentMenu->setObjectName(recent->name());
    m_menus.push_back(recentMenu);
    recent->setMenu(recentMenu);
    wireMenu(recentMenu);

    // The quit item quits by itself; no handler is bound to it.
    class QuitItem : public OrvelaMenuItem {
    public:
        QuitItem(OrvelaMenuBar* bar, QObject* parent)
            : OrvelaMenuItem(QStringLiteral("FileQuit"), QStringLiteral("&Quit"), parent)
            , m_bar(bar)
        {
        }
        // Reporting its own choice lets refresh enable the item although no handler answers its
        // name.
        bool handlesOwnChoice() const override { return true; }
        bool Event_Action() override
        {
            // Returning true stops choose from dispatching the name as well.
            m_bar->quit();
            return true;
        }

    private:
        OrvelaMenuBar* m_bar;
    };
    QMenu* file = menuOf(QStringLiteral("FileMenu"));
    auto* quitItem = new QuitItem(this, file);
    quitItem->setAutoEnabled(true);
    quitItem->setShortcut(keysOf(QStringLiteral("Cmd+Q")));
    // With QuitRole Qt may move the item into the platform's application menu.
    quitItem->setMenuRole(QAction::QuitRole);
    connect(quitItem, &QAction::triggered, this, [this, quitItem] { choose(quitItem); });
    file->addAction(quitItem);
}

void OrvelaMenuBar::EditMenu()
{
    addTop("EditMenu", "&Edit");
    appendRows(QStringLiteral("EditMenu"),
               {
                   {"EditUndo", "&Undo", "Cmd+Z", false},
                   {"EditRedo", "&Redo", "Cmd+Shift+Z", false},
                   {"UntitledMenu1", "-", "", true},
                   {"EditCut", "Cu&t", "Cmd+X", true},
                   {"EditCopy", "&Copy", "Cmd+C", true},
                   {"EditPaste", "&Paste", "Cmd+V", true},
                   {"EditClear", "&Delete", "", true},
                   {"UntitledSeparator4", "-", "", true},
                   {"EditSpellCheck", "Spell Check", "", true},
                   {"UntitledMenu0", "-", "", true},
                   {"EditSelectAll", "Select &All", "Cmd+A", true},
                   {"UntitledSeparator3", "-", "", true},
                   {"EditFind", "Find", "Cmd+F", false},
                   {"EditFindAndReplace", "Find && Replace", "Cmd+Shift+F", false},
                   {"EditPreferences", "Preferences...", "", true},
               });
    // The role lets Qt move Preferences to where the platform expects it.
    findItem(QStringLiteral("EditPreferences"))->setMenuRole(QAction::PreferencesRole);

    // The formatted-text controls enable these six; they find them in the application's Edit menu, which
    // then also holds their automatic enabling.
    static const std::pair<FTEditMenu::Item, const char*> edit[] = {
        {FTEditMenu::Undo, "EditUndo"}, {FTEditMenu::Redo, "EditRedo"},   {FTEditMenu::Cut, "EditCut"},
        {FTEditMenu::Copy, "EditCopy"}, {FTEditMenu::Paste, "EditPaste"}, {FTEditMenu::Clear, "EditClear"},
    };
    // Each pair hands the item and the flag from its table row to the application's edit menu
    // object.
    FTEditMenu& menu = FTEditMenu::application();
    for (const auto& [which, name] : edit) {
        OrvelaMenuItem* item = findItem(QString::fromLatin1(name));
        const bool autoEnabled = item->autoEnabled();
        menu.setItem(which, item);
        menu.setAutoEnable(which, autoEnabled);
    }
}

void OrvelaMenuBar::FormatMenu()
{
    addTop("FormatMenu", "Format");
    QMenu* format = menuOf(QStringLiteral("FormatMenu"));
    // Each of the five items gets an empty submenu, which the appendRows calls below find by the
    // item's name.
    for (const auto& [name, text] : {std::pair{"FormatFont", "Font"}, std::pair{"FormatSize", "Size"},
                                     std::pair{"FormatStyle", "Style"}, std::pair{"FormatAlignment", "Alignment"},
                                     std::pair{"FormatLineSpacing", "Line Spacing"}}) {
        // Row fields are name, text, shortcut and whether refresh may enable the item
        // automatically.
        OrvelaMenuItem* item = append(format, Row{name, text, "", true});
        auto* sub = new QMenu(item->text());
        sub->setObjectName(item->name());
        m_menus.push_back(sub);
        item->setMenu(sub);
        wireMenu(sub);
    }
    // The sizes and styles are not auto-enabled, so refresh turns them off and only
    // Event_EnableMenu or a host's enabling pass can turn them on.
    appendRows(QStringLiteral("FormatSize"), {
                                                 {"Size9", "9", "", false},
                                                 {"Size10", "10", "", false},
                                                 {"Size12", "12", "", false},
                                                 {"Size14", "14", "", false},
                                                 {"Size18", "18", "", false},
                                                 {"Size24", "24", "", false},
                                                 {"Size32", "32", "", false},
                                                 {"Size48", "48", "", false},
                                                 {"Size72", "72", "", false},
                                             });
    appendRows(QStringLiteral("FormatStyle"), {
                                                  {"StylePlain", "Plain", "Cmd+L", false},
                                                  {"StyleBold", "Bold", "Cmd+B", false},
                                                  {"StyleItalic", "Italic", "Cmd+I", false},
                                                  {"StyleUnderline", "Underline", "Cmd+U", false},
                                                  {"StyleStrikethrough", "Strikethrough", "Cmd+J", false},
                                              });
    // These go through keysOf too, so "Cmd+{" becomes "Ctrl+{".
    appendRows(QStringLiteral("FormatAlignment"), {
                                                      {"AlignmentLeft", "Left", "Cmd+{", true},
                                                      {"AlignmentCenter", "Center", "Cmd+|", true},
                                                      {"AlignmentRight", "Right", "Cmd+}", true},
                                                  });
    appendRows(QStringLiteral("FormatLineSpacing"), {
                                                        {"LineSpacing_1", "1", "", true},
                                                        {"LineSpacing_15", "1.5", "", true},
                                                        {"LineSpacing_2", "2", "", true},
                                                        {"LineSpacing_25", "2.5", "", true},
                                                        {"LineSpacing_3", "3", "", true},
                                                    });
}

void OrvelaMenuBar::WindowMenu()
{
    addTop("WindowMenu", "Window");
    appendRows(QStringLiteral("WindowMenu"), {
                                                 {"WindowMinimize", "Minimize", "Cmd+M", true},
                                                 {"WindowZoom", "Zoom Window", "", true},
                                                 {"UntitledSeparator", "-", "", true},
                                                 {"WindowBringalltoFront", "Bring All to Front", "", true},
                                                 {"UntitledSeparator0", "-", "", true},
                                             });
}

void OrvelaMenuBar::HelpMenu()
{
    addTop("HelpMenu", "Help");
    appendRows(QStringLiteral("HelpMenu"), {
                                               {"HelpHelp", "Orvela Help", "Cmd+?", true},
                                               {"HelpDividerHelp", "-", "", true},
                                               {"HelpAbout", "About Orvela", "", true},
                                               {"HelpDividerAbout", "-", "", true},
                                               {"HelpCheckForUpdates", "Check For Updates", "", true},
                                               {"HelpDividerEnd", "-", "", true},
                                           });
    // Help also answers the desktop's standard help key.
    OrvelaMenuItem* help = findItem(QStringLiteral("HelpHelp"));
    // The table's shortcut comes first, then the platform's help bindings that are not already in
    // the list.
    QList<QKeySequence> keys{help->shortcut()};
    for (const QKeySequence& k : QKeySequence::keyBindings(QKeySequence::HelpContents))
        if (!keys.contains(k))
            keys.append(k);
    help->setShortcuts(keys);
    // NoRole stops Qt's guess from the item's text from moving the item out of the Help menu.
    help->setMenuRole(QAction::NoRole);
    findItem(QStringLiteral("HelpAbout"))->setMenuRole(QAction::AboutRole);
}

OrvelaMenuItem* OrvelaMenuBar::child(const QString& name) const
{
    // Only top-level items are searched, with case ignored.
    for (OrvelaMenuItem* top : m_top)
        if (top->name().compare(name, Qt::CaseInsensitive) == 0)
            return top;
    return nullptr;
}

OrvelaMenuItem* OrvelaMenuBar::findItem(const QString& name) const
{
    // An index hit wins; the walk returns the first match in depth-first order, which is the same
    // item the index keeps for a duplicate name.
    if (OrvelaMenuItem* indexed = m_byName.value(name.toLower()))
        return indexed;
    OrvelaMenuItem* found = nullptr;
    visit(m_top, [&](OrvelaMenuItem* item) {
        if (found == nullptr && item->name().compare(name, Qt::CaseInsensitive) == 0)
            found = item;
    });
    return found;
}

QMenu* OrvelaMenuBar::menuOf(const QString& name) const
{
    OrvelaMenuItem* item = findItem(name);
    // Null when there is no such item or the item has no submenu.
    return item != nullptr ? item->menu() : nullptr;
}

QMenuBar* OrvelaMenuBar::createMenuBar(QWidget* parent) const
{
    // Each call makes a new bar owned by `parent`; every bar shares the same top-level items, so
    // enabled states are common to all.
    auto* bar = new QMenuBar(parent);
    for (OrvelaMenuItem* top : m_top)
        bar->addAction(top);
    return bar;
}

void OrvelaMenuBar::attachShortcuts(QWidget* window) const
{
    visit(m_top, [&](OrvelaMenuItem* item) {
        // Only leaf items with a shortcut are added, so their shortcuts work within that window;
        // items with submenus are skipped.
        if (item->menu() == nullptr && !item->shortcut().isEmpty())
            window->addAction(item);
    });
}

void OrvelaMenuBar::bindApplicationHandler(const QString& name, Handler handler)
{
    // A handler is stored under its lower-cased name, replacing any earlier one; an empty handler
    // removes the binding.
    if (handler)
        m_appHandlers.insert(name.toLower(), std::move(handler));
    else
        m_appHandlers.remove(name.toLower());
}

bool OrvelaMenuBar::hasApplicationHandler(const QString& name) const
{
    return m_appHandlers.contains(name.toLower());
}

void OrvelaMenuBar::quit()
{
    // Each window may refuse to close. Popup menus are top-level widgets too, so they are left out
    // of the check below.
    QApplication::closeAllWindows();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow() && qobject_cast<QMenu*>(w) == nullptr)
            return; // a window refused to close
    QCoreApplication::quit();
}

QWidget* OrvelaMenuBar::frontWindow() const
{
    // An installed provider takes the place of Qt's active window; the focus lookup below works
    // the same way.
    return m_frontWindow ? m_frontWindow() : QApplication::activeWindow();
}

QWidget* OrvelaMenuBar::focusWidget() const
{
    return m_focus ? m_focus() : QApplication::focusWidget();
}

namespace {

IMenuHandlerHost* hostOf(QWidget* w)
{
    // Hosts are widgets that also derive from the interface, so a cross-cast is needed to reach
    // it.
    return w != nullptr ? dynamic_cast<IMenuHandlerHost*>(w) : nullptr;
}

} // namespace

bool OrvelaMenuBar::handlerReachable(const QString& name) const
{
    // The order matches dispatch: a focused formatted-text control for its six commands, the
    // focused host, the front window's host, then the application handlers. Only presence is
    // checked, not whether the handler would succeed.
    const QString key = name.toLower();
    QWidget* focus = focusWidget();
    if (qobject_cast<FormattedText*>(focus) != nullptr && controlCommand(key) != nullptr)
        return true;
    if (IMenuHandlerHost* host = hostOf(focus); host != nullptr && host->hasMenuHandler(key))
        return true;
    if (IMenuHandlerHost* host = hostOf(frontWindow()); host != nullptr && host->hasMenuHandler(key))
        return true;
    return m_appHandlers.contains(key);
}

bool OrvelaMenuBar::dispatch(const QString& name)
{
    const QString key = name.toLower();
    QWidget* focus = focusWidget();
    // A control command that returns false falls through to the hosts.
    if (auto* control = qobject_cast<FormattedText*>(focus)) {
        if (const ControlCommand* c = controlCommand(key); c != nullptr && (control->*(c->handler))())
            return true;
    }
    if (IMenuHandlerHost* host = hostOf(focus); host != nullptr && host->hasMenuHandler(key)
                                                 && host->callMenuHandler(key))
        return true;
    if (IMenuHandlerHost* host = hostOf(frontWindow()); host != nullptr && host->hasMenuHandler(key)
                                                         && host->callMenuHandler(key))
        return true;
    auto it = m_appHandlers.find(key);
    // False when no handler is bound or the bound one returns false.
    return it != m_appHandlers.end() && it.value() && it.value()();
}

bool OrvelaMenuBar::choose(OrvelaMenuItem* item)
{
    bool handled = false;
    EventGuard::run([&] {
        // The item's own action comes first; dispatch by name runs only when it returns false.
        if (item->Event_Action()) {
            handled = true;
            return;
        }
        handled = dispatch(item->name());
    });
    return handled;
}

void OrvelaMenuBar::refresh()
{
    // A hook below may lead back into refresh; re-entry returns at once, and the rollback clears
    // the flag even if an exception escapes.
    if (m_refreshing)
        return;
    const QScopedValueRollback refreshing(m_refreshing, true);

    // Items are gathered first, through guarded pointers, because Event_EnableMenu may delete
    // items while the list is walked.
    std::vector<QPointer<OrvelaMenuItem>> all;
    visit(m_top, [&](OrvelaMenuItem* item) { all.emplace_back(item); });

    for (const auto& item : all) {
        // Separators keep their enabled state.
        if (item->isSeparator())
            continue;
        bool enable = false;
        if (item->autoEnabled())
            enable = !item->children().isEmpty() || item->handlesOwnChoice() || handlerReachable(item->name());
        item->setEnabled(enable);
    }
    for (const auto& item : all)
        if (item != nullptr)
            item->Event_EnableMenu(); // may remove the item
    // Hosts run after the automatic pass, so their choices override it.
    if (IMenuHandlerHost* host = hostOf(frontWindow()))
        host->enableMenuItems();
    QWidget* focus = focusWidget();
    // The focused control's enabling runs, or the focused host's when it is not the front window's
    // host, so no host runs twice.
    if (auto* control = qobject_cast<FormattedText*>(focus))
        control->callEnableMenuItems();
    else if (IMenuHandlerHost* host = hostOf(focus); host != nullptr && hostOf(frontWindow()) != host)
        host->enableMenuItems();
}

bool OrvelaMenuBar::eventFilter(QObject* watched, QEvent* event)
{
    // A shortcut is matched against the items' enabled states, so those are brought up to date first.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only keys that can form a shortcut trigger a refresh: those with Ctrl, Alt or Meta held,
        // or function keys F1 to F35.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)
            || (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35)) {
            // ShortcutOverride for one keystroke can reach the filter once for each object it is
            // sent to, so a timestamp and key pair refreshes once. A zero timestamp cannot tell
            // keystrokes apart, so it always refreshes.
            const std::pair<quint64, int> id{key->timestamp(), key->key()};
            if (id != m_lastShortcutKey || id.first == 0) {
                m_lastShortcutKey = id;
                EventGuard::run([this] { refresh(); });
            }
        }
    }
    // The event is never consumed here; it goes on to its target.
    return QObject::eventFilter(watched, event);
}
