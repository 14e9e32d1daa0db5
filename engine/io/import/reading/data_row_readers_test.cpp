// Data rows read as numbers and as text.
#include <gtest/gtest.h>

#include <string>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/import/import_test_files.h"
#include "engine/io/import/sections/raw_data_container.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;
using testing_support::CTestFolder;
using testing_support::SPreparedFile;

// Checks how the rows of a delimited text file become sections of time stamps with their values,
// kept either as numbers or as cell texts. A test prepares a file, gets the settings filled by
// detection or by hand, reads the rows into a CRawDataContainer and then looks into its sections.
// The stamp layout has to be in the settings before the rows are read, so detection runs first
// where it is used. ReadDataRows tries numbers and turns to text when the stamps are too
// irregular, while ReadNumericDataRows and ReadDataRowsAsText ask for one of the two directly.
// Reported problems are checked through the receiver's messages and the file's own counters.
std::int64_t Ticks(const std::string& iso) { return date_time_functions::ParseISO8601DateTime(iso).GetTicks(); }

using aeolyx_engine_lib::testing_support::Two;

// "2021-03-04 hh:mm" for `minutes` after midnight.
std::string RowStamp(int minutes) { return "2021-03-04 " + Two(minutes / 60 % 24) + ":" + Two(minutes % 60); }

// Rows of a stamp and two values, ten minutes apart from `firstMinute`
// (negative steps run backwards).
std::string Rows(int firstMinute, int count, int step = 10) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    // The values follow the row index, not the stamp, so a second call starts again at 0.5 and
    // 100: Rows(60, 2) gives "2021-03-04 01:00,0.5,100" and "2021-03-04 01:10,1.5,101". Tests use
    // this to tell which block a row came from. RowStamp wraps the hour at 24 without moving the
    // date, so the minutes have to stay within 0 to 1439 for the stamps to keep their order.
    text += RowStamp(firstMinute + i * step) + "," + std::to_string(i) + ".5," + std::to_string(100 + i) + "\r\n";
  }
  return text;
}

// A prepared file whose stamps were detected.
struct SDetectedFile : SPreparedFile {
  // The base prepares the file and its settings before detection runs on them. EXPECT is used
  // because gtest's ASSERT macros return from the function, which a constructor does not allow; a
  // failed detection is recorded and the test goes on.
  SDetectedFile(CTestFolder& folder, const std::string& text) : SPreparedFile(folder, text) {
    EXPECT_TRUE(file->DetectDateTimeParameters(settings, true));
  }
};

// The reference points into the container, which has to outlive it. A missing section makes at()
// throw, which fails the test instead of reading past the end.
const SFileTimeSeriesSection& Section(const CRawDataContainer& container, std::size_t i) {
  return *container.GetSections().at(i);
}

// Columns are keyed by their position in the file, the stamp column included, so the first value
// column after a single stamp is 1. The stamp column has no values to dereference and must not be
// asked for here.
const std::vector<float>& Values(const SFileTimeSeriesSection& section, std::size_t column) {
  return *section.m_columnData.m_mapColumns.at(column).m_pValues;
}

TEST(NumericRows, OneSectionOfNumbers) {
  CTestFolder folder;
  SDetectedFile f(folder, "Logger 7\r\nStamp,WS,WD\r\n" + Rows(0, 30));
  CRawDataContainer container;
  ASSERT_TRUE(f.file->ReadDataRows(f.settings, container));
  ASSERT_EQ(container.GetSections().size(), 1u);
  const SFileTimeSeriesSection& section = Section(container, 0);
  EXPECT_EQ(section.m_aTimeStamps.size(), 30u);
  // An entry holds the stamp and the step from the row before, in different units: ten minutes are
  // 600,000,000 as a step (microseconds) but 6,000,000,000 as a difference of ticks (100 ns).
  EXPECT_EQ(section.m_aTimeStamps[1], (STimeStampEntry{Ticks("2021-03-04T00:10"), 600'000'000}));
  // The line above the labels is kept as a header line of the section, while the label line itself
  // is split up among the columns.
  EXPECT_EQ(section.m_asHeaderLines, (std::vector<std::string>{"Logger 7"}));
  EXPECT_EQ(section.m_columnData.m_mapColumns.at(1).m_asHeaderTexts, (std::vector<std::string>{"WS"}));
  EXPECT_FALSE(section.m_columnData.m_mapColumns.at(0).m_pValues);  // the stamp column
  EXPECT_EQ(Values(section, 1)[3], 3.5f);
  EXPECT_EQ(Values(section, 2)[29], 129.0f);
  EXPECT_TRUE(folder.GetReceiver()->HasStatus("Importing numeric data..."));
  EXPECT_TRUE(folder.GetReceiver()->HasStatus("Finished parsing text file"));
  EXPECT_EQ(f.file->GetRowsWithoutTimeStamp(), 0u);
}

TEST(NumericRows, ConcatenatedSeriesGiveSections) {
  CTestFolder folder;
  // The first series runs from 00:00 to 03:10 and the second starts at 01:00, so time steps back
  // between them. The second label line has to name the columns of the second section only.
  SDetectedFile ascending(folder, "RowStamp,WS,WD\r\n" + Rows(0, 20) + "Time,Speed,Direction\r\n" + Rows(60, 20));
  CRawDataContainer container;
  ASSERT_TRUE(ascending.file->ReadNumericDataRows(ascending.settings, container, 0));
  ASSERT_EQ(container.GetSections().size(), 2u);
  EXPECT_EQ(Section(container, 0).m_aTimeStamps.size(), 20u);
  // The step is 0 because a section's first row has no predecessor; the jump from the previous
  // section is not carried over.
  EXPECT_EQ(Section(container, 1).m_aTimeStamps.front(), (STimeStampEntry{Ticks("2021-03-04T01:00"), 0}));
  EXPECT_EQ(Section(container, 1).m_columnData.m_mapColumns.at(1).m_asHeaderTexts,
            (std::vector<std::string>{"Speed"}));

  // Descending: a jump back up starts a series, a jump down does not.
  SDetectedFile descending(folder, "RowStamp,WS,WD\r\n" + Rows(600, 20, -10) + "Time,Speed,Direction\r\n" +
                                       Rows(300, 5, -10) + "Time,Speed,Direction\r\n" + Rows(900, 20, -10));
  CRawDataContainer down;
  ASSERT_TRUE(descending.file->ReadNumericDataRows(descending.settings, down, 0));
  // Three blocks give two sections. The first falls from 10:00 to 06:50 and the second goes on
  // down from 05:00, so they join as 20 + 5 = 25 rows despite the label line between them. Only
  // the rise to 15:00 opens a new section.
  ASSERT_EQ(down.GetSections().size(), 2u);
  EXPECT_EQ(Section(down, 0).m_aTimeStamps.size(), 25u);
  EXPECT_EQ(Section(down, 1).m_aTimeStamps.front().m_iTicks, Ticks("2021-03-04T15:00"));
}

TEST(NumericRows, RowsWithoutReadableStampsAreLeftOutAndReported) {
  CTestFolder folder;
  std::string rows = Rows(0, 10);
  rows += ",7.5,107\r\n";                   // no stamp at all
  rows += "2021-03-04 99:99,8.5,108\r\n";  // no time of day
  rows += Rows(110, 10);
  SDetectedFile f(folder, "RowStamp,WS,WD\r\n" + rows);
  CRawDataContainer container;
  ASSERT_TRUE(f.file->ReadDataRows(f.settings, container));
  const SFileTimeSeriesSection& section = Section(container, 0);
  ASSERT_EQ(section.m_aTimeStamps.size(), 20u);
  // The second block restarts its values at 0.5, so 7.5 or 8.5 at this index would mean that a bad
  // row was kept.
  EXPECT_EQ(Values(section, 1)[10], 0.5f);  // the row after the gap, not one of the left out
  // No stamp was repeated for them.
  for (std::size_t i = 1; i < section.m_aTimeStamps.size(); ++i) {
    // A row that took over its predecessor's stamp would show a step of 0. The loop starts at 1
    // because the first row's step is 0 anyway.
    EXPECT_NE(section.m_aTimeStamps[i].m_iStep, 0) << i;
  }
  EXPECT_EQ(f.file->GetRowsWithoutTimeStamp(), 2u);
  const auto warning = folder.GetReceiver()->FindException("WARNING_IMPORT_ROWS_WITH_UNREADABLE_TIME_STAMP_SKIPPED");
  ASSERT_TRUE(warning);
  EXPECT_EQ(warning->GetDetail(), "2 rows, lines 12, 13; the first: ,7.5,107");
}

// Rows a logger or an editor damaged: each kind is counted and named by
// its first lines; no value lands in another column, and no value that is
// not finite is kept.
TEST(NumericRows, DamagedRowsAreReportedWithTheirLines) {
  const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
  // The file comes from the test data, not from a CTestFolder, so the test brings its own receiver
  // to be able to look up the warnings.
  SPreparedFile f(testing_support::TestDataPath("generic/rows_with_problems.csv"), receiver);
  ASSERT_TRUE(f.file->DetectDateTimeParameters(f.settings, true));
  CRawDataContainer container;
  ASSERT_TRUE(f.file->ReadDataRows(f.settings, container));
  const SFileTimeSeriesSection& section = Section(container, 0);
  // Of 24 rows, the month 13 and the 25:61 rows are left out.
  ASSERT_EQ(section.m_aTimeStamps.size(), 22u);
  const std::vector<float>& speed = Values(section, 1);
  const std::vector<float>& direction = Values(section, 2);
  const std::vector<float>& temperature = Values(section, 3);
  // "1,6" split the row into five fields: none of them is placed.
  EXPECT_EQ(section.m_aTimeStamps[3].m_iTicks, Ticks("2021-03-04T00:50"));
  // The row keeps its stamp but loses its values: with five fields for four columns, nothing tells
  // which comma is the surplus one, and filling from the left would put 6 into the direction.
  EXPECT_EQ(speed[3], MissingValue);
  EXPECT_EQ(direction[3], MissingValue);
  EXPECT_EQ(temperature[3], MissingValue);
  // A short row keeps the fields it has.
  EXPECT_EQ(direction[4], 186.0f);
  // Fields are taken from the left, so what a short row lacks is missing at its end.
  EXPECT_EQ(temperature[4], MissingValue);
  // "1e39", "-inf" and "nan" are missing.
  EXPECT_EQ(speed[5], MissingValue);
  EXPECT_EQ(direction[5], 187.0f);
  EXPECT_EQ(speed[6], MissingValue);
  EXPECT_EQ(temperature[6], MissingValue);
  EXPECT_EQ(speed[7], 6.0f);

  // The details are compared word for word. They count rows, except the last, which counts values:
  // three of them on two lines. Line numbers start at 1 and include the label line.
  const struct {
    const char* key;
    const char* detail;
  } warnings[] = {
      {"WARNING_IMPORT_ROWS_WITH_UNREADABLE_TIME_STAMP_SKIPPED",
       "2 rows, lines 4, 6; the first: 2021-13-04 00:20,5.3,182,10.3"},
      {"WARNING_IMPORT_ROWS_WITH_EXTRA_FIELDS_LEFT_OUT",
       "1 row against the file's 4 columns, line 7; the first: "
       "2021-03-04 00:50,1,6,185,10.6"},
      {"WARNING_IMPORT_ROWS_WITH_MISSING_FIELDS",
       "1 row against the file's 4 columns, line 8; the first: "
       "2021-03-04 01:00,5.7,186"},
      {"WARNING_IMPORT_VALUES_NOT_FINITE_READ_AS_MISSING",
       "3 values, lines 9, 10"},
  };
  for (const auto& w : warnings) {
    const auto warning = receiver->FindException(w.key);
    ASSERT_TRUE(warning) << w.key;
    EXPECT_EQ(warning->GetDetail(), w.detail);
  }
}

TEST(NumericRows, StampsThatNameTheirZoneAreReadInIt) {
  CTestFolder folder;
  // A logger that switched its clock from UTC to UTC+1 half way, and rows
  // without a zone, which stay as written.
  std::string text = "RowStamp,WS\r\n";
  for (int i = 0; i < 12; ++i) {
    // From the seventh row on, the written clock is an hour ahead along with its offset: row 5 is
    // 00:50Z and row 6 is 02:00+01:00, which is 01:00Z. Read in their zones the stamps stay ten
    // minutes apart; read as written, there would be a step of 70 minutes.
    const int minutes = 10 * i + (i >= 6 ? 60 : 0);
    text += "2021-03-04T" + Two(minutes / 60) + ":" + Two(minutes % 60) + ":00" + (i >= 6 ? "+01:00" : "Z") + "," +
            std::to_string(i) + "\r\n";
  }
  SDetectedFile f(folder, text);
  CRawDataContainer container;
  ASSERT_TRUE(f.file->ReadDataRows(f.settings, container));
  const SFileTimeSeriesSection& section = Section(container, 0);
  // Zero means that the stamps are in UTC. It has to stay distinct from an empty optional, which
  // the file without zones gives below.
  EXPECT_EQ(section.m_oiStampZone, std::optional<std::int32_t>(0));
  ASSERT_EQ(section.m_aTimeStamps.size(), 12u);
  for (std::size_t i = 1; i < section.m_aTimeStamps.size(); ++i) {
    EXPECT_EQ(section.m_aTimeStamps[i].m_iTicks - section.m_aTimeStamps[i - 1].m_iTicks, 6'000'000'000) << i;
  }
  SDetectedFile plain(folder, "RowStamp,WS\r\n" + Rows(0, 12));
  CRawDataContainer unzoned;
  ASSERT_TRUE(plain.file->ReadDataRows(plain.settings, unzoned));
  EXPECT_FALSE(Section(unzoned, 0).m_oiStampZone);
}

TEST(NumericRows, ARowThatContinuesTheSeriesByItsDateStays) {
  // Daily rows at midnight: a row whose time cannot be read stays when its
  // date is the next day, and is left out otherwise.
  std::string text = "Date,Time,WS\r\n";
  for (int day = 1; day <= 9; ++day) {
    // Day 5 has no readable time but the expected date, 2021-03-05. Day 8 has no readable time
    // either and is dated 2021-03-20, which does not continue the series.
    const std::string time = day == 5 || day == 8 ? "--:--" : "00:00";
    text += "2021-03-" + Two(day == 8 ? 20 : day) + "," + time + "," + std::to_string(day) + "\r\n";
  }
  CTestFolder folder;
  SDetectedFile f(folder, text);
  CRawDataContainer container;
  ASSERT_TRUE(f.file->ReadNumericDataRows(f.settings, container, 0));
  const SFileTimeSeriesSection& section = Section(container, 0);
  EXPECT_EQ(Values(section, 2), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 9}));
  // The row kept by its date gets the midnight that the daily step leads to, and it does not count
  // as a row without a stamp.
  EXPECT_EQ(section.m_aTimeStamps[4].m_iTicks, Ticks("2021-03-05T00:00"));
  EXPECT_EQ(f.file->GetRowsWithoutTimeStamp(), 1u);
}

TEST(NumericRows, EmptyCellsAreMissing) {
  CTestFolder folder;
  // Row 5 has an empty cell in the middle and row 6 ends one field early; both have to give
  // MissingValue, not 0 or a shifted value.
  SDetectedFile f(folder, "RowStamp,WS,WD\r\n" + Rows(0, 5) + RowStamp(50) + ",,180\r\n" + RowStamp(60) + ",6.5\r\n");
  CRawDataContainer container;
  ASSERT_TRUE(f.file->ReadNumericDataRows(f.settings, container, 0));
  EXPECT_EQ(Values(Section(container, 0), 1)[5], MissingValue);
  EXPECT_EQ(Values(Section(container, 0), 2)[6], MissingValue);
}

TEST(NumericRows, PrescribedStampsCountDataRowsOnly) {
  CTestFolder folder;
  // No column holds a stamp, so detection is not run and the values start at column 0. The title,
  // the labels and the blank line are there to show that they use up no time step.
  SPreparedFile f(folder, "Site 4\r\nWS,WD\r\n5.5,180\r\n6.5,190\r\n\r\n7.5,200\r\n");
  f.settings.m_timeSeriesConfig.m_startTime.Set(date_time_functions::ParseISO8601DateTime("2021-05-01T00:00").m_tp,
                                                EHowValueZidSet::BY_USER);
  // Ten minutes in microseconds, the unit of the steps and not of the ticks.
  f.settings.m_timeSeriesConfig.m_timeStep.Set(600'000'000, EHowValueZidSet::BY_USER);
  CRawDataContainer container;
  ASSERT_TRUE(f.file->ReadDataRows(f.settings, container));
  const SFileTimeSeriesSection& section = Section(container, 0);
  ASSERT_EQ(section.m_aTimeStamps.size(), 3u);
  EXPECT_EQ(section.m_aTimeStamps[0].m_iTicks, Ticks("2021-05-01T00:00"));  // the first data row
  EXPECT_EQ(section.m_aTimeStamps[2].m_iTicks, Ticks("2021-05-01T00:20"));  // the blank line takes no step
  EXPECT_EQ(Values(section, 0), (std::vector<float>{5.5f, 6.5f, 7.5f}));
  EXPECT_EQ(section.m_asHeaderLines, (std::vector<std::string>{"Site 4"}));
}

TEST(NumericRows, IrregularStampsFallBackToText) {
  // More than 10,000 rows whose steps each occur once.
  std::string text = "RowStamp,WS\r\n";
  std::int64_t ticks = Ticks("2021-01-01T00:00");
  for (int i = 0; i < 10'100; ++i) {
    // The steps are 50 s, 51 s, 52 s and so on, at 10,000,000 ticks a second, so no step repeats
    // and no uniform one can be found.
    ticks += std::int64_t{50 + i} * 10'000'000;
    const SDateTimeFields d = date_time_functions::TicksToCalendarFields(ticks);
    // The fields count as in the C struct tm, years from 1900 and months from 0, hence the two
    // additions.
    text += std::to_string(d.tm_year + 1900) + "-" + Two(d.tm_mon + 1) + "-" + Two(d.tm_mday) + " " + Two(d.tm_hour) +
            ":" + Two(d.tm_min) + ":" + Two(d.tm_sec) + "," + std::to_string(i % 13) + "\r\n";
  }
  CTestFolder folder;
  SDetectedFile f(folder, text);
  CRawDataContainer container;
  ASSERT_TRUE(f.file->ReadDataRows(f.settings, container));
  EXPECT_TRUE(folder.GetReceiver()->HasStatus("Data does not appear to be numeric columns with uniform timestamps"));
  EXPECT_TRUE(folder.GetReceiver()->HasStatus("Importing data..."));
  EXPECT_EQ(container.GetRawDataKind(), ERawDataKind::TEXT_ROWS);
  // The abandoned numeric attempt must neither lose rows nor leave some behind in the container
  // that the text reader then fills.
  EXPECT_EQ(Section(container, 0).m_aasDataRowTexts.size(), 10'100u);
}

TEST(NumericRows, CancelledBeforeTheRows) {
  CTestFolder folder;
  SDetectedFile f(folder, "RowStamp,WS,WD\r\n" + Rows(0, 10));
  // Asked for after detection has finished, so that it is the reading of the rows that meets the
  // request.
  folder.GetReceiver()->RequestCancel();
  CRawDataContainer container;
  try {
    f.file->ReadDataRows(f.settings, container);
    FAIL() << "not cancelled";
  } catch (const callbacks::general_exception& e) {
    // Cancelling arrives as an exception whose text is the message key, not as a false return
    // value.
    EXPECT_STREQ(e.what(), "ERROR_IMPORT_CANCELLED");
  }
}

TEST(NumericRows, ColumnsThatAreNotNumbers) {
  CTestFolder folder;
  SDetectedFile f(
      folder, "RowStamp,WS,Site,Time,Month,Flag\r\n" + [] {
        std::string rows;
        for (int i = 0; i < 10; ++i) {
          static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May"};
          rows += RowStamp(i * 10) + "," + std::to_string(i) + ".5,north mast," + Two(i) + ":30," + kMonths[i % 5] +
                  ",ok\r\n";
        }
        return rows;
      }());
  std::vector<bool> mask;
  f.file->MarkNonNumericColumns(f.settings, mask);
  // True marks a column that is not numeric. The stamp column is marked too, and so is "00:30",
  // although it begins with digits.
  EXPECT_EQ(mask, (std::vector<bool>{true, false, true, true, true, true}));
  // Settings that describe a column make it numeric; a discarded one is not.
  f.settings.m_vColumns.value.resize(3);
  f.settings.m_vColumns.value[1].m_bDiscard = true;
  f.settings.m_vColumns.value[2].m_oiType = 2;
  f.file->MarkNonNumericColumns(f.settings, mask);
  // Only the three described columns can change: the discarded one becomes true although its cells
  // are numbers, and the typed one false although its cells are words. The rest are still judged
  // by their texts, and the old contents of the mask do not matter.
  EXPECT_EQ(mask, (std::vector<bool>{true, true, false, true, true, true}));
}

TEST(DataRowChecks, LooksLikeData) {
  using Fields = CMemoryMappedImportFile::FieldList;
  EXPECT_TRUE(CMemoryMappedImportFile::LooksLikeDataRow(Fields{"", "1.5", "2"}, 3));
  // With ten columns, a row one field short still passes and a row two fields short does not.
  EXPECT_TRUE(CMemoryMappedImportFile::LooksLikeDataRow(Fields(9, "1.0"), 10));
  EXPECT_FALSE(CMemoryMappedImportFile::LooksLikeDataRow(Fields(8, "1.0"), 10));
  // Blank cells do not speak against a data row as long as the number of fields fits; words, as in
  // the labels below, do.
  EXPECT_TRUE(CMemoryMappedImportFile::LooksLikeDataRow(Fields{"", " ", ""}, 3));
  EXPECT_FALSE(CMemoryMappedImportFile::LooksLikeDataRow(Fields{"", ""}, 3));
  EXPECT_FALSE(CMemoryMappedImportFile::LooksLikeDataRow(Fields{"Time", "Speed", "Dir"}, 3));
}

// ---- Text ---------------------------------------------------------------------------

TEST(TextRows, RowsOfAboutTheColumnCountWithPrescribedStamps) {
  for (const int columns : {20, 30, 8}) {
    std::string text;
    // Nine rows, from four fields too few to four too many, so that both edges of the tolerance
    // are crossed for each column count.
    for (int fields = columns - 4; fields <= columns + 4; ++fields) {
      std::string row = "1";
      for (int k = 1; k < fields; ++k) {
        row += ",1";
      }
      // Two lines of the column count around each row keep the delimiter
      // count of the file.
      std::string full = "1";
      for (int k = 1; k < columns; ++k) {
        full += ",1";
      }
      text += full + "\r\n" + row + "\r\n" + full + "\r\n";
    }
    CTestFolder folder;
    SPreparedFile f(folder, text);
    f.settings.m_timeSeriesConfig.m_startTime.Set(date_time_functions::ParseISO8601DateTime("2021-05-01T00:00").m_tp,
                                                  EHowValueZidSet::BY_USER);
    f.settings.m_timeSeriesConfig.m_timeStep.Set(600'000'000, EHowValueZidSet::BY_USER);
    CRawDataContainer container;
    ASSERT_TRUE(f.file->ReadDataRowsAsText(f.settings, container, CMemoryMappedImportFile::kNoLimit));
    // Every full line, and the rows strictly within a tenth of the column
    // count (rows are kept to the columns).
    const int d = columns / 10;
    // The two full lines around each of the nine rows are expected in any case. Of the nine, 20
    // columns (d = 2) add those with 19 to 21 fields, 21 rows in total; 30 columns (d = 3) add 28
    // to 32, 23 in total; 8 columns (d = 0) add only the exact match, 19 in total.
    std::size_t expected = 2 * 9;
    for (int fields = columns - 4; fields <= columns + 4; ++fields) {
      expected += fields == columns || (fields > columns - d && fields < columns + d) ? 1 : 0;
    }
    EXPECT_EQ(Section(container, 0).m_aasDataRowTexts.size(), expected) << columns;
    // The smallest accepted field count is the column count less d - 1: 19 for 20 columns and 28
    // for 30. With d = 0 nothing may be lacking, so it stays at 8.
    EXPECT_EQ(Section(container, 0).m_nMinimumCellCount, static_cast<std::size_t>(columns - (d > 0 ? d - 1 : 0)))
        << columns;
  }
}

TEST(TextRows, ASecondSeriesAfterALabelLine) {
  CTestFolder folder;
  SDetectedFile f(folder, "RowStamp,WS,WD\r\n" + Rows(0, 20) + "Time,Speed,Direction\r\n" + Rows(60, 20));
  CRawDataContainer container;
  ASSERT_TRUE(f.file->ReadDataRowsAsText(f.settings, container, CMemoryMappedImportFile::kNoLimit));
  ASSERT_EQ(container.GetSections().size(), 2u);
  // Label and cell texts leave out the stamp column, so index 0 is the first value column here,
  // whereas the numeric columns keep their position in the file.
  EXPECT_EQ(Section(container, 1).m_aasHeaderRowTexts.front(), (std::vector<std::string>{"Speed", "Direction"}));
  EXPECT_EQ(Section(container, 1).m_aasDataRowTexts.size(), 20u);
  EXPECT_EQ(Section(container, 0).m_aasDataRowTexts.front(), (std::vector<std::string>{"0.5", "100"}));
}

// The text reader places no cell of a row with extra fields either.
TEST(TextRows, DamagedRowsAreCountedToo) {
  const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
  SPreparedFile f(testing_support::TestDataPath("generic/rows_with_problems.csv"), receiver);
  ASSERT_TRUE(f.file->DetectDateTimeParameters(f.settings, true));
  CRawDataContainer container;
  ASSERT_TRUE(f.file->ReadDataRowsAsText(f.settings, container, CMemoryMappedImportFile::kNoLimit));
  const SFileTimeSeriesSection& section = Section(container, 0);
  ASSERT_EQ(section.m_aasDataRowTexts.size(), 22u);
  // The row with extra fields stays in place with its stamp and one empty text for each value
  // column. The short row after it is not padded and has just its two cells.
  EXPECT_EQ(section.m_aasDataRowTexts[3], (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(section.m_aasDataRowTexts[4], (std::vector<std::string>{"5.7", "186"}));
  const CRowProblems& problems = f.file->GetRowProblems();
  EXPECT_EQ(problems.GetCount(ERowProblem::EXTRA_FIELDS), 1u);
  EXPECT_EQ(problems.GetCount(ERowProblem::MISSING_FIELDS), 1u);
  EXPECT_EQ(problems.GetCount(ERowProblem::UNREADABLE_TIME_STAMP), 2u);
}

TEST(TextRows, TheMaximumStopsTheReading) {
  CTestFolder folder;
  SDetectedFile f(folder, "RowStamp,WS,WD\r\n" + Rows(0, 300));
  CRawDataContainer container;
  ASSERT_TRUE(f.file->ReadDataRowsAsText(f.settings, container, 120));
  // The limit counts the rows kept. Stopping at it is a success, and the stamps end at the same
  // row as the texts.
  EXPECT_EQ(Section(container, 0).m_aasDataRowTexts.size(), 120u);
  EXPECT_EQ(Section(container, 0).m_aTimeStamps.size(), 120u);
}

TEST(TextRows, OnlyUnreadableStampsGiveNothing) {
  CTestFolder folder;
  // This readable file only supplies a detected stamp layout for the other one, whose own stamps
  // could not yield any.
  SDetectedFile f(folder, "RowStamp,WS,WD\r\n" + Rows(0, 10));
  // The same layout with stamps the detected pattern cannot read.
  SPreparedFile other(
      folder, "RowStamp,WS,WD\r\n" + [] {
        std::string rows;
        for (int i = 0; i < 150; ++i) {
          rows += "2021-13-45 10:00," + std::to_string(i) + ",1\r\n";
        }
        return rows;
      }());
  other.settings.m_dateTimeConfiguration = f.settings.m_dateTimeConfiguration;
  other.settings.m_bAmbiguousDates = true;
  CRawDataContainer container;
  // With no row left the reading reports failure by its return value, and the count of rows left
  // out can still be asked for afterwards.
  EXPECT_FALSE(other.file->ReadDataRowsAsText(other.settings, container, CMemoryMappedImportFile::kNoLimit));
  EXPECT_EQ(other.file->GetRowsWithoutTimeStamp(), 150u);
}

}  // namespace
