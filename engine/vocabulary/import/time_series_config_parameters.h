#pragma once
// The options that turn the rows of an imported file into one regular time
// series: start of the period of record, UTC offset of the stamps, time
// step, what a stamp marks, how descending, out-of-order, repeated and
// out-of-phase stamps and daylight-saving jumps are treated, and how long a
// run of missing steps may be. Each option keeps its provenance, so that a
// settings file beats a file type, which beats detection.

#include <cstdint>
#include <optional>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/vocabulary/import/import_enums.h"
#include "engine/vocabulary/settings/setting_value.h"

namespace aeolyx_engine_lib {

class CTimeSeriesConfigParameters {
 public:
  CTimeSeriesConfigParameters();
  CTimeSeriesConfigParameters(const CTimeSeriesConfigParameters&) = default;
  CTimeSeriesConfigParameters& operator=(const CTimeSeriesConfigParameters&) = default;
  virtual ~CTimeSeriesConfigParameters();

  // Takes over, each where the precedence allows: the start time (when
  // valid), the time step (when not 0), the time zone, the stamp meaning
  // and the two limits on missing data. Always true.
  bool MergeFrom(const CTimeSeriesConfigParameters& other);
  // Whether any option has left its default source (start time and time
  // step only with a value, the meaning and the out-of-phase and repeated
  // choices only when not 0).
  bool IsAnySet() const;

  friend bool operator==(const CTimeSeriesConfigParameters&, const CTimeSeriesConfigParameters&) = default;

  // Children of "time_series_configuration" in a settings file; every
  // value read is the user's (BY_USER).
  void SaveSettingsFile(cereal::XMLOutputArchive& ar) const;
  void LoadSettingsFile(cereal::XMLInputArchive& ar);
  // Children of "time_series_configuration" in a dataset description.
  void serialize(cereal::XMLOutputArchive& ar) const;
  // Binary form (schema 1; the time zone from schema 1 on).
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  SSettingValue<STimePoint> m_startTime;
  // Minutes east of UTC.
  SSettingValue<std::optional<std::int32_t>> m_timeZone;
  // Microseconds; 0 is unknown.
  SSettingValue<std::int64_t> m_timeStep;
  SSettingValue<bool> m_bGuessAtTimeStep;
  SSettingValue<ETimeStampMeaning> m_eTimeStampMeaning;
  SSettingValue<bool> m_bInvertDescendingTimeSteps;
  SSettingValue<bool> m_bCorrectForDST;
  SSettingValue<EOutOfPhaseTimestamps> m_eOutOfPhaseTimeStamps;
  SSettingValue<bool> m_bSortOutOfOrderTimeStamps;
  SSettingValue<ERepeatedTimestamps> m_eRepeatedTimeStamps;
  SSettingValue<std::int64_t> m_iMaxMissingTimeSteps;
  // Microseconds; 0 is none.
  SSettingValue<std::int64_t> m_maxGapDuration;
};

}  // namespace aeolyx_engine_lib
