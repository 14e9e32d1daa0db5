/*
 * Lays out a fixed table of four rows and two columns: column 0 for the time series, column 1 for
 * the TAB file, with -1 standing for headings. Row names and tooltips come from constant arrays,
 * while figures are read from the comparison on each call, so a later change to it shows at the
 * next request. The row order is shared by the arrays, the switch in GetCellText and
 * IsTabFileDash, and these must change together.
 */
#include "grids/formatters/tab_file_comparison_table.h"

#include <array>
#include <cstddef>
#include <optional>

#include "engine/io/export/tab_file_property_comparison.h"

namespace ui {
namespace {

// Speeds are on rows 0 and 1, power densities on rows 2 and 3; GetCellText gives the former 3
// decimals and the latter 1.
constexpr std::array<const char*, 4> kTabComparisonRows = {"Mean speed (m/s)", "MoMM speed (m/s)", "Mean WPD (W/m2)",
                                                           "MoMM WPD (W/m2)"};
// Per row: the series' tooltip, then the TAB file's (none where it has no
// figure).
constexpr std::array<std::array<const char*, 2>, 4> kTabComparisonTooltips = {{
    {"Simple mean of the wind speed time series", "Mean of the frequency distribution in the TAB file"},
    {"Mean of monthly means of the wind speed time series", ""},
    {"Simple mean of the wind power density time series",
     "Mean WPD of TAB file assuming constant air density (the mean for this site)"},
    {"Mean of monthly means of wind power density time series", ""},
}};

// Rows 1 and 3 are means of monthly means, which the TAB file lacks.
bool IsTabFileDash(int col, int row) { return col == 1 && (row == 1 || row == 3); }

// The figure with its decimals; empty while the export has not computed it,
// or could not.
QString FigureText(const std::optional<float>& value, int decimals) {
  // Tests whether a figure is present, not whether it is nonzero, so a computed 0 is still written
  // out.
  return value ? GetFixedNumberText(*value, decimals) : QString();
}

}  // namespace

CGridFormatterTABFileComparison::CGridFormatterTABFileComparison(
    const aeolyx_engine_lib::CTabFilePropertyComparison& comparison)
    : m_pComparison(&comparison) {}

QString CGridFormatterTABFileComparison::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow != 0) {
    return {};
  }
  switch (col) {
    case -1:
      return QStringLiteral("Property");
    case 0:
      return QStringLiteral("Time Series");
    case 1:
      return QStringLiteral("TAB File");
    default:
      return {};
  }
}

QString CGridFormatterTABFileComparison::GetRowHeadingText(int row, int headingCol) const {
  // The range check must come before the cast below: a negative row turned into std::size_t would
  // become a huge index.
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return QString::fromLatin1(kTabComparisonRows[static_cast<std::size_t>(row)]);
}

int CGridFormatterTABFileComparison::GetColumnWidth(int col) const {
  if (col == -1) {
    return 110;
  }
  return col == 0 || col == 1 ? 60 : CGridFormatterBasic::GetColumnWidth(col);
}

QString CGridFormatterTABFileComparison::GetCellText(int col, int row) const {
  // Answered before the comparison is read, so the dash shows whether or not figures exist. It
  // also leaves only rows 0 and 2 for the two-way choice at column 1 below.
  if (col == 1 && row != 0 && row != 2) {
    return QStringLiteral("-");
  }
  const aeolyx_engine_lib::CTabFilePropertyComparison& c = *m_pComparison;
  if (col == 0) {
    switch (row) {
      case 0:
        return FigureText(c.m_ofMeanSpeed, 3);
      case 1:
        return FigureText(c.m_ofMoMMSpeed, 3);
      case 2:
        return FigureText(c.m_ofMeanWPD, 1);
      case 3:
        return FigureText(c.m_ofMoMMWPD, 1);
      default:
        return {};
    }
  }
  if (col == 1) {
    return row == 0 ? FigureText(c.m_ofTabMeanSpeed, 3) : FigureText(c.m_ofTabMeanWPD, 1);
  }
  return {};
}

QString CGridFormatterTABFileComparison::GetCellTooltip(int col, int row) const {
  if (col < 0 || col > 1 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  // For the TAB file's rows 1 and 3 the array holds an empty string, so the dashes have no
  // tooltip.
  return QString::fromLatin1(kTabComparisonTooltips[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]);
}

int CGridFormatterTABFileComparison::GetAlignment(int col, int row) const {
  // Rows come first, so the corner at (-1, -1) is aligned like the column headings and not like
  // the row names.
  if (row < 0) {
    return 4;
  }
  if (col < 0) {
    return 1;
  }
  return IsTabFileDash(col, row) ? 4 : 2;
}

}  // namespace ui
