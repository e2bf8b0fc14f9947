// The standby picture page: choosing, storing and loading the picture, hostile stored data, the preview's
// placement and the hint naming the second screen.
#include "ccStandbyImage.h"

#include "Picture.h"
#include "PictureResources.h"
#include "PreferencesTestSupport.h"
#include "QRT_ccOKCancel.h"
#include "Text.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>

using namespace preferencestest;

namespace {

// The fixture adds a temporary directory that is removed with the fixture. Each test writes the
// pictures it hands to the scripted file dialog there. The constructor fails the test if the
// directory could not be made.
struct StandbyTest : DialogFixture {
    StandbyTest() { EXPECT_TRUE(dir.isValid()); }

    // Writes a picture of w × h pixels filled with one colour, in the given format, and returns
    // its path for the scripted file dialog to answer with. The preview test checks for that same
    // colour, 200, 30, 30, at the preview's centre.
    QString writePicture(const QString& name, int w, int h, const char* format)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(QColor(200, 30, 30));
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    static void clickOk(winPreferences& d) { QTest::mouseClick(d.QRT_ccOKCancel1->OkButton(), Qt::LeftButton); }
    // Clicks 6 pixels in from the left edge at half the height, instead of at the widget's centre.
    // On a check box that is where the indicator is drawn, whatever the width of its label.
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2)); }

    QTemporaryDir dir;
};

// The CRC-32 that PNG chunks carry. It starts from all ones, folds each byte in low bit first over
// eight shifts, and inverts the result at the end. `0u - (crc & 1u)` is all ones when the low bit
// is set and zero otherwise, so the mask selects whether the constant is XORed in without a
// branch.
uint32_t crc32(const QByteArray& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= uint8_t(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Builds one PNG chunk: a 4-byte big-endian length of the data alone, then the type and the data,
// then a big-endian CRC over type plus data. The length is not covered by the CRC. An empty IEND
// chunk comes out as 12 bytes: length 0, the four type letters, and the CRC.
QByteArray chunk(const char* type, const QByteArray& data)
{
    QByteArray body = QByteArray(type) + data;
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), out.data());
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32(body), crc.data());
    return out + body + crc;
}

// A well-formed PNG header that declares a picture far beyond any limit, with no pixels behind it.
QByteArray hugePngHeader()
{
    // An IHDR body is 13 bytes: width and height as big-endian 32-bit values, then bit depth,
    // colour type, and three zero bytes for compression, filter and interlace. With 100000 ×
    // 100000 declared and no data chunk after the header, the stored picture can only be judged
    // from the header.
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(100000, ihdr.data());
    qToBigEndian<quint32>(100000, ihdr.data() + 4);
    ihdr[8] = 8; // bit depth
    ihdr[9] = 2; // colour type: RGB
    // The standard 8-byte PNG signature comes first, so the bytes are read as a PNG and reach the
    // header check.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IEND", QByteArray());
}

// The placement scales the picture by the smaller of the two ratios, rounds to whole pixels and
// centres it. For 1920 × 1080 in 597 × 293, height limits the scale at 293/1080: the width becomes
// 520.9, so 521, and x is (597 − 521) / 2 = 38. For 3000 × 600, width limits at 597/3000: the
// height becomes 119.4, so 119, and y is (293 − 119) / 2 = 87. A picture with zero width gets an
// empty rectangle.
TEST(StandbyPreview, ThePictureFitsTheAreaKeepingItsProportionsCentred)
{
    struct Case {
        int w, h;
        QRectF at;
    };
    const Case cases[] = {
        {1920, 1080, QRectF(38, 0, 521, 293)},
        {3000, 600, QRectF(0, 87, 597, 119)},
        {597, 293, QRectF(0, 0, 597, 293)},
        {10, 1000, QRectF(297, 0, 3, 293)},
        {0, 100, QRectF()},
    };
    // The streamed size names the failing case in the test output.
    for (const Case& c : cases)
        EXPECT_EQ(ccStandbyImage::PreviewRect(c.w, c.h, 597, 293), c.at) << c.w << " x " << c.h;
}

// Given a chosen JPEG, when OK commits, then it is stored as PNG in Base64 lines of 76 characters under
// its own name, and the next opening shows it ticked with its size.
TEST_F(StandbyTest, AChosenPictureIsStoredAsPngUnderItsNameAndLoadsAgain)
{
    // The scripted file dialog answers the next file request with this JPEG's path.
    files->enqueue(writePicture("photo.jpg", 1920, 1080, "JPG"));
    {
        winPreferences d;
        d.Display();
        d.tbPrefs->setCurrentIndex(4);
        d.show();
        ccStandbyImage* panel = d.oStandbyImage;
        // Before the box is ticked, selecting is off and the preview shows the built-in standby
        // picture.
        EXPECT_FALSE(panel->pbStandbySelect->isEnabled());
        EXPECT_EQ(panel->PreviewPicture(), PROMPT_StandbyScreen());
        // Ticking with no picture held asks for a file at once. The scripted service records each
        // request, so its filters can be checked for both formats.
        click(panel->chkStandby);
        ASSERT_EQ(files->requests().size(), 1u);
        const QString filters = files->requests()[0].filters.join(' ');
        EXPECT_TRUE(filters.contains("*.jpg") && filters.contains("*.png")) << filters.toStdString();
        EXPECT_TRUE(panel->chkStandby->isChecked());
        EXPECT_TRUE(panel->pbStandbySelect->isEnabled());
        EXPECT_EQ(panel->lblStandbyName->text(), "photo.jpg [1920 x 1080]");
        EXPECT_EQ(panel->PreviewPicture(), panel->pCurrentCustomImage);
        // OK commits here, and the dialog is destroyed when the block ends, before the store is
        // read.
        clickOk(d);
    }
    EXPECT_TRUE(storedBool("CustomStandbyImageUse"));
    EXPECT_EQ(QRT_Preferences::StringValue("CustomStandbyImageName", ""), "photo.jpg");
    const QString data = QRT_Preferences::StringValue("CustomStandbyImageData", "");
    // The stored text is split on any run of CR and LF. Requiring more than two lines means at
    // least two full 76-character lines are checked; the last line may be shorter.
    const QStringList lines = data.split(QRegularExpression("[\r\n]+"), Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 2);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        ASSERT_EQ(lines[i].size(), 76);
    // Decoding the whole stored text, line breaks included, must give a PNG. So the chosen JPEG
    // was re-encoded, not stored as it was.
    const QByteArray png = Text::fromBase64(data.toLatin1());
    EXPECT_TRUE(png.startsWith("\x89PNG"));

    // A second dialog loads only from the store the first one wrote.
    winPreferences d;
    d.Display();
    ccStandbyImage* panel = d.oStandbyImage;
    EXPECT_TRUE(panel->chkStandby->isChecked());
    EXPECT_TRUE(panel->pbStandbySelect->isEnabled());
    EXPECT_EQ(panel->lblStandbyName->text(), "photo.jpg [1920 x 1080]");
    EXPECT_TRUE(files->requests().size() == 1u) << "loading never asks for a file";
    d.show();
    // Unticking disables selecting, and ticking again reuses the held picture without a new file
    // request. The third click unticks once more, so the OK below commits "no picture".
    click(panel->chkStandby);
    EXPECT_FALSE(panel->pbStandbySelect->isEnabled());
    click(panel->chkStandby);
    EXPECT_EQ(files->requests().size(), 1u) << "ticking again uses the held picture";
    click(panel->chkStandby);
    clickOk(d);
    EXPECT_FALSE(storedBool("CustomStandbyImageUse"));
    // The defaults of "x" tell an empty stored string apart from a missing key, so the name and
    // the data are written empty, not removed.
    EXPECT_EQ(QRT_Preferences::StringValue("CustomStandbyImageName", "x"), "");
    EXPECT_EQ(QRT_Preferences::StringValue("CustomStandbyImageData", "x"), "");
}

TEST_F(StandbyTest, TickingWithoutAPictureAndCancellingTheFileDialogUnticks)
{
    // The empty path answers the first tick as a cancelled dialog. The second answer names a file
    // that does not exist.
    files->enqueue(QString());
    files->enqueue(dir.filePath("missing.png"));
    winPreferences d;
    d.Display();
    d.tbPrefs->setCurrentIndex(4);
    d.show();
    ccStandbyImage* panel = d.oStandbyImage;
    // Both attempts must leave the page as it was. With two requests counted at the end, each tick
    // asked for a file anew.
    for (int attempt = 0; attempt < 2; ++attempt) {
        click(panel->chkStandby);
        EXPECT_FALSE(panel->chkStandby->isChecked());
        EXPECT_FALSE(panel->pbStandbySelect->isEnabled());
        EXPECT_EQ(panel->PreviewPicture(), PROMPT_StandbyScreen());
    }
    EXPECT_EQ(files->requests().size(), 2u);
    EXPECT_TRUE(panel->lblStandbyName->text().isEmpty());
}

// Given stored picture data that is no picture, or a header declaring a picture beyond every limit, when
// the page loads, then it holds no custom picture, at once.
TEST_F(StandbyTest, StoredDataThatIsNoUsablePictureLoadsAsNoPicture)
{
    // Three stored values: text that is not Base64, Base64 of words that are no picture, and
    // Base64 of the oversized PNG header.
    const QByteArray cases[] = {QByteArray("no base64 at all !!"), Text::toBase64("plain words, no picture"),
                                Text::toBase64(hugePngHeader(), true)};
    for (const QByteArray& stored : cases) {
        // The use flag and the name are set as for a real stored picture, so only the data decides
        // whether the page loads it.
        QRT_Preferences::setBooleanValue("CustomStandbyImageUse", true);
        QRT_Preferences::setStringValue("CustomStandbyImageName", "photo.png");
        QRT_Preferences::setStringValue("CustomStandbyImageData", QString::fromLatin1(stored));
        winPreferences d;
        d.Display();
        ccStandbyImage* panel = d.oStandbyImage;
        EXPECT_EQ(panel->pCurrentCustomImage, nullptr);
        EXPECT_FALSE(panel->chkStandby->isChecked());
        EXPECT_FALSE(panel->pbStandbySelect->isEnabled());
        EXPECT_TRUE(panel->lblStandbyName->text().isEmpty());
        EXPECT_EQ(panel->PreviewPicture(), PROMPT_StandbyScreen());
    }
}

// With one screen, the hint ends in a bare line break. With two, its second line names the size of
// the second screen.
TEST_F(StandbyTest, TheHintNamesTheSecondScreenWhenThereIsOne)
{
    const QString first = "For best results select an image the same size or aspect ratio as your second screen.";
    {
        winPreferences d;
        d.Display();
        EXPECT_EQ(d.oStandbyImage->lblHint->text(), first + "\n");
    }
    ScreenHB::SetScreens(std::vector<ScreenHB>{ScreenHB(QRect(0, 0, 1440, 900), 1.0),
                                               ScreenHB(QRect(1440, 0, 1920, 1080), 1.0)});
    winPreferences d;
    // The dialog is placed inside the first screen's rectangle before Display builds the hint.
    d.move(200, 100);
    d.Display();
    EXPECT_EQ(d.oStandbyImage->lblHint->text(), first + "\nYour second screen is currently: [1920 x 1080]");
}

// The preview at its real size draws a real 1920 × 1080 picture where the placement says, framed.
TEST_F(StandbyTest, ThePreviewDrawsThePictureInItsPlaceWithAFrame)
{
    files->enqueue(writePicture("wide.png", 1920, 1080, "PNG"));
    winPreferences d;
    d.Display();
    d.tbPrefs->setCurrentIndex(4);
    d.show();
    click(d.oStandbyImage->chkStandby);
    QWidget* preview = d.oStandbyImage->cvsImage;
    ASSERT_EQ(preview->size(), QSize(597, 293));
    // Grabbing draws over white, so white pixels show where the picture is absent. Per the
    // placement example, 1920 × 1080 lands at x 38 with width 521. So x 300 is inside the picture,
    // x 38 is its left edge where the frame is drawn, and x 580 lies past its right edge at 559.
    const QImage image = grab(*preview);
    EXPECT_EQ(image.pixelColor(300, 146), QColor(200, 30, 30));
    EXPECT_EQ(image.pixelColor(20, 146), QColor(Qt::white)) << "left of the picture";
    EXPECT_EQ(image.pixelColor(38, 146), QColor(Qt::black)) << "the frame";
    EXPECT_EQ(image.pixelColor(580, 146), QColor(Qt::white)) << "right of the picture";
}

} // namespace
