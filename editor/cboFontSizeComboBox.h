// The editable font-size box of the editor's toolbar: digits only, nine fixed sizes, and a size is
// committed when the user presses Return, chooses a row or leaves the box.
#pragma once

#include "CommittingComboBox.h"

#include <cstdint>

class cboFontSizeComboBox : public CommittingComboBox {
    Q_OBJECT
public:
    // The largest size the box commits; larger ones count as no size at all.
    static constexpr int64_t kMaxFontSize = 1600;

    explicit cboFontSizeComboBox(QWidget* parent = nullptr);

    // The committed size in points, 0 before any. Setting it shows the size and raises nothing.
    int64_t FontSize() const { return m_iFontSize; }
    void setFontSize(int64_t size);

    // The first row whose text equals `text`, else -1.
    int FindListItem(const QString& text) const;
    // Chooses the row of `text` (none when it has no row), then shows `text`.
    virtual void SetTextAndSelect(const QString& text);
    // Commits what the box shows: no size (0) puts "0" in the box and keeps the committed size.
    void ProcessChange();

    // The whole size a text spells: 0 for an empty text, one that is no number, or one above kMaxFontSize
    // or past the integer range.
    static int64_t sizeOfText(const QString& text);

signals:
    // The user committed another size.
    void FontSizeChanged();

protected:
    bool handleKey(QKeyEvent* event) override;
    bool showsUncommittedText() const override { return sizeOfText(currentText()) != m_iFontSize; }
    void commit() override { ProcessChange(); }

private:

    int64_t m_iFontSize = 0;
};
