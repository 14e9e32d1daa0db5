#pragma once
// Independent pieces of one computation run on every core through the
// standard parallel algorithms, while the caller waits (under
// ThreadSanitizer on threads the sanitizer sees: parallel_run.cpp). An
// exception leaving a parallel worker would end the process: each piece's
// exception is caught, every piece runs to its end, and the caller then
// gets the first one.

#include <cstddef>
#include <functional>

namespace utilities {

// Calls piece(i) for every i in [0, count). In parallel, the exception of
// the lowest failing index is rethrown once every piece has ended; otherwise
// the pieces run in index order on the calling thread and the first
// exception stops them.
void RunPieces(std::size_t count, bool parallel, const std::function<void(std::size_t)>& piece);

// While one lives, RunPieces on its thread runs the pieces in order there,
// as if not asked for parallel: for a job that is one of many running side by
// side (scenarios, bootstrap iterations), splitting it again only
// oversubscribes the cores the batch already fills. Nests.
class CPiecesStayOnThisThread {
 public:
  // Whether one lives on the calling thread.
  static bool IsInForce();
  CPiecesStayOnThisThread();
  ~CPiecesStayOnThisThread();
  CPiecesStayOnThisThread(const CPiecesStayOnThisThread&) = delete;
  CPiecesStayOnThisThread& operator=(const CPiecesStayOnThisThread&) = delete;

 private:
  bool m_bBefore;
};

}  // namespace utilities
