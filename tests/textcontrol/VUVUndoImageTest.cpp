// Tests of picture-size, margin and page-size undo.
#include "UndoFixture.h"

#include "Picture.h"

class VUVUndoImageTest : public UndoFixture {};

TEST_F(VUVUndoImageTest, ResizeUndoRestoresTheSizeAndSelectsThePicture)
{
    setParagraphs({U"abcd"});
    control->setAllowPictures(true);
    doc().setInsertionPoint(int64_t(0), 2, false);
    // The picture goes in at offset 2, so it fills the item that ends at offset 3; that is why it
    // is looked up at offset 3 and why undo selects from 2 to 3.
    Picture picture(200, 100, Color::fromRGB(0x224466));
    doc().insertPicture(&picture);
    const FTInsertionOffset position = doc().newInsertionOffset(0, 3);
    ASSERT_NE(doc().getPictureAtOffset(position), nullptr);
    doc().getPictureAtOffset(position)->setPictureSize(200, 100);
    const QString before = doc().getXML();

    resizePicture(position, 300, 150);
    const QString after = doc().getXML();
    ASSERT_NE(after, before);
    EXPECT_EQ(manager().getUndoName(), QStringLiteral("Image Resize"));

    // Resize mode is turned on before the undo, so the test can check that undo turns it off
    // again.
    doc().setResizePictureAtOffset(position);
    manager().undo();
    EXPECT_EQ(doc().getXML(), before);
    EXPECT_FALSE(doc().getPictureAtOffset(position)->isResizeMode());
    FTInsertionOffset start;
    FTInsertionOffset end;
    doc().getSelectionRange(start, end);
    EXPECT_EQ(std::make_pair(start.offset, end.offset), std::make_pair(int64_t(2), int64_t(3)));
    manager().redo();
    EXPECT_EQ(doc().getXML(), after);
}

TEST_F(VUVUndoImageTest, SizesThatDoNotChangeOrAreBelowOneRecordNothing)
{
    setParagraphs({U"abcd"});
    const FTInsertionOffset at = doc().newInsertionOffset(0, 1);
    const int64_t count = manager().undoCount();
    // Each tuple holds an old width and height, then a new width and height: an unchanged size,
    // and sizes with a side of zero or below, must add nothing to the stack.
    for (const auto& [ow, oh, nw, nh] : std::vector<std::tuple<int64_t, int64_t, int64_t, int64_t>>{
             {20, 10, 20, 10}, {0, 10, 20, 10}, {20, 10, 20, 0}, {-1, 10, 20, 10}})
        manager().saveImageChange(at, ow, oh, nw, nh);
    EXPECT_EQ(manager().undoCount(), count);
    EXPECT_FALSE(manager().isUndoable());
}

TEST_F(VUVUndoImageTest, ARecordedPositionWithoutAPictureChangesNothing)
{
    setParagraphs({U"abcd"});
    // "abcd" holds no picture at (0, 2), so the recorded step runs on undo and redo without
    // changing anything.
    manager().saveImageChange(doc().newInsertionOffset(0, 2), 20, 10, 30, 15);
    const QString before = doc().getXML();
    manager().undo();
    EXPECT_EQ(doc().getXML(), before);
    manager().redo();
    EXPECT_EQ(doc().getXML(), before);
}

TEST_F(VUVUndoImageTest, MarginAndPageSizeUndoRestoreAllValuesTogether)
{
    const auto margins = doc().getDisplayMargins();
    const auto size = doc().getDocumentMargins();
    // The margins and the page size are recorded as two steps, so the first undo restores the page
    // size and the second restores every margin at once.
    setMargins({0.5, margins.bottomMargin, margins.leftMargin, margins.rightMargin});
    setPageSize({size.pageWidth + 1, size.pageHeight + 2});
    manager().undo();
    EXPECT_EQ(doc().getDocumentMargins(), size);
    manager().undo();
    EXPECT_EQ(doc().getDisplayMargins(), margins);
    manager().redo();
    manager().redo();
    EXPECT_EQ(doc().getDisplayMargins().topMargin, 0.5);
    EXPECT_EQ(doc().getDocumentMargins().pageHeight, size.pageHeight + 2);
}
