#pragma once
// One MCP algorithm's results of a performance test: one scenario's
// results per scenario, and once all have run, their summaries (mean,
// standard deviation, minimum, maximum over the completed scenarios) for
// the scorecard and the error graphs.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/mcp/mcp_error_statistics.h"
#include "engine/editing/mcp_algorithms/mcp_scenario_results.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CTurbineProperties;

class CMCPAlgorithmTestResultsAggregate {
 public:
  // The frames and the turbine are only referred to (for the displays);
  // `count` default results, sized before any scenario runs.
  CMCPAlgorithmTestResultsAggregate(const CDataFrame* target, const CDataFrame* measuredPower,
                                    const CDataFrame* reference, const CTurbineProperties* turbine,
                                    std::size_t count);
  virtual ~CMCPAlgorithmTestResultsAggregate();

  std::vector<std::size_t> GetCompletedTestIndices() const;
  // The scenarios refused for too few training pairs and the reason of
  // the first of them; 0 and empty without one.
  std::pair<std::size_t, std::string> GetRefusals() const;
  // Nothing without a completed scenario; otherwise four new summaries.
  void CalculateSummaries();
  // The summary the code's summary digit picks; 0 without it or its entry.
  float GetSummaryStatistic(std::int32_t code) const;
  // False, with an empty list, without the summary or its entry.
  bool GetSummaryStatistics(std::int32_t code, std::vector<float>& values) const;
  void GetSummaryEvolution(std::int32_t code, std::vector<float>& x, std::vector<float>& y) const;

  // The sectors of a reference direction over a range
  // (CMCPAlgorithmTestResults::MakeSectorChains), made once before the
  // scenarios run; each scenario only reads them.
  void SetSectorChains(const CDataFrame& reference, const std::string& directionID, const CDateRange& range,
                       std::vector<CSegmentChain> sectors);
  // The other results' sectors, shared rather than copied, when they were
  // made for this reference, direction and range (as every speed
  // algorithm's of one test are); whether they were.
  bool ShareSectorChains(const CMCPAlgorithmTestResultsAggregate& other, const CDataFrame& reference,
                         const std::string& directionID, const CDateRange& range);
  // Those made for this reference, direction and range; null for others.
  const std::vector<CSegmentChain>* FindSectorChains(const CDataFrame& reference, const std::string& directionID,
                                                     const CDateRange& range) const;

  const CDataFrame* m_pTargetFrame;
  const CDataFrame* m_pMeasuredPowerFrame;
  const CDataFrame* m_pReferenceFrame;
  const CTurbineProperties* m_pTurbine;
  std::vector<CMCPAlgorithmTestResults> m_aResults;
  std::shared_ptr<CMCPAlgorithmTestResultsStatistics> m_pMeanSummary;
  std::shared_ptr<CMCPAlgorithmTestResultsStatistics> m_pStandardDeviationSummary;
  std::shared_ptr<CMCPAlgorithmTestResultsStatistics> m_pMinimumSummary;
  std::shared_ptr<CMCPAlgorithmTestResultsStatistics> m_pMaximumSummary;

 private:
  std::vector<const CMCPAlgorithmTestResultsStatistics*> GetCompletedStatistics() const;

  const CDataFrame* m_pSectorReference = nullptr;
  std::string m_sSectorDirectionID;
  CDateRange m_sectorRange;
  std::shared_ptr<const std::vector<CSegmentChain>> m_pSectorChains;
  const CMCPAlgorithmTestResultsStatistics* GetSummary(std::int32_t code) const;
};

}  // namespace aeolyx_engine_lib
