// The font-name box with its recent-font list.
#include "cboFontComboBox.h"

#include "MessageDialogService.h"
#include "clsFontMenuItem.h"
#include "mPreferences.h"

#include <QCompleter>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace {
// The recent list uses preference slots 1 to 5; slot numbers start at 1, not 0.
constexpr int kRecentCount = 5;

// One source is shared by every font box. While it is empty, InitFontList uses the system's
// families.
std::function<QStringList()>& familiesSource()
{
    static std::function<QStringList()> source;
    return source;
}
} // namespace

// Inline completion finishes a typed prefix from the rows, ignoring case. No row starts chosen,
// which matches the empty committed name.
cboFontComboBox::cboFontComboBox(QWidget* parent)
    : CommittingComboBox(parent)
{
    if (completer() != nullptr) {
        completer()->setCaseSensitivity(Qt::CaseInsensitive);
        completer()->setCompletionMode(QCompleter::InlineCompletion);
    }
    InitFontList();
    setCurrentIndex(-1);
}

// Only rows built afterwards use the new source; existing boxes keep their rows until InitFontList
// runs again.
void cboFontComboBox::setFontFamiliesSource(std::function<QStringList()> source)
{
    familiesSource() = std::move(source);
}

// The name is shown through SetTextAndSelect, whose signals are blocked, so FontChanged is not
// raised. The name is not trimmed.
void cboFontComboBox::setFont(const QString& name)
{
    if (name.compare(m_sFont, Qt::CaseInsensitive) == 0)
        return;
    m_sFont = name;
    SetTextAndSelect(name);
}

// Empty slots are skipped and later names move up: slots "A", "", "B" give [A, B].
QStringList cboFontComboBox::GetMostRecentlyUsed()
{
    QStringList list;
    for (int i = 1; i <= kRecentCount; ++i) {
        const QString name = mPreferences::RecentFont(i);
        if (!name.isEmpty())
            list << name;
    }
    return list;
}

// For old [Arial, Times, Courier] and name "times", the list becomes [times, Arial, Courier] and
// is written to slots 1 to 3. Only slots 1 to list.size() are written. The rows are then rebuilt
// and the committed name shown again.
void cboFontComboBox::AddMostRecentlyUsed(const QString& name)
{
    const QStringList old = GetMostRecentlyUsed();
    if (!old.isEmpty() && old.first().compare(name, Qt::CaseInsensitive) == 0)
        return;
    QStringList list{name};
    for (const QString& entry : old) {
        if (list.size() >= kRecentCount)
            break;
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            list << entry;
    }
    for (int i = 0; i < list.size(); ++i)
        mPreferences::setRecentFont(i + 1, list.at(i));
    InitFontList();
    SetTextAndSelect(m_sFont);
}

// Signals are blocked so that clearing and refilling raise no change. The separator is added only
// when there are recent fonts. Row numbers move on rebuild, so the old text is put back with no
// row chosen.
void cboFontComboBox::InitFontList()
{
    const QSignalBlocker blocker(this);
    const QString shown = currentText();
    clear();
    const QStringList recent = GetMostRecentlyUsed();
    if (!recent.isEmpty()) {
        addItems(recent);
        insertSeparator(count());
    }
    addItems(clsFontMenuItem::FamilyNames(familiesSource() ? familiesSource()() : QFontDatabase::families()));
    // Rebuilding the rows leaves what the box showed.
    setCurrentIndex(-1);
    setEditText(shown);
}

// Recent rows come first, so a recent font is found at its recent row, not its place in the sorted
// list.
int cboFontComboBox::FindListItem(const QString& text) const
{
    for (int i = 0; i < count(); ++i) {
        // The separator row has no text of its own, so an empty text never matches it.
        if (itemData(i, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator"))
            continue;
        if (itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The row is chosen first because choosing a row replaces the edit text with the row's text.
// Setting the text afterwards keeps `text` exactly as given, casing included.
void cboFontComboBox::SetTextAndSelect(const QString& text)
{
    const QSignalBlocker blocker(this);
    setCurrentIndex(FindListItem(text));
    setEditText(text);
}

// An empty box puts the committed name back. A name equal ignoring case keeps the typed casing on
// screen. A name with no row needs a "Yes": committed "Arial" with "Foo" typed and "No" answered
// shows "Arial" again.
void cboFontComboBox::ProcessChange()
{
    const QString t = currentText().trimmed();
    if (t.isEmpty()) {
        SetTextAndSelect(m_sFont);
        return;
    }
    if (t.compare(m_sFont, Qt::CaseInsensitive) == 0)
        return;
    const QString old = m_sFont;
    m_sFont = t;
    if (FindListItem(t) >= 0) {
        OnFontChanged();
        return;
    }
    if (ShouldUseUnavailableFont()) {
        OnFontChanged();
    } else {
        m_sFont = old;
        SetTextAndSelect(old);
    }
}

// "No" is the action button and "Yes" the alternate one. Any result other than the alternate
// button counts as no.
bool cboFontComboBox::ShouldUseUnavailableFont()
{
    MessageDialogService::Request request;
    request.icon = MessageDialogService::Icon::Question;
    request.message = QStringLiteral("The font you selected is not available on your system. Would you like to use it anyway?");
    request.actionCaption = QStringLiteral("No");
    request.alternateCaption = QStringLiteral("Yes");
    request.alternateVisible = true;
    request.parent = window();
    return MessageDialogService::instance().ShowModal(request) == MessageDialogService::Button::Alternate;
}

// The recent list is updated before the signal, so handlers see the new font at its head.
void cboFontComboBox::OnFontChanged()
{
    AddMostRecentlyUsed(m_sFont);
    emit FontChanged();
}

// This compares case-sensitively while ProcessChange does not. "arial" typed over "Arial" takes
// the key, and ProcessChange then changes nothing.
bool cboFontComboBox::handleKey(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (currentText().trimmed() == m_sFont)
        return false;
    ProcessChange();
    return true;
}

