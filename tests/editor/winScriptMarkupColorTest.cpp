// The markup colour dialog: its form, the stored colours it opens with, the colour panel's reports, and
// which of Defaults, OK and Cancel store anything.
#include "winScriptMarkupColor.h"

#include "AppColors.h"
#include "ColorButtonHB.h"
#include "EditorTestSupport.h"
#include "QRT_Preferences.h"
#include "QRT_ccOKCancel.h"
#include "clsMacColorPicker.h"
#include "clsNSColorPanelMBS.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Each test starts from an emptied preference store, set up again by TestSetup, and a fresh picker
// installed as AppColors::MacColorPicker, so colours stored by one test never reach the next.
struct MarkupDialogFixture : ::testing::Test {
    MarkupDialogFixture()
    {
        QRT_Preferences::setMyDict(nullptr);
        QRT_Preferences::TestSetup();
        picker = new clsMacColorPicker();
        AppColors::MacColorPicker = picker;
    }
    ~MarkupDialogFixture() override
    {
        delete picker;
        // The store is emptied again after the picker is deleted, so no stored markup colour
        // outlives the test.
        QRT_Preferences::setMyDict(nullptr);
    }
    // Buttons are numbered from 1, so the vector's order matches defaults: element 0 is button 1.
    static std::vector<Color> swatches(const winScriptMarkupColor& d)
    {
        return {d.cvColor(1)->ButtonColor(), d.cvColor(2)->ButtonColor(), d.cvColor(3)->ButtonColor(),
                d.cvColor(4)->ButtonColor()};
    }
    // Reads key "Markup<i>" with fallback Color(1, 2, 3): for example, stored(1) gives Color(1, 2,
    // 3) when nothing was written under "Markup1".
    static Color stored(int i) { return QRT_Preferences::ColorValue("Markup" + QString::number(i), Color(1, 2, 3)); }

    clsMacColorPicker* picker = nullptr;
    // The four colours in the order Markup1 to Markup4; the dialog shows them when nothing is
    // stored, and Defaults restores them.
    const std::vector<Color> defaults{Color::fromRGB(0x6B702E), Color::fromRGB(0xA36929), Color::fromRGB(0xA24827),
                                      Color::fromRGB(0x0B706C)};
};

TEST_F(MarkupDialogFixture, OpensWithTheDefaultColoursInItsFixedForm)
{
    winScriptMarkupColor dialog;
    EXPECT_EQ(dialog.windowTitle(), "Markup Colors");
    EXPECT_EQ(dialog.size(), QSize(420, 132));
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_TRUE(dialog.isModal());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    QStringList labels;
    for (QLabel* l : dialog.findChildren<QLabel*>())
        labels << l->text();
    // Sorted so the comparison does not depend on the order in which the labels were created.
    labels.sort();
    EXPECT_EQ(labels, (QStringList{"Color #1", "Color #2", "Color #3", "Color #4"}));
    EXPECT_EQ(dialog.pbDefaults()->text(), "Defaults");
    EXPECT_EQ(swatches(dialog), defaults);
    dialog.show();
    // Shown first so the grab has a laid-out window to compare with the "markup-colors" reference
    // image.
    editortest::compareWithReference(editortest::grab(dialog), QStringLiteral("markup-colors"));
}

TEST_F(MarkupDialogFixture, DefaultsThenCancelStoresNothingAndDefaultsThenOkStoresTheFour)
{
    // A stored Markup2 shows that the dialog opens with stored colours, and that Cancel leaves
    // them alone.
    QRT_Preferences::setColorValue("Markup2", Color::fromRGB(0x123456));
    {
        winScriptMarkupColor dialog;
        EXPECT_EQ(dialog.cMarkup2, Color::fromRGB(0x123456));
        // Defaults changes only the swatches; nothing is stored until OK.
        dialog.pbDefaults_Action();
        EXPECT_EQ(swatches(dialog), defaults);
        emit dialog.okCancel()->CancelClicked();
        EXPECT_TRUE(dialog.Cancelled);
        EXPECT_EQ(stored(1), Color(1, 2, 3)) << "nothing stored";
        EXPECT_EQ(stored(2), Color::fromRGB(0x123456));
    }
    // The first dialog is destroyed at the end of the block, so this one opens with the stored
    // Markup2 still 0x123456.
    winScriptMarkupColor dialog;
    dialog.pbDefaults_Action();
    emit dialog.okCancel()->OKClicked();
    EXPECT_FALSE(dialog.Cancelled);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(stored(i), defaults[size_t(i - 1)]) << i;
}

TEST_F(MarkupDialogFixture, ThePanelsReportsChangeOnlyTheirOwnColour)
{
    winScriptMarkupColor dialog;
    dialog.show();
    // Opens the picker's panel for colour 3; the panel's later reports go to that colour only.
    dialog.cvColor_Action(3);
    clsNSColorPanelMBS* panel = picker->panel();
    ASSERT_TRUE(panel->isVisible());
    panel->setCurrentColor(QColor(1, 2, 3));
    EXPECT_EQ(swatches(dialog), (std::vector<Color>{defaults[0], defaults[1], Color(1, 2, 3), defaults[3]}));
    // A report under another name, "Cue Color", must leave every markup colour unchanged.
    dialog.UpdateColor(QStringLiteral("Cue Color"), Color(9, 9, 9));
    EXPECT_EQ(dialog.cMarkup3, Color(1, 2, 3));
    EXPECT_EQ(dialog.cMarkup1, defaults[0]);

    // Escape leaves as Cancel does, and closing the dialog closes the panel.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.Cancelled);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(stored(3), Color(1, 2, 3)) << "nothing stored";
}

} // namespace
