/*
 * Lays out frequency distributions side by side as grid texts, with two columns for each after the
 * two bin endpoints. The base class produces the bins and the total row and asks the derived class
 * for a distribution by index. The state they share is m_afBinEdges: the number of bins, the place
 * of the total row and that of the summary rows all follow from its size. The edges must therefore
 * be chosen before a table is shown, by PrepareBins for the caboodle and by each successful
 * AddTable for the multiple table. With fewer than two edges there are no bins and no total row.
 */
#include "grids/formatters/frequency_by_bin_tables.h"

#include <numeric>
#include <string>

#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin_caboodle.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/string_utilities.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

using aeolyx_engine_lib::CVizadivaFrequencyByBin;

namespace {

std::uint64_t GetTotalCount(const CVizadivaFrequencyByBin& unit) {
  // The 64-bit start value makes the whole sum run in 64 bits; starting from a plain 0 would add
  // in int.
  return std::accumulate(unit.m_anCounts.begin(), unit.m_anCounts.end(), std::uint64_t{0});
}

}  // namespace

// ---- The shared columns -------------------------------------------------------------

bool CGridFormatterFrequencyByBinColumns::GetDistributionColumn(int col, int& index, bool& frequency) {
  // The endpoint columns return false and leave index and frequency untouched. From column 2 on
  // the columns go in pairs: column 5 gives (5 - 2) / 2 = 1 and remainder 1, the frequency of
  // distribution 1. There is no upper limit here, so callers must check the column or the index
  // themselves.
  if (col < 2) {
    return false;
  }
  index = (col - 2) / 2;
  frequency = (col - 2) % 2 == 1;
  return true;
}

QString CGridFormatterFrequencyByBinColumns::WithUnits(const char* label) const {
  // The first distribution's units stand for the whole table. The count is checked first because
  // there may be no distribution 0.
  const QString units = GetNumberOfDistributions() > 0
                            ? GetUnitsTextOrLabel(GetDistribution(0).m_iUnits, GetDistribution(0).m_sUnits)
                            : QString();
  return QString::fromStdString(utilities::AppendInParentheses(label, utilities::ToUTF8(units)));
}

void CGridFormatterFrequencyByBinColumns::ChooseBinEdges() {
  // Cleared before the early return, so that edges of an earlier choice don't remain when there
  // are no distributions.
  m_afBinEdges.clear();
  if (GetNumberOfDistributions() == 0) {
    return;
  }
  int widest = 0;
  for (int i = 1; i < GetNumberOfDistributions(); ++i) {
    // The strict comparison keeps the first on a tie: with 10, 12 and 12 bins, index 1 is chosen.
    // Taking the longest gives every distribution enough rows.
    if (GetDistribution(i).GetNumberOfBins() > GetDistribution(widest).GetNumberOfBins()) {
      widest = i;
    }
  }
  m_afBinEdges = GetDistribution(widest).m_afEdges;
  m_iDecimalsBinEdges = static_cast<int>(utilities::GetDecimalPlacesNeededForValues(m_afBinEdges, 7));
}

QString CGridFormatterFrequencyByBinColumns::GetColumnHeadingText(int col, int headingRow) const {
  if (col < -1 || col >= GetNumberOfColumns() || headingRow < 0 || headingRow > 1) {
    return {};
  }
  const bool top = headingRow == 0;
  switch (col) {
    case -1:
      return QStringLiteral("Bin");
    case 0:
      return top ? WithUnits("Bin Endpoints") : QStringLiteral("Lower");
    case 1:
      // The top cell is empty because GetMergedCells joins it to "Bin Endpoints" on its left.
      return top ? QString() : QStringLiteral("Upper");
    default:
      break;
  }
  int index = 0;
  bool frequency = false;
  // The result can be ignored: columns below 2 have already returned from the switch.
  GetDistributionColumn(col, index, frequency);
  if (top) {
    return GetDistributionLabel(index);
  }
  return frequency ? QStringLiteral("Frequency (%)") : QStringLiteral("Occurrences");
}

QString CGridFormatterFrequencyByBinColumns::GetRowHeadingText(int row, int headingCol) const {
  // Stops before the total row, which therefore has no number.
  if (headingCol != 0 || row < 0 || row >= GetNumberOfBins()) {
    return {};
  }
  return QString::fromStdString(utilities::IntToString(row + 1, false));
}

int CGridFormatterFrequencyByBinColumns::GetColumnWidth(int col) const {
  if (col == -1) {
    return 30;
  }
  int index = 0;
  bool frequency = false;
  // The endpoint columns and columns outside the table take the width of the basic formatter.
  if (col >= GetNumberOfColumns() || !GetDistributionColumn(col, index, frequency)) {
    return CGridFormatterBasic::GetColumnWidth(col);
  }
  return frequency ? m_iFrequencyWidth : m_iOccurrencesWidth;
}

QString CGridFormatterFrequencyByBinColumns::GetCellText(int col, int row) const {
  const int bins = GetNumberOfBins();
  // A row equal to bins is let through as the total row. Without bins the whole table is blank.
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row > bins || !HasTotalRow()) {
    return {};
  }
  const bool total = row == bins;
  const auto r = static_cast<std::size_t>(row);
  if (col < 2) {
    if (total) {
      return col == 0 ? QStringLiteral("All bins") : QString();
    }
    // Bin r runs from edge r to edge r + 1, so the column serves as the offset. With edges 0, 0.5
    // and 1, row 1 shows 0.5 and 1. The last bin reads the last edge, and the total row, which
    // would read past it, has returned above.
    return GetFixedNumberText(m_afBinEdges[r + static_cast<std::size_t>(col)], m_iDecimalsBinEdges);
  }
  int index = 0;
  bool frequency = false;
  GetDistributionColumn(col, index, frequency);
  const CVizadivaFrequencyByBin& unit = GetDistribution(index);
  if (frequency) {
    // The total count goes along with the figure so that a distribution without occurrences can
    // give an empty cell instead of a number.
    return GetCountedNumberText(total ? unit.GetTotalFrequency() : unit.GetFrequency(r), GetTotalCount(unit),
                                m_iDecimalsFrequency);
  }
  if (total) {
    return GetCountText(GetTotalCount(unit));
  }
  // A distribution may have fewer bins than the table: with 8 counts in a table of 12 bins, rows 8
  // to 11 show 0.
  return GetCountText(r < unit.m_anCounts.size() ? unit.m_anCounts[r] : 0);
}

bool CGridFormatterFrequencyByBinColumns::IsCountOfTheSelection(int col, int row) const {
  int index = 0;
  bool frequency = false;
  // Even columns from 2 on are occurrences. The row limit keeps out the caboodle's summary rows
  // below the total.
  return col >= 2 && row <= GetNumberOfBins() && GetDistributionColumn(col, index, frequency) && !frequency;
}

int CGridFormatterFrequencyByBinColumns::GetAlignment(int col, int row) const {
  if (col < 0 || row < 0) {
    return 36;
  }
  if (row < GetNumberOfBins()) {
    return 2;
  }
  return col == 0 ? 1 : 34;
}

void CGridFormatterFrequencyByBinColumns::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // The assignment also drops whatever the vector held. Distribution 1 then adds {4, -2, 5, -2},
  // its label over columns 4 and 5.
  ranges = {{0, -2, 1, -2}};
  for (int i = 0; i < GetNumberOfDistributions(); ++i) {
    ranges.push_back({2 + 2 * i, -2, 3 + 2 * i, -2});
  }
  if (HasTotalRow()) {
    ranges.push_back({0, GetNumberOfBins(), 1, GetNumberOfBins()});
  }
}

// ---- The caboodle's table -----------------------------------------------------------

CGridFormatterFrequencyByBinCaboodle::CGridFormatterFrequencyByBinCaboodle(
    const aeolyx_engine_lib::CVizadivaFrequencyByBinCaboodle& result)
    : CGridFormatterFrequencyByBinColumns(80, 84),
      m_crTotal(m_crHighlight),
      m_bWeibullRows(result.m_bSpeedMean),
      m_pnsResult(&result) {}

// Must run before the table is displayed, and again if the caboodle's units change, because the
// edges are a copy. When the bins differ, the edges are emptied and the summary rows move up to
// start at row 0.
void CGridFormatterFrequencyByBinCaboodle::PrepareBins() {
  if (m_pnsResult->HaveCommonBins()) {
    ChooseBinEdges();
  } else {
    m_afBinEdges.clear();
  }
}

int CGridFormatterFrequencyByBinCaboodle::GetNumberOfDistributions() const {
  return static_cast<int>(m_pnsResult->m_aVizadivas.size());
}

const CVizadivaFrequencyByBin& CGridFormatterFrequencyByBinCaboodle::GetDistribution(int index) const {
  return m_pnsResult->m_aVizadivas[static_cast<std::size_t>(index)].m_vizadiva;
}

QString CGridFormatterFrequencyByBinCaboodle::GetDistributionLabel(int index) const {
  return utilities::ToCString(m_pnsResult->m_aVizadivas[static_cast<std::size_t>(index)].m_sLabel);
}

int CGridFormatterFrequencyByBinCaboodle::GetNumberOfRows() const {
  // The number of edges equals the bins plus the total row. With 31 edges, rows 0 to 29 are bins,
  // 30 is the total, 31 to 33 are the Weibull rows if present, and the mean comes last, giving 35
  // rows.
  return static_cast<int>(m_afBinEdges.size()) + 1 + (m_bWeibullRows ? 3 : 0);
}

QString CGridFormatterFrequencyByBinCaboodle::GetColumnHeadingText(int col, int headingRow) const {
  // The label stands once over its two columns.
  if (headingRow == 0 && col >= 3 && col % 2 == 1) {
    return {};
  }
  return CGridFormatterFrequencyByBinColumns::GetColumnHeadingText(col, headingRow);
}

QString CGridFormatterFrequencyByBinCaboodle::GetCellText(int col, int row) const {
  // HasTotalRow matters when there are no bins: row 0 is then a summary row, but 0 <= 0 would send
  // it to the base class, which leaves it blank.
  if (row <= GetNumberOfBins() && HasTotalRow()) {
    return CGridFormatterFrequencyByBinColumns::GetCellText(col, row);
  }
  return GetSummaryCellText(col, row);
}

QString CGridFormatterFrequencyByBinCaboodle::GetSummaryCellText(int col, int row) const {
  const int weibull = GetFirstWeibullRow();
  const bool meanRow = row == GetMeanRow();
  const bool weibullRow = m_bWeibullRows && row >= weibull && row < weibull + 3;
  if (col < 0 || col >= GetNumberOfColumns() || (!meanRow && !weibullRow)) {
    return {};
  }
  if (col == 0) {
    if (meanRow) {
      return WithUnits("Mean of distribution");
    }
    static const char* const kLabels[] = {"Weibull A (m/s)", "Weibull k", "Weibull fit algorithm"};
    // The index stays within 0 to 2, since the mean row has returned and the guard above has
    // limited the row to the three Weibull rows.
    return QString::fromLatin1(kLabels[row - weibull]);
  }
  int index = 0;
  bool frequency = false;
  // Column 1 ends here with an empty text; it is merged with the label in column 0.
  if (!GetDistributionColumn(col, index, frequency)) {
    return {};
  }
  const CVizadivaFrequencyByBin& unit = GetDistribution(index);
  if (meanRow) {
    float mean = 0.0f;
    // The mean stands in the occurrences column, while the Weibull figures below go into the
    // frequency column. It stays empty when GetMeanFromBins returns false.
    return !frequency && unit.GetMeanFromBins(mean) ? GetFixedNumberText(mean, m_pnsResult->m_iDecimals) : QString();
  }
  if (!frequency) {
    return {};
  }
  switch (row - weibull) {
    case 0:
      return GetWeibullFigureText(unit.m_Weibull, unit.m_Weibull.m_fA, 3);
    case 1:
      return GetWeibullFigureText(unit.m_Weibull, unit.m_Weibull.m_fK, 3);
    default: {
      const std::string_view name = unit.m_Weibull.GetMethodShortName();
      // A string_view need not end in a null character, so the length is passed along.
      return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    }
  }
}

void CGridFormatterFrequencyByBinCaboodle::GetMergedCells(std::vector<SCellRange>& ranges) const {
  CGridFormatterFrequencyByBinColumns::GetMergedCells(ranges);
  // These rows are placed from the current edges, so ranges fetched before PrepareBins would not
  // fit the table afterwards.
  const int mean = GetMeanRow();
  ranges.push_back({0, mean, 1, mean});
  if (m_bWeibullRows) {
    for (int row = GetFirstWeibullRow(); row < GetFirstWeibullRow() + 3; ++row) {
      ranges.push_back({0, row, 1, row});
    }
  }
}

platform::ColorRef CGridFormatterFrequencyByBinCaboodle::GetBackgroundColor(int /*col*/, int row) const {
  // Without the HasTotalRow check a table without bins would give the total's colour to row 0,
  // which is then a summary row.
  return HasTotalRow() && row == GetNumberOfBins() ? m_crTotal : m_crBackground;
}

// ---- The multiple table -------------------------------------------------------------

struct CGridFormatterMultipleTableFrequencyByBin::SFrequencyTable {
  // Held by value, so the table doesn't depend on the lifetime of the unit passed to AddTable.
  CVizadivaFrequencyByBin m_unit;
  QString m_sLabel;
  platform::ColorRef m_crColour;
};

CGridFormatterMultipleTableFrequencyByBin::CGridFormatterMultipleTableFrequencyByBin()
    : CGridFormatterFrequencyByBinColumns(75, 85) {}

// Defined here, where SFrequencyTable is complete: the header only declares it, and destroying the
// vector needs its full definition.
CGridFormatterMultipleTableFrequencyByBin::~CGridFormatterMultipleTableFrequencyByBin() = default;

bool CGridFormatterMultipleTableFrequencyByBin::AddTable(const CVizadivaFrequencyByBin& unit, const QString& label,
                                                         platform::ColorRef colour) {
  // The first table is always accepted and sets the bins that later ones are compared with.
  if (!m_aTables.empty() && !unit.HasSameBins(m_aTables.front().m_unit)) {
    return false;
  }
  m_aTables.push_back({unit, label, colour});
  // Runs after the new table is stored, since that one may have the most bins and so lengthen the
  // edges for all.
  ChooseBinEdges();
  return true;
}

int CGridFormatterMultipleTableFrequencyByBin::GetNumberOfDistributions() const {
  return static_cast<int>(m_aTables.size());
}

const CVizadivaFrequencyByBin& CGridFormatterMultipleTableFrequencyByBin::GetDistribution(int index) const {
  return m_aTables[static_cast<std::size_t>(index)].m_unit;
}

QString CGridFormatterMultipleTableFrequencyByBin::GetDistributionLabel(int index) const {
  return m_aTables[static_cast<std::size_t>(index)].m_sLabel;
}

int CGridFormatterMultipleTableFrequencyByBin::GetNumberOfRows() const {
  // With n edges there are n - 1 bins and the total row, so n rows.
  return m_aTables.empty() ? 0 : static_cast<int>(m_afBinEdges.size());
}

platform::ColorRef CGridFormatterMultipleTableFrequencyByBin::GetBackgroundColor(int col, int row) const {
  int index = 0;
  bool frequency = false;
  // GetDistributionColumn sets no upper limit, so the index is checked before it reaches the
  // vector. Endpoint columns fall back to the plain background.
  const platform::ColorRef colour = GetDistributionColumn(col, index, frequency) && index < GetNumberOfDistributions()
                                        ? m_aTables[static_cast<std::size_t>(index)].m_crColour
                                        : m_crBackground;
  // The darkening applies to the endpoint columns too, so the total row stands out across its full
  // width.
  return HasTotalRow() && row == GetNumberOfBins() ? DarkenColor(colour, 8) : colour;
}

}  // namespace ui
