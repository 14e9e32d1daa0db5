/*
 * Drives ApplyConfigChange end to end: a test writes some starting metadata, builds settings with
 * one or a few items set, applies them and then reads the frame and m_results. The boolean answer
 * is checked as closely as the data, because it has to say whether the settings changed something.
 * Most items count as a change when their value differs from the frame's, while the nickname and
 * colour count even when equal. Side effects are covered too: the displacement height variation,
 * the database disconnect and the statistic column that follows a rename.
 */
#include "engine/editing/changers/frame/data_frame_changer_config_test_fixture.h"

namespace aeolyx_engine_lib {
namespace {

using testing::ApplyConfigChangeTest;
using testing::Edit;
using testing::FSettings;

// Each case sets one item and applies the same settings twice. The first run must report a change,
// so a case's value has to differ from what the fixture's frame starts with. The second run finds
// the value already there and must answer false.
TEST_F(ApplyConfigChangeTest, DatasetItemsChangeTheFrameOnlyWhenTheyDiffer) {
  struct SCase {
    const char* m_sName;
    FSettings m_set;
    std::function<bool(const CDataFrame&)> m_check;
  };
  // The time zone and the reference date are checked through GetStart(), since they land on the
  // frame's start time; the other cases read the metadata.
  const std::vector<SCase> cases{
      {"description", [](auto& s) { s.m_pDescription = "Hill"; },
       [](const CDataFrame& f) { return f.GetMetadata().m_sSiteDescription == "Hill"; }},
      {"time zone", [](auto& s) { s.m_pTimeZone = std::optional<std::int32_t>(60); },
       [](const CDataFrame& f) { return f.GetStart().m_oiUTCOffsetMinutes == 60; }},
      {"shear law", [](auto& s) { s.m_pWindShearProfile = 0; },
       [](const CDataFrame& f) { return f.GetMetadata().m_eShearLaw == 0; }},
      {"IEC edition", [](auto& s) { s.m_pIECStdEdition = 0; },
       [](const CDataFrame& f) { return f.GetMetadata().m_eIECStandardEdition == 0; }},
      {"Weibull", [](auto& s) { s.m_pWeibullFitAlgorithm = 4; },
       [](const CDataFrame& f) { return f.GetMetadata().m_eWeibullFitAlgorithm == 4; }},
      {"speed ratios", [](auto& s) { s.m_pCreateSpeedRatioColumns = true; },
       [](const CDataFrame& f) { return f.GetMetadata().m_bAddColocatedSpeedRatioColumns; }},
      {"colocation", [](auto& s) { s.m_pColocationThreshold = 7.5f; },
       [](const CDataFrame& f) { return f.GetMetadata().m_fColocationThreshold == 7.5f; }},
      {"calm", [](auto& s) { s.m_pCalmThreshold = 0.25f; },
       [](const CDataFrame& f) { return f.GetMetadata().m_fCalmThreshold == 0.25f; }},
      {"dataset type", [](auto& s) { s.m_pDatasetType = 3; },
       [](const CDataFrame& f) { return f.GetMetadata().m_eStationType == 3; }},
      {"reference date", [](auto& s) { s.m_pReferenceDate = testing::T("2020-01-01T01:00Z"); },
       [](const CDataFrame& f) { return f.GetStart() == testing::T("2020-01-01T01:00Z"); }},
      {"location", [](auto& s) { s.m_pLocation = CLocation(); s.m_pLocation->SetLatitude(10.0, 'N'); },
       [](const CDataFrame& f) { return f.GetMetadata().m_location.m_DD.m_dLatitude == 10.0; }},
      {"height units", [](auto& s) { s.m_pHeightUnits = 24; },
       [](const CDataFrame& f) { return f.GetMetadata().m_iHeightUnits == 24; }},
  };
  for (const SCase& c : cases) {
    // Built once and used for both runs, so the second differs from the first in the frame's state
    // alone.
    const CModSettingsConfigChange settings = Settings(c.m_set);
    EXPECT_TRUE(Apply(settings)) << c.m_sName;
    EXPECT_TRUE(m_results.m_bChanged) << c.m_sName;
    EXPECT_TRUE(c.m_check(m_frame)) << c.m_sName;
    // Apply clears m_bChanged and m_bDatabaseDisconnect before it runs, so what the next check
    // sees of these two was set by this second run.
    EXPECT_FALSE(Apply(settings)) << c.m_sName << " again";
    EXPECT_FALSE(m_results.HasEffect()) << c.m_sName << " again";
  }
}

// Setting a nickname or colour marks it as explicitly set, and that counts as a change even if the
// text or colour stays the same. The fixture starts the nickname's source level at LEVEL_1, so the
// move to SET_EXPLICITLY is visible.
TEST_F(ApplyConfigChangeTest, NicknameAndColourAlwaysCountAndBecomeTheUsers) {
  // Writes the very values that the settings below bring, which leaves the source level as the one
  // thing that can change in the first two runs.
  m_frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = "North";
  m_frame.GetMetadataForWriting(TestWriteKey()).m_crColor = 0x123456;
  EXPECT_TRUE(Apply(Settings([](auto& s) { s.m_pNickname = "North"; })));
  EXPECT_EQ(m_frame.GetMetadata().m_iNicknameSourceLevel, SDataFrameMetadata::SET_EXPLICITLY);
  EXPECT_TRUE(Apply(Settings([](auto& s) { s.m_pColor = 0x123456u; })));
  EXPECT_EQ(m_frame.GetMetadata().m_iColorSourceLevel, SDataFrameMetadata::SET_EXPLICITLY);
  EXPECT_TRUE(Apply(Settings([](auto& s) { s.m_pColor = 0x654321u; })));
  EXPECT_EQ(m_frame.GetMetadata().m_crColor, 0x654321u);
}

// A new aggregation method also resets the displacement height variation to CONSTANT, although the
// settings do not mention displacement. The frame starts with method 1 and a monthly variation:
// setting 1 again changes neither, setting 2 changes both.
TEST_F(ApplyConfigChangeTest, AggregatedProfilesTakeAConstantDisplacementHeight) {
  m_frame.GetMetadataForWriting(TestWriteKey()).m_eSAMSpeed = 1;
  m_frame.GetMetadataForWriting(TestWriteKey()).m_displacementHeightSettings.m_eVariation = EDisplacementHeightVariation::VARIES_BY_MONTH;
  EXPECT_FALSE(Apply(Settings([](auto& s) { s.m_pShearAggregationMethod = 1; })));
  EXPECT_EQ(m_frame.GetMetadata().m_displacementHeightSettings.m_eVariation,
            EDisplacementHeightVariation::VARIES_BY_MONTH);
  EXPECT_TRUE(Apply(Settings([](auto& s) { s.m_pShearAggregationMethod = 2; })));
  EXPECT_EQ(m_frame.GetMetadata().m_eSAMSpeed, 2);
  EXPECT_EQ(m_frame.GetMetadata().m_displacementHeightSettings.m_eVariation, EDisplacementHeightVariation::CONSTANT);
}

// Settings objects are compared as a whole: the primary column settings count once, and applying
// an equal object again answers false.
TEST_F(ApplyConfigChangeTest, FrameSettingsAreCopiedWhenTheyDiffer) {
  CPrimaryColumnSettings primary;
  primary.m_fTargetHeight = 60.0f;
  EXPECT_TRUE(Apply(Settings([&primary](auto& s) { s.m_pPrimaryColumnSettings = primary; })));
  EXPECT_EQ(m_frame.GetMetadata().m_primaryColumnSettings, primary);
  EXPECT_FALSE(Apply(Settings([&primary](auto& s) { s.m_pPrimaryColumnSettings = primary; })));

  CDisplacementHeightSettings displacement;
  displacement.m_fHeight = 3.0f;
  EXPECT_TRUE(Apply(Settings([&displacement](auto& s) { s.m_pDisplacementHeightSettings = displacement; })));
  EXPECT_EQ(m_frame.GetMetadata().m_displacementHeightSettings, displacement);

  CColumnDisplaySettings display;
  display.m_strName = "mine";
  EXPECT_TRUE(Apply(Settings([&display](auto& s) { s.m_pColumnDisplaySettings = display; })));
  EXPECT_EQ(m_frame.GetMetadata().m_columnDisplaySettings.m_strName, "mine");
  // None of them is a dataset-level property the database must hold.
  EXPECT_FALSE(m_results.m_bDatabaseDisconnect);
}

// With the dataset properties switch off, a changed description makes the database disconnect;
// with it on, the connection stays. A column rename is no dataset property, so it does not
// disconnect even with the switch off.
TEST_F(ApplyConfigChangeTest, ADatabaseWithoutDatasetPropertiesLetsGoOfTheirChange) {
  struct SCase {
    FSettings m_set;
    bool m_bSwitch;
    bool m_bDisconnect;
  };
  const FSettings description = [](auto& s) { s.m_pDescription = "changed"; };
  // Renames Volt to Voltage. This works for one round of the loop, as Volt is gone afterwards.
  const FSettings columnOnly = [](auto& s) {
    s.m_aColumnEdits = {Edit("Volt", "Voltage")};
    s.m_eEditMode = 1;
  };
  for (const SCase& c : {SCase{description, false, true}, SCase{description, true, false},
                         SCase{columnOnly, false, false}}) {
    // The round before may have left "changed" as the description; without clearing it, the second
    // case would find no difference and Apply would answer false.
    m_frame.GetMetadataForWriting(TestWriteKey()).m_sSiteDescription.clear();
    CModSettingsConfigChange settings = Settings(c.m_set);
    settings.m_abDatabaseSwitches[DATABASE_SWITCH_DATASET_PROPERTIES] = c.m_bSwitch;
    EXPECT_TRUE(Apply(settings));
    EXPECT_EQ(m_results.m_bDatabaseDisconnect, c.m_bDisconnect);
    EXPECT_EQ(m_results.NeedsDatabaseDisconnect(), c.m_bDisconnect);
  }
}

// Edits name the column by its old ID while the height comes as a separate item, so both must
// reach the same column although its ID changes during the run.
TEST_F(ApplyConfigChangeTest, ARenameWithAPerColumnItemAppliesBoth) {
  EXPECT_TRUE(ApplyEdits({Edit("WS80", "Speed 80")}, 1, [](auto& s) { s.m_pColumnHeight = 81.0f; }));
  ASSERT_EQ(m_frame.FindColumnByID("WS80"), nullptr);
  EXPECT_FLOAT_EQ(Column("Speed 80").GetHeight(), 81.0f);
  // The statistic column follows its mean column's ID and height.
  EXPECT_NE(m_frame.FindColumnByID("Speed 80 SD"), nullptr);
  EXPECT_FLOAT_EQ(Column("Speed 80 SD").GetHeight(), 81.0f);
}


}  // namespace
}  // namespace aeolyx_engine_lib
