// Tests of the document's picture-resize record: the queries, leaving resize mode, forgetting the record,
// and finding the page or the paragraph that holds a picture.
#include "FTDocument.h"
#include "FTPage.h"
#include "LayoutFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Opens the resize record and the page list, and lets a test place paragraphs.
class ResizeDocument : public FTDocument {
public:
    using FTDocument::FTDocument;
    // Writes the record fields directly and flags the picture, so a test starts in resize mode
    // without hit-testing, without selection and without the read-only check of the public entry
    // points.
    void enter(const std::shared_ptr<FTPicture>& picture, const std::shared_ptr<FTParagraph>& paragraph,
               int64_t handle)
    {
        picture->setResizeMode(true);
        resizePicture = picture;
        resizeParagraph = paragraph;
        resizeHandle = handle;
    }
    // Makes the same record writes without touching the picture's flag. This lets a test build a
    // record whose picture is null but whose handle is not 0.
    void setRecord(const std::shared_ptr<FTPicture>& picture, const std::shared_ptr<FTParagraph>& paragraph,
                   int64_t handle)
    {
        resizePicture = picture;
        resizeParagraph = paragraph;
        resizeHandle = handle;
    }
    // Renumbers the paragraphs from index 0 after each push, so every appended paragraph carries
    // its place in the list.
    void append(const std::shared_ptr<FTParagraph>& p)
    {
        paragraphs.push_back(p);
        updateParagraphIndexes(0);
    }
    // Pages are added by hand with no layout, so a test decides which paragraphs each page holds.
    void addPage(const std::shared_ptr<FTPage>& page) { pages.push_back(page); }
};

// Three paragraphs, each a short run followed by one picture; the caller flags pictures as it needs.
class FTDocumentResizeTest : public ::testing::Test {
protected:
    FTDocumentResizeTest()
    {
        // The control points back at the document before any paragraph is built.
        control.doc = &doc;
        for (int i = 0; i < 3; ++i) {
            auto picture = std::make_shared<LayoutPicture>(&control, 10, 10);
            auto p = std::make_shared<FTParagraph>(&control, 0, int64_t(0));
            // Emptied first, so each paragraph holds exactly the "ab" run and the picture.
            p->clearItems(-1);
            p->addObjectFast(std::make_shared<FTStyleRun>(&control, U"ab", true, -1));
            p->addObjectFast(picture);
            p->updatePositions(true);
            doc.append(p);
            p->composeLines();
            // pictures[i] belongs to paragraph i, which is the order flags() reports.
            pictures.push_back(picture);
        }
    }
    // Each picture's resize flag in paragraph order, so all three can be compared in one
    // assertion.
    std::vector<bool> flags() const
    {
        std::vector<bool> v;
        for (const auto& p : pictures)
            v.push_back(p->isResizeMode());
        return v;
    }
    // The empty record: no mode, no picture, no paragraph and handle 0.
    void expectNoRecord()
    {
        EXPECT_FALSE(doc.isInResizeMode());
        EXPECT_EQ(doc.getResizePicture(), nullptr);
        EXPECT_EQ(doc.getResizeParagraph(), nullptr);
        EXPECT_EQ(doc.getResizeHandle(), 0);
    }

    // Declared first, so the fixed metrics are in place before control and doc are built and,
    // being destroyed last, outlive them.
    TextMetrics::Scope metrics{std::make_shared<FixedTextMetrics>()};
    FakeControl control;
    ResizeDocument doc{&control, Color::white()};
    std::vector<std::shared_ptr<LayoutPicture>> pictures;
};

} // namespace

TEST_F(FTDocumentResizeTest, ANewDocumentIsNotInResizeMode)
{
    expectNoRecord();
}

TEST_F(FTDocumentResizeTest, TheQueriesAnswerTheRecord)
{
    // Handle 8 is an arbitrary value; the query hands back whatever the record holds.
    doc.enter(pictures[1], doc.getParagraph(1), 8);
    EXPECT_TRUE(doc.isInResizeMode());
    EXPECT_EQ(doc.getResizePicture(), pictures[1]);
    EXPECT_EQ(doc.getResizeParagraph(), doc.getParagraph(1));
    EXPECT_EQ(doc.getResizeHandle(), 8);
}

TEST_F(FTDocumentResizeTest, LeavingClearsTheFlagsOfTheResizeParagraphOnly)
{
    // A flag in paragraph 0, outside the record, to see whether leaving touches it.
    pictures[0]->setResizeMode(true);
    doc.enter(pictures[1], doc.getParagraph(1), 5);
    // Leaving clears the record and the flags of the record's paragraph only, so picture 0 keeps
    // its flag.
    doc.setResizePicture();
    expectNoRecord();
    EXPECT_EQ(flags(), (std::vector<bool>{true, false, false})) << "a flag in another paragraph stays";
}

TEST_F(FTDocumentResizeTest, DeselectingClearsTheFlagsOfEveryParagraph)
{
    pictures[0]->setResizeMode(true);
    pictures[2]->setResizeMode(true);
    doc.enter(pictures[1], doc.getParagraph(1), 7);
    // Unlike leaving, deselecting clears the flags in all three paragraphs.
    doc.deselectResizePictures();
    expectNoRecord();
    EXPECT_EQ(flags(), (std::vector<bool>{false, false, false}));
}

TEST_F(FTDocumentResizeTest, DeselectingWithoutAResizePictureVisitsNoParagraph)
{
    pictures[0]->setResizeMode(true);
    pictures[2]->setResizeMode(true);
    // A record with no picture but a nonzero handle.
    doc.setRecord(nullptr, nullptr, 7);
    // With no picture, no paragraph is visited, so the flags of pictures 0 and 2 survive, yet the
    // handle is still reset to 0.
    doc.deselectResizePictures();
    expectNoRecord();
    EXPECT_EQ(flags(), (std::vector<bool>{true, false, true}));
}

TEST_F(FTDocumentResizeTest, ForgettingLeavesThePicturesFlag)
{
    doc.enter(pictures[2], doc.getParagraph(2), 8);
    // Forgets the record only; the flag that stays is what findResizeModePicture later finds.
    doc.clearResizePicture();
    expectNoRecord();
    EXPECT_TRUE(pictures[2]->isResizeMode());
}

TEST_F(FTDocumentResizeTest, FindingTheParagraphOfAPicture)
{
    EXPECT_EQ(doc.findParagraphContainingPicture(pictures[2].get()), doc.getParagraph(2));
    // A copy carries the identifier, and the identifier is what is looked for.
    auto copy = std::dynamic_pointer_cast<FTPicture>(pictures[1]->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(doc.findParagraphContainingPicture(copy.get()), doc.getParagraph(1));
    // A picture never added to any paragraph has nothing to match.
    LayoutPicture stranger(&control, 10, 10);
    EXPECT_EQ(doc.findParagraphContainingPicture(&stranger), nullptr);
}

TEST_F(FTDocumentResizeTest, FindingThePageOfAPicture)
{
    // A null picture finds no page, even before any pages exist.
    EXPECT_EQ(doc.findPageContainingPicture(nullptr), nullptr);
    EXPECT_EQ(doc.findPageContainingPicture(pictures[0].get()), nullptr) << "no pages yet";
    auto first = std::make_shared<FTPage>(&control);
    first->addParagraph(doc.getParagraph(0).get(), 0);
    auto second = std::make_shared<FTPage>(&control);
    second->addParagraph(doc.getParagraph(1).get(), 0);
    // The second page holds paragraphs 1 and 2, so picture 2 is found there rather than on the
    // first page.
    second->addParagraph(doc.getParagraph(2).get(), 20);
    doc.addPage(first);
    doc.addPage(second);
    EXPECT_EQ(doc.findPageContainingPicture(pictures[0].get()), first);
    EXPECT_EQ(doc.findPageContainingPicture(pictures[2].get()), second);
    LayoutPicture stranger(&control, 10, 10);
    EXPECT_EQ(doc.findPageContainingPicture(&stranger), nullptr);
}
