/*
 * Exercises the operations that change a whole workbook: moving, removing, copying and modifying
 * datasets, undoing and trimming revisions, and spreading nicknames, colours, flags and rules. A
 * typical test fills a workbook, makes a changer for it, and then reads the workbook directly.
 * Modifications run through a function that CScopedRunner registers for a kind, so settings must
 * carry that kind and the ID of a dataset. CWorkbookChanger assigns nicknames when it is destroyed
 * and CWorkbookChangerDoNothingOnDestruction does not, so the braces around a changer decide when
 * that happens. Several tests clear m_bWorkbookChangedSinceLastFileSave after their setup, so that
 * a later check of it measures the changer alone.
 */
#include "engine/editing/changers/dataset/dataset_changer_test_helpers.h"
#include "engine/editing/changers/workbook_changer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/editing/modifications/workbook_settings.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/vocabulary/time/year_month.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddDataset;
using testing::CScopedPreferences;
using testing::CScopedRunner;
using testing::CTestModResults;
using testing::CTestModSettings;

// The runners and the settings in the tests below share this kind; a runner registered for it is
// reached by settings that carry it.
constexpr std::int32_t kKind = MOD_KIND_APPLY_SCALE_AND_OFFSET;

// Passing false lists inactive datasets too, in workbook order; with true a deactivated dataset is
// left out.
std::vector<std::string> IDs(const CWorkbook& workbook) { return workbook.GetDatasetIDs(false); }

// The ID must name a dataset of the workbook, since the lookup is dereferenced without a check.
// After a rename, look up by the new ID.
SDataFrameMetadata& Metadata(CWorkbook& workbook, const std::string& id) {
  return workbook.GetDataset(id)->m_pDataFrame->GetMetadataForWriting(TestWriteKey());
}

// Adds `delta` to every value of column S1; results with the delta as
// their value (no effect for 0).
CDatasetChanger::FRunner AddToS1(float delta) {
  // The delta is captured by value, so the runner can be used after AddToS1 has returned. The
  // result holds it cut to a whole number: 0.5f would change the values yet be reported as 0,
  // which counts as no effect. Use whole deltas.
  return [delta](CDatasetChanger&, IModSettings&, CDataset& dataset) -> std::shared_ptr<IModResults> {
    for (float& value : dataset.m_pDataFrame->FindColumnByID("S1")->GetValuesForWriting(TestWriteKey())) {
      value += delta;
    }
    return std::make_shared<CTestModResults>(MOD_RESULTS_BEFORE_AND_AFTER, static_cast<std::int32_t>(delta));
  };
}

// Members are built in the order declared and destroyed in reverse, so the scoped preferences are
// in place before the workbook exists and until after it is gone.
class WorkbookChangerTest : public ::testing::Test {
 protected:
  // Datasets with a speed column S1 of 1s on four steps.
  void Add(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
      CDataset& dataset = AddDataset(m_workbook, id, "2020-01-01T00:00", 4);
      // Type 3 is a speed column. Its starting value of 1 is the base for the later expectations:
      // a delta of 2 must give 3.
      testing::AddColumn(*dataset.m_pDataFrame, "S1", 3, 1, 10.0f).GetUnitsForWriting(TestWriteKey()).m_iUnits = 1;
    }
  }

  CScopedPreferences m_preferences;
  CWorkbook m_workbook;
  // Shared, because changers and ModifyDataset take the receiver as a shared pointer; the tests
  // read its texts and exceptions afterwards.
  std::shared_ptr<testing::CStatusReceiver> m_pReceiver = std::make_shared<testing::CStatusReceiver>();
};

// Counts the times it was asked to stop.
struct SCountingReader final : public IAttachment {
  void StopWork() override { ++m_nStops; }
  int m_nStops = 0;
};

TEST_F(WorkbookChangerTest, EveryChangerStopsTheWorkbooksBackgroundReadersFirst) {
  Add({"A"});
  SCountingReader reader;
  // Registered and taken out again before the first change, so its count must stay 0 through all
  // the cases.
  SCountingReader removed;
  m_workbook.AddBackgroundReader(reader);
  m_workbook.AddBackgroundReader(removed);
  m_workbook.RemoveBackgroundReader(removed);
  CDataset& dataset = *m_workbook.GetDataset("A");
  // Built without a dataset, so there is no path from this frame to a workbook and its readers; a
  // changer for it must leave the reader alone.
  CDataFrame orphan(nullptr);
  struct SCase {
    const char* name;
    std::function<void()> change;
    bool stops;
  };
  // Each function makes a changer and lets it go at once, so the count covers the changer's whole
  // life, from construction to destruction.
  for (const SCase& c : {SCase{"workbook", [this] { CWorkbookChanger changer(m_workbook); }, true},
                         SCase{"dataset", [&dataset] { CDatasetChanger changer(dataset); }, true},
                         SCase{"dataset's frame",
                               [&dataset] { CDataFrameChangerDoNothingOnDestruction changer(*dataset.m_pDataFrame); }, true},
                         SCase{"frame of no workbook", [&orphan] { CDataFrameChangerDoNothingOnDestruction changer(orphan); },
                               false}}) {
    SCOPED_TRACE(c.name);
    // The cases share one reader, so the count starts again from 0 for each; otherwise the stops
    // of earlier cases would hide a failure, and the last case would see them.
    reader.m_nStops = 0;
    c.change();
    // A dataset changer may make frame changers of its own: at least once.
    EXPECT_EQ(reader.m_nStops > 0, c.stops);
  }
  EXPECT_EQ(removed.m_nStops, 0);
  // The reader is local to this test while the workbook belongs to the fixture and outlives it, so
  // it must be taken out before it goes out of scope.
  m_workbook.RemoveBackgroundReader(reader);
}

// A target that stays behind ends up directly after the block: A moved to C gives B, A, C, D. When
// A and B are moved to D, the block goes after the target instead, which makes the end of the list
// reachable.
TEST_F(WorkbookChangerTest, MoveDatasetsPutsTheBlockWhereTheTargetStood) {
  struct SCase {
    // The order within this list does not matter: D, B is moved as B, D, the order the workbook
    // has them in.
    std::vector<std::string> moved;
    std::string target;
    // Serves as the expected return value and also as the expected state of the changed flag.
    bool result;
    std::vector<std::string> order;
  };
  const SCase cases[] = {
      {{"A", "B"}, "D", true, {"C", "D", "A", "B"}},   // the target among the last: to the end
      {{"A"}, "C", true, {"B", "A", "C", "D"}},
      {{"D"}, "A", true, {"D", "A", "B", "C"}},        // to the front
      {{"D", "B"}, "A", true, {"B", "D", "A", "C"}},   // the block keeps list order
      {{"X", "A", "A"}, "C", true, {"B", "A", "C", "D"}},  // unknown and repeated IDs
      {{"B", "C"}, "C", true, {"A", "D", "B", "C"}},   // the target moves with the block
      {{}, "B", true, {"A", "B", "C", "D"}},
      {{"A"}, "X", false, {"A", "B", "C", "D"}},       // unknown target: nothing changes
      {{"A"}, "a", false, {"A", "B", "C", "D"}},       // IDs compare byte for byte
  };
  for (const SCase& c : cases) {
    // A new workbook for each case, so that the order starts as A, B, C, D and the changed flag
    // starts clear.
    CWorkbook workbook;
    for (const char* id : {"A", "B", "C", "D"}) {
      AddDataset(workbook, id, nullptr, 0);
    }
    CWorkbookChangerDoNothingOnDestruction changer(workbook);
    EXPECT_EQ(changer.MoveDatasets(c.moved, c.target), c.result) << c.target;
    EXPECT_EQ(IDs(workbook), c.order) << c.target;
    // The flag follows the return value, not the order: an empty list with a known target returns
    // true and marks the workbook, though no dataset has moved.
    EXPECT_EQ(workbook.m_bWorkbookChangedSinceLastFileSave, c.result) << c.target;
  }
}

// The long-term reference choice of a dataset is kept in an addendum stored by ID, apart from the
// dataset. Removal must take it along and leave those of the others, here B's.
TEST_F(WorkbookChangerTest, RemoveDatasetTakesItsAddendum) {
  Add({"A", "B"});
  ASSERT_TRUE(m_workbook.SetLongTermReferenceDatasets({"A", "B"}, true));
  // The setup above also changes the workbook, so the flag is cleared to let the next checks see
  // the effect of RemoveDataset alone.
  m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
  CWorkbookChangerDoNothingOnDestruction changer(m_workbook);
  // IDs must match in letter case: "a" finds nothing, and a failed removal leaves the workbook
  // unmarked.
  EXPECT_FALSE(changer.RemoveDataset("a"));
  EXPECT_FALSE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
  EXPECT_TRUE(changer.RemoveDataset("A"));
  EXPECT_EQ(IDs(m_workbook), std::vector<std::string>{"B"});
  EXPECT_FALSE(m_workbook.m_mapDatasetAddenda.contains("A"));
  EXPECT_TRUE(m_workbook.IsLongTermReferenceDataset("B"));
  EXPECT_TRUE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
  // The dataset went with the first call, so the same ID is now unknown.
  EXPECT_FALSE(changer.RemoveDataset("A"));
}

TEST_F(WorkbookChangerTest, SetDatasetActiveChangesOnlyADatasetInTheOtherState) {
  Add({"A", "B"});
  CWorkbookChangerDoNothingOnDestruction changer(m_workbook);
  // A new dataset is active, so asking for that state again is no change and gives false.
  EXPECT_FALSE(changer.SetDatasetActive("A", true));
  EXPECT_FALSE(changer.SetDatasetActive("a", false)) << "IDs compare byte for byte";
  // Checked after both refused calls and before the one that succeeds, which sets the flag.
  EXPECT_FALSE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
  EXPECT_TRUE(changer.SetDatasetActive("A", false));
  EXPECT_EQ(m_workbook.GetDatasetIDs(true), std::vector<std::string>{"B"});
  EXPECT_TRUE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
}

// A modification that adds a speed column which would become the onsite
// dataset's primary one (a synthesised 100 m column) leaves an adjustment
// that took the primary column with the column it used, now chosen, and
// with its months; one that adds a column of another kind chooses nothing.
TEST_F(WorkbookChangerTest, AColumnAModificationAddsNeverTakesAnAdjustmentsColumnUnasked) {
  const struct {
    const char* szName;
    std::int32_t iType;
    // "WS" means the column was pinned by its ID; an empty string means the adjustment still goes
    // by the primary column.
    const char* szKept;  // the stored choice after the change
  } cases[] = {{"a speed column", 3, "WS"}, {"a temperature column", 6, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szName);
    CWorkbook workbook;
    const testing::SAdjustmentPair pair = testing::AddSpeedPair(workbook, [](std::size_t i) { return 20.0f + (i % 9); });
    CLongTermAdjustment& adjustment = *pair.m_pAdjustment;
    // One gap: a complete column of the same kind would win the primary choice.
    pair.m_pTarget->FindColumnByID("WS")->GetValuesForWriting(TestWriteKey()).front() = MissingValue;
    // The three checks here fix the starting point: no column is chosen by ID, the primary speed
    // column WS is in use, and there are selected months that could be lost.
    ASSERT_EQ(adjustment.m_sTargetSpeedColumnID, "");
    ASSERT_EQ(adjustment.GetTargetColumn(3, CLongTermAdjustment::OWN_FRAME)->GetID(), "WS");
    // A copy, not a reference, since it is compared with the months the adjustment has after the
    // change.
    const CYearMonthArray months = adjustment.GetSelectedMonths();
    ASSERT_FALSE(months.m_aMonths.empty());
    const std::int32_t type = c.iType;
    CScopedRunner runner(kKind, [type](CDatasetChanger&, IModSettings&, CDataset& dataset) -> std::shared_ptr<IModResults> {
      CDataColumn& added = testing::AddColumn(*dataset.m_pDataFrame, "NEW100", type, 1, 100.0f);
      // With the visibility and units of WS, the new column is its equal in these respects. Being
      // complete where WS has a gap, a speed column would then win the primary choice.
      added.GetVisibilityForWriting(TestWriteKey()) =
          dataset.m_pDataFrame->FindColumnByID("WS")->GetVisibility();
      added.GetUnitsForWriting(TestWriteKey()) = dataset.m_pDataFrame->FindColumnByID("WS")->GetUnits();
      // Every step gets a value, in contrast to the gap made in WS above; a gap here would weaken
      // the case for the new column.
      std::fill(added.GetValuesForWriting(TestWriteKey()).begin(), added.GetValuesForWriting(TestWriteKey()).end(),
                7.0f);
      return std::make_shared<CTestModResults>(MOD_RESULTS_BEFORE_AND_AFTER, 1);
    });
    CTestModSettings settings(kKind);
    settings.m_idDataset = "A";
    {
      // The inner braces end the changer's life before the adjustment is looked at, so the checks
      // see the final state.
      CWorkbookChangerDoNothingOnDestruction changer(workbook);
      ASSERT_NE(changer.ModifyDataset(settings, m_pReceiver), nullptr);
    }
    // Without this the checks below could pass merely because no column had been added.
    ASSERT_NE(pair.m_pTarget->FindColumnByID("NEW100"), nullptr);
    // The speed column must have caused WS to be stored as the choice. The temperature column is
    // no rival for a speed column, so the stored ID stays empty.
    EXPECT_EQ(adjustment.m_sTargetSpeedColumnID, c.szKept);
    // Holds in both cases, by the stored ID in the first and by the primary choice in the second.
    EXPECT_EQ(adjustment.GetTargetColumn(3, CLongTermAdjustment::OWN_FRAME)->GetID(), "WS");
    EXPECT_EQ(adjustment.GetSelectedMonths().m_aMonths, months.m_aMonths);
  }
}

TEST_F(WorkbookChangerTest, ModifyDatasetReportsAnUnknownDataset) {
  Add({"A"});
  CTestModSettings settings(kKind);
  settings.m_idDataset = "Mast 9";
  // Put there to show that the failed call does not add to old exceptions: afterwards the receiver
  // holds exactly one, the error of this call.
  m_pReceiver->AddException(callbacks::general_exception("WARNING_EARLIER"));
  CWorkbookChangerDoNothingOnDestruction changer(m_workbook);
  EXPECT_EQ(changer.ModifyDataset(settings, m_pReceiver), nullptr);
  const std::vector<callbacks::general_exception> exceptions = m_pReceiver->GetExceptions();
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_STREQ(exceptions[0].what(), "ERROR_FAILED_TO_MODIFY_DATASET");
  // The detail repeats the ID as it was asked for, between backquotes.
  EXPECT_EQ(exceptions[0].GetDetail(), "Could not find the `Mast 9` dataset in the workbook");
  EXPECT_EQ(exceptions[0].GetCode(), 3);
}

TEST_F(WorkbookChangerTest, ModifyDatasetAppliesChangesAndDropsTheFileHeader) {
  Add({"A"});
  // The header must survive a modification without effect and go with the first one that has an
  // effect, so the calls below run in that order.
  m_workbook.m_pFileHeader = std::make_unique<SWorkbookFileHeader>();
  CWorkbookChangerDoNothingOnDestruction changer(m_workbook, m_pReceiver);
  // Settings of this kind do not give a result: the call returns null although the dataset exists.
  CTestModSettings record(MOD_KIND_TEXT_FILE_READ);
  record.m_idDataset = "A";
  EXPECT_EQ(changer.ModifyDataset(record, m_pReceiver), nullptr);
  {
    // A delta of 0 gives a result that is not null but reports no effect. Callers must tell this
    // apart from null, which means that nothing was carried out. The braces end this runner before
    // another one is registered for the same kind.
    CScopedRunner runner(kKind, AddToS1(0.0f));
    CTestModSettings settings(kKind);
    settings.m_idDataset = "A";
    const auto results = changer.ModifyDataset(settings, m_pReceiver);
    ASSERT_NE(results, nullptr);
    EXPECT_FALSE(results->HasEffect());
    EXPECT_NE(m_workbook.m_pFileHeader, nullptr);
  }
  CScopedRunner runner(kKind, AddToS1(2.0f));
  CTestModSettings settings(kKind);
  settings.m_idDataset = "A";
  ASSERT_NE(changer.ModifyDataset(settings, m_pReceiver), nullptr);
  // 1 plus the delta of 2; the earlier run with 0 left the value alone.
  EXPECT_EQ(m_workbook.GetDataset("A")->m_pDataFrame->FindColumnByID("S1")->GetValues()[0], 3.0f);
  EXPECT_EQ(m_workbook.m_pFileHeader, nullptr);
}

// Per-dataset settings of one kind, as the makers of workbook settings
// build them.
class CTestWorkbookSettings final : public IWorkbookSettings {
 public:
  // Makes one element for each ID, in the order given and without looking at a workbook, so
  // unknown and repeated IDs are possible.
  explicit CTestWorkbookSettings(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
      m_apSettings.push_back(std::make_unique<CTestModSettings>(kKind));
      m_apSettings.back()->m_idDataset = id;
    }
  }
  // Without elements there is no kind to report, so this gives 0.
  std::int32_t GetModificationKind() const override { return m_apSettings.empty() ? 0 : kKind; }
  // The pointers are borrowed: m_apSettings keeps the ownership, so they hold as long as this
  // object and its elements do.
  std::vector<IModSettings*> GetModSettings() override {
    std::vector<IModSettings*> settings;
    for (const auto& element : m_apSettings) {
      settings.push_back(element.get());
    }
    return settings;
  }
  // Gives all elements the same step, which marks them as parts of one workbook-wide change.
  void SetSessionStep(std::int32_t step) override {
    for (const auto& element : m_apSettings) {
      element->m_iSessionStep = step;
    }
  }

  // Owns the elements; their order decides the order of the results of ModifyDatasets.
  std::vector<std::unique_ptr<CTestModSettings>> m_apSettings;
};

TEST_F(WorkbookChangerTest, ModifyDatasetsGivesOneResultPerElementInOrder) {
  Add({"A", "B"});
  CScopedRunner runner(kKind, AddToS1(1.0f));
  CWorkbookChangerDoNothingOnDestruction changer(m_workbook, m_pReceiver);
  // No elements is a valid input and gives an empty list of results.
  CTestWorkbookSettings none({});
  EXPECT_TRUE(changer.ModifyDatasets(none).empty());
  // The order differs from the workbook's and the unknown X stands in the middle. Its place in the
  // results is kept as null, so results[i] belongs to element i, and A after it is still changed.
  CTestWorkbookSettings settings({"B", "X", "A"});
  settings.SetSessionStep(4);
  const auto results = changer.ModifyDatasets(settings);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_NE(results[0], nullptr);
  EXPECT_EQ(results[1], nullptr);
  EXPECT_NE(results[2], nullptr);
  for (const char* id : {"A", "B"}) {
    // 1 + 1 = 2 shows that each of the two datasets was changed exactly once.
    EXPECT_EQ(m_workbook.GetDataset(id)->m_pDataFrame->FindColumnByID("S1")->GetValues()[0], 2.0f) << id;
  }
}

TEST_F(WorkbookChangerTest, ANewDatasetIDOfAWorkbookWideChangeTakesTheReferencesAlongAndUndoBack) {
  Add({"A", "B"});
  ASSERT_TRUE(m_workbook.SetLongTermReferenceDatasets({"A"}, true));
  m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
  CWorkbookChangerDoNothingOnDestruction changer(m_workbook, m_pReceiver);

  // A single change (not part of a workbook-wide one) keeps the ID, and so
  // does a new ID that another dataset has.
  CModSettingsConfigChange single;
  // No session step is set here, and this alone is why the new ID "Mast", free in this workbook,
  // is not taken.
  single.m_idDataset = "A";
  single.m_idNewDatasetID = "Mast";
  changer.ModifyDataset(single, m_pReceiver);
  CModSettingsConfigChange taken;
  taken.m_idDataset = "A";
  // Clashes with B although the letter case differs: a new ID must be unique regardless of case,
  // while lookups by ID compare it exactly.
  taken.m_idNewDatasetID = "b";
  // With a session step the change counts as workbook-wide, so the clash is the one reason left
  // for keeping the old ID.
  taken.m_iSessionStep = 4;
  changer.ModifyDataset(taken, m_pReceiver);
  // Covers both refused changes at once; neither may have touched the IDs.
  EXPECT_EQ(IDs(m_workbook), (std::vector<std::string>{"A", "B"}));

  CModSettingsConfigChange rename;
  rename.m_idDataset = "A";
  rename.m_idNewDatasetID = "Mast";
  rename.m_iSessionStep = 4;
  changer.ModifyDataset(rename, m_pReceiver);
  // The renamed dataset keeps its place in the list.
  EXPECT_EQ(IDs(m_workbook), (std::vector<std::string>{"Mast", "B"}));
  // The reference choice is stored under the dataset's ID, so it has to be moved to the new one or
  // it would be lost.
  EXPECT_EQ(m_workbook.GetLongTermReferenceDatasetIDs(), std::vector<std::string>{"Mast"});
  EXPECT_TRUE(m_workbook.m_bWorkbookChangedSinceLastFileSave);

  // The dataset must be addressed by its present ID, "Mast"; the undo then gives "A" back, both to
  // the dataset and to the reference choice.
  ASSERT_TRUE(changer.UndoLastRevision("Mast"));
  EXPECT_EQ(IDs(m_workbook), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(m_workbook.GetLongTermReferenceDatasetIDs(), std::vector<std::string>{"A"});
}

TEST_F(WorkbookChangerTest, UndoAndTrimThroughTheChanger) {
  Add({"A"});
  CScopedRunner runner(kKind, AddToS1(1.0f));
  CWorkbookChangerDoNothingOnDestruction changer(m_workbook, m_pReceiver);
  // Two runs take S1 from 1 to 2 and then to 3 and leave two revisions.
  for (int i = 0; i < 2; ++i) {
    CTestModSettings settings(kKind);
    settings.m_idDataset = "A";
    ASSERT_NE(changer.ModifyDataset(settings, m_pReceiver), nullptr);
  }
  const CDataset& dataset = *m_workbook.GetDataset("A");
  EXPECT_FALSE(changer.UndoLastRevision("X"));
  EXPECT_TRUE(changer.UndoLastRevision("A"));
  // The undo takes back the newer run alone: 3 becomes 2, and one revision remains for the
  // trimming below.
  EXPECT_EQ(dataset.m_pDataFrame->FindColumnByID("S1")->GetValues()[0], 2.0f);
  EXPECT_EQ(dataset.m_revisionStack.m_aRevisions.size(), 1u);

  EXPECT_FALSE(changer.TrimAllRevisions("X"));
  EXPECT_TRUE(changer.TrimAllRevisions("A"));
  EXPECT_TRUE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
  // The receiver is told which function marked the workbook; the text is compared in full, so it
  // must change along with the code that reports it.
  EXPECT_EQ(m_pReceiver->m_asTexts.back(),
            "m_bWorkbookChangedSinceLastFileSave set to true from IWorkbookChanger::TrimAllRevisions");
  // The values are already gone, so a second trim finds nothing and reports no change.
  EXPECT_FALSE(changer.TrimAllRevisions("A"));
  // A revision whose values are gone cannot be undone.
  EXPECT_FALSE(changer.UndoLastRevision("A"));
}

// Trimming from one revision leaves the newer ones their values, and marks
// the workbook only when something went.
TEST_F(WorkbookChangerTest, TrimmingFromARevisionKeepsTheNewerOnes) {
  Add({"A"});
  CScopedRunner runner(kKind, AddToS1(1.0f));
  CWorkbookChangerDoNothingOnDestruction changer(m_workbook, m_pReceiver);
  for (int i = 0; i < 3; ++i) {
    CTestModSettings settings(kKind);
    settings.m_idDataset = "A";
    ASSERT_NE(changer.ModifyDataset(settings, m_pReceiver), nullptr);
  }
  // A reference to the live list, so the checks below see what each trim has done without fetching
  // it again.
  const auto& revisions = m_workbook.GetDataset("A")->m_revisionStack.m_aRevisions;
  // The three modifications belong to the setup; clearing the flag here lets the refused calls be
  // checked for leaving it clear.
  m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
  EXPECT_FALSE(changer.TrimThisAndOlderRevisions("X", revisions[1].m_idRevision));
  EXPECT_FALSE(changer.TrimThisAndOlderRevisions("A", "unknown"));
  EXPECT_FALSE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
  EXPECT_TRUE(changer.TrimThisAndOlderRevisions("A", revisions[1].m_idRevision));
  EXPECT_TRUE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
  // Index 0 is the oldest revision. Trimming from index 1 drops the values of 1 and 0 but keeps
  // the entries themselves, so the list still has three.
  EXPECT_EQ((std::vector<bool>{revisions[0].m_bHasValues, revisions[1].m_bHasValues, revisions[2].m_bHasValues}),
            (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(revisions[2].CanBeUndone());
  EXPECT_FALSE(changer.TrimThisAndOlderRevisions("A", revisions[1].m_idRevision)) << "nothing left to drop";
}

TEST_F(WorkbookChangerTest, DuplicatesGetUniqueIDsNicknamesAndColours) {
  Add({"Mast", "Lidar"});
  SDataFrameMetadata& mast = Metadata(m_workbook, "Mast");
  mast.SetNickname("Mast", SDataFrameMetadata::LEVEL_1);
  mast.SetColor(0x0000FF, SDataFrameMetadata::SET_EXPLICITLY);
  // Written straight to the field, without SetNickname, so no source level is recorded and the
  // name counts as never set.
  Metadata(m_workbook, "Lidar").m_sNickname = "Lidar";

  CWorkbookChangerDoNothingOnDestruction changer(m_workbook);
  // The unknown ID is skipped and leaves no gap: three IDs give two results, so results cannot be
  // matched to the request by index.
  EXPECT_EQ(changer.DuplicateDatasets({"Mast", "Nothing", "Lidar"}),
            (std::vector<std::string>{"Mast (1)", "Lidar (1)"}));
  // The copies go to the end of the list in the order asked for, not next to their originals.
  EXPECT_EQ(IDs(m_workbook), (std::vector<std::string>{"Mast", "Lidar", "Mast (1)", "Lidar (1)"}));
  EXPECT_TRUE(m_workbook.m_bWorkbookChangedSinceLastFileSave);

  const SDataFrameMetadata& copy = Metadata(m_workbook, "Mast (1)");
  EXPECT_EQ(copy.m_sNickname, "Mast (1)");
  // The copy keeps the source level of its original but gets another colour, so that the two can
  // be told apart.
  EXPECT_EQ(copy.m_iColorSourceLevel, SDataFrameMetadata::SET_EXPLICITLY);
  EXPECT_NE(copy.m_crColor, 0x0000FFu);
  // A nickname never set stays as it was, and so does a colour never set.
  EXPECT_EQ(Metadata(m_workbook, "Lidar (1)").m_sNickname, "Lidar");
  EXPECT_EQ(Metadata(m_workbook, "Lidar (1)").m_iColorSourceLevel, SDataFrameMetadata::NEVER_SET);
  const CDataColumn* copied = m_workbook.GetDataset("Mast (1)")->m_pDataFrame->FindColumnByID("S1");
  ASSERT_NE(copied, nullptr);
  // A copied column must point to the frame of the copy. If it kept the pointer to the original's
  // frame, work on the copy would reach into the original.
  EXPECT_EQ(copied->GetDataFrame(), m_workbook.GetDataset("Mast (1)")->m_pDataFrame.get());
}

TEST_F(WorkbookChangerTest, CopiesFromAnotherWorkbook) {
  CWorkbook source;
  AddDataset(source, "A", "2020-01-01T00:00", 4);
  AddDataset(source, "B", nullptr, 0);
  Add({"A"});
  CWorkbookChangerDoNothingOnDestruction changer(m_workbook);
  // B comes before A, unlike in the source, and X is unknown to it.
  changer.AddCopiesOfDatasetsFrom(source, {"B", "X", "A"});
  // Copies follow the order of the request. B is free here and keeps its ID; A is taken and
  // becomes "A (1)".
  EXPECT_EQ(IDs(m_workbook), (std::vector<std::string>{"A", "B", "A (1)"}));
  EXPECT_EQ(m_workbook.GetDataset("A (1)")->m_pDataFrame->GetNumberOfTimeSteps(), 4);
  // Copying must leave the source as it was.
  EXPECT_EQ(IDs(source), (std::vector<std::string>{"A", "B"}));
}

TEST_F(WorkbookChangerTest, ChangedPreferencesDropTheResampledFrames) {
  Add({"A", "B"});
  for (const char* id : {"A", "B"}) {
    CDataset& dataset = *m_workbook.GetDataset(id);
    // Puts an empty resampled frame in each dataset by hand, so there is something to drop without
    // any resampling being run.
    dataset.m_lstResampledDataFrames.push_back(std::make_unique<CDataFrame>(&dataset));
  }
  CWorkbookChangerDoNothingOnDestruction changer(m_workbook);
  changer.ReactToChangeInPreferences();
  for (const char* id : {"A", "B"}) {
    EXPECT_TRUE(m_workbook.GetDataset(id)->m_lstResampledDataFrames.empty()) << id;
  }
}

// Nothing of the emptied workbook is left for the next one made in its
// place: its adjustments and long-term period go with its datasets.
TEST_F(WorkbookChangerTest, EmptyWorkbookLeavesAnUnchangedWorkbook) {
  testing::AddSpeedPair(m_workbook, [](std::size_t i) { return 5.0f + static_cast<float>(i % 7); });
  ASSERT_EQ(m_workbook.m_apAdjustments.size(), 1u);
  // A chosen reference adds an addendum and sets the mark that references were chosen; both must
  // be gone afterwards.
  ASSERT_TRUE(m_workbook.SetLongTermReferenceDatasets({m_workbook.GetDatasetIDs(false).back()}, true));
  ASSERT_TRUE(m_workbook.SetLongTermDataStart(STimePoint{true, kTicksPerMinute}));
  ASSERT_TRUE(m_workbook.SetLongTermDataEnd(STimePoint{true, 2 * kTicksPerMinute}));
  m_workbook.m_pFileHeader = std::make_unique<SWorkbookFileHeader>();
  CWorkbookChangerDoNothingOnDestruction changer(m_workbook);
  changer.EmptyWorkbook();
  EXPECT_TRUE(IDs(m_workbook).empty());
  EXPECT_TRUE(m_workbook.m_apAdjustments.empty());
  EXPECT_TRUE(m_workbook.m_mapDatasetAddenda.empty());
  EXPECT_FALSE(m_workbook.m_bLongTermReferenceDatasetsChosen);
  // The period is compared with that of a newly made workbook, so the check does not depend on
  // what the defaults are.
  const CWorkbook fresh;
  EXPECT_EQ(m_workbook.m_tLongTermDataStart, fresh.m_tLongTermDataStart);
  EXPECT_EQ(m_workbook.m_tLongTermDataEnd, fresh.m_tLongTermDataEnd);
  EXPECT_EQ(m_workbook.m_pFileHeader, nullptr);
  // The emptied workbook must also count as unmodified, in spite of all that was done to it above.
  EXPECT_FALSE(m_workbook.IsModified());
}

// ---- Nicknames and colours ----

TEST_F(WorkbookChangerTest, NicknamesAreShortDistinctAndKeepThoseSetByUserOrFile) {
  Add({"M1", "Lidar", "SCADA", "Reanalysis"});
  // Three source levels are covered, and Reanalysis is left without a nickname. It alone needs
  // one, and its ten letters exceed the limit of eight.
  Metadata(m_workbook, "SCADA").SetNickname("Turbines", SDataFrameMetadata::SET_EXPLICITLY);
  Metadata(m_workbook, "Lidar").SetNickname("From file", SDataFrameMetadata::LEVEL_2);
  Metadata(m_workbook, "M1").SetNickname("old", SDataFrameMetadata::LEVEL_1);
  {
    CWorkbookChangerDoNothingOnDestruction changer(m_workbook, m_pReceiver);
    EXPECT_TRUE(changer.AssignDatasetNicknames());
  }
  // A nickname once given stays while the dataset keeps its ID.
  EXPECT_EQ(Metadata(m_workbook, "M1").m_sNickname, "old");
  EXPECT_EQ(Metadata(m_workbook, "M1").m_iNicknameSourceLevel, SDataFrameMetadata::LEVEL_1);
  EXPECT_EQ(Metadata(m_workbook, "Lidar").m_sNickname, "From file");
  EXPECT_EQ(Metadata(m_workbook, "SCADA").m_sNickname, "Turbines");
  // The exact short form is left open; the checks ask that it is not empty and has at most eight
  // characters.
  const std::string& shortened = Metadata(m_workbook, "Reanalysis").m_sNickname;
  EXPECT_LE(shortened.size(), 8u);
  EXPECT_FALSE(shortened.empty());
  // The empty text at the end clears the status message once the names are assigned.
  EXPECT_EQ(m_pReceiver->m_asTexts, (std::vector<std::string>{"Assigning dataset nicknames...", ""}));
}

// A name that fits stays itself whatever the others are called; the longer
// ones, which may begin with it, are shortened away from it.
TEST_F(WorkbookChangerTest, NicknamesThatFitStayWhenOthersBeginWithThem) {
  // In the last case "Mast A 2" has exactly eight characters, so it still fits and must stay,
  // while "Mast A 2 lidar", which begins with it, has to become something else.
  const std::vector<std::string> cases[] = {
      {"onsite", "reference", "onsite_MM"},
      {"o", "onsite", "onsite_MM", "onsite_MM1"},
      {"Mast", "Mast A", "Mast A 2", "Mast A 2 lidar"},
  };
  for (const std::vector<std::string>& ids : cases) {
    SCOPED_TRACE(ids.back());
    CWorkbook workbook;
    for (const std::string& id : ids) {
      AddDataset(workbook, id, nullptr, 0);
    }
    {
      CWorkbookChangerDoNothingOnDestruction changer(workbook);
      ASSERT_TRUE(changer.AssignDatasetNicknames());
    }
    std::set<std::string> nicknames;
    for (const std::string& id : ids) {
      const std::string& nickname = Metadata(workbook, id).m_sNickname;
      EXPECT_LE(nickname.size(), 8u) << id;
      EXPECT_FALSE(nickname.empty()) << id;
      // Eight characters is the limit, inclusive; longer IDs are held to the length, to being
      // distinct and to not being empty.
      if (id.size() <= 8) {
        EXPECT_EQ(nickname, id);
      }
      nicknames.insert(nickname);
    }
    // A set drops repeats, so equal sizes prove that no two datasets share a nickname.
    EXPECT_EQ(nicknames.size(), ids.size());
  }
}

// What a dataset is called stays when others arrive: only the newcomers
// are named, away from the names in use, whatever the IDs' lengths.
TEST_F(WorkbookChangerTest, NicknamesStayWhenOthersArrive) {
  // The third case has the hardest clash: "reference" is shortened to "referenc", and then a
  // dataset arrives with just that ID. Although it has eight characters and would fit, the
  // newcomer has to give way.
  const struct {
    std::vector<std::string> first;
    std::vector<std::string> arrivals;
  } cases[] = {
      {{"reference"}, {"onsite_MM"}},
      {{"Mast North"}, {"Mast North MM", "Mast"}},
      {{"onsite", "reference"}, {"onsite_MM", "referenc", "ref"}},
      {{"abc", "abcdefghijklmnopqrst"}, {"abcdefghijklmnopqrs", "abcdefgh", "abcdefghi"}},
      {{"Met mast 2019-2021 10 min"}, {"Met mast 2019-2021 10 min A", "Met mast 2019-2021 10 min B"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arrivals.front());
    CWorkbook workbook;
    for (const std::string& id : c.first) {
      AddDataset(workbook, id, nullptr, 0);
    }
    { CWorkbookChanger changer(workbook); }
    // The changer above was made and destroyed at once, which is enough to name the first
    // datasets; these are the names that must last.
    std::vector<std::string> before;
    for (const std::string& id : c.first) {
      before.push_back(Metadata(workbook, id).m_sNickname);
    }
    // The datasets arrive one at a time, each followed by a changer of its own, so the old names
    // are tested after every round and not just at the end.
    for (const std::string& id : c.arrivals) {
      AddDataset(workbook, id, nullptr, 0);
      { CWorkbookChanger changer(workbook); }
      for (std::size_t i = 0; i < c.first.size(); ++i) {
        EXPECT_EQ(Metadata(workbook, c.first[i]).m_sNickname, before[i]) << "after " << id;
      }
    }
    std::set<std::string> nicknames;
    for (const std::string& id : IDs(workbook)) {
      const std::string& nickname = Metadata(workbook, id).m_sNickname;
      EXPECT_FALSE(nickname.empty()) << id;
      EXPECT_LE(nickname.size(), 8u) << id;
      nicknames.insert(nickname);
    }
    EXPECT_EQ(nicknames.size(), IDs(workbook).size());
  }
}

// A new ID gives a new nickname, made from it; the user's stays.
TEST_F(WorkbookChangerTest, NicknameFollowsAChangedID) {
  Add({"reference", "onsite"});
  { CWorkbookChanger changer(m_workbook); }
  // Nine letters cut to eight; this shows that the nickname was made from the old ID and can go
  // out of date.
  ASSERT_EQ(Metadata(m_workbook, "reference").m_sNickname, "referenc");
  Metadata(m_workbook, "onsite").SetNickname("Mast", SDataFrameMetadata::SET_EXPLICITLY);
  {
    // The dataset changers are temporaries that end with their statements. The workbook changer
    // lives until the closing brace, so it assigns nicknames when both IDs have already changed.
    CWorkbookChanger changer(m_workbook);
    CDatasetChanger(*m_workbook.GetDataset("reference")).SetDatasetID("ERA5");
    CDatasetChanger(*m_workbook.GetDataset("onsite")).SetDatasetID("Mast 2");
  }
  EXPECT_EQ(Metadata(m_workbook, "ERA5").m_sNickname, "ERA5");
  // A nickname set explicitly does not follow the ID.
  EXPECT_EQ(Metadata(m_workbook, "Mast 2").m_sNickname, "Mast");
}

TEST_F(WorkbookChangerTest, NicknamesOfManyDatasets) {
  // The two sides of a limit: up to 50 datasets get nicknames from their IDs, and with 51 all of
  // them are numbered by position.
  for (const std::size_t count : {50u, 51u}) {
    CWorkbook workbook;
    for (std::size_t i = 0; i < count; ++i) {
      // The first ID has nine characters and cannot stay as it is, while D1 to D50 fit, so the
      // short names have one real case to deal with.
      AddDataset(workbook, i == 0 ? "Long name" : "D" + std::to_string(i), nullptr, 0);
    }
    {
      CWorkbookChangerDoNothingOnDestruction changer(workbook);
      ASSERT_TRUE(changer.AssignDatasetNicknames());
    }
    std::set<std::string> nicknames;
    const std::vector<std::string> ids = IDs(workbook);
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const std::string& nickname = Metadata(workbook, ids[i]).m_sNickname;
      EXPECT_LE(nickname.size(), 8u) << nickname;
      nicknames.insert(nickname);
      // Numbers start at 1: "Long name" at index 0 becomes DS1, and D1 at index 1 becomes DS2
      // although its own ID would fit.
      if (count == 51) {
        EXPECT_EQ(nickname, "DS" + std::to_string(i + 1));
      } else if (i > 0) {
        EXPECT_EQ(nickname, ids[i]);
      }
    }
    EXPECT_EQ(nicknames.size(), count);
  }
}

TEST_F(WorkbookChangerTest, CancelledStepsChangeNothing) {
  Add({"A", "B"});
  // The cancel comes before the changer starts, so both steps must give false and leave the
  // metadata untouched instead of doing half the work.
  m_pReceiver->RequestCancel();
  CWorkbookChangerDoNothingOnDestruction changer(m_workbook, m_pReceiver);
  EXPECT_FALSE(changer.AssignDatasetNicknames());
  EXPECT_FALSE(changer.AssignDatasetColors());
  EXPECT_EQ(Metadata(m_workbook, "A").m_sNickname, "");
  EXPECT_EQ(Metadata(m_workbook, "A").m_iColorSourceLevel, SDataFrameMetadata::NEVER_SET);
}

TEST_F(WorkbookChangerTest, ColoursKeepChosenOnesAndStayApart) {
  Add({"Chosen", "Modified", "Never", "Automatic", "Second"});
  // An explicit colour and one of LEVEL_2 must be kept. LEVEL_1 is the level that automatic
  // assignment itself writes, so "Automatic" ranks with the two that have no colour.
  Metadata(m_workbook, "Chosen").SetColor(0xCC8033, SDataFrameMetadata::SET_EXPLICITLY);
  Metadata(m_workbook, "Modified").SetColor(0x123456, SDataFrameMetadata::LEVEL_2);
  Metadata(m_workbook, "Automatic").SetColor(0x654321, SDataFrameMetadata::LEVEL_1);
  CWorkbookChangerDoNothingOnDestruction changer(m_workbook);
  EXPECT_TRUE(changer.AssignDatasetColors());

  EXPECT_EQ(Metadata(m_workbook, "Chosen").m_crColor, 0xCC8033u);
  EXPECT_EQ(Metadata(m_workbook, "Modified").m_crColor, 0x123456u);
  EXPECT_EQ(Metadata(m_workbook, "Modified").m_iColorSourceLevel, SDataFrameMetadata::LEVEL_2);
  // Starts with the explicitly chosen colour, so the automatic ones are checked against it as well
  // as against each other.
  std::set<std::uint32_t> colours{0xCC8033};
  for (const char* id : {"Never", "Automatic", "Second"}) {
    const SDataFrameMetadata& metadata = Metadata(m_workbook, id);
    EXPECT_EQ(metadata.m_iColorSourceLevel, SDataFrameMetadata::LEVEL_1) << id;
    colours.insert(metadata.m_crColor);
  }
  // One chosen colour and three automatic ones give 4 if all are distinct; any clash would make
  // the set smaller.
  EXPECT_EQ(colours.size(), 4u);
}

TEST_F(WorkbookChangerTest, PreferredColumnDisplaySettingsGoToEveryDataset) {
  const file_functions::CTemporaryFolder folder("aeolyte_wbc_");
  CColumnDisplaySettings preferred;
  // The preference refers to the settings by this name.
  preferred.m_strName = "Site";
  preferred.m_bIsDefault = false;
  preferred.m_NamingSettings.m_bAssembleLabels = false;
  ASSERT_TRUE(SaveToXMLFile(folder.GetPath() + "site.xml", preferred, {}));
  Add({"A", "B"});
  CWorkbookChangerDoNothingOnDestruction changer(m_workbook);
  // No library or no entry of the preferred name: nothing changes.
  EXPECT_FALSE(changer.ApplyDefaultColumnDisplaySettings());
  // The changer is not handed these preferences; it reads them itself, so they must be set before
  // the call. The folder now has an entry, but "Other" does not name it.
  m_preferences.Get().m_sColumnDisplaySettingsFolder = folder.GetPath();
  m_preferences.Get().m_sPreferredColumnDisplaySettings = "Other";
  EXPECT_FALSE(changer.ApplyDefaultColumnDisplaySettings());

  m_preferences.Get().m_sPreferredColumnDisplaySettings = "Site";
  EXPECT_TRUE(changer.ApplyDefaultColumnDisplaySettings());
  for (const char* id : {"A", "B"}) {
    const CDataFrame& frame = *m_workbook.GetDataset(id)->m_pDataFrame;
    // Compares the whole settings object, so what was saved to XML must also come back from it
    // unchanged.
    EXPECT_EQ(frame.GetMetadata().m_columnDisplaySettings, preferred) << id;
    // Labels are no longer assembled: the column shows its ID.
    EXPECT_EQ(frame.FindColumnByID("S1")->GetAutomaticName(), "S1") << id;
  }
  // Every dataset has the preferred settings by now, so applying them again is no change.
  EXPECT_FALSE(changer.ApplyDefaultColumnDisplaySettings());
  CWorkbook empty;
  CWorkbookChangerDoNothingOnDestruction emptyChanger(empty);
  // The preference is still valid here; the result is false because there is no dataset to apply
  // it to.
  EXPECT_FALSE(emptyChanger.ApplyDefaultColumnDisplaySettings());
}

TEST_F(WorkbookChangerTest, TheGeneralChangerFinishesWithNicknames) {
  Add({"A", "B"});
  {
    CWorkbookChangerDoNothingOnDestruction changer(m_workbook);
  }
  // The changer that does nothing on destruction must leave the nickname empty, which also gives
  // the next step a known start.
  EXPECT_EQ(Metadata(m_workbook, "A").m_sNickname, "");
  {
    CWorkbookChanger changer(m_workbook);
    // The call removes B and does not name A; the nickname checked below comes from the end of the
    // changer's life.
    changer.RemoveDataset("B");
  }
  EXPECT_EQ(Metadata(m_workbook, "A").m_sNickname, "A");
}

// ---- Flags, flag rules and calculated columns ----

// The three special-purpose flags, then the given one.
void SetFlags(CFlagManager& manager, const CFlag& flag) {
  // These three are added first, so they take the places 0 to 2 and the given flag comes at index
  // 3, where the next test looks for it.
  for (const char* id : {"Tower", "Invalid", "Synthesized"}) {
    manager.AddFlagIfNew(CFlag(id, 0, true, false, ""));
  }
  manager.SetSpecialPurposeFlagIDs({"Tower", "Invalid", "Synthesized"});
  manager.AddFlagIfNew(flag);
}

TEST_F(WorkbookChangerTest, SynchronizedFlagsAreTheUnionFirstDatasetFirst) {
  Add({"A", "B", "C"});
  CFlagManager& a = m_workbook.GetDataset("A")->m_pDataFrame->GetFlagManagerForWriting(TestWriteKey());
  SetFlags(a, CFlag("Icing", 1, true, false, ""));
  CFlagManager& b = m_workbook.GetDataset("B")->m_pDataFrame->GetFlagManagerForWriting(TestWriteKey());
  SetFlags(b, CFlag("Shading", 2, true, false, ""));
  // The same flag as A's in another letter case and with another colour; it must not become a flag
  // of its own.
  b.AddFlagIfNew(CFlag("icing", 3, true, false, ""));
  CWorkbookChangerDoNothingOnDestruction changer(m_workbook);
  EXPECT_TRUE(changer.SynchronizeFlags());
  EXPECT_TRUE(m_workbook.AreFlagsEqualInAllDatasets());
  // C was given no flags above, so its list shows that the union reaches every dataset.
  const std::vector<CFlag>& flags = m_workbook.GetDataset("C")->m_pDataFrame->GetFlagManager().GetFlagList();
  // Three special flags, Icing and Shading make five. B's "icing" is merged into A's "Icing",
  // which keeps its spelling and its colour 1 because A comes first.
  ASSERT_EQ(flags.size(), 5u);
  EXPECT_EQ(flags[3].m_sFlagID, "Icing");
  EXPECT_EQ(flags[3].m_iColor, 1u);
  EXPECT_EQ(flags[4].m_sFlagID, "Shading");
  // All lists are equal after the first call, so there is nothing left to do.
  EXPECT_FALSE(changer.SynchronizeFlags());
}

TEST_F(WorkbookChangerTest, SynchronizedFlagRulesAreMergedIntoEveryDataset) {
  Add({"A", "B"});
  CFlagRuleDefinition low;
  low.m_sName = "Low";
  low.m_idFlag = "Icing";
  // Differs from the first rule in its name alone, and that is enough to count as another rule.
  CFlagRuleDefinition high = low;
  high.m_sName = "High";
  m_workbook.GetDataset("A")->m_flagRuleManager.AddRule(low);
  m_workbook.GetDataset("B")->m_flagRuleManager.AddRule(high);
  m_workbook.GetDataset("B")->m_flagRuleManager.AddRule(low);
  CWorkbookChangerDoNothingOnDestruction changer(m_workbook, m_pReceiver);
  EXPECT_TRUE(changer.SynchronizeFlagRules());
  EXPECT_TRUE(m_workbook.AreFlagRulesEqualInAllDatasets());
  const std::vector<CFlagRuleDefinition>& rules = m_workbook.GetDataset("B")->m_flagRuleManager.m_aRules;
  // A gives Low; B adds High, and its own Low is a repeat. The merged order follows the datasets,
  // so B's list changes from High, Low to Low, High.
  ASSERT_EQ(rules.size(), 2u);
  EXPECT_EQ(rules[0].m_sName, "Low");
  EXPECT_EQ(rules[1].m_sName, "High");
  // Set without the report switch: the workbook is not marked.
  EXPECT_FALSE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
  EXPECT_FALSE(changer.SynchronizeFlagRules());
  // The report switch alone does not mark the workbook: the rules are the same as before, so the
  // call returns false.
  EXPECT_FALSE(changer.SetFlagRuleManager(m_workbook.GetDataset("A")->m_flagRuleManager, true));
  CFlagRuleManager none;
  // An empty set of rules is a valid value that clears the rules of all datasets. With the switch
  // on, this real change marks the workbook.
  EXPECT_TRUE(changer.SetFlagRuleManager(none, true));
  EXPECT_TRUE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
}

TEST_F(WorkbookChangerTest, FlagsTheRulesSetComeFromTheFavouritesToEveryDataset) {
  Add({"A", "B", "C"});
  for (const char* id : {"A", "B", "C"}) {
    SetFlags(m_workbook.GetDataset(id)->m_pDataFrame->GetFlagManagerForWriting(TestWriteKey()), CFlag("Own", 0, true, false, ""));
  }
  CFlagRuleManager rules;
  CFlagRuleDefinition rule;
  rule.m_idFlag = "icing";  // a built-in favourite, in another letter case
  rules.AddRule(rule);
  // The same object is used for the second rule; the first was already added with its own flag ID.
  rule.m_idFlag = "No favourite";
  rules.AddRule(rule);
  CWorkbookChangerDoNothingOnDestruction changer(m_workbook, m_pReceiver);
  // False is the report switch, so the workbook stays unmarked although every dataset changes; the
  // last check relies on this.
  EXPECT_TRUE(changer.SetFlagRuleManager(rules, false));
  for (const char* id : {"A", "B", "C"}) {
    const CDataset& dataset = *m_workbook.GetDataset(id);
    EXPECT_TRUE(dataset.m_pDataFrame->GetFlagManager().HasFlag("Icing")) << id;
    // A flag that is neither in the dataset nor among the favourites is not made up, yet its rule
    // is kept, as the count of two shows.
    EXPECT_FALSE(dataset.m_pDataFrame->GetFlagManager().HasFlag("No favourite")) << id;
    EXPECT_EQ(dataset.m_flagRuleManager.m_aRules.size(), 2u) << id;
    // Adding the flag and setting the rules make up one revision, not two.
    EXPECT_EQ(dataset.m_revisionStack.m_aRevisions.size(), 1u) << id;
  }
  // Rules every dataset has already: nothing to do, no further revision.
  EXPECT_FALSE(changer.SetFlagRuleManager(rules, true));
  // The count must not grow when nothing has changed, or an undo would have an empty step to take
  // back.
  EXPECT_EQ(m_workbook.GetDataset("A")->m_revisionStack.m_aRevisions.size(), 1u);
  EXPECT_FALSE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
}

TEST_F(WorkbookChangerTest, CalculateColumnsInWorkbookOnlyWhereNotReady) {
  Add({"A", "B"});
  // A has no calculated column; C1 in B is the one that gives the first call something to do.
  CDataColumn& column = testing::AddColumn(*m_workbook.GetDataset("B")->m_pDataFrame, "C1", 3, 1, 10.0f);
  testing::MakeCalculated(column, 1);
  CWorkbookChangerDoNothingOnDestruction changer(m_workbook, m_pReceiver);
  // True says that at least one column was calculated; the second call finds C1 up to date and
  // gives false.
  EXPECT_TRUE(changer.CalculateColumnsInWorkbook());
  EXPECT_TRUE(column.GetCalculator()->IsUpToDate());
  EXPECT_FALSE(changer.CalculateColumnsInWorkbook());
  // Each task put on the receiver's stack must be taken off again, also in the call that had
  // nothing to calculate.
  EXPECT_EQ(m_pReceiver->GetTaskStack().size(), 0u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
