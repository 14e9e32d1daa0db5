// The turbine output window on the real mast files and a scratch turbine
// library: the shortlist and its limits, the stored shortlist, the sensor
// per hub height, the settings, automatic calculation, the messages, the
// summary table against the engine's own units, two windows apart, and the
// statistics' progress task.
#include "ui/turbines/dlg_turbine_output.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <thread>

#include "engine/analysis/statistics/turbine_output/vizadiva_wind_turbine_output_periods.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/grid_formatter.h"
#include "grids/formatters/turbine_output_comparison_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/window_messages.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/plot_test_helpers.h"
#include "ui/turbines/dlg_turbine_shortlist_add.h"
#include "widgets/dialogs/number_field_guard.h"
#include "ui/turbines/shipped_turbines.h"
#include "ui/turbines/turbine_library.h"
#include "ui/turbines/turbine_library_test_helper.h"
#include "ui/turbines/turbine_output_test_helper.h"
#include "ui/turbines/turbine_output_calculation.h"
#include "ui/turbines/turbine_output_messages.h"
#include "ui/turbines/turbine_shortlist.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/lists/list_ctrl_turbine_shortlist.h"
#include "widgets/utilities/append_files_test_helper.h"
#include "widgets/utilities/profile_functions.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CTurbineProperties;
using aeolyx_engine_lib::STurbineOutputEntry;
using aeolyx_engine_lib::STurbineOutputIssue;

using TurbineOutputWindow = testing::CTurbineOutputFixture;
using testing::MakeModel;

// Four entries share three hub heights: 80 m twice, 60 m and 50 m. The dataset has no speed at 50
// m, so Delta stays on the shortlist without being calculated, and the expected counts below are
// three, not four.
TEST_F(TurbineOutputWindow, SummaryTableHoldsTheEngineFiguresAndAHeightWithoutSensorIsLeftOut) {
  auto pWindow = Open();
  CDlgTurbineOutput& window = *pWindow;
  ASSERT_TRUE(window.AddTurbineToShortlist(Index(window, "Alpha"), 80.0f, window.GetUnusedColour()));
  ASSERT_TRUE(window.AddTurbineToShortlist(Index(window, "Bravo"), 80.0f, window.GetUnusedColour()));
  ASSERT_TRUE(window.AddTurbineToShortlist(Index(window, "Charlie"), 60.0f, window.GetUnusedColour()));
  ASSERT_TRUE(window.AddTurbineToShortlist(Index(window, "Delta"), 50.0f, window.GetUnusedColour()));
  // With automatic calculation off, a settings change computes nothing and only leaves Calculate
  // enabled. The click is what fills the entries and the grid read further down.
  window.OnSettingsChanged();
  EXPECT_EQ(window.CountCurrentEntries(), 0u) << "automatic calculation is off";
  EXPECT_TRUE(window.GetCalculateButton().isEnabled());
  window.GetCalculateButton().click();
  EXPECT_EQ(window.CountCurrentEntries(), 3u);
  EXPECT_TRUE(window.IsHeightWithoutSensor(window.GetShortlist()[3]));
  // The sensor list has a row per distinct height, lowest first: 50 m, 60 m, 80 m. Row 0 is
  // therefore Delta's height, although Delta was added last.
  EXPECT_EQ(window.GetSensorList().GetRowCount(), 3);
  EXPECT_FALSE(window.GetSensorList().GetRowCombo(0)->isEnabled()) << "50 m has no sensor";
  EXPECT_EQ(window.GetSensorList().GetRowCombo(0)->currentText().toStdString(), "No sensors at this height!");
  EXPECT_TRUE(window.GetDetailedButton().isEnabled());
  EXPECT_FALSE(window.GetScaleCheck().isVisible()) << "three hub heights";

  // The engine's own unit over the workhorse's columns.
  const auto& frame = *window.GetWorkhorse()->GetDataFrame();
  // This refers into the window's own shortlist and is no copy, so anything to be compared across
  // a later calculation has to be copied out first, as the gross figure is below.
  const STurbineOutputEntry& charlie = window.GetShortlist()[2];
  // The speed column depends on the sensor chosen for the entry's height, so it is looked up
  // through the current settings. The power column is the one the window's calculation made, so
  // both lookups come after the click on Calculate.
  const auto* speed = frame.FindColumnByID(charlie.FindSpeedColumnID(window.GetSettings().m_aSpeedColumns));
  const auto* power = frame.FindColumnByID(charlie.GetPowerColumnID());
  ASSERT_NE(speed, nullptr);
  ASSERT_NE(power, nullptr);
  aeolyx_engine_lib::CVizadivaWindTurbineOutputByMonth unit;
  // The 16 is the overall loss in percent that a newly opened window starts with. With any other
  // value here the net figures would no longer agree with the grid's.
  unit.Calculate(*speed, *power, aeolyx_engine_lib::CFilterCriteria(frame), charlie.m_properties, 16.0f, nullptr);
  ASSERT_GT(unit.m_Results.m_PowerStats.m_nCount, 0u);
  CGridFormattedData& grid = window.GetGrid();
  ASSERT_TRUE(grid.isVisible());
  // Without curtailment the names alone head the rows, under "Turbine":
  // no narrow empty column beside them, after a resize either.
  EXPECT_EQ(grid.GetNumberOfRowHeadingColumns(), 1);
  // GetText takes the column first and the row second. Column -1 holds the row headings, rows -3
  // to -1 are the column heading rows, and row 2 is Charlie, the third entry added.
  EXPECT_EQ(grid.GetText(-1, 2).toStdString(), "Charlie (60m)");
  for (const int headingRow : {-3, -2, -1}) {
    EXPECT_EQ(grid.GetText(-1, headingRow).toStdString(), "Turbine") << headingRow;
  }
  window.resize(window.width() + 120, window.height() + 40);
  QApplication::processEvents();
  EXPECT_EQ(grid.GetNumberOfRowHeadingColumns(), 1);
  // The names have one column to themselves, so it must be wider than the text it draws. The width
  // is measured in the grid's own font, which keeps the check independent of the font in use.
  EXPECT_GT(grid.GetColumnWidth(-1), grid.fontMetrics().horizontalAdvance(QStringLiteral("Charlie (60m)")));
  // The cells are compared as text made by the grid's own formatters, so both sides are rounded
  // alike: a count, the net mean power to one decimal and the net capacity factor to two.
  EXPECT_EQ(grid.GetText(6, 2).toStdString(), GetCountText(unit.m_Results.m_PowerStats.m_nCount).toStdString());
  EXPECT_EQ(grid.GetText(9, 2).toStdString(), GetFixedNumberText(unit.m_Results.m_fNetMeanPower, 1).toStdString());
  EXPECT_EQ(grid.GetText(11, 2).toStdString(),
            GetFixedNumberText(unit.m_Results.m_fNetCapacityFactor, 2).toStdString());

  // A changed loss changes the net figures only.
  const QString gross = QString::number(charlie.m_stats.m_WithCurtailment.m_ByMonth.m_Results.m_fGrossMeanPower);
  EXPECT_TRUE(window.SetOverallLoss(QStringLiteral("10")));
  // The overall loss is one entry of the loss factors, at index 6. Index 0 is checked too, to show
  // that setting it leaves the first factor at 0.
  EXPECT_EQ(window.GetLossFactors()[6], 10.0f);
  EXPECT_EQ(window.GetLossFactors()[0], 0.0f);
  window.GetCalculateButton().click();
  EXPECT_EQ(QString::number(window.GetShortlist()[2].m_stats.m_WithCurtailment.m_ByMonth.m_Results.m_fGrossMeanPower),
            gross);
  // A loss of 10 percent leaves 0.9 of the gross mean, so the expected value comes from the
  // engine's gross figure and not from the earlier net one, which had 16 percent taken off.
  EXPECT_NEAR(window.GetShortlist()[2].m_stats.m_WithCurtailment.m_ByMonth.m_Results.m_fNetMeanPower,
              unit.m_Results.m_fGrossMeanPower * 0.9f, 0.01f);
}

// The small plot is painted again for each turbine added, in the turbine's
// colour, without waiting for a resize.
// A turbine made and another deleted in the turbine library, a window of
// its own, while the turbine output window is open: "Add" offers the
// library as it is now, and the new turbine joins the shortlist.
TEST_F(TurbineOutputWindow, AddOffersTheLibraryAsItIsNow) {
  auto pWindow = Open();
  // A second library object makes the changes, and does so after the window has opened. A list
  // that the window had read on opening would still hold Delta and lack Echo.
  CTurbineLibrary library;
  library.Load();
  CTurbineProperties made = MakeModel("Echo", 2000.0f);
  ASSERT_GE(library.AddTurbine(made, CTurbineLibrary::kUserFolderKey), 0);
  const int nDeleted = library.FindTurbineByName("Delta");
  ASSERT_GE(nDeleted, 0);
  ASSERT_TRUE(library.DeleteTurbines({static_cast<std::size_t>(nDeleted)}).empty());

  std::vector<std::string> offered;
  // The answer is set up before the click, since the dialog opens and closes inside that click. It
  // returns false for a dialog of another type, or when Echo is not offered, and true once it has
  // made its choice.
  m_prompts.AnswerDialog([&offered](QDialog& dialog) {
    auto* pAdd = dynamic_cast<CDlgTurbineShortlistAdd*>(&dialog);
    if (pAdd == nullptr) {
      return false;
    }
    CComboBoxOfIntegers& combo = pAdd->GetTurbineCombo();
    for (int n = 0; n < combo.count(); ++n) {
      offered.push_back(combo.itemText(n).toStdString());
    }
    const int nEcho = combo.findText(QStringLiteral("Echo"));
    if (nEcho < 0) {
      return false;
    }
    // Setting the index from code does not make Qt emit activated, which reports a choice by the
    // user. It is emitted by hand so that the dialog takes Echo as chosen, and only then is a
    // height radio clicked.
    combo.setCurrentIndex(nEcho);
    emit combo.activated(nEcho);
    pAdd->GetHeightRadio(0).click();
    return true;
  });
  FindControlAs<QPushButton>(*pWindow, IDC_TURBINE_OUTPUT_ADD)->click();
  // Exactly one Echo also shows that reading the library again adds no second copy of a model, and
  // Alpha shows that the untouched models are still offered.
  EXPECT_EQ(std::count(offered.begin(), offered.end(), "Echo"), 1) << offered.size();
  EXPECT_EQ(std::count(offered.begin(), offered.end(), "Delta"), 0);
  EXPECT_EQ(std::count(offered.begin(), offered.end(), "Alpha"), 1);
  ASSERT_FALSE(pWindow->GetShortlist().empty());
  EXPECT_EQ(pWindow->GetShortlist().back().m_properties.m_strDescription, "Echo");
}

TEST_F(TurbineOutputWindow, SmallPowerCurvesPlotShowsEachTurbineAsItIsAdded) {
  auto pWindow = Open();
  CDlgTurbineOutput& window = *pWindow;
  // A window that is not exposed gets no paint events, so the count below would mean nothing
  // without this wait.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(window.AddTurbineToShortlist(Index(window, "Alpha"), 80.0f, window.GetUnusedColour()));
  // Lets the paint caused by Alpha happen before the counter is installed, so that the paints
  // counted belong to Bravo's curve.
  QCoreApplication::processEvents();
  plotting::MPlotCurvilinear& plot = window.GetPlot();
  ASSERT_EQ(plot.GetSeriesCount(), 1u);
  plotting::testing::CPaintCounter counter;
  plot.installEventFilter(&counter);
  // Taken before the add and kept, because once Bravo uses this colour GetUnusedColour gives a
  // different one.
  const std::uint32_t colour = window.GetUnusedColour();
  ASSERT_TRUE(window.AddTurbineToShortlist(Index(window, "Bravo"), 80.0f, colour));
  QCoreApplication::processEvents();
  EXPECT_EQ(plot.GetSeriesCount(), 2u);
  EXPECT_GT(counter.m_nPaints, 0) << "the second curve reaches the screen";
  EXPECT_EQ(plot.GetSeriesColor(1), colour);
  plot.removeEventFilter(&counter);
  // Its axes say what they hold.
  const auto& texts = plot.GetRectangularSettings().m_astrDefaultTexts;
  EXPECT_EQ(texts[plotting::TEXT_X_TITLE], "Wind Speed");
  EXPECT_EQ(texts[plotting::TEXT_X_UNITS], "m/s");
  EXPECT_EQ(texts[plotting::TEXT_Y_TITLE], "Power (kW)");
}

// A target out of range keeps the one computed with and says why; the
// user's text stays in the field rather than being replaced by the old
// target.
TEST_F(TurbineOutputWindow, ScaleTargetOutOfRangeStaysAsTypedAndIsExplained) {
  auto pWindow = Open();
  CDlgTurbineOutput& window = *pWindow;
  window.SetCalculatingAutomatically(true);
  ASSERT_TRUE(window.AddTurbineToShortlist(Index(window, "Alpha"), 80.0f, window.GetUnusedColour()));
  window.OnSettingsChanged();
  // A single hub height is on the shortlist, which is the condition for the scaling option to be
  // offered. The accepted 7 then becomes the target that the refused texts below must leave in
  // force.
  window.GetScaleCheck().setChecked(true);
  window.GetScaleEdit().setText(QStringLiteral("7"));
  window.OnSettingsChanged();
  // Looks the entry up again on each call, so it reads the figure of the latest calculation and
  // holds no reference from an earlier one.
  const auto mean = [&] { return window.GetShortlist()[0].m_stats.m_WithCurtailment.m_ByMonth.m_Results.m_SpeedStats.m_fMean; };
  EXPECT_NEAR(mean(), 7.0f, 0.01f);
  // Four ways to miss the range 0.001 to 100: far above it, zero, negative, and 1e400, which is
  // beyond what a double can hold and so cannot be converted to a finite number.
  for (const char* szTyped : {"999999", "0", "-3", "1e400"}) {
    window.GetScaleEdit().setText(QString::fromLatin1(szTyped));
    window.OnSettingsChanged();
    EXPECT_NEAR(mean(), 7.0f, 0.01f) << szTyped;
    EXPECT_EQ(window.GetScaleEdit().text().toStdString(), szTyped);
    EXPECT_NE(window.GetMessage().text().toStdString().find(
                  "Scale hub height speed to mean of must be a number from 0.001 to 100"),
              std::string::npos)
        << szTyped << ": " << window.GetMessage().text().toStdString();
  }
  // Calculated on demand: Calculate stays disabled while the field is
  // refused, and nothing is computed with the last valid target.
  window.SetCalculatingAutomatically(false);
  EXPECT_FALSE(window.GetCalculateButton().isEnabled()) << "999999 ... 1e400 refused";
  // A valid target that differs from the one calculated with makes the results out of date, so
  // Calculate is enabled again. It is left unpressed here on purpose: 8 is accepted but not
  // computed.
  window.GetScaleEdit().setText(QStringLiteral("8"));
  window.OnSettingsChanged();
  ASSERT_TRUE(window.GetCalculateButton().isEnabled());
  window.GetScaleEdit().setText(QStringLiteral("999999"));
  window.OnSettingsChanged();
  EXPECT_FALSE(window.GetCalculateButton().isEnabled());
  // Clicking a disabled button does nothing in Qt. The mean is still 7 and not 8, since the 8
  // accepted above was never calculated.
  window.GetCalculateButton().click();
  EXPECT_NEAR(mean(), 7.0f, 0.01f) << "not computed with a refused target";
  window.GetScaleEdit().setText(QStringLiteral("8"));
  window.OnSettingsChanged();
  EXPECT_TRUE(window.GetCalculateButton().isEnabled());
  window.GetCalculateButton().click();
  EXPECT_NEAR(mean(), 8.0f, 0.01f);
  EXPECT_EQ(window.GetMessage().text().toStdString().find("Scale hub height speed"), std::string::npos);
}

// A target refused before any was taken computes nothing (it gave every
// turbine 0 kWh).
TEST_F(TurbineOutputWindow, ARefusedTargetBeforeAnyComputesNothing) {
  auto pWindow = Open();
  CDlgTurbineOutput& window = *pWindow;
  // No valid target has been accepted in this window, so there is no earlier one to fall back on.
  // With nothing to scale to, the entry must stay uncalculated.
  ASSERT_TRUE(window.AddTurbineToShortlist(Index(window, "Alpha"), 80.0f, window.GetUnusedColour()));
  window.GetScaleCheck().setChecked(true);
  window.GetScaleEdit().setText(QStringLiteral("999999"));
  window.OnSettingsChanged();
  EXPECT_FALSE(window.GetCalculateButton().isEnabled());
  // Automatic calculation must not get round the refusal that disables the button: the entry's
  // statistics remain marked stale.
  window.SetCalculatingAutomatically(true);
  EXPECT_TRUE(window.GetShortlist()[0].m_stats.m_bStatsStale) << "nothing computed, even automatically";
}

TEST_F(TurbineOutputWindow, LossFactorOutsideItsRangeIsRefusedAndExplained) {
  auto pWindow = Open();
  // One text that is no number, one above the range, one below it, and "nan", which converts to a
  // float but compares false with both limits, so a check for values below 0 or above 100 would
  // let it through.
  for (const char* text : {"abc", "101", "-1", "nan"}) {
    EXPECT_FALSE(pWindow->SetOverallLoss(QString::fromLatin1(text))) << text;
    // A refused loss leaves the window at its 16 and the field shows 16 again. The scaling target
    // differs: its refused text stays in the field.
    EXPECT_EQ(pWindow->GetOverallLoss(), 16.0f) << text;
    EXPECT_EQ(pWindow->GetLossEdit().text().toStdString(), "16") << text;
  }
  EXPECT_NE(pWindow->GetMessage().text().toStdString().find("Overall loss factor must be a number from 0 to 100"),
            std::string::npos)
      << pWindow->GetMessage().text().toStdString();
}

// A refused field, as typed and once confirmed, is explained in full
// (the message as tall as its text, above the results' heading), the
// results of other values are not shown, and nothing that would use the
// field can be pressed: the loss factor and the scaling target alike.
TEST_F(TurbineOutputWindow, ARefusedFieldIsExplainedInFullAndNothingUsesIt) {
  const struct {
    const char* name;
    bool bScale;
    const char* why;
  } cases[] = {
      {"loss factor", false, "Overall loss factor must be a number from 0 to 100."},
      {"scaling target", true, "Scale hub height speed to mean of must be a number from 0.001 to 100."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto pWindow = Open();
    CDlgTurbineOutput& window = *pWindow;
    // The earlier case's window stored its shortlist.
    if (window.GetShortlist().empty()) {
      ASSERT_TRUE(window.AddTurbineToShortlist(Index(window, "Alpha"), 80.0f, window.GetUnusedColour()));
    }
    ASSERT_EQ(window.GetShortlist().size(), 1u);
    if (c.bScale) {
      // The scaling target takes part only while its box is checked, and the field must be enabled
      // to receive the keys typed below.
      window.GetScaleCheck().setChecked(true);
      window.OnSettingsChanged();
    }
    // Valid results have to be on screen first. Otherwise the later checks, that the grid is
    // hidden and the detailed button disabled, would pass without showing anything.
    window.GetCalculateButton().click();
    ASSERT_GT(window.CountCurrentEntries(), 0u);
    ASSERT_TRUE(window.GetDetailedButton().isEnabled());
    ASSERT_TRUE(window.GetGrid().isVisible());
    QLineEdit& field = c.bScale ? window.GetScaleEdit() : window.GetLossEdit();
    ASSERT_TRUE(field.isEnabled());
    // Focus moves, and a field is confirmed, in the active window only.
    QApplication::setActiveWindow(&window);
    QTRY_VERIFY(window.isActiveWindow());
    field.setFocus();
    field.selectAll();
    QTest::keyClicks(&field, QStringLiteral("abc"));
    // Checks the state while the field is refused. An ASSERT in here leaves the lambda and not the
    // test, so the statements after each call still run.
    const auto expectExplainedAndHeld = [&](const char* when) {
      SCOPED_TRACE(when);
      const QLabel& message = window.GetMessage();
      ASSERT_TRUE(message.isVisible());
      EXPECT_NE(message.text().toStdString().find(c.why), std::string::npos) << message.text().toStdString();
      // A wrapped label needs at least heightForWidth at its present width to show every line. For
      // a label that does not wrap Qt returns -1, which any height satisfies, so the next check
      // also asks for one full line of text.
      EXPECT_GE(message.height(), message.heightForWidth(message.width())) << "the reason is cut";
      EXPECT_GE(message.height(), message.fontMetrics().height());
      EXPECT_FALSE(window.GetDetailedButton().isEnabled()) << "the earlier results would open";
      EXPECT_FALSE(window.GetCalculateButton().isEnabled());
      EXPECT_FALSE(window.GetGrid().isVisible()) << "results of other values";
    };
    expectExplainedAndHeld("as typed");
    EXPECT_EQ(field.text().toStdString(), "abc");
    // Confirmed by leaving the field: the loss factor goes back to its
    // last number, which the results match again; the target stays as
    // typed, refused.
    window.GetAddButton().setFocus();
    QApplication::processEvents();
    if (c.bScale) {
      expectExplainedAndHeld("confirmed");
    } else {
      EXPECT_EQ(field.text().toStdString(), "16");
      const QLabel& message = window.GetMessage();
      EXPECT_NE(message.text().toStdString().find(c.why), std::string::npos) << "why it went back";
      EXPECT_GE(message.height(), message.heightForWidth(message.width()));
      // The results were calculated with 16 and the field is back at 16, so they are valid again
      // and appear without a new calculation.
      EXPECT_TRUE(window.GetDetailedButton().isEnabled());
      ASSERT_TRUE(window.GetGrid().isVisible());
      EXPECT_GE(window.GetGrid().y(), message.geometry().bottom()) << "the message lies above the results";
    }
  }
}

// Enter in a number field confirms that field and presses no button: the
// window has no OK, and "Add..." would open its dialog over the window.
TEST_F(TurbineOutputWindow, EnterInANumberFieldConfirmsItAndOpensNothing) {
  auto pWindow = Open();
  CDlgTurbineOutput& window = *pWindow;
  ASSERT_TRUE(window.AddTurbineToShortlist(Index(window, "Alpha"), 80.0f, window.GetUnusedColour()));
  // The scaling field is usable only with its box checked, and the box is offered because there is
  // a single hub height. Both fields can then go through the same steps.
  window.GetScaleCheck().setChecked(true);
  window.OnSettingsChanged();
  QApplication::setActiveWindow(&window);
  QTRY_VERIFY(window.isActiveWindow());
  // Each case refers to the window's live field and carries a function that reads the value the
  // window has taken, which tells a confirmed number apart from text merely standing in the field.
  const struct {
    const char* name;
    QLineEdit& field;
    const char* typed;
    std::function<float()> confirmed;
  } cases[] = {
      {"loss factor", window.GetLossEdit(), "12", [&window] { return window.GetOverallLoss(); }},
      {"scaling target", window.GetScaleEdit(), "7.5",
       [&window] {
         // The target is a pointer that may be null while no target is set. The -1 then stands for
         // none and cannot equal the 7.5 typed.
         const float* pTarget = window.GetSettings().m_pfTargetMeanSpeed;
         return pTarget != nullptr ? *pTarget : -1.0f;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.field.isVisible());
    ASSERT_TRUE(c.field.isEnabled());
    // Both are noted before the keys are sent. A dialog that was answered and closed shows up
    // among the questions, and a window left open shows up in the list of top level windows.
    const std::size_t nQuestions = m_prompts.GetQuestions().size();
    const QWidgetList windows = QApplication::topLevelWidgets();
    c.field.setFocus();
    QTRY_VERIFY(c.field.hasFocus());
    // Selecting the old text makes the typing replace it. Without this, 12 would be added to the
    // 16 already in the loss field.
    c.field.selectAll();
    QTest::keyClicks(&c.field, QString::fromLatin1(c.typed));
    QTest::keyClick(&c.field, Qt::Key_Return);
    // Exact comparison is fine here, since both 12 and 7.5 have an exact float value.
    EXPECT_EQ(c.confirmed(), QString::fromLatin1(c.typed).toFloat());
    EXPECT_EQ(m_prompts.GetQuestions().size(), nQuestions) << "a dialog was asked for";
    EXPECT_EQ(QApplication::topLevelWidgets(), windows) << "a window opened";
    EXPECT_TRUE(c.field.hasFocus());
    EXPECT_EQ(window.GetShortlist().size(), 1u);
  }
  // Closed with a text not yet confirmed in the field that has the focus:
  // nothing runs on the window as it goes.
  window.GetLossEdit().setFocus();
  QTest::keyClicks(&window.GetLossEdit(), QStringLiteral("3"));
  // Destroying the window takes the focus from the field, which could confirm its text halfway
  // through the teardown. This has to stay the last step: window, and the fields and functions in
  // cases, refer to an object that no longer exists after it.
  pWindow.reset();
}

TEST_F(TurbineOutputWindow, MessagesTellWhatCannotBeSimulated) {
  CTurbineProperties echo = MakeModel("Echo", 2000.0f);
  // Echo can model hysteresis, but that alone raises no issue. The conflict arises further down,
  // once the hysteresis box and the scaling box are both checked.
  echo.m_bEnableHighWindHysteresis = true;
  WriteTurbine(User(), "Echo.wtp", echo);
  auto pWindow = Open();
  CDlgTurbineOutput& window = *pWindow;
  ASSERT_TRUE(window.AddTurbineToShortlist(Index(window, "Echo"), 80.0f, window.GetUnusedColour()));
  ASSERT_TRUE(window.AddTurbineToShortlist(Index(window, "Alpha"), 50.0f, window.GetUnusedColour()));
  window.OnSettingsChanged();
  // The one issue comes from Alpha at 50 m. A missing height is a warning, so Echo at 80 m can
  // still be calculated and the button stays enabled.
  ASSERT_EQ(window.GetCheck().m_aIssues.size(), 1u);
  EXPECT_EQ(window.GetCheck().m_aIssues.front().m_eCode, STurbineOutputIssue::MISSING_HUB_HEIGHT);
  EXPECT_EQ(window.GetMessage().text().toStdString(),
            "This dataset lacks speed data at 50m, so you cannot model turbines at that hub height until you "
            "synthesize speed data at that height with the Vertical Extrapolation window.\n\n");
  EXPECT_TRUE(window.GetCalculateButton().isEnabled()) << "a warning";
  // Removing Alpha at 50 m leaves one hub height, so scaling is offered, and takes its warning
  // away, so the error looked for below comes first in the list.
  window.RemoveRows({1});
  // Hysteresis and speed scaling at once: an error that stops the
  // calculation.
  ASSERT_TRUE(window.GetScaleCheck().isVisibleTo(&window));
  window.GetHysteresisCheck().setChecked(true);
  window.GetScaleCheck().setChecked(true);
  window.OnSettingsChanged();
  ASSERT_FALSE(window.GetCheck().m_aIssues.empty());
  EXPECT_EQ(window.GetCheck().m_aIssues.front().m_eCode, STurbineOutputIssue::HYSTERESIS_WITH_SCALING);
  EXPECT_EQ(window.GetCheck().m_aIssues.front().m_eSeverity, STurbineOutputIssue::SEVERITY_ERROR);
  EXPECT_FALSE(window.GetCalculateButton().isEnabled());
  EXPECT_FALSE(window.GetDetailedButton().isEnabled());

  // The code decides which parts of an issue are used. Code 6 puts the prefix before the quoted
  // subject, 8 sets the subject in a fixed sentence, 0 adds the text to a fixed beginning, and the
  // unknown code 99 comes out as its prefix, "x".
  const struct {
    std::int32_t code;
    const char* subject;
    const char* prefix;
    const char* text;
    const char* expected;
  } cases[] = {
      {6, "T1 (80m)", "Unable to calculate HWH effects for", "",
       "Unable to calculate HWH effects for 'T1 (80m)' because speed column lacks associated SD data."},
      {8, "T1 (80m)", "", "",
       "The 'T1 (80m)' turbine lacks derating inputs (every derating curve needs at least two points), so Aeolyte "
       "will not model derating effects on that turbine."},
      {0, "", "", " at 50m, so...", "This dataset lacks speed data at 50m, so..."},
      {99, "", "x", "", "x"},
  };
  for (const auto& c : cases) {
    STurbineOutputIssue issue;
    issue.m_eCode = c.code;
    issue.m_sSubject = c.subject;
    issue.m_sPrefix = c.prefix;
    issue.m_sText = c.text;
    EXPECT_EQ(ComposeTurbineOutputMessage(issue), c.expected);
  }
  STurbineOutputIssue first;
  first.m_eCode = 1;
  STurbineOutputIssue second;
  second.m_eCode = 2;
  // With true, just the first issue is composed and nothing follows it. With false, all of them
  // are, each followed by a blank line, the last one too.
  EXPECT_EQ(ComposeTurbineOutputMessages({first, second}, true), "This dataset lacks temperature data.");
  EXPECT_EQ(ComposeTurbineOutputMessages({first, second}, false),
            "This dataset lacks temperature data.\n\nThis dataset contains no air density data column.\n\n");
}

TEST_F(TurbineOutputWindow, ShortlistRefusesA21stAndADuplicateAndRemovesTheChosenRows) {
  auto pWindow = Open();
  CDlgTurbineOutput& window = *pWindow;
  const std::size_t alpha = Index(window, "Alpha");
  // One turbine may be listed many times if the hub heights differ. Here the heights run from 40 m
  // to 59 m and fill the shortlist exactly.
  for (int n = 0; n < 20; ++n) {
    ASSERT_TRUE(window.AddTurbineToShortlist(alpha, 40.0f + static_cast<float>(n), window.GetUnusedColour())) << n;
  }
  // At 90 m this is no duplicate, so the refusal can come only from the limit of 20 entries.
  EXPECT_FALSE(window.AddTurbineToShortlist(alpha, 90.0f, window.GetUnusedColour()));
  EXPECT_EQ(window.GetShortlist().size(), 20u);
  EXPECT_EQ(window.GetList().GetItemCount(), 20);
  EXPECT_FALSE(window.GetAddButton().isEnabled());
  EXPECT_GT(window.GetPalette().size(), 9u) << "the palette grows past its nine colours";
  std::vector<std::uint32_t> colours;
  for (const auto& entry : window.GetShortlist()) {
    colours.push_back(entry.m_nColour);
  }
  // std::unique finds equal neighbours only, so the colours are sorted first. It returns the end
  // when nothing was dropped, meaning that no two entries share a colour.
  std::sort(colours.begin(), colours.end());
  EXPECT_EQ(std::unique(colours.begin(), colours.end()), colours.end()) << "every entry its own colour";

  // Removing no rows must change nothing. The count after the next removal proves it: 20 less 16
  // is 4.
  window.RemoveRows({});
  std::vector<int> all(16);
  // Rows 4 to 19 go, which leaves the entries at 40, 41, 42 and 43 m.
  std::iota(all.begin(), all.end(), 4);
  window.RemoveRows(all);
  ASSERT_EQ(window.GetShortlist().size(), 4u);
  // 80.04 m names the same columns as 80 m.
  EXPECT_FALSE(window.AddTurbineToShortlist(alpha, 40.04f, window.GetUnusedColour()));
  // The row numbers refer to the list as it was before the call. If row 1 were erased first and 3
  // then applied to the shorter list, 3 would be past its end. Rows 0 and 2 remain, at 40 m and 42
  // m.
  window.RemoveRows({1, 3});
  ASSERT_EQ(window.GetShortlist().size(), 2u);
  EXPECT_EQ(window.GetShortlist()[0].GetHubHeight(), 40.0f);
  EXPECT_EQ(window.GetShortlist()[1].GetHubHeight(), 42.0f);
  EXPECT_EQ(window.GetList().GetItemText(1, 1).toStdString(), "42 m");
}

// In the program's font and in the larger default one, the shortlist's
// headings and a long name with its hub height are whole in their columns
// (the list scrolls across).
TEST_F(TurbineOutputWindow, ShortlistShowsItsHeadingsAndALongNameWhole) {
  const std::string name = "IEA Wind 15 MW offshore reference (IEA-15-240-RWT)";
  // The model is in the folder before the window opens, so that Index finds it. The long name and
  // the height of 150.5 m together give the columns more to show than the other models do.
  WriteTurbine(User(), "reference.wtp", MakeModel(name, 15000.0f));
  for (const bool bProgramFont : {true, false}) {
    SCOPED_TRACE(bProgramFont ? "the program's font" : "the default font");
    // Declared before the window, so the window is destroyed first and the font guard after it, at
    // the end of each round. In the second round it stays empty and the default font applies.
    std::optional<testing::CProgramFontGuard> font;
    if (bProgramFont) {
      font.emplace();
    }
    auto pWindow = Open();
    // Added to the first window; the second reads the stored shortlist.
    if (pWindow->GetShortlist().empty()) {
      ASSERT_TRUE(pWindow->AddTurbineToShortlist(Index(*pWindow, name), 150.5f, pWindow->GetUnusedColour()));
      ASSERT_TRUE(pWindow->AddTurbineToShortlist(Index(*pWindow, "Alpha"), 80.0f, pWindow->GetUnusedColour()));
    }
    ASSERT_EQ(pWindow->GetList().GetItemCount(), 2);
    ASSERT_TRUE(pWindow->GetList().isVisibleTo(pWindow.get()));
    // Compared with an empty list instead of just asking whether it is empty, so a failure prints
    // the texts that were cut.
    EXPECT_EQ(testing::CutListTexts(*pWindow), std::vector<std::string>{});
  }
}

TEST_F(TurbineOutputWindow, StoredShortlistIsReadBackWithoutModelsGoneFromTheLibrary) {
  // The text is a run of names and heights, with a bar after each. Gone is not in the library, and
  // the last pair, Delta at 70, has no closing bar; neither reaches the shortlist.
  utilities::WriteProfileString(m_application, CDlgTurbineOutput::kShortlistSection,
                                CDlgTurbineOutput::kShortlistEntry,
                                "Alpha|80.000000|Gone|60.000000|Bravo|100.005|Charlie|66.5|Delta|70");
  {
    auto pWindow = Open();
    const auto& shortlist = pWindow->GetShortlist();
    ASSERT_EQ(shortlist.size(), 3u);
    // The index points into the model's own listed heights, here 80 m and 100 m. An index of -1
    // means a custom height, which is then held in m_fCustomHubHeight, as for Charlie's 66.5 m.
    EXPECT_EQ(shortlist[0].m_nHubHeightIndex, 0);
    EXPECT_EQ(shortlist[1].m_properties.m_strDescription, "Bravo");
    // The tolerance is relative: 100.005 is 0.005 above 100, which is 0.00005 of it and so below
    // 0.0001. The entry takes the listed height, and 100.000000 is what gets stored again.
    EXPECT_EQ(shortlist[1].m_nHubHeightIndex, 1) << "within 1e-4 of the listed 100 m";
    EXPECT_EQ(shortlist[2].m_nHubHeightIndex, -1);
    EXPECT_EQ(shortlist[2].m_fCustomHubHeight, 66.5f);
    // The heights come back in ascending order, whatever the order of the shortlist, which here is
    // 80, 100 and 66.5.
    EXPECT_EQ(pWindow->GetShortlistHubHeights(), (std::vector<float>{66.5f, 80.0f, 100.0f}));
  }
  // The window is gone by now, so this is the text it leaves for the next one: just the entries it
  // kept, each height with six decimals and a closing bar.
  EXPECT_EQ(utilities::ReadProfileString(m_application, CDlgTurbineOutput::kShortlistSection,
                                         CDlgTurbineOutput::kShortlistEntry, ""),
            "Alpha|80.000000|Bravo|100.000000|Charlie|66.500000|");
  EXPECT_EQ(utilities::ReadProfileString(m_application, CDlgTurbineOutput::kSettingsSection,
                                         "TurbineOutputTotalLosses", ""),
            "1.6000e+01");
  // The 5 has no name before it, A's height is not a number and C has no height, so each of them
  // is dropped. Only B at 7 is a complete pair, and the broken ones before it do not shift how it
  // is read.
  EXPECT_EQ(ParseShortlistText("|5|A|nan|B|7|C"), (std::vector<std::pair<std::string, float>>{{"B", 7.0f}}));
}

// A shortlist kept from a version that shipped the modelled curves finds
// the published turbine under its new name, and keeps it.
TEST_F(TurbineOutputWindow, AShortlistOfAnEarlierShippedTurbineFindsItUnderItsNewName) {
  // The shipped models must be in place before the window opens, because a stored name that
  // matches no model is dropped from the shortlist.
  ASSERT_EQ(InstallShippedTurbines(), 10u);
  utilities::WriteProfileString(m_application, CDlgTurbineOutput::kShortlistSection,
                                CDlgTurbineOutput::kShortlistEntry,
                                "IEA 15 MW reference (IEA-15-240-RWT)|150.000000|NREL 5 MW reference|90.000000|");
  {
    auto pWindow = Open();
    const auto& shortlist = pWindow->GetShortlist();
    ASSERT_EQ(shortlist.size(), 2u);
    EXPECT_EQ(shortlist[0].m_properties.m_strDescription, "IEA Wind 15 MW offshore reference (IEA-15-240-RWT)");
    EXPECT_EQ(shortlist[1].m_properties.m_strDescription, "NREL 5 MW reference");
  }
  // The new name is written back, so the stored text no longer depends on the old name being
  // recognised. The second turbine, whose name did not change, passes through as it was.
  EXPECT_EQ(utilities::ReadProfileString(m_application, CDlgTurbineOutput::kShortlistSection,
                                         CDlgTurbineOutput::kShortlistEntry, ""),
            "IEA Wind 15 MW offshore reference (IEA-15-240-RWT)|150.000000|NREL 5 MW reference|90.000000|");
}

TEST_F(TurbineOutputWindow, SensorChoiceMarksOnlyItsHeightAndScalingOffersForOneHeight) {
  auto pWindow = Open();
  CDlgTurbineOutput& window = *pWindow;
  window.SetCalculatingAutomatically(true);
  ASSERT_TRUE(window.AddTurbineToShortlist(Index(window, "Alpha"), 80.0f, window.GetUnusedColour()));
  window.OnSettingsChanged();
  EXPECT_TRUE(window.GetScaleCheck().isVisibleTo(&window)) << "one hub height";
  EXPECT_FALSE(window.GetCalculateButton().isEnabled()) << "calculating automatically";
  // Scaled to a mean of 7 m/s, then unscaled again.
  const auto& results = window.GetShortlist()[0].m_stats.m_WithCurtailment.m_ByMonth.m_Results;
  // Copied as a plain number, because scaling changes the statistics that results refers to.
  const float unscaled = results.m_SpeedStats.m_fMean;
  window.GetScaleCheck().setChecked(true);
  window.GetScaleEdit().setText(QStringLiteral("7"));
  window.OnSettingsChanged();
  EXPECT_NEAR(window.GetShortlist()[0].m_stats.m_WithCurtailment.m_ByMonth.m_Results.m_SpeedStats.m_fMean, 7.0f,
              0.01f);
  window.GetScaleEdit().setText(QStringLiteral("abc"));
  window.OnSettingsChanged();
  EXPECT_NEAR(window.GetShortlist()[0].m_stats.m_WithCurtailment.m_ByMonth.m_Results.m_SpeedStats.m_fMean, 7.0f,
              0.01f)
      << "the previous target kept";
  EXPECT_NE(window.GetMessage().text().toStdString().find("Scale hub height speed to mean of must be a number"),
            std::string::npos)
      << window.GetMessage().text().toStdString();
  // Unchecking the box must bring back the measured mean, which shows that scaling does not alter
  // the speeds it started from.
  window.GetScaleCheck().setChecked(false);
  window.OnSettingsChanged();
  EXPECT_NEAR(window.GetShortlist()[0].m_stats.m_WithCurtailment.m_ByMonth.m_Results.m_SpeedStats.m_fMean, unscaled,
              1e-4f);
  // A second hub height withdraws the scaling option, since a single target mean cannot apply to
  // two heights.
  ASSERT_TRUE(window.AddTurbineToShortlist(Index(window, "Bravo"), 60.0f, window.GetUnusedColour()));
  window.OnSettingsChanged();
  EXPECT_FALSE(window.GetScaleCheck().isVisibleTo(&window));
  ASSERT_EQ(window.CountCurrentEntries(), 2u);
  const CComboBoxOfIntegers* pRow = window.GetSensorList().GetRowCombo(1);  // 80 m
  ASSERT_NE(pRow, nullptr);
  ASSERT_EQ(pRow->count(), 2) << "Spd80mN and Spd80mS";
  // The column, the mean and Bravo's mean are all copied before the sensor changes, because the
  // shortlist entries are recalculated in place of these values.
  const std::string before = window.GetShortlist()[0].FindSpeedColumnID(window.GetSettings().m_aSpeedColumns);
  const double meanBefore = window.GetShortlist()[0].m_stats.m_WithCurtailment.m_ByMonth.m_Results.m_SpeedStats.m_fMean;
  const auto bravo = window.GetShortlist()[1].m_stats.m_WithCurtailment.m_ByMonth.m_Results.m_SpeedStats.m_fMean;
  // The second of the two 80 m sensors is chosen by its item data, the value ChooseSensor expects,
  // together with the row of its height.
  window.ChooseSensor(1, static_cast<int>(pRow->GetItemData(1)));
  EXPECT_NE(window.GetShortlist()[0].FindSpeedColumnID(window.GetSettings().m_aSpeedColumns), before);
  EXPECT_NE(window.GetShortlist()[0].m_stats.m_WithCurtailment.m_ByMonth.m_Results.m_SpeedStats.m_fMean, meanBefore);
  // Bravo uses the 60 m row, so its mean must be the same to the last digit; no tolerance is
  // allowed.
  EXPECT_EQ(window.GetShortlist()[1].m_stats.m_WithCurtailment.m_ByMonth.m_Results.m_SpeedStats.m_fMean, bravo);
}

TEST_F(TurbineOutputWindow, CurtailmentFlagsAddTheWithoutRowsAndAFullRefreshClearsThem) {
  // The steps are flagged before the window opens, so that its flag list has the one item checked
  // below.
  FlagCurtailed(100);
  auto pWindow = Open();
  CDlgTurbineOutput& window = *pWindow;
  window.SetCalculatingAutomatically(true);
  ASSERT_TRUE(window.AddTurbineToShortlist(Index(window, "Alpha"), 80.0f, window.GetUnusedColour()));
  CCheckboxListOfFlags& flags = window.GetFlagList();
  ASSERT_EQ(flags.count(), 1);
  EXPECT_EQ(window.GetGrid().GetNumberOfRows(), 1);
  // Checking the item is enough by itself: the window takes the flag into its settings and, as it
  // calculates automatically, fills the new rows without a call to OnSettingsChanged.
  flags.item(0)->setCheckState(Qt::Checked);
  EXPECT_EQ(window.GetSettings().m_setCurtailmentFlags, (std::set<std::string>{"Curtailed"}));
  EXPECT_EQ(window.GetGrid().GetNumberOfRows(), 3) << "without, with and the difference";
  EXPECT_EQ(window.GetGrid().GetNumberOfRowHeadingColumns(), 2) << "the names and the variants";
  const auto& stats = window.GetShortlist()[0].m_stats;
  // Among the flagged steps those with a valid speed.
  const std::uint64_t curtailed = stats.m_WithCurtailment.m_ByMonth.m_Results.m_nCurtailedTimeSteps;
  // 100 steps were flagged, and those without a valid speed do not count. The figure therefore
  // lies above 80 and cannot exceed 100.
  EXPECT_GT(curtailed, 80u);
  EXPECT_LE(curtailed, 100u);
  EXPECT_EQ(stats.m_WithoutCurtailment.m_ByMonth.m_Results.m_nCurtailedTimeSteps, 0u);
  // The rows run without, with and difference, so row 1 of column 4 has the curtailed steps. In
  // row 2 they would be set against the 0 of the uncurtailed variant, which gives no figure.
  EXPECT_EQ(window.GetGrid().GetText(4, 1).toStdString(), GetCountText(curtailed).toStdString());
  EXPECT_EQ(window.GetGrid().GetText(4, 2).toStdString(), "n/a") << "curtailed steps against none";
  // The refresh has to clear both the settings and the check marks. If one kept the flag, the list
  // and the results would disagree.
  platform::SendWindowMessage(&window, platform::WMU_REFRESH);
  EXPECT_TRUE(window.GetSettings().m_setCurtailmentFlags.empty());
  EXPECT_EQ(flags.GetCheckedFlagIDs().size(), 0u);
}

TEST_F(TurbineOutputWindow, TwoWindowsOnTwoDatasetsKeepTheirOwnResults) {
  testing::ImportAsDataset(m_workbook, aeolyx_engine_lib::testing::TestDataPath("campbell/toa5_mast_demo.csv"));
  // Both windows open before either adds a turbine, so neither starts with an entry stored by the
  // other, and each can be expected to end with one.
  auto pFirst = Open();
  auto pSecond = Open();
  pSecond->GetDatasetCombo()->setCurrentIndex(1);
  // setCurrentIndex alone does not emit activated, so the signal is sent by hand to make the
  // second window change to its dataset.
  emit pSecond->GetDatasetCombo()->activated(1);
  ASSERT_NE(pFirst->GetWorkhorse()->GetDatasetID(), pSecond->GetWorkhorse()->GetDatasetID());
  for (CDlgTurbineOutput* pWindow : {pFirst.get(), pSecond.get()}) {
    pWindow->SetCalculatingAutomatically(true);
    // The height is taken from each window's own dataset, since the two masts need not measure at
    // the same heights.
    const float height = pWindow->GetDatasetSpeedHeights().back();
    ASSERT_TRUE(pWindow->AddTurbineToShortlist(Index(*pWindow, "Alpha"), height, pWindow->GetUnusedColour()));
    pWindow->OnSettingsChanged();
    ASSERT_EQ(pWindow->CountCurrentEntries(), 1u);
  }
  // The first window calculates once more after the second has done so. Anything the two shared
  // would now hold the second dataset's data.
  pFirst->OnSettingsChanged();
  const auto& first = pFirst->GetShortlist()[0].m_stats.m_WithCurtailment.m_ByMonth.m_Results;
  const auto& second = pSecond->GetShortlist()[0].m_stats.m_WithCurtailment.m_ByMonth.m_Results;
  EXPECT_GT(first.m_PowerStats.m_nCount, 0u);
  EXPECT_GT(second.m_PowerStats.m_nCount, 0u);
  EXPECT_NE(pFirst->GetWorkhorse(), pSecond->GetWorkhorse());
  pSecond.reset();
  pFirst->OnSettingsChanged();
  EXPECT_EQ(pFirst->CountCurrentEntries(), 1u) << "the first keeps its own workhorse";
}

TEST(TurbineOutputBins, ReachTheLargestRatedPowerOfTheModels) {
  aeolyx_engine_lib::CWorkbook workbook;
  testing::ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath("generic/mast_10min_demo.csv"));
  const aeolyx_engine_lib::CDataFrame& frame = *workbook.GetAllDatasets().front()->m_pDataFrame;
  STurbineOutputEntry big = MakeShortlistEntry(MakeModel("Big", 8000.0f), 80.0f, 0);
  // The entry is still as made, with no calculated output, and then there is nothing to make bins
  // for.
  EXPECT_TRUE(MakePowerOutputBinEdges(&frame, {big}).empty()) << "no output column yet";
  // Stands in for a calculation: the output is marked current and the entry is given the ID of a
  // column that does exist in the frame, here simply its first.
  big.m_stats.m_bOutputStale = false;
  big.m_stats.m_WithCurtailment.m_strPowerColumnID = frame.GetColumnIDs().front();
  const std::vector<float> edges = MakePowerOutputBinEdges(&frame, {big});
  // Between 41 and 81 edges means 40 to 80 bins. Spread from 0 to 8000 kW, that makes each of them
  // 100 to 200 kW wide.
  ASSERT_GE(edges.size(), 41u);
  EXPECT_LE(edges.size(), 81u);
  EXPECT_GE(edges.back(), 8000.0f);
  big.m_properties.m_fRatedPower = 1500.0f;
  // A smaller rated power does not pull the range down with it: at 1500 kW the edges still reach
  // 5000 kW.
  EXPECT_GE(MakePowerOutputBinEdges(&frame, {big}).back(), 5000.0f);
  // A width of the user's: as many bins as it takes, from 0.
  aeolyx_engine_lib::CBinSettings settings;
  settings.m_fBinWidth.m_bIsSet = true;
  settings.m_fBinWidth.m_fValue = 250.0f;
  const std::vector<float> fixed = MakePowerOutputBinEdges(&frame, {big}, settings);
  // 5000 kW in steps of 250 kW makes 20 bins, and 20 bins have 21 edges. A width that is set is
  // used as it stands, even though it gives fewer bins than the 40 expected above.
  ASSERT_EQ(fixed.size(), 21u);
  EXPECT_EQ(fixed[1] - fixed[0], 250.0f);
  EXPECT_EQ(fixed.back(), 5000.0f);
}

// Records the tasks that end on the thread that made it.
class CTaskRecorder final : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string&, bool) override {}
  std::thread::id GetOwnerThreadId() const override { return m_thread; }
  void OnTaskFinished(const callbacks::CProgressTask& task) override { m_asTasks.push_back(task.GetTaskName()); }
  std::vector<std::string> m_asTasks;

 private:
  // Taken when the recorder is constructed, so it has to be made on the thread that is to be
  // reported as its owner.
  std::thread::id m_thread = std::this_thread::get_id();
};

TEST_F(TurbineOutputWindow, StatisticsOfAnEntryRunAsOneNamedTask) {
  auto pWindow = Open();
  CDlgTurbineOutput& window = *pWindow;
  window.SetCalculatingAutomatically(true);
  ASSERT_TRUE(window.AddTurbineToShortlist(Index(window, "Alpha"), 80.0f, window.GetUnusedColour()));
  window.OnSettingsChanged();
  // A copy, so that marking it stale and calculating it again leaves the window's own entry as the
  // figure to compare with.
  STurbineOutputEntry entry = window.GetShortlist().front();
  ASSERT_FALSE(entry.m_stats.m_bOutputStale);
  // Only the statistics are marked stale, while the output stays current. The power column is
  // therefore used as it is, and the statistics are the one task to run.
  entry.m_stats.m_bStatsStale = true;
  const auto pRecorder = std::make_shared<CTaskRecorder>();
  // The entry's column IDs, the calculated power column among them, belong to this window's
  // workhorse, so the statistics must be run on that same frame.
  const aeolyx_engine_lib::CDataFrame& frame = *window.GetWorkhorse()->GetDataFrame();
  ASSERT_TRUE(CalculateTurbineOutputStatistics(frame, aeolyx_engine_lib::CFilterCriteria(frame),
                                               window.GetSettings().m_aSpeedColumns, 0.0f, entry, pRecorder));
  EXPECT_FALSE(entry.m_stats.m_bStatsStale);
  EXPECT_EQ(pRecorder->m_asTasks, (std::vector<std::string>{"WTStats"}));
  // The same columns are read again, so the gross mean has to be equal exactly, not just nearly.
  EXPECT_EQ(entry.m_stats.m_WithCurtailment.m_ByMonth.m_Results.m_fGrossMeanPower,
            window.GetShortlist().front().m_stats.m_WithCurtailment.m_ByMonth.m_Results.m_fGrossMeanPower);
}

}  // namespace
}  // namespace ui

namespace ui {
namespace {

// Provides a library of two models with no listed height in common: Alpha at 80 m and 100 m, Tall
// at 120 m and 140 m. A change of model therefore always forces a new choice of height.
class TurbineShortlistDialog : public testing::CTurbineFolders {
 protected:
  void SetUp() override {
    WriteTurbine(User(), "Alpha.wtp", MakeModel("Alpha", 1500.0f));
    CTurbineProperties tall = MakeModel("Tall", 3000.0f);
    tall.m_afHubHeights = {120.0f, 140.0f};
    WriteTurbine(User(), "Tall.wtp", tall);
    // Loaded after both files are written, because the library would otherwise not know them.
    m_library.Load();
  }
  CTurbineLibrary m_library;
};

TEST_F(TurbineShortlistDialog, OkWaitsForAPositiveCustomHeightAndTheWarningFollowsTheDatasetHeights) {
  CDlgTurbineShortlistAdd dialog(m_library, 0x1C1AE4, "Mast", {40.0f, 60.0f, 80.0f}, nullptr);
  dialog.show();
  QApplication::processEvents();
  // Picks a model as a user would. Setting the index does not emit activated, so the signal is
  // sent by hand; without it the dialog would go on showing the heights of the model before.
  const auto choose = [&dialog](const char* name) {
    const int index = dialog.GetTurbineCombo().findText(QString::fromLatin1(name));
    dialog.GetTurbineCombo().setCurrentIndex(index);
    emit dialog.GetTurbineCombo().activated(index);
  };
  choose("Alpha");
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Add Turbine to Shortlist");
  EXPECT_EQ(dialog.GetNote().text().toStdString(), "Dataset 'Mast' contains wind speed at 40m, 60m and 80m.");
  ASSERT_EQ(dialog.GetTurbineCombo().count(), 2);
  // From the first model's height the nearest of Alpha's 80 and 100 m.
  const bool bFromTall = dialog.GetHeightRadio(1).isChecked();
  EXPECT_NE(bFromTall, dialog.GetHeightRadio(0).isChecked());
  EXPECT_EQ(dialog.GetWarning().isVisibleTo(&dialog), bFromTall) << "no speed data at 100 m";
  EXPECT_TRUE(dialog.GetHeightRadio(1).isVisibleTo(&dialog));
  // Alpha lists two heights, so the radio at index 2 has nothing to offer and is hidden.
  EXPECT_FALSE(dialog.GetHeightRadio(2).isVisibleTo(&dialog));
  dialog.GetHeightRadio(0).click();
  EXPECT_FALSE(dialog.GetWarning().isVisibleTo(&dialog)) << "80 m has speed data";
  EXPECT_FALSE(dialog.GetCustomEdit().isEnabled());

  dialog.GetCustomRadio().click();
  EXPECT_TRUE(dialog.GetCustomEdit().isEnabled());
  QPushButton* pOk = nullptr;
  // The loop keeps the last push button found among the applying ones, and the check after it
  // makes sure there was one.
  for (QAbstractButton* pButton : GetApplyingButtons(dialog)) {
    pOk = dynamic_cast<QPushButton*>(pButton);
  }
  ASSERT_NE(pOk, nullptr);
  for (const char* text : {"abc", "0", "-5", ""}) {
    dialog.GetCustomEdit().setText(QString::fromLatin1(text));
    // setText does not emit textEdited, which Qt keeps for typing by the user, so it is sent by
    // hand for the dialog to judge the new text.
    emit dialog.GetCustomEdit().textEdited(dialog.GetCustomEdit().text());
    QApplication::processEvents();
    EXPECT_FALSE(pOk->isEnabled()) << text;
  }
  dialog.GetCustomEdit().setText(QStringLiteral("50"));
  emit dialog.GetCustomEdit().textEdited(QStringLiteral("50"));
  QApplication::processEvents();
  EXPECT_TRUE(pOk->isEnabled());
  EXPECT_EQ(dialog.GetHubHeight(), 50.0f);
  // A height without speed data brings the warning but does not block OK: 50 m is not among 40, 60
  // and 80 m and can still be added.
  EXPECT_TRUE(dialog.GetWarning().isVisibleTo(&dialog)) << "no speed data at 50 m";

  // Another model takes its listed height nearest to the one chosen.
  dialog.GetHeightRadio(0).click();
  choose("Tall");
  EXPECT_EQ(dialog.m_turbine.m_strDescription, "Tall");
  EXPECT_EQ(dialog.GetHubHeight(), 120.0f);
}

}  // namespace
}  // namespace ui
