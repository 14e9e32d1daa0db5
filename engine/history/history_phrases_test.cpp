// The shared phrases as tables: quoting of numeric and other IDs, lists up
// to and beyond their maximum, ranges that are not valid, calibration
// starts with and without seconds, and the two code tables at and past
// their ends.
#include "engine/history/history_phrases.h"

#include <gtest/gtest.h>

#include "engine/history/history_test_helpers.h"

#include "engine/foundation/dates/date_time_text.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

using testing::At;
using testing::Range;

// Each row gives the IDs, the maximum and the expected text. Three IDs with a maximum of 3 are
// still named, while a fourth turns the list into a bare count, so the maximum itself is allowed.
TEST(HistoryPhrases, ColumnListsQuoteNamesAndCountBeyondTheMaximum) {
  const struct {
    utilities::StringList m_asIDs;
    std::size_t m_nMaximum;
    const char* m_sText;
  } cases[] = {
      {{"Spd 60m", "12"}, 3, "columns 'Spd 60m' and 12"},
      {{"Spd 60m"}, 3, "column 'Spd 60m'"},
      {{"a", "b", "c"}, 3, "columns 'a', 'b' and 'c'"},
      {{"a", "b", "c", "d"}, 3, "4 columns"},
      {{}, 3, "0 columns"},
      {{"-1.5", "+2,0"}, 6, "columns -1.5 and +2,0"},
      {{"'quoted'"}, 3, "column 'quoted'"},
      {{"Geschw. Höhe 80"}, 3, "column 'Geschw. Höhe 80'"},
  };
  // The expected text is also printed on failure, because the rows have no names of their own and
  // would be hard to tell apart.
  for (const auto& entry : cases) {
    EXPECT_EQ(DescribeColumnList(entry.m_asIDs, entry.m_nMaximum), entry.m_sText) << entry.m_sText;
  }
  // The parentheses matter: they ask for 1234 copies of "x". The count in the result is expected
  // to carry a thousands separator.
  utilities::StringList many(1234, "x");
  EXPECT_EQ(DescribeColumnList(many, 6), "1,234 columns");
}

// The expected sentence is built with the same date formatter, so this comparison checks how the
// parts are joined and which styles are passed, not how a long date is spelled.
TEST(HistoryPhrases, DateRangesNeedAStartBeforeTheEnd) {
  const SDateTime start = At("2020-05-01T10:00:00");
  const SDateTime end = At("2020-06-01T12:30:00");
  const std::string text = DescribeDateRange(CDateRange(start, end));
  EXPECT_EQ(text, " between " + date_time_functions::FormatDateTime(start, 3, 3, ' ', false, false) + " and " +
                      date_time_functions::FormatDateTime(end, 3, 3, ' ', false, false));
  // These two searches do not depend on the formatter call above: they pin that hours and minutes
  // really appear in the text.
  EXPECT_NE(text.find("10:00"), std::string::npos);
  EXPECT_NE(text.find("12:30"), std::string::npos);
  // A range that starts and ends at the same instant counts as invalid, just like a
  // default-constructed one, and gives an empty text.
  EXPECT_EQ(DescribeDateRange(CDateRange(start, start)), "");
  EXPECT_EQ(DescribeDateRange(CDateRange()), "");
}

// The three starts differ in their seconds: 0 is left out, 7 appears as ":07", and a quarter of a
// second appears with three decimals as ":00.250". The last ID also takes a non-ASCII character
// through the conversion to UTF-16.
TEST(HistoryPhrases, CalibrationStartsShowSecondsOnlyWhenThereAreSome) {
  EXPECT_EQ(DescribeCalibrationPeriodStart("WS80", At("2020-05-01T10:00:00")), u"'WS80' starting at 2020-05-01 10:00");
  EXPECT_EQ(DescribeCalibrationPeriodStart("WS80", At("2020-05-01T10:00:07")),
            u"'WS80' starting at 2020-05-01 10:00:07");
  EXPECT_EQ(DescribeCalibrationPeriodStart("Wind°", At("2020-05-01T10:00:00.25")),
            u"'Wind°' starting at 2020-05-01 10:00:00.250");
}

// The bounds are expected as plain long dates without a time, in the order start, then end, inside
// the braces.
TEST(HistoryPhrases, NamedPeriodsShowTheirBoundsInBraces) {
  const CDateRange period(At("2020-06-01T00:00:00"), At("2020-09-01T00:00:00"));
  EXPECT_EQ(GetNamedPeriodText("Sommer", period), "Sommer {" + date_time_functions::FormatDate(period.GetStart(), 3) +
                                                      " to " + date_time_functions::FormatDate(period.GetEnd(), 3) +
                                                      "}");
}

// Checks the last valid code and the first one past it at each end: 5 and 6, 0 and -1 for the
// variables.
TEST(HistoryPhrases, CodeTablesNameTheirEntriesAndFallBackPastTheirEnds) {
  EXPECT_EQ(GetPowerCurveVariableName(0), "temperature");
  EXPECT_EQ(GetPowerCurveVariableName(5), "inflow angle");
  EXPECT_EQ(GetPowerCurveVariableName(6), "<unknown>");
  EXPECT_EQ(GetPowerCurveVariableName(-1), "<unknown>");

  // These rows run both lookups in sequence, type to group and group to name, so a shift in either
  // table shows up here. NA and EWAD have no group and must end at "n/a".
  const struct {
    EMeasurementType m_eType;
    const char* m_sGroup;
  } groups[] = {
      {EMeasurementType::WTO, "All turbine output columns"},  {EMeasurementType::HWS, "All speed columns"},
      {EMeasurementType::QUALITY, "All quality columns"},     {EMeasurementType::DHI, "All DHI columns"},
      {EMeasurementType::SHEAR_TMP, "All temp. shear columns"}, {EMeasurementType::NA, "n/a"},
      {EMeasurementType::EWAD, "n/a"},
  };
  for (const auto& entry : groups) {
    EXPECT_EQ(GetColumnGroupName(GetColumnGroupOfMeasurementType(static_cast<std::int32_t>(entry.m_eType))),
              entry.m_sGroup);
  }
  EXPECT_EQ(GetColumnGroupOfMeasurementType(23), 0);
  EXPECT_EQ(GetColumnGroupOfMeasurementType(-7), 0);
  // 13 is given as a plain number because no row of the type table stands for it; it has to pass
  // through the first lookup unchanged to reach its name.
  EXPECT_EQ(GetColumnGroupName(GetColumnGroupOfMeasurementType(13)), "All GTI columns");
  // 0 is a real entry that reads "n/a", whereas 23 and -1 lie outside the table and reach the same
  // text through the range check.
  for (const std::int32_t outside : {0, 23, -1}) {
    EXPECT_EQ(GetColumnGroupName(outside), "n/a") << outside;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib::modification_texts
