/*
 * Builds the engine's exception: both constructors hand the key to std::runtime_error, so what()
 * returns it, and record the moment of construction.
 */
#include "engine/foundation/system/general_exception.h"

#include <chrono>

#include "engine/foundation/dates/time_units.h"

namespace callbacks {
namespace {

// The cast converts from whatever period system_clock counts in and drops any remainder below one
// tick.
std::int64_t NowTicks() {
  using namespace std::chrono;
  return duration_cast<duration<std::int64_t, std::ratio<1, aeolyx_engine_lib::kTicksPerSecond>>>(
             system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

general_exception::general_exception(const std::string& key, std::int32_t code)
    : std::runtime_error(key), m_iCreationTicks(NowTicks()), m_iCode(code) {}

general_exception::general_exception(const std::string& key, std::string detail, std::int32_t code)
    : std::runtime_error(key), m_iCreationTicks(NowTicks()), m_iCode(code), m_sDetail(std::move(detail)) {}

general_exception::~general_exception() = default;

}  // namespace callbacks
