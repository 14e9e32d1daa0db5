/*
 * Turns the measurement columns of a data frame into a vertical wind profile and fits a power law
 * and a logarithmic law to it. Generate drives the work: ComputeMeasurements settles the steps and
 * the grid, reads each column's statistics, and hands them to FitShearParameters, which fits the
 * aggregate profiles and, for the time series methods, adds laws based on generated shear columns.
 * The fitted pairs are kept in a map keyed by aggregation method, and the getters choose among
 * them through the stored settings. Order matters: the frame's height tolerance has to be taken
 * before fitting and grouping, and clearing the profile wipes the fitted pairs. Primary column
 * lookups can be remembered per thread while a scope object is alive.
 */
#include "engine/analysis/statistics/shear/wind_shear_profile.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <set>
#include <vector>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/shear/wind_shear_breakdown.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/workhorses/gingerbread_column_container.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"
#include "engine/model/filters/data_recovery_count.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/column_vocabulary.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/distribution_functions.h"

namespace aeolyx_engine_lib {
namespace {

// These codes travel as plain integers through the valueKind parameters. CMeasurement::GetValue
// reads any code it doesn't know as the mean.
constexpr std::int32_t kValueMean = 0;
constexpr std::int32_t kValueMedian = 1;
constexpr std::int32_t kValueMoMMWithFactors = 2;
constexpr std::int32_t kValueMoMMWithoutFactors = 3;
// Both curve functions spread this many points over 199 equal intervals, so the first point lies
// on the start height and the last on the maximum height, up to rounding.
constexpr std::size_t kCurvePoints = 200;

// Handed out when a method has no entry in the map or a height pair can't be fitted. Callers tell
// it from a real fit by m_bValid.
const CShearParametersSpeed kDefaultParameters;

// Under concurrency across datasets (a filter that owns no chain: the
// trials of an extrapolation restrict theirs), the one chain of the steps
// at which the selected columns and the primary column of their type in
// every other active dataset pass the filter, on the filter's grid, else
// the grid of the first of their datasets, as every figure of the
// selection takes them; none otherwise.
std::optional<CSegmentChain> GetChainSharedAcrossDatasets(const CDataFrame& frame,
                                                          const std::vector<std::pair<CDataColumn*, bool>>& columns,
                                                          const CFilterCriteria& filter,
                                                          const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataset* dataset = frame.GetDataset();
  // The test for a chain already on the filter also ends the recursion in ComputeMeasurements,
  // whose second pass runs with a filter built from the shared chain.
  if (dataset == nullptr || dataset->m_pWorkbook == nullptr || filter.GetSegmentChain() != nullptr ||
      filter.m_concurrency.m_iMode != CConcurrencyRequirement::ACROSS_DATASETS) {
    return std::nullopt;
  }
  const CWorkbook& workbook = *dataset->m_pWorkbook;
  std::vector<TriKey> keys;
  // A set, so that several selected columns of one type lead to a single search for primary
  // columns of that type.
  std::set<std::int32_t> types;
  for (const auto& [column, selected] : columns) {
    if (selected && column != nullptr) {
      keys.push_back(column->GetTriKey());
      types.insert(column->GetType());
    }
  }
  // Without a selected column there is nothing to compare across datasets, so the caller goes on
  // with the frame's own steps.
  if (keys.empty()) {
    return std::nullopt;
  }
  for (const std::int32_t type : types) {
    for (const CDataColumn* primary : CWorkbookQuery(&workbook).GetPrimaryColumns(workbook.GetDatasetIDs(true), type)) {
      // This frame is represented by its selected columns. Adding its primary column too would let
      // a column the user did not select narrow the shared steps.
      if (primary->GetDataFrame() != &frame) {
        keys.push_back(primary->GetTriKey());
      }
    }
  }
  return GetFilteredSegmentChainForKeys(workbook, keys, filter, receiver);
}

// The values of a generated column over the chain's steps, missing ones
// left out.
std::vector<float> GetValidValues(const CDataColumn& column, const CSegmentChain& chain) {
  std::vector<float> values;
  const std::int64_t steps = static_cast<std::int64_t>(column.GetValues().size());
  for (const CSegment& segment : chain.GetSegments()) {
    // Segment ends are inclusive and are clipped to the column's length. With 100 values, a
    // segment from 95 to 120 reads indices 95 to 99; with no values the upper bound is -1 and the
    // loop doesn't run.
    for (std::int64_t i = std::max<std::int64_t>(segment.m_iFirst, 0); i <= std::min(segment.m_iLast, steps - 1);
         ++i) {
      const float value = column.GetValues()[static_cast<std::size_t>(i)];
      if (value != MissingValue) {
        values.push_back(value);
      }
    }
  }
  return values;
}

}  // namespace

// Finds the columns again by ID in another frame, typically the resampled one. Order, length and
// selection flags are kept and a null column stays null, so that position i still means the same
// input pair.
std::vector<std::pair<CDataColumn*, bool>> GetColumnsOfFrame(const CDataFrame& onGrid,
                                                             const std::vector<std::pair<CDataColumn*, bool>>& columns) {
  std::vector<std::pair<CDataColumn*, bool>> same;
  same.reserve(columns.size());
  for (const auto& [column, selected] : columns) {
    same.emplace_back(column != nullptr ? onGrid.FindColumnByID(column->GetID()) : nullptr, selected);
  }
  return same;
}

// Takes the shear parameter of each law from the mean or median of its generated time series, then
// asks the profile of aggregated speeds for the coefficient that goes with that fixed parameter.
// The parameter is thus not fitted to the profile, unlike in FitAggregateProfileEntries.
CVizadivaWindShearProfile::SShearParameterPair ComputeTimeSeriesShearParameters(
    const CVizadivaSettingsWindShear& settings, const CDataColumn& exponentColumn, const CDataColumn& roughnessColumn,
    float displacementHeight, float heightTolerance,
    const std::vector<CVizadivaWindShearProfile::CMeasurement>& measurements, const CSegmentChain& chain,
    std::int32_t valueKind, std::int64_t frameSteps) {
  CVizadivaWindShearProfile::SShearParameterPair result;
  const std::int32_t method = settings.m_eShearAggregationMethod;
  // The chain's indices count steps of the frame, so a generated column with a different number of
  // steps can't be read through it. In that case, as for other subtypes or methods, both laws come
  // back in their default state.
  if (settings.m_eColumnSubtype != ToCode(EMeasurementSubtype::MEAN) || (method != ToCode(EShearAggregationMethod::TIME_SERIES_MEAN) && method != ToCode(EShearAggregationMethod::TIME_SERIES_MEDIAN)) ||
      exponentColumn.GetNumberOfTimeSteps() != frameSteps || roughnessColumn.GetNumberOfTimeSteps() != frameSteps) {
    return result;
  }
  CVerticalProfileSpeed profile(heightTolerance);
  BuildVerticalProfile(settings.m_eColumnSubtype, displacementHeight, valueKind, measurements, profile);
  const auto aggregate = [method](std::vector<float> values) {
    return method == ToCode(EShearAggregationMethod::TIME_SERIES_MEDIAN) ? GetMedian(values) : utilities::GetMean(values);
  };
  const std::vector<float> exponents = GetValidValues(exponentColumn, chain);
  // The two laws are handled independently: if the exponent series has no valid value in the
  // chain, the log law can still be filled, and the reverse.
  if (!exponents.empty()) {
    const float alpha = aggregate(exponents);
    result.m_PowerLaw.m_fParameter = alpha;
    result.m_PowerLaw.m_fCoefficient = profile.GetPowerLawCoefficient(alpha);
    result.m_PowerLaw.m_bValid = true;
    result.m_PowerLaw.m_fDisplacementHeight = displacementHeight;
    // Counts the values that entered the aggregate, not the chain's steps. With 1000 steps of
    // which 50 lack an exponent this is 950, and the log law's count may differ.
    result.m_PowerLaw.m_iTimeSteps = exponents.size();
  }
  const std::vector<float> roughnesses = GetValidValues(roughnessColumn, chain);
  if (!roughnesses.empty()) {
    const float z0 = aggregate(roughnesses);
    result.m_LogLaw.m_fParameter = z0;
    result.m_LogLaw.m_fCoefficient = profile.GetLogLawCoefficient(z0);
    result.m_LogLaw.m_bValid = true;
    result.m_LogLaw.m_fDisplacementHeight = displacementHeight;
    result.m_LogLaw.m_iTimeSteps = roughnesses.size();
  }
  return result;
}

// ---- Base ----

CVizadivaWindShearProfileBase::CVizadivaWindShearProfileBase()
    : m_bUseFractionalCompletenessFactors(GetUserPreferences().GetMoMMUseFractionalCompletenessFactors()) {}

// The settings are held by unique ownership, so they are cloned. Changing the settings of the copy
// leaves the source alone, and a source without settings gives a copy without them.
CVizadivaWindShearProfileBase::CVizadivaWindShearProfileBase(const CVizadivaWindShearProfileBase& other)
    : CVizadiva(other),
      m_sFilterText(other.m_sFilterText),
      m_sName(other.m_sName),
      m_bUseFractionalCompletenessFactors(other.m_bUseFractionalCompletenessFactors),
      m_asColumnLabels(other.m_asColumnLabels),
      m_pSettings(other.m_pSettings != nullptr ? std::make_unique<CVizadivaSettingsWindShear>(*other.m_pSettings)
                                               : nullptr) {}

// Clones the settings as the copy constructor does. Assigning from a profile without settings also
// drops the ones held here.
CVizadivaWindShearProfileBase& CVizadivaWindShearProfileBase::operator=(const CVizadivaWindShearProfileBase& other) {
  if (&other != this) {
    CVizadiva::operator=(other);
    m_pSettings =
        other.m_pSettings != nullptr ? std::make_unique<CVizadivaSettingsWindShear>(*other.m_pSettings) : nullptr;
    m_sFilterText = other.m_sFilterText;
    m_sName = other.m_sName;
    m_bUseFractionalCompletenessFactors = other.m_bUseFractionalCompletenessFactors;
    m_asColumnLabels = other.m_asColumnLabels;
  }
  return *this;
}

CVizadivaWindShearProfileBase::~CVizadivaWindShearProfileBase() = default;

// Keeps a private copy, so later changes to the caller's object have no effect. The former
// settings object is destroyed, and references to it dangle afterwards.
void CVizadivaWindShearProfileBase::SetSettings(const CVizadivaSettingsWindShear& settings) {
  m_pSettings = std::make_unique<CVizadivaSettingsWindShear>(settings);
}

// ---- Measurements ----

CVizadivaWindShearProfile::CMeasurement::~CMeasurement() = default;

// The fallback to the mean covers kValueMean as well as unknown codes.
float CVizadivaWindShearProfile::CMeasurement::GetValue(std::int32_t valueKind) const {
  switch (valueKind) {
    case kValueMedian:
      return m_Stats.m_fMedian;
    case kValueMoMMWithFactors:
      return m_Stats.m_fMoMMWithCFs;
    case kValueMoMMWithoutFactors:
      return m_Stats.m_fMoMMSansCFs;
    default:
      return m_Stats.m_fMean;
  }
}

// Fills the profile from the selected measurements that have data. At least two observations are
// required, counted before equal heights are combined; otherwise false is returned and the profile
// is left as it was passed in.
bool BuildVerticalProfile(std::int32_t subtype, float displacementHeight, std::int32_t valueKind,
                          const std::vector<CVizadivaWindShearProfile::CMeasurement>& measurements,
                          CVerticalProfile& profile) {
  CObservationsByHeight observations(subtype, displacementHeight);
  for (const CVizadivaWindShearProfile::CMeasurement& measurement : measurements) {
    if (measurement.m_bSelected && measurement.HasData()) {
      observations.m_aObservations.emplace_back(measurement.m_fHeight, measurement.GetValue(valueKind));
    }
  }
  if (observations.m_aObservations.size() < 2) {
    return false;
  }
  // The observations must be in the profile before the next call, which combines the ones it
  // holds.
  profile.m_Observations = std::move(observations);
  profile.CombineObservationsAtEqualHeights();
  return true;
}

// ---- Construction ----

CVizadivaWindShearProfile::CVizadivaWindShearProfile() { Clear(); }

// Starts from given settings without computing anything. The tolerance passed here lasts until
// TakeFrameValues runs, for example through SetMeasurements, which replaces it with the frame's
// own.
CVizadivaWindShearProfile::CVizadivaWindShearProfile(const CVizadivaSettingsWindShear& settings,
                                                     float heightTolerance, std::int64_t heightDecimals)
    : m_iHeightDecimals(heightDecimals),
      m_bConcurrent(settings.m_FilterCriteria.m_concurrency.m_iMode != CConcurrencyRequirement::NONE),
      m_fHeightTolerance(heightTolerance) {
  SetSettings(settings);
}

CVizadivaWindShearProfile::CVizadivaWindShearProfile(const CVizadivaWindShearProfile& other) = default;
CVizadivaWindShearProfile& CVizadivaWindShearProfile::operator=(const CVizadivaWindShearProfile& other) = default;
CVizadivaWindShearProfile::~CVizadivaWindShearProfile() = default;

// Resets results and frame values but keeps the settings. The two aggregate methods get empty
// entries, while time series methods have none until one is computed. The tolerance drops to zero,
// so TakeFrameValues has to follow before anything is fitted or grouped.
void CVizadivaWindShearProfile::Clear() {
  m_aMeasurements.clear();
  m_mapShearParameters.clear();
  m_mapShearParameters[ToCode(EShearAggregationMethod::AGGREGATE_PROFILE_MEAN)] = SShearParameterPair{};
  m_mapShearParameters[ToCode(EShearAggregationMethod::AGGREGATE_PROFILE_MOMM)] = SShearParameterPair{};
  m_aHeightLevels.clear();
  m_iHeightDecimals = 0;
  m_bConcurrent = true;
  m_bHasDisplacementHeight = false;
  m_fFrameDisplacementHeight = 0.0f;
  m_fHeightTolerance = 0.0f;
}

// ---- Computation ----

bool CVizadivaWindShearProfile::GenerateFromSettings(const CDataFrame& frame,
                                                     const CVizadivaSettingsWindShear& settings) {
  return Generate(frame, settings.GetColumnsWithSelection(frame), settings);
}

// True is also returned for a cancelled run that threw nothing, so a caller who needs to know the
// difference must ask IsCancelled.
bool CVizadivaWindShearProfile::Generate(const CDataFrame& frame,
                                         const std::vector<std::pair<CDataColumn*, bool>>& columns,
                                         const CVizadivaSettingsWindShear& settings) {
  ReportStatus("Analyzing shear");
  try {
    // A profile of steps that could not be read has no measurement, not
    // measurements of no step; a cancelled one keeps the earlier result.
    if (!ComputeMeasurements(frame, columns, settings) && !IsCancelled()) {
      Clear();
      ReportStatus("");
      return false;
    }
    // Set after the computation because FitAggregateProfiles calls Clear, which puts the flag back
    // to true whatever the settings say.
    m_bConcurrent = settings.m_FilterCriteria.m_concurrency.m_iMode != CConcurrencyRequirement::NONE;
    // The measurements may have been computed on a resampled frame, from which these values were
    // taken then. Reading them again lets the caller's frame decide, and the height levels are
    // rebuilt next because they depend on the tolerance.
    TakeFrameValues(frame);
    BuildHeightLevels();
  } catch (const std::exception&) {
    // Unlike the branch above, an exception does not clear the profile; it only ends the status
    // message and reports failure.
    ReportStatus("");
    return false;
  }
  ReportStatus("");
  return true;
}

// The frame's colocation threshold becomes the tolerance within which heights count as equal, both
// in the fits and in the height levels. Call this before either is computed.
void CVizadivaWindShearProfile::TakeFrameValues(const CDataFrame& frame) {
  const CDisplacementHeightSettings& displacement = frame.GetMetadata().m_displacementHeightSettings;
  m_bHasDisplacementHeight = displacement.HasDisplacementHeight();
  m_fFrameDisplacementHeight = displacement.GetDisplacementHeight();
  m_fHeightTolerance = frame.GetMetadata().m_fColocationThreshold;
}

// Only selected measurements with a column take part, whether or not they have data. The grouping
// uses the current tolerance, so it is repeated whenever measurements or frame values change.
void CVizadivaWindShearProfile::BuildHeightLevels() {
  std::vector<CDataColumn*> selected;
  for (const CMeasurement& measurement : m_aMeasurements) {
    if (measurement.m_bSelected && measurement.m_pColumn != nullptr) {
      selected.push_back(measurement.m_pColumn);
    }
  }
  m_aHeightLevels = GroupColumnsByHeight(selected, m_fHeightTolerance, true);
}

namespace {

// The findings of the outermost scope alive on this thread.
thread_local std::vector<CShearPrimaryColumnScope::SFound>* t_paFoundPrimaryColumns = nullptr;

}  // namespace

// Only the outermost scope on a thread publishes its list. A nested one finds the pointer set,
// holds nothing, and shares the outer findings.
CShearPrimaryColumnScope::CShearPrimaryColumnScope() : m_bHolds(t_paFoundPrimaryColumns == nullptr) {
  if (m_bHolds) {
    t_paFoundPrimaryColumns = &m_aFound;
  }
}

// A nested scope leaves the pointer alone, so the outer one keeps its findings. The scope must end
// on the thread that created it, since the pointer is thread-local; the holder has to outlive the
// nested ones.
CShearPrimaryColumnScope::~CShearPrimaryColumnScope() {
  if (m_bHolds) {
    t_paFoundPrimaryColumns = nullptr;
  }
}

// With a scope alive, each pair of frame and type is queried once and then answered from the list,
// an empty answer included. The key is the frame's address, so frames must stay in place and their
// primary columns unchanged while the scope lives. Without a scope each call queries afresh.
std::string CShearPrimaryColumnScope::GetPrimaryColumnID(const CDataFrame& frame, std::int32_t type) {
  std::vector<SFound>* pFound = t_paFoundPrimaryColumns;
  if (pFound == nullptr) {
    return CDataFrameQuery(&frame).GetPrimaryColumnIDOfType(type);
  }
  const auto known = std::find_if(pFound->begin(), pFound->end(), [&frame, type](const SFound& found) {
    return found.m_pFrame == &frame && found.m_iType == type;
  });
  if (known != pFound->end()) {
    return known->m_sID;
  }
  pFound->push_back({&frame, type, CDataFrameQuery(&frame).GetPrimaryColumnIDOfType(type)});
  return pFound->back().m_sID;
}

// Works in up to three passes: the first may move to the shared grid of all datasets, the next to
// the filter's grid, and the last does the reading on the frame it was given. New measurements are
// gathered in a local vector and reach the profile only through FitShearParameters, so a
// cancellation before that leaves the earlier measurements and fits in place.
bool CVizadivaWindShearProfile::ComputeMeasurements(const CDataFrame& frame,
                                                    const std::vector<std::pair<CDataColumn*, bool>>& columns,
                                                    const CVizadivaSettingsWindShear& settings) {
  // Across datasets the profile is of the one chain's steps, its columns
  // read on that chain's grid: the dataset's frame resampled there where
  // that grid is not its own.
  if (const std::optional<CSegmentChain> shared =
          GetChainSharedAcrossDatasets(frame, columns, settings.BuildFilterCriteria(frame), GetReceiver())) {
    const CDataFrame* onGrid = FindFrameOnGrid(frame, *shared, GetReceiver());
    if (onGrid == nullptr) {
      return false;
    }
    // The shared chain replaces the filter's own conditions, which it already reflects. The
    // concurrency requirement is put back so that the second pass still takes the concurrent
    // branch below. These restricted settings are also the ones the profile ends up storing.
    CVizadivaSettingsWindShear restricted(settings);
    restricted.m_FilterCriteria = CFilterCriteria(*shared);
    restricted.m_FilterCriteria.m_concurrency = settings.m_FilterCriteria.m_concurrency;
    // On a resampled frame the columns are different objects, so they are looked up by ID there;
    // on the same frame the given pairs can be used directly.
    return ComputeMeasurements(*onGrid, onGrid == &frame ? columns : GetColumnsOfFrame(*onGrid, columns), restricted);
  }
  // Else, under a filter whose steps lie on another grid, the columns are
  // read on the dataset's frame resampled onto that grid, so that the
  // profile counts that grid's steps as every breakdown does.
  const SShearFrameOnGrid onFilterGrid = GetShearFrameOnFilterGrid(frame, columns, settings, GetReceiver());
  if (onFilterGrid.m_pFrame == nullptr) {
    return false;
  }
  // The recursion ends once GetShearFrameOnFilterGrid gives back the very frame it was passed.
  if (onFilterGrid.m_pFrame != &frame) {
    return ComputeMeasurements(*onFilterGrid.m_pFrame, onFilterGrid.m_aPairs, settings);
  }
  SetSettings(settings);
  std::vector<CMeasurement> measurements;
  std::vector<std::string> selectedIDs;
  // Every input pair gets a measurement, even a null or unselected column, so that a measurement's
  // index equals the column's position in the input. Only selected columns enter selectedIDs and
  // so influence the steps.
  for (const auto& [column, selected] : columns) {
    CMeasurement& measurement = measurements.emplace_back();
    measurement.m_pColumn = column;
    measurement.m_bSelected = selected;
    if (column != nullptr) {
      measurement.m_sLabel = column->GetLabel(false);
      measurement.m_fHeight = column->GetHeightInMetres();
      if (selected) {
        selectedIDs.push_back(column->GetID());
      }
    }
  }
  if (IsCancelled()) {
    return false;
  }

  // The analysed steps. With a concurrency requirement the selected columns
  // are read over the steps at which all of them hold a value, so that the
  // profile compares the heights over the same time.
  const std::weak_ptr<callbacks::ICallbackReceiver> receiver = GetReceiver();
  const CFilterCriteria analysisFilter = settings.BuildFilterCriteria(frame);
  CFilterCriteria selectedFilter(analysisFilter);
  CSegmentChain chain;
  if (analysisFilter.m_concurrency.m_iMode == CConcurrencyRequirement::NONE) {
    chain = GetPossibleStepsChain(frame, analysisFilter, receiver);
  } else {
    // With concurrency but no selected column the chain keeps its default state.
    if (!selectedIDs.empty()) {
      chain = GetFilteredSegmentChain(frame, selectedIDs, analysisFilter, receiver);
    }
    // The chain already carries the effect of analysisFilter, so the filter for selected columns
    // is reduced to that chain. Unselected columns keep analysisFilter and are not tied to the
    // common steps, which is why their step counts can differ from those of the selected ones.
    selectedFilter.Reset();
    selectedFilter.SetTimeContext(chain);
    selectedFilter.SetSegmentChain(chain);
  }
  if (IsCancelled()) {
    return false;
  }

  callbacks::CProgressTask progress(receiver, "Analyzing shear", measurements.size(),
                                    callbacks::kDefaultProgressIntervalMs);
  for (CMeasurement& measurement : measurements) {
    if (measurement.m_pColumn != nullptr) {
      const CDataColumn& column = *measurement.m_pColumn;
      const CFilterCriteria& filter = measurement.m_bSelected ? selectedFilter : analysisFilter;
      measurement.m_Stats = *GetCachedStats(column.GetCache(), filter, false, receiver);
      // A column linked to a mean column counts as primary if that mean column is the primary one;
      // a column without such a link is judged by its own ID. The type looked up is the column's
      // own in both cases.
      const CDataColumn* source = column.GetLinkedColumn(LINK_TO_MEAN);
      const std::string id = (source != nullptr ? source : &column)->GetID();
      measurement.m_bPrimaryColumn = id == CShearPrimaryColumnScope::GetPrimaryColumnID(frame, column.GetType());
    }
    progress.Step();
    if (IsCancelled()) {
      return false;
    }
  }
  // Without concurrency the analysed steps keep those whose values a flag
  // takes away from the selected columns, though the generated shear columns
  // were worked out from those values: the time series leaves them out, so
  // that the fit is of the steps the profile counts.
  CSegmentChain timeSeriesSteps = chain;
  if (analysisFilter.m_concurrency.m_iMode == CConcurrencyRequirement::NONE) {
    CFilterCriteria flagsOfColumn(analysisFilter);
    flagsOfColumn.m_iDataRequirement = CFilterCriteria::NO_REQUIREMENT;
    for (const std::string& id : selectedIDs) {
      // Each pass removes further steps. From a chain of steps 0 to 99, one column that loses 10
      // to 19 and another that loses 15 to 24 leave 85 steps, as 10 to 24 are gone.
      timeSeriesSteps.And(GetFilteredSegmentChain(frame, {id}, flagsOfColumn, receiver));
    }
  }
  // The first chain serves the displacement height, the narrower one the time series parameters.
  FitShearParameters(frame, settings, std::move(measurements), chain, timeSeriesSteps);
  return true;
}

// Fits the aggregate profiles for every method, then adds an entry for the settings' method if it
// is a time series one.
void CVizadivaWindShearProfile::FitShearParameters(const CDataFrame& frame,
                                                   const CVizadivaSettingsWindShear& settings,
                                                   std::vector<CMeasurement> measurements,
                                                   const CSegmentChain& chain,
                                                   const CSegmentChain& timeSeriesSteps) {
  // An override in the settings wins; otherwise the frame's displacement height is determined over
  // the analysed steps.
  const float displacement = settings.m_ofDisplacementHeightOverride.m_bIsSet
                                 ? settings.m_ofDisplacementHeightOverride.m_fValue
                                 : CDataFrameQuery(&frame).GetDisplacementHeight(CFilterCriteria(chain));
  // This has to come first: it clears the map, which would erase a time series entry made earlier,
  // and it sets the measurements and the tolerance that the time series computation below reads.
  FitAggregateProfiles(frame, settings.m_eColumnSubtype, std::move(measurements), displacement);
  const std::int32_t method = settings.m_eShearAggregationMethod;
  // Leaving here also avoids creating generated shear columns for methods that don't need them.
  if (settings.m_eColumnSubtype != ToCode(EMeasurementSubtype::MEAN) || (method != ToCode(EShearAggregationMethod::TIME_SERIES_MEAN) && method != ToCode(EShearAggregationMethod::TIME_SERIES_MEDIAN))) {
    return;
  }
  CGingerbreadColumnContainer& container = GetGingerbreadColumnContainer(frame);
  const CGingerbreadColumnContainer::SShearColumnEntry& entry =
      container.GetShearEntry(container.GetOrCreateShearColumn(settings));
  const SShearParameterColumns& columns = entry.GetPairForHeightPair(settings.m_iSpecificHeightPair);
  // The mean is passed because GetValueKind also yields the mean for the time series methods, so
  // the coefficient matches the values the profile reports.
  m_mapShearParameters[method] = ComputeTimeSeriesShearParameters(
      settings, columns.m_columnPowerLawExponent, columns.m_columnSurfaceRoughness, displacement, m_fHeightTolerance, m_aMeasurements, timeSeriesSteps, kValueMean,
      static_cast<std::int64_t>(frame.GetNumberOfTimeSteps()));
}

// Takes the measurements by value, so that clearing the profile can't empty the list about to be
// stored.
void CVizadivaWindShearProfile::FitAggregateProfiles(const CDataFrame& frame, std::int32_t subtype,
                                                     std::vector<CMeasurement> measurements,
                                                     float displacementHeight) {
  Clear();
  m_aMeasurements = std::move(measurements);
  if (!m_aMeasurements.empty()) {
    const auto [lowest, highest] = std::minmax_element(
        m_aMeasurements.begin(), m_aMeasurements.end(),
        [](const CMeasurement& a, const CMeasurement& b) { return a.m_fHeight < b.m_fHeight; });
    const int order = std::max(utilities::GetOrderOfMagnitude(lowest->m_fHeight),
                               utilities::GetOrderOfMagnitude(highest->m_fHeight));
    // Larger heights get fewer decimals: an order of magnitude of 1 gives 2 decimals, an order of
    // 2 gives 1, and from 3 upwards there are none.
    m_iHeightDecimals = std::max(0, 3 - order);
  }
  TakeFrameValues(frame);
  FitAggregateProfileEntries(subtype, displacementHeight);
  BuildHeightLevels();
}

// Swaps the measurements and rebuilds the height levels, but does not refit. Shear parameters and
// height decimals stay as they were until FitAggregateProfileEntries or SetShearParameters renews
// the parameters.
void CVizadivaWindShearProfile::SetMeasurements(const CDataFrame& frame, std::vector<CMeasurement> measurements) {
  m_aMeasurements = std::move(measurements);
  TakeFrameValues(frame);
  BuildHeightLevels();
}

void CVizadivaWindShearProfile::FitAggregateProfileEntries(std::int32_t subtype, float displacementHeight) {
  // Both aggregate entries are fitted to the values of the unit's method,
  // so that they agree with the profile the unit shows.
  for (const std::int32_t method : {ToCode(EShearAggregationMethod::AGGREGATE_PROFILE_MEAN), ToCode(EShearAggregationMethod::AGGREGATE_PROFILE_MOMM)}) {
    CVerticalProfileSpeed profile(m_fHeightTolerance);
    SShearParameterPair& pair = m_mapShearParameters[method];
    // Resetting first means that with too few observations the entry reads as unfitted instead of
    // keeping the fit of earlier measurements.
    pair = SShearParameterPair{};
    if (BuildVerticalProfile(subtype, displacementHeight, GetValueKind(), m_aMeasurements, profile)) {
      pair.m_PowerLaw = profile.FitPowerLaw();
      pair.m_LogLaw = profile.FitLogLaw();
    }
  }
  SetDirty(false);
}

void CVizadivaWindShearProfile::SetShearParameters(std::int32_t method, const SShearParameterPair& parameters) {
  m_mapShearParameters[method] = parameters;
}

// ---- Results ----

std::int32_t CVizadivaWindShearProfile::GetAggregationMethod() const {
  return m_pSettings != nullptr ? m_pSettings->m_eShearAggregationMethod : ToCode(EShearAggregationMethod::AGGREGATE_PROFILE_MEAN);
}

// Everything except the MoMM method, including missing settings and the time series methods, reads
// means. Which MoMM variant is used follows a flag taken from the user preferences when the
// profile was constructed.
std::int32_t CVizadivaWindShearProfile::GetValueKind() const {
  if (m_pSettings == nullptr || m_pSettings->m_eShearAggregationMethod != ToCode(EShearAggregationMethod::AGGREGATE_PROFILE_MOMM)) {
    return kValueMean;
  }
  return m_bUseFractionalCompletenessFactors ? kValueMoMMWithFactors : kValueMoMMWithoutFactors;
}

// The pointer refers into the map and is good until that entry is erased, as Clear does. Null
// means the method has no entry, which differs from an entry whose laws are invalid.
const CVizadivaWindShearProfile::SShearParameterPair* CVizadivaWindShearProfile::FindParameters(
    std::int32_t method) const {
  const auto entry = m_mapShearParameters.find(method);
  return entry != m_mapShearParameters.end() ? &entry->second : nullptr;
}

// Gives the power law half of the pair; LookUpShearParameters gives the log law half. The names
// don't show this, so take care not to swap them.
CShearParametersSpeed CVizadivaWindShearProfile::GetShearParameters(std::int32_t method) const {
  const SShearParameterPair* pair = FindParameters(method);
  return pair != nullptr ? pair->m_PowerLaw : kDefaultParameters;
}

CShearParametersSpeed CVizadivaWindShearProfile::LookUpShearParameters(std::int32_t method) const {
  const SShearParameterPair* pair = FindParameters(method);
  return pair != nullptr ? pair->m_LogLaw : kDefaultParameters;
}

// Speaks for the power law only; AreShearParametersValid answers for the log law. Both are false
// without settings, even if the map holds a valid entry.
bool CVizadivaWindShearProfile::HasValidShearParameters() const {
  return m_pSettings != nullptr && GetShearParameters().m_bValid;
}

bool CVizadivaWindShearProfile::AreShearParametersValid() const {
  return m_pSettings != nullptr && LookUpShearParameters().m_bValid;
}

// Zero stands for the lack of a valid fit but is also a possible exponent, so check
// HasValidShearParameters where the difference matters.
float CVizadivaWindShearProfile::GetPowerLawExponent() const {
  return HasValidShearParameters() ? GetShearParameters().m_fParameter : 0.0f;
}

float CVizadivaWindShearProfile::GetRoughnessLength() const {
  return AreShearParametersValid() ? LookUpShearParameters().m_fParameter : 0.0f;
}

// Prefers the height the power law was fitted with, then that of the log law, and falls back to
// the frame's value if neither is valid. The result can therefore differ from the frame's setting,
// for instance under an override.
float CVizadivaWindShearProfile::GetDisplacementHeight() const {
  const CShearParametersSpeed power = GetShearParameters();
  if (power.m_bValid) {
    return power.m_fDisplacementHeight;
  }
  const CShearParametersSpeed log = LookUpShearParameters();
  return log.m_bValid ? log.m_fDisplacementHeight : m_fFrameDisplacementHeight;
}

std::string CVizadivaWindShearProfile::GetDisplacementHeightText() const {
  constexpr int kSignificantOrder = 3;
  return "Displacement height = " + utilities::FormatWithDecimalsNeeded(GetDisplacementHeight(), kSignificantOrder) +
         "m";
}

std::string CVizadivaWindShearProfile::GetProfileNameSuffix() const {
  switch (GetAggregationMethod()) {
    case ToCode(EShearAggregationMethod::TIME_SERIES_MEAN):
      return " (time series mean)";
    case ToCode(EShearAggregationMethod::TIME_SERIES_MEDIAN):
      return " (time series median)";
    case ToCode(EShearAggregationMethod::AGGREGATE_PROFILE_MEAN):
      return " (mean profile)";
    case ToCode(EShearAggregationMethod::AGGREGATE_PROFILE_MOMM):
      return " (MoMM profile)";
    default:
      return {};
  }
}

std::vector<float> CVizadivaWindShearProfile::GetHeights() const { return CollectMeasured(false, true); }

std::vector<float> CVizadivaWindShearProfile::GetProfileValues() const { return CollectMeasured(false, false); }

std::vector<float> CVizadivaWindShearProfile::GetSelectedHeights() const { return CollectMeasured(true, true); }

std::vector<float> CVizadivaWindShearProfile::GetSelectedValues() const { return CollectMeasured(true, false); }

// Heights and values pass through the same test in the same order, so the vectors of GetHeights
// and GetProfileValues, or of their selected counterparts, match index by index.
std::vector<float> CVizadivaWindShearProfile::CollectMeasured(bool selectedOnly, bool heights) const {
  std::vector<float> collected;
  const std::int32_t kind = GetValueKind();
  for (const CMeasurement& measurement : m_aMeasurements) {
    if (measurement.HasData() && (measurement.m_bSelected || !selectedOnly)) {
      collected.push_back(heights ? measurement.m_fHeight : measurement.GetValue(kind));
    }
  }
  return collected;
}

float CVizadivaWindShearProfile::GetMaximumHeight() const {
  const std::vector<float> heights = GetHeights();
  // Without any measured height, 100 serves as the upper limit.
  return heights.empty() ? 100.0f : *std::max_element(heights.begin(), heights.end());
}

// Unlike GetMaximumHeight this counts selected measurements without data too, and it never falls
// below zero.
float CVizadivaWindShearProfile::GetMaximumSelectedHeight() const {
  float highest = 0.0f;
  for (const CMeasurement& measurement : m_aMeasurements) {
    if (measurement.m_bSelected) {
      highest = std::max(highest, measurement.m_fHeight);
    }
  }
  return highest;
}

// An index out of range gives -1.
float CVizadivaWindShearProfile::GetMeasurementValue(std::size_t index, std::int32_t valueKind) const {
  return index < m_aMeasurements.size() ? m_aMeasurements[index].GetValue(valueKind) : -1.0f;
}

bool CVizadivaWindShearProfile::HasMeasurementValue(std::size_t index) const {
  return index < m_aMeasurements.size() && m_aMeasurements[index].HasData() &&
         GetMeasurementValue(index) != MissingValue;
}

// An index out of range is treated as a height of -1, from which the displacement is still
// subtracted: with a displacement height of 2 the result is -3.
float CVizadivaWindShearProfile::GetHeightAboveDisplacement(std::size_t index) const {
  const float height = index < m_aMeasurements.size() ? m_aMeasurements[index].m_fHeight : -1.0f;
  return height - GetDisplacementHeight();
}

// A measurement without a column is treated as having an empty ID, so searching for an empty
// string finds the first such measurement. Otherwise the first match is returned, or -1.
std::int64_t CVizadivaWindShearProfile::FindMeasurementByColumnID(const std::string& columnID) const {
  for (std::size_t i = 0; i < m_aMeasurements.size(); ++i) {
    const CDataColumn* column = m_aMeasurements[i].m_pColumn;
    if ((column != nullptr ? column->GetID() : std::string()) == columnID) {
      return static_cast<std::int64_t>(i);
    }
  }
  return -1;
}

// An empty profile counts as equal; the lambda then never runs, so front() is not called on an
// empty vector.
bool CVizadivaWindShearProfile::HaveEqualTimeStepCounts() const {
  return std::all_of(m_aMeasurements.begin(), m_aMeasurements.end(), [this](const CMeasurement& m) {
    return m.m_Stats.m_nCount == m_aMeasurements.front().m_Stats.m_nCount;
  });
}

std::uint64_t CVizadivaWindShearProfile::GetFirstMeasurementTimeSteps() const {
  return m_aMeasurements.empty() ? 0 : m_aMeasurements.front().m_Stats.m_nCount;
}

// An invalid law is no failure: the function returns true with both vectors empty.
bool CVizadivaWindShearProfile::GetPowerLawCurve(float maximumHeight, std::vector<float>& heights,
                                                 std::vector<float>& speeds) const {
  heights.clear();
  speeds.clear();
  const CShearParametersSpeed law = GetShearParameters();
  if (!law.m_bValid) {
    return true;
  }
  const float alpha = law.m_fParameter;
  const float d = law.m_fDisplacementHeight;
  const float s = GetDisplacementHeight();
  // A clearly negative displacement starts the curve at that height. Otherwise a rising law starts
  // at 0.1 and a falling one just above the displacement. With s = 2 and alpha = -0.1 the start is
  // 2.1, raised to 3.1 below; with alpha = 0.2 it is 0.1, and up to a height of 100 the step is
  // about 0.502.
  float start = s < -0.001f ? s : (alpha >= 0.0f ? 0.1f : s + 0.1f);
  if (alpha < 0.0f) {
    start += 1.0f;  // a falling law grows without bound towards d
  }
  const float step = (maximumHeight - start) / static_cast<float>(kCurvePoints - 1);
  for (std::size_t i = 0; i < kCurvePoints; ++i) {
    const float z = start + static_cast<float>(i) * step;
    float speed = 0.0f;
    if (!(alpha < 0.0f && z <= d)) {
      const double power = std::pow(static_cast<double>(z - d), static_cast<double>(alpha));
      // A negative base with a fractional exponent yields NaN, which isnormal rejects. With d = 5,
      // z = 0.1 and alpha = 0.2 the power of -4.9 is NaN, so the curve shows zero there. Infinite,
      // zero and subnormal powers also give zero.
      speed = std::isnormal(power) ? law.m_fCoefficient * static_cast<float>(power) : 0.0f;
    }
    heights.push_back(z);
    speeds.push_back(speed);
  }
  return true;
}

bool CVizadivaWindShearProfile::GetLogLawCurve(float maximumHeight, std::vector<float>& heights,
                                               std::vector<float>& speeds) const {
  heights.clear();
  speeds.clear();
  const CShearParametersSpeed law = LookUpShearParameters();
  if (!law.m_bValid) {
    return true;
  }
  const float d = law.m_fDisplacementHeight;
  // The lower bound keeps the logarithm finite when the fitted roughness is zero or negative.
  const float z0 = std::clamp(law.m_fParameter, 1e-20f, 20.0f);
  const float start = std::max(d, 0.0f);
  const float step = (maximumHeight - start) / static_cast<float>(kCurvePoints - 1);
  for (std::size_t i = 0; i < kCurvePoints; ++i) {
    const float z = start + static_cast<float>(i) * step;
    heights.push_back(z);
    // Up to z0 above the displacement the speed is zero, which also keeps log from being called
    // with zero or a negative number. With d = 0, z0 = 0.03 and z = 10 the logarithms differ by
    // about 5.81, so the speed is 5.81 times the coefficient.
    speeds.push_back(z - d > z0 ? law.m_fCoefficient * (std::log(z - d) - std::log(z0)) : 0.0f);
  }
  return true;
}

// Fits one law to just the measurements near two heights, whether selected or not. The
// displacement height is the one the profile currently reports, so the pair is comparable with the
// main fit.
CShearParametersSpeed CVizadivaWindShearProfile::GetHeightPairShearParameters(bool powerLaw, std::int32_t valueKind,
                                                                              float heightA, float heightB) const {
  if (m_pSettings == nullptr) {
    return kDefaultParameters;
  }
  CVerticalProfileSpeed profile(m_fHeightTolerance);
  profile.m_Observations = CObservationsByHeight(m_pSettings->m_eColumnSubtype, GetDisplacementHeight());
  for (const CMeasurement& measurement : m_aMeasurements) {
    // More than two observations can match. With a tolerance of 0.5, sensors at 40, 40.3 and 80
    // all count for the pair 40 and 80, and near-equal heights are left to the combining step
    // below.
    if (measurement.HasData() &&
        (CompareWithTolerance(measurement.m_fHeight, heightA, m_fHeightTolerance) == 0 ||
         CompareWithTolerance(measurement.m_fHeight, heightB, m_fHeightTolerance) == 0)) {
      profile.m_Observations.m_aObservations.emplace_back(measurement.m_fHeight, measurement.GetValue(valueKind));
    }
  }
  if (profile.m_Observations.m_aObservations.size() < 2) {
    return kDefaultParameters;
  }
  profile.CombineObservationsAtEqualHeights();
  return powerLaw ? profile.FitPowerLaw() : profile.FitLogLaw();
}

}  // namespace aeolyx_engine_lib
