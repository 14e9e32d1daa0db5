/*
 * Breaks one column of a frame down into 24 hours by a given number of calendar rows and keeps the
 * basic statistics of each cell, row, hour and the whole. Generate resolves the settings' key to a
 * frame and calls the virtual Calculate, where the subclass chooses the row chains and the base
 * filter and hands both to CalculateRows. That template cuts the rows by hour in one sweep,
 * requests the statistics through a single CNarrowedColumnStats, and fills the member tables
 * before it settles the decimals. The lookups that can fail come before the first write to a
 * member, so a false return leaves the earlier results in place.
 */
#include "engine/analysis/statistics/time/vizadiva_statistics_by_hour_of_day.h"

#include <algorithm>

#include "engine/analysis/statistics/base/column_of_key.h"
#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

// The calculated turbulence-intensity kind, whose decimals have a
// preference of their own.
constexpr std::int32_t kTurbulenceIntensityKind = 4100;

// Copies the basic figures out of a shared record, so the tables hold plain values; a null record
// becomes a default CStatsBasic.
CStatsBasic BasicStats(const std::shared_ptr<const CStatsDataColumn>& stats) {
  return stats != nullptr ? CStatsBasic(*stats) : CStatsBasic();
}

// Every row's cell of every hour: each hour's runs walked once beside the
// rows' runs in time order, in place of an intersection per cell. Empty,
// for the caller to intersect cell by cell, when a chain lies on another
// grid than the frame's or two rows share a step.
std::vector<std::vector<CSegmentChain>> SplitRowsByHour(const CDataFrame& frame,
                                                        const std::vector<CSegmentChain>& rows,
                                                        const std::vector<CSegmentChain>& hours) {
  // The sweep below compares bare step indices, which mean the same time only on one grid. An
  // empty chain has no indices to compare, so its grid doesn't matter.
  const auto onFrameGrid = [&frame](const CSegmentChain& chain) {
    return chain.IsEmpty() ||
           (chain.GetReferenceDate() == frame.GetReferenceDate() && chain.GetTimeStep() == frame.GetTimeStep());
  };
  if (!std::all_of(rows.begin(), rows.end(), onFrameGrid) || !std::all_of(hours.begin(), hours.end(), onFrameGrid)) {
    return {};
  }
  struct SRowRun {
    CSegment m_segment;
    std::size_t m_iRow;
  };
  std::vector<SRowRun> runs;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (const CSegment& segment : rows[r].GetSegments()) {
      runs.push_back({segment, r});
    }
  }
  std::sort(runs.begin(), runs.end(),
            [](const SRowRun& a, const SRowRun& b) { return a.m_segment.m_iFirst < b.m_segment.m_iFirst; });
  // With the runs sorted by first step, comparing neighbours is enough to prove that no two
  // overlap. The sweep relies on this, since it gives each step to a single row.
  for (std::size_t k = 1; k < runs.size(); ++k) {
    if (runs[k].m_segment.m_iFirst <= runs[k - 1].m_segment.m_iLast) {
      return {};
    }
  }
  // Each cell's runs gathered in a list sized for one run per row run (a
  // day's row meets an hour once a year), then handed over whole.
  std::vector<std::vector<std::vector<CSegment>>> cellRuns(rows.size(),
                                                           std::vector<std::vector<CSegment>>(hours.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::vector<CSegment>& cell : cellRuns[r]) {
      cell.reserve(rows[r].GetSegmentCount());
    }
  }
  for (std::size_t h = 0; h < hours.size(); ++h) {
    // The cursor starts over for each hour but only moves forward within one, which needs the
    // hour's segments in time order. An hour thus costs one pass over the row runs, not one per
    // segment.
    std::size_t k = 0;
    for (const CSegment& segment : hours[h].GetSegments()) {
      std::int64_t i = segment.m_iFirst;
      // Cuts the hour's segment at row boundaries. With a segment 30..35 and row runs 0..32 and
      // 33..143, the first pass stores 30..32 and sets i to 33; the cursor then moves on and the
      // second pass stores 33..35.
      while (i <= segment.m_iLast) {
        while (k < runs.size() && runs[k].m_segment.m_iLast < i) {
          ++k;
        }
        // The run under the cursor begins after this segment, so it is left in place for the
        // hour's next segment.
        if (k == runs.size() || runs[k].m_segment.m_iFirst > segment.m_iLast) {
          break;
        }
        // A run may begin after i when the rows leave a gap; taking the later start skips the
        // steps that belong to no row.
        const std::int64_t first = std::max(i, runs[k].m_segment.m_iFirst);
        const std::int64_t last = std::min(segment.m_iLast, runs[k].m_segment.m_iLast);
        cellRuns[runs[k].m_iRow][h].emplace_back(first, last);
        i = last + 1;
      }
    }
  }
  std::vector<std::vector<CSegmentChain>> cells(rows.size(),
                                                std::vector<CSegmentChain>(hours.size(), CSegmentChain(frame)));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t h = 0; h < hours.size(); ++h) {
      std::vector<CSegment>& cell = cellRuns[r][h];
      if (cell.empty()) {
        continue;
      }
      // Runs that touch (a row whose runs meet) are joined one by one.
      const auto touch = std::adjacent_find(cell.begin(), cell.end(), [](const CSegment& a, const CSegment& b) {
        // The + 1 also catches runs that are adjacent without overlapping: 10..15 and 16..20
        // touch, 10..15 and 17..20 don't.
        return b.m_iFirst <= a.m_iLast + 1;
      });
      if (touch == cell.end()) {
        // The cell's runs are ascending here, because both the hour's segments and the cursor
        // moved forward, and at least one step separates them.
        cells[r][h].SetSegmentsInOrder(std::move(cell));
        continue;
      }
      for (const CSegment& segment : cell) {
        cells[r][h].AppendSegment(segment);
      }
    }
  }
  return cells;
}

// A table's row cut to its base, once it was asked for.
struct SRowCut {
  // Tells a row not yet cut from one whose cut was refused, so that cutRow makes its attempt once
  // per row.
  bool m_bTried = false;
  bool m_bCut = false;
  CSegmentChain m_selected;
  CSegmentChain m_columnSteps;
};

}  // namespace

// The row count is fixed here; CalculateRows takes it from the size of m_aRowStats, so these
// vectors must keep their size.
CVizadivaStatisticsByRowAndHourOfDay::CVizadivaStatisticsByRowAndHourOfDay(std::size_t rows)
    : m_aaCellStats(rows, std::vector<CStatsBasic>(24)), m_aRowStats(rows) {}

CVizadivaStatisticsByRowAndHourOfDay::~CVizadivaStatisticsByRowAndHourOfDay() = default;
CVizadivaStatisticsByDayOfYearAndHourOfDay::~CVizadivaStatisticsByDayOfYearAndHourOfDay() = default;
CVizadivaStatisticsByMonthAndHourOfDay::~CVizadivaStatisticsByMonthAndHourOfDay() = default;

bool CVizadivaStatisticsByRowAndHourOfDay::Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) {
  const TriKey& key = settings.m_kValueColumn;
  const CDataFrame* frame = FindColumnOfKeyRevision(workbook, key) != nullptr ? FindFrameOfKeyRevision(workbook, key)
                                                                               : nullptr;
  return frame != nullptr && Calculate(*frame, key.m_sColumnID, settings.m_FilterCriteria);
}

// The decimals are computed anew from the scaled means even where CalculateRows had taken them
// from a preference. The label and the units stay as they were.
void CVizadivaStatisticsByRowAndHourOfDay::Scale(float factor) {
  for (std::vector<CStatsBasic>& row : m_aaCellStats) {
    for (CStatsBasic& cell : row) {
      cell.Scale(factor);
    }
  }
  for (CStatsBasic& stats : m_aRowStats) {
    stats.Scale(factor);
  }
  for (CStatsBasic& stats : m_aHourStats) {
    stats.Scale(factor);
  }
  m_OverallStats.Scale(factor);
  m_iDecimals = ComputeDecimals();
}

std::int64_t CVizadivaStatisticsByRowAndHourOfDay::ComputeDecimals() const {
  std::vector<float> means;
  const auto gather = [&means](const CStatsBasic& stats) {
    // A group without data has no real mean, and its placeholder would distort the smallest or
    // largest value.
    if (stats.m_nCount > 0) {
      means.push_back(stats.m_fMean);
    }
  };
  for (const std::vector<CStatsBasic>& row : m_aaCellStats) {
    std::for_each(row.begin(), row.end(), gather);
  }
  std::for_each(m_aRowStats.begin(), m_aRowStats.end(), gather);
  std::for_each(m_aHourStats.begin(), m_aHourStats.end(), gather);
  gather(m_OverallStats);
  if (means.empty()) {
    return 0;
  }
  const auto [smallest, largest] = std::minmax_element(means.begin(), means.end());
  // Means from 0.5 to 30 have the orders -1 and 1; the larger one gives 4 - 1 = 3 decimals.
  const int order =
      std::max(utilities::GetOrderOfMagnitude(*smallest), utilities::GetOrderOfMagnitude(*largest));
  // From order 4 upwards the difference is zero or negative, so large values are shown without
  // decimals.
  return std::max(0, 4 - order);
}

template <typename TRowChain>
bool CVizadivaStatisticsByRowAndHourOfDay::CalculateRows(const CDataFrame& frame, const std::string& columnID,
                                                         const CFilterCriteria& base, const char* statusText,
                                                         const TRowChain& rowChain) {
  const CDataColumn* column = frame.FindColumnByID(columnID);
  if (column == nullptr) {
    return false;
  }
  const SDateTime& zone = frame.GetReferenceDate();
  m_sLabel = column->GetLabel(true);
  m_iUnitsID = column->GetUnits().m_iUnits;
  m_sUnitsText = column->GetUnitsText();
  ReportStatus(std::string(statusText) + m_sLabel + "'", true);
  const std::size_t rows = m_aRowStats.size();
  // One step for each row, cell and hour and one for the whole: 12 rows make 12 + 288 + 24 + 1 =
  // 325. Both branches of the row loop must step 25 times per row to match.
  callbacks::CProgressTask progress(GetReceiver(), "Analyzing statistics", rows + rows * 24 + 24 + 1, 100);
  std::vector<CSegmentChain> hours;
  for (std::int32_t hour = 0; hour < 24; ++hour) {
    hours.push_back(frame.GetHourOfDaySegmentChain(hour, zone));
  }
  std::vector<CSegmentChain> rowChains;
  rowChains.reserve(rows);
  for (std::size_t r = 0; r < rows; ++r) {
    rowChains.push_back(rowChain(static_cast<std::int32_t>(r + 1), zone));
  }
  const std::vector<std::vector<CSegmentChain>> split = SplitRowsByHour(frame, rowChains, hours);
  CNarrowedColumnStats requests(*column, base, GetReceiver());
  // A row is cut to the base's long chains once, at its first miss; its
  // cells are then looked up together and their misses computed from the
  // row's short cuts in one pass, and a table found whole in the cache
  // cuts nothing.
  std::vector<SRowCut> rowCuts(rows);
  // Declared outside the loop because the lambdas below capture it by reference: advancing it is
  // what points them at the next row's chain and cut.
  std::size_t row = 0;
  const auto cutRow = [&row, &rowCuts, &rowChains, &requests]() -> SRowCut& {
    SRowCut& cut = rowCuts[row];
    if (!cut.m_bTried) {
      cut.m_bTried = true;
      cut.m_bCut = requests.CutToBase(rowChains[row], cut.m_selected, cut.m_columnSteps);
    }
    return cut;
  };
  // Made once for the table; each row points them at its own cuts.
  const CNarrowedColumnStats::FCut cutWholeRow = [&cutRow, &row, &rowChains, &requests](CSegmentChain& selected,
                                                                                      CSegmentChain& columnSteps) {
    const SRowCut& cut = cutRow();
    // After a refused cut the request is repeated on the caller's own chains, so they get what
    // CutToBase leaves there and not the stored pair.
    if (!cut.m_bCut) {
      requests.CutToBase(rowChains[row], selected, columnSteps);
      return;
    }
    selected = cut.m_selected;
    columnSteps = cut.m_columnSteps;
  };
  // Lends pointers into rowCuts instead of copying the chains. They stay valid because rowCuts is
  // never resized after its construction. The result tells whether the cut succeeded.
  const CNarrowedColumnStats::FRowCut cutOfRow = [&cutRow](const CSegmentChain*& selected,
                                                           const CSegmentChain*& columnSteps) {
    const SRowCut& cut = cutRow();
    selected = &cut.m_selected;
    columnSteps = &cut.m_columnSteps;
    return cut.m_bCut;
  };
  std::vector<const CSegmentChain*> cellChains(24);
  std::vector<std::shared_ptr<const CStatsDataColumn>> cellStats;
  for (row = 0; row < rows; ++row) {
    // If this lookup has to cut the row, the cells below reuse that cut; if not, the first request
    // for it from the cells makes it.
    m_aRowStats[row] = BasicStats(requests.GetNarrowedCut(rowChains[row], cutWholeRow));
    progress.Step();
    // SplitRowsByHour declined, so each cell is intersected and requested on its own, without the
    // shared row cut.
    if (split.empty()) {
      for (std::size_t h = 0; h < 24; ++h) {
        CSegmentChain cellChain = rowChains[row];
        cellChain.And(hours[h]);
        m_aaCellStats[row][h] = BasicStats(requests.GetNarrowed(cellChain));
        progress.Step();
      }
      continue;
    }
    for (std::size_t h = 0; h < 24; ++h) {
      // The pointers refer to split, which outlives the request; the results are read back by the
      // same hour index.
      cellChains[h] = &split[row][h];
    }
    requests.GetNarrowedParts(cellChains, cutOfRow, cellStats);
    for (std::size_t h = 0; h < 24; ++h) {
      m_aaCellStats[row][h] = BasicStats(cellStats[h]);
      progress.Step();
    }
  }
  // The hours are read from the base's own steps together, as a row's
  // cells from the row's.
  for (std::size_t h = 0; h < 24; ++h) {
    cellChains[h] = &hours[h];
  }
  requests.GetNarrowedParts(cellChains, cellStats);
  for (std::size_t h = 0; h < 24; ++h) {
    m_aHourStats[h] = BasicStats(cellStats[h]);
    progress.Step();
  }
  // Requested from the base itself, not summed from the rows, so the total doesn't depend on the
  // rows covering every step.
  m_OverallStats = BasicStats(requests.GetWhole());
  progress.Step();

  const std::int32_t preferred = GetDomainPreferences().GetPreferredDecimals(
      STypeSubtypeKey{column->GetType(), column->GetSubtype()});
  const CColumnCalculator* calculator = column->GetCalculator();
  // A preference of 0 counts as none and falls through, whereas the turbulence-intensity
  // preference below is accepted at 0 and refused only when negative.
  if (preferred > 0) {
    m_iDecimals = preferred;
  } else if (calculator != nullptr && calculator->GetDefinition() != nullptr &&
             calculator->GetDefinition()->m_iTypeCode == kTurbulenceIntensityKind &&
             GetUserPreferences().GetDecimalsTI() >= 0) {
    m_iDecimals = GetUserPreferences().GetDecimalsTI();
  } else {
    m_iDecimals = ComputeDecimals();
  }
  return true;
}

// The criteria serve as the base unchanged, and rows are numbered from day 1, so day 60 lands in
// row index 59.
bool CVizadivaStatisticsByDayOfYearAndHourOfDay::Calculate(const CDataFrame& frame, const std::string& columnID,
                                                           const CFilterCriteria& criteria) {
  return CalculateRows(frame, columnID, criteria, "Analyzing statistics by day and hour for '",
                       [&frame](std::int32_t day, const SDateTime& zone) {
                         return frame.GetDayOfYearSegmentChain(day, zone);
                       });
}

bool CVizadivaStatisticsByMonthAndHourOfDay::Calculate(const CDataFrame& frame, const std::string& columnID,
                                                       const CFilterCriteria& criteria) {
  // Checked here as well as in CalculateRows, because the filter below is evaluated for this
  // column before that call.
  if (frame.FindColumnByID(columnID) == nullptr) {
    return false;
  }
  // The filter is evaluated once into a chain of steps, and the new criteria are built from that
  // chain; rows, hours and the whole are then narrowed from these steps rather than from the
  // original conditions.
  const CFilterCriteria base(GetFilteredSegmentChain(frame, {columnID}, criteria, GetReceiver()));
  return CalculateRows(frame, columnID, base, "Analyzing statistics by month and hour for '",
                       [&frame](std::int32_t month, const SDateTime& zone) {
                         return frame.GetMonthOfYearSegmentChain(month, zone);
                       });
}

}  // namespace aeolyx_engine_lib
