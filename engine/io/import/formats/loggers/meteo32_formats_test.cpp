// Ammonit Meteo-32 raw row files with their companion and processed
// files: the join, the "T" line, label prefixes and calibrations.

#include "engine/io/import/formats/loggers/meteo32_formats.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/io/import/import_test_files.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/import/timed_scan_results.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "platform/file_size_limit_test_helper.h"

namespace {

using namespace aeolyx_engine_lib;
using testing_support::CTestFolder;

// The row file: "10*60" is the step, 600 seconds in the test of the "T" line, and each of the two
// rows has three values to match the three labels in kInfo.
constexpr const char* kRows = "T 03/14/07 10:00:00 10*60\n512 1800 2300\n520 1810 2310\n";
// Labels come first and calibrations second here; the joined file is expected to hold them the
// other way round, so that the labels stand directly above the rows.
constexpr const char* kInfo = "s1a d1a t1a\ns1_slope=458 s1_offset=20 d1_slope=0 t1_offset=-40\n";

TEST(Meteo32Raw, JoinsTheRowFileAndItsCompanion) {
  CTestFolder folder;
  const std::string rows = folder.Write(kRows, "SITE01.ROW");
  CFileTypeTextMeteo32Raw format;
  CTextFileReadSettings settings;
  settings.m_sFilePath = rows;
  EXPECT_EQ(format.ConvertFile(true, settings), EConversionResult::NOTHING_TO_CONVERT);  // no companion
  folder.Write(kInfo, "SITE01.rowinfo");
  EXPECT_EQ(format.ConvertFile(true, settings), EConversionResult::CONVERTS);
  // From here on settings.m_sFilePath names the joined file, which is why the untouched row file
  // is read through the separate variable rows.
  ASSERT_EQ(format.ConvertFile(false, settings), EConversionResult::CONVERTED);
  EXPECT_EQ(testing_support::ReadFileBytes(settings.m_sFilePath),
            "T 03/14/07 10:00:00 10*60\ns1_slope=458 s1_offset=20 d1_slope=0 t1_offset=-40\n"
            "s1a d1a t1a\n512 1800 2300\n520 1810 2310\n");
  EXPECT_EQ(std::filesystem::path(settings.m_sFilePath).filename(), "SITE01.rowcombined");
  EXPECT_EQ(settings.m_sOriginalFilePath, rows);
  EXPECT_EQ(settings.m_eFileType.value, 0);
  EXPECT_EQ(testing_support::ReadFileBytes(rows), kRows);

  // The joined file's labels follow its two header lines.
  const auto joined = std::make_unique<CMemoryMappedImportFile>(settings.m_sFilePath, false, folder.GetReceiver());
  CTimedScanResults scan;
  // Must be the same format object that converted, since it keeps the number of header lines it
  // wrote.
  ASSERT_TRUE(format.LocateHeaderLines(*joined, settings, scan));
  std::string line;
  joined->MoveToLineAt(joined->GetLabelLine());
  joined->ReadLine(line);
  EXPECT_EQ(line, "s1a d1a t1a");

  // A fresh settings object and a fresh format keep the earlier conversion out of the failure
  // case.
  CTextFileReadSettings unwritable;
  unwritable.m_sFilePath = rows;
  CFileTypeTextMeteo32Raw other;
  EConversionResult result = EConversionResult::CONVERTED;
  {
    // Sixteen bytes are fewer than the "T" line alone, so the joined file cannot be written whole.
    // The enclosing block ends the limit before the expectations run.
    const platform::testing::CFileSizeLimit limit(16);
    result = other.ConvertFile(false, unwritable);
  }
  EXPECT_EQ(static_cast<std::int32_t>(result), 6);
  // After a failed write the settings must still name the row file, not a partial result.
  EXPECT_EQ(unwritable.m_sFilePath, rows);
}

TEST(Meteo32Raw, TLineGivesStartAndStep) {
  CTestFolder folder;
  CFileTypeTextMeteo32Raw format;
  CTextFileReadSettings settings;
  ASSERT_TRUE(format.IsFileTypeByHeader(*folder.Open(kRows), settings));
  const CTimeSeriesConfigParameters& config = settings.m_timeSeriesConfig;
  // The month comes first: 03/14/07 is 14 March 2007.
  EXPECT_EQ(date_time_functions::FormatISO8601DateTime(SDateTime(std::nullopt, config.m_startTime.value)),
            "2007-03-14T10:00");
  EXPECT_EQ(config.m_timeStep.value, 600 * kMicrosecondsPerSecond);
  EXPECT_EQ(config.m_timeStep.how_value_zid_set, EHowValueZidSet::DETECTED);
  EXPECT_FALSE(settings.m_bAmbiguousDates);
  // Each variant breaks one demand on the first line: a capital T, a two-digit year, something
  // after the T, and any content at all.
  for (const char* other : {"t 03/14/07 10:00:00 10*60\n1\n", "T 03/14/2007 10:00:00 10*60\n1\n", "T\n", ""}) {
    EXPECT_FALSE(format.IsFileTypeByHeader(*folder.Open(other), settings)) << other;
  }
}

TEST(Meteo32Raw, ColumnsFromTheirPrefixesAndCalibrations) {
  SFileTimeSeriesSection section;
  // The first line is the "T" line and the second carries the calibrations; "x=y" names no sensor
  // and must not disturb the others.
  section.m_asHeaderLines = {"T 03/14/07 10:00:00 10*60", "s1_slope=458 s1_offset=20 d1_slope=0 t1_offset=-40 x=y"};
  // The last label, a bare "s", has neither a sensor number nor a statistic letter and serves as
  // the one that is not understood.
  const char* labels[] = {"s1a", "s1s", "d1a", "s2x", "p1a", "t1a", "s"};
  for (std::size_t i = 0; i < std::size(labels); ++i) {
    section.m_columnData.m_mapColumns[i].m_asHeaderTexts = {labels[i]};
  }
  CFileTypeTextMeteo32Raw format;
  format.ProcessColumnMetadata({}, section);
  struct SExpected {
    EMeasurementType type;
    EMeasurementSubtype subtype;
    EUnit unit;
    std::int32_t family;
    float scale;
    float offset;
  };
  // A speed slope of 458 becomes 0.0458 and its offset of 20 becomes 0.2, while the temperature
  // offset of -40 stays as it is. The slope of 0 for d1 leaves the scale at 1, as does a missing
  // slope. Labels of one sensor share a family, so s1a and s1s are both 1 and d1a starts 2.
  const SExpected expected[] = {
      {EMeasurementType::HWS, EMeasurementSubtype::MEAN, EUnit::METRES_PER_SECOND, 1, 0.0458f, 0.2f},
      {EMeasurementType::HWS, EMeasurementSubtype::SD, EUnit::METRES_PER_SECOND, 1, 0.0458f, 0.2f},
      {EMeasurementType::WD, EMeasurementSubtype::MEAN, EUnit::DEGREES, 2, 1.0f, 0.0f},
      {EMeasurementType::HWS, EMeasurementSubtype::MAX, EUnit::METRES_PER_SECOND, 3, 1.0f, 0.0f},
      {EMeasurementType::RAINFALL, EMeasurementSubtype::MEAN, EUnit::MILLIMETRES_PER_HOUR, 4, 1.0f, 0.0f},
      {EMeasurementType::TMP, EMeasurementSubtype::MEAN, EUnit::DEGREES_CELSIUS, 5, 1.0f, -40.0f},
  };
  // Runs over the six expectations only; the seventh label is checked after the loop, where its
  // column must have stayed without an ID.
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const SColumnDataAndMetaData& column = section.m_columnData.m_mapColumns[i];
    EXPECT_EQ(column.m_sColumnID, labels[i]);
    EXPECT_EQ(column.m_nMeasurementType, ToCode(expected[i].type)) << labels[i];
    EXPECT_EQ(column.m_nStatisticSubtype, ToCode(expected[i].subtype)) << labels[i];
    EXPECT_EQ(column.m_nUnits, ToCode(expected[i].unit)) << labels[i];
    EXPECT_EQ(column.m_nFamily, expected[i].family) << labels[i];
    EXPECT_FLOAT_EQ(column.m_calibrationEvent.m_fScale, expected[i].scale) << labels[i];
    EXPECT_FLOAT_EQ(column.m_calibrationEvent.m_fOffset, expected[i].offset) << labels[i];
  }
  EXPECT_TRUE(section.m_columnData.m_mapColumns[6].m_sColumnID.empty());
}

TEST(Meteo32Processed, RecognisedByItsLabels) {
  CTestFolder folder;
  CFileTypeTextMeteo32Processed format;
  CTextFileReadSettings settings;
  const std::string units = "- - m/s m/s m/s m/s m/s m/s deg\n2007-03-14 10:00 5.1 5.0 4.9 0.5 0.5 0.4 180\n";
  EXPECT_TRUE(format.IsFileTypeByHeader(*folder.Open("x\ndate time s1a s2a s3a s1s s2s s3s d1a\n" + units), settings));
  // Still six speed labels, but two means and four deviations: each kind has to reach its own
  // count, the total is not enough.
  EXPECT_FALSE(format.IsFileTypeByHeader(*folder.Open("x\ndate time s1a s2a s1s s2s s3s s4s d1a\n" + units), settings));
  EXPECT_FALSE(format.IsFileTypeByHeader(
      *folder.Open("T 03/14/07 10:00:00 10*60\ndate time s1a s2a s3a s1s s2s s3s d1a\n" + units), settings));

  CTimedScanResults scan;
  const auto file = folder.Open("x\ndate time s1a s2a s3a s1s s2s s3s d1a\n" + units);
  ASSERT_TRUE(format.LocateHeaderLines(*file, settings, scan));
  std::string line;
  // The data must start below the units line, so the first line read is the one with the date.
  file->MoveToLineAt(file->GetDataStart());
  file->ReadLine(line);
  EXPECT_EQ(line, "2007-03-14 10:00 5.1 5.0 4.9 0.5 0.5 0.4 180");
  EXPECT_FALSE(format.LocateHeaderLines(*folder.Open("a\nb\nc\n"), settings, scan));
}

}  // namespace
