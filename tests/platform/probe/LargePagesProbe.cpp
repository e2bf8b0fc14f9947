// A program that asks for large pages as Orvela's start does, then prints, one a line: how many times it
// started (counted in its environment, which a new start keeps), its GLIBC_TUNABLES, the name the kernel
// gives the process and its arguments in brackets. With "--touch" as the first argument it also fills a
// 64 MB block and prints how much of it the kernel gave as large pages. It is built without the
// sanitizers, so its blocks come from the C library.
#include "LargePages.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// The large-page kilobytes of the mappings that hold [from, to).
long hugeKilobytes(uintptr_t from, uintptr_t to)
{
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    long total = 0;
    while (std::getline(smaps, line)) {
        unsigned long start = 0, end = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &start, &end) == 2 && line.find(':') > line.find(' ')) {
            inside = start < to && end > from;
            continue;
        }
        long kb = 0;
        if (inside && std::sscanf(line.c_str(), "AnonHugePages: %ld kB", &kb) == 1)
            total += kb;
    }
    return total;
}

} // namespace

int main(int argc, char** argv)
{
    const char* counted = std::getenv("PROBE_STARTS");
    const std::string starts = std::to_string((counted ? std::atoi(counted) : 0) + 1);
    setenv("PROBE_STARTS", starts.c_str(), 1);
    LargePages::RestartWithLargePages(argv);
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    std::string name;
    std::getline(std::ifstream("/proc/self/comm"), name);
    std::printf("%s\n%s\n%s\n", starts.c_str(), tunables ? tunables : "(unset)", name.c_str());
    for (int i = 1; i < argc; ++i)
        std::printf("[%s]\n", argv[i]);
    if (argc > 1 && std::strcmp(argv[1], "--touch") == 0) {
        const size_t bytes = size_t(64) << 20;
        auto* block = static_cast<char*>(std::malloc(bytes));
        if (!block)
            return 1;
        std::memset(block, 1, bytes);
        const auto from = reinterpret_cast<uintptr_t>(block);
        std::printf("huge_kb %ld\n", hugeKilobytes(from, from + bytes));
        std::free(block);
    }
    return 0;
}
