// A one-line text field that takes only what makes up a number from the keyboard: digits, minus signs,
// one decimal separator (comma or period) and the editing keys.
#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>

// Only typed keys are filtered; text set by the program, pasted or dropped arrives unexamined.
class CNumbersOnly : public QLineEdit {
    Q_OBJECT
public:
    explicit CNumbersOnly(QWidget* parent = nullptr);

    // Kept for the layouts that place the field; the key filter does not consult them.
    bool SeparatorIsComma = false;
    bool SeparatorIsDot = false;

    // The host's own key handler, asked first with each typed key: answering true consumes the key
    // before the filter looks at it.
    std::function<bool(const QString& key)> KeyDown;

    // Whether the typed `key` is consumed (true) or handled by the field as usual (false).
    virtual bool Event_KeyDown(const QString& key);
    // Whether the field's whole text already holds a separator, "," or ".".
    virtual bool CheckIfTawice();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
