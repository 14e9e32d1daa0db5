/*
 * Tabulates the speed a fit predicts for a fixed list of return periods. The constructor fills the
 * list and keeps a pointer to the fit, so there is no loading step: each speed is computed from
 * the fit's present state when its cell is asked for. The decimals are read from the user's
 * preferences once, at construction, and a later change there does not reach an existing table.
 */
#include "grids/formatters/extreme_value_return_period_table.h"

#include "engine/analysis/statistics/distributions/vizadiva_gumbel_fit.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

CGridFormatterExtremeValueAnalysisReturnPeriod::CGridFormatterExtremeValueAnalysisReturnPeriod(
    const aeolyx_engine_lib::CVizadivaGumbelFit& fit)
    : m_pFit(&fit), m_nDecimals(aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS()) {
  // Gives 20 rows, with row r holding 5 * (r + 1) years: row 0 is 5, row 9 is 50 and row 19 is
  // 100.
  for (int years = 5; years <= 100; years += 5) {
    m_afReturnPeriods.push_back(static_cast<float>(years));
  }
}

QString CGridFormatterExtremeValueAnalysisReturnPeriod::GetColumnHeadingText(int col, int headingRow) const {
  if (col == 0) {
    return headingRow == 0 ? QStringLiteral("Return") : headingRow == 1 ? QStringLiteral("Period (yr)") : QString();
  }
  if (col == 1) {
    if (headingRow == 0) {
      return QStringLiteral("Extreme Wind");
    }
    return headingRow == 1 ? QStringLiteral("Speed (") + utilities::ToCString(m_pFit->m_sName) + QStringLiteral(")")
                           : QString();
  }
  return {};
}

int CGridFormatterExtremeValueAnalysisReturnPeriod::GetColumnWidth(int col) const {
  switch (col) {
    case -1:
      return 0;
    case 0:
      return 80;
    case 1:
      return 100;
    default:
      return col < 0 ? 40 : 75;
  }
}

QString CGridFormatterExtremeValueAnalysisReturnPeriod::GetCellText(int col, int row) const {
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const float years = m_afReturnPeriods[static_cast<std::size_t>(row)];
  if (col == 0) {
    // At most three significant digits write whole years without decimals, and 100 still fits.
    // This comes before the fitted check, so the periods show even for a failed fit.
    return utilities::ToCString(
        utilities::FloatToString(years, utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 3, true));
  }
  if (col != 1 || !m_pFit->IsFitted()) {
    return {};
  }
  return utilities::ToCString(utilities::FloatToString(m_pFit->GetSpeedForReturnPeriod(years),
                                                       utilities::FLOAT_TEXT_FIXED_DECIMALS, m_nDecimals, true));
}

}  // namespace ui
