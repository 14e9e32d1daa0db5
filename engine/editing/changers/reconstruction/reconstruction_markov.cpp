/*
 * Fills gaps in a column with paths drawn from a Markov chain that is fitted to the column's own
 * valid data. The chain runs on values freed of season and hour, either as percentiles of a
 * seasonality profile or as differences from month-and-hour means, and the filled steps are then
 * turned back. The percentile route is split: DrawMarkovPath only reads the frame and
 * WriteMarkovPath changes it, so a cancel during the drawing leaves the column untouched. Both
 * routes share FillGapsInValues, which fits the matrix and has GenerateMarkovSegment draw each
 * gap. The seed is passed by reference and moves on with every draw, so the order of the gaps
 * affects the result.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "engine/analysis/statistics/gapfill/markov_transition_matrix.h"
#include "engine/analysis/statistics/time/day_hour_index.h"
#include "engine/analysis/statistics/time/seasonality_profile.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/reconstruction/intra_dataset_results.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/numbers/random_numbers.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_criterion_flag.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Bounds the work on a gap whose far end cannot be met, in which case the closest path is taken.
constexpr int kMaximumAttempts = 1000;
// Steps drawn and thrown away when a gap has no valid value before it, so that the path hardly
// depends on the random start.
constexpr int kBurnInSteps = 100;

// The stages of a path after the profile: to percentiles, the path, back.
constexpr std::uint64_t kStagesAfterProfile = 3;

// Steps of one piece of a conversion step by step.
constexpr std::size_t kStepsPerRange = 8192;

// The frame's steps of the column's valid data, as a mask over the frame.
std::vector<bool> GetValidMask(const CDataFrame& frame, const std::string& columnID) {
  // Invalid until shown otherwise: steps that the default filter leaves out stay false, and
  // indices outside the frame are skipped.
  std::vector<bool> valid(static_cast<std::size_t>(frame.GetNumberOfTimeSteps()), false);
  for (const std::int64_t i : GetFilteredSegmentChainDefault(frame, {columnID}).GetTimeStepIndices()) {
    if (i >= 0 && static_cast<std::size_t>(i) < valid.size()) {
      valid[static_cast<std::size_t>(i)] = true;
    }
  }
  return valid;
}

// Copies only the listed steps; the rest of values may hold something else, such as percentiles,
// and must not reach the column. Indices beyond either array are skipped.
void WriteSteps(CDataColumn& column, const CDataFrame& frame, const CSegmentChain& steps,
                const std::vector<float>& values) {
  CDataColumnChangerForSettingDataPoints changer(column);
  std::vector<float>& stored = changer.GetValues();
  std::vector<std::int64_t> indices;
  steps.GetTimeStepIndices(frame, indices);
  for (const std::int64_t i : indices) {
    if (i >= 0 && static_cast<std::size_t>(i) < stored.size() && static_cast<std::size_t>(i) < values.size()) {
      stored[static_cast<std::size_t>(i)] = values[static_cast<std::size_t>(i)];
    }
  }
}

// The mean of the valid values in each month-and-hour cell of the frame's
// steps; an empty cell takes its hour's mean over every month, an hour
// without data the mean of all.
class CMonthByHourProfile {
 public:
  static constexpr std::size_t kHours = 24;
  static constexpr std::size_t kCells = 12 * kHours;

  // One pass sorts the steps into cells and sums the valid ones; the means follow from the sums.
  // Invalid steps get a cell as well, since these are the ones At is asked about after the
  // filling.
  CMonthByHourProfile(const CDataFrame& frame, const std::vector<bool>& valid, const std::vector<float>& values) {
    const std::size_t steps = std::min(valid.size(), values.size());
    m_aCellOfStep.resize(steps);
    std::array<double, kCells> sums{};
    std::array<std::size_t, kCells> counts{};
    for (std::size_t i = 0; i < steps; ++i) {
      // The centre of the record decides its cell: an hourly step from 14:00 to 15:00 counts at
      // 14:30 and so belongs to hour 14.
      const SDateTimeFields fields =
          date_time_functions::BreakDownDateTime(frame.GetRecordCentreTime(static_cast<std::int64_t>(i)));
      // With months from 0 to 11, month 2 at hour 15 is cell 2 * 24 + 15 = 63, and 63 % 24 gives
      // the hour 15 back below.
      m_aCellOfStep[i] = static_cast<std::size_t>(fields.tm_mon) * kHours + static_cast<std::size_t>(fields.tm_hour);
      if (valid[i]) {
        sums[m_aCellOfStep[i]] += values[i];
        ++counts[m_aCellOfStep[i]];
      }
    }
    std::array<double, kHours> hourSums{};
    std::array<std::size_t, kHours> hourCounts{};
    for (std::size_t cell = 0; cell < kCells; ++cell) {
      // Adds up sums and counts rather than averaging cell means, so each value weighs the same.
      // One value of 10 in one month and three of 6 in another give 28 / 4 = 7, not 8.
      hourSums[cell % kHours] += sums[cell];
      hourCounts[cell % kHours] += counts[cell];
    }
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t hour = 0; hour < kHours; ++hour) {
      sum += hourSums[hour];
      count += hourCounts[hour];
    }
    // Without any valid value the profile is zero throughout, and subtracting or adding it changes
    // nothing.
    const double overall = count > 0 ? sum / static_cast<double>(count) : 0.0;
    for (std::size_t cell = 0; cell < kCells; ++cell) {
      const std::size_t hour = cell % kHours;
      const double mean = counts[cell] > 0       ? sums[cell] / static_cast<double>(counts[cell])
                          : hourCounts[hour] > 0 ? hourSums[hour] / static_cast<double>(hourCounts[hour])
                                                 : overall;
      m_afMeans[cell] = static_cast<float>(mean);
    }
  }

  // The profile at a step of the frame.
  float At(std::size_t step) const { return m_afMeans[m_aCellOfStep[step]]; }

 private:
  std::vector<std::size_t> m_aCellOfStep;
  std::array<float, kCells> m_afMeans{};
};

}  // namespace

// Draws whole paths from the value before the gap and keeps the one whose last state lies nearest
// to the state of the value after it. Returns false, with output unchanged, only for an empty
// range. The caller must ensure that first - 1 and last + 1 lie inside values when it passes
// beforeValid and afterValid as true.
bool CWorkhorseReconstruction::GenerateMarkovSegment(const std::vector<float>& values, std::int64_t first,
                                                     std::int64_t last, const CMarkovTransitionMatrix& matrix,
                                                     bool beforeValid, bool afterValid, std::vector<float>& output,
                                                     std::int32_t& seed) {
  // Both draws are made whatever the neighbours, so that the seed advances
  // alike for every gap.
  const float startDraw = utilities::GetUniformRandom(seed);
  utilities::GetUniformRandom(seed);
  const std::int64_t length = last - first + 1;
  if (length <= 0) {
    return false;
  }
  const float lowest = matrix.m_afBinEdges.front();
  // Without a value before the gap the start is drawn evenly between the outer bin edges: edges of
  // 0 and 20 and a draw of 0.25 give 5.
  const float start = beforeValid ? values[static_cast<std::size_t>(first - 1)]
                                  : lowest + startDraw * (matrix.m_afBinEdges.back() - lowest);
  const auto targetState =
      afterValid ? static_cast<std::ptrdiff_t>(matrix.GetState(values[static_cast<std::size_t>(last + 1)])) : 0;

  std::vector<float> attempt(static_cast<std::size_t>(length));
  // Negative until the first attempt is kept, so output is set even if no attempt meets the far
  // end.
  std::ptrdiff_t best = -1;
  for (int a = 0; a < kMaximumAttempts; ++a) {
    // Every attempt starts from the same value; the attempts differ because the seed has moved on.
    float x = start;
    for (int k = 0; !beforeValid && k < kBurnInSteps; ++k) {
      x = matrix.GetNextValue(x, seed);
    }
    for (float& value : attempt) {
      x = matrix.GetNextValue(x, seed);
      value = x;
    }
    // Compares states, not values. With the target in state 12, attempts ending in states 15, 10
    // and 12 have distances 3, 2 and 0: the second replaces the first and the third ends the
    // search. With no valid value after the gap the distance is 0 and the first attempt is taken.
    const std::ptrdiff_t distance =
        afterValid ? std::abs(static_cast<std::ptrdiff_t>(matrix.GetState(attempt.back())) - targetState) : 0;
    // Strictly smaller, so among equally near paths the earliest is kept.
    if (best < 0 || distance < best) {
      best = distance;
      output = attempt;
    }
    if (distance == 0) {
      break;
    }
  }
  return true;
}

// Overwrites values at the steps of toFill and returns the steps it filled, in the frame's time
// steps. The result is empty when there is nothing to fill, no valid data to learn from, or a grid
// that does not match the frame's. The values may be in any unit, as long as the caller turns the
// filled ones back.
CSegmentChain CWorkhorseReconstruction::FillGapsInValues(const CDataFrame& frame, const std::vector<bool>& valid,
                                                         const CSegmentChain& toFill, std::vector<float>& values,
                                                         std::int32_t& seed) {
  CSegmentChain filled(frame);
  CSegmentChain validChain(frame);
  for (std::size_t i = 0; i < valid.size(); ++i) {
    if (valid[i]) {
      validChain.AddTimeStep(static_cast<std::int64_t>(i));
    }
  }
  if (toFill.IsEmpty() || validChain.IsEmpty() || !date_time_functions::AreTimeContextsCompatible(toFill, frame)) {
    return filled;
  }
  CMarkovTransitionMatrix matrix(&frame, std::string(), &validChain);
  matrix.Clear();
  // Fitted before the loop and only to the valid steps, so generated values never feed back into
  // the matrix.
  matrix.ComputeFromValues(values);
  matrix.FillCumulative();

  // The chain may count its steps from another start than the frame: with an offset of 10, its
  // step 5 is step 15 here.
  const std::int64_t offset = date_time_functions::GetTimeStepOffset(toFill, frame);
  const auto steps = static_cast<std::int64_t>(std::min(valid.size(), values.size()));
  // Also false outside the record, so a gap at either end simply has no neighbour there and no
  // index leaves the array.
  const auto isValid = [&](std::int64_t i) { return i >= 0 && i < steps && valid[static_cast<std::size_t>(i)]; };
  std::vector<float> path;
  for (const CSegment& segment : toFill.GetSegments()) {
    const std::int64_t first = std::max<std::int64_t>(segment.m_iFirst + offset, 0);
    // Cuts the segment to the record. One lying wholly outside ends up with last before first, is
    // refused by GenerateMarkovSegment and does not appear in the result.
    const std::int64_t last = std::min(segment.m_iLast + offset, steps - 1);
    // The neighbours are judged on the data before the filling, so that a
    // filled gap never anchors the next one.
    if (!GenerateMarkovSegment(values, first, last, matrix, isValid(first - 1), isValid(last + 1), path, seed)) {
      continue;
    }
    std::copy(path.begin(), path.end(), values.begin() + first);
    filled.AppendSegment(CSegment(first, last));
  }
  return filled;
}

// The variant on differences from the month-and-hour means. Returns the number of filled steps, or
// 0 with the column and the results untouched.
std::int64_t CWorkhorseReconstruction::FillGapsMarkovBased(IDataFrameChangerBase& changer, const std::string& columnID,
                                                           const CSegmentChain& toFill,
                                                           SReconstructionResultsIntraDataset& results,
                                                           std::int32_t& seed) {
  CDataFrame& frame = changer.GetDataFrame();
  CDataColumn* column = frame.FindColumnByID(columnID);
  if (column == nullptr || toFill.IsEmpty()) {
    return 0;
  }
  const CFilterCriteria filter(frame);
  const CStatsDataColumn before = GetRecordStats(frame, columnID, filter);
  const std::vector<bool> valid = GetValidMask(frame, columnID);
  // A copy, so the column keeps its measured values exactly until WriteSteps replaces the filled
  // ones.
  std::vector<float> values = column->GetValues();
  const CMonthByHourProfile profile(frame, valid, values);
  const std::size_t steps = std::min(valid.size(), values.size());
  for (std::size_t i = 0; i < steps; ++i) {
    if (valid[i]) {
      // Only valid steps are reduced. A value of 7.5 where the cell's mean is 6 becomes 1.5; the
      // invalid steps keep their raw values, which neither the matrix nor the neighbours of a gap
      // make use of.
      values[i] -= profile.At(i);
    }
  }
  const CSegmentChain filled = FillGapsInValues(frame, valid, toFill, values, seed);
  if (filled.IsEmpty()) {
    return 0;
  }
  std::vector<std::int64_t> indices;
  filled.GetTimeStepIndices(frame, indices);
  for (const std::int64_t i : indices) {
    // The mean is that of the filled step's own cell: a drawn difference of -0.4 where the mean is
    // 5 gives 4.6. The valid steps still hold differences, which is why only the filled ones may
    // be written.
    values[static_cast<std::size_t>(i)] += profile.At(static_cast<std::size_t>(i));
  }
  WriteSteps(*column, frame, filled, values);
  changer.UnflagColumn(columnID, filled, false);
  changer.RecalculateStaleCalculatedColumns();
  // The statistics before the filling were taken ahead of WriteSteps, since they could not be had
  // from the column any more at this point.
  RecordIntraDatasetResults(results, kResultsKindMarkov, frame, columnID, filter, before, filled, true);
  return filled.GetNumberOfTimeSteps();
}

// Returns the number of filled steps. It is 0 after a cancel, without a column or when no path can
// be drawn, and then neither the column nor the results are changed.
std::int64_t CWorkhorseReconstruction::ReconstructByMarkovChain(IDataFrameChangerBase& changer,
                                                                const std::string& columnID,
                                                                const CSegmentChain& toFill,
                                                                SReconstructionResultsIntraDataset& results,
                                                                std::int32_t& seed) const {
  SMarkovPath path;
  if (!DrawMarkovPath(changer.GetDataFrame(), columnID, toFill, seed, path)) {
    return 0;
  }
  return WriteMarkovPath(changer, columnID, path, results);
}

// Hands over the path only when it returns true; on every failure or cancel path stays as it was.
// The seed may have moved on even so.
bool CWorkhorseReconstruction::DrawMarkovPath(const CDataFrame& frame, const std::string& columnID,
                                              const CSegmentChain& toFill, std::int32_t& seed,
                                              SMarkovPath& path) const {
  const CDataColumn* column = frame.FindColumnByID(columnID);
  if (toFill.IsEmpty() || column == nullptr) {
    return false;
  }
  // Directions go round the circle, so 350 and 10 degrees are 20 apart; the profile has to be told
  // when it deals with a mean direction.
  const bool directional =
      column->GetType() == ToCode(EMeasurementType::WD) && column->GetSubtype() == ToCode(EMeasurementSubtype::MEAN);
  CVizadivaSeasonalityProfile profile;
  profile.SetCallbackReceiver(GetReceiver());
  const bool profiled = profile.Generate(frame, columnID, CFilterCriteria(CFilterCriterionFlag(frame)), directional);
  if (!profiled || IsCancelled()) {
    return false;
  }
  // Every step is mapped through its record's curve: read from one block.
  const CSeasonalityCurves curves(profile);

  // The chain runs on season-free values in a scratch copy, and only the
  // filled steps come back through the profile into the column: a measured
  // value sent there and back would not return exactly.
  // Each step's conversion stands alone: ranges of steps run on every core.
  // A step's record is the day-and-hour cell of its centre, found a range
  // at a time without a calendar breakdown per step; a grid without a valid
  // reference date has no records.
  const bool dated = frame.GetReferenceDate().IsValid();
  const auto recordOf = [dated](CDayHourCellFinder& cells, std::int64_t i) {
    return dated ? static_cast<std::size_t>(cells.CellOf(i)) : CVizadivaSeasonalityProfile::kRecords;
  };
  // Each stage after the profile ends with a step of the task, so that the
  // window hears of the run between them.
  callbacks::CProgressTask stages(GetReceiver(), "MarkovChain", kStagesAfterProfile,
                                  callbacks::kDefaultProgressIntervalMs);
  // Holds the column's values first, then percentiles, and at last values again at the filled
  // steps only.
  std::vector<float> seasonFree = column->GetValues();
  task_manager::RunRanges(seasonFree.size(), kStepsPerRange, [&](std::size_t, std::size_t begin, std::size_t end) {
    // One finder for each range: CellOf is called through a non-const reference, so ranges running
    // at the same time must not share it.
    CDayHourCellFinder cells(frame);
    for (std::size_t i = begin; i < end; ++i) {
      // Only missing values are passed over. A flagged value is converted as well, but the valid
      // mask keeps it out of the matrix and from serving as a neighbour.
      if (seasonFree[i] != MissingValue) {
        seasonFree[i] =
            curves.GetPercentileOfValueInRecord(seasonFree[i], recordOf(cells, static_cast<std::int64_t>(i)));
      }
    }
  });
  // A cancel is answered between the stages; the path is handed over only
  // whole.
  stages.Step();
  if (IsCancelled()) {
    return false;
  }
  // The ranges have all finished here. This stage runs as one sequence, because every gap
  // continues with the seed the previous one left.
  CSegmentChain filled = FillGapsInValues(frame, GetValidMask(frame, columnID), toFill, seasonFree, seed);
  stages.Step();
  if (filled.IsEmpty() || IsCancelled()) {
    return false;
  }
  std::vector<std::int64_t> indices;
  filled.GetTimeStepIndices(frame, indices);
  task_manager::RunRanges(indices.size(), kStepsPerRange, [&](std::size_t, std::size_t begin, std::size_t end) {
    CDayHourCellFinder cells(frame);
    for (std::size_t k = begin; k < end; ++k) {
      // Each index occurs in one range only, so the ranges write to different elements of the
      // shared vector.
      float& value = seasonFree[static_cast<std::size_t>(indices[k])];
      // Reads the percentile in the record of the filled step itself: a drawn 70 becomes whatever
      // value lies at 70 percent at that day and hour.
      value = curves.GetValueAtPercentileInRecord(value, recordOf(cells, indices[k]));
    }
  });
  // The last of the three steps announced by kStagesAfterProfile; a new stage needs both a step
  // and a higher count.
  stages.Step();
  if (IsCancelled()) {
    return false;
  }
  path.m_filledSteps = std::move(filled);
  // Outside m_filledSteps these are still percentiles, so the two members must be used together.
  path.m_afValues = std::move(seasonFree);
  return true;
}

// The only part of the percentile route that changes the frame. The path must have been drawn for
// this column, as its values are taken over without conversion.
std::int64_t CWorkhorseReconstruction::WriteMarkovPath(IDataFrameChangerBase& changer, const std::string& columnID,
                                                       const SMarkovPath& path,
                                                       SReconstructionResultsIntraDataset& results) const {
  CDataFrame& frame = changer.GetDataFrame();
  CDataColumn* column = frame.FindColumnByID(columnID);
  if (column == nullptr || path.m_filledSteps.IsEmpty()) {
    return 0;
  }
  const CFilterCriteria filter(frame);
  // Must come before WriteSteps, which overwrites the state these statistics describe.
  const CStatsDataColumn before = GetStatsForRecord(frame, columnID, filter);
  WriteSteps(*column, frame, path.m_filledSteps, path.m_afValues);
  // The flags belonged to the values just replaced. This comes before the caller sets its own flag
  // for Markov steps.
  changer.UnflagColumn(columnID, path.m_filledSteps, false);
  // Calculated columns are brought up to date after the new values and flags are both in place.
  changer.RecalculateStaleCalculatedColumns();

  RecordIntraDatasetResults(results, kResultsKindMarkov, frame, columnID, filter, before, path.m_filledSteps,
                            m_bRecordStatistics);
  return path.m_filledSteps.GetNumberOfTimeSteps();
}

}  // namespace aeolyx_engine_lib
