// The scaling method's run: the expurgated target extrapolated to the
// requested heights, the new columns scaled to the long-term targets, and
// the summary rows of what it made.

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/longterm/lta_stats_package.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/editing/changers/frame/data_frame_changer_import.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/extrapolation/workhorse_vertical_extrapolation.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_targets.h"
#include "engine/editing/modifications/longterm/zk_pathway_inputs.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {

namespace {

// Marks a target that has not been worked out. It is tested with ==, so an override must hold
// exactly this value for a computed target to be filled in.
constexpr float kMissing = -999999.0f;

bool IsOfKind(const CDataColumn& column, EMeasurementType type, EMeasurementSubtype subtype) {
  return column.GetType() == ToCode(type) && column.GetSubtype() == ToCode(subtype);
}

// The turbulence-intensity column a speed links to.
const CDataColumn* GetTurbulenceColumn(const CDataColumn& speed) {
  // Link 6 wins when both are set. The result is null when neither is, and the caller then adds no
  // row for that speed.
  const CDataColumn* linked = speed.GetLinkedColumn(6);
  return linked != nullptr ? linked : speed.GetLinkedColumn(7);
}

// The frame's default filter over the chain, and for a row at 15 m/s whose
// speed the frame holds, that speed between 14.5 and 15.5.
CFilterCriteria MakeRowCriteria(const CDataFrame& frame, const CSegmentChain* chain, const SLTAColumnSummary& row) {
  // The rows' first and second statistics both get their criteria here, so they differ only
  // through the data. The speed window is applied to the speeds the frame holds at the time: a
  // speed that scaling moves from 15.4 to 15.6 counts in the first statistics but not in the
  // second.
  CFilterCriteria criteria(frame);
  if (chain != nullptr) {
    criteria.SetSegmentChain(*chain);
  }
  if (row.m_bAt15) {
    if (const CDataColumn* speed = frame.FindColumnByID(row.m_sLinkedColumn)) {
      criteria.AddDataCriterionBetween(speed->GetTriKey(), kLinkedSpeedLow, kLinkedSpeedHigh, false);
    }
  }
  return criteria;
}

}  // namespace

// Builds the statistics on first use and keeps them. The reference is good only until
// m_pZKLTAStats is reset, which ResetScalingResults and RecalculateScalingTargets do, so don't
// hold it across those calls.
SLongTermAdjustmentStats& CLongTermAdjustment::GetZKLTAStats() {
  if (m_pZKLTAStats == nullptr) {
    CreateZKLTAStats();
  }
  return *m_pZKLTAStats;
}

// The member is set before anything can return early, so a missing target or an invalid reference
// still leaves an object behind. GetZKLTAStats then hands that one out, and nothing is tried again
// until the statistics are reset.
void CLongTermAdjustment::CreateZKLTAStats() {
  utilities::OutputDebugText("Creating ZKLTA stats\n");
  m_pZKLTAStats = std::make_unique<SLongTermAdjustmentStats>();
  SLTAStatsPackage& package = m_pZKLTAStats->m_package;
  if (m_pPathwayInputs != nullptr && m_pPathwayInputs->m_pVerticalExtrapolation != nullptr) {
    package.m_afHeights = m_pPathwayInputs->m_pVerticalExtrapolation->requested_heights;
  }
  const CDataFrame* target = GetDataFrame(TARGET, OWN_FRAME);
  if (target == nullptr) {
    return;
  }
  SUnitConversion toMetres;
  // Heights are requested in the target's own height units but kept in metres, like the column
  // heights below. A request for 100 ft becomes 30.48. If there is no conversion, the numbers stay
  // as entered.
  if (convert_units(target->GetMetadata().m_iHeightUnits, ToCode(EUnit::METRES), toMetres)) {
    for (float& height : package.m_afHeights) {
      height = toMetres.Apply(height);
    }
  }
  if (const CDataColumn* speed = GetColumn(TARGET, OWN_FRAME, ToCode(EMeasurementType::HWS))) {
    package.m_sSpeedColumn = speed->GetID();
    package.m_fSpeedHeight = speed->GetHeightInMetres();
  }
  if (const CDataColumn* temperature = GetColumn(TARGET, OWN_FRAME, ToCode(EMeasurementType::TMP))) {
    package.m_sTemperatureColumn = temperature->GetID();
    package.m_fTemperatureHeight = temperature->GetHeightInMetres();
  }
  // Without a valid reference the package holds heights and columns but no long-term figures.
  if (m_pWorkbook != nullptr &&
      CWorkbookQuery(m_pWorkbook).IsReferenceOptionValid(m_referenceOption, m_sTargetDatasetID)) {
    // The statistics are held while they are filled, so that what fills
    // them finds them.
    CalculateLongTermSpeedStatsByHeight(*m_pZKLTAStats);
    CalculateLongTermTemperatureStatsByHeight(*m_pZKLTAStats);
  }
}

// Returns kMissing when the override is switched off. When it is on but still holds kMissing, the
// computed target is stored in it as well as returned, so this getter can change the settings and
// can trigger the building of the statistics.
float CLongTermAdjustment::GetLTATargetSpeed() {
  if (m_pPathwayInputs == nullptr || !m_pPathwayInputs->m_speedTargetOverride.m_bIsSet) {
    return kMissing;
  }
  COptionalFloat& target = m_pPathwayInputs->m_speedTargetOverride;
  // The value is tested first, so a target the user entered never causes the statistics to be
  // built. An empty key means the speed adjustment was made.
  if (target.m_fValue == kMissing && GetZKLTAStats().m_sNotAdjustedKey.empty()) {
    target.m_fValue = GetPreferredMoMM(GetZKLTAStats().m_package.m_targetLongTermSpeed);
  }
  return target.m_fValue;
}

float CLongTermAdjustment::GetLTATargetTemperature() {
  if (m_pPathwayInputs == nullptr || !m_pPathwayInputs->m_temperatureTargetOverride.m_bIsSet) {
    return kMissing;
  }
  // Works like the speed target but with the temperature's own key, so one of the two can be
  // adjusted without the other. The value goes in through the setter and is read back from the
  // member for the return.
  if (m_pPathwayInputs->m_temperatureTargetOverride.m_fValue == kMissing &&
      GetZKLTAStats().m_sTemperatureNotAdjustedKey.empty()) {
    m_pPathwayInputs->SetTemperatureTargetValue(
        GetPreferredMoMM(GetZKLTAStats().m_package.m_targetLongTermTemperature));
  }
  return m_pPathwayInputs->m_temperatureTargetOverride.m_fValue;
}

// Call this when the inputs to the targets have changed. The statistics are dropped before the
// overrides are normalised and again with the old results, so the targets filled in below come
// from statistics built afresh from the current settings.
void CLongTermAdjustment::RecalculateScalingTargets() {
  m_pZKLTAStats.reset();
  if (m_pPathwayInputs != nullptr) {
    m_pPathwayInputs->NormaliseTargetOverrides();
  }
  ResetScalingResults();
  if (m_pPathwayInputs == nullptr) {
    return;
  }
  // A switched-off override carries the computed target as its value; a
  // switched-on one keeps what the user entered.
  // An adjustment not made has no target to carry: the value stays missing.
  if (m_pPathwayInputs->m_speedTargetOverride.m_fValue == kMissing && GetZKLTAStats().m_sNotAdjustedKey.empty()) {
    m_pPathwayInputs->m_speedTargetOverride.m_fValue =
        GetPreferredMoMM(GetZKLTAStats().m_package.m_targetLongTermSpeed);
  }
  // The switch isn't looked at here, unlike in GetLTATargetTemperature: a value of kMissing is
  // replaced whether the override is on or off.
  if (m_pPathwayInputs->m_temperatureTargetOverride.m_fValue == kMissing &&
      GetZKLTAStats().m_sTemperatureNotAdjustedKey.empty()) {
    m_pPathwayInputs->SetTemperatureTargetValue(
        GetPreferredMoMM(GetZKLTAStats().m_package.m_targetLongTermTemperature));
  }
}

// Drops what a run produced together with the statistics behind it. The selection goes to -1
// because no row is left for it to point at. The expurgated frame is kept, so the next run can
// start from it.
void CLongTermAdjustment::ResetScalingResults() {
  m_pScaledFrame.reset();
  m_pNewColumns.reset();
  m_extrapolationResults.m_iSelectedRow = -1;
  m_extrapolationResults.m_aRows.clear();
  m_extrapolationResults.m_nTimeSteps = 0;
  m_pZKLTAStats.reset();
}

// Gives the heights in metres, in ascending order, with the speed for each at the same index. Both
// lists are cleared first, so a false return leaves them empty rather than holding old values.
bool CLongTermAdjustment::GetLongTermSpeedsAtHeights(std::vector<float>& heights, std::vector<float>& speeds) {
  heights.clear();
  speeds.clear();
  const SLTAStatsPackage& package = GetZKLTAStats().m_package;
  // Height and speed are matched by index alone, so lists of different lengths can't be paired.
  if (!GetZKLTAStats().m_sNotAdjustedKey.empty() || package.m_afHeights.size() != package.m_aSpeedAtHeights.size()) {
    return false;
  }
  std::vector<std::pair<float, float>> pairs;
  for (std::size_t i = 0; i < package.m_afHeights.size(); ++i) {
    pairs.emplace_back(package.m_afHeights[i], GetPreferredMoMM(package.m_aSpeedAtHeights[i]));
  }
  // The pairs keep each speed with its height while sorting: heights 120 and 80 with speeds 8.1
  // and 7.4 come out as 80 and 120 with 7.4 and 8.1.
  std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [height, speed] : pairs) {
    heights.push_back(height);
    speeds.push_back(speed);
  }
  return true;
}

bool CLongTermAdjustment::IsReadyForScaling() const {
  // A switched-on target that holds no number would scale every column to
  // not-a-number.
  const auto holdsNoNumber = [](const COptionalFloat& target) { return target.m_bIsSet && std::isnan(target.m_fValue); };
  // Directions or temperatures of their own are no adjustment: it is the
  // speed that is scaled.
  return CanCreateExpurgatedDataset() && !holdsNoNumber(m_pPathwayInputs->m_speedTargetOverride) &&
         !holdsNoNumber(m_pPathwayInputs->m_temperatureTargetOverride) && m_pPathwayInputs->m_pVerticalExtrapolation != nullptr &&
         !m_pPathwayInputs->m_pVerticalExtrapolation->requested_heights.empty() && GetWhyNotAdjustable().empty();
}

// Makes the scaled frame in a fixed order: copy the expurgated frame, fit the relations,
// extrapolate to the requested heights, take the summary rows, scale, then take the statistics
// again. The return code tells how far it got. m_pPathwayInputs must be set before the call, since
// it is used without a test.
std::int32_t CLongTermAdjustment::RunZKAdjustment() {
  m_pScaledFrame.reset();
  if (m_pPathwayInputs->m_pVerticalExtrapolation == nullptr) {
    return kScalingInvalidSettings;
  }
  // Without a relation the speeds would come out as measured while the
  // figures say no adjustment was made. Refused here, whoever asks.
  if (const std::string why = GetWhyNotAdjustable(); !why.empty()) {
    // Results of an earlier run are cleared as well, so they can't be taken for the outcome of
    // this refused one.
    ResetScalingResults();
    ReportError(why);
    return kScalingNotAdjustable;
  }
  // An expurgated frame that already exists is used as it is; whoever changes what it is made from
  // has to drop it first.
  if (m_pExpurgatedFrame == nullptr) {
    ZKCreateExpurgatedDataset();
    if (m_pExpurgatedFrame == nullptr) {
      return kScalingNothingMade;
    }
  }
  // The one way out for errors: it reports the text and drops the half-made frame, so no partly
  // extrapolated or partly scaled data is left in it.
  const auto fail = [this](const std::string& text) {
    ReportStatus(text);
    m_pScaledFrame.reset();
    return kScalingFailed;
  };
  try {
    m_pNewColumns = std::make_unique<CModResultsNewDataColumns>();
    m_pScaledFrame = std::make_unique<CDataFrame>();
    {
      CDataFrameChangerForImport changer(*m_pScaledFrame);
      // The run works on a copy, so the expurgated frame stays unscaled and can serve the next
      // run. The braces end the changer before the fits start.
      changer.AssignDataFrame(*m_pExpurgatedFrame);
      changer.FillEmptyDatasetIDsInColumnLinks();
      m_pScaledFrame->GetFlagManagerForWriting(changer.WriteKey()).AssignDefaultSpecialPurposeFlags();
    }
    // Every relation the run reads is fitted before it, the directions'
    // too: each fit runs once and is kept.
    if (HasConcurrentData(ToCode(EMeasurementType::HWS))) {
      RunZKHWSAlgorithm();
    }
    if (HasConcurrentData(ToCode(EMeasurementType::WD))) {
      RunDirectionAlgorithm();
    }
    if (HasConcurrentData(ToCode(EMeasurementType::TMP))) {
      RunZKTMPAlgorithm();
    }
    CWorkhorseVerticalExtrapolation workhorse(GetReceiver(), "syn");
    // The new columns go into the scaled frame and their IDs into m_pNewColumns. The steps after
    // this find the columns through those IDs.
    const std::int32_t extrapolated = workhorse.VerticalExtrapolationProcess(
        *m_pScaledFrame, *m_pPathwayInputs->m_pVerticalExtrapolation, *m_pNewColumns);
    if (extrapolated == CWorkhorseVerticalExtrapolation::CANCELLED) {
      // A cancelled extrapolation holds only some of the columns: nothing
      // of it is scaled or offered. The workhorse reported the cancel.
      m_pScaledFrame.reset();
      return kScalingNothingMade;
    }
    // Must come before the scaling: it creates the rows and fills m_stats with the figures of the
    // unscaled columns.
    CreateExtrapolationResults();
    if (extrapolated == CWorkhorseVerticalExtrapolation::DONE && !HasSpeedAtEveryHeight()) {
      // Directions and temperatures alone are no scaled dataset: nothing of
      // it is offered for export.
      ReportStatus("Aeolyte could not synthesize a wind speed at every extrapolation height: choose the anemometers "
                   "to calculate shear from on the Extrapolation page.");
      m_pScaledFrame.reset();
      return kScalingNothingMade;
    }
    CModResultsBeforeAndAfter beforeAndAfter;
    const SLongTermAdjustmentStats& stats = GetZKLTAStats();
    // A cancel during the scaling counts as not scaled, even if the scaling itself reported
    // success.
    const bool scaled = ScaleNewColumnsToLongTermTargets(stats, *m_pNewColumns, *m_pScaledFrame, beforeAndAfter,
                                                         GetReceiver()) &&
                        !IsCancelled();
    // Fills m_secondStats of the same rows, so each row shows its column before and after the
    // scaling.
    RecalculateExtrapolationResultStats();
    // An outcome that is neither done nor cancelled still gets its rows and statistics, but is
    // reported as nothing made.
    if (extrapolated != CWorkhorseVerticalExtrapolation::DONE) {
      return kScalingNothingMade;
    }
    return scaled ? kScalingDone : kScalingNotScaled;
  } catch (const std::runtime_error& error) {
    // This handler comes first because it can add the error's own text; the one below catches what
    // is left, where no text is at hand.
    return fail(std::string("Aeolyte encountered an error while extrapolating/scaling data:\n\n") + error.what());
  } catch (...) {
    return fail("Aeolyte encountered an error while extrapolating/scaling data");
  }
}

// Compares the number of new mean speed columns with the number of requested heights: two such
// columns for three heights give false. When no speeds were asked for there is nothing to miss, so
// the answer is true.
bool CLongTermAdjustment::HasSpeedAtEveryHeight() const {
  const CModSettingsVerticalExtrapolation& settings = *m_pPathwayInputs->m_pVerticalExtrapolation;
  if (!settings.synthesize_speed_data) {
    return true;
  }
  const std::size_t speeds = static_cast<std::size_t>(
      std::count_if(m_pNewColumns->m_aResults.begin(), m_pNewColumns->m_aResults.end(), [this](const auto& result) {
        const CDataColumn* column = m_pScaledFrame->FindColumnByID(result.m_idColumn);
        return column != nullptr && IsOfKind(*column, EMeasurementType::HWS, EMeasurementSubtype::MEAN);
      }));
  return speeds == settings.requested_heights.size();
}

// Collects the candidate rows first and fills in their figures afterwards, so the order of the add
// calls is the order of the rows. They are grouped by kind, not by height: all mean speeds, then
// their standard deviations, and so on.
void CLongTermAdjustment::CreateExtrapolationResults() {
  if (m_pScaledFrame == nullptr || m_pNewColumns == nullptr) {
    return;
  }
  const CDataFrame& frame = *m_pScaledFrame;
  std::vector<const CDataColumn*> columns;
  for (const auto& result : m_pNewColumns->m_aResults) {
    // A result whose column the frame doesn't hold is left out.
    if (const CDataColumn* column = frame.FindColumnByID(result.m_idColumn)) {
      columns.push_back(column);
    }
  }
  std::vector<SLTAColumnSummary> candidates;
  const auto addOfKind = [&](EMeasurementType type, EMeasurementSubtype subtype) {
    for (const CDataColumn* column : columns) {
      if (IsOfKind(*column, type, subtype)) {
        candidates.emplace_back(column->GetID());
      }
    }
  };
  // Starts from the mean speeds rather than the turbulence columns, because the row has to carry
  // the speed's ID: MakeRowCriteria filters on that speed for the 15 m/s rows. Run twice, it gives
  // one row over all speeds and one at 15 m/s for each linked column.
  const auto addTurbulence = [&](bool at15) {
    for (const CDataColumn* column : columns) {
      if (!IsOfKind(*column, EMeasurementType::HWS, EMeasurementSubtype::MEAN)) {
        continue;
      }
      if (const CDataColumn* turbulence = GetTurbulenceColumn(*column)) {
        candidates.emplace_back(turbulence->GetID(), column->GetID());
        candidates.back().m_bAt15 = at15;
      }
    }
  };
  addOfKind(EMeasurementType::HWS, EMeasurementSubtype::MEAN);
  addOfKind(EMeasurementType::HWS, EMeasurementSubtype::SD);
  addTurbulence(false);
  addTurbulence(true);
  addOfKind(EMeasurementType::WD, EMeasurementSubtype::MEAN);
  addOfKind(EMeasurementType::TMP, EMeasurementSubtype::MEAN);

  m_extrapolationResults.m_nTimeSteps = static_cast<std::uint64_t>(frame.GetNumberOfTimeSteps());
  m_extrapolationResults.m_aRows.clear();
  // Limits the statistics to the concurrent period. It may be null, and the rows then use the
  // frame's default filter alone.
  const CSegmentChain* chain = GetZKLTAStats().m_pConcurrentChain.get();
  for (SLTAColumnSummary& row : candidates) {
    const CDataColumn* column = frame.FindColumnByID(row.m_sColumn);
    if (column == nullptr) {
      continue;
    }
    row.m_sLabel = column->GetLabel(false) + (row.m_bAt15 ? " @ 15 m/s" : "");
    row.m_sUnits = column->GetUnitsText();
    row.m_bIsSpeedMean = IsOfKind(*column, EMeasurementType::HWS, EMeasurementSubtype::MEAN);
    row.m_bIsSpeedOrTemperatureMean =
        row.m_bIsSpeedMean || IsOfKind(*column, EMeasurementType::TMP, EMeasurementSubtype::MEAN);
    row.m_stats = frame.GetSpy().GetColumnStats(column->GetID(), MakeRowCriteria(frame, chain, row), row.m_bIsSpeedMean);
    row.m_iPreferredUnits = column->GetPreferredUnits();
    // Only mean columns get the colour of their measurement type; the rest are white.
    row.m_uColor = column->GetSubtype() == ToCode(EMeasurementSubtype::MEAN)
                       ? GetMeasurementTypeColor(static_cast<EMeasurementType>(column->GetType()))
                       : 0xFFFFFFu;
    m_extrapolationResults.m_aRows.push_back(std::move(row));
  }
}

// Expects the rows CreateExtrapolationResults made and changes only their second statistics. Rows
// whose frame has been dropped keep what they have.
void CLongTermAdjustment::RecalculateExtrapolationResultStats() {
  if (m_pScaledFrame == nullptr) {
    return;
  }
  const CDataFrame& frame = *m_pScaledFrame;
  const CSegmentChain* chain = GetZKLTAStats().m_pConcurrentChain.get();
  for (SLTAColumnSummary& row : m_extrapolationResults.m_aRows) {
    row.m_secondStats =
        frame.GetSpy().GetColumnStats(row.m_sColumn, MakeRowCriteria(frame, chain, row), row.m_bIsSpeedMean);
  }
}

// Returns a default profile when the target, the extrapolation settings or a first layer is
// missing, so the caller always gets an object.
CVizadivaWindShearProfile CLongTermAdjustment::GetWindShearProfile() const {
  CVizadivaWindShearProfile profile;
  const CDataFrame* target = GetDataFrame(TARGET, OWN_FRAME);
  if (m_pPathwayInputs == nullptr || target == nullptr || m_pPathwayInputs->m_pVerticalExtrapolation == nullptr ||
      m_pPathwayInputs->m_pVerticalExtrapolation->speed_settings.layers.empty()) {
    return profile;
  }
  CVizadivaSettingsWindShear settings(*target, 1, false);
  // Only the first layer's columns are used. They are stored without their dataset, so the
  // target's ID is supplied to make full keys.
  settings.m_akColumnsFromWhichToCalculate =
      MakeTriKeys(m_pPathwayInputs->m_pVerticalExtrapolation->speed_settings.layers.front().columns_from_which_to_calculate,
                  target->GetDatasetID());
  profile.Generate(*target, settings.GetColumnsWithSelection(*target), settings);
  return profile;
}

}  // namespace aeolyx_engine_lib
