/*
 * Checks how a raw data container starts a text import, which time context it picks, and how rows
 * land in its last section. The tests fill a settings object, pass it to BeginTextImport with skip
 * flags and a line count, then read the result back through the container's getters.
 * BeginTextImport has to succeed before rows are added, because it creates the section they go to.
 * The sections belong to the container, so references taken from GetLastSection hold only until
 * the container is reset or begun again.
 */
#include "engine/io/import/sections/raw_data_container.h"

#include <gtest/gtest.h>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/stamps/time_stamp_parsing.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/import/text_file_read_settings.h"

namespace {

using namespace aeolyx_engine_lib;
using date_time_parsing::CDateTimeConfiguration;
using date_time_parsing::SDateTimeDualParser;

// A configuration with one column read by the component parser of the
// given place in the component table.
CDateTimeConfiguration ComponentColumns(std::initializer_list<std::size_t> entries) {
  // The place in the list becomes the file column and the entry picks the parser: {0, 2} maps
  // column 0 to parser 0 and column 1 to parser 2. The second half of each dual parser stays
  // empty.
  CDateTimeConfiguration configuration;
  std::uint64_t column = 0;
  for (const std::size_t entry : entries) {
    configuration[column++] = SDateTimeDualParser{date_time_parsing::GetComponentParsers()[entry], {}};
  }
  return configuration;
}

TEST(RawDataContainer, BeginsTextImportsByTheirTimeStamps) {
  struct SCase {
    const char* name;
    CDateTimeConfiguration configuration;
    bool ambiguous;
    bool numeric;
    bool begins;
    ETimeContextMode mode;
  };
  // Shared by the first two cases, so that the ambiguity flag alone decides between READ and
  // READ_AMBIGUOUS.
  const CDateTimeConfiguration yearMonthDayHour = ComponentColumns({0, 2, 3, 6});
  const std::vector<SCase> cases = {
      {"year, month, day, hour", yearMonthDayHour, false, true, true, ETimeContextMode::READ},
      {"ambiguous dates", yearMonthDayHour, true, true, true, ETimeContextMode::READ_AMBIGUOUS},
      {"a day without hours", ComponentColumns({0, 2, 3}), false, true, true, ETimeContextMode::READ},
      {"months only, numbers", ComponentColumns({0, 2}), false, true, false, ETimeContextMode::NOT_STARTED},
      {"months only, text", ComponentColumns({0, 2}), false, false, false, ETimeContextMode::NOT_STARTED},
      {"no date, numbers", CDateTimeConfiguration(), false, true, false, ETimeContextMode::NOT_STARTED},
      {"no date, text", CDateTimeConfiguration(), false, false, true, ETimeContextMode::IMPLIED},
  };
  for (const SCase& c : cases) {
    CTextFileReadSettings settings;
    settings.m_dateTimeConfiguration.Set(c.configuration, EHowValueZidSet::DETECTED);
    settings.m_bAmbiguousDates = c.ambiguous;
    settings.m_eNumberStyle.Set(shared_constants::ENumberStyle::WESTERN, EHowValueZidSet::DETECTED);
    CRawDataContainer container;
    EXPECT_EQ(container.BeginTextImport(settings, {true, false}, 10, c.numeric), c.begins) << c.name;
    EXPECT_EQ(container.GetTimeContextMode(), c.mode) << c.name;
    // Checked for refused imports too: the number style must be taken over even when
    // BeginTextImport returns false.
    EXPECT_EQ(container.GetNumberStyle(), shared_constants::ENumberStyle::WESTERN) << c.name;
  }
  CTextFileReadSettings settings;
  settings.m_dateTimeConfiguration.Set(CDateTimeConfiguration(), EHowValueZidSet::DETECTED);
  CRawDataContainer container;
  // An assertion that ends the test, since GetLastSection returns null without a section and the
  // next line dereferences it.
  ASSERT_TRUE(container.BeginTextImport(settings, {false}, 10, false));
  const CTimeContext& grid = container.GetLastSection()->m_timeContext;
  EXPECT_EQ(date_time_functions::FormatISO8601DateTime(grid.GetReferenceDate()), "2000-01-01T00:00");
  // In microseconds: 3,600 seconds times 1,000,000, one hour.
  EXPECT_EQ(grid.GetTimeStep(), 3'600'000'000);

  // The container still holds the section begun above, so a refused start must also clear what was
  // there. This ends the life of the section that grid refers to; grid must not be read from here
  // on.
  EXPECT_FALSE(container.BeginTextImport(settings, {}, 10, false));
  EXPECT_TRUE(container.GetSections().empty());
  EXPECT_FALSE(container.BeginTextImport(settings, {false}, 0, false));
  EXPECT_TRUE(container.GetSections().empty());
}

TEST(RawDataContainer, PrescribedStampsAllowOneSeries) {
  CTextFileReadSettings settings;
  settings.m_timeSeriesConfig.m_startTime.Set(
      date_time_functions::ParseISO8601DateTime("2021-05-01T00:00").m_tp, EHowValueZidSet::BY_USER);
  // 600,000,000 microseconds are 10 minutes. With the start set as well, a numeric import begins
  // although no date columns are configured, which the test above sees refused without them.
  settings.m_timeSeriesConfig.m_timeStep.Set(600'000'000, EHowValueZidSet::BY_USER);
  settings.m_timeSeriesConfig.m_timeZone.Set(60, EHowValueZidSet::BY_USER);
  CRawDataContainer container;
  ASSERT_TRUE(container.BeginTextImport(settings, {true, false, false}, 5, true));
  EXPECT_EQ(container.GetTimeContextMode(), ETimeContextMode::PRESCRIBED);
  const CTimeContext& grid = container.GetLastSection()->m_timeContext;
  // The zone of 60 minutes is attached as +01:00 and the clock time stays at 00:00; the start is
  // not shifted.
  EXPECT_EQ(date_time_functions::FormatISO8601DateTime(grid.GetReferenceDate()), "2021-05-01T00:00+01:00");
  // The arguments equal those of the first section, so only its being a second one can cause the
  // throw.
  EXPECT_THROW(container.AddSection({true, false, false}, 5, true), callbacks::general_exception);
}

TEST(RawDataContainer, RowsOfNumbersAndOfText) {
  CTextFileReadSettings settings;
  settings.m_dateTimeConfiguration.Set(ComponentColumns({0, 2, 3, 6}), EHowValueZidSet::DETECTED);
  settings.m_eNumberStyle.Set(shared_constants::ENumberStyle::EUROPEAN, EHowValueZidSet::DETECTED);
  CRawDataContainer numbers;
  ASSERT_TRUE(numbers.BeginTextImport(settings, {true, false, false, true}, 4, true));
  SFileTimeSeriesSection& section = *numbers.GetLastSection();
  // A skipped column keeps its record, so map keys remain file column numbers, but it gets no
  // values vector.
  EXPECT_EQ(section.m_columnData.m_mapColumns.at(0).m_sColumnID, "Column skipped");
  EXPECT_FALSE(section.m_columnData.m_mapColumns.at(0).m_pValues);
  numbers.AddHeaderRow({"Stamp", "WS", "WD", "Note"});
  numbers.AddDataRowNumbers(section, {"x", "1,5", "", "y"});
  // The row ends before column 2, which still receives a missing value; otherwise the columns
  // would differ in length and later rows would slip.
  numbers.AddDataRowNumbers(section, {"x", "2,5"});
  // 1.5 and 2.5 are exact in a float, so comparing for equality is sound.
  EXPECT_EQ(*section.m_columnData.m_mapColumns.at(1).m_pValues, (std::vector<float>{1.5f, 2.5f}));
  EXPECT_EQ(*section.m_columnData.m_mapColumns.at(2).m_pValues, (std::vector<float>{MissingValue, MissingValue}));
  EXPECT_EQ(section.m_columnData.m_mapColumns.at(2).m_asHeaderTexts, (std::vector<std::string>{"WD"}));
  EXPECT_EQ(numbers.GetRawDataKind(), ERawDataKind::NUMERIC_COLUMNS);

  CRawDataContainer text;
  ASSERT_TRUE(text.BeginTextImport(settings, {true, false, false}, 4, false));
  // Four cells for three flags: the first is skipped, and the one beyond the flags is dropped.
  text.AddHeaderRowTexts({"Stamp", "WS", "WD", "extra"});
  text.AddDataRowTexts({"x", "1", "2"});
  text.AddDataRowTexts({"x", "1"});
  const SFileTimeSeriesSection& rows = *text.GetLastSection();
  EXPECT_EQ(rows.m_aasHeaderRowTexts.front(), (std::vector<std::string>{"WS", "WD"}));
  EXPECT_EQ(rows.m_aasDataRowTexts.back(), (std::vector<std::string>{"1"}));
  // The counts are of kept cells: the row of three cells counts as 2, the row of two as 1.
  EXPECT_EQ(rows.m_nMinimumCellCount, 1u);
  EXPECT_EQ(rows.m_nMaximumCellCount, 2u);
  EXPECT_EQ(text.GetRawDataKind(), ERawDataKind::TEXT_ROWS);
  // Destroys the section behind rows, so its checks come first.
  text.Reset();
  EXPECT_EQ(text.GetRawDataKind(), ERawDataKind::EMPTY);
  EXPECT_EQ(text.GetTimeContextMode(), ETimeContextMode::NOT_STARTED);
}

// A row of text keeps its kept cells and room for no more: a sample of a
// file of a thousand columns that keeps three (the turbine-identifier
// search reads five thousand such rows) would otherwise hold room for a
// thousand texts per row. Rows as long as the columns, shorter, longer,
// with every column kept and with none.
TEST(RawDataContainer, ATextRowHoldsRoomForItsKeptCellsAlone) {
  CTextFileReadSettings settings;
  // Text without a date begins on the implied grid, so the skip flags are free to vary, even to
  // skipping every column.
  settings.m_dateTimeConfiguration.Set(CDateTimeConfiguration(), EHowValueZidSet::DETECTED);
  std::vector<bool> fewKept(1000, true);
  fewKept[1] = fewKept[2] = fewKept[3] = false;
  std::vector<std::string> wide(1000);
  for (std::size_t i = 0; i < wide.size(); ++i) {
    // Each cell names its own column, so a wrongly kept one shows where it came from.
    wide[i] = "c" + std::to_string(i);
  }
  const struct {
    const char* name;
    std::vector<bool> skipped;
    std::vector<std::string> cells;
    std::vector<std::string> kept;
  } cases[] = {
      {"three of a thousand", fewKept, wide, {"c1", "c2", "c3"}},
      {"a shorter row", fewKept, {"x", "a", "b"}, {"a", "b"}},
      {"a longer row", {true, false}, {"x", "a", "b", "c"}, {"a"}},
      {"every column", {false, false, false}, {"a", "b", "c"}, {"a", "b", "c"}},
      {"none", {true, true}, {"x", "y"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CRawDataContainer container;
    ASSERT_TRUE(container.BeginTextImport(settings, c.skipped, 4, false));
    container.AddDataRowTexts(c.cells);
    const std::vector<std::string>& row = container.GetLastSection()->m_aasDataRowTexts.back();
    EXPECT_EQ(row, c.kept);
    // Exact room, not just enough: growing by doubling would leave 4 places for three cells. The
    // shorter row must have room for its 2 kept cells, not for the 3 kept columns, and a row with
    // none must allocate nothing.
    EXPECT_EQ(row.capacity(), c.kept.size());
  }
}

}  // namespace
