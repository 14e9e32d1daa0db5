#include "engine/foundation/parallel_run.h"

#include <algorithm>
#include <exception>
#include <execution>
#include <numeric>
#include <vector>

// libstdc++ picks its parallel backend when <algorithm> is first read, from
// whether TBB's headers exist then. A precompiled header built before they
// were installed (or served by a compiler cache from such a build) gives the
// serial backend: every "parallel" run would silently use one thread.
#if defined(__GLIBCXX__) && !defined(_PSTL_PAR_BACKEND_TBB)
#error "The parallel algorithms would run on one thread: TBB's headers were not seen. Rebuild the precompiled header (with CCACHE_RECACHE=1 when a cache serves it)."
#endif

namespace utilities {

void RunPieces(std::size_t count, bool parallel, const std::function<void(std::size_t)>& piece) {
  if (!parallel) {
    for (std::size_t index = 0; index < count; ++index) {
      piece(index);
    }
    return;
  }
  std::vector<std::size_t> indices(count);
  std::iota(indices.begin(), indices.end(), std::size_t{0});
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
  std::for_each(std::execution::par, indices.begin(), indices.end(), run);
  for (const std::exception_ptr& failure : failures) {
    if (failure) {
      std::rethrow_exception(failure);
    }
  }
}

}  // namespace utilities
