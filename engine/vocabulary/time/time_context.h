#pragma once
// Time grids: a reference date and a time step in microseconds. Time step i
// runs from reference + i x step to reference + (i + 1) x step (exclusive);
// its time stamp keeps the reference date's offset and valid flag. A grid
// whose reference date is not valid or whose step is 0 or less is no grid.

#include <cstdint>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/foundation/dates/date_time.h"

namespace aeolyx_engine_lib {

// Used as a virtual base, so that an object carries one copy of it.
class ITimeContext {
 public:
  virtual const SDateTime& GetReferenceDate() const = 0;
  // Microseconds.
  virtual const std::int64_t& GetTimeStep() const = 0;

 protected:
  ITimeContext() = default;
  ITimeContext(const ITimeContext&) = default;
  ITimeContext& operator=(const ITimeContext&) = default;
  ~ITimeContext() = default;
};

class CTimeContext : public virtual ITimeContext {
 public:
  // The unset reference date and step 0: no grid.
  CTimeContext() = default;
  CTimeContext(const SDateTime& referenceDate, std::int64_t timeStepMicroseconds);
  CTimeContext(const CTimeContext&) = default;
  CTimeContext& operator=(const CTimeContext&) = default;
  virtual ~CTimeContext();

  const SDateTime& GetReferenceDate() const override { return m_dtReferenceDate; }
  const std::int64_t& GetTimeStep() const override { return m_iTimeStep; }
  void SetTimeContext(const ITimeContext& other);

  // The centre of time step i: reference + (i + 1) x step - (step / 2), the
  // half step truncated to whole microseconds.
  SDateTime GetRecordCentreTime(std::int64_t index) const;

  // XML: "reference_date" (the date-time's XML form) and
  // "time_step_microsec"; files of older versions hold a duration text
  // "time_step" ("10 min") instead.
  void save(cereal::XMLOutputArchive& ar) const;
  void load(cereal::XMLInputArchive& ar);
  // Binary: u16 version 0, the reference date, the step (i64).
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

 private:
  SDateTime m_dtReferenceDate;
  std::int64_t m_iTimeStep = 0;
};

// 1440 over the step in whole minutes, a half minute rounding up (144 for
// ten minutes, 720 for 90 seconds, 1440 for 50 seconds), as resampling,
// exports and the monthly completeness factors count a day. A step that
// rounds to no whole minute counts exactly (8640 for ten seconds) rather
// than infinitely many. 0 for a step of 0 or less.
float GetTimeStepsPerDay(const ITimeContext& grid);

// A grid that places steps: a valid reference date and a positive step.
bool IsUsableGrid(const ITimeContext& grid);

// The most time steps a frame holds (2^31 - 1): what a workbook or a
// database may describe beyond it is damaged, never memory to ask for.
inline constexpr std::uint64_t kMostTimeSteps = 2'147'483'647;

// The longest time step: a year of 366 days.
inline constexpr std::int64_t kLongestTimeStepMicroseconds = 366LL * 24 * 3'600'000'000LL;

// Whether the time model supports the step: any positive step up to one
// day (a logger's interval, to the microsecond), and longer steps of whole
// seconds up to kLongestTimeStepMicroseconds (days, weeks, months and years
// of a resampled or imported series, whose stamps are whole seconds).
bool IsSupportedTimeStep(std::int64_t microseconds);

// Where data comes in (an import, an older workbook, a database), a step
// the time model does not support is refused with
// "ERROR_TIME_STEP_NOT_SUPPORTED", the step in the detail: a dataset of
// such a step would be saved into a workbook that no open reads again.
void CheckSupportedTimeStep(std::int64_t microseconds);

}  // namespace aeolyx_engine_lib

namespace date_time_functions {

// Time steps per hour from the exact step (80 for 45 seconds, 360 for 10
// seconds); 0 for a step of 0 or less.
float GetTimeStepsPerHour(const aeolyx_engine_lib::ITimeContext& grid);
// Hours covered by that many time steps of the grid (the count taken as
// unsigned); 0 for a step of 0 or less.
float GetNumberOfHours(const aeolyx_engine_lib::ITimeContext& grid, std::int64_t timeStepCount);

}  // namespace date_time_functions
