#pragma once
// The test of a primary anemometer against a control anemometer on the
// same mast: over a training period the primary speed is fitted as a line
// of the control speed; over a verification period the line predicts the
// primary speed, and per bin of control speed (3.5 to 12.5 m/s, 1 m/s
// wide) the deviation of prediction from measurement decides the verdict.
// The periods can be shortened first to the least that still holds the
// minimum number of points in every bin.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/comparisons/regression_results.h"

namespace aeolyx_engine_lib {

class CVizadivaSettingsInSituComparisonOfAnemometers;
class CWorkbook;

class CVizadivaInSituComparisonOfAnemometers : public CVizadiva {
 public:
  // Status codes; GetResultText gives their verdicts.
  enum EStatus : std::int32_t {
    NOT_RUN = 0,
    PASSED = 1,
    INVALID_DATASET = 2,
    PRIMARY_NOT_FOUND = 3,
    PRIMARY_WRONG_TYPE = 4,
    CONTROL_NOT_FOUND = 5,
    CONTROL_WRONG_TYPE = 6,
    DIRECTION_NOT_FOUND = 7,
    DIRECTION_WRONG_TYPE = 8,
    INSUFFICIENT_DATA = 9,
    FAILED = 10,
    UNKNOWN_ERROR = 11,
  };
  // Warning codes, in the order a run raises them.
  enum EWarning : std::int32_t {
    PERIODS_OVERLAP = 0,
    PRIMARY_CALIBRATION_CHANGES = 1,
    CONTROL_CALIBRATION_CHANGES = 2,
    PERIOD_SHORTER_THAN_4_WEEKS = 3,
    PERIOD_EXCEEDS_16_WEEKS = 4,
    SECTOR_EXCEEDS_30_DEGREES = 5,
    ROOT_SUM_SQUARE_ABOVE_LIMIT = 6,
    UNKNOWN_WARNING = 7,
  };

  class CSpeedBin {
   public:
    explicit CSpeedBin(float centre = 0.0f) : m_fCentre(centre) {}
    CSpeedBin(const CSpeedBin&) = default;
    CSpeedBin& operator=(const CSpeedBin&) = default;
    virtual ~CSpeedBin();

    // From the verification pairs: the mean of estimate - measured, its
    // standard error (spread over n, then over root n) and their root sum
    // square; all 0 where the bin has no deviations.
    void ComputeDeviations();
    // Every verification pair of the bin (at least one) has an estimate:
    // none has where no line of the training pairs was made.
    bool HasDeviations() const {
      return !m_afVerificationPrimary.empty() && m_afVerificationEstimate.size() == m_afVerificationPrimary.size();
    }

    float m_fCentre;
    std::vector<float> m_afTrainingPrimary;
    std::vector<float> m_afTrainingControl;
    std::vector<float> m_afVerificationPrimary;
    std::vector<float> m_afVerificationControl;
    std::vector<float> m_afVerificationEstimate;
    float m_fSystematicDeviation = -1.0f;
    float m_fStatisticalDeviation = -1.0f;
    float m_fRootSumSquare = -1.0f;
  };

  class CInSituData {
   public:
    // The ten edges, nine bins, then Reset.
    CInSituData();
    CInSituData(const CInSituData&) = default;
    CInSituData& operator=(const CInSituData&) = default;
    virtual ~CInSituData();

    // Series and bins emptied, bin figures -1, an empty fit, no warnings,
    // status 0.
    void Reset();
    // Runs the test of the settings; true when it reached its verdict. The
    // receiver's cancellation and progress reach the services it calls.
    bool Compute(const CWorkbook& workbook, const CVizadivaSettingsInSituComparisonOfAnemometers& settings,
                 const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
    std::string GetResultText() const;
    std::string GetWarningsText() const;
    // The fewest training (verification) points of any bin; 0 without bins.
    std::uint64_t GetFewestTrainingPoints() const;
    std::uint64_t GetFewestVerificationPoints() const;

    std::vector<float> m_afBinEdges;  // m/s
    std::vector<CSpeedBin> m_aBins;
    std::vector<float> m_afTrainingPrimary;
    std::vector<float> m_afTrainingControl;
    std::vector<float> m_afVerificationPrimary;
    std::vector<float> m_afVerificationControl;
    std::vector<float> m_afVerificationEstimate;
    CRegressionResultsLLS m_Regression;  // x control, y primary, over the training pairs
    std::int32_t m_iStatus = NOT_RUN;
    std::vector<std::int32_t> m_aiWarnings;

   private:
    void AddWarning(EWarning warning) { m_aiWarnings.push_back(warning); }
  };

  CVizadivaInSituComparisonOfAnemometers();
  ~CVizadivaInSituComparisonOfAnemometers() override;

  // 1 when the settings can be tested, else the first failing code of 2
  // to 9 (dataset, primary, control, direction, periods).
  static std::int32_t ValidateSettings(const CWorkbook& workbook,
                                       const CVizadivaSettingsInSituComparisonOfAnemometers& settings);
  // Shortens the training period, then the verification period, one day
  // per test, to the least lengths at which every bin still holds the
  // minimum number of points; a loop ends when its period reaches no
  // length. 1 when both periods met the minimum at least once, else 9; the
  // validation code, settings untouched, when validation fails; 0,
  // settings untouched, when the receiver cancels.
  std::int32_t AdjustPeriods(const CWorkbook& workbook, CVizadivaSettingsInSituComparisonOfAnemometers& settings);
  std::string GetWarningsText() const { return m_Results.GetWarningsText(); }
  // The number of tests the last AdjustPeriods ran.
  std::uint64_t GetNumberOfAdjustmentTests() const { return m_nAdjustmentTests; }

  std::unique_ptr<CVizadivaSettingsInSituComparisonOfAnemometers> m_pSettings;  // of the last run
  CInSituData m_Results;

 private:
  std::uint64_t m_nAdjustmentTests = 0;
};

}  // namespace aeolyx_engine_lib
