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

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kQuality = 1;
constexpr std::int32_t kOther = 2;
constexpr std::int32_t kSpeed = 3;
constexpr std::int32_t kMetresPerSecond = 2;
constexpr std::int32_t kKilometresPerHour = 4;

using FSettings = std::function<void(CModSettingsConfigChange&)>;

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
    Column("WS80").AddLink(LINK_TO_STATISTIC, &Column("WS80 SD"), true);
    AddSpeed("WS60", 1, 60.0f);
    testing::AddColumn(m_frame, "Q", kQuality, 1);
    testing::AddColumn(m_frame, "Volt", kOther, 1, 2.0f).m_units.m_sUnits = "V";
    testing::AddColumn(m_frame, "Amp", kOther, 1, 2.0f).m_units.m_sUnits = "A";
    m_frame.m_metadata.m_iNicknameSourceLevel = SDataFrameMetadata::LEVEL_1;
  }

  void AddSpeed(const std::string& id, std::int32_t subtype, float height) {
    testing::AddColumn(m_frame, id, kSpeed, subtype, height).m_units.m_iUnits = kMetresPerSecond;
  }
  CDataColumn& Column(const std::string& id) { return *m_frame.FindColumnByID(id); }
  CModSettingsConfigChange Settings(const FSettings& set) {
    CModSettingsConfigChange settings;
    set(settings);
    return settings;
  }
  // Applies the settings on a complete changer that ends before the answer.
  bool Apply(const CModSettingsConfigChange& settings) {
    m_results.m_bChanged = false;
    m_results.m_bDatabaseDisconnect = false;
    CDataFrameChangerComplete changer(m_frame);
    return changer.ApplyConfigChange(settings, m_results);
  }
  bool ApplyEdits(std::vector<SColumnEdit> edits, std::int32_t mode, const FSettings& set) {
    CModSettingsConfigChange settings = Settings(set);
    settings.m_aColumnEdits = std::move(edits);
    settings.m_eEditMode = mode;
    return Apply(settings);
  }

  testing::CScopedPreferences m_preferences;
  CDataFrame m_frame;
  CModResultsConfigChange m_results;
};

TEST_F(ApplyConfigChangeTest, DatasetItemsChangeTheFrameOnlyWhenTheyDiffer) {
  struct SCase {
    const char* m_sName;
    FSettings m_set;
    std::function<bool(const CDataFrame&)> m_check;
  };
  const std::vector<SCase> cases{
      {"description", [](auto& s) { s.m_pDescription = "Hill"; },
       [](const CDataFrame& f) { return f.m_metadata.m_sSiteDescription == "Hill"; }},
      {"time zone", [](auto& s) { s.m_pTimeZone = std::optional<std::int32_t>(60); },
       [](const CDataFrame& f) { return f.GetStart().m_oiUTCOffsetMinutes == 60; }},
      {"shear law", [](auto& s) { s.m_pWindShearProfile = 0; },
       [](const CDataFrame& f) { return f.m_metadata.m_eShearLaw == 0; }},
      {"IEC edition", [](auto& s) { s.m_pIECStdEdition = 0; },
       [](const CDataFrame& f) { return f.m_metadata.m_eIECStandardEdition == 0; }},
      {"Weibull", [](auto& s) { s.m_pWeibullFitAlgorithm = 4; },
       [](const CDataFrame& f) { return f.m_metadata.m_eWeibullFitAlgorithm == 4; }},
      {"speed ratios", [](auto& s) { s.m_pCreateSpeedRatioColumns = true; },
       [](const CDataFrame& f) { return f.m_metadata.m_bAddColocatedSpeedRatioColumns; }},
      {"colocation", [](auto& s) { s.m_pColocationThreshold = 7.5f; },
       [](const CDataFrame& f) { return f.m_metadata.m_fColocationThreshold == 7.5f; }},
      {"calm", [](auto& s) { s.m_pCalmThreshold = 0.25f; },
       [](const CDataFrame& f) { return f.m_metadata.m_fCalmThreshold == 0.25f; }},
      {"dataset type", [](auto& s) { s.m_pDatasetType = 3; },
       [](const CDataFrame& f) { return f.m_metadata.m_eStationType == 3; }},
      {"reference date", [](auto& s) { s.m_pReferenceDate = testing::T("2020-01-01T01:00Z"); },
       [](const CDataFrame& f) { return f.GetStart() == testing::T("2020-01-01T01:00Z"); }},
      {"location", [](auto& s) { s.m_pLocation = CLocation(); s.m_pLocation->SetLatitude(10.0, 'N'); },
       [](const CDataFrame& f) { return f.m_metadata.m_location.m_DD.m_dLatitude == 10.0; }},
      {"height units", [](auto& s) { s.m_pHeightUnits = 24; },
       [](const CDataFrame& f) { return f.m_metadata.m_iHeightUnits == 24; }},
  };
  for (const SCase& c : cases) {
    const CModSettingsConfigChange settings = Settings(c.m_set);
    EXPECT_TRUE(Apply(settings)) << c.m_sName;
    EXPECT_TRUE(m_results.m_bChanged) << c.m_sName;
    EXPECT_TRUE(c.m_check(m_frame)) << c.m_sName;
    EXPECT_FALSE(Apply(settings)) << c.m_sName << " again";
    EXPECT_FALSE(m_results.HasEffect()) << c.m_sName << " again";
  }
}

TEST_F(ApplyConfigChangeTest, NicknameAndColourAlwaysCountAndBecomeTheUsers) {
  m_frame.m_metadata.m_sNickname = "North";
  m_frame.m_metadata.m_crColor = 0x123456;
  EXPECT_TRUE(Apply(Settings([](auto& s) { s.m_pNickname = "North"; })));
  EXPECT_EQ(m_frame.m_metadata.m_iNicknameSourceLevel, SDataFrameMetadata::SET_EXPLICITLY);
  EXPECT_TRUE(Apply(Settings([](auto& s) { s.m_pColor = 0x123456u; })));
  EXPECT_EQ(m_frame.m_metadata.m_iColorSourceLevel, SDataFrameMetadata::SET_EXPLICITLY);
  EXPECT_TRUE(Apply(Settings([](auto& s) { s.m_pColor = 0x654321u; })));
  EXPECT_EQ(m_frame.m_metadata.m_crColor, 0x654321u);
}

TEST_F(ApplyConfigChangeTest, AggregatedProfilesTakeAConstantDisplacementHeight) {
  m_frame.m_metadata.m_eSAMSpeed = 1;
  m_frame.m_metadata.m_displacementHeightSettings.m_eVariation = EDisplacementHeightVariation::VARIES_BY_MONTH;
  EXPECT_FALSE(Apply(Settings([](auto& s) { s.m_pShearAggregationMethod = 1; })));
  EXPECT_EQ(m_frame.m_metadata.m_displacementHeightSettings.m_eVariation,
            EDisplacementHeightVariation::VARIES_BY_MONTH);
  EXPECT_TRUE(Apply(Settings([](auto& s) { s.m_pShearAggregationMethod = 2; })));
  EXPECT_EQ(m_frame.m_metadata.m_eSAMSpeed, 2);
  EXPECT_EQ(m_frame.m_metadata.m_displacementHeightSettings.m_eVariation, EDisplacementHeightVariation::CONSTANT);
}

TEST_F(ApplyConfigChangeTest, FrameSettingsAreCopiedWhenTheyDiffer) {
  CPrimaryColumnSettings primary;
  primary.m_fTargetHeight = 60.0f;
  EXPECT_TRUE(Apply(Settings([&primary](auto& s) { s.m_pPrimaryColumnSettings = primary; })));
  EXPECT_EQ(m_frame.m_metadata.m_primaryColumnSettings, primary);
  EXPECT_FALSE(Apply(Settings([&primary](auto& s) { s.m_pPrimaryColumnSettings = primary; })));

  CDisplacementHeightSettings displacement;
  displacement.m_fHeight = 3.0f;
  EXPECT_TRUE(Apply(Settings([&displacement](auto& s) { s.m_pDisplacementHeightSettings = displacement; })));
  EXPECT_EQ(m_frame.m_metadata.m_displacementHeightSettings, displacement);

  CColumnDisplaySettings display;
  display.m_strName = "mine";
  EXPECT_TRUE(Apply(Settings([&display](auto& s) { s.m_pColumnDisplaySettings = display; })));
  EXPECT_EQ(m_frame.m_metadata.m_columnDisplaySettings.m_strName, "mine");
  // None of them is a dataset-level property the database must hold.
  EXPECT_FALSE(m_results.m_bDatabaseDisconnect);
}

TEST_F(ApplyConfigChangeTest, ADatabaseWithoutDatasetPropertiesLetsGoOfTheirChange) {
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
  for (const SCase& c : {SCase{description, false, true}, SCase{description, true, false},
                         SCase{columnOnly, false, false}}) {
    m_frame.m_metadata.m_sSiteDescription.clear();
    CModSettingsConfigChange settings = Settings(c.m_set);
    settings.m_abDatabaseSwitches[DATABASE_SWITCH_DATASET_PROPERTIES] = c.m_bSwitch;
    EXPECT_TRUE(Apply(settings));
    EXPECT_EQ(m_results.m_bDatabaseDisconnect, c.m_bDisconnect);
    EXPECT_EQ(m_results.NeedsDatabaseDisconnect(), c.m_bDisconnect);
  }
}

TEST_F(ApplyConfigChangeTest, ARenameWithAPerColumnItemAppliesBoth) {
  EXPECT_TRUE(ApplyEdits({Edit("WS80", "Speed 80")}, 1, [](auto& s) { s.m_pColumnHeight = 81.0f; }));
  ASSERT_EQ(m_frame.FindColumnByID("WS80"), nullptr);
  EXPECT_FLOAT_EQ(Column("Speed 80").GetHeight(), 81.0f);
  // The statistic column follows its mean column's ID and height.
  EXPECT_NE(m_frame.FindColumnByID("Speed 80 SD"), nullptr);
  EXPECT_FLOAT_EQ(Column("Speed 80 SD").GetHeight(), 81.0f);
}

TEST_F(ApplyConfigChangeTest, OnlyTheFirstPerColumnItemApplies) {
  const std::uint32_t colourBefore = Column("Volt").GetCustomColor();
  EXPECT_TRUE(ApplyEdits({Edit("Volt", "Volt"), Edit("Amp", "Amp")}, 2, [](auto& s) {
    s.m_pLabel = "Mine";
    s.m_pColumnColor = 0x00FF00u;
  }));
  EXPECT_EQ(Column("Volt").GetTextProperty(CDataColumn::CUSTOM_LABEL, ""), "Mine");
  EXPECT_EQ(Column("Amp").GetTextProperty(CDataColumn::CUSTOM_LABEL, ""), "Mine");
  EXPECT_EQ(Column("Volt").GetCustomColor(), colourBefore);

  struct SCase {
    const char* m_sName;
    FSettings m_set;
    std::function<bool(const CDataColumn&)> m_check;
  };
  const std::vector<SCase> cases{
      {"colour", [](auto& s) { s.m_pColumnColor = 0x00FF00u; },
       [](const CDataColumn& c) { return c.GetCustomColor() == 0x00FF00u; }},
      {"automatic label off", [](auto& s) { s.m_pLabelSwitch = false; },
       [](const CDataColumn& c) { return !c.GetBoolProperty(CDataColumn::AUTOMATIC_LABEL); }},
      {"automatic colour off", [](auto& s) { s.m_pAutomaticColorSwitch = false; },
       [](const CDataColumn& c) { return !c.GetBoolProperty(CDataColumn::AUTOMATIC_COLOR); }},
      {"hidden", [](auto& s) { s.m_pVisibility = 1; },
       [](const CDataColumn& c) { return c.m_eVisibility == EColumnVisibility::HIDDEN; }},
      {"height", [](auto& s) { s.m_pColumnHeight = 3.0f; },
       [](const CDataColumn& c) { return c.GetHeight() == 3.0f; }},
      {"type", [](auto& s) { s.m_pColumnType = 6; }, [](const CDataColumn& c) { return c.m_iType == 6; }},
  };
  for (const SCase& c : cases) {
    EXPECT_TRUE(ApplyEdits({Edit("Volt", "Volt")}, 2, c.m_set)) << c.m_sName;
    EXPECT_TRUE(c.m_check(Column("Volt"))) << c.m_sName;
    EXPECT_FALSE(ApplyEdits({Edit("Volt", "Volt")}, 2, c.m_set)) << c.m_sName << " again";
  }
}

TEST_F(ApplyConfigChangeTest, UnitsFollowTheQuantityOfTheOneTypeEdited) {
  // OTHER has no quantity: each column takes the text.
  EXPECT_TRUE(ApplyEdits({Edit("Volt", "Volt"), Edit("Amp", "Amp")}, 2,
                         [](auto& s) { s.m_pUnits = SUnits{0, "mV"}; }));
  EXPECT_EQ(Column("Volt").m_units.m_sUnits, "mV");
  EXPECT_EQ(Column("Amp").m_units.m_sUnits, "mV");
  // A speed unit goes to every speed column of the frame.
  EXPECT_TRUE(ApplyEdits({Edit("WS60", "WS60")}, 2, [](auto& s) { s.m_pUnits = SUnits{kKilometresPerHour, ""}; }));
  EXPECT_EQ(Column("WS80").m_units.m_iUnits, kKilometresPerHour);
  EXPECT_EQ(Column("WS60").m_units.m_iUnits, kKilometresPerHour);
  // Several types: nothing.
  EXPECT_FALSE(ApplyEdits({Edit("WS60", "WS60"), Edit("Volt", "Volt")}, 2,
                          [](auto& s) { s.m_pUnits = SUnits{0, "x"}; }));
  EXPECT_EQ(Column("Volt").m_units.m_sUnits, "mV");
  // Units take precedence over the items after them.
  EXPECT_TRUE(ApplyEdits({Edit("Volt", "Volt")}, 2, [](auto& s) {
    s.m_pUnits = SUnits{0, "mV"};
    s.m_pColumnHeight = 9.0f;
  }));
  EXPECT_FLOAT_EQ(Column("Volt").GetHeight(), 2.0f);
}

TEST_F(ApplyConfigChangeTest, RemovalsDuplicatesAndFrozenColumns) {
  EXPECT_TRUE(ApplyEdits({Edit("Amp", ""), Edit("Volt", "Volt")}, 2, [](auto&) {}));
  EXPECT_EQ(m_frame.FindColumnByID("Amp"), nullptr);
  EXPECT_NE(m_frame.FindColumnByID("Volt"), nullptr);

  EXPECT_TRUE(ApplyEdits({Edit("Volt", "Volt")}, 2,
                         [](auto& s) { s.m_pDuplicateColumnIDs = std::vector<std::string>{"Volt"}; }));
  EXPECT_NE(m_frame.FindColumnByID("Volt - Copy"), nullptr);

  // Frozen: only an edit that asks for it; another item of an edit that
  // keeps its ID leaves the calculation alone.
  CDataColumn& calculated = testing::AddColumn(m_frame, "Ratio", kOther, 1);
  testing::MakeCalculated(calculated, kCalculatedTypeSpeedRatio);
  EXPECT_TRUE(ApplyEdits({Edit("Ratio", "Ratio")}, 2, [](auto& s) { s.m_pColumnHeight = 4.0f; }));
  EXPECT_TRUE(Column("Ratio").IsCalculated());
  SColumnEdit freeze = Edit("Ratio", "Ratio");
  freeze.m_bMakeStatic = true;
  EXPECT_TRUE(ApplyEdits({freeze}, 2, [](auto&) {}));
  EXPECT_FALSE(Column("Ratio").IsCalculated());
  EXPECT_FALSE(ApplyEdits({freeze}, 2, [](auto&) {}));
}

TEST_F(ApplyConfigChangeTest, SingleEditItemsOfStatisticAndAssociatedColumns) {
  // A plain column becomes the mean's SD column.
  testing::AddColumn(m_frame, "SD 60", kOther, 1, 10.0f);
  EXPECT_TRUE(ApplyEdits({Edit("WS60", "WS60")}, 1, [](auto& s) { s.m_pStdDevParentID = "SD 60"; }));
  EXPECT_EQ(Column("WS60").FindLinkedColumnWithSubtype(2), &Column("SD 60"));
  EXPECT_EQ(Column("SD 60").m_iType, kSpeed);
  EXPECT_FLOAT_EQ(Column("SD 60").GetHeight(), 60.0f);
  EXPECT_TRUE(ApplyEdits({Edit("WS60", "WS60")}, 1, [](auto& s) { s.m_pStdDevParentID = ""; }));
  EXPECT_EQ(Column("WS60").FindLinkedColumnWithSubtype(2), nullptr);

  // A turbulence-intensity column, replaced by another one that the old
  // one leaves as a plain OTHER column.
  testing::AddColumn(m_frame, "TI A", kOther, 1, 60.0f);
  testing::AddColumn(m_frame, "TI B", kOther, 1, 60.0f);
  EXPECT_TRUE(ApplyEdits({Edit("WS60", "WS60")}, 1, [](auto& s) { s.m_pAssociatedTIColumnID = "TI A"; }));
  EXPECT_EQ(Column("WS60").GetLinkedColumn(LINK_TO_TI), &Column("TI A"));
  EXPECT_TRUE(ApplyEdits({Edit("WS60", "WS60")}, 1, [](auto& s) { s.m_pAssociatedTIColumnID = "TI B"; }));
  EXPECT_EQ(Column("WS60").GetLinkedColumn(LINK_TO_TI), &Column("TI B"));
  EXPECT_FALSE(Column("TI A").HasLinkOfKind(LINK_TO_SPEED));
  EXPECT_EQ(Column("TI A").m_iType, kOther);
  EXPECT_TRUE(ApplyEdits({Edit("WS60", "WS60")}, 1, [](auto& s) { s.m_pAssociatedTIColumnID = ""; }));
  EXPECT_FALSE(Column("WS60").HasLinkOfKind(LINK_TO_TI));

  // A quality column's qualified columns are replaced as a whole.
  EXPECT_TRUE(ApplyEdits({Edit("Q", "Q")}, 1,
                         [](auto& s) { s.m_pAssociatedColumnIDs = std::vector<std::string>{"WS80", "WS60"}; }));
  EXPECT_EQ(Column("Q").GetLinkedColumns(LINK_TO_QUALIFIED).size(), 2u);
  EXPECT_TRUE(Column("WS80").HasLinkOfKind(LINK_TO_QUALITY));
  EXPECT_TRUE(ApplyEdits({Edit("Q", "Q")}, 1,
                         [](auto& s) { s.m_pAssociatedColumnIDs = std::vector<std::string>{"WS60"}; }));
  EXPECT_FALSE(Column("WS80").HasLinkOfKind(LINK_TO_QUALITY));
  EXPECT_EQ(Column("Q").GetLinkedColumns(LINK_TO_QUALIFIED), std::vector<CDataColumn*>{&Column("WS60")});
  EXPECT_TRUE(ApplyEdits({Edit("Q", "Q")}, 1,
                         [](auto& s) { s.m_pAssociatedColumnIDs = std::vector<std::string>(); }));
  EXPECT_TRUE(Column("Q").GetLinkedColumns(LINK_TO_QUALIFIED).empty());

  // A default expression removes the associated speed expression.
  CColumnExpression expression;
  expression.SetLimitingColumn(TriKey("", "", "WS80"));
  testing::AddColumn(m_frame, "Dir", 5, 1, 78.0f);
  EXPECT_TRUE(ApplyEdits({Edit("Dir", "Dir")}, 1,
                         [&expression](auto& s) { s.m_pAssociatedHWSExpression = expression; }));
  EXPECT_TRUE(Column("Dir").HasColumnExpression(ASSOCIATED_HWS_COLUMN));
  EXPECT_TRUE(ApplyEdits({Edit("Dir", "Dir")}, 1,
                         [](auto& s) { s.m_pAssociatedHWSExpression = CColumnExpression(); }));
  EXPECT_FALSE(Column("Dir").HasColumnExpression(ASSOCIATED_HWS_COLUMN));
}

TEST_F(ApplyConfigChangeTest, NewCalculatedColumnsTakeTheNextPaletteColours) {
  const auto addColumn = [this](const std::string& id) {
    SColumnEdit edit = Edit("", id);
    edit.m_pDefinition = CreateCalculatedColumnDefinition(kCalculatedTypeSpeedRatio);
    return ApplyEdits({edit}, 1, [](auto&) {});
  };
  const auto& palette = m_frame.GetSpy().m_aPalette;
  ASSERT_TRUE(addColumn("Ratio 1"));
  ASSERT_TRUE(Column("Ratio 1").IsCalculated());
  ASSERT_FALSE(m_frame.m_metadata.m_columnDisplaySettings.m_ColorSettings.HasColorsFor(
      {Column("Ratio 1").m_iType, Column("Ratio 1").m_iSubtype}));
  EXPECT_FALSE(Column("Ratio 1").GetBoolProperty(CDataColumn::AUTOMATIC_COLOR));
  EXPECT_EQ(Column("Ratio 1").GetCustomColor(), palette[0]);
  ASSERT_TRUE(addColumn("Ratio 2"));
  EXPECT_EQ(Column("Ratio 2").GetCustomColor(), palette[1]);
  m_frame.GetSpy().m_iPaletteCursor = static_cast<std::int64_t>(palette.size()) - 1;
  ASSERT_TRUE(addColumn("Ratio 3"));
  EXPECT_EQ(Column("Ratio 3").GetCustomColor(), palette[0]);
  // An ID in use gets a unique one.
  ASSERT_TRUE(addColumn("Ratio 3"));
  EXPECT_EQ(m_frame.GetColumns().size(), 10u);

  // Editing: renamed, with the definition installed.
  SColumnEdit edit = Edit("Ratio 2", "Ratio B");
  edit.m_pDefinition = CreateCalculatedColumnDefinition(kCalculatedTypeSpeedRatio);
  EXPECT_TRUE(ApplyEdits({edit}, 1, [](auto&) {}));
  EXPECT_TRUE(Column("Ratio B").IsCalculated());
  // A column that is not calculated is not edited this way.
  edit = Edit("Volt", "Volt 2");
  edit.m_pDefinition = CreateCalculatedColumnDefinition(kCalculatedTypeSpeedRatio);
  EXPECT_FALSE(ApplyEdits({edit}, 1, [](auto&) {}));
  EXPECT_NE(m_frame.FindColumnByID("Volt"), nullptr);
}

TEST_F(ApplyConfigChangeTest, UnitsOfACalculatedColumnAgreeWithTheFrame) {
  struct SCase {
    const char* m_sName;
    std::optional<SUnits> m_units;
    std::int32_t m_iType;
    std::int32_t m_iCode;
    const char* m_sText;
  };
  const SCase cases[] = {
      {"no units", std::nullopt, kSpeed, 0, ""},
      {"a type without quantity keeps the text", SUnits{0, "V"}, kOther, 0, "V"},
      {"the frame's speed unit wins", SUnits{0, "km/hr"}, kSpeed, kMetresPerSecond, ""},
  };
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  for (const SCase& c : cases) {
    CModSettingsConfigChange settings;
    settings.m_aColumnEdits = {Edit("", "New")};
    settings.m_pUnits = c.m_units;
    const SUnits units = changer.GetUnitsForCalculatedColumn(settings, c.m_iType);
    EXPECT_EQ(units.m_iUnits, c.m_iCode) << c.m_sName;
    EXPECT_EQ(units.m_sUnits, c.m_sText) << c.m_sName;
  }
  // Without a speed column the text is read as a speed unit.
  CDataFrame empty;
  CDataFrameChangerDoNothingOnDestruction emptyChanger(empty);
  CModSettingsConfigChange settings;
  settings.m_aColumnEdits = {Edit("", "New")};
  settings.m_pUnits = SUnits{0, "km/hr"};
  EXPECT_EQ(emptyChanger.GetUnitsForCalculatedColumn(settings, kSpeed).m_iUnits, kKilometresPerHour);
}

TEST_F(ApplyConfigChangeTest, AColumnRosterIsAppliedAsATemplateAndNothingElse) {
  std::vector<SColumnMetaDataForXML> roster;
  for (const CDataColumn* column : m_frame.GetColumns()) {
    roster.emplace_back(*column);
  }
  roster[4].m_osColumnId = "Voltage";
  EXPECT_TRUE(ApplyEdits({Edit("Amp", "")}, 2, [&roster](auto& s) { s.m_pColumns = roster; }));
  EXPECT_NE(m_frame.FindColumnByID("Voltage"), nullptr);
  EXPECT_NE(m_frame.FindColumnByID("Amp"), nullptr);
  // An empty roster changes nothing and still stops the column edits.
  EXPECT_FALSE(ApplyEdits({Edit("Amp", "")}, 2,
                          [](auto& s) { s.m_pColumns = std::vector<SColumnMetaDataForXML>(); }));
  EXPECT_NE(m_frame.FindColumnByID("Amp"), nullptr);
}

}  // namespace
}  // namespace aeolyx_engine_lib
