/*
 * Reduces a column, at the time steps a filter passes, to one mean built from calendar-month sums,
 * in two forms that differ in how incomplete months count. The column and frame lookups branch on
 * IsDirectionMean: directions go through monthly vector sums, while other columns hand their
 * values to the chain's own calculation. The key lookup resolves dataset, revision and frame in
 * turn and then delegates to the frame lookup. Nothing is cached here, so each call filters and
 * reads the values again.
 */
#include "engine/analysis/workhorses/mean_of_monthly_means.h"

#include <cmath>
#include <vector>

#include "engine/foundation/system/general_exception.h"

#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {

CSegmentChain GetFilteredVectorSteps(const CDataColumn& direction, const CFilterCriteria& filter,
                                     const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  // The joint test of direction and speed needs a frame in which to look up both IDs. Without one
  // the filter is applied to the direction alone.
  const CDataFrame* frame = direction.GetDataFrame();
  if (frame == nullptr) {
    return GetFilteredSegmentChainForColumn(direction, filter, receiver);
  }
  std::vector<std::string> ids{direction.GetID()};
  if (const CDataColumn* speed = direction.GetAssociatedColumn()) {
    ids.push_back(speed->GetID());
  }
  return GetFilteredSegmentChain(*frame, ids, filter, receiver);
}

// Reads each column as a compact list with one value per chain step, then walks the segments to
// pair every value with its step's month. Summing vectors handles the wrap at north: unit vectors
// at 350 and 10 degrees cancel in the east part and add in the north part, giving 0 and not 180.
SMonthlyVectorSums GetMonthlyVectorSums(const CDataColumn& direction, const CDataColumn* speed,
                                        const CSegmentChain& chain) {
  SMonthlyVectorSums sums;
  const std::vector<float> directions = GetValuesAtSteps(direction, chain, true);
  const std::vector<float> speeds = speed != nullptr ? GetValuesAtSteps(*speed, chain, true) : std::vector<float>();
  // The running index below is valid only if each list holds exactly one value per step of the
  // chain. Otherwise the sums go back as they were constructed, before anything is indexed.
  if (!chain.HasTimeGrid() || static_cast<std::int64_t>(directions.size()) != chain.GetNumberOfTimeSteps() ||
      (speed != nullptr && speeds.size() != directions.size())) {
    return sums;
  }
  CMonthOfTimeStep monthOfStep(chain);
  std::size_t v = 0;
  for (const CSegment& segment : chain.GetSegments()) {
    // v advances in the loop header, so the continue for a missing value still moves it along with
    // i. For segments 3-4 and 10-11, v runs 0, 1 and then 2, 3.
    for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i, ++v) {
      const float s = speed != nullptr ? speeds[v] : 1.0f;
      if (s == MissingValue || directions[v] == MissingValue) {
        continue;
      }
      float north = 0.0f;
      float east = 0.0f;
      utilities::GetSpeedVectorComponents(s, directions[v], north, east);
      const std::size_t month = monthOfStep.Get(i);
      sums.m_North.m_adSums[month] += north;
      sums.m_East.m_adSums[month] += east;
      sums.m_Length.m_adSums[month] += std::fabs(s);
      // A step counts in all three parts or in none, so the counts of a month stay equal across
      // them.
      for (SMonthlySums* part : {&sums.m_North, &sums.m_East, &sums.m_Length}) {
        ++part->m_anCounts[month];
      }
    }
  }
  return sums;
}

SMeansOfMonthlyMeans GetMeanOfMonthlyMeanDirections(const CDataColumn& direction, const CDataColumn* speed,
                                                    const CSegmentChain& chain) {
  return CalculateMeanOfMonthlyMeanDirections(GetMonthlyVectorSums(direction, speed, chain),
                                              GetStepsPerDay(chain.GetTimeStep()));
}

float GetColumnMeanOfMonthlyMeans(const CDataColumn& column, const CFilterCriteria& filter, bool fractional) {
  if (IsDirectionMean(column)) {
    const SMeansOfMonthlyMeans means =
        GetMeanOfMonthlyMeanDirections(column, column.GetAssociatedColumn(), GetFilteredVectorSteps(column, filter));
    return fractional ? means.m_fFractional : means.m_fAllOrNothing;
  }
  const CSegmentChain chain = GetFilteredSegmentChainForColumn(column, filter, {});
  float withFractions = 0.0f;
  float allOrNothing = 0.0f;
  // Both forms are always computed, the fractional one being the first output; the flag only picks
  // which is returned.
  chain.CalculateMeanOfMonthlyMeans(GetValuesAtSteps(column, chain, false), withFractions, allOrNothing);
  return fractional ? withFractions : allOrNothing;
}

void GetMeanOfMonthlyMeans(const CDataFrame& frame, const std::string& columnID, const CFilterCriteria& filter,
                           float& fractional, float& allOrNothing) {
  // Cleared before the lookup, so an unknown column leaves 0 in both outputs and not the caller's
  // earlier values.
  fractional = 0.0f;
  allOrNothing = 0.0f;
  const CDataColumn* column = frame.FindColumnByID(columnID);
  if (column == nullptr) {
    return;
  }
  if (IsDirectionMean(*column)) {
    const SMeansOfMonthlyMeans means =
        GetMeanOfMonthlyMeanDirections(*column, column->GetAssociatedColumn(), GetFilteredVectorSteps(*column, filter));
    fractional = means.m_fFractional;
    allOrNothing = means.m_fAllOrNothing;
    return;
  }
  const CSegmentChain chain = GetFilteredSegmentChain(frame, {columnID}, filter, {});
  chain.CalculateMeanOfMonthlyMeans(GetValuesAtSteps(*column, chain, false), fractional, allOrNothing);
}

float GetMeanOfMonthlyMeansForKey(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter,
                                  bool fractional) {
  CDataset* dataset = workbook.GetDataset(key.m_sDatasetID);
  // The revision is checked before its frame is requested, so an unknown one gives 0 without
  // relying on the exception below.
  if (dataset == nullptr || !dataset->HasRevision(key.m_sRevisionID)) {
    return 0.0f;
  }
  const CDataFrame* frame = nullptr;
  try {
    frame = dataset->GetDataFrame(key.m_sRevisionID);
  } catch (const callbacks::general_exception&) {
    return 0.0f;  // a revision whose frame cannot be rebuilt
  }
  float withFractions = 0.0f;
  float allOrNothing = 0.0f;
  GetMeanOfMonthlyMeans(*frame, key.m_sColumnID, filter, withFractions, allOrNothing);
  return fractional ? withFractions : allOrNothing;
}

}  // namespace aeolyx_engine_lib
