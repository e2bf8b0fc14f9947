// Tests of a Word import into a real formatted-text control.
#include "FormattedTextImportTarget.h"

#include "FormattedText.h"
#include "RuntimeException.h"
#include "TestSupport.h"
#include "Word.h"
#include "WordFixture.h"

#include <gtest/gtest.h>

using namespace wordtest;

TEST(FormattedTextImportTargetTest, PackageFillsTheControlsDocumentAfterWhatItHolds)
{
    FormattedText control;
    control.Event_Open();
    FTDocument& doc = *control.getDoc();
    ASSERT_EQ(doc.getParagraphCount(), 1); // a new control's one empty paragraph

    VUVImporter::Word word;
    ASSERT_TRUE(word.Load(testsupport::dataPath(QStringLiteral(ORVELA_TEST_DATA), QStringLiteral("script.docx")), &control));
    EXPECT_EQ(paragraphTexts(doc),
              (std::vector<QString>{QString(), QStringLiteral("Opening Scene"), QStringLiteral("Good evening, and welcome to the news."),
                                    QStringLiteral("Host\tAnchor desk"), QStringLiteral("Second page line.")}));
    EXPECT_DOUBLE_EQ(doc.getLeftMargin(), 0.1);
    EXPECT_DOUBLE_EQ(doc.getRightMargin(), 0.1);
    EXPECT_DOUBLE_EQ(doc.getTopMargin(), 0.1);
    EXPECT_DOUBLE_EQ(doc.getBottomMargin(), 0.1);
    // The full update composed the imported text: the page break starts a second page.
    EXPECT_GE(doc.getNumberOfPages(), 2);

    EXPECT_THROW(VUVImporter::FormattedTextImportTarget(nullptr), NilObjectException);
    EXPECT_THROW(word.Load(QStringLiteral("x.docx"), static_cast<FormattedText*>(nullptr)), NilObjectException);
}
