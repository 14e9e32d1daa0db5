#include "engine/io/workbookfiles/long_term_adjustment_workbooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/editing/modifications/longterm/dataset_scale_settings.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/flags/flag_manager.h"

namespace aeolyx_engine_lib {
namespace {

using testing::T;

// A target of 10 m/s (36 km/h) over four days at the end of April and the
// start of May, against its reference over the same days.
class AdjustmentWorkbooks : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pAdjustment = testing::AddSpeedPair(m_workbook, [](std::size_t) { return 36.0f; }).m_pAdjustment;
  }

  std::unique_ptr<CWorkbook> Reopen(const std::string& path) const {
    return OpenWorkbookFile(path, MakeWorkbookFileHeader(GetUserPreferences().GetFileCreatorInfo()));
  }

  CWorkbook m_workbook;
  CLongTermAdjustment* m_pAdjustment = nullptr;
  testing::CScratchFolder m_folder;
};

TEST_F(AdjustmentWorkbooks, TheExtendedDatasetAlone) {
  const std::string path = m_folder.File("extended.aeolyx");
  EXPECT_FALSE(SaveExtendedDatasetAsWorkbook(*m_pAdjustment, path, {}));
  EXPECT_FALSE(std::filesystem::exists(path));
  const CDataFrame& target =
      *m_pAdjustment->GetDataFrame(CLongTermAdjustment::TARGET, CLongTermAdjustment::COMPARISON_FRAME);
  m_pAdjustment->m_outputs.CreateExtendedDataset(
      target, CDateRange(T("2020-04-30T00:00:00Z"), T("2020-05-06T00:00:00Z")), *m_pAdjustment);
  ASSERT_TRUE(SaveExtendedDatasetAsWorkbook(*m_pAdjustment, path, {}));
  const std::unique_ptr<CWorkbook> read = Reopen(path);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->m_apDatasets.size(), 1u);
  EXPECT_EQ(read->m_apDatasets[0]->m_pDataFrame->GetColumnIDs(), std::vector<std::string>{"Extended speed - LLS"});
  EXPECT_EQ(read->m_apDatasets[0]->m_pDataFrame->GetNumberOfTimeSteps(), 6 * 24);
}

// The scaled copy keeps the variation the user chose: one pair, or May's
// pair in May; monthly factors that are not twelve save nothing.
TEST_F(AdjustmentWorkbooks, TheScaledTargetKeepsTheChosenVariation) {
  const struct {
    const char* m_sCase;
    EScaleMode m_eMode;
    std::size_t m_nMonths;
    bool m_bSaved;
    float m_fExpected;
  } cases[] = {{"overall", EScaleMode::OVERALL, 12, true, 36.0f * 1.5f + 2.0f},
               {"by month", EScaleMode::BY_MONTH, 12, true, 36.0f * 0.5f - 1.0f},
               {"eleven months", EScaleMode::BY_MONTH, 11, false, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sCase);
    SDatasetScaleSettingsBase settings;
    settings.m_speed.m_eScaleMode = c.m_eMode;
    settings.m_speed.m_scaleAndOffset.m_constant = {1.5f, 2.0f};
    settings.m_speed.m_scaleAndOffset.m_aByMonth.assign(c.m_nMonths, {2.0f, 0.0f});
    settings.m_speed.m_scaleAndOffset.m_aByMonth[4] = {0.5f, -1.0f};  // May
    settings.m_temperature.m_bScale = false;
    const std::string path = m_folder.File(std::string(c.m_sCase) + ".aeolyx");
    ASSERT_EQ(SaveScaledDatasetAsWorkbook(*m_pAdjustment, settings, path, {}), c.m_bSaved);
    if (!c.m_bSaved) {
      EXPECT_FALSE(std::filesystem::exists(path));
      continue;
    }
    const std::unique_ptr<CWorkbook> read = Reopen(path);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->m_apDatasets.size(), 1u);
    EXPECT_EQ(read->m_apDatasets[0]->m_sDatasetID, "A_Scaled");
    const CDataColumn* speed = read->m_apDatasets[0]->m_pDataFrame->FindColumnByID("WS");
    ASSERT_NE(speed, nullptr);
    EXPECT_NEAR(speed->GetValues().front(), c.m_fExpected, 1e-4f);
  }
  // The document's target is only read.
  EXPECT_EQ(m_workbook.GetDataset("A")->m_pDataFrame->FindColumnByID("WS")->GetValues().front(), 36.0f);
}

// The scaled copy is a dataset of its own: a target whose flag set lacks
// the special-purpose flags is saved with them, named and defined, while
// the document's target keeps its own set.
TEST_F(AdjustmentWorkbooks, TheScaledTargetCompletesItsFlagSet) {
  ASSERT_EQ(m_workbook.GetDataset("A")->m_pDataFrame->GetFlagManager().GetSpecialPurposeFlagIDs(),
            SSpecialPurposeFlagIDs{});
  SDatasetScaleSettingsBase settings;
  settings.m_speed.m_bScale = false;
  settings.m_temperature.m_bScale = false;
  const std::string path = m_folder.File("flags.aeolyx");
  ASSERT_TRUE(SaveScaledDatasetAsWorkbook(*m_pAdjustment, settings, path, {}));
  const std::unique_ptr<CWorkbook> read = Reopen(path);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->m_apDatasets.size(), 1u);
  const CFlagManager& flags = read->m_apDatasets[0]->m_pDataFrame->GetFlagManager();
  const SSpecialPurposeFlagIDs& ids = flags.GetSpecialPurposeFlagIDs();
  for (const std::string* id : {&ids.m_idTowerShading, &ids.m_idInvalidData, &ids.m_idSynthesizedData}) {
    EXPECT_FALSE(id->empty());
    EXPECT_TRUE(flags.HasFlag(*id)) << *id;
  }
  EXPECT_EQ(m_workbook.GetDataset("A")->m_pDataFrame->GetFlagManager().GetSpecialPurposeFlagIDs(),
            SSpecialPurposeFlagIDs{});
}

}  // namespace
}  // namespace aeolyx_engine_lib
