/*
 * Runs reconstructions on three small datasets and checks what they leave in the revision stacks
 * and the values. Most tests watch two things: how many revisions a dataset has, and the value of
 * "A" at step 120, which is missing unless a run has filled it. Each changer is a temporary or
 * sits in a short scope, so its destructor has finished before the checks that follow. Since every
 * run gets a new changer, a tag can be found again only through the workbook.
 */
#include "engine/editing/changers/reconstruction/workbook_changer_reconstruction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/changers/reconstruction/reconstruction_test_helpers.h"
#include "engine/foundation/texts/text_report.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

// The 50 missing steps leave 450 at which "A" and "B" both have values, plenty for the fit.
constexpr std::size_t kRunSteps = 500;

// "A" is 2 x "B" + 1 and misses steps 100 to 149; "B" and "C" are
// complete.
struct SReconstructedPair {
  SReconstructedPair() {
    for (const char* id : {"A", "B", "C"}) {
      CDataFrame& frame = *testing::AddDataset(workbook, id, nullptr, 0).m_pDataFrame;
      testing::SetGrid(frame, "2021-01-01T00:00:00Z", kMicrosecondsPerHour, kRunSteps);
      frame.GetMetadataForWriting(TestWriteKey()).SetNickname(std::string("Mast ") + id, 3);
      std::vector<float>& values = testing::AddColumn(frame, "WS", 3, 1, 50.0f).GetValuesForWriting(TestWriteKey());
      for (std::size_t t = 0; t < kRunSteps; ++t) {
        // Runs between 3 and 9, which puts "A" between 7 and 19.
        const float b = 6.0f + 3.0f * std::sin(0.37f * static_cast<float>(t));
        values[t] = id[0] == 'A' ? (t >= 100 && t < 150 ? MissingValue : 2.0f * b + 1.0f) : b;
      }
    }
    settings.m_akColumnsToReconstruct = {TriKey("A", "", "WS")};
    settings.m_akMCPReferenceColumns = {TriKey("B", "", "WS")};
    // A straight line fits the made data exactly, so the filled values can be checked against the
    // formula with a small tolerance.
    settings.m_eSpeedAlgorithm = EMCPAlgorithm::LINEAR_LEAST_SQUARES;
    // The datasets have no direction column, so one sector takes all pairs.
    settings.m_nSpeedSectors = 1;
  }
  // The changer takes the receiver as a weak pointer; the shared pointer held by this parameter
  // keeps it alive for the run. The answer is -99 if no results object was made, which no test
  // takes for success.
  std::int32_t Run(const std::string& tag, const std::shared_ptr<callbacks::ICallbackReceiver>& receiver = {}) {
    CWorkbookChangerReconstruction changer(workbook, receiver);
    changer.SetTextReport(report);
    std::unique_ptr<CWorkbookResultsReconstruction> results;
    changer.Reconstruct(results, settings, tag);
    return results != nullptr ? results->m_iStatus : -99;
  }
  std::size_t Revisions(const char* id) const { return workbook.GetDataset(id)->m_revisionStack.m_aRevisions.size(); }
  // Step 120 lies inside the gap of 100 to 149.
  float Filled() const { return workbook.GetDataColumn(TriKey("A", "", "WS"))->GetValues()[120]; }

  CWorkbook workbook;
  CWorkbookSettingsReconstruction settings;
  // One report serves all runs of the fixture, so its front line is from the first run.
  std::shared_ptr<callbacks::CTextReport> report = std::make_shared<callbacks::CTextReport>();
};

TEST(WorkbookChangerReconstruction, ARunUnderTheSameTagReplacesTheLastOne) {
  SReconstructedPair pair;
  ASSERT_EQ(pair.Run("gap run"), 1);
  EXPECT_EQ(pair.Revisions("A"), 1U);
  EXPECT_EQ(pair.Revisions("B"), 0U);  // a reference is not changed
  EXPECT_EQ(pair.workbook.GetDataset("A")->m_revisionStack.m_aRevisions.back().m_iSettingsKind,
            MOD_KIND_RECONSTRUCTION);
  // The sine of 44.4 is about 0.406, so b is about 7.217 and the filled value about 15.43.
  const float b = 6.0f + 3.0f * std::sin(0.37f * 120.0f);
  EXPECT_NEAR(pair.Filled(), 2.0f * b + 1.0f, 1e-3f);
  ASSERT_FALSE(pair.report->GetLines().empty());
  EXPECT_EQ(pair.report->GetLines().front().second, "Reconstructing 1 dataset: 'Mast A'");

  // The first run is undone before the second is recorded, so the count stays at 1 instead of
  // growing to 2.
  ASSERT_EQ(pair.Run("gap run"), 1);
  EXPECT_EQ(pair.Revisions("A"), 1U);
  // The top revision has another tag, so nothing is undone and the new run goes on top.
  ASSERT_EQ(pair.Run("another run"), 1);
  EXPECT_EQ(pair.Revisions("A"), 2U);

  // The undo by tag takes only a top revision of that tag.
  {
    CWorkbookChangerReconstruction changer(pair.workbook);
    // "gap run" is now the lower of the two revisions, so this changes nothing.
    changer.UndoReconstruction("gap run");
  }
  EXPECT_EQ(pair.Revisions("A"), 2U);
  {
    CWorkbookChangerReconstruction changer(pair.workbook);
    // The order counts: undoing the upper run brings the lower one to the top, where the second
    // call finds it.
    changer.UndoReconstruction("another run");
    changer.UndoReconstruction("gap run");
  }
  EXPECT_EQ(pair.Revisions("A"), 0U);
  EXPECT_EQ(pair.Filled(), MissingValue);
}

// A run whose tag is gone (a tagless run stands for one read back from a
// workbook file, which keeps no tags) is not undone by the tag: the undo
// answers 0 and says so, while the tag's own run is undone silently.
TEST(WorkbookChangerReconstruction, AnUndoThatFindsNoRunOfItsTagSaysSo) {
  const auto saysNothingWasUndone = [](const testing::CStatusReceiver& receiver) {
    // A position of 0 from rfind means that the text starts with the phrase. The receiver keeps
    // the texts of all calls, so the checks for silence must come before the undo that speaks.
    return std::any_of(receiver.m_asTexts.begin(), receiver.m_asTexts.end(),
                       [](const std::string& text) { return text.rfind("Nothing was undone", 0) == 0; });
  };
  SReconstructedPair pair;
  const auto receiver = std::make_shared<testing::CStatusReceiver>();
  ASSERT_EQ(pair.Run("gap run", receiver), 1);  // its own first undo finds nothing, as every first run
  EXPECT_FALSE(saysNothingWasUndone(*receiver));
  EXPECT_EQ(CWorkbookChangerReconstruction(pair.workbook, receiver).UndoReconstruction("gap run"), 1U);
  EXPECT_FALSE(saysNothingWasUndone(*receiver));
  EXPECT_EQ(pair.Filled(), MissingValue);

  ASSERT_EQ(pair.Run(""), 1);
  // Compared exactly further down, as an undo that finds nothing must leave every value as it was.
  const float filled = pair.Filled();
  EXPECT_EQ(CWorkbookChangerReconstruction(pair.workbook, receiver).UndoReconstruction("gap run"), 0U);
  EXPECT_TRUE(saysNothingWasUndone(*receiver));
  EXPECT_EQ(pair.Revisions("A"), 1U);
  EXPECT_EQ(pair.Filled(), filled);
  // Undone as the dataset's last change.
  EXPECT_TRUE(CWorkbookChanger(pair.workbook).UndoLastRevision("A"));
  EXPECT_EQ(pair.Revisions("A"), 0U);
  EXPECT_EQ(pair.Filled(), MissingValue);
}

// A released run keeps its change: no revision carries the tag, a later
// run of the tag adds a revision instead of replacing it, and undo still
// takes it as the dataset's last change.
TEST(WorkbookChangerReconstruction, AReleasedRunIsNoLongerTaggedAndStillUndoes) {
  SReconstructedPair pair;
  ASSERT_EQ(pair.Run("gap run"), 1);
  const float filled = pair.Filled();
  // The wrong tag is tried while the run still has its own, to show that the tag decides and not
  // just the kind of revision.
  EXPECT_EQ(CWorkbookChangerReconstruction(pair.workbook).ReleaseReconstruction("another run"), 0U);
  EXPECT_EQ(CWorkbookChangerReconstruction(pair.workbook).ReleaseReconstruction("gap run"), 1U);
  // "B" and "C" have no revisions at all, so this also checks that an empty stack answers false.
  for (const char* id : {"A", "B", "C"}) {
    EXPECT_FALSE(pair.workbook.GetDataset(id)->m_revisionStack.IsTopRevisionTagged("gap run")) << id;
  }
  EXPECT_EQ(pair.Revisions("A"), 1U);
  EXPECT_EQ(pair.Filled(), filled);
  EXPECT_EQ(CWorkbookChangerReconstruction(pair.workbook).UndoReconstruction("gap run"), 0U);
  EXPECT_EQ(pair.Revisions("A"), 1U);

  // The released run is not undone first, so this run starts from a column already filled, and
  // still records a revision.
  ASSERT_EQ(pair.Run("gap run"), 1);
  EXPECT_EQ(pair.Revisions("A"), 2U) << "the released run stays under the new one";
  EXPECT_EQ(CWorkbookChangerReconstruction(pair.workbook).UndoReconstruction("gap run"), 1U);
  EXPECT_EQ(pair.Revisions("A"), 1U);
  // Back to the released run's values, not to the gap: only the upper revision was taken.
  EXPECT_EQ(pair.Filled(), filled);
  EXPECT_TRUE(CWorkbookChanger(pair.workbook).UndoLastRevision("A"));
  EXPECT_EQ(pair.Revisions("A"), 0U);
  EXPECT_EQ(pair.Filled(), MissingValue);
}

TEST(WorkbookChangerReconstruction, TheReportNamesTheDatasetsToFill) {
  SReconstructedPair pair;
  // "A" comes twice with different columns and must be counted once; "B" comes last, so the order
  // expected below is not alphabetical.
  pair.settings.m_akColumnsToReconstruct = {TriKey("A", "", "WS"), TriKey("C", "", "WS"), TriKey("A", "", "WS2"),
                                            TriKey("B", "", "WS")};
  // The status is not checked: the line is written before anything is undone or copied, whatever
  // becomes of the run.
  pair.Run("gap run");
  ASSERT_FALSE(pair.report->GetLines().empty());
  EXPECT_EQ(pair.report->GetLines().front().second, "Reconstructing 3 datasets: 'Mast A', 'Mast C' and 'Mast B'");
}

// Cancelled at its first status text.
TEST(WorkbookChangerReconstruction, AFailedRunAddsNoRevision) {
  SReconstructedPair pair;
  // Any status but 1 will do, since only 1 leads to the copying back. The gap stays open because
  // the workhorse works on the copies.
  EXPECT_NE(pair.Run("gap run", std::make_shared<testing::CCancelAtStatus>("")), 1);
  EXPECT_EQ(pair.Revisions("A"), 0U);
  EXPECT_EQ(pair.Filled(), MissingValue);
}

}  // namespace
}  // namespace aeolyx_engine_lib
