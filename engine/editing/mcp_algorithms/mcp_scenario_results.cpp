/*
 * Turns one scenario's predicted speeds into errors, predicted power and statistics.
 * PreparePredictions lays out four columns on the target's time grid; once the predicted speeds
 * are filled in, the error and power methods write the other columns, and the statistics methods
 * read them. Each stage selects its steps by the valid values the stage before it wrote, so the
 * order matters. The breakdowns by month, hour and direction sector all pass through
 * CalculateDivided, which cuts the steps with an error into one element per chain.
 */
#include "engine/editing/mcp_algorithms/mcp_scenario_results.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/filters/filter_criterion_time.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/turbines/turbine_properties.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {

namespace {


// The values of the column at the chain's steps, missing ones left out.
std::vector<float> ValuesAt(const CDataColumn& column, const CSegmentChain& chain) {
  // Lists taken from two columns over the same chain pair up only if neither column has a gap in
  // it. The callers ensure this by using chains of the steps that have an error.
  return column.GetValues(chain, false);
}

// The chain's steps marked on the grid of the marks, as And with the chain
// of the marked steps keeps them, in one pass over the chain; false, with
// the chain unchanged, for a grid the marks' grid does not share.
bool KeepMarkedSteps(CSegmentChain& chain, const std::vector<bool>& marked, const ITimeContext& grid) {
  // Without compatible grids an index on one has no counterpart on the other, so no offset could
  // be applied.
  if (!date_time_functions::AreTimeContextsCompatible(chain, grid)) {
    return false;
  }
  // Added to an index of the chain, the offset gives the index into the marks: with an offset of
  // 3, step 0 of the chain is mark 3. Steps that land outside the marks count as unmarked.
  const std::int64_t offset = date_time_functions::GetTimeStepOffset(chain, grid);
  const auto size = static_cast<std::int64_t>(marked.size());
  const auto isMarked = [&](std::int64_t i) {
    const std::int64_t at = i + offset;
    return at >= 0 && at < size && marked[static_cast<std::size_t>(at)];
  };
  // Starting from a copy gives the result the time context of the chain; only the segments are to
  // be built anew.
  CSegmentChain kept(chain);
  kept.Clear();
  for (const CSegment& segment : chain.GetSegments()) {
    for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i) {
      if (!isMarked(i)) {
        continue;
      }
      // Extends the run as far as the marks and the segment allow, so that neighbouring steps form
      // one segment. With marks at 1, 2 and 4, a segment 0 to 5 becomes 1 to 2 and 4 to 4.
      std::int64_t last = i;
      while (last < segment.m_iLast && isMarked(last + 1)) {
        ++last;
      }
      kept.AppendSegment(CSegment(i, last));
      // The loop's own increment then moves on to the step after the run, so no step is appended
      // twice.
      i = last;
    }
  }
  chain = std::move(kept);
  return true;
}

}  // namespace

CMCPAlgorithmTestResults::CMCPAlgorithmTestResults() { m_statistics.Reset(); }
CMCPAlgorithmTestResults::~CMCPAlgorithmTestResults() = default;

// Clears the statistics, ids and flags but not the predictions frame, which PreparePredictions
// empties when it lays out the columns.
void CMCPAlgorithmTestResults::Reset() {
  m_statistics.Reset();
  m_idSpeedPredicted.clear();
  m_idSpeedError.clear();
  m_idPowerPredicted.clear();
  m_idPowerError.clear();
  m_bCompleted = false;
  m_sRefusalKey.clear();
}

// The steps at which the column has a value, with no further restriction. The answer depends on
// how far the calculation has come: an error column yields steps only after its errors are
// written.
CSegmentChain CMCPAlgorithmTestResults::GetValidSteps(const std::string& columnID) const {
  return GetFilteredSegmentChain(m_predictions, {columnID}, CFilterCriteria(m_predictions), GetReceiver());
}

// Has to come before the Calculate methods, which find their columns through the ids stored here.
void CMCPAlgorithmTestResults::PreparePredictions(const CDataFrame& target, const std::string& targetSpeedID) {
  CDataFrameChangerComplete changer(m_predictions);
  m_predictions.Clear();
  // The same reference date and time step as the target, so that predictions and measurements can
  // be matched step by step.
  m_predictions.SetTimeContext(CTimeContext(target.GetReferenceDate(), target.GetTimeStep()));
  m_predictions.GetMetadataForWriting(changer.WriteKey()).m_sNickname = "Predictions";
  // Units come from the target's first wind speed column, with metres per second as the fallback
  // when no unit is found.
  SUnits speedUnits =
      CDataFrameQuery(&target).GetUnitsOfFirstColumnOfQuantity(GetQuantityOfColumnType(ToCode(EMeasurementType::HWS)));
  if (speedUnits.m_iUnits == 0) {
    speedUnits = SUnits{ToCode(EUnit::METRES_PER_SECOND), ""};
  }
  const SUnits powerUnits{ToCode(EUnit::KILOWATTS), "kW"};
  const CDataColumn* speed = target.FindColumnByID(targetSpeedID);
  // An unknown speed column is no reason to stop here; the height just becomes 0.
  // CalculateSpeedErrors is where it leads to false.
  const float height = speed != nullptr ? speed->GetHeight() : 0.0f;
  const auto steps = static_cast<std::uint64_t>(target.GetNumberOfTimeSteps());
  // The ids handed back by the changer are stored, and later lookups use those. The error columns
  // are typed OTHER because they hold differences, not speeds or powers.
  m_idSpeedPredicted = changer.AddNewColumnWithID(kSpeedPredicted, speedUnits, ToCode(EMeasurementType::HWS), steps);
  m_idSpeedError = changer.AddNewColumnWithID(kSpeedError, speedUnits, ToCode(EMeasurementType::OTHER), steps);
  m_idPowerPredicted = changer.AddNewColumnWithID(kPowerPredicted, powerUnits, ToCode(EMeasurementType::WTO), steps);
  m_idPowerError = changer.AddNewColumnWithID(kPowerError, powerUnits, ToCode(EMeasurementType::OTHER), steps);
  changer.SetColumnHeight(m_idSpeedPredicted, height);
  changer.SetColumnHeight(m_idSpeedError, height);
}

bool CMCPAlgorithmTestResults::CalculateSpeedErrors(const CDataFrame& target, const std::string& targetSpeedID) {
  const CDataColumn* measured = target.FindColumnByID(targetSpeedID);
  const CDataColumn* predicted = m_predictions.FindColumnByID(m_idSpeedPredicted);
  CDataColumn* error = m_predictions.FindColumnByID(m_idSpeedError);
  if (measured == nullptr || predicted == nullptr || error == nullptr) {
    return false;
  }
  // Only steps with a predicted speed are visited, so for a half period test the steps outside the
  // predictions get no error.
  const CSegmentChain chain = GetValidSteps(m_idSpeedPredicted);
  CDataFrameChangerDoNothingOnDestruction frameChanger(m_predictions);
  CDataColumnChangerForSettingDataPoints points(*error);
  std::vector<float>& errors = points.GetValues();
  for (const std::int64_t index : chain.GetTimeStepIndices()) {
    const float p = predicted->GetValue(chain, index);
    const float m = measured->GetValue(chain, index);
    // Both values must be present, as a missing marker in the subtraction would look like a real
    // error. The sign is prediction less measurement: 8.5 against 8.0 gives +0.5, an
    // overprediction.
    if (p != MissingValue && m != MissingValue && index >= 0 && index < static_cast<std::int64_t>(errors.size())) {
      errors[static_cast<std::size_t>(index)] = p - m;
    }
  }
  return true;
}

// Needs the predicted speeds but not the speed errors. If one of the three columns is absent, it
// returns without writing.
void CMCPAlgorithmTestResults::CalculatePowerPredictions(const CDataColumn& measuredPower,
                                                         const CTurbineProperties& turbine) {
  const CDataColumn* speed = m_predictions.FindColumnByID(m_idSpeedPredicted);
  CDataColumn* power = m_predictions.FindColumnByID(m_idPowerPredicted);
  CDataColumn* error = m_predictions.FindColumnByID(m_idPowerError);
  if (speed == nullptr || power == nullptr || error == nullptr) {
    return;
  }
  const CSegmentChain chain = GetValidSteps(m_idSpeedPredicted);
  const std::int32_t units = speed->GetUnits().m_iUnits;
  CDataFrameChangerDoNothingOnDestruction frameChanger(m_predictions);
  CDataColumnChangerForSettingDataPoints powerPoints(*power);
  CDataColumnChangerForSettingDataPoints errorPoints(*error);
  std::vector<float>& powers = powerPoints.GetValues();
  std::vector<float>& errors = errorPoints.GetValues();
  for (const std::int64_t index : chain.GetTimeStepIndices()) {
    const float predicted = speed->GetValue(chain, index);
    if (predicted == MissingValue || index < 0 || index >= static_cast<std::int64_t>(powers.size())) {
      continue;
    }
    // The power curve is read in metres per second, while the column may be in other units: a
    // prediction of 36 km/h is looked up as 10 m/s.
    const float value = turbine.GetPowerOutput(
        utilities::ConvertUnitsOfValue(predicted, units, ToCode(EUnit::METRES_PER_SECOND)), kTestAirDensity);
    // The power is stored even where no measurement exists; only the error below needs both sides.
    powers[static_cast<std::size_t>(index)] = value;
    const float measured = measuredPower.GetValue(chain, index);
    if (measured != MissingValue && value != MissingValue) {
      errors[static_cast<std::size_t>(index)] = value - measured;
    }
  }
}

bool CMCPAlgorithmTestResults::CalculateSpeedStatistics(const CDataFrame& target, const std::string& targetSpeedID,
                                                        float upperSpeedEdge) {
  const CDataColumn* measured = target.FindColumnByID(targetSpeedID);
  const CDataColumn* predicted = m_predictions.FindColumnByID(m_idSpeedPredicted);
  const CDataColumn* error = m_predictions.FindColumnByID(m_idSpeedError);
  if (measured == nullptr || predicted == nullptr || error == nullptr) {
    return false;
  }
  // Chosen by the error column, because an error exists only where prediction and measurement both
  // do. The three lists below therefore have the same length and order. CalculateSpeedErrors must
  // have run before.
  const CSegmentChain chain = GetValidSteps(m_idSpeedError);
  m_statistics.SetSpeedData(ValuesAt(*predicted, chain), ValuesAt(*measured, chain), ValuesAt(*error, chain),
                            upperSpeedEdge);
  return true;
}

bool CMCPAlgorithmTestResults::CalculatePowerStatistics(const CDataColumn& measuredPower, float upperPowerEdge) {
  const CDataColumn* predicted = m_predictions.FindColumnByID(m_idPowerPredicted);
  const CDataColumn* error = m_predictions.FindColumnByID(m_idPowerError);
  // The frame of the measured power is needed to build the filter below, so a column without one
  // is refused.
  if (predicted == nullptr || error == nullptr || measuredPower.GetDataFrame() == nullptr) {
    return false;
  }
  CSegmentChain chain = GetFilteredSegmentChainForColumn(
      measuredPower, CFilterCriteria(*measuredPower.GetDataFrame()), GetReceiver());
  // Narrows the steps with measured power to those that also have a power error, so the three
  // lists match.
  chain.And(GetValidSteps(m_idPowerError));
  m_statistics.SetPowerData(ValuesAt(*predicted, chain), ValuesAt(measuredPower, chain), ValuesAt(*error, chain),
                            upperPowerEdge);
  return true;
}

// Twelve chains in calendar order, so element k stands for month k + 1. The zone decides which
// month a step near midnight at a month's end belongs to.
std::vector<CSegmentChain> CMCPAlgorithmTestResults::GetMonthChains(const SDateTime& zone) const {
  std::vector<CSegmentChain> chains;
  for (std::int32_t month = 1; month <= 12; ++month) {
    chains.push_back(m_predictions.GetMonthOfYearSegmentChain(month, zone));
  }
  return chains;
}

// Here the element index is the hour itself, 0 to 23, as seen in the given zone.
std::vector<CSegmentChain> CMCPAlgorithmTestResults::GetHourChains(const SDateTime& zone) const {
  std::vector<CSegmentChain> chains;
  for (std::int32_t hour = 0; hour < 24; ++hour) {
    chains.push_back(m_predictions.GetHourOfDaySegmentChain(hour, zone));
  }
  return chains;
}

std::vector<CSegmentChain> CMCPAlgorithmTestResults::MakeSectorChains(
    const CDataFrame& reference, const std::string& directionID, const CDateRange& range,
    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  std::vector<CSegmentChain> chains;
  const CDataColumn* direction = reference.FindColumnByID(directionID);
  // Only a mean wind direction can be divided into sectors. The empty list is the signal for that,
  // and the methods that take sectors turn it into false.
  if (direction == nullptr || direction->GetMeasurementType() != EMeasurementType::WD ||
      direction->GetMeasurementSubtype() != EMeasurementSubtype::MEAN) {
    return chains;
  }
  // Twelve sectors of 30 degrees each.
  for (std::uint64_t sector = 0; sector < 12; ++sector) {
    // New criteria for each sector, so that the sector before it does not remain in the filter.
    CFilterCriteria criteria(reference);
    criteria.GetTimeCriterionForChange().RestrictToDateRange(range);
    criteria.AddDirectionSector(sector, 12, direction->GetTriKey());
    chains.push_back(GetFilteredSegmentChain(reference, {directionID}, criteria, receiver));
  }
  return chains;
}

// The common path of all breakdowns. The callers must have checked that both prediction columns
// exist, since the lookups are dereferenced at once. The edges are applied unchanged to every
// element.
void CMCPAlgorithmTestResults::CalculateDivided(std::int32_t key, const std::vector<CSegmentChain>& chains,
                                                const CDataColumn& measured, const std::string& predictedID,
                                                const std::string& errorID, const std::vector<float>& edges) {
  const CDataColumn& predicted = *m_predictions.FindColumnByID(predictedID);
  const CDataColumn& error = *m_predictions.FindColumnByID(errorID);
  const CSegmentChain withError = GetValidSteps(errorID);
  // Hours of day come as a segment a day: marking the error's steps once
  // spares a merge of two long segment lists per element.
  std::vector<bool> hasError(static_cast<std::size_t>(std::max<std::int64_t>(m_predictions.GetNumberOfTimeSteps(), 0)));
  // If the grids do not match, the marks stay unused and each element is intersected the slower
  // way below.
  const bool marked = date_time_functions::AreTimeContextsCompatible(withError, m_predictions);
  if (marked) {
    const std::int64_t offset = date_time_functions::GetTimeStepOffset(withError, m_predictions);
    for (const std::int64_t index : withError.GetTimeStepIndices()) {
      const std::int64_t at = index + offset;
      if (at >= 0 && at < static_cast<std::int64_t>(hasError.size())) {
        hasError[static_cast<std::size_t>(at)] = true;
      }
    }
  }
  // One element per chain, even if no step remains in it, so that the position still tells the
  // month, hour or sector.
  std::vector<CMCPErrorStatistics> elements(chains.size());
  for (std::size_t k = 0; k < chains.size(); ++k) {
    // A copy, because the chain is cut down below and the caller's list, which may be shared
    // between scenarios, must not change.
    CSegmentChain chain = chains[k];
    // KeepMarkedSteps leaves the chain as it was when it returns false, so the intersection still
    // starts from the full chain. Sector chains come from the reference frame and need not lie on
    // the grid of the predictions.
    if (!marked || !KeepMarkedSteps(chain, hasError, m_predictions)) {
      chain.And(withError);
    }
    const std::vector<float> predictedValues = ValuesAt(predicted, chain);
    const std::vector<float> measuredValues = ValuesAt(measured, chain);
    CLittlePDF predictedPDF;
    // Predicted and measured values are sorted into the same bins, so the two distributions can be
    // compared bin by bin.
    predictedPDF.SetFromValues(predictedValues, edges);
    CLittlePDF measuredPDF;
    measuredPDF.SetFromValues(measuredValues, edges);
    elements[k].Calculate(measuredValues, ValuesAt(error, chain), predictedPDF, measuredPDF);
  }
  m_statistics.ReplaceStatistics(key, elements);
}

bool CMCPAlgorithmTestResults::CalculateSpeedStatisticsByMonth(const CDataFrame& target,
                                                               const std::string& targetSpeedID,
                                                               const SDateTime& zone) {
  const CDataColumn* measured = target.FindColumnByID(targetSpeedID);
  if (measured == nullptr || m_predictions.FindColumnByID(m_idSpeedPredicted) == nullptr ||
      m_predictions.FindColumnByID(m_idSpeedError) == nullptr) {
    return false;
  }
  // The first digit of the key names the division (6 month, 7 hour, 8 sector) and the third the
  // quantity (5 speed, 6 power). The bin edges are those m_statistics holds at this moment, so
  // CalculateSpeedStatistics, which passes on the upper edge, belongs before this call.
  CalculateDivided(0x6050, GetMonthChains(zone), *measured, m_idSpeedPredicted, m_idSpeedError,
                   m_statistics.m_predictedSpeed.m_afBinEdges);
  return true;
}

bool CMCPAlgorithmTestResults::CalculatePowerStatisticsByMonth(const CDataColumn& measuredPower,
                                                               const SDateTime& zone) {
  // Only the prediction columns need a check, because the measured power comes as a reference and
  // not as an id to look up.
  if (m_predictions.FindColumnByID(m_idPowerPredicted) == nullptr ||
      m_predictions.FindColumnByID(m_idPowerError) == nullptr) {
    return false;
  }
  CalculateDivided(0x6060, GetMonthChains(zone), measuredPower, m_idPowerPredicted, m_idPowerError,
                   m_statistics.m_predictedPower.m_afBinEdges);
  return true;
}

bool CMCPAlgorithmTestResults::CalculateSpeedStatisticsByHourOfDay(const CDataFrame& target,
                                                                   const std::string& targetSpeedID,
                                                                   const SDateTime& zone) {
  const CDataColumn* measured = target.FindColumnByID(targetSpeedID);
  if (measured == nullptr || m_predictions.FindColumnByID(m_idSpeedPredicted) == nullptr ||
      m_predictions.FindColumnByID(m_idSpeedError) == nullptr ||
      !date_time_functions::IsTimeGridHourAligned(m_predictions, zone)) {
    return false;
  }
  CalculateDivided(0x7050, GetHourChains(zone), *measured, m_idSpeedPredicted, m_idSpeedError,
                   m_statistics.m_predictedSpeed.m_afBinEdges);
  return true;
}

bool CMCPAlgorithmTestResults::CalculatePowerStatisticsByHourOfDay(const CDataColumn& measuredPower,
                                                                   const SDateTime& zone) {
  if (m_predictions.FindColumnByID(m_idPowerPredicted) == nullptr ||
      m_predictions.FindColumnByID(m_idPowerError) == nullptr ||
      !date_time_functions::IsTimeGridHourAligned(m_predictions, zone)) {
    return false;
  }
  CalculateDivided(0x7060, GetHourChains(zone), measuredPower, m_idPowerPredicted, m_idPowerError,
                   m_statistics.m_predictedPower.m_afBinEdges);
  return true;
}

bool CMCPAlgorithmTestResults::CalculateSpeedStatisticsByDirectionSector(const CDataFrame& target,
                                                                         const std::string& targetSpeedID,
                                                                         const CDataFrame& reference,
                                                                         const std::string& directionID) {
  // Makes the sectors for this one call, over the range of the predictions. Filtering twelve times
  // is repeated on each use, so a caller with many scenarios does better to make the chains once
  // and pass them to the other overload.
  return CalculateSpeedStatisticsByDirectionSector(
      target, targetSpeedID, MakeSectorChains(reference, directionID, m_predictions.GetDateRange(), GetReceiver()));
}

bool CMCPAlgorithmTestResults::CalculatePowerStatisticsByDirectionSector(const CDataColumn& measuredPower,
                                                                         const CDataFrame& reference,
                                                                         const std::string& directionID) {
  return CalculatePowerStatisticsByDirectionSector(
      measuredPower, MakeSectorChains(reference, directionID, m_predictions.GetDateRange(), GetReceiver()));
}

bool CMCPAlgorithmTestResults::CalculateSpeedStatisticsByDirectionSector(const CDataFrame& target,
                                                                         const std::string& targetSpeedID,
                                                                         const std::vector<CSegmentChain>& sectors) {
  const CDataColumn* measured = target.FindColumnByID(targetSpeedID);
  // An empty list means there was no usable direction. Nothing is stored under the key then, and
  // earlier statistics there remain.
  if (measured == nullptr || sectors.empty() || m_predictions.FindColumnByID(m_idSpeedPredicted) == nullptr ||
      m_predictions.FindColumnByID(m_idSpeedError) == nullptr) {
    return false;
  }
  CalculateDivided(0x8050, sectors, *measured, m_idSpeedPredicted, m_idSpeedError,
                   m_statistics.m_predictedSpeed.m_afBinEdges);
  return true;
}

bool CMCPAlgorithmTestResults::CalculatePowerStatisticsByDirectionSector(const CDataColumn& measuredPower,
                                                                         const std::vector<CSegmentChain>& sectors) {
  if (sectors.empty() || m_predictions.FindColumnByID(m_idPowerPredicted) == nullptr ||
      m_predictions.FindColumnByID(m_idPowerError) == nullptr) {
    return false;
  }
  // The edges are those of the predicted power, so CalculatePowerStatistics belongs before this,
  // as its speed counterpart does for the speeds.
  CalculateDivided(0x8060, sectors, measuredPower, m_idPowerPredicted, m_idPowerError,
                   m_statistics.m_predictedPower.m_afBinEdges);
  return true;
}

}  // namespace aeolyx_engine_lib
