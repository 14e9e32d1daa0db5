/*
 * Checks the filling from other sensors on a made-up mast whose true value is known for a step and
 * height, so that a fill can be compared with what was cut out. A case cuts gaps into columns,
 * calls Fill, and then looks at the values, the gaps left, the two result records, the flags and
 * the report lines. Fill leaves its gaps and report lines in the fixture, so they have to be read
 * before the next call. Cases that loop build the mast again in every pass, because a fill changes
 * the frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/gapfill/vizadiva_observed_patterns.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/reconstruction/reconstruction_test_helpers.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/foundation/texts/text_report.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"

namespace aeolyx_engine_lib {
namespace {

using CStatusCollection = CWorkhorseReconstruction::CColumnStatusCollection;
using Indices = std::vector<std::int64_t>;

// The shear mast, built anew for each case.
class OtherSensorsFilling : public ::testing::Test {
 protected:
  static constexpr std::size_t kSteps = testing::CShearMast::kSteps;

  OtherSensorsFilling() { Build(); }

  // The frame pointer is taken from the mast and has to be renewed along with it; columns and
  // values fetched before a rebuild must not be used after it.
  void Build() {
    m_pMast = std::make_unique<testing::CShearMast>();
    m_pFrame = m_pMast->m_pFrame;
  }
  static float Truth(std::size_t t, float height) { return testing::CShearMast::Truth(t, height); }
  void SetMissing(const std::string& id, std::size_t first, std::size_t last) { m_pMast->SetMissing(id, first, last); }
  // Gaps have to be cut before the call, as the statuses and patterns are built here from the
  // frame as it stands. The collection holds WS60 and WS80 alone as columns to fill. It ends with
  // the call, so the open gaps are copied to m_gapsLeft; that list is also empty for a column
  // without a status.
  std::int64_t Fill(const std::string& id, CModResultsReconstruction& results) {
    CStatusCollection statuses(*m_pFrame, {"WS60", "WS80"}, {}, true, CSegmentChain(*m_pFrame, CSegment(0, kSteps - 1)),
                               true);
    CVizadivaObservedPatterns patterns(*m_pFrame, m_pMast->m_settings, 1);
    CDataFrameChangerReconstruction changer(*m_pFrame);
    CWorkhorseReconstruction workhorse;
    workhorse.SetTextReport(m_pReport);
    const std::int64_t filled =
        workhorse.ReconstructColumnFromOtherSensors(changer, id, patterns, m_pMast->m_settings, statuses, results);
    const CWorkhorseReconstruction::SColumnStatus* status = statuses.GetColumnStatus(id);
    m_gapsLeft = status != nullptr ? status->m_pGaps->GetTimeStepIndices() : Indices{};
    return filled;
  }
  // Call it only after a fill that added records for the column. The reference stays good as long
  // as the results do.
  const std::vector<SReconstructionResultsIntraDataset>& Records(const CModResultsReconstruction& results,
                                                                 const std::string& id) const {
    return results.FindDestinationColumn(TriKey("Mast", "", id))->m_aIntraDatasetResults;
  }

  std::unique_ptr<testing::CShearMast> m_pMast;
  CDataFrame* m_pFrame = nullptr;
  std::shared_ptr<callbacks::CTextReport> m_pReport = std::make_shared<callbacks::CTextReport>();
  Indices m_gapsLeft;
};

// Runs once without flags and once with them. Steps 100 to 104 come from WS40, steps 105 to 109
// from WS80a, and step 300 has no source.
TEST_F(OtherSensorsFilling, StepsFromTheNearestValidHeightCarriedByTheObservedShear) {
  // 40 and 80 m lie equally near 60 m: the first reference serves while it
  // is valid, then the next. At 300 no candidate has data.
  for (const bool flag : {false, true}) {
    SCOPED_TRACE(flag);
    Build();
    SetMissing("WS60", 100, 109);
    SetMissing("WS40", 105, 109);
    SetMissing("WS60", 300, 300);
    for (const char* id : {"WS40", "WS80a", "WS80b", "WS80"}) {
      SetMissing(id, 300, 300);
    }
    m_pMast->m_settings.m_bFlagReconstructedData = flag;
    // A fresh report for the pass, so that the two lines expected below are its own.
    m_pReport = std::make_shared<callbacks::CTextReport>();
    CModResultsReconstruction results;
    // Eleven steps were cut out of WS60, and ten of them have a source.
    ASSERT_EQ(Fill("WS60", results), 10);
    const std::vector<float>& values = m_pFrame->FindColumnByID("WS60")->GetValues();
    for (std::size_t t = 100; t <= 109; ++t) {
      EXPECT_NEAR(values[t], Truth(t, 60.0f), 1e-3f) << "step " << t;
    }
    EXPECT_EQ(values[300], MissingValue);
    EXPECT_EQ(m_gapsLeft, Indices{300});
    const auto& records = Records(results, "WS60");
    ASSERT_EQ(records.size(), 2u);
    // The record of the colocated stage comes first even though it is empty here: no reference
    // stands at 60 m.
    EXPECT_EQ(records[0].m_iKind, 0);
    EXPECT_TRUE(records[0].m_filledSteps.IsEmpty());
    EXPECT_EQ(records[1].m_iKind, 1);
    // Steps from two sources that follow one another form a single segment.
    EXPECT_EQ(records[1].m_filledSteps.GetSegments(), std::vector<CSegment>{CSegment(100, 109)});
    EXPECT_EQ(records[1].m_statsInserted.m_nCount, 10u);
    // The test's flags exclude data, so flagged fills leave the filtered
    // count as it was.
    EXPECT_EQ(records[1].m_statsAfter.m_nCount, records[1].m_statsBefore.m_nCount + (flag ? 0 : 10));
    const std::string flagged = flag ? "(and flagged with 'Other')" : "";
    // Per source in the order of their IDs; the flag clause stands between
    // two blanks, or the two blanks alone.
    const std::string opening = "Reconstructed " + flagged + " 5 time steps by shearing from '";
    ASSERT_EQ(m_pReport->GetLines().size(), 2u);
    // WS80a serves rather than WS80b, which stands at the same height, because the earlier
    // candidate wins a tie.
    const char* sources[] = {"WS40", "WS80a"};
    for (std::size_t k = 0; k < 2; ++k) {
      const std::string& line = m_pReport->GetLines()[k].second;
      // Searching backwards from position 0 can match at the start of the line alone, so this
      // tests how the line begins.
      EXPECT_EQ(line.rfind(opening, 0), 0u) << line;
      EXPECT_NE(line.find(sources[k]), std::string::npos) << line;
    }
    const CColumnSegmentChainCollection& flags = m_pFrame->FindColumnByID("WS60")->GetFlaggedSegments();
    EXPECT_EQ(flags.GetFlagsAtIndex(104).size(), flag ? 1u : 0u);
  }
}

TEST_F(OtherSensorsFilling, ColocatedSensorsFirstThenNothingLeftForOtherHeights) {
  // 80 m has two colocated references: their average fills every step
  // where one of them is valid, and nothing is left for the shear.
  SetMissing("WS80", 200, 204);
  // Steps 200 to 202 have both references, while 203 and 204 are left to WS80b.
  SetMissing("WS80a", 203, 204);
  m_pMast->m_settings.m_bFlagReconstructedData = true;
  CModResultsReconstruction results;
  ASSERT_EQ(Fill("WS80", results), 5);
  const std::vector<float>& values = m_pFrame->FindColumnByID("WS80")->GetValues();
  for (std::size_t t = 200; t <= 204; ++t) {
    // The tolerance is tighter than for sheared values, as the references stand at the target
    // height and no patterns take part.
    EXPECT_NEAR(values[t], Truth(t, 80.0f), 1e-4f) << "step " << t;
  }
  EXPECT_TRUE(m_gapsLeft.empty());
  const auto& records = Records(results, "WS80");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].m_filledSteps.GetSegments(), std::vector<CSegment>{CSegment(200, 204)});
  EXPECT_TRUE(records[1].m_filledSteps.IsEmpty());
  // Report lines for the shear are written per source column, and here no step had such a source.
  EXPECT_TRUE(m_pReport->GetLines().empty());
  const CColumnSegmentChainCollection& flags = m_pFrame->FindColumnByID("WS80")->GetFlaggedSegments();
  // Must hold before the next line dereferences the first flag.
  ASSERT_EQ(flags.GetFlagsAtIndex(202).size(), 1u);
  EXPECT_EQ(*flags.GetFlagsAtIndex(202).begin(), "Same");
}

// With the three references missing, WS80 is the one candidate with data. It takes part because it
// is itself a column to fill and feeds no reference.
TEST_F(OtherSensorsFilling, AnotherColumnToFillServesOnceItHasData) {
  // Every reference is missing over 400 to 402, but the column at 80 m to
  // fill is not: it is a candidate for 60 m.
  SetMissing("WS60", 400, 402);
  for (const char* id : {"WS40", "WS80a", "WS80b"}) {
    SetMissing(id, 400, 402);
  }
  CModResultsReconstruction results;
  ASSERT_EQ(Fill("WS60", results), 3);
  for (std::size_t t = 400; t <= 402; ++t) {
    EXPECT_NEAR(m_pFrame->FindColumnByID("WS60")->GetValues()[t], Truth(t, 60.0f), 1e-3f) << "step " << t;
  }
  // A column the collection does not hold changes nothing.
  EXPECT_EQ(Fill("WS40", results), 0);
}


// The 8691 gaps make five ranges of at most 2048 steps, enough for the threads to share. In the
// arrays, index 0 is the one-thread run and index 1 the other.
TEST_F(OtherSensorsFilling, ARunOnEveryCoreFillsAsOneThreadDoes) {
  // A gap of most of the year, with the references missing in places, is
  // filled in pieces on several threads: the values keep their bits, and
  // the steps and records are the one-thread run's.
  std::vector<float> values[2];
  Indices gapsLeft[2];
  std::vector<SReconstructionResultsIntraDataset> records[2];
  std::vector<std::string> reports[2];
  for (const bool oneThread : {true, false}) {
    SCOPED_TRACE(oneThread);
    Build();
    m_pReport = std::make_shared<callbacks::CTextReport>();
    SetMissing("WS60", 10, 8700);
    // Over 3050 to 3100 both WS40 and WS80a are missing, so WS80b has to step in; the source thus
    // changes several times inside one range.
    SetMissing("WS40", 3000, 3100);
    SetMissing("WS80a", 3050, 3200);
    for (const char* id : {"WS40", "WS80a", "WS80b", "WS80"}) {
      SetMissing(id, 6000, 6010);
    }
    CModResultsReconstruction results;
    std::int64_t filled = 0;
    if (oneThread) {
      // Keeps the pieces on this thread until the block ends, so the next pass is not affected.
      const utilities::CPiecesStayOnThisThread here;
      filled = Fill("WS60", results);
    } else {
      filled = Fill("WS60", results);
    }
    // The gap from 10 to 8700 has 8691 steps, and the 11 from 6000 to 6010 have no source.
    EXPECT_EQ(filled, 8691 - 11);
    values[oneThread ? 0 : 1] = m_pFrame->FindColumnByID("WS60")->GetValues();
    gapsLeft[oneThread ? 0 : 1] = m_gapsLeft;
    // Copied, because the results end with the pass.
    records[oneThread ? 0 : 1] = Records(results, "WS60");
    for (const auto& line : m_pReport->GetLines()) {
      reports[oneThread ? 0 : 1].push_back(line.second);
    }
  }
  ASSERT_EQ(values[0].size(), values[1].size());
  // Compares the bits rather than the numbers, so even a difference in the last place of a float
  // fails.
  EXPECT_EQ(std::memcmp(values[0].data(), values[1].data(), values[0].size() * sizeof(float)), 0);
  EXPECT_EQ(gapsLeft[0], gapsLeft[1]);
  EXPECT_EQ(gapsLeft[1], (Indices{6000, 6001, 6002, 6003, 6004, 6005, 6006, 6007, 6008, 6009, 6010}));
  ASSERT_EQ(records[0].size(), records[1].size());
  for (std::size_t r = 0; r < records[0].size(); ++r) {
    EXPECT_EQ(records[0][r].m_filledSteps.GetSegments(), records[1][r].m_filledSteps.GetSegments()) << "record " << r;
  }
  // The lines hold the counts per source, so this also checks that both runs chose equally often
  // from each column.
  EXPECT_EQ(reports[0], reports[1]);
}

}  // namespace
}  // namespace aeolyx_engine_lib
