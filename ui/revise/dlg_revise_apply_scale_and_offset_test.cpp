// Apply Scale and Offset: every mode keeps its factors across switches, the
// bin-width rule, the sector counts, the direction modes without a mean
// direction column, the invalid interval, an imported monthly file, and the
// whole command on a real mast file.
#include "ui/revise/dlg_revise_apply_scale_and_offset.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "grids/grid_scale_offset.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/ui_test_helpers.h"
#include "ui/revise/revise_commands.h"
#include "ui/revise/revise_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CModSettingsApplyScaleAndOffset;
using testing::Control;

// Each test builds its dialog as a local in the test body, so the dialog is destroyed before these
// members. The members are constructed in declaration order, before the body runs. The helpers
// find controls by ID, the same way for a dialog the test owns and for one a command opens.
class DlgReviseApplyScaleAndOffsetTest : public ::testing::Test {
 protected:
  // The mode is an index into the button table, which is in mode order, so the engine's mode
  // constants can be passed directly. click() emits the same signals as a user's click, so the
  // dialog's own handling of a mode change runs.
  static void ChooseMode(QDialog& dialog, int nMode) {
    Control<QRadioButton>(dialog, kScaleOffsetModeButtons[static_cast<std::size_t>(nMode)]).click();
  }
  static CCheckboxListOfColumns& Columns(QDialog& dialog) {
    return Control<CCheckboxListOfColumns>(dialog, IDC_SCALE_OFFSET_COLUMNS);
  }
  // setText emits textChanged but neither textEdited nor editingFinished, so a test using this
  // does not cover code that waits for those two.
  static void Type(QDialog& dialog, int nID, const QString& text) {
    auto& edit = Control<QLineEdit>(dialog, nID);
    edit.setText(text);
  }
  static QPushButton& OK(QDialog& dialog) { return Control<QPushButton>(dialog, IDOK); }

  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  testing::CTestPreferences m_preferences{false};
};

// The limit is relative to the typed width. 1.00009 against 1 differs by 0.00009, below the limit
// of about 0.0001, and keeps the bins; 1.0002 differs by 0.0002 and asks for new ones. For 1000
// the limit is 0.1, so a difference of 0.05 is still the same width.
TEST(ScaleAndOffsetBinWidth, ATypedWidthAsksForNewBinsOnlyWhenItDiffers) {
  // Comparisons with NaN are false, so a bare test of difference against limit would report no
  // change; this case pins the opposite answer.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct SCase {
    double typed;
    double present;
    bool bOther;
  };
  const SCase cases[] = {
      {1.0, 1.0, false},     {1.00009, 1.0, false}, {1.0002, 1.0, true}, {0.0, 1.0, true},
      {0.0, 0.0, false},     {0.00005, 0.0, false}, {0.5, 0.0, true},    {nan, 1.0, true},
      {-2.0, 1.0, true},     {1000.0, 1000.05, false},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(IsOtherBinWidth(c.typed, c.present), c.bOther) << c.typed << " against " << c.present;
  }
}

// Edits a different factor in four of the modes, then goes back through all four. Factors kept in
// one shared place would show the last mode's values on the way back.
TEST_F(DlgReviseApplyScaleAndOffsetTest, EveryModeKeepsItsFactorsAcrossSwitches) {
  testing::SRealDataset real(testing::kGenericMast);
  CDlgReviseApplyScaleAndOffset dialog(&real.m_workbook);
  dialog.show();
  Columns(dialog).SetCheck(0, 1);
  Type(dialog, IDC_SCALE_OFFSET_SCALE, "2.5");
  Type(dialog, IDC_SCALE_OFFSET_OFFSET, "-1");
  ChooseMode(dialog, CModSettingsApplyScaleAndOffset::BY_MONTH);
  auto& months = Control<CGridTableScaleOffsetByMonth>(dialog, IDC_SCALE_OFFSET_GRID_MONTH);
  ASSERT_EQ(months.GetNumberOfRows(), 12);
  // Grid cells are addressed column first, then row: column 0 is the scale, column 1 the offset,
  // and row 6 is July because rows count from 0.
  months.SetText(0, 6, "1.5");
  ChooseMode(dialog, CModSettingsApplyScaleAndOffset::BY_HOUR_OF_DAY);
  auto& hours = Control<CGridTableScaleOffsetByHour>(dialog, IDC_SCALE_OFFSET_GRID_HOUR);
  ASSERT_EQ(hours.GetNumberOfRows(), 24);
  hours.SetText(1, 23, "0.25");
  ChooseMode(dialog, CModSettingsApplyScaleAndOffset::BY_SECTOR);
  auto& sectors = Control<CGridTableScaleOffsetBySector>(dialog, IDC_SCALE_OFFSET_GRID_SECTOR);
  // The edit below goes to row 1, so at least two sectors are needed.
  ASSERT_GT(sectors.GetNumberOfRows(), 1);
  sectors.SetText(0, 1, "3");

  ChooseMode(dialog, CModSettingsApplyScaleAndOffset::CONSTANT);
  EXPECT_EQ(Control<QLineEdit>(dialog, IDC_SCALE_OFFSET_SCALE).text(), "2.5");
  EXPECT_EQ(Control<QLineEdit>(dialog, IDC_SCALE_OFFSET_OFFSET).text(), "-1");
  ChooseMode(dialog, CModSettingsApplyScaleAndOffset::BY_MONTH);
  EXPECT_FLOAT_EQ(months.GetCellFloat(0, 6), 1.5f);
  EXPECT_FLOAT_EQ(dialog.m_settings.m_aByMonth[6].m_fScale, 1.5f);
  ChooseMode(dialog, CModSettingsApplyScaleAndOffset::BY_HOUR_OF_DAY);
  EXPECT_FLOAT_EQ(hours.GetCellFloat(1, 23), 0.25f);
  ChooseMode(dialog, CModSettingsApplyScaleAndOffset::BY_SECTOR);
  EXPECT_FLOAT_EQ(sectors.GetCellFloat(0, 1), 3.0f);
  // The dialog is in sector mode here, so this shows that choosing another mode does not reset the
  // constant pair.
  EXPECT_FLOAT_EQ(dialog.m_settings.m_constant.m_fScale, 2.5f) << "the constant pair stays in the settings";
}

TEST_F(DlgReviseApplyScaleAndOffsetTest, AnotherSectorCountKeepsTheRemainingSectors) {
  testing::SRealDataset real(testing::kGenericMast);
  CDlgReviseApplyScaleAndOffset dialog(&real.m_workbook);
  dialog.show();
  ChooseMode(dialog, CModSettingsApplyScaleAndOffset::BY_SECTOR);
  auto& grid = Control<CGridTableScaleOffsetBySector>(dialog, IDC_SCALE_OFFSET_GRID_SECTOR);
  auto& combo = Control<CComboBoxOfSectors>(dialog, IDC_SCALE_OFFSET_SECTORS);
  // With a single entry there would be no other sector count to switch to.
  ASSERT_GT(combo.count(), 1);
  const int nBefore = grid.GetNumberOfRows();
  grid.SetText(0, 0, "4");
  const int nOther = combo.currentIndex() == 0 ? 1 : 0;
  combo.setCurrentIndex(nOther);
  // setCurrentIndex emits currentIndexChanged but not activated, which Qt reserves for a user's
  // choice, so the test emits it by hand.
  emit combo.activated(nOther);
  const int nAfter = combo.GetNumberOfSectors();
  ASSERT_NE(nAfter, nBefore);
  EXPECT_EQ(grid.GetNumberOfRows(), nAfter);
  EXPECT_EQ(dialog.m_settings.m_aBySector.size(), static_cast<std::size_t>(nAfter));
  EXPECT_FLOAT_EQ(dialog.m_settings.m_aBySector[0].m_fScale, 4.0f);
  // Only sector 0 was edited, so the last sector has the neutral scale 1, whether the new count
  // added it or it was there before.
  EXPECT_FLOAT_EQ(dialog.m_settings.m_aBySector.back().m_fScale, 1.0f);
  // The combo must hold the focus once the grid has been rebuilt for the new count.
  EXPECT_EQ(&combo, dialog.focusWidget());
}

// The bare dataset is added first and so is the one shown at the start; the mast file has index 1.
// The first pass checks the dialog as it opens, the second after switching the dataset.
TEST_F(DlgReviseApplyScaleAndOffsetTest, DirectionModesNeedAMeanDirectionColumn) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDataset(workbook, "bare", "2016-09-01T00:00:00", 100);
  testing::ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kGenericMast));
  CDlgReviseApplyScaleAndOffset dialog(&workbook);
  dialog.show();
  for (const bool bWithDirections : {false, true}) {
    SCOPED_TRACE(bWithDirections);
    if (bWithDirections) {
      auto& combo = Control<QComboBox>(dialog, IDC_REVISE_DATASET_COMBO);
      combo.setCurrentIndex(1);
      emit combo.activated(1);
    }
    EXPECT_EQ(Control<QRadioButton>(dialog, kScaleOffsetModeButtons[3]).isEnabled(), bWithDirections);
    EXPECT_EQ(Control<QRadioButton>(dialog, kScaleOffsetModeButtons[5]).isEnabled(), bWithDirections);
    // Mode 4 varies by the bins of another column and needs no direction, so it stays available
    // for both datasets.
    EXPECT_TRUE(Control<QRadioButton>(dialog, kScaleOffsetModeButtons[4]).isEnabled());
  }
}

TEST_F(DlgReviseApplyScaleAndOffsetTest, AnIntervalOutsideTheDataIsRefused) {
  testing::SRealDataset real(testing::kGenericMast);
  CDlgReviseApplyScaleAndOffset dialog(&real.m_workbook);
  // isVisible is false for a child of a hidden window, so the icon check below depends on the
  // dialog being shown.
  dialog.show();
  auto& warning = Control<QLabel>(dialog, IDC_SCALE_OFFSET_WARNING_TEXT);
  EXPECT_FALSE(OK(dialog).isEnabled()) << "no column";
  Columns(dialog).SetCheck(1, 1);
  EXPECT_TRUE(OK(dialog).isEnabled());
  Control<QRadioButton>(dialog, IDC_SCALE_OFFSET_INTERVAL).click();
  EXPECT_TRUE(OK(dialog).isEnabled()) << "the whole span is valid";
  // The last day's end is midnight: an hour more leaves the data.
  auto& toTime = Control<CAeolyxTimeCtrl>(dialog, IDC_SCALE_OFFSET_TO_TIME);
  toTime.setDateTime(toTime.dateTime().addSecs(3600));
  EXPECT_EQ(warning.text(), "Invalid date range.");
  EXPECT_TRUE(Control<QLabel>(dialog, IDC_SCALE_OFFSET_WARNING_ICON).isVisible());
  EXPECT_FALSE(OK(dialog).isEnabled());
  auto& toDate = Control<CAeolyxDateCtrl>(dialog, IDC_SCALE_OFFSET_TO_DATE);
  // The To time is still 01:00 from the step above, so this interval ends an hour into the second
  // day, well inside the data.
  toDate.setDateTime(Control<CAeolyxDateCtrl>(dialog, IDC_SCALE_OFFSET_FROM_DATE).dateTime().addDays(1));
  EXPECT_EQ(warning.text(), "");
  EXPECT_TRUE(OK(dialog).isEnabled());
  // UpdateData is not called here, so changing a picker must by itself bring the settings up to
  // date.
  EXPECT_TRUE(dialog.m_settings.m_dateRange.IsSet());
  // With 01:00 still in the time picker, the last possible date again ends an hour after the data.
  toDate.setDateTime(toDate.GetMaximumDate());
  EXPECT_FALSE(OK(dialog).isEnabled());
  // The pickers keep their invalid interval, but it no longer counts: the warning goes and the
  // range in the settings is cleared.
  Control<QRadioButton>(dialog, IDC_SCALE_OFFSET_ALL_STEPS).click();
  EXPECT_EQ(warning.text(), "");
  EXPECT_TRUE(OK(dialog).isEnabled());
  EXPECT_FALSE(dialog.m_settings.m_dateRange.IsSet());
}

TEST_F(DlgReviseApplyScaleAndOffsetTest, AMonthlyFileRestoresTheFactorsAndLeavesTheChecks) {
  testing::SRealDataset real(testing::kGenericMast);
  const std::string path = (std::filesystem::temp_directory_path() / "aeolyte_monthly_factors.xml").string();
  CModSettingsApplyScaleAndOffset stored;
  stored.m_iVariationMode = CModSettingsApplyScaleAndOffset::BY_MONTH;
  for (std::size_t month = 0; month < 12; ++month) {
    // Each month gets its own pair, so a shifted row would be noticed: month 5 has scale 1.5 and
    // offset -5, month 11 has scale 2.1 and offset -11.
    stored.m_aByMonth[month] = {1.0f + 0.1f * static_cast<float>(month), -static_cast<float>(month)};
  }
  // This ID stands for a column the dataset does not have. The import must neither check anything
  // for it nor clear the column checked by hand.
  stored.m_asColumnIDs = {"gone"};
  ASSERT_TRUE(aeolyx_engine_lib::SaveTextArchiveFile(path, stored, {}));
  CDlgReviseApplyScaleAndOffset dialog(&real.m_workbook);
  dialog.show();
  Columns(dialog).SetCheck(2, 1);
  // The answer has to be queued before the click, because the click itself opens the file prompt.
  m_services.Prompts().AnswerOpenFiles({path});
  Control<QPushButton>(dialog, IDC_IMPORT_XML).click();
  EXPECT_TRUE(Control<QRadioButton>(dialog, kScaleOffsetModeButtons[1]).isChecked());
  auto& months = Control<CGridTableScaleOffsetByMonth>(dialog, IDC_SCALE_OFFSET_GRID_MONTH);
  EXPECT_TRUE(months.isVisible());
  EXPECT_NEAR(months.GetCellFloat(0, 11), 2.1f, 0.001f);
  EXPECT_FLOAT_EQ(months.GetCellFloat(1, 5), -5.0f);
  EXPECT_EQ(Columns(dialog).GetCheckedIndices(), std::vector<int>{2});
  // Moves the controls into the settings, so the column ID now comes from the checked row and not
  // from the file.
  dialog.UpdateData(true);
  EXPECT_EQ(dialog.m_settings.m_asColumnIDs, std::vector<std::string>{Columns(dialog).GetColumnKey(2).m_sColumnID});
  EXPECT_NEAR(dialog.m_settings.m_aByMonth[11].m_fScale, 2.1f, 0.001f);
  std::filesystem::remove(path);
}

// Runs the command through its dialog for three modes, each on a freshly loaded dataset so that
// one case's changes cannot reach the next. The settings the dialog ends with are then used to
// compare the result with the engine's own.
TEST_F(DlgReviseApplyScaleAndOffsetTest, TheCommandScalesAsTheEngineDoesAndUndoes) {
  struct SCase {
    const char* szName;
    int nMode;
    bool bInterval;
  };
  const SCase cases[] = {{"constant over all time steps", 0, false},
                         {"by month inside an interval", 1, true},
                         {"by sector and bin", 5, false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szName);
    testing::SRealDataset real(testing::kGenericMast);
    const std::string before = testing::FrameState(*real.Dataset().m_pDataFrame);
    CModSettingsApplyScaleAndOffset applied;
    // The callback is registered before the command starts and runs while the command's dialog is
    // open; the test can reach that dialog only in here.
    m_services.Prompts().AnswerDialog([&](QDialog& shown) {
      Columns(shown).SetCheck(0, 1);
      Columns(shown).SetCheck(3, 1);
      ChooseMode(shown, c.nMode);
      if (c.nMode == 0) {
        Type(shown, IDC_SCALE_OFFSET_SCALE, "1.5");
        Type(shown, IDC_SCALE_OFFSET_OFFSET, "0.25");
      } else if (c.nMode == 1) {
        // Only January is changed, so the one-day interval set below must contain January steps
        // for the data to differ.
        Control<CGridTableScaleOffsetByMonth>(shown, IDC_SCALE_OFFSET_GRID_MONTH).SetText(0, 0, "2");
      } else {
        // Every sector of the two lowest bins.
        auto& scales = Control<CGridTableScaleOrOffsetBySectorAndBin>(shown, IDC_SCALE_OFFSET_GRID_SECTOR_BIN_SCALE);
        // Columns are sectors and rows are bins. The offset grid is left alone, so values in the
        // lowest bin are tripled and those in the next are halved, whatever their direction.
        for (int col = 0; col < scales.GetNumberOfColumns(); ++col) {
          scales.SetText(col, 0, "3");
          scales.SetText(col, 1, "0.5");
        }
      }
      if (c.bInterval) {
        Control<QRadioButton>(shown, IDC_SCALE_OFFSET_INTERVAL).click();
        auto& to = Control<CAeolyxDateCtrl>(shown, IDC_SCALE_OFFSET_TO_DATE);
        to.setDateTime(Control<CAeolyxDateCtrl>(shown, IDC_SCALE_OFFSET_FROM_DATE).dateTime().addDays(1));
      }
      QTest::mouseClick(&OK(shown), Qt::LeftButton);
          // Copied after the click, so it includes whatever accepting the dialog wrote into the
          // settings. The cast to a reference throws if the command opened some other dialog.
          applied = dynamic_cast<CDlgReviseApplyScaleAndOffset&>(shown).m_settings;
      // A disabled OK button ignores the click and the result stays Rejected, so the callback then
      // reports failure.
      return shown.result() == QDialog::Accepted;
    });
    EXPECT_EQ(testing::RunCommandOverView(real.m_workbook, RunApplyScaleAndOffset),
              std::vector<platform::WindowMessage>{platform::WMU_REFRESH});
    EXPECT_EQ(applied.m_iVariationMode, c.nMode);
    EXPECT_EQ(applied.m_dateRange.IsSet(), c.bInterval);
    // Comparing inside EXPECT_FALSE keeps a failure from printing both complete frame states.
    EXPECT_FALSE(testing::FrameState(*real.Dataset().m_pDataFrame) == before);
    // This must come before the undo check, which puts the earlier data back.
    testing::ExpectSameAsTheEngine(real, applied);
    testing::ExpectUndoRestores(real.Dataset(), before);
  }
}

}  // namespace
}  // namespace ui
