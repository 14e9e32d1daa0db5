/*
 * Checks the column side of a configuration change by sending edits and one settings lambda
 * through ApplyEdits, then reading the columns back and comparing the reported change flag. Steps
 * within a test build on each other: a later request often relies on the names, links or units an
 * earlier one left, so reordering them changes what is tested. The unit lookup for calculated
 * columns is the exception and is called directly on a changer, with no edit applied.
 */
#include "engine/editing/changers/frame/data_frame_changer_config_test_fixture.h"

namespace aeolyx_engine_lib {
namespace {

using testing::ApplyConfigChangeTest;
using testing::Edit;
using testing::FSettings;

TEST_F(ApplyConfigChangeTest, OnlyTheFirstPerColumnItemApplies) {
  // The colour travels with the label but stands later in the chain, so it has to stay at the
  // value read here.
  const std::uint32_t colourBefore = Column("Volt").GetCustomColor();
  EXPECT_TRUE(ApplyEdits({Edit("Volt", "Volt"), Edit("Amp", "Amp")}, 2, [](auto& s) {
    s.m_pLabel = "Mine";
    s.m_pColumnColor = 0x00FF00u;
  }));
  EXPECT_EQ(Column("Volt").GetTextProperty(CDataColumn::CUSTOM_LABEL, ""), "Mine");
  EXPECT_EQ(Column("Amp").GetTextProperty(CDataColumn::CUSTOM_LABEL, ""), "Mine");
  EXPECT_EQ(Column("Volt").GetCustomColor(), colourBefore);

  // Each case pairs one item of the per-column chain with a check that finds its effect on the
  // column.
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
       [](const CDataColumn& c) { return c.GetVisibility() == EColumnVisibility::HIDDEN; }},
      {"height", [](auto& s) { s.m_pColumnHeight = 3.0f; },
       [](const CDataColumn& c) { return c.GetHeight() == 3.0f; }},
      {"type", [](auto& s) { s.m_pColumnType = 6; }, [](const CDataColumn& c) { return c.GetType() == 6; }},
  };
  // The cases run in order on the same Volt column, so each starts from what the previous one
  // left. The identical second request must report no change, which holds only if the setter
  // notices an equal value.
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
  EXPECT_EQ(Column("Volt").GetUnits().m_sUnits, "mV");
  EXPECT_EQ(Column("Amp").GetUnits().m_sUnits, "mV");
  // A speed unit goes to every speed column of the frame.
  EXPECT_TRUE(ApplyEdits({Edit("WS60", "WS60")}, 2, [](auto& s) {
    s.m_pUnits = SUnits{ToCode(EUnit::KILOMETRES_PER_HOUR), ""};
  }));
  // Only WS60 was edited; WS80 follows because a unit for a type with a quantity goes to the whole
  // type.
  EXPECT_EQ(Column("WS80").GetUnitCode(), EUnit::KILOMETRES_PER_HOUR);
  EXPECT_EQ(Column("WS60").GetUnitCode(), EUnit::KILOMETRES_PER_HOUR);
  // Several types: nothing.
  EXPECT_FALSE(ApplyEdits({Edit("WS60", "WS60"), Edit("Volt", "Volt")}, 2,
                          [](auto& s) { s.m_pUnits = SUnits{0, "x"}; }));
  // A speed and an OTHER column make two types, so the text x is dropped and the earlier mV stays.
  EXPECT_EQ(Column("Volt").GetUnits().m_sUnits, "mV");
  // Units take precedence over the items after them.
  EXPECT_TRUE(ApplyEdits({Edit("Volt", "Volt")}, 2, [](auto& s) {
    s.m_pUnits = SUnits{0, "mV"};
    s.m_pColumnHeight = 9.0f;
  }));
  // The unit step returns before the height is looked at, so 9 is not stored and the column keeps
  // its 2.
  EXPECT_FLOAT_EQ(Column("Volt").GetHeight(), 2.0f);
}

TEST_F(ApplyConfigChangeTest, RemovalsDuplicatesAndFrozenColumns) {
  // The empty new ID turns the whole request into a removal; the Volt edit, which keeps its ID,
  // must not take Volt along.
  EXPECT_TRUE(ApplyEdits({Edit("Amp", ""), Edit("Volt", "Volt")}, 2, [](auto&) {}));
  EXPECT_EQ(m_frame.FindColumnByID("Amp"), nullptr);
  EXPECT_NE(m_frame.FindColumnByID("Volt"), nullptr);

  EXPECT_TRUE(ApplyEdits({Edit("Volt", "Volt")}, 2,
                         [](auto& s) { s.m_pDuplicateColumnIDs = std::vector<std::string>{"Volt"}; }));
  EXPECT_NE(m_frame.FindColumnByID("Volt - Copy"), nullptr);

  // Frozen: only an edit that asks for it; another item of an edit that
  // keeps its ID leaves the calculation alone.
  CDataColumn& calculated = testing::AddColumn(m_frame, "Ratio", ToCode(EMeasurementType::OTHER), 1);
  testing::MakeCalculated(calculated, kCalculatedTypeSpeedRatio);
  // The edit keeps its ID but does not set m_bMakeStatic, so the request reaches the height item
  // and the calculator stays attached.
  EXPECT_TRUE(ApplyEdits({Edit("Ratio", "Ratio")}, 2, [](auto& s) { s.m_pColumnHeight = 4.0f; }));
  EXPECT_TRUE(Column("Ratio").IsCalculated());
  SColumnEdit freeze = Edit("Ratio", "Ratio");
  freeze.m_bMakeStatic = true;
  EXPECT_TRUE(ApplyEdits({freeze}, 2, [](auto&) {}));
  EXPECT_FALSE(Column("Ratio").IsCalculated());
  // The column is no longer calculated, so there is nothing left to detach and no change to
  // report.
  EXPECT_FALSE(ApplyEdits({freeze}, 2, [](auto&) {}));
}

TEST_F(ApplyConfigChangeTest, SingleEditItemsOfStatisticAndAssociatedColumns) {
  // A plain column becomes the mean's SD column.
  testing::AddColumn(m_frame, "SD 60", ToCode(EMeasurementType::OTHER), 1, 10.0f);
  // The edit names the speed column and the setting names the column that becomes its standard
  // deviation.
  EXPECT_TRUE(ApplyEdits({Edit("WS60", "WS60")}, 1, [](auto& s) { s.m_pStdDevParentID = "SD 60"; }));
  EXPECT_EQ(Column("WS60").FindLinkedColumnWithSubtype(2), &Column("SD 60"));
  // Linking makes the statistic column follow its mean: it was added as OTHER and now has the type
  // HWS and the height 60 of WS60.
  EXPECT_EQ(Column("SD 60").GetType(), ToCode(EMeasurementType::HWS));
  EXPECT_FLOAT_EQ(Column("SD 60").GetHeight(), 60.0f);
  // A setting that is present but empty means unlink, unlike an absent one, which leaves the link
  // alone.
  EXPECT_TRUE(ApplyEdits({Edit("WS60", "WS60")}, 1, [](auto& s) { s.m_pStdDevParentID = ""; }));
  EXPECT_EQ(Column("WS60").FindLinkedColumnWithSubtype(2), nullptr);

  // A turbulence-intensity column, replaced by another one that the old
  // one leaves as a plain OTHER column.
  testing::AddColumn(m_frame, "TI A", ToCode(EMeasurementType::OTHER), 1, 60.0f);
  testing::AddColumn(m_frame, "TI B", ToCode(EMeasurementType::OTHER), 1, 60.0f);
  EXPECT_TRUE(ApplyEdits({Edit("WS60", "WS60")}, 1, [](auto& s) { s.m_pAssociatedTIColumnID = "TI A"; }));
  EXPECT_EQ(Column("WS60").GetLinkedColumn(LINK_TO_TI), &Column("TI A"));
  EXPECT_TRUE(ApplyEdits({Edit("WS60", "WS60")}, 1, [](auto& s) { s.m_pAssociatedTIColumnID = "TI B"; }));
  EXPECT_EQ(Column("WS60").GetLinkedColumn(LINK_TO_TI), &Column("TI B"));
  // The replaced column must lose its own end of the link and its type too, or it would still pass
  // for the intensity of WS60.
  EXPECT_FALSE(Column("TI A").HasLinkOfKind(LINK_TO_SPEED));
  EXPECT_EQ(Column("TI A").GetType(), ToCode(EMeasurementType::OTHER));
  EXPECT_TRUE(ApplyEdits({Edit("WS60", "WS60")}, 1, [](auto& s) { s.m_pAssociatedTIColumnID = ""; }));
  EXPECT_FALSE(Column("WS60").HasLinkOfKind(LINK_TO_TI));

  // A quality column's qualified columns are replaced as a whole.
  EXPECT_TRUE(ApplyEdits({Edit("Q", "Q")}, 1,
                         [](auto& s) { s.m_pAssociatedColumnIDs = std::vector<std::string>{"WS80", "WS60"}; }));
  EXPECT_EQ(Column("Q").GetLinkedColumns(LINK_TO_QUALIFIED).size(), 2u);
  EXPECT_TRUE(Column("WS80").HasLinkOfKind(LINK_TO_QUALITY));
  EXPECT_TRUE(ApplyEdits({Edit("Q", "Q")}, 1,
                         [](auto& s) { s.m_pAssociatedColumnIDs = std::vector<std::string>{"WS60"}; }));
  // WS80 is missing from the second list, so its back link has to go as well; WS60 is unlinked and
  // linked again.
  EXPECT_FALSE(Column("WS80").HasLinkOfKind(LINK_TO_QUALITY));
  EXPECT_EQ(Column("Q").GetLinkedColumns(LINK_TO_QUALIFIED), std::vector<CDataColumn*>{&Column("WS60")});
  // An empty list that is present clears the links. It still counts as a change because WS60 was
  // linked before.
  EXPECT_TRUE(ApplyEdits({Edit("Q", "Q")}, 1,
                         [](auto& s) { s.m_pAssociatedColumnIDs = std::vector<std::string>(); }));
  EXPECT_TRUE(Column("Q").GetLinkedColumns(LINK_TO_QUALIFIED).empty());

  // A default expression removes the associated speed expression.
  CColumnExpression expression;
  // The limiting column makes the expression differ from a default one, which would be taken as a
  // request to clear.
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
  // An empty old ID together with a definition selects the path that creates a column.
  const auto addColumn = [this](const std::string& id) {
    SColumnEdit edit = Edit("", id);
    edit.m_pDefinition = CreateCalculatedColumnDefinition(kCalculatedTypeSpeedRatio);
    return ApplyEdits({edit}, 1, [](auto&) {});
  };
  const auto& palette = m_frame.GetSpy().m_aPalette;
  ASSERT_TRUE(addColumn("Ratio 1"));
  ASSERT_TRUE(Column("Ratio 1").IsCalculated());
  // This is a precondition for the colour checks: the palette serves types that have no colour
  // settings of their own.
  ASSERT_FALSE(m_frame.GetMetadata().m_columnDisplaySettings.m_ColorSettings.HasColorsFor(
      {Column("Ratio 1").GetType(), Column("Ratio 1").GetSubtype()}));
  EXPECT_FALSE(Column("Ratio 1").GetBoolProperty(CDataColumn::AUTOMATIC_COLOR));
  EXPECT_EQ(Column("Ratio 1").GetCustomColor(), palette[0]);
  ASSERT_TRUE(addColumn("Ratio 2"));
  EXPECT_EQ(Column("Ratio 2").GetCustomColor(), palette[1]);
  // Puts the cursor on the last palette entry, so the next colour has to wrap round to entry 0
  // instead of running past the end.
  m_frame.GetSpy().m_iPaletteCursor = static_cast<std::int64_t>(palette.size()) - 1;
  ASSERT_TRUE(addColumn("Ratio 3"));
  EXPECT_EQ(Column("Ratio 3").GetCustomColor(), palette[0]);
  // An ID in use gets a unique one.
  ASSERT_TRUE(addColumn("Ratio 3"));
  // Four columns were added to the six of the fixture. The fourth asked for an ID in use and must
  // neither be refused nor replace the first Ratio 3.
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

// A definition of another kind decides the column's quantity and units as
// it does for a new column of that kind; one of the same kind keeps them.
TEST_F(ApplyConfigChangeTest, AnEditedDefinitionOfAnotherKindGivesItsQuantityAndUnits) {
  // Both combine the two speeds.
  const auto definition = [](std::int32_t kind) {
    std::unique_ptr<CCalculatedColumnDefinition> made = CreateCalculatedColumnDefinition(kind);
    made->AddInputColumn(1, {"", "", "WS80"});
    made->AddInputColumn(1, {"", "", "WS60"});
    return made;
  };
  SColumnEdit edit = Edit("", "Mean");
  edit.m_pDefinition = definition(kCalculatedTypeCombineAverage);
  ASSERT_TRUE(ApplyEdits({edit}, 1, [](auto&) {}));
  edit = Edit("", "New ratio");
  edit.m_pDefinition = definition(kCalculatedTypeCombineRatio);
  ASSERT_TRUE(ApplyEdits({edit}, 1, [](auto&) {}));
  // Serves as the yardstick: the redefined column further down must match this one, which was
  // created as a ratio from the start.
  const CDataColumn& fresh = Column("New ratio");
  ASSERT_EQ(Column("Mean").GetType(), ToCode(EMeasurementType::HWS));
  ASSERT_NE(fresh.GetType(), ToCode(EMeasurementType::HWS)) << "a ratio is no speed";

  // The same kind again keeps what the column has.
  Column("Mean").GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::METRES_PER_SECOND);
  edit = Edit("Mean", "Mean");
  edit.m_pDefinition = definition(kCalculatedTypeCombineAverage);
  ASSERT_TRUE(ApplyEdits({edit}, 1, [](auto&) {}));
  EXPECT_EQ(Column("Mean").GetType(), ToCode(EMeasurementType::HWS));
  EXPECT_EQ(Column("Mean").GetUnits().m_iUnits, ToCode(EUnit::METRES_PER_SECOND));

  // The average redefined as a ratio: as the new ratio column.
  edit = Edit("Mean", "Mean");
  edit.m_pDefinition = definition(kCalculatedTypeCombineRatio);
  ASSERT_TRUE(ApplyEdits({edit}, 1, [](auto&) {}));
  const CDataColumn& redefined = Column("Mean");
  // The redefinition brings no units, so the speed's m/s must give way to what a new ratio column
  // has.
  EXPECT_EQ(redefined.GetType(), fresh.GetType());
  EXPECT_EQ(redefined.GetSubtype(), fresh.GetSubtype());
  EXPECT_EQ(redefined.GetUnits().m_iUnits, fresh.GetUnits().m_iUnits);
  EXPECT_EQ(redefined.GetUnits().m_sUnits, fresh.GetUnits().m_sUnits);
  EXPECT_NE(redefined.GetUnits().m_iUnits, ToCode(EUnit::METRES_PER_SECOND));
}

TEST_F(ApplyConfigChangeTest, UnitsOfACalculatedColumnAgreeWithTheFrame) {
  // The last two fields are the expected unit code and text; an absent m_units stands for settings
  // that carry no units.
  struct SCase {
    const char* m_sName;
    std::optional<SUnits> m_units;
    std::int32_t m_iType;
    std::int32_t m_iCode;
    const char* m_sText;
  };
  const SCase cases[] = {
      {"no units", std::nullopt, ToCode(EMeasurementType::HWS), 0, ""},
      {"a type without quantity keeps the text", SUnits{0, "V"}, ToCode(EMeasurementType::OTHER), 0, "V"},
      {"the frame's speed unit wins", SUnits{0, "km/hr"}, ToCode(EMeasurementType::HWS),
       ToCode(EUnit::METRES_PER_SECOND), ""},
  };
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  for (const SCase& c : cases) {
    CModSettingsConfigChange settings;
    // The edit carries no definition, so the units come from the given text and then from the
    // frame. That is why km/hr ends up as m/s in the third case: the speed columns of the fixture
    // decide.
    settings.m_aColumnEdits = {Edit("", "New")};
    settings.m_pUnits = c.m_units;
    const SUnits units = changer.GetUnitsForCalculatedColumn(settings, c.m_iType);
    EXPECT_EQ(units.m_iUnits, c.m_iCode) << c.m_sName;
    EXPECT_EQ(units.m_sUnits, c.m_sText) << c.m_sName;
  }
  // Without a speed column the text is read as a speed unit.
  CDataFrame empty;
  // An empty frame has no column of the same quantity to overrule the text, so km/hr is kept.
  CDataFrameChangerDoNothingOnDestruction emptyChanger(empty);
  CModSettingsConfigChange settings;
  settings.m_aColumnEdits = {Edit("", "New")};
  settings.m_pUnits = SUnits{0, "km/hr"};
  EXPECT_EQ(emptyChanger.GetUnitsForCalculatedColumn(settings, ToCode(EMeasurementType::HWS)).m_iUnits,
            ToCode(EUnit::KILOMETRES_PER_HOUR));
}

TEST_F(ApplyConfigChangeTest, AColumnRosterIsAppliedAsATemplateAndNothingElse) {
  // The roster is taken from the frame's own columns, so the one ID changed below is the only
  // difference the template brings.
  std::vector<SColumnMetaDataForXML> roster;
  for (const CDataColumn* column : m_frame.GetColumns()) {
    roster.emplace_back(*column);
  }
  roster[4].m_osColumnId = "Voltage";
  // The edit asks for the removal of Amp, yet the roster ends the column work first, so Amp has to
  // survive.
  EXPECT_TRUE(ApplyEdits({Edit("Amp", "")}, 2, [&roster](auto& s) { s.m_pColumns = roster; }));
  EXPECT_NE(m_frame.FindColumnByID("Voltage"), nullptr);
  EXPECT_NE(m_frame.FindColumnByID("Amp"), nullptr);
  // An empty roster changes nothing and still stops the column edits.
  EXPECT_FALSE(ApplyEdits({Edit("Amp", "")}, 2,
                          [](auto& s) { s.m_pColumns = std::vector<SColumnMetaDataForXML>(); }));
  // Had the empty roster been treated as absent, the edit would have removed Amp here.
  EXPECT_NE(m_frame.FindColumnByID("Amp"), nullptr);
}

}  // namespace
}  // namespace aeolyx_engine_lib
