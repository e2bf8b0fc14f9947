// The picture registry: all 112 names resolve, each is read once and shared, a missing one is none.
#include "Picture.h"
#include "PictureResources.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(PictureResources, AllNamesResolveOnceToOneSharedPictureWithTwoScales)
{
    // The registry's list of names: 112 entries, which the set check also shows to be unique.
    const QStringList& names = PictureResources::names();
    ASSERT_EQ(names.size(), 112);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 112) << "names are unique";

    for (const QString& name : names) {
        // readCount is cumulative for the process. Earlier calls, such as those behind EDIT_Bold,
        // may already have loaded a name, so the first call here may add 0 reads or 1.
        const int64_t readsBefore = PictureResources::readCount();
        const std::shared_ptr<Picture> first = PictureResources::named(name);
        ASSERT_NE(first, nullptr) << name.toStdString();
        EXPECT_FALSE(first->isNull()) << name.toStdString();
        const int64_t readsAfterFirst = PictureResources::readCount();
        EXPECT_LE(readsAfterFirst - readsBefore, 1) << name.toStdString();
        // A second lookup must give the same shared object without another read.
        EXPECT_EQ(PictureResources::named(name), first) << "the same object: " << name.toStdString();
        EXPECT_EQ(PictureResources::readCount(), readsAfterFirst) << "read once: " << name.toStdString();

        // Scale 1 and scale 2 representations of the same drawing.
        ASSERT_EQ(first->imageCount(), 2) << name.toStdString();
        // Index 0 is the scale-1 image with the picture's own width, and index 1 is twice as
        // large. For a 24 × 24 picture that is 48 × 48.
        EXPECT_EQ(first->indexedImage(0)->width(), first->width());
        EXPECT_EQ(first->indexedImage(1)->width(), 2 * first->width()) << name.toStdString();
        EXPECT_EQ(first->indexedImage(1)->height(), 2 * first->height()) << name.toStdString();
        // bestFor returns a reference, so it is checked by address against the indexed images.
        EXPECT_EQ(&first->bestFor(2.0), first->indexedImage(1).get());
        EXPECT_EQ(&first->bestFor(1.0), first->indexedImage(0).get());
    }
}

TEST(PictureResources, SizesFollowTheControlsThatShowThem)
{
    // Each row pairs an accessor with the size, in points, of the control that shows it.
    struct Row {
        std::shared_ptr<Picture> (*accessor)();
        int w, h;
    } rows[] = {
        {&EDIT_Bold, 24, 24},          {&EDIT_Bold_Active, 24, 24},       {&OPERATOR_Dropdownarrow, 16, 16},
        {&EDIT_ColorSliderBar, 96, 8}, {&TAB_Scripts, 32, 90},            {&TAB_Home_Inactive, 120, 32},
        {&HBD_Logo, 92, 64},           {&HOME_Logo, 62, 36},              {&PROMPT_Slider, 130, 16},
        {&PROMPT_SliderWidget, 10, 16}, {&AppIcon, 64, 64},
    };
    for (const Row& r : rows) {
        const std::shared_ptr<Picture> p = r.accessor();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->width(), r.w);
        EXPECT_EQ(p->height(), r.h);
    }
    // The accessor opens exactly its own name.
    EXPECT_EQ(HBD_Logo(), PictureResources::named(QStringLiteral("HBD_Logo")));
}

TEST(PictureResources, AMissingNameIsNoneEveryTime)
{
    // Lookup is exact: a different case, an added extension or an empty name all give null. Each
    // is asked twice to show that a miss stays null.
    for (const char* name : {"HBD_Missing", "hbd_logo", "HBD_Logo.svg", ""}) {
        EXPECT_EQ(PictureResources::named(QString::fromLatin1(name)), nullptr) << name;
        EXPECT_EQ(PictureResources::named(QString::fromLatin1(name)), nullptr) << name;
    }
}

TEST(PictureResources, ActiveFacesDifferFromNormalFaces)
{
    const std::shared_ptr<Picture> normal = EDIT_Bold();
    const std::shared_ptr<Picture> active = EDIT_Bold_Active();
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(active, nullptr);
    // The normal and active faces must hold different images.
    EXPECT_NE(normal->image(), active->image());
    // Drawn, not blank: some pixels are opaque.
    int opaque = 0;
    // Pixels with alpha above 200 count as drawn, and more than 20 are needed.
    for (int y = 0; y < normal->image().height(); ++y)
        for (int x = 0; x < normal->image().width(); ++x)
            opaque += qAlpha(normal->image().pixel(x, y)) > 200;
    EXPECT_GT(opaque, 20);
}
