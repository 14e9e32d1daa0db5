#pragma once
// The error statistics of an MCP performance test: one scenario's errors
// of predicted against measured speed and power (over the whole test period
// and divided by month, hour of day or direction sector), the codes that
// address them, their names, and their summaries over the scenarios.
//
// A code's hexadecimal digits, lowest first: the statistic (5 mean bias,
// 6 mean absolute, 7 root-mean-square, 8 distribution error), the quantity
// (5 speed, 6 power), the form (5 the quantity's units, else percent of the
// measured mean), the division (0 whole period, 6 month, 7 hour of day,
// 8 direction sector), the summary over scenarios (5 mean, 6 minimum,
// 7 maximum, 8 standard deviation).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/analysis/statistics/distributions/little_pdf.h"

namespace aeolyx_engine_lib {

inline constexpr float kMCPTestMissing = -999999.0f;
inline constexpr std::int32_t kSpeedQuantityKey = 0x50;
inline constexpr std::int32_t kPowerQuantityKey = 0x60;

// The key of a whole-period entry: the quantity digit alone.
constexpr std::int32_t GetQuantityKey(std::int32_t code) { return code & 0xF0; }
// The key of a divided entry: the division and quantity digits.
constexpr std::int32_t GetDivisionKey(std::int32_t code) { return code & 0xF0F0; }
constexpr std::int32_t GetSummaryDigit(std::int32_t code) { return (code >> 16) & 0xF; }

// 0x555, 0x565, 0x556, 0x566, 0x557, 0x567, 0x558, 0x568.
void MakeWholePeriodStatisticCodes(std::vector<std::int32_t>& codes);
// The same, each over months, hours of day and sectors: 0x6555, 0x7555,
// 0x8555, 0x6565, ...
void MakeDividedStatisticCodes(std::vector<std::int32_t>& codes);

// "MBE", "MAE", "DE"; empty for the root-mean-square error and others.
std::string GetMCPErrorAbbreviation(std::int32_t code);
// The statistic's name (abbreviated or in full), " in ", "Speed" or
// "Power".
std::string GetMCPTestStatisticName(std::int32_t code, bool abbreviated);
// "Mean", "Min", "Max", "SD"; "Unknown" for another summary digit.
std::string GetMCPSummaryStatisticName(std::int32_t code);
// The units text of the code's values: percent for the distribution
// error and for a form digit other than 5, else m/s for speed and kW for
// power.
std::string GetMCPTestStatisticUnits(std::int32_t code);

class CMCPErrorStatistics {
 public:
  virtual ~CMCPErrorStatistics() = default;

  // The mean measured value (0 for none), the mean, mean absolute and
  // root-mean-square error, and the distance of
  // the predicted from the measured distribution: the sum over bins with a
  // predicted share above 0 of (measured - predicted)^2 / predicted;
  // missing when the two differ in bins or have none. Without errors (no
  // comparison made) every field is missing.
  void Calculate(const std::vector<float>& measured, const std::vector<float>& errors, const CLittlePDF& predicted,
                 const CLittlePDF& measuredDistribution);
  // The field of the code's statistic digit, in percent of the measured
  // mean for a form digit other than 5 (0 for a mean not above 0; a
  // missing value stays missing); the distribution error in either form;
  // missing for another statistic digit.
  float GetValue(std::int32_t code) const;
  // The field of the statistic digit; null for another digit.
  float* GetField(std::int32_t code);

  float m_fMeanMeasured = kMCPTestMissing;
  float m_fMeanBiasError = kMCPTestMissing;
  float m_fMeanAbsoluteError = kMCPTestMissing;
  float m_fRootMeanSquareError = kMCPTestMissing;
  float m_fDistributionError = kMCPTestMissing;
};

class CMCPAlgorithmTestResultsStatistics {
 public:
  CMCPAlgorithmTestResultsStatistics() = default;
  // The divided vectors are shared, never changed in place afterwards by
  // ReplaceStatistics; only summaries write into their own.
  CMCPAlgorithmTestResultsStatistics(const CMCPAlgorithmTestResultsStatistics&) = default;
  CMCPAlgorithmTestResultsStatistics& operator=(const CMCPAlgorithmTestResultsStatistics&) = default;
  virtual ~CMCPAlgorithmTestResultsStatistics() = default;

  void Reset();

  // The quantity's three distributions (predicted and measured on edges
  // from 0 to the upper edge, 20 to 40 bins; errors symmetric about 0) and
  // its whole-period entry.
  void SetSpeedData(const std::vector<float>& predicted, const std::vector<float>& measured,
                    const std::vector<float>& errors, float upperEdge);
  void SetPowerData(const std::vector<float>& predicted, const std::vector<float>& measured,
                    const std::vector<float>& errors, float upperEdge);
  // The code's field and the mean measured value of its whole-period entry
  // (made when absent).
  void SetStatistic(std::int32_t code, float value, float meanMeasured);
  // The same per element of the divided entry (made with one missing
  // element per value when absent).
  void SetStatistics(std::int32_t code, const std::vector<float>& values, const std::vector<float>& meansMeasured);
  void ReplaceStatistics(std::int32_t key, const std::vector<CMCPErrorStatistics>& statistics);

  // 0 without the quantity's entry.
  float GetStatistic(std::int32_t code) const;
  void GetStatisticAndTargetMean(std::int32_t code, float& value, float& meanMeasured) const;
  // False, with both lists empty, without the divided entry.
  bool GetStatistics(std::int32_t code, std::vector<float>& values, std::vector<float>& meansMeasured) const;
  bool HasStatisticsByMonth() const;
  std::size_t GetDividedCount(std::int32_t key) const;
  // The measured mean, and that plus the mean bias error; 0, with a debug
  // line, without the entry.
  float GetTargetTrueMean(std::int32_t code) const;
  float GetTargetPredictedMean(std::int32_t code) const;

  std::unordered_map<std::int32_t, CMCPErrorStatistics> m_mapWholePeriod;
  std::unordered_map<std::int32_t, std::shared_ptr<std::vector<CMCPErrorStatistics>>> m_mapDivided;
  CLittlePDF m_predictedSpeed;
  CLittlePDF m_measuredSpeed;
  CLittlePDF m_speedError;
  CLittlePDF m_predictedPower;
  CLittlePDF m_measuredPower;
  CLittlePDF m_powerError;

 private:
  void SetQuantityData(std::int32_t key, const std::vector<float>& predicted, const std::vector<float>& measured,
                       const std::vector<float>& errors, float upperEdge, CLittlePDF& predictedPDF,
                       CLittlePDF& measuredPDF, CLittlePDF& errorPDF);
};

// The summaries of the completed scenarios' statistics, entry by entry:
// the mean, standard deviation (sample, 0 below two), minimum and maximum
// of the scenarios' values, each entry's mean measured value the mean of
// theirs. Missing values are left out of their summary, missing measured
// means out of theirs; a summary without any value is missing. Distributions
// stay empty.
struct SMCPTestSummaries {
  CMCPAlgorithmTestResultsStatistics m_mean;
  CMCPAlgorithmTestResultsStatistics m_standardDeviation;
  CMCPAlgorithmTestResultsStatistics m_minimum;
  CMCPAlgorithmTestResultsStatistics m_maximum;
};
SMCPTestSummaries SummariseScenarios(const std::vector<const CMCPAlgorithmTestResultsStatistics*>& scenarios);

// The running summary (the code's summary digit) of a whole-period
// statistic as scenarios are added: x the number of scenarios, y over
// those of their values that are not missing; from two scenarios on for
// the standard deviation; y -1 for another summary digit.
void GetSummaryEvolution(const std::vector<const CMCPAlgorithmTestResultsStatistics*>& scenarios, std::int32_t code,
                         std::vector<float>& x, std::vector<float>& y);

}  // namespace aeolyx_engine_lib
