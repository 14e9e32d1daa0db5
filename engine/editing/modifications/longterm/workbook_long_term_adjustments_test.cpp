/*
 * Checks that a workbook's long-term adjustments keep their IDs, their references to each other
 * and their link to the workbook through saving, loading, renumbering, moving and the removal of a
 * dataset. Most tests build the same three datasets with AddSites, change the list and compare it
 * with the expected one through Numbering. New adjustments are numbered from 0 in the order they
 * are added, which the expected lists rely on. The last test is apart from these and reads a
 * column resampled over a segment chain.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddAdjustment;
using testing::AdjustmentAt;
using testing::AddColumn;
using testing::AddDataset;
using testing::LoadBinary;
using testing::SaveBinary;

CReferenceOption OnDataset(const std::string& id) {
  return CReferenceOption(EReferenceOption::DATASET, id, kNoReferenceAdjustmentID);
}

// The option holds the ID unsigned while adjustments carry it signed; Numbering casts it back.
// Pass no negative ID, as -1 stands for "no adjustment" in the expected lists.
CReferenceOption OnAdjustment(std::int64_t id) {
  return CReferenceOption(EReferenceOption::ADJUSTMENT, "", static_cast<std::uint64_t>(id));
}

// The IDs of the list and, for each, the adjustment its reference names
// (-1 for another kind of reference).
struct SNumbering {
  // The two lists run in parallel: entry i of both belongs to the i-th adjustment. The comparison
  // is by position, so it checks the order of the list too.
  std::vector<std::int64_t> m_aIDs;
  std::vector<std::int64_t> m_aReferencedIDs;
  bool operator==(const SNumbering&) const = default;
};

SNumbering Numbering(const CWorkbook& workbook) {
  SNumbering numbering;
  for (const auto& adjustment : workbook.m_apAdjustments) {
    numbering.m_aIDs.push_back(adjustment->GetID());
    const CReferenceOption& reference = adjustment->GetReferenceOption();
    numbering.m_aReferencedIDs.push_back(reference.m_eKind == EReferenceOption::ADJUSTMENT
                                             ? static_cast<std::int64_t>(reference.m_nAdjustmentID)
                                             : -1);
  }
  return numbering;
}

// Mast "A" with a speed, references "M" and "N", all four days of ten
// minutes.
void AddSites(CWorkbook& workbook) {
  AddColumn(*AddDataset(workbook, "A", "2020-05-01T00:00:00Z", 4 * 144).m_pDataFrame, "WS", 3, 1, 80.0f);
  AddColumn(*AddDataset(workbook, "M", "2020-05-01T00:00:00Z", 4 * 144).m_pDataFrame, "U", 3, 1, 50.0f);
  AddColumn(*AddDataset(workbook, "N", "2020-05-01T00:00:00Z", 4 * 144).m_pDataFrame, "U", 3, 1, 10.0f);
}

TEST(WorkbookAdjustments, SaveAndReopenKeepEveryAdjustmentReferenceAndSelection) {
  CWorkbook workbook;
  AddSites(workbook);
  AddAdjustment(workbook, "A", "M");
  CLongTermAdjustment& second = AddAdjustment(workbook, "A", "N");
  // The first adjustment stays selected, so a flag that is lost or lands on the wrong adjustment
  // shows after loading.
  second.m_bSelected = false;
  second.m_sDescription = "Second";
  CLongTermAdjustment& third = AddAdjustment(workbook, "N", "M");
  // Replaces the reference to dataset "M" by one to the first adjustment, the only reference here
  // that depends on an ID.
  third.SetReferenceOption(OnAdjustment(0));
  third.m_nTimeStepOfComparisonMinutes = 1440;
  const std::string bytes = SaveBinary(workbook);

  CWorkbook reopened;
  LoadBinary(reopened, bytes);
  ASSERT_EQ(reopened.m_apAdjustments.size(), 3U);
  EXPECT_EQ(Numbering(reopened), (SNumbering{{0, 1, 2}, {-1, -1, 0}}));
  EXPECT_EQ(AdjustmentAt(reopened, 1).GetReferenceOption(), OnDataset("N"));
  EXPECT_TRUE(reopened.m_apAdjustments[0]->IsSelected());
  EXPECT_FALSE(reopened.m_apAdjustments[1]->IsSelected());
  EXPECT_EQ(AdjustmentAt(reopened, 1).m_sDescription, "Second");
  EXPECT_EQ(AdjustmentAt(reopened, 2).GetTargetDatasetID(), "N");
  EXPECT_EQ(AdjustmentAt(reopened, 2).m_nTimeStepOfComparisonMinutes, 1440);
  for (std::size_t i = 0; i < 3; ++i) {
    // The back pointer is not data of the archive: it has to name the workbook that was loaded
    // into, not the one that was saved.
    EXPECT_EQ(AdjustmentAt(reopened, i).m_pWorkbook, &reopened);
  }
  // Nothing is lost or added on the way: the reopened workbook saves the
  // same bytes.
  EXPECT_EQ(SaveBinary(reopened), bytes);
}

TEST(WorkbookAdjustments, LoadDropsTheAdjustmentsThatNoLongerHaveTheirData) {
  struct SCase {
    const char* m_sWhat;
    std::string m_sTarget;
    CReferenceOption m_reference;
    bool m_bKept;
  };
  const SCase cases[] = {
      {"dataset reference", "A", OnDataset("M"), true},
      {"the target as its reference", "A", CReferenceOption(EReferenceOption::NONE, "", kNoReferenceAdjustmentID),
       true},
      {"reference adjustment with its target", "N", OnAdjustment(0), true},
      {"target gone", "Gone", OnDataset("M"), false},
      {"reference dataset gone", "A", OnDataset("Gone"), false},
      {"reference adjustment missing", "A", OnAdjustment(77), false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_sWhat);
    CWorkbook workbook;
    AddSites(workbook);
    // Has ID 0 and stays intact in each case: it is expected to survive, and it is what
    // OnAdjustment(0) finds.
    AddAdjustment(workbook, "A", "M");
    CLongTermAdjustment& tested = AddAdjustment(workbook, "A", "M");
    // Written straight to the fields, to give the second adjustment a target or reference that the
    // workbook does not have.
    tested.m_sTargetDatasetID = c.m_sTarget;
    tested.m_referenceOption = c.m_reference;
    CWorkbook reopened;
    LoadBinary(reopened, SaveBinary(workbook));
    // The intact adjustment keeps ID 0 whether or not the tested one, ID 1, is dropped.
    const std::vector<std::int64_t> kept = c.m_bKept ? std::vector<std::int64_t>{0, 1} : std::vector<std::int64_t>{0};
    EXPECT_EQ(Numbering(reopened).m_aIDs, kept);
  }
}

// The shift is the one that brings the smallest ID up to the lowest new one. In the first case it
// is 10 - 1 = 9, so 1, 2, 5 become 10, 11, 14 and the references 5 and 2 become 14 and 11. In the
// second the smallest, 12, is already above 10 and nothing moves. In the third the shift is 1:
// reference 3 becomes 4 although no adjustment has that ID, and 9 lies outside the range and
// stays.
TEST(WorkbookAdjustments, RenumberingShiftsIDsAndTheReferencesBetweenThem) {
  struct SCase {
    std::vector<std::int64_t> m_aIDs;
    std::vector<std::int64_t> m_aReferences;  // -1: a dataset reference
    std::int64_t m_nLowestNewID;
    SNumbering m_expected;
  };
  const SCase cases[] = {
      {{1, 2, 5}, {5, -1, 2}, 10, {{10, 11, 14}, {14, -1, 11}}},
      {{12, 13}, {13, -1}, 10, {{12, 13}, {13, -1}}},
      // A reference to an ID between the smallest and largest moves too,
      // one outside them stays.
      {{0, 4}, {3, 9}, 1, {{1, 5}, {4, 9}}},
  };
  for (const SCase& c : cases) {
    CWorkbook workbook;
    AddSites(workbook);
    for (std::size_t i = 0; i < c.m_aIDs.size(); ++i) {
      CLongTermAdjustment& adjustment = AddAdjustment(workbook, "A", "M");
      // Overwrites the ID given on adding; a case's -1 leaves the dataset reference to "M" in
      // place.
      adjustment.m_nID = c.m_aIDs[i];
      if (c.m_aReferences[i] >= 0) {
        adjustment.m_referenceOption = OnAdjustment(c.m_aReferences[i]);
      }
    }
    RenumberWorkbookAdjustments(workbook.m_apAdjustments, c.m_nLowestNewID);
    EXPECT_EQ(Numbering(workbook), c.m_expected);
  }
}

// Both lists start at ID 0, so the imported IDs would clash. They move up by 2, behind the
// document's 0 and 1, and the imported reference to 0 becomes one to 2; left at 0 it would name an
// adjustment of the document.
TEST(WorkbookAdjustments, MovedAdjustmentsFollowTheListWithTheirReferences) {
  CWorkbook document;
  AddSites(document);
  AddAdjustment(document, "A", "M");
  AddAdjustment(document, "A", "N");
  CWorkbook imported;
  AddSites(imported);
  AddAdjustment(imported, "A", "M");
  AddAdjustment(imported, "N", "M").SetReferenceOption(OnAdjustment(0));

  document.MoveLongTermAdjustmentsFrom(imported);
  // The adjustments are moved, not copied: the source list ends up empty, and each one moved has
  // to point to its new workbook.
  EXPECT_TRUE(imported.m_apAdjustments.empty());
  EXPECT_EQ(Numbering(document), (SNumbering{{0, 1, 2, 3}, {-1, -1, -1, 2}}));
  EXPECT_EQ(AdjustmentAt(document, 3).m_pWorkbook, &document);

  // Into an empty list the IDs stay.
  CWorkbook empty;
  AddSites(empty);
  empty.MoveLongTermAdjustmentsFrom(document);
  EXPECT_EQ(Numbering(empty), (SNumbering{{0, 1, 2, 3}, {-1, -1, -1, 2}}));
}

// An adjustment goes if the dataset is its target or its reference: "N" takes 1, which refers to
// it, and 2, which has it as target.
TEST(WorkbookAdjustments, RemovingTheAdjustmentsOfADataset) {
  struct SCase {
    const char* m_sDataset;
    std::vector<std::int64_t> m_aLeft;
  };
  // 0: A on M, 1: A on N, 2: N on M.
  const SCase cases[] = {{"M", {1}}, {"N", {0}}, {"A", {2}}, {"Other", {0, 1, 2}}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_sDataset);
    CWorkbook workbook;
    AddSites(workbook);
    AddAdjustment(workbook, "A", "M");
    AddAdjustment(workbook, "A", "N");
    AddAdjustment(workbook, "N", "M");
    // True is expected if something was removed, that is, if fewer than the three adjustments are
    // left.
    EXPECT_EQ(workbook.RemoveLongTermAdjustmentsOfDataset(c.m_sDataset), c.m_aLeft.size() != 3);
    EXPECT_EQ(Numbering(workbook).m_aIDs, c.m_aLeft);
  }
}

// Steps without a valid value are left out rather than returned as missing, so the result can be
// shorter than the chain. An unknown column or dataset gives an empty list.
TEST(WorkbookAdjustments, ResampledColumnValuesAtTheChainsValidSteps) {
  CWorkbook workbook;
  std::vector<float>& speeds =
      AddColumn(*AddDataset(workbook, "A", "2020-05-01T00:00:00Z", 4 * 6).m_pDataFrame, "WS", 3, 1, 80.0f)
          .GetValuesForWriting(TestWriteKey());
  for (std::size_t i = 0; i < speeds.size(); ++i) {
    // Integer division: steps 0 to 5 give 0 and steps 18 to 23 give 3, so an hour's mean equals
    // its number.
    speeds[i] = static_cast<float>(i / 6);  // each hour one value
  }
  std::fill(speeds.begin() + 12, speeds.begin() + 18, MissingValue);  // the third hour missing
  const CTimeContext hourly(workbook.GetDataset("A")->m_pDataFrame->GetReferenceDate(), kMicrosecondsPerHour);
  // Hours 1 to 3, both ends included. Hour 2 is the missing one, which leaves the values 1 and 3.
  const CSegmentChain chain(hourly, CSegment(1, 3));
  EXPECT_EQ(workbook.GetResampledColumnValues({"A", "", "WS"}, chain), (std::vector<float>{1.0f, 3.0f}));
  EXPECT_TRUE(workbook.GetResampledColumnValues({"A", "", "Gone"}, chain).empty());
  EXPECT_TRUE(workbook.GetResampledColumnValues({"Gone", "", "WS"}, chain).empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
