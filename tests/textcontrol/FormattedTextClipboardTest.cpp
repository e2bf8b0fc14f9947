// Tests of the clipboard commands and of the Edit menu's enabling.
#include "UndoFixture.h"

#include "FTEditMenu.h"
#include "FTFlavors.h"
#include "Picture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace {

class FormattedTextClipboardTest : public UndoFixture {
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        control->setEditMenu(&menu);
        for (int i = 0; i < FTEditMenu::ItemCount; ++i) {
            actions[i] = std::make_unique<QAction>(QStringLiteral("item"));
            actions[i]->setEnabled(false);
            menu.setItem(FTEditMenu::Item(i), actions[i].get());
        }
        clipboard()->clear();
    }

    static QClipboard* clipboard() { return QGuiApplication::clipboard(); }
    static const QMimeData* clip() { return clipboard()->mimeData(); }
    static void putOnClipboard(QMimeData* data) { clipboard()->setMimeData(data); }
    QAction& action(FTEditMenu::Item which) { return *actions[which]; }

    // The six items' enabled states in the order Undo, Redo, Cut, Copy, Paste, Clear.
    std::vector<bool> enabledItems()
    {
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
        const Picture pixels(width, height, Color::fromRGB(0x336699));
        doc().insertObject(std::make_shared<FTPicture>(control, &pixels, true, true));
        doc().compose();
        doc().setResizePictureAtOffset(doc().newInsertionOffset(0, 2));
        ASSERT_TRUE(doc().isInResizeMode());
    }

    FTEditMenu menu;
    std::array<std::unique_ptr<QAction>, FTEditMenu::ItemCount> actions;
};

TEST_F(FormattedTextClipboardTest, CopyWritesTheDocumentXmlThenRtfAndTextWithPlatformLineEnds)
{
    setParagraphs({U"Hello world", U"second"});
    select(0, 6, 1, 3);
    const FTInsertionOffset start = doc().newInsertionOffset(0, 6);
    const FTInsertionOffset end = doc().newInsertionOffset(1, 3);
    control->editCopyAction();
    const QMimeData* data = clip();
    ASSERT_NE(data, nullptr);
    const QStringList expected{FTFlavors::documentXmlType(), FTFlavors::rtfType(), FTFlavors::rtfAlternativeType(),
                               QStringLiteral("text/plain")};
    EXPECT_EQ(data->formats().mid(0, 4), expected);
    EXPECT_EQ(FTFlavors::documentXml(data), doc().getXML(start, end));
    EXPECT_EQ(QString::fromUtf8(FTFlavors::rtf(data)), doc().getRTF(start, end));
    EXPECT_EQ(data->text(), "world\nsec");
    EXPECT_FALSE(FTFlavors::hasPicture(data));
}

TEST_F(FormattedTextClipboardTest, CopyOfAPictureInResizeModeWritesTheDocumentXmlAndTheOriginalPictureOnly)
{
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
    control->editCopyAction();
    EXPECT_EQ(clip()->text(), "earlier");

    control->setReadOnly(true);
    select(0, 0, 0, 2);
    control->editCopyAction();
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
    typeText("ab");
    control->callEnableMenuItems();
    EXPECT_EQ(action(FTEditMenu::Undo).text(), "&Undo Typing");
    EXPECT_EQ(action(FTEditMenu::Redo).text(), "&Redo");
    EXPECT_EQ(enabledItems(), (std::vector<bool>{true, false, false, false, false, false}));

    manager().undo();
    control->callEnableMenuItems();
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
    const std::array<bool, FTEditMenu::ItemCount> pattern{true, false, true, true, false, true};
    for (int i = 0; i < FTEditMenu::ItemCount; ++i)
        menu.setAutoEnable(FTEditMenu::Item(i), pattern[size_t(i)]);

    // A loss with no gain before it gives the record's starting values: all off.
    control->callLostFocus();
    for (int i = 0; i < FTEditMenu::ItemCount; ++i)
        EXPECT_FALSE(menu.autoEnable(FTEditMenu::Item(i))) << i;

    for (int i = 0; i < FTEditMenu::ItemCount; ++i)
        menu.setAutoEnable(FTEditMenu::Item(i), pattern[size_t(i)]);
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
    control->_EditUndo_Action();
    EXPECT_EQ(text(), U"");
    EXPECT_EQ(control->textChanged, before + 1);
    control->setReadOnly(true);
    EXPECT_TRUE(control->_EditRedo_Action());
    EXPECT_EQ(text(), U"");
    control->setReadOnly(false);
    control->_EditRedo_Action();
    EXPECT_EQ(text(), U"ab");
}

} // namespace
