// Asking the C library for large pages at start-up; see LargePages.h.
#include "LargePages.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/auxv.h>
#include <unistd.h>

namespace LargePages {

namespace {

constexpr char kVariable[] = "GLIBC_TUNABLES";

} // namespace

bool Offered()
{
    std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(file, modes);
    // The mode in use is the one in brackets.
    return modes.find("[always]") != std::string::npos || modes.find("[madvise]") != std::string::npos;
}

std::optional<std::string> TunablesWithLargePages(const char* current)
{
    const std::string tunables = current ? current : "";
    std::istringstream items(tunables);
    std::string item;
    while (std::getline(items, item, ':')) {
        if (item.substr(0, item.find('=')) == kSetting)
            return std::nullopt;
    }
    const std::string added = std::string(kSetting) + "=1";
    return tunables.empty() ? added : tunables + ":" + added;
}

void RestartWithLargePages(char** argv)
{
    // A program started with raised rights has its tunables cut by the C library: it would start itself
    // again and again.
    if (getauxval(AT_SECURE) != 0 || argv == nullptr || argv[0] == nullptr)
        return;
    const char* current = std::getenv(kVariable);
    const std::optional<std::string> tunables = TunablesWithLargePages(current);
    // Started again already (or set by the user): no file is read.
    if (!tunables || !Offered())
        return;
    const std::optional<std::string> before = current ? std::optional<std::string>(current) : std::nullopt;
    if (setenv(kVariable, tunables->c_str(), 1) != 0)
        return;
    execv("/proc/self/exe", argv);
    // Still this program: it runs on without the setting, and what it starts inherits what it was given.
    if (before)
        setenv(kVariable, before->c_str(), 1);
    else
        unsetenv(kVariable);
}

} // namespace LargePages
