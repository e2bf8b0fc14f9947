// The floating list of completions that a formatted-text control shows next to its caret.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

class FormattedText;
class QListWidget;

// A frameless tool window owned by its control (deleted with it) and kept between requests. Its one list
// fills it. Choosing a row closes the pop-up and inserts the row's text after the prefix's length.
class FTAutoCompleteWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 150;
    static constexpr int kDesignHeight = 250;
    static constexpr int kMinimumWidth = 150;
    static constexpr int kMaximumWidth = 300;
    // Only the first options decide the width, so a long list costs no measuring.
    static constexpr int kMeasuredOptions = 100;

    explicit FTAutoCompleteWindow(FormattedText* ftc);

    // Fills the list with the options in order, selects the first row and sizes the window.
    virtual void Display(const QString& prefix, const std::vector<QString>& options);
    // Asks the owner for a fresh prefix and options: none closes the pop-up, otherwise they are shown.
    virtual void updateAutoComplete();
    // Chooses the row: closes the pop-up and inserts the option's rest after the prefix's length.
    virtual void chooseRow(int64_t row);
    // A key at the pop-up (Qt key code and its text): Tab and Return choose, Up and Down move, Escape
    // closes; any other key goes to the owner, and the list follows the word when the owner took it.
    // True when the key was handled here or by the owner.
    virtual bool keyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers);

    QListWidget* list() const { return lbOption; }
    QString prefix() const { return m_sPrefix; }
    int64_t rowHeight() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPointer<FormattedText> m_vuv;
    QString m_sPrefix;
    QListWidget* lbOption = nullptr;
    bool m_refilling = false; // the list is hidden while refilled, so losing the focus then closes nothing
};
