#pragma once
// Before the user settles on a long-term reference, the onsite dataset of
// a long-term adjustment is compared with every other long-term reference
// dataset of the workbook: where each lies, how long and how variable its
// record is, how well it follows the onsite speeds, what onsite mean it
// predicts and with what uncertainty (the primary comparison), and its
// speed distribution and wind rose against the onsite ones (the extra
// comparison). Each unit computes everything when it is made and is read
// only afterwards; the adjustment's figures keep one of each per side.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/analysis/statistics/sectors/frequency_by_sector.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/statistics/figure_outcome.h"
#include "engine/vocabulary/statistics/r_squared.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {

class CLongTermAdjustment;
class CWorkbook;

// The workbook's long-term reference datasets other than the onsite one,
// in workbook order.
std::vector<std::string> GetReferenceCandidateIDs(const CWorkbook& workbook, const std::string& onsiteID);

struct SReferenceCandidateResults {
  std::string m_idDataset;
  std::string m_strName;
  CRegressionResultsLLS m_regressionLLS;            // onsite (y) on candidate (x) speeds, concurrent
  CRegressionResultsBasic m_regressionOrthogonal;   // the same pairs, total least squares
  // Whether the line of the method (total least squares or not) is made:
  // enough pairs by the method's rule, with spread. What writes its
  // figures or adjusts by it asks here.
  CFigureOutcome GetSpeedFitOutcome(bool totalLeastSquares) const;
  CStatsDataColumn m_statsLongTerm;                 // the candidate's whole record, own step
  CStatsDataColumn m_statsAtAdjustmentStep;         // the same at the adjustment's step
  // Percent; not a number below two years of coverage.
  float m_fInterAnnualVariability = std::numeric_limits<float>::quiet_NaN();
  // Not a number with fewer concurrent pairs than an adjustment is made from.
  float m_fPredictedOnsiteMoMM = std::numeric_limits<float>::quiet_NaN();
  std::optional<float> m_ofOnsiteMoMMChange;  // percent
  CRSquared m_rsqDirection;
  // Over the concurrent period; not a number without a direction there.
  float m_fMeanDirection = std::numeric_limits<float>::quiet_NaN();
  CRSquared m_rsqTemperature;
  // Not a number when either place is not known.
  float m_fDistanceKm = std::numeric_limits<float>::quiet_NaN();
  float m_fAzimuth = std::numeric_limits<float>::quiet_NaN();  // degrees from the onsite location
  // Percent; -100 when it cannot be computed: no adjustment, or no
  // inter-annual variability known.
  float m_fUncertainty = -100.0f;
  CDateRange m_drPeriodOfRecord;
  CDateRange m_drFilteredPeriod;
  CLocation m_location;
};

class CVizadivaOnsiteVsAllOtherDatasets : public callbacks::CCallbackTransmitter {
 public:
  // `filteredSide`: the side of the adjustment that applies its date
  // filter. An empty unit when the onsite dataset, its frame or the
  // workbook is missing or there is no candidate; the log then stays
  // unwritten.
  CVizadivaOnsiteVsAllOtherDatasets(const CLongTermAdjustment& adjustment, bool filteredSide,
                                    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
  CVizadivaOnsiteVsAllOtherDatasets(const CVizadivaOnsiteVsAllOtherDatasets&) = delete;
  CVizadivaOnsiteVsAllOtherDatasets& operator=(const CVizadivaOnsiteVsAllOtherDatasets&) = delete;
  ~CVizadivaOnsiteVsAllOtherDatasets() override;

  CDateRange m_drOnsitePeriodOfRecord;
  std::int32_t m_nTimeStepMinutes;
  bool m_bFilteredSide;
  CStatsDataColumn m_statsOnsite;
  std::vector<SReferenceCandidateResults> m_aCandidates;

 private:
  void Compute(const CLongTermAdjustment& adjustment);
};

struct SReferenceCandidateExtraResults {
  std::string m_idDataset;  // empty in the onsite record
  std::string m_strName;
  CRegressionResultsLLS m_regressionLLS;  // the adjustment's own; the same on every row
  // Whether the adjustment's speed relation is made from the regression's
  // pairs (enough of them, with spread): what writes or draws its R2 asks
  // here.
  CFigureOutcome GetSpeedFitOutcome() const;
  CStatsDataColumn m_statsSpeed;
  // Percent of the onsite parameter; none where either fit was not made
  // (and in the onsite record).
  std::optional<float> m_ofWeibullKDifference;
  std::optional<float> m_ofWeibullADifference;
  CVizadivaFrequencyBySector m_frequencyBySector;
  // Percentage points; none where the roses cannot be compared (and in
  // the onsite record).
  std::optional<float> m_ofWindRoseDifference;
};

class CVizadivaOnsiteVsAllOtherDatasetsExtra : public CVizadiva {
 public:
  CVizadivaOnsiteVsAllOtherDatasetsExtra(const CLongTermAdjustment& adjustment, std::size_t sectors,
                                         bool filteredSide,
                                         const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
  ~CVizadivaOnsiteVsAllOtherDatasetsExtra() override;

  std::string m_strOnsiteName;
  SReferenceCandidateExtraResults m_onsite;
  std::vector<SReferenceCandidateExtraResults> m_aCandidates;

 private:
  void Compute(const CLongTermAdjustment& adjustment, std::size_t sectors, bool filteredSide);
};

}  // namespace aeolyx_engine_lib
