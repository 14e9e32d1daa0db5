/*
 * Checks the workbook view's column queries, and the free functions on key lists, against one
 * small workbook with two datasets. Both hold a column "WS80", so a result that confuses datasets
 * shows up at once, while other columns exist in only one of them. Many key lists also contain a
 * key that names nothing, because the queries differ in how they treat it: some drop it, others
 * give it a placeholder.
 */
#include <gtest/gtest.h>

#include "engine/foundation/colors.h"
#include "engine/workbook/column_key_lists.h"
#include "engine/workbook/workbook_spy.h"
#include "engine/workbook/workbook_test_helpers.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::testing::AddColumn;
using aeolyx_engine_lib::testing::AddDataset;
using aeolyx_engine_lib::testing::Link;
using Keys = std::vector<TriKey>;
using IDs = std::vector<std::string>;

// Each test gets a fresh workbook. The frame pointers are borrowed from the datasets in m_workbook
// and stay valid as long as those do.
class WorkbookSpyColumns : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pA = AddDataset(m_workbook, "A", "2020-01-01T00:00", 4).m_pDataFrame.get();
    m_pB = AddDataset(m_workbook, "B", "2020-01-01T00:00", 4).m_pDataFrame.get();
    m_pA->m_metadata.m_crColor = 0x112233;
    m_pB->m_metadata.m_crColor = 0x445566;
    // These references survive the later AddColumn calls because the frame holds its columns
    // through unique_ptr, so growing the list does not move them. The two numbers after the ID are
    // type and subtype, then comes the height.
    CDataColumn& speed = AddColumn(*m_pA, "WS80", 3, 1, 80.0f);
    CDataColumn& sd = AddColumn(*m_pA, "WS80_SD", 3, 2, 80.0f);
    CDataColumn& ti = AddColumn(*m_pA, "TI80", 10, 1, 80.0f);
    AddColumn(*m_pA, "WS60", 3, 1, 60.0f);
    AddColumn(*m_pA, "WD", 5, 1, 78.0f);
    // The link codes are what the partner queries below search by: 2 leads from "WS80" to
    // "WS80_SD", 7 to "TI80". Dataset B has no links.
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
  // Names an existing dataset but no column in it, unlike the keys with dataset "X", where both
  // are unknown.
  const TriKey m_kNone{"A", "", "None"};
};

TEST_F(WorkbookSpyColumns, LabelsWithDatasetNamesOnlyAcrossDatasets) {
  const CWorkbookSpy& spy = m_workbook.m_spy;
  const CDataColumn& a = *m_pA->FindColumnByID("WS80");
  const CDataColumn& b = *m_pB->FindColumnByID("WS80");
  // A key without a column keeps its place as an empty label, hence the two separators in a row.
  // All keys name A, so the labels leave out the dataset name.
  EXPECT_EQ(spy.GetColumnLabelsText({m_kSpeedA, m_kNone, TriKey("A", "", "WD")}),
            a.GetLabel(false) + " |  | " + m_pA->FindColumnByID("WD")->GetLabel(false));
  EXPECT_EQ(spy.GetColumnLabelsText({m_kSpeedA, m_kSpeedB}), a.GetLabel(true) + " | " + b.GetLabel(true));
  EXPECT_EQ(GetColumnLabels({m_pA->FindColumnByID("WS80"), m_pB->FindColumnByID("WS80")}),
            (IDs{a.GetLabel(true), b.GetLabel(true)}));
  EXPECT_EQ(spy.GetColumnLabel(m_kNone, 1), "");
  EXPECT_FALSE(AreKeysFromSeveralDatasets({}));
  EXPECT_TRUE(AreKeysFromSeveralDatasets({m_kSpeedA, m_kSpeedB}));
}

TEST_F(WorkbookSpyColumns, ColoursAndHeights) {
  const CWorkbookSpy& spy = m_workbook.m_spy;
  const auto one = spy.GetColumnColors({m_kSpeedA, m_kNone}, false);
  EXPECT_EQ(one[0].second, m_pA->FindColumnByID("WS80")->GetAutomaticColor());
  EXPECT_EQ(one[1].second, 255u);
  // Keys from two datasets switch from the columns' automatic colours to the dataset colours set
  // in SetUp; a key that names nothing gets 255 in both cases.
  const auto two = spy.GetColumnColors({m_kSpeedA, m_kSpeedB, TriKey("X", "", "WS")}, false);
  EXPECT_EQ(two[0].second, 0x112233u);
  EXPECT_EQ(two[1].second, 0x445566u);
  EXPECT_EQ(two[2].second, 255u);
  EXPECT_FLOAT_EQ(spy.GetColumnHeightInMetres(m_kNone), 2.0f);
  // Darker than the base colour, same hue.
  const std::uint32_t base = utilities::RGBToHSL(0x77AA65);
  const std::uint32_t dark = utilities::RGBToHSL(GetDarkTypeColor(5));
  EXPECT_LT((dark >> 16) & 0xFF, (base >> 16) & 0xFF);
  EXPECT_NE(GetDarkTypeColorAlternate(6), GetDarkTypeColorAlternate(3));
}

TEST_F(WorkbookSpyColumns, KeysByType) {
  const CWorkbookSpy& spy = m_workbook.m_spy;
  const TriKey temperature("B", "", "T");
  // Type 0 matches any type but does not rescue a key without a column.
  EXPECT_EQ(spy.FilterKeysByType({m_kSpeedA, m_kNone, temperature}, 0), (Keys{m_kSpeedA, temperature}));
  EXPECT_EQ(spy.FilterKeysByType({m_kSpeedA, m_kNone, temperature}, 6), (Keys{temperature}));
  EXPECT_EQ(spy.FilterKeysByTypeKey({m_kSpeedA, TriKey("A", "", "WS80_SD")}, {3, 2}), (Keys{TriKey("A", "", "WS80_SD")}));
  // The keys have types 6, 3 and 3; the result is ascending and names each type once.
  EXPECT_EQ(spy.GetColumnTypesOfKeys({temperature, m_kSpeedA, m_kSpeedB}), (std::vector<std::int32_t>{3, 6}));
  EXPECT_EQ(spy.GetCommonColumnIDsOfTypeKey({"A", "B"}, {3, 1}), (IDs{"WS80"}));
  // An unknown dataset is not skipped here: no column can be common to it, so the result is empty.
  EXPECT_TRUE(spy.GetCommonColumnIDsOfTypeKey({"A", "B", "None"}, {3, 1}).empty());
  // One list per dataset, in the order of the second argument: A lacks "T" and B lacks "WS60".
  EXPECT_EQ(spy.GetMissingColumnIDs({"WS60", "WS80", "T"}, {"A", "B"}),
            (std::vector<IDs>{{"T"}, {"WS60"}}));
  // Only the dataset part of the key is compared, so the key without a column stays.
  EXPECT_EQ(GetKeysOfDataset({m_kSpeedA, m_kSpeedB, m_kNone}, "A"), (Keys{m_kSpeedA, m_kNone}));
}

TEST_F(WorkbookSpyColumns, WorkbookOrderOfKeysAndDatasets) {
  const CWorkbookSpy& spy = m_workbook.m_spy;
  Keys keys{TriKey("X", "", "1"), m_kSpeedB, m_kSpeedA, TriKey("B", "", "T")};
  spy.SortKeysByWorkbookOrder(keys);
  // The unknown dataset's key moves from first to last but is kept, whereas GetDatasetIDsOfColumns
  // below drops it.
  EXPECT_EQ(keys, (Keys{m_kSpeedA, m_kSpeedB, TriKey("B", "", "T"), TriKey("X", "", "1")}));
  EXPECT_EQ(spy.GetDatasetIDsOfColumns({m_kSpeedB, TriKey("X", "", "1"), m_kSpeedA}), (IDs{"A", "B"}));
}

TEST_F(WorkbookSpyColumns, LinkedAndMeanColumns) {
  const CWorkbookSpy& spy = m_workbook.m_spy;
  EXPECT_EQ(spy.GetAssociatedColumnKeys({m_kSpeedA, m_kSpeedB}, 2), (Keys{TriKey("A", "", "WS80_SD")}));
  // "TI80" follows its speed through link 7, and "WS80_SD" is not added. The speed of B has no
  // partner and is still returned; the key without a column is not.
  EXPECT_EQ(spy.GetKeysWithPartnerColumns({m_kNone, m_kSpeedA, m_kSpeedB}),
            (Keys{m_kSpeedA, TriKey("A", "", "TI80"), m_kSpeedB}));
  // Stays within the datasets of the given keys, here B with its single mean speed; the next query
  // takes the same type to all active datasets.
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
  // An unknown dataset yields a default-constructed key, not an error.
  EXPECT_EQ(spy.GetPrimaryColumnKey("None", 3), TriKey());
}

}  // namespace
