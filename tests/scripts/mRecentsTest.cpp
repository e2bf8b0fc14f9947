// Tests of the recent-files list: its limit and order, the Open Recent submenu (a real menu), its storage
// in the ten preference keys, and files named twice or gone.
#include "ScriptFixture.h"

#include "clsRecentMenu.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTest>

using namespace scripttest;

namespace {
QString stored(int i)
{
    return QRT_Preferences::StringValue(QStringLiteral("Recent%1").arg(i), QStringLiteral("<missing>"));
}
void store(int i, const QString& path)
{
    QRT_Preferences::setStringValue(QStringLiteral("Recent%1").arg(i),
                                    QString::fromLatin1(Text::toBase64(path.toUtf8(), true)));
}
} // namespace

TEST_F(ScriptFixture, TenNewestFirstAListedFileMovesUpAndTheMenuEndsWithClear)
{
    EXPECT_TRUE(menuTexts().empty());
    std::vector<QString> paths;
    for (int i = 0; i < 11; ++i)
        paths.push_back(write(QStringLiteral("file%1.ov6s").arg(i), "x"));
    mRecents::AddRecent(paths[0], true);
    EXPECT_EQ(menuTexts(), (std::vector<QString>{"file0", "-", "Clear Menu"}));
    for (int i = 1; i < 11; ++i)
        mRecents::AddRecent(paths[size_t(i)], true);

    // Eleven files: the oldest is gone, ten remain, newest first; positions match the list.
    const std::vector<clsRecentMenu*> list = mRecents::aroRecents();
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list[0]->text(), "file10");
    EXPECT_EQ(list[9]->text(), "file1");
    std::vector<QString> expected;
    for (int i = 10; i >= 1; --i)
        expected.push_back(QStringLiteral("file%1").arg(i));
    expected.push_back("-");
    expected.push_back("Clear Menu");
    EXPECT_EQ(menuTexts(), expected);

    // A listed file moves to the top; the others keep their order.
    mRecents::AddRecent(paths[5], true);
    EXPECT_EQ(mRecents::aroRecents().size(), 10u);
    EXPECT_EQ(menuTexts()[0], "file5");
    EXPECT_EQ(menuTexts()[1], "file10");
    EXPECT_EQ(menuTexts()[6], "file4");

    // None or missing files change nothing.
    mRecents::AddRecent(QString(), true);
    mRecents::AddRecent(folder.filePath("absent.ov6s"), true);
    EXPECT_EQ(menuTexts()[0], "file5");
}

TEST_F(ScriptFixture, TheShownSubmenuDrawsItsSeparatorAsALineWithoutText)
{
    mRecents::AddRecent(write(QStringLiteral("file0.ov6s"), "x"), true);
    recentMenu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&recentMenu));
    QAction* separator = recentMenu.actions().value(1);
    ASSERT_TRUE(separator && separator->isSeparator());
    EXPECT_TRUE(separator->text().isEmpty());
    // Some styles label a separator that has a text: the row must hold the line alone, no dark glyph.
    const QImage row = recentMenu.grab(recentMenu.actionGeometry(separator)).toImage();
    ASSERT_FALSE(row.isNull());
    int dark = 0;
    for (int y = 0; y < row.height(); ++y)
        for (int x = 0; x < row.width(); ++x)
            dark += qGray(row.pixel(x, y)) < 96 ? 1 : 0;
    EXPECT_EQ(dark, 0);
    recentMenu.hide();
}

TEST_F(ScriptFixture, ChoosingAnEntryOpensItAndClearMenuEmptiesEverythingUpToTheStore)
{
    const QString path = write("Intro.ov6s", nativeScript("Intro text"));
    FakeEditor* e = newScript();
    mRecents::AddRecent(path, true);
    EXPECT_GE(e->recentRefreshes, 1) << "editor windows rebuild their Home page list";

    recentMenu.actions().at(0)->trigger();
    EXPECT_EQ(e->title, "Intro.ov6s") << "opened into the untouched current script";
    EXPECT_EQ(mRecents::aroRecents().size(), 1u);

    const int refreshes = e->recentRefreshes;
    recentMenu.actions().last()->trigger(); // "Clear Menu"
    EXPECT_TRUE(recentMenu.actions().isEmpty());
    EXPECT_TRUE(mRecents::aroRecents().empty());
    EXPECT_EQ(mRecents::oClearMenu(), nullptr);
    EXPECT_GT(e->recentRefreshes, refreshes);

    // Then quit: ten empty keys.
    for (int i = 0; i < 10; ++i)
        store(i, path);
    mRecents::SaveRecents();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(stored(i), "") << i;
}

TEST_F(ScriptFixture, StoredListRoundTripsAsBase64LinesOfTheCanonicalPath)
{
    // A long folder name, so the Base64 runs over more than one line.
    const QString deep = folder.filePath(QString(120, u'd'));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString a = deep + "/Alpha.ov6s";
    QFile(a).open(QIODevice::WriteOnly);
    const QString b = write("Beta.ov6s", "b");
    mRecents::AddRecent(a, false);
    mRecents::AddRecent(b, false);
    mRecents::SaveRecents();

    const QString first = stored(0);
    EXPECT_EQ(Text::fromBase64(first.toLatin1()), QFileInfo(b).canonicalFilePath().toUtf8());
    const QStringList lines = stored(1).split('\n');
    ASSERT_GT(lines.size(), 1);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].size(), 76);
    EXPECT_EQ(stored(2), "");
    EXPECT_EQ(stored(9), "");

    mRecents::Reset();
    mRecents::LoadRecents();
    ASSERT_EQ(mRecents::aroRecents().size(), 2u);
    EXPECT_EQ(mRecents::aroRecents()[0]->text(), "Beta");
    EXPECT_EQ(mRecents::aroRecents()[1]->text(), "Alpha");
    EXPECT_EQ(menuTexts(), (std::vector<QString>{"Beta", "Alpha", "-", "Clear Menu"}));
}

TEST_F(ScriptFixture, LoadingDropsDuplicatesGapsAndVanishedFiles)
{
    const QString one = write("One.ov6s", "1");
    const QString two = write("Two.ov6s", "2");
    const QString three = write("Three.ov6s", "3");
    const QString link = folder.filePath("Link.ov6s");
    ASSERT_TRUE(QFile::link(one, link));
    store(0, one);
    store(1, two);
    store(2, folder.filePath("Vanished.ov6s"));
    QRT_Preferences::setStringValue("Recent3", "");
    store(4, three);
    store(5, link); // the same file as Recent0, through a symbolic link
    QRT_Preferences::setStringValue("Recent6", "%%% not base64 %%%");

    mRecents::LoadRecents();
    std::vector<QString> texts;
    for (clsRecentMenu* item : mRecents::aroRecents())
        texts.push_back(item->text());
    EXPECT_EQ(texts, (std::vector<QString>{"One", "Two", "Three"}));

    // The next save closes the gaps.
    mRecents::SaveRecents();
    EXPECT_EQ(Text::fromBase64(stored(2).toLatin1()), QFileInfo(three).canonicalFilePath().toUtf8());
    EXPECT_EQ(stored(3), "");

    // An entry whose file has gone since stays listed; choosing it does nothing.
    FakeEditor* e = newScript();
    ASSERT_TRUE(QFile::remove(two));
    recentMenu.actions().at(1)->trigger();
    EXPECT_EQ(e->title, "Untitled 1");
    EXPECT_EQ(mRecents::aroRecents().size(), 3u);
}

// Given files whose names would read alike in the list, when they are listed, then each entry shows what
// tells it apart: the extension, then the folder's name, then the folder's whole path; an entry reads short
// again once nothing else reads like it (before, "sample.rtf" and "sample.docx" both read "sample").
TEST_F(ScriptFixture, EntriesThatWouldReadAlikeShowTheirExtensionOrFolder)
{
    ASSERT_TRUE(QDir(folder.path()).mkpath("a/news"));
    ASSERT_TRUE(QDir(folder.path()).mkpath("b/news"));
    ASSERT_TRUE(QDir(folder.path()).mkpath("desk"));
    const QString dash = QStringLiteral(" \u2014 ");
    const QString top = QFileInfo(folder.path()).fileName();
    const auto path = [&](const char* folderName) { return QDir::toNativeSeparators(folder.filePath(folderName)); };
    const struct Step {
        QString added;
        std::vector<QString> texts; // the entries, newest first
    } steps[] = {
        {write("sample.rtf", "x"), {"sample"}},
        {write("notes.txt", "x"), {"notes", "sample"}},
        {write("sample.docx", "x"), {"sample.docx", "notes", "sample.rtf"}},
        {write("desk/sample.rtf", "x"),
         {"sample.rtf" + dash + "desk", "sample.docx", "notes", "sample.rtf" + dash + top}},
        {write("a/news/Sample.rtf", "x"),
         {"Sample.rtf" + dash + "news", "sample.rtf" + dash + "desk", "sample.docx", "notes",
          "sample.rtf" + dash + top}},
        {write("b/news/sample.rtf", "x"),
         {"sample.rtf" + dash + path("b/news"), "Sample.rtf" + dash + path("a/news"), "sample.rtf" + dash + "desk",
          "sample.docx", "notes", "sample.rtf" + dash + top}},
    };
    const auto texts = [] {
        std::vector<QString> t;
        for (clsRecentMenu* item : mRecents::aroRecents())
            t.push_back(item->text());
        return t;
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.added.toStdString());
        mRecents::AddRecent(step.added, true);
        EXPECT_EQ(texts(), step.texts);
        const std::vector<QString> menu = menuTexts();
        EXPECT_EQ(std::vector<QString>(menu.begin(), menu.begin() + qsizetype(step.texts.size())), step.texts)
            << "the menu reads as the list";
    }

    // Newer files push every "sample" but the newest out: it reads short again.
    for (int i = 0; i < 9; ++i)
        mRecents::AddRecent(write(QStringLiteral("other%1.txt").arg(i), "x"), true);
    ASSERT_EQ(mRecents::aroRecents().size(), 10u);
    EXPECT_EQ(mRecents::aroRecents()[9]->text(), "sample");
}
