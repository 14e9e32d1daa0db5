// An MCP algorithm's part in a performance test: the results it keeps.

#include "engine/editing/mcp_algorithms/mcp_algorithm.h"

#include <mutex>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_division.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/mcp_algorithms/mcp_data_package.h"
#include "engine/editing/mcp_algorithms/mcp_performance_inputs.h"
#include "engine/editing/mcp_algorithms/mcp_results_aggregate.h"
#include "engine/editing/modifications/longterm/long_term_targets.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib {

// Must run before RunTestScenario, which refuses without these results. Old results go first, so a
// return for a missing package, power frame or dataset leaves none rather than stale ones.
void CMCPAlgorithm::CreateTestResults(const CWorkbook& workbook, const CMCPPerformanceTestInputs& inputs,
                                      const CMCPAlgorithmTestResultsAggregate* alike) {
  m_pTestResults.reset();
  if (m_pDataPackage == nullptr || inputs.m_pMeasuredPowerFrame == nullptr) {
    return;
  }
  CDataset* target = workbook.GetDataset(m_pDataPackage->m_kTarget.m_sDatasetID);
  CDataset* reference = workbook.GetDataset(m_pDataPackage->m_kReference.m_sDatasetID);
  if (target == nullptr || reference == nullptr) {
    return;
  }
  // One entry per scenario of the test type; RunTestScenario picks its entry by index.
  m_pTestResults = std::make_shared<CMCPAlgorithmTestResultsAggregate>(
      target->m_pDataFrame.get(), inputs.m_pMeasuredPowerFrame.get(), reference->m_pDataFrame.get(), &inputs.m_turbine,
      GetMCPPerformanceTestScenarioCount(inputs.m_eTestType));
  // Every scenario divides its predictions, on the grid of the measured
  // power over the whole target, by the same sectors: made once here.
  const CDataColumn* power = inputs.m_pMeasuredPowerColumn;
  const std::string& directionID = m_pDataPackage->m_kReferenceDirection.m_sColumnID;
  // The results stay in place here, only without shared sectors; a scenario that needs sectors
  // then makes its own.
  if (power == nullptr || power->GetDataFrame() == nullptr || directionID.empty()) {
    return;
  }
  const CDataFrame* targetOnGrid = target->GetResampledDataFrame(*power->GetDataFrame(), GetReceiver());
  const CDataFrame* referenceOnGrid = reference->GetResampledDataFrame(*power->GetDataFrame(), GetReceiver());
  if (targetOnGrid != nullptr && referenceOnGrid != nullptr) {
    const CDateRange range = targetOnGrid->GetDateRange();
    // Sectors already made for an algorithm with alike inputs are taken over if they fit this
    // reference, direction and range; otherwise they are made here.
    if (alike == nullptr || !m_pTestResults->ShareSectorChains(*alike, *referenceOnGrid, directionID, range)) {
      // Without a receiver: a cancel never leaves cut sectors for later runs.
      m_pTestResults->SetSectorChains(*referenceOnGrid, directionID, range,
                                      CMCPAlgorithmTestResults::MakeSectorChains(*referenceOnGrid, directionID, range,
                                                                                 {}));
    }
  }
}

bool CMCPAlgorithm::ClearTestResults() {
  // Read before the clearing below, so the caller learns whether there was anything to clear.
  const bool held = m_pTestResults != nullptr || m_bTested || m_bTestFinished;
  m_pTestResults.reset();
  m_bTested = false;
  m_bTestFinished = false;
  return held;
}

// Fits a copy of the properties to the training period, predicts the test period with it and
// stores the errors and statistics in the scenario's entry. True means that every step was gone
// through; after false the entry may hold part of the figures, but this call has not marked it
// completed.
bool CMCPAlgorithm::RunTestScenario(const CWorkbook& workbook, std::size_t scenarioIndex,
                                    const CMCPPerformanceTestInputs& inputs, const CMCPPerformanceTestScenario& scenario,
                                    bool severalScenarios, float upperSpeedEdge) {
  // An algorithm whose test is finished does no scenario again until that mark is cleared.
  if (m_bTestFinished || IsCancelled() || m_pDataPackage == nullptr || m_pTestResults == nullptr ||
      scenarioIndex >= m_pTestResults->m_aResults.size() || scenario.m_trainingPeriod.IsEmpty() ||
      scenario.m_testPeriod.IsEmpty()) {
    return false;
  }
  CMCPAlgorithmTestResults& results = m_pTestResults->m_aResults[scenarioIndex];
  results.m_sAbbreviation = GetAbbreviation();
  // The algorithm's own fit stays: the scenario fits a copy.
  std::unique_ptr<CMCPAlgorithmProperties> properties = m_pProperties->Clone();
  PrepareProperties(*properties);
  CDataset* targetDataset = workbook.GetDataset(m_pDataPackage->m_kTarget.m_sDatasetID);
  CDataset* referenceDataset = workbook.GetDataset(m_pDataPackage->m_kReference.m_sDatasetID);
  const CDataColumn* power = inputs.m_pMeasuredPowerColumn;
  // Cancel is asked again after the fit, so that a fit stopped halfway is not used for
  // predictions.
  if (!Fit(workbook, *properties, scenario.m_trainingPeriod) || IsCancelled() || targetDataset == nullptr ||
      referenceDataset == nullptr || power == nullptr || power->GetDataFrame() == nullptr) {
    return false;
  }
  // A training period below the method's least pairs (a random half of a
  // record at its least), or whose fit made no relation, gives no figure
  // of a relation that was not made.
  const std::int64_t least = m_pSettings->m_nMinimumTimeStepsPerDivision;
  // The key stays in the entry as the reason for the refusal. It is set on every pass that gets
  // here, so an empty key also removes the reason of an earlier one.
  results.m_sRefusalKey = WhyNoRelationToPredictFrom(*properties, GetAlgorithmType(), least);
  if (!results.m_sRefusalKey.empty()) {
    return false;
  }
  // Brought onto the grid of the measured power, so that measured speed, predicted speed and power
  // can be compared step by step.
  const CDataFrame* target = targetDataset->GetResampledDataFrame(*power->GetDataFrame(), GetReceiver());
  if (target == nullptr) {
    return false;
  }
  const std::string& speedID = m_pDataPackage->m_kTarget.m_sColumnID;
  results.PreparePredictions(*target, speedID);
  ApplyResult applied;
  // Takes the scenario's own properties, not the algorithm's, and covers the test period only. The
  // prediction frame has to be prepared before this.
  Apply(applied, workbook, *properties, scenario.m_testPeriod, results.m_predictions, results.m_idSpeedPredicted,
        false);
  const CDataColumn* measured = target->FindColumnByID(speedID);
  const CDataColumn* predicted = results.m_predictions.FindColumnByID(results.m_idSpeedPredicted);
  // Accepts null, so a column that was not found counts as no mean speed instead of needing a
  // check of its own.
  const auto isSpeedMean = [](const CDataColumn* column) {
    return column != nullptr && column->GetMeasurementType() == EMeasurementType::HWS &&
           column->GetMeasurementSubtype() == EMeasurementSubtype::MEAN;
  };
  // A turbine's power follows from wind speed, so a target of another kind skips these four steps
  // and goes on below.
  if (isSpeedMean(measured) && isSpeedMean(predicted)) {
    results.CalculateSpeedErrors(*target, speedID);
    results.CalculatePowerPredictions(*power, inputs.m_turbine);
    results.CalculateSpeedStatistics(*target, speedID, upperSpeedEdge);
    results.CalculatePowerStatistics(*power, inputs.m_turbine.m_fRatedPower);
  }
  if (IsCancelled()) {
    return false;
  }
  // Divided statistics, each only while its entry is not yet whole.
  const CMCPAlgorithmTestResultsStatistics& statistics = results.m_statistics;
  const SDateTime& zone = target->GetReferenceDate();
  const std::string& directionID = m_pDataPackage->m_kReferenceDirection.m_sColumnID;
  const CDataFrame* reference = referenceDataset->GetResampledDataFrame(*power->GetDataFrame(), GetReceiver());
  // With both counts at 12, one for each sector, neither the reference nor the chains are needed.
  const bool divideBySector = statistics.GetDividedCount(0x8060) != 12 || statistics.GetDividedCount(0x8050) != 12;
  if (reference != nullptr && !directionID.empty() && divideBySector) {
    const CDateRange range = results.m_predictions.GetDateRange();
    // Null when no chains were stored for this very reference, direction and range; the scenario
    // then makes its own.
    const std::vector<CSegmentChain>* made = m_pTestResults->FindSectorChains(*reference, directionID, range);
    const std::vector<CSegmentChain> sectors =
        made != nullptr ? std::vector<CSegmentChain>()
                        : CMCPAlgorithmTestResults::MakeSectorChains(*reference, directionID, range,
                                                                     results.GetReceiver());
    // Refers to the shared chains without copying them, or to the local ones, which live as long
    // as this block. Local chains may be cut short by a cancel, but no other scenario uses them,
    // and the cancel check below ends this one.
    const std::vector<CSegmentChain>& chains = made != nullptr ? *made : sectors;
    if (statistics.GetDividedCount(0x8060) != 12) {
      results.CalculatePowerStatisticsByDirectionSector(*power, chains);
    }
    if (statistics.GetDividedCount(0x8050) != 12) {
      results.CalculateSpeedStatisticsByDirectionSector(*target, speedID, chains);
    }
  }
  if (statistics.GetDividedCount(0x7060) != 24) {
    results.CalculatePowerStatisticsByHourOfDay(*power, zone);
  }
  if (statistics.GetDividedCount(0x7050) != 24) {
    results.CalculateSpeedStatisticsByHourOfDay(*target, speedID, zone);
  }
  // One check covers both power and speed, so the two are always calculated together.
  if (!statistics.HasStatisticsByMonth()) {
    results.CalculatePowerStatisticsByMonth(*power, zone);
    results.CalculateSpeedStatisticsByMonth(*target, speedID, zone);
  }
  // A cancel during the divided statistics may have left some of them partial, so the entry must
  // not be marked completed.
  if (IsCancelled()) {
    return false;
  }
  if (severalScenarios) {
    // Only the statistics of a scenario of many stay in memory.
    CDataFrameChangerMCP changer(results.m_predictions);
    changer.RemoveColumns(results.m_predictions.GetColumnIDs());
    // The ids are emptied together with the columns they named, so that none points to a column
    // that is gone.
    results.m_idSpeedPredicted.clear();
    results.m_idSpeedError.clear();
    results.m_idPowerPredicted.clear();
    results.m_idPowerError.clear();
    // Nor its calendar chains: an hour-of-day chain holds a segment per
    // day, 1.4 MB a scenario over ten years of hours.
    const std::lock_guard lock(results.m_predictions.GetTimeSeriesHelperMutex());
    // The helper is dropped under its mutex, which stays locked to the end of this block.
    results.m_predictions.GetTimeSeriesHelperSlot().reset();
  }
  // Set last, so that a completed entry has passed every step above.
  results.m_bCompleted = true;
  return true;
}

}  // namespace aeolyx_engine_lib
