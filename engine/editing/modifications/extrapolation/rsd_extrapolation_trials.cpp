/*
 * Sets up extrapolation trials from the window's records and runs them in a scratch workbook.
 * UpdateTrials comes first: it resets the marked trials, fills those that still lack a result and
 * works out their overall shear. RunTrials then builds one composite dataset per distinct list of
 * datasets and passes it to RunTrial, which extrapolates a speed column on it. A trial's state
 * sits in its optionals: a source column makes it ready, a result column makes it successful, and
 * both methods pass over successful trials until they are reset.
 */
#include "engine/editing/modifications/extrapolation/rsd_extrapolation_trials.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/analysis/statistics/comparisons/rsd_comparison_settings.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/editing/changers/composite_dataset.h"
#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/extrapolation/workhorse_vertical_extrapolation.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_metadata.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_column_spy.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/settings/shear_enums.h"

namespace aeolyx_engine_lib {
namespace {

// The value the profile answers for a method it keeps no entry for.
constexpr float kNoShearEntry = -999999.0f;

// The first occurrence fixes a text's place, so the order of the calls decides the order of the
// list. RunTrials uses these lists as map keys, where that order counts.
bool AppendUnique(std::vector<std::string>& texts, const std::string& text) {
  if (std::find(texts.begin(), texts.end(), text) != texts.end()) {
    return false;
  }
  texts.push_back(text);
  return true;
}

// The filter's copy, restricted under concurrency across datasets to the
// steps at which the chain's columns pass it together.
CFilterCriteria RestrictToConcurrentSteps(const CFilterCriteria& filter, const CSegmentChain& concurrent) {
  CFilterCriteria copy(filter);
  copy.AndSegmentChain(concurrent);
  return copy;
}

bool IsConcurrentAcrossDatasets(const CFilterCriteria& filter) {
  return filter.m_concurrency.m_iMode == CConcurrencyRequirement::ACROSS_DATASETS;
}

// The shear exponent of the profile's own method, or of the aggregate
// profile mean when the profile keeps nothing for that method.
float GetOverallShear(const CVizadivaWindShearProfile& profile) {
  CShearParametersSpeed parameters = profile.GetShearParameters(profile.GetAggregationMethod());
  // Both tests are needed: an entry that is invalid but holds another value gets no fallback and
  // ends as the missing value below. The comparison is exact, so the constant must equal the
  // profile's marker.
  if (!parameters.m_bValid && parameters.m_fParameter == kNoShearEntry) {
    parameters = profile.GetShearParameters(ToCode(EShearAggregationMethod::AGGREGATE_PROFILE_MEAN));
  }
  return parameters.m_bValid ? parameters.m_fParameter : MissingValue;
}

// A composite that several trials share, and how many of them still need it.
struct SSharedComposite {
  // Null before the first build, after a failed one and once the last trial has taken it.
  std::unique_ptr<CDataset> m_pComposite;
  std::size_t m_nUses = 0;
  // Tells a failed build from one not yet attempted, which the null pointer alone cannot do.
  bool m_bTried = false;
};

// The composite's copy into the dataset, through the dataset's changer.
void CopyComposite(CDatasetChanger& changer, CDataset& dataset, const CDataset& composite,
                   const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  changer.SetCallbackReceiver(receiver);
  changer.CopyDatasetFrom(composite);
  // The copy is made through a snapshot, which does not carry the frozen
  // composite's refusal of automatic columns; without it the new frame
  // would compute an air density from the first temperature it finds.
  dataset.m_pDataFrame->GetNoAutomaticColumnsForWriting(changer.WriteKey()) =
      composite.m_pDataFrame->GetNoAutomaticColumns();
}

}  // namespace

// Red is in the low byte: 0x2056F0 has red F0, green 56 and blue 20. Index 3 and above give 0, so
// those trials share one colour.
std::uint32_t GetExtrapolationTrialColour(std::size_t index) {
  static constexpr std::uint32_t kColours[] = {0x2056F0, 0x3CC073, 0x8E363C};
  return index < std::size(kColours) ? kColours[index] : 0;
}

// ---- One trial ----

CVizadivaRSDComparisonExtrapolationTrials::CTrialInfo::CTrialInfo() = default;
// Defaulted here, where the types behind the two unique_ptr members are complete; the header only
// declares them, and a unique_ptr needs the full type to delete its object. These members also
// make a trial move-only, so m_aTrials grows by moving.
CVizadivaRSDComparisonExtrapolationTrials::CTrialInfo::CTrialInfo(CTrialInfo&&) noexcept = default;
CVizadivaRSDComparisonExtrapolationTrials::CTrialInfo& CVizadivaRSDComparisonExtrapolationTrials::CTrialInfo::operator=(
    CTrialInfo&&) noexcept = default;
CVizadivaRSDComparisonExtrapolationTrials::CTrialInfo::~CTrialInfo() = default;

// Clearing the result column is what lets the trial run again. Its dataset in the scratch workbook
// stays and is refilled by the next run under the same name.
void CVizadivaRSDComparisonExtrapolationTrials::CTrialInfo::Reset() { *this = CTrialInfo(); }

// Leaves the result column and the overall shear alone; RunTrial and UpdateTrials set those. The
// choices are stored before the source column is looked up, so IsReady depends on the choice and
// not on the lookup.
void CVizadivaRSDComparisonExtrapolationTrials::CTrialInfo::Setup(const CWorkbook& workbook,
                                                                  const CFilterCriteria& filter, std::size_t index,
                                                                  const STrialSettings& settings, float targetHeight) {
  m_okSourceColumn = settings.m_kSourceColumn;
  m_oidShearSourceDataset = settings.m_idShearSourceDataset;
  m_oasShearSourceColumnIDs = settings.m_asShearSourceColumnIDs;
  m_nSectors = settings.m_nSectors;
  // Cleared first, so that going from 12 sectors to 1 leaves no direction column behind from an
  // earlier setup.
  m_okDirectionColumn.reset();
  if (m_nSectors >= 2) {
    m_okDirectionColumn = settings.m_kDirectionColumn;
  }
  // The trial owns this copy, because RunTrial filters with it in a later call. Source and result
  // statistics thus start from the same criteria.
  m_pFilter = std::make_unique<CFilterCriteria>(filter);
  const CDataColumn* source = workbook.GetDataColumn(settings.m_kSourceColumn);
  if (source == nullptr) {
    return;
  }
  m_sName = "Trial " + std::to_string(index + 1);
  m_crColour = GetExtrapolationTrialColour(index);
  m_sColourName = utilities::GetColorName(m_crColour);
  m_sSourceLabel = source->GetLabel(true);
  m_fSourceHeight = source->GetHeightInMetres();
  if (const auto statistics = source->GetSpy().GetStatsForFilter(*m_pFilter)) {
    m_SourceStatistics = *statistics;
  }
  m_fTargetHeight = targetHeight;
  m_ResultStatistics.Reset();
}

bool CVizadivaRSDComparisonExtrapolationTrials::CTrialInfo::BuildExtrapolationSettings() {
  if (!m_okSourceColumn || !m_oidShearSourceDataset || !m_oasShearSourceColumnIDs) {
    return false;
  }
  m_pExtrapolationSettings = std::make_unique<CModSettingsVerticalExtrapolation>();
  CModSettingsVerticalExtrapolation& settings = *m_pExtrapolationSettings;
  // One requested height, so RunTrial can take the first result as the trial's own.
  settings.SetRequestedHeights({m_fTargetHeight});
  settings.synthesize_speed_data = true;
  settings.synthesize_direction_data = false;
  CVESettingsTypeSpeed& speed = settings.speed_settings;
  speed.shear_evaluation_method = EShearEvaluationMethod::CALCULATE_IN_EACH_TIME_STEP;
  CShearParameterSource source;
  // Columns go by composite IDs, made of dataset and column ID, because the settings are applied
  // to the composite's frame and not to the original datasets.
  source.column_from_which_to_extrapolate =
      MakeCompositeColumnID(m_okSourceColumn->m_sDatasetID, m_okSourceColumn->m_sColumnID);
  for (const std::string& id : *m_oasShearSourceColumnIDs) {
    source.columns_from_which_to_calculate.push_back(MakeCompositeColumnID(*m_oidShearSourceDataset, id));
  }
  speed.SetSingleSource(source);
  // Without a direction column or with fewer than two sectors, the lookup table type stays at the
  // settings' default.
  if (m_okDirectionColumn && m_nSectors >= 2) {
    const std::string direction =
        MakeCompositeColumnID(m_okDirectionColumn->m_sDatasetID, m_okDirectionColumn->m_sColumnID);
    speed.lookup_table_type = ELookupTableType::BY_SECTOR_TS;
    // Calculated shear holds for one sector count and one direction column, so a change of either
    // discards it.
    if (speed.sectors != m_nSectors || speed.WD_column != direction) {
      speed.sectors = m_nSectors;
      speed.WD_column = direction;
      speed.ResetCalculatedShearParameters();
    }
  }
  return true;
}

// ---- The trials ----

CVizadivaRSDComparisonExtrapolationTrials::CVizadivaRSDComparisonExtrapolationTrials() = default;
CVizadivaRSDComparisonExtrapolationTrials::~CVizadivaRSDComparisonExtrapolationTrials() = default;

void CVizadivaRSDComparisonExtrapolationTrials::UpdateTrials(const CWorkbook& workbook,
                                                             const SRSDComparisonSettings& comparison,
                                                             const CFilterCriteria& filter,
                                                             std::vector<STrialSettings>& trials, float targetHeight) {
  // Comes before the early return, so there is one trial per record even when nothing is marked.
  // The loops below rely on the equal sizes to use one index for both lists. Surplus trials are
  // dropped with their results.
  m_aTrials.resize(trials.size());
  // A new filter or target height alone therefore changes nothing. Even when some record is
  // marked, an unmarked trial that has a result keeps it.
  if (std::none_of(trials.begin(), trials.end(), [](const STrialSettings& t) { return t.m_bChanged; })) {
    return;
  }
  for (std::size_t i = 0; i < trials.size(); ++i) {
    if (trials[i].m_bChanged) {
      // Drops the old result; otherwise the loop below would skip the marked trial as successful.
      m_aTrials[i].Reset();
      trials[i].m_bChanged = false;
    }
  }
  CFilterCriteria criteria(filter);
  if (IsConcurrentAcrossDatasets(filter)) {
    // The steps at which the device's speeds pair with the reference's, on
    // the reference's grid as everywhere in the comparison.
    criteria = RestrictToConcurrentSteps(
        filter, GetFilteredSegmentChainForKeys(workbook, comparison.m_akColumns,
                                               comparison.ForConcurrentSteps(workbook, filter), GetReceiver()));
  }
  // Trials with the same shear source share its profile: it depends only on
  // the source's frame, its columns and the filter, which they share.
  std::map<std::pair<std::string, std::vector<std::string>>, float> shears;
  for (std::size_t i = 0; i < m_aTrials.size(); ++i) {
    CTrialInfo& trial = m_aTrials[i];
    if (trial.IsSuccessful()) {
      continue;
    }
    // Without a shear dataset the trial is not set up. If it was just reset it is not ready
    // either, and RunTrials passes over it.
    const CDataset* dataset = workbook.GetDataset(trials[i].m_idShearSourceDataset);
    if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
      continue;
    }
    const auto source = std::make_pair(trials[i].m_idShearSourceDataset, trials[i].m_asShearSourceColumnIDs);
    // The key holds the column IDs in order, so {a, b} and {b, a} from one dataset are fitted
    // separately.
    if (const auto known = shears.find(source); known != shears.end()) {
      trial.Setup(workbook, criteria, i, trials[i], targetHeight);
      trial.m_fOverallShear = known->second;
      continue;
    }
    const CDataFrame& frame = *dataset->m_pDataFrame;
    CVizadivaSettingsWindShear shear(frame, ToCode(EMeasurementSubtype::MEAN), false);
    shear.m_akColumnsFromWhichToCalculate.clear();
    for (const std::string& id : trials[i].m_asShearSourceColumnIDs) {
      // An ID the frame does not know is left out silently, and the profile is fitted to the
      // columns that remain.
      if (frame.FindColumnByID(id) != nullptr) {
        shear.m_akColumnsFromWhichToCalculate.emplace_back(dataset->m_sDatasetID, "", id);
      }
    }
    shear.m_eShearAggregationMethod = ToCode(EShearAggregationMethod::TIME_SERIES_MEAN);
    shear.m_FilterCriteria = criteria;
    shear.m_ofEverySensorMinSpeed.m_bIsSet = false;
    CVizadivaWindShearProfile profile;
    profile.Clear();
    const bool fitted = profile.Generate(frame, shear.GetColumnsWithSelection(frame), shear);
    trial.Setup(workbook, criteria, i, trials[i], targetHeight);
    trial.m_fOverallShear = fitted ? GetOverallShear(profile) : MissingValue;
    // A failed fit is remembered too, as the missing value, so later trials with this source do
    // not repeat it.
    shears.emplace(source, trial.m_fOverallShear);
  }
}

bool CVizadivaRSDComparisonExtrapolationTrials::RunTrials(const CWorkbook& workbook,
                                                          const SRSDComparisonSettings& comparison,
                                                          const CFilterCriteria& filter) {
  // Kept across runs, because the result keys refer to datasets in it.
  if (m_pScratchWorkbook == nullptr) {
    m_pScratchWorkbook = std::make_unique<CWorkbook>();
  }
  // Trials over the same datasets share one composite: it is built once,
  // copied for each trial but the last of them, which takes it.
  std::vector<std::vector<std::string>> datasetIDs(m_aTrials.size());
  std::map<std::vector<std::string>, SSharedComposite> composites;
  for (std::size_t i = 0; i < m_aTrials.size(); ++i) {
    const CTrialInfo& trial = m_aTrials[i];
    // The optionals are dereferenced below, so they are tested here. A trial that fails the test
    // keeps an empty list, which makes the second loop skip it.
    if (trial.IsReady() && !trial.IsSuccessful() && trial.m_oidShearSourceDataset && trial.m_oasShearSourceColumnIDs) {
      // A source in A, shear from B and a comparison over A and C give the list A, B, C. A source
      // in B with shear from A gives B, A, C, which is another key and so gets a composite of its
      // own.
      AppendUnique(datasetIDs[i], trial.m_okSourceColumn->m_sDatasetID);
      AppendUnique(datasetIDs[i], *trial.m_oidShearSourceDataset);
      for (const std::string& id : comparison.GetDatasetIDs()) {
        AppendUnique(datasetIDs[i], id);
      }
      // The counts must be complete before the first trial runs, hence the separate loop. With two
      // trials sharing a composite the count is 2; it drops to 1 for the first, which gets a copy,
      // and to 0 for the second, which may take the composite itself.
      ++composites[datasetIDs[i]].m_nUses;
    }
  }
  callbacks::CProgressTask progress(GetReceiver(), "RSD Test", m_aTrials.size(), 100);
  for (std::size_t i = 0; i < m_aTrials.size(); ++i) {
    CTrialInfo& trial = m_aTrials[i];
    if (trial.IsReady() && !trial.IsSuccessful() && !datasetIDs[i].empty()) {
      SSharedComposite& shared = composites[datasetIDs[i]];
      // A failed build is not tried again for the other trials that share it; they stay without a
      // result.
      if (shared.m_pComposite == nullptr && !shared.m_bTried) {
        shared.m_pComposite = MakeCompositeDataset(workbook, datasetIDs[i], GetReceiver());
        shared.m_bTried = true;
      }
      --shared.m_nUses;
      if (shared.m_pComposite != nullptr) {
        RunTrial(trial, shared.m_pComposite, shared.m_nUses == 0, comparison, filter);
      }
    }
    // Skipped trials count as well, since the task was given the number of all trials.
    progress.Step();
  }
  return true;
}

// An early return leaves the trial without a result, so the next RunTrials tries it again.
void CVizadivaRSDComparisonExtrapolationTrials::RunTrial(CTrialInfo& trial, std::unique_ptr<CDataset>& composite,
                                                         bool bTakeComposite,
                                                         const SRSDComparisonSettings& comparison,
                                                         const CFilterCriteria& filter) {
  trial.BuildExtrapolationSettings();

  CWorkbook& scratch = *m_pScratchWorkbook;
  // A dataset left by an earlier run is refilled in place, and no second one is added for the
  // trial. The composite is then copied even when this trial could take it.
  CDataset* dataset = scratch.FindDataset(trial.m_sName);
  if (dataset != nullptr) {
    // Work attached to the frame has to end before the copy replaces the data under it.
    dataset->m_pDataFrame->StopAttachedWork();
    CDatasetChanger changer(*dataset);
    CopyComposite(changer, *dataset, *composite, GetReceiver());
    changer.SetDatasetID(trial.m_sName);
  } else {
    std::unique_ptr<CDataset> own;
    if (bTakeComposite) {
      // The parameter is a reference, so this empties the shared record itself. RunTrials allows
      // it only when no other trial still needs the composite.
      own = std::move(composite);
    } else {
      own = std::make_unique<CDataset>();
      CDatasetChanger changer(*own);
      CopyComposite(changer, *own, *composite, GetReceiver());
    }
    dataset = scratch.AddDataset(own);
    if (dataset != nullptr) {
      CDatasetChanger changer(*dataset);
      changer.SetCallbackReceiver(GetReceiver());
      // The ID is the string that FindDataset is asked for on the next run, and it becomes part of
      // the result key.
      changer.SetDatasetID(trial.m_sName);
    }
  }
  if (dataset == nullptr || trial.m_pExtrapolationSettings == nullptr) {
    return;
  }
  CDataFrame& frame = *dataset->m_pDataFrame;
  {
    // The block limits the changer's life to these edits; it is gone before the workhorse works on
    // the frame.
    CDataFrameChangerForIDchanges changer(frame);
    SDataFrameMetadata& metadata = frame.GetMetadataForWriting(changer.WriteKey());
    metadata.SetNickname(trial.m_sName, SDataFrameMetadata::SET_EXPLICITLY);
    metadata.SetColor(trial.m_crColour, SDataFrameMetadata::SET_EXPLICITLY);
  }
  CFilterCriteria criteria(trial.m_pFilter != nullptr ? *trial.m_pFilter : filter);
  // The trial's filter already holds the concurrent steps found in the user's workbook. They are
  // worked out again on the composite's own frame, where the new column's statistics are taken.
  if (IsConcurrentAcrossDatasets(filter)) {
    std::vector<std::string> columnIDs;
    for (const TriKey& key : comparison.m_akColumns) {
      columnIDs.push_back(MakeCompositeColumnID(key.m_sDatasetID, key.m_sColumnID));
    }
    criteria = RestrictToConcurrentSteps(criteria, GetFilteredSegmentChain(frame, columnIDs, criteria));
  }

  CWorkhorseVerticalExtrapolation workhorse;
  workhorse.SetCallbackReceiver(GetReceiver());
  CModResultsNewDataColumns results;
  const std::int32_t outcome = workhorse.VerticalExtrapolationProcess(frame, *trial.m_pExtrapolationSettings, results);
  if (outcome != CWorkhorseVerticalExtrapolation::DONE || results.m_aResults.empty()) {
    return;
  }
  const CModResultsNewDataColumns::CDataColumnResults& made = results.m_aResults.front();
  // If the column is not found, or has no statistics for the criteria, the last statistics the
  // workhorse reported stand in for them.
  CDataColumn* column = frame.FindColumnByID(made.m_idColumn);
  std::shared_ptr<const CStatsDataColumn> statistics;
  if (column != nullptr) {
    statistics = column->GetSpy().GetStatsForFilter(criteria);
  }
  if (statistics != nullptr) {
    trial.m_ResultStatistics = *statistics;
  } else if (!made.m_aStatistics.empty()) {
    trial.m_ResultStatistics = made.m_aStatistics.back();
  }
  // From here on the trial counts as successful, and later runs and updates skip it until its
  // record is marked.
  trial.m_okResultColumn = TriKey(dataset->m_sDatasetID, "", made.m_idColumn);
  if (column != nullptr) {
    CDataFrameChangerForIDchanges changer(frame);
    column->SetCustomColor(trial.m_crColour);
    column->SetBoolProperty(CDataColumn::AUTOMATIC_COLOR, false);
  }
}

std::vector<TriKey> CVizadivaRSDComparisonExtrapolationTrials::GetResultKeys() const {
  std::vector<TriKey> keys;
  if (m_pScratchWorkbook == nullptr) {
    return keys;
  }
  // Trials without a result are left out, so a position in the list need not be the trial's index:
  // when only the second of two succeeded, its key comes first.
  for (const CTrialInfo& trial : m_aTrials) {
    if (trial.m_okResultColumn) {
      keys.push_back(*trial.m_okResultColumn);
    }
  }
  return keys;
}

}  // namespace aeolyx_engine_lib
