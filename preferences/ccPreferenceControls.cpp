// The key and mouse bindings page.
#include "ccPreferenceControls.h"

#include "EventGuard.h"
#include "mKeys.h"
#include "winKeyCode.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
// Indexed by row, which is also the action index passed to mKeys, so this order must match the
// action order mKeys uses.
const char* const kRowLabels[ccPreferenceControls::kRows] = {
    "Stop/Exit Prompt-Mode:", "Pause/Resume:",  "Scroll Forward:",      "Scroll Backward:",
    "Reverse Scroll:",        "Previous Line:", "Next Line:",           "Previous Cue-Point:",
    "Next Cue-Point",         "Jump to Start:", "Jump to End:",         "Show/Hide Cue-Point:",
};
} // namespace

ccPreferenceControls::ccPreferenceControls(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(kWidth, kHeight);

    auto* keysHeader = new QLabel(QStringLiteral("Keystroke Commands"), this);
    keysHeader->setGeometry(151, 6, 153, 20);
    keysHeader->setAlignment(Qt::AlignCenter);
    auto* mouseHeader = new QLabel(QStringLiteral("Mouse Commands"), this);
    mouseHeader->setGeometry(331, 6, 143, 20);
    mouseHeader->setAlignment(Qt::AlignCenter);

    QWidget* previousInFocusChain = nullptr;
    for (int row = 0; row < kRows; ++row) {
        // Rows are 31 pixels apart, starting at 39: row 3 sits at 39 + 93 = 132. Each row's popup
        // is placed one pixel higher than its label and key button.
        const int top = 39 + 31 * row;
        auto* label = new QLabel(QString::fromLatin1(kRowLabels[row]), this);
        // Row 0's label is wider to the left; every label ends at the same right edge.
        label->setGeometry(row == 0 ? 0 : 19, top, row == 0 ? 164 : 145, 20);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_labels[size_t(row)] = label;

        auto* key = new QPushButton(QStringLiteral("Untitled"), this);
        // Row 11's key button is pinned at 378 rather than its computed 39 + 341 = 380.
        key->setGeometry(176, row == 11 ? 378 : top, 102, 22);
        key->setToolTip(QStringLiteral("Set keyboard shortcut"));
        // Key buttons take no focus, so tabbing visits only the mouse popups, in row order, and
        // then Defaults.
        key->setFocusPolicy(Qt::NoFocus);
        key->setAutoDefault(false);
        // Each lambda captures its own row by value, so one handler serves every button.
        connect(key, &QPushButton::clicked, this, [this, row] { EventGuard::run([this, row] { bbKey_Action(row); }); });
        m_bbKey[size_t(row)] = key;

        auto* mouse = new QComboBox(this);
        // The popup's item index is used directly as the mouse code, both when shown and when set,
        // so this item order must stay that of mKeys' mouse codes.
        mouse->addItems({QStringLiteral("None"), QStringLiteral("Left-Click"), QStringLiteral("Right-Click"),
                         QStringLiteral("Scroll-Wheel Down"), QStringLiteral("Scroll-Wheel Up")});
        mouse->setCurrentIndex(0);
        mouse->setGeometry(316, 38 + 31 * row, 172, 20);
        mouse->setToolTip(QStringLiteral("Set mouse shortcut"));
        connect(mouse, &QComboBox::currentIndexChanged, this,
                [this, row] { EventGuard::run([this, row] { pmMouse_Change(row); }); });
        if (previousInFocusChain)
            setTabOrder(previousInFocusChain, mouse);
        previousInFocusChain = mouse;
        m_pmMouse[size_t(row)] = mouse;
    }

    m_pbKeyDefaults = new QPushButton(QStringLiteral("Defaults"), this);
    m_pbKeyDefaults->setGeometry(508, 39, 80, 20);
    m_pbKeyDefaults->setToolTip(QStringLiteral("Restore default shortcuts"));
    m_pbKeyDefaults->setAutoDefault(false);
    setTabOrder(previousInFocusChain, m_pbKeyDefaults);
    connect(m_pbKeyDefaults, &QPushButton::clicked, this,
            [this] { EventGuard::run([this] { pbKeyDefaults_Action(); }); });
}

void ccPreferenceControls::LoadKeys()
{
    for (int row = 0; row < kRows; ++row) {
        // Key buttons are simply relabelled; only the popups need guarding, since only they report
        // a change when set.
        bbKey(row)->setText(mKeys::GetKeyName(mKeys::GetKeyCode(row)));
        const int mouse = int(mKeys::GetMouseCode(row));
        // Popups already showing the right input are left untouched.
        if (pmMouse(row)->currentIndex() != mouse) {
            // Showing a binding is not choosing one: with the change handler live, a popup passing through
            // an input another row still holds would unbind that row.
            const QSignalBlocker quiet(pmMouse(row));
            pmMouse(row)->setCurrentIndex(mouse);
        }
    }
}

void ccPreferenceControls::bbKey_Action(int row)
{
    QPointer<ccPreferenceControls> self(this);
    // exec() runs a nested event loop, during which the panel or the dialog can be destroyed. The
    // guarded pointers then turn null, and deleting a null data() does nothing.
    QPointer<winKeyCode> capture = new winKeyCode(window());
    capture->setWindowModality(Qt::WindowModal);
    capture->Display(mKeys::GetKeyCode(row));
    capture->exec();
    if (!capture || !self) {
        delete capture.data();
        return;
    }
    // The answer is read out before the dialog is deleted.
    const bool cancelled = capture->bCancelled;
    const int64_t code = capture->iKeyCode;
    delete capture.data();
    if (cancelled)
        return;
    mKeys::SetKeyCode(row, code);
    // Every row is reloaded, not just this one, so any row the bindings module changed along with
    // it shows its new state.
    LoadKeys();
}

void ccPreferenceControls::pmMouse_Change(int row)
{
    const int selected = pmMouse(row)->currentIndex();
    // currentIndex() is -1 when the popup has no current item, which names no mouse code.
    if (selected < 0)
        return;
    mKeys::SetMouseCode(row, mKeys::enMouse(selected));
    // The reload sets other rows' popups under a signal blocker, so this handler is not re-entered
    // for them.
    LoadKeys();
}

void ccPreferenceControls::pbKeyDefaults_Action()
{
    mKeys::RestoreDefaults();
    LoadKeys();
}
