// The fit-to-time dialog.
#include "winTime.h"

#include "AppColors.h"
#include "CNumbersOnly.h"
#include "QRT.h"
#include "QRT_ccOKCancel.h"
#include "RuntimeException.h"
#include "clsPrompter.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {

// Labels are single-line, cannot be selected, and are vertically centred on top of the alignment
// given.
QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& geometry, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setWordWrap(false);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, AppColors::SelvaneOliveGreen().toQColor());
    label->setPalette(palette);
    return label;
}

// Number fields take the focus by tab or click, and show black text on white whatever the dialog's
// palette is.
CNumbersOnly* makeField(QWidget* parent, const QRect& geometry)
{
    auto* field = new CNumbersOnly(parent);
    field->setGeometry(geometry);
    field->setFocusPolicy(Qt::StrongFocus);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    field->setPalette(palette);
    return field;
}

} // namespace

winTime::winTime(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Time"));
    // A sheet: a titled dialog without close, minimise or maximise buttons, of one fixed size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, AppColors::SelvaneDialogBackgroundColor().toQColor());
    setPalette(palette);

    StaticText2 = makeLabel(this, QStringLiteral("Fit to Time Remaining"), QRect(20, 14, 215, 20), Qt::AlignLeft);
    QFont bold = StaticText2->font();
    bold.setBold(true);
    StaticText2->setFont(bold);
    StaticText3 = makeLabel(this, QStringLiteral("Time remaining:"), QRect(20, 46, 113, 20), Qt::AlignRight);
    stTimeRemaining = makeLabel(this, QStringLiteral("<time>"), QRect(145, 46, 143, 20), Qt::AlignLeft);
    // The formatted time is shown as plain text and is never read as rich text.
    stTimeRemaining->setTextFormat(Qt::PlainText);
    StaticText1 = makeLabel(this, QStringLiteral("Time (mm:ss):"), QRect(20, 78, 113, 20), Qt::AlignRight);
    efMinutes = makeField(this, QRect(145, 78, 53, 22));
    efSeconds = makeField(this, QRect(210, 78, 53, 22));
    // Tab moves from minutes to seconds.
    setTabOrder(efMinutes, efSeconds);

    QRT_ccOKCancel1 = new QRT_ccOKCancel(this);
    QRT_ccOKCancel1->setGeometry(169, 121, QRT_ccOKCancel::kWidth, QRT_ccOKCancel::kHeight);
    // The OK and Cancel buttons never take the focus, so the keyboard stays in the two fields.
    QRT_ccOKCancel1->OkButton()->setFocusPolicy(Qt::NoFocus);
    QRT_ccOKCancel1->CancelButton()->setFocusPolicy(Qt::NoFocus);
    connect(QRT_ccOKCancel1, &QRT_ccOKCancel::OKClicked, this, &winTime::QRT_ccOKCancel1_OKClicked);
    connect(QRT_ccOKCancel1, &QRT_ccOKCancel::CancelClicked, this, &winTime::QRT_ccOKCancel1_CancelClicked);
}

void winTime::Display(clsPrompter* prompter, QWidget* window)
{
    // The prompter passes through requireObject before it is used.
    const int64_t remaining = requireObject(prompter, "prompter")->TimeRemainingSec();
    stTimeRemaining->setText(QRT::FormatTime(remaining));
    // Integer division truncates toward zero and the remainder keeps the sign of the time.
    efMinutes->setText(QString::number(remaining / 60));
    // Example: 125 s fills 2 and 5, while −125 s fills −2 and −5.
    efMinutes->selectAll();
    efMinutes->setFocus();
    efSeconds->setText(QString::number(remaining % 60));
    // CloseFor finds this dialog again through m_oPrompter.
    m_oPrompter = prompter;
    m_wPrompter = window;
}

// open() returns at once. The dialog is window-modal over window and is deleted when it closes, so
// the pointer returned is good only until then.
winTime* winTime::OpenOver(QWidget* window, clsPrompter& prompter)
{
    auto* dialog = new winTime(window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->Display(&prompter, window);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    // The focus set before the window existed is given again now that it is shown.
    dialog->efMinutes->setFocus();
    return dialog;
}

void winTime::CloseFor(const clsPrompter* prompter)
{
    if (!prompter)
        return;
    // Every top-level fit-to-time dialog for this prompter is cancelled. Its prompter pointer is
    // cleared first, so it no longer refers to that prompter.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<winTime*>(w);
        if (dialog && dialog->m_oPrompter == prompter) {
            dialog->m_oPrompter = nullptr;
            dialog->QRT_ccOKCancel1_CancelClicked();
        }
    }
}

double winTime::FieldValue(const QString& text)
{
    // An optional sign, digits, then at most one separator and more digits; what follows is ignored.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?)(\\d*)(?:[.,](\\d*))?"));
    // Examples: "1,5" → 1.5, "-2" → −2, "+.5" → 0.5, " 3x" → 3, "." → 0, and "abc" → 0.
    const QRegularExpressionMatch m = number.match(text);
    const QString whole = m.captured(2);
    const QString fraction = m.captured(3);
    if (whole.isEmpty() && fraction.isEmpty())
        return 0;
    bool ok = false;
    const double value = QString(QStringLiteral("%1.%2"))
                             .arg(whole.isEmpty() ? QStringLiteral("0") : whole,
                                  fraction.isEmpty() ? QStringLiteral("0") : fraction)
                             .toDouble(&ok);
    if (!ok)
        return 0;
    return m.captured(1) == QLatin1String("-") ? -value : value;
}

// Minutes are turned into seconds and rounded, and then the seconds are added. For example, "1.5"
// and "10" give round(90) + 10 = 100, "0.01" and "0" give round(0.6) = 1, and "-1" and "30" give
// −30.
int64_t winTime::TotalSeconds(const QString& minutes, const QString& seconds)
{
    // std::round takes a half away from zero.
    const double total = std::round(FieldValue(minutes) * 60) + FieldValue(seconds);
    // A number too large for an integer is held at its end of the range rather than converted.
    constexpr double limit = 9.2e18;
    // A total that is not a number gives 0.
    if (std::isnan(total))
        return 0;
    if (total >= limit)
        return std::numeric_limits<int64_t>::max();
    if (total <= -limit)
        return std::numeric_limits<int64_t>::min();
    // Any fraction left over from the seconds field is cut toward zero, so 62.7 becomes 62.
    return int64_t(std::trunc(total));
}

void winTime::QRT_ccOKCancel1_OKClicked()
{
    // iTimeSec keeps the entered total even when the check below rejects it.
    iTimeSec = TotalSeconds(efMinutes->text(), efSeconds->text());
    // Any total below 1 second is refused, including empty fields, 0 and negatives. The dialog
    // stays open with the minutes selected again.
    if (iTimeSec < 1) {
        QRT::Alert(1, QStringLiteral("Please enter a value for the time"), QString(), QStringLiteral("OK"), QString(),
                   QString());
        efMinutes->setFocus();
        efMinutes->selectAll();
        return;
    }
    clsPrompter& prompter = *requireObject(m_oPrompter, "prompter");
    if (!prompter.FitSpeedToTimeRemaining(iTimeSec)) {
        // The speed is at its fastest now, and the time box would show a time other than the one asked for.
        const QString asked = QRT::FormatTime(iTimeSec);
        // This is read after the fit attempt, so it reports the remaining time at the speed just
        // set.
        const QString fastest = QRT::FormatTime(prompter.TimeRemainingSec());
        QRT::Alert(2, QStringLiteral("The time %1 cannot be reached, even at the fastest speed.").arg(asked),
                   QStringLiteral("The speed is set to the fastest: the rest of the script takes %1.").arg(fastest),
                   QStringLiteral("OK"), QString(), QString());
    }
    // The dialog closes as accepted even after the warning above. Since OpenOver sets
    // delete-on-close, it is then deleted.
    accept();
}

void winTime::QRT_ccOKCancel1_CancelClicked()
{
    // This calls QDialog::reject directly, because calling reject() would come back through the
    // override below.
    QDialog::reject();
}

// Escape and the window's own close take the same path as the Cancel button.
void winTime::reject()
{
    QRT_ccOKCancel1_CancelClicked();
}
