#include "grids/formatters/regression_uncertainty_tables.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/editing/modifications/longterm/regression_uncertainty_bootstrap.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/statistics/distribution_functions.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace ui {
namespace {

using aeolyx_engine_lib::EMeasurementType;

// Speed, direction and temperature, as the tables order them.
constexpr std::array<EMeasurementType, 3> kUncertaintyQuantities = {EMeasurementType::HWS, EMeasurementType::WD,
                                                                    EMeasurementType::TMP};
constexpr int kUncertaintyHeadingAlignment = 36;
constexpr int kUncertaintyLeftAlignment = 1;
constexpr int kUncertaintyRightAlignment = 34;

// The units of the quantity, empty without any.
QString GetQuantityUnitsText(const aeolyx_engine_lib::CRegressionUncertaintyTestOutputs& outputs,
                             EMeasurementType type) {
  return GetUnitsTextOrLabel(outputs.GetTypeUnits(aeolyx_engine_lib::ToCode(type)), {});
}

platform::ColorRef GetQuantityColor(EMeasurementType type) { return aeolyx_engine_lib::GetMeasurementTypeColor(type); }

}  // namespace

CGridFormatterRegressionUncertaintyTestResultsDetailed::CGridFormatterRegressionUncertaintyTestResultsDetailed(
    const aeolyx_engine_lib::CRegressionUncertaintyTestOutputs& outputs, bool bHideSpeed)
    : m_pOutputs(&outputs),
      m_bHideSpeed(bHideSpeed),
      m_bMoMMWithCompletenessFactors(
          aeolyx_engine_lib::GetUserPreferences().GetMoMMUseFractionalCompletenessFactors()) {}

int CGridFormatterRegressionUncertaintyTestResultsDetailed::GetNumberOfRows() const {
  return static_cast<int>(m_pOutputs->GetIterationCount());
}

QString CGridFormatterRegressionUncertaintyTestResultsDetailed::GetColumnHeadingText(int col, int headingRow) const {
  if (col == -1) {
    return headingRow == 2 ? QStringLiteral("Iteration") : QString();
  }
  if (col < 0 || col > 8) {
    return {};
  }
  const int group = col / 3;
  const int part = col % 3;
  switch (headingRow) {
    case 0: {
      static const char* const kQuantities[] = {"Speed", "Direction", "Temperature"};
      return part == 0 ? QString::fromLatin1(kQuantities[group]) : QString();
    }
    case 1: {
      static const char* const kMiddle[] = {"MoMM", "Vector Mean", "MoMM"};
      return part == 0 ? QStringLiteral("Time") : part == 1 ? QString::fromLatin1(kMiddle[group]) : QStringLiteral("Details");
    }
    case 2:
      if (part == 0) {
        return QStringLiteral("Steps");
      }
      return part == 1 ? QString::fromStdString(utilities::EncloseInBrackets(
                             GetQuantityUnitsText(*m_pOutputs, kUncertaintyQuantities[static_cast<std::size_t>(group)])
                                 .toStdString(),
                             '('))
                       : QString();
    default:
      return {};
  }
}

QString CGridFormatterRegressionUncertaintyTestResultsDetailed::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return GetRowNumberText(row);
}

int CGridFormatterRegressionUncertaintyTestResultsDetailed::GetColumnWidth(int col) const {
  if (col == -1) {
    return 50;
  }
  if (col < 0 || col > 8) {
    return CGridFormatterBasic::GetColumnWidth(col);
  }
  if (m_bHideSpeed && col < 3) {
    return 0;
  }
  static const int kWidths[] = {65, 80, 200, 65, 95, 200, 65, 80, 200};
  return kWidths[col];
}

QString CGridFormatterRegressionUncertaintyTestResultsDetailed::GetCellText(int col, int row) const {
  if (col < 0 || col > 8 || row < 0) {
    return {};
  }
  QString text;
  m_pOutputs->ReadIteration(static_cast<std::size_t>(row), [&](const auto& iteration) {
    const aeolyx_engine_lib::CDataFrameStats& stats = iteration.m_stats;
    const EMeasurementType type = kUncertaintyQuantities[static_cast<std::size_t>(col / 3)];
    const aeolyx_engine_lib::CStatsDataColumn& column =
        type == EMeasurementType::HWS ? stats.m_speedStats : stats.m_temperatureStats;
    switch (col % 3) {
      case 0:
        text = GetCountText(type == EMeasurementType::WD ? static_cast<std::uint64_t>(stats.m_nDirectionCount)
                                                         : column.m_nCount);
        break;
      case 1:
        if (type != EMeasurementType::WD) {
          text = GetFixedNumberText(column.GetMoMM(m_bMoMMWithCompletenessFactors), 6);
        } else if (const std::optional<float> mean = stats.GetKnownDirectionMean()) {
          text = GetFixedNumberText(*mean, 3);
        }
        break;
      default:
        text = QString::fromStdString(iteration.GetTypeText(aeolyx_engine_lib::ToCode(type)));
    }
  });
  return text;
}

int CGridFormatterRegressionUncertaintyTestResultsDetailed::GetAlignment(int col, int row) const {
  if (row < 0 || col < 0) {
    return kUncertaintyHeadingAlignment;
  }
  return col % 3 == 2 ? kUncertaintyLeftAlignment : kUncertaintyRightAlignment;
}

void CGridFormatterRegressionUncertaintyTestResultsDetailed::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges = {{0, -3, 2, -3}, {3, -3, 5, -3}, {6, -3, 8, -3}};
}

platform::ColorRef CGridFormatterRegressionUncertaintyTestResultsDetailed::GetBackgroundColor(int col, int row) const {
  if (row < 0 || col < 0) {
    return CGridFormatterBasic::GetBackgroundColor(col, row);
  }
  return GetQuantityColor(col < 6 ? kUncertaintyQuantities[static_cast<std::size_t>(col / 3)] : EMeasurementType::TMP);
}

CGridFormatterRegressionUncertaintyTestResultsSummarized::CGridFormatterRegressionUncertaintyTestResultsSummarized(
    const aeolyx_engine_lib::CRegressionUncertaintyTestOutputs& outputs, bool bHideSpeed)
    : m_pOutputs(&outputs), m_bHideSpeed(bHideSpeed) {}

QString CGridFormatterRegressionUncertaintyTestResultsSummarized::GetColumnHeadingText(int col, int headingRow) const {
  if (col < 0 || col > 2) {
    return {};
  }
  if (headingRow == 0) {
    static const char* const kStatistics[] = {"MoMM", "Vector Mean", "MoMM"};
    return QString::fromLatin1(kStatistics[col]);
  }
  if (headingRow != 1) {
    return {};
  }
  static const char* const kNames[] = {"Speed", "Direction", "Temperature"};
  return QString::fromStdString(utilities::AppendInParentheses(
      kNames[col], GetQuantityUnitsText(*m_pOutputs, kUncertaintyQuantities[static_cast<std::size_t>(col)]).toStdString()));
}

QString CGridFormatterRegressionUncertaintyTestResultsSummarized::GetRowHeadingText(int row, int headingCol) const {
  static const char* const kRows[] = {"Iterations", "Median", "Mean", "Standard Deviation", "Relative Std. Dev."};
  if (headingCol != 0 || row < 0 || row > 4) {
    return {};
  }
  return QString::fromLatin1(kRows[row]);
}

int CGridFormatterRegressionUncertaintyTestResultsSummarized::GetColumnWidth(int col) const {
  if (col == -1) {
    return 110;
  }
  if (col < 0 || col > 2) {
    return CGridFormatterBasic::GetColumnWidth(col);
  }
  return col == 0 && m_bHideSpeed ? 0 : 120;
}

QString CGridFormatterRegressionUncertaintyTestResultsSummarized::GetCellText(int col, int row) const {
  if (col < 0 || col > 2 || row < 0 || row > 4) {
    return {};
  }
  if (row == 0) {
    return GetCountText(m_pOutputs->GetIterationCount());
  }
  static const int kDecimals[] = {6, 3, 4};
  const EMeasurementType type = kUncertaintyQuantities[static_cast<std::size_t>(col)];
  const std::int32_t code = aeolyx_engine_lib::ToCode(type);
  if (row == 1) {
    std::vector<float> values = m_pOutputs->GetIterationValues(code);
    return GetFixedNumberText(aeolyx_engine_lib::GetMedian(values), kDecimals[col]);
  }
  const aeolyx_engine_lib::CStatsBasic stats = m_pOutputs->GetIterationStats(code);
  if (row == 2) {
    return GetFixedNumberText(stats.m_fMean, kDecimals[col]);
  }
  if (row == 3) {
    return GetFixedNumberText(stats.m_fSD, kDecimals[col]);
  }
  if (type != EMeasurementType::HWS) {
    return {};
  }
  const float relative = stats.m_fMean > 0.0f ? stats.m_fSD * 100.0f / stats.m_fMean : 0.0f;
  return GetFixedNumberText(relative, 3) + QLatin1Char('%');
}

int CGridFormatterRegressionUncertaintyTestResultsSummarized::GetAlignment(int col, int row) const {
  if (row < 0) {
    return kUncertaintyHeadingAlignment;
  }
  return col < 0 ? kUncertaintyLeftAlignment : kUncertaintyRightAlignment;
}

platform::ColorRef CGridFormatterRegressionUncertaintyTestResultsSummarized::GetBackgroundColor(int col,
                                                                                               int row) const {
  if (row < 0 || col < 0 || col > 2) {
    return CGridFormatterBasic::GetBackgroundColor(col, row);
  }
  return GetQuantityColor(kUncertaintyQuantities[static_cast<std::size_t>(col)]);
}

}  // namespace ui
