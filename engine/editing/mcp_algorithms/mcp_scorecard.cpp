/*
 * Reads test results out of a long-term adjustment for a scorecard: one figure of one scenario, or
 * the spread of a figure over the completed scenarios of an algorithm. Every route passes through
 * Visit, which runs an algorithm before its results are read, so these look-ups can change the
 * adjustment and take it by non-const reference. The public functions only choose the figure, as a
 * small function handed to InScenario or OverCompleted, which find the scenarios and deal with
 * absent results.
 */
#include "engine/editing/mcp_algorithms/mcp_scorecard.h"

#include <algorithm>
#include <functional>

#include "engine/editing/mcp_algorithms/mcp_results_aggregate.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

namespace {

// The algorithm of the index, fitted first when there are data; null
// outside the list.
const CMCPAlgorithm* Visit(CLongTermAdjustment& adjustment, std::size_t index) {
  if (index >= adjustment.m_apSpeedAlgorithms.size()) {
    return nullptr;
  }
  // Without concurrent data nothing is run, yet the algorithm is still returned; callers have to
  // look at its results for themselves.
  if (adjustment.HasConcurrentData(ToCode(EMeasurementType::HWS))) {
    adjustment.RunMCPAlgorithm(index);
  }
  // Read after the run, so it is the element as the run left it. The adjustment keeps ownership.
  return adjustment.m_apSpeedAlgorithms[index].get();
}

// A method every scenario of which was refused (it made no relation) has
// no figure to score: it is no tested one, and no true mean is taken of it.
bool IsTested(const CMCPAlgorithm& algorithm) {
  // The null check has to precede the look at the completed scenarios.
  return algorithm.IsTested() && algorithm.GetTestResults() != nullptr &&
         !algorithm.GetTestResults()->GetCompletedTestIndices().empty();
}

// The value of each completed scenario of the algorithm.
CStatsBasic OverCompleted(CLongTermAdjustment& adjustment, std::size_t index,
                          const std::function<float(const CMCPAlgorithmTestResultsStatistics&)>& value) {
  CStatsBasic stats;
  const CMCPAlgorithm* algorithm = Visit(adjustment, index);
  // Covers an index outside the list as well as an algorithm without results. Calculating over an
  // empty list leaves the statistics in the same state as when every scenario was left out.
  if (algorithm == nullptr || algorithm->GetTestResults() == nullptr) {
    stats.Calculate({}, false);
    return stats;
  }
  const CMCPAlgorithmTestResultsAggregate& results = *algorithm->GetTestResults();
  std::vector<float> values;
  // A scenario without the statistic (no data in it) is left out rather
  // than averaged in as -999999.
  for (const std::size_t scenario : results.GetCompletedTestIndices()) {
    // Values of 0.2, missing and 0.4 are thus passed on as two, with a mean of 0.3.
    if (const float v = value(results.m_aResults[scenario].m_statistics); v != kMCPTestMissing) {
      values.push_back(v);
    }
  }
  stats.Calculate(values, false);
  return stats;
}

// Gives the missing mark for an algorithm that was not tested, but 0 for a scenario beyond the
// results; callers can tell the first from a real figure, not the second.
float InScenario(CLongTermAdjustment& adjustment, std::size_t scenario, std::size_t index,
                 const std::function<float(const CMCPAlgorithmTestResultsStatistics&)>& value) {
  // Collecting the tested indices visits every algorithm, so asking for one figure may run them
  // all.
  const std::vector<std::size_t> tested = GetTestedAlgorithmIndices(adjustment);
  // Doubles as the bounds check: the collected indices all lie inside the list, so the access
  // below needs no other.
  if (std::find(tested.begin(), tested.end(), index) == tested.end()) {
    return kMCPTestMissing;
  }
  const CMCPAlgorithmTestResultsAggregate* results = adjustment.m_apSpeedAlgorithms[index]->GetTestResults();
  if (results == nullptr || scenario >= results->m_aResults.size()) {
    return 0.0f;
  }
  return value(results->m_aResults[scenario].m_statistics);
}

}  // namespace

// The indices come out in ascending order and refer to the full list, so they can be used directly
// on the adjustment's algorithms.
std::vector<std::size_t> GetTestedAlgorithmIndices(CLongTermAdjustment& adjustment) {
  std::vector<std::size_t> indices;
  for (std::size_t i = 0; i < adjustment.m_apSpeedAlgorithms.size(); ++i) {
    if (const CMCPAlgorithm* algorithm = Visit(adjustment, i); algorithm != nullptr && IsTested(*algorithm)) {
      indices.push_back(i);
    }
  }
  return indices;
}

float GetTestStatistic(CLongTermAdjustment& adjustment, std::size_t scenario, std::size_t algorithm,
                       std::int32_t code) {
  return InScenario(adjustment, scenario, algorithm,
                    [code](const CMCPAlgorithmTestResultsStatistics& s) { return s.GetStatistic(code); });
}

float GetTestPredictedMean(CLongTermAdjustment& adjustment, std::size_t scenario, std::size_t algorithm,
                           std::int32_t code) {
  return InScenario(adjustment, scenario, algorithm,
                    [code](const CMCPAlgorithmTestResultsStatistics& s) { return s.GetTargetPredictedMean(code); });
}

// The scenarios count one value each, whatever the number of steps behind it.
CStatsBasic MakeTestStatisticStats(CLongTermAdjustment& adjustment, std::size_t algorithm, std::int32_t code) {
  return OverCompleted(adjustment, algorithm,
                       [code](const CMCPAlgorithmTestResultsStatistics& s) { return s.GetStatistic(code); });
}

CStatsBasic MakePredictedMeanStats(CLongTermAdjustment& adjustment, std::size_t algorithm, std::int32_t code) {
  return OverCompleted(adjustment, algorithm,
                       [code](const CMCPAlgorithmTestResultsStatistics& s) { return s.GetTargetPredictedMean(code); });
}

// The true mean is of measured values rather than of an algorithm's predictions, so one tested
// algorithm, the first, stands for all.
CStatsBasic MakeTrueMeanStats(CLongTermAdjustment& adjustment, std::int32_t code) {
  const std::vector<std::size_t> tested = GetTestedAlgorithmIndices(adjustment);
  // front() on an empty vector is undefined, so no tested algorithm gives statistics over nothing.
  if (tested.empty()) {
    CStatsBasic none;
    none.Calculate({}, false);
    return none;
  }
  return OverCompleted(adjustment, tested.front(),
                       [code](const CMCPAlgorithmTestResultsStatistics& s) { return s.GetTargetTrueMean(code); });
}

void FillTestStatisticTable(CLongTermAdjustment& adjustment, std::int32_t code, std::vector<CStatsBasic>& table) {
  // One entry per algorithm, tested or not, so that the table index stays the algorithm index.
  // What the table held before is overwritten.
  table.resize(adjustment.m_apSpeedAlgorithms.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i] = MakeTestStatisticStats(adjustment, i, code);
  }
}

}  // namespace aeolyx_engine_lib
