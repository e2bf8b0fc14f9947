// The modal dialog in which the user edits the four markup colours: each swatch opens the colour panel,
// Defaults brings back the program's colours, and only OK stores them as "Markup1".."Markup4".
#pragma once

#include "Color.h"

#include <QDialog>
#include <array>

class ColorButtonHB;
class QLabel;
class QPushButton;
class QRT_ccOKCancel;

class winScriptMarkupColor : public QDialog {
    Q_OBJECT
public:
    // Opens with the stored colours (the program's defaults where none is stored).
    explicit winScriptMarkupColor(QWidget* parent = nullptr);

    // The four colours being edited.
    Color cMarkup1, cMarkup2, cMarkup3, cMarkup4;
    // True when the dialog was left through Cancel.
    bool Cancelled = false;

    // The colour panel's report: "Color #1".."Color #4" set that colour; any other tag sets nothing.
    void UpdateColor(const QString& tag, Color c);
    void cvColor_Action(int swatch);
    void pbDefaults_Action();
    void OkAction();
    void CancelAction();
    // Shows the four colours on the swatches.
    void SetColorIcons();

    ColorButtonHB* cvColor(int swatch) const { return m_cvColor.at(size_t(swatch - 1)); }
    QPushButton* pbDefaults() const { return m_pbDefaults; }
    QRT_ccOKCancel* okCancel() const { return m_okCancel; }

    void reject() override;

protected:
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Color& markup(int swatch);

    QPushButton* m_pbDefaults = nullptr;
    std::array<ColorButtonHB*, 4> m_cvColor{};
    std::array<QLabel*, 4> m_labels{};
    QRT_ccOKCancel* m_okCancel = nullptr;
};
