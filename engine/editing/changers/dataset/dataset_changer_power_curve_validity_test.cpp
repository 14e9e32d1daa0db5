// The dataset changer flagging the hub-height speed where the power curve
// is not valid (kind 100019).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/dataset/dataset_changer_revise_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/modifications/power_curve_validity_settings_test_helpers.h"
#include "engine/model/modifications/power_curve_validity_settings.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using CPCV = CModSettingsFlagPowerCurveValidity;

TEST(DatasetChangerPowerCurveValidity, FlagsTheSpeedWhereAVariableIsOutOfRangeAndIsUndone) {
  testing::CScopedPreferences preferences;
  CDataset dataset;
  testing::MakeReviseDataset(dataset);
  CDataFrame& frame = *dataset.m_pDataFrame;
  // The flag has to be defined beforehand, because the runner leaves out flags that the frame
  // lacks instead of making them.
  frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("PCV", 2, true, true, ""));
  std::vector<float>& temperatures = frame.FindColumnByID("T")->GetValuesForWriting(TestWriteKey());
  // Against the range -20 to 35, steps 5 and 6 are too warm (40 and 35.5) and step 7 is too cold
  // (-30). Step 8 has no value and is not counted as out of range. Together with the 12 degrees
  // everywhere else this leaves one segment, 5 to 7.
  temperatures[5] = 40.0f;
  temperatures[6] = 35.5f;
  temperatures[7] = -30.0f;
  temperatures[8] = MissingValue;
  temperatures[9] = 35.0f;  // at the limit: valid
  // Taken after the temperatures and the flag are set up, so that the undo is compared with the
  // state just before the modification.
  const testing::SFrameState before(dataset);

  CPCV settings;
  settings.m_idDataset = "DS1";
  settings.m_idHubHeightSpeedColumn = "WS";
  testing::ConsiderWithOneRange(settings, CPCV::TEMPERATURE, "T", {-20.0f, 35.0f}, "PCV");
  // Every value is out of this range, but the frame has no such flag.
  testing::ConsiderWithOneRange(settings, CPCV::AIR_DENSITY, "T", {0.8f, 1.4f}, "Undefined");

  auto receiver = std::make_shared<testing::CStatusReceiver>();
  const std::shared_ptr<IModResults> results = CDatasetChanger(dataset).ApplyModification(settings, receiver);
  ASSERT_NE(results, nullptr);
  EXPECT_TRUE(results->HasEffect());
  EXPECT_NE(std::find(receiver->m_asTexts.begin(), receiver->m_asTexts.end(), "Flagging power curve validity..."),
            receiver->m_asTexts.end());
  EXPECT_EQ(dataset.m_revisionStack.m_aRevisions.size(), 1u);
  const CDataColumn& speed = *frame.FindColumnByID("WS");
  // The range is tested on T, but the flag goes on the hub-height speed column; T itself stays
  // unflagged, as checked below.
  EXPECT_EQ(speed.GetFlaggedSegments().GetSegmentChainForFlag("PCV").GetSegments(), std::vector<CSegment>{CSegment(5, 7)});
  EXPECT_FALSE(frame.GetFlagManager().HasFlag("Undefined"));
  EXPECT_FALSE(frame.FindColumnByID("T")->GetFlaggedSegments().HasFlaggedSteps("PCV"));

  // The undo also empties the revision stack, which lets the last check show that the foreign
  // settings added no revision.
  ASSERT_TRUE(CDatasetChanger(dataset).UndoLastRevision());
  before.ExpectEqual(testing::SFrameState(dataset));

  // Settings of another dataset change nothing and record nothing.
  settings.m_idDataset = "Other";
  EXPECT_FALSE(CDatasetChanger(dataset).ApplyModification(settings, receiver)->HasEffect());
  EXPECT_TRUE(dataset.m_revisionStack.m_aRevisions.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
