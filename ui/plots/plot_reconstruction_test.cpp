// The reconstruction plots: correlation and source bar charts and the
// coverage rows of one destination column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/column/data_column.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "ui/plots/plot_reconstruction_bar_charts.h"
#include "ui/plots/plot_reconstruction_data_coverage.h"

namespace ui {
namespace reconstruction_test {

using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::CWorkbookResultsReconstruction;
using aeolyx_engine_lib::TriKey;

// Three different colours, so a bar or row that took its colour from the wrong place fails its
// check.
constexpr platform::ColorRef kFrameColor = platform::MakeColorRef(30, 90, 160);
constexpr platform::ColorRef kFirstSource = platform::MakeColorRef(200, 30, 30);
constexpr platform::ColorRef kSecondSource = platform::MakeColorRef(30, 160, 30);

// A mast of 100 steps whose speed column lacked steps 10 to 19, 40 to 44
// and 60 to 61: the first source filled 10 to 19, the second 40 to 44 and
// 60 to 61.
struct SFixture {
  aeolyx_engine_lib::CWorkbook workbook;
  // Not owned: it points to the frame held by the mast's dataset in the workbook, and Chain needs
  // it set.
  aeolyx_engine_lib::CDataFrame* pFrame = nullptr;
  // The reconstructed speed column of the mast, which most checks are about.
  TriKey key;
  TriKey otherKey;     // a column of a dataset without results
  TriKey unlistedKey;  // a column of the mast that was not reconstructed
  CWorkbookResultsReconstruction results;

  // Without sources the column still gets an entry, which is a different case from having no entry
  // at all.
  explicit SFixture(bool withSources = true) {
    aeolyx_engine_lib::CDataset& dataset =
        aeolyx_engine_lib::testing::AddDataset(workbook, "Mast", "2020-01-01T00:00:00Z", 100);
    pFrame = dataset.m_pDataFrame.get();
    pFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_crColor = kFrameColor;
    key = aeolyx_engine_lib::testing::AddColumn(*pFrame, "WS80", 3, 1, 80.0f).GetTriKey();
    unlistedKey = aeolyx_engine_lib::testing::AddColumn(*pFrame, "WS40", 3, 1, 40.0f).GetTriKey();
    aeolyx_engine_lib::CDataset& other =
        aeolyx_engine_lib::testing::AddDataset(workbook, "Other", "2020-01-01T00:00:00Z", 100);
    otherKey = aeolyx_engine_lib::testing::AddColumn(*other.m_pDataFrame, "WS60", 3, 1, 60.0f).GetTriKey();

    // Results are made for the mast alone, which is what leaves the other dataset's column without
    // any.
    aeolyx_engine_lib::CModResultsReconstruction& mast = results.FindOrAddDatasetResults({key.m_sDatasetID, "Mast"});
    if (withSources) {
      // The order of these two calls is the order in which the tests expect the bars and rows.
      mast.AddMCPBasedResults(workbook, key, Source("Ref A", 0.81f, kFirstSource, Chain({{10, 19}})));
      mast.AddMCPBasedResults(workbook, key, Source("Ref B", 0.64f, kSecondSource, Chain({{40, 44}, {60, 61}})));
    } else {
      // Makes the entry with no source in it, so the lookup finds the column and the builders
      // still answer true.
      mast.FindOrAddDestinationColumn(workbook, key);
    }
    // The steps outside the three gaps: 10 + 20 + 15 + 38 = 83 of the 100.
    const CSegmentChain before = Chain({{0, 9}, {20, 39}, {45, 59}, {62, 99}});
    results.SetValidBefore(workbook, key, &before);
  }

  // Joins the segments into one chain, starting from an empty one on the mast's frame. Both ends
  // of a segment count, so {10, 19} is ten steps. It reads pFrame, so the constructor may call it
  // only after setting that.
  CSegmentChain Chain(const std::vector<CSegment>& segments) const {
    CSegmentChain chain(*pFrame);
    for (const CSegment& segment : segments) {
      chain.Or(CSegmentChain(*pFrame, segment));
    }
    return chain;
  }

  static aeolyx_engine_lib::SReconstructionResultsMCPBased Source(const std::string& name, float rSquared,
                                                                  platform::ColorRef color, const CSegmentChain& filled) {
    aeolyx_engine_lib::SReconstructionResultsMCPBased source;
    // This label is what the plots show as the source's name, on the bars and on the coverage
    // rows.
    source.m_sSourceColumnLabel = name;
    source.m_rSquared = aeolyx_engine_lib::CRSquared(rSquared, 500);
    source.m_uSourceColor = color;
    source.m_filledSteps = filled;
    return source;
  }
};

TEST(ReconstructionPlots, BarsPerSourceOfTheirCorrelationAndTheirFilledSteps) {
  SFixture fixture;
  // Asked of the column itself, so the test doesn't depend on how a label and its frame's name are
  // put together.
  const std::string label = fixture.workbook.GetDataColumn(fixture.key)->GetLabel(true);
  CPlotReconstructionCorrelationBarChart correlation;
  correlation.SetPlotSize(500, 200);
  ASSERT_TRUE(correlation.SetData(fixture.workbook, &fixture.results, fixture.key));
  // Stops the test on a wrong count, since the checks below index into the bars.
  ASSERT_EQ(correlation.GetBars().size(), 2u);
  EXPECT_EQ(correlation.GetBars()[0].strLabel, "Ref A");
  EXPECT_EQ(correlation.GetBars()[0].crColor, kFirstSource);
  EXPECT_FLOAT_EQ(correlation.GetBars()[0].fValue, 0.81f);
  EXPECT_EQ(correlation.GetBars()[1].strLabel, "Ref B");
  EXPECT_FLOAT_EQ(correlation.GetBars()[1].fValue, 0.64f);
  // The axis holds a share, whatever the values.
  EXPECT_EQ(correlation.GetXMin(), 0.0f);
  EXPECT_EQ(correlation.GetXMax(), 1.0f);
  EXPECT_EQ(correlation.GetTitle(), "Correlation with '" + label + "'");
  EXPECT_EQ(correlation.GetRectangularSettings().GetText(plotting::TEXT_X_TITLE), "R2 Before Reconstruction");

  CPlotReconstructionSourcesBarChart sources;
  ASSERT_TRUE(sources.SetData(fixture.workbook, &fixture.results, fixture.key));
  ASSERT_EQ(sources.GetBars().size(), 2u);
  // Steps 10 to 19 make 10; for the second source 40 to 44 and 60 to 61 make 5 + 2 = 7.
  EXPECT_EQ(sources.GetBars()[0].fValue, 10.0f);
  EXPECT_EQ(sources.GetBars()[1].fValue, 7.0f);
  EXPECT_EQ(sources.GetBars()[1].crColor, kSecondSource);
  EXPECT_EQ(sources.GetTitle(), "Sources of Reconstructed Data");
  EXPECT_EQ(sources.GetRectangularSettings().GetText(plotting::TEXT_X_TITLE), "Inserted Time Steps");
}

TEST(ReconstructionPlots, CoverageRowsBeforeBySourceAndAfter) {
  SFixture fixture;
  const std::string label = fixture.workbook.GetDataColumn(fixture.key)->GetLabel(true);
  CPlotReconstructionDataCoverage coverage;
  ASSERT_TRUE(coverage.SetData(fixture.workbook, &fixture.results, fixture.key));
  struct SRow {
    std::string name;
    platform::ColorRef color;
    // True for the column's own two rows, which are drawn by their gaps, and false for the rows of
    // the sources.
    bool byGaps;
    long long steps;
  };
  // The rows in the order they must appear. The counts add up: 83 valid before, plus the 10 and 7
  // filled, give the 100 valid after.
  const SRow expected[] = {
      {label + " Before", kFrameColor, true, 83},
      {"Ref A", kFirstSource, false, 10},
      {"Ref B", kSecondSource, false, 7},
      {label + " After", kFrameColor, true, 100},
  };
  ASSERT_EQ(coverage.GetRows().size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const plotting::CDateRangeViewerSegmentChain::CDateRangeViewerSegmentChainObject& row = *coverage.GetRows()[i];
    EXPECT_EQ(row.m_sName, expected[i].name);
    EXPECT_EQ(row.m_crColor, expected[i].color);
    EXPECT_EQ(row.m_bDrawByGaps, expected[i].byGaps);
    EXPECT_EQ(row.m_Chain.GetNumberOfTimeSteps(), expected[i].steps);
    // A source that filled seven steps still gets a row over the whole frame, so the rows share
    // one time scale.
    EXPECT_EQ(row.m_drRowRange, fixture.pFrame->GetDateRange());
  }
  // Step 19 is the last the first source filled and step 20 was valid already, so the pair checks
  // that the end of a segment is included and nothing after it.
  EXPECT_TRUE(coverage.GetRows()[1]->m_Chain.ContainsTimeStep(19));
  EXPECT_FALSE(coverage.GetRows()[1]->m_Chain.ContainsTimeStep(20));
}

TEST(ReconstructionPlots, ADestinationWithoutSourcesHasOnlyItsOwnRows) {
  SFixture fixture(false);
  CPlotReconstructionDataCoverage coverage;
  ASSERT_TRUE(coverage.SetData(fixture.workbook, &fixture.results, fixture.key));
  ASSERT_EQ(coverage.GetRows().size(), 2u);
  // With nothing filled, the valid steps after are as many as those before.
  EXPECT_EQ(coverage.GetRows()[0]->m_Chain.GetNumberOfTimeSteps(), coverage.GetRows()[1]->m_Chain.GetNumberOfTimeSteps());
  CPlotReconstructionCorrelationBarChart correlation;
  // No source means an empty chart but a true answer, since the column and its dataset's results
  // are both there.
  EXPECT_TRUE(correlation.SetData(fixture.workbook, &fixture.results, fixture.key));
  EXPECT_TRUE(correlation.GetBars().empty());
  CPlotReconstructionSourcesBarChart sources;
  EXPECT_TRUE(sources.SetData(fixture.workbook, &fixture.results, fixture.key));
  EXPECT_TRUE(sources.GetBars().empty());
}

// Every missing input ends each builder with false, with nothing drawn and
// the texts of the build before.
TEST(ReconstructionPlots, EveryMissingInputEndsTheBuildersWithFalse) {
  SFixture fixture;
  // The dataset and revision are real, so the column's name is the one part that can't be found.
  const TriKey unknownColumn(fixture.key.m_sDatasetID, fixture.key.m_sRevisionID, "NoSuchColumn");
  struct SCase {
    const char* what;
    const CWorkbookResultsReconstruction* results;
    TriKey key;
    // The answer expected of both bar charts; the coverage answers false in all four cases.
    bool barsBuilt;
  };
  const SCase cases[] = {
      {"no results", nullptr, fixture.key, false},
      {"a dataset without results", &fixture.results, fixture.otherKey, false},
      {"no such column", &fixture.results, unknownColumn, false},
      // The bar charts show an empty list, the coverage has no rows.
      {"a column without an entry", &fixture.results, fixture.unlistedKey, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    CPlotReconstructionCorrelationBarChart correlation;
    CPlotReconstructionSourcesBarChart sources;
    CPlotReconstructionDataCoverage coverage;
    // Each builder succeeds first, so that the empty bars and rows below prove that the second
    // call cleared them, and there is a title to keep.
    ASSERT_TRUE(correlation.SetData(fixture.workbook, &fixture.results, fixture.key));
    ASSERT_TRUE(sources.SetData(fixture.workbook, &fixture.results, fixture.key));
    ASSERT_TRUE(coverage.SetData(fixture.workbook, &fixture.results, fixture.key));
    // The correlation title names the column, so it would change if a failed build wrote its
    // texts. The sources title is the same for any column and would show nothing.
    const std::string title = correlation.GetTitle();
    EXPECT_EQ(correlation.SetData(fixture.workbook, c.results, c.key), c.barsBuilt);
    EXPECT_EQ(sources.SetData(fixture.workbook, c.results, c.key), c.barsBuilt);
    EXPECT_FALSE(coverage.SetData(fixture.workbook, c.results, c.key));
    EXPECT_TRUE(correlation.GetBars().empty());
    EXPECT_TRUE(sources.GetBars().empty());
    EXPECT_TRUE(coverage.GetRows().empty());
    // For the column without an entry the build succeeds and puts that column's own label in the
    // title, so there the title is not compared.
    if (!c.barsBuilt) {
      EXPECT_EQ(correlation.GetTitle(), title);
    }
  }
}

}  // namespace reconstruction_test
}  // namespace ui
