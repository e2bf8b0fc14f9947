// The editable boxes of the editor's toolbar whose text is committed, not merely typed: Return (as the
// subclass's key filter decides), a chosen row, or leaving the box with a changed text commits it.
#pragma once

#include <QComboBox>

class CommittingComboBox : public QComboBox {
public:
    explicit CommittingComboBox(QWidget* parent = nullptr);

protected:
    // The key filter of the box and its line edit: true when the key was taken (committed or swallowed).
    virtual bool handleKey(QKeyEvent* event) = 0;
    // True when what the box shows differs from what is committed.
    virtual bool showsUncommittedText() const = 0;
    // Commits what the box shows.
    virtual void commit() = 0;

    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
