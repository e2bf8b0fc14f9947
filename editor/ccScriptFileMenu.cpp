// The file panel: its controls, their reactions and the recent-file list.
#include "ccScriptFileMenu.h"

#include "AnchorLayout.h"
#include "AppColors.h"
#include "EditorHooks.h"
#include "EventGuard.h"
#include "ImageButtonHB.h"
#include "PictureResources.h"
#include "ScriptsListCellDelegate.h"
#include "clsRecentMenu.h"
#include "mRecents.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTreeWidget>

namespace {
// Each recent row keeps its file in column 0 under this role, and the row's text is what the list
// shows.
constexpr int kFileRole = Qt::UserRole;

// Each button is a fixed 24 × 24 square with a normal and an active picture.
ImageButtonHB* makeButton(QWidget* parent, int x, int y, const QString& tip, std::shared_ptr<Picture> normal,
                          std::shared_ptr<Picture> active)
{
    auto* b = new ImageButtonHB(parent);
    b->setGeometry(x, y, 24, 24);
    b->setToolTip(tip);
    b->SetIcons(std::move(normal), std::move(active));
    return b;
}

// Every label sits at x 20, 108 wide and 20 high, so only its y differs.
QLabel* makeLabel(QWidget* parent, int y, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(20, y, 108, 20);
    return l;
}
} // namespace

// The command buttons stand 36 points apart at y 11, 47, 83 and 119. Help and Info sit at x 496
// and 532, so Info ends 20 points from the right edge of the 576-wide panel.
ccScriptFileMenu::ccScriptFileMenu(QWidget* parent)
    : QWidget(parent)
{
    resize(576, 370);
    btnNewScript = makeButton(this, 20, 11, QStringLiteral("New Script"), HOME_NewFile(), HOME_NewFile_Active());
    btnSave = makeButton(this, 20, 47, QStringLiteral("Save"), HOME_Save(), HOME_Save_Active());
    btnSaveAs = makeButton(this, 20, 83, QStringLiteral("Save As"), HOME_SaveAs(), HOME_SaveAs_Active());
    btnOpen = makeButton(this, 20, 119, QStringLiteral("Open"), HOME_Open(), HOME_Open_Active());
    btnHelp = makeButton(this, 496, 11, QStringLiteral("Help"), HOME_Help(), HOME_Help_Active());
    btnAbout = makeButton(this, 532, 11, QStringLiteral("Info"), HOME_Info(), HOME_Info_Active());
    lblRecent = makeLabel(this, 166, QStringLiteral("RECENT"));
    lblPreferences = makeLabel(this, 198, QStringLiteral("PREFERENCES"));
    lblHelp = makeLabel(this, 230, QStringLiteral("HELP"));
    // The panel filters the labels' events, so their presses reach eventFilter.
    for (QLabel* l : {lblRecent, lblPreferences, lblHelp})
        l->installEventFilter(this);

    // The list sits right of the command column, from x 140 to 456 and from y 1 to 357.
    lstRecents = new QTreeWidget(this);
    lstRecents->setGeometry(140, 1, 316, 356);
    lstRecents->setColumnCount(1);
    lstRecents->setHeaderLabels({QStringLiteral("Recent")});
    lstRecents->setRootIsDecorated(false);
    lstRecents->setSelectionMode(QAbstractItemView::SingleSelection);
    lstRecents->setDragDropMode(QAbstractItemView::NoDragDrop);
    lstRecents->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lstRecents->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstRecents->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The delegate is parented to the list and so goes with it.
    lstRecents->setItemDelegate(new ScriptsListCellDelegate(lstRecents));
    // A double click on a row: the list has chosen the row by then. One on the header or on empty space
    // chooses no row and opens nothing.
    connect(lstRecents, &QTreeWidget::itemDoubleClicked, this,
            [this] { EventGuard::run([this] { lstRecents_DoubleClick(); }); });
    // The list stays hidden until the RECENT label is pressed.
    lstRecents->hide();

    // Help and Info keep to the top right corner and the recent list to all four sides as the panel grows.
    auto* anchors = new AnchorLayout(this);
    anchors->add(btnHelp, AnchorLayout::Top | AnchorLayout::Right);
    anchors->add(btnAbout, AnchorLayout::Top | AnchorLayout::Right);
    anchors->add(lstRecents, AnchorLayout::Left | AnchorLayout::Top | AnchorLayout::Right | AnchorLayout::Bottom);

    // The command buttons hide the recent list before their command runs; help and about leave it.
    const auto hideThen = [this](void (ccScriptFileMenu::*signal)()) {
        return [this, signal](bool) {
            EventGuard::run([this, signal] {
                HideRecents();
                emit(this->*signal)();
            });
        };
    };
    connect(btnNewScript, &ImageButtonHB::Action, this, hideThen(&ccScriptFileMenu::NewScript));
    connect(btnSave, &ImageButtonHB::Action, this, hideThen(&ccScriptFileMenu::Save));
    connect(btnSaveAs, &ImageButtonHB::Action, this, hideThen(&ccScriptFileMenu::SaveAs));
    connect(btnOpen, &ImageButtonHB::Action, this, hideThen(&ccScriptFileMenu::OpenFile));
    connect(btnHelp, &ImageButtonHB::Action, this, [] { EventGuard::run([] { EditorHooks::ShowHelp(); }); });
    connect(btnAbout, &ImageButtonHB::Action, this, [] { EventGuard::run([] { EditorHooks::ShowAbout(); }); });
}

void ccScriptFileMenu::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The styling and Open happen on the first show only, and later shows only run the base
    // handler.
    if (m_opened)
        return;
    m_opened = true;
    // The panel's opening: a white background, the links' colour and text, then the host's Open.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    for (QLabel* l : {lblRecent, lblPreferences, lblHelp}) {
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, AppColors::MainWindowDarkBackgroundColor().toQColor());
        l->setPalette(lp);
    }
    lblPreferences->setText(QStringLiteral("PREFERENCES"));
    emit Open();
}

// The list is rebuilt from mRecents on each press of RECENT, so it matches that moment. Each
// entry's fRecent is stored under kFileRole.
void ccScriptFileMenu::LoadRecents()
{
    lstRecents->clear();
    for (clsRecentMenu* entry : mRecents::aroRecents()) {
        auto* row = new QTreeWidgetItem(lstRecents, {entry->text()});
        row->setData(0, kFileRole, entry->fRecent);
    }
}

// The enabled state is set only when it differs from the button's current one.
void ccScriptFileMenu::SaveEnabled(bool value)
{
    if (btnSave->isEnabled() != value)
        btnSave->setEnabled(value);
}

void ccScriptFileMenu::SaveAsEnabled(bool value)
{
    if (btnSaveAs->isEnabled() != value)
        btnSaveAs->setEnabled(value);
}

void ccScriptFileMenu::HideRecents()
{
    lstRecents->hide();
}

// The selection is read instead of the clicked item. Single selection keeps it to at most one row,
// and the stored file value is passed as a string.
void ccScriptFileMenu::lstRecents_DoubleClick()
{
    const QList<QTreeWidgetItem*> selected = lstRecents->selectedItems();
    if (selected.isEmpty())
        return;
    EditorHooks::HandleOpenRecent(selected.first()->data(0, kFileRole).toString());
}

bool ccScriptFileMenu::eventFilter(QObject* watched, QEvent* event)
{
    // Events other than presses go to the base filter.
    if (event->type() != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, event);
    bool consumed = false;
    EventGuard::run([&] {
        if (watched == lblRecent) {
            LoadRecents();
            lstRecents->show();
        } else if (watched == lblHelp) {
            HideRecents();
            EditorHooks::ShowHelp();
        } else if (watched == lblPreferences) {
            HideRecents();
            EditorHooks::ShowPreferences(window());
            consumed = true;
        }
    });
    // Only a press on PREFERENCES is consumed. Presses on RECENT and HELP return false and still
    // reach their label.
    return consumed;
}
