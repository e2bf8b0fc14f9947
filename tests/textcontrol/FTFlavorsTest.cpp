// Tests of the clipboard and drag flavours as MIME types.
#include "FTFlavors.h"

#include "Picture.h"

#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Each setter writes into one QMimeData and each reader takes it back; text written with a CR
// between lines reads back with LF, and RTF is expected under both the text/rtf and
// application/rtf types.
TEST(FTFlavors, WrittenFlavoursReadBack)
{
    QMimeData data;
    FTFlavors::setDocumentXml(data, QStringLiteral("<root>\u00e9</root>"));
    FTFlavors::setRtf(data, QStringLiteral("{\\rtf1 x}"));
    FTFlavors::setText(data, U"one\rtwo");
    FTFlavors::setDragOrigin(data, QStringLiteral("12/0/3"));
    EXPECT_EQ(FTFlavors::documentXml(&data), QStringLiteral("<root>\u00e9</root>"));
    EXPECT_EQ(data.data(QStringLiteral("text/rtf")), "{\\rtf1 x}");
    EXPECT_EQ(data.data(QStringLiteral("application/rtf")), "{\\rtf1 x}");
    EXPECT_EQ(FTFlavors::text(&data), QStringLiteral("one\ntwo"));
    EXPECT_EQ(FTFlavors::dragOrigin(&data), QStringLiteral("12/0/3"));
}

TEST(FTFlavors, OtherProgramsDataIsReadAndAFileReferenceIsNoText)
{
    QMimeData rtfOnly;
    // Only the application/rtf type is set, as another program might set it, and it is still found
    // as RTF.
    rtfOnly.setData(QStringLiteral("application/rtf"), "{\\rtf1 y}");
    EXPECT_TRUE(FTFlavors::hasRtf(&rtfOnly));
    EXPECT_EQ(FTFlavors::rtf(&rtfOnly), "{\\rtf1 y}");

    QMimeData files;
    // Three URLs are given: two local files and one https link. localFiles keeps only the two
    // local paths, in order, and a URL list by itself does not count as text.
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt")), QUrl(QStringLiteral("https://example.org/b")),
                   QUrl::fromLocalFile(QStringLiteral("/tmp/c d.png"))});
    EXPECT_FALSE(FTFlavors::hasText(&files));
    EXPECT_EQ(FTFlavors::text(&files), QString());
    EXPECT_EQ(FTFlavors::localFiles(&files), (QStringList{"/tmp/a.txt", "/tmp/c d.png"}));

    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QMimeData qtImage;
    // An image set through QMimeData::setImageData is expected to come back as a Picture of the
    // same 3 x 2 size.
    qtImage.setImageData(image);
    ASSERT_TRUE(FTFlavors::hasPicture(&qtImage));
    const std::shared_ptr<Picture> picture = FTFlavors::picture(&qtImage);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 3);
    EXPECT_EQ(picture->height(), 2);
}

TEST(FTFlavors, MalformedOrMissingDataGivesNothing)
{
    QMimeData junk;
    // The image/png type holds bytes that are no PNG, so decoding fails and the picture is null. A
    // null QMimeData gives null, false or an empty result from each reader.
    junk.setData(QStringLiteral("image/png"), "not a picture at all");
    EXPECT_EQ(FTFlavors::picture(&junk), nullptr);
    EXPECT_EQ(FTFlavors::picture(nullptr), nullptr);
    EXPECT_FALSE(FTFlavors::hasDocumentXml(nullptr));
    EXPECT_EQ(FTFlavors::dragOrigin(&junk), QString());
    EXPECT_TRUE(FTFlavors::localFiles(nullptr).isEmpty());
}

} // namespace
