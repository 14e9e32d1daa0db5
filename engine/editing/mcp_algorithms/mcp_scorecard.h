#pragma once
// The figures of a finished MCP performance test that the result tables,
// the scorecard and the plots read from a long-term adjustment's speed
// algorithms: one statistic of one scenario, and its summary over the
// completed scenarios (missing values left out).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/vocabulary/statistics/stats_basic.h"

namespace aeolyx_engine_lib {

class CLongTermAdjustment;

// The positions of the speed algorithms marked tested that hold results.
std::vector<std::size_t> GetTestedAlgorithmIndices(CLongTermAdjustment& adjustment);
// The code's value in the scenario's results of the algorithm; -999999
// for an algorithm that is not among the tested ones.
float GetTestStatistic(CLongTermAdjustment& adjustment, std::size_t scenario, std::size_t algorithm,
                       std::int32_t code);
// The scenario's predicted mean of the code's quantity; -999999 as above.
float GetTestPredictedMean(CLongTermAdjustment& adjustment, std::size_t scenario, std::size_t algorithm,
                           std::int32_t code);
// Over the algorithm's completed scenarios; all zero for an algorithm
// outside the list or without results.
CStatsBasic MakeTestStatisticStats(CLongTermAdjustment& adjustment, std::size_t algorithm, std::int32_t code);
CStatsBasic MakePredictedMeanStats(CLongTermAdjustment& adjustment, std::size_t algorithm, std::int32_t code);
// The measured mean over the completed scenarios of the first tested
// algorithm; all zero without one.
CStatsBasic MakeTrueMeanStats(CLongTermAdjustment& adjustment, std::int32_t code);
// One row per speed algorithm.
void FillTestStatisticTable(CLongTermAdjustment& adjustment, std::int32_t code, std::vector<CStatsBasic>& table);

}  // namespace aeolyx_engine_lib
