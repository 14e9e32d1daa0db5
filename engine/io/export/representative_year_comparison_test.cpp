/*
 * Checks the comparison unit from generation to exported text, against a synthetic mast whose
 * figures the tests work out again themselves. FillCycles makes repeatable series, MeanWhere
 * recomputes means straight from a frame, and the fixture holds the source workbook and a
 * temporary folder. The first test generates a year, compares its statistics with both frames and
 * reads the exported table back, while the other two cover a source without a workbook and a
 * dataset ID that leads nowhere.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/analysis/statistics/gapfill/vizadiva_representative_year_comparison.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/views/data_column_spy.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

namespace fs = std::filesystem;
using testing::AddColumn;
using testing::SetGrid;

// 52560 is 365 days of 144 steps. As 2020 has a leap day, the last step falls on 30 December 2021.
constexpr std::size_t kTenMinuteSteps = 3 * 52560;  // 2019 to 2021

// Fills the column with a seasonal and a daily cycle around the mean, plus
// noise.
void FillCycles(CDataColumn& column, float mean, float season, float day, float noise, std::uint32_t seed,
                std::int64_t stepsPerDay) {
  std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
  for (std::size_t t = 0; t < values.size(); ++t) {
    // Unsigned arithmetic wraps at 32 bits, so the same starting seed gives the same series on
    // every run.
    seed = seed * 1664525u + 1013904223u;
    // The shift leaves 24 bits, which a float holds exactly. Dividing by 2^24 and subtracting 0.5
    // gives -0.5 up to just below 0.5, so noise 3 moves a value by at most 1.5.
    const float u = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
    // The remainder restarts the cycle each day: with 144 steps per day, step 147 has phase 3/144.
    const float dayPhase = static_cast<float>(static_cast<std::int64_t>(t) % stepsPerDay) / static_cast<float>(stepsPerDay);
    // The yearly phase runs on from the first step without wrapping. For a series starting on 1
    // January the sine peaks after about 91 days, in early April.
    const float yearPhase = static_cast<float>(t) / (365.25f * static_cast<float>(stepsPerDay));
    values[t] = mean + season * std::sin(6.2831853f * yearPhase) + day * std::sin(6.2831853f * dayPhase) + noise * u;
  }
}

// The mean of the values at the steps where `select` holds, missing ones
// left out.
template <typename TSelect>
double MeanWhere(const CDataFrame& frame, const std::string& id, TSelect select) {
  // The ID must name a column of the frame, since the lookup's result is dereferenced at once.
  const std::vector<float>& values = frame.FindColumnByID(id)->GetValues();
  double sum = 0.0;
  std::size_t count = 0;
  for (std::size_t t = 0; t < values.size(); ++t) {
    const SDateTimeFields fields =
        date_time_functions::BreakDownDateTime(date_time_functions::GetTimeStamp(frame, static_cast<std::int64_t>(t), 0));
    // A missing value is kept out of both the sum and the count, so gaps do not shift the mean.
    if (values[t] != MissingValue && select(fields)) {
      sum += values[t];
      ++count;
    }
  }
  // No matching step gives 0 instead of a division by zero.
  return count == 0 ? 0.0 : sum / static_cast<double>(count);
}

// A user's workbook with a three-year 10-minute mast: a speed, a
// temperature and three columns of a type without preferred decimals
// whose means need 2, 0 and 5 decimals.
class RepresentativeYearComparison : public ::testing::Test {
 protected:
  RepresentativeYearComparison() {
    // The process ID in the name keeps test processes running at the same time out of each other's
    // folder.
    m_folder = fs::temp_directory_path() / ("aeolyte_representative_year_" + std::to_string(::getpid()));
    fs::create_directories(m_folder);
    CDataset& mast = testing::AddDataset(m_workbook, "Mast", "2019-01-01T00:00:00Z", kTenMinuteSteps);
    // This pointer does not own the frame. It stays valid only while the dataset in m_workbook
    // keeps it.
    m_pSource = mast.m_pDataFrame.get();
    FillCycles(AddColumn(*m_pSource, "WS", 3, 1, 80.0f), 7.0f, 2.0f, 1.5f, 3.0f, 1, 144);
    FillCycles(AddColumn(*m_pSource, "TMP", 6, 1, 2.0f), 10.0f, 8.0f, 3.0f, 2.0f, 2, 144);
    FillCycles(AddColumn(*m_pSource, "P8", 17, 1, 80.0f), 8.3f, 1.0f, 0.5f, 0.4f, 3, 144);
    FillCycles(AddColumn(*m_pSource, "P1013", 17, 1, 80.0f), 1013.0f, 5.0f, 1.0f, 2.0f, 4, 144);
    FillCycles(AddColumn(*m_pSource, "P0", 17, 1, 80.0f), 0.004f, 0.0005f, 0.0002f, 0.0004f, 5, 144);
  }
  ~RepresentativeYearComparison() override { fs::remove_all(m_folder); }

  // Saves the fixture's workbook under the given name and returns the file's content, so two calls
  // can be compared to show whether anything in between changed it.
  std::string SavedWorkbook(const std::string& name) const {
    const std::string path = (m_folder / name).string();
    EXPECT_TRUE(SWorkbookSaver().SaveUncompressed(path, m_workbook, testing::TestProgramHeader()));
    return testing::ReadTextFile(path);
  }

  fs::path m_folder;
  CWorkbook m_workbook;
  CDataFrame* m_pSource = nullptr;
};

TEST_F(RepresentativeYearComparison, ComparesTheYearWithItsSourceAndExportsItWithoutTouchingTheWorkbook) {
  // Taken before the unit is constructed, so a change made by its constructor would show up as
  // well.
  const std::string before = SavedWorkbook("before.aeolyx");
  CVizadivaRepresentativeYearComparison unit(*m_pSource);
  EXPECT_EQ(unit.m_sDatasetID, "Mast");
  EXPECT_FALSE(unit.HasRepresentativeYear());
  // "Nowhere" exists in no frame, and the source's "WS" is not asked for, so four columns remain.
  unit.m_Settings.m_aidColumns = {"TMP", "Nowhere", "P8", "P1013", "P0"};
  unit.m_Settings.m_iYears = 1;
  ASSERT_EQ(unit.Generate(), 1);
  unit.m_bNeedsGeneration = false;  // as the owner does after a success
  EXPECT_TRUE(unit.HasRepresentativeYear());

  // A column that neither frame holds gets no record.
  EXPECT_EQ(unit.GetComparedColumnIDs(), (std::vector<std::string>{"TMP", "P8", "P1013", "P0"}));
  EXPECT_EQ(unit.FindComparison("Nowhere"), nullptr);
  // The unit's workbook has its own "Mast" dataset. This frame is the generated year, not
  // m_pSource.
  const CDataFrame& year = *unit.m_Workbook.FindDataset("Mast")->m_pDataFrame;
  EXPECT_EQ(year.GetNumberOfTimeSteps(), 8760);  // 2022 on the hourly grid asked for
  EXPECT_EQ(year.GetTimeStep(), kMicrosecondsPerHour);

  // Each side's figures from its own frame: overall, January, 3 o'clock.
  const SRepresentativeYearColumnComparison& temperature = *unit.FindComparison("TMP");
  const auto all = [](const SDateTimeFields&) { return true; };
  // tm_mon counts from 0, as m_aMonths does: index 0 is January and index 10 is November.
  const auto january = [](const SDateTimeFields& f) { return f.tm_mon == 0; };
  const auto three = [](const SDateTimeFields& f) { return f.tm_hour == 3; };
  EXPECT_NEAR(temperature.m_SourceStats.m_fMean, MeanWhere(*m_pSource, "TMP", all), 1e-3);
  EXPECT_NEAR(temperature.m_RepresentativeStats.m_fMean, MeanWhere(year, "TMP", all), 1e-3);
  EXPECT_EQ(temperature.m_RepresentativeStats.m_nCount, 8760u);
  EXPECT_NEAR(temperature.m_SourceMonthly.m_aMonths[0].m_fMean, MeanWhere(*m_pSource, "TMP", january), 1e-3);
  EXPECT_NEAR(temperature.m_RepresentativeMonthly.m_aMonths[0].m_fMean, MeanWhere(year, "TMP", january), 1e-3);
  EXPECT_NEAR(temperature.m_SourceDiurnal.m_aHours[3].m_fMean, MeanWhere(*m_pSource, "TMP", three), 1e-2);
  EXPECT_NEAR(temperature.m_RepresentativeDiurnal.m_aHours[3].m_fMean, MeanWhere(year, "TMP", three), 1e-3);
  // A winter month of a source whose seasonal cycle peaks in spring stays
  // colder than the year's mean on both sides.
  EXPECT_LT(temperature.m_RepresentativeMonthly.m_aMonths[10].m_fMean, temperature.m_RepresentativeStats.m_fMean);
  ASSERT_GT(temperature.m_SourceDistribution.GetNumberOfBins(), 0u);
  // With the same edges on both sides, the counts can be compared bin by bin.
  EXPECT_EQ(temperature.m_RepresentativeDistribution.m_afEdges, temperature.m_SourceDistribution.m_afEdges);
  std::uint64_t counted = 0;
  for (const std::uint64_t n : temperature.m_RepresentativeDistribution.m_anCounts) {
    counted += n;
  }
  // A generated value may lie beyond the source's edges, so the bins alone need not reach 8760.
  // Bins and outside count together must account for every hour.
  EXPECT_EQ(counted + temperature.m_RepresentativeDistribution.m_nOutside, 8760u);

  // Decimals: the type's preference, else three significant digits.
  const struct {
    const char* m_sID;
    std::int64_t m_iDecimals;
  } decimals[] = {{"P8", 2}, {"P1013", 0}, {"P0", 5}};
  // Means near 8.3, 1013 and 0.004 read 8.30, 1013 and 0.00400 at three significant digits.
  for (const auto& d : decimals) {
    EXPECT_EQ(unit.FindComparison(d.m_sID)->m_iDecimals, d.m_iDecimals) << d.m_sID;
  }

  // The exported table reads back as the year: a row per hour from
  // 1 January, the values at the year's display decimals.
  const std::string path = (m_folder / "year.txt").string();
  ASSERT_TRUE(unit.ExportToTextFile(path));
  const std::vector<std::string> lines = testing::SplitLines(testing::ReadTextFile(path));
  // Two lines precede the data: the exporter's error text, which may be empty, and the heading.
  ASSERT_EQ(lines.size(), 2u + 8760u);
  const std::vector<std::string> header = testing::SplitFields(lines[1], '\t');
  // Month, day and time, then the four columns that were found.
  ASSERT_EQ(header.size(), 3u + 4u);
  EXPECT_EQ(header[0], "Month");
  const std::vector<std::string> ids = year.GetColumnIDs();
  // The first row, one later that night, one in mid-June and the last, 31 December 23:00.
  for (const std::size_t row : {std::size_t{0}, std::size_t{3}, std::size_t{4000}, std::size_t{8759}}) {
    const std::vector<std::string> fields = testing::SplitFields(lines[2 + row], '\t');
    ASSERT_EQ(fields.size(), 3u + ids.size());
    const SDateTimeFields when =
        date_time_functions::BreakDownDateTime(date_time_functions::GetTimeStamp(year, static_cast<std::int64_t>(row), 0));
    EXPECT_EQ(std::stoi(fields[0]), when.tm_mon + 1);
    EXPECT_EQ(std::stoi(fields[1]), when.tm_mday);
    EXPECT_EQ(std::stoi(fields[2].substr(0, 2)), when.tm_hour);
    for (std::size_t c = 0; c < ids.size(); ++c) {
      const CDataColumn& column = *year.FindColumnByID(ids[c]);
      // Half a unit of the last written decimal, 0.005 for two decimals, plus a little for
      // floating-point error.
      const double tolerance = 0.5 * std::pow(10.0, -CDataColumnSpy(&column).GetDisplayDecimalPlaces()) + 1e-6;
      EXPECT_NEAR(std::stod(fields[3 + c]), column.GetValues()[row], tolerance) << ids[c] << " " << row;
    }
  }
  EXPECT_EQ(lines[2].substr(0, 11), "01\t01\t00:00");

  // The user's workbook is saved to the same bytes as before.
  EXPECT_EQ(SavedWorkbook("after.aeolyx"), before);
}

TEST_F(RepresentativeYearComparison, ASourceOutsideAWorkbookNamesItsYearButCannotBeCompared) {
  CDataFrame loose;
  // This frame belongs to no workbook, so the unit falls back on a fixed dataset name. Its grid is
  // hourly, hence the 24 steps per day passed to FillCycles.
  SetGrid(loose, "2021-01-01T00:00:00Z", kMicrosecondsPerHour, 8760);
  FillCycles(AddColumn(loose, "TMP", 6, 1, 2.0f), 10.0f, 8.0f, 3.0f, 2.0f, 7, 24);
  CVizadivaRepresentativeYearComparison unit(loose);
  EXPECT_EQ(unit.m_sDatasetID, "RepresentativeYearDS");
  ASSERT_NE(unit.m_Workbook.FindDataset("RepresentativeYearDS"), nullptr);
  unit.m_Settings.m_aidColumns = {"TMP"};
  unit.m_Settings.m_iYears = 1;
  // The message is compared as well as the type, which EXPECT_THROW would not do. Reaching the
  // line after Generate is itself a failure.
  try {
    unit.Generate();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "NO OWNER WORKBOOK IN CDataFrame::GetParentWorkbook");
  }
  // The year itself was built before the comparison needed the workbook.
  EXPECT_EQ(unit.m_Workbook.FindDataset("RepresentativeYearDS")->m_pDataFrame->GetNumberOfTimeSteps(), 8760);
}

TEST_F(RepresentativeYearComparison, WithoutItsDatasetTheYearCannotBeGenerated) {
  CVizadivaRepresentativeYearComparison unit(*m_pSource);
  unit.m_Settings.m_aidColumns = {"TMP"};
  // Changing the ID after construction leaves the unit looking for a dataset its workbook lacks.
  // Generate reports this with a negative code, and no comparison is recorded.
  unit.m_sDatasetID = "Gone";
  EXPECT_EQ(unit.Generate(), -2);
  EXPECT_TRUE(unit.GetComparedColumnIDs().empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
