// The editable font-name box of the editor's toolbar and the preferences dialog: the five most recently
// committed fonts head its list, and a name that is not installed is used only when the user agrees.
#pragma once

#include "CommittingComboBox.h"

#include <QStringList>
#include <functional>

class cboFontComboBox : public CommittingComboBox {
    Q_OBJECT
public:
    // Builds the rows at once (the box's opening).
    explicit cboFontComboBox(QWidget* parent = nullptr);

    // The committed font name. Setting it shows the name (choosing its row when there is one) and raises
    // nothing; a name that differs only in letter case changes nothing.
    QString Font() const { return m_sFont; }
    void setFont(const QString& name);
    // The widget's own drawing font stays reachable beside the committed name.
    using QComboBox::setFont;

    // The recent fonts stored under "FontMRU_1".."FontMRU_5", newest first, empty values left out.
    static QStringList GetMostRecentlyUsed();
    // Puts `name` at the front of the recent list (at most five) and rebuilds the rows; nothing when it is
    // first already.
    void AddMostRecentlyUsed(const QString& name);
    // The recent fonts, a separator, then every installed font sorted, letter case ignored, without
    // neighbours that differ only in case.
    void InitFontList();
    // The first row whose text equals `text` ignoring case, else -1.
    int FindListItem(const QString& text) const;
    // Chooses the row of `text` (none when it has no row), then shows `text`.
    void SetTextAndSelect(const QString& text);
    // Commits what the box shows.
    void ProcessChange();
    // Asks whether to use a font that is not installed; true for "Yes".
    virtual bool ShouldUseUnavailableFont();

    // The installed font names the list is built from; the system's font list unless replaced (tests).
    static void setFontFamiliesSource(std::function<QStringList()> source);

signals:
    // The user committed another font.
    void FontChanged();

protected:
    // Return or Enter with a changed name commits it; true when the key was taken.
    bool handleKey(QKeyEvent* event) override;
    bool showsUncommittedText() const override { return currentText().trimmed() != m_sFont; }
    void commit() override { ProcessChange(); }

private:
    void OnFontChanged();

    QString m_sFont;
};
