// The state the Power Curve Validity pages share, on the two demo masts:
// defaults from the first dataset, chains as the engine makes them for the
// stored settings, nothing done for the dataset or settings already held,
// and empty chains where the speed column or the datasets are missing.
#include "ui/flags/power_curve_validity_helper.h"

#include <gtest/gtest.h>

#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/filtered_segment_chain_groups.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "widgets/ui_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CModSettingsFlagPowerCurveValidity;

// The chains the engine makes for the settings on their own dataset.
void ExpectChainsOfTheSettings(const CPowerCurveValidityHelper& runner) {
  const CModSettingsFlagPowerCurveValidity& settings = runner.GetSettings();
  const aeolyx_engine_lib::CDataFrame& frame = *runner.GetWorkbook().FindDataset(settings.m_idDataset)->m_pDataFrame;
  const aeolyx_engine_lib::CFilterCriteria filter(frame);
  const auto* pSpeed = frame.FindColumnByID(settings.m_idHubHeightSpeedColumn);
  ASSERT_NE(pSpeed, nullptr);
  EXPECT_TRUE(runner.GetValidChain() == aeolyx_engine_lib::GetFilteredSegmentChainForColumn(*pSpeed, filter));
  const std::vector<aeolyx_engine_lib::CSegmentChain> bins =
      aeolyx_engine_lib::GetSegmentChainsByBins(frame, pSpeed->GetID(), filter, settings.GetSpeedBins());
  ASSERT_EQ(runner.GetBinChains().size(), settings.GetSpeedBins().size() - 1);
  ASSERT_EQ(runner.GetBinChains().size(), bins.size());
  std::int64_t nBinned = 0;
  for (std::size_t n = 0; n < bins.size(); ++n) {
    EXPECT_TRUE(runner.GetBinChains()[n] == bins[n]) << "bin " << n;
    nBinned += bins[n].GetNumberOfTimeSteps();
  }
  EXPECT_GT(runner.GetValidChain().GetNumberOfTimeSteps(), 0);
  EXPECT_LE(nBinned, runner.GetValidChain().GetNumberOfTimeSteps());
}

class PowerCurveValidityHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { aeolyx_engine_lib::testing::AddDemoMasts(m_workbook); }

  testing::CTestPreferences m_preferences{false};
  aeolyx_engine_lib::CWorkbook m_workbook;
};

TEST_F(PowerCurveValidityHelperTest, TheFirstDatasetGivesTheDefaultsAndTheirChains) {
  CPowerCurveValidityHelper runner(m_workbook, nullptr);
  const CModSettingsFlagPowerCurveValidity& settings = runner.GetSettings();
  EXPECT_EQ(settings.m_idDataset, "mast_10min_demo");
  CModSettingsFlagPowerCurveValidity expected;
  expected.SetDefaults();
  expected.m_idDataset = "mast_10min_demo";
  expected.SetDefaultsForDataFrame(*m_workbook.FindDataset("mast_10min_demo")->m_pDataFrame);
  EXPECT_TRUE(settings == expected);
  EXPECT_FALSE(settings.m_idHubHeightSpeedColumn.empty());
  ExpectChainsOfTheSettings(runner);
}

TEST_F(PowerCurveValidityHelperTest, OnlyAnotherDatasetOrOtherSettingsChangeAnything) {
  CPowerCurveValidityHelper runner(m_workbook, nullptr);
  const CModSettingsFlagPowerCurveValidity first = runner.GetSettings();
  EXPECT_FALSE(runner.SetDataset("mast_10min_demo")) << "the dataset already chosen";
  EXPECT_FALSE(runner.SetDataset("no such dataset"));
  EXPECT_FALSE(runner.SetSettings(first)) << "equal settings";
  EXPECT_TRUE(runner.GetSettings() == first);
  ExpectChainsOfTheSettings(runner);

  struct SCase {
    const char* szName;
    void (*edit)(CModSettingsFlagPowerCurveValidity&);
    bool bChains;
  };
  const SCase cases[] = {
      {"a wider bin", [](CModSettingsFlagPowerCurveValidity& s) { s.m_fSpeedBinWidth = 5.0f; }, true},
      {"a speed column the frame lacks",
       [](CModSettingsFlagPowerCurveValidity& s) { s.m_idHubHeightSpeedColumn = "no such column"; }, false},
      {"a dataset that does not exist",
       [](CModSettingsFlagPowerCurveValidity& s) { s.m_idDataset = "no such dataset"; }, false},
      {"the first settings again", [](CModSettingsFlagPowerCurveValidity&) {}, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szName);
    CModSettingsFlagPowerCurveValidity edited = first;
    c.edit(edited);
    EXPECT_TRUE(runner.SetSettings(edited));
    EXPECT_TRUE(runner.GetSettings() == edited) << "stored in any case";
    if (c.bChains) {
      ExpectChainsOfTheSettings(runner);
    } else {
      EXPECT_TRUE(runner.GetValidChain().IsEmpty());
      EXPECT_TRUE(runner.GetBinChains().empty());
    }
  }

  EXPECT_TRUE(runner.SetDataset("toa5_mast_demo"));
  EXPECT_EQ(runner.GetSettings().m_idDataset, "toa5_mast_demo");
  ExpectChainsOfTheSettings(runner);
}

TEST(PowerCurveValidityHelper, AnEmptyWorkbookGivesDefaultSettingsAndNoChains) {
  testing::CTestPreferences preferences{false};
  aeolyx_engine_lib::CWorkbook empty;
  CPowerCurveValidityHelper runner(empty, nullptr);
  EXPECT_TRUE(runner.GetSettings() == CModSettingsFlagPowerCurveValidity());
  EXPECT_TRUE(runner.GetValidChain().IsEmpty());
  EXPECT_TRUE(runner.GetBinChains().empty());
  EXPECT_FALSE(runner.SetDataset("anything"));
}

}  // namespace
}  // namespace ui
