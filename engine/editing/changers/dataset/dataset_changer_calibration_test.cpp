// The dataset changer changing calibrations (kind 100013).

#include <gtest/gtest.h>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/editing/modifications/values/mod_settings_calibration.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::T;
using History = CEventSequence<CCalibrationEvent>;
using aeolyx_engine_lib::testing_support::M;
// Runs calibration changes through CDatasetChanger on a six-step frame and checks the values,
// histories, status texts, revisions and undo that follow. CCalibrationScene builds the dataset
// and its settings; a test puts a new history under a column ID, calls Apply and reads the same
// dataset back. Found is the history the speed starts with and Changed the usual replacement, so
// the steps before 00:30 serve as the unchanged part. The receiver gathers texts over calls, so
// ColumnTexts is meant to follow a single Apply.
constexpr ECalibrationAction kStore = ECalibrationAction::STORE_WITHOUT_CHANGING_TIME_SERIES_DATA;
constexpr ECalibrationAction kApply = ECalibrationAction::STORE_AND_APPLY_TO_TIME_SERIES_DATA;

CCalibrationEvent Event(float scale, float offset) {
  CCalibrationEvent event;
  event.m_fScale = scale;
  event.m_fOffset = offset;
  return event;
}

// The speed's history as found: scale 0.75 and offset 0.35 from the start.
History Found() {
  // With this history a stored 10.35 stands for a raw reading of (10.35 - 0.35) / 0.75 = 13.3333.
  History history;
  history.AddEvent(Event(0.75f, 0.35f), T("2020-01-01T00:00+01:00"));
  return history;
}

// The same, then scale 0.76 from the fourth step (00:30) on.
History Changed() {
  // Built on Found, so the first period is identical in both histories and a conversion has
  // nothing to do there.
  History history = Found();
  history.AddEvent(Event(0.76f, 0.35f), T("2020-01-01T00:30+01:00"));
  return history;
}

// A speed mean with an SD column and a direction mean over six steps.
class CCalibrationScene {
 public:
  // Missing speeds lie on both sides of 00:30, at steps 1 and 4, so both calibration periods meet
  // one.
  CCalibrationScene() {
    m_dataset.m_sDatasetID = "DS1";
    CDataFrame& frame = *m_dataset.m_pDataFrame;
    testing::SetGrid(frame, "2020-01-01T00:00+01:00", testing::kTenMinutes, 6);
    CDataColumn& speed = testing::AddColumn(frame, "WS", 3, 1, 80.0f);
    speed.GetValuesForWriting(TestWriteKey()) = {10.35f, M, 10.35f, 10.35f, M, 10.35f};
    speed.GetOwnCalibrationEventsForWriting(TestWriteKey()) = Found();
    CDataColumn& sd = testing::AddColumn(frame, "WS SD", 3, 2, 80.0f);
    sd.GetValuesForWriting(TestWriteKey()).assign(6, 0.75f);
    // This link is what lets a history set on the speed reach its SD column, which most settings
    // here do not name.
    speed.AddLink(LINK_TO_STATISTIC, &sd, true);
    sd.GetOwnCalibrationEventsForWriting(TestWriteKey()) = Found();
    CDataColumn& direction = testing::AddColumn(frame, "WD", 5, 1, 78.0f);
    direction.GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(CCalibrationEvent(), frame.GetStart());
    // Must equal the dataset's ID, or ChangeCalibration returns an empty result before it does
    // anything.
    m_settings.m_idDataset = "DS1";
  }

  // Goes through ApplyModification, not the runner itself, so that a change leaves a revision the
  // tests can count and undo.
  std::shared_ptr<IModResults> Apply() {
    CDatasetChanger changer(m_dataset);
    return changer.ApplyModification(m_settings, m_pReceiver);
  }
  // The ID must be one of the scene's columns: the result of the search is dereferenced unchecked.
  CDataColumn& Column(const char* id) const { return *m_dataset.m_pDataFrame->FindColumnByID(id); }
  // The texts after the opening one.
  std::vector<std::string> ColumnTexts() const {
    // Works on a copy, so the receiver keeps its full list. The checks are EXPECTs because ASSERT
    // needs a function returning void; the test for emptiness is therefore repeated before front()
    // is touched.
    std::vector<std::string> texts = m_pReceiver->m_asTexts;
    EXPECT_FALSE(texts.empty());
    if (!texts.empty()) {
      EXPECT_EQ(texts.front(), "Changing calibration...");
      texts.erase(texts.begin());
    }
    return texts;
  }

  // Declared first, so it is built before the dataset and destroyed after it.
  testing::CScopedPreferences m_preferences;
  std::shared_ptr<testing::CStatusReceiver> m_pReceiver = std::make_shared<testing::CStatusReceiver>();
  CDataset m_dataset;
  CModSettingsCalibration m_settings;
};

// The scene is a class of its own, apart from the gtest fixture, because the table test below
// builds a fresh one for each row.
class DatasetChangerCalibration : public ::testing::Test, public CCalibrationScene {};

TEST_F(DatasetChangerCalibration, ApplyingConvertsEachCalibrationPeriodAndCanBeUndone) {
  m_settings.m_eAction = kApply;
  m_settings.m_mapNewHistories["WS"] = Changed();
  const std::shared_ptr<IModResults> results = Apply();
  ASSERT_NE(results, nullptr);
  EXPECT_TRUE(results->HasEffect());
  EXPECT_FALSE(results->NeedsDatabaseDisconnect());
  EXPECT_TRUE(ColumnTexts().empty());

  // Before 00:30 the calibration is unchanged; later values move from 0.75
  // to 0.76; missing values stay missing.
  const std::vector<float>& speed = Column("WS").GetValues();
  EXPECT_EQ(std::vector<float>(speed.begin(), speed.begin() + 3), (std::vector<float>{10.35f, M, 10.35f}));
  // 10.35 goes back to the raw 13.3333 by the old calibration and forward by the new: 13.3333 *
  // 0.76 + 0.35 = 10.4833.
  EXPECT_NEAR(speed[3], 10.4833f, 1e-3f);
  EXPECT_EQ(speed[4], M);
  EXPECT_NEAR(speed[5], 10.4833f, 1e-3f);
  // The spread scales without the offset.
  EXPECT_FLOAT_EQ(Column("WS SD").GetValues()[2], 0.75f);
  // 0.75 / 0.75 * 0.76 = 0.76. Had the offset taken part, the result would be about 0.7553, well
  // outside the tolerance.
  EXPECT_NEAR(Column("WS SD").GetValues()[3], 0.76f, 1e-5f);
  EXPECT_TRUE(Column("WS").GetOwnCalibrationEvents() == Changed());
  // The settings name the speed alone; its SD column must end with the same history, since its
  // values were converted with it.
  EXPECT_TRUE(Column("WS SD").GetOwnCalibrationEvents() == Changed());

  const auto& recorded = static_cast<const CModResultsBeforeAndAfter&>(*results);
  const CModResultsBeforeAndAfter::SFascinatingData& entry = recorded.GetColumnData("WS");
  // Four of the six speeds are present. Two stay at 10.35 and two rise to 10.4833, so the mean
  // goes from 10.35 to about 10.4167.
  EXPECT_EQ(entry.m_statsAfter.m_nCount, 4u);
  EXPECT_GT(entry.m_statsAfter.m_fMean, entry.m_statsBefore.m_fMean);

  // The revision keeps the settings with both histories, and undoing it
  // brings back the values and the history as found.
  ASSERT_EQ(m_dataset.m_revisionStack.m_aRevisions.size(), 1u);
  CModSettingsCalibration kept;
  ASSERT_TRUE(m_dataset.m_revisionStack.m_aRevisions.back().LoadSnapshots(&kept, nullptr, nullptr));
  EXPECT_TRUE(kept.IsEqualTo(m_settings));
  // A new changer does the undoing, so what it needs must be held by the dataset and not by the
  // changer that made the change.
  ASSERT_TRUE(CDatasetChanger(m_dataset).UndoLastRevision());
  EXPECT_EQ(Column("WS").GetValues(), (std::vector<float>{10.35f, M, 10.35f, 10.35f, M, 10.35f}));
  EXPECT_TRUE(Column("WS").GetOwnCalibrationEvents() == Found());
  EXPECT_TRUE(Column("WS SD").GetOwnCalibrationEvents() == Found());
}

// Here the effect is the history alone: the runner takes the branch that calls
// SetCalibrationEvents and leaves the values as they are.
TEST_F(DatasetChangerCalibration, StoringKeepsTheValues) {
  m_settings.m_eAction = kStore;
  m_settings.m_mapNewHistories["WS"] = Changed();
  EXPECT_TRUE(Apply()->HasEffect());
  EXPECT_TRUE(ColumnTexts().empty());
  EXPECT_EQ(Column("WS").GetValues(), (std::vector<float>{10.35f, M, 10.35f, 10.35f, M, 10.35f}));
  EXPECT_EQ(Column("WS SD").GetValues(), std::vector<float>(6, 0.75f));
  EXPECT_TRUE(Column("WS").GetOwnCalibrationEvents() == Changed());
  EXPECT_TRUE(Column("WS SD").GetOwnCalibrationEvents() == Changed());
  ASSERT_EQ(m_dataset.m_revisionStack.m_aRevisions.size(), 1u);
  ASSERT_TRUE(CDatasetChanger(m_dataset).UndoLastRevision());
  EXPECT_TRUE(Column("WS").GetOwnCalibrationEvents() == Found());
}

TEST(DatasetChangerCalibrationTable, ColumnsThatCannotTakeTheHistoryAreReported) {
  // One settings map and what must come of it. `texts` leaves out the opening status; `changed`
  // decides the expected effect, revision count, SD history and, together with the action, the
  // last speed.
  struct SCase {
    ECalibrationAction action;
    std::vector<std::pair<std::string, History>> histories;
    std::vector<std::string> texts;
    bool changed;
  };
  const std::string missing = "Did not find the `Gone` column specified in the calibration settings.";
  const std::vector<SCase> cases = {
      // A statistic column is refused with the text of the action.
      {kStore, {{"WS SD", Changed()}}, {"Failed to set calibration of `WS SD` column because it is not a mean column."},
       false},
      {kApply,
       {{"WS SD", Changed()}},
       {"Failed to set calibration of `WS SD` column specified in the calibration settings because it is not a mean "
        "column."},
       false},
      // The history a column holds already changes nothing; only applying
      // says so.
      {kStore, {{"WS", Found()}}, {}, false},
      {kApply, {{"WS", Found()}}, {"The calibration settings for the `WS` column did not represent a change"}, false},
      // A history without events would take the column's calibration away.
      {kApply,
       {{"WS", History()}},
       {"Failed to set calibration of `WS` column because the calibration settings hold no calibration event for it."},
       false},
      {kStore,
       {{"WS", History()}},
       {"Failed to set calibration of `WS` column because the calibration settings hold no calibration event for it."},
       false},
      // An unknown column does not stop the others.
      {kApply, {{"Gone", Changed()}, {"WS", Changed()}}, {missing}, true},
      {kStore, {{"Gone", Changed()}, {"WS", Changed()}}, {missing}, true},
  };
  for (const SCase& c : cases) {
    // A new scene for each row, so neither a change nor a status text carries over to the next.
    CCalibrationScene fresh;
    fresh.m_settings.m_eAction = c.action;
    for (const auto& [id, history] : c.histories) {
      fresh.m_settings.m_mapNewHistories[id] = history;
    }
    const std::shared_ptr<IModResults> results = fresh.Apply();
    const std::string label = std::to_string(static_cast<int>(c.action)) + " " + c.histories.front().first;
    ASSERT_NE(results, nullptr) << label;
    EXPECT_EQ(results->HasEffect(), c.changed) << label;
    EXPECT_EQ(fresh.ColumnTexts(), c.texts) << label;
    EXPECT_EQ(fresh.m_dataset.m_revisionStack.m_aRevisions.size(), c.changed ? 1u : 0u) << label;
    // In the rows that change something the SD column follows the speed. In the rows that name it
    // directly it is refused and keeps the history it had.
    EXPECT_TRUE(fresh.Column("WS SD").GetOwnCalibrationEvents() == (c.changed ? Changed() : Found())) << label;
    // Step 5 is 00:50, inside the changed period, so it tells applying (10.4833) from storing
    // (10.35).
    const float expected = c.changed && c.action == kApply ? 10.4833f : 10.35f;
    EXPECT_NEAR(fresh.Column("WS").GetValues()[5], expected, 1e-3f) << label;
  }
}

// Going back to the raw reading divides by the old scale. With a scale of 0 no raw reading can be
// had, so each speed becomes missing and no infinity is stored.
TEST_F(DatasetChangerCalibration, AnOldScaleOfZeroLeavesNoValue) {
  History zero;
  zero.AddEvent(Event(0.0f, 0.0f), m_dataset.m_pDataFrame->GetStart());
  Column("WS").GetOwnCalibrationEventsForWriting(TestWriteKey()) = zero;
  m_settings.m_eAction = kApply;
  // Found differs from the zero history just set, so the runner does not stop at its check for an
  // equal history.
  m_settings.m_mapNewHistories["WS"] = Found();
  EXPECT_TRUE(Apply()->HasEffect());
  EXPECT_EQ(Column("WS").GetValues(), std::vector<float>(6, M));
}

// With no value to move, the change shows only in the column holding the new history, which the
// runner tests for separately. Hiding the three columns makes sure the record of the state before
// covers hidden ones too.
TEST_F(DatasetChangerCalibration, AHistoryChangeWithoutValuesIsStillRecorded) {
  Column("WS").GetValuesForWriting(TestWriteKey()).assign(6, M);
  Column("WS").GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::HIDDEN;
  Column("WS SD").GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::HIDDEN;
  Column("WD").GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::HIDDEN;
  m_settings.m_eAction = kApply;
  m_settings.m_mapNewHistories["WS"] = Changed();
  EXPECT_TRUE(Apply()->HasEffect());
  EXPECT_TRUE(Column("WS").GetOwnCalibrationEvents() == Changed());
  EXPECT_EQ(m_dataset.m_revisionStack.m_aRevisions.size(), 1u);
}

TEST_F(DatasetChangerCalibration, ForeignSettingsAndDatabaseSwitches) {
  m_settings.m_eAction = kApply;
  m_settings.m_mapNewHistories["WS"] = Changed();
  m_settings.m_idDataset = "Other";
  // The ID is checked before the opening status is reported, so the receiver stays empty;
  // ColumnTexts would fail here.
  EXPECT_FALSE(Apply()->HasEffect());
  EXPECT_TRUE(m_pReceiver->m_asTexts.empty());
  EXPECT_TRUE(Column("WS").GetOwnCalibrationEvents() == Found());

  // A database that cannot store changed values loses the dataset.
  m_settings.m_idDataset = "DS1";
  m_settings.m_abDatabaseSwitches[DATABASE_SWITCH_DATA_VALUES] = false;
  CDatasetChanger changer(m_dataset);
  // Calls the runner directly to see the flag it sets itself. The refused call above left the
  // speed at Found, so the same history still counts as a change.
  const std::shared_ptr<IModResults> results = changer.ChangeCalibration(m_settings, *m_dataset.m_pDataFrame);
  EXPECT_TRUE(results->HasEffect());
  EXPECT_TRUE(results->NeedsDatabaseDisconnect());
}

}  // namespace
}  // namespace aeolyx_engine_lib
