// The font-name box: the five recent fonts under "FontMRU_1".."FontMRU_5", the rows, and what typing,
// Return and the question about an uninstalled font commit.
#include "cboFontComboBox.h"

#include "EditorTestSupport.h"
#include "QRT_Preferences.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using editortest::ScriptedMessages;

namespace {

struct FontBoxFixture : ::testing::Test {
    FontBoxFixture()
    {
        // Preferences are reset before and after each test, so the FontMRU_ keys written by one
        // test never show up in another.
        QRT_Preferences::setMyDict(nullptr);
        QRT_Preferences::TestSetup();
        MessageDialogService::setInstance(messages);
        // The fixed list holds an empty name and "arial"/"Arial", which differ only in case. This
        // lets the row tests check that the empty name is dropped, the case duplicate kept once,
        // and sorting ignores case.
        cboFontComboBox::setFontFamiliesSource(
            [] { return QStringList{"Times", "Courier", "arial", "Arial", "", "Helvetica"}; });
    }
    ~FontBoxFixture() override
    {
        cboFontComboBox::setFontFamiliesSource(nullptr);
        MessageDialogService::setInstance(nullptr);
        QRT_Preferences::setMyDict(nullptr);
    }
    static QStringList recent() { return cboFontComboBox::GetMostRecentlyUsed(); }
    // Every row text in order, the empty separator row included.
    static QStringList rows(const cboFontComboBox& box)
    {
        QStringList r;
        for (int i = 0; i < box.count(); ++i)
            r << box.itemText(i);
        return r;
    }
    // Types `text` over what the box shows and presses Return.
    static void typeAndReturn(cboFontComboBox& box, const QString& text)
    {
        // Selecting all before inserting replaces whatever the box shows. Return goes to the box
        // itself, not its edit field.
        box.lineEdit()->selectAll();
        box.lineEdit()->insert(text);
        QTest::keyClick(&box, Qt::Key_Return);
    }
    // Records each question asked and answers from its queue. With nothing queued, the
    // uninstalled-font test gets the No outcome.
    std::shared_ptr<ScriptedMessages> messages = std::make_shared<ScriptedMessages>();
};

TEST_F(FontBoxFixture, RowsAreRecentFontsThenEveryInstalledFontSortedOnce)
{
    cboFontComboBox empty;
    // No recent fonts: no separator, the first installed font in sorted order first, the empty name and the
    // neighbour that differs only in case left out.
    EXPECT_EQ(rows(empty), (QStringList{"arial", "Courier", "Helvetica", "Times"}));

    // The empty FontMRU_2 is skipped. The rows become the two recent names, the "" separator, then
    // the four installed names, so "Times" appears twice and the recent copy comes first.
    QRT_Preferences::setStringValue("FontMRU_1", "Times");
    QRT_Preferences::setStringValue("FontMRU_2", "");
    QRT_Preferences::setStringValue("FontMRU_3", "Zapf");
    cboFontComboBox box;
    EXPECT_EQ(rows(box), (QStringList{"Times", "Zapf", "", "arial", "Courier", "Helvetica", "Times"}));
    EXPECT_EQ(box.FindListItem("times"), 0) << "the recent copy is found first";
    EXPECT_EQ(box.FindListItem(""), -1) << "the separator is no row of a name";
}

TEST_F(FontBoxFixture, TheRecentListKeepsFiveNewestFirst)
{
    cboFontComboBox box;
    for (const char* name : {"Times", "Arial", "Courier"})
        box.AddMostRecentlyUsed(name);
    ASSERT_EQ(recent(), (QStringList{"Courier", "Arial", "Times"}));

    // "arial" displaces "Arial" regardless of case, takes the front, and keeps its new spelling.
    // Three more names then push out the oldest, "Times".
    box.AddMostRecentlyUsed("arial");
    EXPECT_EQ(recent(), (QStringList{"arial", "Courier", "Times"}));

    for (const char* name : {"A", "B", "C"})
        box.AddMostRecentlyUsed(name);
    EXPECT_EQ(recent(), (QStringList{"C", "B", "A", "arial", "Courier"})) << "a sixth keeps five";
    EXPECT_EQ(QRT_Preferences::StringValue("FontMRU_6", "none"), "none");
}

TEST_F(FontBoxFixture, CommittingTheFirstRecentFontWritesNothingButRaisesTheEvent)
{
    cboFontComboBox box;
    box.setFont("Courier");
    box.AddMostRecentlyUsed("Arial");
    QSignalSpy changed(&box, &cboFontComboBox::FontChanged);
    typeAndReturn(box, "Arial");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(box.Font(), "Arial");
    EXPECT_EQ(recent(), QStringList{"Arial"});
    // Six rows means one recent name, the separator and four installed names, so committing the
    // font that is already first adds no row.
    EXPECT_EQ(rows(box).size(), 6) << "the rows are not rebuilt with a second Arial";
}

TEST_F(FontBoxFixture, TypedNamesAreCommittedAsTypedAndBlanksRestoreTheFont)
{
    cboFontComboBox box;
    box.setFont("Times");
    QSignalSpy changed(&box, &cboFontComboBox::FontChanged);

    // A blank entry is not committed. The box shows the committed "Times" again.
    typeAndReturn(box, "   ");
    EXPECT_EQ(box.currentText(), "Times");
    EXPECT_EQ(changed.count(), 0);

    // A listed name in other letter case is committed exactly so, without a question.
    typeAndReturn(box, "  COURIER ");
    EXPECT_EQ(box.Font(), "COURIER");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(messages->requests.empty());
    EXPECT_EQ(recent(), QStringList{"COURIER"});

    // Return pressed in the box's edit field commits as well.
    box.lineEdit()->setText(QStringLiteral("Helvetica"));
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(box.Font(), "Helvetica");
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(FontBoxFixture, AnUninstalledFontIsUsedOnlyWhenTheUserSaysYes)
{
    cboFontComboBox box;
    box.setFont("Times");
    QSignalSpy changed(&box, &cboFontComboBox::FontChanged);

    // "Nowhere Sans" is not in the list, so the box asks first. The answer queue is still empty
    // here.
    typeAndReturn(box, "Nowhere Sans");
    ASSERT_EQ(messages->requests.size(), 1u);
    const MessageDialogService::Request& asked = messages->requests.front();
    EXPECT_EQ(asked.message,
              "The font you selected is not available on your system. Would you like to use it anyway?");
    EXPECT_EQ(asked.icon, MessageDialogService::Icon::Question);
    EXPECT_EQ(asked.actionCaption, "No");
    EXPECT_EQ(asked.alternateCaption, "Yes");
    EXPECT_TRUE(asked.alternateVisible);
    EXPECT_FALSE(asked.cancelVisible);
    EXPECT_EQ(box.Font(), "Times") << "No restores the name";
    EXPECT_EQ(box.currentText(), "Times");
    EXPECT_EQ(changed.count(), 0);

    // Alternate is the "Yes" button. The font is then committed and, as the newest recent name,
    // becomes row 0.
    messages->answers.push_back(MessageDialogService::Button::Alternate);
    typeAndReturn(box, "Nowhere Sans");
    EXPECT_EQ(box.Font(), "Nowhere Sans");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(recent(), QStringList{"Nowhere Sans"});
    EXPECT_EQ(box.FindListItem("Nowhere Sans"), 0);
}

TEST_F(FontBoxFixture, SettingTheFontByCodeShowsItAndRaisesNothing)
{
    cboFontComboBox box;
    QSignalSpy changed(&box, &cboFontComboBox::FontChanged);
    // A name with no row is shown as text with no current row.
    box.setFont("Nowhere Sans");
    EXPECT_EQ(box.currentText(), "Nowhere Sans");
    EXPECT_EQ(box.currentIndex(), -1);
    box.setFont("Courier");
    EXPECT_EQ(box.currentIndex(), box.FindListItem("Courier"));
    // Choosing the committed font's row, or pressing Return on it, commits nothing.
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(messages->requests.empty());
}

TEST_F(FontBoxFixture, ChoosingARowCommitsIt)
{
    cboFontComboBox box;
    box.setFont("Times");
    QSignalSpy changed(&box, &cboFontComboBox::FontChanged);
    const int row = box.FindListItem("Helvetica");
    // Choosing a row commits it, and the rebuilt rows put it first as the newest recent name.
    box.setCurrentIndex(row);
    emit box.activated(row);
    EXPECT_EQ(box.Font(), "Helvetica");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(box.itemText(0), "Helvetica");
}

TEST_F(FontBoxFixture, TheSystemFontListFillsTheBox)
{
    // With no source set, the box reads the system's families, so this test needs those two fonts
    // installed.
    cboFontComboBox::setFontFamiliesSource(nullptr);
    cboFontComboBox box;
    EXPECT_GE(box.FindListItem("Liberation Sans"), 0);
    EXPECT_GE(box.FindListItem("DejaVu Sans"), 0);
    // The box's own drawing font is no committed name.
    box.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    EXPECT_EQ(box.Font(), "");
}

} // namespace
