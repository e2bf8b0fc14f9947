// Tests of a document's copy for another thread: it writes the document's XML, shares no object with it
// and stays as it was while the document changes; kinds that may write other XML are not copied.
#include "DocumentXMLFixture.h"
#include "FTSnapshotDocument.h"

#include <set>

namespace {

// Every model object a document holds apart from layout: paragraphs, their items and tab stops, runs'
// own styles, both style tables and the default paragraph style.
std::vector<FTBase*> objectsOf(FTDocument& doc)
{
    std::vector<FTBase*> out;
    for (int64_t i = 0; i < doc.getParagraphCount(); ++i) {
        const std::shared_ptr<FTParagraph> p = doc.getParagraph(i);
        out.push_back(p.get());
        for (const auto& stop : p->getTabStops())
            out.push_back(stop.get());
        for (int64_t k = 0; k < p->getItemCount(); ++k) {
            const std::shared_ptr<FTObject> item = p->getItem(k);
            out.push_back(item.get());
            if (const auto run = std::dynamic_pointer_cast<FTStyleRun>(item); run && run->defaultCharacterStyle())
                out.push_back(run->defaultCharacterStyle().get());
        }
    }
    for (const auto& entry : doc.getCharacterStyles()->entries())
        out.push_back(entry.second.get());
    for (const auto& entry : doc.getParagraphStyles()->entries())
        out.push_back(entry.second.get());
    out.push_back(doc.getParagraphStyle(int64_t(0)).get());
    return out;
}

// A plain document (or a copy's target of kind D) on its own control, emptied.
template <class D = FTDocument>
struct Plain {
    Plain()
    {
        control.doc = &doc;
        doc.releaseThreads();
        doc.clearParagraphs();
    }
    FakeControl control;
    D doc{&control, control.BackgroundColor()};
};

// Every kind of content the model writes, without the host's custom object.
void fillWithModelContent(FTDocument& doc, FTControl* c)
{
    fillWithEverything(doc, c);
    const std::shared_ptr<FTParagraph> pictures = doc.getParagraph(1);
    pictures->deleteSegment(3, 3); // the Dial, the third character
    pictures->updatePositions(true);
}

} // namespace

// Made at once, or a paragraph a slice: the copy is the same.
template <class D>
void copyWritesTheSameXMLSharesNothingAndStaysAsItWas()
{
    Plain source;
    fillWithModelContent(source.doc, &source.control);
    Plain<D> target;
    ASSERT_TRUE(source.doc.copyInto(target.doc));
    if constexpr (std::is_same_v<D, FTSnapshotDocument>) {
        // The styles and settings are taken at once; the paragraphs one per slice, in order.
        const int64_t count = source.doc.getParagraphCount();
        ASSERT_GT(count, 1);
        EXPECT_EQ(target.doc.getParagraphCount(), 0);
        for (int64_t k = 1; k < count; ++k) {
            EXPECT_FALSE(target.doc.copySlice(0));
            EXPECT_EQ(target.doc.copiedCount(), k);
            EXPECT_EQ(target.doc.getParagraph(k - 1)->getText(false), source.doc.getParagraph(k - 1)->getText(false));
        }
        // Settings changed before the last slice stay as they were when the copy began.
        source.doc.setXMLCreator(QStringLiteral("someone else"));
        EXPECT_TRUE(target.doc.copySlice(0));
        EXPECT_TRUE(target.doc.complete());
        source.doc.setXMLCreator(target.doc.getXMLCreator());
    }

    const QString written = source.doc.getXML();
    EXPECT_EQ(firstDifference(target.doc.getXML(), written), "");

    const std::vector<FTBase*> copied = objectsOf(target.doc);
    const std::vector<FTBase*> original = objectsOf(source.doc);
    const std::set<FTBase*> originals(original.begin(), original.end());
    for (FTBase* object : copied) {
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(originals.count(object), 0u) << "an object of the document is shared with its copy";
        EXPECT_EQ(object->parentControl, &target.control);
    }
    for (FTBase* object : original)
        EXPECT_EQ(object->parentControl, &source.control); // the document's own objects stay its own

    // The document changes in every part the copy holds: the copy still writes what it was given.
    source.doc.getParagraph(0)->insertString(1, U"changed ");
    source.doc.getCharacterStyle(QStringLiteral("Loud \"one\""))->setFontName(QStringLiteral("Arial"));
    source.doc.getParagraphStyle(QStringLiteral("Heading & <Title>"))->setFontSize(9);
    source.doc.getParagraph(0)->addTabStop(FTTabStop::TabStopType(1), 4, FTTab::Tab_Leader_Type::None);
    source.doc.setMargins(2, 2, 2, 2);
    source.doc.setXMLCreator(QStringLiteral("someone else"));
    source.doc.clearParagraphs();
    EXPECT_EQ(firstDifference(target.doc.getXML(), written), "");
}

TEST(FTDocumentCopy, WritesTheSameXMLSharesNothingAndStaysAsItWas)
{
    copyWritesTheSameXMLSharesNothingAndStaysAsItWas<FTDocument>();
}

TEST(FTDocumentCopy, ASlicedCopyIsTheDocumentAsItStoodWhenItBegan)
{
    copyWritesTheSameXMLSharesNothingAndStaysAsItWas<FTSnapshotDocument>();
}

TEST(FTDocumentCopy, KindsThatMayWriteOtherXMLAreNotCopied)
{
    // A derived kind of document (it adds elements of its own), and a plain one holding a host's object.
    XmlHost derived;
    derived.doc.clearParagraphs();
    fillWithModelContent(derived.doc, &derived.control);
    Plain custom;
    fillWithEverything(custom.doc, &custom.control);
    for (FTDocument* doc : {static_cast<FTDocument*>(&derived.doc), &custom.doc}) {
        Plain target;
        target.doc.addNewParagraph(nullptr);
        EXPECT_FALSE(doc->copyInto(target.doc));
        EXPECT_EQ(target.doc.getParagraphCount(), 1); // nothing copied
        EXPECT_EQ(target.doc.getCharacterStyles()->count(), 0u);
    }
}
