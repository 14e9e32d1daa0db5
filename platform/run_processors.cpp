/*
 * Keeps the threads of a run on different processors through a shared array of atomics, one entry
 * per place. A thread joins once, calls KeepApart for its own place between pieces of work, and
 * leaves at the end.
 */
#include "platform/run_processors.h"

#include <sched.h>

namespace platform {

CRunProcessors::CRunProcessors(std::size_t threads)
    : m_nPlaces(threads), m_aiProcessors(std::make_unique<std::atomic<int>[]>(threads)) {
  for (std::size_t place = 0; place < m_nPlaces; ++place) {
    // Zero is a valid processor number, so empty places need a value of their own.
    m_aiProcessors[place] = kNone;
  }
}

std::size_t CRunProcessors::Join() {
  // The atomic increment gives each caller a different number; npos is beyond the array, so Leave
  // and KeepApart ignore it.
  const std::size_t place = m_nJoined++;
  return place < m_nPlaces ? place : npos;
}

void CRunProcessors::Leave(std::size_t place) {
  if (place < m_nPlaces) {
    m_aiProcessors[place] = kNone;
  }
}

bool CRunProcessors::IsOnOtherPlace(std::size_t place, int processor) const {
  for (std::size_t other = 0; other < m_nPlaces; ++other) {
    if (other != place && m_aiProcessors[other] == processor) {
      return true;
    }
  }
  return false;
}

void CRunProcessors::KeepApart(std::size_t place) {
  if (place >= m_nPlaces) {
    return;
  }
  const int current = ::sched_getcpu();
  // Stored before looking at the others, so of two threads on one processor at least one sees the
  // other.
  m_aiProcessors[place] = current;
  if (current < 0 || !IsOnOtherPlace(place, current)) {
    return;
  }
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
    return;
  }
  for (int processor = 0, left = CPU_COUNT(&allowed); processor < CPU_SETSIZE && left > 0; ++processor) {
    if (!CPU_ISSET(processor, &allowed)) {
      continue;
    }
    --left;
    if (IsOnOtherPlace(place, processor)) {
      continue;
    }
    // Bound to that one processor the thread is moved there at once; given
    // back the processors it had, it stays until the scheduler moves it.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processor, &one);
    if (::sched_setaffinity(0, sizeof one, &one) == 0) {
      m_aiProcessors[place] = processor;
      ::sched_setaffinity(0, sizeof allowed, &allowed);
    }
    return;
  }
}

}  // namespace platform
