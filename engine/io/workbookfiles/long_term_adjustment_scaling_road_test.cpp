// The scaling method's whole road on a generated mast with a known relation
// to a generated long-term reference: a new adjustment with its default
// set-up, the run, and the three ways its dataset leaves the adjustment (the
// layout tool's file, a workbook file, the open workbook). Every new speed
// must meet the long-term mean that follows from the relation, at its own
// height.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/statistics_test_preferences.h"
#include "engine/editing/changers/longterm/workbook_of_adjusted_data.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/editing/modifications/longterm/long_term_targets.h"
#include "engine/editing/modifications/longterm/zk_pathway_inputs.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/io/export/export_table_read_back.h"
#include "engine/io/export/scaled_dataset_export.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_metadata.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/settings/shear_enums.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/time/year_month.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::T;

constexpr std::size_t kHoursPerYear = 365 * 24;
constexpr std::size_t kReferenceYears = 10;  // 2014 to 2023
constexpr std::size_t kMastYears = 3;        // 2021 to 2023, none a leap year
constexpr float kSlope = 1.15f;
constexpr float kIntercept = 0.30f;
constexpr float kShear = 0.2f;
constexpr float kMastHeight = 80.0f;
// The reference's level above 7 m/s, year by year: the mast's first two
// years are windier than the long term.
constexpr float kYearOffsets[kReferenceYears] = {-0.2f, -0.4f, 0.0f, -0.3f, -0.1f, -0.5f, -0.2f, 1.0f, 0.8f, 0.6f};

// Whole days of a daily cycle: every month of a year has the year's mean.
float ReferenceSpeed(std::size_t year, std::size_t hourOfDay) {
  return 7.0f + kYearOffsets[year] + 2.0f * std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(hourOfDay) / 24.0f);
}

// The long-term mean of monthly means of the reference carried by the
// relation to the mast's height and by the power law to another.
float LongTermSpeedAt(float height) {
  float sum = 0.0f;
  for (const float offset : kYearOffsets) {
    sum += offset;
  }
  const float reference = 7.0f + sum / static_cast<float>(kReferenceYears);
  return (kSlope * reference + kIntercept) * std::pow(height / kMastHeight, kShear);
}

CDataColumn& AddMeasured(CDataFrame& frame, const std::string& id, EMeasurementType type, float height, EUnit units) {
  CDataColumn& column = testing::AddColumn(frame, id, ToCode(type), ToCode(EMeasurementSubtype::MEAN), height);
  column.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(units);
  column.GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::VISIBLE;
  return column;
}

// Hourly frames: the reference over ten years, the mast over its last three
// with speeds at 40, 60 and 80 m on an exact power law, a vane veered by
// 10 degrees and a thermometer 1.5 degrees cooler.
void AddMastAndReference(CWorkbook& workbook) {
  CDataFrame& reference = *testing::AddDataset(workbook, "reference", nullptr, 0).m_pDataFrame;
  testing::SetGrid(reference, "2014-01-01T00:00:00Z", kMicrosecondsPerHour, 87648);  // two leap days
  CDataFrame& mast = *testing::AddDataset(workbook, "onsite", nullptr, 0).m_pDataFrame;
  testing::SetGrid(mast, "2021-01-01T00:00:00Z", kMicrosecondsPerHour, kMastYears * kHoursPerYear);
  mast.GetMetadataForWriting(TestWriteKey()).m_eShearLaw = static_cast<std::int32_t>(EShearLaw::POWER_LAW);
  // The layout tool's file gives the mast's position.
  mast.GetMetadataForWriting(TestWriteKey()).m_location.SetLatitudeLongitude(56.25, -3.5);

  std::vector<float>& referenceSpeed =
      AddMeasured(reference, "WS50", EMeasurementType::HWS, 50.0f, EUnit::METRES_PER_SECOND).GetValuesForWriting(TestWriteKey());
  std::vector<float>& referenceDirection =
      AddMeasured(reference, "WD50", EMeasurementType::WD, 50.0f, EUnit::DEGREES).GetValuesForWriting(TestWriteKey());
  std::vector<float>& referenceTemperature =
      AddMeasured(reference, "T2", EMeasurementType::TMP, 2.0f, EUnit::DEGREES_CELSIUS).GetValuesForWriting(TestWriteKey());
  std::vector<std::vector<float>*> mastSpeeds;
  for (const float height : {40.0f, 60.0f, kMastHeight}) {
    mastSpeeds.push_back(&AddMeasured(mast, "WS" + std::to_string(static_cast<int>(height)), EMeasurementType::HWS, height,
                                      EUnit::METRES_PER_SECOND)
                              .GetValuesForWriting(TestWriteKey()));
  }
  std::vector<float>& mastDirection =
      AddMeasured(mast, "WD78", EMeasurementType::WD, 78.0f, EUnit::DEGREES).GetValuesForWriting(TestWriteKey());
  std::vector<float>& mastTemperature =
      AddMeasured(mast, "T78", EMeasurementType::TMP, 78.0f, EUnit::DEGREES_CELSIUS).GetValuesForWriting(TestWriteKey());

  // Leap days belong to the year they fall in; the levels go by calendar year.
  const auto yearOfDay = [](std::size_t day) {
    std::size_t year = 0;
    for (std::size_t days = 0;; ++year) {
      const std::size_t length = (2014 + year) % 4 == 0 ? 366 : 365;
      if (day < days + length) {
        return year;
      }
      days += length;
    }
  };
  const std::size_t mastStart = referenceSpeed.size() - mastSpeeds[0]->size();
  for (std::size_t step = 0; step < referenceSpeed.size(); ++step) {
    const std::size_t day = step / 24;
    const std::size_t hour = step % 24;
    referenceSpeed[step] = ReferenceSpeed(yearOfDay(day), hour);
    referenceDirection[step] = std::fmod(static_cast<float>(hour * 15 + day * 37), 360.0f);
    referenceTemperature[step] = 10.0f + 8.0f * std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(day % 365) / 365.0f);
    if (step < mastStart) {
      continue;
    }
    const std::size_t at = step - mastStart;
    const float measured = kSlope * referenceSpeed[step] + kIntercept;
    (*mastSpeeds[0])[at] = measured * std::pow(40.0f / kMastHeight, kShear);
    (*mastSpeeds[1])[at] = measured * std::pow(60.0f / kMastHeight, kShear);
    (*mastSpeeds[2])[at] = measured;
    mastDirection[at] = std::fmod(referenceDirection[step] + 10.0f, 360.0f);
    mastTemperature[at] = referenceTemperature[step] - 1.5f;
  }
}

// The mean of monthly means of the column over the frame's own filter.
float MeanOf(const CDataFrame& frame, const std::string& columnID) {
  return GetPreferredMoMM(frame.GetSpy().GetColumnStats(columnID, CFilterCriteria(frame), false));
}

class ScalingRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    AddMastAndReference(m_workbook);
    m_pAdjustment = &testing::AddAdjustment(m_workbook, "onsite", "reference");
    // The first two of the mast's three years.
    ASSERT_TRUE(m_pAdjustment->SetSelectedMonths(CYearMonthArray(
        CDateRange(T("2021-01-01T00:00:00Z"), T("2022-12-31T23:00:00Z")))));
  }

  // The new speed means by height: each exists in the frame and meets the
  // long-term mean at its height.
  void ExpectSpeedsAtTheTarget(const CDataFrame& frame, const std::string& what) {
    SCOPED_TRACE(what);
    const std::vector<float>& heights = m_pAdjustment->m_pPathwayInputs->m_pVerticalExtrapolation->requested_heights;
    std::size_t speeds = 0;
    for (const auto& result : m_pAdjustment->m_pNewColumns->m_aResults) {
      if (result.m_iType != ToCode(EMeasurementType::HWS) || result.m_iSubtype != ToCode(EMeasurementSubtype::MEAN)) {
        continue;
      }
      const CDataColumn* column = frame.FindColumnByID(result.m_idColumn);
      ASSERT_NE(column, nullptr) << result.m_idColumn;
      ++speeds;
      EXPECT_NEAR(MeanOf(frame, column->GetID()), LongTermSpeedAt(column->GetHeightInMetres()), 0.01f)
          << column->GetID() << " at " << column->GetHeightInMetres() << " m";
    }
    EXPECT_EQ(speeds, heights.size());
  }

  const testing::CStatisticsTestPreferences m_preferences{true};
  CWorkbook m_workbook;
  CLongTermAdjustment* m_pAdjustment = nullptr;
};

// A new adjustment's own set-up extrapolates the speeds from the mast's
// anemometers; the scaled dataset spans only the selected years, and its
// speeds, in the adjustment, in the layout tool's file, in a workbook file
// read back and in the open workbook, are the long-term means at 50, 80,
// 110 and 140 m.
TEST_F(ScalingRoad, EveryExportHoldsTheLongTermSpeedAtEveryHeight) {
  const CModSettingsVerticalExtrapolation& settings = *m_pAdjustment->m_pPathwayInputs->m_pVerticalExtrapolation;
  EXPECT_EQ(settings.requested_heights, (std::vector<float>{50.0f, 80.0f, 110.0f, 140.0f}));
  ASSERT_FALSE(settings.speed_settings.layers.empty());
  EXPECT_EQ(settings.speed_settings.layers.front().columns_from_which_to_calculate.size(), 3u);

  ASSERT_TRUE(m_pAdjustment->IsReadyForScaling());
  ASSERT_EQ(m_pAdjustment->RunZKAdjustment(), CLongTermAdjustment::kScalingDone);
  ASSERT_NE(m_pAdjustment->m_pScaledFrame, nullptr);
  // The unselected year is cut off, not kept as empty steps.
  EXPECT_EQ(m_pAdjustment->m_pExpurgatedFrame->GetNumberOfTimeSteps(), static_cast<std::int64_t>(2 * kHoursPerYear));
  EXPECT_EQ(m_pAdjustment->m_extrapolationResults.m_nTimeSteps, 2 * kHoursPerYear);
  // The measured 80 m mean of the selected years lies well above the target.
  EXPECT_GT(MeanOf(*m_pAdjustment->m_pScaledFrame, "WS80"), LongTermSpeedAt(kMastHeight) + 0.5f);
  ExpectSpeedsAtTheTarget(*m_pAdjustment->m_pScaledFrame, "the adjustment's scaled frame");
  // The vane's relation is fitted for the run: the 10 degree veer.
  ASSERT_NE(m_pAdjustment->m_pDirectionAlgorithm->GetDataPackage(), nullptr);

  // The layout tool's file: one speed column per height, each at its target.
  testing::CScratchFolder folder;
  const std::string path = folder.File("onsite_MultiHH_24_months.csv");
  ASSERT_EQ(ExportScaledDataset(*m_pAdjustment, path, false), kScaledExportWritten);
  if (testing::HasPython()) {
    const testing::SReadBack table = testing::ReadBack(path, ",", {}, "Year");
    EXPECT_EQ(table.m_nRows, 2 * kHoursPerYear);
    std::vector<float> means;
    for (std::size_t column = 0; column < table.m_aColumns.size() && column < table.m_asHeading.size(); ++column) {
      const std::string& heading = table.m_asHeading[column];
      const auto& [numbers, sum] = table.m_aColumns[column];
      if (heading.find("Spd") != std::string::npos && heading.ends_with("[m/s]")) {
        EXPECT_EQ(numbers, table.m_nRows) << heading;
        means.push_back(static_cast<float>(sum / static_cast<double>(numbers)));
      }
    }
    ASSERT_EQ(means.size(), settings.requested_heights.size());
    for (std::size_t i = 0; i < means.size(); ++i) {
      EXPECT_NEAR(means[i], LongTermSpeedAt(settings.requested_heights[i]), 0.01f) << "height " << i;
    }
  }

  // The workbook of the scaled datasets, saved and read back, and moved
  // into the open workbook.
  std::unique_ptr<CWorkbook> adjusted = CreateWorkbookOfAdjustedData(m_workbook);
  ASSERT_NE(adjusted, nullptr);
  ASSERT_NE(adjusted->GetDataset("onsite_MM"), nullptr);
  ExpectSpeedsAtTheTarget(*adjusted->GetDataset("onsite_MM")->m_pDataFrame, "the workbook of scaled datasets");
  const std::string file = folder.File("Exported_MM_Files.aeolyx");
  ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(file, *adjusted, testing::TestProgramHeader()));
  const std::unique_ptr<CWorkbook> reopened = OpenWorkbookFile(file, testing::TestProgramHeader());
  ASSERT_NE(reopened, nullptr);
  ASSERT_NE(reopened->GetDataset("onsite_MM"), nullptr);
  ExpectSpeedsAtTheTarget(*reopened->GetDataset("onsite_MM")->m_pDataFrame, "the workbook file read back");
  EXPECT_EQ(m_workbook.MoveDatasetsFrom(*adjusted), std::vector<std::string>{"onsite_MM"});
  ASSERT_NE(m_workbook.GetDataset("onsite_MM"), nullptr);
  ExpectSpeedsAtTheTarget(*m_workbook.GetDataset("onsite_MM")->m_pDataFrame, "the open workbook");
}

// A split selection (March 2021 left out of the two years): the layout
// tool's file, read back, has every field of the left-out month's rows
// missing, the density too, and a density in every other row.
TEST_F(ScalingRoad, TheMMFileOfASplitSelectionLeavesTheOtherMonthsMissing) {
  CYearMonthArray months(CDateRange(T("2021-01-01T00:00:00Z"), T("2022-12-31T23:00:00Z")));
  std::erase(months.m_aMonths, CYearMonth(2021, 3));
  ASSERT_TRUE(m_pAdjustment->SetSelectedMonths(months));
  ASSERT_EQ(m_pAdjustment->RunZKAdjustment(), CLongTermAdjustment::kScalingDone);
  testing::CScratchFolder folder;
  const std::string path = folder.File("onsite_MultiHH_23_months.csv");
  ASSERT_EQ(ExportScaledDataset(*m_pAdjustment, path, false), kScaledExportWritten);

  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line) && !line.starts_with("Year,")) {
  }
  const std::size_t fields = static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1;
  std::vector<std::string> heading;
  for (std::stringstream split(line); std::getline(split, line, ',');) {
    heading.push_back(line);
  }
  std::size_t leftOut = 0;
  std::size_t kept = 0;
  while (std::getline(file, line)) {
    std::vector<std::string> row;
    for (std::stringstream split(line); std::getline(split, line, ',');) {
      row.push_back(line);
    }
    ASSERT_EQ(row.size(), fields);
    const bool march2021 = row[0] == "2021" && row[1] == "3";
    (march2021 ? leftOut : kept) += 1;
    // The fields after the time and before the last ("L [m]").
    for (std::size_t i = 5; i + 1 < row.size(); ++i) {
      const bool missing = std::stof(row[i]) == -999.0f;
      if (march2021) {
        EXPECT_TRUE(missing) << heading[i] << " " << row[i];
      } else if (heading[i].starts_with("Density")) {
        EXPECT_FALSE(missing) << heading[i] << " on " << row[0] << "-" << row[1] << "-" << row[2];
      }
    }
  }
  EXPECT_EQ(leftOut, 31u * 24u);
  EXPECT_EQ(kept, 2 * kHoursPerYear - 31u * 24u);
}

// Settings whose speed layer names no anemometer to calculate shear from
// make directions and temperatures only: the run says it failed and
// offers nothing to export.
TEST_F(ScalingRoad, NoSpeedToCalculateFromIsNoSuccess) {
  CModSettingsVerticalExtrapolation settings = *m_pAdjustment->m_pPathwayInputs->m_pVerticalExtrapolation;
  ASSERT_EQ(settings.speed_settings.shear_evaluation_method, EShearEvaluationMethod::CALCULATE_IN_EACH_TIME_STEP);
  for (CShearParameterSource& layer : settings.speed_settings.layers) {
    layer.columns_from_which_to_calculate.clear();
  }
  ASSERT_TRUE(m_pAdjustment->SetZKVerticalExtrapolationSettings(settings));
  ASSERT_TRUE(m_pAdjustment->IsReadyForScaling());
  EXPECT_EQ(m_pAdjustment->RunZKAdjustment(), CLongTermAdjustment::kScalingNothingMade);
  EXPECT_EQ(m_pAdjustment->m_pScaledFrame, nullptr);
  testing::CScratchFolder folder;
  EXPECT_EQ(ExportScaledDataset(*m_pAdjustment, folder.File("none.csv"), false), kScaledExportNothingToWrite);
  const std::unique_ptr<CWorkbook> adjusted = CreateWorkbookOfAdjustedData(m_workbook);
  ASSERT_NE(adjusted, nullptr);
  EXPECT_TRUE(adjusted->GetDatasetIDs(false).empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
