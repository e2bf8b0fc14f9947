// Test fixture of document composition: a real document on a fake control with fixed-advance metrics,
// paragraphs of a given number of equal lines, and a structured dump of the pages.
#pragma once

#include "FTDocument.h"
#include "FTInsertionPoint.h"
#include "FTPage.h"
#include "FTParagraph.h"
#include "FTParagraphProxy.h"
#include "FTStyleRun.h"
#include "FakeControl.h"
#include "FixedTextMetrics.h"
#include "TextMetrics.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Opens the document's page members to the tests.
class PagesDocument : public FTDocument {
public:
    using FTDocument::FTDocument;
    using FTDocument::allPagesDirty;
    using FTDocument::dirtyIndexes;
    using FTDocument::findVisiblePage;
    using FTDocument::insertionPoint;
    using FTDocument::pages;
};

// What a test paragraph holds: `lines` lines of size-`size` characters, left aligned.
struct ParagraphShape {
    int64_t lines = 1;
    int64_t size = 12;
    bool pageBreak = false;
    double before = 0; // inches
    double after = 0;  // inches
    double lineSpacing = 1.0;
};

// A paragraph of n lines of size-`size` characters, nothing else set.
inline ParagraphShape lines(int64_t n, int64_t size = 12)
{
    ParagraphShape form;
    form.lines = n;
    form.size = size;
    return form;
}

// Every character of a size-s run advances s points and a line is s points high (times the line spacing).
// The page is 3.25 × 3 inches with 1-inch margins: 90 points of text width and U = 72 points of height.
struct PagesFixture {
    explicit PagesFixture(bool pageView = true)
    {
        control.doc = &doc;
        control.pageView = pageView;
        doc.setPageSize(3.25, 3);
    }

    // Words of size-s characters that fill a line, as many words as lines.
    static std::u32string textOf(int64_t lines, int64_t size)
    {
        const int64_t perLine = std::max<int64_t>(90 / size - 1, 1);
        std::u32string text;
        for (int64_t i = 0; i < lines; ++i) {
            if (i > 0)
                text += U' ';
            text += std::u32string(size_t(perLine), U'a');
        }
        return text;
    }

    // Gives the paragraph exactly the content and attributes of `form` and marks it dirty.
    void shape(FTParagraph& p, const ParagraphShape& form)
    {
        auto run = std::make_shared<FTStyleRun>(&control, textOf(form.lines, form.size), true, -1);
        run->setFontSize(form.size);
        p.clearItems(-1);
        p.addObjectFast(run);
        p.setAfterSpace(form.after);
        p.setBeforeSpace(form.before);
        p.setLineSpacing(form.lineSpacing);
        p.setAlignment(FTParagraph::Alignment_Type::Left);
        p.setPageBreak(form.pageBreak);
        p.updatePositions(true);
        p.makeDirty();
    }

    void add(const std::vector<ParagraphShape>& shapes)
    {
        for (const ParagraphShape& form : shapes)
            shape(*doc.addNewParagraph(nullptr), form);
    }

    FTParagraph& paragraph(int64_t i) { return *doc.getParagraph(i); }

    // Pages separated by " | ", each piece as paragraph.firstLine-lastLine p page @ compose position.
    std::string dump()
    {
        QStringList out;
        for (const auto& page : doc.pages) {
            QStringList pieces;
            for (const auto& piece : page->paragraphs) {
                const QString owner = piece->getParent() != nullptr
                                          ? QString::number(piece->getParent()->getAbsoluteIndex())
                                          : QStringLiteral("x");
                pieces << QStringLiteral("%1.%2-%3p%4@%5")
                              .arg(owner)
                              .arg(piece->getLineStart())
                              .arg(piece->getLineEnd())
                              .arg(piece->getPage())
                              .arg(piece->getComposePosition());
            }
            out << pieces.join(QLatin1Char(' '));
        }
        return out.join(QStringLiteral(" | ")).toStdString();
    }

    // The ids of each paragraph's pieces, to tell which paragraphs a composition cut again.
    std::vector<std::vector<int64_t>> pieceIds()
    {
        std::vector<std::vector<int64_t>> ids;
        for (int64_t i = 0; i < doc.getParagraphCount(); ++i) {
            std::vector<int64_t> mine;
            for (const auto& piece : paragraph(i).proxies)
                mine.push_back(piece->getProxyId());
            ids.push_back(mine);
        }
        return ids;
    }
    std::vector<int64_t> recut(const std::vector<std::vector<int64_t>>& before)
    {
        const auto after = pieceIds();
        std::vector<int64_t> changed;
        for (size_t i = 0; i < after.size(); ++i) {
            if (i >= before.size() || before[i] != after[i])
                changed.push_back(int64_t(i));
        }
        return changed;
    }

    // Puts a marker piece on every page; a page that a composition rebuilds loses it.
    void markPages()
    {
        for (const auto& page : doc.pages)
            page->paragraphs.push_back(std::make_shared<FTParagraphProxy>(&control, nullptr, -1, 0, 0, -7));
    }
    // The pages that still hold their marker, with the markers taken off again.
    std::vector<int64_t> keptPages()
    {
        std::vector<int64_t> kept;
        for (int64_t n = 0; n < doc.getNumberOfPages(); ++n) {
            auto& list = doc.pages[size_t(n)]->paragraphs;
            const auto it = std::remove_if(list.begin(), list.end(),
                                           [](const auto& piece) { return piece->getComposePosition() == -7; });
            if (it != list.end())
                kept.push_back(n);
            list.erase(it, list.end());
        }
        return kept;
    }

    // The page-view invariants: page i is numbered i and its pieces say so; every piece belongs to its
    // paragraph; each paragraph's pieces cover its lines in order on rising pages, each piece on its page once;
    // the last page is the one of the last paragraph's last piece.
    void expectConsistent(const std::string& what)
    {
        std::vector<std::pair<FTParagraphProxy*, int64_t>> placed;
        for (int64_t n = 0; n < doc.getNumberOfPages(); ++n) {
            FTPage& page = *doc.pages[size_t(n)];
            EXPECT_EQ(page.getAbsolutePage(), n) << what;
            for (const auto& piece : page.paragraphs) {
                EXPECT_EQ(piece->getPage(), n) << what;
                ASSERT_NE(piece->getParent(), nullptr) << what << ": a detached piece on page " << n;
                const auto& own = piece->getParent()->proxies;
                EXPECT_NE(std::find(own.begin(), own.end(), piece), own.end()) << what;
                placed.emplace_back(piece.get(), n);
            }
        }
        size_t count = 0;
        for (int64_t i = 0; i < doc.getParagraphCount(); ++i) {
            FTParagraph& p = paragraph(i);
            ASSERT_GE(p.getProxyItemCount(), 1) << what << ": paragraph " << i;
            int64_t nextLine = 0;
            int64_t previousPage = -1;
            for (const auto& piece : p.proxies) {
                ++count;
                EXPECT_EQ(piece->getLineStart(), nextLine) << what << ": paragraph " << i;
                nextLine = piece->getLineEnd() + 1;
                if (previousPage >= 0) {
                    EXPECT_EQ(piece->getPage(), previousPage + 1) << what << ": paragraph " << i;
                }
                previousPage = piece->getPage();
                const auto n = std::count_if(placed.begin(), placed.end(),
                                             [&](const auto& e) { return e.first == piece.get(); });
                EXPECT_EQ(n, 1) << what << ": paragraph " << i << " piece on page " << piece->getPage();
            }
            EXPECT_EQ(nextLine, p.getLineCount()) << what << ": paragraph " << i;
        }
        EXPECT_EQ(count, placed.size()) << what;
        if (doc.getParagraphCount() > 0) {
            EXPECT_EQ(doc.getNumberOfPages() - 1, paragraph(doc.getParagraphCount() - 1).getLastProxyPage()) << what;
        }
    }

    TextMetrics::Scope metrics{std::make_shared<FixedTextMetrics>()};
    FakeControl control;
    PagesDocument doc{&control, Color::white()};
};

// The page-view dump of a fresh document holding these paragraphs, composed from scratch.
inline std::string freshDump(const std::vector<ParagraphShape>& shapes)
{
    PagesFixture f;
    f.add(shapes);
    f.doc.composePageViewPages();
    return f.dump();
}
