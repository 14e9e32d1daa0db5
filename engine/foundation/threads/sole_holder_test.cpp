#include "engine/foundation/threads/sole_holder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace utilities {
namespace {

TEST(HoldsAlone, OnlyTheOneHolderHoldsAlone) {
  const std::shared_ptr<std::vector<float>> none;
  EXPECT_FALSE(HoldsAlone(none));
  auto values = std::make_shared<std::vector<float>>(4, 1.0f);
  EXPECT_TRUE(HoldsAlone(values));
  {
    const std::shared_ptr<const std::vector<float>> snapshot = values;
    EXPECT_FALSE(HoldsAlone(values));
    EXPECT_FALSE(HoldsAlone(snapshot));
  }
  EXPECT_TRUE(HoldsAlone(values)) << "the other copy dropped";
  const std::weak_ptr<std::vector<float>> watcher = values;
  EXPECT_TRUE(HoldsAlone(values)) << "a weak pointer holds nothing";
  EXPECT_EQ(values.use_count(), 1) << "the check leaves the count as it was";
}

// Another thread reads the values and drops its copy; this one waits until
// it holds them alone and writes them in place. With HoldsAlone the reads
// happen before the writes and ThreadSanitizer reports nothing, on every
// run; with the count read alone they do not, and it reports the race. Each
// run is made in a child process, which a report ends (or whose exit it
// fails).
TEST(HoldsAlone, AWriteInPlaceAfterAnotherThreadDroppedItsCopyIsNoRace) {
#if !defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "races are reported under ThreadSanitizer only";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  using Check = std::function<bool(const std::shared_ptr<std::vector<float>>&)>;
  const auto writeAfterTheReaderLetGo = [](const Check& holdsAlone) {
    auto values = std::make_shared<std::vector<float>>(64, 1.0f);
    float read = 0.0f;
    std::thread reader([snapshot = std::shared_ptr<const std::vector<float>>(values), &read]() mutable {
      read = snapshot->back();
      snapshot.reset();
    });
    while (!holdsAlone(values)) {
      std::this_thread::yield();
    }
    values->back() = 2.0f;
    reader.join();
    std::exit(read == 1.0f ? 0 : 1);
  };
  const auto failed = [](int status) { return !WIFEXITED(status) || WEXITSTATUS(status) != 0; };
  for (int nRun = 0; nRun < 20; ++nRun) {
    SCOPED_TRACE(nRun);
    EXPECT_EXIT(writeAfterTheReaderLetGo([](const auto& values) { return HoldsAlone(values); }),
                testing::ExitedWithCode(0), "");
    EXPECT_EXIT(writeAfterTheReaderLetGo([](const auto& values) { return values.use_count() == 1; }), failed,
                "ThreadSanitizer: data race");
  }
#endif
}

}  // namespace
}  // namespace utilities
