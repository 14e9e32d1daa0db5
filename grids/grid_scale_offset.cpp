/*
 * Writes scale and offset pairs as text into editable tables. Each OnSetup calls the base set-up
 * and then SetUpTable, which fixes the heading rows, columns and widths. SetValues does nothing
 * without a window; it first fits the row count to the data where that varies, then passes
 * headings and pairs to WritePairs. The table by sector and bin builds its own joined headings
 * instead and shows one half of each pair. The cells hold the values from then on, which is why
 * GetValues reads them back from there.
 */
#include "grids/grid_scale_offset.h"

#include <QPalette>
#include <algorithm>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "grids/fixed_array_grid.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

namespace {

using aeolyx_engine_lib::SScaleOffset;

constexpr std::size_t kHours = 24;
constexpr std::size_t kMonths = 12;
// Three significant digits when no decimals are set.
constexpr int kAutomaticDigits = 3;

QString FormatValue(float value, int decimals) {
  if (decimals < 0) {
    return QString::fromStdString(
        utilities::FloatToString(value, utilities::FLOAT_TEXT_SIGNIFICANT_DIGITS, kAutomaticDigits, true));
  }
  return GroupedFixedText(value, decimals);
}

// Units "m/s" turn "Offset" into "Offset (m/s)"; without units the heading stays bare instead of
// ending in empty brackets.
QString WithUnits(const QString& heading, const std::string& units) {
  return units.empty() ? heading : heading + QStringLiteral(" (") + QString::fromUtf8(units) + QStringLiteral(")");
}

QString BinCorner(const std::string& quantity) {
  return QStringLiteral("Bin (") + QString::fromUtf8(quantity) + QStringLiteral(")");
}

// "0.5 to 1.0": both edges with the decimals every edge needs.
std::vector<QString> GetBinHeadings(const std::vector<float>& edges) {
  // One count serves the whole list: the edges 0, 0.5, 1 and 10 need one decimal, so the last bin
  // reads "1.0 to 10.0".
  const int decimals = static_cast<int>(utilities::GetDecimalPlacesNeededForValues(edges, 7));
  std::vector<QString> headings;
  // Adding to i rather than subtracting from the unsigned size keeps an empty list from wrapping
  // round. n edges give n - 1 headings.
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    headings.push_back(GroupedFixedText(edges[i], decimals) + QStringLiteral(" to ") +
                       GroupedFixedText(edges[i + 1], decimals));
  }
  return headings;
}

QString SectorLabel(std::size_t sector, std::size_t sectors, const aeolyx_engine_lib::SSectorLabelOptions& options) {
  return QString::fromStdString(
      aeolyx_engine_lib::GetSectorLabel(static_cast<std::int32_t>(sector), static_cast<std::int32_t>(sectors), options));
}

}  // namespace

// ---- Base ----

// Editable tables, their cell area edged with the highlight and shadow
// lines that set it off from the dialog.
CGridTableScaleOffsetBy::CGridTableScaleOffsetBy(QWidget* pParent) : CUltimateGrid(pParent) {
  SetEditable(true);
  SetSuppressFrameLines(false);
  // The dialog's own scale and offset fields take the same numbers.
  SetNumberColumn(-1, {QStringLiteral("A scale or offset"), -1e6, 1e6});
}

CGridTableScaleOffsetBy::~CGridTableScaleOffsetBy() = default;

QString CGridTableScaleOffsetBy::FormatScale(float value) const { return FormatValue(value, m_iScaleDecimals); }

QString CGridTableScaleOffsetBy::FormatOffset(float value) const { return FormatValue(value, m_iOffsetDecimals); }

// The first width belongs to the heading column -1, so {70, 75, 75} makes two data columns. The
// column count must be set before SetDataRows, which aligns the columns it finds.
void CGridTableScaleOffsetBy::SetUpTable(int headingRows, int rows, const std::vector<int>& widths) {
  SetNumberOfHeadingRows(headingRows);
  SetTopHeadingRowHeights(m_iDefaultRowHeight);
  const QColor face = palette().color(QPalette::Button);
  SetEmptyAreaColor(platform::MakeColorRef(face.red(), face.green(), face.blue()));
  SetNumberOfColumns(static_cast<int>(widths.size()) - 1);
  SetDataRows(rows);
  for (std::size_t i = 0; i < widths.size(); ++i) {
    SetColumnWidth(static_cast<int>(i) - 1, widths[i]);
  }
  AdjustComponentSizes();
}

// Colours and alignment are applied again on each call, so rows added by a larger count look like
// the rest.
void CGridTableScaleOffsetBy::SetDataRows(int rows) {
  SetNumberOfRows(rows);
  for (int row = 0; row < rows; ++row) {
    SetRowBackColor(row, kEditableRowColor);
  }
  for (int col = 0; col < GetNumberOfColumns(); ++col) {
    SetColumnAlignRight(col);
  }
}

void CGridTableScaleOffsetBy::Relayout() {
  RedrawAll();
  AdjustComponentSizes();
  RedrawAll();
}

// Runs over the grid's rows, not over the pairs, so rows past the end of a shorter list are
// overwritten with blanks and lose the text of an earlier fill. The caller must therefore have set
// the row count.
void CGridTableScaleOffsetBy::WritePairs(const QString& corner, const QString& scaleHeading,
                                         const QString& offsetHeading, const std::vector<QString>& rowHeadings,
                                         const std::vector<SScaleOffset>& pairs) {
  SetText(-1, -1, corner);
  SetText(0, -1, scaleHeading);
  SetText(1, -1, offsetHeading);
  for (int row = 0; row < GetNumberOfRows(); ++row) {
    const auto index = static_cast<std::size_t>(row);
    SetText(-1, row, index < rowHeadings.size() ? rowHeadings[index] : QString());
    SetText(0, row, index < pairs.size() ? FormatScale(pairs[index].m_fScale) : QString());
    SetText(1, row, index < pairs.size() ? FormatOffset(pairs[index].m_fOffset) : QString());
  }
  Relayout();
}

// ---- By hour, month, sector and bin ----

void CGridTableScaleOffsetByHour::OnSetup() {
  CUltimateGrid::OnSetup();
  SetUpTable(1, static_cast<int>(kHours), {70, 75, 75});
}

void CGridTableScaleOffsetByHour::SetValues(const std::vector<SScaleOffset>& pairs) {
  if (!HasWindow()) {
    return;
  }
  // The smaller of the two sizes ends the copy: 30 pairs are cut to 24, and 3 pairs stay 3 without
  // reading past the list.
  WritePairs(QStringLiteral("Hour"), QStringLiteral("Scale"), QStringLiteral("Offset"), ::utilities::GetHourOfDayLabels(),
             {pairs.begin(), pairs.begin() + static_cast<std::ptrdiff_t>(std::min(pairs.size(), kHours))});
}

void CGridTableScaleOffsetByMonth::OnSetup() {
  CUltimateGrid::OnSetup();
  SetUpTable(1, static_cast<int>(kMonths), {50, 60, 60});
}

void CGridTableScaleOffsetByMonth::SetValues(const std::vector<SScaleOffset>& pairs) {
  if (!HasWindow()) {
    return;
  }
  std::vector<QString> months;
  for (std::size_t month = 0; month < kMonths; ++month) {
    months.push_back(::utilities::GetMonthAbbreviation(month));
  }
  // Units and decimals are read during the fill, so a change to them shows after the next
  // SetValues.
  WritePairs(QStringLiteral("Month"), WithUnits(QStringLiteral("Scale"), m_strScaleUnits),
             WithUnits(QStringLiteral("Offset"), m_strOffsetUnits), months,
             {pairs.begin(), pairs.begin() + static_cast<std::ptrdiff_t>(std::min(pairs.size(), kMonths))});
}

void CGridTableScaleOffsetBySector::OnSetup() {
  CUltimateGrid::OnSetup();
  // The preferred sector count sizes the table until the first fill, which replaces it with the
  // number of pairs.
  SetUpTable(1, aeolyx_engine_lib::GetUserPreferences().GetDefaultWindRoseDirectionSectors(), {90, 75, 75});
}

void CGridTableScaleOffsetBySector::SetValues(const std::vector<SScaleOffset>& pairs) {
  if (!HasWindow()) {
    return;
  }
  // Must come before WritePairs, which writes as many rows as the grid has.
  SetDataRows(static_cast<int>(pairs.size()));
  std::vector<QString> labels;
  for (std::size_t sector = 0; sector < pairs.size(); ++sector) {
    labels.push_back(SectorLabel(sector, pairs.size(), m_sectorLabelSettings));
  }
  WritePairs(QStringLiteral("Sector"), QStringLiteral("Scale"), QStringLiteral("Offset"), labels, pairs);
}

void CGridTableScaleOffsetByBin::OnSetup() {
  CUltimateGrid::OnSetup();
  SetUpTable(1, 2, {100, 75, 75});
}

void CGridTableScaleOffsetByBin::SetValues(const std::vector<SScaleOffset>& pairs, const std::vector<float>& edges,
                                           const std::string& quantity) {
  // Three bins need four edges. The check also turns away an empty edge list, even when there are
  // no pairs.
  if (!HasWindow() || edges.size() != pairs.size() + 1) {
    return;
  }
  SetDataRows(static_cast<int>(pairs.size()));
  WritePairs(BinCorner(quantity), QStringLiteral("Scale"), QStringLiteral("Offset"), GetBinHeadings(edges), pairs);
}

// ---- By sector and bin ----

void CGridTableScaleOrOffsetBySectorAndBin::OnSetup() {
  CUltimateGrid::OnSetup();
  // The four heading rows are -4 to -1: two for the title, one for the sector caption, one for the
  // sector labels. The two data columns stand until a fill sets the real number.
  SetUpTable(4, 2, {100, 60, 75});
}

void CGridTableScaleOrOffsetBySectorAndBin::SetValues(const std::vector<std::vector<SScaleOffset>>& rows,
                                                      const std::vector<float>& edges, const std::string& quantity) {
  if (!HasWindow() || edges.size() != rows.size() + 1) {
    return;
  }
  // The first bin decides the number of columns; front() may not be called on an empty list.
  const std::size_t sectors = rows.empty() ? 0 : rows.front().size();
  // Joins of an earlier fill span the old number of sectors, so they go before the columns change.
  UnJoinAllCells();
  SetNumberOfColumns(static_cast<int>(sectors));
  SetDataRows(static_cast<int>(rows.size()));
  const int lastColumn = static_cast<int>(sectors) - 1;
  JoinCells({-1, -4, lastColumn, -3});
  SetText(-1, -4, m_bScaleFactors ? QStringLiteral("Scale Factors") : QStringLiteral("Offsets"));
  // Without sectors lastColumn is -1, and this join would end before it starts.
  if (sectors > 0) {
    JoinCells({0, -2, lastColumn, -2});
    SetText(0, -2, QStringLiteral("Direction Sector"));
  }
  // Read from the preferences at each fill, unlike the by-sector table, which uses its own
  // m_sectorLabelSettings.
  const aeolyx_engine_lib::SSectorLabelOptions labels = aeolyx_engine_lib::GetUserPreferences().GetSectorLabelSettings();
  for (std::size_t sector = 0; sector < sectors; ++sector) {
    SetText(static_cast<int>(sector), -1, SectorLabel(sector, sectors, labels));
  }
  SetText(-1, -1, BinCorner(quantity));
  const std::vector<QString> headings = GetBinHeadings(edges);
  for (std::size_t bin = 0; bin < rows.size(); ++bin) {
    // In range because the check at the top guarantees one edge more than rows, hence one heading
    // per row.
    SetText(-1, static_cast<int>(bin), headings[bin]);
    for (std::size_t sector = 0; sector < sectors; ++sector) {
      // A shorter row leaves its last cells empty.
      const bool has = sector < rows[bin].size();
      // The conditional yields a temporary pair, which the const reference keeps alive for this
      // pass. The default pair is a filler that is not shown.
      const SScaleOffset& pair = has ? rows[bin][sector] : SScaleOffset{};
      // FormatScale serves both halves, so m_iOffsetDecimals has no effect in this table.
      SetText(static_cast<int>(sector), static_cast<int>(bin),
              has ? FormatScale(m_bScaleFactors ? pair.m_fScale : pair.m_fOffset) : QString());
    }
  }
  Relayout();
}

// The result is indexed by bin, then sector, like the rows given to SetValues. It covers the full
// grid, so a row that was shorter on input comes back as wide as the others.
std::vector<std::vector<float>> CGridTableScaleOrOffsetBySectorAndBin::GetValues() const {
  std::vector<std::vector<float>> values;
  if (!HasWindow()) {
    return values;
  }
  for (int row = 0; row < GetNumberOfRows(); ++row) {
    // The reference stays valid through the inner loop, as the outer list does not grow again
    // until the next row.
    std::vector<float>& line = values.emplace_back();
    for (int col = 0; col < GetNumberOfColumns(); ++col) {
      line.push_back(GetCellFloat(col, row));
    }
  }
  return values;
}

}  // namespace ui
