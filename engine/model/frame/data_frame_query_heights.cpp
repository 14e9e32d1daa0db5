// Heights, height levels and sensor pairs of the data-frame query view.

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/filters/data_recovery_count.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/column_vocabulary.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Answers height questions about the columns of a data frame: which columns share a level, which
// lies nearest a target, and which pairs or combinations of columns span two levels. Most queries
// turn column IDs into columns, bring heights to metres and compare them within a tolerance, and
// the grouping queries all go through GroupColumnsByHeight. Where several columns are near enough
// to a target height, data recovery decides between them. Heights inside the frame are in its own
// height units, so each method has to keep track of whether a value is in those units or in
// metres.
float UserColocationThreshold() { return GetUserPreferences().GetColocationThresholdInMetres(); }

}  // namespace

// Gate used by the grouping and nearest-height code: a column whose type code is not listed here
// gets no height level and cannot be found by FindColumnNearestHeight. A new type that should take
// part in those queries has to be added here.
bool IsHeightLevelType(std::int32_t type) {
  switch (type) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
    case 11:
    case 17:
    case 23:
      return true;
    default:
      return false;
  }
}

// Greedy grouping in a single pass: each column joins the first level whose current mean is within
// the tolerance, or else opens a new level. The result therefore depends on input order, and
// levels come out in order of first appearance, not sorted by height. With tolerance 1 and heights
// 10, 11.2, 10.8, the first two open separate levels, and 10.8 joins the level at 10 because that
// one is tried first, although 11.2 is closer.
template <typename TColumnPointer>
std::vector<SHeightLevel<TColumnPointer>> GroupColumnsByHeight(const std::vector<TColumnPointer>& columns,
                                                               float tolerance, bool heightLevelTypesOnly) {
  std::vector<SHeightLevel<TColumnPointer>> levels;
  // Running sums in join order give the same float as summing the members.
  std::vector<float> sums;
  for (const TColumnPointer column : columns) {
    if (column == nullptr || (heightLevelTypesOnly && !IsHeightLevelType(column->GetType()))) {
      continue;
    }
    const float height = column->GetHeightInMetres();
    std::size_t level = 0;
    // The mean is worked out afresh from the sum, so it moves as columns join. With tolerance 1, a
    // level holding 10 and 10.8 has mean 10.4 and accepts 11.2, which the first column alone would
    // have refused. The division is defined because a level gets its first column in the same pass
    // that creates it.
    while (level < levels.size() &&
           CompareWithTolerance(sums[level] / static_cast<float>(levels[level].m_apColumns.size()), height,
                                tolerance) != 0) {
      ++level;
    }
    // No level matched, so an empty one is opened. Both vectors grow together, since sums[i]
    // belongs to levels[i].
    if (level == levels.size()) {
      levels.emplace_back();
      sums.push_back(0.0f);
    }
    levels[level].m_apColumns.push_back(column);
    sums[level] += height;
  }
  // The mean is stored only now, when membership is final; until then m_fMeanHeightInMetres is not
  // set by this function.
  for (std::size_t i = 0; i < levels.size(); ++i) {
    levels[i].m_fMeanHeightInMetres = sums[i] / static_cast<float>(levels[i].m_apColumns.size());
  }
  return levels;
}

// The template body lives in this source file, so other source files can link only against the
// instantiations listed here. A further pointer type needs its own line.
template std::vector<SHeightLevel<CDataColumn*>> GroupColumnsByHeight(const std::vector<CDataColumn*>&, float, bool);
template std::vector<SHeightLevel<const CDataColumn*>> GroupColumnsByHeight(const std::vector<const CDataColumn*>&,
                                                                            float, bool);

// The range is half open: with limits 10 and 20, a column at 10 is in and one at 20 is out, so
// adjoining ranges do not both claim a column. Input order is kept.
std::vector<CDataColumn*> GetColumnsInHeightRange(const std::vector<CDataColumn*>& columns, float lowInMetres,
                                                  float highInMetres) {
  std::vector<CDataColumn*> inRange;
  for (CDataColumn* column : columns) {
    // A null column gets NaN as its height, which fails both comparisons below and so drops out
    // without a separate branch.
    const float height = column != nullptr ? column->GetHeightInMetres() : std::numeric_limits<float>::quiet_NaN();
    if (lowInMetres <= height && height < highInMetres) {
      inRange.push_back(column);
    }
  }
  return inRange;
}

namespace {

float ComputeDataRecovery(const CDataColumn& column, const CFilterCriteria& filter) {
  // The values present at the steps that pass the filter, against the
  // steps the column could hold under it, as its statistics count them.
  const std::uint64_t possible =
      static_cast<std::uint64_t>(GetPossibleStepsChain(*column.GetDataFrame(), filter).GetNumberOfTimeSteps());
  // Nothing could have been recorded under this filter, so the recovery is 0 and the division
  // below is avoided.
  if (possible == 0) {
    return 0.0f;
  }
  const std::vector<float>& values = column.GetValues();
  const auto steps = static_cast<std::int64_t>(values.size());
  std::uint64_t count = 0;
  const CSegmentChain chain = GetFilteredSegmentChainForColumn(column, filter);
  for (const CSegment& segment : chain.GetSegments()) {
    // m_iLast is inclusive. Both ends are clamped to the stored values, so a segment reaching
    // beyond them adds nothing for the excess and never indexes outside the vector.
    for (std::int64_t i = std::max<std::int64_t>(segment.m_iFirst, 0); i <= std::min(segment.m_iLast, steps - 1); ++i) {
      count += values[static_cast<std::size_t>(i)] != MissingValue ? 1 : 0;
    }
  }
  // A percentage, not a fraction: 90 values present out of 120 possible steps give 75. The
  // arithmetic is done in double and narrowed only at the end.
  return static_cast<float>(static_cast<double>(count) * 100.0 / static_cast<double>(possible));
}

}  // namespace

float GetDataRecovery(const CDataColumn& column, const CFilterCriteria& filter) {
  // The calculation dereferences the frame, so a column without one has to be answered here,
  // before the cache is asked.
  if (column.GetDataFrame() == nullptr) {
    return 0.0f;
  }
  // Kept by the column under the filter, as its statistics are: a
  // direction's speed is found among its neighbours by their recovery
  // each time the direction's figures are asked for.
  const std::shared_ptr<const void> kept = column.GetCache().GetResult(
      filter.GetHash(), CDataColumnCache::DATA_RECOVERY,
      [&] { return std::static_pointer_cast<const void>(std::make_shared<const float>(ComputeDataRecovery(column, filter))); });
  // The cache holds results as untyped pointers. The cast back is valid only while everything
  // stored under DATA_RECOVERY is a float, as the lambda above makes it.
  return *static_cast<const float*>(kept.get());
}

// Returns the column with the highest recovery; on a tie the earlier one wins, because only a
// strictly greater value replaces the best. Callers can thus express a preference through the
// order of the list.
CDataColumn* PickColumnWithHighestRecovery(const std::vector<CDataColumn*>& columns, const CFilterCriteria& filter) {
  // With a single candidate there is nothing to compare, so its recovery is not calculated and the
  // pointer is returned as it is, even if null.
  if (columns.size() < 2) {
    return columns.empty() ? nullptr : columns.front();
  }
  CDataColumn* best = nullptr;
  // Starting below zero lets a column with 0 percent recovery still be chosen, while a null
  // column, also scored -1, can never win. A list of nulls only gives null.
  float bestRecovery = -1.0f;
  for (CDataColumn* column : columns) {
    const float recovery = column != nullptr ? GetDataRecovery(*column, filter) : -1.0f;
    if (recovery > bestRecovery) {
      best = column;
      bestRecovery = recovery;
    }
  }
  return best;
}

// Appends the direct inputs of calculated columns when type and subtype both match. Only one step
// is taken: the loop runs over the original list, not the growing result, so inputs of an appended
// column are not followed. The original columns keep their places at the front, and an input
// already present is not added twice.
std::vector<CDataColumn*> AddSameTypeSourceColumns(const std::vector<CDataColumn*>& columns) {
  std::vector<CDataColumn*> result = columns;
  for (const CDataColumn* column : columns) {
    if (column == nullptr || !column->IsCalculated()) {
      continue;
    }
    for (CDataColumn* input : column->GetInputColumns()) {
      if (input != nullptr && input->GetType() == column->GetType() && input->GetSubtype() == column->GetSubtype() &&
          std::find(result.begin(), result.end(), input) == result.end()) {
        result.push_back(input);
      }
    }
  }
  return result;
}

// The height is in the frame's own units; an unknown ID gives 0, which cannot be told apart from a
// real height of 0.
float CDataFrameQuery::GetColumnHeight(const std::string& columnID) const {
  const CDataColumn* column = m_pDataFrame->FindColumnByID(columnID);
  return column != nullptr ? column->GetHeight(0.0f) : 0.0f;
}

float CDataFrameQuery::GetColumnHeightInMetres(const std::string& columnID) const {
  return utilities::ConvertUnitsOfValue(GetColumnHeight(columnID), m_pDataFrame->GetMetadata().m_iHeightUnits,
                                        ToCode(EUnit::METRES));
}

// The largest height is found in frame units and converted once at the end. The search starts at
// 0, so a frame without columns gives 0 and the result is not negative before conversion.
float CDataFrameQuery::GetMaximumHeightInMetres() const {
  float maximum = 0.0f;
  for (const CDataColumn* column : m_pDataFrame->GetColumns()) {
    maximum = std::max(maximum, column->GetHeight(0.0f));
  }
  return utilities::ConvertUnitsOfValue(maximum, m_pDataFrame->GetMetadata().m_iHeightUnits, ToCode(EUnit::METRES));
}

float CDataFrameQuery::ConvertHeightFromMetres(float heightInMetres) const {
  return utilities::ConvertUnitsOfValue(heightInMetres, ToCode(EUnit::METRES), m_pDataFrame->GetMetadata().m_iHeightUnits);
}

std::vector<float> CDataFrameQuery::GetColumnHeightsInMetres(const std::vector<std::string>& columnIDs) const {
  std::vector<float> heights;
  for (const CDataColumn* column : m_pDataFrame->FindColumnsByIDs(columnIDs)) {
    heights.push_back(column->GetHeightInMetres());
  }
  return heights;
}

// The height argument is in the frame's units and is converted before comparison, because the
// colocation threshold is applied to values in metres.
std::vector<std::string> CDataFrameQuery::GetColumnIDsAtHeight(const std::vector<std::string>& columnIDs,
                                                             float height) const {
  const float target =
      utilities::ConvertUnitsOfValue(height, m_pDataFrame->GetMetadata().m_iHeightUnits, ToCode(EUnit::METRES));
  const float threshold = m_pDataFrame->GetMetadata().m_fColocationThreshold;
  std::vector<std::string> ids;
  for (const std::string& id : columnIDs) {
    if (CompareWithTolerance(GetColumnHeightInMetres(id), target, threshold) == 0) {
      ids.push_back(id);
    }
  }
  return ids;
}

// Returns the first direction column, in slot order, that lies within the frame's colocation
// threshold of the given column. It does not look for the closest one, so slot order decides when
// several qualify.
CDataColumn* CDataFrameQuery::FindDirectionColumnWith(const std::string& columnID) const {
  const CDataColumn* anchor = m_pDataFrame->FindColumnByID(columnID);
  if (anchor == nullptr) {
    return nullptr;
  }
  const float height = anchor->GetHeightInMetres();
  const float threshold = m_pDataFrame->GetMetadata().m_fColocationThreshold;
  for (const auto& column : m_pDataFrame->GetColumnSlots()) {
    if (column->GetType() == ToCode(EMeasurementType::WD) &&
        CompareWithTolerance(column->GetHeightInMetres(), height, threshold) == 0) {
      return column.get();
    }
  }
  return nullptr;
}

// Mixed units to watch: targetHeight is in the frame's height units, while the distances returned
// are in metres.
std::vector<std::pair<CDataColumn*, float>> CDataFrameQuery::GetColumnsByHeightDistance(
    const std::vector<CDataColumn*>& columns, float targetHeight) const {
  std::vector<std::pair<CDataColumn*, float>> distances;
  for (CDataColumn* column : columns) {
    if (column == nullptr || !IsHeightLevelType(column->GetType())) {
      continue;
    }
    const float distance = std::fabs(column->GetHeight(0.0f) - targetHeight);
    distances.emplace_back(column, utilities::ConvertUnitsOfValue(distance, m_pDataFrame->GetMetadata().m_iHeightUnits,
                                                                  ToCode(EUnit::METRES)));
  }
  // The stable sort keeps input order among equal distances, and PickColumnWithHighestRecovery
  // later relies on that order to settle ties.
  std::stable_sort(distances.begin(), distances.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
  return distances;
}

// Height narrows the choice, then recovery makes it. Every column no more than the user's
// colocation threshold farther away than the nearest is a candidate. With distances 0.5, 1.5 and 4
// and a threshold of 2, the limit is 2.5, so the first two compete and the second wins if its
// recovery is higher.
CDataColumn* CDataFrameQuery::FindColumnNearestHeight(const std::vector<CDataColumn*>& columns,
                                                    float targetInMetres) const {
  const std::vector<std::pair<CDataColumn*, float>> distances =
      GetColumnsByHeightDistance(columns, ConvertHeightFromMetres(targetInMetres));
  if (distances.empty()) {
    return nullptr;
  }
  // The threshold here comes from the user's preferences, unlike the grouping queries, which use
  // the one in the frame's metadata.
  const float limit = distances.front().second + UserColocationThreshold();
  std::vector<CDataColumn*> candidates;
  for (const auto& [column, distance] : distances) {
    // Distances are in ascending order, so the first one past the limit ends the search.
    if (distance > limit) {
      break;
    }
    candidates.push_back(column);
  }
  return PickColumnWithHighestRecovery(candidates, CFilterCriteria(*m_pDataFrame));
}

CDataColumn* CDataFrameQuery::FindColumnOfTypeAtHeight(const STypeSubtypeKey& key, float targetInMetres) const {
  return FindColumnNearestHeight(GetColumnsOfType(key), targetInMetres);
}

// Mode 0 gives all columns of the type and subtype, mode 1 the primary one, mode 2 the one found
// at the selector's height. Modes 1 and 2 yield at most one column, and any other mode an empty
// list.
std::vector<CDataColumn*> CDataFrameQuery::SelectColumns(const SColumnSelector& selector,
                                                       const STypeSubtypeKey& key) const {
  CDataColumn* column = nullptr;
  switch (selector.m_iMode) {
    case 0:
      return GetColumnsOfTypeAndSubtype(key.m_iType, key.m_iSubtype, EColumnSortOrder::DISPLAY_ORDER);
    case 1:
      column = GetPrimaryColumnOfTypeKey(key);
      break;
    case 2:
      column = FindColumnOfTypeAtHeight(key, selector.m_fHeightInMetres);
      break;
    default:
      break;
  }
  return column != nullptr ? std::vector<CDataColumn*>{column} : std::vector<CDataColumn*>{};
}

std::vector<float> CDataFrameQuery::GetDistinctHeights(const std::vector<std::string>& columnIDs, float tolerance,
                                                     bool heightLevelTypesOnly) const {
  std::vector<float> heights;
  for (const auto& level :
       GroupColumnsByHeight(m_pDataFrame->FindColumnsByIDs(columnIDs), tolerance, heightLevelTypesOnly)) {
    heights.push_back(level.m_fMeanHeightInMetres);
  }
  return heights;
}

// Uses the frame's own threshold and counts height-level types only, the same settings as
// CountDistinctHeights, so the two agree on the number of levels for the same columns.
std::vector<float> CDataFrameQuery::GetHeightLevels(const std::vector<CDataColumn*>& columns) const {
  std::vector<float> heights;
  for (const auto& level : GroupColumnsByHeight(columns, m_pDataFrame->GetMetadata().m_fColocationThreshold, true)) {
    heights.push_back(level.m_fMeanHeightInMetres);
  }
  return heights;
}

std::size_t CDataFrameQuery::CountDistinctHeights(const std::vector<CDataColumn*>& columns) const {
  return GroupColumnsByHeight(columns, m_pDataFrame->GetMetadata().m_fColocationThreshold, true).size();
}

std::vector<float> CDataFrameQuery::GetDistinctHeightsOfType(const STypeSubtypeKey& key, float tolerance,
                                                           bool includeHidden) const {
  const std::vector<CDataColumn*> columns =
      Search(key, includeHidden ? EColumnVisibilityFilter::ANY : EColumnVisibilityFilter::VISIBLE,
             EColumnOriginFilter::STATIC, EColumnSortOrder::NONE);
  std::vector<std::string> ids;
  for (const CDataColumn* column : columns) {
    ids.push_back(column->GetID());
  }
  return GetDistinctHeights(ids, tolerance, true);
}

// Starting j after i gives each pair once, with the column earlier in display order first. Speeds
// at 50, 50 and 80 with a tolerance of 1 give one pair. Columns are compared two by two rather
// than grouped, so a column may occur in several pairs.
std::vector<std::pair<std::string, std::string>> CDataFrameQuery::GetSpeedColumnPairsAtSameHeight(
    float toleranceInMetres) const {
  const std::vector<CDataColumn*> speeds =
      Search(MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN), EColumnVisibilityFilter::VISIBLE,
             EColumnOriginFilter::STATIC, EColumnSortOrder::DISPLAY_ORDER);
  std::vector<std::pair<std::string, std::string>> pairs;
  for (std::size_t i = 0; i < speeds.size(); ++i) {
    for (std::size_t j = i + 1; j < speeds.size(); ++j) {
      if (CompareWithTolerance(GetColumnHeightInMetres(speeds[i]->GetID()),
                               GetColumnHeightInMetres(speeds[j]->GetID()), toleranceInMetres) == 0) {
        pairs.emplace_back(speeds[i]->GetID(), speeds[j]->GetID());
      }
    }
  }
  return pairs;
}

// Each vertical speed is matched with the horizontal speed chosen by nearest height and recovery.
// No limit is set on the distance, so the partner may be at quite another height, and one
// horizontal column may serve several vertical ones.
std::vector<std::pair<std::string, std::string>> CDataFrameQuery::GetVerticalAndHorizontalSpeedPairs() const {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const CDataColumn* vertical :
       Search(MakeTypeKey(EMeasurementType::VWS, EMeasurementSubtype::MEAN), EColumnVisibilityFilter::VISIBLE,
              EColumnOriginFilter::ANY, EColumnSortOrder::NONE)) {
    if (const CDataColumn* horizontal =
            FindColumnOfTypeAtHeight(MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN),
                                     GetColumnHeightInMetres(vertical->GetID()))) {
      pairs.emplace_back(vertical->GetID(), horizontal->GetID());
    }
  }
  return pairs;
}

// Keeps the groups whose heights spread over more than half the span of all mean horizontal
// speeds, hidden ones included. With speeds from 20 to 100 the threshold is 40: a group at 20 and
// 60 is dropped, since the test is strict, and one at 20 and 80 stays.
std::vector<std::vector<std::string>> CDataFrameQuery::SelectWideHeightGroups(
    const std::vector<std::vector<std::string>>& groups) const {
  const std::vector<CDataColumn*> speeds =
      Search(MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN), EColumnVisibilityFilter::ANY,
             EColumnOriginFilter::ANY, EColumnSortOrder::NONE);
  // Without speed columns the span stays -1 and the threshold becomes -0.5, so every group with at
  // least two heights passes, even if they are equal.
  float span = -1.0f;
  if (!speeds.empty()) {
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    for (const CDataColumn* speed : speeds) {
      const float height = GetColumnHeightInMetres(speed->GetID());
      low = std::min(low, height);
      high = std::max(high, height);
    }
    span = high - low;
  }
  const float threshold = span / 2.0f;
  std::vector<std::vector<std::string>> wide;
  for (const std::vector<std::string>& group : groups) {
    std::vector<float> heights = GetColumnHeightsInMetres(group);
    std::sort(heights.begin(), heights.end());
    if (heights.size() >= 2 && heights.back() - heights.front() > threshold) {
      wide.push_back(group);
    }
  }
  return wide;
}

namespace {

// The non-empty subsets of n positions, largest first, each size in
// lexicographic order of positions.
std::vector<std::vector<std::size_t>> MakeSubsets(std::size_t n) {
  std::vector<std::vector<std::size_t>> subsets;
  // The loop stops when size reaches 0, so n = 0 gives no subsets. For n = 3 the order is 012, 01,
  // 02, 12, 0, 1, 2.
  for (std::size_t size = n; size >= 1; --size) {
    std::vector<std::size_t> positions(size);
    for (std::size_t i = 0; i < size; ++i) {
      positions[i] = i;
    }
    while (true) {
      subsets.push_back(positions);
      // The next combination of `size` positions out of n.
      std::size_t i = size;
      // Walks back over positions already at their highest value, which for index k is n - size +
      // k. If all of them are, i reaches 0 and this size is finished.
      while (i > 0 && positions[i - 1] == n - size + i - 1) {
        --i;
      }
      if (i == 0) {
        break;
      }
      // The rightmost position that can still move goes up by one and those after it follow
      // directly. For n = 4 and size 2, 03 has its last position at the limit, so 0 becomes 1 and
      // the next subset is 12.
      ++positions[i - 1];
      for (std::size_t j = i; j < size; ++j) {
        positions[j] = positions[j - 1] + 1;
      }
    }
  }
  return subsets;
}

// 2^n - 1, or more than the cap for n beyond what the cap allows.
std::size_t CountSubsets(std::size_t n) {
  constexpr std::size_t kMaximumBits = 40;
  // The large n are answered before the shift, as shifting by the width of the type or more is
  // undefined. For n = 3 the result is 7.
  return n >= kMaximumBits ? std::numeric_limits<std::size_t>::max() : (std::size_t{1} << n) - 1;
}

}  // namespace

std::unique_ptr<std::vector<std::vector<std::string>>> CDataFrameQuery::GetTwoHeightColumnCombinations(
    const std::vector<std::string>& columnIDs, bool* tooMany) const {
  auto combinations = std::make_unique<std::vector<std::vector<std::string>>>();
  if (tooMany != nullptr) {
    *tooMany = false;
  }
  const auto levels = GroupColumnsByHeight(m_pDataFrame->FindColumnsByIDs(columnIDs),
                                           m_pDataFrame->GetMetadata().m_fColocationThreshold, true);
  // Fewer than two levels make no pair: the list is empty but not null, and tooMany stays false.
  if (levels.size() < 2) {
    return combinations;
  }
  // Counted before anything is made, so that a level of many columns
  // cannot exhaust memory.
  std::size_t total = 0;
  for (std::size_t a = 0; a < levels.size(); ++a) {
    for (std::size_t b = a + 1; b < levels.size(); ++b) {
      const std::size_t first = CountSubsets(levels[a].m_apColumns.size());
      const std::size_t second = CountSubsets(levels[b].m_apColumns.size());
      // Each factor is checked alone first, so the huge value from CountSubsets never reaches the
      // multiplication. The subtraction cannot wrap, because total is kept at or below the
      // maximum. Levels of 2 and 3 columns add 3 * 7 = 21.
      if (first > MaximumHeightPairCombinations || second > MaximumHeightPairCombinations ||
          first * second > MaximumHeightPairCombinations - total) {
        if (tooMany != nullptr) {
          *tooMany = true;
        }
        // Over the limit the caller gets an empty list, not a partial one; only tooMany
        // distinguishes this from having too few levels.
        return combinations;
      }
      total += first * second;
    }
  }
  combinations->reserve(std::max<std::size_t>(total, 100));
  // Subsets are made once per level, since a level takes part in several pairs.
  std::vector<std::vector<std::vector<std::size_t>>> subsets;
  for (const auto& level : levels) {
    subsets.push_back(MakeSubsets(level.m_apColumns.size()));
  }
  // For each pair of levels, every subset of one is joined with every subset of the other, the
  // lower-indexed level's IDs first. Levels holding A, B and C, in that split of two and one, give
  // ABC, AC, BC.
  for (std::size_t a = 0; a < levels.size(); ++a) {
    for (std::size_t b = a + 1; b < levels.size(); ++b) {
      for (const std::vector<std::size_t>& first : subsets[a]) {
        for (const std::vector<std::size_t>& second : subsets[b]) {
          std::vector<std::string> ids;
          for (const std::size_t i : first) {
            ids.push_back(levels[a].m_apColumns[i]->GetID());
          }
          for (const std::size_t i : second) {
            ids.push_back(levels[b].m_apColumns[i]->GetID());
          }
          combinations->push_back(std::move(ids));
        }
      }
    }
  }
  return combinations;
}

}  // namespace aeolyx_engine_lib
