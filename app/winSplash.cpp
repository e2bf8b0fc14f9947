// The splash window.
#include "winSplash.h"

#include "AppInfo.h"
#include "AppPictures.h"
#include "LogoCanvas.h"
#include "EventGuard.h"

#include <QLabel>
#include <QMouseEvent>

namespace {
// Designed size of the window and its canvas, kept when there is no splash picture; the close
// timers' period in milliseconds.
constexpr int kDesignedWidth = 511;
constexpr int kDesignedHeight = 317;
constexpr int kClosePeriodMs = 3000;
} // namespace

// Paints the splash picture and takes the click that closes the splash.
class winSplash::Canvas : public LogoCanvas {
public:
    // The canvas asks the window for its picture each time it needs it, so the picture loaded
    // later by Event_Open shows without building the canvas again.
    Canvas(winSplash* window)
        : LogoCanvas(window, [window] { return window->m_nHd_pictLogo.get(); })
        , m_window(window)
    {
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Accepted so that the press is not passed on to the window; the close itself runs inside
        // EventGuard::run.
        event->accept();
        EventGuard::run([this] { m_window->close(); });
    }

private:
    winSplash* m_window;
};

winSplash::winSplash(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    resize(kDesignedWidth, kDesignedHeight);
    m_cvLogo = new Canvas(this);
    m_cvLogo->setGeometry(0, 0, kDesignedWidth, kDesignedHeight);

    m_lblCopyright = new QLabel(m_cvLogo);
    // Placed against the designed 511×317 canvas: its bottom edge at 277 + 20 = 297, which is 20
    // pixels above the canvas's bottom.
    m_lblCopyright->setGeometry(161, 277, 189, 20);
    m_lblCopyright->setAlignment(Qt::AlignCenter);
    m_lblCopyright->setAttribute(Qt::WA_TranslucentBackground);
    m_lblCopyright->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lblCopyright->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(8);
    m_lblCopyright->setFont(font);
    QPalette pal = m_lblCopyright->palette();
    pal.setColor(QPalette::WindowText, QColor(0x77, 0x75, 0x6F));
    m_lblCopyright->setPalette(pal);
    m_lblCopyright->setText(AppInfo::CopyrightText());

    // Whichever timer fires first turns itself off and closes the splash.
    for (Timer* timer : {&m_tmrClose, &m_tmrCloseAlternate}) {
        timer->setPeriod(kClosePeriodMs);
        timer->setAction([this, timer] {
            timer->setMode(Timer::Mode::Off);
            close();
        });
        // Both start repeating; Event_Open turns tmrClose into a single shot once the picture is
        // found.
        timer->setMode(Timer::Mode::Multiple);
    }
    Event_Open();
}

void winSplash::Event_Open()
{
    // Without the picture the window keeps its designed size and both timers keep repeating.
    m_nHd_pictLogo = AppPictures::Named(QStringLiteral("HBD_Splash"));
    if (!m_nHd_pictLogo)
        return;
    const int w = int(m_nHd_pictLogo->width());
    const int h = int(m_nHd_pictLogo->height());
    resize(w, h);
    m_cvLogo->setGeometry(0, 0, w, h);
    m_tmrClose.setMode(Timer::Mode::Single);
}

void winSplash::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The canvas follows all four edges; the label keeps its left and top and its distance to the bottom.
    m_cvLogo->setGeometry(0, 0, width(), height());
    // At the designed height of 317 the label gets 317 − 20 − 277 = 20 pixels; any height under
    // 297 gives 0 rather than a negative height.
    m_lblCopyright->setGeometry(161, 277, 189, std::max(0, height() - 20 - 277));
}

void winSplash::ShowModal()
{
    // exec() runs its own event loop, so the caller waits while a timer or a click closes the
    // dialog.
    exec();
}
