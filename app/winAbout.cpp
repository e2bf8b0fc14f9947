// The About window.
#include "winAbout.h"

#include "App.h"
#include "AppInfo.h"
#include "AppPictures.h"
#include "LogoCanvas.h"
#include "EventGuard.h"
#include "QRT.h"
#include "QRT_Debug_Additions.h"
#include "RuntimeException.h"

#include <QLabel>
#include <QPushButton>

// There is at most one About window at a time. The window deletes itself on close, which turns
// this pointer null, and Instance then builds a new one.
QPointer<winAbout> winAbout::s_instance;

namespace {

// These are the window's size before the picture is known; open_NewHiDPI resizes the window to fit
// the picture.
constexpr int kDesignedWidth = 489;
constexpr int kDesignedHeight = 378;
// The copyright line keeps this distance between its top and the window's bottom edge.
constexpr int kCopyrightFromBottom = kDesignedHeight - 286;

// The labels are drawn over the picture: transparent, unfilled, centred on one line and not
// selectable, so the picture shows around the text. The pixel size keeps the text the same size
// whatever the screen's resolution.
QLabel* makeLabel(QWidget* parent, const QRect& geometry, int pixelSize, QRgb colour)
{
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(false);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(pixelSize);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(colour));
    label->setPalette(pal);
    return label;
}

} // namespace


winAbout* winAbout::Instance()
{
    if (s_instance)
        return s_instance;
    // Event_Open runs only when the window is created. Asking again while the window exists reuses
    // it as it is.
    s_instance = new winAbout();
    s_instance->Event_Open();
    return s_instance;
}

void winAbout::ShowAbout()
{
    winAbout* window = Instance();
    // For a window that already exists, raising and activating it brings it to the front instead
    // of opening a second one.
    window->show();
    window->raise();
    window->activateWindow();
}

winAbout::winAbout()
    : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    // Deleting the window on close is what empties s_instance.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About "));
    setFixedSize(kDesignedWidth, kDesignedHeight);

    // The About picture at its natural size.
    m_canvas = new LogoCanvas(this, [this] { return m_nHd_pictLogo.get(); });
    // This is the designed size; open_NewHiDPI replaces it with the picture's size.
    m_canvas->setGeometry(0, 0, 489, 326);
    m_lblVersion = makeLabel(m_canvas, QRect(129, 26, 245, 20), 10, qRgb(0xE2, 0xDF, 0xD6));
    m_lblVersion->setText(QStringLiteral("Version ") + AppInfo::ShortVersionText());
    // Only the x position and the size of this label last; open_NewHiDPI moves it vertically to a
    // fixed distance above the bottom edge.
    m_lblCopyright = makeLabel(m_canvas, QRect(158, 286, 202, 20), 8, qRgb(0x77, 0x75, 0x6F));
    m_lblCopyright->setText(AppInfo::CopyrightText());

    auto button = [this](const QString& caption, const QRect& geometry) {
        auto* b = new QPushButton(caption, this);
        QFont font = b->font();
        font.setItalic(true);
        font.setPixelSize(11);
        b->setFont(font);
        b->setGeometry(geometry);
        return b;
    };
    // The five buttons are created here, but Event_Open hides all of them.
    m_btnDebugFailTest = button(QStringLiteral("Fail"), QRect(13, 338, 41, 20));
    m_btnProfileOn = button(QStringLiteral("+Profile"), QRect(66, 339, 56, 20));
    m_btnProfileOff = button(QStringLiteral("-Profile"), QRect(134, 339, 53, 20));
    m_btnResetPrefs = button(QStringLiteral("Reset Prefs"), QRect(199, 339, 77, 20));
    m_btnUpdate = button(QStringLiteral("Update"), QRect(288, 339, 53, 20));
    connect(m_btnDebugFailTest, &QPushButton::clicked, this, [] {
        EventGuard::run([] { QRT_Debug_Additions::FailMsg(QStringLiteral("Forced test fail from About box in debug mode.")); });
    });
    // The forced first-run reset, saved at once; without an application object there is nothing to reset.
    connect(m_btnResetPrefs, &QPushButton::clicked, this, [] {
        EventGuard::run([] {
            if (App* app = App::instance())
                app->ResetPreferencesForOV6(true);
        });
    });
    // The profiling and update buttons do nothing here.
}

QList<QPushButton*> winAbout::diagnosticButtons() const
{
    // The order matches the order in which the buttons are created and placed from left to right.
    return {m_btnDebugFailTest, m_btnProfileOn, m_btnProfileOff, m_btnResetPrefs, m_btnUpdate};
}

void winAbout::Event_Open()
{
    m_btnProfileOn->hide();
    m_btnProfileOff->hide();
    m_btnDebugFailTest->hide();
    m_btnResetPrefs->hide();
    m_btnUpdate->hide();
    // The title set in the constructor is replaced here with the long version.
    setWindowTitle(QStringLiteral("About ") + AppInfo::LongVersion());
    open_NewHiDPI();
}

void winAbout::open_NewHiDPI()
{
    m_nHd_pictLogo = AppPictures::Named(QStringLiteral("HBD_About"));
    // The picture, not the designed constants, decides the window's size.
    const Picture& picture = *requireObject(m_nHd_pictLogo, "About picture");
    const int w = int(picture.width());
    const int h = int(picture.height());
    setFixedSize(w, h + 50);
    m_canvas->setGeometry(0, 0, w, h);
    // Anchored to the left and bottom edges.
    const QRect copyright = m_lblCopyright->geometry();
    m_lblCopyright->move(copyright.x(), h + 50 - kCopyrightFromBottom);
    QRT::PositionOnScreen(this, 0.5, 0.25);
}
