/*
 * Numbers come from one atomic counter: fetch_add returns the old value, so the first stamp is 1.
 */
#include "engine/model/frame/change_stamp.h"

#include <atomic>

namespace aeolyx_engine_lib {
namespace {

std::atomic<std::uint64_t> g_uLastChangeStamp{0};

}  // namespace

std::uint64_t TakeNewChangeStamp() { return g_uLastChangeStamp.fetch_add(1, std::memory_order_relaxed) + 1; }

}  // namespace aeolyx_engine_lib
