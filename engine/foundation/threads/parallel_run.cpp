#include "engine/foundation/threads/parallel_run.h"

#include <algorithm>
#include <exception>
#include <execution>
#include <system_error>
#include <thread>
#include <vector>

// libstdc++ picks its parallel backend when <algorithm> is first read, from
// whether TBB's headers exist then. A precompiled header built before they
// were installed (or served by a compiler cache from such a build) gives the
// serial backend: every "parallel" run would silently use one thread. This
// file is built without the precompiled header and names the backend
// (engine/foundation/CMakeLists.txt); without TBB's headers it fails here.
#if defined(__GLIBCXX__) && !defined(_PSTL_PAR_BACKEND_TBB)
#error "The parallel algorithms would run on one thread: TBB's headers (libtbb-dev) were not seen."
#endif

namespace utilities {
namespace {

thread_local bool t_bPiecesStayOnThisThread = false;

#if defined(__SANITIZE_THREAD__)
// libtbb, which runs the parallel algorithms, is not instrumented:
// ThreadSanitizer sees neither its hand-over of the pieces nor its own
// synchronisation, and reports the bookkeeping that TBB's headers inline
// into our code as races, by the run's timing. In that build the pieces
// run on threads of their own instead, which the sanitizer sees start
// after the caller's work and end before the caller goes on, and which
// share nothing else: piece i runs on thread i % kSanitizedThreads. So
// every two pieces on different threads are unordered to it on any
// machine, whether or not they happened to overlap, and a race between
// them is reported wherever they touch the same data without their own
// synchronisation.
constexpr std::size_t kSanitizedThreads = 4;

void RunOnThreadsOfTheirOwn(std::size_t count, const std::function<void(std::size_t)>& run) {
  const std::size_t threads = std::min(count, kSanitizedThreads);
  const auto runEvery = [&](std::size_t first) {
    for (std::size_t index = first; index < count; index += threads) {
      run(index);
    }
  };
  std::vector<std::thread> others;
  for (std::size_t first = 1; first < threads; ++first) {
    try {
      others.emplace_back(runEvery, first);
    } catch (const std::system_error&) {
      break;  // the caller runs the pieces of the threads that did not start
    }
  }
  runEvery(0);
  for (std::thread& other : others) {
    other.join();
  }
  for (std::size_t first = others.size() + 1; first < threads; ++first) {
    runEvery(first);
  }
}
#endif

}  // namespace

CPiecesStayOnThisThread::CPiecesStayOnThisThread() : m_bBefore(t_bPiecesStayOnThisThread) {
  t_bPiecesStayOnThisThread = true;
}

CPiecesStayOnThisThread::~CPiecesStayOnThisThread() { t_bPiecesStayOnThisThread = m_bBefore; }

bool CPiecesStayOnThisThread::IsInForce() { return t_bPiecesStayOnThisThread; }

void RunPieces(std::size_t count, bool parallel, const std::function<void(std::size_t)>& piece) {
  if (!parallel || t_bPiecesStayOnThisThread) {
    for (std::size_t index = 0; index < count; ++index) {
      piece(index);
    }
    return;
  }
  // One slot per piece, so the workers share nothing and the failure
  // handed on does not depend on which thread finished first.
  std::vector<std::exception_ptr> failures(count);
  const auto run = [&](std::size_t index) {
    try {
      piece(index);
    } catch (...) {
      failures[index] = std::current_exception();
    }
  };
#if defined(__SANITIZE_THREAD__)
  RunOnThreadsOfTheirOwn(count, run);
#else
  // The slots themselves are what the algorithm runs over: a piece's index
  // is its slot's.
  std::for_each(std::execution::par, failures.begin(), failures.end(),
                [&](std::exception_ptr& failure) { run(static_cast<std::size_t>(&failure - failures.data())); });
#endif
  for (const std::exception_ptr& failure : failures) {
    if (failure) {
      std::rethrow_exception(failure);
    }
  }
}

}  // namespace utilities
