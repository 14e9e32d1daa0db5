// Flag Icing Events on the demo mast of the project's logger files and a
// made reference: the observed page's detection against the engine's
// unit, its checks, the number fields that keep their last valid value,
// and the window's session of flags, which OK keeps and every other close
// takes back from the Flag menu's command.
#include "ui/flags/dlg_flag_icing_events.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QLocale>
#include <QRadioButton>
#include <QApplication>
#include <QtTest/QTest>
#include <optional>
#include <set>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/flags/flag.h"
#include "grids/formatters/confusion_matrix_tables.h"
#include "grids/formatters/dataset_statistics_tables.h"
#include "grids/formatters/icing_events_tables.h"
#include "grids/formatters/regression_results_table.h"
#include "grids/grid_formatted_data.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "widgets/status/popup_status.h"
#include "widgets/ui_test_helpers.h"
#include "plotting/plot_curvilinear.h"
#include "ui/flags/flag_commands.h"
#include "ui/flags/flag_window_close_test_helpers.h"
#include "ui/flags/flag_rule_test_helpers.h"
#include "ui/flags/icing_events_test_helpers.h"
#include "ui/flags/page_flag_icing_events_adjusted.h"
#include "ui/flags/page_flag_icing_events_observed.h"
#include "ui/flags/page_flag_icing_events_reference.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CFlag;
using aeolyx_engine_lib::CModSettingsFlagIcingEvents;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::CWorkbookChanger;
using platform::EPromptAnswer;
using testing::Control;

// Every flag chain of every column.
std::map<std::string, CSegmentChain> FlagsOf(const CDataFrame& frame) {
  // The chains are copied by value into the map, so a snapshot stays as it was when flags are
  // later added, replaced or undone, and two snapshots compare with ==. The key joins column and
  // flag, as in "WS/Ice formation", since one column can carry several flags and one flag can lie
  // on several columns.
  std::map<std::string, CSegmentChain> flags;
  for (const auto& pColumn : frame.GetColumnSlots()) {
    for (const std::string& flagID : pColumn->GetFlaggedSegments().GetFlagIDs()) {
      // FindChain is dereferenced without a null check because each flag ID comes from the same
      // column's own list on the line above.
      flags.emplace(pColumn->GetID() + "/" + flagID, *pColumn->GetFlaggedSegments().FindChain(flagID));
    }
  }
  return flags;
}

// Compares the cells on screen with those of a formatter built in the test from the engine's own
// result, so no expected number is written down here. The sizes come first, because different
// dimensions would make the cell loop meaningless. The ASSERTs leave only this helper, and the
// calling test goes on. Heading rows, which have negative indices, are not compared.
void ExpectGridShows(const CGridFormattedData& grid, const CGridFormatter& expected) {
  ASSERT_EQ(grid.GetNumberOfRows(), expected.GetNumberOfRows());
  ASSERT_EQ(grid.GetNumberOfColumns(), expected.GetNumberOfColumns());
  for (int row = 0; row < expected.GetNumberOfRows(); ++row) {
    for (int col = 0; col < expected.GetNumberOfColumns(); ++col) {
      EXPECT_EQ(grid.GetText(col, row), expected.GetCellText(col, row)) << col << ", " << row;
    }
  }
}

class DlgFlagIcingEventsTest : public ::testing::Test {
 protected:
  // Runs before each test, so every test starts from a new workbook in which the icing datasets
  // exist and both flags are known to them. The false is the "counted in calculations" argument,
  // as AddSmallDataset passes it, and it is why the reference page opens with its notice of
  // excluded values. Datasets a test adds later get just the flags it names.
  void SetUp() override {
    testing::AddIcingDatasets(m_workbook);
    for (const char* flag : {"Ice formation", "Ice presence"}) {
      testing::AddFlagToEveryDataset(m_workbook, CFlag(flag, 1, true, false, ""));
    }
  }

  // The window is really shown, because later checks depend on exposure, focus and key events. The
  // wait uses EXPECT since a gtest ASSERT cannot be used in a function that returns a value. The
  // caller owns the window and must let it go before the fixture's workbook, which a local
  // variable in the test does.
  std::unique_ptr<CDlgFlagIcingEvents> Open() {
    auto pDialog = std::make_unique<CDlgFlagIcingEvents>(m_workbook, nullptr);
    pDialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(pDialog.get()));
    return pDialog;
  }

  // The window opened on a page.
  std::unique_ptr<CDlgFlagIcingEvents> OpenOnPage(int nPage) {
    // The start page is passed through the profile entry in which the window keeps its last active
    // page, so it must be written before the window is constructed. Pages are numbered 0 observed,
    // 1 reference, 2 adjusted reference.
    m_profile.WriteProfileInt(CDlgFlagIcingEvents::kTabSection, CDlgFlagIcingEvents::kTabEntry, nPage);
    return Open();
  }
  std::unique_ptr<CDlgFlagIcingEvents> OpenReference() { return OpenOnPage(1); }

  // As the user chooses it in the window's Dataset combo.
  static void ChooseObservedDataset(CDlgFlagIcingEvents& dialog, const char* datasetID) {
    // Qt emits activated only for a choice made by the user, not for a selection set from code, so
    // the signal is emitted by hand after selecting. Without it the window would not take the step
    // that a real choice triggers. The ASSERT leaves just this helper when the dataset is not in
    // the combo.
    auto& datasets = Control<CComboBoxOfDatasets>(dialog, IDC_REVISE_DATASET_COMBO);
    ASSERT_TRUE(datasets.SelectDatasetID(datasetID));
    emit datasets.activated(datasets.currentIndex());
  }

  // Finds the frame anew at each call and dereferences it unchecked, so the ID must be that of a
  // dataset already in the workbook.
  CDataFrame& Frame(const char* datasetID) { return *m_workbook.FindDataset(datasetID)->m_pDataFrame; }

  // Twenty steps on the demo mast's grid: mean columns of the types, and
  // the flags (counted in calculations or not).
  void AddSmallDataset(const char* datasetID, const std::vector<std::pair<const char*, int>>& columns,
                       const std::vector<const char*>& flags, bool bFlagsCounted = false) {
    // The changer is here for its write key, which the writing accessors of the frame ask for.
    // Tests call this function before they open the window.
    aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
    auto pDataset = std::make_unique<aeolyx_engine_lib::CDataset>(&m_workbook);
    pDataset->m_sDatasetID = datasetID;
    CDataFrame& frame = *pDataset->m_pDataFrame;
    // Takes over the observed frame's start and time step, so the new dataset begins with the
    // observed one and lies on the same grid. ReferenceMessages moves one such dataset away
    // afterwards to get a pair without overlap.
    frame.SetTimeContext(Frame(testing::kObservedID));
    frame.GetNumberOfTimeStepsForWriting(changer.WriteKey()) = 20;
    for (const auto& [columnID, type] : columns) {
      aeolyx_engine_lib::testing::AddColumn(frame, columnID, type, 1);
    }
    for (const char* flag : flags) {
      frame.GetFlagManagerForWriting(changer.WriteKey()).AddFlagIfNew(CFlag(flag, 1, true, bFlagsCounted, ""));
    }
    // The dataset goes straight into the workbook's list, not through a changer operation. The
    // workbook owns it from here on, and only now can Frame() find it by its ID.
    m_workbook.m_apDatasets.push_back(std::move(pDataset));
  }

  // Members are built in this order and destroyed in reverse, so the services and the profile are
  // there before the workbook and outlive it.
  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{"/nonexistent"};
  CWorkbook m_workbook;
};

// The monthly hours are the engine unit's for the page's settings, also
// after each keystroke of a new gap; a gap without a number keeps the
// last one in force and marks the field.
TEST_F(DlgFlagIcingEventsTest, ObservedDetectionFollowsTheGap) {
  auto pDialog = Open();
  CPageFlagIcingEventsObservedData& page = pDialog->GetObservedPage();
  // A reference to the helper's live settings, not a copy, so each later check reads what the page
  // has stored by then.
  const CModSettingsFlagIcingEvents& settings = pDialog->GetHelper().m_settingsObserved;
  auto& gap = Control<QLineEdit>(page, IDC_ICING_GAP);
  // Checks three links after an edit: the field's number reached the settings, the helper's
  // comparison was computed again with them, and the grid shows that result. The expected side is
  // a separate detection run from the same settings, so a page that stored the gap but did not
  // detect again would differ wherever the gap changes the result. Returns the presence count so
  // that the caller can compare two runs.
  const auto expectDetection = [&](float hours) {
    EXPECT_FLOAT_EQ(settings.m_fAdmissibleGapInHours, hours);
    aeolyx_engine_lib::CVizadivaIcingEvents expected;
    expected.DetectIcingEvents(m_workbook, settings);
    EXPECT_EQ(pDialog->GetHelper().m_comparison.m_observed.m_nPresenceTimeSteps, expected.m_nPresenceTimeSteps);
    ExpectGridShows(Control<CGridFormattedData>(page, IDC_ICING_DETECTION_GRID), CGridFormatterIcingEvents(expected));
    return expected.m_nPresenceTimeSteps;
  };
  EXPECT_EQ(gap.text().toStdString(), "2");
  const std::uint64_t atTwo = expectDetection(2.0f);
  // Guards the later equality with atTwo, which would prove little if both counts were zero.
  EXPECT_GT(atTwo, 0u);
  gap.selectAll();
  QTest::keyClicks(&gap, "0.1");
  expectDetection(0.1f);
  EXPECT_FALSE(gap.property(CPageFlagIcingEvents::kInvalidEntryProperty).toBool());
  for (const char* text : {"", "abc"}) {
    SCOPED_TRACE(text);
    gap.selectAll();
    // Backspace deletes the selected text first, because for the empty case keyClicks types
    // nothing and would leave the old number standing. With "" the field ends empty, with "abc" it
    // ends with letters, and in both cases 0.1 stays in force.
    QTest::keyClick(&gap, Qt::Key_Backspace);
    QTest::keyClicks(&gap, text);
    expectDetection(0.1f);
    EXPECT_TRUE(gap.property(CPageFlagIcingEvents::kInvalidEntryProperty).toBool());
  }
  gap.selectAll();
  QTest::keyClicks(&gap, "2");
  // Going back to 2 must give the count of the first run, so nothing of the 0.1 detection or of
  // the invalid entries stays behind. The mark must go too once the field holds a number again.
  EXPECT_EQ(expectDetection(2.0f), atTwo);
  EXPECT_FALSE(gap.property(CPageFlagIcingEvents::kInvalidEntryProperty).toBool());
}

// The checks of the observed page in their order, each with its severity
// and what it leaves enabled and shown.
TEST_F(DlgFlagIcingEventsTest, ObservedChecks) {
  // One row per check: a change made in the open window, then the message and severity it must
  // give. m_bGroupEnabled stands for three things at once, the column list being enabled and both
  // grids being shown. m_bFlagEnabled is the Flag button alone, because a page can stay usable
  // while flagging is barred.
  struct SCase {
    const char* m_sCase;
    std::function<void(CDlgFlagIcingEvents&, CPageFlagIcingEventsObservedData&)> m_change;
    const char* m_sMessage;
    int m_nSeverity;
    bool m_bGroupEnabled;
    bool m_bFlagEnabled;
  };
  // Makes a change function from a dataset ID. The pointer is captured, not the text, so it must
  // outlive the table, as string literals and the constants of the test helpers do.
  const auto choose = [](const char* datasetID) {
    return [datasetID](CDlgFlagIcingEvents& dialog, CPageFlagIcingEventsObservedData&) {
      ChooseObservedDataset(dialog, datasetID);
    };
  };
  const SCase cases[] = {
      {"defaults", [](CDlgFlagIcingEvents&, CPageFlagIcingEventsObservedData&) {}, "", SEVERITY_NONE, true, true},
      {"no column ticked",
       [](CDlgFlagIcingEvents&, CPageFlagIcingEventsObservedData& page) {
         auto& columns = Control<CCheckboxListOfColumns>(page, IDC_ICING_COLUMNS);
         // Unticks row by row through SetCheck, and the page must react to that as to a click: the
         // message is expected without any further step.
         for (int n = 0; n < columns.count(); ++n) {
           columns.SetCheck(n, Qt::Unchecked);
         }
       },
       "You must choose at least one data column to flag.", SEVERITY_NOTICE, true, false},
      {"the reference has no humidity", choose(testing::kReferenceID), "Dataset contains no RH data columns.",
       SEVERITY_ERROR, false, false},
      {"no flags", choose("Flagless"), "Invalid ice formation flag.", SEVERITY_ERROR, true, false},
  };
  // Temperature and humidity, no flag at all.
  AddSmallDataset("Flagless", {{"T", 6}, {"RH", 8}, {"WS", 3}}, {});
  // Each row opens its own window, and the one before is destroyed at the end of its pass. The
  // rows with SEVERITY_ERROR show that severity does not decide what stays enabled: a dataset
  // without humidity disables the group, while missing flags leave it enabled and bar only the
  // button.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_sCase);
    auto pDialog = Open();
    CPageFlagIcingEventsObservedData& page = pDialog->GetObservedPage();
    c.m_change(*pDialog, page);
    EXPECT_EQ(page.GetMessage(), c.m_sMessage);
    EXPECT_EQ(page.GetSeverity(), c.m_nSeverity);
    // isVisibleTo asks whether the label would show if the page did, so the answer does not depend
    // on the page's own parents. The label is to be hidden exactly when there is no severity.
    EXPECT_EQ(Control<QLabel>(page, IDC_ICING_MESSAGE).isVisibleTo(&page), c.m_nSeverity != SEVERITY_NONE);
    EXPECT_EQ(Control<QLabel>(page, IDC_ICING_MESSAGE).text().toStdString(), c.m_sMessage);
    EXPECT_EQ(Control<CCheckboxListOfColumns>(page, IDC_ICING_COLUMNS).isEnabled(), c.m_bGroupEnabled);
    EXPECT_EQ(Control<CGridFormattedData>(page, IDC_ICING_DETECTION_GRID).isVisibleTo(&page), c.m_bGroupEnabled);
    EXPECT_EQ(Control<CGridFormattedData>(page, IDC_ICING_FLAG_RESULTS_GRID).isVisibleTo(&page), c.m_bGroupEnabled);
    EXPECT_EQ(Control<QPushButton>(page, IDC_ICING_FLAG_OBSERVED).isEnabled(), c.m_bFlagEnabled);
  }
}

// Another observed dataset: the combos keep the same columns where they
// find them, the flags stay chosen, no column stays ticked.
TEST_F(DlgFlagIcingEventsTest, AnotherObservedDatasetKeepsColumnsAndFlagsButNoTicks) {
  AddSmallDataset("Twin", {{"RH2m", 8}, {"T2m", 6}, {"Spd80mN", 3}}, {"Ice formation", "Ice presence"});
  auto pDialog = Open();
  CPageFlagIcingEventsObservedData& page = pDialog->GetObservedPage();
  auto& presence = Control<CComboBoxOfFlags>(page, IDC_ICING_PRESENCE_FLAG);
  // Chooses for presence a flag other than the one the page starts with, so that finding it after
  // the change of dataset proves it was carried over and not set again from the defaults.
  presence.SelectFlagID("Ice formation");
  emit presence.activated(presence.currentIndex());
  ChooseObservedDataset(*pDialog, "Twin");
  const CModSettingsFlagIcingEvents& settings = pDialog->GetHelper().m_settingsObserved;
  EXPECT_EQ(settings.m_idDataset, "Twin");
  // Compared with the key of Twin's own column, so a key still pointing into the former dataset
  // would fail even though the column has the same name there.
  EXPECT_EQ(settings.m_kTemperatureColumn, Frame("Twin").FindColumnByID("T2m")->GetTriKey());
  EXPECT_EQ(settings.m_kRelativeHumidityColumn, Frame("Twin").FindColumnByID("RH2m")->GetTriKey());
  EXPECT_EQ(settings.m_idIcePresenceFlag, "Ice formation");
  // Twin does have a speed column, but a page already shown does not tick it for the user. When
  // the observed page was never shown, the new dataset's defaults apply instead and the speed
  // column is ticked, as AnotherObservedDatasetBeforeTheObservedPageShows checks.
  EXPECT_TRUE(settings.m_akColumnsToFlag.empty());
  EXPECT_EQ(page.GetMessage(), "You must choose at least one data column to flag.");
}

// Flagging twice with other settings leaves one revision of the session;
// its flags are the engine's for the last settings. From the menu, Cancel
// gives the dataset back as it was, unsaved-changes state included; OK
// keeps the flags.
TEST_F(DlgFlagIcingEventsTest, TheSessionIsOneRevisionThatOnlyOKKeeps) {
  // Cancel runs first and must leave the dataset as it found it, so the pass with OK starts from
  // the same state. The OK pass ends with an undo of the flags it kept.
  for (const bool bAccept : {false, true}) {
    SCOPED_TRACE(bAccept);
    aeolyx_engine_lib::CDataset& dataset = *m_workbook.FindDataset(testing::kObservedID);
    const std::size_t revisions = dataset.m_revisionStack.m_aRevisions.size();
    const bool modified = dataset.IsModified();
    const std::map<std::string, CSegmentChain> before = FlagsOf(*dataset.m_pDataFrame);
    CModSettingsFlagIcingEvents applied;
    std::map<std::string, CSegmentChain> flagged;
    // Registers what the user does in the window. The function runs while RunFlagIcingEvents has
    // the window open, and its return value says whether the window is accepted. It captures by
    // reference, so applied and flagged are filled by the time the command returns.
    m_services.Prompts().AnswerDialog([&](QDialog& window) {
      auto& dialog = static_cast<CDlgFlagIcingEvents&>(window);
      CPageFlagIcingEventsObservedData& page = dialog.GetObservedPage();
      auto& flag = Control<QPushButton>(page, IDC_ICING_FLAG_OBSERVED);
      EXPECT_TRUE(flag.isEnabled()) << page.GetMessage();
      QTest::mouseClick(&flag, Qt::LeftButton);
      EXPECT_EQ(dataset.m_revisionStack.m_aRevisions.size(), revisions + 1);
      // The second flagging differs from the first in two ways: no presence flag, and a gap of 0.5
      // instead of 2 hours. If anything of the first were left on the columns, the flags would
      // differ from the engine's single run below.
      QTest::mouseClick(&Control<QCheckBox>(page, IDC_ICING_APPLY_PRESENCE), Qt::LeftButton);
      auto& gap = Control<QLineEdit>(page, IDC_ICING_GAP);
      gap.selectAll();
      QTest::keyClicks(&gap, "0.5");
      QTest::mouseClick(&flag, Qt::LeftButton);
      // Still one more than at the start: the second click replaces the session's revision and
      // does not stack another on it. With 3 revisions at the start, the count is 4 after the
      // first click and 4 after the second.
      EXPECT_EQ(dataset.m_revisionStack.m_aRevisions.size(), revisions + 1);
      EXPECT_TRUE(dataset.m_revisionStack.IsTopRevisionTagged(dialog.GetSessionTag()));
      // Settings and flags are copied while the window is open, since the settings belong to the
      // window's helper and Cancel takes the flags away.
      applied = dialog.GetHelper().m_settingsObserved;
      flagged = FlagsOf(*dataset.m_pDataFrame);
      // The flagged steps of the ticked columns, per flag in use.
      aeolyx_engine_lib::CVizadivaFlaggedRecords expected;
      std::vector<std::string> columnIDs;
      for (const auto& key : applied.m_akColumnsToFlag) {
        columnIDs.push_back(key.m_sColumnID);
      }
      expected.GenerateForColumnIDs(*dataset.m_pDataFrame, columnIDs, applied.GetFlagIDs());
      ExpectGridShows(Control<CGridFormattedData>(page, IDC_ICING_FLAG_RESULTS_GRID),
                      CGridFormatterFlaggedRecords(expected));
      return bAccept;
    });
    RunFlagIcingEvents({m_workbook, nullptr});
    // Checked after the command returns, which also proves that the registered function ran: had
    // it not, applied would not carry the gap typed in the window.
    EXPECT_FALSE(applied.m_bApplyIcePresenceFlag);
    EXPECT_FLOAT_EQ(applied.m_fAdmissibleGapInHours, 0.5f);
    // The engine's run of the same settings on a copy of the dataset as
    // it was.
    CWorkbook twin;
    // Built by the same steps as SetUp, so this workbook stands for the dataset before any
    // flagging, without help from the undo that is under test.
    testing::AddIcingDatasets(twin);
    for (const char* flag : {"Ice formation", "Ice presence"}) {
      testing::AddFlagToEveryDataset(twin, CFlag(flag, 1, true, false, ""));
    }
    CModSettingsFlagIcingEvents engine = applied;
    // Without the session tag the engine runs these settings as an ordinary change, outside any
    // window's session. Everything that decides the flags stays as the page had it.
    engine.m_sSessionTag.clear();
    aeolyx_engine_lib::CWorkbookChanger(twin).ModifyDataset(engine, {});
    const std::map<std::string, CSegmentChain> expected = FlagsOf(*twin.FindDataset(testing::kObservedID)->m_pDataFrame);
    EXPECT_EQ(flagged, expected);
    // The equality above would also hold if neither run had flagged anything, so this shows that
    // something was flagged.
    EXPECT_NE(flagged, before);
    if (bAccept) {
      EXPECT_EQ(FlagsOf(*dataset.m_pDataFrame), expected);
      EXPECT_EQ(dataset.m_revisionStack.m_aRevisions.size(), revisions + 1);
      // The kept session must be one ordinary revision that a single undo removes.
      ASSERT_TRUE(aeolyx_engine_lib::CWorkbookChanger(m_workbook).UndoLastRevision(testing::kObservedID));
    } else {
      EXPECT_EQ(FlagsOf(*dataset.m_pDataFrame), before);
      EXPECT_EQ(dataset.m_revisionStack.m_aRevisions.size(), revisions);
      EXPECT_EQ(dataset.IsModified(), modified);
    }
  }
}

// The comparison table and both matrices are the engine's for the page's
// settings, for each display and with all periods.
TEST_F(DlgFlagIcingEventsTest, ReferenceComparisonAndMatricesAreTheEngines) {
  auto pDialog = OpenReference();
  CPageFlagIcingEventsReferenceData& page = pDialog->GetReferencePage();
  ASSERT_EQ(pDialog->GetSheet().GetActivePage(), &page);
  CIcingEventsHelper& helper = pDialog->GetHelper();
  EXPECT_EQ(page.GetSeverity(), SEVERITY_NOTICE) << "both flags are excluded from calculations";
  EXPECT_EQ(page.GetMessage(), "The next tab will exclude values flagged with 'Ice formation' or 'Ice presence'");
  aeolyx_engine_lib::CVizadivaIcingComparison expected;
  // The expected comparison is computed apart from the window: the reference is detected with the
  // reference page's settings, then the observed data with the observed page's. Its object must
  // outlive the table below, which points into its chains.
  expected.m_reference.DetectIcingEvents(m_workbook, helper.m_settingsReference);
  expected.RunObserved(m_workbook, helper.m_settingsObserved);
  // With no months the grids could agree by being empty.
  ASSERT_FALSE(expected.m_aMonths.empty());
  // The chains are borrowed from expected, not owned. Null chains mark the row with all periods,
  // for which the page shows no matrices and the loop stops before building one.
  struct SCase {
    int m_nRadio;
    bool m_bConcurrentOnly;
    const CSegmentChain* m_pObserved;
    const CSegmentChain* m_pReference;
    const wchar_t* m_sPositive;
  };
  const SCase cases[] = {
      {IDC_ICING_SHOW_PRESENCE, true, expected.m_observed.m_pPresenceChain.get(),
       expected.m_reference.m_pPresenceChain.get(), L"Ice Presence"},
      {IDC_ICING_SHOW_FORMATION, true, expected.m_observed.m_pFormationChain.get(),
       expected.m_reference.m_pFormationChain.get(), L"Ice Formation"},
      {IDC_ICING_SHOW_FORMATION, false, nullptr, nullptr, nullptr},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_nRadio + (c.m_bConcurrentOnly ? 0 : 1));
    auto& concurrent = Control<QCheckBox>(page, IDC_ICING_CONCURRENT_ONLY);
    // A click toggles the box, so it is made only when the state differs from the one wanted. The
    // first two rows want it ticked, and only the third has to change it.
    if (concurrent.isChecked() != c.m_bConcurrentOnly) {
      QTest::mouseClick(&concurrent, Qt::LeftButton);
    }
    QTest::mouseClick(&Control<QRadioButton>(page, c.m_nRadio), Qt::LeftButton);
    // The display number follows the radio button, 1 for presence and 0 for formation. It picks
    // the columns of the comparison here and the name of the negative class further down.
    const int display = c.m_nRadio == IDC_ICING_SHOW_PRESENCE ? 1 : 0;
    ExpectGridShows(Control<CGridFormattedData>(page, IDC_ICING_DETECTION_GRID),
                    CGridFormatterIcingEventsComparison(expected, c.m_bConcurrentOnly, display));
    EXPECT_EQ(Control<CGridFormattedData>(page, IDC_ICING_CONFUSION_GRID).isVisibleTo(&page), c.m_bConcurrentOnly);
    EXPECT_EQ(Control<CGridFormattedData>(page, IDC_ICING_METRICS_GRID).isVisibleTo(&page), c.m_bConcurrentOnly);
    if (c.m_pObserved == nullptr) {
      continue;
    }
    aeolyx_engine_lib::CVizadivaConfusionMatrix matrix;
    matrix.m_sPositiveClass = c.m_sPositive;
    matrix.m_sNegativeClass = display == 1 ? L"Ice Absence" : L"No Ice Formation";
    ASSERT_TRUE(expected.FillConfusionMatrix(*c.m_pObserved, *c.m_pReference, matrix));
    ExpectGridShows(Control<CGridFormattedData>(page, IDC_ICING_CONFUSION_GRID), CGridFormatterConfusionMatrix(matrix));
    ExpectGridShows(Control<CGridFormattedData>(page, IDC_ICING_METRICS_GRID),
                    CGridFormatterConfusionMatrixMetrics(matrix));
  }
  // A new critical rate compares again; one without a number keeps it.
  auto& rate = Control<QLineEdit>(page, IDC_ICING_CRITICAL_RATE);
  EXPECT_EQ(rate.text().toStdString(), "10");
  rate.selectAll();
  QTest::keyClicks(&rate, "25");
  EXPECT_FLOAT_EQ(helper.m_settingsReference.m_fCriticalIceAccretionRate, 25.0f);
  // Formation counts time steps by the critical rate. With 25 as the limit and no made rate above
  // 20, none can reach it, so a count of zero proves that the reference was detected again and not
  // just that the number was stored.
  EXPECT_EQ(helper.m_comparison.m_reference.m_nFormationTimeSteps, 0u) << "the made rate is 20 g/hr at the most";
  // Typing over the selection leaves just "x" in the field, which is no number, so 25 must stay in
  // force.
  rate.selectAll();
  QTest::keyClicks(&rate, "x");
  EXPECT_FLOAT_EQ(helper.m_settingsReference.m_fCriticalIceAccretionRate, 25.0f);
  EXPECT_TRUE(rate.property(CPageFlagIcingEvents::kInvalidEntryProperty).toBool());
}

// The reference choices the page refuses, and the checks that follow a
// reference it takes.
TEST_F(DlgFlagIcingEventsTest, ReferenceMessages) {
  AddSmallDataset("NoTemperature", {{"WS", 3}, {"Rate", 2}}, {});
  const auto later = [this] {
    // A reference a year after the observed period.
    CWorkbookChanger changer(m_workbook);
    CDataFrame& frame = Frame("Late");
    aeolyx_engine_lib::SDateTime start = frame.GetReferenceDate();
    // Moves only the start, by 366 days, and keeps the time step, so the overlap in time is what
    // goes wrong and not the grid. It works on an existing frame, so it may be called only after
    // "Late" has been added.
    start.m_tp.m_iTicks += 366 * aeolyx_engine_lib::kTicksPerDay;
    frame.SetTimeContext(aeolyx_engine_lib::CTimeContext(start, frame.GetTimeStep()));
  };
  // The flags count in calculations here, so that the checks speak.
  AddSmallDataset("Late", {{"T", 6}, {"Rate", 2}, {"WS", 3}}, {"Ice formation", "Ice presence"}, true);
  later();
  auto pDialog = OpenReference();
  CPageFlagIcingEventsReferenceData& page = pDialog->GetReferencePage();
  auto& datasets = Control<CComboBoxOfDatasets>(page, IDC_ICING_REFERENCE_DATASET);
  const auto choose = [&datasets](const char* datasetID) {
    ASSERT_TRUE(datasets.SelectDatasetID(datasetID));
    emit datasets.activated(datasets.currentIndex());
  };
  EXPECT_FALSE(datasets.SelectDatasetID(testing::kObservedID)) << "the observed dataset is not offered";
  // A copy of all the settings, so the comparison after the refusal covers every setting the
  // equality looks at and not just the dataset's ID.
  const CModSettingsFlagIcingEvents before = pDialog->GetHelper().m_settingsReference;
  // The answer must be registered before the choice, because the box opens while the choice is
  // being handled.
  m_services.Prompts().AnswerMessageBoxSaying(
      "This dataset cannot serve as the reference because it lacks temperature data.", EPromptAnswer::Ok);
  choose("NoTemperature");
  EXPECT_TRUE(pDialog->GetHelper().m_settingsReference == before);

  choose("Late");
  EXPECT_EQ(pDialog->GetHelper().m_settingsReference.m_idDataset, "Late");
  // The settings must still carry the window's session tag after a change of dataset, because the
  // tag is what ties a flagging to this window's session.
  EXPECT_EQ(pDialog->GetHelper().m_settingsReference.m_sSessionTag, pDialog->GetSessionTag());
  EXPECT_EQ(page.GetMessage(), "Reference and observed datasets do not overlap in time.");
  EXPECT_EQ(page.GetSeverity(), SEVERITY_ERROR);
  // An overlap error bars flagging but leaves the columns enabled, so the severity alone does not
  // disable the controls.
  EXPECT_TRUE(Control<CCheckboxListOfColumns>(page, IDC_ICING_COLUMNS).isEnabled());
  EXPECT_FALSE(Control<QPushButton>(page, IDC_ICING_FLAG_REFERENCE).isEnabled());

  // An error is not hidden by the notice of excluded flags.
  choose(testing::kReferenceID);
  auto& columns = Control<CCheckboxListOfColumns>(page, IDC_ICING_COLUMNS);
  // The demo reference is used for this because its flags are excluded from calculations, so the
  // notice would apply here as well. Only the more severe message may show. The same words are a
  // mere notice on the observed page.
  for (int n = 0; n < columns.count(); ++n) {
    columns.SetCheck(n, Qt::Unchecked);
  }
  EXPECT_EQ(page.GetMessage(), "You must choose at least one data column to flag.");
  EXPECT_EQ(page.GetSeverity(), SEVERITY_ERROR);
  EXPECT_FALSE(Control<QPushButton>(page, IDC_ICING_FLAG_REFERENCE).isEnabled());

  // One dataset: nothing to choose, the page disabled, no message.
  CWorkbook single;
  ASSERT_NE(aeolyx_engine_lib::testing::AddGenericDemoMast(single), nullptr);
  // This window works on its own workbook, not the fixture's. With the mast as the observed
  // dataset, nothing is left to offer as a reference.
  CDlgFlagIcingEvents alone(single, nullptr);
  alone.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&alone));
  CPageFlagIcingEventsReferenceData& empty = alone.GetReferencePage();
  EXPECT_EQ(Control<CComboBoxOfDatasets>(empty, IDC_ICING_REFERENCE_DATASET).count(), 0);
  EXPECT_TRUE(empty.GetMessage().empty());
  EXPECT_FALSE(Control<CComboBoxOfColumns>(empty, IDC_ICING_TEMPERATURE).isEnabled());
  EXPECT_FALSE(Control<QLineEdit>(empty, IDC_ICING_GAP).isEnabled());
  EXPECT_FALSE(Control<CGridFormattedData>(empty, IDC_ICING_DETECTION_GRID).isVisibleTo(&empty));
}

// Each keystroke in a number field of a detection page detects again, with
// a status pop-up over the page; when the detection ends no pop-up is left
// on screen taking the window's keys: what is typed reaches the field,
// Enter there keeps the number and the window open, and Enter on the
// focused Cancel, or Escape, then closes the window as Cancel.
TEST_F(DlgFlagIcingEventsTest, AfterEachDetectionTheKeysReachTheWindow) {
  // Each row names a field by page and control, and the setting it feeds by a pointer to member,
  // so one loop can check gap and rate on either page. Two rows leave by Enter on Cancel and one
  // by Escape.
  const struct {
    const char* m_sWhat;
    int m_nPage;
    int m_nFieldID;
    bool m_bReference;
    float CModSettingsFlagIcingEvents::*m_value;
    const char* m_szTyped;
    bool m_bEscape;
  } cases[] = {
      {"observed gap", 0, IDC_ICING_GAP, false, &CModSettingsFlagIcingEvents::m_fAdmissibleGapInHours, "3", false},
      {"reference rate", 1, IDC_ICING_CRITICAL_RATE, true,
       &CModSettingsFlagIcingEvents::m_fCriticalIceAccretionRate, "11", true},
      {"reference gap", 1, IDC_ICING_GAP, true, &CModSettingsFlagIcingEvents::m_fAdmissibleGapInHours, "4.5", false},
  };
  // Counts the status pop-ups on screen. They are windows of their own, so they are looked for
  // among the application's top-level widgets, and hidden ones do not count.
  const auto shownPopUps = [] {
    int nShown = 0;
    for (const QWidget* pWindow : QApplication::topLevelWidgets()) {
      nShown += dynamic_cast<const CDlgPopUpStatus*>(pWindow) != nullptr && pWindow->isVisible() ? 1 : 0;
    }
    return nShown;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sWhat);
    auto pDialog = OpenOnPage(c.m_nPage);
    QWidget& page = *pDialog->GetSheet().GetPage(c.m_nPage);
    const CModSettingsFlagIcingEvents& settings =
        c.m_bReference ? pDialog->GetHelper().m_settingsReference : pDialog->GetHelper().m_settingsObserved;
    auto& field = Control<QLineEdit>(page, c.m_nFieldID);
    ASSERT_TRUE(field.isEnabled());
    // A widget gets the keyboard focus only in the active window, so the window is activated
    // first. The focus may arrive late, hence the wait of up to 5 seconds.
    QApplication::setActiveWindow(pDialog.get());
    field.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&field] { return field.hasFocus(); }, 5000));
    field.selectAll();
    QTest::keyClicks(&field, c.m_szTyped);
    QCoreApplication::processEvents();
    // By now a detection has run for each character, two for "11" and three for "4.5". The events
    // are processed first so that a pop-up about to close is not counted.
    EXPECT_EQ(shownPopUps(), 0);
    EXPECT_EQ(field.text().toStdString(), c.m_szTyped);
    EXPECT_FLOAT_EQ(settings.*c.m_value, QString(c.m_szTyped).toFloat());

    // The key goes to whichever widget holds the focus, not to the field by name. A pop-up that
    // had taken the focus would get the key, as it would from a real user, and the checks below
    // would notice.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(pDialog->isVisible()) << "Enter in the field closed the window";
    EXPECT_EQ(field.text().toStdString(), c.m_szTyped);
    EXPECT_FLOAT_EQ(settings.*c.m_value, QString(c.m_szTyped).toFloat());

    // Nothing has been flagged in this window, so Escape may close it at once. After a flagging it
    // is refused, as EscapeAndTheCloseKeepTheFlagsAndOnlyTheCancelButtonTakesThemBack shows.
    if (c.m_bEscape) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else {
      auto& cancel = Control<QPushButton>(*pDialog, IDCANCEL);
      cancel.setFocus();
      ASSERT_TRUE(QTest::qWaitFor([&cancel] { return cancel.hasFocus(); }, 5000));
      QTest::keyClick(&cancel, Qt::Key_Return);
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(pDialog->isVisible());
    EXPECT_EQ(pDialog->result(), QDialog::Rejected);
  }
}

// Flags on both datasets in one opening: Cancel from the menu takes both
// revisions back.
TEST_F(DlgFlagIcingEventsTest, CancelTakesBackTheFlagsOfBothDatasets) {
  const std::map<std::string, CSegmentChain> observedBefore = FlagsOf(Frame(testing::kObservedID));
  const std::map<std::string, CSegmentChain> referenceBefore = FlagsOf(Frame(testing::kReferenceID));
  std::map<std::string, CSegmentChain> referenceFlagged;
  CModSettingsFlagIcingEvents applied;
  m_services.Prompts().AnswerDialog([&](QDialog& window) {
    auto& dialog = static_cast<CDlgFlagIcingEvents&>(window);
    QTest::mouseClick(&Control<QPushButton>(dialog.GetObservedPage(), IDC_ICING_FLAG_OBSERVED), Qt::LeftButton);
    // The reference page is shown before its button is looked up, as the user would reach it. The
    // flags of the observed page must survive this change of page, which the check before the
    // return confirms.
    dialog.GetSheet().SetActivePage(1);
    auto& flag = Control<QPushButton>(dialog.GetReferencePage(), IDC_ICING_FLAG_REFERENCE);
    EXPECT_TRUE(flag.isEnabled()) << dialog.GetReferencePage().GetMessage();
    QTest::mouseClick(&flag, Qt::LeftButton);
    applied = dialog.GetHelper().m_settingsReference;
    referenceFlagged = FlagsOf(Frame(testing::kReferenceID));
    EXPECT_NE(FlagsOf(Frame(testing::kObservedID)), observedBefore);
    // False stands for Cancel, and it comes after both datasets are known to be flagged, so the
    // command has two revisions to take back.
    return false;
  });
  RunFlagIcingEvents({m_workbook, nullptr});
  EXPECT_EQ(FlagsOf(Frame(testing::kObservedID)), observedBefore);
  EXPECT_EQ(FlagsOf(Frame(testing::kReferenceID)), referenceBefore);
  // What the page had flagged is the engine's run of its settings.
  CModSettingsFlagIcingEvents engine = applied;
  engine.m_sSessionTag.clear();
  // The engine's run happens on the fixture's own workbook after the command is over. It gives a
  // fair comparison because the check just above has shown the reference dataset back in its first
  // state.
  aeolyx_engine_lib::CWorkbookChanger(m_workbook).ModifyDataset(engine, {});
  EXPECT_EQ(referenceFlagged, FlagsOf(Frame(testing::kReferenceID)));
  EXPECT_NE(referenceFlagged, referenceBefore);
}

// Escape after a flagging, from the page's controls, and the window's
// close (the title bar's, Alt+F4) keep the window open and the flags where
// they are, each saying why in a box; only the Cancel button takes them
// back (clicked, or Escape while it holds the focus), without a question.
// OK after the refused Escape and close keeps them for the next opening.
TEST_F(DlgFlagIcingEventsTest, EscapeAndTheCloseKeepTheFlagsAndOnlyTheCancelButtonTakesThemBack) {
  enum class EEnd { CANCEL_CLICKED, ESCAPE_ON_CANCEL, OK };
  // OK stands last on purpose: the two Cancel rows must give the dataset back as it was, while OK
  // leaves its flags in the workbook for the reopening at the end of the test.
  const struct {
    const char* m_sWhat;
    EEnd m_eEnd;
    bool m_bKept;
  } cases[] = {
      {"Cancel clicked", EEnd::CANCEL_CLICKED, false},
      {"Escape with the focus on Cancel", EEnd::ESCAPE_ON_CANCEL, false},
      {"OK", EEnd::OK, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sWhat);
    const std::map<std::string, CSegmentChain> before = FlagsOf(Frame(testing::kObservedID));
    const std::size_t revisions = m_workbook.FindDataset(testing::kObservedID)->m_revisionStack.m_aRevisions.size();
    // The prompt service records windows and message boxes in one list, so its length now is the
    // base from which the openings of this pass are counted.
    const std::size_t questions = m_services.Prompts().GetQuestions().size();
    std::map<std::string, CSegmentChain> flagged;
    std::size_t boxes = 0;
    m_services.Prompts().AnswerDialog([&](QDialog& window) {
      auto& dialog = static_cast<CDlgFlagIcingEvents&>(window);
      QApplication::setActiveWindow(&dialog);
      auto& flag = Control<QPushButton>(dialog.GetObservedPage(), IDC_ICING_FLAG_OBSERVED);
      QTest::mouseClick(&flag, Qt::LeftButton);
      flagged = FlagsOf(Frame(testing::kObservedID));
      EXPECT_NE(flagged, before) << "the page flagged nothing";
      // Escape is tried from a button, a number field, a combo and OK, but not from Cancel, the
      // one control where it does take the flags back. The helper returns how many boxes it met,
      // for the count after the command.
      boxes = testing::ExpectEscapesRefusedSayingWhy(
          dialog,
          {&flag, &Control<QLineEdit>(dialog.GetObservedPage(), IDC_ICING_GAP),
           &Control<CComboBoxOfDatasets>(dialog, IDC_REVISE_DATASET_COMBO), &Control<QPushButton>(dialog, IDOK)},
          m_services.Prompts());
      EXPECT_EQ(FlagsOf(Frame(testing::kObservedID)), flagged) << "Escape undid the flags";
      boxes += testing::ExpectClosesRefusedSayingWhy(dialog, m_services.Prompts());
      testing::ExpectEscapeInACellEditorGivesUpThatEditAlone(dialog, m_services.Prompts());
      EXPECT_EQ(FlagsOf(Frame(testing::kObservedID)), flagged) << "a close or an Escape undid the flags";
      auto& cancel = Control<QPushButton>(dialog, IDCANCEL);
      switch (c.m_eEnd) {
        case EEnd::CANCEL_CLICKED:
          QTest::mouseClick(&cancel, Qt::LeftButton);
          break;
        case EEnd::ESCAPE_ON_CANCEL:
          cancel.setFocus();
          EXPECT_TRUE(QTest::qWaitFor([&cancel] { return cancel.hasFocus(); }, 5000)) << "the focus on Cancel";
          QTest::keyClick(&cancel, Qt::Key_Escape);
          break;
        case EEnd::OK:
          QTest::mouseClick(&Control<QPushButton>(dialog, IDOK), Qt::LeftButton);
          break;
      }
      EXPECT_FALSE(dialog.isVisible());
      // The returned value must match the way the window was closed in the switch above, since it
      // tells the command whether the window was accepted.
      return c.m_eEnd == EEnd::OK;
    });
    RunFlagIcingEvents({m_workbook, nullptr});
    // One entry is the window itself and the rest are the boxes that explained a refusal. With 6
    // such boxes the list grows by 7. Any more would mean that Cancel or OK had asked something.
    EXPECT_EQ(m_services.Prompts().GetQuestions().size(), questions + 1 + boxes)
        << "the window and the boxes of the refused Escapes and closes, no question";
    EXPECT_EQ(FlagsOf(Frame(testing::kObservedID)), c.m_bKept ? flagged : before);
    EXPECT_EQ(m_workbook.FindDataset(testing::kObservedID)->m_revisionStack.m_aRevisions.size(),
              revisions + (c.m_bKept ? 1 : 0));
  }
  // Opened again, the window finds the flags that OK kept and, with none
  // of its own applied, closes on Escape or its close without touching them.
  const std::map<std::string, CSegmentChain> kept = FlagsOf(Frame(testing::kObservedID));
  const std::size_t revisions = m_workbook.FindDataset(testing::kObservedID)->m_revisionStack.m_aRevisions.size();
  // An empty optional stands for Escape, the other two for the ways of closing a window. None of
  // them may be refused now, because this opening has applied nothing of its own.
  for (const std::optional<testing::SWindowClose> close :
       {std::optional<testing::SWindowClose>{}, std::optional(testing::kWindowCloses[0]),
        std::optional(testing::kWindowCloses[1])}) {
    SCOPED_TRACE(close ? close->m_sWhat : "Escape");
    m_services.Prompts().AnswerDialog([&](QDialog& window) {
      auto& dialog = static_cast<CDlgFlagIcingEvents&>(window);
      EXPECT_EQ(FlagsOf(Frame(testing::kObservedID)), kept) << "the window opened without the flags OK kept";
      if (close) {
        EXPECT_TRUE(testing::RequestClose(dialog, close->m_eHow));
      } else {
        QTest::keyClick(&Control<QLineEdit>(dialog.GetObservedPage(), IDC_ICING_GAP), Qt::Key_Escape);
      }
      EXPECT_FALSE(dialog.isVisible());
      // The window closed without OK, so the answer is false. That the flags remain all the same
      // shows that a rejected window takes back its own session's revision and not one kept from
      // an earlier opening.
      return false;
    });
    RunFlagIcingEvents({m_workbook, nullptr});
    EXPECT_EQ(FlagsOf(Frame(testing::kObservedID)), kept);
    EXPECT_EQ(m_workbook.FindDataset(testing::kObservedID)->m_revisionStack.m_aRevisions.size(), revisions);
  }
}

TEST(IcingRegressionTimeStep, WholeMinutesHalfAMinuteUp) {
  // The steps are in units of which 60,000,000 make a minute. 630,000,000 is exactly 10.5 minutes
  // and gives 11, one unit less gives 10, and 600,000,000 gives 10 with nothing to round. A step
  // of zero gives no text at all, not "0 min".
  const std::pair<std::int64_t, const char*> cases[] = {
      {600'000'000, "Time step used for regressions: 10 min"},
      {630'000'000, "Time step used for regressions: 11 min"},
      {629'999'999, "Time step used for regressions: 10 min"},
      {3'600'000'000, "Time step used for regressions: 60 min"},
      {0, ""},
  };
  for (const auto& [step, text] : cases) {
    EXPECT_EQ(GetRegressionTimeStepText(step), text) << step;
  }
}

// The lines of the runner in the table and the plots, and the adjusted
// copy saved where the user chose; a save that fails says so.
TEST_F(DlgFlagIcingEventsTest, AdjustedPageShowsTheLinesAndSavesTheCopy) {
  auto pDialog = OpenOnPage(2);
  CPageFlagIcingEventsAdjustedReferenceData& page = pDialog->GetAdjustedPage();
  ASSERT_EQ(pDialog->GetSheet().GetActivePage(), &page);
  const CIcingEventsHelper& helper = pDialog->GetHelper();
  EXPECT_EQ(page.GetSeverity(), SEVERITY_NONE) << page.GetMessage();
  EXPECT_EQ(Control<QLabel>(page, IDC_ICING_TIME_STEP).text().toStdString(), "Time step used for regressions: 10 min");
  EXPECT_EQ(Control<QLabel>(page, IDC_ICING_OBSERVED_TEMPERATURE_LABEL).text().toStdString(),
            page.GetObservedTemperatureLabel());
  EXPECT_FALSE(page.GetReferenceTemperatureLabel().empty());
  ExpectGridShows(Control<CGridFormattedData>(page, IDC_ICING_REGRESSION_GRID),
                  CGridFormatterRegressionResults({{L"Speed", L"m/s", helper.m_regressionSpeed},
                                                   {L"Temperature", L"\u00b0C", helper.m_regressionTemperature}}));
  // Holds references to the page's plot and the helper's regression, so the check reads the very
  // line the table above was filled from.
  struct SPlot {
    plotting::MPlotCurvilinear& m_plot;
    const aeolyx_engine_lib::CRegressionResultsLLS& m_line;
    const char* m_sQuantity;
  };
  for (const SPlot& c : {SPlot{page.GetSpeedPlot(), helper.m_regressionSpeed, "Speed"},
                         SPlot{page.GetTemperaturePlot(), helper.m_regressionTemperature, "Temperature"}}) {
    SCOPED_TRACE(c.m_sQuantity);
    EXPECT_TRUE(c.m_plot.isVisibleTo(&page));
    // The count is written with English digit grouping whatever the system's locale, so 4320 steps
    // read "4,320" in the title.
    EXPECT_EQ(c.m_plot.GetTitle(), std::string("Observed vs. Reference ") + c.m_sQuantity + ": " +
                                       QLocale(QLocale::English).toString(qulonglong(c.m_line.m_iCount)).toStdString() +
                                       " concurrent time steps");
    ASSERT_EQ(c.m_plot.GetSeriesCount(), 2u);
    // Series 0 is not examined here; the line of best fit is series 1, and its label must give the
    // equation of the same regression.
    EXPECT_EQ(c.m_plot.GetSeriesLabel(1), "LLS best fit: " + c.m_line.GetEquationText(true, -1));
  }

  const aeolyx_engine_lib::testing::CScratchFolder folder;
  const std::string path = folder.File("adjusted.aeolyx");
  m_services.Prompts().AnswerSaveFile(path);
  QTest::mouseClick(&Control<QPushButton>(page, IDC_ICING_CREATE_ADJUSTED), Qt::LeftButton);
  // The reference is read before the next prompt is raised, because a list that grows may move its
  // entries.
  const auto& question = m_services.Prompts().GetQuestions().back();
  EXPECT_EQ(question.strTitle, "Save Adjusted Reference Dataset");
  EXPECT_EQ(question.strInitialPath, std::string(testing::kReferenceID) + "_Adjusted");
  EXPECT_EQ(question.strFilter, "Aeolyte Files (*.aeolyx)|*.aeolyx||");
  // The file is read back from disk instead of trusting the click. It holds the reference dataset
  // alone and under its own ID: the suffix "_Adjusted" is proposed for the file name, not given to
  // the dataset.
  const std::unique_ptr<CWorkbook> pRead = aeolyx_engine_lib::OpenWorkbookFile(
      path, aeolyx_engine_lib::MakeWorkbookFileHeader(aeolyx_engine_lib::GetUserPreferences().GetFileCreatorInfo()));
  ASSERT_NE(pRead, nullptr);
  EXPECT_EQ(pRead->GetDatasetIDs(false), std::vector<std::string>{testing::kReferenceID});
  EXPECT_EQ(m_workbook.GetDatasetIDs(false).size(), 2u) << "the open workbook does not change";

  // The folder "missing" does not exist in the scratch folder, so the file cannot be written
  // there. Both answers are registered before the click, the path for the save dialog and OK for
  // the box that reports the failure.
  m_services.Prompts().AnswerSaveFile(folder.File("missing/folder/adjusted.aeolyx"));
  m_services.Prompts().AnswerMessageBoxSaying("Aeolyte could not save the adjusted reference dataset",
                                              EPromptAnswer::Ok);
  QTest::mouseClick(&Control<QPushButton>(page, IDC_ICING_CREATE_ADJUSTED), Qt::LeftButton);
}

// What the page says when it cannot fit a line or has no reference.
TEST_F(DlgFlagIcingEventsTest, AdjustedPageMessages) {
  {
    // A reference speed without any value.
    CWorkbookChanger changer(m_workbook);
    // Replaces every speed value by the missing marker and keeps the length equal to the number of
    // time steps. This leaves no step at which both datasets have a speed, while the temperatures
    // are untouched. It is done before the window opens, so the page meets it at its first
    // showing.
    Frame(testing::kReferenceID).FindColumnByID("WS")->GetValuesForWriting(changer.WriteKey()).assign(
        static_cast<std::size_t>(Frame(testing::kReferenceID).GetNumberOfTimeSteps()), testing::kMissing);
  }
  auto pDialog = OpenOnPage(2);
  CPageFlagIcingEventsAdjustedReferenceData& page = pDialog->GetAdjustedPage();
  EXPECT_EQ(page.GetMessage(), "The observed and reference speed columns contain no concurrent valid data.");
  EXPECT_EQ(page.GetSeverity(), SEVERITY_ERROR);
  // Only the plot without a line is hidden. The temperature fit stands on its own and stays
  // visible, yet the adjusted copy needs both, so its button is disabled.
  EXPECT_FALSE(page.GetSpeedPlot().isVisibleTo(&page));
  EXPECT_TRUE(page.GetTemperaturePlot().isVisibleTo(&page));
  EXPECT_FALSE(Control<QPushButton>(page, IDC_ICING_CREATE_ADJUSTED).isEnabled());

  // The reference chosen as observed dataset.
  ChooseObservedDataset(*pDialog, testing::kReferenceID);
  // Leaving the page and coming back makes it run its checks again, which it does at each showing.
  pDialog->GetSheet().SetActivePage(0);
  pDialog->GetSheet().SetActivePage(2);
  // The dataset that served as the reference is now the observed one, so no reference is left.
  // This is a notice and not an error, but it hides the temperature plot as well.
  EXPECT_EQ(page.GetMessage(), "You need to specify a reference dataset.");
  EXPECT_EQ(page.GetSeverity(), SEVERITY_NOTICE);
  EXPECT_FALSE(Control<QPushButton>(page, IDC_ICING_CREATE_ADJUSTED).isEnabled());
  EXPECT_FALSE(page.GetTemperaturePlot().isVisibleTo(&page));
}

// Another observed dataset chosen before the observed page was ever shown:
// the runner takes that dataset's defaults, and the page opens on them.
TEST_F(DlgFlagIcingEventsTest, AnotherObservedDatasetBeforeTheObservedPageShows) {
  AddSmallDataset("Twin", {{"RH2m", 8}, {"T2m", 6}, {"Spd80mN", 3}}, {"Ice formation", "Ice presence"});
  auto pDialog = OpenOnPage(2);
  // The premise of the test: the observed page has not been loaded, so the new choice cannot be
  // handled by its controls and must reach the settings another way.
  ASSERT_FALSE(pDialog->GetObservedPage().IsLoaded());
  ChooseObservedDataset(*pDialog, "Twin");
  const CModSettingsFlagIcingEvents& settings = pDialog->GetHelper().m_settingsObserved;
  EXPECT_EQ(settings.m_idDataset, "Twin");
  EXPECT_EQ(settings.m_kTemperatureColumn, Frame("Twin").FindColumnByID("T2m")->GetTriKey());
  EXPECT_EQ(settings.m_sSessionTag, pDialog->GetSessionTag());
  // The detection must have run on Twin at once, without waiting for the observed page. Twin
  // starts with the first dataset, whose time context it was given, so the end, set by its twenty
  // steps, is the check that can tell the two apart.
  const aeolyx_engine_lib::CDateRange analysed = pDialog->GetHelper().m_comparison.m_observed.m_drAnalysed;
  const aeolyx_engine_lib::CDateRange twin = Frame("Twin").FindColumnByID("T2m")->GetDateRange();
  EXPECT_EQ(analysed.GetStart().m_tp, twin.GetStart().m_tp) << "detected on the new dataset";
  EXPECT_EQ(analysed.GetEnd().m_tp, twin.GetEnd().m_tp);
  // The page is shown for the first time here and must take over the settings already in force,
  // including the column chosen for Twin.
  pDialog->GetSheet().SetActivePage(0);
  EXPECT_EQ(Control<CComboBoxOfColumns>(pDialog->GetObservedPage(), IDC_ICING_TEMPERATURE).GetSelectedColumnKey(),
            settings.m_kTemperatureColumn);
  EXPECT_EQ(pDialog->GetObservedPage().GetMessage(), "") << "the defaults tick the speed column";
}

// Unticking the presence switch disables the presence flag and takes it
// out of the flag results.
TEST_F(DlgFlagIcingEventsTest, PresenceSwitchDisablesItsFlag) {
  auto pDialog = Open();
  CPageFlagIcingEventsObservedData& page = pDialog->GetObservedPage();
  auto& results = Control<CGridFormattedData>(page, IDC_ICING_FLAG_RESULTS_GRID);
  // Taken with both flags in use, as the base for the count after the click.
  const int columns = results.GetNumberOfColumns();
  EXPECT_TRUE(Control<CComboBoxOfFlags>(page, IDC_ICING_PRESENCE_FLAG).isEnabled());
  QTest::mouseClick(&Control<QCheckBox>(page, IDC_ICING_APPLY_PRESENCE), Qt::LeftButton);
  EXPECT_FALSE(pDialog->GetHelper().m_settingsObserved.m_bApplyIcePresenceFlag);
  EXPECT_FALSE(Control<CComboBoxOfFlags>(page, IDC_ICING_PRESENCE_FLAG).isEnabled());
  EXPECT_EQ(results.GetNumberOfColumns(), columns - 1);
  std::set<std::string> headings;
  for (int col = 0; col < results.GetNumberOfColumns(); ++col) {
    // Rows -2 and -1 are the grid's two heading rows. Texts of both are gathered, so the check
    // does not depend on which of them names the flag.
    for (const int row : {-2, -1}) {
      headings.insert(results.GetText(col, row).toStdString());
    }
  }
  EXPECT_TRUE(headings.count("Ice formation")) << "the headings name the flags";
  EXPECT_FALSE(headings.count("Ice presence"));
}

// The window reopens on the page that was active when it last closed.
TEST_F(DlgFlagIcingEventsTest, ReopensOnTheLastPage) {
  // Each page differs from the one stored before it, so a window that failed to store its page
  // would reopen on the former one. Ending with 0 shows that the first page is stored as well.
  for (const int nPage : {2, 1, 0}) {
    {
      // The inner block destroys the first window, so its page is stored before the second opens
      // and reads it.
      auto pDialog = Open();
      pDialog->GetSheet().SetActivePage(nPage);
    }
    auto pDialog = Open();
    EXPECT_EQ(pDialog->GetSheet().GetActiveIndex(), nPage);
  }
}

// Help at the bottom left, Cancel and OK at the bottom right, the Dataset
// row at the top, the pages between them, at two sizes; below the pages'
// least size they keep it and scroll inside the window.
TEST_F(DlgFlagIcingEventsTest, ThePagesAndButtonsFollowTheWindowsSize) {
  auto pDialog = Open();
  pDialog->show();
  const QSize pages = pDialog->GetSheet().minimumSizeHint();
  const QSize least = pDialog->size();
  // A control's own geometry is relative to its parent. Mapping its corner to the window puts
  // controls with different parents into one set of coordinates, so that their places can be
  // compared.
  const auto at = [&pDialog](const QWidget& widget) {
    return QRect(widget.mapTo(pDialog.get(), QPoint(0, 0)), widget.size());
  };
  for (const QSize size : {least, least + QSize(300, 200)}) {
    SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
    pDialog->resize(size);
    // A resize can leave layout work waiting in the event queue, so it is delivered before any
    // position is read.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(pDialog->size(), size);
    const QRect help = at(Control<QPushButton>(*pDialog, IDHELP));
    const QRect ok = at(Control<QPushButton>(*pDialog, IDOK));
    const QRect cancel = at(Control<QPushButton>(*pDialog, IDCANCEL));
    const QRect combo = at(Control<QWidget>(*pDialog, IDC_REVISE_DATASET_COMBO));
    const QRect label = at(Control<QWidget>(*pDialog, IDC_REVISE_DATASET_LABEL));
    // Two parents up from the sheet is the area in which the pages are seen. The sheet itself will
    // not do for this, since it may be larger than that area when the pages scroll.
    const QRect pagesArea = at(*pDialog->GetSheet().parentWidget()->parentWidget());
    EXPECT_LT(help.left(), 20);
    EXPECT_GT(help.bottom(), size.height() - 20);
    EXPECT_GE(help.width(), Control<QPushButton>(*pDialog, IDHELP).sizeHint().width()) << "Help not cut";
    EXPECT_EQ(ok.top(), help.top());
    EXPECT_EQ(cancel.top(), help.top());
    EXPECT_GT(ok.right(), size.width() - 20);
    EXPECT_LT(cancel.right(), ok.left());
    EXPECT_LT(label.left(), 20);
    EXPECT_GE(label.width(), Control<QWidget>(*pDialog, IDC_REVISE_DATASET_LABEL).sizeHint().width());
    EXPECT_GT(combo.left(), label.right());
    EXPECT_GT(pagesArea.top(), combo.bottom());
    EXPECT_LT(pagesArea.bottom(), help.top());
    EXPECT_GT(pagesArea.width(), size.width() * 9 / 10);
    EXPECT_GE(pDialog->GetSheet().width(), pages.width());
  }
  // The window's own minimum would stop the resize, so it is lifted first. At half the size the
  // pages ask for, the sheet must still have its full width and height.
  pDialog->setMinimumSize(0, 0);
  pDialog->resize(pages / 2);
  QCoreApplication::sendPostedEvents();
  EXPECT_GE(pDialog->GetSheet().width(), pages.width()) << "the pages scroll rather than shrink";
  EXPECT_GE(pDialog->GetSheet().height(), pages.height());
}

// The adjusted page's plots share the page right of its column: from 3
// right of the column's title to 2 short of the right edge, 2 in from the
// top and the bottom, the speed above the temperature, at any size.
TEST_F(DlgFlagIcingEventsTest, TheAdjustedPagesPlotsShareTheRestOfThePage) {
  auto pDialog = OpenOnPage(2);
  CPageFlagIcingEventsAdjustedReferenceData& page = pDialog->GetAdjustedPage();
  ASSERT_EQ(pDialog->GetSheet().GetActivePage(), &page);
  const QSize least = pDialog->size();
  for (const QSize size : {least, least + QSize(260, 180)}) {
    SCOPED_TRACE(std::to_string(size.width()));
    pDialog->resize(size);
    QCoreApplication::sendPostedEvents();
    const QRect title = Control<QWidget>(page, 5180).geometry();
    const QRect speed = page.GetSpeedPlot().geometry();
    const QRect temperature = page.GetTemperaturePlot().geometry();
    EXPECT_TRUE(page.GetSpeedPlot().isVisibleTo(&page));
    // QRect's right() is the last pixel inside, one less than left plus width, hence the + 1 here
    // and below. A title 100 wide that starts at 10 has right() 109, so the plot starts at 113.
    EXPECT_EQ(speed.left(), title.right() + 1 + 3);
    EXPECT_EQ(speed.top(), 2);
    EXPECT_EQ(speed.right() + 1, page.width() - 2);
    EXPECT_EQ(temperature.left(), speed.left());
    EXPECT_EQ(temperature.width(), speed.width());
    EXPECT_EQ(temperature.top(), speed.bottom() + 1);
    // Equal rows: an odd pixel left over stays below the lower one.
    EXPECT_EQ(temperature.height(), speed.height());
    // What is left under the lower plot is 0 or 1 pixel. For a page 401 high, 397 remain between
    // the margins, each plot gets 198, the lower one ends at 398, and 1 pixel is over before the
    // margin at 399.
    EXPECT_GE(page.height() - 2 - (temperature.bottom() + 1), 0);
    EXPECT_LE(page.height() - 2 - (temperature.bottom() + 1), 1);
  }
}

// Each showing of the adjusted page checks the reference page's latest
// choices.
TEST_F(DlgFlagIcingEventsTest, AdjustedPageFollowsTheReferencePage) {
  auto pDialog = OpenOnPage(2);
  CPageFlagIcingEventsAdjustedReferenceData& adjusted = pDialog->GetAdjustedPage();
  EXPECT_EQ(adjusted.GetSeverity(), SEVERITY_NONE) << adjusted.GetMessage();
  pDialog->GetSheet().SetActivePage(1);
  auto& columns = Control<CCheckboxListOfColumns>(pDialog->GetReferencePage(), IDC_ICING_COLUMNS);
  for (int n = 0; n < columns.count(); ++n) {
    columns.SetCheck(n, Qt::Unchecked);
  }
  // Makes sure the unticking reached the settings before the adjusted page is shown again, since
  // that page reads the settings and not the reference page's list.
  ASSERT_TRUE(pDialog->GetHelper().m_settingsReference.m_akColumnsToFlag.empty());
  pDialog->GetSheet().SetActivePage(2);
  // The adjusted page words the check in its own way, naming the reference, and gives it as a
  // notice, where the reference page reports its own as an error. The button is barred all the
  // same.
  EXPECT_EQ(adjusted.GetMessage(), "You must choose at least one reference data column to flag.");
  EXPECT_EQ(adjusted.GetSeverity(), SEVERITY_NOTICE);
  EXPECT_FALSE(Control<QPushButton>(adjusted, IDC_ICING_CREATE_ADJUSTED).isEnabled());
}

}  // namespace
}  // namespace ui
