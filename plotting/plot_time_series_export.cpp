/*
 * Writes the shown series of a plot as tab-separated text, limited to the indices in view. The
 * export opens a file and passes its stream to a dispatcher, which picks one shared table when the
 * shown series have the same time step and reference date, and otherwise one block per series.
 * Both layouts take titles, units, stamps and values from the same helpers. Series are listed in
 * ascending index order, which fixes the order of columns and blocks.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <ostream>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/time_grid.h"
#include "plotting/plot_time_series.h"

namespace plotting {
namespace {

using aeolyx_engine_lib::kTicksPerMicrosecond;
using aeolyx_engine_lib::MissingValue;

constexpr std::int32_t kUserShortDate = 2;
constexpr std::int32_t kMinutesTimeStyle = 3;
// More decimals than a float can carry are never written.
constexpr unsigned kMostDecimals = 12;

const char* const kHeader = "Time stamps indicate the beginning of the time step.\n\n";

}  // namespace

int MPlotTimeSeries::GetExportDecimalsHint(std::size_t series) const {
  // The result is an allowance for the whole series, not yet a number of decimals:
  // FormatExportValue takes the value's own order off it. A maximum of 1500 has order 3 and leaves
  // 1; from order 4 upwards the result is 0.
  const SCartesianSeries& s = m_series[series];
  return std::max(0, 4 - std::max(utilities::GetOrderOfMagnitude(s.fDataMax),
                                  utilities::GetOrderOfMagnitude(s.fDataMin)));
}

std::string MPlotTimeSeries::FormatExportValue(float value, int decimalsHint) {
  if (value == MissingValue) {
    return "";
  }
  // The order comes from the absolute value, so -3.25 gets as many decimals as 3.25. With hint 4
  // and order 0 the limit is 4 - 0 - 1 = 3 decimals, of which 3.25 needs 2.
  const double magnitude = std::fabs(static_cast<double>(value));
  const int order = utilities::GetOrderOfMagnitude(magnitude);
  unsigned decimals =
      utilities::GetDecimalPlacesNeeded(magnitude, static_cast<unsigned>(std::max(0, decimalsHint - order - 1)));
  std::size_t width = decimals == 0 ? 1 : decimals + 2;
  if (decimals > kMostDecimals) {
    decimals = kMostDecimals;
    width = 14;
  }
  // With at most 12 decimals, the longest finite float takes a sign, 39 digits, a point and 12
  // decimals, 53 characters in all, so to_chars has room enough.
  char buffer[64];
  const std::to_chars_result result = std::to_chars(std::begin(buffer), std::end(buffer), static_cast<double>(value),
                                                    std::chars_format::fixed, static_cast<int>(decimals));
  std::string text(buffer, result.ptr);
  if (text.size() < width) {
    text.insert(0, width - text.size(), ' ');
  }
  return text;
}

bool MPlotTimeSeries::ExportDataToTextFile(const std::string& path) {
  return WriteTextFile(path, [this](std::ostream& out) { return WriteTimeSeriesText(out); });
}

bool MPlotTimeSeries::WriteTimeSeriesText(std::ostream& out) const {
  const std::vector<std::size_t> shown = GetShownSeriesInIndexOrder();
  // all_of is true for an empty list and then never evaluates front(), so a plot with nothing
  // shown goes to the common writer. A single series matches itself and goes there too.
  const bool commonGrid = std::all_of(shown.begin(), shown.end(), [&](std::size_t i) {
    const aeolyx_engine_lib::CTimeContext& first = m_series[shown.front()].timeContext;
    const aeolyx_engine_lib::CTimeContext& own = m_series[i].timeContext;
    return own.GetTimeStep() == first.GetTimeStep() && own.GetReferenceDate() == first.GetReferenceDate();
  });
  return commonGrid ? WriteDataTextCommonGrid(out) : WriteDataTextPerSeries(out);
}

std::vector<std::size_t> MPlotTimeSeries::GetShownSeriesInIndexOrder() const {
  std::vector<std::size_t> shown;
  for (std::size_t i = 0; i < m_series.size(); ++i) {
    if (m_series[i].bShown) {
      shown.push_back(i);
    }
  }
  return shown;
}

std::string MPlotTimeSeries::GetExportTitle(std::size_t series, std::size_t shownCount) const {
  return shownCount == 1 ? GetTitle() : GetSeriesLabel(series);
}

std::string MPlotTimeSeries::GetExportUnits(std::size_t series) const {
  return m_series[series].bOnLeftAxis ? m_rectSettings.GetText(TEXT_Y_UNITS) : m_cartSettings.GetUnits();
}

std::string MPlotTimeSeries::FormatExportTime(std::size_t series, std::int64_t index, std::int32_t timeStyle) const {
  const aeolyx_engine_lib::CTimeContext& context = m_series[series].timeContext;
  const aeolyx_engine_lib::SDateTime stamp = date_time_functions::AddTicks(
      context.GetReferenceDate(), index * context.GetTimeStep() * kTicksPerMicrosecond);
  return date_time_functions::FormatDateTime(stamp, kUserShortDate, timeStyle, ' ', false, false);
}

bool MPlotTimeSeries::WriteDataTextCommonGrid(std::ostream& out) const {
  const std::vector<std::size_t> shown = GetShownSeriesInIndexOrder();
  out << kHeader << "Date/Time";
  for (const std::size_t i : shown) {
    out << '\t' << GetExportTitle(i, shown.size());
  }
  out << '\n';
  for (const std::size_t i : shown) {
    out << '\t' << GetExportUnits(i);
  }
  out << '\n';
  // With nothing shown the text ends after the heading rows, since front() below needs at least
  // one entry.
  if (shown.empty()) {
    return true;
  }
  // The rows span the union of the views: 0 to 2 and 1 to 5 give rows 0 to 5.
  std::int64_t first = GetFirstIndexInView(shown.front());
  std::int64_t last = GetLastIndexInView(shown.front());
  std::vector<int> hints;
  for (const std::size_t i : shown) {
    first = std::min(first, GetFirstIndexInView(i));
    last = std::max(last, GetLastIndexInView(i));
    hints.push_back(GetExportDecimalsHint(i));
  }
  // Equal reference date and step make index g the same moment in every column, so the first shown
  // series can supply the stamps for all.
  const std::int32_t timeStyle = date_time_functions::GetTimeStampPrecision(m_series[shown.front()].timeContext);
  std::string row;
  for (std::int64_t g = first; g <= last; ++g) {
    row = FormatExportTime(shown.front(), g, timeStyle);
    // hints runs parallel to shown, so it is indexed by k, while m_series needs shown[k]. The tab
    // is written even where a series has no point at g, which keeps later columns in place.
    for (std::size_t k = 0; k < shown.size(); ++k) {
      row += '\t';
      if (g < m_series[shown[k]].nPoints) {
        row += FormatExportValue(GetRawYValue(shown[k], static_cast<std::size_t>(g)), hints[k]);
      }
    }
    row += '\n';
    out << row;
  }
  return true;
}

bool MPlotTimeSeries::WriteDataTextPerSeries(std::ostream& out) const {
  const std::vector<std::size_t> shown = GetShownSeriesInIndexOrder();
  out << kHeader;
  const std::int32_t timeStyle =
      shown.empty() ? kMinutesTimeStyle : date_time_functions::GetTimeStampPrecision(m_series[shown.front()].timeContext);
  std::string row;
  for (const std::size_t i : shown) {
    out << "Date/Time\t" << GetExportTitle(i, shown.size()) << "\n\t" << GetExportUnits(i) << '\n';
    const int hint = GetExportDecimalsHint(i);
    for (std::int64_t j = GetFirstIndexInView(i); j <= GetLastIndexInView(i); ++j) {
      row = FormatExportTime(i, j, timeStyle) + '\t';
      if (j < m_series[i].nPoints) {
        row += FormatExportValue(GetRawYValue(i, static_cast<std::size_t>(j)), hint);
      }
      row += '\n';
      out << row;
    }
    out << '\n';
  }
  return true;
}

}  // namespace plotting
