/*
 * Computes the error figures of an MCP test, holds them per quantity for the whole period and as
 * lists per division, and summarises them over several scenarios. A figure is addressed by an
 * integer code whose lowest hex digit picks the statistic and whose third digit picks units or
 * percent. Whole-period figures are made from value lists by SetSpeedData and SetPowerData, while
 * lists per division are handed in. SummariseScenarios reads scenarios through the same getters
 * and writes objects of the same class, so a summary is read like a scenario. A marker value
 * stands for "no comparison made" and is kept out of the summaries.
 */
#include "engine/analysis/mcp/mcp_error_statistics.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/statistics/base/bin_edges.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {

namespace {

// Statistic digits: 5 mean bias, 6 mean absolute, 7 root mean square and 8 distribution error. The
// same four digits in the summary position mean mean, minimum, maximum and standard deviation.
constexpr std::int32_t kStatistics[] = {5, 6, 7, 8};
constexpr std::int32_t kQuantities[] = {kSpeedQuantityKey, kPowerQuantityKey};
constexpr std::int32_t kDivisions[] = {0x6000, 0x7000, 0x8000};
// Figures are stored in units, so the code lists ask for this form only; GetValue derives the
// percentage from the stored figure and the measured mean.
constexpr std::int32_t kUnitsForm = 0x500;

// In 0x506 the lowest digit is 6, the mean absolute error, and the third digit is 5, the units
// form.
std::int32_t GetStatisticDigit(std::int32_t code) { return code & 0xF; }
std::int32_t GetFormDigit(std::int32_t code) { return (code >> 8) & 0xF; }

// The four summaries of one list of values, the missing ones left out.
struct SSummary {
  float m_fMean = 0.0f;
  float m_fMinimum = 0.0f;
  float m_fMaximum = 0.0f;
  float m_fStandardDeviation = 0.0f;
};

std::vector<float> WithoutMissing(const std::vector<float>& values) {
  std::vector<float> kept;
  for (const float value : values) {
    // The comparison is exact because the marker is stored as it stands and is not the result of
    // arithmetic. A NaN is not taken for the marker and stays in the list.
    if (value != kMCPTestMissing) {
      kept.push_back(value);
    }
  }
  return kept;
}

SSummary Summarise(const std::vector<float>& values) {
  const std::vector<float> kept = WithoutMissing(values);
  SSummary summary;
  if (kept.empty()) {
    // No scenario compared a pair here: no error, rather than one of 0.
    summary.m_fMean = summary.m_fMinimum = summary.m_fMaximum = summary.m_fStandardDeviation = kMCPTestMissing;
    return summary;
  }
  utilities::GetMeanMinMax(kept, summary.m_fMean, summary.m_fMinimum, summary.m_fMaximum);
  // A single value has no spread, so its deviation is set to 0 without a call. For the values 1,
  // marker and 3 the summary covers two values: mean 2, minimum 1, maximum 3.
  summary.m_fStandardDeviation = kept.size() < 2 ? 0.0f : utilities::CalculateStandardDeviation(kept, false);
  return summary;
}

// The scenarios' measured means do not depend on the statistic: one mean
// of them per entry, whichever statistic is missing where.
float MeanOfMeans(const std::vector<float>& means) {
  float mean = 0.0f;
  float least = 0.0f;
  float most = 0.0f;
  // The helper fills three results and only the mean is wanted. Scenarios without a comparison
  // carry the marker as their measured mean, which must not enter the average.
  utilities::GetMeanMinMax(WithoutMissing(means), mean, least, most);
  return mean;
}

// The summary the code's summary digit picks; -1 for another digit.
float PickSummary(const SSummary& summary, std::int32_t digit) {
  switch (digit) {
    case 5:
      return summary.m_fMean;
    case 6:
      return summary.m_fMinimum;
    case 7:
      return summary.m_fMaximum;
    case 8:
      return summary.m_fStandardDeviation;
    default:
      return -1.0f;
  }
}

}  // namespace

// Replaces the content of the list with 4 statistics x 2 quantities = 8 codes.
void MakeWholePeriodStatisticCodes(std::vector<std::int32_t>& codes) {
  codes.clear();
  for (const std::int32_t statistic : kStatistics) {
    for (const std::int32_t quantity : kQuantities) {
      codes.push_back(quantity | kUnitsForm | statistic);
    }
  }
}

// As for the whole period, but with a division in each code: 4 x 2 x 3 = 24 codes.
void MakeDividedStatisticCodes(std::vector<std::int32_t>& codes) {
  codes.clear();
  for (const std::int32_t statistic : kStatistics) {
    for (const std::int32_t quantity : kQuantities) {
      for (const std::int32_t division : kDivisions) {
        codes.push_back(division | quantity | kUnitsForm | statistic);
      }
    }
  }
}

// Digit 7 has no abbreviation and gives an empty text, like an unknown digit.
std::string GetMCPErrorAbbreviation(std::int32_t code) {
  switch (GetStatisticDigit(code)) {
    case 5:
      return "MBE";
    case 6:
      return "MAE";
    case 8:
      return "DE";
    default:
      return "";
  }
}

std::string GetMCPTestStatisticName(std::int32_t code, bool abbreviated) {
  std::string name;
  if (abbreviated) {
    name = GetMCPErrorAbbreviation(code);
  } else {
    switch (GetStatisticDigit(code)) {
      case 5:
        name = "Mean Bias Error";
        break;
      case 6:
        name = "Mean Absolute Error";
        break;
      case 8:
        name = "Distribution Error";
        break;
      default:
        break;
    }
  }
  return name + " in " + (GetQuantityKey(code) == kSpeedQuantityKey ? "Speed" : "Power");
}

std::string GetMCPTestStatisticUnits(std::int32_t code) {
  // The distribution error is in percent whichever form the code asks for, which matches GetValue
  // returning it unscaled.
  if (GetStatisticDigit(code) == 8 || GetFormDigit(code) != 5) {
    return GetDomainPreferences().GetUnitsText(ToCode(EUnit::PERCENT));
  }
  return GetDomainPreferences().GetUnitsText(
      ToCode(GetQuantityKey(code) == kSpeedQuantityKey ? EUnit::METRES_PER_SECOND : EUnit::KILOWATTS));
}

// The digits must keep the meaning they have in PickSummary, or a label would stand beside another
// figure.
std::string GetMCPSummaryStatisticName(std::int32_t code) {
  switch (GetSummaryDigit(code)) {
    case 5:
      return "Mean";
    case 6:
      return "Min";
    case 7:
      return "Max";
    case 8:
      return "SD";
    default:
      return "Unknown";
  }
}

// The errors decide whether there was a comparison: without them every figure and the measured
// mean become the marker. The measured values only give the mean that percentages refer to, and
// the two distributions only the distribution error.
void CMCPErrorStatistics::Calculate(const std::vector<float>& measured, const std::vector<float>& errors,
                                    const CLittlePDF& predicted, const CLittlePDF& measuredDistribution) {
  const float n = static_cast<float>(errors.size());
  if (errors.empty()) {
    // No comparison made (an hour of day or a sector without a pair): no
    // error of any kind, nor a distribution error of empty distributions.
    m_fMeanBiasError = m_fMeanAbsoluteError = m_fRootMeanSquareError = m_fDistributionError = kMCPTestMissing;
    m_fMeanMeasured = kMCPTestMissing;
    return;
  }
  float sum = 0.0f;
  float absolute = 0.0f;
  float squares = 0.0f;
  // Signed errors cancel in the bias but not in the other two: errors 1, -1 and 2 give a bias of
  // 0.667, a mean absolute error of 1.333 and a root mean square error of 1.414.
  for (const float error : errors) {
    sum += error;
    absolute += std::fabs(error);
    squares += error * error;
  }
  m_fMeanBiasError = sum / n;
  m_fMeanAbsoluteError = absolute / n;
  m_fRootMeanSquareError = std::sqrt(squares / n);
  float total = 0.0f;
  for (const float value : measured) {
    total += value;
  }
  m_fMeanMeasured = measured.empty() ? 0.0f : total / static_cast<float>(measured.size());
  const std::vector<float>& p = predicted.m_afFrequencies;
  const std::vector<float>& m = measuredDistribution.m_afFrequencies;
  // The distributions are compared bin by bin, so they need the same number of bins. If they
  // differ or are empty, only this figure is missing and the ones above stay valid.
  if (p.size() != m.size() || p.empty()) {
    m_fDistributionError = kMCPTestMissing;
    return;
  }
  m_fDistributionError = 0.0f;
  // Squared differences relative to the predicted frequency, summed. Predicted 50, 50, 0 against
  // measured 60, 30, 10 gives 100/50 + 400/50 = 10; the third bin adds nothing, since a predicted
  // frequency of 0 cannot be a divisor.
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p[i] > 0.0f) {
      m_fDistributionError += (m[i] - p[i]) * (m[i] - p[i]) / p[i];
    }
  }
}

// Gives the place where a statistic is stored, for reading and writing alike. Other digits give
// null, which the setters test before they write.
float* CMCPErrorStatistics::GetField(std::int32_t code) {
  switch (GetStatisticDigit(code)) {
    case 5:
      return &m_fMeanBiasError;
    case 6:
      return &m_fMeanAbsoluteError;
    case 7:
      return &m_fRootMeanSquareError;
    case 8:
      return &m_fDistributionError;
    default:
      return nullptr;
  }
}

float CMCPErrorStatistics::GetValue(std::int32_t code) const {
  const std::int32_t statistic = GetStatisticDigit(code);
  if (statistic == 8) {
    return m_fDistributionError;
  }
  if (statistic < 5 || statistic > 7) {
    return kMCPTestMissing;
  }
  // The digit is 5, 6 or 7 here, so the pointer is not null. The cast only lets a const method
  // share GetField; nothing is written.
  const float value = *const_cast<CMCPErrorStatistics*>(this)->GetField(code);
  // The marker must leave before the scaling, or it would turn into an ordinary number that no
  // longer compares equal to it.
  if (GetFormDigit(code) == 5 || value == kMCPTestMissing) {
    return value;
  }
  // An error of 0.5 at a measured mean of 8 is 6.25 percent. A mean that is not above 0 gives 0
  // instead of a division by zero or a reversed sign.
  return m_fMeanMeasured > 0.0f ? value * 100.0f / m_fMeanMeasured : 0.0f;
}

void CMCPAlgorithmTestResultsStatistics::Reset() {
  m_mapWholePeriod.clear();
  m_mapDivided.clear();
  for (CLittlePDF* pdf : {&m_predictedSpeed, &m_measuredSpeed, &m_speedError, &m_predictedPower, &m_measuredPower,
                          &m_powerError}) {
    pdf->m_afFrequencies.clear();
    pdf->m_afBinEdges.clear();
  }
}

void CMCPAlgorithmTestResultsStatistics::SetQuantityData(std::int32_t key, const std::vector<float>& predicted,
                                                         const std::vector<float>& measured,
                                                         const std::vector<float>& errors, float upperEdge,
                                                         CLittlePDF& predictedPDF, CLittlePDF& measuredPDF,
                                                         CLittlePDF& errorPDF) {
  std::vector<float> edges;
  CalculateBinEdges(0.0f, upperEdge, 20, 40, CBinSettings(), edges);
  // Predicted and measured values share one set of edges, which Calculate needs to compare them
  // bin by bin. The errors are binned on their own, as they can be negative while these edges are
  // laid out from 0.
  predictedPDF.SetFromValues(predicted, edges);
  measuredPDF.SetFromValues(measured, edges);
  errorPDF.SetFromValues(errors);
  // Must follow the filling of both distributions, because the distribution error is read from
  // them. The entry is created on first use.
  m_mapWholePeriod[key].Calculate(measured, errors, predictedPDF, measuredPDF);
}

void CMCPAlgorithmTestResultsStatistics::SetSpeedData(const std::vector<float>& predicted,
                                                      const std::vector<float>& measured,
                                                      const std::vector<float>& errors, float upperEdge) {
  SetQuantityData(kSpeedQuantityKey, predicted, measured, errors, upperEdge, m_predictedSpeed, m_measuredSpeed,
                  m_speedError);
}

void CMCPAlgorithmTestResultsStatistics::SetPowerData(const std::vector<float>& predicted,
                                                      const std::vector<float>& measured,
                                                      const std::vector<float>& errors, float upperEdge) {
  SetQuantityData(kPowerQuantityKey, predicted, measured, errors, upperEdge, m_predictedPower, m_measuredPower,
                  m_powerError);
}

void CMCPAlgorithmTestResultsStatistics::SetStatistic(std::int32_t code, float value, float meanMeasured) {
  // Creates the entry if the quantity has none. Its measured mean is shared by all statistics of
  // the quantity, so the last call decides it.
  CMCPErrorStatistics& entry = m_mapWholePeriod[GetQuantityKey(code)];
  if (float* field = entry.GetField(code)) {
    *field = value;
  }
  entry.m_fMeanMeasured = meanMeasured;
}

// Statistics whose codes share a division key fill different fields of one list. The first call
// fixes the length of that list, and later values beyond it are dropped. The caller must pass a
// measured mean for each value.
void CMCPAlgorithmTestResultsStatistics::SetStatistics(std::int32_t code, const std::vector<float>& values,
                                                       const std::vector<float>& meansMeasured) {
  std::shared_ptr<std::vector<CMCPErrorStatistics>>& entry = m_mapDivided[GetDivisionKey(code)];
  if (entry == nullptr) {
    entry = std::make_shared<std::vector<CMCPErrorStatistics>>(values.size());
  }
  for (std::size_t i = 0; i < values.size() && i < entry->size(); ++i) {
    if (float* field = (*entry)[i].GetField(code)) {
      *field = values[i];
    }
    (*entry)[i].m_fMeanMeasured = meansMeasured[i];
  }
}

void CMCPAlgorithmTestResultsStatistics::ReplaceStatistics(std::int32_t key,
                                                           const std::vector<CMCPErrorStatistics>& statistics) {
  // Stores a fresh copy of the caller's list. Whoever still holds the former pointer keeps the
  // former figures.
  m_mapDivided[GetDivisionKey(key)] = std::make_shared<std::vector<CMCPErrorStatistics>>(statistics);
}

// A quantity without an entry gives 0. The marker means something else: an entry whose comparison
// had no pairs, or a code with an unknown statistic digit.
float CMCPAlgorithmTestResultsStatistics::GetStatistic(std::int32_t code) const {
  const auto entry = m_mapWholePeriod.find(GetQuantityKey(code));
  return entry != m_mapWholePeriod.end() ? entry->second.GetValue(code) : 0.0f;
}

void CMCPAlgorithmTestResultsStatistics::GetStatisticAndTargetMean(std::int32_t code, float& value,
                                                                   float& meanMeasured) const {
  const auto entry = m_mapWholePeriod.find(GetQuantityKey(code));
  value = entry != m_mapWholePeriod.end() ? entry->second.GetValue(code) : 0.0f;
  meanMeasured = entry != m_mapWholePeriod.end() ? entry->second.m_fMeanMeasured : 0.0f;
}

// Both lists come back parallel, one element per part of the division. False means that nothing is
// stored for the division, and both lists are then empty.
bool CMCPAlgorithmTestResultsStatistics::GetStatistics(std::int32_t code, std::vector<float>& values,
                                                       std::vector<float>& meansMeasured) const {
  values.clear();
  meansMeasured.clear();
  const auto entry = m_mapDivided.find(GetDivisionKey(code));
  if (entry == m_mapDivided.end() || entry->second == nullptr) {
    return false;
  }
  for (const CMCPErrorStatistics& element : *entry->second) {
    values.push_back(element.GetValue(code));
    meansMeasured.push_back(element.m_fMeanMeasured);
  }
  return true;
}

std::size_t CMCPAlgorithmTestResultsStatistics::GetDividedCount(std::int32_t key) const {
  const auto entry = m_mapDivided.find(GetDivisionKey(key));
  return entry != m_mapDivided.end() && entry->second != nullptr ? entry->second->size() : 0;
}

bool CMCPAlgorithmTestResultsStatistics::HasStatisticsByMonth() const {
  // Only a full list counts, with one element for each of the 12 months.
  return GetDividedCount(0x6050) == 12;
}

float CMCPAlgorithmTestResultsStatistics::GetTargetTrueMean(std::int32_t code) const {
  const auto entry = m_mapWholePeriod.find(GetQuantityKey(code));
  if (entry == m_mapWholePeriod.end()) {
    utilities::OutputDebugText("CMCPAlgorithmTestResultsStatistics::GetTargetTrueMean failed and returned zero");
    return 0.0f;
  }
  return entry->second.m_fMeanMeasured;
}

float CMCPAlgorithmTestResultsStatistics::GetTargetPredictedMean(std::int32_t code) const {
  const auto entry = m_mapWholePeriod.find(GetQuantityKey(code));
  if (entry == m_mapWholePeriod.end()) {
    utilities::OutputDebugText(
        "CMCPAlgorithmTestResultsStatistics::GetTargetPredictedMean failed and returned zero");
    return 0.0f;
  }
  // Holds when errors are predicted minus measured: a measured mean of 8.0 and a bias of -0.3 give
  // a predicted mean of 7.7.
  return entry->second.m_fMeanMeasured + entry->second.m_fMeanBiasError;
}

// Each resulting object holds one kind of summary for all statistics. If three scenarios have a
// bias of 0.2, 0.4 and 0.6, the mean object stores 0.4 as its bias, the minimum object 0.2 and the
// maximum object 0.6. The scenario pointers must not be null.
SMCPTestSummaries SummariseScenarios(const std::vector<const CMCPAlgorithmTestResultsStatistics*>& scenarios) {
  SMCPTestSummaries summaries;
  if (scenarios.empty()) {
    return summaries;
  }
  // Pairs each resulting object with the summary field it receives, so one loop serves all four.
  // The references point into summaries, which must outlive the table.
  const struct {
    CMCPAlgorithmTestResultsStatistics& m_summary;
    float SSummary::*m_pField;
  } targets[] = {{summaries.m_mean, &SSummary::m_fMean},
                 {summaries.m_minimum, &SSummary::m_fMinimum},
                 {summaries.m_maximum, &SSummary::m_fMaximum},
                 {summaries.m_standardDeviation, &SSummary::m_fStandardDeviation}};
  std::vector<std::int32_t> codes;
  MakeWholePeriodStatisticCodes(codes);
  for (const std::int32_t code : codes) {
    std::vector<float> values(scenarios.size());
    std::vector<float> means(scenarios.size());
    for (std::size_t j = 0; j < scenarios.size(); ++j) {
      scenarios[j]->GetStatisticAndTargetMean(code, values[j], means[j]);
    }
    const SSummary summary = Summarise(values);
    for (const auto& target : targets) {
      target.m_summary.SetStatistic(code, summary.*target.m_pField, MeanOfMeans(means));
    }
  }
  MakeDividedStatisticCodes(codes);
  for (const std::int32_t code : codes) {
    std::vector<std::vector<float>> values(scenarios.size());
    std::vector<std::vector<float>> means(scenarios.size());
    for (std::size_t j = 0; j < scenarios.size(); ++j) {
      scenarios[j]->GetStatistics(code, values[j], means[j]);
    }
    // The first scenario sets how many elements are summarised; if it has none for this code, the
    // code is skipped.
    const std::size_t elements = values.front().size();
    if (elements == 0) {
      continue;
    }
    std::vector<SSummary> perElement;
    std::vector<float> ofMeans;
    // Turns the lists around, from one per scenario to one per element, so that January is
    // summarised with January over the scenarios.
    for (std::size_t i = 0; i < elements; ++i) {
      std::vector<float> elementValues;
      std::vector<float> elementMeans;
      // A scenario whose entry is shorter has nothing for this element.
      for (std::size_t j = 0; j < scenarios.size(); ++j) {
        if (i < values[j].size()) {
          elementValues.push_back(values[j][i]);
          elementMeans.push_back(means[j][i]);
        }
      }
      perElement.push_back(Summarise(elementValues));
      ofMeans.push_back(MeanOfMeans(elementMeans));
    }
    for (const auto& target : targets) {
      std::vector<float> list;
      for (const SSummary& summary : perElement) {
        list.push_back(summary.*target.m_pField);
      }
      target.m_summary.SetStatistics(code, list, ofMeans);
    }
  }
  return summaries;
}

// Point n summarises the first n scenarios, which shows how the figure settles as scenarios are
// added. Values 2, 4 and 9 with the mean digit give (1, 2), (2, 3) and (3, 5).
void GetSummaryEvolution(const std::vector<const CMCPAlgorithmTestResultsStatistics*>& scenarios, std::int32_t code,
                         std::vector<float>& x, std::vector<float>& y) {
  x.clear();
  y.clear();
  const std::int32_t digit = GetSummaryDigit(code);
  std::vector<float> values;
  for (const CMCPAlgorithmTestResultsStatistics* scenario : scenarios) {
    values.push_back(scenario->GetStatistic(code));
    // A deviation needs two scenarios, so its curve starts at x = 2. The first value is already in
    // the list and counts from there on.
    if (digit == 8 && values.size() < 2) {
      continue;
    }
    // The position counts scenarios, including those with a missing figure, although Summarise
    // leaves the figure itself out.
    x.push_back(static_cast<float>(values.size()));
    y.push_back(PickSummary(Summarise(values), digit));
  }
}

}  // namespace aeolyx_engine_lib
