/*
 * Drives the preparation of sections, mostly through a container's PrepareRawData and in places by
 * direct calls, and checks the columns, calibrations, log lines and exceptions that come out.
 * SPreparation ties the formats and the container to a test folder's receiver, where the messages
 * are collected for inspection. FillNumeric supplies the plain case, one column on ten-minute
 * stamps, which tests then disturb. The last three tests turn to the time zone in a file name, the
 * time grid and the serialized layout of stamps and file records.
 */
#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/vector.hpp>
#include "engine/foundation/archives/archive_text.h"
#include <sstream>

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/import/file_import_format.h"
#include "engine/io/import/import_test_files.h"
#include "engine/vocabulary/import/imported_file_info.h"
#include "engine/io/import/sections/raw_data_container.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/segments/smart_segment.h"

namespace {

using namespace aeolyx_engine_lib;

// The day count is widened before the multiplication, as the product does not fit 32 bits.
const std::int64_t kStart = std::int64_t{date_time_functions::DaysFromCivil(2020, 1, 1)} * kTicksPerDay;

// Ten-minute stamps with one speed column of the given values.
void FillNumeric(SFileTimeSeriesSection& section, std::size_t count, float value = 5.0f) {
  SColumnDataAndMetaData& column = section.m_columnData.m_mapColumns[0];
  column.m_sColumnID = "WS80";
  for (std::size_t i = 0; i < count; ++i) {
    section.AddTimeStamp(kStart + static_cast<std::int64_t>(i) * kTicksPerTenMinutes);
    column.GetValuesToEdit().push_back(value);
  }
}

// The folder is the first member, so it is destroyed last, after the formats and the container
// that were given its receiver. The file path names no zone, so none is detected from it.
struct SPreparation {
  SPreparation() {
    formats.Initialize(folder.GetReceiver());
    container.SetCallbackReceiver(folder.GetReceiver());
    settings.m_sFilePath = "/data/mast.csv";
  }
  testing_support::CTestFolder folder;
  CImportFileFormatHandler formats;
  CRawDataContainer container;
  CTextFileReadSettings settings;
};

TEST(SectionPreparation, EmptyAndInvalidContainers) {
  SPreparation run;
  EXPECT_FALSE(run.container.PrepareRawData(run.formats, run.settings));
  EXPECT_TRUE(run.folder.GetReceiver()->HasStatus("Converting data from 0 time series into datasets..."));

  // In contrast to the empty container, which returns false, a section with a text row but no time
  // stamp makes the call throw.
  SFileTimeSeriesSection* section = run.container.AddSection({false}, 4, true);
  section->m_aasDataRowTexts.push_back({"1"});
  try {
    run.container.PrepareRawData(run.formats, run.settings);
    // Without this line a call that does not throw would pass unnoticed.
    FAIL() << "an invalid container was prepared";
  } catch (const callbacks::general_exception& error) {
    EXPECT_STREQ(error.what(), "ERROR_IMPORT_RAWDATA_CONTAINER_INVALID");
  }
}

TEST(SectionPreparation, SectionsThatFailAreDroppedAndLogged) {
  // The failure is run with a named and an unnamed section, since the log names the first and
  // numbers the second. Numbers count from 1, so index 1 is number 2.
  for (const std::string name : {"B", ""}) {
    SPreparation run;
    for (int i = 0; i < 3; ++i) {
      SFileTimeSeriesSection* section = run.container.AddSection({false}, 10, i != 1);
      if (i == 1) {
        section->SetSectionName(name);
        // Words, not numbers: the rows stay text and cannot be prepared.
        for (int row = 0; row < 10; ++row) {
          section->AddTimeStamp(kStart + row * kTicksPerTenMinutes);
          section->m_aasDataRowTexts.push_back({"calm", "north wind"});
        }
        // The rows are pushed straight into the section, so the width is set by hand.
        section->m_nMaximumCellCount = 2;
      } else {
        section->m_columnData.m_mapColumns.clear();
        FillNumeric(*section, 10);
      }
    }
    // One failing section does not fail the whole call; the two numeric ones remain.
    ASSERT_TRUE(run.container.PrepareRawData(run.formats, run.settings));
    EXPECT_EQ(run.container.GetSections().size(), 2u);
    const auto& receiver = *run.folder.GetReceiver();
    if (name.empty()) {
      EXPECT_TRUE(receiver.HasLogLine("Preparing data for time series number 2"));
      EXPECT_TRUE(receiver.HasLogLine("Failed to prepare raw data for time series number 2"));
    } else {
      EXPECT_TRUE(receiver.HasLogLine("Preparing data for `B` time series"));
      EXPECT_TRUE(receiver.HasLogLine("Failed to prepare raw data for `B` time series"));
    }
  }
}

TEST(SectionPreparation, NumericTextRowsBecomeColumns) {
  SPreparation run;
  run.container.SetNumberStyle(shared_constants::ENumberStyle::WESTERN);
  // The column flagged true, here the stamp, is left out of the data, so Speed becomes column 0
  // and Reading column 1.
  SFileTimeSeriesSection* section = run.container.AddSection({true, false, false}, 6, false);
  run.container.AddHeaderRowTexts({"Stamp", "Speed", "Reading"});
  for (int row = 0; row < 6; ++row) {
    section->AddTimeStamp(kStart + row * kTicksPerTenMinutes);
    // Row 3 gives 3.5 in column 0, and the empty reading of row 2 must come out as MissingValue.
    run.container.AddDataRowTexts({"x", std::to_string(row) + ".5", row == 2 ? "" : "270"});
  }
  const bool prepared = run.container.PrepareRawData(run.formats, run.settings);
  ASSERT_TRUE(prepared);
  const auto& columns = section->m_columnData.m_mapColumns;
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_EQ(columns.at(0).m_asHeaderTexts, (std::vector<std::string>{"Speed"}));
  EXPECT_EQ((*columns.at(0).m_pValues)[3], 3.5f);
  EXPECT_EQ((*columns.at(1).m_pValues)[2], MissingValue);
  EXPECT_TRUE(section->m_aasDataRowTexts.empty());
  EXPECT_EQ(columns.at(0).m_nStatisticSubtype, 1);
  EXPECT_EQ(columns.at(0).m_nMeasurementType, 3);  // typed by its label
  EXPECT_EQ(columns.at(1).m_nMeasurementType, 2);  // untyped columns are OTHER
}

// The column has a single event and no sequence, so the repaired event is dated at the first
// stamp.
TEST(SectionPreparation, ZeroCalibrationScalesAreRepairedAndReported) {
  SPreparation run;
  SFileTimeSeriesSection* section = run.container.AddSection({false}, 10, true);
  section->m_columnData.m_mapColumns.clear();
  FillNumeric(*section, 10);
  section->m_columnData.m_mapColumns[0].m_calibrationEvent.m_fScale = 0.0f;
  ASSERT_TRUE(run.container.PrepareRawData(run.formats, run.settings));
  const SColumnDataAndMetaData& column = section->m_columnData.m_mapColumns.at(0);
  ASSERT_EQ(column.m_calibrationSequence.GetEvents().size(), 1u);
  EXPECT_EQ(column.m_calibrationSequence.GetEvents().begin()->first, kStart);
  EXPECT_EQ(column.m_calibrationSequence.GetEvents().begin()->second.m_fScale, 1.0f);
  const auto warning = run.folder.GetReceiver()->FindException("WARNING_ENCOUNTERED_ZERO_CALIBRATION_SCALE_FACTOR");
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->GetDetail(), "WS80");
}

// The first event, a day early, moves to the start; the second differs and stays 50 minutes in;
// the third, at 60 minutes, is equal and disappears, which leaves two. No scale is 0, so the empty
// receiver is not used.
TEST(SectionPreparation, CalibrationDatesWithoutZoneKeepTheSectionsZone) {
  SFileTimeSeriesSection section;
  FillNumeric(section, 20);
  section.m_columnData.m_oiUTCOffsetMinutes = 120;
  CEventSequence<CCalibrationEvent>& sequence = section.m_columnData.m_mapColumns[0].m_calibrationSequence;
  CCalibrationEvent first;
  CCalibrationEvent second;
  second.m_fScale = 2.0f;
  sequence.GetEvents().emplace(kStart - kTicksPerDay, first);
  sequence.GetEvents().emplace(kStart + 5 * kTicksPerTenMinutes, second);
  sequence.GetEvents().emplace(kStart + 6 * kTicksPerTenMinutes, second);  // equal to the one in effect
  section.ApplyCalibrationEvents({});
  // The reference taken before the call still holds, because the rebuilt sequence is moved into
  // the same object.
  const auto& events = sequence.GetEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events.begin()->first, kStart);
  EXPECT_EQ(std::next(events.begin())->first, kStart + 5 * kTicksPerTenMinutes);
  EXPECT_EQ(sequence.GetTimeZone(), 120);
}

// UTC+2 gives 2 * 60 = 120 minutes and -05:30 gives -(5 * 60 + 30) = -330. A bare UTC means 0,
// while the lower-case utc+2 satisfies neither the pattern nor the plain search.
TEST(SectionPreparation, TimeZoneFromTheFileName) {
  for (const auto& [name, expected] :
       {std::pair<std::string, std::optional<std::int32_t>>{"C:\\data\\Mast_UTC+2.csv", 120},
        {"/data/mast utc+2.csv", std::nullopt},
        {"MastUTC.csv", 0},
        {"Mast Time Zone -05:30.txt", -330},
        {"Mast.csv", std::nullopt}}) {
    CTextFileReadSettings settings;
    settings.m_sFilePath = name;
    DetectUtcOffsetFromFileName(settings);
    EXPECT_EQ(settings.m_timeSeriesConfig.m_timeZone.IsSet(), expected.has_value()) << name;
    if (expected) {
      EXPECT_EQ(settings.m_timeSeriesConfig.m_timeZone.value, expected) << name;
      EXPECT_EQ(settings.m_timeSeriesConfig.m_timeZone.how_value_zid_set, EHowValueZidSet::DETECTED);
    }
  }
}

// Steps are in microseconds, so 600'000'000 are ten minutes. The second section has no stamps, and
// its number of steps comes from the 7 values in its column.
TEST(SectionPreparation, TimeGridNamesTheSectionsZone) {
  SFileTimeSeriesSection section;
  FillNumeric(section, 12);
  section.m_columnData.m_oiUTCOffsetMinutes = -300;
  const CSmartSegment grid = section.GetTimeGrid();
  EXPECT_EQ(grid.GetTimeStep(), 600'000'000);
  EXPECT_EQ(grid.GetReferenceDate().GetTicks(), kStart);
  EXPECT_EQ(grid.GetReferenceDate().m_oiUTCOffsetMinutes, -300);

  SFileTimeSeriesSection prescribed;
  prescribed.m_columnData.m_mapColumns[0].GetValuesToEdit().assign(7, 1.0f);
  prescribed.SetTimeContext(CTimeContext(SDateTime::FromTicks(kStart), 3'600'000'000));
  EXPECT_EQ(prescribed.GetTimeGrid().GetNumberOfTimeSteps(), 7);
}

TEST(SectionPreparation, SavedTimeStampsAndImportedFiles) {
  std::ostringstream bytes;
  {
    cereal::BinaryOutputArchive out(bytes);
    SaveTimeStampEntries(out, {{100, 0}, {-5, -7}});
  }
  const std::string saved = bytes.str();
  // A count of 8 bytes precedes two entries of two 8-byte numbers each: 8 + 32 = 40 bytes. The
  // checks on single bytes expect the low byte first.
  ASSERT_EQ(saved.size(), 8u + 4 * 8u);
  EXPECT_EQ(saved[0], 2);
  EXPECT_EQ(saved[8], 100);
  std::istringstream in(saved);
  cereal::BinaryInputArchive archive(in);
  std::vector<STimeStampEntry> loaded;
  LoadTimeStampEntries(archive, loaded);
  EXPECT_EQ(loaded, (std::vector<STimeStampEntry>{{100, 0}, {-5, -7}}));

  std::ostringstream xml;
  {
    // Indentation is off so that the text can be matched as one string. The archive finishes the
    // document when it is destroyed, so the block must close before xml is read.
    cereal::XMLOutputArchive out(xml, cereal::XMLOutputArchive::Options(17, false));
    out(cereal::make_nvp("files", std::vector<CImportedFileInfo>{{"mast.csv", true, 52560}}));
  }
  EXPECT_NE(xml.str().find("<files size=\"dynamic\"><value0><file_name>mast.csv</file_name><success>true</success>"
                           "<time_steps>52560</time_steps></value0></files>"),
            std::string::npos)
      << xml.str();
}

}  // namespace
