/*
 * Applies configuration changes to a small frame through the complete changer, and checks both the
 * frame and the results object. A test fills a settings object with just the items it needs, and
 * Apply runs them and lets the changer finish before the test looks at the outcome. The tests
 * cover which items count as a change, which ones alter other settings, and when a database has to
 * be disconnected. Results and frame are shared by all calls within one test, so later calls start
 * from what earlier ones left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/model/calculated_column_definition.h"
#include "engine/model/calculated_column_factory.h"
#include "engine/vocabulary/calculated_column_kinds.h"
#include "engine/model/data_frame.h"
#include "engine/model/data_frame_test_helpers.h"
#include "engine/editing/modifications/mod_results_config_change.h"
#include "engine/editing/modifications/mod_settings_config_change.h"
#include "engine/model/mod_settings_test_helpers.h"
#include "engine/model/data_column.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/column_expression.h"
#include "engine/editing/changers/data_frame_changer.h"
#include "engine/vocabulary/unit_codes.h"
#include "engine/vocabulary/measurement_codes.h"
#include "engine/model/model_write_key_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using FSettings = std::function<void(CModSettingsConfigChange&)>;

// Names a column by its present ID and the ID it should get. The other fields of the edit keep
// their defaults.
SColumnEdit Edit(std::string oldID, std::string newID) {
  SColumnEdit edit;
  edit.m_idOld = std::move(oldID);
  edit.m_idNew = std::move(newID);
  return edit;
}

// A speed column with its SD, a second speed column, a quality column, two
// OTHER columns and a calculated column.
class ApplyConfigChangeTest : public ::testing::Test {
 protected:
  ApplyConfigChangeTest() {
    testing::SetGrid(m_frame, "2020-01-01T00:00Z", testing::kTenMinutes, 6);
    AddSpeed("WS80", 1, 80.0f);
    AddSpeed("WS80 SD", 2, 80.0f);
    // This link makes the SD column follow the mean, which the rename test at the end depends on.
    Column("WS80").AddLink(LINK_TO_STATISTIC, &Column("WS80 SD"), true);
    AddSpeed("WS60", 1, 60.0f);
    testing::AddColumn(m_frame, "Q", ToCode(EMeasurementType::QUALITY), 1);
    // Columns of type OTHER carry their unit as text, unlike the speed columns, which get a unit
    // code.
    testing::AddColumn(m_frame, "Volt", ToCode(EMeasurementType::OTHER), 1, 2.0f).GetUnitsForWriting(TestWriteKey()).m_sUnits = "V";
    testing::AddColumn(m_frame, "Amp", ToCode(EMeasurementType::OTHER), 1, 2.0f).GetUnitsForWriting(TestWriteKey()).m_sUnits = "A";
    // Starts below SET_EXPLICITLY, so that a test can see the level rise when a nickname is
    // applied.
    m_frame.GetMetadataForWriting(TestWriteKey()).m_iNicknameSourceLevel = SDataFrameMetadata::LEVEL_1;
  }

  void AddSpeed(const std::string& id, std::int32_t subtype, float height) {
    // Model fields are written through the ForWriting accessors, which ask for a key. The tests
    // use the one from the test helpers.
    testing::AddColumn(m_frame, id, ToCode(EMeasurementType::HWS), subtype, height).GetUnitsForWriting(TestWriteKey()).m_iUnits =
        ToCode(EUnit::METRES_PER_SECOND);
  }
  CDataColumn& Column(const std::string& id) { return *m_frame.FindColumnByID(id); }
  // Starts from default settings and lets the caller fill in its items, so whatever a test does
  // not mention stays unset.
  CModSettingsConfigChange Settings(const FSettings& set) {
    CModSettingsConfigChange settings;
    set(settings);
    return settings;
  }
  // Applies the settings on a complete changer that ends before the answer.
  bool Apply(const CModSettingsConfigChange& settings) {
    // Both flags are cleared because m_results lives as long as the test. Without this a second
    // call would still show the first one's outcome, so the flags describe the latest call only.
    m_results.m_bChanged = false;
    m_results.m_bDatabaseDisconnect = false;
    // The changer is local on purpose. The return value is computed first, then the destructor
    // does the finishing work, and only then does the caller see the frame.
    CDataFrameChangerComplete changer(m_frame);
    return changer.ApplyConfigChange(settings, m_results);
  }
  // Combines column edits with settings for the same call. The edits say which columns are meant,
  // and the settings hold the values they receive.
  bool ApplyEdits(std::vector<SColumnEdit> edits, std::int32_t mode, const FSettings& set) {
    CModSettingsConfigChange settings = Settings(set);
    settings.m_aColumnEdits = std::move(edits);
    settings.m_eEditMode = mode;
    return Apply(settings);
  }

  // Declared before the frame, so it is in place when the frame is built and is destroyed after
  // it.
  testing::CScopedPreferences m_preferences;
  CDataFrame m_frame;
  CModResultsConfigChange m_results;
};

TEST_F(ApplyConfigChangeTest, DatasetItemsChangeTheFrameOnlyWhenTheyDiffer) {
  // One row of the table: a name for failure messages, the item to set, and a test that the frame
  // holds the new value.
  struct SCase {
    const char* m_sName;
    FSettings m_set;
    std::function<bool(const CDataFrame&)> m_check;
  };
  // The rows run one after another on the same frame and their changes add up. A new row needs a
  // value that differs from what the frame holds by then, or its first Apply will report no
  // change.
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
    // The same settings are applied twice. The first call must change the frame, and the second
    // finds the values already there, so it must return false and leave the results without
    // effect.
    const CModSettingsConfigChange settings = Settings(c.m_set);
    EXPECT_TRUE(Apply(settings)) << c.m_sName;
    EXPECT_TRUE(m_results.m_bChanged) << c.m_sName;
    EXPECT_TRUE(c.m_check(m_frame)) << c.m_sName;
    EXPECT_FALSE(Apply(settings)) << c.m_sName << " again";
    EXPECT_FALSE(m_results.HasEffect()) << c.m_sName << " again";
  }
}

TEST_F(ApplyConfigChangeTest, NicknameAndColourAlwaysCountAndBecomeTheUsers) {
  m_frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = "North";
  m_frame.GetMetadataForWriting(TestWriteKey()).m_crColor = 0x123456;
  // The nickname is "North" already, yet the call counts as a change: what is new is that the user
  // chose it. The source level records this.
  EXPECT_TRUE(Apply(Settings([](auto& s) { s.m_pNickname = "North"; })));
  EXPECT_EQ(m_frame.GetMetadata().m_iNicknameSourceLevel, SDataFrameMetadata::SET_EXPLICITLY);
  // The same holds for the colour. Setting 0x123456 again changes only where the colour is said to
  // come from.
  EXPECT_TRUE(Apply(Settings([](auto& s) { s.m_pColor = 0x123456u; })));
  EXPECT_EQ(m_frame.GetMetadata().m_iColorSourceLevel, SDataFrameMetadata::SET_EXPLICITLY);
  EXPECT_TRUE(Apply(Settings([](auto& s) { s.m_pColor = 0x654321u; })));
  EXPECT_EQ(m_frame.GetMetadata().m_crColor, 0x654321u);
}

TEST_F(ApplyConfigChangeTest, AggregatedProfilesTakeAConstantDisplacementHeight) {
  m_frame.GetMetadataForWriting(TestWriteKey()).m_eSAMSpeed = 1;
  m_frame.GetMetadataForWriting(TestWriteKey()).m_displacementHeightSettings.m_eVariation = EDisplacementHeightVariation::VARIES_BY_MONTH;
  // The method is 1 already, so the call changes nothing and the monthly variation survives. The
  // side effect belongs to a real change of method.
  EXPECT_FALSE(Apply(Settings([](auto& s) { s.m_pShearAggregationMethod = 1; })));
  EXPECT_EQ(m_frame.GetMetadata().m_displacementHeightSettings.m_eVariation,
            EDisplacementHeightVariation::VARIES_BY_MONTH);
  // Going from 1 to 2 is a real change and also forces the displacement height to be constant.
  EXPECT_TRUE(Apply(Settings([](auto& s) { s.m_pShearAggregationMethod = 2; })));
  EXPECT_EQ(m_frame.GetMetadata().m_eSAMSpeed, 2);
  EXPECT_EQ(m_frame.GetMetadata().m_displacementHeightSettings.m_eVariation, EDisplacementHeightVariation::CONSTANT);
}

TEST_F(ApplyConfigChangeTest, FrameSettingsAreCopiedWhenTheyDiffer) {
  CPrimaryColumnSettings primary;
  primary.m_fTargetHeight = 60.0f;
  EXPECT_TRUE(Apply(Settings([&primary](auto& s) { s.m_pPrimaryColumnSettings = primary; })));
  EXPECT_EQ(m_frame.GetMetadata().m_primaryColumnSettings, primary);
  // Settings are compared by content, so an equal copy is no change.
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

TEST_F(ApplyConfigChangeTest, ADatabaseWithoutDatasetPropertiesLetsGoOfTheirChange) {
  // A row holds the settings, whether the database switch for dataset properties is on, and
  // whether a disconnect is expected.
  struct SCase {
    FSettings m_set;
    bool m_bSwitch;
    bool m_bDisconnect;
  };
  const FSettings description = [](auto& s) { s.m_pDescription = "changed"; };
  const FSettings columnOnly = [](auto& s) {
    s.m_aColumnEdits = {Edit("Volt", "Voltage")};
    s.m_eEditMode = 1;
  };
  // The description changes with the switch off, so the database cannot hold it and must be let
  // go. With the switch on it can. Renaming a column touches no dataset property, so the third row
  // needs no disconnect although its switch is off.
  for (const SCase& c : {SCase{description, false, true}, SCase{description, true, false},
                         SCase{columnOnly, false, false}}) {
    // The second row sets the same description as the first. Without clearing it the value would
    // be unchanged and Apply would return false.
    m_frame.GetMetadataForWriting(TestWriteKey()).m_sSiteDescription.clear();
    CModSettingsConfigChange settings = Settings(c.m_set);
    settings.m_abDatabaseSwitches[DATABASE_SWITCH_DATASET_PROPERTIES] = c.m_bSwitch;
    EXPECT_TRUE(Apply(settings));
    EXPECT_EQ(m_results.m_bDatabaseDisconnect, c.m_bDisconnect);
    EXPECT_EQ(m_results.NeedsDatabaseDisconnect(), c.m_bDisconnect);
  }
}

TEST_F(ApplyConfigChangeTest, ARenameWithAPerColumnItemAppliesBoth) {
  // The edit names the column by its old ID, but the height has to reach it under its new one.
  // Both must work in a single call, whatever order they are carried out in.
  EXPECT_TRUE(ApplyEdits({Edit("WS80", "Speed 80")}, 1, [](auto& s) { s.m_pColumnHeight = 81.0f; }));
  // Stops the test here if the old ID is still present, as the lookups below dereference the new
  // one.
  ASSERT_EQ(m_frame.FindColumnByID("WS80"), nullptr);
  EXPECT_FLOAT_EQ(Column("Speed 80").GetHeight(), 81.0f);
  // The statistic column follows its mean column's ID and height.
  EXPECT_NE(m_frame.FindColumnByID("Speed 80 SD"), nullptr);
  EXPECT_FLOAT_EQ(Column("Speed 80 SD").GetHeight(), 81.0f);
}


}  // namespace
}  // namespace aeolyx_engine_lib
