/*
 * Holds a time grid as a reference date and a step in microseconds, reads and writes it as XML and
 * binary, and derives rates and durations from it. The free functions take any ITimeContext and
 * answer 0 for a step of 0 or less, so callers need not guard a division. Steps per day are
 * counted from the step in whole minutes, steps per hour from the exact step, so the two need not
 * differ by a factor of 24. The step check is separate: neither the constructor nor the loaders
 * call it.
 */
#include "engine/vocabulary/time/time_context.h"

#include <string>

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include "engine/foundation/archives/archive_text.h"

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/general_exception.h"

namespace aeolyx_engine_lib {
namespace {

// Written first in each binary record and the highest version the loader accepts. A change of the
// layout needs a higher number, so that older readers refuse the record instead of misreading it.
constexpr std::uint16_t kTimeContextSchema = 0;

}  // namespace

CTimeContext::CTimeContext(const SDateTime& referenceDate, std::int64_t timeStepMicroseconds)
    : m_dtReferenceDate(referenceDate), m_iTimeStep(timeStepMicroseconds) {}

CTimeContext::~CTimeContext() = default;

void CTimeContext::SetTimeContext(const ITimeContext& other) {
  m_dtReferenceDate = other.GetReferenceDate();
  m_iTimeStep = other.GetTimeStep();
}

SDateTime CTimeContext::GetRecordCentreTime(std::int64_t index) const {
  // Ticks are tenths of a microsecond, hence the factors of 10. The step is halved before scaling:
  // with step 3 and index 0 the centre is 30 - 10 = 20 ticks after the reference, not 15.
  const std::int64_t ticks =
      m_dtReferenceDate.GetTicks() + (index + 1) * m_iTimeStep * 10 - (m_iTimeStep / 2) * 10;
  return SDateTime(m_dtReferenceDate.m_oiUTCOffsetMinutes, STimePoint{m_dtReferenceDate.IsValid(), ticks});
}

void CTimeContext::save(cereal::XMLOutputArchive& ar) const {
  ar(cereal::make_nvp("reference_date", m_dtReferenceDate), cereal::make_nvp("time_step_microsec", m_iTimeStep));
}

void CTimeContext::load(cereal::XMLInputArchive& ar) {
  ar(cereal::make_nvp("reference_date", m_dtReferenceDate));
  // The microsecond key is looked for first and ends the load, so a duration text beside it can't
  // overwrite the exact value. With neither key the step stays as it was.
  if (utilities::HasXmlChild(ar, "time_step_microsec")) {
    ar(cereal::make_nvp("time_step_microsec", m_iTimeStep));
    return;
  }
  if (utilities::HasXmlChild(ar, "time_step")) {
    std::string text;
    ar(cereal::make_nvp("time_step", text));
    // An unreadable duration keeps the step held so far.
    if (const std::int64_t ns = date_time_functions::ParseDurationText(text); ns != 0) {
      m_iTimeStep = date_time_functions::RoundToMicroseconds(ns);
    }
  }
}

void CTimeContext::save(cereal::BinaryOutputArchive& ar) const {
  ar(kTimeContextSchema, m_dtReferenceDate, m_iTimeStep);
}

void CTimeContext::load(cereal::BinaryInputArchive& ar) {
  std::uint16_t schema = 0;
  // The version is read and checked on its own, so a refused record leaves both members unchanged.
  ar(schema);
  utilities::ThrowIfArchiveSchemaTooRecent(schema, kTimeContextSchema, "CTimeContext");
  ar(m_dtReferenceDate, m_iTimeStep);
}

float GetTimeStepsPerDay(const ITimeContext& grid) {
  const std::int64_t step = grid.GetTimeStep();
  if (step <= 0) {
    return 0.0f;
  }
  std::int64_t minutes = step / kMicrosecondsPerMinute;
  // 90 seconds is one minute with 30 seconds left, which rounds to 2 and gives 720; 89 seconds
  // stays at 1 and gives 1440.
  if (step % kMicrosecondsPerMinute >= kMicrosecondsPerMinute / 2) {
    ++minutes;
  }
  // Reached by steps under 30 seconds; the division below would be by zero. 20 seconds gives 4320.
  if (minutes == 0) {
    return static_cast<float>(static_cast<double>(kMicrosecondsPerDay) / static_cast<double>(step));
  }
  return 1440.0f / static_cast<float>(minutes);
}

bool IsUsableGrid(const ITimeContext& grid) { return grid.GetReferenceDate().IsValid() && grid.GetTimeStep() > 0; }

bool IsSupportedTimeStep(std::int64_t microseconds) {
  return microseconds > 0 && (microseconds <= kMicrosecondsPerDay ||
                              (microseconds <= kLongestTimeStepMicroseconds && microseconds % kMicrosecondsPerSecond == 0));
}

void CheckSupportedTimeStep(std::int64_t microseconds) {
  if (IsSupportedTimeStep(microseconds)) {
    return;
  }
  std::string detail = std::to_string(microseconds) + " microseconds";
  if (microseconds >= kMicrosecondsPerDay) {
    // Days are rounded for the message only: 2^39 microseconds is 6 days and a rest below half a
    // day, shown as "(about 6 days)". Shorter and negative steps show just the microseconds.
    const std::int64_t rest = microseconds % kMicrosecondsPerDay;
    const std::int64_t days = microseconds / kMicrosecondsPerDay + (rest >= kMicrosecondsPerDay / 2 ? 1 : 0);
    detail += std::string(rest == 0 ? " (" : " (about ") + std::to_string(days) + " days)";
  }
  throw callbacks::general_exception("ERROR_TIME_STEP_NOT_SUPPORTED", detail, 3);
}

}  // namespace aeolyx_engine_lib

namespace date_time_functions {
namespace {

constexpr auto kHourInMicroseconds = static_cast<double>(aeolyx_engine_lib::kMicrosecondsPerHour);

}  // namespace

float GetTimeStepsPerHour(const aeolyx_engine_lib::ITimeContext& grid) {
  const std::int64_t step = grid.GetTimeStep();
  return step > 0 ? static_cast<float>(kHourInMicroseconds / static_cast<double>(step)) : 0.0f;
}

float GetNumberOfHours(const aeolyx_engine_lib::ITimeContext& grid, std::int64_t timeStepCount) {
  const std::int64_t step = grid.GetTimeStep();
  if (step <= 0) {
    return 0.0f;
  }
  // Through the unsigned cast a count of -1 becomes about 1.8e19 steps, not a negative duration.
  const auto count = static_cast<double>(static_cast<std::uint64_t>(timeStepCount));
  return static_cast<float>(count * static_cast<double>(step) / kHourInMicroseconds);
}

}  // namespace date_time_functions
