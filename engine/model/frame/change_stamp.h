#pragma once
// Change stamps: a writer takes a new number from one process-wide
// counter, so that a reader that kept an object's address and stamp knows
// by one compare that nothing of it changed (and that no other object took
// its place at that address).

#include <cstdint>

namespace aeolyx_engine_lib {

// Never 0 and never the same twice; safe on any thread (objects of
// different frames are written on different threads).
std::uint64_t TakeNewChangeStamp();

}  // namespace aeolyx_engine_lib
