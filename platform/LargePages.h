// Large blocks of memory in 2 MB pages: the C library is asked, at the program's start, to back its large
// blocks with the kernel's large pages, so that a new frame or texture is not filled page by page.
#pragma once

#include <optional>
#include <string>

namespace LargePages {

// The C library's setting, in GLIBC_TUNABLES, that asks the kernel for large pages for its large blocks.
inline constexpr char kSetting[] = "glibc.malloc.hugetlb";

// True when the kernel hands out large pages to a program that asks for them (its transparent large
// pages are "always" or "madvise").
bool Offered();

// The tunables with large pages asked for: `current` (null when unset) with the setting added. None when
// `current` names the setting already, whatever its value: a setting the user made stands.
std::optional<std::string> TunablesWithLargePages(const char* current);

// The C library reads its tunables only when a program starts: when the kernel offers large pages and the
// setting is not made yet, the program starts itself again with it, from the file it was started from (so
// it keeps its process name) and with the same arguments. Called first thing in main, before any thread.
// Returns when nothing is to be done, and when the program cannot be started again (it then runs as before,
// with the environment it had).
void RestartWithLargePages(char** argv);

} // namespace LargePages
