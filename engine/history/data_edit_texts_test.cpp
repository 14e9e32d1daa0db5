// Deletions, combinations, scale and offset and time shifts in words:
// the flag and column blocks of the detailed deletion, numeric IDs left
// bare, counts of pairs and sensors, factor tables that only a table of
// the right size fills, and the plural of time steps.
#include "engine/history/data_edit_texts.h"

#include <gtest/gtest.h>

#include "engine/editing/modifications/combine/mod_settings_combine_anemometers.h"
#include "engine/editing/modifications/combine/mod_settings_combine_direction_sensors.h"
#include "engine/editing/modifications/values/delete_data_settings.h"
#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "engine/editing/modifications/values/mod_settings_time_shift.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/history/history_phrases.h"
#include "engine/history/history_test_helpers.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

using testing::At;
using testing::Range;

// One settings object is changed step by step, so each expectation depends on the assignments
// before it. The range wording comes from DescribeDateRange itself, which leaves this test to
// check only the text around it.
TEST(DataEditTexts, DeletionsNameTheirRangeFlagsAndColumns) {
  const CDateRange range(At("2020-01-01T00:00:00"), At("2020-02-01T00:00:00"));
  const std::string between = DescribeDateRange(range);
  CModSettingsDeleteData settings;
  settings.m_dateRange = range;
  settings.m_asColumnIDs = {"WS80A", "WS60A"};
  settings.m_eDeleteMechanism = EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE;
  settings.m_eDeleteMode = EDeleteMode::DELETE_FLAGGED_SEGMENTS;
  // The flags go in as Tower, Icing and are expected as Icing, Tower, so m_asFlagIDs hands them
  // out sorted. The columns keep the order in which they were given.
  settings.m_asFlagIDs = {"Tower", "Icing"};
  EXPECT_EQ(DescribeDataDeletion(settings, false), "Deleted flagged data" + between + " from columns 'WS80A' and 'WS60A'");
  EXPECT_EQ(DescribeDataDeletion(settings, true), "Deleted data" + between +
                                                      " flagged with:\n  'Icing'\n  'Tower'\n\nfrom:\n  'WS80A'\n"
                                                      "  'WS60A'\n\n");

  settings.m_eDeleteMechanism = EDeleteMechanism::DELETE_DATA_OUTSIDE_DATE_RANGE;
  settings.m_eDeleteMode = EDeleteMode::DELETE_UNFLAGGED_SEGMENTS;
  // A numeric ID stays without quotes in both forms.
  settings.m_asColumnIDs = {"7"};
  EXPECT_EQ(DescribeDataDeletion(settings, false), "Deleted unflagged data except" + between + " from column 7");
  EXPECT_EQ(DescribeDataDeletion(settings, true),
            "Deleted data except" + between + " not flagged with:\n  'Icing'\n  'Tower'\n\nfrom:\n  7\n\n");

  settings.m_eDeleteMode = EDeleteMode::IGNORE_FLAGS;
  // Seven columns are one more than kMostDeletedColumnsNamed, so the short text counts them. The
  // default date range adds no words, which puts "from" directly after "except".
  settings.m_asColumnIDs = {"a", "b", "c", "d", "e", "f", "g"};
  settings.m_dateRange = CDateRange();
  EXPECT_EQ(DescribeDataDeletion(settings, false), "Deleted data except from 7 columns");
  // DELETE_COLUMNS adds no range part, so the blank after "Deleted" meets the one before "from"
  // and two stand in a row. The empty column list leaves only its closing newline.
  settings.m_eDeleteMechanism = EDeleteMechanism::DELETE_COLUMNS;
  settings.m_asColumnIDs.clear();
  EXPECT_EQ(DescribeDataDeletion(settings, true), "Deleted  from:\n\n") << "no range part, one blank";
}

// Covers anemometer pairs first, from none through one to three in use, and then direction sensors
// on both sides of the naming limits.
TEST(DataEditTexts, CombinationsCountWhatIsInUse) {
  CModSettingsCombineAnemometers anemometers;
  anemometers.m_aSensorPairs.clear();
  EXPECT_EQ(DescribeAnemometerCombination(anemometers, true), "Combine anemometers");
  for (const char* name : {"80", "60", "40"}) {
    auto& pair = anemometers.m_aSensorPairs.emplace_back();
    pair.m_sFirstColumn = std::string(name) + "A";
    pair.m_sSecondColumn = std::string(name) + "B";
    pair.m_bEnabled = false;
  }
  // Three pairs that are all switched off read the same as no pairs.
  EXPECT_EQ(DescribeAnemometerCombination(anemometers, false), "Combine anemometers");
  // Index 1 is the 60 pair. As the only enabled one it is named even though the short form is
  // asked for, and method 1 picks the second entry of the name table.
  anemometers.m_aSensorPairs[1].m_bEnabled = true;
  anemometers.m_iCombinationMethod = 1;
  EXPECT_EQ(DescribeAnemometerCombination(anemometers, false),
            "Combined anenometers '60A' and '60B' using primary - backup");
  for (auto& pair : anemometers.m_aSensorPairs) {
    pair.m_bEnabled = true;
  }
  anemometers.m_iCombinationMethod = 0;
  EXPECT_EQ(DescribeAnemometerCombination(anemometers, false), "Combined 3 pairs of anemometers using average");
  // 9 lies past the four known names and so takes the fallback wording. The pairs are joined by
  // newlines, with none after the last.
  anemometers.m_iCombinationMethod = 9;
  EXPECT_EQ(DescribeAnemometerCombination(anemometers, true),
            "Combined anenometers '80A' and '80B' using method 9\nCombined anenometers '60A' and '60B' using method 9\n"
            "Combined anenometers '40A' and '40B' using method 9");

  CModSettingsCombineDirectionSensors directions;
  // New settings hold no source columns, so the fixed phrase is expected although detail is
  // requested.
  EXPECT_EQ(DescribeDirectionSensorCombination(directions, true), "Combined direction sensors");
  directions.m_sNewColumnName = "WD";
  // Five sensors lie between the two limits: too many to name in the short form, few enough in the
  // detailed one. The note about hidden columns is expected without the flag being set here, so
  // m_bHideOriginalColumns starts as true.
  directions.m_asColumnIDs = {"D1", "D2", "D3", "D4", "D5"};
  EXPECT_EQ(DescribeDirectionSensorCombination(directions, false), "Created column 'WD' by combining 5 direction sensors");
  EXPECT_EQ(DescribeDirectionSensorCombination(directions, true),
            "Created column 'WD' by combining direction sensors 'D1', 'D2', 'D3', 'D4' and 'D5'\n\n"
            "(And hid original columns)");
  directions.m_bHideOriginalColumns = false;
  // With a single sensor left the label turns singular, and with the flag cleared the note
  // disappears.
  directions.m_asColumnIDs.resize(1);
  EXPECT_EQ(DescribeDirectionSensorCombination(directions, true), "Created column 'WD' by combining direction sensor 'D1'");
}

// Goes through the variation modes on one settings object. Factors, columns and interval stay in
// place until they are replaced, so the order of the blocks matters.
TEST(DataEditTexts, ScaleAndOffsetWithTheirTables) {
  testing::CHistoryTestPreferences preferences;
  CModSettingsApplyScaleAndOffset settings;
  settings.m_asColumnIDs = {"WS80"};
  // The mode is not set before the first expectations, which therefore rely on CONSTANT being the
  // default.
  settings.m_constant = {1.25f, 0.0f};
  EXPECT_EQ(DescribeScaleAndOffset(settings, false), "Applied scale 1.25 and offset 0 to column 'WS80'");
  EXPECT_EQ(DescribeScaleAndOffset(settings, true), "Applied scale 1.25 and offset 0 to:\n  'WS80'\n\n");
  // Seven significant digits cut 1234.5678 to 1,234.568, while the leading zeros of -0.000123 use
  // up none of them.
  settings.m_constant = {1234.5678f, -0.000123f};
  EXPECT_EQ(DescribeScaleAndOffset(settings, false), "Applied scale 1,234.568 and offset -0.000123 to column 'WS80'");

  const CDateRange range(At("2020-01-01T00:00:00"), At("2020-02-01T00:00:00"));
  const std::string interval = date_time_functions::GetTimeSpanText(range, true, true, false);
  settings.m_dateRange = COptionalDateRange(range);
  settings.m_iVariationMode = CModSettingsApplyScaleAndOffset::BY_HOUR_OF_DAY;
  // One entry short of a day: the detailed text must stop after the table heading, and the short
  // text is unaffected.
  settings.m_aByHour.assign(23, {2.0f, 0.5f});
  EXPECT_EQ(DescribeScaleAndOffset(settings, false), "Applied scale and offset by hour of day to column 'WS80' in interval " + interval);
  EXPECT_EQ(DescribeScaleAndOffset(settings, true),
            "Applied scale and offset by hour of day to:\n  'WS80'\n\nin interval " + interval +
                "\n\nScale and offset factors:\n");
  // The 24th entry completes the table. Its factors differ from the others, so finding them in row
  // 24 shows that the last index is written and that the numbering starts at 1.
  settings.m_aByHour.push_back({1.5f, -0.25f});
  const std::string hours = DescribeScaleAndOffset(settings, true);
  EXPECT_NE(hours.find("Scale and offset factors:\n  Hour Scale Offset\n  1 2 0.5 \n  2 2 0.5 \n"), std::string::npos);
  EXPECT_NE(hours.find("  24 1.5 -0.25 \n"), std::string::npos);

  settings.m_dateRange = COptionalDateRange();
  settings.m_iVariationMode = CModSettingsApplyScaleAndOffset::BY_MONTH;
  // Four columns exceed kMostColumnsNamed, so the short form counts them. The monthly factors are
  // left at their defaults, which the expected rows show to be scale 1 and offset 0 from Jan to
  // Dec.
  settings.m_asColumnIDs = {"A", "B", "C", "D"};
  EXPECT_EQ(DescribeScaleAndOffset(settings, false), "Applied scale and offset by month to 4 columns");
  const std::string months = DescribeScaleAndOffset(settings, true);
  EXPECT_NE(months.find("  'D'\n\nScale and offset factors:\n  Month Scale Offset\n  Jan 1 0 \n"), std::string::npos);
  EXPECT_NE(months.find("  Dec 1 0 \n"), std::string::npos);

  settings.m_iVariationMode = CModSettingsApplyScaleAndOffset::BY_SECTOR;
  // Four sectors are enough for a table, as any non-empty size is accepted. The search for the
  // 1.125 row leaves out its label, which depends on the sector label preferences.
  settings.m_aBySector = {{1.0f, 0.0f}, {1.125f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}};
  EXPECT_NE(DescribeScaleAndOffset(settings, true).find("  Sector Scale Offset\n"), std::string::npos);
  EXPECT_NE(DescribeScaleAndOffset(settings, true).find(" 1.125 0 \n"), std::string::npos);
  // With no sectors the heading remains and the column titles go.
  settings.m_aBySector.clear();
  EXPECT_EQ(DescribeScaleAndOffset(settings, true),
            "Applied scale and offset by sector to:\n  'A'\n  'B'\n  'C'\n  'D'\n\nScale and offset factors:\n");
  settings.m_iVariationMode = CModSettingsApplyScaleAndOffset::BY_BIN;
  EXPECT_EQ(DescribeScaleAndOffset(settings, false), " to 4 columns");
}

TEST(DataEditTexts, TimeShifts) {
  CModSettingsTimeShift settings;
  // Step counts for a shift of the whole dataset: the singular at 1, digit grouping, the most
  // negative count, whose magnitude exceeds INT64_MAX, and zero, which gives the general phrase.
  const struct {
    std::int64_t m_iSteps;
    const char* m_sText;
  } wholeDataset[] = {
      {-1, "Shifted start date by 1 time step earlier in time"},
      {3, "Shifted start date by 3 time steps later in time"},
      {-1234567, "Shifted start date by 1,234,567 time steps earlier in time"},
      {INT64_MIN, "Shifted start date by 9,223,372,036,854,775,808 time steps earlier in time"},
      {0, "Applied time shift to entire dataset"},
  };
  // Only the step count changes between entries; the default settings supply the whole-dataset
  // type and a start date that is not valid.
  for (const auto& entry : wholeDataset) {
    settings.m_iTimeStepsToShift = entry.m_iSteps;
    EXPECT_EQ(DescribeTimeShift(settings), entry.m_sText);
  }
  // From here on the start date is valid and replaces the step wording. The literals 3 and 5 are
  // the date and clock codes that LongDateTime is expected to use.
  settings.m_newStartDate = At("2021-03-04T05:06:07");
  EXPECT_EQ(DescribeTimeShift(settings),
            "Changed start date to " + date_time_functions::FormatDateTime(settings.m_newStartDate, 3, 5, ' ', false, false));
  // The comparison above formats both sides with the same function, so the clock time is also
  // checked literally, down to the seconds.
  EXPECT_NE(DescribeTimeShift(settings).find("05:06:07"), std::string::npos);

  // The start date set above stays in place, which shows that the text for a segment ignores it.
  settings.m_eTimeShiftType = ETimeShiftType::SHIFT_SPECIFIC_SEGMENT;
  settings.m_iTimeStepsToShift = 1;
  settings.m_asColumnIDs = {"WS80", "WD77"};
  settings.m_dateRange = CDateRange(At("2020-01-01T00:00:00"), At("2020-01-02T12:00:00"));
  EXPECT_EQ(DescribeTimeShift(settings),
            "Shifted columns 'WS80' and 'WD77' by 1 time steps later in time in the interval " +
                date_time_functions::FormatDateTime(settings.m_dateRange.GetStart(), 3, 5, ' ', false, false) + " to " +
                date_time_functions::FormatDateTime(settings.m_dateRange.GetEnd(), 3, 5, ' ', false, false));
}

}  // namespace
}  // namespace aeolyx_engine_lib::modification_texts
