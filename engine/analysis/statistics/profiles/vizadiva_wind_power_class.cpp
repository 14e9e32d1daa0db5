/*
 * Rates a site by its wind power density at 50 m. Calculate takes the mean of monthly means of
 * each density column linked to a mean speed column, merges equal heights, and then either reads a
 * lone sensor at 50 m directly or calls FitPowerLaw. The results stay in the members, where
 * GetClassText and GetDensityText read them, with m_bValid telling whether there is a density to
 * show. Calculate clears them first, so one object can serve several frames in turn.
 */
#include "engine/analysis/statistics/profiles/vizadiva_wind_power_class.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/analysis/statistics/profiles/vertical_profile.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

constexpr float kPowerClassHeight = 50.0f;
constexpr unsigned kPowerClassHeightDigits = 7;  // significant, at most
constexpr std::size_t kPowerClassCurvePoints = 100;

// The search takes the first row whose limit lies above the density, so the rows must stay in
// ascending order with the infinite limit last. The row index plus one is the class number.
struct SPowerClassRow {
  float m_fUpperLimit;  // W/m², excluded
  const char* m_pName;
};
// Classes 1 to 8 by their upper limits.
constexpr std::array<SPowerClassRow, 8> kPowerClasses = {{{200.0f, "Poor"},
                                                {300.0f, "Marginal"},
                                                {400.0f, "Fair"},
                                                {500.0f, "Good"},
                                                {600.0f, "Excellent"},
                                                {800.0f, "Outstanding"},
                                                {2000.0f, "Superb"},
                                                {INFINITY, "Superb"}}};

// The tolerance is relative, about 5 mm at 50 m: 50.004 m is off by 0.00008 and passes, 50.01 m by
// 0.0002 and does not. The zero test comes first to keep the division defined.
bool IsAtPowerClassHeight(float height) {
  return height != 0.0f && std::fabs((height - kPowerClassHeight) / height) <= 0.0001f;
}

}  // namespace

CVizadivaWindPowerClass::~CVizadivaWindPowerClass() = default;

// For example, 350 W/m² is not below 200 or 300 but is below 400 at index 2, so it gets class 3.
std::int64_t CVizadivaWindPowerClass::GetClassOfDensity(float densityAt50m) {
  if (densityAt50m < 0.0f) {
    return 0;
  }
  for (std::size_t i = 0; i < kPowerClasses.size(); ++i) {
    if (densityAt50m < kPowerClasses[i].m_fUpperLimit) {
      return static_cast<std::int64_t>(i) + 1;
    }
  }
  // Positive infinity also ends here, as it is not below the infinite last limit.
  return static_cast<std::int64_t>(kPowerClasses.size());  // NaN
}

std::string CVizadivaWindPowerClass::GetClassName(std::int64_t powerClass) {
  if (powerClass < 1 || powerClass > static_cast<std::int64_t>(kPowerClasses.size())) {
    return "n/a";
  }
  // The range check above keeps powerClass - 1 from being negative before the cast to an unsigned
  // index.
  return kPowerClasses[static_cast<std::size_t>(powerClass - 1)].m_pName;
}

std::string CVizadivaWindPowerClass::GetClassText() const {
  if (!m_bValid) {
    return "n/a";
  }
  return std::to_string(m_iClass) + "  (" + GetClassName(m_iClass) + ")";
}

std::string CVizadivaWindPowerClass::GetDensityText() const {
  if (!m_bValid) {
    return "n/a";
  }
  return utilities::FloatToString(m_fDensityAt50m, utilities::FLOAT_TEXT_FIXED_DECIMALS, 0, true) + " W/m\u00b2";
}

void CVizadivaWindPowerClass::Clear() {
  m_aObservations.clear();
  m_aFittedCurve.clear();
  m_bValid = false;
  // Matches class 0 below: GetClassOfDensity gives 0 for a negative density.
  m_fDensityAt50m = -1.0f;
  m_iClass = 0;
  m_iHeightDecimals = 0;
  m_bFitValid = false;
  m_fSlope = 0.0f;
  m_fIntercept = 0.0f;
  m_fR2 = 0.0f;
}

// Each false return comes before a result is stored, so the object is then in its cleared state
// and both texts read "n/a".
bool CVizadivaWindPowerClass::Calculate(const CDataFrame& frame, const CFilterCriteria& filter) {
  Clear();
  const std::vector<CDataColumn*> speeds =
      CDataFrameQuery(&frame).GetColumnsOfType({ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN)});
  if (speeds.empty()) {
    return false;
  }
  const bool fractional = GetUserPreferences().GetMoMMUseFractionalCompletenessFactors();
  std::vector<float> heights;
  std::vector<float> densities;
  for (const CDataColumn* speed : speeds) {
    const CDataColumn* density = speed->GetLinkedColumn(LINK_TO_CALCULATED_WPD);
    if (density == nullptr) {
      continue;
    }
    const auto stats = GetCachedStatsOfColumn(*density, filter, false, GetReceiver());
    if (stats == nullptr) {
      continue;
    }
    // The height is that of the speed column. Both lists grow together, after the checks that skip
    // a sensor, so one index means the same sensor in each.
    heights.push_back(speed->GetHeightInMetres());
    densities.push_back(stats->GetMoMM(fractional));
  }
  // none_of is true for an empty list, so this also covers a frame without linked densities or
  // statistics.
  if (std::none_of(densities.begin(), densities.end(), [](float d) { return d > 0.1f; })) {
    return false;
  }
  CVerticalProfile profile(frame.GetMetadata().m_fColocationThreshold);
  profile.m_Observations = CObservationsByHeight(heights, densities, 0.0f);
  // Two sensors at 50 m with 300 and 400 W/m² become one observation of 350, which can then be
  // read directly without a fit.
  profile.CombineObservationsAtEqualHeights();
  std::vector<float> combinedHeights;
  // The order, highest first, has to be kept: FitPowerLaw takes the highest sensor from the front
  // and the lowest from the back.
  for (const CObservationAtHeight& observation : profile.m_CombinedObservations.m_aObservations) {
    m_aObservations.emplace_back(observation.m_fHeight, observation.m_fValue);
    combinedHeights.push_back(observation.m_fHeight);
  }
  m_iHeightDecimals = utilities::GetDecimalPlacesNeededForValues(combinedHeights, kPowerClassHeightDigits);
  // One height gives no slope, so it counts only when it is at 50 m itself.
  if (m_aObservations.size() == 1) {
    if (IsAtPowerClassHeight(m_aObservations.front().first)) {
      m_bValid = true;
      m_fDensityAt50m = m_aObservations.front().second;
    }
  } else {
    FitPowerLaw();
  }
  if (m_bValid) {
    m_iClass = GetClassOfDensity(m_fDensityAt50m);
  }
  return true;
}

// Fits ln density = slope * ln height + intercept. With 300 W/m² at 40 m and 450 at 80 m the slope
// is about 0.585 and the intercept 3.546, which gives exp(5.834), about 342 W/m², at 50 m.
void CVizadivaWindPowerClass::FitPowerLaw() {
  std::vector<float> logHeights;
  std::vector<float> logDensities;
  for (const auto& [height, density] : m_aObservations) {
    // Zero and negative values have no finite logarithm. Such a sensor is left out of the line but
    // stays in m_aObservations.
    if (height > 0.0f && density > 0.0f) {
      logHeights.push_back(std::log(height));
      logDensities.push_back(std::log(density));
    }
  }
  const CRegressionResultsLLS line(logHeights, logDensities);
  if (!line.m_bValid) {
    // m_bValid is still false here, so this 0 is not rated and the class stays 0.
    m_fDensityAt50m = 0.0f;
    return;
  }
  m_bFitValid = true;
  m_fSlope = line.m_fSlope;
  m_fIntercept = line.m_fIntercept;
  m_fR2 = line.m_fR2;
  m_bValid = true;
  m_fDensityAt50m = std::exp(m_fSlope * std::log(kPowerClassHeight) + m_fIntercept);
  // From 10 m or below to 50 m or above, so that the rated height shows.
  const float lower = std::min(m_aObservations.back().first, 10.0f);
  const float upper = std::max(m_aObservations.front().first, kPowerClassHeight);
  for (std::size_t i = 0; i < kPowerClassCurvePoints; ++i) {
    // Dividing by the point count less one puts the last point at the upper end: from 10 to 80 m
    // the 99 steps are about 0.71 m each.
    const float height =
        lower + static_cast<float>(i) * (upper - lower) / static_cast<float>(kPowerClassCurvePoints - 1);
    m_aFittedCurve.emplace_back(height, std::exp(m_fSlope * std::log(height) + m_fIntercept));
  }
}

}  // namespace aeolyx_engine_lib
