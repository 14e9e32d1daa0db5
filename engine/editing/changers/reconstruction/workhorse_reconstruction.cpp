/*
 * Holds the table of MCP methods that gap filling across datasets draws on, and the switch that
 * decides whether records carry statistics. The constructor fills the table once, and later
 * lookups go by the method's integer id.
 */
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"

#include "engine/editing/changers/reconstruction/intra_dataset_results.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

CWorkhorseReconstruction::CWorkhorseReconstruction() {
  // The vertical slice and the constant offset (a direction method, made
  // afresh for each run) have no entry.
  for (const EMCPAlgorithm id : {EMCPAlgorithm::LINEAR_LEAST_SQUARES, EMCPAlgorithm::TOTAL_LEAST_SQUARES,
                                 EMCPAlgorithm::VARIANCE_RATIO, EMCPAlgorithm::WEIBULL_FIT, EMCPAlgorithm::SPEEDSORT,
                                 EMCPAlgorithm::BULK_SPEED_RATIO, EMCPAlgorithm::MATRIX_TIME_SERIES}) {
    // The enum value cast to an integer is the key, so FindMCPAlgorithm must be given the same
    // number.
    m_mapMCPAlgorithms.emplace(static_cast<std::int32_t>(id), CreateMCPAlgorithm(id));
  }
}

CWorkhorseReconstruction::~CWorkhorseReconstruction() = default;

// The map keeps ownership: the pointer is valid only as long as this object lives.
CMCPAlgorithm* CWorkhorseReconstruction::FindMCPAlgorithm(std::int32_t id) const {
  const auto found = m_mapMCPAlgorithms.find(id);
  return found != m_mapMCPAlgorithms.end() ? found->second.get() : nullptr;
}

CStatsDataColumn CWorkhorseReconstruction::GetStatsForRecord(const CDataFrame& frame, const std::string& columnID,
                                                            const CFilterCriteria& filter) const {
  // With statistics turned off the column is never read, and the record gets a default-constructed
  // object.
  return m_bRecordStatistics ? GetRecordStats(frame, columnID, filter) : CStatsDataColumn();
}

}  // namespace aeolyx_engine_lib
