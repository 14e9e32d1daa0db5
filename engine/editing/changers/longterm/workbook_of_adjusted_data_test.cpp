/*
 * Checks the adjustment queries of a workbook and the export of adjusted data on one small shared
 * setup. SQuerySites builds three datasets and three adjustments whose IDs 0, 1 and 2 follow the
 * order in which they are added. The tests then change selection, method and outputs through
 * AdjustmentAt and compare what CWorkbookQuery or CreateWorkbookOfAdjustedData returns. Each test
 * makes its own SQuerySites, so these changes don't carry over.
 */
#include "engine/editing/changers/longterm/workbook_of_adjusted_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/foundation/display/colors.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddAdjustment;
using testing::AdjustmentAt;
using testing::AddColumn;
using testing::AddDataset;

// Targets "A" (two adjustments, 0 on M and 2 on N) and "N" (adjustment 1 on
// M); M and N are long-term references; A is green, N blue.
struct SQuerySites {
  SQuerySites() {
    // Blue sits in the high byte of these colours and red in the low one: 0xFF0000 is N's blue,
    // and M's 0x0000FF is red.
    const std::pair<const char*, std::uint32_t> datasets[] = {{"A", 0x00FF00}, {"M", 0x0000FF}, {"N", 0xFF0000}};
    for (const auto& [id, color] : datasets) {
      AddDataset(workbook, id, "2020-05-01T00:00:00Z", 144).m_pDataFrame->GetMetadataForWriting(TestWriteKey()).m_crColor =
          color;
    }
    workbook.SetLongTermReferenceDatasets({"M", "N"}, false);
    AddAdjustment(workbook, "A", "M");
    AddAdjustment(workbook, "N", "M");
    // This must come after the adjustment of N, because its reference is adjustment 1 and no
    // longer the dataset N it was added with.
    AddAdjustment(workbook, "A", "N").SetReferenceOption(CReferenceOption(EReferenceOption::ADJUSTMENT, "", 1));
  }
  CWorkbook workbook;
};

TEST(WorkbookAdjustmentQueries, ReferenceOptionsSelectionAndReferences) {
  SQuerySites sites;
  const CWorkbookQuery query(&sites.workbook);
  // Besides collecting the IDs, this checks that every option is a dataset without an adjustment
  // ID, so an adjustment among the options fails the test even if the ID list matches.
  const auto datasetsOf = [](const std::vector<CReferenceOption>& options) {
    std::vector<std::string> ids;
    for (const CReferenceOption& option : options) {
      EXPECT_EQ(option.m_eKind, EReferenceOption::DATASET);
      EXPECT_EQ(option.m_nAdjustmentID, kNoReferenceAdjustmentID);
      ids.push_back(option.m_sDatasetID);
    }
    return ids;
  };
  EXPECT_EQ(datasetsOf(query.GetReferenceOptions("A")), (std::vector<std::string>{"M", "N"}));
  // N is a long-term reference too, but it isn't offered as a reference for itself, which leaves
  // M.
  EXPECT_EQ(datasetsOf(query.GetReferenceOptions("N")), (std::vector<std::string>{"M"}));

  // Deselecting adjustment 1 takes it out of the selected IDs, while the list of all IDs keeps it
  // and adjustment 2 is still found as referencing it.
  AdjustmentAt(sites.workbook, 1).m_bSelected = false;
  EXPECT_EQ(query.GetAdjustmentIDs(), (std::vector<std::int64_t>{0, 1, 2}));
  EXPECT_EQ(query.GetSelectedAdjustmentIDs(), (std::vector<std::int64_t>{0, 2}));
  EXPECT_EQ(query.GetAdjustmentIDsReferencing(1), (std::vector<std::int64_t>{2}));
  EXPECT_TRUE(query.GetAdjustmentIDsReferencing(0).empty());
}

TEST(WorkbookAdjustmentQueries, ColoursAreShadesOfTheTargetAmongTheListed) {
  SQuerySites sites;
  const CWorkbookQuery query(&sites.workbook);
  // Two shades, because two of the listed adjustments target A; N has one adjustment and so one
  // shade.
  const std::vector<std::uint32_t> greens = utilities::GetColorShades(0x00FF00, 2);
  const std::vector<std::uint32_t> blue = utilities::GetColorShades(0xFF0000, 1);
  struct SCase {
    std::vector<std::int64_t> m_aListed;
    std::int64_t m_nID;
    std::uint32_t m_uExpected;
  };
  // The shade's index is the adjustment's rank among the listed ones with the same target. In {0,
  // 1, 2}, adjustment 2 is the second for A and gets greens[1]; adjustment 1 between them targets
  // N and doesn't count. An ID that isn't listed, such as 9 or any ID with an empty list, gives 0.
  const SCase cases[] = {
      {{0, 1, 2}, 0, greens[0]},
      {{0, 1, 2}, 2, greens[1]},
      {{2, 1, 0}, 0, greens[1]},  // the order of the list, not of the IDs
      {{0, 1, 2}, 1, blue[0]},
      {{0, 1, 2}, 9, 0},
      {{}, 0, 0},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(query.GetAdjustmentColor(c.m_aListed, c.m_nID), c.m_uExpected) << c.m_nID;
  }
}

TEST(WorkbookOfAdjustedData, OneDatasetPerSelectedAdjustmentWithAdjustedData) {
  SQuerySites sites;
  for (CLongTermAdjustment* adjustment : {&AdjustmentAt(sites.workbook, 0), &AdjustmentAt(sites.workbook, 1)}) {
    adjustment->m_bSelected = false;
  }
  AdjustmentAt(sites.workbook, 2).m_bSelected = false;
  // With all three deselected the result is null, which differs from the workbook without datasets
  // that selected adjustments lacking adjusted data would give.
  EXPECT_EQ(CreateWorkbookOfAdjustedData(sites.workbook), nullptr);

  // Adjustment 0 extends and has an extension, 1 calculates a scaling
  // target and has its scaled frame, 2 calculates one and has none.
  for (std::size_t i = 0; i < 3; ++i) {
    AdjustmentAt(sites.workbook, i).m_bSelected = true;
  }
  AdjustmentAt(sites.workbook, 0).m_eMethod = CLongTermAdjustment::EXTENSION_BY_MCP;
  auto scaled = std::make_unique<CDataFrame>();
  // The grid is set before the column is added, and its two steps match the two values assigned
  // below.
  testing::SetGrid(*scaled, "2000-01-01T00:00:00Z", testing::kTenMinutes, 2);
  AddColumn(*scaled, "WS100", 3, 1, 100.0f).GetValuesForWriting(TestWriteKey()) = {4.0f, 5.0f};
  scaled->GetMetadataForWriting(TestWriteKey()).SetNickname("Scaled", 1);
  AdjustmentAt(sites.workbook, 1).m_pScaledFrame = std::move(scaled);
  // A scaling-target adjustment's extended dataset is not its result.
  AdjustmentAt(sites.workbook, 2).m_outputs.m_pExtendedDataset = std::make_unique<CDataset>();
  auto extended = std::make_unique<CDataset>();
  testing::SetGrid(*extended->m_pDataFrame, "2000-01-01T00:00:00Z", testing::kTenMinutes, 3);
  AddColumn(*extended->m_pDataFrame, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = {1.0f, 2.0f, 3.0f};
  extended->m_pDataFrame->GetMetadataForWriting(TestWriteKey()).SetNickname("Mast", 1);
  AdjustmentAt(sites.workbook, 0).m_outputs.m_pExtendedDataset = std::move(extended);

  const std::unique_ptr<CWorkbook> adjusted = CreateWorkbookOfAdjustedData(sites.workbook);
  ASSERT_NE(adjusted, nullptr);
  // Adjustments 0 and 1 give A_MM and N_MM in list order. Adjustment 2 also targets A but adds
  // nothing, since its scaled frame is null.
  EXPECT_EQ(adjusted->GetDatasetIDs(false), (std::vector<std::string>{"A_MM", "N_MM"}));
  const CDataFrame& scaledCopy = *adjusted->GetDataset("N_MM")->m_pDataFrame;
  EXPECT_EQ(scaledCopy.GetMetadata().m_sNickname, "Scaled MM");
  ASSERT_NE(scaledCopy.FindColumnByID("WS100"), nullptr);
  EXPECT_EQ(scaledCopy.FindColumnByID("WS100")->GetValues(), (std::vector<float>{4.0f, 5.0f}));
  const CDataFrame& frame = *adjusted->GetDataset("A_MM")->m_pDataFrame;
  EXPECT_EQ(frame.GetMetadata().m_sNickname, "Mast MM");
  // The source's nickname was set with level 1; the copy must carry the level of a nickname set
  // explicitly.
  EXPECT_EQ(frame.GetMetadata().m_iNicknameSourceLevel, SDataFrameMetadata::SET_EXPLICITLY);
  ASSERT_NE(frame.FindColumnByID("WS"), nullptr);
  EXPECT_EQ(frame.FindColumnByID("WS")->GetValues(), (std::vector<float>{1.0f, 2.0f, 3.0f}));
  // The document's workbook keeps its extension.
  EXPECT_NE(AdjustmentAt(sites.workbook, 0).m_outputs.m_pExtendedDataset, nullptr);
}

}  // namespace
}  // namespace aeolyx_engine_lib
