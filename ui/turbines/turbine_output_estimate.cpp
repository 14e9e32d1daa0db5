/*
 * Turns wind speeds taken at anemometer height into a turbine's yearly energy, mean power and
 * capacity factor at hub height. The three estimates differ in their input: one annual mean,
 * twelve monthly means or a histogram. Each takes the power-law factor from GetShearFactor, moves
 * the speeds to hub height, asks the turbine for its energy and ends in Complete, which derives
 * the other figures from that energy. The rest is averaging, bin and loss arithmetic, and no state
 * is kept between calls.
 */
#include "ui/turbines/turbine_output_estimate.h"

#include <cmath>

#include "engine/foundation/dates/months.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/turbines/turbine_properties.h"

namespace ui {
namespace {

// 365 days of 24 hours, the same year that kDaysPerMonth adds up to.
constexpr float kHoursPerYear = 8760.0f;
constexpr float kHistogramTop = 30.0f;
constexpr std::array<int, 12> kDaysPerMonth{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The mean power, capacity factor and the values after losses from the
// energy, the speeds set.
void Complete(STurbineOutputEstimate& estimate, const aeolyx_engine_lib::CTurbineProperties& turbine,
              float lossFactor) {
  // kWh over hours gives kW: 8,760,000 kWh is a mean of 1000 kW, and a rated power of 2000 kW
  // makes that a capacity factor of 50 %.
  estimate.m_fMeanPower = estimate.m_fAnnualEnergy / kHoursPerYear;
  // A turbine without a rated power has no capacity to divide by.
  estimate.m_fCapacityFactor =
      turbine.m_fRatedPower > 0.0f ? estimate.m_fMeanPower * 100.0f / turbine.m_fRatedPower : 0.0f;
  // A loss of 10 % keeps 0.9 of each figure. Mean power, energy and capacity factor are
  // proportional, so one factor serves the three.
  const float kept = 1.0f - lossFactor / 100.0f;
  estimate.m_fMeanPowerAfterLosses = estimate.m_fMeanPower * kept;
  estimate.m_fAnnualEnergyAfterLosses = estimate.m_fAnnualEnergy * kept;
  estimate.m_fCapacityFactorAfterLosses = estimate.m_fCapacityFactor * kept;
}

}  // namespace

float GetShearFactor(float hubHeight, float anemometerHeight, float exponent) {
  // Written as !(x > 0) because a comparison with NaN is false; x <= 0 would let a NaN height
  // through to pow.
  if (!(hubHeight > 0.0f) || !(anemometerHeight > 0.0f) || !std::isfinite(exponent)) {
    return 1.0f;
  }
  // From 50 m to 80 m with exponent 0.14 this is 1.6^0.14, about 1.068.
  return std::pow(hubHeight / anemometerHeight, exponent);
}

float GetDayWeightedAnnualMean(const std::array<float, 12>& monthlyMeans) {
  double sum = 0.0;
  double days = 0.0;
  for (int m = 0; m < 12; ++m) {
    const double length = date_time_functions::GetAverageMonthLength(m);
    sum += monthlyMeans[static_cast<std::size_t>(m)] * length;
    days += length;
  }
  // Divided by the lengths actually summed, so twelve equal means give that same mean back.
  return static_cast<float>(sum / days);
}

float GetHistogramMeanSpeed(const std::vector<float>& binEdges, const std::vector<float>& frequenciesPercent) {
  if (binEdges.size() < 2 || binEdges.size() != frequenciesPercent.size() + 1) {
    return -1.0f;
  }
  double mean = 0.0;
  for (std::size_t i = 0; i < frequenciesPercent.size(); ++i) {
    // A bin counts with its midpoint: edges 4 and 6 at 25 % add 0.25 × 5 = 1.25 m/s.
    mean += frequenciesPercent[i] / 100.0 * (binEdges[i] + binEdges[i + 1]) / 2.0;
  }
  return static_cast<float>(mean);
}

std::vector<float> MakeHistogramBinEdges(float binWidth) {
  // NaN fails both comparisons and so ends at 1 too.
  const float width = binWidth >= 0.1f && binWidth <= 10.0f ? binWidth : 1.0f;
  // The rounding means the last edge need not be 30: a width of 0.7 gives 43 bins and a last edge
  // of 30.1.
  const int bins = utilities::RoundToInt(kHistogramTop / width);
  std::vector<float> edges;
  for (int i = 0; i <= bins; ++i) {
    // Multiplied afresh instead of adding the width on, so rounding errors do not pile up along
    // the edges.
    edges.push_back(static_cast<float>(i) * width);
  }
  return edges;
}

float GetOverallLossFactor(const std::array<float, 7>& lossFactors) {
  float kept = 1.0f;
  for (const float factor : lossFactors) {
    // The losses act one after another on what is left: 10 % and 20 % keep 0.9 × 0.8 = 0.72, a
    // loss of 28 % and not 30 %.
    kept *= 1.0f - factor / 100.0f;
  }
  return (1.0f - kept) * 100.0f;
}

STurbineOutputEstimate EstimateFromAnnualMean(const aeolyx_engine_lib::CTurbineProperties& turbine,
                                              const SWindResourceHeights& heights, float meanSpeed, float shapeK,
                                              float airDensity, float lossFactor) {
  STurbineOutputEstimate estimate;
  estimate.m_fMeanSpeedAnemometer = meanSpeed;
  estimate.m_fMeanSpeedHub =
      meanSpeed * GetShearFactor(heights.m_fHubHeight, heights.m_fAnemometerHeight, heights.m_fExponent);
  estimate.m_fAnnualEnergy = turbine.GetAnnualEnergyFromWeibull(estimate.m_fMeanSpeedHub, shapeK, airDensity);
  Complete(estimate, turbine, lossFactor);
  return estimate;
}

STurbineOutputEstimate EstimateFromMonthlyMeans(const aeolyx_engine_lib::CTurbineProperties& turbine,
                                                const SWindResourceHeights& heights,
                                                const std::array<float, 12>& meanSpeeds,
                                                const std::array<float, 12>& shapeKs,
                                                const std::array<float, 12>& airDensities, float lossFactor) {
  STurbineOutputEstimate estimate;
  const float shear = GetShearFactor(heights.m_fHubHeight, heights.m_fAnemometerHeight, heights.m_fExponent);
  estimate.m_fMeanSpeedAnemometer = GetDayWeightedAnnualMean(meanSpeeds);
  // The shear factor is the same in each month, so scaling the mean equals averaging the scaled
  // months.
  estimate.m_fMeanSpeedHub = estimate.m_fMeanSpeedAnemometer * shear;
  double energy = 0.0;
  for (std::size_t m = 0; m < 12; ++m) {
    // The turbine gives the energy of a whole year with this month's wind, and the month adds its
    // share of the days, 31/365 for January.
    energy += static_cast<double>(turbine.GetAnnualEnergyFromWeibull(meanSpeeds[m] * shear, shapeKs[m], airDensities[m])) *
              kDaysPerMonth[m] / 365.0;
  }
  estimate.m_fAnnualEnergy = static_cast<float>(energy);
  Complete(estimate, turbine, lossFactor);
  return estimate;
}

STurbineOutputEstimate EstimateFromHistogram(const aeolyx_engine_lib::CTurbineProperties& turbine,
                                             const SWindResourceHeights& heights, const std::vector<float>& binEdges,
                                             const std::vector<float>& frequenciesPercent, float airDensity,
                                             float lossFactor) {
  STurbineOutputEstimate estimate;
  const float shear = GetShearFactor(heights.m_fHubHeight, heights.m_fAnemometerHeight, heights.m_fExponent);
  // Shear stretches the bins and leaves the frequencies alone: with a factor of 1.1 the bin 4 to 6
  // becomes 4.4 to 6.6 at the same percentage. A copy is scaled because the anemometer mean below
  // still needs the original edges.
  std::vector<float> hubEdges = binEdges;
  for (float& edge : hubEdges) {
    edge *= shear;
  }
  estimate.m_fMeanSpeedAnemometer = GetHistogramMeanSpeed(binEdges, frequenciesPercent);
  estimate.m_fMeanSpeedHub = GetHistogramMeanSpeed(hubEdges, frequenciesPercent);
  estimate.m_fAnnualEnergy = turbine.GetAnnualEnergyFromDistribution(hubEdges, frequenciesPercent, airDensity);
  Complete(estimate, turbine, lossFactor);
  return estimate;
}

}  // namespace ui
