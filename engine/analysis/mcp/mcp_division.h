#pragma once
// Where one concurrent step of an MCP fit belongs: its direction sector
// (or the division of slow steps), its division of the year and of the
// day, and whether it fell below the cutoff; and the pairs of reference
// and target values that a division, or all data, holds.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_units.h"

#include "engine/vocabulary/kinds/mcp_methods.h"
#include "engine/vocabulary/statistics/figure_outcome.h"

namespace aeolyx_engine_lib {

class CMCPDivision {
 public:
  CMCPDivision() = default;
  CMCPDivision(std::uint64_t sectors, std::int32_t sector, std::int32_t yearDivision, std::int32_t timeOfDayDivision,
               bool belowCutoff)
      : m_nSectors(sectors),
        m_iSector(sector),
        m_iYearDivision(yearDivision),
        m_iTimeOfDayDivision(timeOfDayDivision),
        m_bBelowCutoff(belowCutoff) {}
  virtual ~CMCPDivision();

  // All three indices at 0 or above: one cell of the grid. A division with
  // an index below 0 stands for all data.
  bool IsCell() const { return m_iSector >= 0 && m_iYearDivision >= 0 && m_iTimeOfDayDivision >= 0; }

  std::uint64_t m_nSectors = 0;  // direction sectors of the scheme
  // 0 .. sectors - 1 a direction sector, sectors the division of slow
  // steps, -1 all.
  std::int32_t m_iSector = -1;
  std::int32_t m_iYearDivision = -1;       // -1 all
  std::int32_t m_iTimeOfDayDivision = -1;  // -1 all
  // The step fell below the cutoff, whether or not slow steps have their
  // own division.
  bool m_bBelowCutoff = false;
};

// Element i of both lists is one concurrent step.
class CMCPDivisionData {
 public:
  virtual ~CMCPDivisionData();

  std::size_t GetCount() const { return m_afReference.size(); }
  // Whether the method's relation is made from this many pairs under
  // settings of this least time steps per division; whether its fit of
  // them was made the properties tell
  // (CMCPAlgorithmProperties::GetRelationOutcome).
  CFigureOutcome GetFitOutcome(EMCPAlgorithm method, std::int64_t leastPerDivision) const {
    return GetMCPRelationOutcome(method, m_afReference, leastPerDivision);
  }
  void Append(float reference, float target) {
    m_afReference.push_back(reference);
    m_afTarget.push_back(target);
  }
  void Clear();

  std::vector<float> m_afReference;
  std::vector<float> m_afTarget;
};

// The division of the year and of the day of a step's time, as
// CMCPAlgorithmSettings::GetDivision finds them, for walks over many steps:
// the month's division is found once per day and the hour's from a table.
class CMCPTimeBins {
 public:
  CMCPTimeBins(std::uint64_t yearDivisions, std::uint64_t timeOfDayDivisions);

  // (division of the year, division of the day); -1 and -1 for a time that
  // is not valid.
  std::pair<std::int32_t, std::int32_t> operator()(const STimePoint& time) {
    if (!time.m_bValid) {
      return {-1, -1};
    }
    const std::int64_t sinceDayStart = time.m_iTicks - m_iDayStart;
    if (!m_bHasDay || sinceDayStart < 0 || sinceDayStart >= kTicksPerDay) {
      FindDay(time);
    }
    const auto hour = static_cast<std::size_t>((time.m_iTicks - m_iDayStart) / kTicksPerHour);
    return {m_iYearDivision, m_aiHourDivisions[hour]};
  }

 private:
  void FindDay(const STimePoint& time);

  std::int32_t m_iYearDivisions;
  std::array<std::int32_t, 24> m_aiHourDivisions{};
  std::int64_t m_iDayStart = 0;
  std::int32_t m_iYearDivision = -1;
  bool m_bHasDay = false;
};

}  // namespace aeolyx_engine_lib
