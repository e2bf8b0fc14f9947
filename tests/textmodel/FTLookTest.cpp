// Tests of shared looks: alike items of a document hold one entry, a change of one item's look never
// reaches another item, and what is written stays what each item holds.
#include "DocumentXMLFixture.h"

#include "FTLook.h"

#include <array>
#include <cmath>
#include <set>

namespace {

std::vector<FTStyleRun*> runsOf(FTDocument& doc)
{
    std::vector<FTStyleRun*> runs;
    for (int64_t i = 0; i < doc.getParagraphCount(); ++i) {
        const auto p = doc.getParagraph(i);
        for (int64_t k = 0; k < p->getItemCount(); ++k)
            if (auto* run = dynamic_cast<FTStyleRun*>(p->getItem(k).get()))
                runs.push_back(run);
    }
    return runs;
}

// Every attribute of a run's look as the writer gives it; the text left out.
FTObject::XmlAttributes lookOf(FTStyleRun& run)
{
    FTObject::XmlAttributes a = run.xmlBaseAttributes();
    for (const auto& pair : run.xmlRunAttributes())
        if (pair.first != QStringLiteral("t"))
            a.push_back(pair);
    return a;
}

// The entries the runs hold; each must hold a look no other entry holds.
size_t entryCount(const std::vector<FTStyleRun*>& runs)
{
    std::set<const FTLook*> entries;
    for (FTStyleRun* r : runs)
        entries.insert(&r->look());
    for (const FTLook* a : entries)
        for (const FTLook* b : entries)
            EXPECT_TRUE(a == b || !a->sameAs(*b));
    return entries.size();
}

struct FTLookTest : ::testing::Test, XmlHost {
    // A run of the document's control with `text`, in the given face, size and weight.
    std::shared_ptr<FTStyleRun> run(const std::u32string& text, const QString& face = QStringLiteral("Arial"),
                                    int64_t size = 12, bool bold = false)
    {
        auto r = std::make_shared<FTStyleRun>(&control, text, true, -1);
        r->setFont(face);
        r->setFontSize(size);
        r->setBold(bold);
        return r;
    }
};

} // namespace

TEST_F(FTLookTest, AScriptReadBackHoldsOneEntryPerLookAndWritesTheSameText)
{
    // A script of 3,000 runs in six looks, two of them shadows apart only by the sign of a zero offset: the
    // runs hold six entries, each run keeps its own sign, and the script read back and composed holds one
    // entry per look and is written unchanged.
    for (int64_t para = 0; para < 30; ++para) {
        auto p = doc.addNewParagraph(nullptr);
        p->clearItems(-1);
        for (int64_t i = 0; i < 100; ++i) {
            // The two shadows never stand side by side: read back alike, they would become one run.
            const int64_t look = std::array<int64_t, 6>{0, 4, 1, 5, 2, 3}[size_t((para * 100 + i) % 6)];
            auto r = run(U"word" + std::u32string(size_t(i % 7), U'x') + U" ",
                         look % 2 == 0 || look == 5 ? QStringLiteral("Arial") : QStringLiteral("Times New Roman"),
                         12 + look / 2 * 6, look == 1);
            if (look == 4)
                r->ChangeShadow(true, Color::fromRGB(0x102030), 0.0, 2, 128, 45);
            if (look == 5)
                r->ChangeShadow(true, Color::fromRGB(0x102030), -0.0, 2, 128, 45);
            p->addObjectFast(r);
        }
        p->updatePositions(true);
    }
    const std::vector<FTStyleRun*> built = runsOf(doc);
    ASSERT_EQ(built.size(), 3000u);
    EXPECT_EQ(entryCount(built), 6u);
    int64_t negative = 0;
    for (FTStyleRun* r : built)
        negative += r->hasShadow() && std::signbit(r->shadowOffset()) ? 1 : 0;
    EXPECT_EQ(negative, 500);
    // The paragraphs as written: the frame before them differs between a new and a read document.
    auto paragraphsOf = [](FTDocument& d) {
        const QString xml = d.getXML();
        return xml.mid(xml.indexOf(QStringLiteral("<Paragraphs>")));
    };
    const QString written = paragraphsOf(doc);

    XmlHost other;
    other.doc.setXML(doc.getXML());
    other.doc.compose();
    const std::vector<FTStyleRun*> read = runsOf(other.doc);
    ASSERT_EQ(read.size(), 3000u);
    EXPECT_LE(entryCount(read), 10u);
    EXPECT_EQ(firstDifference(paragraphsOf(other.doc), written), "");
}

TEST_F(FTLookTest, AChangeOfOneItemsLookLeavesTheItemsThatSharedItAlone)
{
    struct Case {
        const char* what;
        std::function<void(FTStyleRun&)> change;
    };
    const Case cases[] = {
        {"bold", [](FTStyleRun& r) { r.setBold(true); }},
        {"text colour", [](FTStyleRun& r) { r.changeColor(Color::fromRGB(0xFF0000)); }},
        {"superscript", [](FTStyleRun& r) { r.changeStyle(5, true); }},
        {"face", [](FTStyleRun& r) { r.changeFont(QStringLiteral("Courier")); }},
        {"bigger", [](FTStyleRun& r) { r.makeFontBigger(); }},
        {"background", [](FTStyleRun& r) { r.changeBackgroundColor(Color::fromRGB(0x00FF00)); }},
        {"mark", [](FTStyleRun& r) { r.changeMark(Color::fromRGB(0x0000FF)); }},
        {"link", [](FTStyleRun& r) { r.ChangeHyperLink(QStringLiteral("https://example.org"), true); }},
        {"shadow", [](FTStyleRun& r) { r.ChangeShadow(true, Color::fromRGB(0x010203), 2, 3, 4, 5); }},
        {"opacity", [](FTStyleRun& r) { r.ChangeOpacity(40); }},
    };
    for (const Case& c : cases) {
        auto p = doc.addNewParagraph(nullptr);
        p->clearItems(-1);
        auto a = run(U"alpha ");
        auto b = run(U"beta ");
        p->addObjectFast(a);
        p->addObjectFast(b);
        p->updatePositions(true);
        // A line's copy of a part of the run shares the run's look too.
        const auto piece = a->clonePart(3, 0);
        ASSERT_EQ(&a->look(), &b->look()) << c.what;
        ASSERT_EQ(&a->look(), &piece->look()) << c.what;
        const FTObject::XmlAttributes before = lookOf(*b);

        c.change(*a);
        EXPECT_NE(lookOf(*a), before) << c.what;
        EXPECT_EQ(lookOf(*b), before) << c.what;
        EXPECT_EQ(lookOf(*piece), before) << c.what;
        EXPECT_NE(&a->look(), &b->look()) << c.what;
    }
}

TEST_F(FTLookTest, ARunChangedInPlaceSharesAgainWhenItsParagraphIsComposed)
{
    auto p = doc.addNewParagraph(nullptr);
    p->clearItems(-1);
    auto plain = run(U"one ");
    auto bold = run(U"two ", QStringLiteral("Arial"), 12, true);
    auto changed = run(U"three ");
    for (const auto& r : {plain, bold, changed})
        p->addObjectFast(r);
    p->updatePositions(true);
    changed->setBold(true);
    ASSERT_NE(&changed->look(), &bold->look());
    p->makeDirty();
    doc.compose();
    EXPECT_EQ(&changed->look(), &bold->look());
    EXPECT_TRUE(changed->bold());
    EXPECT_FALSE(plain->bold());
}

TEST(FTLookTable, KeepsOnlyTheLooksStillHeldOnceItHasGrown)
{
    FTLookTable table;
    std::vector<std::shared_ptr<FTLook>> held;
    for (int i = 0; i < 1000; ++i) {
        auto entry = std::make_shared<FTLook>();
        entry->fontSize = i;
        table.share(entry);
        // Only every tenth look stays in use.
        if (i % 10 == 0)
            held.push_back(entry);
    }
    EXPECT_LE(table.size(), 2 * held.size() + 64);
    // A look equal to a held one is answered with the held entry.
    auto again = std::make_shared<FTLook>();
    again->fontSize = 990;
    table.share(again);
    EXPECT_EQ(again, held.back());
    EXPECT_TRUE(held.back()->inTable);
}
