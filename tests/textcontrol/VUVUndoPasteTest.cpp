// Tests of paste, drop and move undo.
#include "UndoFixture.h"

class VUVUndoPasteTest : public UndoFixture {
protected:
    // Builds clipboard XML from the document's own text between two (paragraph, offset) positions;
    // for example, with paragraphs "abcd" and "xy", xmlOf(1, 0, 1, 2) gives the XML of "xy"
    // without its paragraph break.
    QString xmlOf(int64_t p0, int64_t o0, int64_t p1, int64_t o1)
    {
        return doc().getXML(doc().newInsertionOffset(p0, o0), doc().newInsertionOffset(p1, o1));
    }
};

TEST_F(VUVUndoPasteTest, PasteWithAndWithoutASelection)
{
    setParagraphs({U"abcd", U"xy"});
    const QString clip = xmlOf(1, 0, 1, 2);

    // The caret sits between "b" and "c", so nothing is selected and the paste only inserts; undo
    // leaves no selection, while redo selects the pasted text.
    click(0, 2);
    pasteXml(clip);
    ASSERT_EQ(text(), U"abxycd\rxy");
    manager().undo();
    EXPECT_EQ(text(), U"abcd\rxy");
    EXPECT_FALSE(doc().isSelected());
    manager().redo();
    EXPECT_EQ(text(), U"abxycd\rxy");
    EXPECT_TRUE(doc().isSelected());
    // This undo restores "abcd\rxy" so the selected-paste case starts from the same text.
    manager().undo();

    // The selection covers "bc", which the paste replaces; undo must bring "bc" back and leave it
    // selected.
    select(0, 1, 0, 3);
    pasteXml(clip);
    ASSERT_EQ(text(), U"axyd\rxy");
    manager().undo();
    EXPECT_EQ(text(), U"abcd\rxy");
    ASSERT_TRUE(doc().isSelected());
    manager().redo();
    EXPECT_EQ(text(), U"axyd\rxy");
}

TEST_F(VUVUndoPasteTest, ParagraphsPastedIntoAParagraphJoinAgainWithItsAttributes)
{
    setParagraphs({U"abcd", U"one", U"two"});
    // Right-aligning paragraph 1 makes the attributes carried by the clip differ from paragraph
    // 0's own, so the final checks can tell them apart.
    doc().getParagraph(1)->setAlignment(FTParagraph::Alignment_Type::Right);
    const auto attributes = doc().getParagraph(0)->getParagraphAttributes();
    const QString whole = doc().getXML();
    // The clip runs from "ne" in paragraph 1 to "tw" in paragraph 2 and so holds a break; pasting
    // it after "ab" splits paragraph 0 into "abne" and "twcd".
    const QString clip = xmlOf(1, 1, 2, 2);
    click(0, 2);
    pasteXml(clip);
    ASSERT_EQ(text(), U"abne\rtwcd\rone\rtwo");
    manager().undo();
    EXPECT_EQ(doc().getParagraph(0)->getParagraphAttributes(), attributes);
    EXPECT_EQ(doc().getXML(), whole);
}

TEST_F(VUVUndoPasteTest, DropUndoDeletesExactlyTheDroppedRange)
{
    setParagraphs({U"abcd", U"xy"});
    const QString clip = xmlOf(1, 0, 1, 2);
    click(0, 1);
    const FTInsertionOffset start = doc().getInsertionOffset();
    // The insert is done directly and recorded by hand, so undo must remove exactly the range from
    // start to end captured around it.
    doc().insertXml(clip, false, false);
    const FTInsertionOffset end = doc().getInsertionOffset();
    manager().saveDrop(start, end, doc().getXML(start, end), start, start);
    ASSERT_EQ(text(), U"axybcd\rxy");

    manager().undo();
    EXPECT_EQ(text(), U"abcd\rxy");
    EXPECT_FALSE(doc().isSelected());
    manager().redo();
    EXPECT_EQ(text(), U"axybcd\rxy");
}

TEST_F(VUVUndoPasteTest, MoveUndoPutsTheContentBackSelectedAndRedoMovesItAgain)
{
    // Given "abcd" and "wxyz", move "bc" to after "x".
    setParagraphs({U"abcd", U"wxyz"});
    const QString whole = doc().getXML();
    // Where "bc" is taken from; undo puts the content back here.
    const FTInsertionOffset start = doc().newInsertionOffset(0, 1);
    const QString moved = xmlOf(0, 1, 0, 3);
    const auto firstPa = doc().getParagraph(0)->getParagraphAttributes();
    select(0, 1, 0, 3);
    // The move is done by hand: delete "bc", put the caret after "wx" in paragraph 1, insert, then
    // record the inserted range.
    doc().deleteSelected();
    doc().setInsertionPoint(int64_t(1), 2, false);
    const FTInsertionOffset selectStart = doc().getInsertionOffset();
    doc().insertXml(moved, false, false);
    const FTInsertionOffset selectEnd = doc().getInsertionOffset();
    manager().saveMove(start, selectStart, selectEnd, moved, firstPa, firstPa);
    ASSERT_EQ(text(), U"ad\rwxbcyz");
    const QString after = doc().getXML();

    manager().undo();
    EXPECT_EQ(doc().getXML(), whole);
    EXPECT_TRUE(doc().isSelected());
    manager().redo();
    EXPECT_EQ(doc().getXML(), after);
    // A second undo and redo use the end stored by the latest undo.
    manager().undo();
    EXPECT_EQ(doc().getXML(), whole);
    manager().redo();
    EXPECT_EQ(doc().getXML(), after);
}
