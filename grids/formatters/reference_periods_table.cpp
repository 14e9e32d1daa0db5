/*
 * Lists reference periods in a grid, with the rows and their date texts fixed at construction and
 * the other figures read from the unit on demand. A row leads to its period through m_aiPeriods,
 * because the two numbers differ once periods are left out; the date texts are indexed by the row
 * itself. Columns from m_iPeriodColumns on repeat in groups of m_iColumnsPerDataset, where
 * division gives the dataset and the remainder the position in its group. Adding, removing or
 * reordering the unit's periods afterwards calls for a new formatter, as the stored indices and
 * texts would no longer fit.
 */
#include "grids/formatters/reference_periods_table.h"

#include <array>
#include <map>
#include <string>
#include <tuple>

#include "engine/analysis/statistics/longterm/reference_periods.h"
#include "engine/foundation/dates/date_time_text.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

constexpr int kShortDateStyle = 2;
// The length, recovery and error columns.
constexpr int kFirstMeasureColumn = 3;
// Both ends are included and refer to places in kPeriodColumns, so reordering that table also
// moves the highlight.
constexpr int kLastMeasureColumn = 5;

const platform::ColorRef kRecommended = platform::MakeColorRef(255, 255, 179);

// The heading lines of one column from top to bottom, with the tooltip they share and the column's
// width.
struct SColumnText {
  const char* m_szTop;
  const char* m_szMiddle;
  const char* m_szBottom;
  const char* m_szTooltip;
  int m_iWidth;
};

// Indexed directly by column, so it needs at least m_iPeriodColumns entries. The title stands in
// the first entry alone because the top heading row is merged across these columns.
constexpr std::array<SColumnText, 6> kPeriodColumns = {{
    {"Reference Period", "Start", "Date", "Start of reference period", 70},
    {"", "End", "Date", "End of reference period", 70},
    {"", "Possible", "Data Points", "Time steps in reference period", 65},
    {"", "Length", "(yrs)", "Years in reference period", 45},
    {"", "Recovery", "Rate (%)", "Mean data recovery rate in reference period across data sets", 57},
    {"", "MAE in", "Speed (m/s)", "Mean absolute value of the speed errors in all data sets", 70},
}};

// Indexed by the position within a dataset's group. The top text is not read from here: that row
// shows the dataset's nickname.
constexpr std::array<SColumnText, 4> kDatasetColumns = {{
    {"", "Valid", "Data Points", "Valid data points in reference period for this data set", 65},
    {"", "Recovery", "Rate (%)", "Data recovery rate in reference period for this data set", 57},
    {"", "Mean", "Spd (m/s)", "Mean wind speed in reference period for this data set", 55},
    {"", "Error in", "Speed (m/s)", "Mean speed in reference period minus MoMM wind speed for this data set", 70},
}};

}  // namespace

CGridFormatterReferencePeriods::CGridFormatterReferencePeriods(
    const aeolyx_engine_lib::CVizadivaReferencePeriods& unit, bool onlyRecommended)
    : m_bOnlyRecommended(onlyRecommended), m_aiPeriods(unit.GetPeriodIndices(onlyRecommended)), m_pnsUnit(&unit) {
  // The periods begin on the first of a month and last whole years: most
  // share their first or last day with others, whose text is made once.
  std::map<std::tuple<bool, std::int64_t, bool, std::int32_t>, QString> texts;
  // The key holds validity and offset besides the ticks, so two dates share a text only if they
  // agree in all four parts. A new key starts with an empty text, which is then filled in.
  const auto text = [&texts](const aeolyx_engine_lib::SDateTime& date) {
    const auto [found, added] =
        texts.try_emplace({date.IsValid(), date.GetTicks(), date.HasOffset(), date.GetOffsetOrZero()});
    if (added) {
      found->second = utilities::ToCString(date_time_functions::FormatDate(date, kShortDateStyle));
    }
    return found->second;
  };
  // The order is the index computed in GetBackgroundColor: 0 plain, 1 measure, 2 recommended, 3
  // both. Changing one means changing the other.
  const std::array<platform::ColorRef, 4> kinds = {m_crBackground, m_crHighlight, kRecommended,
                                                  DarkenColor(kRecommended, 40)};
  for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
    // The second colour is for shaded datasets. With the default columns the measures lie before
    // the datasets, so kinds 1 and 3 are used unshaded.
    m_acrCells[kind] = {kinds[kind], DarkenColor(kinds[kind], 8)};
  }
  m_aDateTexts.reserve(m_aiPeriods.size());
  for (const std::size_t period : m_aiPeriods) {
    // The first and the last instant inside the period.
    const aeolyx_engine_lib::CDateRange range = unit.m_aReferencePeriods[period].GetDateRange();
    const bool valid = range.IsValid();
    // One tick inward keeps both dates inside the period: three years from 2001-01-01 show
    // 2003-12-31 as their end, not the first day of 2004. An invalid range is passed on unchanged,
    // without arithmetic on its dates.
    m_aDateTexts.push_back({text(valid ? date_time_functions::AddTicks(range.GetStart(), 1) : range.GetStart()),
                            text(valid ? date_time_functions::AddTicks(range.GetEnd(), -1) : range.GetEnd())});
  }
}

int CGridFormatterReferencePeriods::GetNumberOfColumns() const {
  return m_iPeriodColumns + m_iColumnsPerDataset * static_cast<int>(m_pnsUnit->m_aDatasets.size());
}

QString CGridFormatterReferencePeriods::GetColumnHeadingText(int col, int headingRow) const {
  if (col < 0) {
    return headingRow == 2 ? QStringLiteral("Period") : QString();
  }
  if (col >= GetNumberOfColumns() || headingRow < 0 || headingRow > 2) {
    return {};
  }
  if (col >= m_iPeriodColumns) {
    // With the defaults, column 11 lies 5 past the period columns: dataset 1, position 1.
    const int position = (col - m_iPeriodColumns) % m_iColumnsPerDataset;
    if (headingRow == 0) {
      // GetMergedCells spreads the group's first cell over the whole group, so the others stay
      // blank.
      if (position != 0) {
        return {};
      }
      // The name of the dataset at this position, found by its ID.
      const int dataset = (col - m_iPeriodColumns) / m_iColumnsPerDataset;
      const auto* properties = m_pnsUnit->FindDatasetProperties(m_pnsUnit->GetDatasetID(static_cast<std::size_t>(dataset)));
      // An ID without properties gives a blank name, while the columns below it keep their
      // headings.
      return properties == nullptr ? QString() : utilities::ToCString(properties->m_sNickname);
    }
    const SColumnText& text = kDatasetColumns[static_cast<std::size_t>(position)];
    return QString::fromLatin1(headingRow == 1 ? text.m_szMiddle : text.m_szBottom);
  }
  const SColumnText& text = kPeriodColumns[static_cast<std::size_t>(col)];
  const std::array<const char*, 3> rows = {text.m_szTop, text.m_szMiddle, text.m_szBottom};
  return QString::fromLatin1(rows[static_cast<std::size_t>(headingRow)]);
}

// The three heading lines of a column share one tooltip, so the heading row plays no part.
QString CGridFormatterReferencePeriods::GetColumnHeadingTooltip(int col, int /*headingRow*/) const {
  if (col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  const SColumnText& text = col < m_iPeriodColumns
                                ? kPeriodColumns[static_cast<std::size_t>(col)]
                                : kDatasetColumns[static_cast<std::size_t>((col - m_iPeriodColumns) % m_iColumnsPerDataset)];
  return QString::fromLatin1(text.m_szTooltip);
}

QString CGridFormatterReferencePeriods::GetRowHeadingText(int row, int /*headingCol*/) const {
  return row >= 0 && row < GetNumberOfRows() ? GetCountText(static_cast<std::uint64_t>(row) + 1) : QString();
}

int CGridFormatterReferencePeriods::GetColumnWidth(int col) const {
  if (col < 0) {
    return 40;
  }
  return col < m_iPeriodColumns
             ? kPeriodColumns[static_cast<std::size_t>(col)].m_iWidth
             : kDatasetColumns[static_cast<std::size_t>((col - m_iPeriodColumns) % m_iColumnsPerDataset)].m_iWidth;
}

// Relies on WriteCellText having checked row and column. The row is used as it is for the date
// texts and through m_aiPeriods for everything else.
void CGridFormatterReferencePeriods::WritePeriodCellText(int row, int col, QString& text) const {
  const std::size_t period = m_aiPeriods[static_cast<std::size_t>(row)];
  const aeolyx_engine_lib::CVizadivaReferencePeriods::CReferencePeriodProperties& properties =
      m_pnsUnit->m_aReferencePeriods[period];
  switch (col) {
    case 0:
    case 1:
      text = m_aDateTexts[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
      return;
    case 2:
      WriteCountText(text, static_cast<std::uint64_t>(properties.m_iPossibleDataPoints));
      return;
    case 3:
      WriteCountText(text, properties.m_iLength);
      return;
    case 4:
      // A recovery of no possible step is of nothing: blank.
      text = GetCountedNumberText(properties.GetRecoveryRate(),
                                  static_cast<std::uint64_t>(properties.m_iPossibleDataPoints), m_iDecimalsRate);
      return;
    // Column 5 lands here. The error compares with the datasets' long-term means, which the unit
    // holds, so it is asked of the unit by period index.
    default:
      WriteFixedNumberText(text, m_pnsUnit->GetMeanAbsoluteError(period), m_iDecimalsSpeed);
  }
}

// Takes the period's index, not the row as WritePeriodCellText does. Passing a row would show
// another period's figures as soon as the list leaves some out.
void CGridFormatterReferencePeriods::WriteDatasetCellText(std::size_t period, int dataset, int position,
                                                          QString& text) const {
  const aeolyx_engine_lib::CVizadivaReferencePeriods::CReferencePeriodProperties& properties =
      m_pnsUnit->m_aReferencePeriods[period];
  const std::string& id = m_pnsUnit->m_aDatasets[static_cast<std::size_t>(dataset)].m_sDatasetID;
  // A dataset without statistics in this period yields a count and a mean of zero, which are
  // written as numbers and not left blank.
  const aeolyx_engine_lib::CStatsBasic stats = properties.GetStats(id);
  switch (position) {
    case 0:
      WriteCountText(text, stats.m_nCount);
      return;
    case 1:
      // Of the period's possible steps, on the first dataset's grid.
      text = GetCountedNumberText(properties.GetRecoveryRate(id),
                                  static_cast<std::uint64_t>(properties.m_iPossibleDataPoints), m_iDecimalsRate);
      return;
    case 2:
      WriteFixedNumberText(text, stats.m_fMean, m_iDecimalsSpeed);
      return;
    default:
      // Signed, unlike the period's mean absolute error: a mean of 6.375 against a long-term 6.5
      // gives -0.125.
      WriteFixedNumberText(text, m_pnsUnit->GetError(period, id), m_iDecimalsSpeed);
  }
}

// Goes through WriteCellText so that both ways of asking give the same text.
QString CGridFormatterReferencePeriods::GetCellText(int col, int row) const {
  QString text;
  WriteCellText(col, row, text);
  return text;
}

void CGridFormatterReferencePeriods::WriteCellText(int col, int row, QString& text) const {
  // The bounds check for both helpers, which index without one. The text is cleared because the
  // caller may pass a string that still holds another cell's text.
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    text.clear();
  } else if (col < m_iPeriodColumns) {
    WritePeriodCellText(row, col, text);
  } else {
    WriteDatasetCellText(m_aiPeriods[static_cast<std::size_t>(row)], (col - m_iPeriodColumns) / m_iColumnsPerDataset,
                         (col - m_iPeriodColumns) % m_iColumnsPerDataset, text);
  }
}

void CGridFormatterReferencePeriods::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Row -3 is the top heading row. Two datasets give columns 0 to 5, 6 to 9 and 10 to 13.
  ranges = {{0, -3, m_iPeriodColumns - 1, -3}};
  const int datasets = static_cast<int>(m_pnsUnit->m_aDatasets.size());
  for (int dataset = 0; dataset < datasets; ++dataset) {
    const int first = m_iPeriodColumns + dataset * m_iColumnsPerDataset;
    ranges.push_back({first, -3, first + m_iColumnsPerDataset - 1, -3});
  }
}

platform::ColorRef CGridFormatterReferencePeriods::GetBackgroundColor(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return m_crBackground;
  }
  const bool measure = col >= kFirstMeasureColumn && col <= kLastMeasureColumn;
  // With only recommended periods listed the mark would cover the whole table and tell nothing
  // apart, so it is dropped.
  const bool recommended =
      !m_bOnlyRecommended && m_pnsUnit->m_aReferencePeriods[m_aiPeriods[static_cast<std::size_t>(row)]].m_bRecommended;
  // The datasets alternate, the first one shaded.
  const bool shadedDataset = col >= m_iPeriodColumns && ((col - m_iPeriodColumns) / m_iColumnsPerDataset) % 2 == 0;
  // In a recommended row the length column takes kind 2 + 1 = 3, and the first dataset's columns
  // take kind 2 in its shaded form.
  return m_acrCells[(recommended ? 2 : 0) + (measure ? 1 : 0)][shadedDataset ? 1 : 0];
}

}  // namespace ui
