#pragma once
// The stored record of one dataset of a database: identity, period, time
// step, place, units, notes and the user's permissions on it.

#include "engine/vocabulary/time/date_range.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace aeolyx_engine_lib {

// The user's permissions on a dataset, in this order; the fourth and the
// ninth are filled by no field.
enum class EDatasetPermission : std::size_t {
  ChangeDatasetInfo,
  ChangeNumericData,
  ChangeColumnProperties,
  Fourth,
  ChangeDataStructure,
  ChangeFlagProperties,
  ChangeFlaggedSegments,
  ChangeCalibrationConstants,
  Ninth,
};
inline constexpr std::size_t kDatasetPermissionCount = 9;

struct SDatasetParameters {
  std::string m_strDatasetID;
  std::string m_strDatasetName;
  std::string m_strDescription;
  std::int64_t m_nTimeStep = 0;  // microseconds; the database gives minutes
  std::optional<std::int32_t> m_timeZone;  // minutes from UTC
  float m_fDisplacementHeight = 0;
  float m_fElevation = 0;
  // An elevation was given: a NULL one leaves the site without one.
  bool m_bElevationGiven = false;
  double m_dLongitude = 0;
  double m_dLatitude = 0;
  // Both coordinates were given: without them the place is unknown.
  bool m_bCoordinatesGiven = false;
  std::string m_strInstrumentHeightUnits;
  std::string m_strElevationUnits;
  std::string m_strDocHistoryNotes;
  std::int64_t m_start = 0;  // 100-ns ticks
  std::int64_t m_end = 0;
  std::array<bool, kDatasetPermissionCount> m_abPermissions{true, true, true, true, true, true, true, true, true};
  // The period an import asks for; unset, the whole dataset.
  std::optional<CDateRange> m_requestedRange;
  // Filled from the list of datasets.
  bool m_bComplete = false;

  bool HasPermission(EDatasetPermission permission) const {
    return m_abPermissions[static_cast<std::size_t>(permission)];
  }
};

}  // namespace aeolyx_engine_lib
