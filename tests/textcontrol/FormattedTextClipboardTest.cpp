// Tests of the clipboard commands and of the Edit menu's enabling.
#include "UndoFixture.h"

#include "FTEditMenu.h"
#include "FTFlavors.h"
#include "Picture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "FTCharacterStyle.h"
#include "FTStyleRun.h"

namespace {

class FormattedTextClipboardTest : public UndoFixture {
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        // The edit menu gets one action per item, each disabled at first, so a test can see which
        // items the control enables.
        control->setEditMenu(&menu);
        for (int i = 0; i < FTEditMenu::ItemCount; ++i) {
            actions[i] = std::make_unique<QAction>(QStringLiteral("item"));
            actions[i]->setEnabled(false);
            menu.setItem(FTEditMenu::Item(i), actions[i].get());
        }
        // The clipboard is cleared so that nothing from an earlier test affects availability or
        // pasting.
        clipboard()->clear();
    }

    static QClipboard* clipboard() { return QGuiApplication::clipboard(); }
    static const QMimeData* clip() { return clipboard()->mimeData(); }
    // QClipboard::setMimeData takes ownership of the data, which is why the tests create QMimeData
    // with new and never delete it.
    static void putOnClipboard(QMimeData* data) { clipboard()->setMimeData(data); }
    QAction& action(FTEditMenu::Item which) { return *actions[which]; }

    // The six items' enabled states in the order Undo, Redo, Cut, Copy, Paste, Clear.
    std::vector<bool> enabledItems()
    {
        // The actions array is indexed by FTEditMenu::Item, so the states come out in item order.
        std::vector<bool> states;
        for (const auto& a : actions)
            states.push_back(a->isEnabled());
        return states;
    }

    // A picture in resize mode after "ab": the selection is the picture's one character.
    void pictureInResizeMode(int64_t width, int64_t height)
    {
        control->setAllowPictures(true);
        setParagraphs({U"ab"});
        doc().setInsertionPoint(int64_t(0), 2, false);
        // The picture is filled with one colour, so a copy can be checked pixel by pixel.
        const Picture pixels(width, height, Color::fromRGB(0x336699));
        doc().insertObject(std::make_shared<FTPicture>(control, &pixels, true, true));
        doc().compose();
        // The document is composed first, then the picture at offset 2 of paragraph 0 is put into
        // resize mode.
        doc().setResizePictureAtOffset(doc().newInsertionOffset(0, 2));
        ASSERT_TRUE(doc().isInResizeMode());
    }

    FTEditMenu menu;
    std::array<std::unique_ptr<QAction>, FTEditMenu::ItemCount> actions;
};

TEST_F(FormattedTextClipboardTest, CopyWritesTheDocumentXmlThenRtfAndTextWithPlatformLineEnds)
{
    setParagraphs({U"Hello world", U"second"});
    // The selection runs from "world" in the first paragraph to "sec" in the second, so the plain
    // text is "world", a line end and "sec".
    select(0, 6, 1, 3);
    const FTInsertionOffset start = doc().newInsertionOffset(0, 6);
    const FTInsertionOffset end = doc().newInsertionOffset(1, 3);
    control->editCopyAction();
    const QMimeData* data = clip();
    ASSERT_NE(data, nullptr);
    const QStringList expected{FTFlavors::documentXmlType(), FTFlavors::rtfType(), FTFlavors::rtfAlternativeType(),
                               QStringLiteral("text/plain")};
    // Only the first four formats are checked, in the order the copy writes them: document XML,
    // RTF, the alternative RTF type, then plain text.
    EXPECT_EQ(data->formats().mid(0, 4), expected);
    EXPECT_EQ(FTFlavors::documentXml(data), doc().getXML(start, end));
    EXPECT_EQ(QString::fromUtf8(FTFlavors::rtf(data)), doc().getRTF(start, end));
    EXPECT_EQ(data->text(), "world\nsec");
    EXPECT_FALSE(FTFlavors::hasPicture(data));
}

TEST_F(FormattedTextClipboardTest, CopyOfAPictureInResizeModeWritesTheDocumentXmlAndTheOriginalPictureOnly)
{
    // With a 30 x 20 picture in resize mode, the clipboard gets the document XML and the picture
    // at its own size and colour, without RTF or text.
    pictureInResizeMode(30, 20);
    control->editCopyAction();
    const QMimeData* data = clip();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(FTFlavors::hasDocumentXml(data));
    EXPECT_FALSE(FTFlavors::hasRtf(data));
    EXPECT_FALSE(data->hasText());
    const std::shared_ptr<Picture> copied = FTFlavors::picture(data);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->width(), 30);
    EXPECT_EQ(copied->height(), 20);
    EXPECT_EQ(copied->pixel(5, 5), Color::fromRGB(0x336699));
}

TEST_F(FormattedTextClipboardTest, CopyWithoutASelectionLeavesTheClipboardAloneAndWorksWhenReadOnly)
{
    setParagraphs({U"abc"});
    auto* earlier = new QMimeData;
    earlier->setText("earlier");
    putOnClipboard(earlier);
    // With nothing selected, copy leaves the earlier clipboard text in place.
    control->editCopyAction();
    EXPECT_EQ(clip()->text(), "earlier");

    control->setReadOnly(true);
    select(0, 0, 0, 2);
    control->editCopyAction();
    // A read-only control still copies its selection.
    EXPECT_EQ(clip()->text(), "ab");
}

TEST_F(FormattedTextClipboardTest, AvailabilityFollowsTheSelectionTheClipboardAndReadOnly)
{
    setParagraphs({U"abc"});
    const auto withText = [] {
        auto* d = new QMimeData;
        d->setText("x");
        return d;
    };
    const auto withOnlyAFile = [] {
        auto* d = new QMimeData;
        d->setUrls({QUrl::fromLocalFile("/tmp/some.txt")});
        return d;
    };
    const auto withRtf = [] {
        auto* d = new QMimeData;
        d->setData(FTFlavors::rtfAlternativeType(), "{\\rtf1 x}");
        return d;
    };
    const auto withPicture = [] {
        auto* d = new QMimeData;
        FTFlavors::setPicture(*d, Picture(2, 2));
        return d;
    };
    // Cut, Copy and Clear need a selection, and a read-only control keeps only Copy. Paste is
    // available for text, RTF alone or a picture, but not for a file reference alone.
    const struct {
        bool readOnly;
        bool selected;
        std::function<QMimeData*()> clipboard;
        bool cut, copy, clear, paste;
    } cases[] = {
        {false, true, withText, true, true, true, true},
        {false, false, withText, false, false, false, true},
        {false, false, withOnlyAFile, false, false, false, false},
        {false, false, withRtf, false, false, false, true},
        {false, false, withPicture, false, false, false, true},
        {true, true, withText, false, true, false, false}, // read-only: only Copy
        {true, false, withText, false, false, false, false},
    };
    for (const auto& c : cases) {
        control->setReadOnly(c.readOnly);
        if (c.selected)
            select(0, 0, 0, 2);
        else
            doc().deselectAll();
        putOnClipboard(c.clipboard());
        EXPECT_EQ(control->isCutActionAvailable(), c.cut);
        EXPECT_EQ(control->isCopyActionAvailable(), c.copy);
        EXPECT_EQ(control->isClearActionAvailable(), c.clear);
        EXPECT_EQ(control->isPasteActionAvailable(), c.paste) << c.readOnly << c.selected;
    }
}

TEST_F(FormattedTextClipboardTest, EnablingNamesUndoAndRedoAndLeavesUnavailableItemsAlone)
{
    // Typing leaves something to undo, so Undo is named after the typing. Nothing is selected and
    // the clipboard is empty, so only Undo is enabled.
    typeText("ab");
    control->callEnableMenuItems();
    EXPECT_EQ(action(FTEditMenu::Undo).text(), "&Undo Typing");
    EXPECT_EQ(action(FTEditMenu::Redo).text(), "&Redo");
    EXPECT_EQ(enabledItems(), (std::vector<bool>{true, false, false, false, false, false}));

    manager().undo();
    control->callEnableMenuItems();
    // After the undo, Redo carries the same name and is enabled.
    EXPECT_EQ(action(FTEditMenu::Redo).text(), "&Redo Typing");
    EXPECT_TRUE(action(FTEditMenu::Redo).isEnabled());

    // The control only enables: an item enabled earlier stays so.
    action(FTEditMenu::Cut).setEnabled(true);
    control->callEnableMenuItems();
    EXPECT_TRUE(action(FTEditMenu::Cut).isEnabled());
}

TEST_F(FormattedTextClipboardTest, AReadOnlyControlWithASelectionEnablesOnlyCopy)
{
    setParagraphs({U"abc"});
    // The typing gives the control something to undo, yet read-only disables Undo and leaves both
    // labels without a name.
    typeText("x");
    select(0, 0, 0, 2);
    auto* data = new QMimeData;
    data->setText("x");
    putOnClipboard(data);
    control->setReadOnly(true);
    control->callEnableMenuItems();
    EXPECT_EQ(enabledItems(), (std::vector<bool>{false, false, false, true, false, false}));
    EXPECT_EQ(action(FTEditMenu::Undo).text(), "&Undo");
    EXPECT_EQ(action(FTEditMenu::Redo).text(), "&Redo");
}

TEST_F(FormattedTextClipboardTest, GainingTheFocusSavesAndClearsAutoEnableAndLosingItRestoresIt)
{
    // A mix of on and off, so that a restore that lost the order would show.
    const std::array<bool, FTEditMenu::ItemCount> pattern{true, false, true, true, false, true};
    for (int i = 0; i < FTEditMenu::ItemCount; ++i)
        menu.setAutoEnable(FTEditMenu::Item(i), pattern[size_t(i)]);

    // A loss with no gain before it gives the record's starting values: all off.
    control->callLostFocus();
    for (int i = 0; i < FTEditMenu::ItemCount; ++i)
        EXPECT_FALSE(menu.autoEnable(FTEditMenu::Item(i))) << i;

    for (int i = 0; i < FTEditMenu::ItemCount; ++i)
        menu.setAutoEnable(FTEditMenu::Item(i), pattern[size_t(i)]);
    // Gaining the focus saves the menu's auto-enable flags and turns each one off; the next loss
    // puts the saved pattern back.
    control->callGotFocus();
    for (int i = 0; i < FTEditMenu::ItemCount; ++i)
        EXPECT_FALSE(menu.autoEnable(FTEditMenu::Item(i))) << i;
    control->callLostFocus();
    for (int i = 0; i < FTEditMenu::ItemCount; ++i)
        EXPECT_EQ(menu.autoEnable(FTEditMenu::Item(i)), pattern[size_t(i)]) << i;
}

TEST_F(FormattedTextClipboardTest, UndoAndRedoRaiseTextChangedAndDoNothingWhenReadOnly)
{
    typeText("ab");
    const int before = control->textChanged;
    // The undo of "ab" empties the text and raises textChanged by one.
    control->_EditUndo_Action();
    EXPECT_EQ(text(), U"");
    EXPECT_EQ(control->textChanged, before + 1);
    control->setReadOnly(true);
    // When read-only, redo returns true but changes nothing.
    EXPECT_TRUE(control->_EditRedo_Action());
    EXPECT_EQ(text(), U"");
    control->setReadOnly(false);
    control->_EditRedo_Action();
    EXPECT_EQ(text(), U"ab");
}

// --- cut, clear and paste ---

class FormattedTextPasteTest : public FormattedTextClipboardTest {
protected:
    // The document XML of "xml text" as another control's copy would carry it.
    QString foreignXml(const std::u32string& content)
    {
        // The content is set as the document to get its XML, and then the document is emptied
        // again, so the XML arrives from outside like another control's copy.
        setParagraphs({content});
        const QString xml = doc().getXML(doc().newInsertionOffset(0, 0),
                                         doc().newInsertionOffset(0, int64_t(content.size())));
        setParagraphs({U""});
        return xml;
    }

    // A paragraph's items as text, a picture counting as character 0.
    std::u32string itemsText(int64_t paragraph) { return doc().getParagraph(paragraph)->getText(true); }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        // Files go into the test's temporary directory, and the full path is returned for use as a
        // file URL.
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static QByteArray png()
    {
        // A 3 x 2 green picture encoded as PNG, used as an image file's content.
        return Picture(3, 2, Color::fromRGB(0x00FF00)).toPNG();
    }

    QTemporaryDir dir;
};

TEST_F(FormattedTextPasteTest, PasteTakesTheFirstFlavourInTheOrderXmlRtfFileTextPicture)
{
    const QString xml = foreignXml(U"from xml");
    const QString textFile = writeFile("words.txt", "from file");
    struct Case {
        const char* what;
        bool xml, rtf, file, text, picture;
        std::u32string pasted;
    };
    // Each case takes away the flavour that won in the case before, so the pasted text shows the
    // order: document XML, RTF, file, text, picture. A picture alone pastes as character 0.
    const Case cases[] = {
        {"all", true, true, true, true, true, U"from xml"},
        {"no document XML", false, true, true, true, true, U"from rtf"},
        {"no RTF either", false, false, true, true, true, U"from file"},
        {"text and a picture", false, false, false, true, true, U"from text"},
        {"a web link with its text", false, false, false, true, false, U"from text"},
        {"a picture only", false, false, false, false, true, std::u32string(1, char32_t(0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setParagraphs({U""});
        control->setAllowPictures(true);
        auto* data = new QMimeData;
        if (c.xml)
            FTFlavors::setDocumentXml(*data, xml);
        if (c.rtf)
            data->setData(FTFlavors::rtfType(), "{\\rtf1\\ansi from rtf\\par}");
        if (c.file)
            data->setUrls({QUrl::fromLocalFile(textFile)});
        if (c.text)
            data->setText("from text");
        // Without a file, an https URL is added next to the text; it is no local file, so the text
        // still wins.
        if (c.text && !c.file)
            data->setUrls({QUrl("https://example.org/page")});
        if (c.picture)
            FTFlavors::setPicture(*data, Picture(3, 2));
        putOnClipboard(data);
        control->editPasteAction();
        EXPECT_EQ(itemsText(0), c.pasted);
    }
}

TEST_F(FormattedTextPasteTest, APastedFileReferenceInsertsByItsKind)
{
    control->setAllowPictures(true);
    struct Case {
        const char* what;
        QString name;
        QByteArray content;
        std::u32string pasted;
    };
    // A PNG becomes a picture, an RTF file is read as formatted text, plain text and HTML files
    // are inserted as their bytes, and any other file gives its name.
    const Case cases[] = {
        {"a picture", "green.png", png(), std::u32string(1, char32_t(0))},
        {"RTF", "formatted.rtf", "{\\rtf1\\ansi {\\b bold} text\\par}", U"bold text"},
        {"plain text", "plain.txt", "some words", U"some words"},
        {"HTML is text too", "page.html", "<p>hi</p>", U"<p>hi</p>"},
        {"any other kind gives its name", "archive.bin", "\x01\x02", U"archive.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setParagraphs({U""});
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(writeFile(c.name, c.content))});
        putOnClipboard(data);
        // A file reference alone does not enable the item, but the command still pastes it.
        EXPECT_FALSE(control->isPasteActionAvailable());
        control->editPasteAction();
        EXPECT_EQ(itemsText(0), c.pasted);
    }
}

TEST_F(FormattedTextPasteTest, PasteRecordsItsStepAndRaisesTextChangedEvenWhenNothingIsInserted)
{
    setParagraphs({U"abc"});
    auto* data = new QMimeData;
    // The referenced file does not exist, so nothing is inserted, yet a "Paste" undo step is
    // recorded, textChanged rises by one and the cursor ends as an arrow.
    data->setUrls({QUrl::fromLocalFile(dir.filePath("missing.txt"))});
    putOnClipboard(data);
    const int64_t items = manager().undoCount();
    const int changes = control->textChanged;
    control->editPasteAction();
    EXPECT_EQ(text(), U"abc");
    EXPECT_EQ(manager().getUndoName(), "Paste");
    EXPECT_GT(manager().undoCount(), items);
    EXPECT_EQ(control->textChanged, changes + 1);
    EXPECT_EQ(control->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(FormattedTextPasteTest, CutAndPasteBackGiveTheSameDocumentXmlAndUndoRestoresEachStep)
{
    setParagraphs({U"Hello world", U"second line", U"third"});
    const FTInsertionOffset boldFrom = doc().newInsertionOffset(0, 2);
    const FTInsertionOffset boldTo = doc().newInsertionOffset(1, 4);
    // Bold runs from "llo world" in the first paragraph up to "seco" in the second, so the cut
    // below crosses the style boundary.
    doc().changeStyle(&boldFrom, &boldTo, 1, true);
    doc().compose();
    const QString whole = doc().getXML();
    select(0, 3, 1, 6);
    control->editCutAction();
    // The cut takes "lo world" and "second" and joins "Hel" with " line"; paragraphs in the text
    // are separated by CR.
    EXPECT_EQ(text(), U"Hel line\rthird");
    EXPECT_EQ(manager().getUndoName(), "Cut");
    const QString afterCut = doc().getXML();
    control->editPasteAction();
    // Pasting the cut back gives the same XML as before, bold included; each undo then steps back
    // once, first to the cut state and then to the original.
    EXPECT_EQ(doc().getXML(), whole);
    EXPECT_EQ(manager().getUndoName(), "Paste");
    manager().undo();
    EXPECT_EQ(doc().getXML(), afterCut);
    manager().undo();
    EXPECT_EQ(doc().getXML(), whole);
}

TEST_F(FormattedTextPasteTest, CutOfASelectionStartingInABoldRunLeavesTheTypingStyleBold)
{
    setParagraphs({U"plain bold plain"});
    const FTInsertionOffset from = doc().newInsertionOffset(0, 6);
    const FTInsertionOffset to = doc().newInsertionOffset(0, 10);
    // Characters 6 to 10, "bold", are made bold.
    doc().changeStyle(&from, &to, 1, true);
    // The selection, "old p", starts inside the bold run and ends in plain text; cutting it leaves
    // "plain b" joined to "lain".
    select(0, 7, 0, 12);
    control->editCutAction();
    ASSERT_NE(control->getCurrentStyleBinding(), nullptr);
    EXPECT_TRUE(control->getCurrentStyleBinding()->getBold());
    EXPECT_EQ(text(), U"plain blain");
}

TEST_F(FormattedTextPasteTest, ClearDeletesWithoutTouchingTheClipboard)
{
    setParagraphs({U"abcdef"});
    auto* data = new QMimeData;
    data->setText("kept");
    putOnClipboard(data);
    select(0, 1, 0, 3);
    // Clear removes "bc" and records a "Clear" step that undo reverses, while the clipboard keeps
    // "kept".
    control->_EditClear_Action();
    EXPECT_EQ(text(), U"adef");
    EXPECT_EQ(clip()->text(), "kept");
    EXPECT_EQ(manager().getUndoName(), "Clear");
    manager().undo();
    EXPECT_EQ(text(), U"abcdef");
}

TEST_F(FormattedTextPasteTest, AReadOnlyControlIgnoresCutClearAndPaste)
{
    setParagraphs({U"abcdef"});
    auto* data = new QMimeData;
    data->setText("new");
    putOnClipboard(data);
    control->setReadOnly(true);
    select(0, 1, 0, 3);
    const int64_t items = manager().undoCount();
    // Each of the three commands is ignored: the text, the clipboard and the undo count are all
    // unchanged.
    control->_EditCut_Action();
    control->_EditClear_Action();
    control->_EditPaste_Action();
    EXPECT_EQ(text(), U"abcdef");
    EXPECT_EQ(clip()->text(), "new");
    EXPECT_EQ(manager().undoCount(), items);
}

TEST_F(FormattedTextPasteTest, RtfCopiedFromTheControlReadsInAFreshControlUnchanged)
{
    setParagraphs({U"Plain start", U"bold middle", U"end"});
    const FTInsertionOffset from = doc().newInsertionOffset(1, 0);
    const FTInsertionOffset to = doc().newInsertionOffset(1, 4);
    // Characters 0 to 4 of the second paragraph, "bold", are made bold before the whole document
    // is copied.
    doc().changeStyle(&from, &to, 1, true);
    doc().selectAll();
    control->editCopyAction();
    const QByteArray rtf = FTFlavors::rtf(clip());
    const QString xml = FTFlavors::documentXml(clip());

    // Pasted once through RTF alone, as another program would paste it, and once through the document XML.
    const auto pasteInto = [&](QMimeData* data) {
        TestControl& fresh = make();
        open(fresh);
        fresh.setEditMenu(&menu);
        putOnClipboard(data);
        fresh.editPasteAction();
        return fresh.getDoc()->getText();
    };
    auto* rtfOnly = new QMimeData;
    rtfOnly->setData(FTFlavors::rtfType(), rtf);
    const std::u32string viaRtf = pasteInto(rtfOnly);
    FTDocument& rtfDoc = *control->getDoc();
    auto* xmlOnly = new QMimeData;
    FTFlavors::setDocumentXml(*xmlOnly, xml);
    const std::u32string viaXml = pasteInto(xmlOnly);
    FTDocument& xmlDoc = *control->getDoc();
    EXPECT_EQ(viaXml, U"Plain start\rbold middle\rend");
    // Without the end of the last paragraph in the copy, no paragraph mark ends the RTF: the last piece joins
    // the text at the caret (an extra empty paragraph came back before).
    EXPECT_EQ(viaRtf, viaXml);
    // In both pasted documents only "bold" in the second paragraph is bold; "middle" and "Plain"
    // are not.
    for (FTDocument* d : {&rtfDoc, &xmlDoc}) {
        d->selectSegment(int64_t(1), 0, 1, 4);
        EXPECT_TRUE(d->selectionBold(false));
        d->selectSegment(int64_t(1), 5, 1, 11);
        EXPECT_FALSE(d->selectionBold(true));
        d->selectSegment(int64_t(0), 0, 0, 5);
        EXPECT_FALSE(d->selectionBold(true));
    }
}

} // namespace
