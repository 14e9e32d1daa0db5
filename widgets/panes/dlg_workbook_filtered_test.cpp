/*
 * Drives a minimal concrete window with window messages and key presses and checks what its filter
 * panel then holds. The window has no panel until its first WMU_REFRESH, so the tests send that
 * message before they use the panel. Edits travel the other way: a toggled control reaches the
 * window through OnFilterSettingsChanged, which here only counts. The workbook is declared before
 * the windows built on a pointer to it, so it outlives them.
 */
#include "widgets/panes/dlg_workbook_filtered.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QVBoxLayout>

#include "engine/foundation/dates/time_units.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/panes/filter_settings_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CWorkbook;

// A filtered window that presets weekends and counts the filter's changes.
class CTestWindow final : public CDlgWorkbookFiltered {
 public:
  CTestWindow(CWorkbook* pWorkbook, bool bDatasetCombo, bool bPlaceholder)
      : CDlgWorkbookFiltered(pWorkbook, 534, nullptr) {
    // Leaves room for either rectangle the panel may take: the placeholder's ends at (330, 420),
    // the fallback at (110, 500).
    resize(500, 600);
    if (bDatasetCombo) {
      CreateDatasetCombo();
      m_pcmbDatasets->setGeometry(10, 10, 150, 25);
    }
    if (bPlaceholder) {
      // The window is its Qt parent and deletes it.
      auto* pPlaceholder = new QWidget(this);
      SetControlID(*pPlaceholder, IDC_FILTER_PLACEHOLDER);
      pPlaceholder->setGeometry(20, 40, 310, 380);
    }
  }
  std::string GetPaneTitle() const override { return "Wind Rose"; }
  int GetDialogTemplateID() const override { return 534; }
  void PrepareNewFilterCriteria(CFilterCriteria& criteria) override {
    // Nothing else in the first test sets a weekday, so a -2 found in the panel shows that this
    // hook ran before the panel took its criteria.
    criteria.GetTimeCriterionForChange().m_iWeekday = -2;
  }
  void OnFilterSettingsChanged() override { ++m_nChanges; }
  int m_nChanges = 0;
};

// Counts the dataset-list messages a window gets.
class CMessageCounter final : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* pEvent) override {
    if (platform::CWindowMessageEvent* pMessage = platform::AsWindowMessage(pEvent)) {
      m_nDatasetListMessages += pMessage->GetMessage() == platform::WMU_DATASET_LIST_CHANGED ? 1 : 0;
    }
    // False passes the event on, so the panel still handles what is counted.
    return false;
  }
  int m_nDatasetListMessages = 0;
};

TEST(FilteredWindow, MakesItsPanelAtTheFirstRefreshAndRefreshesItLater) {
  CWorkbook workbook;
  testing::AddMast(workbook, "m", "2016-03-01T00:00:00", testing::kMastSteps);
  for (const bool bPlaceholder : {false, true}) {
    CTestWindow window(&workbook, false, bPlaceholder);
    window.show();
    EXPECT_EQ(window.GetFilterSubdialog(), nullptr) << "not made when the window is";
    EXPECT_EQ(window.GetFilterDescription(), "");
    EXPECT_EQ(window.AppendFilterDescription("Wind rose"), "Wind rose");

    platform::SendWindowMessage(&window, platform::WMU_REFRESH);
    CSubdlgFilterSettings* pPanel = window.GetFilterSubdialog();
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pPanel->parentWidget(), &window);
    EXPECT_TRUE(pPanel->isVisible());
    // QRect takes a width and a height: (10, 300, 100, 200) is the rectangle from (10, 300) to
    // (110, 500).
    EXPECT_EQ(pPanel->geometry(), bPlaceholder ? QRect(20, 40, 310, 380) : QRect(10, 300, 100, 200));
    EXPECT_EQ(pPanel->GetFilterCriteria()->GetTimeCriterion().m_iWeekday, -2) << "the window's preset";
    EXPECT_TRUE(FindControl(*pPanel, IDC_FILTER_DATA_CHECK)->isEnabled()) << "refreshed with the workbook";

    CMessageCounter counter;
    pPanel->installEventFilter(&counter);
    platform::SendWindowMessage(&window, platform::WMU_REFRESH);
    platform::SendWindowMessage(&window, platform::WMU_DATASET_LIST_CHANGED);
    EXPECT_EQ(window.GetFilterSubdialog(), pPanel) << "made once";
    // The refresh and the list change sent above must give the panel two messages between them.
    // The first refresh came before the counter was installed and is not in the count.
    EXPECT_EQ(counter.m_nDatasetListMessages, 2);
    pPanel->removeEventFilter(&counter);

    // The edit has nothing to do with weekdays. A preset that had reached the criteria but not the
    // weekday controls would be lost when the panel reads its controls back.
    testing::Toggle(*FindControl(*pPanel, IDC_FILTER_DATA_CHECK));
    EXPECT_EQ(window.m_nChanges, 1);
    EXPECT_EQ(pPanel->GetFilterCriteria()->GetTimeCriterion().m_iWeekday, -2) << "the preset survives an edit";
    EXPECT_TRUE(dynamic_cast<QCheckBox*>(FindControl(*pPanel, IDC_FILTER_WEEKDAY_CHECK))->isChecked());
    const std::string description = window.GetFilterDescription();
    EXPECT_FALSE(description.empty()) << "weekends";
    EXPECT_EQ(window.AppendFilterDescription("Wind rose"), "Wind rose, " + description);
  }
}

TEST(FilteredWindow, DescribesItsFilter) {
  CWorkbook workbook;
  testing::AddMast(workbook, "m", "2016-03-01T00:00:00", testing::kMastSteps)
      .m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey())
      .SetNickname("Mast", aeolyx_engine_lib::SDataFrameMetadata::SET_EXPLICITLY);
  // 30 days of 144 ten-minute steps: the record covers June 2016.
  testing::AddMast(workbook, "n", "2016-06-01T00:00:00", 30 * 144);
  CFilterCriteria criteria(workbook);
  auto& time = criteria.GetTimeCriterionForChange();
  time.SetYear(2016);
  time.m_iFirstMonth = 6;
  time.m_iLastMonth = 8;
  // 390 minutes is 06:30. The end stays unset, and the description gives it as an hour later,
  // 07:30.
  time.m_iTimeOfDayStart = 390 * aeolyx_engine_lib::kMicrosecondsPerMinute;
  time.m_iWeekday = 0;
  // Eight sectors are 45° wide, so number 2, counted from north at 0, is centred on 90°: E.
  criteria.AddDirectionSector(2, 8, aeolyx_engine_lib::TriKey("m", "", "d78"));
  criteria.AddDataCriterionAtLeast(aeolyx_engine_lib::TriKey("m", "", "s80"), 5.0f);
  criteria.m_concurrency.m_iMode = 2;
  struct SCase {
    bool bSecondActive;
    const char* description;
  };
  // The time selection, the sector, the data criterion with its column's
  // dataset when two datasets are active, the concurrency.
  for (const SCase& c :
       {SCase{true, "2016, Jun-Aug 06:30-07:30 Mondays, E, 'Mast~s80' >= 5 m/s, concurrency across datasets"},
        SCase{false, "2016, Jun-Aug 06:30-07:30 Mondays, E, 's80' >= 5 m/s, concurrency across datasets"}}) {
    // Both cases share the workbook, so each sets the flag itself. With "n" inactive one dataset
    // is left and the column loses its "Mast~".
    workbook.GetDataset("n")->m_bActive = c.bSecondActive;
    CTestWindow window(&workbook, false, false);
    window.show();
    platform::SendWindowMessage(&window, platform::WMU_REFRESH);
    // Replaces the weekend preset too, hence "Mondays" in the text.
    window.GetFilterSubdialog()->SetFilterCriteria(criteria);
    EXPECT_EQ(window.GetFilterDescription(), c.description);
  }
}

TEST(FilteredWindow, HandsADatasetChangeOnOnlyWhenItDiffers) {
  CWorkbook workbook;
  testing::AddMast(workbook, "m", "2016-03-01T00:00:00", testing::kMastSteps);
  testing::AddMast(workbook, "n", "2016-06-01T00:00:00", 30 * 144);
  CTestWindow window(&workbook, true, false);
  window.show();
  platform::SendWindowMessage(&window, platform::WMU_REFRESH);
  CSubdlgFilterSettings& panel = *window.GetFilterSubdialog();
  const auto customRange = [&panel] {
    return panel.GetFilterCriteria()->GetTimeCriterion().m_dateRangeFilter.m_customRange;
  };
  CComboBoxOfDatasets& combo = *window.GetDatasetCombo();
  combo.setFocus();
  // A real key press takes the path of a user's choice, from the combo's change to the panel.
  QTest::keyClick(&combo, Qt::Key_Down);
  EXPECT_EQ(panel.GetDatasetID(), "n");
  EXPECT_EQ(customRange(), workbook.GetDataset("n")->m_pDataFrame->GetDateRange());

  // The same dataset again: the panel keeps what it has.
  const CDateRange other(aeolyx_engine_lib::testing::T("2016-06-05T00:00:00"),
                         aeolyx_engine_lib::testing::T("2016-06-06T00:00:00"));
  // A period that neither dataset has by itself: if the window handed "n" over again, the panel
  // would go back to the whole of June and the next check would fail.
  panel.GetFilterCriteria()->GetTimeCriterionForChange().m_dateRangeFilter.SetDateRange(other);
  window.OnDatasetSelectionChanged();
  EXPECT_EQ(customRange(), other);

  QTest::keyClick(&combo, Qt::Key_Up);
  EXPECT_EQ(panel.GetDatasetID(), "m");
  EXPECT_EQ(customRange(), workbook.GetDataset("m")->m_pDataFrame->GetDateRange());
}

}  // namespace
}  // namespace ui
