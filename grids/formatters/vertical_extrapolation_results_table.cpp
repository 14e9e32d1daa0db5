/*
 * Turns the statistics of the columns of one type and subtype into the headings, figures, widths
 * and alignments of a four-column grid. The constructor selects the column IDs and settles units
 * and scaling, and the other methods read those fields, so a row number is an index into the ID
 * list. Column -1 is the row heading. Heading rows count from 0 at the top when text is asked for,
 * but are negative in merged ranges, with -2 above -1.
 */
#include "grids/formatters/vertical_extrapolation_results_table.h"

#include <cstddef>

#include "engine/foundation/system/engine_user_preferences.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

// The IDs are looked up in the member copy, not in the argument, which works because m_Results is
// declared before m_asColumnIDs and so is built first. The decimals for data recovery are read
// once here, so a later change of the preference does not reach an existing formatter.
CGridFormatterModResultsVerticalExtrapolationOneType::CGridFormatterModResultsVerticalExtrapolationOneType(
    const aeolyx_engine_lib::CModResultsNewDataColumns& results, int type, int subtype, int decimals)
    : m_Results(results),
      m_iDecimals(decimals),
      m_asColumnIDs(m_Results.GetColumnIDs(type, subtype)),
      m_iDecimalsDRR(aeolyx_engine_lib::GetUserPreferences().GetDecimalsDRR()) {
  if (!m_asColumnIDs.empty()) {
    // The first column decides units and scaling for the whole table. With no column, the units
    // stay empty and the table counts as unscaled.
    const auto& first = m_Results.GetResults(m_asColumnIDs.front());
    m_sUnits = first.m_sUnitsText;
    m_bScaled = first.m_aStatistics.size() == 2;
  }
}

QString CGridFormatterModResultsVerticalExtrapolationOneType::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow >= GetNumberOfHeadingRows() || col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  const QString mean = m_sUnits.empty() ? QStringLiteral("Mean")
                                        : QStringLiteral("Mean (") + utilities::ToCString(m_sUnits) + QLatin1Char(')');
  if (!m_bScaled) {
    switch (col) {
      case -1:
        return QStringLiteral("Data Column");
      case 0:
        return QStringLiteral("DRR (%)");
      case 2:
        return mean;
      case 3:
        return QStringLiteral("Factor");
      default:
        return {};
    }
  }
  // The mean caption goes to column 1 alone, because GetMergedCells stretches that cell over
  // column 2.
  if (headingRow == 0) {
    switch (col) {
      case 0:
        return QStringLiteral("DRR");
      case 1:
        return mean;
      case 3:
        return QStringLiteral("Scale");
      default:
        return {};
    }
  }
  switch (col) {
    case -1:
      return QStringLiteral("Data Column");
    case 0:
      return QStringLiteral("(%)");
    case 1:
      return QStringLiteral("Unscaled");
    case 2:
      return QStringLiteral("Scaled");
    default:
      return QStringLiteral("Factor");
  }
}

QString CGridFormatterModResultsVerticalExtrapolationOneType::GetRowHeadingText(int row, int /*headingCol*/) const {
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const std::string& id = m_asColumnIDs[static_cast<std::size_t>(row)];
  // An ID without results gives an empty heading instead of a lookup.
  return m_Results.HasResults(id) ? utilities::ToCString(m_Results.GetResults(id).m_sLabel) : QString();
}

int CGridFormatterModResultsVerticalExtrapolationOneType::GetColumnWidth(int col) const {
  switch (col) {
    case -1:
      return 120;
    case 0:
      return m_bScaled ? 43 : 54;
    case 1:
      return m_bScaled ? 55 : 0;
    case 2:
      return m_bScaled ? 50 : 66;
    case 3:
      return m_bScaled && m_bShowFactor ? 55 : 0;
    default:
      return 60;
  }
}

QString CGridFormatterModResultsVerticalExtrapolationOneType::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const std::string& id = m_asColumnIDs[static_cast<std::size_t>(row)];
  // This test comes before the final and intermediate records are fetched, since a column without
  // records has neither.
  if (m_Results.GetResults(id).m_aStatistics.empty()) {
    return {};
  }
  const aeolyx_engine_lib::CStatsDataColumn& final = m_Results.GetFinalStats(id);
  const aeolyx_engine_lib::CStatsDataColumn& before = m_Results.GetIntermediateStats(id);
  switch (col) {
    case 0:
      return GetFixedNumberTextWithDefault(final.GetDataRecoveryRate(), m_iDecimalsDRR);
    case 1:
      return m_bScaled ? GetFixedNumberTextWithDefault(before.m_fMean, m_iDecimals) : QString();
    case 2:
      return GetFixedNumberTextWithDefault(final.m_fMean, m_iDecimals);
    default:
      // A mean of 7.0 before and 7.7 after gives 1.1. A mean of zero or less before scaling gives
      // 1, which avoids a division by zero.
      return GetFixedNumberTextWithDefault(before.m_fMean > 0.0f ? final.m_fMean / before.m_fMean : 1.0f,
                                           m_iDecimalsFactor);
  }
}

int CGridFormatterModResultsVerticalExtrapolationOneType::GetAlignment(int col, int row) const {
  // Heading rows are tested first, so the corner cell at column -1 gets 36 and not the 1 of a row
  // heading.
  if (row < 0 || col < -1) {
    return 36;
  }
  return col == -1 ? 1 : 2;
}

void CGridFormatterModResultsVerticalExtrapolationOneType::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  if (m_bScaled) {
    // The range reads first column, first row, last column, last row: columns 1 to 2 of the upper
    // heading row.
    ranges.push_back({1, -2, 2, -2});
  }
}

}  // namespace ui
