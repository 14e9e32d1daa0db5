/*
 * Holds the scenario results of one algorithm and condenses them into summaries. The results are
 * sized at construction and filled in from outside; the completed ones are then picked out by
 * their flag, and everything statistical here starts from that selection. Summaries exist only
 * after CalculateSummaries has found a completed scenario, and the getters answer with zero or
 * false until then. Separately, a set of direction sector chains is kept with the frame, direction
 * and range it was made for, and can be held jointly by several aggregates.
 */
#include "engine/editing/mcp_algorithms/mcp_results_aggregate.h"

#include <utility>

namespace aeolyx_engine_lib {

// Only the pointers are stored, so the frames and the turbine must outlive their use through this
// object. Each may be null, as nothing in this class reads through them.
CMCPAlgorithmTestResultsAggregate::CMCPAlgorithmTestResultsAggregate(const CDataFrame* target,
                                                                     const CDataFrame* measuredPower,
                                                                     const CDataFrame* reference,
                                                                     const CTurbineProperties* turbine,
                                                                     std::size_t count)
    : m_pTargetFrame(target),
      m_pMeasuredPowerFrame(measuredPower),
      m_pReferenceFrame(reference),
      m_pTurbine(turbine),
      m_aResults(count) {}

CMCPAlgorithmTestResultsAggregate::~CMCPAlgorithmTestResultsAggregate() = default;

// The list becomes a shared, constant vector. Setting new sectors replaces only this object's
// pointer, so another aggregate that shares the old list keeps it unchanged.
void CMCPAlgorithmTestResultsAggregate::SetSectorChains(const CDataFrame& reference, const std::string& directionID,
                                                        const CDateRange& range, std::vector<CSegmentChain> sectors) {
  m_pSectorReference = &reference;
  m_sSectorDirectionID = directionID;
  m_sectorRange = range;
  m_pSectorChains = std::make_shared<const std::vector<CSegmentChain>>(std::move(sectors));
}

bool CMCPAlgorithmTestResultsAggregate::ShareSectorChains(const CMCPAlgorithmTestResultsAggregate& other,
                                                          const CDataFrame& reference, const std::string& directionID,
                                                          const CDateRange& range) {
  // Without a match this object's own sectors stay as they were, and the caller has to make a set
  // and store it with SetSectorChains.
  if (other.FindSectorChains(reference, directionID, range) == nullptr) {
    return false;
  }
  m_pSectorReference = &reference;
  m_sSectorDirectionID = directionID;
  m_sectorRange = range;
  // Shared ownership: the chains live on even if the other aggregate is destroyed first.
  m_pSectorChains = other.m_pSectorChains;
  return true;
}

const std::vector<CSegmentChain>* CMCPAlgorithmTestResultsAggregate::FindSectorChains(
    const CDataFrame& reference, const std::string& directionID, const CDateRange& range) const {
  // The frame is matched by address, not by content, so an equal copy of the reference counts as a
  // different one. Both ends of the range must match exactly.
  const bool made = m_pSectorChains != nullptr && m_pSectorReference == &reference &&
                    m_sSectorDirectionID == directionID && m_sectorRange.GetStart() == range.GetStart() &&
                    m_sectorRange.GetEnd() == range.GetEnd();
  return made ? m_pSectorChains.get() : nullptr;
}

std::vector<std::size_t> CMCPAlgorithmTestResultsAggregate::GetCompletedTestIndices() const {
  std::vector<std::size_t> indices;
  for (std::size_t i = 0; i < m_aResults.size(); ++i) {
    if (m_aResults[i].m_bCompleted) {
      indices.push_back(i);
    }
  }
  return indices;
}

std::pair<std::size_t, std::string> CMCPAlgorithmTestResultsAggregate::GetRefusals() const {
  std::pair<std::size_t, std::string> refusals;
  for (const CMCPAlgorithmTestResults& results : m_aResults) {
    if (!results.m_sRefusalKey.empty()) {
      // The count is tested before it is raised, so only the first refusal stores its key. If
      // scenarios 2 and 5 were refused, the result is 2 with the key of scenario 2.
      if (refusals.first++ == 0) {
        refusals.second = results.m_sRefusalKey;
      }
    }
  }
  return refusals;
}

// The pointers lead into m_aResults and hold only as long as that vector is not resized.
std::vector<const CMCPAlgorithmTestResultsStatistics*> CMCPAlgorithmTestResultsAggregate::GetCompletedStatistics()
    const {
  std::vector<const CMCPAlgorithmTestResultsStatistics*> statistics;
  for (const std::size_t index : GetCompletedTestIndices()) {
    statistics.push_back(&m_aResults[index].m_statistics);
  }
  return statistics;
}

void CMCPAlgorithmTestResultsAggregate::CalculateSummaries() {
  const std::vector<const CMCPAlgorithmTestResultsStatistics*> completed = GetCompletedStatistics();
  // Summaries from an earlier call are left in place here, not cleared.
  if (completed.empty()) {
    return;
  }
  SMCPTestSummaries summaries = SummariseScenarios(completed);
  // Each part is moved into an object of its own, so whoever still holds an earlier summary keeps
  // its old values.
  m_pMeanSummary = std::make_shared<CMCPAlgorithmTestResultsStatistics>(std::move(summaries.m_mean));
  m_pStandardDeviationSummary =
      std::make_shared<CMCPAlgorithmTestResultsStatistics>(std::move(summaries.m_standardDeviation));
  m_pMinimumSummary = std::make_shared<CMCPAlgorithmTestResultsStatistics>(std::move(summaries.m_minimum));
  m_pMaximumSummary = std::make_shared<CMCPAlgorithmTestResultsStatistics>(std::move(summaries.m_maximum));
}

// Null for a digit outside 5 to 8, and also for a valid digit before the summaries are made.
const CMCPAlgorithmTestResultsStatistics* CMCPAlgorithmTestResultsAggregate::GetSummary(std::int32_t code) const {
  switch (GetSummaryDigit(code)) {
    case 5:
      return m_pMeanSummary.get();
    case 6:
      return m_pMinimumSummary.get();
    case 7:
      return m_pMaximumSummary.get();
    case 8:
      return m_pStandardDeviationSummary.get();
    default:
      return nullptr;
  }
}

// A result of 0 can be a true value or a missing summary; the caller cannot tell them apart from
// the number alone.
float CMCPAlgorithmTestResultsAggregate::GetSummaryStatistic(std::int32_t code) const {
  const CMCPAlgorithmTestResultsStatistics* summary = GetSummary(code);
  return summary != nullptr ? summary->GetStatistic(code) : 0.0f;
}

bool CMCPAlgorithmTestResultsAggregate::GetSummaryStatistics(std::int32_t code, std::vector<float>& values) const {
  values.clear();
  const CMCPAlgorithmTestResultsStatistics* summary = GetSummary(code);
  std::vector<float> means;
  // The mask drops the summary digit: 0x58556 becomes 0x8556, the code the single summary is asked
  // for. The means are needed for the call but are not handed on.
  return summary != nullptr && summary->GetStatistics(code & 0xFFFF, values, means);
}

void CMCPAlgorithmTestResultsAggregate::GetSummaryEvolution(std::int32_t code, std::vector<float>& x,
                                                            std::vector<float>& y) const {
  // The qualified name is required, because the member of the same name hides the free function
  // here. The evolution is worked out from the scenarios themselves, so it does not depend on
  // CalculateSummaries.
  aeolyx_engine_lib::GetSummaryEvolution(GetCompletedStatistics(), code, x, y);
}

}  // namespace aeolyx_engine_lib
