#include "engine/foundation/threads/parallel_run.h"

#include <algorithm>
#include <exception>
#include <execution>
#include <vector>

#include "platform/happens_before.h"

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

// The pool's hand-over of the pieces to its threads and back happens inside
// libtbb, which ThreadSanitizer does not see: every piece starts after what
// the caller did before and ends before the caller goes on. Pieces get no
// order among themselves: a race between two is still reported.
using platform::HappensAfter;
using platform::HappensBefore;

thread_local bool t_bPiecesStayOnThisThread = false;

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
  // handed on does not depend on which thread finished first. The slots
  // themselves are what the pieces run over: a piece's index is its slot's.
  std::vector<std::exception_ptr> failures(count);
  char started = 0;
  char ended = 0;
  const auto run = [&](std::exception_ptr& failure) {
    HappensAfter(&started);
    try {
      piece(static_cast<std::size_t>(&failure - failures.data()));
    } catch (...) {
      failure = std::current_exception();
    }
    HappensBefore(&ended);
  };
  HappensBefore(&started);
  std::for_each(std::execution::par, failures.begin(), failures.end(), run);
  HappensAfter(&ended);
  for (const std::exception_ptr& failure : failures) {
    if (failure) {
      std::rethrow_exception(failure);
    }
  }
}

}  // namespace utilities
