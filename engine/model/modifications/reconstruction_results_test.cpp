/*
 * Checks that reconstruction results are collected per destination column, survive a binary save
 * and load, and can be looked up by dataset ID and column key. The first test builds a small
 * workbook, adds one result from another dataset and one from within the dataset, then reads back
 * the saved bytes and a damaged copy of them. The second fills a run by hand and queries it
 * through a const reference.
 */
#include "engine/model/modifications/reconstruction_results.h"

#include <gtest/gtest.h>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::LoadBinary;
using testing::SaveBinary;

TEST(ReconstructionResults, RecordsRoundTripAndCountsAreChecked) {
  CWorkbook workbook;
  CDataset& mast = testing::AddDataset(workbook, "Mast", "2020-01-01T00:00Z", 20);
  testing::AddColumn(*mast.m_pDataFrame, "S80", 3, 1, 80.0f);
  CModResultsReconstruction results;
  results.m_dataset = {"Mast", "Mast nick"};
  SReconstructionResultsMCPBased mcp;
  mcp.m_rSquared = CRSquared(0.81f, 500);
  mcp.m_sourceDataset = {"Ref", "Reference"};
  mcp.m_sSourceColumnLabel = "Ref speed";
  mcp.m_uSourceColor = 255;
  mcp.m_filledSteps = CSegmentChain(*mast.m_pDataFrame, CSegment(2, 5));
  results.AddMCPBasedResults(workbook, mast.m_pDataFrame->FindColumnByID("S80")->GetTriKey(), mcp);
  SReconstructionResultsIntraDataset markov;
  markov.m_iKind = 2;
  markov.m_filledSteps = CSegmentChain(*mast.m_pDataFrame, CSegment(8, 8));
  results.AddIntraDatasetResults(*mast.m_pDataFrame, "S80", markov);
  results.AddIntraDatasetResults(*mast.m_pDataFrame, "Gone", markov);  // dropped
  ASSERT_EQ(results.m_aDestinationColumns.size(), 1u);
  const CReconstructionResultsForOneDestinationColumn& column = results.m_aDestinationColumns.front();
  EXPECT_EQ(column.m_kind, (STypeSubtypeKey{3, 1}));
  EXPECT_EQ(column.GetAllMethodResults().size(), 2u);
  EXPECT_EQ(column.GetAllMethodResults()[1]->GetMethodName(), "Markov");
  EXPECT_EQ(column.GetAllMethodResults()[0]->GetDescription(), "MCP from Ref speed");
  EXPECT_EQ(column.GetMCPFilledSegments().ToIndexText(), "2,5");
  // The two methods' steps joined in order: the range 2 to 5, then the single step 8, which is
  // written as one number.
  EXPECT_EQ(column.GetValidAfter().ToIndexText(), "2,5|8");
  EXPECT_TRUE(results.HasResults());

  const std::string bytes = SaveBinary(results);
  CModResultsReconstruction read;
  LoadBinary(read, bytes);
  // Comparing the bytes of a second save covers each stored field at once, including those without
  // a check of their own below.
  EXPECT_EQ(SaveBinary(read), bytes);
  ASSERT_EQ(read.m_aDestinationColumns.size(), 1u);
  const SReconstructionResultsMCPBased& readMCP = read.m_aDestinationColumns.front().m_aMCPBasedResults.front();
  EXPECT_EQ(readMCP.m_rSquared.m_iCount, 500u);
  EXPECT_EQ(readMCP.m_uSourceColor, 0u);  // not stored
  EXPECT_EQ(read.GetMCPSourceDatasets().front().m_sNickname, "Reference");

  // A damaged count of destination columns is refused before anything is
  // made for it.
  std::string damaged = bytes;
  // The empty object's bytes end with its 8-byte column count, so its size minus 8 is where that
  // count starts. The filled object also has the characters of "Mast" (4) and "Mast nick" (9)
  // before it, which push the count 13 bytes further.
  const std::size_t count = SaveBinary(CModResultsReconstruction()).size() - 8 + 4 + 9;
  const std::uint64_t huge = 1ull << 50;
  damaged.replace(count, 8, std::string(reinterpret_cast<const char*>(&huge), 8));
  try {
    LoadBinary(read, damaged);
    ADD_FAILURE() << "a damaged count was read";
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_LFO_AEOLYX_DAMAGED");
  }
}

// The lookups of a read-only run: a dataset's results by ID, a destination
// column by its whole key, the first record of a key given twice.
TEST(ReconstructionResults, FoundByDatasetAndKeyWhenConst) {
  CWorkbookResultsReconstruction run;
  run.FindOrAddDatasetResults({"A", "Mast A"});
  run.FindOrAddDatasetResults({"B", "Mast B"});
  // Taken after both datasets are added, so that no later insertion can affect the pointer.
  CModResultsReconstruction& first = *run.FindDatasetResults("A");
  first.m_aDestinationColumns.resize(3);
  first.m_aDestinationColumns[0].m_key = TriKey("A", "", "S1");
  first.m_aDestinationColumns[1].m_key = TriKey("A", "", "S2");
  first.m_aDestinationColumns[2].m_key = TriKey("A", "", "S2");
  const CWorkbookResultsReconstruction& read = run;
  ASSERT_NE(read.FindModResults("A"), nullptr);
  EXPECT_EQ(read.FindModResults("B")->m_dataset.m_sNickname, "Mast B");
  EXPECT_EQ(read.FindModResults("C"), nullptr);
  EXPECT_EQ(read.FindModResults(""), nullptr);
  const CModResultsReconstruction& results = *read.FindModResults("A");
  EXPECT_EQ(results.FindDestinationColumn(TriKey("A", "", "S2")), &results.m_aDestinationColumns[1]);
  EXPECT_EQ(results.FindDestinationColumn(TriKey("B", "", "S1")), nullptr);
  // The middle part of the key counts too: with "r1" in place of the empty text, the same dataset
  // and column ID don't make a match.
  EXPECT_EQ(results.FindDestinationColumn(TriKey("A", "r1", "S1")), nullptr);
}

}  // namespace
}  // namespace aeolyx_engine_lib
