// Flag By Scatter Plot on the demo masts of the project's logger files:
// clicks and paths on the plot pick exactly the time steps of the points
// under them, colour coding splits the steps by flag, the commands flag
// the picked steps in the checked columns, and the session ends by OK,
// Cancel or the preference, or by choosing another dataset.
#include "ui/flags/dlg_flag_scatterplot.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <cstdlib>
#include <map>
#include <set>

#include "engine/analysis/calculated/sensors/calculated_column_definition_combine.h"
#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/panes/dlg_workbook_filtered.h"
#include "widgets/panes/filter_sensors_test_helper.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/ui_test_helpers.h"
#include "widgets/utilities/profile_functions.h"
#include "ui/flags/flag_window_close_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CFlag;
using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::TriKey;
using testing::Control;

constexpr const char* kGeneric = "mast_10min_demo";
constexpr const char* kToa5 = "toa5_mast_demo";
constexpr const char* kUnflagged = "<Unflagged data>";

std::set<std::int64_t> Steps(const CSegmentChain& chain) {
  const std::vector<std::int64_t> steps = chain.GetTimeStepIndices();
  return {steps.begin(), steps.end()};
}

class DlgFlagScatterplotTest : public ::testing::Test {
 protected:
  // Icing and Tower defined in both masts; on the generic mast, Icing on
  // steps 100 to 110 of the x column, 102 to 104 and 140 to 145 of the y
  // column,
  // Tower on steps 105 to 120 of the y column.
  void SetUp() override {
    aeolyx_engine_lib::testing::AddDemoMasts(m_workbook);
    {
      // The columns the window opens on, from a twin workbook: this one's
      // caches stay as cold as the flags below leave them.
      CWorkbook twin;
      aeolyx_engine_lib::testing::AddDemoMasts(twin);
      auto pProbe = std::make_unique<CDlgFlagScatterplot>(twin, nullptr);
      pProbe->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(pProbe.get()));
      m_kX = Control<CComboBoxOfColumns>(*pProbe, IDC_SCATTER_X_COLUMN).GetSelectedColumnKey();
      // The y axis opens on the first column, here the x axis's own.
      auto& y = Control<CComboBoxOfColumns>(*pProbe, IDC_SCATTER_Y_COLUMN);
      ASSERT_GT(y.count(), 2);
      y.setCurrentIndex(2);
      m_kY = y.GetSelectedColumnKey();
    }
    ASSERT_EQ(m_kX.m_sDatasetID, kGeneric);
    ASSERT_EQ(m_kY.m_sDatasetID, kGeneric);
    ASSERT_NE(m_kX.m_sColumnID, m_kY.m_sColumnID);
    aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
    for (const auto& pDataset : m_workbook.m_apDatasets) {
      CDataFrame& frame = *pDataset->m_pDataFrame;
      auto& flags = frame.GetFlagManagerForWriting(changer.WriteKey());
      flags.AddFlagIfNew(CFlag("Icing", 0xFF8000, false, true, ""));
      flags.AddFlagIfNew(CFlag("Tower", 0x00AA00, true, true, ""));
    }
    CDataFrame& frame = Frame();
    const auto add = [&](const TriKey& key, const char* flag, std::int64_t first, std::int64_t last) {
      frame.FindColumnByID(key.m_sColumnID)
          ->GetFlaggedSegmentsForWriting(changer.WriteKey())
          .AddSegments(flag, CSegmentChain(frame, CSegment(first, last)));
    };
    add(m_kX, "Icing", 100, 110);
    add(m_kY, "Icing", 102, 104);
    add(m_kY, "Icing", 140, 145);
    add(m_kY, "Tower", 105, 120);
  }

  CDataFrame& Frame(const char* id = kGeneric) { return *m_workbook.FindDataset(id)->m_pDataFrame; }
  std::size_t Revisions(const char* id = kGeneric) {
    return m_workbook.FindDataset(id)->m_revisionStack.m_aRevisions.size();
  }

  std::unique_ptr<CDlgFlagScatterplot> Open() {
    auto pDialog = std::make_unique<CDlgFlagScatterplot>(m_workbook, nullptr);
    pDialog->resize(1200, 800);
    pDialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(pDialog.get()));
    // The primary column moves with the flags: the fixture's columns are
    // chosen, as the user would.
    for (const auto& [nID, key] : {std::pair{IDC_SCATTER_X_COLUMN, m_kX}, std::pair{IDC_SCATTER_Y_COLUMN, m_kY}}) {
      auto& combo = Control<CComboBoxOfColumns>(*pDialog, nID);
      EXPECT_TRUE(combo.SelectColumnKey(&m_workbook, key));
      emit combo.activated(combo.currentIndex());
    }
    QCoreApplication::processEvents();
    pDialog->GetPlot().grab();
    return pDialog;
  }

  // The value of the column at the step; missing as NaN.
  float ValueAt(const TriKey& key, std::int64_t step) {
    const std::vector<float> values =
        m_workbook.GetDataColumn(key)->GetValues(CSegmentChain(Frame(), CSegment(step, step)), true);
    return values.size() == 1 && values[0] != -999999.0f ? values[0] : std::nanf("");
  }
  QPoint PixelOf(const CDlgFlagScatterplot& dialog, std::int64_t step) {
    const platform::SDrawPoint p = dialog.GetPlot().DataToPixelXY(ValueAt(m_kX, step), ValueAt(m_kY, step), true);
    return {p.x, p.y};
  }
  // A rectangle over the whole plot picks every point.
  void PickAll(CDlgFlagScatterplot& dialog) {
    QTest::mouseClick(&Control<QRadioButton>(dialog, IDC_SCATTER_RECTANGLE), Qt::LeftButton);
    auto& plot = dialog.GetPlot();
    const QPoint from(1, 1);
    const QPoint to(plot.width() - 2, plot.height() - 2);
    QTest::mousePress(&plot, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(&plot, (from + to) / 2);
    QTest::mouseMove(&plot, to);
    QTest::mouseRelease(&plot, Qt::LeftButton, Qt::NoModifier, to);
  }
  std::uint64_t ShownCount(const CDlgFlagScatterplot& dialog) {
    return Control<QLabel>(dialog, IDC_SCATTER_POINT_COUNT).text().remove(QLatin1Char(',')).toULongLong();
  }
  // The filter panel takes the flags it shows, and the window redraws.
  void FilterFlags(CDlgFlagScatterplot& dialog, const std::set<std::string>& flagIDs) {
    auto* pList = dialog.GetFilterSubdialog()->findChild<CCheckboxListOfFlags*>();
    ASSERT_NE(pList, nullptr);
    for (int item = 0; item < pList->count(); ++item) {
      pList->SetCheck(item, flagIDs.contains(pList->item(item)->text().toStdString()) ? 1 : 0);
    }
    dialog.OnFilterSettingsChanged();
    ASSERT_EQ(dialog.GetFilterCriteria()->m_flagCriterion.m_setSelectedFlagIDs, flagIDs);
  }
  void ColorByFlag(CDlgFlagScatterplot& dialog) {
    QTest::mouseClick(&Control<QCheckBox>(dialog, IDC_SCATTER_COLOR_BY_FLAG), Qt::LeftButton, Qt::NoModifier,
                      QPoint(6, 6));
  }
  // Each flag's steps in the column.
  std::map<std::string, std::set<std::int64_t>> FlagsOf(const TriKey& key) {
    const auto& segments = Frame().FindColumnByID(key.m_sColumnID)->GetFlaggedSegments();
    std::map<std::string, std::set<std::int64_t>> flags;
    for (const std::string& flag : segments.GetFlagIDs()) {
      flags[flag] = Steps(segments.GetSegmentChainForFlag(flag));
    }
    return flags;
  }

  testing::CMemoryProfileApplication m_profile{"/data/Aeolyte"};
  testing::CTestApplicationServices m_services;
  CWorkbook m_workbook;
  TriKey m_kX;
  TriKey m_kY;
};

// A click picks the points within three pixels of it; Shift and Ctrl add
// to the pick, a plain click replaces it.
TEST_F(DlgFlagScatterplotTest, ClicksPickTheTimeStepsOfThePointsUnderThem) {
  auto pDialog = Open();
  CDlgFlagScatterplot& dialog = *pDialog;
  const std::set<std::int64_t> plotted = Steps(dialog.GetPlottedChain());
  ASSERT_GT(plotted.size(), 100u);
  const std::int64_t a = *std::next(plotted.begin(), 40);
  const std::int64_t b = *std::next(plotted.begin(), 90);
  const struct {
    std::int64_t m_nStep;
    Qt::KeyboardModifiers m_modifiers;
    std::vector<std::int64_t> m_aIncluded;
    std::vector<std::int64_t> m_aClicked;
  } clicks[] = {
      {a, Qt::NoModifier, {a}, {a}},
      {b, Qt::ShiftModifier, {a, b}, {a, b}},
      {a, Qt::NoModifier, {a}, {a}},
      {b, Qt::ControlModifier, {a, b}, {a, b}},
      {b, Qt::NoModifier, {b}, {b}},
  };
  for (const auto& click : clicks) {
    QTest::mouseClick(&dialog.GetPlot(), Qt::LeftButton, click.m_modifiers, PixelOf(dialog, click.m_nStep));
    const std::set<std::int64_t> picked = Steps(dialog.GetSelectedTimeSteps());
    for (const std::int64_t step : click.m_aIncluded) {
      EXPECT_TRUE(picked.contains(step)) << step;
    }
    EXPECT_EQ(ShownCount(dialog), picked.size()) << "one series: each point is one step";
    for (const std::int64_t step : picked) {
      const QPoint p = PixelOf(dialog, step);
      const bool near = std::any_of(click.m_aClicked.begin(), click.m_aClicked.end(), [&](std::int64_t clicked) {
        const QPoint c = PixelOf(dialog, clicked);
        return std::abs(p.x() - c.x()) <= 3 && std::abs(p.y() - c.y()) <= 3;
      });
      EXPECT_TRUE(near) << "step " << step << " lies away from every click";
    }
  }
  PickAll(dialog);
  EXPECT_EQ(Steps(dialog.GetSelectedTimeSteps()), plotted);
}

// With Icing and unflagged data in the filter: a step whose x column
// carries Icing is in the Icing series, a step with both columns
// unflagged in the unflagged series, a step where only the y column
// carries Tower in neither. With Tower too, a step in two series counts
// twice but is flagged once.
TEST_F(DlgFlagScatterplotTest, ColourCodingSplitsTheStepsByFlagAndAStepInTwoSeriesIsFlaggedOnce) {
  auto pDialog = Open();
  CDlgFlagScatterplot& dialog = *pDialog;
  ColorByFlag(dialog);
  FilterFlags(dialog, {"Icing", kUnflagged});
  const auto& series = dialog.GetPlottedSeries();
  ASSERT_EQ(series.size(), 2u);
  std::map<std::string, std::set<std::int64_t>> byFlag;
  for (const auto& entry : series) {
    byFlag[entry.m_sName] = Steps(entry.m_chain);
  }
  ASSERT_TRUE(byFlag.contains("Icing") && byFlag.contains(kUnflagged));
  for (std::int64_t step = 90; step <= 150; ++step) {
    if (std::isnan(ValueAt(m_kX, step)) || std::isnan(ValueAt(m_kY, step))) {
      continue;
    }
    const bool icing = (step >= 100 && step <= 110) || (step >= 140 && step <= 145);
    const bool towerOnly = step > 110 && step <= 120;
    EXPECT_EQ(byFlag["Icing"].contains(step), icing) << step;
    EXPECT_EQ(byFlag[kUnflagged].contains(step), !icing && !towerOnly) << step;
  }
  // Each series plots the columns' own values at its steps, and no step
  // where either value is missing (a missing one reads as no number).
  for (std::size_t s = 0; s < series.size(); ++s) {
    const std::vector<std::int64_t> steps = series[s].m_chain.GetTimeStepIndices();
    ASSERT_EQ(dialog.GetPlot().GetYValueList(s).size(), steps.size()) << series[s].m_sName;
    for (std::size_t k = 0; k < steps.size(); ++k) {
      EXPECT_EQ(dialog.GetPlot().GetXValue(s, k), ValueAt(m_kX, steps[k])) << series[s].m_sName << " " << steps[k];
      EXPECT_EQ(dialog.GetPlot().GetRawYValue(s, k), ValueAt(m_kY, steps[k])) << series[s].m_sName << " " << steps[k];
    }
  }

  FilterFlags(dialog, {"Icing", "Tower"});
  ASSERT_EQ(series.size(), 2u);
  QTest::mouseClick(&Control<QCheckBox>(dialog, IDC_SCATTER_BEST_FIT), Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
  PickAll(dialog);
  std::uint64_t inSeries = 0;
  std::set<std::int64_t> union_;
  for (const auto& entry : series) {
    inSeries += static_cast<std::uint64_t>(entry.m_chain.GetNumberOfTimeSteps());
    const std::set<std::int64_t> steps = Steps(entry.m_chain);
    union_.insert(steps.begin(), steps.end());
  }
  EXPECT_EQ(ShownCount(dialog), inSeries) << "twice for a step in two series; the best-fit line's ends not at all";
  EXPECT_LT(union_.size(), inSeries);
  EXPECT_EQ(Steps(dialog.GetSelectedTimeSteps()), union_) << "each step once; the line's list left out";
}

// Apply, Remove and Remove All change exactly the picked steps of the
// checked columns (the plotted ones, checked at each change of column).
TEST_F(DlgFlagScatterplotTest, CommandsChangeThePickedStepsOfTheCheckedColumns) {
  auto pDialog = Open();
  CDlgFlagScatterplot& dialog = *pDialog;
  auto& columns = Control<CCheckboxListOfColumns>(dialog, IDC_SCATTER_COLUMNS_TO_FLAG);
  std::set<std::string> checked;
  for (const TriKey& key : columns.GetCheckedColumnKeys()) {
    checked.insert(key.m_sColumnID);
  }
  EXPECT_EQ(checked, (std::set<std::string>{m_kX.m_sColumnID, m_kY.m_sColumnID}));
  auto& flags = Control<CComboBoxOfFlags>(dialog, IDC_SCATTER_FLAG);
  const std::set<std::int64_t> plotted = Steps(dialog.GetPlottedChain());
  const std::size_t revisions = Revisions();
  std::set<std::int64_t> towerX = FlagsOf(m_kX)["Tower"];
  std::set<std::int64_t> towerY = FlagsOf(m_kY)["Tower"];
  std::set<std::int64_t> icingY = FlagsOf(m_kY)["Icing"];

  const std::int64_t a = *std::next(plotted.begin(), 60);
  QTest::mouseClick(&dialog.GetPlot(), Qt::LeftButton, Qt::NoModifier, PixelOf(dialog, a));
  std::set<std::int64_t> picked = Steps(dialog.GetSelectedTimeSteps());
  flags.SelectFlagID("Tower");
  QTest::mouseClick(&Control<QPushButton>(dialog, IDC_SCATTER_APPLY), Qt::LeftButton);
  towerX.insert(picked.begin(), picked.end());
  towerY.insert(picked.begin(), picked.end());
  EXPECT_EQ(FlagsOf(m_kX)["Tower"], towerX);
  EXPECT_EQ(FlagsOf(m_kY)["Tower"], towerY);
  EXPECT_TRUE(dialog.GetPlot().GetSelectedPoints().empty()) << "the user picks anew";

  // Remove on the y column alone, picked at a step it carries Tower.
  columns.UncheckAll();
  for (int item = 0; item < columns.count(); ++item) {
    if (columns.GetColumnKey(item) == m_kY) {
      columns.SetCheck(item, 1);
    }
  }
  QTest::mouseClick(&dialog.GetPlot(), Qt::LeftButton, Qt::NoModifier, PixelOf(dialog, a));
  picked = Steps(dialog.GetSelectedTimeSteps());
  QTest::mouseClick(&Control<QPushButton>(dialog, IDC_SCATTER_REMOVE), Qt::LeftButton);
  for (const std::int64_t step : picked) {
    towerY.erase(step);
  }
  EXPECT_EQ(FlagsOf(m_kX)["Tower"], towerX);
  EXPECT_EQ(FlagsOf(m_kY)["Tower"], towerY);

  // Remove All at a step where the y column carries Tower (Icing, which
  // does not count, is filtered out of the plot).
  const std::int64_t tower = 115;
  ASSERT_TRUE(plotted.contains(tower));
  QTest::mouseClick(&dialog.GetPlot(), Qt::LeftButton, Qt::NoModifier, PixelOf(dialog, tower));
  picked = Steps(dialog.GetSelectedTimeSteps());
  ASSERT_TRUE(picked.contains(tower));
  QTest::mouseClick(&Control<QPushButton>(dialog, IDC_SCATTER_REMOVE_ALL), Qt::LeftButton);
  for (const std::int64_t step : picked) {
    icingY.erase(step);
    towerY.erase(step);
  }
  EXPECT_EQ(FlagsOf(m_kY)["Icing"], icingY);
  EXPECT_EQ(FlagsOf(m_kY)["Tower"], towerY);

  EXPECT_EQ(Revisions(), revisions + 1) << "one session";
  QTest::mouseClick(&Control<QPushButton>(dialog, IDOK), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Revisions(), revisions + 1);
  EXPECT_FALSE(dialog.GetSession().HasChanges()) << "OK closed the session";
}

TEST_F(DlgFlagScatterplotTest, WithoutPointsOrColumnsTheCommandsOnlyExplain) {
  auto pDialog = Open();
  CDlgFlagScatterplot& dialog = *pDialog;
  const std::size_t revisions = Revisions();
  const std::size_t questions = m_services.Prompts().GetQuestions().size();
  m_services.Prompts().AnswerMessageBox(platform::EPromptAnswer::Ok);
  QTest::mouseClick(&Control<QPushButton>(dialog, IDC_SCATTER_APPLY), Qt::LeftButton);
  ASSERT_EQ(m_services.Prompts().GetQuestions().size(), questions + 1);
  EXPECT_NE(m_services.Prompts().GetQuestions().back().strText.find("select some points"), std::string::npos);
  PickAll(dialog);
  Control<CCheckboxListOfColumns>(dialog, IDC_SCATTER_COLUMNS_TO_FLAG).UncheckAll();
  m_services.Prompts().AnswerMessageBox(platform::EPromptAnswer::Ok);
  QTest::mouseClick(&Control<QPushButton>(dialog, IDC_SCATTER_REMOVE_ALL), Qt::LeftButton);
  ASSERT_EQ(m_services.Prompts().GetQuestions().size(), questions + 2);
  EXPECT_EQ(m_services.Prompts().GetQuestions().back().strText, "Select at least one data column to flag.");
  EXPECT_EQ(Revisions(), revisions);
  EXPECT_FALSE(Control<QPushButton>(dialog, IDOK).isEnabled());
}

// Escape from a control keeps the applied flags, saying why; Cancel asks (unless the
// preference is off) and undoes them.
TEST_F(DlgFlagScatterplotTest, CancelUndoesTheSessionOnlyWhenConfirmedOrUnasked) {
  const struct {
    const char* m_pName;
    bool m_bConfirm;
    platform::EPromptAnswer m_eAnswer;
    bool m_bUndone;
  } cases[] = {
      {"Yes", true, platform::EPromptAnswer::Yes, true},
      {"No", true, platform::EPromptAnswer::No, false},
      {"preference off", false, platform::EPromptAnswer::Ok, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_pName);
    utilities::WriteConfirmCancelInFlagWindows(m_profile, c.m_bConfirm);
    const std::size_t revisions = Revisions();
    const bool modified = m_workbook.FindDataset(kGeneric)->IsModified();
    const auto before = FlagsOf(m_kX);
    auto pDialog = Open();
    PickAll(*pDialog);
    QTest::mouseClick(&Control<QPushButton>(*pDialog, IDC_SCATTER_APPLY), Qt::LeftButton);
    ASSERT_NE(FlagsOf(m_kX), before);
    std::size_t questions = m_services.Prompts().GetQuestions().size();
    // Escape from the controls throws the applied flags away in no case.
    questions += testing::ExpectEscapesRefusedSayingWhy(
        *pDialog, {&Control<QPushButton>(*pDialog, IDC_SCATTER_APPLY), &Control<QPushButton>(*pDialog, IDOK)},
        m_services.Prompts());
    questions += testing::ExpectClosesRefusedSayingWhy(*pDialog, m_services.Prompts());
    EXPECT_NE(FlagsOf(m_kX), before) << "Escape undid the flags";
    ASSERT_EQ(Revisions(), revisions + 1);
    if (c.m_bConfirm) {
      m_services.Prompts().AnswerMessageBox(c.m_eAnswer);
    }
    QTest::mouseClick(&Control<QPushButton>(*pDialog, IDCANCEL), Qt::LeftButton);
    EXPECT_EQ(m_services.Prompts().GetQuestions().size(), questions + (c.m_bConfirm ? 1 : 0));
    EXPECT_EQ(pDialog->isVisible(), !c.m_bUndone);
    EXPECT_EQ(FlagsOf(m_kX) == before, c.m_bUndone);
    EXPECT_EQ(Revisions(), c.m_bUndone ? revisions : revisions + 1);
    if (c.m_bUndone) {
      EXPECT_EQ(m_workbook.FindDataset(kGeneric)->IsModified(), modified);
    } else {
      utilities::WriteConfirmCancelInFlagWindows(m_profile, false);
      QTest::mouseClick(&Control<QPushButton>(*pDialog, IDCANCEL), Qt::LeftButton);
      ASSERT_EQ(Revisions(), revisions);
    }
  }
  // Without changes Cancel, or Escape from a control, closes at once.
  utilities::WriteConfirmCancelInFlagWindows(m_profile, true);
  for (const bool bEscape : {false, true}) {
    SCOPED_TRACE(bEscape ? "Escape" : "Cancel");
    auto pDialog = Open();
    const std::size_t questions = m_services.Prompts().GetQuestions().size();
    if (bEscape) {
      QTest::keyClick(&Control<QPushButton>(*pDialog, IDC_SCATTER_APPLY), Qt::Key_Escape);
    } else {
      QTest::mouseClick(&Control<QPushButton>(*pDialog, IDCANCEL), Qt::LeftButton);
    }
    EXPECT_FALSE(pDialog->isVisible());
    EXPECT_EQ(m_services.Prompts().GetQuestions().size(), questions);
  }
}

TEST_F(DlgFlagScatterplotTest, ChoosingAnotherDatasetToFlagClosesTheEarlierSessionAndKeepsItsFlags) {
  const std::size_t revisions = Revisions();
  auto pDialog = Open();
  CDlgFlagScatterplot& dialog = *pDialog;
  PickAll(dialog);
  QTest::mouseClick(&Control<QPushButton>(dialog, IDC_SCATTER_APPLY), Qt::LeftButton);
  const std::string firstTag = dialog.GetSession().GetSettings().m_sSessionTag;
  auto& generic = *m_workbook.FindDataset(kGeneric);
  ASSERT_TRUE(generic.m_revisionStack.IsTopRevisionTagged(firstTag));
  const auto flagged = FlagsOf(m_kX);

  auto& datasets = Control<CComboBoxOfDatasets>(dialog, IDC_SCATTER_DATASET_TO_FLAG);
  ASSERT_TRUE(datasets.SelectDatasetID(kToa5));
  emit datasets.activated(datasets.currentIndex());
  EXPECT_EQ(dialog.GetSession().GetDatasetID(), kToa5);
  // The filter panel's sensors are those of the dataset flagged.
  testing::ExpectSensorsOf(*dialog.GetFilterSubdialog(), kToa5);
  EXPECT_FALSE(generic.m_revisionStack.IsTopRevisionTagged(firstTag)) << "the earlier session is closed";
  EXPECT_EQ(Revisions(), revisions + 1);
  EXPECT_FALSE(Control<QPushButton>(dialog, IDOK).isEnabled()) << "the new session has no changes yet";
  QTest::mouseClick(&Control<QPushButton>(dialog, IDCANCEL), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(Revisions(), revisions + 1);
  EXPECT_EQ(FlagsOf(m_kX), flagged);
}

// The filter decides which pairs are plotted (here Icing in both
// columns), and the line fits them, with or without intercept.
TEST_F(DlgFlagScatterplotTest, TheBestFitLineFitsThePlottedPairsOfTheFilter) {
  auto pDialog = Open();
  CDlgFlagScatterplot& dialog = *pDialog;
  EXPECT_EQ(dialog.GetPlot().GetNothingToShowReason(), "") << "the record's pairs are drawn";
  FilterFlags(dialog, {"Icing"});
  const std::vector<std::int64_t> steps = dialog.GetPlottedChain().GetTimeStepIndices();
  ASSERT_GE(steps.size(), 3u);
  EXPECT_EQ(dialog.GetPlot().GetNothingToShowReason(), "") << "the filter's pairs are drawn";
  std::vector<float> xs;
  std::vector<float> ys;
  for (const std::int64_t step : steps) {
    EXPECT_TRUE(step >= 102 && step <= 104) << step << " lacks Icing in a column";
    xs.push_back(ValueAt(m_kX, step));
    ys.push_back(ValueAt(m_kY, step));
  }
  using aeolyx_engine_lib::CRegressionResultsLLS;
  for (const bool zero : {false, true}) {
    auto& box = Control<QCheckBox>(dialog, zero ? IDC_SCATTER_ZERO_INTERCEPT : IDC_SCATTER_BEST_FIT);
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(6, 6));
    const CRegressionResultsLLS fit(xs, ys, zero ? CRegressionResultsLLS::THROUGH_ORIGIN
                                                 : CRegressionResultsLLS::WITH_INTERCEPT);
    EXPECT_EQ(dialog.GetFitEquation(), fit.GetEquationText(true, 5)) << zero;
    EXPECT_EQ(dialog.GetPlot().GetSeriesCount(), 2u) << "the data and the line";
  }
}

// The colour coding and the selection shape outlive the window, however
// it closed; the best-fit line starts off at every opening.
TEST_F(DlgFlagScatterplotTest, ColourCodingAndShapeAreRememberedAndTheLineIsNot) {
  {
    auto pDialog = Open();
    ColorByFlag(*pDialog);
    QTest::mouseClick(&Control<QRadioButton>(*pDialog, IDC_SCATTER_TRIANGLE), Qt::LeftButton);
    QTest::mouseClick(&Control<QCheckBox>(*pDialog, IDC_SCATTER_BEST_FIT), Qt::LeftButton, Qt::NoModifier,
                      QPoint(6, 6));
    EXPECT_EQ(pDialog->GetPlot().m_nSelectionShape, 2);
    QTest::mouseClick(&Control<QPushButton>(*pDialog, IDCANCEL), Qt::LeftButton);
  }
  auto pDialog = Open();
  EXPECT_TRUE(Control<QCheckBox>(*pDialog, IDC_SCATTER_COLOR_BY_FLAG).isChecked());
  EXPECT_TRUE(Control<QRadioButton>(*pDialog, IDC_SCATTER_TRIANGLE).isChecked());
  EXPECT_EQ(pDialog->GetPlot().m_nSelectionShape, 2);
  EXPECT_FALSE(Control<QCheckBox>(*pDialog, IDC_SCATTER_BEST_FIT).isChecked());
  EXPECT_FALSE(pDialog->GetPlottedSeries().empty()) << "one series per flag of the filter";
}

// The filter panel is not in the window's layout: it stands beside its
// placeholder (so that it scrolls with the left column) and follows it at
// every size, below the commands, and the time step reads as the
// template's "10 minutes".
TEST_F(DlgFlagScatterplotTest, TheFilterPanelFollowsItsPlaceAndTheTimeStepIsWordedWithASpace) {
  auto pDialog = Open();
  const QWidget& placeholder = Control<QWidget>(*pDialog, IDC_FILTER_PLACEHOLDER);
  for (const QSize size : {QSize(1200, 800), QSize(900, 720), QSize(1500, 1000)}) {
    pDialog->resize(size);
    QCoreApplication::processEvents();
    ASSERT_EQ(pDialog->GetFilterSubdialog()->parentWidget(), placeholder.parentWidget());
    const QRect expected = placeholder.geometry();
    EXPECT_EQ(pDialog->GetFilterSubdialog()->geometry(), expected) << size.width() << "x" << size.height();
    EXPECT_GT(expected.top(), Control<QWidget>(*pDialog, IDC_SCATTER_REMOVE_ALL).geometry().bottom())
        << "below the commands, not over the axis choices";
    EXPECT_LT(expected.bottom(), Control<QWidget>(*pDialog, 5216).geometry().top()) << "above the results";
    EXPECT_TRUE(expected.size().expandedTo(pDialog->GetFilterSubdialog()->sizeHint()) == expected.size())
        << "room for every row of the panel";
  }
  EXPECT_EQ(Control<QLabel>(*pDialog, IDC_SCATTER_TIME_STEP).text(), QStringLiteral("10 minutes"));
}

// A calculated column whose input changed after it was computed is brought
// up to date before it is drawn; plotting plain columns leaves it alone.
TEST_F(DlgFlagScatterplotTest, ACalculatedColumnIsRecalculatedBeforeItIsDrawn) {
  CDataFrame& frame = Frame();
  {
    auto pDefinition = std::make_unique<aeolyx_engine_lib::CCalculatedColumnDefinitionCombineColumns>(
        aeolyx_engine_lib::kCalculatedTypeCombinePrimaryBackup);
    pDefinition->SetPrimaryAndBackupColumns(m_kY.m_sColumnID, m_kX.m_sColumnID);
    aeolyx_engine_lib::CModSettingsConfigChange settings;
    settings.m_idDataset = kGeneric;
    settings.m_eEditMode = aeolyx_engine_lib::CModSettingsConfigChange::SINGLE_COLUMN_EDIT;
    aeolyx_engine_lib::SColumnEdit& edit = settings.m_aColumnEdits.emplace_back();
    edit.m_idNew = "Backed";
    edit.m_pDefinition = std::move(pDefinition);
    ASSERT_TRUE(aeolyx_engine_lib::CDataFrameChangerComplete(frame).AddCalculatedColumnFromConfigChange(settings));
    ASSERT_TRUE(aeolyx_engine_lib::CWorkbookChangerDoNothingOnDestruction(m_workbook).CalculateColumnsInWorkbook());
  }
  TriKey calculated = m_kY;
  calculated.m_sColumnID = "Backed";
  const aeolyx_engine_lib::CDataColumn& column = *frame.FindColumnByID("Backed");
  ASSERT_TRUE(column.IsCalculated());
  // The primary input moves up by 100 m/s; the column is left stale, as a
  // change of its input leaves it.
  {
    aeolyx_engine_lib::CDataFrameChangerDoNothingOnDestruction changer(frame);
    for (float& value : frame.FindColumnByID(m_kY.m_sColumnID)->GetValuesForWriting(changer.WriteKey())) {
      value = std::isfinite(value) && value != -999999.0f ? value + 100.0f : value;
    }
    changer.InvalidateCalculatedColumns();
  }
  ASSERT_FALSE(column.GetCalculator()->IsUpToDate());

  auto pDialog = Open();
  EXPECT_FALSE(column.GetCalculator()->IsUpToDate()) << "plain columns drawn: nothing recalculated";
  auto& y = Control<CComboBoxOfColumns>(*pDialog, IDC_SCATTER_Y_COLUMN);
  ASSERT_TRUE(y.SelectColumnKey(&m_workbook, calculated));
  emit y.activated(y.currentIndex());
  EXPECT_TRUE(column.GetCalculator()->IsUpToDate());
  const std::vector<std::int64_t> steps = pDialog->GetPlottedChain().GetTimeStepIndices();
  ASSERT_GT(steps.size(), 100u) << "the recalculated values are plotted";
  for (const std::int64_t step : {steps.front(), steps[steps.size() / 2], steps.back()}) {
    EXPECT_FLOAT_EQ(ValueAt(calculated, step), ValueAt(m_kY, step)) << step;
    EXPECT_GT(ValueAt(calculated, step), 100.0f) << step;
  }
}

}  // namespace
}  // namespace ui
