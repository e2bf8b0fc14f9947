// The hidden converter window: its design, and segments turned into document XML through its scratch control
// as the document inserts them.
#include "ControlFixture.h"

#include "FTEditField.h"
#include "FTSegment.h"
#include "VUVConverterWindow.h"

#include <QTextEdit>

namespace {

using VUVConverterWindowTest = ControlFixture;

// A control that offers no converter: the document then writes the segment out itself.
class ControlWithoutConverter : public TestControl {
public:
    using TestControl::TestControl;
    FTControl* getConverterTarget() override { return nullptr; }
};

TEST_F(VUVConverterWindowTest, TheWindowAndItsTwoControlsAsDesigned)
{
    VUVConverterWindow w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("VUV Converter"));
    EXPECT_EQ(w.size(), QSize(300, 300));
    EXPECT_EQ(w.minimumSize(), QSize(64, 64));
    EXPECT_EQ(w.maximumSize(), QSize(32000, 32000));
    EXPECT_TRUE(w.isWindow());
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinMaxButtonsHint);

    FTEditField* target = w.Target();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->parentWidget(), &w);
    EXPECT_EQ(target->geometry(), QRect(20, 14, 260, 103));
    ASSERT_NE(target->getDoc(), nullptr) << "opened with the window, although never shown";
    EXPECT_TRUE(target->isEditViewMode());
    EXPECT_EQ(target->DefaultFont(), QStringLiteral("Arial"));
    EXPECT_EQ(target->DefaultFontSize(), 12);
    EXPECT_DOUBLE_EQ(target->DefaultTabStop(), 0.5);
    EXPECT_DOUBLE_EQ(target->EditViewPrintMargin, 0.5);
    EXPECT_EQ(target->BackgroundColor(), Color::fromRGB(0xA0ADCD));
    EXPECT_EQ(target->InvisiblesColor(), Color::fromRGB(0x526AFF));
    EXPECT_TRUE(target->AllowPictures());
    EXPECT_TRUE(target->AllowBackgroundUpdates());
    EXPECT_FALSE(target->SpellCheckWhileTyping());
    EXPECT_FALSE(target->ReadOnly());
    EXPECT_FALSE(target->ShowPilcrows());
    EXPECT_EQ(target->UndoLimit, 128);

    QTextEdit* area = w.TargetTextArea();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->geometry(), QRect(100, 154, 100, 100));
    EXPECT_TRUE(area->toPlainText().isEmpty());
    EXPECT_TRUE(area->acceptRichText());
    EXPECT_TRUE(area->tabChangesFocus());
    EXPECT_FALSE(area->isReadOnly());
    EXPECT_EQ(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// Through the real control at 1920 × 1080 with real fonts: the converter's XML inserts exactly what the
// document's own writing of the segment inserts, the window stays hidden, and each conversion starts empty.
TEST_F(VUVConverterWindowTest, ASegmentInsertsThroughTheHiddenWindowAsTheDocumentWritesIt)
{
    window.resize(1920, 1080);
    TestControl& c = open(make(1900, 1060));
    auto* plain = new ControlWithoutConverter(&window);
    plain->setGeometry(10, 20, 1900, 1060);
    plain->setDefaultFont(QStringLiteral("Arial"));
    plain->setDefaultFontSize(12);
    open(*plain);

    std::vector<std::u32string> texts;
    for (int i = 0; i < 200; ++i)
        texts.push_back(U"Paragraph " + std::u32string(1, char32_t(U'a' + i % 26)) +
                        U" of the script, with\ta tab and enough words to wrap across the width of the page.");
    const auto fill = [&texts](FormattedText& control) {
        FTDocument& doc = *control.getDoc();
        doc.deleteAll();
        for (size_t i = 0; i < texts.size(); ++i) {
            auto p = i == 0 ? doc.getParagraph(0) : doc.addNewParagraph(doc.getParagraph(int64_t(i) - 1).get());
            p->addText(texts[i], int64_t(texts[i].size()));
        }
        // Some looks to carry: a bold word and a centred paragraph.
        doc.setSelectionRange(3, 0, 3, 9);
        control.changeBoldStyle();
        doc.getParagraph(5)->setAlignment(FTParagraph::Alignment_Type::Center);
        doc.setInsertionPoint(int64_t(0), 0, true);
        control.updateFull();
    };
    for (FormattedText* control : {static_cast<FormattedText*>(&c), static_cast<FormattedText*>(plain)}) {
        fill(*control);
        FTDocument& doc = *control->getDoc();
        const std::shared_ptr<FTSegment> segment = doc.getSegment(doc.newInsertionOffset(2, 4),
                                                                   doc.newInsertionOffset(150, 20));
        ASSERT_EQ(segment->getNumberOfParagraphs(), 149);
        doc.setInsertionPoint(int64_t(180), 7, false);
        doc.insertSegment(segment.get());
        control->updateFull();
    }
    FTDocument& doc = *c.getDoc();
    EXPECT_EQ(doc.getParagraphCount(), 200 + 148);
    // The paragraphs as written out; each document keeps its own style tables.
    const auto paragraphsOf = [](FTDocument& d) {
        const QString xml = d.getXML();
        return xml.mid(xml.indexOf(QStringLiteral("<Paragraphs")));
    };
    const QString converted = paragraphsOf(doc);
    EXPECT_GT(converted.size(), 20000);
    EXPECT_EQ(converted, paragraphsOf(*plain->getDoc()));
    EXPECT_TRUE(failures.empty());

    auto* target = dynamic_cast<FTEditField*>(c.getConverterTarget());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(c.getConverterTarget(), target) << "one window kept for the next conversion";
    EXPECT_FALSE(target->window()->isVisible());
    EXPECT_EQ(plain->getConverterTarget(), nullptr);
    // Emptied after use: no copy of the segment stays in the hidden window.
    ASSERT_EQ(target->getDoc()->getParagraphCount(), 1);
    EXPECT_EQ(target->getDoc()->getParagraph(0)->getLength(), 0);

    // The segment's paragraphs went to the scratch control with their content.
    const std::shared_ptr<FTSegment> segment = doc.getSegment(doc.newInsertionOffset(0, 0), doc.newInsertionOffset(1, 3));
    doc.setInsertionPoint(int64_t(0), 0, false);
    doc.insertSegment(segment.get());
    ASSERT_EQ(segment->getNumberOfParagraphs(), 2);
    for (int64_t i = 0; i < 2; ++i) {
        const auto paragraph = segment->getParagraph(i);
        EXPECT_EQ(paragraph->parentControl, target);
        for (int64_t j = 0; j < paragraph->getItemCount(); ++j)
            EXPECT_EQ(paragraph->getItem(j)->parentControl, target);
    }
    EXPECT_EQ(doc.getParagraph(1)->getText(false), std::u32string(U"Par") + texts[0]) << "the next conversion starts empty";

    // An empty segment over a selection: the selection goes, nothing comes.
    doc.setSelectionRange(0, 0, 0, 9);
    FTSegment none;
    doc.insertSegment(&none);
    EXPECT_EQ(doc.getParagraph(0)->getText(false), texts[0].substr(9));
    EXPECT_EQ(target->getDoc()->getParagraphCount(), 1);
}

} // namespace
