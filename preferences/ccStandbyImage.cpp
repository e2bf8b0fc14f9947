// The standby picture page.
#include "ccStandbyImage.h"

#include "EventGuard.h"
#include "FileDialogService.h"
#include "FileType.h"
#include "ImageFileTypes.h"
#include "Picture.h"
#include "PictureResources.h"
#include "ScreenHB.h"
#include "Text.h"
#include "mPreferences.h"
#include "mPrompter.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <cmath>

namespace {

// The preview: the panel's picture scaled to fit, centred and framed.
class StandbyPreview : public QWidget {
public:
    // The preview keeps a plain pointer to its panel, which is also its parent, so the panel
    // outlives it.
    explicit StandbyPreview(ccStandbyImage* panel)
        : QWidget(panel)
        , m_panel(panel)
    {
        // With a translucent background, the area around the scaled picture shows the panel
        // beneath.
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        EventGuard::run([this] {
            // The picture is fetched from the panel on every paint, so calling update() after any
            // change of picture or checkbox is all a redraw needs.
            const std::shared_ptr<Picture> picture = m_panel->PreviewPicture();
            if (!picture || picture->isNull())
                return;
            const QRectF at = ccStandbyImage::PreviewRect(picture->width(), picture->height(), width(), height());
            QPainter painter(this);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(at, picture->image());
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(at);
        });
    }

private:
    ccStandbyImage* m_panel;
};

} // namespace

ccStandbyImage::ccStandbyImage(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(kWidth, kHeight);

    chkStandby = new QCheckBox(QStringLiteral("Use Custom Standby Image"), this);
    chkStandby->setGeometry(8, 0, 274, 20);

    cvsImage = new StandbyPreview(this);
    cvsImage->setGeometry(8, 29, 597, 293);

    pbStandbySelect = new QPushButton(QStringLiteral("Select"), this);
    pbStandbySelect->setGeometry(8, 334, 80, 20);
    pbStandbySelect->setAutoDefault(false);

    lblStandbyName = new QLabel(QString(), this);
    lblStandbyName->setGeometry(100, 334, 505, 20);

    lblHint = new QLabel(this);
    lblHint->setGeometry(8, 366, 597, 38);
    lblHint->setWordWrap(true);
    lblHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The hint uses an 11-pixel font and grey in all three colour groups, so it stays grey when
    // the window is inactive or disabled.
    QFont small = lblHint->font();
    small.setPixelSize(11);
    lblHint->setFont(small);
    QPalette grey = lblHint->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        grey.setColor(group, QPalette::WindowText, QColor(0x6C, 0x6C, 0x6C));
    lblHint->setPalette(grey);

    // Calls to setChecked in Load and in chkStandby_Action also run this handler whenever the
    // state actually changes.
    connect(chkStandby, &QCheckBox::toggled, this, [this] { EventGuard::run([this] { chkStandby_Action(); }); });
    connect(pbStandbySelect, &QPushButton::clicked, this,
            [this] { EventGuard::run([this] { pbStandbySelect_Action(); }); });
}

void ccStandbyImage::Load()
{
    // The image is dropped first, so stored data that is missing or fails to decode leaves no
    // earlier picture behind.
    pCurrentCustomImage.reset();
    pCurrentCustomImageName = mPreferences::CustomStandbyImageName();
    const QByteArray bytes = Text::fromBase64(mPreferences::CustomStandbyImageData().toLatin1());
    if (!bytes.isEmpty())
        pCurrentCustomImage = Picture::fromData(bytes);
    // Without a usable picture, the stored use flag is ignored: the box is unchecked and the name
    // cleared. Because the box is checked only when a picture exists, the toggled handler that
    // setChecked runs never opens the file dialog from here.
    if (pCurrentCustomImage) {
        chkStandby->setChecked(mPreferences::CustomStandbyImageUse());
    } else {
        pCurrentCustomImageName.clear();
        chkStandby->setChecked(false);
    }
    lblStandbyName->setText(NameText());
    pbStandbySelect->setEnabled(chkStandby->isChecked());
    cvsImage->update();

    // The second line stays empty when the screens cannot be found or the talent screen index
    // names no screen.
    QString screenLine;
    int64_t operatorScreen = 0;
    int64_t talentScreen = 0;
    if (mPrompter::FindScreens(window(), operatorScreen, talentScreen)) {
        if (const std::shared_ptr<ScreenHB> screen = ScreenHB::GetScreenByIndex(talentScreen))
            screenLine = QStringLiteral("Your second screen is currently: [%1 x %2]")
                             .arg(screen->Width())
                             .arg(screen->Height());
    }
    lblHint->setText(
        QStringLiteral("For best results select an image the same size or aspect ratio as your second screen.\n")
        + screenLine);
}

void ccStandbyImage::Save()
{
    if (chkStandby->isChecked() && pCurrentCustomImage) {
        mPreferences::setCustomStandbyImageUse(true);
        mPreferences::setCustomStandbyImageName(pCurrentCustomImageName);
        // Whatever format was chosen, the picture is stored re-encoded as PNG, in base64 text.
        mPreferences::setCustomStandbyImageData(QString::fromLatin1(Text::toBase64(pCurrentCustomImage->toPNG(), true)));
    } else {
        // An unchecked box clears all three settings, so a picture still held in memory is not
        // kept at save.
        mPreferences::setCustomStandbyImageUse(false);
        mPreferences::setCustomStandbyImageName(QString());
        mPreferences::setCustomStandbyImageData(QString());
    }
}

bool ccStandbyImage::SelectImage()
{
    ImageFileTypes::_Initialize();
    FileDialogService::Request request;
    request.mode = FileDialogService::Mode::Open;
    request.filters = FileTypeRegistry::instance().nameFilters(ImageFileTypes::All());
    request.parent = window();
    const QString path = FileDialogService::instance().ShowModal(request);
    // An empty path, such as when the dialog is cancelled, or a path that is not a regular file
    // answers false and keeps the current picture and name.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QFile file(path);
    // A picture file larger than the largest picture could ever be is not read into memory.
    constexpr qint64 kMaxFileBytes = 256LL * 1024 * 1024;
    // The size is checked before the file is opened. An unreadable or undecodable file also
    // answers false with nothing changed.
    if (file.size() > kMaxFileBytes || !file.open(QIODevice::ReadOnly))
        return false;
    std::shared_ptr<Picture> picture = Picture::fromData(file.readAll());
    if (!picture || picture->isNull())
        return false;
    // The picture and the name change together, and only after the picture has decoded.
    pCurrentCustomImage = std::move(picture);
    pCurrentCustomImageName = QFileInfo(path).fileName();
    return true;
}

void ccStandbyImage::chkStandby_Action()
{
    // Unchecking keeps the picture in memory, so checking the box again shows it without asking
    // for a file.
    if (!chkStandby->isChecked()) {
        pbStandbySelect->setEnabled(false);
        cvsImage->update();
        return;
    }
    if (pCurrentCustomImage) {
        pbStandbySelect->setEnabled(true);
        cvsImage->update();
        return;
    }
    if (SelectImage()) {
        lblStandbyName->setText(NameText());
        pbStandbySelect->setEnabled(true);
        cvsImage->update();
    } else {
        // Unchecking here raises toggled again, which runs the first branch and disables Select.
        chkStandby->setChecked(false);
    }
}

void ccStandbyImage::pbStandbySelect_Action()
{
    if (!SelectImage())
        return;
    lblStandbyName->setText(NameText());
    cvsImage->update();
}

QString ccStandbyImage::NameText() const
{
    // Without a picture, the name alone is shown, which Load has cleared to empty. With a picture
    // it reads, for example, "sunset.png [1920 x 1080]".
    if (!pCurrentCustomImage)
        return pCurrentCustomImageName;
    return pCurrentCustomImageName
           + QStringLiteral(" [%1 x %2]").arg(pCurrentCustomImage->width()).arg(pCurrentCustomImage->height());
}

QRectF ccStandbyImage::PreviewRect(int64_t pictureWidth, int64_t pictureHeight, double areaWidth, double areaHeight)
{
    // A picture without two positive sides gets an empty rectangle.
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return {};
    // The picture first takes the full width; if the height that gives is too tall, it takes the
    // full height instead. For 1920 x 1080 in a 597 x 293 area: the ratio is 1.778, and h = 336
    // exceeds 293, so h = 293 and w = round(520.9) = 521. The rectangle is centred at x = 298.5 -
    // 260.5 = 38, y = 0.
    const double ratio = double(pictureWidth) / double(pictureHeight);
    int64_t w = int64_t(areaWidth);
    int64_t h = std::llround(double(w) / ratio);
    if (double(h) > areaHeight) {
        h = int64_t(areaHeight);
        w = std::llround(double(h) * ratio);
    }
    const double x = areaWidth / 2.0 - double(w) / 2.0;
    const double y = areaHeight / 2.0 - double(h) / 2.0;
    return QRectF(x, y, double(w), double(h));
}

std::shared_ptr<Picture> ccStandbyImage::PreviewPicture() const
{
    // When unchecked, the preview shows whatever PROMPT_StandbyScreen answers rather than the
    // custom picture.
    if (chkStandby->isChecked())
        return pCurrentCustomImage;
    return PROMPT_StandbyScreen();
}
