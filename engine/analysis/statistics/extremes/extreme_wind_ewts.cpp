/*
 * Estimates the ratio of the 50-year wind to the mean speed from the Weibull shape alone, by three
 * formulas, and tabulates each over a range of k. Generate takes k and the mean either from the
 * parent statistics or from the sector with the highest mean, and then sizes and fills the curves.
 * The ratios are static and keep no state, so the caller multiplies them by the stored mean
 * itself.
 */
#include "engine/analysis/statistics/extremes/extreme_wind_ewts.h"

#include <cmath>

#include "engine/analysis/statistics/base/column_of_key.h"
#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/extremes/extreme_wind_settings.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain_groups.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Events of the 50-year period (10-minute steps) and their probability.
constexpr double kEvents = 23037.0;
constexpr double kProbability = 0.98;
// Below the mean of 0 that a sector without data has, so some sector is chosen whenever there is
// one with a mean above this start.
constexpr float kMeanStart = -100.0f;
constexpr float kDefaultCurveEnd = 2.5f;

// Gamma(1 + 1/k) in single precision.
float GammaOfShape(float k) { return std::tgamma(1.0f / k + 1.0f); }

}  // namespace

CVizadivaExtremeWindEWTS::CVizadivaExtremeWindEWTS() { Reset(); }

CVizadivaExtremeWindEWTS::~CVizadivaExtremeWindEWTS() = default;

void CVizadivaExtremeWindEWTS::Reset() {
  m_aSectorStats.clear();
  m_iWindiestSector = -1;
  m_fWeibullK = 0.0f;
  m_fMeanSpeed = 0.0f;
  m_nCount = 0;
  m_fCurveKStart = 1.0f;
  m_fCurveKEnd = kDefaultCurveEnd;
  m_afCurveK.clear();
  m_afRatioExact.clear();
  m_afRatioGumbel.clear();
  m_afRatioDavenport.clear();
}

// For a Weibull speed the chance of exceeding V is exp(-(V/A)^k) and the mean is A times Gamma(1 +
// 1/k), so A cancels in the ratio. The inner exp(log(p)/n) is the n-th root of p, the chance that
// a single event stays below V. At k = 2 the exceedance is about 8.77e-7, its negative logarithm
// 13.947, and the root of that over 0.8862 gives 4.214.
double CVizadivaExtremeWindEWTS::RatioExact(float k) {
  const double g = GammaOfShape(k);
  // This difference needs double precision: floats just below 1 lie about 6e-8 apart, which would
  // leave little more than one digit of 8.77e-7.
  return std::pow(-std::log(1.0 - std::exp(std::log(kProbability) / kEvents)), 1.0 / k) * (1.0 / g);
}

// Replaces the exact root by a line in -log(-log(p)), which is 3.902 here. At k = 2, l is 10.045,
// so the bracket is 20.090 + 3.902 = 23.992, and times 0.1780 this gives 4.271, slightly above the
// exact ratio.
double CVizadivaExtremeWindEWTS::RatioGumbel(float k) {
  const float l = std::log(static_cast<float>(kEvents));
  const float g = GammaOfShape(k);
  return (k * l - std::log(-std::log(static_cast<float>(kProbability)))) * (std::pow(l, 1.0f / k - 1.0f) / (g * k));
}

// The Gumbel form with a correction c1 and a logarithmic term. At k = 1 both vanish (c1 is 1 and
// the logarithm 0), so the result equals RatioGumbel there, about 13.95; at k = 2, c1 is 0.944 and
// the ratio 4.635.
double CVizadivaExtremeWindEWTS::RatioDavenport(float k) {
  const double l = std::log(kEvents);
  const double g = GammaOfShape(k);
  const float lf = static_cast<float>(l);
  const double lPower = std::pow(lf, (k - 1.0f) / k);
  const double denominator = k * lf - (k - 1.0f);
  const double c1 = 1.0 - (k - 1.0) / (k * g * l);
  const double x = k * l * c1 * (1.0 + std::log(k * g * lPower) / denominator) - std::log(-std::log(kProbability));
  return std::pow(l, 1.0 / k - 1.0) / (k * c1 * g) * x;
}

// A missing column returns before anything is changed. In gusts mode the sector statistics are
// still refreshed, and only then are k and the mean set to 0.
bool CVizadivaExtremeWindEWTS::Generate(const CWorkbook& workbook, const CVizadivaSettingsExtremeWind& settings,
                                        const CStatsDataColumn& parent) {
  const CFilterCriteria& filter = settings.m_filterCriteria;
  const CDataColumn* column = FindColumnOfKeyRevision(workbook, settings.m_kSpeedColumn);
  const CDataColumn* speed = column != nullptr ? FindColumnOnFilterGrid(*column, filter, GetReceiver()) : nullptr;
  if (speed == nullptr) {
    return false;
  }
  const CDataFrame* onGrid = speed->GetDataFrame();
  m_aSectorStats.clear();
  m_iWindiestSector = -1;

  const CVizadivaSettingsExtremeWindEWTS& own = settings.m_settingsEWTS;
  const std::string directionID = CDataFrameQuery(onGrid).GetPrimaryColumnIDOfType(ToCode(EMeasurementType::WD));
  if (own.m_bUseWindiestSector && !directionID.empty() && own.m_nSectors > 1) {
    float largest = kMeanStart;
    for (const CSegmentChain& sector :
         GetSegmentChainsBySector(*onGrid, directionID, filter, own.m_nSectors, GetReceiver())) {
      // Sector figures in m/s, as the parent statistics are: the relations
      // take the mean as it is.
      CStatsDataColumn stats = *GetCachedStats(speed->GetCache(), CFilterCriteria(sector), true, GetReceiver());
      stats.ConvertToUnits(ToCode(EUnit::METRES_PER_SECOND));
      // The strict comparison lets the first of equal sectors win. The index is read before the
      // push, when the size is still the position this sector will get.
      if (stats.m_fMean > largest) {
        largest = stats.m_fMean;
        m_iWindiestSector = static_cast<std::int32_t>(m_aSectorStats.size());
      }
      m_aSectorStats.push_back(std::move(stats));
    }
  }

  if (settings.m_eMode == CVizadivaModeBase::GUSTS) {
    m_fWeibullK = 0.0f;
    m_fMeanSpeed = 0.0f;
    m_nCount = 0;
    return false;
  }
  // Falls back to the parent when no sector was evaluated, for want of a direction column or with
  // fewer than two sectors. The reference stays valid because the sector list no longer grows.
  const CStatsDataColumn& source = own.m_bUseWindiestSector && m_iWindiestSector >= 0
                                       ? m_aSectorStats[static_cast<std::size_t>(m_iWindiestSector)]
                                       : parent;
  m_fMeanSpeed = source.m_fMean;
  m_fWeibullK = source.m_Weibull.m_fK;
  m_nCount = source.m_nCount;

  m_fCurveKEnd = kDefaultCurveEnd;
  if (m_fWeibullK > kDefaultCurveEnd) {
    // Rounds up to the next half: k = 2.6 gives ceil(5.2) * 0.5 = 3.0, and k = 3.0 stays 3.0.
    m_fCurveKEnd = std::ceil(2.0f * m_fWeibullK) * 0.5f;
  }
  // Rounded before the cast, since a single-precision quotient just under a whole number would
  // otherwise lose the last point. From 1 to 2.5 this is 150 steps and 151 points.
  const std::size_t points =
      m_fCurveKEnd > m_fCurveKStart
          ? static_cast<std::size_t>(std::round((m_fCurveKEnd - m_fCurveKStart) / kCurveStep)) + 1
          : 0;
  m_afCurveK.resize(points);
  m_afRatioExact.resize(points);
  m_afRatioGumbel.resize(points);
  m_afRatioDavenport.resize(points);
  for (std::size_t i = 0; i < points; ++i) {
    // Computed from the index and not by adding up steps, so rounding errors do not accumulate
    // along the curve.
    const float k = static_cast<float>(i) * kCurveStep + m_fCurveKStart;
    m_afCurveK[i] = k;
    m_afRatioExact[i] = static_cast<float>(RatioExact(k));
    m_afRatioGumbel[i] = static_cast<float>(RatioGumbel(k));
    m_afRatioDavenport[i] = static_cast<float>(RatioDavenport(k));
  }
  return true;
}

}  // namespace aeolyx_engine_lib
