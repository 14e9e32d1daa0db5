/*
 * Checks the text export by writing plots to a temporary file and comparing the whole content with
 * an expected string. The helpers build series from a start time, a step in microseconds and
 * values. Expected stamps come from the same date formatter as the export, so these tests pin the
 * layout, the row range and the number text rather than the date format. The value formatter is
 * also called directly, and a failing write is provoked with an unusable path.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "plotting/plot_time_series.h"

namespace plotting::time_series_export_test {
namespace {

using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::CTimeContext;
using aeolyx_engine_lib::kMicrosecondsPerHour;
using aeolyx_engine_lib::kMicrosecondsPerMinute;
using aeolyx_engine_lib::MissingValue;
using aeolyx_engine_lib::SDateTime;

constexpr std::int64_t kTenMinutes = 10 * kMicrosecondsPerMinute;
const std::string kHeader = "Time stamps indicate the beginning of the time step.\n\n";

SDateTime At(int year, int month, int day, int hour = 0, int minute = 0) {
  return SDateTime::FromTicks(date_time_functions::DaysAndTimeToTicks(
      date_time_functions::DaysFromCivil(year, month, day), hour, minute, 0, 0));
}

// The stamp as the export writes it, hours and minutes.
std::string Stamp(const SDateTime& t) { return date_time_functions::FormatDateTime(t, 2, 3, ' ', false, false); }

std::string StampAfter(const SDateTime& start, std::int64_t steps, std::int64_t step) {
  // The step is in microseconds but AddTicks takes ticks, ten to a microsecond: 6 steps of ten
  // minutes come to 36,000,000,000 ticks.
  return Stamp(date_time_functions::AddTicks(start, steps * step * 10));
}

STimeSeriesDescriptor Series(const SDateTime& reference, std::int64_t step, std::vector<float> values,
                             const std::string& name) {
  STimeSeriesDescriptor d;
  d.m_sName = name;
  d.m_sUnits = "m/s";
  d.m_timeContext = CTimeContext(reference, step);
  // The segment's ends are inclusive indices, so six values give 0 to 5. The size has to be read
  // before values is moved from below.
  d.m_chain = CSegmentChain(d.m_timeContext, CSegment(0, static_cast<std::int64_t>(values.size()) - 1));
  d.m_afValues = std::move(values);
  return d;
}

std::string Export(MPlotTimeSeries& plot) {
  const std::string path = ::testing::TempDir() + "time_series_export.txt";
  EXPECT_TRUE(plot.ExportDataToTextFile(path));
  // Binary mode keeps the line ends as they were written, so the comparison covers them as well.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(TimeSeriesExport, OneSeriesIsTitledByThePlotAndEndsOneStepPastItsData) {
  MPlotTimeSeries plot;
  plot.GetRectangularSettings().m_astrUserTexts[TEXT_TITLE] = "Mast 1";
  plot.GetRectangularSettings().m_astrUserTexts[TEXT_Y_UNITS] = "m/s";
  const SDateTime start = At(2012, 3, 4, 23);
  plot.AddTimeSeries({Series(start, kTenMinutes, {1.5f, MissingValue, 2.25f, 3.0f, 4.0f, 5.0f}, "Speed")});
  std::string expected = kHeader + "Date/Time\tMast 1\n\tm/s\n";
  // Six values give seven rows: the last stamp, index 6, falls one step after the data, at
  // midnight, and has an empty cell.
  const std::vector<std::string> cells{"1.5", "", "2.25", "3", "4", "5", ""};
  for (std::size_t j = 0; j < cells.size(); ++j) {
    expected += StampAfter(start, static_cast<std::int64_t>(j), kTenMinutes) + "\t" + cells[j] + "\n";
  }
  EXPECT_EQ(Export(plot), expected);
}

TEST(TimeSeriesExport, SeriesOnOneGridShareATableAndOthersGetBlocks) {
  const SDateTime start = At(2012, 3, 4, 23);
  {
    MPlotTimeSeries plot;
    plot.GetRectangularSettings().m_astrUserTexts[TEXT_Y_UNITS] = "m/s";
    // Two shown series are headed by their own names, even in a shared table. B's missing first
    // point still gets its tab.
    plot.AddTimeSeries({Series(start, kTenMinutes, {1, 2}, "A"), Series(start, kTenMinutes, {MissingValue, 4}, "B")});
    EXPECT_EQ(Export(plot), kHeader + "Date/Time\tA\tB\n\tm/s\tm/s\n" + Stamp(start) + "\t1\t\n" +
                                StampAfter(start, 1, kTenMinutes) + "\t2\t4\n" +
                                StampAfter(start, 2, kTenMinutes) + "\t\t\n");
  }
  {
    MPlotTimeSeries plot;
    plot.GetRectangularSettings().m_astrUserTexts[TEXT_Y_UNITS] = "m/s";
    // An equal start is not enough for a shared table: steps of ten minutes and one hour give two
    // blocks, each with its own empty final row and a closing blank line.
    plot.AddTimeSeries(
        {Series(start, kTenMinutes, {1, 2}, "A"), Series(start, kMicrosecondsPerHour, {7}, "Höhe °C")});
    EXPECT_EQ(Export(plot), kHeader + "Date/Time\tA\n\tm/s\n" + Stamp(start) + "\t1\n" +
                                StampAfter(start, 1, kTenMinutes) + "\t2\n" + StampAfter(start, 2, kTenMinutes) +
                                "\t\n\n" + "Date/Time\tHöhe °C\n\tm/s\n" + Stamp(start) + "\t7\n" +
                                StampAfter(start, 1, kMicrosecondsPerHour) + "\t\n\n");
  }
}

TEST(TimeSeriesExport, ValuesKeepTheDecimalsTheirSeriesRangeAllows) {
  struct SCase {
    float value;
    int hint;
    std::string text;
  };
  // A range of 0 to 1500 allows 1 decimal over all, one of 0 to 8 allows 4.
  const std::vector<SCase> cases{
      {1234.5678f, 1, "1235"}, {0.5f, 1, "0.5"},     {7.123456f, 4, "7.123"}, {2.5f, 4, "2.5"},
      {-3.25f, 4, "-3.25"},    {12.0f, 4, "12"},     {0.0f, 4, "0"},          {MissingValue, 4, ""},
  };
  // 1234.5678 has order 3, so hint 1 gives max(0, 1 - 3 - 1) = 0 decimals and the text rounds to
  // 1235. Under hint 4, 7.123456 is cut to 3 decimals, while 2.5 may have 3 but needs one.
  for (const SCase& c : cases) {
    EXPECT_EQ(MPlotTimeSeries::FormatExportValue(c.value, c.hint), c.text) << c.value;
  }
}

TEST(TimeSeriesExport, AFileThatCannotBeMadeIsReported) {
  MPlotTimeSeries plot;
  plot.AddTimeSeries({Series(At(2012, 1, 1), kTenMinutes, {1, 2}, "A")});
  // The parent folder is missing, so the file cannot be created and the false result has to reach
  // the caller.
  EXPECT_FALSE(plot.ExportDataToTextFile(::testing::TempDir() + "no/such/folder/out.txt"));
}

}  // namespace
}  // namespace plotting::time_series_export_test
