/*
 * Checks how the workbook's view and the free key and column helpers label, colour, filter, order
 * and select columns across two datasets. A fixture builds the same small workbook before each
 * test, with heights, types and links chosen so that a wrong order or a wrong match shows in the
 * expected lists. Most expectations compare whole lists, so order and repeats count as much as
 * membership. Tests that need another primary column or another height change the fixture's frames
 * in place, and the later expectations of such a test depend on those changes.
 */
#include <gtest/gtest.h>

#include "engine/foundation/display/colors.h"
#include "engine/model/display/column_display_settings.h"
#include "engine/model/frame/column_selector.h"
#include "engine/model/workbook/column_key_lists.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/views/workbook_spy.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::testing::AddColumn;
using aeolyx_engine_lib::testing::AddDataset;
using aeolyx_engine_lib::testing::Link;
using Keys = std::vector<TriKey>;
using IDs = std::vector<std::string>;

// Columns of type 3 and subtype 1 are the speed means, and WS80 exists in both datasets so that a
// lookup by column ID alone would mix them up. A has speeds at 80 and 60 with WD at 78 between
// them; B has only one speed and T.
class WorkbookSpyColumns : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pA = AddDataset(m_workbook, "A", "2020-01-01T00:00", 4).m_pDataFrame.get();
    m_pB = AddDataset(m_workbook, "B", "2020-01-01T00:00", 4).m_pDataFrame.get();
    // The two frame colours differ from each other so that the colour test can tell which dataset
    // a colour came from.
    m_pA->GetMetadataForWriting(TestWriteKey()).m_crColor = 0x112233;
    m_pB->GetMetadataForWriting(TestWriteKey()).m_crColor = 0x445566;
    CDataColumn& speed = AddColumn(*m_pA, "WS80", 3, 1, 80.0f);
    CDataColumn& sd = AddColumn(*m_pA, "WS80_SD", 3, 2, 80.0f);
    CDataColumn& ti = AddColumn(*m_pA, "TI80", 10, 1, 80.0f);
    AddColumn(*m_pA, "WS60", 3, 1, 60.0f);
    AddColumn(*m_pA, "WD", 5, 1, 78.0f);
    // The speed's two links carry different codes, 2 for the deviation and 7 for TI80, so a query
    // for one code must leave the other partner out.
    Link(speed, sd, 2);
    Link(speed, ti, 7);
    AddColumn(*m_pB, "WS80", 3, 1, 80.0f);
    AddColumn(*m_pB, "T", 6, 1, 2.0f);
  }
  CWorkbook m_workbook;
  CDataFrame* m_pA = nullptr;
  CDataFrame* m_pB = nullptr;
  const TriKey m_kSpeedA{"A", "", "WS80"};
  const TriKey m_kSpeedB{"B", "", "WS80"};
  // The dataset exists but the column does not, which tests a missing column apart from an unknown
  // dataset.
  const TriKey m_kNone{"A", "", "None"};
};

// Keys of one dataset get the short label and keys of two get the label with the dataset's name. A
// key without a column keeps its place as an empty label, hence the two separators with nothing
// between them in the first expectation.
TEST_F(WorkbookSpyColumns, LabelsWithDatasetNamesOnlyAcrossDatasets) {
  const CWorkbookSpy& spy = m_workbook.GetSpy();
  const CDataColumn& a = *m_pA->FindColumnByID("WS80");
  const CDataColumn& b = *m_pB->FindColumnByID("WS80");
  EXPECT_EQ(spy.GetColumnLabelsText({m_kSpeedA, m_kNone, TriKey("A", "", "WD")}),
            a.GetLabel(false) + " |  | " + m_pA->FindColumnByID("WD")->GetLabel(false));
  EXPECT_EQ(spy.GetColumnLabelsText({m_kSpeedA, m_kSpeedB}), a.GetLabel(true) + " | " + b.GetLabel(true));
  EXPECT_EQ(GetColumnLabels({m_pA->FindColumnByID("WS80"), m_pB->FindColumnByID("WS80")}),
            (IDs{a.GetLabel(true), b.GetLabel(true)}));
  EXPECT_EQ(spy.GetColumnLabel(m_kNone, 1), "");
  EXPECT_FALSE(AreKeysFromSeveralDatasets({}));
  EXPECT_TRUE(AreKeysFromSeveralDatasets({m_kSpeedA, m_kSpeedB}));
}

// Within one dataset each column has its own automatic colour; across datasets each key takes the
// colour of its frame. A key without a column gets 255 in both cases, so the results stay in step
// with the keys passed in.
TEST_F(WorkbookSpyColumns, ColoursAndHeights) {
  const CWorkbookSpy& spy = m_workbook.GetSpy();
  const auto one = spy.GetColumnColors({m_kSpeedA, m_kNone}, false);
  EXPECT_EQ(one[0].second, m_pA->FindColumnByID("WS80")->GetAutomaticColor());
  EXPECT_EQ(one[1].second, 255u);
  const auto two = spy.GetColumnColors({m_kSpeedA, m_kSpeedB, TriKey("X", "", "WS")}, false);
  EXPECT_EQ(two[0].second, 0x112233u);
  EXPECT_EQ(two[1].second, 0x445566u);
  EXPECT_EQ(two[2].second, 255u);
  // A key without a column still yields a height, the fallback of 2 metres.
  EXPECT_FLOAT_EQ(spy.GetColumnHeightInMetres(m_kNone), 2.0f);
  // Darker than the base colour, same hue.
  const std::uint32_t base = utilities::RGBToHSL(0x77AA65);
  const std::uint32_t dark = utilities::RGBToHSL(GetDarkTypeColor(5));
  EXPECT_LT((dark >> 16) & 0xFF, (base >> 16) & 0xFF);
  EXPECT_NE(GetDarkTypeColorAlternate(6), GetDarkTypeColorAlternate(3));
}

TEST_F(WorkbookSpyColumns, KeysByType) {
  const CWorkbookSpy& spy = m_workbook.GetSpy();
  const TriKey temperature("B", "", "T");
  // Type 0 lets every type through, yet the key without a column is still dropped.
  EXPECT_EQ(spy.FilterKeysByType({m_kSpeedA, m_kNone, temperature}, 0), (Keys{m_kSpeedA, temperature}));
  EXPECT_EQ(spy.FilterKeysByType({m_kSpeedA, m_kNone, temperature}, 6), (Keys{temperature}));
  EXPECT_EQ(spy.FilterKeysByTypeKey({m_kSpeedA, TriKey("A", "", "WS80_SD")}, {3, 2}), (Keys{TriKey("A", "", "WS80_SD")}));
  // The types come out ascending and without repeats: the keys' types 6, 3, 3 become 3, 6.
  EXPECT_EQ(spy.GetColumnTypesOfKeys({temperature, m_kSpeedA, m_kSpeedB}), (std::vector<std::int32_t>{3, 6}));
  EXPECT_EQ(spy.GetCommonColumnIDsOfTypeKey({"A", "B"}, {3, 1}), (IDs{"WS80"}));
  // An unknown dataset has no columns to share, so it empties the common list instead of being
  // ignored.
  EXPECT_TRUE(spy.GetCommonColumnIDsOfTypeKey({"A", "B", "None"}, {3, 1}).empty());
  // There is one list per dataset in the order asked: A lacks T, and B lacks WS60.
  EXPECT_EQ(spy.GetMissingColumnIDs({"WS60", "WS80", "T"}, {"A", "B"}),
            (std::vector<IDs>{{"T"}, {"WS60"}}));
  // This helper compares dataset IDs only, so a key whose column does not exist stays in.
  EXPECT_EQ(GetKeysOfDataset({m_kSpeedA, m_kSpeedB, m_kNone}, "A"), (Keys{m_kSpeedA, m_kNone}));
}

// Keys follow the datasets and then the columns as the workbook holds them. A key of an unknown
// dataset moves to the end when sorting but is left out of the list of dataset IDs.
TEST_F(WorkbookSpyColumns, WorkbookOrderOfKeysAndDatasets) {
  const CWorkbookSpy& spy = m_workbook.GetSpy();
  Keys keys{TriKey("X", "", "1"), m_kSpeedB, m_kSpeedA, TriKey("B", "", "T")};
  spy.SortKeysByWorkbookOrder(keys);
  EXPECT_EQ(keys, (Keys{m_kSpeedA, m_kSpeedB, TriKey("B", "", "T"), TriKey("X", "", "1")}));
  EXPECT_EQ(spy.GetDatasetIDsOfColumns({m_kSpeedB, TriKey("X", "", "1"), m_kSpeedA}), (IDs{"A", "B"}));
}

TEST_F(WorkbookSpyColumns, LinkedAndMeanColumns) {
  const CWorkbookSpy& spy = m_workbook.GetSpy();
  // B's speed has no link, so it adds nothing, not even an empty key.
  EXPECT_EQ(spy.GetAssociatedColumnKeys({m_kSpeedA, m_kSpeedB}, 2), (Keys{TriKey("A", "", "WS80_SD")}));
  // Each key is followed by its partner, here TI80 and not the deviation. A speed without a
  // partner stays alone, and the key without a column goes.
  EXPECT_EQ(spy.GetKeysWithPartnerColumns({m_kNone, m_kSpeedA, m_kSpeedB}),
            (Keys{m_kSpeedA, TriKey("A", "", "TI80"), m_kSpeedB}));
  // Only datasets named by the keys are searched here, so A's speeds stay out; the next query
  // takes just the type from the key and searches the active datasets.
  const Keys means = spy.GetMeanColumnKeysOfTypesPerDataset({m_kSpeedB});
  EXPECT_EQ(means, (Keys{m_kSpeedB}));
  const Keys everywhere = spy.GetMeanColumnKeysOfTypesInActiveDatasets({m_kSpeedB});
  EXPECT_EQ(everywhere.size(), 3u);  // both speeds of A and the one of B
  EXPECT_EQ(GetReconstructableTypes(), (std::vector<std::int32_t>{3, 5, 6}));
  EXPECT_EQ(GetReconstructableSubtypes(3), (std::vector<std::int32_t>{1, 2}));
  EXPECT_TRUE(GetReconstructableSubtypes(10).empty());
  // Speeds highest first, then the direction, per dataset.
  EXPECT_EQ(spy.GetReconstructableColumnKeys(),
            (Keys{m_kSpeedA, TriKey("A", "", "WS60"), TriKey("A", "", "WD"), m_kSpeedB, TriKey("B", "", "T")}));
  // An unknown dataset gives the default key, which callers have to compare against.
  EXPECT_EQ(spy.GetPrimaryColumnKey("None", 3), TriKey());
}

TEST_F(WorkbookSpyColumns, SelectedColumnsPerDataset) {
  const CWorkbookSpy& spy = m_workbook.GetSpy();
  const TriKey speed60("A", "", "WS60");
  // Every visible speed mean, per dataset in the given order; unknown
  // datasets give nothing.
  EXPECT_EQ(spy.GetSelectedColumnKeys({"B", "None", "A"}, SColumnSelector{0, 0.0f}, {3, 1}),
            (Keys{m_kSpeedB, m_kSpeedA, speed60}));
  // Selector 2 takes the height nearest to 61: in A, WS60 is 1 away and WS80 is 19 away; in B,
  // WS80 is the only speed.
  EXPECT_EQ(spy.GetSelectedColumnKeys({"A", "B"}, SColumnSelector{2, 61.0f}, {3, 1}), (Keys{speed60, m_kSpeedB}));
  // Making the lower speed the primary column shows that selector 1 follows the setting and not
  // the height.
  m_pA->GetMetadataForWriting(TestWriteKey()).m_primaryColumnSettings.m_aSettings = {
      CPrimaryColumnSetting(3, EPrimaryColumnOption::SPECIFIC_COLUMN, "WS60")};
  EXPECT_EQ(spy.GetSelectedColumnKeys({"A"}, SColumnSelector{1, 0.0f}, {3, 1}), (Keys{speed60}));
  // B has no temperature standard deviation and no speed at all of type 10.
  EXPECT_TRUE(spy.GetSelectedColumnKeys({"B"}, SColumnSelector{1, 0.0f}, {10, 1}).empty());
  EXPECT_TRUE(spy.GetSelectedColumnKeys({"None"}, SColumnSelector{0, 0.0f}, {3, 1}).empty());
}

TEST_F(WorkbookSpyColumns, ChosenKeyStandsForThePrimaryColumn) {
  const CWorkbookSpy& spy = m_workbook.GetSpy();
  const TriKey speed60("A", "", "WS60");
  const TriKey speed100("A", "", "WS100");
  // At 100 this column is as far from the primary column's 80 as WS60 is, 20 each way, which sets
  // up the tie below.
  AddColumn(*m_pA, "WS100", 3, 1, 100.0f);
  m_pA->GetMetadataForWriting(TestWriteKey()).m_primaryColumnSettings.m_aSettings = {
      CPrimaryColumnSetting(3, EPrimaryColumnOption::SPECIFIC_COLUMN, "WS80")};
  // The primary itself wins wherever it stands among the keys.
  EXPECT_EQ(spy.ChooseColumnKeyOfType("A", 3, {speed60, m_kSpeedA, speed100}), m_kSpeedA);
  // Otherwise the nearest; a key of another dataset is no candidate.
  EXPECT_EQ(spy.ChooseColumnKeyOfType("A", 3, {m_kSpeedB, speed60}), speed60);
  // Equally near: the higher recovery, and on equal recovery the first.
  EXPECT_EQ(spy.ChooseColumnKeyOfType("A", 3, {speed100, speed60}), speed100);
  // One of the four steps is emptied, so this column loses to WS60 on recovery although it is
  // listed first and equally near.
  AddColumn(*m_pA, "Gappy", 3, 1, 100.0f).GetValuesForWriting(TestWriteKey())[0] = MissingValue;
  EXPECT_EQ(spy.ChooseColumnKeyOfType("A", 3, {TriKey("A", "", "Gappy"), speed60}), speed60);
  // No candidate of the type, no primary column of it, or no dataset.
  EXPECT_EQ(spy.ChooseColumnKeyOfType("A", 3, {TriKey("A", "", "WD"), m_kNone}), TriKey());
  // B has no primary setting of its own here, and its only column of type 6 is chosen.
  EXPECT_EQ(spy.ChooseColumnKeyOfType("B", 6, {TriKey("B", "", "T")}), TriKey("B", "", "T"));
  // A has no column of type 6, and B's key cannot stand in for it.
  EXPECT_EQ(spy.ChooseColumnKeyOfType("A", 6, {TriKey("B", "", "T")}), TriKey());
  EXPECT_EQ(spy.ChooseColumnKeyOfType("None", 3, {m_kSpeedA}), TriKey());
}

// Companions are found through the fixture's links and the result is then put in display order.
// WS80 is linked to both its deviation and TI80, but only the deviation joins.
TEST_F(WorkbookSpyColumns, ReconstructionCompanionsInDisplayOrder) {
  const CWorkbookSpy& spy = m_workbook.GetSpy();
  const TriKey sd("A", "", "WS80_SD");
  const TriKey temperature("B", "", "T");
  // The speed's standard deviation joins; dataset A comes first as in the
  // workbook, speeds highest first with the mean before its deviation.
  EXPECT_EQ(spy.AddReconstructionCompanionKeys({temperature, TriKey("A", "", "WS60"), m_kNone, m_kSpeedA}),
            (Keys{m_kSpeedA, sd, TriKey("A", "", "WS60"), temperature}));
  // Turbulence intensity is not reconstructed: no companion for its link.
  EXPECT_EQ(spy.AddReconstructionCompanionKeys({TriKey("A", "", "TI80")}), (Keys{TriKey("A", "", "TI80")}));
  // Repeats stay.
  EXPECT_EQ(spy.AddReconstructionCompanionKeys({m_kSpeedA, m_kSpeedA}), (Keys{m_kSpeedA, m_kSpeedA, sd, sd}));
  // Keys without a column are dropped, so nothing is left to look for companions with.
  EXPECT_TRUE(spy.AddReconstructionCompanionKeys({m_kNone, TriKey("X", "", "WS80")}).empty());
}

// A column whose frame belongs to no dataset has no place in the workbook's order. It is dropped
// when others have a dataset, and kept when none has.
TEST_F(WorkbookSpyColumns, DisplayOrderDropsColumnsOutsideDatasets) {
  CDataFrame orphan;
  CDataColumn& low = AddColumn(orphan, "WS40", 3, 1, 40.0f);
  CDataColumn& high = AddColumn(orphan, "WS90", 3, 1, 90.0f);
  std::vector<CDataColumn*> columns{m_pB->FindColumnByID("T"), &low, m_pA->FindColumnByID("WD")};
  SortColumnsInDisplayOrder(columns);
  EXPECT_EQ(GetColumnIDs(columns), (IDs{"WD", "T"}));
  // Without any dataset the first column's frame orders them all.
  columns = {&low, &high};
  // Sorting turns the input 40, 90 into 90, 40, so the columns are really ordered and not just
  // passed through.
  SortColumnsInDisplayOrder(columns);
  EXPECT_EQ(GetColumnIDs(columns), (IDs{"WS90", "WS40"}));
}

}  // namespace

namespace {

// The order of text exports: datasets as the workbook lists them, each by
// height alone, highest first, whatever the type; equal heights keep their
// input order.
TEST_F(WorkbookSpyColumns, ExportOrderByDatasetAndHeight) {
  struct SCase {
    IDs m_asInput;  // "dataset/column"
    IDs m_asExpected;
  };
  // The first letter picks the frame and the name after the slash starts at index 2, so this works
  // only for dataset names of one letter.
  const auto columnOf = [this](const std::string& name) {
    return (name[0] == 'A' ? m_pA : m_pB)->FindColumnByID(name.substr(2));
  };
  // In the first case A gives 80, 78, 60 and then B gives 80, 2, so WD lands between the two
  // speeds. The next two cases list the same three columns of height 80 in different orders, and
  // both must come back unchanged. The last checks that an empty list is accepted.
  for (const SCase& c : {SCase{{"B/T", "A/WS60", "B/WS80", "A/WD", "A/WS80"},
                               {"A/WS80", "A/WD", "A/WS60", "B/WS80", "B/T"}},
                         SCase{{"A/WS80_SD", "A/TI80", "A/WS80"}, {"A/WS80_SD", "A/TI80", "A/WS80"}},
                         SCase{{"A/WS80", "A/WS80_SD", "A/TI80"}, {"A/WS80", "A/WS80_SD", "A/TI80"}},
                         SCase{{}, {}}}) {
    std::vector<CDataColumn*> columns;
    for (const std::string& name : c.m_asInput) {
      columns.push_back(columnOf(name));
    }
    SortColumnsByDatasetAndHeight(columns);
    IDs names;
    for (const CDataColumn* column : columns) {
      // The dataset is part of the name because WS80 alone would not show which of the two columns
      // came first.
      names.push_back(column->GetTriKey().m_sDatasetID + "/" + column->GetID());
    }
    EXPECT_EQ(names, c.m_asExpected);
  }
  // Without any dataset the first column's frame orders them by its
  // display settings; a column outside the datasets among others drops out.
  CDataFrame orphan;
  CDataColumn& low = AddColumn(orphan, "WS40", 3, 1, 40.0f);
  CDataColumn& high = AddColumn(orphan, "WS90", 3, 1, 90.0f);
  std::vector<CDataColumn*> columns{&low, &high};
  SortColumnsByDatasetAndHeight(columns);
  EXPECT_EQ(GetColumnIDs(columns), (IDs{"WS90", "WS40"}));
  // The column without a dataset stands first here, which must not make its frame order the
  // others.
  columns = {&high, m_pB->FindColumnByID("T"), m_pA->FindColumnByID("WS60")};
  SortColumnsByDatasetAndHeight(columns);
  EXPECT_EQ(GetColumnIDs(columns), (IDs{"WS60", "T"}));
}

}  // namespace
