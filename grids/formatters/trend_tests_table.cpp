/*
 * Turns the results of a linear regression and a Mann-Kendall test into a table of 12 rows with a
 * label and a value column. GetCellText checks the row and sends column 0 to GetLabel and column 1
 * to GetValue. GetValue first deals with tests that had no values, giving a reason in place of a
 * conclusion, and only then formats the statistics. Alignment, merged cells and colours follow the
 * same fixed row layout. The results are read through a pointer at each call, not copied.
 */
#include "grids/formatters/trend_tests_table.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/analysis/statistics/longterm/vizadiva_trend_tests.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/float_statistics.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/statistics/figure_outcome.h"
#include "platform/gridkit/ug_cell.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

namespace {

// These constants serve the alignment, merging, colours and the checks for tests without values,
// while the switches in GetLabel and GetValue use plain row numbers. Moving a row means changing
// both, along with GetNumberOfRows.
constexpr int kLinearTitleRow = 0;
constexpr int kLinearConclusionRow = 5;
constexpr int kMannKendallTitleRow = 6;
constexpr int kMannKendallConclusionRow = 10;
constexpr int kGlobalRow = 11;
constexpr std::uint32_t kTintLightness = 220;
// Sets a conclusion apart from its own test's tint: the regression tint of 239, 203, 200 becomes
// 229, 172, 168.
constexpr int kConclusionDarkening = 20;

// Three significant digits, zeros kept, grouped.
QString FormatThreeDigits(float value) {
  // Zeros are kept so that figures show their precision: 97 gives "97.0" and 0 gives "0.00".
  // FormatWithSignificantDigits, used for the level and for Z, drops them, so 95 gives "95".
  return QString::fromStdString(utilities::FloatToString(value, utilities::FLOAT_TEXT_SIGNIFICANT_DIGITS, 3, true));
}

}  // namespace

// The level's text is made once here, while GetValue computes with the number. Changing
// m_fSignificanceInPercent later would leave the labels naming the old level.
CGridFormatterTrendTests::CGridFormatterTrendTests(const aeolyx_engine_lib::CVizadivaTrendTests& unit,
                                                   float significanceInPercent)
    : m_pVizadiva(&unit),
      m_fSignificanceInPercent(significanceInPercent),
      m_strSignificance(QString::fromStdString(utilities::FormatWithSignificantDigits(significanceInPercent, 3)) +
                        QLatin1Char('%')),
      m_clrLinearRegression(SetColorLightness(platform::MakeColorRef(198, 67, 56), kTintLightness)),
      m_clrMannKendall(SetColorLightness(platform::MakeColorRef(250, 193, 39), kTintLightness)) {}

QString CGridFormatterTrendTests::GetColumnHeadingText(int col, int /*headingRow*/) const {
  switch (col) {
    case 0:
      return QStringLiteral("Variable");
    case 1:
      return QStringLiteral("Value");
    default:
      return {};
  }
}

int CGridFormatterTrendTests::GetColumnWidth(int col) const {
  switch (col) {
    // The two row heading columns have no text, so a width of 0 hides them.
    case -2:
    case -1:
      return 0;
    case 0:
      return 180;
    case 1:
      return 115;
    default:
      return col < 0 ? 40 : 75;
  }
}

QString CGridFormatterTrendTests::GetCellText(int col, int row) const {
  // GetLabel and GetValue rely on this check, since they are reached only with a row from 0 to 11.
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return col == 0 ? GetLabel(row) : (col == 1 ? GetValue(row) : QString());
}

QString CGridFormatterTrendTests::GetLabel(int row) const {
  // A series without a unit code has no units to name.
  const QString units = utilities::ToCString(
      utilities::EncloseInBrackets(GetUnitsTextOrLabel(m_pVizadiva->m_iUnits, {}).toStdString(), '('));
  // Shared by both tests; at a level of 95 it reads "Conclusion (95% sig.)". The units are empty
  // for a series without a unit code, and the slope labels then end in a space.
  const QString conclusion = QStringLiteral("Conclusion (") + m_strSignificance + QStringLiteral(" sig.)");
  switch (row) {
    case 0:
      return QStringLiteral("Linear Regression Test");
    case 1:
      return QStringLiteral("Slope & uncertainty ") + units;
    case 2:
      return QStringLiteral("Min slope at ") + m_strSignificance + QStringLiteral(" sig. ") + units;
    case 3:
      return QStringLiteral("Max slope at ") + m_strSignificance + QStringLiteral(" sig. ") + units;
    case 4:
    case 9:
      return QStringLiteral("Significance of trend");
    case 5:
    case 10:
      return conclusion;
    case 6:
      return QStringLiteral("Mann-Kendall Test");
    case 7:
      return QStringLiteral("S");
    case 8:
      return QStringLiteral("Z");
    case 11:
      return QStringLiteral("Global conclusion (") + m_strSignificance + QStringLiteral(" sig.)");
    default:
      return {};
  }
}

QString CGridFormatterTrendTests::GetValue(int row) const {
  const aeolyx_engine_lib::CRegressionResultsDoubleBarrelTrendTest& tests = m_pVizadiva->m_DoubleBarrelTest;
  const aeolyx_engine_lib::CRegressionResultsLinearRegression& regression = tests.m_linearRegression;
  const aeolyx_engine_lib::CRegressionResultsMannKendall& mannKendall = tests.m_mannKendall;
  // Validity is separate from the count: a regression with values that is not valid reads "Test
  // failed", one without values gives its reason.
  const bool valid = regression.m_lls.m_bValid;
  const float slope = regression.m_lls.m_fSlope;
  const float error = regression.m_lls.m_fSlopeStandardError;
  // The two-sided normal quantile of the level bounds the slope.
  const float z = std::sqrt(2.0f) * utilities::InverseErfc(1.0f - m_fSignificanceInPercent / 100.0f);
  // A test of no value (no step passes the filter) has no statistic: its
  // conclusions give the reason.
  using aeolyx_engine_lib::CFigureOutcome;
  // A negative count is raised to 0 before the cast. Cast directly, -1 would become a huge
  // unsigned number and pass for a test with values.
  const CFigureOutcome regressionOutcome = CFigureOutcome::OfValues(static_cast<std::uint64_t>(
      std::max(0, static_cast<int>(regression.m_lls.m_iCount))));
  const CFigureOutcome mannKendallOutcome =
      CFigureOutcome::OfValues(static_cast<std::uint64_t>(std::max(0, static_cast<int>(mannKendall.m_iCount))));
  // This has to come before the switch, which would otherwise format a significance and a
  // conclusion for a regression that never had data.
  if (row <= kLinearConclusionRow && !regressionOutcome.IsMade()) {
    return row == kLinearConclusionRow ? QString::fromStdString(regressionOutcome.GetReasonText()) : QString();
  }
  if (row > kMannKendallTitleRow && row <= kMannKendallConclusionRow && !mannKendallOutcome.IsMade()) {
    return row == kMannKendallConclusionRow ? QString::fromStdString(mannKendallOutcome.GetReasonText()) : QString();
  }
  if (row == kGlobalRow && !(regressionOutcome.IsMade() && mannKendallOutcome.IsMade())) {
    // If both tests lack values, the regression's reason is the one shown.
    return QString::fromStdString(
        (regressionOutcome.IsMade() ? mannKendallOutcome : regressionOutcome).GetReasonText());
  }
  switch (row) {
    case 1:
      return valid ? FormatThreeDigits(slope) + QStringLiteral(" \u00B1 ") + FormatThreeDigits(error) : QString();
    case 2:
      // At 95 percent z is about 1.96. A slope of 0.01234 with an error of 0.00567 gives 0.01234 -
      // 0.01111 = 0.00123 here and 0.0235 in the next row. At 99.5 percent z is about 2.81 and the
      // lower bound falls to -0.00358.
      return valid ? FormatThreeDigits(slope - z * error) : QString();
    case 3:
      return valid ? FormatThreeDigits(slope + z * error) : QString();
    case 4:
      return FormatThreeDigits(regression.GetSignificance()) + QLatin1Char('%');
    case 5:
      if (!valid) {
        return QStringLiteral("Test failed");
      }
      // A significance equal to the level counts as a trend. The slope is also compared with 0,
      // because the choice below would call a flat line negative.
      if (regression.GetSignificance() >= m_fSignificanceInPercent && slope != 0.0f) {
        return slope > 0.0f ? QStringLiteral("Positive trend") : QStringLiteral("Negative trend");
      }
      return QStringLiteral("No trend");
    case 7:
      return QString::number(mannKendall.m_iS);
    case 8:
      // Up to six digits: 2.3456789 gives "2.34568" and 3 gives "3".
      return QString::fromStdString(utilities::FormatWithSignificantDigits(mannKendall.m_fZ, 6));
    case 9:
      return FormatThreeDigits(mannKendall.GetSignificance()) + QLatin1Char('%');
    case 10:
      return utilities::ToCString(mannKendall.GetConclusion(m_fSignificanceInPercent));
    case 11:
      // The combined verdict comes from the engine and is not derived from the two texts above.
      return utilities::ToCString(tests.GetConclusion(m_fSignificanceInPercent));
    default:
      return {};
  }
}

int CGridFormatterTrendTests::GetAlignment(int col, int row) const {
  // Titles and headings are centred in both columns, so this check has to precede the one that
  // aligns the other columns left.
  if (row < 0 || row == kLinearTitleRow || row == kMannKendallTitleRow) {
    return platform::gridkit::UG_ALIGNCENTER;
  }
  if (col != 1) {
    return platform::gridkit::UG_ALIGNLEFT;
  }
  return row == kLinearConclusionRow || row == kMannKendallConclusionRow || row == kGlobalRow
             ? platform::gridkit::UG_ALIGNCENTER
             : platform::gridkit::UG_ALIGNRIGHT;
}

void CGridFormatterTrendTests::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // The assignment discards whatever the caller's vector held.
  ranges = {{0, kLinearTitleRow, 1, kLinearTitleRow}, {0, kMannKendallTitleRow, 1, kMannKendallTitleRow}};
}

platform::ColorRef CGridFormatterTrendTests::GetBackgroundColor(int col, int row) const {
  // The global conclusion belongs to neither test, so it keeps the plain background of the
  // headings.
  if (row < 0 || row >= kGlobalRow) {
    return m_crBackground;
  }
  const bool linear = row <= kLinearConclusionRow;
  const platform::ColorRef tint = linear ? m_clrLinearRegression : m_clrMannKendall;
  // Only the value cell is darkened; the label beside it keeps the plain tint.
  const bool conclusion = col == 1 && (row == kLinearConclusionRow || row == kMannKendallConclusionRow);
  return conclusion ? DarkenColor(tint, kConclusionDarkening) : tint;
}

}  // namespace ui
