// The scaling method run end to end on the demo mast of the test data (speeds
// at 40, 60 and 80 m, directions, a thermometer) against a synthetic hourly
// long-term reference.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/statistics_test_preferences.h"
#include "engine/analysis/statistics/longterm/lta_stats_package.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/editing/modifications/longterm/long_term_targets.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/export/export_table_read_back.h"
#include "engine/io/export/scaled_dataset_export.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::T;

class CCancellingReceiver final : public callbacks::ICallbackReceiver {
 public:
  CCancellingReceiver() { RequestCancel(); }
  void SetStatusText(const std::string& text, bool) override { m_asStatus.push_back(text); }
  std::thread::id GetOwnerThreadId() const override { return {}; }
  std::vector<std::string> m_asStatus;
};

class ScalingRun : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pTarget = testing::AddGenericDemoMast(m_workbook);
    ASSERT_NE(m_pTarget, nullptr);
    // The reference: hourly over December 2015 to February 2016 (the mast measured in January 2016) in the mast's zone,
    // a steady 6 to 8 m/s.
    CDataFrame& reference = *testing::AddDataset(m_workbook, "M", nullptr, 0).m_pDataFrame;
    const SDateTime start =
        SDateTime::FromTicks(T("2015-12-01T00:00:00Z").m_tp.m_iTicks, m_pTarget->GetReferenceDate().m_oiUTCOffsetMinutes);
    reference.SetTimeContext(CTimeContext(start, kMicrosecondsPerHour));
    reference.GetNumberOfTimeStepsForWriting(TestWriteKey()) = 92 * 24;
    std::vector<float>& speed = testing::AddColumn(reference, "WS", 3, 1, 50.0f).GetValuesForWriting(TestWriteKey());
    for (std::size_t i = 0; i < speed.size(); ++i) {
      speed[i] = 7.0f + std::sin(static_cast<float>(i) / 5.0f);
    }
    m_pAdjustment = &testing::AddAdjustment(m_workbook, "mast_10min_demo", "M");
    // The speeds come from the profile of the mast's three north-facing
    // anemometers at each step.
    CModSettingsVerticalExtrapolation settings = *m_pAdjustment->m_pPathwayInputs->m_pVerticalExtrapolation;
    ASSERT_EQ(settings.speed_settings.layers.size(), 1u);
    settings.speed_settings.layers[0].columns_from_which_to_calculate = {"Spd40mN", "Spd60mN", "Spd80mN"};
    ASSERT_TRUE(m_pAdjustment->SetZKVerticalExtrapolationSettings(settings));
  }

  const testing::CStatisticsTestPreferences m_preferences{true};
  CWorkbook m_workbook;
  CDataFrame* m_pTarget = nullptr;
  CLongTermAdjustment* m_pAdjustment = nullptr;
};

// The run makes the scaled frame with one row per new column in the fixed
// order, and each height's new speed meets the user's long-term target.
TEST_F(ScalingRun, RowsInOrderAndSpeedsAtTheTarget) {
  ASSERT_NE(m_pAdjustment->m_pPathwayInputs->m_pVerticalExtrapolation, nullptr);
  m_pAdjustment->m_pPathwayInputs->m_speedTargetOverride = COptionalFloat(9.0f, true);
  EXPECT_FLOAT_EQ(m_pAdjustment->GetLTATargetSpeed(), 9.0f);
  ASSERT_TRUE(m_pAdjustment->IsReadyForScaling());
  ASSERT_EQ(m_pAdjustment->RunZKAdjustment(), CLongTermAdjustment::kScalingDone);
  ASSERT_NE(m_pAdjustment->m_pScaledFrame, nullptr);
  ASSERT_NE(m_pAdjustment->m_pNewColumns, nullptr);
  const std::vector<SLTAColumnSummary>& rows = m_pAdjustment->m_extrapolationResults.m_aRows;
  ASSERT_FALSE(rows.empty());
  // Kinds rank as the passes make them; the rows never step back.
  const auto rank = [&](const SLTAColumnSummary& row) {
    const CDataColumn& column = *m_pAdjustment->m_pScaledFrame->FindColumnByID(row.m_sColumn);
    if (row.m_bIsSpeedMean) return 0;
    if (column.GetType() == 3 && column.GetSubtype() == 2) return 1;
    if (!row.m_sLinkedColumn.empty()) return row.m_bAt15 ? 3 : 2;
    return column.GetType() == 5 ? 4 : 5;
  };
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_LE(rank(rows[i - 1]), rank(rows[i])) << rows[i].m_sLabel;
  }
  // Each height's target is the user's 9 m/s at the mast's 80 m carried
  // by the shear profile: faster above, slower below.
  const SLTAStatsPackage& package = m_pAdjustment->GetZKLTAStats().m_package;
  std::size_t speeds = 0;
  float previous = 0.0f;
  for (const SLTAColumnSummary& row : rows) {
    EXPECT_EQ(row.m_bAt15, row.m_sLabel.ends_with(" @ 15 m/s")) << row.m_sLabel;
    if (!row.m_bIsSpeedMean) {
      continue;
    }
    SCOPED_TRACE(row.m_sLabel);
    const float height = m_pAdjustment->m_pScaledFrame->FindColumnByID(row.m_sColumn)->GetHeightInMetres();
    const std::size_t index = speeds++;
    ASSERT_LT(index, package.m_afHeights.size());
    EXPECT_NEAR(package.m_afHeights[index], height, 1e-3f);
    const float scaled = GetPreferredMoMM(row.m_secondStats);
    EXPECT_NEAR(scaled, GetPreferredMoMM(package.m_aSpeedAtHeights[index]), 0.01f);
    if (std::fabs(height - 80.0f) < 1e-3f) {
      EXPECT_NEAR(scaled, 9.0f, 0.01f);
    }
    EXPECT_GT(scaled, previous);
    previous = scaled;
    EXPECT_GT(row.m_stats.m_nCount, 0u);
  }
  EXPECT_EQ(speeds, m_pAdjustment->m_pPathwayInputs->m_pVerticalExtrapolation->requested_heights.size());
  EXPECT_EQ(m_pAdjustment->m_extrapolationResults.m_nTimeSteps,
            static_cast<std::uint64_t>(m_pAdjustment->m_pScaledFrame->GetNumberOfTimeSteps()));
  // The target itself gains no column.
  EXPECT_EQ(m_pTarget->FindColumnByID(rows.front().m_sColumn), nullptr);

  // The shear profile of the page: the three anemometers the speeds are
  // extrapolated from; none without speed layers.
  EXPECT_EQ(m_pAdjustment->GetWindShearProfile().GetMeasurements().size(), 3u);
  m_pAdjustment->m_pPathwayInputs->m_pVerticalExtrapolation->speed_settings.layers.clear();
  EXPECT_TRUE(m_pAdjustment->GetWindShearProfile().GetMeasurements().empty());

  std::vector<float> heights;
  std::vector<float> longTerm;
  ASSERT_TRUE(m_pAdjustment->GetLongTermSpeedsAtHeights(heights, longTerm));
  EXPECT_TRUE(std::is_sorted(heights.begin(), heights.end()));
}

// Without extrapolation settings nothing is made (1); a cancelled
// extrapolation leaves no scaled frame and answers 3, never 0.
TEST_F(ScalingRun, InvalidSettingsAndCancelMakeNoScaledFrame) {
  m_pAdjustment->m_pPathwayInputs->m_pVerticalExtrapolation.reset();
  EXPECT_EQ(m_pAdjustment->RunZKAdjustment(), CLongTermAdjustment::kScalingInvalidSettings);
  EXPECT_EQ(m_pAdjustment->m_pScaledFrame, nullptr);

  m_pAdjustment->OnOnsiteChanged(false);
  ASSERT_NE(m_pAdjustment->m_pPathwayInputs->m_pVerticalExtrapolation, nullptr);
  const auto receiver = std::make_shared<CCancellingReceiver>();
  m_pAdjustment->SetCallbackReceiver(receiver);
  EXPECT_EQ(m_pAdjustment->RunZKAdjustment(), CLongTermAdjustment::kScalingNothingMade);
  EXPECT_EQ(m_pAdjustment->m_pScaledFrame, nullptr);
  EXPECT_TRUE(m_pAdjustment->m_extrapolationResults.m_aRows.empty());
  ASSERT_FALSE(receiver->m_asStatus.empty());
  EXPECT_EQ(receiver->m_asStatus.back(), "Vertical extrapolation cancelled.");
}

// A reference that keeps its speed at one to three of the mast's hours
// but its direction and temperature at every one: the run refuses by
// itself, says why and leaves no output, even one a run made before, and
// with the user's own target speed (the speeds would come out as measured
// while the figures say no adjustment was made); from four hours on it
// scales.
TEST_F(ScalingRun, RefusedBelowFourConcurrentPairsOfSpeed) {
  m_pAdjustment->m_pPathwayInputs->m_speedTargetOverride = COptionalFloat(9.0f, true);
  ASSERT_EQ(m_pAdjustment->RunZKAdjustment(), CLongTermAdjustment::kScalingDone);
  CDataFrame& reference = *m_workbook.GetDataset("M")->m_pDataFrame;
  std::vector<float>& speed = reference.FindColumnByID("WS")->GetValuesForWriting(TestWriteKey());
  const std::vector<float> measured = speed;
  std::vector<float>& direction = testing::AddColumn(reference, "WD", 5, 1, 50.0f).GetValuesForWriting(TestWriteKey());
  direction.assign(speed.size(), 200.0f);
  std::vector<float>& temperature = testing::AddColumn(reference, "T", 6, 1, 2.0f).GetValuesForWriting(TestWriteKey());
  temperature.assign(speed.size(), 4.0f);
  // 02:00 on 10 January 2016, a day the mast records whole.
  constexpr std::size_t kFirstKept = (31 + 9) * 24 + 2;
  for (const std::size_t pairs : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(pairs);
    for (std::size_t i = 0; i < speed.size(); ++i) {
      speed[i] = i >= kFirstKept && i < kFirstKept + pairs ? measured[i] : MissingValue;
    }
    m_workbook.GetDataset("M")->m_lstResampledDataFrames.clear();
    m_pAdjustment->FlushCaches();
    ASSERT_EQ(m_pAdjustment->CountConcurrentPairs(3), pairs);
    ASSERT_GT(m_pAdjustment->CountConcurrentPairs(5), kLeastConcurrentPairs);
    ASSERT_GT(m_pAdjustment->CountConcurrentPairs(6), kLeastConcurrentPairs);
    const bool refused = pairs < kLeastConcurrentPairs;
    if (refused) {
      // As an earlier run would leave them: the refusal drops them.
      m_pAdjustment->m_pNewColumns = std::make_unique<CModResultsNewDataColumns>();
      m_pAdjustment->m_extrapolationResults.m_aRows.emplace_back("WS80");
    }
    EXPECT_EQ(m_pAdjustment->IsReadyForScaling(), !refused);
    const auto receiver = std::make_shared<callbacks::CQuietReceiver>();
    m_pAdjustment->SetCallbackReceiver(receiver);
    EXPECT_EQ(m_pAdjustment->RunZKAdjustment(),
              refused ? CLongTermAdjustment::kScalingNotAdjustable : CLongTermAdjustment::kScalingDone);
    EXPECT_EQ(m_pAdjustment->m_pScaledFrame == nullptr, refused);
    EXPECT_EQ(m_pAdjustment->m_pNewColumns == nullptr, refused);
    EXPECT_EQ(m_pAdjustment->m_extrapolationResults.m_aRows.empty(), refused);
    const std::vector<callbacks::general_exception> reports = receiver->GetExceptions();
    EXPECT_EQ(std::any_of(reports.begin(), reports.end(),
                          [](const auto& report) { return std::string(report.what()) == kTooFewConcurrentStepsKey; }),
              refused);
  }
}

// A switched-off target reads as the missing value; switched on at the
// missing value it takes the computed target once and keeps it.
TEST_F(ScalingRun, OverridesTakeTheComputedTargetOnce) {
  COptionalFloat& speed = m_pAdjustment->m_pPathwayInputs->m_speedTargetOverride;
  speed = COptionalFloat(12.0f, false);
  EXPECT_FLOAT_EQ(m_pAdjustment->GetLTATargetSpeed(), -999999.0f);
  speed = COptionalFloat(-999999.0f, true);
  const float computed = m_pAdjustment->GetLTATargetSpeed();
  EXPECT_NE(computed, -999999.0f);
  EXPECT_FLOAT_EQ(computed, GetPreferredMoMM(m_pAdjustment->GetZKLTAStats().m_package.m_targetLongTermSpeed));
  m_pAdjustment->ResetScalingResults();
  EXPECT_EQ(m_pAdjustment->m_pZKLTAStats, nullptr);
  EXPECT_FLOAT_EQ(m_pAdjustment->GetLTATargetSpeed(), computed);
  // The recalculation fills a switched-off target with the computed value.
  speed = COptionalFloat(3.0f, false);
  m_pAdjustment->RecalculateScalingTargets();
  EXPECT_FLOAT_EQ(speed.m_fValue, computed);
  EXPECT_FALSE(speed.m_bIsSet);
}

// The scaled dataset as the layout tool's file: one column set per height,
// read back with Python's csv module; the default titles name the target,
// the heights and the months, and never leave the chosen folder.
TEST_F(ScalingRun, ExportOfTheScaledDataset) {
  testing::CScratchFolder folder;
  const std::string path = folder.File("site_80m.csv");
  EXPECT_EQ(ExportScaledDataset(*m_pAdjustment, path, false), kScaledExportNothingToWrite);
  EXPECT_EQ(GetDefaultExportFileTitle(*m_pAdjustment, true), "");
  EXPECT_EQ(GetDefaultExportFileTitle(*m_pAdjustment, false), "mast_10min_demo");
  ASSERT_EQ(m_pAdjustment->RunZKAdjustment(), CLongTermAdjustment::kScalingDone);
  // The file gives the mast's position: a site never located is refused,
  // never written at 0, 0.
  ASSERT_EQ(m_pAdjustment->m_pScaledFrame->GetMetadata().m_location.m_eCoordinateSystem, CLocation::UNKNOWN);
  EXPECT_EQ(ExportScaledDataset(*m_pAdjustment, path, false), kScaledExportLocationNotKnown);
  EXPECT_FALSE(std::filesystem::exists(path));
  m_pAdjustment->m_pScaledFrame->GetMetadataForWriting(TestWriteKey()).m_location.SetLatitudeLongitude(-33.5, 18.25);
  ASSERT_EQ(ExportScaledDataset(*m_pAdjustment, path, false), kScaledExportWritten);
  const testing::SReadBack table = testing::ReadBack(path, ",", {0}, "Year");
  EXPECT_EQ(testing::ReadTextFile(path).rfind("MM,2.1\n18.250000,-33.500000,", 0), 0u);
  const std::size_t heights = m_pAdjustment->m_pPathwayInputs->m_pVerticalExtrapolation->requested_heights.size();
  std::size_t speedColumns = 0;
  for (const std::string& heading : table.m_asHeading) {
    speedColumns += heading.find("Spd") != std::string::npos && heading.ends_with("[m/s]") ? 1 : 0;
  }
  EXPECT_EQ(speedColumns, heights);
  EXPECT_EQ(table.m_nRows, static_cast<std::size_t>(m_pAdjustment->m_pScaledFrame->GetNumberOfTimeSteps()));
  // The adjustment's own frame stays with it, belonging to no dataset.
  ASSERT_NE(m_pAdjustment->m_pScaledFrame, nullptr);
  EXPECT_EQ(m_pAdjustment->m_pScaledFrame->GetDataset(), nullptr);

  // Without one new direction per new speed nothing is written.
  std::vector<CModResultsNewDataColumns::CDataColumnResults>& results = m_pAdjustment->m_pNewColumns->m_aResults;
  const auto direction = std::find_if(results.begin(), results.end(), [](const auto& r) { return r.m_iType == 5; });
  ASSERT_NE(direction, results.end());
  const CModResultsNewDataColumns::CDataColumnResults removed = *direction;
  results.erase(direction);
  const std::string other = folder.File("other.csv");
  EXPECT_EQ(ExportScaledDataset(*m_pAdjustment, other, false), kScaledExportDirectionsMismatch);
  EXPECT_FALSE(std::filesystem::exists(other));
  results.push_back(removed);

  EXPECT_EQ(GetDefaultExportFileTitle(*m_pAdjustment, true), "mast_10min_demo_MultiHH_1_month");
  CModSettingsVerticalExtrapolation& settings = *m_pAdjustment->m_pPathwayInputs->m_pVerticalExtrapolation;
  const struct {
    std::vector<float> m_afHeights;
    const char* m_sTitle;
  } cases[] = {{{80.0f}, "mast_10min_demo_80.0mHH_1_month"},
               {{100.0f}, "mast_10min_demo_100mHH_1_month"},
               {{8.5f}, "mast_10min_demo_8.50mHH_1_month"}};
  for (const auto& c : cases) {
    settings.requested_heights = c.m_afHeights;
    EXPECT_EQ(GetDefaultExportFileTitle(*m_pAdjustment, true), c.m_sTitle);
  }
  // A dataset ID cannot make the title a path.
  m_workbook.FindDataset("mast_10min_demo")->ChangeDatasetID("../up/and\\away");
  m_pAdjustment->m_sTargetDatasetID = "../up/and\\away";
  const std::string title = GetDefaultExportFileTitle(*m_pAdjustment, false);
  EXPECT_EQ(title.find('/'), std::string::npos);
  EXPECT_EQ(title.find('\\'), std::string::npos);
  EXPECT_EQ(title.find(".."), std::string::npos);
  EXPECT_EQ(GetAggregatedExportPath("/folder", *m_pAdjustment).rfind("/folder/", 0), 0u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
