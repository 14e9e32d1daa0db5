#pragma once
// The processors the threads of one parallel run are on. A thread woken
// while the machine is busy can be placed on a processor another thread of
// the run is on while a processor the process may use stays idle, and the
// scheduler may leave the two there for tens of milliseconds, taking turns
// at half speed each. The run's threads tell where they are between pieces
// of work, and one that finds itself beside another moves.

#include <atomic>
#include <cstddef>
#include <memory>

namespace platform {

class CRunProcessors {
 public:
  // For a run of at most `threads` threads.
  explicit CRunProcessors(std::size_t threads);

  // The calling thread's place in the run, until it leaves: npos when the
  // run has as many threads already.
  std::size_t Join();
  void Leave(std::size_t place);
  // Notes the processor the thread in `place` is on. When another thread of
  // the run is on it too, the calling thread moves to a processor it may
  // use that no thread of the run is on, and may afterwards run anywhere it
  // could before. Nothing moves when there is no such processor, or the
  // system cannot tell.
  void KeepApart(std::size_t place);

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

 private:
  static constexpr int kNone = -1;

  bool IsOnOtherPlace(std::size_t place, int processor) const;

  const std::size_t m_nPlaces;
  std::atomic<std::size_t> m_nJoined{0};
  // The processor of each place's thread; kNone for a place no thread holds.
  const std::unique_ptr<std::atomic<int>[]> m_aiProcessors;
};

}  // namespace platform
