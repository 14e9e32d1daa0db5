// Long-term adjustments that arrive with the datasets of an import.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddAdjustment;
using testing::AddColumn;
using testing::AddDataset;
using testing::AdjustmentAt;

// The document holds "A" with an adjustment on itself (ID 0). The import
// brings "A" and "A (1)", each adjusted on the other: they arrive as
// "A (1)" and "A (2)", and their adjustments name them by those IDs, once
// each (the new ID of one is the old ID of the other), after the
// document's adjustment and with their choices kept.
TEST(ImportedAdjustments, FollowTheIDsTheirDatasetsTakeInTheWorkbook) {
  CWorkbook document;
  AddColumn(*AddDataset(document, "A", "2020-05-01T00:00:00Z", 144).m_pDataFrame, "WS", 3, 1, 80.0f);
  AddAdjustment(document, "A", "A");
  CWorkbook imported;
  for (const char* id : {"A", "A (1)"}) {
    AddColumn(*AddDataset(imported, id, "2020-05-01T00:00:00Z", 144).m_pDataFrame, "WS", 3, 1, 80.0f);
  }
  AddAdjustment(imported, "A", "A (1)").m_sTargetSpeedColumnID = "WS";
  AddAdjustment(imported, "A (1)", "A").SetReferenceOption(CReferenceOption(EReferenceOption::ADJUSTMENT, "", 0));

  const std::vector<std::string> moved = MoveDatasetsIntoWorkbook(document, imported, false, nullptr);
  EXPECT_EQ(moved, (std::vector<std::string>{"A (1)", "A (2)"}));
  EXPECT_TRUE(imported.m_apAdjustments.empty());
  ASSERT_EQ(document.m_apAdjustments.size(), 3U);
  const CLongTermAdjustment& first = AdjustmentAt(document, 1);
  const CLongTermAdjustment& second = AdjustmentAt(document, 2);
  EXPECT_EQ(first.GetID(), 1);
  EXPECT_EQ(first.GetTargetDatasetID(), "A (1)");
  EXPECT_EQ(first.GetReferenceOption().m_sDatasetID, "A (2)");
  EXPECT_EQ(first.m_sTargetSpeedColumnID, "WS");
  EXPECT_EQ(second.GetID(), 2);
  EXPECT_EQ(second.GetTargetDatasetID(), "A (2)");
  EXPECT_EQ(second.GetReferenceOption(), CReferenceOption(EReferenceOption::ADJUSTMENT, "", 1));
  EXPECT_EQ(second.m_pWorkbook, &document);
  EXPECT_TRUE(second.IsValid());
}

}  // namespace
}  // namespace aeolyx_engine_lib
