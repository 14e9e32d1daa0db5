#pragma once
// What the turbine output estimator works out: a wind resource at an
// anemometer height carried to hub height with a power law, the turbine's
// energy from it, and the values before and after an overall loss factor;
// and how the loss calculator combines its factors. Plain inputs, plain
// results: the dialogs only read and show them.

#include <array>
#include <vector>

namespace aeolyx_engine_lib {
class CTurbineProperties;
}

namespace ui {

// (hub / anemometer)^exponent; 1 unless both heights are above 0 (a height
// or exponent that is no number also gives 1).
float GetShearFactor(float hubHeight, float anemometerHeight, float exponent);
// The twelve monthly means weighted by the average month lengths (31,
// 28.24, 31, 30, ...).
float GetDayWeightedAnnualMean(const std::array<float, 12>& monthlyMeans);
// Σ q_i / 100 × (x_(i-1) + x_i) / 2 over the bins, not divided by the
// frequencies' sum; -1 unless there is one edge more than frequencies and
// at least two edges.
float GetHistogramMeanSpeed(const std::vector<float>& binEdges, const std::vector<float>& frequenciesPercent);
// 0, w, ..., n w with n = 30 / w rounded; a width outside 0.1 to 10 m/s
// (or no number) counts as 1.
std::vector<float> MakeHistogramBinEdges(float binWidth);
// (1 − Π (1 − f_i / 100)) × 100.
float GetOverallLossFactor(const std::array<float, 7>& lossFactors);

struct STurbineOutputEstimate {
  float m_fMeanSpeedAnemometer = 0.0f;
  float m_fMeanSpeedHub = 0.0f;
  float m_fMeanPower = 0.0f;       // kW
  float m_fAnnualEnergy = 0.0f;    // kWh/yr
  float m_fCapacityFactor = 0.0f;  // %; 0 for a rated power that is not above 0
  float m_fMeanPowerAfterLosses = 0.0f;
  float m_fAnnualEnergyAfterLosses = 0.0f;
  float m_fCapacityFactorAfterLosses = 0.0f;
};

struct SWindResourceHeights {
  float m_fAnemometerHeight = 50.0f;
  float m_fExponent = 0.14f;
  float m_fHubHeight = 80.0f;
};

STurbineOutputEstimate EstimateFromAnnualMean(const aeolyx_engine_lib::CTurbineProperties& turbine,
                                              const SWindResourceHeights& heights, float meanSpeed, float shapeK,
                                              float airDensity, float lossFactor);
STurbineOutputEstimate EstimateFromMonthlyMeans(const aeolyx_engine_lib::CTurbineProperties& turbine,
                                                const SWindResourceHeights& heights,
                                                const std::array<float, 12>& meanSpeeds,
                                                const std::array<float, 12>& shapeKs,
                                                const std::array<float, 12>& airDensities, float lossFactor);
STurbineOutputEstimate EstimateFromHistogram(const aeolyx_engine_lib::CTurbineProperties& turbine,
                                             const SWindResourceHeights& heights, const std::vector<float>& binEdges,
                                             const std::vector<float>& frequenciesPercent, float airDensity,
                                             float lossFactor);

}  // namespace ui
