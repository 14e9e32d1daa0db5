/*
 * Tests small platform services against the running system: memory advice, message boxes, GUIDs,
 * processes, local time and number separators. Several of them depend on state of the whole
 * process or thread, such as environment variables, processor affinity or the debug output switch.
 * Those tests put the state back or confine the change to a thread of their own.
 */
#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <thread>
#include <vector>

#include "platform/guid.h"
#include "platform/local_time.h"
#include "platform/debug_output.h"
#include "platform/memory_advice.h"
#include "platform/message_box.h"
#include "platform/processes.h"
#include "platform/user_locale.h"

namespace {

// A null block must be tolerated, and the advice comes while the storage is reserved but
// unwritten. The sizes, 100 bytes and 5 MiB, cover a small and a large block.
TEST(MemoryAdvice, LeavesBlocksUsable) {
  platform::AdviseLargeSequentialWrite(nullptr, 1 << 24);
  for (std::size_t size : {std::size_t{100}, std::size_t{5} << 20}) {
    std::vector<unsigned char> block;
    block.reserve(size);
    platform::AdviseLargeSequentialWrite(block.data(), block.capacity());
    block.assign(size, 7);
    EXPECT_EQ(block[size - 1], 7);
  }
}

TEST(MemoryAdvice, PreparingAWriteKeepsWhatIsThere) {
  platform::PrepareLargeWrite(nullptr, 1 << 24);
  for (std::size_t size : {std::size_t{100}, std::size_t{5} << 20}) {
    std::vector<unsigned char> block(size / 2, 3);
    block.reserve(size);
    platform::PrepareLargeWrite(block.data(), block.capacity());
    EXPECT_EQ(block.front(), 3);
    EXPECT_EQ(block.back(), 3);
    // The resize stays within the reserved capacity, so the new half is written into the very
    // block that was prepared.
    block.resize(size, 7);
    EXPECT_EQ(block[size - 1], 7);
  }
}

// Without a window application the text goes to the debugger output and
// nothing waits for a click.
TEST(MessageBox, WithoutWindowsGoesToTheDebuggerOutput) {
  platform::SetDebugOutputEnabled(true);
  testing::internal::CaptureStderr();
  platform::ShowMessageBoxOK("The file was read.");
  const std::string output = testing::internal::GetCapturedStderr();
  platform::SetDebugOutputEnabled(false);
  EXPECT_NE(output.find("The file was read."), std::string::npos) << output;
}

TEST(Guid, IsRandomAndWellFormed) {
  const std::string a = platform::NewGuidText();
  const std::string b = platform::NewGuidText();
  const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
  EXPECT_TRUE(std::regex_match(a, form)) << a;
  EXPECT_NE(a, b);
}

TEST(Processes, FindsARunningProgramByExactName) {
  // The link in /proc gives the name of the running test program, so the search has a target that
  // surely exists.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").filename().string();
  const std::uint32_t pid = platform::FindProcessByExecutableName(self);
  ASSERT_NE(pid, 0u);  // this program, or another copy of it
  std::string upper = self;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  EXPECT_EQ(platform::FindProcessByExecutableName(upper), 0u);
  EXPECT_EQ(platform::FindProcessByExecutableName("no-such-program-aeolyte"), 0u);
}

// A thread bound to one processor counts one.
TEST(Processes, CountsTheProcessorsItMayRunOn) {
  EXPECT_GE(platform::GetUsableProcessorCount(), 1u);
  EXPECT_LE(platform::GetUsableProcessorCount(), std::max(std::thread::hardware_concurrency(), 1u));
  std::uint32_t bound = 0;
  // The affinity is narrowed in a thread of its own, since pid 0 means the calling thread; the
  // test's main thread keeps its processors. The join makes the write to bound visible before it
  // is read.
  std::thread([&bound] {
    cpu_set_t set;
    CPU_ZERO(&set);
    ASSERT_EQ(::sched_getaffinity(0, sizeof(set), &set), 0);
    int first = 0;
    // Processor 0 may be outside the allowed set, for instance in a container, so the first
    // permitted one is searched for.
    while (!CPU_ISSET(first, &set)) {
      ++first;
    }
    CPU_ZERO(&set);
    CPU_SET(first, &set);
    ASSERT_EQ(::sched_setaffinity(0, sizeof(set), &set), 0);
    bound = platform::GetUsableProcessorCount();
  }).join();
  EXPECT_EQ(bound, 1u);
}

TEST(LocalTime, FollowsTheZoneRules) {
  const char* old = std::getenv("TZ");
  // The value is copied because setenv may invalidate the pointer from getenv; old itself then
  // just tells whether the variable was set.
  const std::string saved = old ? old : "";
  ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  ::tzset();
  std::tm winter{}, summer{}, utc{};
  ASSERT_TRUE(platform::BreakDownLocal(1704067200, winter));  // 2024-01-01 00:00 UTC
  ASSERT_TRUE(platform::BreakDownLocal(1719792000, summer));  // 2024-07-01 00:00 UTC
  ASSERT_TRUE(platform::BreakDownUtc(1719792000, utc));
  // The zone is one hour ahead of UTC in winter and two in summer, so midnight UTC reads as 1 and
  // 2 o'clock.
  EXPECT_EQ(winter.tm_hour, 1);
  EXPECT_EQ(summer.tm_hour, 2);
  EXPECT_EQ(utc.tm_hour, 0);
  if (old) ::setenv("TZ", saved.c_str(), 1); else ::unsetenv("TZ");
  ::tzset();
}

TEST(UserLocale, DefaultsToAPoint) {
  const char* old = std::getenv("LC_ALL");
  const std::string saved = old ? old : "";
  ::setenv("LC_ALL", "C", 1);
  const auto seps = platform::GetUserNumberSeparators();
  EXPECT_EQ(seps.decimal, ".");
  EXPECT_EQ(seps.thousands, "");
  // A variable that was unset is removed again, as an empty value would not be the same state.
  if (old) ::setenv("LC_ALL", saved.c_str(), 1); else ::unsetenv("LC_ALL");
}

}  // namespace
