/*
 * Runs one turbulence unit per speed column, by wind speed, month, hour or direction sector, and
 * labels and colours each result. Each run follows the same path: ChooseColumns picks the speeds,
 * StoreSettings keeps a copy of the settings whose filter may be narrowed to common time steps,
 * and SettingsForKey derives one unit's settings from that copy. The units then run in parallel,
 * each on its own entry of a list sized beforehand. StoreSettings must precede SettingsForKey,
 * which dereferences the stored settings.
 */
#include "engine/analysis/statistics/turbulence/turbulence_caboodles.h"

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

namespace {
// Given to an entry of a named dataset whose column the workbook does not find.
constexpr std::int32_t kNoColumnColor = 255;
}  // namespace

CVizadivaTurbulenceCaboodle::~CVizadivaTurbulenceCaboodle() = default;

CVizadivaTurbulenceCaboodle::SColumns CVizadivaTurbulenceCaboodle::ChooseColumns(
    const CWorkbook& workbook, const CVizadivaSettingsTurbulence& settings) {
  SColumns columns;
  const std::int32_t option = settings.m_FilterCriteria.m_concurrency.m_iMode;
  // A known dataset means the speeds listed in the settings; otherwise each active dataset with
  // turbulence data contributes its primary speeds. The concurrency mode that counts differs too:
  // within datasets in the first case, across datasets in the second, and the other mode is
  // ignored. m_aDatasetIDs stays empty in the first case, so check m_bNamedDataset before using
  // it.
  if (workbook.GetDataset(settings.m_idDataset) != nullptr) {
    columns.m_bNamedDataset = true;
    columns.m_akSpeeds = settings.m_akSpeedColumns;
    columns.m_bConcurrent = option == CConcurrencyRequirement::WITHIN_DATASETS;
    return columns;
  }
  const CWorkbookQuery query(&workbook);
  columns.m_aDatasetIDs = query.GetActiveDatasetIDsWithTurbulenceData();
  columns.m_akSpeeds = GetTriKeys(query.GetPrimaryColumns(columns.m_aDatasetIDs, ToCode(EMeasurementType::HWS)));
  columns.m_bConcurrent = option == CConcurrencyRequirement::ACROSS_DATASETS;
  return columns;
}

// Stores a private copy of the settings. If the columns are concurrent, the copy's filter is
// replaced by the chain of steps common to all of them, so units that later run on one column each
// still see the same steps. For example, if one sensor has steps 1 to 6 and another 3 to 8, both
// are left with 3 to 6.
void CVizadivaTurbulenceCaboodle::StoreSettings(const CWorkbook& workbook,
                                                const CVizadivaSettingsTurbulence& settings, const SColumns& columns,
                                                const std::vector<TriKey>& furtherKeys, bool withMinimumSpeed) {
  auto stored = std::make_shared<CVizadivaSettingsTurbulence>(settings);
  if (columns.m_bConcurrent && !columns.m_akSpeeds.empty()) {
    // Without the minimum speed only the plain filter limits the chain; this serves the by-speed
    // caboodle, which also bins low speeds.
    const CFilterCriteria filter = withMinimumSpeed ? settings.BuildCriteriaForKeys(workbook, columns.m_akSpeeds)
                                                    : settings.m_FilterCriteria;
    std::vector<TriKey> chainKeys = columns.m_akSpeeds;
    // Further columns, such as wind directions, narrow the chain as well: a step counts only where
    // they have data too.
    chainKeys.insert(chainKeys.end(), furtherKeys.begin(), furtherKeys.end());
    const CSegmentChain common = GetFilteredSegmentChainForKeys(workbook, chainKeys, filter, GetReceiver());
    stored->m_FilterCriteria = CFilterCriteria(common);
  }
  // A new object is put in place rather than the old one edited, so anyone still holding the
  // earlier settings sees no change.
  m_pSettings = std::move(stored);
}

// Returns a copy, so parallel units never write to shared settings. Without keyDataset the dataset
// ID stays as the caller gave it, even if the key belongs to another dataset.
CVizadivaSettingsTurbulence CVizadivaTurbulenceCaboodle::SettingsForKey(const TriKey& key, bool keyDataset) const {
  CVizadivaSettingsTurbulence copy(*m_pSettings);
  copy.m_akSpeedColumns = {key};
  if (keyDataset) {
    copy.m_idDataset = key.m_sDatasetID;
  }
  return copy;
}

// Within one named dataset the column's own label and colour tell the sensors apart. Across
// datasets the label includes the frame's name and the colour is the dataset's.
void CVizadivaTurbulenceCaboodle::LabelAndColor(const CWorkbook& workbook, const TriKey& key, bool namedDataset,
                                                std::string& label, std::int32_t& color) {
  const CDataColumn* column = workbook.GetDataColumn(key);
  label = column != nullptr ? column->GetLabel(!namedDataset) : std::string();
  if (namedDataset) {
    color = column != nullptr ? GetDisplayColor(*column) : kNoColumnColor;
  } else {
    color = static_cast<std::int32_t>(CWorkbookQuery(&workbook).GetDatasetColor(key.m_sDatasetID));
  }
}

template <class TUnit>
void CVizadivaTurbulenceColumnCaboodle<TUnit>::GenerateEntries(const CWorkbook& workbook,
                                                               const CVizadivaSettingsTurbulence& settings,
                                                               const std::string& description, bool perDataset) {
  // Dropping the old entries before the resize gives each unit a fresh start, with nothing left
  // from an earlier run.
  m_aEntries.clear();
  const SColumns columns = ChooseColumns(workbook, settings);
  // perDataset has two effects: here it adds the minimum speed to the common filter, and in
  // SettingsForKey it points the unit at the key's dataset.
  StoreSettings(workbook, settings, columns, {}, perDataset);
  // The size must be final before the parallel part, since growing the vector would move entries
  // that other pieces are writing to.
  m_aEntries.resize(columns.m_akSpeeds.size());
  // The columns' units only read the workbook, which does not change
  // meanwhile: they run side by side, each writing only its own entry. The
  // unit's own result is in its bins; a column it cannot compute leaves
  // them empty.
  utilities::RunPieces(m_aEntries.size(), true, [&](std::size_t k) {
    m_aEntries[k].m_turbulence.Generate(workbook, this->SettingsForKey(columns.m_akSpeeds[k], perDataset),
                                        description);
  });
  // Labels and colours are filled in afterwards, one by one, in the order of the speeds; entry k
  // belongs to speed k in both loops.
  for (std::size_t k = 0; k < m_aEntries.size(); ++k) {
    STurbulenceCaboodleEntry<TUnit>& entry = m_aEntries[k];
    entry.m_key = columns.m_akSpeeds[k];
    LabelAndColor(workbook, entry.m_key, columns.m_bNamedDataset, entry.m_sLabel, entry.m_iColor);
  }
}

// The template's body is visible only in this source file, so each unit type needs its
// instantiation here; a new one without it fails to link.
template class CVizadivaTurbulenceColumnCaboodle<CVizadivaTurbulenceBySpeed>;
template class CVizadivaTurbulenceColumnCaboodle<CVizadivaTurbulenceByMonth>;
template class CVizadivaTurbulenceColumnCaboodle<CVizadivaTurbulenceByHour>;

CVizadivaTurbulenceBySpeedCaboodle::~CVizadivaTurbulenceBySpeedCaboodle() = default;

void CVizadivaTurbulenceBySpeedCaboodle::GenerateVizadivas(const CWorkbook& workbook,
                                                           const CVizadivaSettingsTurbulence& settings,
                                                           const std::string& description) {
  // Speeds are binned whatever their size: no minimum speed, and the unit
  // reads its column wherever it is.
  GenerateEntries(workbook, settings, description, false);
}

CVizadivaTurbulenceByMonthCaboodle::~CVizadivaTurbulenceByMonthCaboodle() = default;

void CVizadivaTurbulenceByMonthCaboodle::GenerateVizadivas(const CWorkbook& workbook,
                                                           const CVizadivaSettingsTurbulence& settings,
                                                           const std::string& description) {
  // Unlike the by-speed case, the minimum speed applies, and each unit is given the dataset of its
  // own column.
  GenerateEntries(workbook, settings, description, true);
}

CVizadivaTurbulenceByHourCaboodle::~CVizadivaTurbulenceByHourCaboodle() = default;

void CVizadivaTurbulenceByHourCaboodle::GenerateVizadivas(const CWorkbook& workbook,
                                                          const CVizadivaSettingsTurbulence& settings,
                                                          const std::string& description) {
  GenerateEntries(workbook, settings, description, true);
}

CVizadivaTurbulenceBySectorCaboodle::~CVizadivaTurbulenceBySectorCaboodle() = default;

void CVizadivaTurbulenceBySectorCaboodle::GenerateVizadivas(const CWorkbook& workbook,
                                                            const CVizadivaSettingsTurbulence& settings,
                                                            const std::string& description) {
  m_aEntries.clear();
  const SColumns columns = ChooseColumns(workbook, settings);
  const std::int32_t direction = ToCode(EMeasurementType::WD);
  const CWorkbookQuery query(&workbook);
  // These keys matter only for concurrency: they go into the common chain so that steps without a
  // direction drop out for all speeds. The direction an entry is sorted by is set separately
  // below.
  const std::vector<TriKey> directions =
      columns.m_bNamedDataset ? std::vector<TriKey>{settings.m_kWDColumn}
                              : GetTriKeys(query.GetPrimaryColumns(columns.m_aDatasetIDs, direction));
  StoreSettings(workbook, settings, columns, directions, true);
  m_aEntries.resize(columns.m_akSpeeds.size());
  for (std::size_t k = 0; k < m_aEntries.size(); ++k) {
    const TriKey& key = columns.m_akSpeeds[k];
    STurbulenceBySectorCaboodleEntry& entry = m_aEntries[k];
    // Must be set before the parallel part, which reads it. A named dataset uses one direction
    // column for all speeds; otherwise each speed gets the primary direction of its own dataset.
    entry.m_kDirection = columns.m_bNamedDataset ? settings.m_kWDColumn
                                                 : query.GetPrimaryColumnKey(key.m_sDatasetID, direction);
    LabelAndColor(workbook, key, columns.m_bNamedDataset, entry.m_sLabel, entry.m_iColor);
  }
  // As the column caboodles: the speeds' units side by side.
  utilities::RunPieces(m_aEntries.size(), true, [&](std::size_t k) {
    // SettingsForKey does not set a direction per dataset, so the entry's own one is written into
    // the copy here.
    CVizadivaSettingsTurbulence copy = SettingsForKey(columns.m_akSpeeds[k], true);
    copy.m_kWDColumn = m_aEntries[k].m_kDirection;
    m_aEntries[k].m_turbulence.Generate(workbook, copy, description);
  });
}

std::string CVizadivaTurbulenceBySectorCaboodle::GetDescription() const {
  // Each unit receives the same description, so the first one can speak for all.
  return m_aEntries.empty() ? std::string() : m_aEntries.front().m_turbulence.m_sFilterDescription;
}

}  // namespace aeolyx_engine_lib
