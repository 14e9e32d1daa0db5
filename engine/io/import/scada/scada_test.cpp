// SCADA files: the turbine column and the reading into one section per
// turbine.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/io/import/import_test_files.h"
#include "engine/io/import/sections/raw_data_container.h"

namespace {

using namespace aeolyx_engine_lib;
using testing_support::CTestFolder;
using testing_support::SPreparedFile;

using aeolyx_engine_lib::testing_support::Two;

// "2021-03-04 hh:mm" (days further on past midnight) for the stamp's
// number, ten minutes apart.
std::string ScadaStamp(int stamp) {
  // Stamp 150 lies 1500 minutes on: one whole day gives day 05, hour 25 % 24 gives 01, and the
  // result is "2021-03-05 01:00". The month is fixed, so the stamps must end before day 32, that
  // is below number 4032.
  const int minutes = stamp * 10;
  return "2021-03-" + Two(4 + minutes / 1440) + " " + Two(minutes / 60 % 24) + ":" + Two(minutes % 60);
}

// `turbines` rows per stamp; `row` gives the cells after the stamp.
std::string ScadaRows(int stamps, int turbines, const std::function<std::string(int, int, int)>& row) {
  std::string text;
  // Runs on over all rows, n = s * turbines + t, so that a cell built from it can differ in every
  // row.
  int n = 0;
  for (int s = 0; s < stamps; ++s) {
    for (int t = 0; t < turbines; ++t) {
      text += ScadaStamp(s) + "," + row(s, t, n++) + "\r\n";
    }
  }
  return text;
}

// A prepared file whose date and time settings are already detected, as the tests of the turbine
// column and of the rows need them. The check is an EXPECT because the fatal ASSERT macros return
// from the function and cannot be used in a constructor.
struct SScadaDetectedFile : SPreparedFile {
  SScadaDetectedFile(CTestFolder& folder, const std::string& text, const std::string& name = {})
      : SPreparedFile(folder, text, name) {
    EXPECT_TRUE(file->DetectDateTimeParameters(settings, true));
  }
};

// ---- The turbine column --------------------------------------------------------------

TEST(ScadaDetection, OnlyIncreasingStampsAreNoScadaFile) {
  CTestFolder folder;
  // One row per stamp: the time advances on every row, so no text can change while the time stays.
  SScadaDetectedFile f(folder, "ScadaStamp,WS,WD\r\n" + ScadaRows(200, 1, [](int s, int, int) {
                            return std::to_string(s % 17) + ".5," + std::to_string(s % 360);
                          }));
  EXPECT_FALSE(f.file->DetectSCADAUniqueIdColumn(f.settings));
  EXPECT_TRUE(folder.GetReceiver()->HasLogLine(
      "Time steps were monotonically increasing or decreasing when looking for SCADA unique identifier column"));
  EXPECT_EQ(f.settings.m_iScadaUniqueIdColumn.value, -1);
}

TEST(ScadaDetection, TwoTurbinesAtTheSameStamps) {
  // Power differs from row to row just as the turbine name does, so both columns change under
  // every stamp, and still column 1 must be the one found.
  const std::string text = "ScadaStamp,Turbine,Power\r\n" + ScadaRows(200, 2, [](int, int t, int n) {
                             return "WTG0" + std::to_string(t + 1) + "," + std::to_string(n * 7 % 1500);
                           });
  CTestFolder folder;
  SScadaDetectedFile f(folder, text);
  ASSERT_TRUE(f.file->DetectSCADAUniqueIdColumn(f.settings));
  EXPECT_EQ(f.settings.m_iScadaUniqueIdColumn.value, 1);
  EXPECT_EQ(f.settings.m_iScadaUniqueIdColumn.how_value_zid_set, EHowValueZidSet::DETECTED);
  EXPECT_TRUE(folder.GetReceiver()->HasStatus("Checking for SCADA file format..."));

  // A column the user fixed is never looked for again.
  SScadaDetectedFile fixed(folder, text);
  // Column 2 is Power and not the column 1 detected above, so a search that ran in spite of the
  // user's choice would show in the value.
  fixed.settings.m_iScadaUniqueIdColumn.Set(2, EHowValueZidSet::BY_USER);
  EXPECT_FALSE(fixed.file->DetectSCADAUniqueIdColumn(fixed.settings));
  EXPECT_EQ(fixed.settings.m_iScadaUniqueIdColumn.value, 2);
}

TEST(ScadaDetection, AColumnOfSeparatePeriodsIsRejected) {
  // Twenty turbines; the first column after the stamp changes every 10
  // stamps and looks like a turbine column by its count of texts, but its
  // texts never report at the same time.
  CTestFolder folder;
  // The 300 stamps in blocks of 10 give the 30 texts Q0 to Q29, close in number to the 20
  // turbines. Each block text fills 10 * 20 = 200 rows in a row and then never returns.
  SScadaDetectedFile f(folder, "ScadaStamp,Block,Turbine,Power\r\n" + ScadaRows(300, 20, [](int s, int t, int) {
                            return "Q" + std::to_string(s / 10) + ",WTG" + std::to_string(t + 1) + ",5.0";
                          }));
  ASSERT_TRUE(f.file->DetectSCADAUniqueIdColumn(f.settings));
  EXPECT_EQ(f.settings.m_iScadaUniqueIdColumn.value, 2);
}

// Three rows per stamp and values that never repeat: nothing that names a
// turbine. Scans that end at their first choice leave candidates that no
// rule settles.
std::string RepeatedStampsWithoutTurbines() {
  // In each stamp a column changes twice without advance and once with a step, so as a candidate
  // its repeat share is near 1/3: too low to be dropped at more than 0.5, too high for the rule
  // below 0.1. All three columns behave alike, so none stands out.
  return "ScadaStamp,A,B,C\r\n" + ScadaRows(1000, 3, [](int, int, int n) {
           return std::to_string(n) + ".1," + std::to_string(n) + ".2," + std::to_string(n) + ".3";
         });
}

TEST(ScadaDetection, WithoutScadaInTheNameNoIntensiveScan) {
  CTestFolder folder;
  SScadaDetectedFile f(folder, RepeatedStampsWithoutTurbines(), "mast.csv");
  f.file->SetScadaScanLines(0);
  EXPECT_FALSE(f.file->DetectSCADAUniqueIdColumn(f.settings));
  EXPECT_TRUE(folder.GetReceiver()->HasLogLine("Omitted intensive checking when looking for SCADA unique identifier "
                                               "column because filename did not contain 'scada'."));
  EXPECT_FALSE(folder.GetReceiver()->FindException("WARNING_IMPORT_SCADA_UNIQUE_ID_COLUMN_NOT_FOUND"));
}

TEST(ScadaDetection, AScadaNamedFileWithoutTurbineColumnIsAnOrdinaryFile) {
  CTestFolder folder;
  // The same text as in the test before; only the file name differs, and with it the outcome
  // changes from a log line to a warning.
  SScadaDetectedFile f(folder, RepeatedStampsWithoutTurbines(), "Farm_SCADA_2021.csv");
  f.file->SetScadaScanLines(0);
  EXPECT_FALSE(f.file->DetectSCADAUniqueIdColumn(f.settings));
  const auto warning = folder.GetReceiver()->FindException("WARNING_IMPORT_SCADA_UNIQUE_ID_COLUMN_NOT_FOUND");
  ASSERT_TRUE(warning);
  // rfind from position 0 can match only at the very start, so this compares the beginning of the
  // message and leaves the rest open.
  EXPECT_EQ(warning->GetDetail().rfind("Failed to find a SCADA unique ID column after checking ", 0), 0u);
  // Its rows are read as those of any other file.
  CRawDataContainer container;
  ASSERT_TRUE(f.file->ReadDataRows(f.settings, container));
  EXPECT_EQ(container.GetSections().size(), 1u);
  // 1000 stamps with 3 rows each: the repeated stamps are all kept, in one section.
  EXPECT_EQ(container.GetLastSection()->m_aTimeStamps.size(), 3000u);
}

// ---- Reading per turbine --------------------------------------------------------------

TEST(ScadaRows, OneSectionPerTurbine) {
  std::string text = "Farm 12\r\nDate,Time,Turbine,Power\r\n";
  for (int day = 1; day <= 6; ++day) {
    // WTG02 comes first in the file, so sections in order of appearance differ from sections
    // sorted by name.
    for (const std::string turbine : {"WTG02", "WTG01"}) {
      std::string time = "00:00";
      std::string date = "2021-03-" + Two(day);
      // The date alone is readable and stands for midnight of day 3, exactly one daily step after
      // this turbine's row of day 2, which is what the reader demands before it keeps such a row.
      if (day == 3 && turbine == "WTG02") {
        time = "--:--";  // continues its turbine's days: kept
      }
      if (day == 4 && turbine == "WTG01") {
        time = "--:--";
        date = "2021-03-28";  // does not: left out
      }
      text += date + "," + time + "," + turbine + "," + std::to_string(day * 10 + (turbine == "WTG01" ? 1 : 2)) +
              "\r\n";
    }
    if (day == 2) {
      // Two fields only, so index 2 of the turbine column lies past the end and the row is counted
      // as one without a turbine.
      text += "2021-03-02,00:00\r\n";   // no turbine
      text += "maintenance note\r\n";  // no row at all
    }
  }
  CTestFolder folder;
  SScadaDetectedFile f(folder, text);
  f.settings.m_iScadaUniqueIdColumn.Set(2, EHowValueZidSet::BY_USER);
  CRawDataContainer container;
  // The SCADA reader refuses any mode but READ and READ_AMBIGUOUS, so this must be set before
  // reading.
  container.SetTimeContextMode(ETimeContextMode::READ);
  // Called through the general ReadDataRows, so the two sections also show that a set turbine
  // column leads to the reading per turbine.
  ASSERT_TRUE(f.file->ReadDataRows(f.settings, container));
  ASSERT_EQ(container.GetSections().size(), 2u);
  const SFileTimeSeriesSection& first = *container.GetSections()[0];
  const SFileTimeSeriesSection& second = *container.GetSections()[1];
  EXPECT_EQ(first.m_columnData.m_sName, "WTG02");
  EXPECT_EQ(second.m_columnData.m_sName, "WTG01");
  for (const SFileTimeSeriesSection* section : {&first, &second}) {
    EXPECT_EQ(section->m_asHeaderLines, (std::vector<std::string>{"Farm 12"}));
    EXPECT_EQ(section->m_columnData.m_mapColumns.at(3).m_asHeaderTexts, (std::vector<std::string>{"Power"}));
  }
  // The values are day * 10 plus 2 for WTG02 and plus 1 for WTG01. 32 is present because the row
  // of day 3 was kept; 41 is missing below because the row dated the 28th was left out.
  EXPECT_EQ(*first.m_columnData.m_mapColumns.at(3).m_pValues, (std::vector<float>{12, 22, 32, 42, 52, 62}));
  EXPECT_EQ(*second.m_columnData.m_mapColumns.at(3).m_pValues, (std::vector<float>{11, 21, 31, 51, 61}));
  EXPECT_EQ(first.m_aTimeStamps[2].m_iTicks, date_time_functions::ParseISO8601DateTime("2021-03-03T00:00").GetTicks());
  // With day 4 left out, the stamp at index 3 is day 5 and its step reaches back to day 3. Steps
  // are in microseconds, 86'400'000'000 to a day, while ticks are 100 ns.
  EXPECT_EQ(second.m_aTimeStamps[3].m_iStep, 2 * 86'400'000'000);

  // The short row and the row dated the 28th are counted apart. The maintenance note is in neither
  // count, since it does not look like data and is only logged.
  EXPECT_EQ(f.file->GetRowsWithoutIdentifier(), 1u);
  EXPECT_EQ(f.file->GetRowsWithoutTimeStamp(), 1u);
  EXPECT_TRUE(folder.GetReceiver()->FindException("WARNING_IMPORT_SCADA_ROWS_WITHOUT_TURBINE_ID_SKIPPED"));
  EXPECT_TRUE(folder.GetReceiver()->HasLogLine("Failed to read this line during SCADA import: maintenance note"));
  EXPECT_TRUE(folder.GetReceiver()->HasStatus("Finished parsing SCADA file"));
}

TEST(ScadaRows, ManyTurbinesInTheOrderTheyAppear) {
  CTestFolder folder;
  // The names count down from T59 to T0, so neither sorting by name nor the order of a hash map
  // would pass. The 20 * 60 = 1200 rows stay below the 10'000 lines after which the reader tests
  // the series for plausibility.
  SScadaDetectedFile f(folder, "ScadaStamp,Turbine,Power\r\n" + ScadaRows(20, 60, [](int, int t, int n) {
                            return "T" + std::to_string(59 - t) + "," + std::to_string(n % 100);
                          }));
  f.settings.m_iScadaUniqueIdColumn.Set(1, EHowValueZidSet::BY_USER);
  CRawDataContainer container;
  container.SetTimeContextMode(ETimeContextMode::READ);
  ASSERT_TRUE(f.file->ReadSCADADataRows(f.settings, container));
  ASSERT_EQ(container.GetSections().size(), 60u);
  for (std::size_t i = 0; i < 60; ++i) {
    EXPECT_EQ(container.GetSections()[i]->m_columnData.m_sName, "T" + std::to_string(59 - i));
    EXPECT_EQ(container.GetSections()[i]->m_aTimeStamps.size(), 20u);
  }
}

TEST(ScadaRows, PrescribedDatesAreNoScadaRows) {
  CTestFolder folder;
  SScadaDetectedFile f(folder, "ScadaStamp,Turbine,Power\r\n" + ScadaRows(5, 2, [](int, int t, int n) {
                            return "T" + std::to_string(t) + "," + std::to_string(n);
                          }));
  // The turbine column is set so that the refusal comes from the time mode; without a column the
  // reader returns false earlier and logs nothing.
  f.settings.m_iScadaUniqueIdColumn.Set(1, EHowValueZidSet::BY_USER);
  CRawDataContainer container;
  container.SetTimeContextMode(ETimeContextMode::PRESCRIBED);
  EXPECT_FALSE(f.file->ReadSCADADataRows(f.settings, container));
  EXPECT_TRUE(folder.GetReceiver()->HasLogLine("Quit scada import because the settings had prescribed dates."));
}

}  // namespace
