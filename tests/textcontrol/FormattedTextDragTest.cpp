// Tests of drag and drop: the data a drag carries, moves inside one control, drops from elsewhere, the
// checking of the drag origin, and file drops.
#include "UndoFixture.h"

#include "FTCustom.h"
#include "FTFlavors.h"
#include "FTTestDragItem.h"
#include "Picture.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// A host that records the drop events and may take drops itself.
class DropHost : public TestControl {
public:
    using TestControl::TestControl;
    using FormattedText::inDragAndDrop;
    // Counts each call the control makes to DragEnter. The Qt event test expects 3: two from
    // entering with the first drag and one from the refused drag. Data of an unknown MIME type
    // never reaches this hook.
    int dragEnters = 0;
    int dragExits = 0;
    // Returned from DragEnter, so true makes the control turn the drag down. The event is then not
    // accepted and drawing is not held back.
    bool refuseDrags = false;
    // Returned from DropObject. True tells the control the host has handled the drop itself, so
    // the document is left as it was.
    bool takeDrops = false;
    int dropObjects = 0;
    // Paths of dropped files that the control did not insert itself, in the order the control
    // passed them on.
    std::vector<QString> folderItems;

protected:
    // Counts every drop the control offers to the host. A read-only control never calls it, so the
    // count stays 0 there.
    bool DropObject(const QMimeData*, int64_t) override
    {
        ++dropObjects;
        return takeDrops;
    }
    // Records only the path; the insertion offset is ignored here.
    void DropFolderItem(const QString& path, const FTInsertionOffset&) override { folderItems.push_back(path); }
    // Returning true refuses the drag, which is the opposite sense of DropObject's result.
    bool DragEnter(const QMimeData*, int64_t) override
    {
        ++dragEnters;
        return refuseDrags;
    }
    void DragExit(const QMimeData*, int64_t) override { ++dragExits; }
};

// A custom object that counts the drops it receives.
class DropCatcher : public FTCustom {
public:
    // Forwards newId unchanged to FTCustom.
    DropCatcher(FTControl* control, bool newId) : FTCustom(control, newId) {}
    int drops = 0;

protected:
    // The drop test expects exactly one drop here over its two pictures: the plain FTPicture has
    // no such hook, so only this object counts.
    void DropObject(const QMimeData*, int64_t) override { ++drops; }
};

class FormattedTextDragTest : public UndoFixture {
protected:
    // Each test gets a DropHost parented to the fixture's window, placed at (10, 20) and sized 402
    // × 302, with scroll bars. Pictures are allowed so that picture drags and drops can be
    // inserted.
    void SetUp() override
    {
        auto* c = new DropHost(&window);
        c->setGeometry(10, 20, 402, 302);
        c->setDefaultFont(QStringLiteral("Arial"));
        c->setDefaultFontSize(12);
        // Both pointers name the same object: control is the type the shared helpers use, and host
        // exposes the recording fields.
        control = c;
        host = c;
        giveBars(*c);
        open(*c);
        control->setAllowPictures(true);
    }

    // A point of the control (points) at which the document finds the position.
    QPoint pointOf(int64_t paragraph, int64_t offset)
    {
        // Lays the document out first so that findInsertionOffset reads the current lines.
        control->update(true, true);
        // Scans every other row and each column, returning the first point whose insertion offset
        // is exactly (paragraph, offset). The break ends a row once a later paragraph is hit; the
        // scan then goes on with the next row.
        for (int y = 0; y < control->height(); y += 2) {
            for (int x = 0; x < control->width(); ++x) {
                const std::optional<FTInsertionOffset> p = doc().findInsertionOffset(x, y);
                if (p && p->paragraph == paragraph && p->offset == offset)
                    return {x, y};
                if (p && p->paragraph > paragraph)
                    break;
            }
        }
        // A non-fatal failure: the test continues with the point (0, 0).
        ADD_FAILURE() << "no point shows (" << paragraph << ", " << offset << ")";
        return {};
    }

    void drop(const QMimeData& data, int64_t paragraph, int64_t offset)
    {
        const QPoint at = pointOf(paragraph, offset);
        // The copy action is passed as a number, as callDropObject takes it; the point is in the
        // control's own coordinates.
        control->callDropObject(&data, int64_t(Qt::CopyAction), at.x(), at.y());
    }

    // The decimal native handle is the form a content drag's origin takes. A picture drag appends
    // "/paragraph/offset" to it.
    QString handle() const { return QString::number(control->getNativeHandle()); }

    // The undo items that hold an edit; an empty typing group on top is not one.
    int64_t recordedItems()
    {
        // An empty typing group left on top of the undo stack is not counted. For example, an undo
        // count of 3 with such a group on top gives 2.
        const auto top = manager().peek(0);
        return manager().undoCount() - (top != nullptr && !top->isUndoable() ? 1 : 0);
    }

    // The data a content drag of the current selection carries, with `origin` as its "FTCp".
    std::unique_ptr<QMimeData> dragOfSelection(const QString& origin)
    {
        FTInsertionOffset start;
        FTInsertionOffset end;
        // Uses the document's current selection, so callers select before calling this.
        doc().getSelectionRange(start, end);
        return control->makeDragData(start, end, origin);
    }

    // "ab", a picture, "cd", with the picture in resize mode.
    void pictureBetween()
    {
        // The picture is inserted at offset 2, so "ab" is at 0–1, the picture is the character at
        // 2, and "cd" is at 3–4.
        setParagraphs({U"abcd"});
        doc().setInsertionPoint(int64_t(0), 2, false);
        const Picture pixels(20, 10, Color::fromRGB(0x884400));
        doc().insertObject(std::make_shared<FTPicture>(control, &pixels, true, true));
        doc().compose();
        // Resize mode is set at offset 2, the picture's own character.
        doc().setResizePictureAtOffset(doc().newInsertionOffset(0, 2));
        ASSERT_TRUE(doc().isInResizeMode());
    }

    std::u32string itemsText(int64_t paragraph = 0) { return doc().getParagraph(paragraph)->getText(true); }
    static std::u32string withPicture(const std::u32string& before, const std::u32string& after)
    {
        // In getText(true) a picture shows as the character 0 between the text on either side.
        return before + char32_t(0) + after;
    }

    DropHost* host = nullptr;
};

TEST_F(FormattedTextDragTest, AContentDragCarriesTextXmlRtfAndTheControlsHandle)
{
    setParagraphs({U"one two", U"three"});
    select(0, 4, 1, 2);
    const std::unique_ptr<FTTestDragItem> item = control->handleContentDrag(true);
    ASSERT_NE(item, nullptr);
    const FTInsertionOffset start = doc().newInsertionOffset(0, 4);
    const FTInsertionOffset end = doc().newInsertionOffset(1, 2);
    // The drag item joins paragraphs with "\r", while the MIME text below uses "\n".
    EXPECT_EQ(item->Text, "two\rth");
    EXPECT_EQ(item->RawData("FTCx"), doc().getXML(start, end));
    EXPECT_EQ(item->RawData("RTF "), doc().getRTF(start, end));
    EXPECT_EQ(item->PrivateRawData("FTCp"), handle());
    // The origin is readable as private data only; it is not offered as ordinary raw data.
    EXPECT_FALSE(item->RawDataAvailable("FTCp"));
    EXPECT_EQ(item->MouseCursor, Qt::ArrowCursor);
    // Starting the drag marks the host as being in drag and drop.
    EXPECT_TRUE(host->inDragAndDrop);

    // The platform drag's data carries the same, as MIME types.
    const std::unique_ptr<QMimeData> data = dragOfSelection(handle());
    EXPECT_EQ(data->text(), "two\nth");
    EXPECT_EQ(FTFlavors::documentXml(data.get()), doc().getXML(start, end));
    EXPECT_EQ(QString::fromUtf8(FTFlavors::rtf(data.get())), doc().getRTF(start, end));
    EXPECT_EQ(FTFlavors::dragOrigin(data.get()), handle());
}

TEST_F(FormattedTextDragTest, NoContentDragStartsWithDragAndDropOffOrAnEmptyDocument)
{
    setParagraphs({U""});
    // An empty document gives no drag even with drag and drop on. With text selected, turning
    // DragAndDrop off also gives none.
    EXPECT_EQ(control->handleContentDrag(true), nullptr);
    setParagraphs({U"text"});
    select(0, 0, 0, 2);
    control->DragAndDrop = false;
    EXPECT_EQ(control->handleContentDrag(true), nullptr);
}

TEST_F(FormattedTextDragTest, HandlesDifferBetweenControls)
{
    TestControl& other = make();
    EXPECT_NE(other.getNativeHandle(), host->getNativeHandle());
    EXPECT_GT(other.getNativeHandle(), 0);
}

TEST_F(FormattedTextDragTest, APictureDragCarriesThePictureXmlRtfAndItsPosition)
{
    pictureBetween();
    const std::unique_ptr<QMimeData> data = control->makePictureDragData();
    ASSERT_NE(data, nullptr);
    const std::shared_ptr<Picture> picture = FTFlavors::picture(data.get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 20);
    EXPECT_EQ(picture->height(), 10);
    const FTInsertionOffset before = doc().newInsertionOffset(0, 2);
    const FTInsertionOffset after = doc().newInsertionOffset(0, 3);
    EXPECT_EQ(FTFlavors::documentXml(data.get()), doc().getXML(before, after));
    EXPECT_EQ(QString::fromUtf8(FTFlavors::rtf(data.get())), doc().getRTF(before, after));
    // The origin is paragraph 0, offset 3: the offset just after the picture, the same as `after`.
    EXPECT_EQ(FTFlavors::dragOrigin(data.get()), handle() + "/0/3");
}

TEST_F(FormattedTextDragTest, MovingContentInsideTheControlAddsOneMoveItemThatUndoReverses)
{
    struct Case {
        const char* what;
        int64_t from, to, dropAt;
        std::u32string moved;
    };
    // Downwards: "one " (offsets 0–4) is dropped at the end, offset 13, giving "two threeone ".
    // Upwards: "three" (8–13) is dropped at offset 0, giving "threeone two ".
    const Case cases[] = {
        {"downwards", 0, 4, 13, U"two threeone "},
        {"upwards", 8, 13, 0, U"threeone two "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setParagraphs({U"one two three"});
        const QString before = doc().getXML();
        select(0, c.from, 0, c.to);
        const std::unique_ptr<QMimeData> data = dragOfSelection(handle());
        const int64_t items = recordedItems();
        drop(*data, 0, c.dropAt);
        EXPECT_EQ(text(), c.moved);
        // A move adds exactly one undo item named "Move", and the moved text stays selected with
        // its original length.
        EXPECT_EQ(recordedItems(), items + 1);
        EXPECT_EQ(manager().getUndoName(), "Move");
        EXPECT_EQ(doc().getSelectionLength(), c.to - c.from);
        manager().undo();
        EXPECT_EQ(doc().getXML(), before);
    }
}

TEST_F(FormattedTextDragTest, MovingContentAcrossParagraphsKeepsBothParagraphsAttributesForUndo)
{
    setParagraphs({U"first", U"second", U"third"});
    doc().getParagraph(1)->setAlignment(FTParagraph::Alignment_Type::Right);
    const QString before = doc().getXML();
    // Selects "st", the break and "sec", then drops at the end of "third" (offset 5). "fir" joins
    // "ond", "st" follows "third", and "sec" becomes a paragraph of its own.
    select(0, 3, 1, 3);
    const std::unique_ptr<QMimeData> data = dragOfSelection(handle());
    drop(*data, 2, 5);
    EXPECT_EQ(text(), U"firond\rthirdst\rsec");
    manager().undo();
    // Undo must also restore the second paragraph's right alignment, which the XML comparison
    // checks.
    EXPECT_EQ(doc().getXML(), before);
}

TEST_F(FormattedTextDragTest, MovingDownToAParagraphStartOrPastAParagraphsEnd)
{
    // To the start of a paragraph: the start marker goes to the end of the previous paragraph. The content
    // lands at the target all the same (it went to the end of the previous paragraph when the caret was
    // left with the marker), and the selection starts with the content: started after the previous
    // paragraph's end mark it held the paragraph break too, and undo deleted the break with the content.
    setParagraphs({U"one two", U"three"});
    const QString before = doc().getXML();
    select(0, 0, 0, 4);
    // Calls the move directly with start, end and target. It moves "one " from paragraph 0 to the
    // start of paragraph 1.
    control->handleMoveContent(doc().newInsertionOffset(0, 0), doc().newInsertionOffset(0, 4),
                               doc().newInsertionOffset(1, 0));
    EXPECT_EQ(text(), U"two\rone three");
    FTInsertionOffset start;
    FTInsertionOffset end;
    doc().getSelectionRange(start, end);
    EXPECT_EQ(start.paragraph, 1);
    EXPECT_EQ(start.offset, 0);
    EXPECT_EQ(end.paragraph, 1);
    EXPECT_EQ(end.offset, 4);
    EXPECT_EQ(doc().getText(start, end), U"one ");
    manager().undo();
    EXPECT_EQ(doc().getXML(), before);

    // A target past its paragraph's end inserts at that end.
    setParagraphs({U"one two", U"three"});
    select(0, 0, 0, 4);
    // Offset 99 is past the end of "three" (5), so the moved text is appended there.
    control->handleMoveContent(doc().newInsertionOffset(0, 0), doc().newInsertionOffset(0, 4),
                               doc().newInsertionOffset(1, 99));
    EXPECT_EQ(text(), U"two\rthreeone ");
    EXPECT_EQ(doc().getSelectionLength(), 4);
}

TEST_F(FormattedTextDragTest, DroppingASelectionOnItselfChangesNothing)
{
    // Offsets 2, 4 and 6 are the start, middle and end of the selection 2–6. Each drop is a no-op:
    // the text is unchanged, no undo item is added and no text-change event fires.
    for (const int64_t at : {2, 4, 6}) {
        setParagraphs({U"abcdefgh"});
        select(0, 2, 0, 6);
        const std::unique_ptr<QMimeData> data = dragOfSelection(handle());
        const int64_t items = recordedItems();
        const int changes = control->textChanged;
        drop(*data, 0, at);
        EXPECT_EQ(text(), U"abcdefgh") << at;
        EXPECT_EQ(recordedItems(), items) << at;
        EXPECT_EQ(control->textChanged, changes) << at;
    }
}

TEST_F(FormattedTextDragTest, ADragFromAnotherControlIsCopiedAndRecordedAsADrop)
{
    TestControl& source = make();
    open(source);
    // The length argument, 6, is the length of "copied".
    source.getDoc()->getParagraph(0)->addText(U"copied", 6);
    source.getDoc()->selectSegment(int64_t(0), 0, 0, 6);
    FTInsertionOffset start;
    FTInsertionOffset end;
    source.getDoc()->getSelectionRange(start, end);
    const std::unique_ptr<QMimeData> data =
        source.makeDragData(start, end, QString::number(source.getNativeHandle()));

    // drop and pointOf act on control, so it is pointed back at the host before the drop.
    control = host;
    setParagraphs({U"ab"});
    const int changes = control->textChanged;
    drop(*data, 0, 1);
    EXPECT_EQ(text(), U"acopiedb");
    // Data whose origin is another control is copied: the undo name is "Drop", not "Move".
    EXPECT_EQ(manager().getUndoName(), "Drop");
    EXPECT_GT(control->textChanged, changes);
    // The source document keeps its text, since nothing was moved out of it.
    EXPECT_EQ(source.getDoc()->getText(), U"copied");
    manager().undo();
    EXPECT_EQ(text(), U"ab");
}

TEST_F(FormattedTextDragTest, AHostileDragOriginIsNeverTakenForAMove)
{
    // Each origin below claims, falsely or malformed, to come from this control. Taken on trust, the
    // three-field forms made the control look up a picture where there is none, or offsets past the end.
    setParagraphs({U"xy"});
    // The dropped XML is "xy" from this document. Every origin must lead to a plain insert at
    // offset 4, giving "abcdxyef" under "Drop".
    const QString foreign = doc().getXML(doc().newInsertionOffset(0, 0), doc().newInsertionOffset(0, 2));
    const QString h = handle();
    const QString origins[] = {
        QString::number(control->getNativeHandle() + 1), // another control's handle
        h + "/0/99",                                     // past the paragraph's end
        h + "/7/1",                                      // no such paragraph
        h + "/0/1",                                      // no picture there
        h + "/0",                                        // two fields
        h + "/0/1/2",                                    // four fields
        "-" + h,                                         // a sign
        " " + h,                                         // a blank
        h + "x",                                         // junk
        "99999999999999999999999999",                    // too long for a number
        "",
    };
    for (const QString& origin : origins) {
        SCOPED_TRACE(origin.toStdString());
        setParagraphs({U"abcdef"});
        select(0, 0, 0, 2);
        // The data carries only the XML and the origin under test, with no text or RTF.
        auto data = std::make_unique<QMimeData>();
        FTFlavors::setDocumentXml(*data, foreign);
        FTFlavors::setDragOrigin(*data, origin);
        drop(*data, 0, 4);
        EXPECT_EQ(text(), U"abcdxyef");
        EXPECT_EQ(manager().getUndoName(), "Drop");
    }
}

TEST_F(FormattedTextDragTest, MovingAPictureLeavesItInResizeModeAtItsNewPlace)
{
    pictureBetween();
    const QString before = doc().getXML();
    const std::unique_ptr<QMimeData> data = control->makePictureDragData();
    const int64_t items = recordedItems();
    drop(*data, 0, 5);
    // Dropped at offset 5, the end of "ab", picture, "cd". The result is "abcd" followed by the
    // picture.
    EXPECT_EQ(itemsText(), withPicture(U"abcd", U""));
    EXPECT_EQ(recordedItems(), items + 1);
    EXPECT_EQ(manager().getUndoName(), "Move");
    ASSERT_TRUE(doc().isInResizeMode());
    // The picture in resize mode is the one found at the drop place.
    EXPECT_EQ(doc().getPictureAtOffset(doc().newInsertionOffset(0, 5)), doc().getResizePicture());
    FTInsertionOffset start;
    FTInsertionOffset end;
    doc().getSelectionRange(start, end);
    EXPECT_EQ(end.offset - start.offset, 1); // the picture's own character and nothing else
    manager().undo();
    EXPECT_EQ(doc().getXML(), before);
}

TEST_F(FormattedTextDragTest, APictureDroppedImmediatelyBeforeItselfStaysPut)
{
    pictureBetween();
    const QString before = doc().getXML();
    const int64_t items = recordedItems();
    // The first offset is the picture's end, as in its drag origin (0/3); the second is the place
    // just before it (0/2). Moving there changes neither the XML nor the undo stack.
    control->handleMovePicture(doc().newInsertionOffset(0, 3), doc().newInsertionOffset(0, 2));
    EXPECT_EQ(doc().getXML(), before);
    EXPECT_EQ(recordedItems(), items);
}

TEST_F(FormattedTextDragTest, DropsFromOtherProgramsInsertRtfTextOrAPicture)
{
    struct Case {
        const char* what;
        std::function<void(QMimeData&)> fill;
        std::u32string result;
    };
    // When both RTF and plain text are offered, the RTF is inserted: the bold group's "RTF" lands,
    // not "plain".
    const Case cases[] = {
        {"RTF before text", [](QMimeData& d) {
             d.setData(FTFlavors::rtfType(), "{\\rtf1\\ansi {\\b RTF}}");
             d.setText("plain");
         }, U"aRTFb"},
        {"text alone", [](QMimeData& d) { d.setText("plain"); }, U"aplainb"},
        {"a picture", [](QMimeData& d) { FTFlavors::setPicture(d, Picture(4, 4)); }, withPicture(U"a", U"b")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setParagraphs({U"ab"});
        QMimeData data;
        c.fill(data);
        drop(data, 0, 1);
        EXPECT_EQ(itemsText(), c.result);
        EXPECT_EQ(manager().getUndoName(), "Drop");
        manager().undo();
        EXPECT_EQ(text(), U"ab");
    }
}

TEST_F(FormattedTextDragTest, AReadOnlyControlOrAHostThatTakesTheDropLeavesTheDocumentAlone)
{
    setParagraphs({U"ab"});
    QMimeData data;
    data.setText("new");
    control->setReadOnly(true);
    // A read-only control drops nothing and does not even ask the host.
    drop(data, 0, 1);
    EXPECT_EQ(host->dropObjects, 0); // not even asked
    control->setReadOnly(false);
    host->takeDrops = true;
    // Here the host takes the drop: it is asked once and the text stays "ab".
    drop(data, 0, 1);
    EXPECT_EQ(host->dropObjects, 1);
    EXPECT_EQ(text(), U"ab");
}

TEST_F(FormattedTextDragTest, DropsAreAcceptedOnlyByAnEditableControlWithDragAndDropOn)
{
    // The fixture's control is editable with drag and drop on. Turning off either one makes a
    // control refuse drops.
    EXPECT_TRUE(control->acceptDrops());
    TestControl& readOnly = make();
    readOnly.setReadOnly(true);
    open(readOnly);
    EXPECT_FALSE(readOnly.acceptDrops());
    TestControl& noDrags = make();
    noDrags.DragAndDrop = false;
    open(noDrags);
    EXPECT_FALSE(noDrags.acceptDrops());
}

TEST_F(FormattedTextDragTest, QtsDragEventsHoldBackDrawingUntilTheDropAndThenInsert)
{
    setParagraphs({U"ab"});
    const QPoint at = pointOf(0, 1);
    QMimeData data;
    data.setText("dropped");
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Entering holds back drawing until the drag leaves or drops.
    QApplication::sendEvent(control, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(host->inhibitUpdates);
    // Leaving lets the control draw again; coming back holds it again.
    QDragLeaveEvent leave;
    QApplication::sendEvent(control, &leave);
    EXPECT_EQ(host->dragExits, 1);
    EXPECT_FALSE(host->inhibitUpdates);
    QApplication::sendEvent(control, &enter);
    EXPECT_TRUE(host->inhibitUpdates);
    // The drop releases drawing and inserts the text at the point found for offset 1.
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &dropped);
    EXPECT_FALSE(host->inhibitUpdates);
    EXPECT_EQ(text(), U"adroppedb");

    // A drag the host refuses leaves drawing on; data of no kind the control reads is not even offered.
    host->refuseDrags = true;
    QDragEnterEvent refused(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &refused);
    // The refused drag is not accepted and drawing is not held back.
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_FALSE(host->inhibitUpdates);
    QMimeData unknown;
    unknown.setData("application/x-unknown", "?");
    QDragEnterEvent foreign(at, Qt::CopyAction, &unknown, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &foreign);
    EXPECT_FALSE(foreign.isAccepted());
    // Two enters of the first drag plus the refused one. The unknown data never reached DragEnter.
    EXPECT_EQ(host->dragEnters, 3);
}

TEST_F(FormattedTextDragTest, ADropOnAPictureGoesToACustomObjectOnlyAndChangesNoText)
{
    const Picture pixels(60, 40);
    const std::shared_ptr<FTPicture> plain = std::make_shared<FTPicture>(control, &pixels, true, true);
    const std::shared_ptr<DropCatcher> custom = FTCustom::create<DropCatcher>(control, 60, 40, true);
    // The same drop is tried on a plain picture and on a DropCatcher, each inserted at offset 1 of
    // "ab".
    for (const std::shared_ptr<FTPicture>& picture : {plain, std::shared_ptr<FTPicture>(custom)}) {
        setParagraphs({U"ab"});
        doc().setInsertionPoint(int64_t(0), 1, false);
        doc().insertObject(picture);
        control->update(true, true);
        QPoint inside(-1, -1);
        // Searches every other pixel for a point the document reports as inside this picture. The
        // outer loop ends as soon as one is found.
        for (int y = 0; y < control->height() && inside.x() < 0; y += 2) {
            for (int x = 0; x < control->width(); x += 2) {
                std::shared_ptr<FTParagraph> paragraph;
                std::shared_ptr<FTPicture> found;
                if (doc().isPointInPicture(x, y, host->vScrollValue, control->getDisplayHeight(), paragraph, found)
                    && found == picture) {
                    inside = {x, y};
                    break;
                }
            }
        }
        ASSERT_GE(inside.x(), 0);
        QMimeData data;
        data.setText("dropped");
        const int64_t items = recordedItems();
        const int changes = control->textChanged;
        // Neither picture's drop inserts text, adds an undo item or counts as a text change.
        control->callDropObject(&data, int64_t(Qt::CopyAction), inside.x(), inside.y());
        EXPECT_EQ(itemsText(), withPicture(U"a", U"b"));
        EXPECT_EQ(recordedItems(), items);
        EXPECT_EQ(control->textChanged, changes);
    }
    EXPECT_EQ(custom->drops, 1);
}

// --- file drops ---

class FormattedTextFileDropTest : public FormattedTextDragTest {
protected:
    // Writes the bytes to a file of that name in the temporary folder. The QFile closes when it
    // goes out of scope, before the path is used.
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // The folder and its files are removed when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(FormattedTextFileDropTest, AFileIsTakenAsAPictureWhenItOpensAsOneElseByItsSuffix)
{
    const QByteArray png = Picture(5, 5, Color::fromRGB(0x112233)).toPNG();
    struct Case {
        QString name;
        QByteArray content;
        bool taken;
        std::u32string result;
    };
    // A PNG is taken as a picture whatever its suffix. Text and RTF files are recognised by
    // suffix, in any letter case. A CSV file, a file with no suffix, and a .png that is not a
    // picture are refused and leave "ab" as it was.
    const Case cases[] = {
        {"picture.png", png, true, withPicture(U"a", U"b")},
        {"picture.dat", png, true, withPicture(U"a", U"b")}, // opened before its name is looked at
        {"notes.txt", "words", true, U"awordsb"},
        {"NOTES.TXT", "WORDS", true, U"aWORDSb"},
        {"styled.rtf", "{\\rtf1\\ansi {\\i it}}", true, U"aitb"},
        {"Styled.Rtf", "{\\rtf1\\ansi x}", true, U"axb"},
        {"table.csv", "1,2", false, U"ab"},
        {"README", "read me", false, U"ab"},
        {"broken.png", "not a picture", false, U"ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        setParagraphs({U"ab"});
        const QString path = file(c.name, c.content);
        // handleFolderDrop reports whether the control inserted the file itself.
        EXPECT_EQ(control->handleFolderDrop(path, doc().newInsertionOffset(0, 1)), c.taken);
        EXPECT_EQ(itemsText(), c.result);
    }
}

TEST_F(FormattedTextFileDropTest, ADroppedFileNobodyTakesGoesToTheHostAndIsStillRecorded)
{
    setParagraphs({U"ab"});
    const QString taken = file("in.txt", "IN");
    const QString refused = file("data.bin", "\x01");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(taken), QUrl::fromLocalFile(refused)});
    // File managers offer the paths as text too; that text is not inserted.
    data.setText(taken + "\n" + refused);
    const int64_t items = recordedItems();
    drop(data, 0, 1);
    EXPECT_EQ(text(), U"aINb");
    // Only the refused file reaches the host's DropFolderItem, while "IN" from in.txt is inserted.
    EXPECT_EQ(host->folderItems, std::vector<QString>{refused});
    // Each dropped file records a "Drop" item, even the refused file, whose item holds no change.
    EXPECT_EQ(recordedItems(), items + 2); // one "Drop" per file, the refused one empty
    EXPECT_EQ(manager().getUndoName(), "Drop");
}

} // namespace
