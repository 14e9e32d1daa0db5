#pragma once
// The record one filling mechanism leaves for a column it filled.

#include <cstdint>
#include <string>

namespace aeolyx_engine_lib {

// The mechanism a within-dataset record tells of.
inline constexpr std::int32_t kResultsKindSameHeight = 0;
inline constexpr std::int32_t kResultsKindOtherHeights = 1;
inline constexpr std::int32_t kResultsKindMarkov = 2;
inline constexpr std::int32_t kResultsKindTurbulenceModel = 4;

class CDataFrame;
class CFilterCriteria;
class CSegmentChain;
class CStatsDataColumn;
struct SReconstructionResultsIntraDataset;

// The column's statistics under the filter as a record keeps them: a mean
// wind speed's with its Weibull fit, which the results tables show.
CStatsDataColumn GetRecordStats(const CDataFrame& frame, const std::string& columnID, const CFilterCriteria& filter);

// The mechanism's kind, the filled steps and, `withStatistics`, the
// column's statistics before (as taken under `filter` before the filling),
// after and over the filled steps alone.
void RecordIntraDatasetResults(SReconstructionResultsIntraDataset& results, std::int32_t kind, const CDataFrame& frame,
                               const std::string& columnID, const CFilterCriteria& filter,
                               const CStatsDataColumn& before, const CSegmentChain& filled, bool withStatistics);

}  // namespace aeolyx_engine_lib
