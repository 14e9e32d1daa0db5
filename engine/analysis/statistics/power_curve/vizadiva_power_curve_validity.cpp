/*
 * Tests the values of each considered variable against its allowed ranges, within bins of the
 * hub-height speed and over all steps. Generate splits the speed's filtered steps into bins, finds
 * each variable's column, separates its steps into in range and out of range, and lets
 * FillPCVSummary turn those step chains into counts and statistics. A run that matches the stored
 * frame, settings and filter is not repeated. A cancelled or failed run leaves no results and
 * stays marked dirty.
 */
#include "engine/analysis/statistics/power_curve/vizadiva_power_curve_validity.h"

#include <atomic>
#include <cmath>

#include "engine/analysis/workhorses/pcv_columns.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/data_recovery_count.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using CPCV = CModSettingsFlagPowerCurveValidity;

// One counter serves all objects, and being atomic it gives different numbers to runs on different
// threads. The first stamp is 1, so 0 is not handed out at the start.
std::uint64_t NextResultsStamp() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

CStatsBasic StatsOn(const CDataColumn& column, const CSegmentChain& chain) {
  const std::vector<float>& values = column.GetValues();
  std::vector<float> present;
  for (const CSegment& segment : chain.GetSegments()) {
    // A chain may reach past the end of the column's values; the size test stops there. Missing
    // values are skipped so that they do not enter the statistics as numbers.
    for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast && static_cast<std::size_t>(i) < values.size(); ++i) {
      if (values[static_cast<std::size_t>(i)] != MissingValue) {
        present.push_back(values[static_cast<std::size_t>(i)]);
      }
    }
  }
  CStatsBasic stats;
  stats.Calculate(present, false);
  return stats;
}

// The steps of the column that pass the filter. A derived column is no
// column of the frame: the frame's steps under the filter at which it has
// a value.
CSegmentChain ColumnChain(const CDataFrame& frame, const CDataColumn& column, const CFilterCriteria& filter,
                          const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  // The ID alone is not enough: the frame must hold this very object, since the frame's own lookup
  // is only right for a column it owns.
  if (frame.FindColumnByID(column.GetID()) == &column) {
    return GetFilteredSegmentChainForColumn(column, filter, receiver);
  }
  const CSegmentChain selected = GetPossibleStepsChain(frame, filter, receiver);
  CSegmentChain chain(frame);
  const std::vector<float>& values = column.GetValues();
  for (const CSegment& segment : selected.GetSegments()) {
    for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast && static_cast<std::size_t>(i) < values.size(); ++i) {
      if (values[static_cast<std::size_t>(i)] != MissingValue) {
        chain.AddTimeStep(i);
      }
    }
  }
  return chain;
}

// The steps of the valid chain whose value lies below the minimum or above
// the maximum; a value at a limit is in range.
CSegmentChain Erroneous(const CDataColumn& column, const CSegmentChain& valid, const SFloatRange& range) {
  // Copying and clearing gives an empty chain without needing the frame here.
  CSegmentChain erroneous(valid);
  erroneous.Clear();
  const std::vector<float>& values = column.GetValues();
  for (const CSegment& segment : valid.GetSegments()) {
    for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast && static_cast<std::size_t>(i) < values.size(); ++i) {
      const float value = values[static_cast<std::size_t>(i)];
      // There is no test for missing values, which would be compared like any number, so the chain
      // passed in must already leave those steps out.
      if (value < range.m_fMinimum || value > range.m_fMaximum) {
        erroneous.AddTimeStep(i);
      }
    }
  }
  return erroneous;
}

// The bin of each step of the speed chain: the bin whose edges bracket its
// speed; speeds outside the edges join none.
std::vector<CSegmentChain> SplitBySpeed(const CDataColumn& speed, const CSegmentChain& chain,
                                        const std::vector<float>& edges) {
  // Edges enclose one bin fewer than their number. Fewer than two give no bins, and the test also
  // keeps the unsigned size() - 1 from wrapping around on an empty list.
  std::vector<CSegmentChain> bins(edges.size() < 2 ? 0 : edges.size() - 1, CSegmentChain(chain));
  for (CSegmentChain& bin : bins) {
    bin.Clear();
  }
  const std::vector<float>& values = speed.GetValues();
  for (const CSegment& segment : chain.GetSegments()) {
    for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast && static_cast<std::size_t>(i) < values.size(); ++i) {
      const float value = values[static_cast<std::size_t>(i)];
      for (std::size_t b = 0; b < bins.size(); ++b) {
        // A bin includes its lower edge and excludes its upper one, except the last, which
        // includes both. With edges 3, 5 and 7, a speed of 5 goes to the second bin, and so does
        // 7. Each step joins at most one bin, which lets the bin counts be added up later.
        if (value >= edges[b] && (value < edges[b + 1] || (b + 1 == bins.size() && value == edges[b + 1]))) {
          bins[b].AddTimeStep(i);
          break;
        }
      }
    }
  }
  return bins;
}

}  // namespace

// The number of steps is passed separately because it also counts steps at which the variable has
// no value, so it can exceed the length of the considered chain.
void FillPCVSummary(CVizadivaPowerCurveValidity::SValidityCounts& summary, const CDataColumn& column,
                    std::uint64_t timeSteps, const CSegmentChain& considered, const CSegmentChain& outOfRange) {
  summary.m_nTimeSteps = timeSteps;
  summary.m_ValidChain = considered;
  summary.m_ErroneousChain = outOfRange;
  summary.m_InRangeChain = considered;
  // The in-range steps are what remains of the considered ones, so this has to come before their
  // statistics are taken.
  summary.m_InRangeChain.Not(outOfRange);
  summary.m_ValidStats = StatsOn(column, summary.m_ValidChain);
  summary.m_InRangeStats = StatsOn(column, summary.m_InRangeChain);
  summary.m_ErroneousStats = StatsOn(column, summary.m_ErroneousChain);
}

// Generate fills the column label only for a variable read from a data column; an empty label
// therefore marks a calculated one.
std::string GetPCVVariableLabel(const CVizadivaPowerCurveValidity::SVariableResult& result) {
  return !result.m_sColumnLabel.empty() ? result.m_sColumnLabel
                                        : CPCV::GetVariableDisplayName(result.m_eVariable) + " (calculated)";
}

CVizadivaPowerCurveValidity::CVizadivaPowerCurveValidity() = default;

CVizadivaPowerCurveValidity::~CVizadivaPowerCurveValidity() = default;

bool CVizadivaPowerCurveValidity::IsUpToDate(const CDataFrame& frame,
                                             const CModSettingsFlagPowerCurveValidity& settings,
                                             const CFilterCriteria& filter) const {
  // The filter pointer is tested before it is dereferenced, as it is null until a run has stored a
  // filter. An empty result list is not taken as up to date, so such a run is repeated on the next
  // call.
  return !IsDirty() && frame.GetFrameNumber() == m_nFrameNumber && frame.GetRevisionID() == m_idFrameRevision &&
         settings == m_Settings && m_pFilterCriteria != nullptr && *m_pFilterCriteria == filter &&
         !m_aVariableResults.empty();
}

bool CVizadivaPowerCurveValidity::Generate(const CDataFrame& frame, const CModSettingsFlagPowerCurveValidity& settings,
                                           const CFilterCriteria& filter) {
  if (IsUpToDate(frame, settings, filter)) {
    return true;
  }
  // The old results go and the object turns dirty before the first early return, so a failed run
  // cannot pass for a current one. The new stamp is drawn for failed runs as well.
  m_aVariableResults.clear();
  SetDirty(true);
  m_nResultsStamp = NextResultsStamp();
  std::vector<float> edges = settings.GetSpeedBins();
  if (frame.FindColumnByID(settings.m_idHubHeightSpeedColumn) == nullptr) {
    return false;
  }
  const std::weak_ptr<callbacks::ICallbackReceiver> receiver = GetReceiver();
  // Under a filter read on another grid the dataset's frame there is
  // analysed: its speeds bin its steps there and its variables are read
  // there, as every column under such a filter is.
  const CDataFrame* pAnalysed = &frame;
  if (frame.GetDataset() != nullptr && IsOnAnotherGrid(frame, filter)) {
    if (const CDataFrame* onGrid = frame.GetDataset()->GetResampledDataFrame(filter.GetTimeContext(), receiver)) {
      pAnalysed = onGrid;
    }
  }
  const CDataFrame& analysed = *pAnalysed;
  // Looked up again, because the analysed frame may be the resampled one with its own column
  // objects.
  const CDataColumn* speed = analysed.FindColumnByID(settings.m_idHubHeightSpeedColumn);
  if (speed == nullptr) {
    return false;
  }
  m_Settings = settings;
  m_pFilterCriteria = std::make_unique<CFilterCriteria>(filter);
  // Taken from the frame passed in, not the resampled one, because IsUpToDate compares with the
  // frame its caller passes.
  m_nFrameNumber = frame.GetFrameNumber();
  m_idFrameRevision = frame.GetRevisionID();
  // The edges in the unit of the speeds they bin; a column without a unit
  // code keeps them in m/s.
  const std::int32_t speedUnits = speed->GetUnits().m_iUnits;
  if (speedUnits != 0) {
    for (float& edge : edges) {
      // For speeds in km/h, an edge of 4 m/s becomes 14.4.
      edge = utilities::ConvertUnitsOfValue(edge, ToCode(EUnit::METRES_PER_SECOND), speedUnits);
    }
  }
  const std::vector<CSegmentChain> binChains =
      SplitBySpeed(*speed, GetFilteredSegmentChainForColumn(*speed, filter, receiver), edges);
  const auto overallCount =
      static_cast<std::uint64_t>(GetPossibleStepsChain(analysed, filter, receiver).GetNumberOfTimeSteps());
  const CFilterCriteria frameFilter(analysed);

  const std::vector<std::int32_t> variables = settings.GetConsideredVariables();
  callbacks::CProgressTask task(receiver, "CVizadivaPowerCurveValidity::Generate", variables.size(),
                                callbacks::kDefaultProgressIntervalMs);
  for (const std::int32_t variable : variables) {
    if (IsCancelled()) {
      break;
    }
    const auto found = settings.m_mapDefinitions.find(variable);
    if (found == settings.m_mapDefinitions.end() || !found->second.IsConsidered()) {
      // Skipped variables also count as a step, so the progress still reaches its total.
      task.Step();
      continue;
    }
    const CPCV::CSettingAndDefinition& entry = found->second;
    ReportStatus("Querying " + CPCV::GetVariableName(variable) + "...", true);
    const CDataColumn* column = GetPCVColumn(analysed, entry, speed);
    if (column == nullptr) {
      task.Step();
      continue;
    }
    SVariableResult result;
    result.m_eVariable = variable;
    if (entry.m_definition.m_bUseDataColumn) {
      result.m_sColumnLabel = column->GetLabel(false);
    }
    const CSegmentChain variableChain = ColumnChain(analysed, *column, filter, receiver);
    // The steps at which the variable counts at all: the frame's own
    // default filter over the column.
    const CSegmentChain usable = ColumnChain(analysed, *column, frameFilter, receiver);
    const std::vector<SFloatRange>& ranges = entry.m_definition.m_aValidRanges;
    const std::vector<SFloatRange> binRanges = entry.m_definition.GetRangesForBins(binChains.size());
    bool complete = false;
    if (!binRanges.empty()) {
      callbacks::CProgressTask binTask(receiver, "CVizadivaPowerCurveValidity speed bin loop", binChains.size(),
                                       callbacks::kDefaultProgressIntervalMs);
      std::uint64_t sum = 0;
      CSegmentChain validUnion(variableChain);
      validUnion.Clear();
      CSegmentChain erroneousUnion(validUnion);
      bool cancelled = false;
      for (std::size_t b = 0; b < binChains.size(); ++b) {
        if (IsCancelled()) {
          cancelled = true;
          break;
        }
        // The caller's filter enters through the bin, whose steps were chosen under it; the usable
        // chain adds the variable's own default conditions.
        CSegmentChain valid = usable;
        valid.And(binChains[b]);
        const CSegmentChain erroneous = Erroneous(*column, valid, binRanges[b]);
        SValidityCounts& counts = result.m_aSpeedBins.emplace_back();
        FillPCVSummary(counts, *column, static_cast<std::uint64_t>(binChains[b].GetNumberOfTimeSteps()), valid,
                       erroneous);
        // The bins share no steps, so the plain sum counts each binned step once.
        sum += counts.m_nTimeSteps;
        validUnion.Or(valid);
        erroneousUnion.Or(erroneous);
        binTask.Step();
      }
      if (!cancelled) {
        FillPCVSummary(result.m_AllSpeedBins, *column, sum, validUnion, erroneousUnion);
        if (ranges.size() >= 2) {
          // With several ranges there is no single one to test all steps against, so the bins'
          // out-of-range steps are reused. A step whose speed lies outside the edges was not
          // tested and counts as in range here.
          FillPCVSummary(result.m_Overall, *column, overallCount, variableChain, erroneousUnion);
        }
        complete = true;
      }
    }
    // A single range holds at every speed, so the steps are tested directly, including those
    // outside the speed bins.
    if (ranges.size() == 1 && !IsCancelled()) {
      CSegmentChain valid = usable;
      valid.And(variableChain);
      FillPCVSummary(result.m_Overall, *column, overallCount, variableChain, Erroneous(*column, valid, ranges.front()));
    }
    // Only a variable whose bin loop ran to its end is kept; one without ranges for the bins adds
    // no result.
    if (complete && !IsCancelled()) {
      m_aVariableResults.push_back(std::move(result));
    }
    task.Step();
  }
  // Cancelling discards the variables already finished too, and the object stays dirty, so the
  // next call starts afresh.
  if (IsCancelled()) {
    m_aVariableResults.clear();
    return false;
  }
  SetDirty(false);
  return true;
}

}  // namespace aeolyx_engine_lib
