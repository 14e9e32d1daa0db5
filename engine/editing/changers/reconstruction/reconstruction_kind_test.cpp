/*
 * Checks the filling of one kind on a small mast with known shear: which column becomes the
 * anchor, which steps the chain and the sensors fill, what the report says and what a cancel
 * leaves behind. Each test sets up its targets, calls Run and then reads the statuses, results,
 * report and frame that the fixture keeps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/gapfill/vizadiva_observed_patterns.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/reconstruction/reconstruction_test_helpers.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/foundation/numbers/random_numbers.h"
#include "engine/foundation/texts/text_report.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/modifications/reconstruction_results.h"

namespace aeolyx_engine_lib {
namespace {

using CStatusCollection = CWorkhorseReconstruction::CColumnStatusCollection;
using testing::CCancelAtStatus;
using testing::CShearMast;

// The speed means of the shear mast to fill: 60 m misses 100 to 109 and
// 5000 to 5001, 80 m misses 200 to 204 and, with every other sensor,
// 7000 to 7004 (which only the Markov chain can fill).
class KindByPatterns : public ::testing::Test {
 protected:
  // Steps 7000 to 7004 must go missing at all five speed sensors; a single one with data there
  // would let the pattern step fill them and leave the chain nothing to do.
  KindByPatterns() {
    m_mast.SetMissing("WS60", 100, 109);
    m_mast.SetMissing("WS60", 5000, 5001);
    m_mast.SetMissing("WS80", 200, 204);
    for (const char* id : {"WS40", "WS80a", "WS80b", "WS60", "WS80"}) {
      m_mast.SetMissing(id, 7000, 7004);
    }
  }

  // The statuses and the patterns are built from the frame as it stands, so gaps and added columns
  // must be in place before the call. Results and report lines gather in the fixture over several
  // calls.
  std::int32_t Run(EReconstructionMechanism mechanism, const STypeSubtypeKey& kind,
                   const std::shared_ptr<callbacks::ICallbackReceiver>& receiver = {}) {
    m_mast.m_settings.m_eMechanism = mechanism;
    // Segment ends are inclusive, so this covers the whole record.
    m_period = CSegmentChain(*m_mast.m_pFrame, CSegment(0, CShearMast::kSteps - 1));
    m_pStatuses = std::make_unique<CStatusCollection>(*m_mast.m_pFrame, m_targets, std::vector<std::string>{}, true,
                                                      m_period, true);
    CVizadivaObservedPatterns patterns(*m_mast.m_pFrame, m_mast.m_settings, 1);
    CDataFrameChangerReconstruction changer(*m_mast.m_pFrame);
    CWorkhorseReconstruction workhorse;
    workhorse.SetTextReport(m_pReport);
    workhorse.SetCallbackReceiver(receiver);
    // The tests compare steps and ratios, never the values the chain draws, so any seed will do.
    return workhorse.ReconstructKindByPatterns(kind, changer, m_targets, patterns, m_mast.m_settings, m_results,
                                               *m_pStatuses, utilities::GetRandomSeed());
  }
  std::vector<std::int32_t> KindsOf(const std::string& id) const { return testing::GetRecordKinds(m_results, id); }
  // Usable only after a Run that recorded the column. The Markov record is the third, after the
  // kinds 0 and 1, and at() throws if fewer were added.
  const SReconstructionResultsIntraDataset& Markov(const std::string& id) const {
    return m_results.FindDestinationColumn(TriKey("Mast", "", id))->m_aIntraDatasetResults.at(2);
  }
  // Drops the indentation and keeps the order, so an index here is also an index into GetLines().
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& line : m_pReport->GetLines()) {
      texts.push_back(line.second);
    }
    return texts;
  }

  CShearMast m_mast;
  // WS60 stands first although WS80 is the expected anchor, which shows that the choice does not
  // follow the order of the list.
  std::vector<std::string> m_targets{"WS60", "WS80"};
  std::shared_ptr<callbacks::CTextReport> m_pReport = std::make_shared<callbacks::CTextReport>();
  CSegmentChain m_period;  // outlives the collection
  // Declared after m_period and therefore destroyed before it.
  std::unique_ptr<CStatusCollection> m_pStatuses;
  CModResultsReconstruction m_results;
};

TEST_F(KindByPatterns, TheAnchorFirstAndCompletedByTheMarkovChainThenTheOthers) {
  ASSERT_EQ(Run(EReconstructionMechanism::PATTERN_BASED_AND_MARKOV_BASED, {3, 1}), 1);
  // 80 m recovers more: it is the anchor, and the chain fills what no
  // sensor could; 60 m then takes 7000 to 7004 from it.
  EXPECT_EQ(KindsOf("WS80"), (std::vector<std::int32_t>{0, 1, 2}));
  // Only the steps missing everywhere are the chain's; 200 to 204 were filled from other sensors
  // before it ran.
  EXPECT_EQ(Markov("WS80").m_filledSteps.GetSegments(), std::vector<CSegment>{CSegment(7000, 7004)});
  EXPECT_EQ(KindsOf("WS60"), (std::vector<std::int32_t>{0, 1, 2}));
  // The chain does not run for 60 m, yet its gaps are all closed, 7000 to 7004 by way of the
  // anchor.
  EXPECT_TRUE(Markov("WS60").m_filledSteps.IsEmpty());
  for (const char* id : {"WS60", "WS80"}) {
    const CWorkhorseReconstruction::SColumnStatus* status = m_pStatuses->GetColumnStatus(id);
    EXPECT_FALSE(status->m_bStillToFill) << id;
    EXPECT_TRUE(status->m_pGaps->IsEmpty()) << id << " " << status->m_pGaps->ToIndexText();
  }
  for (std::size_t t = 7000; t <= 7004; ++t) {
    // The mast's shear exponent is 0.2, so 60 m is (60 / 80)^0.2, about 0.944, of 80 m: 10 m/s at
    // the anchor gives about 9.44 m/s here. The check holds whatever the chain drew.
    EXPECT_NEAR(m_mast.m_pFrame->FindColumnByID("WS60")->GetValues()[t],
                m_mast.m_pFrame->FindColumnByID("WS80")->GetValues()[t] * std::pow(0.75f, 0.2f), 1e-3f)
        << "step " << t;
  }
  // The report: the kind, the patterns, the anchor's steps, then the
  // other target's, back at the indentation it started at.
  const std::vector<std::string> texts = Texts();
  // Guards the fixed indices below, which would otherwise read past the end of a short report.
  ASSERT_GE(texts.size(), 6u);
  EXPECT_EQ(texts[0], "Reconstructing Wind Speed");
  EXPECT_EQ(texts[1], "Observed shear patterns:");
  // The five steps are 7000 to 7004, both ends counted.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Reconstructed 5 time steps using Markov mechanism"), texts.end());
  const auto anchorLine = std::find_if(texts.begin(), texts.end(), [](const std::string& text) {
    return text.rfind("Reconstructing anchor column '", 0) == 0;
  });
  ASSERT_NE(anchorLine, texts.end());
  EXPECT_NE(anchorLine->find("WS80"), std::string::npos);
  EXPECT_GT(anchorLine - texts.begin(), 2);  // after the pattern table
  EXPECT_EQ(m_pReport->GetLines().front().first, 0);
  EXPECT_EQ(m_pReport->GetLines()[1].first, 1);
}

// A reader of the results finds the Markov record in the same place under both mechanisms.
TEST_F(KindByPatterns, WithoutTheMarkovMechanismEveryTargetGetsAnEmptyMarkovRecord) {
  ASSERT_EQ(Run(EReconstructionMechanism::PATTERN_BASED, {3, 1}), 1);
  for (const char* id : {"WS60", "WS80"}) {
    EXPECT_EQ(KindsOf(id), (std::vector<std::int32_t>{0, 1, 2})) << id;
    EXPECT_TRUE(Markov(id).m_filledSteps.IsEmpty()) << id;
  }
  // The sensors have closed 200 to 204, and what nobody measured stays open.
  EXPECT_EQ(m_pStatuses->GetColumnStatus("WS80")->m_pGaps->GetTimeStepIndices(),
            (std::vector<std::int64_t>{7000, 7001, 7002, 7003, 7004}));
}

TEST_F(KindByPatterns, ADirectionKindWritesNoPatternTable) {
  // No direction targets: nothing to do.
  m_targets.clear();
  // Returning 1 with an empty report shows that the method leaves before its first line.
  EXPECT_EQ(Run(EReconstructionMechanism::PATTERN_BASED, {5, 1}), 1);
  EXPECT_TRUE(m_pReport->GetLines().empty());
  // With a target, the pattern heading is followed by the empty line.
  testing::AddColumn(*m_mast.m_pFrame, "WD60", 5, 1, 60.0f);
  m_targets = {"WD60"};
  ASSERT_EQ(Run(EReconstructionMechanism::PATTERN_BASED, {5, 1}), 1);
  const std::vector<std::string> texts = Texts();
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[0], "Reconstructing Direction");
  EXPECT_EQ(texts[1], "Observed shear patterns:");
  // The blank line comes straight after the heading, so no table was written between them.
  EXPECT_EQ(texts[2], "");
}

TEST_F(KindByPatterns, CancellingAfterTheAnchorLeavesTheOthersToFill) {
  // The text matches the anchor's status only, since the other targets are announced with "using"
  // in place of "with". The cancel thus takes effect after the anchor's sensor step and before its
  // chain.
  const auto receiver = std::make_shared<CCancelAtStatus>("with pattern-based mechanism");
  EXPECT_EQ(Run(EReconstructionMechanism::PATTERN_BASED_AND_MARKOV_BASED, {3, 1}, receiver), -1);
  // The anchor too counts as unfinished, because its flag is cleared only after the chain's turn.
  EXPECT_TRUE(m_pStatuses->GetColumnStatus("WS80")->m_bStillToFill);
  EXPECT_TRUE(m_pStatuses->GetColumnStatus("WS60")->m_bStillToFill);
  EXPECT_TRUE(KindsOf("WS60").empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
