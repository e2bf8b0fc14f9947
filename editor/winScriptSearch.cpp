// The find window.
#include "winScriptSearch.h"

#include "ColorButtonHB.h"
#include "EditorHooks.h"
#include "IScriptEditor.h"
#include "IScriptSearchEditor.h"
#include "clsScriptManager.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The one find window. QPointer turns null when the window is deleted, so Instance can build a
// fresh one.
QPointer<winScriptSearch> g_window;

QLabel* rightLabel(QWidget* parent, const QString& text, const QRect& frame)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(frame);
    return label;
}

QLineEdit* field(QWidget* parent, const QRect& frame)
{
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(frame);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, Qt::white);
    edit->setPalette(palette);
    return edit;
}

QPushButton* button(QWidget* parent, const QString& caption, const QRect& frame)
{
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(frame);
    b->setAutoDefault(false);
    return b;
}
} // namespace

winScriptSearch* winScriptSearch::Instance(bool create)
{
    // Instance builds the window only when asked to, and otherwise may answer null. Because of
    // WA_DeleteOnClose, closing the window destroys it.
    if (g_window == nullptr && create) {
        g_window = new winScriptSearch();
        g_window->setAttribute(Qt::WA_DeleteOnClose);
    }
    return g_window;
}

winScriptSearch::winScriptSearch(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Find"));
    setModal(false);
    setFixedSize(482, 167);

    m_searchLabel = rightLabel(this, QStringLiteral("Find:"), QRect(51, 16, 68, 20));
    m_efFind = field(this, QRect(131, 14, 331, 22));
    m_replaceLabel = rightLabel(this, QStringLiteral("Replace with:"), QRect(33, 48, 86, 20));
    m_efReplaceWith = field(this, QRect(131, 48, 331, 22));
    m_stResult = rightLabel(this, QString(), QRect(33, 82, 86, 20));
    // Dimmed, as a note beside the fields, yet dark enough not to read as a disabled control.
    m_stResult->setEnabled(false);
    QPalette dimmed = m_stResult->palette();
    const QColor text = dimmed.color(QPalette::Active, QPalette::WindowText);
    const QColor ground = dimmed.color(QPalette::Active, QPalette::Window);
    // Weights the text colour 7 to the background's 3; a text channel of 0 over a background of
    // 240 gives 72.
    const auto mix = [](int t, int g) { return (t * 7 + g * 3) / 10; };
    dimmed.setColor(QPalette::Disabled, QPalette::WindowText,
                    QColor(mix(text.red(), ground.red()), mix(text.green(), ground.green()),
                           mix(text.blue(), ground.blue())));
    m_stResult->setPalette(dimmed);
    // Five swatches: the editor's default colour first, then its markup colours. All show black
    // until an activation fills them.
    const int lefts[5] = {131, 161, 192, 223, 254};
    for (int i = 0; i < 5; ++i) {
        auto* swatch = new ColorButtonHB(this);
        swatch->setGeometry(lefts[i], 80, 22, 22);
        swatch->setHasBorder(false);
        swatch->setFocusPolicy(Qt::NoFocus);
        swatch->setButtonColor(Color::fromRGB(0x000000));
        connect(swatch, &ColorButtonHB::Action, this, [this, i] { cvColor_Action(i + 1); });
        m_cvColor[size_t(i)] = swatch;
    }
    m_pbReplaceAll = button(this, QStringLiteral("Replace All"), QRect(20, 127, 120, 20));
    m_pbReplace = button(this, QStringLiteral("Replace"), QRect(153, 127, 80, 20));
    m_pbReplaceAndFind = button(this, QStringLiteral("Replace && Find"), QRect(245, 127, 125, 20));
    m_pbNext = button(this, QStringLiteral("Next"), QRect(382, 127, 80, 20));
    // Next is the default button, so Return in a field finds the next match.
    m_pbNext->setDefault(true);
    setTabOrder(m_efFind, m_efReplaceWith);

    connect(m_pbNext, &QPushButton::clicked, this, [this] { pbNext_Action(); });
    connect(m_pbReplace, &QPushButton::clicked, this, [this] { pbReplace_Action(); });
    connect(m_pbReplaceAndFind, &QPushButton::clicked, this, [this] { pbReplaceAndFind_Action(); });
    connect(m_pbReplaceAll, &QPushButton::clicked, this, [this] { pbReplaceAll_Action(); });
    // Opening clears the last result.
    m_stResult->clear();
}

winScriptSearch::~winScriptSearch()
{
    // The global is cleared only if it still points at this window.
    if (g_window == this)
        g_window = nullptr;
}

void winScriptSearch::Load(bool replaceMode)
{
    // The find mode hides the replace field, the result note, the replace buttons and the
    // swatches; the replace mode shows them all.
    for (QWidget* w : std::initializer_list<QWidget*>{m_replaceLabel, m_efReplaceWith, m_stResult, m_pbReplaceAll,
                                                      m_pbReplace, m_pbReplaceAndFind})
        w->setVisible(replaceMode);
    for (ColorButtonHB* swatch : m_cvColor)
        swatch->setVisible(replaceMode);
    show();
    raise();
    activateWindow();
    // Controls are refreshed for the current editor on loading as well as on every WindowActivate
    // event.
    Event_Activate();
}

bool winScriptSearch::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Event_Activate();
    return QDialog::event(e);
}

IScriptSearchEditor* winScriptSearch::currentEditor() const
{
    if (ScriptManager == nullptr)
        return nullptr;
    return dynamic_cast<IScriptSearchEditor*>(ScriptManager->GetCurrentEditor());
}

QString winScriptSearch::searchText() const
{
    // The search text is trimmed, so a field holding only spaces counts as empty.
    return m_efFind->text().trimmed();
}

IScriptSearchEditor* winScriptSearch::beginCommand(QString& text)
{
    // With no current editor, a command does nothing and shows nothing. The old result is cleared
    // first so a stale count does not stay. Empty search text gives the "Not found" alert.
    IScriptSearchEditor* editor = currentEditor();
    if (editor == nullptr)
        return nullptr;
    m_stResult->clear();
    text = searchText();
    if (text.isEmpty()) {
        NotFoundAlert();
        return nullptr;
    }
    return editor;
}

void winScriptSearch::pbNext_Action()
{
    QString text;
    // The alert follows only when an editor was found and FindNext reports no match.
    if (IScriptSearchEditor* editor = beginCommand(text); editor != nullptr && !editor->FindNext(text))
        NotFoundAlert();
}

void winScriptSearch::pbReplace_Action()
{
    QString text;
    // Replace shows nothing, whatever its outcome.
    if (IScriptSearchEditor* editor = beginCommand(text))
        editor->Replace(text, m_efReplaceWith->text());
}

void winScriptSearch::pbReplaceAndFind_Action()
{
    QString text;
    if (IScriptSearchEditor* editor = beginCommand(text);
        editor != nullptr && !editor->ReplaceAndFind(text, m_efReplaceWith->text()))
        NotFoundAlert();
}

void winScriptSearch::pbReplaceAll_Action()
{
    QString text;
    if (IScriptSearchEditor* editor = beginCommand(text)) {
        // The count is shown, for example "3 replaced".
        const int64_t n = editor->ReplaceAll(text, m_efReplaceWith->text());
        m_stResult->setText(QString::number(n) + QStringLiteral(" replaced"));
    }
}

void winScriptSearch::cvColor_Action(int button)
{
    // Swatch numbers 1 to 5 map to colour indexes 0 to 4; other numbers are ignored.
    if (button >= 1 && button <= 5)
        HandleColor(size_t(button - 1));
}

void winScriptSearch::HandleColor(size_t index)
{
    IScriptSearchEditor* editor = currentEditor();
    // An index beyond the colours gathered at the last activation does nothing.
    if (editor == nullptr || index >= m_arcColor.size())
        return;
    m_stResult->clear();
    const QString text = searchText();
    if (text.isEmpty()) {
        NotFoundAlert();
        return;
    }
    const int64_t n = editor->ColorAll(text, m_arcColor[index]);
    m_stResult->setText(QString::number(n) + QStringLiteral(" colored"));
}

void winScriptSearch::NotFoundAlert()
{
    m_stResult->setText(QStringLiteral("Not found"));
    EditorHooks::Beep();
}

void winScriptSearch::EnableControls(bool enabled)
{
    for (QPushButton* b : {m_pbNext, m_pbReplaceAll, m_pbReplace, m_pbReplaceAndFind})
        b->setEnabled(enabled);
    for (ColorButtonHB* swatch : m_cvColor)
        swatch->setEnabled(enabled);
}

void winScriptSearch::Event_Activate()
{
    // Without a script manager the controls are left as they were. With one but no searchable
    // editor, they are disabled.
    if (ScriptManager == nullptr)
        return;
    IScriptSearchEditor* editor = currentEditor();
    if (editor == nullptr) {
        EnableControls(false);
        return;
    }
    EnableControls(true);
    // The colour list is rebuilt on each activation from the editor's default and markup colours.
    // The swatches are repainted only when there are at least five colours, and any beyond the
    // fifth are not shown. With fewer, the swatches keep their old colours while HandleColor
    // refuses the missing indexes.
    m_arcColor.clear();
    m_arcColor.push_back(editor->DefaultColor());
    for (const Color& c : editor->MarkupColors())
        m_arcColor.push_back(c);
    if (m_arcColor.size() < 5)
        return;
    for (size_t i = 0; i < 5; ++i)
        m_cvColor[i]->setButtonColor(m_arcColor[i]);
    update();
}
