// Line tables of a few hundred generated documents laid out with the system's fonts, compared with the
// digests of the tables the project stored: faster measuring and line breaking must leave every line where
// it was.
// Set ORVELA_UPDATE_REFERENCE=1 to store the tables again (after an intended change of the layout).
#include "FTDocument.h"
#include "FTLine.h"
#include "FTParagraph.h"
#include "FTStyleRun.h"
#include "FTTab.h"
#include "FakeControl.h"
#include "QtTextMetrics.h"
#include "TestSupport.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString tablesPath = QStringLiteral(ORVELA_TEST_DATA "/layout-line-tables.txt");
constexpr int kDocuments = 300;

using testsupport::Lcg;

constexpr std::array<const char32_t*, 16> kWords = {
    U"a", U"cue", U"prompter", U"reads", U"the", U"script", U"WAVE", U"fly", U"AV", U"To", U"office",
    U"extraordinarily", U"1,234.50", U"-", U"news", U"Supercalifragilisticexpialidociousness"};

// Paragraphs of words in two faces at 6–72 points, bold and italic runs, doubled spaces, tabs with stops of
// every kind, every alignment, indents and line spacing, on a page 2.5–8.5 in wide.
struct GeneratedDocument {
    explicit GeneratedDocument(uint32_t seed) : rng{seed * 2654435761u + 7u}
    {
        control.doc = &document;
        control.pageView = rng.between(0, 1) == 1;
        document.clearParagraphs();
        document.setPageSize(2.5 + double(rng.between(0, 12)) * 0.5, 11);
        document.setMargins(1, 1, 1, 1);
        const int64_t paragraphs = rng.between(1, 4);
        for (int64_t i = 0; i < paragraphs; ++i)
            addParagraph();
        document.compose();
    }

    void addParagraph()
    {
        auto p = document.addNewParagraph(nullptr);
        p->clearItems(-1);
        const int64_t runs = rng.between(1, 8);
        for (int64_t r = 0; r < runs; ++r) {
            if (rng.between(0, 5) == 0) {
                p->addObjectFast(std::make_shared<FTTab>(&control, true));
                continue;
            }
            std::u32string text;
            const int64_t words = rng.between(1, 25);
            for (int64_t w = 0; w < words; ++w) {
                text += kWords[size_t(rng.between(0, int64_t(kWords.size()) - 1))];
                text += rng.between(0, 9) == 0 ? U"  " : U" ";
            }
            if (rng.between(0, 3) == 0)
                text.pop_back();
            auto run = std::make_shared<FTStyleRun>(&control, text, true, -1);
            run->setFont(rng.between(0, 1) == 0 ? QStringLiteral("Arial") : QStringLiteral("Times New Roman"));
            run->setFontSize(rng.between(0, 3) == 0 ? rng.between(6, 72) : rng.between(10, 14));
            run->setBold(rng.between(0, 3) == 0);
            run->setItalic(rng.between(0, 3) == 0);
            p->addObjectFast(run);
        }
        const int64_t stops = rng.between(0, 3);
        for (int64_t s = 0; s < stops; ++s)
            p->addTabStop(rng.between(1, 4), double(rng.between(1, 12)) * 0.25,
                          FTTab::Tab_Leader_Type(rng.between(0, 4)));
        p->setBeforeSpace(double(rng.between(0, 2)) * 0.1);
        p->setAfterSpace(double(rng.between(0, 2)) * 0.1);
        p->setAlignment(FTParagraph::Alignment_Type(rng.between(1, 3)));
        if (rng.between(0, 3) == 0) {
            p->setLeftMargin(double(rng.between(0, 4)) * 0.25);
            p->setFirstIndent(double(rng.between(-2, 4)) * 0.25);
            p->setRightMargin(double(rng.between(0, 2)) * 0.25);
        }
        if (rng.between(0, 3) == 0)
            p->setLineSpacing(double(rng.between(2, 4)) * 0.5);
        p->updatePositions(true);
        p->makeDirty();
    }

    // Types a character into the middle of the first paragraph, as the editor does, and composes again.
    void typeCharacter()
    {
        const std::shared_ptr<FTParagraph> p = document.getParagraph(0);
        const int64_t offset = p->getLength() / 2;
        p->insertString(offset, U"W");
        p->setComposeLinesHint(offset);
        document.compose();
    }

    // One text line per document: every line's place, extent and items.
    QString table()
    {
        QStringList out;
        for (int64_t i = 0; i < document.getParagraphCount(); ++i) {
            const std::shared_ptr<FTParagraph> p = document.getParagraph(i);
            for (size_t n = 0; n < p->lines.size(); ++n) {
                const std::shared_ptr<FTLine>& line = p->lines[n];
                QString entry = QStringLiteral("%1/%2:%3+%4 w%5 h%6 a%7 d%8 t%9 y%10")
                                    .arg(i)
                                    .arg(n)
                                    .arg(line->getParagraphOffset())
                                    .arg(line->getLength())
                                    .arg(line->getWidth(1.0))
                                    .arg(line->getHeight(1.0))
                                    .arg(line->getAscent(1.0))
                                    .arg(line->getDescent(1.0))
                                    .arg(int(line->getLineType()))
                                    .arg(line->getYPos());
                for (int64_t k = 0; k < line->getItemCount(); ++k) {
                    const std::shared_ptr<FTObject> item = line->getItem(k);
                    entry += QStringLiteral(" [%1+%2 %3]")
                                 .arg(item->getStartPosition())
                                 .arg(item->getLength())
                                 .arg(item->getWidth(1.0, 0));
                }
                out << entry;
            }
        }
        return out.join(QLatin1String(" | "));
    }

    Lcg rng;
    FakeControl control;
    FTDocument document{&control, control.BackgroundColor()};
};

QString digest(const QString& table)
{
    return QString::fromLatin1(QCryptographicHash::hash(table.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// Each document's table after composing it and after typing into it, with the entry naming both.
struct Tables {
    QStringList entries; // "seed phase digest"
    QStringList full;
};

Tables currentTables()
{
    Tables t;
    for (int seed = 0; seed < kDocuments; ++seed) {
        GeneratedDocument d{uint32_t(seed)};
        const QString composed = d.table();
        d.typeCharacter();
        const QString typed = d.table();
        t.entries << QStringLiteral("%1 composed %2").arg(seed).arg(digest(composed))
                  << QStringLiteral("%1 typed %2").arg(seed).arg(digest(typed));
        t.full << composed << typed;
    }
    return t;
}

} // namespace

TEST(FTParagraphLayoutTables, GeneratedDocumentsKeepTheStoredLines)
{
    const Tables now = currentTables();
    const QStringList& tables = now.entries;

    const char* update = std::getenv("ORVELA_UPDATE_REFERENCE");
    if (update != nullptr && QByteArray(update) == "1") {
        QFile out(tablesPath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << tablesPath.toStdString();
        out.write(tables.join(QLatin1Char('\n')).toUtf8() + '\n');
        GTEST_SKIP() << "line tables stored again: " << tablesPath.toStdString();
    }

    QFile file(tablesPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no line tables at " << tablesPath.toStdString();
    const QStringList stored = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(stored.size(), tables.size());
    int differing = 0;
    for (qsizetype i = 0; i < tables.size(); ++i) {
        if (tables[i] == stored[i])
            continue;
        // The first few differences in full; the count of all of them.
        if (++differing <= 3)
            ADD_FAILURE() << "stored: " << stored[i].toStdString() << "\nnow:    " << tables[i].toStdString()
                          << "\nlines now: " << now.full[i].toStdString();
    }
    EXPECT_EQ(differing, 0) << "documents whose lines moved";
}

// Composing again shapes nothing, and a new look shapes each of its words once: the shaping of words is
// kept across compositions.
TEST(FTParagraphLayoutTables, ComposingAgainShapesNothingNew)
{
    for (const uint32_t seed : {3u, 17u, 41u}) {
        GeneratedDocument d{seed};
        const auto composeAll = [&] {
            for (int64_t i = 0; i < d.document.getParagraphCount(); ++i)
                d.document.getParagraph(i)->makeDirty();
            d.document.compose();
        };
        const QString before = d.table();
        const size_t shaped = QtTextMetrics::shapingCacheState().shapings;
        composeAll();
        EXPECT_EQ(QtTextMetrics::shapingCacheState().shapings, shaped) << "seed " << seed;
        EXPECT_EQ(d.table(), before) << "seed " << seed;

        // Every run to a size no document uses: its words, and the spaces before them, are shaped once.
        QSet<QString> words;
        QSet<QChar> afterSpace;
        for (int64_t i = 0; i < d.document.getParagraphCount(); ++i) {
            const std::shared_ptr<FTParagraph> p = d.document.getParagraph(i);
            for (int64_t k = 0; k < p->getItemCount(); ++k) {
                auto run = std::dynamic_pointer_cast<FTStyleRun>(p->getItem(k));
                if (!run)
                    continue;
                run->changeSize(73);
                const QString text = QString::fromStdU32String(run->getText(true));
                for (qsizetype a = 0; a < text.size();) {
                    qsizetype b = a;
                    while (b < text.size() && text[b] == QLatin1Char(' '))
                        ++b;
                    while (b < text.size() && text[b] != QLatin1Char(' '))
                        ++b;
                    while (b < text.size() && text[b] == QLatin1Char(' '))
                        ++b;
                    words.insert(text.mid(a, b - a));
                    if (b < text.size())
                        afterSpace.insert(text[b]);
                    a = b;
                }
            }
        }
        const size_t look = QtTextMetrics::shapingCacheState().shapings;
        composeAll();
        const size_t newShapes = QtTextMetrics::shapingCacheState().shapings - look;
        EXPECT_GT(newShapes, 0u);
        // Bold and italic runs make up to four looks of the new size.
        EXPECT_LE(newShapes, 4 * size_t(words.size() + afterSpace.size())) << "seed " << seed;
        const size_t again = QtTextMetrics::shapingCacheState().shapings;
        composeAll();
        EXPECT_EQ(QtTextMetrics::shapingCacheState().shapings, again) << "seed " << seed;
    }
}
