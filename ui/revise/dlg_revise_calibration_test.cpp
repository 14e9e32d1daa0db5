// Calibration: the NRG file's periods as rows, a picked time snapped onto
// the time stamps, new periods, edits and merges (a new period keeps the
// sensor model and boom length), the zero-scale error, the database
// warnings, the default action, and the whole command.
#include "ui/revise/dlg_revise_calibration.h"

#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>
#include <QtTest/QTest>

#include "engine/foundation/dates/time_units.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "grids/grid_calibration_constants.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "widgets/ui_test_helpers.h"
#include "ui/revise/revise_commands.h"
#include "ui/revise/revise_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CCalibrationEvent;
using aeolyx_engine_lib::SDateTime;
using testing::Control;

// Path of the one logger file that the tests load through SRealDataset. The tooltip test expects
// serial numbers and constants found in this file, so another file needs new expected texts there.
constexpr const char* kNrgFile = "nrg/004310_2022-03-17_06.10_000836_meas.txt";

class DlgReviseCalibrationTest : public ::testing::Test {
 protected:
  static QPushButton& OK(QDialog& dialog) { return Control<QPushButton>(dialog, IDOK); }
  static CGridCalibrationConstantsAllColumns& Grid(QDialog& dialog) {
    return Control<CGridCalibrationConstantsAllColumns>(dialog, IDC_CALIBRATION_GRID);
  }
  // Moves a time by whole minutes and keeps its UTC offset. A negative count goes back:
  // Later(picked, -30) is half an hour before picked.
  static SDateTime Later(const SDateTime& time, std::int64_t minutes) {
    return SDateTime::FromTicks(time.GetTicks() + minutes * aeolyx_engine_lib::kTicksPerMinute,
                                time.m_oiUTCOffsetMinutes);
  }
  // The first row whose column has a history.
  static int FirstRowWithHistory(CDlgReviseCalibration& dialog) {
    // Rows are tried in grid order. The lookup uses find, because operator[] on the map would add
    // an empty history for a column that has none and so alter the settings under test.
    for (std::size_t row = 0; row < Grid(dialog).m_vColumns.size(); ++row) {
      const auto it = dialog.m_settings.m_mapNewHistories.find(Grid(dialog).m_vColumns[row].first);
      if (it != dialog.m_settings.m_mapNewHistories.end() && !it->second.IsEmpty()) {
        return static_cast<int>(row);
      }
    }
    // Callers must check for -1 before using the result as an index, since a cast to size_t would
    // turn it into a huge number.
    return -1;
  }

  // GoogleTest builds the fixture anew for every test, so a profile value written through these
  // members is set up per test. They also outlive the dialogs, which are locals of the test
  // bodies.
  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  testing::CTestPreferences m_preferences{false};
};

TEST_F(DlgReviseCalibrationTest, TheFilesPeriodsAreTheDiagramsRows) {
  testing::SRealDataset real(kNrgFile);
  CDlgReviseCalibration dialog(&real.m_workbook);
  dialog.show();
  const auto& viewer = Control<plotting::CDateRangeViewerCalibration>(dialog, IDC_CALIBRATION_VIEWER);
  // Stops here when there are no rows; otherwise the loop below would compare nothing and still
  // pass.
  ASSERT_FALSE(viewer.GetRows().empty());
  EXPECT_EQ(viewer.GetRows().size(), Grid(dialog).m_vColumns.size());
  for (const auto& row : viewer.GetRows()) {
    // The row's whole event sequence is compared with the one the settings hold for its column
    // key, so the order of the rows does not matter.
    EXPECT_TRUE(row.m_events == dialog.m_settings.GetCalibrationSequence(row.m_sColumnKey)) << row.m_sColumnKey;
  }
  EXPECT_GE(FirstRowWithHistory(dialog), 0) << "the logger file brings calibration periods";
  EXPECT_FALSE(OK(dialog).isEnabled()) << "nothing changed yet";
  EXPECT_TRUE(Control<QLabel>(dialog, IDC_CALIBRATION_HINT_TEXT).isVisible());
  EXPECT_FALSE(Control<QPushButton>(dialog, IDC_CALIBRATION_CREATE).isEnabled()) << "no time picked yet";
}

TEST_F(DlgReviseCalibrationTest, APickedTimeSnapsOntoTheTimeStamps) {
  testing::SRealDataset real(kNrgFile);
  const aeolyx_engine_lib::CDataFrame& frame = *real.Dataset().m_pDataFrame;
  const SDateTime start = frame.GetReferenceDate();
  // The frame gives its step in microseconds while SDateTime counts ticks, so the step is
  // converted once here and the rest of the test works in ticks.
  const std::int64_t step = frame.GetTimeStep() * aeolyx_engine_lib::kTicksPerMicrosecond;
  const auto at = [&start](std::int64_t ticks) {
    return SDateTime::FromTicks(start.GetTicks() + ticks, start.m_oiUTCOffsetMinutes);
  };
  // Stamps count from zero, so with N of them the last lies N - 1 steps after the reference date.
  const SDateTime last = at(step * (frame.GetNumberOfTimeSteps() - 1));
  CDlgReviseCalibration dialog(&real.m_workbook);
  dialog.show();
  struct SCase {
    const char* szName;
    SDateTime picked;
    SDateTime expected;
    bool bCreateEnabled;
  };
  // If a step were 10 ticks, the second case would pick 20 + 5 - 1 = 24 and expect 20, while the
  // third picks 5 and expects 10: a tie goes to the later stamp. Times outside the data are held
  // to the first or last stamp and still count as picked, so Create is enabled for them too.
  const SCase cases[] = {
      {"on the third stamp", at(2 * step), at(2 * step), true},
      {"just under half a step after a stamp", at(2 * step + step / 2 - 1), at(2 * step), true},
      {"half a step goes later", at(step / 2), at(step), true},
      {"before the data", at(-100 * step), start, true},
      {"after the data", at(step * (frame.GetNumberOfTimeSteps() + 100)), last, true},
  };
  // One dialog serves all cases in turn, so a pick has to replace the selection left by the case
  // before.
  for (const SCase& c : cases) {
    dialog.DatePicked(c.picked);
    EXPECT_EQ(dialog.GetSelectedTime().GetTicks(), c.expected.GetTicks()) << c.szName;
    EXPECT_EQ(Control<QPushButton>(dialog, IDC_CALIBRATION_CREATE).isEnabled(), c.bCreateEnabled) << c.szName;
  }
  EXPECT_FALSE(Control<QLabel>(dialog, IDC_CALIBRATION_HINT_TEXT).isVisible());
}

TEST_F(DlgReviseCalibrationTest, NewPeriodsKeepWhatTheGridDoesNotShowAndMergesTakeThePreviousConstants) {
  testing::SRealDataset real(kNrgFile);
  CDlgReviseCalibration dialog(&real.m_workbook);
  dialog.show();
  const int nRow = FirstRowWithHistory(dialog);
  ASSERT_GE(nRow, 0);
  const std::string columnID = Grid(dialog).m_vColumns[static_cast<std::size_t>(nRow)].first;
  // A reference into the dialog's settings, not a copy, so the event counts below show what the
  // dialog has done to the history.
  auto& history = dialog.m_settings.m_mapNewHistories[columnID];
  // A sensor model and boom length the grid does not show.
  for (auto& [ticks, event] : history.GetEvents()) {
    event.m_sSensorModel = "NRG #40C";
    event.m_fBoomLengthInMetres = 1.5f;
  }
  // The original history gets the same model and boom length; otherwise these preparations would
  // themselves be a difference between old and new, and the check that the column is unchanged
  // could not hold.
  dialog.m_settings.m_mapOriginalHistories[columnID] = history;
  const std::size_t nBefore = history.GetNumberOfEvents();
  const SDateTime start = real.Dataset().m_pDataFrame->GetReferenceDate();
  dialog.DatePicked(Later(start, 60));
  // The snapped time is read back because the asked one need not lie on a time stamp; the period
  // starts at the snapped one.
  const SDateTime picked = dialog.GetSelectedTime();
  dialog.CreatePeriod();
  EXPECT_EQ(history.GetNumberOfEvents(), nBefore) << "a period equal to the one in effect adds nothing";
  EXPECT_FALSE(dialog.m_settings.HasColumnChanged(columnID));
  EXPECT_FALSE(Control<QPushButton>(dialog, IDC_CALIBRATION_CREATE).isEnabled()) << "until another time is picked";

  // SetText takes the column first and OnGridCellChanged the row first. Column 0 is the serial
  // number, 1 the scale and 2 the offset. The test calls the callback itself after writing the
  // cell.
  Grid(dialog).SetText(1, nRow, "1.25");
  dialog.OnGridCellChanged(nRow, 1);
  ASSERT_EQ(history.GetNumberOfEvents(), nBefore + 1) << "the edit after the new period adds it";
  CCalibrationEvent created;
  ASSERT_TRUE(dialog.m_settings.GetEventAt(columnID, picked, created));
  // The edited scale comes from the grid, while the model and boom length checked next can only
  // come from the event that was in effect at the picked time.
  EXPECT_FLOAT_EQ(created.m_fScale, 1.25f);
  EXPECT_EQ(created.m_sSensorModel, "NRG #40C");
  EXPECT_FLOAT_EQ(created.m_fBoomLengthInMetres, 1.5f);
  EXPECT_TRUE(OK(dialog).isEnabled());

  // An edit without a new period changes the whole period in effect.
  dialog.DatePicked(Later(picked, 30));
  Grid(dialog).SetText(2, nRow, "0.5");
  dialog.OnGridCellChanged(nRow, 2);
  // The offset was edited with a time 30 minutes later selected, yet it is read back at picked,
  // the start of the period. Together with the unchanged count this shows that the edit did not
  // split the period.
  ASSERT_TRUE(dialog.m_settings.GetEventAt(columnID, picked, created));
  EXPECT_FLOAT_EQ(created.m_fOffset, 0.5f);
  EXPECT_EQ(history.GetNumberOfEvents(), nBefore + 1);

  // Merging the new period takes the constants of the one before.
  CCalibrationEvent previous;
  // The new period begins at picked, so 30 minutes earlier the one before it is in effect. It is
  // fetched before the merge to have its constants for comparison.
  ASSERT_TRUE(dialog.m_settings.GetEventAt(columnID, Later(picked, -30), previous));
  dialog.MergeWithPrevious(nRow, picked);
  ASSERT_TRUE(dialog.m_settings.GetEventAt(columnID, picked, created));
  EXPECT_TRUE(created == previous);
  // The first period has none before it.
  const auto firstEvents = history.GetEvents();
  // firstEvents is a copy, so it keeps the state before this call. Its first key is turned back
  // into an instant, which addresses the period that has no predecessor.
  dialog.MergeWithPrevious(nRow, history.GetInstant(firstEvents.begin()->first));
  EXPECT_TRUE(history.GetEvents() == firstEvents);
}

// The logger's own serial numbers and constants, written with three
// significant figures; the dates agree with the diagram's own text of the
// same period, and an edit shows at once.
TEST_F(DlgReviseCalibrationTest, TheDiagramsTooltipDescribesThePeriodOfTheNewConstants) {
  testing::SRealDataset real(kNrgFile);
  CDlgReviseCalibration dialog(&real.m_workbook);
  // The pixel positions asked of the viewer below depend on its size, so the dialog gets a fixed
  // size before it is shown.
  dialog.resize(900, 700);
  dialog.show();
  auto& viewer = Control<plotting::CDateRangeViewerCalibration>(dialog, IDC_CALIBRATION_VIEWER);
  const SDateTime start = real.Dataset().m_pDataFrame->GetReferenceDate();
  const SDateTime inside = Later(start, 30);
  // Finds the row by the serial number in effect at the given time, so the expected texts are not
  // tied to the order of the columns.
  const auto rowOfSerial = [&](const std::string& serial) {
    for (std::size_t row = 0; row < Grid(dialog).m_vColumns.size(); ++row) {
      CCalibrationEvent event;
      if (dialog.m_settings.GetEventAt(Grid(dialog).m_vColumns[row].first, inside, event) &&
          event.m_sSerialNumber == serial) {
        return static_cast<int>(row);
      }
    }
    return -1;
  };
  // Three significant figures do not count leading zeros but do keep trailing ones: 0.0935 has
  // four decimals, and 0.350 keeps its last zero.
  const std::pair<const char*, const char*> cases[] = {
      {"2020-02-09", " SN=2020-02-09 Scale=0.0935 Offset=0.139"},
      {"TEST02_02-10", " SN=TEST02_02-10 Scale=0.775 Offset=0.350"},
  };
  for (const auto& [serial, constants] : cases) {
    const int row = rowOfSerial(serial);
    ASSERT_GE(row, 0) << serial;
    const std::string text = dialog.GetToolTipText(row, inside);
    // The subtraction below is unsigned: with a shorter text it would wrap around and substr would
    // throw, so the length is asserted first.
    ASSERT_GT(text.size(), std::string(constants).size()) << serial;
    EXPECT_EQ(text.substr(text.size() - std::string(constants).size()), constants) << text;
    // The dates, as the diagram writes them for the same period.
    const std::string dates = text.substr(0, text.find(" SN="));
    EXPECT_NE(dates.find(" to "), std::string::npos) << dates;
    const int x = viewer.DateToPixel(inside);
    // Two pixels below the top of the band, so that the point falls inside the row and not on its
    // edge.
    const int y = viewer.GetRowBandTop(row) + 2;
    // rfind with position 0 matches only at the start of the text, so this is a test for a prefix.
    EXPECT_EQ(viewer.GetToolTipText({x, y}).rfind(dates + " SN=", 0), 0u) << viewer.GetToolTipText({x, y});
  }
  EXPECT_EQ(dialog.GetToolTipText(-1, inside), "");
  EXPECT_EQ(dialog.GetToolTipText(static_cast<int>(Grid(dialog).m_vColumns.size()), inside), "");

  // A new scale for the whole period, and the tooltip the diagram shows.
  const int row = rowOfSerial("TEST02_02-10");
  // No period is created after this pick, so the edits below change the period already in effect
  // at that time.
  dialog.DatePicked(inside);
  Grid(dialog).SetText(1, row, "1.23456");
  dialog.OnGridCellChanged(row, 1);
  // 1.23456 is shortened to 1.23 in the tooltip, and the offset of the same period stays as it
  // was.
  EXPECT_NE(dialog.GetToolTipText(row, inside).find(" Scale=1.23 Offset=0.350"), std::string::npos)
      << dialog.GetToolTipText(row, inside);
  // The shown tooltip is the dialog's whole text, also where the
  // diagram's own would be cut at 79 characters: a long serial number.
  const QPoint at(viewer.DateToPixel(inside), viewer.GetRowBandTop(row) + 2);
  for (const char* serial : {"TEST02_02-10", "ANEMOMETER-2022-REPLACEMENT-FROM-SPARES-42"}) {
    Grid(dialog).SetText(0, row, serial);
    dialog.OnGridCellChanged(row, 0);
    const std::string text = dialog.GetToolTipText(row, inside);
    EXPECT_NE(text.find(std::string(" SN=") + serial + " Scale=1.23"), std::string::npos) << text;
    // The event goes straight to the viewer, as Qt would send it on hovering, so it passes the
    // dialog's eventFilter. The text then shown is read from QToolTip.
    QHelpEvent help(QEvent::ToolTip, at, viewer.mapToGlobal(at));
    QApplication::sendEvent(&viewer, &help);
    EXPECT_EQ(QToolTip::text().toStdString(), text);
    QToolTip::hideText();
  }
  // The long serial number is still in the row after the loop, so this confirms that the second
  // round really went beyond 79 characters.
  EXPECT_GT(dialog.GetToolTipText(row, inside).size(), 79u);
}

TEST_F(DlgReviseCalibrationTest, AZeroScaleNamesTheFirstColumnAndBlocksOk) {
  testing::SRealDataset real(kNrgFile);
  CDlgReviseCalibration dialog(&real.m_workbook);
  dialog.show();
  ASSERT_GE(Grid(dialog).m_vColumns.size(), 2u);
  dialog.DatePicked(real.Dataset().m_pDataFrame->GetReferenceDate());
  dialog.CreatePeriod();
  // Zero in the last row, then in the first: the error names the first in
  // ID order.
  std::vector<std::string> ids;
  for (const auto& [id, label] : Grid(dialog).m_vColumns) {
    ids.push_back(id);
  }
  const int nLast = static_cast<int>(ids.size()) - 1;
  // With IDs "b", "a", "c" in row order, "c" in row 2 gets the zero first and "a" in row 1 second.
  // The error must then name "a", whatever the order of rows or edits.
  Grid(dialog).SetText(1, nLast, "0");
  dialog.OnGridCellChanged(nLast, 1);
  const std::string first = *std::min_element(ids.begin(), ids.end());
  const int nFirst = static_cast<int>(std::find(ids.begin(), ids.end(), first) - ids.begin());
  Grid(dialog).SetText(1, nFirst, "0");
  dialog.OnGridCellChanged(nFirst, 1);
  // Only the beginning of the message is compared, up to the quoted column ID; whatever follows it
  // is left open.
  EXPECT_EQ(dialog.GetStatusText().rfind("Scale values cannot be zero. Please change scale for '" + first + "'", 0),
            0u)
      << dialog.GetStatusText();
  EXPECT_FALSE(OK(dialog).isEnabled());
}

// Escape in the constants grid: the first ends the cell's edit without its
// text, the next closes the dialog as Cancel does.
TEST_F(DlgReviseCalibrationTest, EscapeInTheConstantsGridEndsTheEditThenClosesTheDialog) {
  testing::SRealDataset real(kNrgFile);
  CDlgReviseCalibration dialog(&real.m_workbook);
  dialog.show();
  ASSERT_GE(Grid(dialog).m_vColumns.size(), 1u);
  dialog.DatePicked(real.Dataset().m_pDataFrame->GetReferenceDate());
  dialog.CreatePeriod();
  CGridCalibrationConstantsAllColumns& grid = Grid(dialog);
  const QString before = grid.GetText(1, 0);
  grid.setFocus();
  // Opens the editor on the scale of the first row with 7.5 already typed, so there is a text for
  // Escape to drop.
  ASSERT_TRUE(grid.StartEdit(1, 0, QStringLiteral("7.5")));
  ASSERT_NE(grid.GetActiveEditor(), nullptr);
  QTest::keyClick(grid.GetActiveEditor(), Qt::Key_Escape);
  EXPECT_EQ(grid.GetActiveEditor(), nullptr);
  EXPECT_EQ(grid.GetText(1, 0), before);
  EXPECT_TRUE(dialog.isVisible());
  // The editor is gone by now, so the second key goes to the grid itself.
  QTest::keyClick(&grid, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(DlgReviseCalibrationTest, DatabaseWarningsAndTheDefaultAction) {
  struct SCase {
    const char* szName;
    bool bCalibrationAllowed;
    bool bValuesAllowed;
    int nDefaultAction;
    std::string warning;  // after one edit
  };
  // A refusal of calibration warns even when the constants are only stored, whereas a refusal of
  // values warns only when they are also applied to the data. The third case differs from the
  // second only in the action and expects no text.
  const SCase cases[] = {
      {"calibration refused", false, true, 0, "You will not be able to save back to the database if you make any changes"},
      {"values refused, applied", true, false, 1,
       "You will not be able to save back to the database if you choose to apply these settings to the data"},
      {"values refused, only stored", true, false, 0, ""},
      {"everything allowed", true, true, 1, ""},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szName);
    // Written before the dialog is built, because the dialog takes its initial choice between
    // applying and only storing from this entry.
    m_profile.WriteProfileInt("Settings", "DefaultCalibrationAction", c.nDefaultAction);
    testing::SRealDataset real(kNrgFile);
    auto link = std::make_unique<aeolyx_engine_lib::SDatasetDatabaseLink>();
    link->m_sDatabaseKey = "mast 7";
    link->m_abDatabasePermissions[aeolyx_engine_lib::DATABASE_SWITCH_COLUMN_PROPERTIES] = c.bCalibrationAllowed;
    link->m_abDatabasePermissions[aeolyx_engine_lib::DATABASE_SWITCH_DATA_VALUES] = c.bValuesAllowed;
    // The dataset takes ownership of the link. It must be in place before the dialog exists so
    // that the permissions are there when the status is worked out.
    real.Dataset().m_pDatabaseLink = std::move(link);
    CDlgReviseCalibration dialog(&real.m_workbook);
    dialog.show();
    EXPECT_EQ(Control<QRadioButton>(dialog, IDC_CALIBRATION_APPLY).isChecked(), c.nDefaultAction == 1);
    dialog.DatePicked(real.Dataset().m_pDataFrame->GetReferenceDate());
    dialog.CreatePeriod();
    // An offset of 0.75 gives a real change without touching the scale, so the zero-scale error
    // cannot take the place of the warning.
    Grid(dialog).SetText(2, 0, "0.75");
    dialog.OnGridCellChanged(0, 2);
    EXPECT_EQ(dialog.GetStatusText(), c.warning);
    EXPECT_TRUE(OK(dialog).isEnabled()) << "warnings never block OK";
  }
}

TEST_F(DlgReviseCalibrationTest, TheCommandStoresAndAppliesAsTheEngineDoesAndUndoes) {
  m_profile.WriteProfileInt("Settings", "DefaultCalibrationAction", 1);
  testing::SRealDataset real(kNrgFile);
  const std::string before = testing::FrameState(*real.Dataset().m_pDataFrame);
  aeolyx_engine_lib::CModSettingsCalibration applied;
  // The answer is registered before the command runs, since the dialog appears inside the command.
  // The settings are copied out here because the dialog does not belong to the test.
  m_services.Prompts().AnswerDialog([&](QDialog& shown) {
    auto& dialog = dynamic_cast<CDlgReviseCalibration&>(shown);
    // 60 * 12 = 720 minutes, so the new period starts twelve hours after the reference date,
    // before snapping.
    dialog.DatePicked(Later(real.Dataset().m_pDataFrame->GetReferenceDate(), 60 * 12));
    dialog.CreatePeriod();
    for (int row = 0; row < static_cast<int>(Grid(shown).m_vColumns.size()); ++row) {
      Grid(shown).SetText(1, row, "1.1");
      dialog.OnGridCellChanged(row, 1);
    }
    applied = dialog.m_settings;
    return OK(shown).isEnabled();
  });
  EXPECT_EQ(testing::RunCommandOverView(real.m_workbook, RunCalibration),
            std::vector<platform::WindowMessage>{platform::WMU_REFRESH});
  EXPECT_EQ(applied.m_eAction, aeolyx_engine_lib::ECalibrationAction::STORE_AND_APPLY_TO_TIME_SERIES_DATA);
  EXPECT_FALSE(testing::FrameState(*real.Dataset().m_pDataFrame) == before);
  // The comparison with the engine comes before the undo, which puts the frame back to its earlier
  // state.
  testing::ExpectSameAsTheEngine(real, applied);
  testing::ExpectUndoRestores(real.Dataset(), before);
}

}  // namespace
}  // namespace ui
