/*
 * Checks a primary anemometer against a control one by predicting the primary speed from the
 * control speed. Compute validates the settings, collects warnings, reads paired speeds for a
 * training and a verification period, fits a line to the training pairs and applies it to the
 * verification pairs. The pairs are then sorted into bins of control speed, and the deviations in
 * each bin decide the status. AdjustPeriods runs Compute repeatedly on ever shorter periods to
 * find the shortest ones that still fill each bin. Status and warnings gather in the CInSituData
 * object, from which the two text methods read.
 */
#include "engine/analysis/statistics/comparisons/in_situ_comparison.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/statistics/comparisons/in_situ_comparison_settings.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/event_sequence.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/measurement_units.h"

namespace aeolyx_engine_lib {
namespace {

using CInSitu = CVizadivaInSituComparisonOfAnemometers;

// Both limits are compared with a strict greater-than, so a bin at exactly the limit is still
// within it.
constexpr float kWarnedRootSumSquare = 0.1f;  // m/s
constexpr float kFailedRootSumSquare = 0.2f;
constexpr float kWidestSector = 30.0f;  // degrees
constexpr float kShortestPeriodWeeks = 4.0f;
// Bounds each adjustment loop even if every step keeps changing the period.
constexpr int kMostAdjustmentSteps = 10000;

bool IsOfTypeAndSubtype(const CDataColumn& column, EMeasurementType type) {
  // The subtype counts as well: a wind speed column that holds something other than means is
  // refused, and ValidateSettings reports it as being of the wrong type.
  return column.GetType() == ToCode(type) && column.GetSubtype() == ToCode(EMeasurementSubtype::MEAN);
}

// A calibration event of the column takes effect after the period's start
// and before its end.
bool CalibrationChangesWithin(const CDataColumn& column, const CDateRange& period) {
  if (!period.IsValid()) {
    return false;
  }
  const CEventSequence<CCalibrationEvent> events = column.GetCalibrationEvents();
  for (const auto& [ticks, event] : events.GetEvents()) {
    const SDateTime instant = events.GetInstant(ticks);
    // Both comparisons are strict. An event exactly at the start applies to the whole period and
    // one exactly at the end to none of it, so neither is a change within.
    if (date_time_functions::IsBefore(period.GetStart(), instant) &&
        date_time_functions::IsBefore(instant, period.GetEnd())) {
      return true;
    }
  }
  return false;
}

double GetLengthInDays(const ITimeSpan& span) {
  return static_cast<double>(date_time_functions::GetDurationInMicroseconds(span)) / 1e6 / 60.0 / 60.0 / 24.0;
}

void ConvertToMetresPerSecond(const CDataColumn& column, std::vector<float>& speeds) {
  std::vector<float> converted;
  // The result goes to a separate vector and is swapped in only on success; otherwise the speeds
  // stay as they were read.
  if (utilities::ConvertUnitsOfVector(speeds, column.GetUnits().m_iUnits, ToCode(EUnit::METRES_PER_SECOND),
                                      converted)) {
    speeds.swap(converted);
  }
}

// The primary and control speeds at the steps that pass the criteria, in
// m/s; false when the two do not pair up.
bool ReadPairs(const CWorkbook& workbook, const CVizadivaSettingsInSituComparisonOfAnemometers& settings,
               const CFilterCriteria& criteria, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver,
               std::vector<float>& primary, std::vector<float>& control) {
  // One chain is built for all the columns of the settings and used for both reads, so index i
  // stands for the same step in both vectors. Separate chains would pair speeds from different
  // times wherever one column has a gap.
  const CSegmentChain chain = GetFilteredSegmentChainForKeys(workbook, settings.GetColumnKeys(), criteria, receiver);
  const CDataColumn* primaryColumn = workbook.GetResampledDataColumn(settings.m_kPrimary, chain, receiver);
  const CDataColumn* controlColumn = workbook.GetResampledDataColumn(settings.m_kControl, chain, receiver);
  primary.clear();
  control.clear();
  if (primaryColumn != nullptr) {
    primary = primaryColumn->GetValues(chain, false);
    ConvertToMetresPerSecond(*primaryColumn, primary);
  }
  if (controlColumn != nullptr) {
    control = controlColumn->GetValues(chain, false);
    ConvertToMetresPerSecond(*controlColumn, control);
  }
  // Equal length is the test of pairing: if only one column is found and it has values, the other
  // vector is empty and the result is false.
  return primary.size() == control.size();
}

// The member pointer chooses which of a bin's vectors is counted, so training and verification
// share this search. Bins with 120, 95 and 140 points give 95.
std::uint64_t FewestPoints(const std::vector<CInSitu::CSpeedBin>& bins,
                           std::vector<float> CInSitu::CSpeedBin::*points) {
  // front() below needs at least one bin.
  if (bins.empty()) {
    return 0;
  }
  std::uint64_t fewest = (bins.front().*points).size();
  for (const CInSitu::CSpeedBin& bin : bins) {
    fewest = std::min<std::uint64_t>(fewest, (bin.*points).size());
  }
  return fewest;
}

}  // namespace

// ---- CSpeedBin ----

CInSitu::CSpeedBin::~CSpeedBin() = default;

void CInSitu::CSpeedBin::ComputeDeviations() {
  // Zeroed before the early return, so that a bin without deviations stays below both limits and
  // is not counted as warned or failed.
  m_fSystematicDeviation = 0.0f;
  m_fStatisticalDeviation = 0.0f;
  m_fRootSumSquare = 0.0f;
  if (!HasDeviations()) {
    return;
  }
  // The division by n and the reading of the estimates by the same index both rely on
  // HasDeviations having held for this bin.
  const std::size_t n = m_afVerificationPrimary.size();
  std::vector<float> differences(n);
  float sum = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    // Positive where the line predicts more than the primary measured.
    differences[i] = m_afVerificationEstimate[i] - m_afVerificationPrimary[i];
    sum += differences[i];
  }
  const float mean = sum / static_cast<float>(n);
  double variance = 0.0;
  // A single difference has no spread, so its variance stays 0 and only the systematic part
  // remains.
  if (n >= 2) {
    for (const float d : differences) {
      variance += (static_cast<double>(d) - mean) * (static_cast<double>(d) - mean);
    }
    // Divides by n, not n - 1. Differences of 0.1 and 0.3 have the mean 0.2 and the variance 0.01,
    // hence a standard deviation of 0.1.
    variance /= static_cast<double>(n);
  }
  m_fSystematicDeviation = mean;
  // The standard deviation over the root of n is the uncertainty of the mean. With the two
  // differences 0.1 and 0.3 it is 0.1 / 1.414 = 0.071, and the root sum square is sqrt(0.04 +
  // 0.005) = 0.212, which is above the failing limit.
  m_fStatisticalDeviation = static_cast<float>(std::sqrt(variance)) / std::sqrt(static_cast<float>(n));
  m_fRootSumSquare =
      std::sqrt(m_fSystematicDeviation * m_fSystematicDeviation + m_fStatisticalDeviation * m_fStatisticalDeviation);
}

// ---- CInSituData ----

CInSitu::CInSituData::CInSituData() : m_afBinEdges{3.5f, 4.5f, 5.5f, 6.5f, 7.5f, 8.5f, 9.5f, 10.5f, 11.5f, 12.5f} {
  // Ten edges give nine bins, centred on 4, 5 and so on up to 12 m/s. Writing i + 1 < size instead
  // of i < size - 1 avoids an unsigned wrap-around if there were no edges.
  for (std::size_t i = 0; i + 1 < m_afBinEdges.size(); ++i) {
    m_aBins.emplace_back((m_afBinEdges[i] + m_afBinEdges[i + 1]) * 0.5f);
  }
  Reset();
}

CInSitu::CInSituData::~CInSituData() = default;

// Clears the results of a run but keeps the bin layout, so one object can be computed again.
void CInSitu::CInSituData::Reset() {
  m_afTrainingPrimary.clear();
  m_afTrainingControl.clear();
  m_afVerificationPrimary.clear();
  m_afVerificationControl.clear();
  m_afVerificationEstimate.clear();
  for (CSpeedBin& bin : m_aBins) {
    // The bin is rebuilt from its own centre, which empties its vectors and clears its deviations
    // together.
    bin = CSpeedBin(bin.m_fCentre);
  }
  m_Regression = CRegressionResultsLLS();
  // Until a fit replaces it, the line has a slope of 1 and so does not scale the control speed.
  m_Regression.m_fSlope = 1.0f;
  m_aiWarnings.clear();
  m_iStatus = NOT_RUN;
}

// AdjustPeriods compares this with the required minimum: one thin bin is enough to make a period
// too short.
std::uint64_t CInSitu::CInSituData::GetFewestTrainingPoints() const {
  return FewestPoints(m_aBins, &CSpeedBin::m_afTrainingPrimary);
}

std::uint64_t CInSitu::CInSituData::GetFewestVerificationPoints() const {
  return FewestPoints(m_aBins, &CSpeedBin::m_afVerificationPrimary);
}

// Returns whether the computation ran to its end, not whether the comparison passed: a run that
// ends as FAILED or INSUFFICIENT_DATA also returns true.
bool CInSitu::CInSituData::Compute(const CWorkbook& workbook,
                                   const CVizadivaSettingsInSituComparisonOfAnemometers& settings,
                                   const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  Reset();
  m_iStatus = ValidateSettings(workbook, settings);
  // PASSED means at this point only that the settings can be used; the verdict follows from the
  // bins below.
  if (m_iStatus != PASSED || m_afBinEdges.size() < 2) {
    return false;
  }
  const CDataset* dataset = workbook.GetDataset(settings.m_idDataset);
  const CDataFrame* frame = dataset != nullptr ? dataset->m_pDataFrame.get() : nullptr;
  const CDataColumn* primary = workbook.GetDataColumn(settings.m_kPrimary);
  const CDataColumn* control = workbook.GetDataColumn(settings.m_kControl);
  if (frame == nullptr || primary == nullptr || control == nullptr) {
    return false;
  }

  const CDateRange measurement = settings.m_Filter.GetDateRange(*frame);
  // The period judged here is the filter's date range, not the training or verification period.
  // Exactly 28 days give 4.0 and no warning, 27 days give 3.86 and a warning.
  if (static_cast<float>(GetLengthInDays(measurement)) / 7.0f < kShortestPeriodWeeks) {
    AddWarning(PERIOD_SHORTER_THAN_4_WEEKS);
  }
  if (date_time_functions::DoTimeSpansOverlap(settings.m_TrainingPeriod, settings.m_VerificationPeriod)) {
    AddWarning(PERIODS_OVERLAP);
  }
  if (CalibrationChangesWithin(*primary, measurement)) {
    AddWarning(PRIMARY_CALIBRATION_CHANGES);
  }
  if (CalibrationChangesWithin(*control, measurement)) {
    AddWarning(CONTROL_CALIBRATION_CHANGES);
  }
  // Shifting by 180 degrees before normalizing and back afterwards gives the signed difference by
  // the shorter way round, so a sector across north is measured properly. From 350 to 20: -330 +
  // 180 = -150, normalized 210, less 180 is 30, which does not exceed the limit.
  const float sectorWidth =
      std::fabs(utilities::NormalizeDirection(settings.m_fSectorStart - settings.m_fSectorEnd + 180.0f) - 180.0f);
  if (sectorWidth > kWidestSector) {
    AddWarning(SECTOR_EXCEEDS_30_DEGREES);
  }

  std::vector<float> trainingPrimary;
  std::vector<float> trainingControl;
  std::vector<float> verificationPrimary;
  std::vector<float> verificationControl;
  if (!ReadPairs(workbook, settings, settings.GetTrainingCriteria(*frame), receiver, trainingPrimary,
                 trainingControl) ||
      !ReadPairs(workbook, settings, settings.GetVerificationCriteria(*frame), receiver, verificationPrimary,
                 verificationControl)) {
    return false;
  }
  const float lowest = m_afBinEdges.front();
  const float highest = m_afBinEdges.back();
  // Only the control speed decides, with the lower edge included and the upper one excluded: 3.5
  // is in and 12.5 is out. A pair with a control speed of 12 stays even if its primary speed is
  // 13.
  const auto inRange = [lowest, highest](float c) { return lowest <= c && c < highest; };
  for (std::size_t i = 0; i < trainingControl.size(); ++i) {
    if (inRange(trainingControl[i])) {
      // Both halves of a pair are kept or dropped together, since the fit and the bins below match
      // them by index.
      m_afTrainingPrimary.push_back(trainingPrimary[i]);
      m_afTrainingControl.push_back(trainingControl[i]);
    }
  }
  for (std::size_t i = 0; i < verificationControl.size(); ++i) {
    if (inRange(verificationControl[i])) {
      m_afVerificationPrimary.push_back(verificationPrimary[i]);
      m_afVerificationControl.push_back(verificationControl[i]);
    }
  }
  // The control speed is the independent variable and the primary speed the dependent one;
  // swapping the arguments would make the estimates below meaningless.
  m_Regression = CRegressionResultsLLS(m_afTrainingControl, m_afTrainingPrimary);
  // Without a line of the training pairs a verification pair has no
  // estimate, and its bin no deviation.
  if (m_Regression.m_bValid) {
    m_afVerificationEstimate.reserve(m_afVerificationControl.size());
    for (const float c : m_afVerificationControl) {
      // With a slope of 1.02 and an intercept of -0.05, a control speed of 8 gives an estimated
      // primary speed of 8.16 - 0.05 = 8.11.
      m_afVerificationEstimate.push_back(m_Regression.m_fSlope * c + m_Regression.m_fIntercept);
    }
  }

  // The lower of the two bracketing edges is the bin's index: 7.7 lies between edges 4 and 5 (7.5
  // and 8.5) and goes to bin 4, centred on 8. The size check is needed because there is one edge
  // more than there are bins.
  const auto binOf = [this](float c, std::size_t& bin) {
    std::size_t upper = 0;
    return utilities::FindBracketingIndices(m_afBinEdges, c, bin, upper) && bin < m_aBins.size();
  };
  std::size_t bin = 0;
  for (std::size_t i = 0; i < m_afTrainingControl.size(); ++i) {
    if (binOf(m_afTrainingControl[i], bin)) {
      m_aBins[bin].m_afTrainingPrimary.push_back(m_afTrainingPrimary[i]);
      m_aBins[bin].m_afTrainingControl.push_back(m_afTrainingControl[i]);
    }
  }
  for (std::size_t i = 0; i < m_afVerificationControl.size(); ++i) {
    if (binOf(m_afVerificationControl[i], bin)) {
      m_aBins[bin].m_afVerificationPrimary.push_back(m_afVerificationPrimary[i]);
      m_aBins[bin].m_afVerificationControl.push_back(m_afVerificationControl[i]);
      // The estimates are either as many as the pairs or none at all, the latter when the fit is
      // not valid.
      if (i < m_afVerificationEstimate.size()) {
        m_aBins[bin].m_afVerificationEstimate.push_back(m_afVerificationEstimate[i]);
      }
    }
  }
  // Must wait until all pairs are distributed, as the deviations are taken over the whole bin.
  for (CSpeedBin& speedBin : m_aBins) {
    speedBin.ComputeDeviations();
  }

  const std::uint64_t minimum = settings.m_nMinimumPointsPerBin;
  std::size_t shortBins = 0;
  std::size_t warnedBins = 0;
  std::size_t failedBins = 0;
  for (const CSpeedBin& speedBin : m_aBins) {
    // The comparison adds 0 or 1, so a bin that is short in both periods still counts once.
    shortBins += speedBin.m_afTrainingPrimary.size() < minimum || speedBin.m_afVerificationPrimary.size() < minimum;
    warnedBins += speedBin.m_fRootSumSquare > kWarnedRootSumSquare;
    // A failed bin is also a warned one, since 0.2 is above 0.1. No warned bins therefore means no
    // failed bins, which the first branch below relies on.
    failedBins += speedBin.m_fRootSumSquare > kFailedRootSumSquare;
  }
  if (m_aBins.empty() || (shortBins == 0 && warnedBins == 0)) {
    m_iStatus = PASSED;
  } else if (shortBins > 0) {
    // Too few points outrank a large deviation: with one short bin and another at 0.25 m/s the
    // result is INSUFFICIENT_DATA, not FAILED.
    m_iStatus = INSUFFICIENT_DATA;
  } else if (failedBins > 0) {
    m_iStatus = FAILED;
  } else {
    // The status still holds PASSED from the validation, so a largest root sum square between 0.1
    // and 0.2 m/s passes with a warning.
    AddWarning(ROOT_SUM_SQUARE_ABOVE_LIMIT);
  }
  return true;
}

std::string CInSitu::CInSituData::GetResultText() const {
  switch (m_iStatus) {
    case NOT_RUN:
      return "N/A";
    case PASSED:
      // Warnings alter the text of a pass only; the other statuses read the same with or without
      // them.
      return m_aiWarnings.empty() ? "Pass" : m_aiWarnings.size() == 1 ? "Pass with warning" : "Pass with warnings";
    case INVALID_DATASET:
      return "Failed due to invalid dataset";
    case PRIMARY_NOT_FOUND:
      return "Failed due to invalid primary anemometer column";
    case PRIMARY_WRONG_TYPE:
      return "Failed because primary anemometer column is of wrong type";
    case CONTROL_NOT_FOUND:
      return "Failed due to invalid control anemometer column";
    case CONTROL_WRONG_TYPE:
      return "Failed because control anemometer column is of wrong type";
    case DIRECTION_NOT_FOUND:
      return "Failed due to invalid direction column";
    case DIRECTION_WRONG_TYPE:
      return "Failed because direction column is of wrong type";
    case INSUFFICIENT_DATA:
      return "Fail due to insufficient data";
    case FAILED:
      return "Fail";
    case UNKNOWN_ERROR:
      return "Failed due to unknown error";
    default:
      return "<error>";
  }
}

std::string CInSitu::CInSituData::GetWarningsText() const {
  // Indexed by the warning code, so the order of the texts must follow the codes and a new code
  // needs its text at the matching position.
  static const char* const kTexts[] = {
      "Training and verification periods overlap",
      "Primary anemometer calibration changes within measurement period",
      "Control anemometer calibration changes within measurement period",
      "Measurement period shorter than 4 weeks",
      "Measurement period exceeds 16 weeks",
      "Valid sector exceeds 30\xC2\xB0",
      "Root sum square exceeds 0.1 m/s in at least one bin",
      "Unknown",
  };
  std::string text;
  for (const std::int32_t warning : m_aiWarnings) {
    // A code outside the table becomes a visible marker instead of reading past the array. Each
    // text ends with a full stop and a space, the last one too.
    text += warning >= 0 && warning < static_cast<std::int32_t>(std::size(kTexts)) ? kTexts[warning] : "<error>";
    text += ". ";
  }
  return text;
}

// ---- The unit ----

CInSitu::CVizadivaInSituComparisonOfAnemometers() = default;

CInSitu::~CVizadivaInSituComparisonOfAnemometers() = default;

// Stops at the first problem, in the order dataset, primary, control, direction, periods, so the
// caller learns of one fault at a time.
std::int32_t CInSitu::ValidateSettings(const CWorkbook& workbook,
                                       const CVizadivaSettingsInSituComparisonOfAnemometers& settings) {
  if (workbook.GetDataset(settings.m_idDataset) == nullptr) {
    return INVALID_DATASET;
  }
  // One row per column with its required type and the two statuses it can cause. The keys are
  // references into the settings, which outlive the table.
  const struct {
    const TriKey& m_key;
    EMeasurementType m_eType;
    EStatus m_eMissing;
    EStatus m_eWrongType;
  } columns[] = {
      {settings.m_kPrimary, EMeasurementType::HWS, PRIMARY_NOT_FOUND, PRIMARY_WRONG_TYPE},
      {settings.m_kControl, EMeasurementType::HWS, CONTROL_NOT_FOUND, CONTROL_WRONG_TYPE},
      {settings.m_kDirection, EMeasurementType::WD, DIRECTION_NOT_FOUND, DIRECTION_WRONG_TYPE},
  };
  for (const auto& column : columns) {
    const CDataColumn* found = workbook.GetDataColumn(column.m_key);
    if (found == nullptr) {
      return column.m_eMissing;
    }
    if (!IsOfTypeAndSubtype(*found, column.m_eType)) {
      return column.m_eWrongType;
    }
  }
  const auto isSet = [](const CDateRange& period) { return period.GetStart().IsValid() && period.GetEnd().IsValid(); };
  // A period with an unset end can select no data, hence the same status as for bins with too few
  // points.
  return isSet(settings.m_TrainingPeriod) && isSet(settings.m_VerificationPeriod) ? PASSED : INSUFFICIENT_DATA;
}

// Shortens the training period first and then, with that result fixed, the verification period.
// The caller's settings are written only at the end, so failed validation or a cancellation leaves
// them untouched.
std::int32_t CInSitu::AdjustPeriods(const CWorkbook& workbook,
                                    CVizadivaSettingsInSituComparisonOfAnemometers& settings) {
  m_nAdjustmentTests = 0;
  const std::int32_t status = ValidateSettings(workbook, settings);
  if (status != PASSED) {
    return status;
  }
  // `working` is the candidate under test and `accepted` the last one that met the minimum; both
  // start from the caller's settings.
  CVizadivaSettingsInSituComparisonOfAnemometers working(settings);
  CVizadivaSettingsInSituComparisonOfAnemometers accepted(settings);
  const std::uint64_t minimum = settings.m_nMinimumPointsPerBin;
  // One loop: test the working period, accept it while every bin holds
  // the minimum, shorten it; end at the first short test, at a period that
  // no longer shortens, or on cancellation (false).
  const auto shorten = [&](const char* action, CDateRange CVizadivaSettingsInSituComparisonOfAnemometers::*period,
                           bool (CVizadivaSettingsInSituComparisonOfAnemometers::*shortenStep)(),
                           std::uint64_t (CInSituData::*fewest)() const, bool& met) {
    ReportStatus(action);
    for (int step = 0; step < kMostAdjustmentSteps; ++step) {
      // Checked before each test because a test reads and fits all the data again.
      if (IsCancelled()) {
        return false;
      }
      ReportStatus(std::string(action) + " " + date_time_functions::GetDurationText(working.*period), true);
      CInSituData test;
      // The return value is not needed: a run that stops early leaves its bins empty, and a count
      // of 0 falls short of any minimum above 0.
      test.Compute(workbook, working, GetReceiver());
      ++m_nAdjustmentTests;
      // With a minimum of 100 and fewest counts of 130, 112 and 97 in successive tests, the second
      // period is kept. If the very first test falls short, `met` stays false and the period is
      // not changed.
      if ((test.*fewest)() < minimum) {
        break;
      }
      met = true;
      accepted = working;
      const CDateRange before = working.*period;
      (working.*shortenStep)();
      // An unchanged period would only repeat the same test until the step limit.
      if (working.*period == before) {
        break;
      }
    }
    return true;
  };
  bool trainingMet = false;
  bool verificationMet = false;
  if (!shorten("Adjusting training period...", &CVizadivaSettingsInSituComparisonOfAnemometers::m_TrainingPeriod,
               &CVizadivaSettingsInSituComparisonOfAnemometers::ShortenTrainingPeriod,
               &CInSituData::GetFewestTrainingPoints, trainingMet)) {
    return NOT_RUN;
  }
  // Drops the last training step, which may have been the one that fell short, before the
  // verification period is tested.
  working = accepted;
  if (!shorten("Adjusting verification period...",
               &CVizadivaSettingsInSituComparisonOfAnemometers::m_VerificationPeriod,
               &CVizadivaSettingsInSituComparisonOfAnemometers::ShortenVerificationPeriod,
               &CInSituData::GetFewestVerificationPoints, verificationMet)) {
    return NOT_RUN;
  }
  // Written even when a minimum was not met; a period that failed its first test then keeps its
  // original length.
  settings = accepted;
  return trainingMet && verificationMet ? PASSED : INSUFFICIENT_DATA;
}

}  // namespace aeolyx_engine_lib
