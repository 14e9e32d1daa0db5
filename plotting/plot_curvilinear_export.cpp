/*
 * Turns a plot's data into tab-separated text for a file or a stream. ExportDataToTextFile gives
 * WriteTextFile a callback that runs WriteDataText, which picks one of three layouts: rows by
 * point index, a block per series with its own x values, or one table over shared x values. Each
 * layout gathers the series whose bShown is set and takes their precision from GetExportYDigits.
 * That precision and the rows of the index layout depend on the view fields of the series, so
 * these must be current before writing starts.
 */
#include <algorithm>
#include <ostream>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "plotting/plot_curvilinear.h"

namespace plotting {
namespace {

using aeolyx_engine_lib::MissingValue;

// With at most `digits` significant digits, trailing zeros dropped, grouped.
std::string Number(float value, int digits) {
  return utilities::FloatToString(value, utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, digits, true);
}

// The digits left for a number of the order of magnitude.
int DigitsFor(float value) { return std::max(0, 5 - utilities::GetOrderOfMagnitude(value)); }

}  // namespace

// The callback returns true whatever state the stream is in, so a false result can only come from
// WriteTextFile.
bool MPlotCurvilinear::ExportDataToTextFile(const std::string& path) {
  return WriteTextFile(path, [this](std::ostream& out) {
    WriteDataText(out);
    return true;
  });
}

// The view limit with the larger order of magnitude sets the precision for the whole series.
// Limits of 1 and 20 have orders 0 and 1, which gives 5 - 1 = 4 digits; from order 5 upward the
// result stays at 0.
int MPlotCurvilinear::GetExportYDigits(std::size_t series) const {
  const SCartesianSeries& s = m_series[series];
  return std::max(0, 5 - std::max(utilities::GetOrderOfMagnitude(s.fViewMax),
                                  utilities::GetOrderOfMagnitude(s.fViewMin)));
}

// Only the first x value decides the precision, so later values of another magnitude don't change
// it. Shared x values are all read from list 0.
int MPlotCurvilinear::GetExportXDigits(std::size_t series) const {
  // With shared x values and no list there is nothing to look up, so this must return before
  // GetXValueList(0) is called.
  if (!m_bOwnXValues && m_xValueLists.empty()) {
    return 1;
  }
  const std::vector<float>& x = GetXValueList(m_bOwnXValues ? series : 0);
  return x.empty() ? 3 : DigitsFor(x.front());
}

// The point index flag is tested first, so it wins even when m_bOwnXValues is set.
bool MPlotCurvilinear::WriteDataText(std::ostream& out) const {
  if (m_bXIsPointIndex) {
    WriteIndexTable(out);
  } else if (m_bOwnXValues) {
    WriteSeriesBlocks(out);
  } else {
    WriteSharedXTable(out);
  }
  return true;
}

// Has no x column: a heading row and a units row come first, and the units row is written even if
// all units are empty.
void MPlotCurvilinear::WriteIndexTable(std::ostream& out) const {
  std::vector<std::size_t> shown;
  for (std::size_t i = 0; i < m_series.size(); ++i) {
    if (m_series[i].bShown) {
      shown.push_back(i);
    }
  }
  if (shown.empty()) {
    return;
  }
  std::string text;
  for (std::size_t k = 0; k < shown.size(); ++k) {
    if (k > 0) {
      text += '\t';
    }
    // A lone column is headed by the plot's title, since no label is needed to tell it from
    // others.
    text += shown.size() == 1 ? GetTitle() : GetSeriesLabel(shown[k]);
  }
  text += '\n';
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const bool bLeft = m_series[shown[k]].bOnLeftAxis;
    text += (k > 0 ? "\t" : "") + (bLeft ? m_rectSettings.GetText(TEXT_Y_UNITS) : m_cartSettings.GetUnits());
  }
  text += '\n';
  std::vector<int> digits;
  for (std::size_t i : shown) {
    digits.push_back(GetExportYDigits(i));
  }
  // The first series sets the row range for all columns, even if it is hidden itself. A start of
  // -2 with 5 points in view gives rows 0 to 2: the start is clamped, the end is not moved.
  const SCartesianSeries& first = m_series.front();
  for (std::int64_t j = std::max<std::int64_t>(first.nFirstInView, 0); j < first.nFirstInView + first.nPointsInView;
       ++j) {
    for (std::size_t k = 0; k < shown.size(); ++k) {
      if (k > 0) {
        text += '\t';
      }
      const std::size_t i = shown[k];
      // A series shorter than the row range gets an empty cell, as a missing value does; the tab
      // is already written, so later columns stay aligned.
      if (j < m_series[i].nPoints) {
        const float v = GetYValue(i, static_cast<std::size_t>(j));
        if (v != MissingValue) {
          text += Number(v, digits[k]);
        }
      }
    }
    text += '\n';
    // Passes the text on once it exceeds 65,536 characters, so a long table isn't held in memory
    // whole.
    if (text.size() > (1u << 16)) {
      out << text;
      text.clear();
    }
  }
  out << text;
}

// Writes all points of each series, not just those in view, with bar series ahead of the rest
// whatever their order in the plot.
void MPlotCurvilinear::WriteSeriesBlocks(std::ostream& out) const {
  std::vector<std::size_t> bars;
  std::vector<std::size_t> others;
  for (std::size_t i = 0; i < m_series.size(); ++i) {
    if (m_series[i].bShown) {
      (GetLineStyle(i) == STYLE_BARS ? bars : others).push_back(i);
    }
  }
  const std::string& xUnits = m_rectSettings.GetText(TEXT_X_UNITS);
  const auto yHeading = [&](std::size_t i) {
    return m_series[i].bOnLeftAxis ? GetYAxisTitle() : m_cartSettings.GetTitle();
  };
  const auto yUnits = [&](std::size_t i) {
    return m_series[i].bOnLeftAxis ? m_rectSettings.GetText(TEXT_Y_UNITS) : m_cartSettings.GetUnits();
  };
  std::string text;
  for (std::size_t k = 0; k < bars.size(); ++k) {
    const std::size_t i = bars[k];
    if (k > 0) {
      text += '\n';
    }
    // The label is needed only to tell several bar blocks apart; the other group below counts its
    // own series for the same choice.
    if (bars.size() > 1) {
      text += GetSeriesLabel(i) + '\n';
    }
    text += "Lower\tUpper\t" + yHeading(i) + '\n';
    if (!xUnits.empty() || !yUnits(i).empty()) {
      text += xUnits + '\t' + xUnits + '\t' + yUnits(i) + '\n';
    }
    const int xDigits = GetExportXDigits(i);
    const int yDigits = GetExportYDigits(i);
    for (std::int64_t j = 0; j < m_series[i].nPoints; ++j) {
      const std::size_t p = static_cast<std::size_t>(j);
      text += Number(GetRawXValue(i, p), xDigits) + '\t';
      // The upper edge is the next x value, so p + 1 may be read only when HasUpperBinEdge agrees.
      // Otherwise the cell is empty and the row still has three columns.
      if (HasUpperBinEdge(i, p)) {
        text += Number(GetRawXValue(i, p + 1), xDigits);
      }
      text += '\t' + Number(GetYValue(i, p), yDigits) + '\n';
    }
  }
  const std::string xHeading =
      m_bYearAxis ? "Year" : (m_bQuarterAxis ? "Quarter" : (m_bMonthAxis ? "Month" : GetXAxisTitle()));
  const int firstQuarter = m_nFirstQuarter;
  // Here k starts at 0 again, so blank lines separate blocks within this group but none follows
  // the last bar block.
  for (std::size_t k = 0; k < others.size(); ++k) {
    const std::size_t i = others[k];
    if (k > 0) {
      text += '\n';
    }
    if (others.size() > 1) {
      text += GetSeriesLabel(i) + '\n';
    }
    text += xHeading + '\t' + yHeading(i) + '\n';
    if (!xUnits.empty() || !yUnits(i).empty()) {
      text += xUnits + '\t' + yUnits(i) + '\n';
    }
    const int xDigits = GetExportXDigits(i);
    const int yDigits = GetExportYDigits(i);
    for (std::int64_t j = 0; j < m_series[i].nPoints; ++j) {
      const int point = static_cast<int>(j);
      if (m_bYearAxis) {
        text += utilities::IntToString(m_nFirstYear + point);
      } else if (m_bQuarterAxis && firstQuarter > 0) {
        text += 'Q';
        // Shifts to a zero-based quarter so that the remainder wraps: a first quarter of 4 gives
        // (3 + 1) % 4 + 1 = 1 for the second point.
        text += utilities::IntToString((firstQuarter - 1 + point) % 4 + 1);
      } else if (m_bMonthAxis) {
        // The month index is zero-based and keeps growing past 11; without a first month, counting
        // starts at index 0.
        text += GetMonthShortName(m_nFirstMonth > 0 ? m_nFirstMonth - 1 + point : point);
      } else {
        text += Number(GetRawXValue(i, static_cast<std::size_t>(j)), xDigits);
      }
      text += '\t';
      const float v = GetYValue(i, static_cast<std::size_t>(j));
      if (v != MissingValue) {
        text += Number(v, yDigits);
      }
      text += '\n';
      if (text.size() > (1u << 16)) {
        out << text;
        text.clear();
      }
    }
  }
  out << text;
}

// Writes no heading or units; each row is an x label followed by one cell per shown series.
void MPlotCurvilinear::WriteSharedXTable(std::ostream& out) const {
  std::vector<std::size_t> shown;
  std::vector<int> digits;
  for (std::size_t i = 0; i < m_series.size(); ++i) {
    if (m_series[i].bShown) {
      shown.push_back(i);
      digits.push_back(GetExportYDigits(i));
    }
  }
  if (shown.empty()) {
    return;
  }
  const int xDigits = m_series.empty() ? 1 : GetExportXDigits(0);
  const std::int64_t rows = GetMaxPointCount();
  std::string text;
  for (std::int64_t j = 0; j < rows; ++j) {
    const int row = static_cast<int>(j);
    if (m_bYearAxis) {
      text += utilities::IntToString(m_nFirstYear + row);
    } else if (m_bQuarterAxis && m_nFirstQuarter > 0) {
      // Counting quarters from the start of m_nFirstYear lets the division carry the year: first
      // quarter 4 and row 1 give q = 4, which is Q1 of the next year.
      const int q = m_nFirstQuarter - 1 + row;
      text += utilities::IntToString(m_nFirstYear + q / 4) + " Q" + utilities::IntToString(q % 4 + 1);
    } else if (m_bMonthAxis && m_nFirstMonth > 0) {
      // The same carry with twelve months: first month 11 and row 2 give m = 12, one year on.
      const int m = m_nFirstMonth - 1 + row;
      text += utilities::IntToString(m_nFirstYear + m / 12) + " " + GetMonthShortName(m);
    } else if (m_bMonthAxis) {
      text += GetMonthShortName(row);
    } else {
      // The x value is read through series 0 for every row, whether or not that series is shown.
      text += Number(GetRawXValue(0, static_cast<std::size_t>(j)), xDigits);
    }
    text += '\t';
    for (std::size_t k = 0; k < shown.size(); ++k) {
      const std::size_t i = shown[k];
      if (j < m_series[i].nPoints) {
        const float v = GetYValue(i, static_cast<std::size_t>(j));
        if (v != MissingValue) {
          text += Number(v, digits[k]);
        }
      }
      text += k + 1 < shown.size() ? '\t' : '\n';
    }
    if (text.size() > (1u << 16)) {
      out << text;
      text.clear();
    }
  }
  out << text;
}

}  // namespace plotting
