/*
 * Builds one TI entry per speed sensor of a dataset and fits a power law of mean TI over height.
 * Generate first pairs each speed key with the time steps that pass the filter, either one common
 * chain or one chain per sensor, then optionally narrows them to the 15 m/s band and computes a
 * bin from the TI values that remain. FitTIProfile works on the finished entries, and
 * EvaluateTIProfile reads only the stored fit, so both depend on Generate having run.
 */
#include "engine/analysis/statistics/turbulence/turbulence_by_height.h"

#include <cmath>
#include <utility>

#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_metadata.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr float kBandLowMPS = 14.5f;
constexpr float kBandHighMPS = 15.5f;

// Null both for an unknown dataset and for one without a frame, so callers need a single check.
const CDataFrame* CurrentFrame(const CWorkbook& workbook, const std::string& datasetID) {
  CDataset* dataset = workbook.GetDataset(datasetID);
  return dataset != nullptr ? dataset->GetDataFrame("") : nullptr;
}

}  // namespace

CVizadivaTurbulenceByHeight::~CVizadivaTurbulenceByHeight() = default;

bool CVizadivaTurbulenceByHeight::Generate(const CWorkbook& workbook, const CVizadivaSettingsTurbulence& settings,
                                           const std::string& filterDescription) {
  // Runs before the frame check, so it takes effect even when the method returns false, whereas
  // the entries and the fit are still those of the previous run.
  Prepare(settings, filterDescription);
  const CDataFrame* frame = CurrentFrame(workbook, settings.m_idDataset);
  if (frame == nullptr) {
    return false;
  }
  m_aEntries.clear();
  const auto receiver = GetReceiver();

  std::vector<std::pair<TriKey, CSegmentChain>> pairs;
  // The common chain is computed once and shared by all speed keys. A key without a TI column is
  // paired here too and dropped in the loop below; the other branch leaves it out at once.
  if (settings.m_FilterCriteria.m_concurrency.m_iMode == CConcurrencyRequirement::WITHIN_DATASETS) {
    const CFilterCriteria filter = settings.BuildCriteriaForKeys(workbook, settings.m_akSpeedColumns);
    const std::vector<TriKey> keys = CWorkbookQuery(&workbook).GetKeysWithPartnerColumns(settings.m_akSpeedColumns);
    const CSegmentChain common = GetFilteredSegmentChainForKeys(workbook, keys, filter, receiver);
    for (const TriKey& key : settings.m_akSpeedColumns) {
      pairs.emplace_back(key, common);
    }
  } else {
    for (const TriKey& key : settings.m_akSpeedColumns) {
      const CDataColumn* speed = workbook.GetDataColumn(key);
      const CDataColumn* ti = speed != nullptr ? FindTIColumn(*speed) : nullptr;
      if (ti != nullptr) {
        const CFilterCriteria filter = settings.BuildCriteriaForKeys(workbook, {key});
        // The criteria are built for the speed key, but the chain is taken over the TI column.
        pairs.emplace_back(key, GetFilteredSegmentChainForKeys(workbook, {ti->GetTriKey()}, filter, receiver));
      }
    }
  }

  const std::int32_t metresPerSecond = ToCode(EUnit::METRES_PER_SECOND);
  for (const auto& [key, chain] : pairs) {
    const CDataColumn* speed = frame->FindColumnByTriKey(key);
    const CDataColumn* ti = speed != nullptr ? FindTIColumn(*speed) : nullptr;
    if (ti == nullptr) {
      continue;
    }
    const std::int32_t decimals = ti->GetPreferredUnits();
    // A negative setting means 3 decimals. The member is shared by the whole unit, so the last
    // sensor with a TI column decides it.
    m_iTIDecimals = decimals < 0 ? 3 : decimals;
    CSegmentChain steps = chain;
    if (settings.m_bOnly15MpsBin) {
      // The band in the sensor's own units: another speed column of the
      // frame may be in other units.
      const std::int32_t units = speed->GetUnits().m_iUnits;
      // Starting from the sensor's chain keeps the filter in force: the band can only remove
      // steps. For a sensor in knots the limits become about 28.19 and 30.13.
      CFilterCriteria inBand(chain);
      inBand.AddDataCriterionBetween(key, utilities::ConvertUnitsOfValue(kBandLowMPS, metresPerSecond, units),
                                     utilities::ConvertUnitsOfValue(kBandHighMPS, metresPerSecond, units), false);
      steps = GetFilteredSegmentChainForKeys(workbook, {key}, inBand, receiver);
    }
    STurbulenceAtHeight entry;
    entry.m_kSpeedColumn = key;
    entry.m_sLabel = speed->GetLabel(false);
    entry.m_fHeightInMetres = speed->GetHeightInMetres();
    entry.m_Bin.Compute(GetTIValues(workbook, *ti, steps));
    // Sensors without values are dropped, so an entry's index can differ from the index of its key
    // in the settings; match entries by m_kSpeedColumn.
    if (entry.m_Bin.m_nCount > 0) {
      m_aEntries.push_back(std::move(entry));
    }
  }
  FitTIProfile(workbook);
  return true;
}

std::vector<float> CVizadivaTurbulenceByHeight::GetHeights() const {
  std::vector<float> heights;
  heights.reserve(m_aEntries.size());
  for (const STurbulenceAtHeight& entry : m_aEntries) {
    heights.push_back(entry.m_fHeightInMetres);
  }
  return heights;
}

bool CVizadivaTurbulenceByHeight::FitTIProfile(const CWorkbook& workbook) {
  // Reset first, so that each early return leaves an invalid fit and not that of earlier entries.
  m_TIProfileFit = CShearParametersSpeed();
  const CDataFrame* frame = m_pSettings != nullptr ? CurrentFrame(workbook, m_pSettings->m_idDataset) : nullptr;
  if (frame == nullptr || m_aEntries.size() < 2) {
    return false;
  }
  CVerticalProfileSpeed profile(frame->GetMetadata().m_fColocationThreshold);
  profile.m_Observations = CObservationsByHeight(GetHeights(), GetMeanTIs(), 0.0f);
  // The count of two was checked before this merge, so two entries at one height get this far.
  // True therefore means only that a fit was tried; m_bValid tells whether it can be used.
  profile.CombineObservationsAtEqualHeights();
  m_TIProfileFit = profile.FitPowerLaw();
  m_TIProfileFit.m_iTimeSteps = 0;
  return true;
}

float CVizadivaTurbulenceByHeight::EvaluateTIProfile(float heightInMetres) const {
  const CShearParametersSpeed& fit = m_TIProfileFit;
  if (!fit.m_bValid || (fit.m_fParameter < 0.0f && heightInMetres <= fit.m_fDisplacementHeight)) {
    return 0.0f;
  }
  // With the coefficient 3.3752, exponent -0.7407 and no displacement, 50 m gives 3.3752 x 0.05516
  // = 0.186.
  const float power = std::pow(heightInMetres - fit.m_fDisplacementHeight, fit.m_fParameter);
  // Besides infinity, this turns away the NaN of a negative base with a fractional exponent and
  // the 0 of a zero base with a positive one.
  return std::isnormal(power) ? fit.m_fCoefficient * power : 0.0f;
}

}  // namespace aeolyx_engine_lib
