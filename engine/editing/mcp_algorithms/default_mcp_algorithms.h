#pragma once
// The algorithms a new long-term adjustment, the performance test and gap
// filling start from: each method with its settings' defaults, its default
// properties and its short name ("TLS", "VR", "MTS", "SS"). The factory
// makes these methods through them, so every caller gets the same start.

#include <memory>

namespace aeolyx_engine_lib {

class CMCPAlgorithm;

std::unique_ptr<CMCPAlgorithm> MakeDefaultTotalLeastSquares();
std::unique_ptr<CMCPAlgorithm> MakeDefaultVarianceRatio();
// Bins of 1 on both sides, a 3-hour moving average and a joint-distribution
// window of 1.
std::unique_ptr<CMCPAlgorithm> MakeDefaultMatrixTimeSeries();
// A transition speed of 1.
std::unique_ptr<CMCPAlgorithm> CreateSpeedSortAlgorithm();

}  // namespace aeolyx_engine_lib
