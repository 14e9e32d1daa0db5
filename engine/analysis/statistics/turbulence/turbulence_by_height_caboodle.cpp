/*
 * Runs the by-height analysis twice for each chosen dataset, over all speeds and within the 15 m/s
 * band, and maps table rows to the results. Generate picks the datasets, stores the settings with
 * a common filter if concurrency spans datasets, then derives both runs' settings from that stored
 * copy. The row methods count only levels of the all-speeds runs. The category lookup goes from
 * such a level to the 15 m/s run through the speed column's key, because the two runs can hold
 * different numbers of levels.
 */
#include "engine/analysis/statistics/turbulence/turbulence_by_height_caboodle.h"

#include "engine/analysis/calculated/calculation_functions.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The largest size_t, so it is out of range for every index check; passing it on to
// FindLevelAtFifteenMPS yields null.
constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

// Takes null, so the result of a column lookup can be passed in directly.
bool IsSpeedMeanWithTI(const CDataColumn* column) {
  return column != nullptr && column->GetType() == ToCode(EMeasurementType::HWS) &&
         column->GetSubtype() == ToCode(EMeasurementSubtype::MEAN) && FindTIColumn(*column) != nullptr;
}

}  // namespace

CVizadivaTurbulenceByHeightCaboodle::~CVizadivaTurbulenceByHeightCaboodle() = default;

void CVizadivaTurbulenceByHeightCaboodle::Generate(const CWorkbook& workbook,
                                                   const CVizadivaSettingsTurbulence& settings,
                                                   const std::string& filterDescription) {
  m_aDatasets.clear();
  const CWorkbookQuery query(&workbook);
  const std::vector<std::string> datasetIDs = workbook.GetDataset(settings.m_idDataset) != nullptr
                                                  ? std::vector<std::string>{settings.m_idDataset}
                                                  : query.GetActiveDatasetIDsWithTurbulenceData();
  SColumns columns;
  if (settings.m_FilterCriteria.m_concurrency.m_iMode == CConcurrencyRequirement::ACROSS_DATASETS) {
    columns.m_bConcurrent = true;
    const STypeSubtypeKey speedMean{ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN)};
    for (const TriKey& key : query.GetColumnKeysOfType(datasetIDs, speedMean)) {
      // Speeds without a TI column get no entry later, so they are kept out here; otherwise gaps
      // in their data could remove steps from the sensors that do count.
      if (IsSpeedMeanWithTI(workbook.GetDataColumn(key))) {
        columns.m_akSpeeds.push_back(key);
      }
    }
  }
  // Must come before the loop, which copies *m_pSettings. In any other concurrency mode the
  // columns are still empty and the settings are stored with their filter as given. It also
  // precedes the empty check, so the settings are current even without datasets.
  StoreSettings(workbook, settings, columns, {}, true);
  if (datasetIDs.empty()) {
    return;
  }
  for (const std::string& id : datasetIDs) {
    CDataset* dataset = workbook.GetDataset(id);
    const CDataFrame* frame = dataset != nullptr ? dataset->GetDataFrame("") : nullptr;
    CVizadivaSettingsTurbulence allSpeeds(*m_pSettings);
    allSpeeds.m_idDataset = id;
    // The caller's own speed keys are replaced: they may belong to another dataset, and the table
    // lists every speed mean of this one.
    allSpeeds.m_akSpeedColumns =
        frame != nullptr ? GetTriKeys(CDataFrameQuery(frame).GetColumnsOfTypeAndSubtype(
                               ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN),
                               EColumnSortOrder::DISPLAY_ORDER))
                         : std::vector<TriKey>();
    CVizadivaSettingsTurbulence atFifteen(allSpeeds);
    atFifteen.m_bOnly15MpsBin = true;

    // This reference lasts only until the next emplace_back, so it must not be kept beyond the
    // iteration.
    STurbulenceByHeightOfDataset& element = m_aDatasets.emplace_back();
    element.m_idDataset = id;
    element.m_sNickname = query.GetDatasetNickname(id);
    element.m_iColor = frame != nullptr ? static_cast<std::int32_t>(query.GetDatasetColor(id)) : 0;
    // Set before the runs, since Generate fetches its receiver at the start.
    element.m_AllSpeeds.SetCallbackReceiver(GetReceiver());
    element.m_AtFifteenMPS.SetCallbackReceiver(GetReceiver());
    // Without a frame this returns false and leaves no entries; the element stays in the list but
    // adds no rows.
    element.m_AllSpeeds.Generate(workbook, allSpeeds, filterDescription);
    element.m_AtFifteenMPS.Generate(workbook, atFifteen, filterDescription);
  }
}

std::string CVizadivaTurbulenceByHeightCaboodle::GetFilterDescription() const {
  return m_aDatasets.empty() ? std::string() : m_aDatasets.front().m_AllSpeeds.m_sFilterDescription;
}

// The outputs are written only on success. With levels of 3 and 2, row 3 fails 3 < 3, before
// becomes 3, and 3 < 5 gives dataset 1, level 0; row 5 is beyond the end.
bool CVizadivaTurbulenceByHeightCaboodle::FindRow(std::size_t row, std::size_t& datasetIndex,
                                                  std::size_t& levelIndex) const {
  std::size_t before = 0;
  for (std::size_t k = 0; k < m_aDatasets.size(); ++k) {
    const std::size_t levels = m_aDatasets[k].m_AllSpeeds.m_aEntries.size();
    // row is never below before at this point, so the subtraction cannot wrap, and a dataset
    // without levels is passed over.
    if (row < before + levels) {
      datasetIndex = k;
      levelIndex = row - before;
      return true;
    }
    before += levels;
  }
  return false;
}

std::size_t CVizadivaTurbulenceByHeightCaboodle::GetDatasetIndexOfRow(std::size_t row) const {
  std::size_t dataset = 0;
  std::size_t level = 0;
  return FindRow(row, dataset, level) ? dataset : kNoRow;
}

std::size_t CVizadivaTurbulenceByHeightCaboodle::GetLevelIndexOfRow(std::size_t row) const {
  std::size_t dataset = 0;
  std::size_t level = 0;
  return FindRow(row, dataset, level) ? level : kNoRow;
}

std::string CVizadivaTurbulenceByHeightCaboodle::GetTurbulenceCategoryText(std::size_t datasetIndex,
                                                                           std::size_t levelIndex) const {
  const STurbulenceAtHeight* level = FindLevelAtFifteenMPS(datasetIndex, levelIndex);
  // A mean of 0.15 in the band gives "A", for example. The text is empty where no 15 m/s level was
  // found, so a missing result does not look like a low category.
  return level != nullptr && level->m_Bin.m_nCount > 0 ? GetTurbulenceCategory(level->m_Bin.m_fMean) : std::string();
}

// The pointer leads into m_aDatasets and is good only until the next Generate. If the all-speeds
// run has WS80, WS60, WS40 and the band run only WS80, WS40, then level 1 (WS60) must give null,
// while its index alone would hit WS40.
const STurbulenceAtHeight* CVizadivaTurbulenceByHeightCaboodle::FindLevelAtFifteenMPS(std::size_t datasetIndex,
                                                                                     std::size_t levelIndex) const {
  // The dataset index is tested first, because the second test already uses it.
  if (datasetIndex >= m_aDatasets.size() || levelIndex >= m_aDatasets[datasetIndex].m_AllSpeeds.m_aEntries.size()) {
    return nullptr;
  }
  const STurbulenceByHeightOfDataset& element = m_aDatasets[datasetIndex];
  const TriKey& sensor = element.m_AllSpeeds.m_aEntries[levelIndex].m_kSpeedColumn;
  for (const STurbulenceAtHeight& level : element.m_AtFifteenMPS.m_aEntries) {
    if (level.m_kSpeedColumn == sensor) {
      return &level;
    }
  }
  return nullptr;
}

}  // namespace aeolyx_engine_lib
