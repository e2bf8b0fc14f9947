// Asking the C library for large pages at start-up; see LargePages.h.
#include "LargePages.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits.h>
#include <sstream>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LargePages {

namespace {

constexpr char kVariable[] = "GLIBC_TUNABLES";

// The file this program was started from. The kernel names a process after the file it executes, so
// starting again through the kernel's link to it would rename the program "exe". None when the file is
// gone or replaced since: a start from that path would not be this program.
std::optional<std::string> OwnFile()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return std::nullopt;
    path[length] = '\0';
    struct stat running {};
    struct stat named {};
    if (stat("/proc/self/exe", &running) != 0 || stat(path, &named) != 0 || running.st_dev != named.st_dev
        || running.st_ino != named.st_ino)
        return std::nullopt;
    return std::string(path);
}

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
    const std::optional<std::string> program = OwnFile();
    if (!program)
        return;
    const std::optional<std::string> before = current ? std::optional<std::string>(current) : std::nullopt;
    if (setenv(kVariable, tunables->c_str(), 1) != 0)
        return;
    execv(program->c_str(), argv);
    // Still this program: it runs on without the setting, and what it starts inherits what it was given.
    if (before)
        setenv(kVariable, before->c_str(), 1);
    else
        unsetenv(kVariable);
}

} // namespace LargePages
