/*
 * Tests the filter settings panel against workbooks built in memory: masts are added, an SPanel is
 * made on the workbook, and its host records a pointer to the criteria for the notices the panel
 * sends. The tests work the panel from two sides, through its controls as a user does and through
 * SetDatasetID, SetFilterCriteria and UpdateData as a window holding it does, then compare what
 * the controls show with what Criteria() holds. UpdateData(false) carries the criteria into the
 * controls and UpdateData(true) reads them back. Workbook changes are made directly on the data,
 * so WMU_DATASET_LIST_CHANGED has to follow before the panel can be expected to match. The
 * workbook is declared before the panel in the tests, so it outlives the panel that refers to it.
 */
#include "widgets/panes/subdlg_filter_settings.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimeZone>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/export/export_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/panes/filter_settings_test_helpers.h"
#include "widgets/utilities/text_fitted_rows.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::testing::T;
using testing::Choose;
using testing::SPanel;
using testing::Toggle;
using testing::Type;

// The boxes of the groups checked without any call to ShowOptionGroup. The weekday and concurrency
// boxes are left out because tests that need those groups show them first.
constexpr int kCheckBoxes[] = {IDC_FILTER_FLAG_CHECK, IDC_FILTER_DATE_CHECK, IDC_FILTER_MONTH_TIME_CHECK,
                               IDC_FILTER_SECTOR_CHECK, IDC_FILTER_DATA_CHECK};

// Gives the day alone, without the time of day. For the end picker this is the last day included,
// one day before the exclusive end of the matching CDateRange.
QDate PickerDate(const SPanel& panel, int nID) { return panel.Control<CAeolyxDateCtrl>(nID).date(); }

TEST(FilterSettingsPanel, DisabledWithoutActiveDatasetsAndEnabledWhenOneComes) {
  CWorkbook workbook;
  // The dataset is switched off before the panel exists, so the panel's very first fill already
  // finds no active data.
  testing::AddMast(workbook, "m", "2016-03-01T00:00:00", testing::kMastSteps).m_bActive = false;
  SPanel panel(workbook);
  for (const int nID : kCheckBoxes) {
    EXPECT_FALSE(panel.Control<QCheckBox>(nID).isEnabled()) << nID;
  }
  EXPECT_FALSE(panel.Control<QWidget>(IDC_FILTER_CAPTION).isEnabled());
  // With no data to take a period from, the pickers hold fixed placeholder days, two consecutive
  // ones, instead of being empty.
  EXPECT_EQ(PickerDate(panel, IDC_FILTER_DATE_START), QDate(2000, 1, 1));
  EXPECT_EQ(PickerDate(panel, IDC_FILTER_DATE_END), QDate(2000, 1, 2));

  // Setting the member only changes the workbook; the message on the next line is what makes the
  // panel look at it again.
  workbook.GetDataset("m")->m_bActive = true;
  platform::SendWindowMessage(&*panel, platform::WMU_DATASET_LIST_CHANGED);
  for (const int nID : kCheckBoxes) {
    EXPECT_TRUE(panel.Control<QCheckBox>(nID).isEnabled()) << nID;
  }
  EXPECT_FALSE(panel.Control<QWidget>(IDC_FILTER_DATE_ENTRY).isEnabled()) << "until Date range is checked";
  EXPECT_EQ(PickerDate(panel, IDC_FILTER_DATE_START), QDate(2016, 3, 1));
  // The mast's data runs from 2016-03-01 up to, but not including, 2017-03-01, so the last day
  // shown is 2017-02-28.
  EXPECT_EQ(PickerDate(panel, IDC_FILTER_DATE_END), QDate(2017, 2, 28));
  const auto& start = panel.Control<CAeolyxDateCtrl>(IDC_FILTER_DATE_START);
  // The limits are compared as UTC times, since a local time zone could shift midnight to another
  // day. Unlike the day shown, the upper limit is the exclusive end itself, 2017-03-01 00:00.
  EXPECT_EQ(start.GetMinimumDate(), QDateTime(QDate(2016, 3, 1), QTime(0, 0), QTimeZone::utc()));
  EXPECT_EQ(start.GetMaximumDate(), QDateTime(QDate(2017, 3, 1), QTime(0, 0), QTimeZone::utc()));

  // The last active dataset gone: the placeholder dates again.
  workbook.GetDataset("m")->m_bActive = false;
  platform::SendWindowMessage(&*panel, platform::WMU_DATASET_LIST_CHANGED);
  EXPECT_FALSE(panel.Control<QCheckBox>(IDC_FILTER_DATA_CHECK).isEnabled());
  EXPECT_EQ(PickerDate(panel, IDC_FILTER_DATE_START), QDate(2000, 1, 1));
  EXPECT_EQ(PickerDate(panel, IDC_FILTER_DATE_END), QDate(2000, 1, 2));
}

// A date range chosen by the user must not survive, hidden, in the criteria once no active dataset
// is left. Otherwise a dataset switched on later would be filtered by a period that the unticked
// box denies.
TEST(FilterSettingsPanel, ADateRangeInForceGoesWithTheLastActiveDataset) {
  CWorkbook workbook;
  auto& mast = testing::AddMast(workbook, "m", "2016-03-01T00:00:00", testing::kMastSteps);
  SPanel panel(workbook);
  // Held by reference over all the refreshes below, so the checks read the panel's live criterion
  // and not a copy taken before the change.
  const auto& time = panel.Criteria().GetTimeCriterion();
  auto& box = panel.Control<QCheckBox>(IDC_FILTER_DATE_CHECK);
  // A specific range, then a single year.
  for (const std::int64_t entry : {0, 1}) {
    SCOPED_TRACE(entry);
    // The box is unticked at the start of both passes if the panel behaves. The test for it keeps
    // a failed first pass, where the box stayed ticked, from being toggled off here and confusing
    // the second.
    if (!box.isChecked()) {
      Toggle(box);
    }
    ASSERT_TRUE(Choose(panel.Control<CComboBoxOfIntegers>(IDC_FILTER_DATE_ENTRY), entry));
    panel.Control<CAeolyxDateCtrl>(IDC_FILTER_DATE_START)
        .setDateTime(QDateTime(QDate(2016, 5, 1), QTime(12, 0), QTimeZone::utc()));
    // Guards the last check of the loop: if the range still equalled the whole data period here,
    // finding the whole period afterwards would prove nothing.
    ASSERT_NE(time.m_dateRangeFilter.m_customRange, mast.m_pDataFrame->GetDateRange());

    // Off and on again with a refresh after each step. The reset has to happen at the first
    // refresh, when no dataset is active; the second one only brings the data's period back into
    // the panel.
    mast.m_bActive = false;
    platform::SendWindowMessage(&*panel, platform::WMU_DATASET_LIST_CHANGED);
    mast.m_bActive = true;
    platform::SendWindowMessage(&*panel, platform::WMU_DATASET_LIST_CHANGED);
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(time.m_dateRangeFilter.m_iDateMode, 0) << "the criteria say what the panel shows";
    EXPECT_TRUE(time.m_yearMonths.m_aMonths.empty());
    EXPECT_EQ(time.m_dateRangeFilter.m_customRange, mast.m_pDataFrame->GetDateRange());
  }
}

// One user action must lead to exactly one notice. Two would make the host do its work twice, and
// none would leave it with results of the old filter.
TEST(FilterSettingsPanel, EveryEditSendsOneNoticeWithTheSameCriteria) {
  CWorkbook workbook;
  testing::AddMast(workbook, "m", "2016-03-01T00:00:00", testing::kMastSteps);
  SPanel panel(workbook);
  panel->ShowOptionGroup(CSubdlgFilterSettings::DAY_OF_WEEK_GROUP, true);
  // The flag has to be set before FillScopeCombo runs, because the fill decides which entries the
  // list gets. The scope edit below needs the "within each dataset" entry to move to.
  panel->m_bOfferWithinDataset = true;
  panel->FillScopeCombo();
  panel->ShowOptionGroup(CSubdlgFilterSettings::CONCURRENCY_GROUP, true);
  // Seven boxes toggled, seven notices expected. This also prepares the edits that follow, since a
  // control such as the date entry stays disabled until its box is ticked.
  for (const int nID :
       {IDC_FILTER_FLAG_CHECK, IDC_FILTER_DATE_CHECK, IDC_FILTER_MONTH_TIME_CHECK, IDC_FILTER_WEEKDAY_CHECK,
        IDC_FILTER_SECTOR_CHECK, IDC_FILTER_DATA_CHECK, IDC_FILTER_CONCURRENCY_CHECK}) {
    Toggle(panel.Control<QCheckBox>(nID));
  }
  ASSERT_EQ(panel.m_host.m_apCriteria.size(), 7u);
  const auto combo = [&panel](int nID) -> CComboBoxOfIntegers& { return panel.Control<CComboBoxOfIntegers>(nID); };
  // Run in this order on one panel, so each edit starts from the state the earlier ones left. The
  // arrow keys are chosen so that the selection really moves: at the end of its list a combo box
  // ignores the key, changes nothing and so sends nothing. That is why the end time and the scope
  // go up while the others go down.
  const std::pair<const char*, std::function<void()>> edits[] = {
      {"flag item", [&] { panel.Control<QListWidget>(IDC_FILTER_FLAG_LIST).item(0)->setCheckState(Qt::Unchecked); }},
      {"start picker",
       [&] {
         panel.Control<CAeolyxDateCtrl>(IDC_FILTER_DATE_START)
             .setDateTime(QDateTime(QDate(2016, 4, 1), QTime(12, 0), QTimeZone::utc()));
       }},
      {"date entry", [&] { QTest::keyClick(&combo(IDC_FILTER_DATE_ENTRY), Qt::Key_Down); }},
      {"start month", [&] { QTest::keyClick(&combo(IDC_FILTER_START_MONTH), Qt::Key_Down); }},
      {"end time", [&] { QTest::keyClick(&combo(IDC_FILTER_END_TIME), Qt::Key_Up); }},
      {"weekday", [&] { QTest::keyClick(&combo(IDC_FILTER_WEEKDAY), Qt::Key_Down); }},
      {"sector count", [&] { QTest::keyClick(&combo(IDC_FILTER_SECTOR_COUNT), Qt::Key_Down); }},
      {"sector", [&] { QTest::keyClick(&combo(IDC_FILTER_SECTOR), Qt::Key_Down); }},
      {"data column", [&] { QTest::keyClick(&combo(IDC_FILTER_DATA_COLUMN), Qt::Key_Down); }},
      {"min edit", [&] { Type(panel.Control<QLineEdit>(IDC_FILTER_MIN_EDIT), "3"); }},
      {"max box", [&] { Toggle(panel.Control<QCheckBox>(IDC_FILTER_MAX_CHECK)); }},
      {"scope", [&] { QTest::keyClick(&combo(IDC_FILTER_CONCURRENCY_SCOPE), Qt::Key_Up); }},
  };
  for (const auto& [name, edit] : edits) {
    // Counted anew for each edit, so that a missing or doubled notice is reported under the name
    // of the edit that caused it and does not spoil the counts after it.
    const std::size_t before = panel.m_host.m_apCriteria.size();
    edit();
    EXPECT_EQ(panel.m_host.m_apCriteria.size(), before + 1) << name;
  }
  // The host is handed the panel's own criteria object, at one address throughout, and not a copy.
  // A host that needs an earlier state has to copy it itself.
  for (const auto* pCriteria : panel.m_host.m_apCriteria) {
    EXPECT_EQ(pCriteria, &panel.Criteria());
  }
  EXPECT_EQ(panel.Criteria().m_concurrency.m_iMode, 1) << "within each dataset comes before across datasets";

  // Refills and loads from code are no edits.
  const std::size_t before = panel.m_host.m_apCriteria.size();
  platform::SendWindowMessage(&*panel, platform::WMU_DATASET_LIST_CHANGED);
  panel->SetFilterCriteria(panel.Criteria());
  panel->SetDatasetID("m");
  // Lets the event loop run for a moment, so that a notice that was queued or delayed by a timer
  // would arrive before the count is taken.
  QTest::qWait(10);
  EXPECT_EQ(panel.m_host.m_apCriteria.size(), before);
}

// An empty set of selected flags is ambiguous: it can mean that nothing was chosen yet or that the
// user unticked every row. A refresh must treat it as the user's choice and not tick the rows
// again.
TEST(FilterSettingsPanel, ARefreshKeepsTheFlagsTheFilterTakesIn) {
  CWorkbook workbook;
  testing::AddMast(workbook, "m", "2016-03-01T00:00:00", testing::kMastSteps);
  SPanel panel(workbook);
  ASSERT_TRUE(panel.Control<QCheckBox>(IDC_FILTER_FLAG_CHECK).isChecked()) << "the workbook's flags apply";
  auto& flags = panel.Control<CCheckboxListOfFlags>(IDC_FILTER_FLAG_LIST);
  ASSERT_EQ(flags.count(), 1) << "the unflagged data alone";
  flags.item(0)->setCheckState(Qt::Unchecked);
  EXPECT_TRUE(panel.Criteria().m_flagCriterion.m_setSelectedFlagIDs.empty());
  platform::SendWindowMessage(&*panel, platform::WMU_DATASET_LIST_CHANGED);
  EXPECT_EQ(flags.GetCheck(0), 0) << "the filter's choice, not the list's default";
  // An edit in a different group makes the panel send its criteria again. Had the refresh ticked
  // the flag row behind the user's back, the flag would slip into the criteria at this point.
  Toggle(panel.Control<QCheckBox>(IDC_FILTER_MONTH_TIME_CHECK));
  EXPECT_TRUE(panel.Criteria().m_flagCriterion.m_bApply);
  EXPECT_TRUE(panel.Criteria().m_flagCriterion.m_setSelectedFlagIDs.empty()) << "the next edit keeps it";
  // The unticked row is recorded as excluded by name, which is what tells a deliberate empty
  // choice from no choice at all.
  EXPECT_EQ(panel.Criteria().m_flagCriterion.m_setExcludedFlagIDs,
            (std::set<std::string>{CCheckboxListOfFlags::kUnflaggedData}));
}

// Escape is the key on which a QDialog rejects and hides itself; inside a pane that would leave an
// empty area with no way to bring the controls back.
TEST(FilterSettingsPanel, EscapeLeavesThePanelOpen) {
  CWorkbook workbook;
  testing::AddMast(workbook, "m", "2016-03-01T00:00:00", testing::kMastSteps);
  SPanel panel(workbook);
  QTest::keyClick(&*panel, Qt::Key_Escape);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->GetPaneTitle(), "Filter Settings");
}

TEST(FilterSettingsPanel, HiddenGroupsMoveTheLaterOnesUp) {
  CWorkbook workbook;
  testing::AddMast(workbook, "m", "2016-03-01T00:00:00", testing::kMastSteps);
  SPanel panel(workbook);
  // Controls from the rows below the flag group, in a fixed order, so that positions taken before
  // and after a change can be compared index by index. The first one is the date range box, which
  // the centring check below relies on.
  const int laterControls[] = {IDC_FILTER_DATE_CHECK, IDC_FILTER_DATE_START,       IDC_FILTER_START_MONTH,
                               IDC_FILTER_SECTOR,     IDC_FILTER_DIRECTION_COLUMN, IDC_FILTER_MIN_EDIT};
  const auto tops = [&] {
    std::vector<int> y;
    for (const int nID : laterControls) {
      y.push_back(panel.Control<QWidget>(nID).y());
    }
    return y;
  };
  const std::vector<int> before = tops();
  // Starts as a null rectangle, which a union ignores, and grows to the box that encloses the
  // three flag controls.
  QRect flagGroup;
  for (const int nID : {IDC_FILTER_FLAG_CHECK, IDC_FILTER_FLAG_INCLUDE, IDC_FILTER_FLAG_LIST}) {
    flagGroup |= panel.Control<QWidget>(nID).geometry();
  }
  // QRect::bottom() is the last row inside the rectangle (top + height - 1), so + 1 gives the
  // first free row. The flags start right there, with no gap after the caption.
  EXPECT_EQ(flagGroup.top(), panel.Control<QWidget>(IDC_FILTER_CAPTION).geometry().bottom() + 1);
  // The vertical offset is half the height difference of list and box: with a list of 24 pixels
  // and a box of 18, the box would sit (24 - 18) / 2 = 3 pixels below the top of its row.
  EXPECT_EQ(before[0], flagGroup.bottom() + 1 + 5 +
                           (panel.Control<QWidget>(IDC_FILTER_DATE_ENTRY).height() -
                            panel.Control<QWidget>(IDC_FILTER_DATE_CHECK).height()) /
                               2)
      << "the date range box is centred on its list, 5 pixels below the flags";

  panel->ShowOptionGroup(CSubdlgFilterSettings::FLAG_GROUP, false);
  panel->ArrangeControls();
  panel->UpdateControlStates();
  const std::vector<int> after = tops();
  // Every later control moves by the same amount, the height of the flag group plus the 5 pixel
  // gap that followed it. Moving by the height alone would leave a double gap.
  for (std::size_t n = 0; n < after.size(); ++n) {
    EXPECT_EQ(before[n] - after[n], flagGroup.height() + 5) << laterControls[n];
  }
  EXPECT_FALSE(panel.Control<QWidget>(IDC_FILTER_FLAG_LIST).isVisibleTo(&*panel));

  // The month/time group hidden too: the sectors move up by its row as well.
  const int sectorBefore = panel.Control<QWidget>(IDC_FILTER_SECTOR).y();
  const int monthRow = panel.Control<QWidget>(IDC_FILTER_START_MONTH).height();
  panel->ShowOptionGroup(CSubdlgFilterSettings::MONTH_TIME_GROUP, false);
  panel->ArrangeControls();
  EXPECT_EQ(sectorBefore - panel.Control<QWidget>(IDC_FILTER_SECTOR).y(), monthRow + 5);
  EXPECT_FALSE(panel.Control<QWidget>(IDC_FILTER_END_TIME).isVisibleTo(&*panel));
  EXPECT_FALSE(panel.Control<QWidget>(IDC_FILTER_WEEKDAY).isVisibleTo(&*panel)) << "hidden by default";
}

TEST(FilterSettingsPanel, TheSameDatasetIDTwiceDoesNothing) {
  CWorkbook workbook;
  testing::AddMast(workbook, "m", "2016-03-01T00:00:00", testing::kMastSteps);
  // 144 steps a day are steps of ten minutes, so 30 * 144 = 4320 steps cover June 2016 and end at
  // 2016-07-01 00:00.
  testing::AddMast(workbook, "n", "2016-06-01T00:00:00", 30 * 144);
  SPanel panel(workbook);
  const auto customRange = [&panel] { return panel.Criteria().GetTimeCriterion().m_dateRangeFilter.m_customRange; };
  panel->SetDatasetID("n");
  EXPECT_EQ(customRange(), CDateRange(T("2016-06-01T00:00:00"), T("2016-07-01T00:00:00")))
      << "the host's dataset's period while no date range is chosen";
  EXPECT_EQ(PickerDate(panel, IDC_FILTER_DATE_START), QDate(2016, 6, 1));
  const CDateRange other(T("2016-06-05T00:00:00"), T("2016-06-06T00:00:00"));
  // Changes the criteria directly, without the controls. If the repeated ID below were handled as
  // a new one, this range would be overwritten by the whole of June.
  panel->GetFilterCriteria()->GetTimeCriterionForChange().m_dateRangeFilter.SetDateRange(other);
  panel->SetDatasetID("n");
  EXPECT_EQ(customRange(), other);
  // A different ID does take effect: with no date range chosen, the range set above gives way to
  // the period of the new dataset.
  panel->SetDatasetID("m");
  EXPECT_EQ(customRange(), workbook.GetDataset("m")->m_pDataFrame->GetDateRange());
}

// The sensor lists show the host's dataset, not the workbook's first: a
// group ticked at its default filters the data the host analyses. A
// criterion in force keeps its column when the host moves on.
TEST(FilterSettingsPanel, TheSensorListsFollowTheHostsDatasetUntilTheirCriterionIsInForce) {
  CWorkbook workbook;
  testing::AddMast(workbook, "m", "2016-03-01T00:00:00", testing::kMastSteps);
  testing::AddMast(workbook, "n", "2019-06-01T00:00:00", 30 * 144);
  testing::AddMast(workbook, "o", "2020-01-01T00:00:00", 30 * 144);
  SPanel panel(workbook);
  // These references are used through all the refreshes below, which refill the lists but keep the
  // controls themselves.
  auto& dataDataset = panel.Control<CComboBoxOfDatasets>(IDC_FILTER_DATA_DATASET);
  auto& directionDataset = panel.Control<CComboBoxOfDatasets>(IDC_FILTER_DIRECTION_DATASET);
  auto& dataColumn = panel.Control<CComboBoxOfColumns>(IDC_FILTER_DATA_COLUMN);
  auto& directionColumn = panel.Control<CComboBoxOfColumns>(IDC_FILTER_DIRECTION_COLUMN);
  // Takes the two datasets separately because the data list and the direction list follow the host
  // independently: one can be held by its criterion while the other moves on.
  const auto expectShown = [&](const char* szData, const char* szDirection) {
    EXPECT_EQ(dataDataset.GetSelectedDatasetID(), szData);
    EXPECT_EQ(dataColumn.GetSelectedColumnKey().m_sDatasetID, szData);
    EXPECT_EQ(directionDataset.GetSelectedDatasetID(), szDirection);
    EXPECT_EQ(directionColumn.GetSelectedColumnKey().m_sDatasetID, szDirection);
    EXPECT_EQ(directionColumn.GetSelectedColumnKey().m_sColumnID, "d78");
  };
  // Reads the first criterion, so there must be one; the checks of the size with ASSERT come
  // before the calls for that reason.
  const auto filteredColumn = [&panel] {
    const aeolyx_engine_lib::TriKey& key = panel.Criteria().m_aDataCriteria.front().m_kColumn;
    return key.m_sDatasetID + "/" + key.m_sColumnID;
  };
  panel->SetDatasetID("n");
  expectShown("n", "n");
  EXPECT_EQ(panel.Control<QLabel>(IDC_FILTER_MIN_UNITS).text(), QStringLiteral("m/s"));

  Toggle(panel.Control<QCheckBox>(IDC_FILTER_DATA_CHECK));
  ASSERT_EQ(panel.Criteria().m_aDataCriteria.size(), 1u);
  EXPECT_EQ(filteredColumn(), "n/s80");

  // The criterion in force stays, through the host's move and a refresh.
  panel->SetDatasetID("o");
  workbook.GetDataset("m")->m_bActive = false;
  platform::SendWindowMessage(&*panel, platform::WMU_DATASET_LIST_CHANGED);
  expectShown("n", "o");
  ASSERT_EQ(panel.Criteria().m_aDataCriteria.size(), 1u);
  EXPECT_EQ(filteredColumn(), "n/s80");

  // Unticked, the list goes with the host again.
  Toggle(panel.Control<QCheckBox>(IDC_FILTER_DATA_CHECK));
  EXPECT_TRUE(panel.Criteria().m_aDataCriteria.empty());
  // The data list already stood at "n", so this step alone does not show that it follows again;
  // the move to "o" after it does.
  panel->SetDatasetID("n");
  expectShown("n", "n");
  panel->SetDatasetID("o");
  expectShown("o", "o");
}

// A condition names its column by dataset and column: shown and taken
// back, a value or sector condition stays on the other dataset's column
// of the host's name, also when that dataset is left out of the active
// ones (the lists then hold a column of its label of another dataset).
TEST(FilterSettingsPanel, AConditionKeepsTheColumnOfItsOwnDataset) {
  CWorkbook workbook;
  // The three masts are made alike, with the same columns s80 and d78. A column matched by its
  // name or label only would therefore be found in the wrong dataset, and only the dataset part of
  // the key tells them apart.
  testing::AddMast(workbook, "m", "2016-03-01T00:00:00", testing::kMastSteps);
  testing::AddMast(workbook, "n", "2016-03-01T00:00:00", testing::kMastSteps);
  testing::AddMast(workbook, "o", "2016-03-01T00:00:00", testing::kMastSteps);
  SPanel panel(workbook);
  panel->SetDatasetID("o");
  // Starts from a copy of the panel's own criteria, so that the two conditions are the only
  // difference when it is set again.
  aeolyx_engine_lib::CFilterCriteria criteria(*panel->GetFilterCriteria());
  criteria.AddDataCriterionAtLeast(aeolyx_engine_lib::TriKey("n", "", "s80"), 2.0f);
  criteria.AddDirectionSector(1, 4, aeolyx_engine_lib::TriKey("n", "", "d78"));
  panel->SetFilterCriteria(criteria);
  const auto filteredColumn = [&panel] {
    const aeolyx_engine_lib::TriKey& key = panel.Criteria().m_aDataCriteria.front().m_kColumn;
    const aeolyx_engine_lib::TriKey& vane = panel.Criteria().m_sectorCriteria.m_aSectors.front().m_kDirectionColumn;
    return key.m_sDatasetID + "/" + key.m_sColumnID + " " + vane.m_sDatasetID + "/" + vane.m_sColumnID;
  };
  for (const bool bActive : {true, false}) {
    SCOPED_TRACE(bActive ? "active" : "left out");
    workbook.GetDataset("n")->m_bActive = bActive;
    platform::SendWindowMessage(&*panel, platform::WMU_DATASET_LIST_CHANGED);
    // Shown and then read back without any user action between. The pair must leave the criteria
    // as they were, even when the lists have no entry for dataset "n".
    panel->UpdateData(false);
    panel->UpdateData(true);
    ASSERT_EQ(panel.Criteria().m_aDataCriteria.size(), 1u);
    ASSERT_EQ(panel.Criteria().m_sectorCriteria.m_aSectors.size(), 1u);
    EXPECT_EQ(filteredColumn(), "n/s80 n/d78");
  }
}

// A period of no day of the data, which the pickers (limited to the data)
// cannot show, reads back as a period of no time, however often the panel
// is read, as a window reads it before each computation: the first day
// the pickers fall back to would let that day's steps through. Once the
// user edits the dates, the panel reads them.
TEST(FilterSettingsPanel, APeriodOfNoRecordReadsAsNoTimeUntilTheDatesAreEdited) {
  CWorkbook workbook;
  testing::AddMast(workbook, "m", "2016-03-01T00:00:00", testing::kMastSteps);
  SPanel panel(workbook);
  panel->SetDatasetID("m");
  const CDateRange nineties(T("1990-01-01T00:00:00"), T("1991-01-01T00:00:00"));
  aeolyx_engine_lib::CFilterCriteria criteria(*panel->GetFilterCriteria());
  criteria.GetTimeCriterionForChange().RestrictToDateRange(nineties);
  panel->SetFilterCriteria(criteria);
  panel->UpdateData(false);
  EXPECT_EQ(PickerDate(panel, IDC_FILTER_DATE_START), QDate(2016, 3, 1)) << "the pickers' first day";
  // Repeated because an error could build up: a first read might still return the empty period,
  // while the following show and read would take the pickers' fallback day for the user's choice.
  for (int i = 0; i < 3; ++i) {
    panel->UpdateData(true);
    const CDateRange& read = panel.Criteria().GetTimeCriterion().m_dateRangeFilter.m_customRange;
    // The start is a real time while the range as a whole is not valid. This tells an empty
    // period, which lets nothing through, from a range that was never set.
    EXPECT_TRUE(read.GetStart().IsValid());
    EXPECT_FALSE(read.IsValid()) << "no time";
    panel->UpdateData(false);
  }
  // A single edit is enough to make both pickers count. The start, until now a mere fallback, is
  // read as 2016-03-01, and the end day 2016-03-03 is included, so the range ends at 2016-03-04
  // 00:00.
  panel.Control<CAeolyxDateCtrl>(IDC_FILTER_DATE_END).setDate(QDate(2016, 3, 3));
  panel->UpdateData(true);
  EXPECT_EQ(panel.Criteria().GetTimeCriterion().m_dateRangeFilter.m_customRange,
            CDateRange(T("2016-03-01T00:00:00"), T("2016-03-04T00:00:00")));
}

// A refresh of an unchanged workbook refills no list (the flag list
// neither) and moves no control;
// one that brings a longer name refills the list and lays the panel out
// again, so that the list is as wide as the name needs.
TEST(FilterSettingsPanel, ARefreshRefillsAndArrangesOnlyWhatChanged) {
  struct SCase {
    const char* m_szName;
    int m_nListID;
    std::function<void(CWorkbook&)> m_change;
  };
  const std::vector<SCase> cases{
      {"a dataset with a long name", IDC_FILTER_DATA_DATASET,
       [](CWorkbook& workbook) {
         testing::AddMast(workbook, "a dataset named at far greater length", "2016-03-01T00:00:00",
                          testing::kMastSteps);
       }},
      {"a vane with a long name", IDC_FILTER_DIRECTION_COLUMN, [](CWorkbook& workbook) {
         aeolyx_engine_lib::testing::AddColumn(*workbook.GetDataset("m")->m_pDataFrame,
                                               "a vane with a far longer identifier",
                                               aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::WD), 1,
                                               60.0f);
       }}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szName);
    CWorkbook workbook;
    testing::AddMast(workbook, "m", "2016-03-01T00:00:00", testing::kMastSteps);
    SPanel panel(workbook);
    // Counts rows inserted into or removed from any list. A refill with the same texts counts as
    // well, although it would look the same on screen; it could lose the selection or the scroll
    // position.
    int nListChanges = 0;
    std::vector<QAbstractItemModel*> lists{panel.Control<QListWidget>(IDC_FILTER_FLAG_LIST).model()};
    for (QComboBox* pCombo : panel->findChildren<QComboBox*>()) {
      lists.push_back(pCombo->model());
    }
    for (QAbstractItemModel* pModel : lists) {
      for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        // The panel is the context object, so the connections end with it.
        QObject::connect(pModel, signal, &*panel, [&nListChanges] { ++nListChanges; });
      }
    }
    // Rectangles of all child widgets in the order findChildren returns them. As the panel keeps
    // its children, equal vectors mean that no control was moved or resized.
    const auto geometries = [&panel] {
      std::vector<QRect> rects;
      for (const QWidget* pControl : panel->findChildren<QWidget*>()) {
        rects.push_back(pControl->geometry());
      }
      return rects;
    };
    const std::vector<QRect> before = geometries();
    // A refresh with nothing changed since the panel was made, as the reference for the real
    // change below.
    platform::SendWindowMessage(&*panel, platform::WMU_DATASET_LIST_CHANGED);
    EXPECT_EQ(nListChanges, 0);
    EXPECT_EQ(geometries(), before);

    c.m_change(workbook);
    platform::SendWindowMessage(&*panel, platform::WMU_DATASET_LIST_CHANGED);
    EXPECT_GT(nListChanges, 0);
    const QComboBox& list = panel.Control<QComboBox>(c.m_nListID);
    // A wider text alone does not widen a combo box that was placed earlier, so this holds only if
    // the panel is laid out again after the refill.
    EXPECT_GE(list.width(), utilities::GetWidthForText(list)) << list.itemText(list.count() - 1).toStdString();
  }
}

// What every list of the panel shows, in order: the flag list's rows and
// each combo's items, by control number.
std::vector<std::vector<std::string>> ListTexts(const SPanel& panel) {
  std::vector<std::vector<std::string>> texts;
  const auto& flags = panel.Control<QListWidget>(IDC_FILTER_FLAG_LIST);
  std::vector<std::string>& flagRows = texts.emplace_back();
  for (int n = 0; n < flags.count(); ++n) {
    flagRows.push_back(flags.item(n)->text().toStdString());
  }
  for (const int nID : {IDC_FILTER_DATE_ENTRY, IDC_FILTER_DIRECTION_DATASET, IDC_FILTER_DIRECTION_COLUMN,
                        IDC_FILTER_DATA_DATASET, IDC_FILTER_DATA_COLUMN, IDC_FILTER_CONCURRENCY_SCOPE}) {
    const auto& combo = panel.Control<QComboBox>(nID);
    // The reference is good only until the next emplace_back, which may move the vectors; it is
    // therefore taken anew in each pass and not kept beyond it.
    std::vector<std::string>& items = texts.emplace_back();
    for (int n = 0; n < combo.count(); ++n) {
      items.push_back(combo.itemText(n).toStdString());
    }
  }
  return texts;
}

// A refresh after any change of what the lists show fills them as a panel
// made on the changed workbook does; nothing kept from before the change.
TEST(FilterSettingsPanel, ARefreshAfterAChangeTheListsShowFillsThemAsANewPanelWould) {
  using aeolyx_engine_lib::ToCode;
  using EType = aeolyx_engine_lib::EMeasurementType;
  struct SCase {
    const char* m_szName;
    std::function<void(CWorkbook&)> m_change;
  };
  const std::vector<SCase> cases{
      {"dataset added",
       [](CWorkbook& workbook) { testing::AddMast(workbook, "n", "2017-01-01T00:00:00", testing::kMastSteps); }},
      {"dataset removed", [](CWorkbook& workbook) { workbook.m_apDatasets.pop_back(); }},
      {"dataset renamed",
       [](CWorkbook& workbook) {
         // Both the ID and the nickname in the metadata are changed, and the workbook is told,
         // before the panel gets its message.
         aeolyx_engine_lib::CDataset& dataset = *workbook.GetDataset("second");
         dataset.m_sDatasetID = "renamed";
         dataset.m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_sNickname = "renamed";
         workbook.ReactToChangeInListOfDatasets();
       }},
      {"dataset switched off", [](CWorkbook& workbook) { workbook.GetDataset("second")->m_bActive = false; }},
      {"column added",
       [](CWorkbook& workbook) {
         aeolyx_engine_lib::testing::AddColumn(*workbook.GetDataset("m")->m_pDataFrame, "d60", ToCode(EType::WD), 1,
                                               60.0f);
       }},
      {"column renamed",
       [](CWorkbook& workbook) {
         workbook.GetDataset("m")->m_pDataFrame->FindColumnByID("s80")->GetIDForWriting(
             aeolyx_engine_lib::TestWriteKey()) = "speed at 80";
       }},
      {"column relabelled",
       [](CWorkbook& workbook) {
         aeolyx_engine_lib::CDataColumn& column = *workbook.GetDataset("m")->m_pDataFrame->FindColumnByID("d78");
         // The automatic label is switched off as well as the custom text set, so that the column
         // shows the new text. Its ID stays d78, so a refresh that compares IDs only would miss
         // this change.
         column.SetBoolProperty(aeolyx_engine_lib::CDataColumn::AUTOMATIC_LABEL, false);
         column.SetTextProperty(aeolyx_engine_lib::CDataColumn::CUSTOM_LABEL, "vane at 78 m");
       }},
      {"flag added", [](CWorkbook& workbook) {
         aeolyx_engine_lib::CDataFrame& frame = *workbook.GetDataset("m")->m_pDataFrame;
         // The flag is made known to the data frame and also set on a stretch of s80, so it is
         // both defined and in use when the panel refreshes.
         frame.GetFlagManagerForWriting(aeolyx_engine_lib::TestWriteKey())
             .AddFlagIfNew(aeolyx_engine_lib::CFlag("ICE", 0, true, true, ""));
         aeolyx_engine_lib::testing::SetFlag(*frame.FindColumnByID("s80"), "ICE", 20, 40);
       }}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szName);
    CWorkbook workbook;
    testing::AddMast(workbook, "m", "2016-03-01T00:00:00", testing::kMastSteps);
    testing::AddMast(workbook, "second", "2016-03-01T00:00:00", testing::kMastSteps);
    SPanel panel(workbook);
    const std::vector<std::vector<std::string>> before = ListTexts(panel);
    c.m_change(workbook);
    platform::SendWindowMessage(&*panel, platform::WMU_DATASET_LIST_CHANGED);
    // Made after the change, so it cannot hold anything from before it and serves as the expected
    // result. The cases need no lists of texts written out by hand.
    const SPanel fresh(workbook);
    EXPECT_EQ(ListTexts(panel), ListTexts(fresh));
    // Without this, a change that no list shows would pass even if the refresh did nothing at all.
    EXPECT_NE(ListTexts(panel), before) << "the change shows in some list";
  }
}

}  // namespace
}  // namespace ui
