// The markup colour dialog.
#include "winScriptMarkupColor.h"

#include "AppColors.h"
#include "ColorButtonHB.h"
#include "mPreferences.h"
#include "QRT_ccOKCancel.h"
#include "clsMacColorPicker.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {
// The same tags go to the colour panel and are matched in UpdateColor, so swatch n and tag "Color
// #n" must stay paired.
QString tagOf(int swatch)
{
    return QStringLiteral("Color #") + QString::number(swatch);
}
} // namespace

winScriptMarkupColor::winScriptMarkupColor(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Markup Colors"));
    setModal(true);
    setFixedSize(420, 132);

    m_pbDefaults = new QPushButton(QStringLiteral("Defaults"), this);
    m_pbDefaults->setGeometry(20, 92, 80, 20);
    m_pbDefaults->setAutoDefault(false);
    connect(m_pbDefaults, &QPushButton::clicked, this, [this] { pbDefaults_Action(); });

    // Two columns of two swatches; swatch i (0-based) edits colour i+1, so the right column holds
    // colours 3 and 4.
    const QPoint swatches[4] = {{20, 14}, {20, 48}, {182, 14}, {182, 48}};
    for (int i = 0; i < 4; ++i) {
        auto* swatch = new ColorButtonHB(this);
        swatch->setGeometry(swatches[i].x(), swatches[i].y(), 22, 22);
        connect(swatch, &ColorButtonHB::Action, this, [this, i] { cvColor_Action(i + 1); });
        m_cvColor[size_t(i)] = swatch;
    }
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(tagOf(i + 1), this);
        // Each label sits 34 pixels to the right of its swatch.
        label->setGeometry(swatches[i].x() + 34, swatches[i].y(), 100, 20);
        m_labels[size_t(i)] = label;
    }
    m_okCancel = new QRT_ccOKCancel(this);
    m_okCancel->setGeometry(228, 92, QRT_ccOKCancel::kWidth, QRT_ccOKCancel::kHeight);
    connect(m_okCancel, &QRT_ccOKCancel::OKClicked, this, [this] { OkAction(); });
    connect(m_okCancel, &QRT_ccOKCancel::CancelClicked, this, [this] { CancelAction(); });

    // These are working copies; edits change only them until OK writes them back.
    cMarkup1 = mPreferences::MarkupColor(1);
    cMarkup2 = mPreferences::MarkupColor(2);
    cMarkup3 = mPreferences::MarkupColor(3);
    cMarkup4 = mPreferences::MarkupColor(4);
    SetColorIcons();
}

Color& winScriptMarkupColor::markup(int swatch)
{
    // Numbers 1 to 3 select their own field; any other number, including 0 or 5, selects cMarkup4.
    // For that reason callers keep to 1..4.
    switch (swatch) {
    case 1:
        return cMarkup1;
    case 2:
        return cMarkup2;
    case 3:
        return cMarkup3;
    default:
        return cMarkup4;
    }
}

void winScriptMarkupColor::SetColorIcons()
{
    for (int i = 1; i <= 4; ++i)
        cvColor(i)->setButtonColor(markup(i));
}

void winScriptMarkupColor::UpdateColor(const QString& tag, Color c)
{
    for (int i = 1; i <= 4; ++i)
        if (tag == tagOf(i))
            markup(i) = c;
    // The swatches are repainted even when the tag matched nothing.
    SetColorIcons();
}

void winScriptMarkupColor::cvColor_Action(int swatch)
{
    // An out-of-range swatch or an absent colour panel does nothing.
    if (swatch < 1 || swatch > 4 || AppColors::MacColorPicker == nullptr)
        return;
    QPointer<winScriptMarkupColor> self(this);
    AppColors::MacColorPicker->ShowColorPicker(
        this, tagOf(swatch), markup(swatch),
        [self](const QString& tag, Color c) {
            // The panel outlives the dialog; a late report finds nothing to change.
            if (self != nullptr)
                self->UpdateColor(tag, c);
        },
        QString(), false);
}

void winScriptMarkupColor::pbDefaults_Action()
{
    // Only the working copies change, so Cancel after Defaults keeps the stored colours.
    cMarkup1 = AppColors::MarkupColor1();
    cMarkup2 = AppColors::MarkupColor2();
    cMarkup3 = AppColors::MarkupColor3();
    cMarkup4 = AppColors::MarkupColor4();
    SetColorIcons();
}

void winScriptMarkupColor::OkAction()
{
    // All four colours are stored before the dialog is accepted.
    for (int i = 1; i <= 4; ++i)
        mPreferences::setMarkupColor(i, markup(i));
    Cancelled = false;
    accept();
}

void winScriptMarkupColor::CancelAction()
{
    reject();
}

void winScriptMarkupColor::reject()
{
    // Escape leaves the dialog as Cancel does.
    Cancelled = true;
    QDialog::reject();
}

void winScriptMarkupColor::done(int result)
{
    // Every way out, whether OK, Cancel or Escape, passes through done, so the colour panel is
    // closed with the dialog.
    if (AppColors::MacColorPicker != nullptr)
        AppColors::MacColorPicker->CloseColorPicker();
    QDialog::done(result);
}

void winScriptMarkupColor::closeEvent(QCloseEvent* event)
{
    // No close box: only OK and Cancel leave the dialog.
    event->ignore();
}
