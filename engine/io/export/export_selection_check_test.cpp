/*
 * Runs CheckExportSelection against frames of six ten-minute steps and compares its results with
 * tables of cases. The first two tests cover the date range, for a writer that keeps to the data's
 * instants and for one that writes whole days. The third covers the height groups, which the check
 * only gets to when the dates fit and the format is LAYOUTRA. Every table case builds its own
 * settings, so no choice leaks from one case into the next, while the workbook and its frame are
 * shared within a test.
 */
#include "engine/io/export/export_selection_check.h"

#include <gtest/gtest.h>

#include <tuple>

#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddExportDataset;
using testing::T;

// M1 holds six ten-minute steps of 1 January 2020 from midnight UTC, so its
// period ends at 01:00. A period type that follows the data always fits; a
// specified range must lie within the frame's period.
TEST(ExportSelectionCheck, DateRangeAgainstTheFrame) {
  // The frame is reached through the dataset added to this workbook, so the workbook is declared
  // first and stays alive for the whole test.
  CWorkbook workbook;
  const CDataFrame& frame = *AddExportDataset(workbook, "M1", "2020-01-01T00:00:00Z", 6).m_pDataFrame;
  struct SCase {
    EDateRangeType type;
    const char* start;
    const char* end;
    std::int32_t code;
    const char* message;
  };
  // The 1990 dates in the first two rows would fail if they were judged, so these rows show that a
  // type that follows the data ignores the specified range. An end of 01:00 equals the frame's end
  // and passes, while 01:10 is one step too far. When both ends lie outside, as with 02:00 to
  // 03:00, the start is the one reported. The last row has both ends inside the frame but
  // reversed, which gives a message of its own.
  const std::vector<SCase> cases = {
      {EDateRangeType::AGGREGATE_POR_SELECTED_DATASETS, "1990-01-01T00:00:00Z", "1990-01-02T00:00:00Z", 0, ""},
      {EDateRangeType::OVERLAPPING_POR_EXPORTED_DATASETS, "1990-01-01T00:00:00Z", "1990-01-02T00:00:00Z", 0, ""},
      {EDateRangeType::SPECIFIC_DATE_RANGE, "2020-01-01T00:00:00Z", "2020-01-01T01:00:00Z", 0, ""},
      {EDateRangeType::SPECIFIC_DATE_RANGE, "2020-01-01T00:10:00Z", "2020-01-01T00:40:00Z", 0, ""},
      {EDateRangeType::SPECIFIC_DATE_RANGE, "2019-12-31T23:50:00Z", "2020-01-01T00:40:00Z", 2, "Invalid start date."},
      {EDateRangeType::SPECIFIC_DATE_RANGE, "2020-01-01T00:10:00Z", "2020-01-01T01:10:00Z", 2, "Invalid end date."},
      {EDateRangeType::SPECIFIC_DATE_RANGE, "2020-01-01T02:00:00Z", "2020-01-01T03:00:00Z", 2, "Invalid start date."},
      {EDateRangeType::SPECIFIC_DATE_RANGE, "2020-01-01T00:40:00Z", "2020-01-01T00:10:00Z", 2, "Invalid date range."},
  };
  for (const SCase& c : cases) {
    SFileExportSettings settings;
    // Any kind other than LAYOUTRA returns straight after the date check, so the empty height
    // groups of these settings cannot affect the result.
    settings.m_eFormat = EExportKind::TIME_SERIES;
    settings.m_eDateRangeType = c.type;
    settings.m_drSpecifiedDateRange = CDateRange(T(c.start), T(c.end));
    // What an earlier check left is cleared.
    bool isError = true;
    // Both flags and the message start out opposite to what a fitting range must leave, so a
    // return path that skips the reset fails the case.
    bool isWarning = true;
    std::string message = "an earlier message";
    EXPECT_EQ(CheckExportSelection(frame, settings, isError, isWarning, message), c.code) << c.start << " " << c.end;
    EXPECT_EQ(message, c.message) << c.start << " " << c.end;
    EXPECT_FALSE(isError);
    EXPECT_FALSE(isWarning);
  }
}

// M1 holds six ten-minute steps of 1 January 2020 from 10:00 UTC. The WRA
// file covers whole days: a range that reaches into the data fits from the
// midnight before it to the midnight after it, a day beyond them does not,
// nor a range without data; every other kind keeps to the data's own
// instants.
TEST(ExportSelectionCheck, WholeDaysOfAWriterOfWholeDays) {
  CWorkbook workbook;
  const CDataFrame& frame = *AddExportDataset(workbook, "M1", "2020-01-01T10:00:00Z", 6).m_pDataFrame;
  // Kind, start, end, the check's message.
  const std::tuple<EExportKind, const char*, const char*, const char*> cases[] = {
      {EExportKind::WRA, "2020-01-01T00:00:00Z", "2020-01-02T00:00:00Z", ""},
      {EExportKind::WRA, "2020-01-01T10:00:00Z", "2020-01-01T11:00:00Z", ""},
      {EExportKind::WRA, "2020-01-01T10:20:00Z", "2020-01-02T00:00:00Z", ""},
      {EExportKind::WRA, "2019-12-31T00:00:00Z", "2020-01-02T00:00:00Z", "Invalid start date."},
      {EExportKind::WRA, "2020-01-01T00:00:00Z", "2020-01-03T00:00:00Z", "Invalid end date."},
      {EExportKind::WRA, "2020-01-01T00:00:00Z", "2020-01-01T05:00:00Z", "Invalid start date."},
      {EExportKind::WRA, "2020-01-01T12:00:00Z", "2020-01-02T00:00:00Z", "Invalid start date."},
      {EExportKind::WRA, "2020-01-02T00:00:00Z", "2020-01-01T00:00:00Z", "Invalid start date."},
      {EExportKind::TIME_SERIES, "2020-01-01T00:00:00Z", "2020-01-02T00:00:00Z", "Invalid start date."},
      {EExportKind::TIME_SERIES, "2020-01-01T10:00:00Z", "2020-01-02T00:00:00Z", "Invalid end date."},
  };
  // In the first WRA row the start, 00:00, is on the data's day but before 10:00, so it is judged
  // as 10:00, and the end, the next midnight, is judged as 11:00. A start on 31 December precedes
  // that day, is not moved and fails. The ranges ending at 05:00 or starting at 12:00 do not touch
  // the data and are judged unchanged. The reversed WRA range starts after the data, so its start
  // is reported rather than its order.
  for (const auto& [kind, start, end, expected] : cases) {
    SFileExportSettings settings;
    settings.m_eFormat = kind;
    settings.m_eDateRangeType = EDateRangeType::SPECIFIC_DATE_RANGE;
    settings.m_drSpecifiedDateRange = CDateRange(T(start), T(end));
    bool isError = false;
    bool isWarning = false;
    std::string message;
    const std::int32_t code = CheckExportSelection(frame, settings, isError, isWarning, message);
    EXPECT_EQ(message, expected) << static_cast<int>(kind) << " " << start << " " << end;
    // Neither kind in the table gets to the height check, so an empty message must go with the
    // fitting code and any other message with the date code.
    EXPECT_EQ(code, *expected == '\0' ? kExportSelectionFits : kExportSelectionDateRangeDoesNotFit) << start;
  }
}

// Speeds at 80, 80.05, 60 and 40 m; directions at 78, 60 and 40 m; a
// temperature at 2 m and one at 60.1 m.
TEST(ExportSelectionCheck, HeightGroupsOfTheMM2Export) {
  CWorkbook workbook;
  // This reference is not const, unlike in the tests above, because the columns are added to the
  // frame below.
  CDataFrame& frame = *AddExportDataset(workbook, "M1", "2020-01-01T00:00:00Z", 6).m_pDataFrame;
  // The check finds columns by ID and compares their heights; it does not itself look at the type
  // number.
  const struct {
    const char* id;
    std::int32_t type;
    float height;
  } columns[] = {{"S80", 3, 80.0f},  {"S80b", 3, 80.05f}, {"S60", 3, 60.0f}, {"D78", 5, 78.0f},
                 {"D60", 5, 60.0f},  {"D40", 5, 40.0f},   {"T2", 6, 2.0f},   {"T60", 6, 60.1f}, {"S40", 3, 40.0f}};
  for (const auto& column : columns) {
    testing::AddColumn(frame, column.id, column.type, 1, column.height);
  }
  using Group = SFileExportSettings::SLayoutraColumnIDs;
  // The leading space belongs to the expected text, since the check appends this sentence to the
  // one that names the groups.
  const std::string extrapolation = " The vertical extrapolation window can create columns at the appropriate heights.";
  const struct {
    const char* name;
    std::vector<Group> groups;
    std::int32_t code;
    std::string message;
    bool error;
    bool warning;
  } cases[] = {
      {"none", {}, 3, "You must select at least one measurement height to export an MM2 file.", true, false},
      {"close", {{"S80", "D78", "", ""}, {"S80b", "", "", ""}}, 4,
       "Data columns must be at least 0.1 m apart in height.", true, false},
      {"fine", {{"S80", "D78", "", ""}, {"S60", "D60", "T60", ""}}, 0, "", false, false},
      {"one alone", {{"S80", "D78", "T2", ""}}, 5, "Exported columns differ significantly in height." + extrapolation,
       false, true},
      {"one of two", {{"S80", "D60", "", ""}, {"S60", "D60", "", ""}}, 5,
       "Columns in one exported group differ significantly in height." + extrapolation, false, true},
      {"two of three", {{"S80", "D60", "", ""}, {"S60", "D40", "", ""}, {"S40", "D40", "", ""}}, 5,
       "Columns in 2 exported groups differ significantly in height." + extrapolation, false, true},
      {"19.9 m and unknown columns", {{"S80", "Nope", "T60", "TI"}}, 0, "", false, false},
  };
  // Two speeds 0.05 m apart are too close. S80 with D60 is exactly 20 m apart, which already
  // counts as differing, while S80 with T60 is 19.9 m and does not. The ID Nope is not in the
  // frame and is passed over, and the fourth ID of a group is not read by the check. The wording
  // depends on the number of groups as well: a single group that differs gets the sentence without
  // the word group.
  for (const auto& c : cases) {
    // The date range type keeps its default, which has to fit this frame or the heights would not
    // be judged at all.
    SFileExportSettings settings;
    settings.m_eFormat = EExportKind::LAYOUTRA;
    settings.m_layoutraHeightGroups = c.groups;
    bool isError = false;
    bool isWarning = false;
    std::string message;
    EXPECT_EQ(CheckExportSelection(frame, settings, isError, isWarning, message), c.code) << c.name;
    EXPECT_EQ(message, c.message) << c.name;
    EXPECT_EQ(isError, c.error) << c.name;
    EXPECT_EQ(isWarning, c.warning) << c.name;
    // Other kinds check the dates alone.
    settings.m_eFormat = EExportKind::TIME_SERIES;
    // Only the kind has changed, so even the case without groups, code 3 above, must now give 0.
    EXPECT_EQ(CheckExportSelection(frame, settings, isError, isWarning, message), 0) << c.name;
  }
  // A date range that does not fit wins over every height message.
  SFileExportSettings settings;
  settings.m_eFormat = EExportKind::LAYOUTRA;
  settings.m_eDateRangeType = EDateRangeType::SPECIFIC_DATE_RANGE;
  // The range is reversed and there are no height groups either, so checking the heights first
  // would return 3 instead of 2.
  settings.m_drSpecifiedDateRange = CDateRange(T("2020-01-01T00:40:00Z"), T("2020-01-01T00:10:00Z"));
  bool isError = false;
  bool isWarning = false;
  std::string message;
  EXPECT_EQ(CheckExportSelection(frame, settings, isError, isWarning, message), 2);
  EXPECT_EQ(message, "Invalid date range.");
}

}  // namespace
}  // namespace aeolyx_engine_lib
