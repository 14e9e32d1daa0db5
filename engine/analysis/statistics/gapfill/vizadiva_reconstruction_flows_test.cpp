/*
 * Builds reconstruction results by hand for two destination datasets and checks the flows, the
 * order of the datasets and the matrices made from them. One dataset is both destination and
 * source, and one column is filled only from within its own dataset, so shared indexes and absent
 * flows are covered too.
 */
#include "engine/analysis/statistics/gapfill/vizadiva_reconstruction_flows.h"

#include <gtest/gtest.h>

#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

// Both ends of the segment count: 0 to 9 is 10 steps, and 60 to 60 is one. The segment must fit
// the grid of 100 steps.
SReconstructionResultsMCPBased FromSource(const char* datasetID, const CSegment& filled) {
  SReconstructionResultsMCPBased mcp;
  mcp.m_sourceDataset = {datasetID, std::string(datasetID) + " nick"};
  mcp.m_sSourceColumnLabel = std::string(datasetID) + " speed";
  CDataFrame grid;
  testing::SetGrid(grid, "2020-01-01T00:00Z", testing::kTenMinutes, 100);
  mcp.m_filledSteps = CSegmentChain(grid, filled);
  return mcp;
}

// The flows are grouped by the kind given here; the column ID only tells the columns apart for the
// reader.
CReconstructionResultsForOneDestinationColumn Column(const char* datasetID, const char* columnID,
                                                     STypeSubtypeKey kind) {
  CReconstructionResultsForOneDestinationColumn column;
  column.m_key = TriKey(datasetID, "", columnID);
  column.m_kind = kind;
  return column;
}

TEST(ReconstructionFlows, TwoSourcesIntoTwoDestinations) {
  const STypeSubtypeKey speed{3, 1};
  const STypeSubtypeKey speedSD{3, 2};
  const STypeSubtypeKey temperature{6, 1};
  CWorkbookResultsReconstruction results;
  CModResultsReconstruction& mast = results.FindOrAddDatasetResults({"Mast", "Mast nick"});
  CReconstructionResultsForOneDestinationColumn s80 = Column("Mast", "S80", speed);
  s80.m_aMCPBasedResults = {FromSource("Ref1", CSegment(0, 9)), FromSource("Ref2", CSegment(20, 24))};
  CReconstructionResultsForOneDestinationColumn s60 = Column("Mast", "S60", speed);
  // These steps overlap in time with those of S80 from the same source, and still count again,
  // because steps are counted per filled column.
  s60.m_aMCPBasedResults = {FromSource("Ref1", CSegment(0, 4))};
  CReconstructionResultsForOneDestinationColumn sd80 = Column("Mast", "S80 SD", speedSD);
  sd80.m_aMCPBasedResults = {FromSource("Ref1", CSegment(0, 1))};
  CReconstructionResultsForOneDestinationColumn t2 = Column("Mast", "T2", temperature);
  t2.m_aIntraDatasetResults.emplace_back().m_iKind = 0;  // from within: no flow
  mast.m_aDestinationColumns = {s80, s60, sd80, t2};
  CModResultsReconstruction& lidar = results.FindOrAddDatasetResults({"Lidar", "Lidar nick"});
  CReconstructionResultsForOneDestinationColumn t = Column("Lidar", "T", temperature);
  t.m_aMCPBasedResults = {FromSource("Ref2", CSegment(50, 52))};
  CReconstructionResultsForOneDestinationColumn l100 = Column("Lidar", "S100", speed);
  // Makes Mast a source as well as a destination, so it must appear only once among the matrix
  // datasets.
  l100.m_aMCPBasedResults = {FromSource("Mast", CSegment(60, 60))};
  lidar.m_aDestinationColumns = {t, l100};

  CVizadivaReconstructionFlows flows;
  EXPECT_FALSE(flows.Calculate(nullptr));
  ASSERT_TRUE(flows.Calculate(&results));
  ASSERT_EQ(flows.m_lDestinations.size(), 2u);
  const auto& toMast = flows.m_lDestinations.front();
  EXPECT_EQ(toMast.m_Dataset.m_sDatasetID, "Mast");
  ASSERT_EQ(toMast.m_aSources.size(), 2u);
  EXPECT_EQ(toMast.m_aSources[0].m_Dataset.m_sDatasetID, "Ref1");
  // 10 steps of S80 and 5 of S60.
  EXPECT_EQ(toMast.m_aSources[0].m_mFilledSteps.at(speed), 15u);  // two columns of one kind
  EXPECT_EQ(toMast.m_aSources[0].m_mFilledSteps.at(speedSD), 2u);
  EXPECT_EQ(toMast.m_aSources[1].m_mFilledSteps.at(speed), 5u);
  // T2 has no MCP result, so its kind never reaches the flows into Mast.
  EXPECT_EQ(toMast.m_aSources[1].m_mFilledSteps.count(temperature), 0u);

  std::vector<std::string> sources;
  for (const SDatasetIDAndNickname& source : flows.m_aSourceDatasets) {
    sources.push_back(source.m_sDatasetID);
  }
  // In the order first met: Ref1 and Ref2 through Mast, then Mast through Lidar, whose Ref2 is
  // already listed.
  EXPECT_EQ(sources, (std::vector<std::string>{"Ref1", "Ref2", "Mast"}));
  // Rows and columns: the destinations, then the sources that are none.
  std::vector<std::string> indexed;
  for (const SDatasetIDAndNickname& dataset : flows.GetMatrixDatasets()) {
    indexed.push_back(dataset.m_sDatasetID);
  }
  EXPECT_EQ(indexed, (std::vector<std::string>{"Mast", "Lidar", "Ref1", "Ref2"}));
  ASSERT_EQ(flows.m_TotalMatrix.GetRowCount(), 4u);
  // 15 steps of mean speed and 2 of its standard deviation, since the total runs over all kinds.
  EXPECT_EQ(flows.m_TotalMatrix(0, 2), 17);  // Mast from Ref1
  EXPECT_EQ(flows.m_TotalMatrix(0, 3), 5);   // Mast from Ref2
  EXPECT_EQ(flows.m_TotalMatrix(1, 3), 3);   // Lidar from Ref2
  // The row takes and the column gives, so the step Lidar took from Mast stands in Lidar's row.
  EXPECT_EQ(flows.m_TotalMatrix(1, 0), 1);   // Lidar from Mast
  EXPECT_EQ(flows.m_TotalMatrix(0, 0), 0);
  // Three kinds were filled but only two types, 3 and 6, as both speed subtypes share one matrix.
  ASSERT_EQ(flows.m_mMatricesByType.size(), 2u);
  EXPECT_EQ(flows.m_mMatricesByType.at(3)(0, 2), 17);
  EXPECT_EQ(flows.m_mMatricesByType.at(6)(1, 3), 3);
  // The matrix of a type spans all four datasets, so a pair without a flow of that type reads 0.
  EXPECT_EQ(flows.m_mMatricesByType.at(6)(0, 2), 0);
}

}  // namespace
}  // namespace aeolyx_engine_lib
