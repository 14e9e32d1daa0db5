#pragma once
// What a long-term adjustment's selection of months keeps of its target
// columns: per column group the steps with data in each selected month and
// in each calendar month, the recovery and mean over the selection, and how
// often each calendar month occurs; and the balancing of a selection so
// that every calendar month is represented equally. The adjustment makes
// one afresh whenever it needs the figures.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/year_month.h"

namespace aeolyx_engine_lib {

class CSegmentChain;
class CVizadivaSegmentChains;

class CVizadivaExpurgatedDatasetStats : public CVizadiva {
 public:
  struct SGroupStepCount {
    std::vector<TriKey> m_aKeys;
    std::int64_t m_nPossibleSteps = 0;  // 0 in the calendar-month records
    std::int64_t m_nDataSteps = 0;
  };
  struct SGroupStats {
    std::vector<TriKey> m_aKeys;  // the first is the group's main column
    std::string m_sName;
    std::uint32_t m_uColor = 0;
    std::int64_t m_nDataSteps = 0;                  // steps of the group's chain
    CVizadivaPeriodStatsMonthly m_monthlyStats;     // of the main column over the chain
    std::int64_t m_nDecimals = 0;
    std::string m_sUnits;  // the main column's units as it shows them
  };
  struct SYearMonthStats {
    CYearMonth m_month;
    std::vector<SGroupStepCount> m_aGroups;  // in group order
  };
  struct SCalendarMonthStats {
    std::vector<SGroupStepCount> m_aGroups;
    std::int64_t m_nMonthsInRange = 0;   // occurrences in the unit's date range
    std::int64_t m_nMonthsSelected = 0;
    std::int64_t m_nStepsSelected = 0;   // of the selected months in the target frame
  };
  // Results of BalanceSelectedMonths.
  enum EBalance : std::int32_t { UNCHANGED = 0, CHANGED = 1, SEASONALLY_BALANCED = 2 };

  CVizadivaExpurgatedDatasetStats();
  ~CVizadivaExpurgatedDatasetStats() override;

  // The groups of the chains over the selection chain (the target frame's
  // steps inside the selected months, or all of them) and the selected
  // months. Always true; a group whose main column is missing keeps empty
  // monthly statistics. Cancellation of the statistics passes through.
  bool Generate(const CWorkbook& workbook, const CVizadivaSegmentChains& chains, const CSegmentChain& selection,
                const CYearMonthArray& selectedMonths);
  void Reset();

  // The group's colour 70 lighter or darker in lightness; colour 0 for an
  // index past the groups.
  std::uint32_t GetLighterColour(std::size_t group) const;
  std::uint32_t GetDarkerColour(std::size_t group) const;
  // January first; zeros past the groups.
  std::array<float, 12> GetDataStepsPerCalendarMonth(std::size_t group) const;
  // The selected-month records whose month is one of the selection.
  std::vector<std::size_t> GetSelectedMonthIndices() const;
  std::int64_t GetDataStepsOfSelectedMonths(std::size_t group) const;
  // Percent of the possible steps; 0 without any.
  float GetDataRecoveryOfSelectedMonths(std::size_t group) const;
  // The same, none without a possible step (nothing selected).
  std::optional<float> FindDataRecoveryOfSelectedMonths(std::size_t group) const;
  // The count-weighted mean of the main column's monthly means over the
  // selected months (directional statistics for a direction); 0 without
  // values.
  float GetMeanOfSelectedMonths(std::size_t group) const;
  // The same, none without values.
  std::optional<float> FindMeanOfSelectedMonths(std::size_t group) const;
  // The months of the array that the first group's monthly statistics
  // hold, with their coverage, in the array's order.
  std::vector<std::pair<CYearMonth, float>> GetMonthlyCoverage(const CYearMonthArray& months) const;

  // Adds the best-covered months of the date range to calendar months
  // short of `target` and drops the worst-covered of those above it; the
  // new selection is written in every case, true when it changed.
  bool TryBalanceSelectedMonths(std::int64_t target, CYearMonthArray& balanced) const;
  // Tries targets from the selection's typical count per calendar month
  // down to 1: a seasonally balanced result wins, else the first changed
  // one; `balanced` stays as it was when nothing changed.
  EBalance BalanceSelectedMonths(CYearMonthArray& balanced) const;

  CDateRange m_dateRange;  // covers every group's date range
  CYearMonthArray m_selection;
  std::vector<SGroupStats> m_aGroups;
  std::vector<SYearMonthStats> m_aSelectedMonths;
  std::array<SCalendarMonthStats, 12> m_aCalendarMonths;

 private:
  std::uint32_t GetColor(std::size_t group) const;
};

}  // namespace aeolyx_engine_lib
