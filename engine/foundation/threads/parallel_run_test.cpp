#include "engine/foundation/threads/parallel_run.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace utilities {
namespace {

TEST(RunPieces, EveryPieceRunsOnceInBothModes) {
  for (const bool parallel : {true, false}) {
    std::vector<std::atomic<int>> calls(1000);
    RunPieces(calls.size(), parallel, [&](std::size_t i) { ++calls[i]; });
    for (const std::atomic<int>& count : calls) {
      EXPECT_EQ(count.load(), 1) << "parallel " << parallel;
    }
  }
  RunPieces(0, true, [](std::size_t) { FAIL(); });
}

TEST(RunPieces, AWorkerExceptionReachesTheCallerAfterEveryPieceEnded) {
  std::atomic<int> finished = 0;
  try {
    RunPieces(64, true, [&](std::size_t i) {
      if (i == 7 || i == 40) {
        throw std::runtime_error("piece " + std::to_string(i));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ++finished;
    });
    FAIL() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "piece 7");
  }
  EXPECT_EQ(finished.load(), 62);
}

TEST(RunPieces, SerialRunStopsAtTheFirstException) {
  std::vector<std::size_t> order;
  EXPECT_THROW(RunPieces(5, false,
                         [&](std::size_t i) {
                           order.push_back(i);
                           if (i == 2) {
                             throw std::runtime_error("stop");
                           }
                         }),
               std::runtime_error);
  EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2}));
}

// A job that is one of many side by side keeps its pieces on its own thread,
// in order; the mark ends with its scope, also when scopes nest.
TEST(RunPieces, PiecesStayOnTheThreadWhileMarked) {
  const std::thread::id self = std::this_thread::get_id();
  std::vector<std::size_t> order;
  bool bOneThread = true;
  const auto record = [&](std::size_t i) {
    bOneThread = bOneThread && std::this_thread::get_id() == self;
    order.push_back(i);
  };
  {
    const CPiecesStayOnThisThread outer;
    {
      const CPiecesStayOnThisThread inner;
    }
    RunPieces(200, true, record);
  }
  EXPECT_TRUE(bOneThread);
  ASSERT_EQ(order.size(), 200u);
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(order[i], i);
  }
}

// Two pieces that write one value without synchronisation are reported by
// ThreadSanitizer on every run, on any machine: whichever threads ran them
// and whether or not they overlapped in time. The run is made in a child
// process, which the report ends (or whose exit it fails).
TEST(RunPieces, ARaceBetweenTwoPiecesIsReportedEveryTime) {
#if !defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "races are reported under ThreadSanitizer only";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto failed = [](int status) { return !WIFEXITED(status) || WEXITSTATUS(status) != 0; };
  for (const std::size_t count : {2, 3, 64}) {
    SCOPED_TRACE(count);
    EXPECT_EXIT(
        {
          std::size_t last = 0;
          RunPieces(count, true, [&](std::size_t i) { last = i; });
          std::exit(last < count ? 0 : 1);
        },
        failed, "ThreadSanitizer: data race");
  }
#endif
}

}  // namespace
}  // namespace utilities
