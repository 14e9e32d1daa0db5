// The bundled mast files on other time steps: each dataset resampled to
// hourly and daily steps, a filter on the hourly grid giving its chain, and
// the diurnal profile of a file whose stamps lie five minutes off the hour.
// Expected figures from the CSV text alone:
// testdata/crosscheck/resampled_mast_files.py.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {
namespace {

using aeolyx_engine_lib::testing::TestDataPath;
using aeolyx_engine_lib::testing_support::M;

CDataset& Import(CWorkbook& workbook, const char* file) {
  CWorkbookSettingsAddData request;
  request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
  request.m_asFiles = {TestDataPath(file)};
  AddDataToWorkbook(workbook, request, {});
  return *workbook.m_apDatasets.back();
}

// A grid of whole steps from 1900-01-01 in the dataset's zone.
CTimeContext Grid(const CDataset& dataset, std::int64_t step) {
  SDateTime origin = date_time_functions::ParseISO8601DateTime("1900-01-01T00:00:00");
  origin.m_oiUTCOffsetMinutes = dataset.m_pDataFrame->GetReferenceDate().m_oiUTCOffsetMinutes;
  return CTimeContext(origin, step);
}

// A bundled file and what its precipitation column "PrcpTot" is: the TOA5
// units row names "mm", a rainfall, summed; the generic file names no
// unit, and its values are averaged.
struct SMastFile {
  const char* m_sPath;
  double m_dPrecipitationHours;  // the sum over the hours
  float m_fPrecipitationDay1;
};

void PrintTo(const SMastFile& file, std::ostream* os) { *os << file.m_sPath; }

class ResampledMastFile : public ::testing::TestWithParam<SMastFile> {};

// Per column: the hours with a value and their sum, hour 20 (2016-01-10
// 11:00) and the one full day (10 January); 9 January has too few steps.
TEST_P(ResampledMastFile, HoursAndDaysAsTheFileGivesThem) {
  CWorkbook workbook;
  CDataset& dataset = Import(workbook, GetParam().m_sPath);
  const CDataFrame* hourly = dataset.GetResampledDataFrame(Grid(dataset, kMicrosecondsPerHour));
  const CDataFrame* daily = dataset.GetResampledDataFrame(Grid(dataset, kMicrosecondsPerDay));
  ASSERT_NE(hourly, nullptr);
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(dataset.GetResampledDataFrame(Grid(dataset, kMicrosecondsPerHour)), hourly);  // kept
  ASSERT_EQ(hourly->GetNumberOfTimeSteps(), 33);
  ASSERT_EQ(daily->GetNumberOfTimeSteps(), 2);
  const struct {
    const char* m_sColumn;
    std::size_t m_nHours;
    double m_dSum;
    float m_fHour20;
    float m_fDay1;
  } columns[] = {
      {"Spd80mN", 31, 296.926333, 8.8f, 10.23065f},
      {"Spd80mNStd", 31, 31.973238, 1.086879f, 1.181495f},
      {"Spd80mNMax", 31, 411.572000, 13.02f, 21.28f},
      {"Dir78mS", 31, 5661.822209, 239.7807f, 224.9412f},
      {"T2m", 31, 20.283667, -0.05666667f, 0.6204444f},
      {"PrcpTot", 31, GetParam().m_dPrecipitationHours, 0.0f, GetParam().m_fPrecipitationDay1},
  };
  for (const auto& c : columns) {
    const CDataColumn* hours = hourly->FindColumnByID(c.m_sColumn);
    ASSERT_NE(hours, nullptr) << c.m_sColumn;
    std::size_t valid = 0;
    double sum = 0.0;
    for (const float value : hours->GetValues()) {
      if (value != M) {
        ++valid;
        sum += value;
      }
    }
    EXPECT_EQ(valid, c.m_nHours) << c.m_sColumn;
    EXPECT_NEAR(sum, c.m_dSum, 2e-5 * std::max(1.0, c.m_dSum)) << c.m_sColumn;
    EXPECT_NEAR(hours->GetValues()[20], c.m_fHour20, 2e-6f * std::max(1.0f, std::fabs(c.m_fHour20))) << c.m_sColumn;
    const CDataColumn* days = daily->FindColumnByID(c.m_sColumn);
    EXPECT_EQ(days->GetValues()[0], M) << c.m_sColumn;
    EXPECT_NEAR(days->GetValues()[1], c.m_fDay1, 2e-6f * std::max(1.0f, std::fabs(c.m_fDay1))) << c.m_sColumn;
  }
  // A filter on the hourly grid gives the hours at which the column has a
  // value, on that grid.
  CFilterCriteria filter(*dataset.m_pDataFrame);
  ASSERT_TRUE(filter.SetTimeContext(Grid(dataset, kMicrosecondsPerHour)));
  const CSegmentChain chain = GetFilteredSegmentChain(*dataset.m_pDataFrame, {"Spd80mN"}, filter);
  EXPECT_EQ(chain.GetTimeStep(), kMicrosecondsPerHour);
  EXPECT_EQ(chain.GetNumberOfTimeSteps(), 31);
}

INSTANTIATE_TEST_SUITE_P(BundledFiles, ResampledMastFile,
                         ::testing::Values(SMastFile{"generic/mast_10min_demo.csv", 0.033333, 0.001388889f},
                                           SMastFile{"campbell/toa5_mast_demo.csv", 0.2, 0.2f}));

// Stamps at five past: the profile is computed on the dataset resampled to
// ten-minute steps from whole hours, each step half of the two it overlaps.
TEST(ShiftedMastFile, DiurnalProfileOnTheResampledFrame) {
  CWorkbook workbook;
  CDataset& dataset = Import(workbook, "generic/mast_10min_shifted.csv");
  const CDataColumn* column = dataset.m_pDataFrame->FindColumnByID("Spd80mN");
  ASSERT_NE(column, nullptr);
  CVizadivaDiurnalProfile profile;
  ASSERT_TRUE(profile.CalculateForColumn(column, CFilterCriteria(*dataset.m_pDataFrame)));
  const struct {
    std::uint64_t m_nCount;
    float m_fMean;
  } hours[24] = {
      {7, 8.433286f},  {6, 4.488583f},  {6, 5.775500f},   {6, 6.834250f},   {6, 8.309167f},   {6, 8.212333f},
      {6, 5.975500f},  {6, 5.389583f},  {6, 5.169333f},   {6, 6.237167f},   {6, 6.929167f},   {6, 8.713583f},
      {6, 11.005833f}, {6, 14.365833f}, {6, 14.721667f},  {9, 12.717778f},  {6, 15.891667f},  {12, 12.008500f},
      {12, 12.204917f}, {12, 11.761417f}, {12, 8.256667f}, {12, 8.585417f}, {12, 10.148208f}, {12, 9.868292f},
  };
  const std::vector<float> means = profile.GetHourlyMeans();
  for (std::size_t h = 0; h < 24; ++h) {
    EXPECT_EQ(profile.m_aHours[h].m_nCount, hours[h].m_nCount) << h;
    EXPECT_NEAR(means[h], hours[h].m_fMean, 1e-4f) << h;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
