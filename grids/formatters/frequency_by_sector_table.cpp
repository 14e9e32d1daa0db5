/*
 * Lays out the frequency by sector of several results as one table: a midpoint column, an
 * occurrences and a frequency column for each result, and optionally a difference column at the
 * end. The rows are the sectors, then the calms, then the total. AddEntry fills m_aData and keeps
 * the sector count equal across results, which lets GetSectorCount read it from the first one and
 * the other methods derive their row and column positions from it. Cell and heading texts are
 * worked out on request from the stored copies.
 */
#include "grids/formatters/frequency_by_sector_table.h"

#include "engine/foundation/display/number_format.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

using SSectorFrequency = aeolyx_engine_lib::CVizadivaFrequencyBySector::SSectorFrequency;

bool CGridFormatterOccurrencesAndFrequencyBySector::AddEntry(const aeolyx_engine_lib::CVizadivaFrequencyBySector& unit,
                                                             const std::string& name) {
  // The first result is accepted whatever its sector count and fixes the number for those that
  // follow; names are not compared, so duplicates are possible.
  for (const SFrequencyBySectorData& held : m_aData) {
    if (held.m_frequency.GetSectors().size() != unit.GetSectors().size()) {
      return false;
    }
  }
  m_aData.push_back({unit, name});
  return true;
}

int CGridFormatterOccurrencesAndFrequencyBySector::GetSectorCount() const {
  return m_aData.empty() ? 0 : static_cast<int>(m_aData.front().m_frequency.GetSectors().size());
}

int CGridFormatterOccurrencesAndFrequencyBySector::GetNumberOfColumns() const {
  // Two results with the difference make 2 x 2 + 2 = 6 columns; without a result the midpoint
  // column remains, plus the difference column if asked for.
  return 2 * static_cast<int>(m_aData.size()) + (m_bShowDifference ? 2 : 1);
}

bool CGridFormatterOccurrencesAndFrequencyBySector::IsDifferenceColumn(int col) const {
  return m_bShowDifference && col == 2 * static_cast<int>(m_aData.size()) + 1;
}

QString CGridFormatterOccurrencesAndFrequencyBySector::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow > 1 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (col < 0) {
    return headingRow == 1 && col == -1 ? QStringLiteral("Sector") : QString();
  }
  if (col == 0) {
    return headingRow == 0 ? QStringLiteral("Sector") : QStringLiteral("Midpoint");
  }
  // This has to come before the odd and even test: the difference column is odd too, and with two
  // results column 5 would lead to m_aData[5 / 2], past the end.
  if (IsDifferenceColumn(col)) {
    return headingRow == 0 ? QStringLiteral("Frequency") : QStringLiteral("Difference (%)");
  }
  if (col % 2 == 1) {
    return headingRow == 0 ? utilities::ToCString(m_aData[static_cast<std::size_t>(col / 2)].m_sName)
                           : QStringLiteral("Occurrences");
  }
  return headingRow == 0 ? QString() : QStringLiteral("Frequency (%)");
}

QString CGridFormatterOccurrencesAndFrequencyBySector::GetRowHeadingText(int row, int headingCol) const {
  return headingCol == 0 && row >= 0 && row < GetSectorCount() ? QString::number(row + 1) : QString();
}

int CGridFormatterOccurrencesAndFrequencyBySector::GetColumnWidth(int col) const {
  if (col < 0) {
    return 40;
  }
  return col == 0 ? 70 : 80;
}

QString CGridFormatterOccurrencesAndFrequencyBySector::GetDifferenceText(int row) const {
  const int sectors = GetSectorCount();
  // A difference is defined for exactly two results, and the calm row has none; the row after it
  // gets the total difference.
  if (m_aData.size() != 2 || row == sectors) {
    return {};
  }
  const auto& first = m_aData[0].m_frequency;
  const auto& second = m_aData[1].m_frequency;
  return GetFigureText(row < sectors ? first.GetSectorDifference(second, static_cast<std::size_t>(row))
                                     : first.GetTotalDifference(second),
                       m_iDecimals);
}

QString CGridFormatterOccurrencesAndFrequencyBySector::GetCellText(int col, int row) const {
  const int sectors = GetSectorCount();
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  if (col == 0) {
    if (row >= sectors) {
      return row == sectors ? QStringLiteral("Calm") : QStringLiteral("Total");
    }
    // Calm and total rows have returned by now, so sectors is above zero here. Row 1 of 16 sectors
    // gives 1 x 22.5 = 22.5 degrees.
    const float midpoint = static_cast<float>(row) * (360.0f / static_cast<float>(sectors));
    return utilities::ToCString(
        utilities::FloatToString(midpoint, utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 5, true) + "°");
  }
  if (IsDifferenceColumn(col)) {
    return GetDifferenceText(row);
  }
  // Columns 1 and 2 belong to result 0, columns 3 and 4 to result 1.
  const auto& unit = m_aData[static_cast<std::size_t>((col - 1) / 2)].m_frequency;
  const bool occurrences = col % 2 == 1;
  if (row < sectors) {
    const auto& records = unit.GetSectors();
    // AddEntry keeps the counts equal, but m_aData is public; a result with fewer sectors gets a
    // default record instead of a read past its end.
    const SSectorFrequency sector =
        static_cast<std::size_t>(row) < records.size() ? records[static_cast<std::size_t>(row)] : SSectorFrequency{};
    return occurrences ? GetCountText(sector.m_nCount) : GetFixedNumberText(sector.m_fFrequency, m_iDecimals);
  }
  const SSectorFrequency& total = unit.GetTotal();
  if (row == sectors) {
    return occurrences ? GetCountText(total.m_nCalmCount) : GetFixedNumberText(total.m_fCalmFrequency, m_iDecimals);
  }
  // The unit's total holds the calms apart from the sectors' sum, so the two are added to cover
  // both.
  return occurrences ? GetCountText(total.m_nCalmCount + total.m_nCount)
                     : GetFixedNumberText(total.m_fCalmFrequency + total.m_fFrequency, m_iDecimals);
}

int CGridFormatterOccurrencesAndFrequencyBySector::GetAlignment(int col, int row) const {
  if (col < 0 || row < 0) {
    return 36;
  }
  return col == 0 ? 1 : 2;
}

void CGridFormatterOccurrencesAndFrequencyBySector::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Cleared before the early return, so a caller's old ranges do not survive an empty table.
  ranges.clear();
  const int columns = GetNumberOfColumns();
  if (columns < 3) {
    return;
  }
  // Stopping before the last column leaves the difference column unmerged: with 6 columns c takes
  // 1 and 3, and with 5 columns the same.
  for (int c = 1; c < columns - 1; c += 2) {
    ranges.push_back({c, -2, c + 1, -2});
  }
}

platform::ColorRef CGridFormatterOccurrencesAndFrequencyBySector::GetBackgroundColor(int /*col*/, int row) const {
  // In an empty table the calm and total rows keep the plain background, although the sector count
  // of 0 would place them in the highlighted range.
  return !m_aData.empty() && row >= GetSectorCount() ? m_crHighlight : m_crBackground;
}

}  // namespace ui
