/*
 * Turns the comparison's thresholds into JSON text and back, and works out from the chosen
 * datasets which columns, time grid and filter the comparison runs on. One table of names and
 * members drives saving, loading and comparing a threshold set, so the three stay in step. The
 * dataset settings keep their speed and direction keys inside the chosen dataset, falling back on
 * its primary columns. The filter methods build on each other: the reference speed column gives
 * the grid, the filter is moved onto it, and the flagged steps of columns that drop out on the way
 * are then added back.
 */
#include "engine/analysis/statistics/comparisons/rsd_comparison_settings.h"

#include <cereal/archives/json.hpp>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/foundation/archives/json_archive_access.h"
#include "engine/foundation/archives/json_archives.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

// The ten thresholds of a set by the names the profile text keeps them under.
struct SThresholdMember {
  // Also the key looked up on loading: after a renaming, texts already stored stop being read at
  // this member.
  const char* m_sName;
  float SThresholdSet::*m_pValue;
};
// The order counts. Loading walks the table and stops at the first absent name, so a name added in
// the middle makes an older text lose the values after it and its whole second set. A member of
// SThresholdSet not listed here is neither saved, loaded nor compared.
constexpr SThresholdMember kThresholdMembers[] = {
    {"minimum_DRR_in_percent", &SThresholdSet::m_fMinimumDRRInPercent},
    {"minimum_slope", &SThresholdSet::m_fMinimumSlope},
    {"maximum_slope", &SThresholdSet::m_fMaximumSlope},
    {"minimum_offset", &SThresholdSet::m_fMinimumOffset},
    {"maximum_offset", &SThresholdSet::m_fMaximumOffset},
    {"minimum_rsquared_overall", &SThresholdSet::m_fMinimumRSquaredOverall},
    {"minimum_rsquared_dominant_sectors", &SThresholdSet::m_fMinimumRSquaredDominantSectors},
    {"minimum_mean_deviation", &SThresholdSet::m_fMinimumMeanDeviation},
    {"maximum_mean_deviation", &SThresholdSet::m_fMaximumMeanDeviation},
    {"maximum_stddev_of_deviation", &SThresholdSet::m_fMaximumStdDevOfDeviation},
};
constexpr const char* kThresholdsRoot = "virarurar";
constexpr const char* kAbove2MPSName = "thresholds_above2MPS";
constexpr const char* k4to16MPSName = "thresholds_4to16MPS";

// The tolerance lets a value that went through text or an edit box still count as unchanged. A NaN
// equals nothing, itself included, since both comparisons come out false.
bool AreThresholdsEqual(float a, float b) {
  if (a == 0.0f || b == 0.0f) {
    // A relative difference against 0 would divide by 0 or come out as 1, so the other value's
    // size is judged instead: 0 and 0.00009 are equal, 0 and 0.0002 are not.
    return std::fabs(a == 0.0f ? b : a) <= 1e-4f;
  }
  return std::fabs((a - b) / a) <= 1e-4f;
}

// The name has to be set before the node is started, as cereal gives a pending name to the next
// node or value it opens.
void SaveSet(cereal::JSONOutputArchive& ar, const char* name, const SThresholdSet& set) {
  ar.setNextName(name);
  ar.startNode();
  for (const SThresholdMember& member : kThresholdMembers) {
    // Widening is exact, so 0.98f is written as 0.9800000190734863 and narrows to the same float
    // on loading.
    ar(cereal::make_nvp(member.m_sName, static_cast<double>(set.*member.m_pValue)));
  }
  ar.finishNode();
}

// The writer's numbers (one value per line, after ": ") in the shortest
// form that reads back to the same double, integral ones with ".0": the
// writer's own spelling may take a digit more.
std::string WithShortestNumbers(const std::string& text) {
  std::istringstream lines(text);
  std::string result;
  std::string line;
  while (std::getline(lines, line)) {
    // The closing quote is part of the search, so the number starts three characters further on.
    // Lines without a key, such as a lone brace, pass through unchanged.
    const std::size_t colon = line.find("\": ");
    if (colon != std::string::npos) {
      const std::size_t first = colon + 3;
      // The last member of an object has no comma after it; the token then runs to the end of the
      // line.
      const std::size_t last = line.find_first_of(",", first);
      const std::string token = line.substr(first, last == std::string::npos ? std::string::npos : last - first);
      double value = 0.0;
      const auto parsed = std::from_chars(token.data(), token.data() + token.size(), value);
      // The whole token must be a number. The "{" that opens a named object fails here and its
      // line stays as written.
      if (parsed.ec == std::errc() && parsed.ptr == token.data() + token.size() && std::isfinite(value)) {
        // The longest shortest form of a double takes 24 characters, so to_chars cannot run out of
        // room.
        char spelled[32];
        const auto written = std::to_chars(spelled, spelled + sizeof(spelled), value);
        std::string shortest(spelled, written.ptr);
        // 80 is spelled "80" and becomes "80.0"; a form with an exponent, such as 1e+20, is left
        // alone.
        if (shortest.find_first_of(".e") == std::string::npos) {
          shortest += ".0";
        }
        line.replace(first, token.size(), shortest);
      }
    }
    result += line;
    result += '\n';
  }
  // The loop ends every line with a line break, the last one too; it is taken off again when the
  // text had none.
  if (!result.empty() && (text.empty() || text.back() != '\n')) {
    result.pop_back();
  }
  return result;
}

// False at the first member that is missing.
bool LoadSet(cereal::JSONInputArchive& ar, const char* name, SThresholdSet& set) {
  if (!utilities::TrySearch(ar, name)) {
    return false;
  }
  ar.startNode();
  for (const SThresholdMember& member : kThresholdMembers) {
    if (!utilities::TrySearch(ar, member.m_sName)) {
      return false;
    }
    double value = 0.0;
    // A double beyond the range of float, such as 1e300, is finite but has no defined conversion
    // to float. It is passed over like a NaN, and the loop goes on with the next member.
    if (utilities::LoadJsonFloat(ar, nullptr, value) && std::isfinite(value) &&
        std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max())) {
      set.*member.m_pValue = static_cast<float>(value);
    }
  }
  ar.finishNode();
  return true;
}

// The key unchanged when it names the dataset, else the dataset's primary
// column of the type (an empty key without one).
TriKey KeyInDataset(const CWorkbook& workbook, const std::string& datasetID, const TriKey& key, std::int32_t type) {
  // The column itself is not looked up: a key that names the dataset is kept even if the frame has
  // no such column.
  if (key.m_sDatasetID == datasetID) {
    return key;
  }
  const CDataset* dataset = workbook.GetDataset(datasetID);
  return dataset != nullptr ? CDataFrameQuery(dataset->m_pDataFrame.get()).GetPrimaryColumnKey(type) : TriKey();
}

}  // namespace

bool SThresholdSet::operator==(const SThresholdSet& other) const {
  for (const SThresholdMember& member : kThresholdMembers) {
    if (!AreThresholdsEqual(this->*member.m_pValue, other.*member.m_pValue)) {
      return false;
    }
  }
  return true;
}

SRSDComparisonTestThresholds::~SRSDComparisonTestThresholds() = default;

std::string SRSDComparisonTestThresholds::ToJsonText() const {
  std::ostringstream stream;
  {
    // The archive writes its closing brace in its destructor, so the inner scope has to end before
    // the stream is read.
    cereal::JSONOutputArchive ar(stream);
    ar.setNextName(kThresholdsRoot);
    ar.startNode();
    SaveSet(ar, kAbove2MPSName, m_Above2MPS);
    SaveSet(ar, k4to16MPSName, m_4to16MPS);
    ar.finishNode();
  }
  return WithShortestNumbers(stream.str());
}

void SRSDComparisonTestThresholds::FromJsonText(const std::string& text) {
  // Both sets are reset before anything is parsed, so no value from before the call survives,
  // whichever way the reading ends.
  m_Above2MPS = SThresholdSet();
  m_4to16MPS = SThresholdSet();
  if (text.empty()) {
    return;
  }
  try {
    std::istringstream stream(text);
    utilities::CJSONInputArchive ar(stream, false);
    if (!utilities::TrySearch(ar, kThresholdsRoot)) {
      return;
    }
    ar.startNode();
    // The second set is tried only after a complete first one, because a failed LoadSet leaves the
    // archive inside the first set's node.
    if (LoadSet(ar, kAbove2MPSName, m_Above2MPS)) {
      LoadSet(ar, k4to16MPSName, m_4to16MPS);
    }
  } catch (const std::exception&) {
    // What was read before the damage stays; the rest keeps its defaults.
  }
}

CRSDComparisonDatasetSettings::~CRSDComparisonDatasetSettings() = default;

bool CRSDComparisonDatasetSettings::SetDataset(const CWorkbook& workbook, const std::string& datasetID) {
  // Choosing the same dataset again keeps the keys as they are; they are not looked up anew.
  if (datasetID == m_idDataset) {
    return false;
  }
  m_idDataset = datasetID;
  // A dataset without a direction column gets an empty direction key. The shear groups are not
  // touched here.
  m_kSpeedColumn = KeyInDataset(workbook, datasetID, m_kSpeedColumn, ToCode(EMeasurementType::HWS));
  m_kDirectionColumn = KeyInDataset(workbook, datasetID, m_kDirectionColumn, ToCode(EMeasurementType::WD));
  return true;
}

bool CRSDComparisonDatasetSettings::SetDatasetAndColumns(const CWorkbook& workbook, const std::string& datasetID,
                                                         const TriKey& speed, const TriKey& direction) {
  bool changed = datasetID != m_idDataset;
  m_idDataset = datasetID;
  // Keys are replaced before they are compared, so a foreign key that resolves to the column
  // already chosen is no change. Unlike in SetDataset, an unchanged ID does not end the call,
  // since a key may still differ.
  const TriKey newSpeed = KeyInDataset(workbook, datasetID, speed, ToCode(EMeasurementType::HWS));
  const TriKey newDirection = KeyInDataset(workbook, datasetID, direction, ToCode(EMeasurementType::WD));
  if (!(newSpeed == m_kSpeedColumn)) {
    m_kSpeedColumn = newSpeed;
    changed = true;
  }
  if (!(newDirection == m_kDirectionColumn)) {
    m_kDirectionColumn = newDirection;
    changed = true;
  }
  return changed;
}

// Only construction drops m_akColumns; the defaulted assignment copies it along with the rest.
SRSDComparisonSettings::SRSDComparisonSettings(const SRSDComparisonSettings& other)
    : m_RSDDataset(other.m_RSDDataset),
      m_ReferenceDataset(other.m_ReferenceDataset),
      m_Thresholds(other.m_Thresholds) {}

SRSDComparisonSettings::~SRSDComparisonSettings() = default;

bool SRSDComparisonSettings::SetDefaultDatasets(const CWorkbook& workbook) {
  const CWorkbookQuery query(&workbook);
  m_RSDDataset.SetDataset(
      workbook, query.GetFirstActiveDatasetIDOfTypes(
                    {static_cast<std::int32_t>(EDatasetType::LIDAR), static_cast<std::int32_t>(EDatasetType::SODAR)}));
  m_ReferenceDataset.SetDataset(workbook,
                                query.GetFirstActiveDatasetIDOfTypes({static_cast<std::int32_t>(EDatasetType::TMT),
                                                                      static_cast<std::int32_t>(EDatasetType::LMT),
                                                                      static_cast<std::int32_t>(EDatasetType::MS)}));
  return true;
}

std::vector<std::string> SRSDComparisonSettings::GetDatasetIDs() const {
  std::vector<std::string> ids{m_RSDDataset.m_idDataset};
  if (m_ReferenceDataset.m_idDataset != m_RSDDataset.m_idDataset) {
    ids.push_back(m_ReferenceDataset.m_idDataset);
  }
  return ids;
}

CTimeContext SRSDComparisonSettings::GetPairingGrid(const CWorkbook& workbook) const {
  return CWorkbookQuery(&workbook).GetTimeContextOfColumn(m_ReferenceDataset.m_kSpeedColumn);
}

CFilterCriteria SRSDComparisonSettings::OnPairingGrid(const CWorkbook& workbook, const CFilterCriteria& filter) const {
  const CTimeContext grid = GetPairingGrid(workbook);
  // Without a valid start date and a positive step there is no grid to move to, and the filter
  // goes back unchanged.
  if (!grid.GetReferenceDate().IsValid() || grid.GetTimeStep() <= 0) {
    return filter;
  }
  // Conditions read on a grid of their own keep it: their steps are taken
  // onto the pairing grid, not the conditions read there.
  CFilterCriteria onGrid = GetFilterOnGrid(&workbook, filter, grid);
  // ForPairs takes the grid for its flag pass from this time context.
  onGrid.SetTimeContext(grid);
  return onGrid;
}

CFilterCriteria SRSDComparisonSettings::ForPairs(const CWorkbook& workbook, const CFilterCriteria& filter) const {
  CFilterCriteria onGrid = OnPairingGrid(workbook, filter);
  // When both filters name the same columns, no condition was turned into bare steps and the flag
  // criterion still sees each of them.
  if (!onGrid.m_flagCriterion.m_bApply || onGrid.GetReferencedColumnKeys() == filter.GetReferencedColumnKeys()) {
    return onGrid;
  }
  // Taken onto the grid as steps, the conditions no longer name their
  // columns: the flag criterion still takes in those columns, read there.
  CFilterCriteria flags(filter);
  // From here the copy is stripped of data conditions, sectors, steps, data requirement and
  // concurrency, so that the pass below does not apply them a second time; the flag criterion
  // stays.
  flags.ClearDataCriteria();
  flags.m_sectorCriteria.m_aSectors.clear();
  flags.ClearSegmentChain();
  // The steps found below are intersected with those carried by onGrid, so both must lie on one
  // grid.
  flags.SetTimeContext(onGrid.GetTimeContext());
  flags.m_iDataRequirement = CFilterCriteria::NO_REQUIREMENT;
  flags.m_concurrency.m_iMode = CConcurrencyRequirement::NONE;
  // The keys come from the filter as given, since onGrid no longer names all of them.
  CSegmentChain steps = GetFilteredSegmentChainForKeys(workbook, filter.GetReferencedColumnKeys(), flags);
  // SetSegmentChain below puts these steps in place of the carried ones. Without the intersection
  // the conditions already turned into steps would be lost.
  if (const CSegmentChain* carried = onGrid.GetSegmentChain()) {
    steps.And(*carried);
  }
  onGrid.SetSegmentChain(steps);
  return onGrid;
}

CFilterCriteria SRSDComparisonSettings::ForConcurrentSteps(const CWorkbook& workbook,
                                                           const CFilterCriteria& filter) const {
  // Under the other modes each dataset keeps the steps of its own grid, so its figure is not
  // resampled to the reference's.
  return filter.m_concurrency.m_iMode == CConcurrencyRequirement::ACROSS_DATASETS ? OnPairingGrid(workbook, filter)
                                                                                   : filter;
}

std::vector<std::vector<TriKey>> SRSDComparisonSettings::GetShearColumnKeyGroups(const CWorkbook& workbook) const {
  std::vector<std::vector<TriKey>> groups;
  for (const CRSDComparisonDatasetSettings* side : {&m_RSDDataset, &m_ReferenceDataset}) {
    const CDataset* dataset = workbook.GetDataset(side->m_idDataset);
    if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
      continue;
    }
    const CDataFrameQuery query(dataset->m_pDataFrame.get());
    for (const std::vector<std::string>& group : side->m_aasShearColumnIDs) {
      // A group whose IDs are all gone is still added, empty, so a dataset's groups keep the order
      // and number of its settings. A dataset without a frame adds none.
      groups.push_back(query.GetColumnKeysFromIDs(query.GetExistingColumnIDs(group)));
    }
  }
  return groups;
}

std::vector<std::string> SRSDComparisonSettings::GetDatasetIDsWithTooManyHeights(const CWorkbook& workbook,
                                                                                 std::size_t maximum) const {
  // The datasets come from the chosen columns, not from the device and reference settings. A
  // copy-constructed object has no chosen columns and so reports nothing until they are set.
  std::vector<std::string> datasetIDs = GetDatasetIDsOfKeys(m_akColumns);
  CWorkbookQuery(&workbook).SortDatasetIDsByWorkbookOrder(datasetIDs);
  std::vector<std::string> tooMany;
  for (const std::string& id : datasetIDs) {
    const CDataset* dataset = workbook.GetDataset(id);
    if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
      continue;
    }
    const CDataFrame& frame = *dataset->m_pDataFrame;
    const std::vector<CDataColumn*> columns = CDataFrameQuery(&frame).GetColumnsByKeys(m_akColumns);
    // Columns closer than the frame's colocation threshold share a level: 40, 60, 80 and 80.5 m at
    // a threshold of 1 m make three groups, which exceeds a maximum of 2 but not of 3.
    if (GroupColumnsByHeight(columns, frame.GetMetadata().m_fColocationThreshold, true).size() > maximum) {
      tooMany.push_back(id);
    }
  }
  return tooMany;
}

}  // namespace aeolyx_engine_lib
