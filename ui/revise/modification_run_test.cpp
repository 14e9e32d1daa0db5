// The Revise commands' run: a modification without results warns with the
// support address and posts nothing; one that came back posts its message
// once when it changed the data, or, for the time shift, whenever it came
// back.
#include "ui/revise/modification_run.h"

#include <gtest/gtest.h>

#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "engine/editing/modifications/values/mod_settings_time_shift.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/ui_test_helpers.h"
#include "widgets/utilities/workbook_wide_run.h"
#include "ui/revise/revise_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CModSettingsApplyScaleAndOffset;
using aeolyx_engine_lib::CModSettingsTimeShift;
using platform::EPromptAnswer;

// Four runs share one workbook and one set of prompts, so what a run leaves behind is there for
// the next. For each run the return value, the posted messages and the number of prompts must
// agree.
TEST(ModificationRun, TheMessageFollowsTheResults) {
  testing::CTestApplicationServices services;
  testing::CMemoryProfileApplication profile{""};
  testing::CTestPreferences preferences{false};
  // The expected warning contains this address, so it has to be in the profile before the first
  // run.
  profile.WriteProfileString("Settings", "SupportAddress", "help@mast.example");
  testing::SRealDataset real(testing::kGenericMast);
  const std::string id = real.Dataset().m_sDatasetID;
  const std::string column = real.Dataset().m_pDataFrame->GetColumnIDs().front();

  // The column exists but the dataset ID does not, which leaves the run without results.
  CModSettingsApplyScaleAndOffset unknown;
  unknown.m_idDataset = "no such dataset";
  unknown.m_asColumnIDs = {column};
  // A scale of 1 and an offset of 0 leave each value as it was: results come back, but without
  // effect.
  CModSettingsApplyScaleAndOffset neutral;  // 1 and 0
  neutral.m_idDataset = id;
  neutral.m_asColumnIDs = {column};
  // The copy keeps the dataset and column, so the factor 2 alone makes the difference from the
  // neutral case.
  CModSettingsApplyScaleAndOffset doubled = neutral;
  doubled.m_constant.m_fScale = 2.0f;
  // No time stamp moves here; the run counts as a change because its test is RESULTS_CAME_BACK.
  CModSettingsTimeShift noMove;  // the present start again
  noMove.m_idDataset = id;
  noMove.m_newStartDate = real.Dataset().m_pDataFrame->GetReferenceDate();
  struct SCase {
    const char* szName;
    aeolyx_engine_lib::IModSettings* pSettings;
    EChangeTest eTest;
    platform::WindowMessage message;
    bool bWarning;
    bool bPosted;
  };
  const SCase cases[] = {
      {"no results", &unknown, EChangeTest::RESULTS_HAVE_EFFECT, platform::WMU_REFRESH, true, false},
      {"no change", &neutral, EChangeTest::RESULTS_HAVE_EFFECT, platform::WMU_REFRESH, false, false},
      {"a change", &doubled, EChangeTest::RESULTS_HAVE_EFFECT, platform::WMU_REFRESH, false, true},
      {"a time shift that came back", &noMove, EChangeTest::RESULTS_CAME_BACK, platform::WMU_DATASET_LIST_CHANGED,
       false, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szName);
    // The prompts add up over the cases, so the count before this run is the base for the check
    // after it.
    const std::size_t nQuestions = services.Prompts().GetQuestions().size();
    // The answer is set up ahead of the run because the box opens inside it.
    if (c.bWarning) {
      services.Prompts().AnswerMessageBoxSaying(
          "Aeolyte could not perform the revision you requested. Please contact help@mast.example for assistance.",
          EPromptAnswer::Ok);
    }
    bool bChanged = false;
    const std::vector<platform::WindowMessage> messages =
        testing::RunCommandOverView(real.m_workbook, [&](const SCommandContext& context) {
          bChanged = RunDatasetModification(context.m_workbook, *c.pSettings, "Test", c.eTest, c.message,
                                            context.m_pParent);
        });
    EXPECT_EQ(bChanged, c.bPosted);
    // Comparing whole lists also checks the number of posts: the same message sent twice would
    // fail.
    EXPECT_EQ(messages, c.bPosted ? std::vector<platform::WindowMessage>{c.message}
                                  : std::vector<platform::WindowMessage>{});
    EXPECT_EQ(services.Prompts().GetQuestions().size(), nQuestions + (c.bWarning ? 1 : 0));
  }
  EXPECT_EQ(GetSupportAddress(), "help@mast.example");
}

}  // namespace
}  // namespace ui
