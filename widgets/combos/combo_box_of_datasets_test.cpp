/*
 * Checks which entries the dataset combo offers and which one is chosen after each refill, and
 * then the selection rules of the integer combo beneath it. The dataset tests reuse one combo for
 * several fills, so each expectation depends on the choice left by the step before. The order of
 * the steps therefore matters.
 */
#include "widgets/combos/combo_box_of_datasets.h"

#include <gtest/gtest.h>

#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "widgets/controls/list_texts_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CWorkbook;

// The nickname is kept in the frame's metadata, which is reached for writing with a test key. An
// empty nickname is allowed and used below.
void AddNamedDataset(CWorkbook& workbook, const std::string& id, const std::string& nickname) {
  auto& dataset = aeolyx_engine_lib::testing::AddDataset(workbook, id, nullptr, 0);
  dataset.m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).SetNickname(nickname, 3);
}

TEST(ComboBoxOfDatasets, OffersTheAllDatasetsEntryFirstOnlyFromTwoDatasets) {
  CWorkbook workbook;
  AddNamedDataset(workbook, "a", "Mast A");
  CComboBoxOfDatasets combo;
  // The all-datasets entry is asked for but left out, as there is one dataset only. Nothing was
  // chosen before, so "a" comes from the fallback to the first entry.
  combo.FillFromWorkbook(workbook, false, true, false);
  EXPECT_EQ(testing::ComboItemTexts(combo), (std::vector<std::string>{"Mast A"}));
  EXPECT_EQ(combo.GetSelectedDatasetID(), "a");

  AddNamedDataset(workbook, "b", "Mast B");
  combo.FillFromWorkbookSelecting(workbook, "", false, true, false);
  EXPECT_EQ(testing::ComboItemTexts(combo), (std::vector<std::string>{"<all selected>", "Mast A", "Mast B"}));
  EXPECT_EQ(combo.GetItemData(0), CComboBoxOfDatasets::kAllDatasetsItemData);
  EXPECT_EQ(combo.GetSelectedDatasetID(), "a") << "the empty ID is no dataset: the previous choice stays";
  combo.setCurrentIndex(0);
  EXPECT_EQ(combo.GetSelectedDatasetID(), "");

  combo.FillFromWorkbook(workbook, false, true, true);
  EXPECT_EQ(combo.itemText(0).toStdString(), "<all selected datasets>");
  // The combo's own label wins even though the long built-in one is requested.
  combo.m_strAllDatasetsLabel = "every mast";
  combo.FillFromWorkbook(workbook, false, true, true);
  EXPECT_EQ(combo.itemText(0).toStdString(), "every mast");
  EXPECT_EQ(combo.currentIndex(), 0) << "the all-datasets entry stays chosen across refills";
}

TEST(ComboBoxOfDatasets, ARefillKeepsTheChoiceOrFallsBackToTheFirstEntry) {
  CWorkbook workbook;
  AddNamedDataset(workbook, "a", "Mast A");
  AddNamedDataset(workbook, "b", "Mast B");
  AddNamedDataset(workbook, "c", "");
  CComboBoxOfDatasets combo;
  combo.FillFromWorkbookSelecting(workbook, "b", false, false, false);
  EXPECT_EQ(combo.GetSelectedDatasetID(), "b");

  // An ID to select that is not offered keeps the previous choice.
  combo.FillFromWorkbookSelecting(workbook, "gone", false, false, false);
  EXPECT_EQ(combo.GetSelectedDatasetID(), "b");

  // A dataset without a name is offered with an empty text and can be chosen.
  EXPECT_TRUE(combo.SelectDatasetID("c"));
  EXPECT_EQ(combo.currentText().toStdString(), "");
  EXPECT_EQ(combo.GetSelectedDatasetID(), "c");

  // The chosen dataset is gone from the list: the first entry.
  combo.FillFromDatasetIDs(workbook, "", {"a", "b"}, true, false);
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_EQ(combo.GetSelectedDatasetID(), "");
  // The IDs keep the given order, so without the all-datasets entry the first is "b".
  combo.FillFromDatasetIDs(workbook, "", {"b", "a"}, false, false);
  EXPECT_EQ(combo.GetSelectedDatasetID(), "b");

  EXPECT_FALSE(combo.SelectDatasetID("x"));
  EXPECT_EQ(combo.currentIndex(), 0);
  // With no IDs the all-datasets entry is dropped too, which leaves nothing to select, not even as
  // a fallback.
  combo.FillFromDatasetIDs(workbook, "a", {}, true, false);
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_EQ(combo.GetSelectedDatasetID(), "");
}

TEST(ComboBoxOfIntegers, SelectsByItemDataOrTheFirstEntry) {
  CComboBoxOfIntegers combo;
  // Entries follow the order of their keys, not the order written here: 10 comes first, so 30 is
  // at index 1.
  combo.FillFromMap({{30, "thirty"}, {10, "ten"}});
  EXPECT_EQ(combo.currentIndex(), -1) << "a fill selects nothing";
  EXPECT_EQ(combo.itemText(0).toStdString(), "ten");
  EXPECT_TRUE(combo.SelectItemData(30));
  EXPECT_EQ(combo.currentIndex(), 1);
  EXPECT_FALSE(combo.SelectItemData(20));
  EXPECT_EQ(combo.currentIndex(), 0);
  // Integers keep the given order, the large number is shown without digit grouping, and a
  // negative value is valid item data.
  combo.FillFromIntegers({1234567, -5});
  EXPECT_EQ(combo.itemText(0).toStdString(), "1234567");
  EXPECT_EQ(combo.GetItemData(1), -5);
}

}  // namespace
}  // namespace ui
