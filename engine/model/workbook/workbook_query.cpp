/*
 * Each query walks the workbook's datasets or a given list of IDs, reads a dataset's frame and
 * collects values into a new container. Methods that start from IDs resolve them through
 * GetCurrentFrame, while those that walk GetAllDatasets read m_pDataFrame directly; both have to
 * handle a null frame. Nothing is stored between calls, so the methods can run in any order, and
 * some build on others, as the choice of the synthesized-data flag does on the common flag IDs.
 * Flag IDs are matched ignoring case, and where spellings differ the one met first usually stands
 * for the rest.
 */
#include "engine/model/workbook/workbook_query.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/foundation/texts/short_unique_names.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/display/column_display_settings.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/primary_column_settings.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Counts the proposal itself, so at most 100 increments follow it.
constexpr std::size_t kMostNicknameCandidates = 101;

// The fallback makes a missing dataset or frame comparable with real ones: it falls into the same
// group as datasets whose type is OTHER.
std::int32_t GetDatasetType(const CWorkbook& workbook, const std::string& datasetID) {
  const CDataFrame* frame = GetCurrentFrame(workbook, datasetID);
  return frame != nullptr ? frame->GetMetadata().m_eStationType : static_cast<std::int32_t>(EDatasetType::OTHER);
}

// A vector of pointers does not convert to a vector of const pointers, so the elements are copied
// one by one for the flag manager's call.
std::vector<const CDataColumn*> GetConstColumns(const CDataFrame& frame) {
  const std::vector<CDataColumn*> columns = frame.GetColumns();
  return {columns.begin(), columns.end()};
}

}  // namespace

std::string CWorkbookQuery::GetDatasetNickname(const std::string& datasetID) const {
  const CDataFrame* frame = GetCurrentFrame(*m_pWorkbook, datasetID);
  return frame != nullptr ? frame->GetMetadata().m_sNickname : std::string();
}

// An unknown ID still adds an empty text, so the result stays parallel to the input and can be
// read by index.
std::vector<std::string> CWorkbookQuery::GetDatasetNicknames(const std::vector<std::string>& datasetIDs) const {
  std::vector<std::string> nicknames;
  for (const std::string& id : datasetIDs) {
    nicknames.push_back(GetDatasetNickname(id));
  }
  return nicknames;
}

// Frames of inactive datasets count as taken too. The comparison is exact, so nicknames that
// differ only in case are both allowed.
std::string CWorkbookQuery::MakeUniqueNickname(const std::string& proposal) const {
  std::vector<std::string> taken;
  for (const CDataset* dataset : m_pWorkbook->GetAllDatasets()) {
    if (dataset->m_pDataFrame != nullptr) {
      taken.push_back(dataset->m_pDataFrame->GetMetadata().m_sNickname);
    }
  }
  std::string candidate = proposal;
  // Attempts 1 to 100 each test one candidate and replace it if it is taken. The candidate made in
  // attempt 100, the 101st, is returned without a test, so the loop ends even if the counter never
  // reaches a free name.
  for (std::size_t attempt = 1; attempt < kMostNicknameCandidates; ++attempt) {
    if (std::find(taken.begin(), taken.end(), candidate) == taken.end()) {
      break;
    }
    candidate = utilities::IncrementCopyCounter(candidate);
  }
  return candidate;
}

std::uint32_t CWorkbookQuery::GetDatasetColor(const std::string& datasetID) const {
  const CDataFrame* frame = GetCurrentFrame(*m_pWorkbook, datasetID);
  return frame != nullptr ? frame->GetMetadata().m_crColor : 0;
}

// A dataset without a frame contributes 0 rather than being skipped, which keeps the colours
// aligned with GetDatasetIDs(false).
std::vector<std::uint32_t> CWorkbookQuery::GetDatasetColors() const {
  std::vector<std::uint32_t> colors;
  for (const std::string& id : m_pWorkbook->GetDatasetIDs(false)) {
    colors.push_back(GetDatasetColor(id));
  }
  return colors;
}

// Unlike GetDatasetColors, this leaves datasets out, so a position in the result says nothing
// about which dataset a colour belongs to.
std::vector<std::uint32_t> CWorkbookQuery::GetUserChosenDatasetColors() const {
  std::vector<std::uint32_t> colors;
  for (const std::string& id : m_pWorkbook->GetDatasetIDs(false)) {
    const CDataFrame* frame = GetCurrentFrame(*m_pWorkbook, id);
    if (frame != nullptr && frame->GetMetadata().m_iColorSourceLevel == SDataFrameMetadata::SET_EXPLICITLY) {
      colors.push_back(frame->GetMetadata().m_crColor);
    }
  }
  return colors;
}

// Keeps the order and any repeats of the input. Only the dataset has to exist; one without a frame
// passes.
std::vector<std::string> CWorkbookQuery::GetExistingDatasetIDs(const std::vector<std::string>& datasetIDs) const {
  std::vector<std::string> existing;
  std::copy_if(datasetIDs.begin(), datasetIDs.end(), std::back_inserter(existing),
               [this](const std::string& id) { return m_pWorkbook->GetDataset(id) != nullptr; });
  return existing;
}

// Workbook order decides, not the order of the types: for types {3, 1} an active dataset of type 1
// wins if it comes before one of type 3.
std::string CWorkbookQuery::GetFirstActiveDatasetIDOfTypes(const std::vector<std::int32_t>& datasetTypes) const {
  for (const std::string& id : m_pWorkbook->GetDatasetIDs(true)) {
    const CDataFrame* frame = GetCurrentFrame(*m_pWorkbook, id);
    if (frame != nullptr && std::find(datasetTypes.begin(), datasetTypes.end(), frame->GetMetadata().m_eStationType) !=
                                datasetTypes.end()) {
      return id;
    }
  }
  return {};
}

// The dataset itself is in the result when the workbook has it. An unknown ID does not give an
// empty list but the datasets that count as OTHER, including those without a frame.
std::vector<std::string> CWorkbookQuery::GetDatasetIDsOfSameType(const std::string& datasetID) const {
  const std::int32_t type = GetDatasetType(*m_pWorkbook, datasetID);
  std::vector<std::string> ids;
  for (const std::string& id : m_pWorkbook->GetDatasetIDs(false)) {
    if (GetDatasetType(*m_pWorkbook, id) == type) {
      ids.push_back(id);
    }
  }
  return ids;
}

std::vector<std::string> CWorkbookQuery::GetActiveDatasetIDsSpanningYears(std::uint64_t years) const {
  std::vector<std::string> ids;
  for (const std::string& id : m_pWorkbook->GetDatasetIDs(true)) {
    const CDataFrame* frame = GetCurrentFrame(*m_pWorkbook, id);
    // The step and count are tested first, so the date range is requested only from frames that
    // have a time grid with at least one step. With years = 0 this grid test alone decides.
    if (frame != nullptr && frame->GetTimeStep() > 0 && frame->GetNumberOfTimeSteps() > 0 &&
        date_time_functions::GetNumberOfCalendarYears(frame->GetDateRange()) >= static_cast<std::int64_t>(years)) {
      ids.push_back(id);
    }
  }
  return ids;
}

std::vector<std::string> CWorkbookQuery::GetActiveMeasurementDatasetIDs() const {
  std::vector<std::string> ids;
  for (const std::string& id : m_pWorkbook->GetDatasetIDs(true)) {
    const CDataFrame* frame = GetCurrentFrame(*m_pWorkbook, id);
    // Relies on the measurement types being numbered without a gap from 0 to 4; a new type outside
    // that range has to be added here.
    if (frame != nullptr && frame->GetMetadata().m_eStationType >= 0 && frame->GetMetadata().m_eStationType <= 4) {
      ids.push_back(id);
    }
  }
  return ids;
}

std::vector<std::string> CWorkbookQuery::GetActiveDatasetIDsWithTurbulenceData() const {
  constexpr STypeSubtypeKey kSpeedSD{ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::SD)};
  constexpr STypeSubtypeKey kMeanTI{ToCode(EMeasurementType::TI), ToCode(EMeasurementSubtype::MEAN)};
  std::vector<std::string> ids;
  for (const std::string& id : m_pWorkbook->GetDatasetIDs(true)) {
    const CDataFrame* frame = GetCurrentFrame(*m_pWorkbook, id);
    if (frame == nullptr) {
      continue;
    }
    const std::vector<CDataColumn*> columns = frame->GetColumns();
    // The deviation column may be hidden or calculated, as this test looks at type and subtype
    // alone. The intensity search below is stricter and runs only when this one finds nothing.
    const bool hasSpeedSD = std::any_of(columns.begin(), columns.end(), [&kSpeedSD](const CDataColumn* column) {
      return column->GetType() == kSpeedSD.m_iType && column->GetSubtype() == kSpeedSD.m_iSubtype;
    });
    if (hasSpeedSD || frame->FindFirstColumn(CColumnExpression("", kMeanTI, EColumnVisibilityFilter::VISIBLE,
                                                               EColumnOriginFilter::STATIC,
                                                               EColumnSortOrder::NONE)) != nullptr) {
      ids.push_back(id);
    }
  }
  return ids;
}

// Only active datasets are examined, although the name does not say so. Columns at one shared
// height count once, so three columns at two heights qualify and two at the same height do not.
std::vector<std::string> CWorkbookQuery::GetDatasetIDsWithSeveralHeights(std::int32_t type) const {
  std::vector<std::string> ids;
  for (const std::string& id : m_pWorkbook->GetDatasetIDs(true)) {
    const CDataFrame* frame = GetCurrentFrame(*m_pWorkbook, id);
    if (frame != nullptr && CDataFrameQuery(frame).CountDistinctHeights(CDataFrameQuery(frame).GetColumnsOfType({type, 1})) > 1) {
      ids.push_back(id);
    }
  }
  return ids;
}

// Flattens the state into one list of numbers, in the order the workbook holds its datasets, so
// reordering them changes the stamp as well. A dataset with a frame and two columns gives 4 + 2 *
// 2 = 8 entries, one without a frame gives 3.
std::vector<std::int64_t> CWorkbookQuery::GetDataStamp() const {
  std::vector<std::int64_t> stamp;
  for (const std::unique_ptr<CDataset>& dataset : m_pWorkbook->m_apDatasets) {
    stamp.push_back(dataset->m_nSerialNumber);
    stamp.push_back(dataset->m_bActive ? 1 : 0);
    const CDataFrame* frame = dataset->m_pDataFrame.get();
    // The -1 marks a missing frame, so that gaining or losing a frame shows in the stamp.
    stamp.push_back(frame != nullptr ? static_cast<std::int64_t>(frame->GetFrameNumber()) : -1);
    if (frame == nullptr) {
      continue;
    }
    const std::vector<CDataColumn*> columns = frame->GetColumns();
    // The column count tells the reader of the flat list where this dataset's column pairs end and
    // the next dataset begins.
    stamp.push_back(static_cast<std::int64_t>(columns.size()));
    for (const CDataColumn* column : columns) {
      stamp.push_back(column->GetRunTimeNumber());
      stamp.push_back(static_cast<std::int64_t>(column->GetCache().GetGeneration()));
    }
  }
  return stamp;
}

std::vector<std::int32_t> CWorkbookQuery::GetTypesWithPrimaryColumn() const {
  std::vector<std::int32_t> types;
  for (const std::string& id : m_pWorkbook->GetDatasetIDs(true)) {
    const CDataFrame* frame = GetCurrentFrame(*m_pWorkbook, id);
    if (frame == nullptr) {
      continue;
    }
    for (const CPrimaryColumnSetting& setting : frame->GetMetadata().m_primaryColumnSettings.m_aSettings) {
      // The cheap duplicate test runs first and spares the column lookup. A type whose primary
      // column is missing in one dataset is not ruled out: a later dataset that has the column
      // still adds it.
      if (std::find(types.begin(), types.end(), setting.m_iType) == types.end() &&
          frame->FindColumnByID(CDataFrameQuery(frame).GetPrimaryColumnIDOfType(setting.m_iType)) != nullptr) {
        types.push_back(setting.m_iType);
      }
    }
  }
  return types;
}

// Datasets without a frame have nothing to compute and count as ready, so an empty workbook gives
// true.
bool CWorkbookQuery::AreCalculatedColumnsReady() const {
  const std::vector<CDataset*> datasets = m_pWorkbook->GetAllDatasets();
  return std::all_of(datasets.begin(), datasets.end(), [](const CDataset* dataset) {
    return dataset->m_pDataFrame == nullptr || CDataFrameQuery(dataset->m_pDataFrame.get()).AreCalculatedColumnsComputed();
  });
}

std::vector<CColumnDisplaySettings> CWorkbookQuery::GetColumnDisplaySettingsInUse() const {
  std::vector<CColumnDisplaySettings> distinct;
  for (const CDataset* dataset : m_pWorkbook->GetAllDatasets()) {
    if (dataset->m_pDataFrame == nullptr) {
      continue;
    }
    const CColumnDisplaySettings& settings = dataset->m_pDataFrame->GetMetadata().m_columnDisplaySettings;
    if (std::find(distinct.begin(), distinct.end(), settings) == distinct.end()) {
      distinct.push_back(settings);
    }
  }
  return distinct;
}

void CWorkbookQuery::SortDatasetIDsByWorkbookOrder(std::vector<std::string>& datasetIDs) const {
  // The lookup gives a negative index for an unknown ID; mapping it to the largest value moves it
  // behind every known one. IDs at positions 2, unknown and 0 end up as 0, 2, unknown. Unknown IDs
  // compare as equal, so the stable sort keeps their given order.
  const auto position = [this](const std::string& id) {
    const std::int64_t index = m_pWorkbook->GetIndexOfDataset(id);
    return index < 0 ? std::numeric_limits<std::int64_t>::max() : index;
  };
  std::stable_sort(datasetIDs.begin(), datasetIDs.end(),
                   [&position](const std::string& a, const std::string& b) { return position(a) < position(b); });
}

// Each flag is compared with the first one seen under its ID, not with every later one. The result
// only rises while the loop runs: one equal pair gives 1, a later differing pair raises it to 2,
// and further equal pairs leave it there.
std::int32_t CWorkbookQuery::CompareFlagsOfDatasets(const std::vector<std::string>& datasetIDs) const {
  std::int32_t result = 0;
  std::vector<CFlag> seen;
  for (const std::string& id : datasetIDs) {
    const CDataFrame* frame = GetCurrentFrame(*m_pWorkbook, id);
    if (frame == nullptr) {
      continue;
    }
    for (const CFlag& flag : frame->GetFlagManager().GetFlags(true, false)) {
      const auto earlier = std::find_if(seen.begin(), seen.end(), [&flag](const CFlag& other) {
        return utilities::AreEqualIgnoringCase(other.m_sFlagID, flag.m_sFlagID);
      });
      if (earlier == seen.end()) {
        seen.push_back(flag);
        continue;
      }
      // Equal flags; the ID only ignoring case.
      CFlag same = flag;
      // The copy takes over the earlier spelling, so that a difference in case alone does not make
      // the flags unequal.
      same.SetFlagID(earlier->m_sFlagID);
      if (same == *earlier) {
        result = std::max(result, 1);
      } else if (earlier->m_bIncludeInCalculations != flag.m_bIncludeInCalculations) {
        // No higher result exists, so the remaining datasets need not be read.
        return 3;
      } else {
        result = 2;
      }
    }
  }
  return result;
}

// The set tells spellings apart by case, so "Ice" and "ICE" from two datasets both stay in the
// result.
std::set<std::string> CWorkbookQuery::GetFlagIDsUsedInDatasets(const std::vector<std::string>& datasetIDs) const {
  std::set<std::string> ids;
  for (const std::string& id : datasetIDs) {
    if (const CDataFrame* frame = GetCurrentFrame(*m_pWorkbook, id)) {
      const std::set<std::string> used = frame->GetFlagManager().GetFlagIDsInColumns(GetConstColumns(*frame), false);
      ids.insert(used.begin(), used.end());
    }
  }
  return ids;
}

// The result follows the sorted order of the IDs, not the datasets. An ID found nowhere adds
// nothing, so the result can be shorter than the input and must not be matched to it by index.
std::vector<CFlag> CWorkbookQuery::GetFlagsByID(const std::set<std::string>& flagIDs) const {
  std::vector<CFlag> flags;
  for (const std::string& wanted : flagIDs) {
    for (const CDataset* dataset : m_pWorkbook->GetAllDatasets()) {
      if (dataset->m_pDataFrame == nullptr) {
        continue;
      }
      const std::vector<CFlag> candidates = dataset->m_pDataFrame->GetFlagManager().GetFlags(false, true);
      const auto found = std::find_if(candidates.begin(), candidates.end(), [&wanted](const CFlag& flag) {
        return utilities::AreEqualIgnoringCase(flag.m_sFlagID, wanted);
      });
      if (found != candidates.end()) {
        flags.push_back(*found);
        // Leaves only the loop over datasets, so the next wanted ID starts again at the first one.
        break;
      }
    }
  }
  return flags;
}

// Active datasets without a frame are left out of the comparison instead of emptying it. With a
// single set left, all its IDs are common.
std::set<std::string> CWorkbookQuery::GetFlagIDsCommonToActiveDatasets() const {
  std::vector<std::set<std::string>> sets;
  for (const std::string& id : m_pWorkbook->GetDatasetIDs(true)) {
    if (const CDataFrame* frame = GetCurrentFrame(*m_pWorkbook, id)) {
      sets.push_back(frame->GetFlagManager().GetFlagIDsIncludedInCalculations(false, false));
    }
  }
  // Also guards the code below, where front() and begin() + 1 need at least one set.
  if (sets.empty()) {
    return {};
  }
  std::set<std::string> common;
  // An ID common to all sets must be in the first one, so only its entries are tried, and its
  // spelling is the one returned.
  for (const std::string& flagID : sets.front()) {
    const bool everywhere = std::all_of(sets.begin() + 1, sets.end(), [&flagID](const std::set<std::string>& ids) {
      return std::any_of(ids.begin(), ids.end(),
                         [&flagID](const std::string& id) { return utilities::AreEqualIgnoringCase(id, flagID); });
    });
    if (everywhere) {
      common.insert(flagID);
    }
  }
  return common;
}

// Candidates come from the active datasets, but uses are counted over all datasets, inactive ones
// included.
std::string CWorkbookQuery::GetPreferredSynthesizedDataFlagID() const {
  std::string preferred;
  std::size_t mostUses = 0;
  for (const std::string& flagID : GetFlagIDsCommonToActiveDatasets()) {
    std::size_t uses = 0;
    for (const CDataset* dataset : m_pWorkbook->GetAllDatasets()) {
      if (dataset->m_pDataFrame != nullptr &&
          utilities::AreEqualIgnoringCase(
              dataset->m_pDataFrame->GetFlagManager().GetSpecialPurposeFlagIDs().m_idSynthesizedData, flagID)) {
        ++uses;
      }
    }
    // The first candidate is taken even with no uses, so a common flag is returned although no
    // dataset has it as its synthesized-data flag. Later ones need strictly more uses: counts of
    // 0, 2 and 2 choose the second, so ties go to the ID that sorts first.
    if (preferred.empty() || uses > mostUses) {
      preferred = flagID;
      mostUses = uses;
    }
  }
  return preferred;
}

}  // namespace aeolyx_engine_lib
