// Large pages at start-up: the tunables gain the large-page setting unless one is made already, and a
// program asking for them starts again once, under its own name, with its arguments, the setting in its
// environment and (with the C library's allocator) its large blocks in large pages.
#include "LargePages.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

TEST(LargePages, TheSettingIsAddedToTheTunablesUnlessOneIsMade)
{
    struct Case {
        const char* current;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {nullptr, "glibc.malloc.hugetlb=1"},
        {"", "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.arena_max=4", "glibc.malloc.arena_max=4:glibc.malloc.hugetlb=1"},
        {"glibc.malloc.arena_max=4:glibc.malloc.tcache_count=0",
         "glibc.malloc.arena_max=4:glibc.malloc.tcache_count=0:glibc.malloc.hugetlb=1"},
        // A setting the user made stands, whatever its value and place.
        {"glibc.malloc.hugetlb=0", std::nullopt},
        {"glibc.malloc.arena_max=4:glibc.malloc.hugetlb=2", std::nullopt},
        {"glibc.malloc.hugetlb", std::nullopt},
        // Only the whole name is the setting.
        {"glibc.malloc.hugetlbx=0", "glibc.malloc.hugetlbx=0:glibc.malloc.hugetlb=1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LargePages::TunablesWithLargePages(c.current), c.expected) << (c.current ? c.current : "(unset)");
}

struct Started {
    QStringList lines; // how many times it started, its tunables, its process name, then its arguments
    int exitCode = -1;
};

Started runProbe(const QStringList& arguments, const char* tunables)
{
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (tunables)
        env.insert(QStringLiteral("GLIBC_TUNABLES"), QString::fromUtf8(tunables));
    else
        env.remove(QStringLiteral("GLIBC_TUNABLES"));
    env.remove(QStringLiteral("PROBE_STARTS"));
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(ORVELA_LARGE_PAGES_PROBE), arguments);
    Started started;
    if (!probe.waitForFinished(60000))
        return started;
    started.exitCode = probe.exitCode();
    started.lines = QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return started;
}

TEST(LargePages, AProgramStartsAgainWithTheSettingAndItsArguments)
{
    // Given the kernel's offer (without it, nothing is to be done and nothing starts again).
    const bool offered = LargePages::Offered();
    const QStringList arguments = {QStringLiteral("a file.orv"), QStringLiteral(""), QStringLiteral("-x")};
    // The kernel keeps the first 15 bytes of the name of the file a process was started from.
    const QString name = QFileInfo(QStringLiteral(ORVELA_LARGE_PAGES_PROBE)).fileName().left(15);
    struct Case {
        const char* tunables;
        const char* starts;
        const char* runsWith;
    };
    const Case cases[] = {
        {nullptr, offered ? "2" : "1", offered ? "glibc.malloc.hugetlb=1" : "(unset)"},
        {"glibc.malloc.arena_max=4", offered ? "2" : "1",
         offered ? "glibc.malloc.arena_max=4:glibc.malloc.hugetlb=1" : "glibc.malloc.arena_max=4"},
        {"glibc.malloc.hugetlb=0", "1", "glibc.malloc.hugetlb=0"},
    };
    for (const Case& c : cases) {
        // When the probe starts.
        const Started started = runProbe(arguments, c.tunables);
        // Then it started again once (only when the setting was to be made) and runs with the setting, or
        // the user's own; it keeps its own name (started through the kernel's link to its file it was named
        // "exe", so the user's process list did not show it); its arguments, empty ones too, are those it was
        // given.
        ASSERT_EQ(started.exitCode, 0) << (c.tunables ? c.tunables : "(unset)");
        const QStringList expected = QStringList{QString::fromUtf8(c.starts), QString::fromUtf8(c.runsWith), name,
                                                 QStringLiteral("[a file.orv]"), QStringLiteral("[]"),
                                                 QStringLiteral("[-x]")};
        EXPECT_EQ(started.lines, expected) << (c.tunables ? c.tunables : "(unset)");
    }
}

TEST(LargePages, ALargeBlockLiesInLargePagesOnceStartedAgain)
{
    if (!LargePages::Offered())
        GTEST_SKIP() << "the kernel offers no large pages";
    // When a program that asked for them fills a 64 MB block.
    const Started started = runProbe({QStringLiteral("--touch")}, nullptr);
    ASSERT_EQ(started.exitCode, 0);
    ASSERT_EQ(started.lines.size(), 5);
    EXPECT_EQ(started.lines.at(0), QStringLiteral("2"));
    const long huge = started.lines.at(4).section(QLatin1Char(' '), 1).toLong();
    // Then the kernel gave at least part of it in large pages (all of it, unless its memory is too broken up).
    EXPECT_GT(huge, 0);
}

} // namespace
