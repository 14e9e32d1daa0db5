/*
 * Turns three statistics results into grid text, headings, widths, alignments, merged cells and
 * colours: the recovery records, and two matrices of counts per data column and flag. Each
 * formatter keeps a pointer to its result and reads it again on each call, so a change to the
 * result shows at the next call. Columns and rows count from 0; column -1 is the row heading, and
 * merged ranges name the two heading rows -2 and -1. The flag formatters supply names, row count
 * and cell text, from which their shared base derives the headings and layout.
 */
#include "grids/formatters/dataset_statistics_tables.h"

#include <algorithm>

#include "engine/analysis/statistics/flags/flagged_records.h"
#include "engine/analysis/statistics/flags/vizadiva_flagged_data.h"
#include "engine/analysis/statistics/recovery/data_recovery_stats.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

constexpr std::int32_t kValidPointsKind = 1;
constexpr std::int64_t kNanosecondsPerMicrosecond = 1000;

// Adds up the lengths of the segments, so a chain without segments gives 0. Segments 0 to 165 and
// 167 to 499 give 166 + 333 = 499.
std::uint64_t GetValidPoints(const aeolyx_engine_lib::CDataCoverageInfo& record) {
  std::uint64_t points = 0;
  for (const aeolyx_engine_lib::CSegment& segment : record.m_Chain.GetSegments()) {
    points += static_cast<std::uint64_t>(segment.GetNumberOfTimeSteps());
  }
  return points;
}

}  // namespace

CGridFormatterDataRecoveryStats::CGridFormatterDataRecoveryStats(
    const aeolyx_engine_lib::CVizadivaDataRecoveryStats& unit)
    : CGridFormatterDataRecovery(kValidPointsKind, aeolyx_engine_lib::GetUserPreferences().GetDecimalsDRR()),
      m_pResult(&unit) {}

int CGridFormatterDataRecoveryStats::GetNumberOfRows() const {
  return static_cast<int>(m_pResult->m_aCoverage.size());
}

// Row -1 and a row past the end both give null, which the callers test instead of the bounds. The
// pointer leads into the unit's own list, so it is used at once and not stored.
const aeolyx_engine_lib::CDataCoverageInfo* CGridFormatterDataRecoveryStats::GetRecord(int row) const {
  return row >= 0 && row < GetNumberOfRows() ? &m_pResult->m_aCoverage[static_cast<std::size_t>(row)] : nullptr;
}

// A row without a record counts as dimmed, so the two colour methods need no bounds check of their
// own.
bool CGridFormatterDataRecoveryStats::IsDimmed(int row) const {
  const aeolyx_engine_lib::CDataCoverageInfo* pRecord = GetRecord(row);
  return pRecord == nullptr || !pRecord->m_bValid;
}

// The blanks in kTop stand where GetMergedCells spans a heading, so the two must change together,
// and both arrays need an entry per column. Column -1 passes the range check because its lower row
// shows the unit's own heading; it has to return before the arrays are indexed.
QString CGridFormatterDataRecoveryStats::GetColumnHeadingText(int col, int headingRow) const {
  static const char* const kTop[] = {"Time", "Data Segments", "", "Data Points", "", "", "Data Recovery"};
  static const char* const kBottom[] = {"Step", "Valid", "Invalid", "Possible", "Valid", "Invalid", "Rate (%)"};
  if (headingRow < 0 || headingRow > 1 || col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (col == -1) {
    return headingRow == 1 ? utilities::ToCString(m_pResult->m_sRowHeading) : QString();
  }
  return QString::fromLatin1(headingRow == 0 ? kTop[col] : kBottom[col]);
}

// Negative rows are turned away first, since GetRecord gives null for them as well as for rows
// past the end, and the latter get a number: row 40 reads "41".
QString CGridFormatterDataRecoveryStats::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0) {
    return {};
  }
  const aeolyx_engine_lib::CDataCoverageInfo* pRecord = GetRecord(row);
  return pRecord == nullptr ? GetRowNumberText(row) : utilities::ToCString(pRecord->m_sLabel);
}

// The order of the tests matters: -1 is taken first, which leaves 40 for columns further left, and
// 75 is reached from column 7 on.
int CGridFormatterDataRecoveryStats::GetColumnWidth(int col) const {
  if (col == -1) {
    return 160;
  }
  if (col < 0) {
    return 40;
  }
  if (col < 6) {
    return 70;
  }
  return col == 6 ? 80 : 75;
}

QString CGridFormatterDataRecoveryStats::GetCellText(int col, int row) const {
  const aeolyx_engine_lib::CDataCoverageInfo* pRecord = GetRecord(row);
  if (pRecord == nullptr || col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  // Handled before the validity test, so a record without data still shows its step. Ten minutes
  // are 600,000,000 microseconds in the chain and 600,000,000,000 nanoseconds for the formatter.
  if (col == 0) {
    // "10min": the number and the short unit word without a separator.
    return utilities::ToCString(aeolyx_engine_lib::GetUserPreferences().FormatDuration(
        pRecord->m_Chain.GetTimeStep() * kNanosecondsPerMicrosecond, '\0', false));
  }
  // Columns 1 to 6 stay blank here, because a 0 would read as a real count.
  if (!pRecord->m_bValid) {
    return {};
  }
  const std::uint64_t possible = pRecord->GetPossibleCount();
  const std::uint64_t valid = GetValidPoints(*pRecord);
  switch (col) {
    case 1:
      return GetCountText(pRecord->m_Chain.GetSegmentCount());
    case 2:
      return GetCountText(pRecord->m_GapChain.GetSegmentCount());
    case 3:
      return GetCountText(possible);
    case 4:
      return GetCountText(valid);
    case 5:
      // The counts are unsigned: with more valid than possible points the difference would wrap to
      // a huge number, so it stops at 0.
      return GetCountText(possible > valid ? possible - valid : 0);
    default: {
      // A recovery of no possible point is of nothing: blank.
      const float rate =
          possible == 0 ? 0.0f : static_cast<float>(valid) * 100.0f / static_cast<float>(possible);
      // The 0.0f above only avoids a division by zero; the possible count passed along is what
      // blanks the text. 499 of 500 gives 99.8, or "99.80" at two decimals.
      return GetCountedNumberText(rate, possible, GetRateDecimals());
    }
  }
}

int CGridFormatterDataRecoveryStats::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 1 : 2;
}

// A range reads left column, top row, right column, bottom row: the first puts "Data Segments"
// over columns 1 and 2, the second "Data Points" over 3 to 5. The caller's list is replaced, not
// extended.
void CGridFormatterDataRecoveryStats::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges = {{1, -2, 2, -2}, {3, -2, 5, -2}};
}

platform::ColorRef CGridFormatterDataRecoveryStats::GetTextColor(int /*col*/, int row) const {
  return IsDimmed(row) ? m_crGrey : m_crText;
}

platform::ColorRef CGridFormatterDataRecoveryStats::GetBackgroundColor(int /*col*/, int row) const {
  return IsDimmed(row) ? m_crNearWhite : m_crBackground;
}

QString CGridFormatterFlaggedTable::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow > 1 || col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (col == 0) {
    return headingRow == 0 ? QStringLiteral("Data Column") : QString();
  }
  if (headingRow == 0) {
    return col == 1 ? QStringLiteral("Time Steps Flagged As") : QString();
  }
  // Column 0 holds the labels, so flag i heads column i + 1. With three flags there are four
  // columns, and column 3 reads name 2, the last.
  return utilities::ToCString(GetFlagNames()[static_cast<std::size_t>(col - 1)]);
}

QString CGridFormatterFlaggedTable::GetRowHeadingText(int row, int headingCol) const {
  return headingCol == 0 && row >= 0 && row < GetNumberOfRows() ? GetRowNumberText(row) : QString();
}

int CGridFormatterFlaggedTable::GetColumnWidth(int col) const {
  const int cols = GetNumberOfColumns();
  if (col == -1) {
    return 25;
  }
  if (col < 0) {
    return 40;
  }
  if (col == 0) {
    return 180;
  }
  if (col < cols) {
    // Fewer than three columns means a single flag, whose column alone carries the spanning
    // heading and is therefore wider.
    return cols < 3 ? 150 : 100;
  }
  return 75;
}

int CGridFormatterFlaggedTable::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  if (col < 0) {
    return 4;
  }
  return col == 0 ? 1 : 34;
}

void CGridFormatterFlaggedTable::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges = {{0, -2, 0, -1}, {1, -2, GetNumberOfColumns() - 1, -2}};
}

// Bounds come from the matrix itself, not from the label lists: a 2 by 2 matrix under three labels
// and three flags gives 0 for row 2 and for flag 2.
std::int32_t CGridFormatterFlaggedTable::GetCount(const aeolyx_engine_lib::CIntMatrix& counts, int row, int flag) {
  if (row < 0 || flag < 0 || static_cast<std::size_t>(row) >= counts.GetRowCount() ||
      static_cast<std::size_t>(flag) >= counts.GetColumnCount()) {
    return 0;
  }
  return counts(static_cast<std::size_t>(row), static_cast<std::size_t>(flag));
}

CGridFormatterFlaggedData::CGridFormatterFlaggedData(const aeolyx_engine_lib::CVizadivaFlaggedData& unit)
    : m_pResult(&unit) {}

int CGridFormatterFlaggedData::GetNumberOfRows() const {
  return static_cast<int>(m_pResult->m_asColumnLabels.size());
}

const std::vector<std::string>& CGridFormatterFlaggedData::GetFlagNames() const { return m_pResult->m_asFlagIDs; }

QString CGridFormatterFlaggedData::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  if (col == 0) {
    return utilities::ToCString(m_pResult->m_asColumnLabels[static_cast<std::size_t>(row)]);
  }
  return utilities::ToCString(utilities::IntToString(GetCount(m_pResult->m_Counts, row, col - 1), true));
}

CGridFormatterFlaggedRecords::CGridFormatterFlaggedRecords(const aeolyx_engine_lib::CVizadivaFlaggedRecords& unit)
    : m_pResult(&unit) {}

int CGridFormatterFlaggedRecords::GetNumberOfRows() const { return static_cast<int>(m_pResult->m_aColumns.size()); }

const std::vector<std::string>& CGridFormatterFlaggedRecords::GetFlagNames() const {
  return m_pResult->m_asFlagIDs;
}

QString CGridFormatterFlaggedRecords::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0) {
    return {};
  }
  if (col == 0) {
    return row < GetNumberOfRows() ? utilities::ToCString(m_pResult->m_aColumns[static_cast<std::size_t>(row)].m_sLabel)
                                   : QString();
  }
  // The clamp has to come before the cast: -4 as an unsigned 64-bit number would be
  // 18,446,744,073,709,551,612.
  return GetCountText(static_cast<std::uint64_t>(std::max(GetCount(m_pResult->m_counts, row, col - 1), 0)));
}

// The colour is stored as a signed integer with the same bits, so a cast is enough. Heading rows
// and rows past the end have no entry to read and give 0.
platform::ColorRef CGridFormatterFlaggedRecords::GetBackgroundColor(int /*col*/, int row) const {
  if (row < 0 || row >= GetNumberOfRows()) {
    return 0;
  }
  return static_cast<platform::ColorRef>(m_pResult->m_aColumns[static_cast<std::size_t>(row)].m_iTypeColor);
}

}  // namespace ui
