// Optimal Time Offset: the offset texts, a known shift found again and
// undone by the command, the Set All buttons and OK's rules, and a
// dataset without results that offers only "<no change>".
#include "ui/revise/dlg_revise_optimal_time_offset.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

#include "engine/editing/modifications/values/mod_settings_time_shift.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "plotting/plot_curvilinear.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "widgets/ui_test_helpers.h"
#include "ui/revise/revise_commands.h"
#include "ui/revise/revise_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CWorkbook;
using testing::Control;

using aeolyx_engine_lib::kMicrosecondsPerMinute;

// Each case fixes which unit is chosen: the largest one that divides the span evenly. 90 minutes
// are not a whole number of hours and stay "90min", 120 become "2hr" and 1440 become "1d". The
// sign appears only as the word after the number.
TEST(OptimalTimeOffsetTexts, NoChangeAheadAndBack) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "<no change>"},
      {90 * kMicrosecondsPerMinute, "90min ahead"},
      {-120 * kMicrosecondsPerMinute, "2hr back"},
      {1440 * kMicrosecondsPerMinute, "1d ahead"},
      {-10 * aeolyx_engine_lib::kMicrosecondsPerSecond, "10sec back"},
      {-30 * kMicrosecondsPerMinute, "30min back"},
  };
  for (const auto& [offset, text] : cases) {
    EXPECT_EQ(GetOffsetText(offset), text) << offset;
  }
}

// Keeps the order of the tick array. The test below takes the difference of the first two values
// as the step, so it relies on the plot listing its major ticks from left to right.
std::vector<float> TickValues(const plotting::CLabeledPointArray& ticks) {
  std::vector<float> values;
  for (const plotting::CLabeledPoint& tick : ticks.GetPoints()) {
    values.push_back(tick.m_fPosition);
  }
  return values;
}

// Curves over lags of -h to +h hours; the axis ticks by days from 48 hours
// on, automatically below, and goes back to automatic when a wide plot is
// drawn narrow again.
TEST(OptimalTimeOffsetPlot, AnAxisOfTwoDaysOrMoreIsTickedByDaysAndQuarterDays) {
  struct SCase {
    float fHalfSpan;
    bool bByDays;
  };
  // One plot serves all the cases, so the order matters: the narrow spans follow wide ones and
  // must shed the day ticks those left behind. A half span of 24 is exactly 48 hours, the smallest
  // width that ticks by days.
  const SCase cases[] = {{30.0f, true}, {24.0f, true}, {120.0f, true}, {20.0f, false}, {10.0f, false}, {2.5f, false}};
  plotting::MPlotCurvilinear plot;
  plot.resize(640, 360);
  plot.SetPlotSize(640, 360);
  for (const SCase& c : cases) {
    // Without this the curves of earlier cases would stay, and the axis would be scaled to the
    // widest of them.
    plot.RemoveAllSeries();
    plot.AddXYSeries({-c.fHalfSpan, 0.0f, c.fHalfSpan}, {0.2f, 0.9f, 0.2f}, 0xFF0000, "Spd", "", true,
                     plotting::STYLE_LINE, false);
    ScaleOffsetAxis(plot);
    const std::vector<float> majors = TickValues(plot.GetXMajorTicks());
    const std::vector<float> minors = TickValues(plot.GetXMinorTicks());
    ASSERT_GE(majors.size(), 2u) << c.fHalfSpan;
    // Checks the scaled axis itself, not the data: rounding its ends outward must not carry a 40
    // hour curve to 48 hours.
    EXPECT_EQ(plot.GetXMax() - plot.GetXMin() >= 48.0f, c.bByDays) << c.fHalfSpan;
    const float majorStep = majors[1] - majors[0];
    if (c.bByDays) {
      EXPECT_FLOAT_EQ(majorStep, 24.0f) << c.fHalfSpan;
      // Majors and minors together mark every quarter day.
      std::vector<float> marks = majors;
      marks.insert(marks.end(), minors.begin(), minors.end());
      std::sort(marks.begin(), marks.end());
      // A day in quarters has three minor ticks between two majors, so minors must outnumber
      // majors. The loop then wants gaps of 6 hours throughout; a minor tick lying on a major
      // would show as a gap of 0.
      ASSERT_GT(minors.size(), majors.size()) << c.fHalfSpan;
      for (std::size_t i = 1; i < marks.size(); ++i) {
        EXPECT_FLOAT_EQ(marks[i] - marks[i - 1], 6.0f) << c.fHalfSpan << " at " << marks[i];
      }
      for (float v : majors) {
        // The remainder works on both sides of zero: -48 and 24 give 0, while a tick at 12 would
        // give a remainder of 12 in size.
        EXPECT_FLOAT_EQ(std::remainder(v, 24.0f), 0.0f) << "whole days: " << v;
      }
      // Equal days take equal widths on the screen.
      const int dayWidth = plot.XToPixel(majors[1]) - plot.XToPixel(majors[0]);
      EXPECT_GT(dayWidth, 0);
      for (std::size_t i = 1; i < majors.size(); ++i) {
        // Pixels are whole numbers, so equal days may differ by one after rounding.
        EXPECT_NEAR(plot.XToPixel(majors[i]) - plot.XToPixel(majors[i - 1]), dayWidth, 1) << c.fHalfSpan;
      }
    } else {
      EXPECT_LT(majorStep, 24.0f) << c.fHalfSpan;
      // The setting must be off again after a wide case, or the narrow axis would keep the 24 hour
      // interval.
      EXPECT_FALSE(plot.GetRectangularSettings().xAxis.fixedInterval) << c.fHalfSpan;
    }
  }
}

class DlgReviseOptimalTimeOffsetTest : public ::testing::Test {
 protected:
  // The mast file twice, the second copy moved three steps later.
  DlgReviseOptimalTimeOffsetTest() {
    testing::ImportAsDataset(m_workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kGenericMast));
    auto& second =
        testing::ImportAsDataset(m_workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kGenericMast));
    aeolyx_engine_lib::CModSettingsTimeShift shift;
    shift.m_idDataset = second.m_sDatasetID;
    shift.m_eTimeShiftType = aeolyx_engine_lib::ETimeShiftType::SHIFT_ENTIRE_DATASET;
    shift.m_iTimeStepsToShift = 3;
    aeolyx_engine_lib::CDatasetChanger changer(second);
    // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
    // used in a constructor. If the shift fails here, the tests still run and fail on their own
    // checks.
    EXPECT_NE(changer.ApplyModification(shift, {}), nullptr);
  }
  static QPushButton& OK(QDialog& dialog) { return Control<QPushButton>(dialog, IDOK); }
  const aeolyx_engine_lib::CDataFrame& Frame(std::size_t n) const { return *m_workbook.m_apDatasets[n]->m_pDataFrame; }

  // The workbook is declared last and so destroyed first, while the services, profile and
  // preferences still exist.
  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  testing::CTestPreferences m_preferences{false};
  CWorkbook m_workbook;
};

TEST_F(DlgReviseOptimalTimeOffsetTest, AKnownShiftIsFoundAndTheCommandUndoesIt) {
  // The time step is in microseconds and the dates count ticks of 100 nanoseconds, hence the
  // factor 10: three steps of 10 minutes are 1,800,000,000 microseconds or 18,000,000,000 ticks.
  ASSERT_EQ(Frame(1).GetReferenceDate().GetTicks() - Frame(0).GetReferenceDate().GetTicks(),
            3 * Frame(0).GetTimeStep() * 10);
  std::int64_t recommended = 0;
  m_services.Prompts().AnswerDialog([&](QDialog& shown) {
    auto& dialog = dynamic_cast<CDlgReviseOptimalTimeOffset&>(shown);
    EXPECT_EQ(Control<QLabel>(shown, IDC_REVISE_DATASET_LABEL).text(), "Compare to");
    EXPECT_EQ(dialog.GetRows().size(), 1u);
    // An EXPECT does not leave the callback, so the size is tested again before front() is called,
    // which is undefined on an empty vector.
    if (dialog.GetRows().size() != 1) {
      return false;
    }
    recommended = dialog.GetRows().front().m_iRecommendedOffset;
    EXPECT_EQ(dialog.GetRows().front().m_iChosenOffset, recommended) << "the recommendation is preselected";
    return OK(shown).isEnabled();
  });
  const std::size_t revisions = m_workbook.m_apDatasets[1]->m_revisionStack.m_aRevisions.size();
  EXPECT_EQ(testing::RunCommandOverView(m_workbook, RunOptimalTimeOffset),
            std::vector<platform::WindowMessage>{platform::WMU_DATASET_LIST_CHANGED});
  // Only the size of the offset is compared here. That its sign is right follows from the
  // reference dates being equal after the command.
  EXPECT_EQ(std::llabs(recommended), 3 * Frame(0).GetTimeStep());
  EXPECT_EQ(m_workbook.m_apDatasets[1]->m_revisionStack.m_aRevisions.size(), revisions + 1) << "one time shift";
  EXPECT_EQ(Frame(1).GetReferenceDate().GetTicks(), Frame(0).GetReferenceDate().GetTicks()) << "aligned again";

  // A second opening finds nothing to do.
  CDlgReviseOptimalTimeOffset again(&m_workbook);
  again.show();
  ASSERT_EQ(again.GetRows().size(), 1u);
  EXPECT_EQ(again.GetRows().front().m_iRecommendedOffset, 0);
  EXPECT_FALSE(OK(again).isEnabled());
  EXPECT_EQ(Control<QLabel>(again, IDC_OFFSET_STATUS_TEXT).text(), "Inputs will not result in any changes");
}

TEST_F(DlgReviseOptimalTimeOffsetTest, TheSetAllButtonsAndOk) {
  CDlgReviseOptimalTimeOffset dialog(&m_workbook);
  dialog.show();
  auto& none = Control<QPushButton>(dialog, IDC_OFFSET_SET_ALL_NONE);
  auto& recommended = Control<QPushButton>(dialog, IDC_OFFSET_SET_ALL_RECOMMENDED);
  // With a recommendation of 0 both buttons would ask for the same offset, and the opposite states
  // checked below could not occur.
  ASSERT_NE(dialog.GetRows().front().m_iRecommendedOffset, 0);
  EXPECT_TRUE(none.isEnabled());
  EXPECT_FALSE(recommended.isEnabled());
  EXPECT_TRUE(OK(dialog).isEnabled());
  none.click();
  EXPECT_EQ(dialog.GetRows().front().m_iChosenOffset, 0);
  EXPECT_FALSE(none.isEnabled());
  EXPECT_TRUE(recommended.isEnabled());
  EXPECT_FALSE(OK(dialog).isEnabled());
  EXPECT_EQ(Control<QLabel>(dialog, IDC_OFFSET_STATUS_TEXT).text(), "Inputs will not result in any changes");
  recommended.click();
  EXPECT_EQ(dialog.GetRows().front().m_iChosenOffset, dialog.GetRows().front().m_iRecommendedOffset);
  EXPECT_TRUE(OK(dialog).isEnabled());
}

TEST_F(DlgReviseOptimalTimeOffsetTest, ADatasetWithoutResultsIsNeverShifted) {
  // A third dataset without columns: no result, no time step.
  aeolyx_engine_lib::testing::AddDataset(m_workbook, "empty", "2016-01-09T00:00:00", 100);
  const std::string emptyBefore = testing::FrameState(*m_workbook.m_apDatasets[2]->m_pDataFrame);
  m_services.Prompts().AnswerDialog([&](QDialog& shown) {
    auto& dialog = dynamic_cast<CDlgReviseOptimalTimeOffset&>(shown);
    EXPECT_EQ(dialog.GetRows().size(), 2u);
    if (dialog.GetRows().size() != 2) {
      return false;
    }
    // The dataset compared against has no row of its own, so the third dataset of the workbook is
    // found at index 1.
    const SOptimalOffsetRow& row = dialog.GetRows()[1];
    EXPECT_EQ(row.m_iTimeStep, 0);
    EXPECT_EQ(row.m_iChosenOffset, 0);
    const CComboBoxList& list = Control<CComboBoxList>(shown, IDC_OFFSET_COMBO_LIST);
    EXPECT_EQ(list.GetRowCombo(1)->count(), 1);
    EXPECT_EQ(list.GetRowCombo(1)->itemText(0).toStdString(), "<no change>");
    // OK stays enabled because the first row still carries its recommended shift; one row without
    // results does not block the others.
    return OK(shown).isEnabled();
  });
  EXPECT_EQ(testing::RunCommandOverView(m_workbook, RunOptimalTimeOffset),
            std::vector<platform::WindowMessage>{platform::WMU_DATASET_LIST_CHANGED});
  // The command did change the workbook, so the untouched dataset is checked on its own, by its
  // data and by its empty revision stack.
  EXPECT_TRUE(testing::FrameState(*m_workbook.m_apDatasets[2]->m_pDataFrame) == emptyBefore);
  EXPECT_TRUE(m_workbook.m_apDatasets[2]->m_revisionStack.m_aRevisions.empty());
}

}  // namespace
}  // namespace ui
