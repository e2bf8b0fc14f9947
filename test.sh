#!/usr/bin/env bash
# Builds the sanitizer test flavour and runs every test through CTest, then the prompter load tests, the
# preference store's stress tests and the worker thread's tests under the thread sanitizer.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
# Objects compiled in another checkout of the project come from the compiler cache too.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
BUILD=build/test
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVELA_SANITIZE=ON >/dev/null
cmake --build "$BUILD"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Offscreen tests set their own platform; the ones that need a display get Xvfb's: a full-HD screen that
# does not reset when its last client leaves, since tests running side by side connect and leave at any time
# (a reset under a connecting test kills it with a broken pipe). The window-manager suites start a display of
# their own with a window manager (tools/with-window-manager.sh), so that it manages no other test's windows.
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)" "$@"

# The prompter's load makes its copy of a script on a worker thread, and the preference store is used from
# several threads: those tests also run under the thread sanitizer. Only these two test programs are built in
# that flavour, to keep the run short.
TSAN_BUILD=build/tsan
cmake -S . -B "$TSAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVELA_TSAN=ON >/dev/null
cmake --build "$TSAN_BUILD" --target test_prompter test_prefs
# Qt's own libraries are not built with the sanitizer: the copies and allocations they make on their own worker
# threads (an image scaled or converted in parts) are ordered by locks the sanitizer cannot see, so only the
# accesses of our own code, and the library calls it makes itself, are checked.
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1
QT_QPA_PLATFORM=offscreen \
    "$TSAN_BUILD/tests/prompter/test_prompter" --gtest_filter='ccScriptPrompterLoad*:PrompterTextControl*:PrompterRealUse*' --gtest_brief=1
QT_QPA_PLATFORM=offscreen \
    "$TSAN_BUILD/tests/prefs/test_prefs" --gtest_filter='QRT_PreferencesStress*:QRT_PreferencesTest.Reads*:QRT_Thread*' --gtest_brief=1
