// The "Controls" page of the preferences dialog: for each of the twelve prompter actions the key and the
// mouse input it answers to. Every change reaches the bindings module (and so the settings) at once.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;

class ccPreferenceControls : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 597;
    static constexpr int kHeight = 419;
    static constexpr int kRows = 12;

    explicit ccPreferenceControls(QWidget* parent = nullptr);

    // Shows every action's present key and mouse input. Setting a popup's row here raises no change.
    void LoadKeys();

    // A key button was pressed: the key capture dialog opens, modal to the window holding the panel; its
    // answer is bound unless it was cancelled.
    void bbKey_Action(int row);
    // A mouse popup's row changed: the input is bound to that action (and taken from any other).
    void pmMouse_Change(int row);
    // "Defaults": every action gets its default key and mouse input back.
    void pbKeyDefaults_Action();

    QPushButton* bbKey(int row) const { return m_bbKey.at(size_t(row)); }
    QComboBox* pmMouse(int row) const { return m_pmMouse.at(size_t(row)); }
    QLabel* rowLabel(int row) const { return m_labels.at(size_t(row)); }
    QPushButton* pbKeyDefaults() const { return m_pbKeyDefaults; }

private:
    std::array<QPushButton*, kRows> m_bbKey{};
    std::array<QComboBox*, kRows> m_pmMouse{};
    std::array<QLabel*, kRows> m_labels{};
    QPushButton* m_pbKeyDefaults = nullptr;
};
