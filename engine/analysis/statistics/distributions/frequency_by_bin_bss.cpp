/*
 * Prepares one column's histogram and three curves over its bins: the fitted Weibull, the same
 * shape scaled to a wanted mean, and a Rayleigh curve. Generate has to come first, because it
 * fills the statistics, bins and fit that UpdateCurves reads; afterwards UpdateCurves can run
 * alone when only the means change. Means are taken in m/s and converted to the bars' units.
 */
#include "engine/analysis/statistics/distributions/frequency_by_bin_bss.h"

#include <cmath>

#include "engine/analysis/statistics/base/column_display_decimals.h"
#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/foundation/display/colors.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint32_t kLightnessDrop = 70;

// The colour with its lightness 70 lower (0 at most).
std::int32_t MakeDarker(std::int32_t color) {
  std::uint32_t hsl = utilities::RGBToHSL(static_cast<std::uint32_t>(color));
  // Lightness sits in bits 16 to 23, and the mask below keeps the other two components. The
  // comparison prevents unsigned wrap-around: 100 becomes 30, while 50 becomes 0.
  const std::uint32_t lightness = (hsl >> 16) & 0xFF;
  hsl = (hsl & 0x00FFFF) | ((lightness > kLightnessDrop ? lightness - kLightnessDrop : 0) << 16);
  return static_cast<std::int32_t>(utilities::HSLToRGB(hsl));
}

// m/s in the bars' units; unchanged when those do not convert.
float ToBarUnits(float speed, std::int32_t units) {
  const float converted = utilities::ConvertUnitsOfValue(speed, ToCode(EUnit::METRES_PER_SECOND), units);
  return std::isnan(converted) ? speed : converted;
}

void FillCurve(SWeibullCurve& curve, const CWeibullDistribution& weibull, const std::vector<float>& edges) {
  curve.m_Weibull = weibull;
  // Clearing before the edge check ensures that a histogram without bins shows no curve from an
  // earlier run.
  curve.m_afSpeed.clear();
  curve.m_afFrequency.clear();
  if (edges.size() < 2) {
    return;
  }
  const float width = edges.size() >= 3 ? edges[2] - edges[1] : edges[1] - edges[0];
  weibull.DensityCurve(edges.front(), edges.back(), width, curve.m_afSpeed, curve.m_afFrequency);
}

}  // namespace

CVizadivaFrequencyByBinBSS::~CVizadivaFrequencyByBinBSS() = default;

bool CVizadivaFrequencyByBinBSS::Generate(const CWorkbook& workbook, const CFilterCriteria& filter, const TriKey& key,
                                          float scaleMean, float rayleighMean) {
  const CDataColumn* column = workbook.GetDataColumn(key);
  const CDataColumn* serving = column != nullptr ? FindColumnOnFilterGrid(*column, filter, GetReceiver()) : nullptr;
  if (serving == nullptr) {
    return false;
  }
  const std::shared_ptr<const CStatsDataColumn> stats =
      GetCachedStats(serving->GetCache(), filter, false, GetReceiver());
  // Only the CStatsBasic part is copied, so the conversion to m/s changes this unit's copy and not
  // the shared cached object.
  m_Stats = static_cast<const CStatsBasic&>(*stats);
  m_Stats.ConvertUnits(stats->m_iUnits, ToCode(EUnit::METRES_PER_SECOND));

  m_FrequencyByBin.Calculate(*serving->GetDataFrame(), serving->GetID(), filter, CBinSettings());
  // Label and decimals come from the keyed column, although the values were read from the one
  // serving the filter's grid.
  m_sColumnLabel = column->GetLabel(true);
  m_iBarColor = kBarColor;
  m_FittedCurve.m_iColor = MakeDarker(m_iBarColor);
  m_iDecimals = GetColumnDisplayDecimalPlaces(*column);
  return UpdateCurves(scaleMean, rayleighMean);
}

bool CVizadivaFrequencyByBinBSS::UpdateCurves(float scaleMean, float rayleighMean) {
  const CWeibullDistribution& fit = m_FrequencyByBin.m_Weibull;
  const std::int32_t units = m_FrequencyByBin.m_iUnits;
  // A negative scaleMean selects the column's own mean.
  const float mean = ToBarUnits(scaleMean < 0.0f ? m_Stats.m_fMean : scaleMean, units);
  // A Weibull mean is A times gamma(1 + 1/k), so scaling A alone moves the mean and keeps the
  // shape. With k = 2 and A = 8 the fitted mean is about 7.09; a wanted mean of 7.8 gives a factor
  // of 1.1 and A = 8.8. Without a positive fitted mean the factor stays 1.
  const float fittedMean = std::tgamma(1.0f + 1.0f / fit.m_fK) * fit.m_fA;
  const float scale = fittedMean > 0.0f ? mean / fittedMean : 1.0f;

  FillCurve(m_FittedCurve, fit, m_FrequencyByBin.m_afEdges);
  FillCurve(m_ScaledCurve, CWeibullDistribution(fit.m_fK, fit.m_fA * scale, fit.m_eMethod),
            m_FrequencyByBin.m_afEdges);
  // A Rayleigh distribution is a Weibull with k = 2, whose mean is A times gamma(1.5), about 0.886
  // A; a mean of 7 therefore needs A of about 7.9.
  FillCurve(m_RayleighCurve, CWeibullDistribution(2.0f, ToBarUnits(rayleighMean, units) / std::tgamma(1.5f), 0),
            m_FrequencyByBin.m_afEdges);
  m_ScaledCurve.m_iColor = kScaledColor;
  m_RayleighCurve.m_iColor = kRayleighColor;
  return true;
}

}  // namespace aeolyx_engine_lib
