// The tower-distortion settings and calculations read from a data frame:
// the columns they start from, and the series of the three columns of a
// pair or of the control comparison on the steps the frame's filters give.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/vizadiva_data_column_comparison.h"
#include "engine/editing/modifications/corrections/annex_s_settings.h"
#include "engine/editing/modifications/corrections/dewi_settings.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The frame's default filter, within the period when it is set.
CFilterCriteria BaseFilter(const CDataFrame& frame, const COptionalDateRange& period) {
  // An unset period leaves the frame's default criteria as they are, so the whole frame counts.
  CFilterCriteria filter(frame);
  if (period.IsSet()) {
    CFilterCriterionTime::CDateRangeFilter& dates = filter.GetTimeCriterionForChange().m_dateRangeFilter;
    dates.m_iDateMode = CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
    dates.SetDateRange(period.GetRange());
  }
  return filter;
}

// The steps of the chain, as indices into a frame of `count` steps.
template <typename TVisit>
void ForEachStep(const CSegmentChain& chain, std::size_t count, TVisit visit) {
  // Segments include their last step: one from 10 to 12 visits 10, 11 and 12, and with a count of
  // 11 only 10. A negative first index is raised to 0 before the cast to size_t, where it would
  // otherwise wrap to a huge number.
  for (const CSegment& segment : chain.GetSegments()) {
    for (std::int64_t i = std::max<std::int64_t>(segment.m_iFirst, 0);
         i <= segment.m_iLast && static_cast<std::size_t>(i) < count; ++i) {
      visit(static_cast<std::size_t>(i));
    }
  }
}

// The column's values where the chain holds a step; missing elsewhere.
void CopyOnSteps(const CDataColumn& column, const CSegmentChain& chain, std::vector<float>& into) {
  // Steps off the chain are not written at all. They read as missing only because MissingSeries
  // filled the vector first, and calls with different chains on one vector therefore add up to the
  // union of their steps.
  const std::vector<float>& values = column.GetValues();
  ForEachStep(chain, std::min(into.size(), values.size()), [&](std::size_t i) { into[i] = values[i]; });
}

// The columns of the IDs, each into its pointer; false when one is missing.
bool FindColumns(const CDataFrame& frame, std::initializer_list<std::string> ids,
                 std::initializer_list<const CDataColumn**> into) {
  // Both lists must have the same order, and there must be at least as many pointers as IDs,
  // because the target is advanced without a check of its own. On false, the pointers after the
  // missing column keep their old value.
  auto target = into.begin();
  for (const std::string& id : ids) {
    **target = frame.FindColumnByID(id);
    if (**target == nullptr) {
      return false;
    }
    ++target;
  }
  return true;
}

// A calculation that has not run yet, reset, and its columns found;
// false, changing nothing, once it has run, and false for a missing column.
template <typename TCalculations>
bool StartCalculation(TCalculations& calculations, const CDataFrame& frame, std::initializer_list<std::string> ids,
                      std::initializer_list<const CDataColumn**> into) {
  // False has two meanings here, so a caller can't tell finished results from a missing column
  // without asking IsCalculated. The reset comes before the lookup, which means a missing column
  // leaves the calculations empty, not with old results.
  if (calculations.IsCalculated()) {
    return false;
  }
  calculations.Reset();
  return FindColumns(frame, ids, into);
}

// A series of the three columns with every step missing.
template <typename TSeries>
TSeries MissingSeries(std::size_t count) {
  TSeries series;
  series.m_afPrimary.assign(count, MissingValue);
  series.m_afControl.assign(count, MissingValue);
  series.m_afDirection.assign(count, MissingValue);
  return series;
}

}  // namespace

// Builds three step sets, merges them into one series with a shaded mark per step, and hands that
// to the overload that does the fit. The comparisons by sector are generated only after the fit
// succeeds. A second call returns false until Reset is called.
bool CAnnexSCalculations::Calculate(const CDataFrame& frame, const std::string& primaryID,
                                    const std::string& controlID, const std::string& directionID,
                                    const COptionalDateRange& period) {
  const CDataColumn* primary = nullptr;
  const CDataColumn* control = nullptr;
  const CDataColumn* direction = nullptr;
  if (!StartCalculation(*this, frame, {primaryID, controlID, directionID}, {&primary, &control, &direction})) {
    return false;
  }
  const CFilterCriteria base = BaseFilter(frame, period);
  // Needs only the two anemometers, so a step whose direction is missing stays in this chain and
  // is dropped from the unshaded one below.
  const CSegmentChain common = GetFilteredSegmentChain(frame, {primaryID, controlID}, base);
  CSegmentChain unshaded = common;
  unshaded.And(GetFilteredSegmentChain(frame, {directionID}, base));
  // The steps a sensor carries the tower-shading flag at, with all three
  // columns holding a value there.
  const std::string shadingID = frame.GetFlagManager().GetSpecialPurposeFlagIDs().m_idTowerShading;
  // Takes the union over both anemometers, so a flag on either one makes the step shaded. A sensor
  // that has no chain for the flag adds nothing.
  CSegmentChain shaded(frame);
  for (const CDataColumn* sensor : {primary, control}) {
    if (const CSegmentChain* flagged = sensor->GetFlaggedSegments().FindChain(shadingID)) {
      shaded.Or(*flagged);
    }
  }
  // A copy of the base criteria that also lets flagged steps through. With the base criteria
  // alone, the steps just collected would be filtered out again by the And that follows.
  CFilterCriteria withShading(base);
  withShading.m_flagCriterion.IncludeFlag(shadingID);
  shaded.And(GetFilteredSegmentChain(frame, {primaryID, controlID}, withShading));
  // The direction is filtered with the base criteria, not with the flag included, so a step those
  // criteria reject for the vane stays out of the shaded set.
  shaded.And(GetFilteredSegmentChain(frame, {directionID}, base));

  const auto count = static_cast<std::size_t>(frame.GetNumberOfTimeSteps());
  SAnnexSSeries series = MissingSeries<SAnnexSSeries>(count);
  series.m_abShaded.assign(count, 0);
  // Common and shaded steps go into the same vectors, and m_abShaded tells them apart later. With
  // 3000 steps, no control at step 6 and a flag on 10 to 12, common gives 2996 values and shaded
  // another 3.
  for (const CSegmentChain& chain : {common, shaded}) {
    CopyOnSteps(*primary, chain, series.m_afPrimary);
    CopyOnSteps(*control, chain, series.m_afControl);
  }
  // Copied on the unshaded chain and not on the common one, so that a common step with no usable
  // direction keeps the missing value. If step 5 of the 3000 has no direction, 2995 unshaded and 3
  // shaded directions are filled.
  CopyOnSteps(*direction, unshaded, series.m_afDirection);
  CopyOnSteps(*direction, shaded, series.m_afDirection);
  ForEachStep(shaded, count, [&series](std::size_t i) { series.m_abShaded[i] = 1; });
  // A common step without a direction still takes part in the regression.
  if (!Calculate(series)) {
    return false;
  }
  CVizadivaSettingsDataColumnComparison comparison;
  comparison.m_kFirstColumn = TriKey("", "", primaryID);
  comparison.m_kSecondColumn = TriKey("", "", controlID);
  comparison.m_kDirectionColumn = TriKey("", "", directionID);
  // The sector comparisons count shaded steps as well, unlike the regression. Both are generated
  // from the same settings, so their bins rest on the same steps.
  comparison.m_Criteria = withShading;
  m_RatioBySector.Generate(frame, comparison);
  m_DifferenceBySector.Generate(frame, comparison);
  return true;
}

// Uses a single set of steps, those with all three columns present, and lets tower-shaded steps in
// for the vane as well as for the anemometers. No step is marked as shaded, unlike in the Annex S
// series.
bool CDEWICalculations::Calculate(const CDataFrame& frame, const std::string& primaryID,
                                  const std::string& controlID, const std::string& directionID,
                                  float minimumControlSpeed, const COptionalDateRange& period) {
  const CDataColumn* primary = nullptr;
  const CDataColumn* control = nullptr;
  const CDataColumn* direction = nullptr;
  if (!StartCalculation(*this, frame, {primaryID, controlID, directionID}, {&primary, &control, &direction})) {
    return false;
  }
  CFilterCriteria filter = BaseFilter(frame, period);
  filter.m_flagCriterion.IncludeFlag(frame.GetFlagManager().GetSpecialPurposeFlagIDs().m_idTowerShading);
  CSegmentChain steps = GetFilteredSegmentChain(frame, {primaryID, controlID}, filter);
  steps.And(GetFilteredSegmentChain(frame, {directionID}, filter));
  SDEWISeries series = MissingSeries<SDEWISeries>(static_cast<std::size_t>(frame.GetNumberOfTimeSteps()));
  CopyOnSteps(*primary, steps, series.m_afPrimary);
  CopyOnSteps(*control, steps, series.m_afControl);
  CopyOnSteps(*direction, steps, series.m_afDirection);
  // The minimum arrives in metres per second but is compared with raw column values, so it is
  // converted to the units of the frame's speed columns: 2.5 becomes 9 when they are in km/h. With
  // a unit code of 0 there is nothing to convert to, and the number is used unchanged.
  const SUnits speedUnits =
      frame.GetSpy().GetUnitsOfFirstColumnOfQuantity(GetQuantityOfColumnType(ToCode(EMeasurementType::HWS)));
  series.m_fMinimumControlSpeed =
      speedUnits.m_iUnits != 0
          ? utilities::ConvertUnitsOfValue(minimumControlSpeed, ToCode(EUnit::METRES_PER_SECOND), speedUnits.m_iUnits)
          : minimumControlSpeed;
  return Calculate(series);
}

// Rebuilds the list from nothing, so the previous pairs are lost together with their calculations
// and their selection.
void CAnnexSSettings::InitialisePairs(const CDataFrame& frame) {
  m_aPairs.clear();
  m_bIncludeShadedData = false;
  for (const auto& [first, second] :
       frame.GetSpy().GetSpeedColumnPairsAtSameHeight(frame.GetMetadata().m_fColocationThreshold)) {
    // The vane is looked up for the first anemometer only and serves both. A pair without one is
    // skipped before it is added, so each pair stored here has a direction column.
    const CDataColumn* vane = frame.GetSpy().FindDirectionColumnForColumn(first);
    if (vane == nullptr) {
      continue;
    }
    CAnnexSAnemometerPairSettingsAndCalculations& pair = m_aPairs.emplace_back();
    pair.m_idPrimaryAnemometer = first;
    pair.m_idControlAnemometer = second;
    pair.m_idDirectionColumn = vane->GetID();
  }
}

bool CAnnexSSettings::Calculate(const CDataFrame& frame, const COptionalDateRange& period) {
  bool corrected = false;
  bool allImprove = true;
  for (CAnnexSAnemometerPairSettingsAndCalculations& pair : m_aPairs) {
    CAnnexSCalculations& calculations = pair.m_Calculations;
    // The result is ignored on purpose: false is also what a pair returns when its earlier results
    // still stand, and those are used below.
    calculations.Calculate(frame, pair.m_idPrimaryAnemometer, pair.m_idControlAnemometer, pair.m_idDirectionColumn,
                           period);
    // The call stands to the left of || so that it runs for each pair; the other way round, the
    // first success would skip the pairs after it.
    corrected = calculations.CalculateCorrectedResiduals() || corrected;
    allImprove = allImprove && calculations.Improves();
  }
  // The first run selects all pairs or none: if one of two pairs does not improve, neither is
  // selected. Later runs leave the flags alone, which keeps a choice made in between.
  if (!m_bPairsSelected) {
    for (CAnnexSAnemometerPairSettingsAndCalculations& pair : m_aPairs) {
      pair.m_bCorrectThisPair = allImprove;
    }
    m_bPairsSelected = true;
  }
  return corrected;
}

// Gives one height per selected pair, the mean of the sensors that are found: 80 and 79 give 79.5,
// and a lone 80 gives 80. The result is sorted, so its positions do not match those of the pairs.
std::vector<float> CAnnexSSettings::GetSelectedPairHeights(const CDataFrame& frame) const {
  std::vector<float> heights;
  for (const CAnnexSAnemometerPairSettingsAndCalculations& pair : GetSelectedPairs()) {
    float sum = 0.0f;
    int found = 0;
    for (const std::string& id : {pair.m_idPrimaryAnemometer, pair.m_idControlAnemometer}) {
      if (const CDataColumn* column = frame.FindColumnByID(id)) {
        sum += column->GetHeightInMetres();
        ++found;
      }
    }
    // A pair with neither column found still adds an entry, 0, which also avoids a division by
    // zero.
    heights.push_back(found > 0 ? sum / static_cast<float>(found) : 0.0f);
  }
  std::sort(heights.begin(), heights.end());
  return heights;
}

// Returns true when there is something to report, not when the mounting is right. It stops at the
// first such pair, and the message is left untouched when the result is false.
bool CAnnexSSettings::CheckMounting(const CDataFrame& frame, std::string& message) const {
  // Separations at and above this count as opposite.
  constexpr float kLeastSeparation = 175.0f;
  // The orientation comes from the last calibration event. A missing column or one without events
  // counts as 0 degrees.
  const auto boom = [&frame](const std::string& id) {
    const CDataColumn* column = frame.FindColumnByID(id);
    const CEventSequence<CCalibrationEvent> events =
        column != nullptr ? column->GetCalibrationEvents() : CEventSequence<CCalibrationEvent>();
    return events.IsEmpty() ? 0.0f : events.GetLastEvent().m_fBoomOrientation;
  };
  for (const CAnnexSAnemometerPairSettingsAndCalculations& pair : GetSelectedPairs()) {
    // Shifting by 180 before normalising and back afterwards folds the difference into 0 to 180,
    // whichever way round it is taken. For booms at 300 and 100: 100 - 300 + 180 is -20,
    // normalised 340, less 180 gives 160.
    const float separation = std::fabs(
        utilities::NormalizeDirection(boom(pair.m_idControlAnemometer) - boom(pair.m_idPrimaryAnemometer) + 180.0f) -
        180.0f);
    // Booms at 10 and 184.9 are 174.9 apart and are reported; at 10 and 185 they are exactly 175
    // apart and pass.
    if (separation < kLeastSeparation) {
      // Aims at about three significant digits without needless zeros, so 174.9 keeps its decimal
      // and 160 shows none. The difference is held at 0 or more before the cast, since a negative
      // number would become a huge unsigned one.
      const unsigned decimals = std::min(
          12u, utilities::GetDecimalPlacesNeeded(
                   separation, static_cast<unsigned>(std::max(0, 3 - utilities::GetOrderOfMagnitude(separation)))));
      message = "This procedure applies to sensors mounted 180\u00b0 apart, but '" +
                frame.GetSpy().GetColumnName(pair.m_idPrimaryAnemometer, 0) + "' is mounted " +
                utilities::FloatToString(separation, utilities::FLOAT_TEXT_FIXED_DECIMALS,
                                         static_cast<int>(decimals), true) +
                "\u00b0 from its control sensor.";
      return true;
    }
  }
  return false;
}

// Lists each sensor followed by its linked statistics, pair by pair. Repeats are kept: a sensor
// that serves in two pairs appears twice, with its statistics both times.
std::vector<std::string> CAnnexSSettings::GetColumnsToCorrect(const std::vector<const CDataColumn*>& columns) const {
  std::vector<std::string> ids;
  const auto add = [&columns, &ids](const std::string& id) {
    // The ID goes in before the lookup, so a sensor that is not among the given columns is still
    // listed, only without statistics.
    ids.push_back(id);
    const auto found =
        std::find_if(columns.begin(), columns.end(), [&id](const CDataColumn* column) { return column->GetID() == id; });
    if (found != columns.end()) {
      for (const CDataColumn* statistic : (*found)->GetLinkedColumns(LINK_TO_STATISTIC)) {
        ids.push_back(statistic->GetID());
      }
    }
  };
  for (const CAnnexSAnemometerPairSettingsAndCalculations& pair : GetSelectedPairs()) {
    add(pair.m_idPrimaryAnemometer);
    add(pair.m_idControlAnemometer);
  }
  return ids;
}

// Clears the IDs and the sector first, so nothing from an earlier frame remains when no column
// fits. The minimum control speed is not touched and keeps the value set before.
void CDEWISettings::InitialiseFromDataFrame(const CDataFrame& frame) {
  m_idPrimaryAnemometer.clear();
  m_idControlAnemometer.clear();
  m_idDirectionColumn.clear();
  m_fShadedSectorStart = -1.0f;
  m_fShadedSectorEnd = -1.0f;
  const STypeSubtypeKey meanSpeed{ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN)};
  // The primary is the highest visible measured anemometer; the control the
  // highest other visible one, measured or calculated.
  if (const CDataColumn* primary = frame.FindFirstColumn(CColumnExpression(
          "", meanSpeed, EColumnVisibilityFilter::VISIBLE, EColumnOriginFilter::STATIC,
          EColumnSortOrder::HEIGHT_DESCENDING))) {
    m_idPrimaryAnemometer = primary->GetID();
    if (const CDataColumn* vane = frame.GetSpy().FindDirectionColumnForColumn(m_idPrimaryAnemometer)) {
      m_idDirectionColumn = vane->GetID();
    }
  }
  // Has to come after the primary is chosen, because the control is picked as the highest column
  // that is not the primary.
  ChooseControlAnemometer(frame);
}

// Can also be called alone after the primary has been changed, to pick a new control. The control
// stays empty when no other visible speed column exists.
void CDEWISettings::ChooseControlAnemometer(const CDataFrame& frame) {
  m_idControlAnemometer.clear();
  const STypeSubtypeKey meanSpeed{ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN)};
  for (const CDataColumn* column :
       frame.FindColumns(CColumnExpression("", meanSpeed, EColumnVisibilityFilter::VISIBLE, EColumnOriginFilter::ANY,
                                           EColumnSortOrder::HEIGHT_DESCENDING))) {
    // The columns arrive from highest to lowest, so the first one that is not the primary wins.
    // With a calculated column at 90 m and a measured one at 60 m, the primary is the 60 m one and
    // the control the 90 m one.
    if (column->GetID() != m_idPrimaryAnemometer) {
      m_idControlAnemometer = column->GetID();
      break;
    }
  }
}

bool CDEWISettings::Calculate(const CDataFrame& frame, const COptionalDateRange& period) {
  // The result is not checked, since false also stands for results that are already there.
  m_Calculations.Calculate(frame, m_idPrimaryAnemometer, m_idControlAnemometer, m_idDirectionColumn,
                           m_fMinimumControlSpeed, period);
  // The sector edges are handed over to be filled in as well as read: starting from -1, they come
  // back as the detected wedge. This must happen before the corrected ratios, which depend on the
  // calculator made here.
  const CDEWICorrectionCalculator calculator = m_Calculations.MakeCalculator(m_fShadedSectorStart, m_fShadedSectorEnd);
  return m_Calculations.CalculateCorrectedRatios(calculator);
}

}  // namespace aeolyx_engine_lib
