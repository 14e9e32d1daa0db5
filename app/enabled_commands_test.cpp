// Every command the Analyze, Flag, Revise and Tools menus enable, and
// View > Reports, run one at a time in the program's own window on real imported files, as a new
// user tries them: each analysis window opens as a pane, takes a refresh
// and closes again; each dialog opens and is cancelled, which leaves the
// workbook as it was. Under the sanitizer build a crash, a memory fault or
// an escaping exception ends the run. Escape and the window's close button
// cancel each dialog, and Escape in a cell's editor gives up that edit
// alone; no grid or label of a window or dialog cuts its text;
// and on a real X server (scripts/xsession, at several screen sizes) every
// pane and dialog opens wholly inside the screen's available area. Every
// window, dialog and page they open has its topic in the help.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/aeolyte_doc.h"
#include "app/analysis_windows.h"
#include "app/aeolyte_view.h"
#include "app/app_test_helpers.h"
#include "app/command_dialogs_of_nothing_test_helpers.h"
#include "app/explorer_toolbar.h"
#include "app/known_figures_of_nothing_test_helpers.h"
#include "app/main_frame.h"
#include "app/window_families.h"
#include "app/window_mode.h"
#include "app/windows_without_a_filter_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/ultimate_grid.h"
#include "platform/scratch_user_home_test_helper.h"
#include "platform/scripted_user_prompts_test_helper.h"
#include "platform/window_message_event.h"
#include "widgets/application_services.h"
#include "widgets/command_ids.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/explorer_toolbar_states.h"
#include "widgets/control_ids.h"
#include "widgets/controls/number_fields.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "widgets/dialogs/help_routine.h"
#include "widgets/dialogs/html_help_dialog.h"
#include "widgets/dialogs/smart_property_page.h"
#include "widgets/dialogs/number_field_guard.h"
#include "widgets/legacy_smart_dialog.h"
#include "widgets/lists/list_ctrl_datasets.h"
#include "widgets/panes/aeolyte_pane.h"
#include "widgets/panes/dlg_workbook_base.h"
#include "widgets/panes/dlg_workbook_filtered.h"
#include "widgets/panes/window_factory.h"
#include "ui/dataset/dataset_windows.h"
#include "ui/dataset/page_config_displacement_height.h"
#include "ui/turbines/dlg_tool_turbine_library.h"
#include "ui/turbines/dlg_turbine_output.h"
#include "ui/turbines/dlg_turbine_output_detailed.h"
#include "ui/turbines/turbine_output_test_helper.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "engine/vocabulary/site/displacement_height_settings.h"
#include "ui/longterm/dlg_revise_long_term_adjustments.h"
#include "ui/longterm/page_revise_lta_correlate_hws.h"
#include "ui/longterm/page_revise_lta_synthesize_data.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/plots/figures_of_nothing_test_helpers.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_file.h"
#include "engine/model/workbook/workbook_adjustment.h"

namespace {

using app_testing::Drain;
using app_testing::MenuOf;
using app_testing::OnEachPage;
using app_testing::TestDataPath;
using platform::CScriptedUserPrompts;

// What a command may change in the workbook: datasets and their order,
// revisions, columns with their values and flagged steps, flag lists, and
// the modified mark.
std::string Fingerprint(const aeolyx_engine_lib::CWorkbook& workbook) {
  std::ostringstream out;
  out << "modified " << workbook.IsModified() << "\n";
  for (const auto& pDataset : workbook.m_apDatasets) {
    const aeolyx_engine_lib::CDataFrame& frame = *pDataset->m_pDataFrame;
    out << "dataset " << pDataset->m_sDatasetID << " steps " << frame.GetNumberOfTimeSteps() << " revisions";
    for (const std::string& id : pDataset->m_revisionStack.GetRevisionIDs()) {
      out << " " << id;
    }
    out << "\nflags";
    for (const auto& flag : frame.GetFlagManager().GetFlagList()) {
      out << " " << flag.m_sFlagID;
    }
    out << "\n";
    for (const aeolyx_engine_lib::CDataColumn* pColumn : frame.GetColumns()) {
      // FNV-1a over the values' bits: any changed value shows.
      std::uint64_t hash = 1469598103934665603ull;
      for (const float value : pColumn->GetValues()) {
        std::uint32_t bits = 0;
        static_assert(sizeof bits == sizeof value);
        std::memcpy(&bits, &value, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
      }
      out << "column " << pColumn->GetID() << " " << pColumn->GetValues().size() << " " << hash;
      for (const std::string& flagID : pColumn->GetFlaggedSegments().GetFlagIDs()) {
        out << " " << flagID << ":" << pColumn->GetFlaggedSegments().GetSegmentCount(flagID);
      }
      out << "\n";
    }
  }
  return out.str();
}

// The commands of these menus enabled as the user finds them, in order.
std::vector<int> EnabledCommands(CMainFrame& frame, const std::vector<const char*>& menus) {
  std::vector<int> commands;
  for (const char* szMenu : menus) {
    QMenu* pMenu = MenuOf(frame, szMenu);
    EXPECT_NE(pMenu, nullptr) << szMenu;
    if (pMenu == nullptr) {
      continue;
    }
    emit pMenu->aboutToShow();
    for (const QAction* pAction : pMenu->actions()) {
      if (!pAction->isSeparator() && pAction->isEnabled() && pAction->isVisible()) {
        commands.push_back(pAction->data().toInt());
      }
    }
  }
  return commands;
}

bool OpensAPane(int nCommandID) {
  const auto& commands = GetAnalyzeCommands();
  return nCommandID == command_ids::ID_VIEW_REPORTS ||
         std::any_of(commands.begin(), commands.end(),
                     [nCommandID](const SAnalyzeCommand& command) { return command.m_nCommandID == nCommandID; });
}

// The commands the sweeps run: those the Analyze, Flag, Revise and Tools
// menus enable, the database dialogs of the File menu, then View > Reports
// when it is enabled.
std::vector<int> SweptCommands(CMainFrame& frame) {
  std::vector<int> commands = EnabledCommands(frame, {"&Analyze", "F&lag", "&Revise", "&Tools"});
  for (const int nCommandID : EnabledCommands(frame, {"&File"})) {
    if (nCommandID == command_ids::ID_FILE_IMPORT_FROM_DATABASE || nCommandID == command_ids::ID_FILE_EXPORT_TO_DATABASE) {
      commands.push_back(nCommandID);
    }
  }
  const std::vector<int> view = EnabledCommands(frame, {"&View"});
  if (std::find(view.begin(), view.end(), command_ids::ID_VIEW_REPORTS) != view.end()) {
    commands.push_back(command_ids::ID_VIEW_REPORTS);
  }
  return commands;
}

// Each entry of each dataset combo of the window chosen as the user chooses
// it, the first last; the window drawn after each, then visited. A choice
// may rebuild the window's controls: those gone are passed by.
void ChooseEachDataset(QWidget& window, QWidget& drawn, const std::function<void()>& visit = {}) {
  const QList<QWidget*> children = window.findChildren<QWidget*>();
  const std::vector<QPointer<QWidget>> watched(children.begin(), children.end());
  for (const QPointer<QWidget>& pChild : watched) {
    if (auto* pCombo = dynamic_cast<ui::CComboBoxOfDatasets*>(pChild.data())) {
      for (int nEntry = pCombo->count() - 1; !pChild.isNull() && nEntry >= 0; --nEntry) {
        pCombo->setCurrentIndex(nEntry);
        emit pCombo->activated(nEntry);
        Drain();
        EXPECT_FALSE(drawn.grab().isNull());
        if (visit) {
          visit();
        }
      }
    }
  }
}

// The user's hand on a command's dialog: on each page of its sheets, each
// dataset it offers chosen, all drawn; then the answer.
bool VisitPagesAndAnswer(QDialog& dialog, bool bAccept) {
  OnEachPage(dialog, [&dialog] { ChooseEachDataset(dialog, dialog); });
  EXPECT_FALSE(dialog.grab().isNull());
  return bAccept;
}

// The texts a user may type into a number field that are no number in its
// range: no number, numbers past what a float holds, an empty text, and a
// number just past each end of the range.
std::vector<QString> TextsBreaking(const ui::SNumberFieldRule& rule) {
  std::vector<QString> texts{"abc", "1e400", "-1e400", "nan"};
  if (!rule.m_bBlankAllowed) {
    texts.push_back(QString());
  }
  const auto past = [](double end, double direction) {
    return QString::number(end + direction * std::max(1.0, std::fabs(end)), 'g', 12);
  };
  if (rule.m_fMax < FLT_MAX) {
    texts.push_back(past(rule.m_fMax, 1.0));
  }
  if (rule.m_fMin > -FLT_MAX) {
    texts.push_back(past(rule.m_fMin, -1.0));
  }
  return texts;
}

// An edit the user types into: shown, enabled and writable, and not the
// edit inside a spin box, a date picker or an editable combo, which keep
// their own numbers.
bool IsTypedInto(const QLineEdit& edit) {
  const QWidget* pParent = edit.parentWidget();
  return edit.isVisible() && edit.isEnabled() && !edit.isReadOnly() &&
         dynamic_cast<const QAbstractSpinBox*>(pParent) == nullptr && dynamic_cast<const QComboBox*>(pParent) == nullptr;
}

// The field as a failure names it.
std::string NameOf(const QLineEdit& edit) {
  if (const auto rule = ui::GetNumberFieldRule(edit)) {
    return rule->m_strName.toStdString();
  }
  return "edit " + std::to_string(ui::GetControlID(edit)) + " showing \"" + edit.text().toStdString() + "\"";
}

// The text typed into the field as a user types it.
void TypeInto(QLineEdit& field, const QString& text) {
  field.setText(text);
  emit field.textEdited(text);
  Drain();
}

// Whether a label of the window shows the text.
bool ShowsLabel(const QWidget& window, const QString& text) {
  const QList<QLabel*> labels = window.findChildren<QLabel*>();
  return std::any_of(labels.begin(), labels.end(),
                     [&](const QLabel* pLabel) { return pLabel->isVisible() && pLabel->text() == text; });
}

// The user's hand on each number field the dialog shows (on each page of
// its sheets): each breaking text typed, then OK or Apply pressed. The
// dialog must hold OK and Apply disabled, so that the press changes
// nothing, and come back when the field is as it was. An edit that shows a
// number without being declared a number field is a failure of its own.
// For a window that stores its numbers as they are typed: what it holds,
// taken before a field's breaking texts, and its check after each of them.
struct SStoredAsTyped {
  std::function<void()> m_fnBeforeTexts;
  std::function<void(const std::string&)> m_fnAfterText;
};

// The number of fields tried.
int TypeBadNumbers(QDialog& dialog, const SStoredAsTyped& stored = {}) {
  int nTried = 0;
  const auto visitFields = [&dialog, &nTried, &stored] {
    for (QLineEdit* pField : dialog.findChildren<QLineEdit*>()) {
      if (!IsTypedInto(*pField)) {
        continue;
      }
      const std::optional<ui::SNumberFieldRule> rule = ui::GetNumberFieldRule(*pField);
      const QString original = pField->text();
      if (!rule) {
        EXPECT_FALSE(ui::ReadFiniteNumber(original).has_value())
            << NameOf(*pField) << " shows a number but keeps no number-field rule";
        continue;
      }
      if (!ui::KeepsNumberFieldRule(original, *rule)) {
        ADD_FAILURE() << NameOf(*pField) << " opens with \"" << original.toStdString() << "\", which breaks its rule";
        continue;
      }
      ++nTried;
      const auto type = [pField](const QString& text) { TypeInto(*pField, text); };
      if (stored.m_fnBeforeTexts) {
        stored.m_fnBeforeTexts();
      }
      for (const QString& text : TextsBreaking(*rule)) {
        type(text);
        bool bPressed = false;
        for (QAbstractButton* pButton : ui::GetApplyingButtons(dialog)) {
          if (pButton->isVisible()) {
            EXPECT_FALSE(pButton->isEnabled()) << NameOf(*pField) << " holding \"" << text.toStdString() << "\" leaves "
                                               << pButton->text().toStdString() << " enabled";
            pButton->click();
            bPressed = true;
          }
        }
        if (!bPressed) {
          // A window that applies nothing says why it shows no results.
          EXPECT_TRUE(ShowsLabel(dialog, ui::DescribeNumberFieldRule(*rule)))
              << NameOf(*pField) << " holding \"" << text.toStdString() << "\" is not explained";
        }
        Drain();
        ASSERT_TRUE(dialog.isVisible()) << "the dialog did not apply " << NameOf(*pField) << " = " << text.toStdString();
        ASSERT_FALSE(ui::FindBrokenNumberFields(dialog).empty());
        if (stored.m_fnAfterText) {
          stored.m_fnAfterText(NameOf(*pField) + " holding \"" + text.toStdString() + "\"");
        }
      }
      type(original);
      for (const QLineEdit* pBroken : ui::FindBrokenNumberFields(dialog)) {
        ADD_FAILURE() << NameOf(*pBroken) << " holds \"" << pBroken->text().toStdString() << "\" after "
                      << NameOf(*pField) << " was restored";
      }
    }
  };
  OnEachPage(dialog, visitFields);
  return nTried;
}
// The texts a window cuts: its grids' and lists' cells and headings,
// labels, buttons, combo boxes and edits.
std::vector<std::string> CutTextsOf(const QWidget& window) {
  std::vector<std::string> cut = ui::testing::CutGridTexts(window);
  for (const std::vector<std::string>& more : {ui::testing::CutListTexts(window), ui::testing::CutTexts(window)}) {
    cut.insert(cut.end(), more.begin(), more.end());
  }
  return cut;
}

// The screen's area for windows, where the window lies.
QRect AvailableArea(const QWidget& window) {
  const QScreen* pScreen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  return pScreen->availableGeometry();
}

// A shown window, its frame included, lies inside the screen's available
// area, and its least size fits that area.
void ExpectOnTheScreen(const QWidget& window) {
  const QRect area = AvailableArea(window);
  EXPECT_TRUE(area.contains(window.frameGeometry()))
      << window.windowTitle().toStdString() << " at " << window.frameGeometry().x() << ","
      << window.frameGeometry().y() << " " << window.frameGeometry().width() << " x "
      << window.frameGeometry().height() << " on " << area.width() << " x " << area.height();
  const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
  EXPECT_TRUE(least.width() <= area.width() && least.height() <= area.height())
      << window.windowTitle().toStdString() << " needs at least " << least.width() << " x " << least.height();
}

bool OnARealScreen() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }

// What the user answers after accepting a command's dialog with the values
// it offers, where the command asks more than the dialog.
using FFollowUp = std::function<void(CScriptedUserPrompts&)>;
const std::map<int, FFollowUp>& FollowUpsOfOK() {
  static const std::map<int, FFollowUp> followUps{
      {command_ids::ID_REVISE_DELETE_DATA,
       [](CScriptedUserPrompts& prompts) {
         prompts.AnswerMessageBoxSaying("Are you sure you want to delete data segments", platform::EPromptAnswer::Yes);
       }},
      {command_ids::ID_FLAG_TOWER_SHADING,
       [](CScriptedUserPrompts& prompts) {
         prompts.AnswerMessageBoxSaying("Tower shading flagged ", platform::EPromptAnswer::Ok);
       }},
  };
  return followUps;
}

// Left out of the run until their faults are mended.
const std::set<int>& LeftOut() {
  static const std::set<int> commands{};
  return commands;
}

// The turbine of the mast's speeds the sweep shortlists, written into the
// user's library before the windows open.
constexpr const char* kSweptTurbine = "Swept";

// Wind Turbine Output sums every step of its dataset; its filter sits in
// its detailed results. With the swept turbine shortlisted at 80 m and
// computed, the detailed results are filtered to nothing of the kind, and
// each display is read as a table where it offers one.
void CheckTheDetailedResultsUnderAFilterOfNoStep(ui::CAeolytePane& pane, aeolyx_engine_lib::CWorkbook& workbook,
                                                 ui::testing::ENothingKind kind) {
  auto& window = dynamic_cast<ui::CDlgTurbineOutput&>(*pane.GetDialog());
  const int model = window.GetLibrary().FindTurbineByName(kSweptTurbine);
  ASSERT_GE(model, 0);
  ASSERT_TRUE(window.AddTurbineToShortlist(static_cast<std::size_t>(model), 80.0f, window.GetUnusedColour()));
  window.RecalculateAllTurbineOutputWhereNecessary(true);
  Drain();
  ASSERT_GT(window.CountCurrentEntries(), 0u);
  ui::CDlgTurbineOutputDetailed detailed(workbook, window, &window);
  detailed.show();
  Drain();
  ASSERT_NE(detailed.GetFilter(), nullptr);
  ASSERT_TRUE(ui::testing::RestrictToNothing(*detailed.GetFilter(), workbook, kind, detailed.GetFilter()->GetDatasetID()))
      << "the kind is offered for the turbine's dataset";
  detailed.OnFilterSettingsChanged();
  const ui::CComboBoxOfIntegers& displays = detailed.GetDisplayCombo();
  ASSERT_GT(displays.count(), 0);
  for (int entry = 0; entry < displays.count(); ++entry) {
    SCOPED_TRACE(displays.itemText(entry).toStdString());
    detailed.SelectDisplay(static_cast<int>(displays.GetItemData(entry)));
    detailed.SelectFormat(true);
    Drain();
    EXPECT_EQ(ui::testing::FindFiguresOfNothing(detailed), std::vector<std::string>{});
  }
}

// Of the windows named as without a filter, those whose filter sits
// elsewhere, by their Analyze command: the check made where it is.
using FCheckedElsewhere =
    std::function<void(ui::CAeolytePane&, aeolyx_engine_lib::CWorkbook&, ui::testing::ENothingKind)>;
const std::map<int, FCheckedElsewhere>& PanesFilteredElsewhere() {
  static const std::map<int, FCheckedElsewhere> panes{
      {command_ids::ID_ANALYZE_WIND_TURBINE_OUTPUT, CheckTheDetailedResultsUnderAFilterOfNoStep},
  };
  return panes;
}

// The Analyze command whose window the pane holds; 0 for none.
int CommandOfPane(const ui::CAeolytePane& pane) {
  for (const SAnalyzeCommand& command : GetAnalyzeCommands()) {
    if (command.m_nDialogID == pane.GetDialogID()) {
      return command.m_nCommandID;
    }
  }
  return 0;
}

// The help context of each window, dialog and page in the window's tree,
// with the title of the window that shows it.
void AddHelpContexts(const QWidget& window, const std::string& title, std::map<int, std::string>& contexts) {
  std::vector<const QWidget*> widgets{&window};
  for (const QWidget* pChild : window.findChildren<QWidget*>()) {
    widgets.push_back(pChild);
  }
  for (const QWidget* pWidget : widgets) {
    int nContext = 0;
    if (const auto* pPane = dynamic_cast<const ui::CDlgWorkbookBase*>(pWidget)) {
      nContext = pPane->GetTemplateID();
    } else if (const auto* pPage = dynamic_cast<const ui::CSmartPropertyPage*>(pWidget)) {
      nContext = pPage->GetHelpContextID();
    } else if (const auto* pDialog = dynamic_cast<const ui::CHTMLHelpDialog*>(pWidget)) {
      nContext = pDialog->GetHelpContextID();
    }
    if (nContext != 0) {
      contexts.emplace(nContext, title + " (" + typeid(*pWidget).name() + ")");
    }
  }
}

// The help's table of context numbers and the pages it names.
std::map<int, std::string> HelpTopics(const std::filesystem::path& folder) {
  std::map<int, std::string> topics;
  std::ifstream table(folder / "contexts.txt");
  int nContext = 0;
  std::string page;
  while (table >> nContext >> page) {
    topics[nContext] = page;
  }
  return topics;
}

// The first two cells of the grid the user may edit, row by row.
std::vector<std::pair<int, int>> FirstEditableCells(const platform::gridkit::CUGCtrl& grid) {
  std::vector<std::pair<int, int>> cells;
  for (int nRow = 0; nRow < grid.GetNumberOfRows() && cells.size() < 2; ++nRow) {
    for (int nCol = 0; nCol < grid.GetNumberOfColumns() && cells.size() < 2; ++nCol) {
      if (grid.CanEditCell(nCol, nRow)) {
        cells.emplace_back(nCol, nRow);
      }
    }
  }
  return cells;
}

// Where the keyboard's keys go: the focus of the dialog's window.
void PressEscape(QDialog& dialog) {
  QWindow* pWindow = dialog.window()->windowHandle();
  ASSERT_NE(pWindow, nullptr);
  QTest::keyClick(pWindow, Qt::Key_Escape);
  Drain();
}

// The user's hand on one grid: a number typed into one cell and confirmed
// with Enter, another cell's edit begun, then Escape. The dialog stays,
// the first edit is kept and the second given up. False for a grid with
// fewer than two cells to edit.
bool EscapeGivesUpTheCellEditAlone(QDialog& dialog, platform::gridkit::CUGCtrl& grid) {
  const std::vector<std::pair<int, int>> cells = FirstEditableCells(grid);
  if (cells.size() < 2) {
    return false;
  }
  const auto [nFirstCol, nFirstRow] = cells[0];
  const auto [nSecondCol, nSecondRow] = cells[1];
  SCOPED_TRACE(typeid(grid).name());
  const QString original = grid.GetText(nFirstCol, nFirstRow);
  const std::optional<double> number = ui::ReadFiniteNumber(original);
  const QString typed = number ? QString::number(*number + 1.0, 'g', 6) : QStringLiteral("7");
  EXPECT_TRUE(grid.StartEdit(nFirstCol, nFirstRow));
  if (grid.GetActiveEditor() == nullptr) {
    return false;
  }
  grid.GetActiveEditor()->selectAll();
  QTest::keyClicks(grid.GetActiveEditor(), typed);
  QTest::keyClick(grid.GetActiveEditor(), Qt::Key_Return);
  Drain();
  const QString kept = grid.GetText(nFirstCol, nFirstRow);
  EXPECT_NE(kept, original) << "the first edit took";
  const QString second = grid.GetText(nSecondCol, nSecondRow);
  EXPECT_TRUE(grid.StartEdit(nSecondCol, nSecondRow));
  if (grid.GetActiveEditor() == nullptr) {
    return false;
  }
  grid.GetActiveEditor()->selectAll();
  QTest::keyClicks(grid.GetActiveEditor(), QStringLiteral("8"));
  PressEscape(dialog);
  EXPECT_TRUE(dialog.isVisible()) << "Escape in a cell closed the dialog";
  EXPECT_FALSE(grid.IsEditing());
  EXPECT_EQ(grid.GetText(nFirstCol, nFirstRow), kept) << "the first edit is kept";
  EXPECT_EQ(grid.GetText(nSecondCol, nSecondRow), second) << "the second edit is given up";
  return true;
}

// Each grid the dialog shows, on each page of its sheets and each tab of
// its tab controls, tried once; the titles of the dialogs tried.
void EscapeInEachGrid(QDialog& dialog, std::set<std::string>& tried) {
  const auto tryShownGrids = [&] {
    const QList<QWidget*> children = dialog.findChildren<QWidget*>();
    for (QWidget* pChild : children) {
      auto* pGrid = dynamic_cast<platform::gridkit::CUGCtrl*>(pChild);
      if (pGrid != nullptr && pGrid->isVisible() && dialog.isVisible() && EscapeGivesUpTheCellEditAlone(dialog, *pGrid)) {
        tried.insert(dialog.windowTitle().toStdString());
      }
    }
  };
  OnEachPage(dialog, [&] {
    tryShownGrids();
    for (QTabWidget* pTabs : dialog.findChildren<QTabWidget*>()) {
      for (int nTab = 0; pTabs->isVisible() && nTab < pTabs->count(); ++nTab) {
        pTabs->setCurrentIndex(nTab);
        Drain();
        tryShownGrids();
      }
    }
  });
}

// A second Escape, with no cell edited, ends the dialog as Cancel does.
void ExpectEscapeCancels(QDialog& dialog) {
  ASSERT_TRUE(dialog.isVisible());
  PressEscape(dialog);
  EXPECT_FALSE(dialog.isVisible()) << dialog.windowTitle().toStdString();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// The program started as main starts it, with a window on a new user's
// profile; for most tests with a met-mast file (speeds, directions,
// temperature) and a lidar file opened through File > Open, each into its
// own dataset whose configuration the user accepts.
class EnabledCommandsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterWindowFamilies(ui::GetProgramWindowFactory()); }

  void SetUp() override {
    ui::SetImportConfigurationDialog(&ui::RunConfigureDatasetDialog);
    m_pApp = std::make_unique<CAeolyteApp>();
    const CAeolyteApp::EStartupBranch branch = m_pApp->InitInstance({});
    m_pSession = StartMainWindow(*m_pApp, branch, m_prompts);
    ASSERT_NE(m_pSession, nullptr);
  }
  // The mast of 2016 and a lidar of six steps in 2020 that shares none of
  // its steps, and the files given after them.
  void OpenRealFiles(const std::vector<std::string>& more = {}) {
    std::vector<std::string> files{app_testing::GenericFile(), TestDataPath("import_formats/windcube/windcube2.txt")};
    files.insert(files.end(), more.begin(), more.end());
    m_prompts.AnswerOpenFiles(files);
    for (std::size_t nFile = 0; nFile < files.size(); ++nFile) {
      m_prompts.AnswerDialog([](QDialog&) { return true; });
    }
    app_testing::AnswerTheStandardPressureBox(m_prompts);
    Frame().GetCommandAction(command_ids::ID_FILE_OPEN)->trigger();
    Drain();
    ASSERT_EQ(Workbook().m_apDatasets.size(), files.size());
    CloseAllPanes();
  }
  void TearDown() override {
    m_pSession.reset();
    ui::SetImportConfigurationDialog({});
  }

  CMainFrame& Frame() { return m_pSession->GetFrame(); }
  aeolyx_engine_lib::CWorkbook& Workbook() { return m_pSession->GetDocument().GetWorkbook(); }

  void CloseAllPanes() {
    Frame().GetCommandAction(command_ids::ID_WINDOW_CLOSE_ALL)->trigger();
    Drain();
  }

  // The pane drawn as the screen draws it, at its own size, squeezed and
  // stretched.
  static void Paint(QWidget& pane) {
    const QSize size = pane.size();
    for (const QSize drawn : {size, QSize(90, 60), QSize(1600, 1000)}) {
      pane.resize(drawn);
      Drain();
      EXPECT_FALSE(pane.grab().isNull());
    }
    pane.resize(size);
  }

  // The command's window opens as one pane, takes its first computation
  // and one more refresh, and closes by its own close.
  void RunWindow(int nCommandID) {
    ASSERT_TRUE(Frame().GetPaneList().empty());
    const CAnsweredBy user(m_prompts);
    Frame().GetCommandAction(nCommandID)->trigger();
    ASSERT_EQ(Frame().GetPaneList().size(), 1u) << "one pane opens";
    const QPointer<ui::CAeolytePane> pPane = Frame().GetPaneList().front();
    ASSERT_NE(pPane->GetDialog(), nullptr);
    Drain();
    Paint(*pPane);
    ChooseEachDataset(*pPane->GetDialog(), *pPane);
    ASSERT_TRUE(platform::PostWindowMessage(&Frame(), platform::WMU_REFRESH));
    Drain();
    Paint(*pPane);
    ASSERT_FALSE(pPane.isNull()) << "the pane stays open through its refreshes";
    pPane->close();
    Drain();
    EXPECT_TRUE(pPane.isNull()) << "the closed pane is gone";
    EXPECT_TRUE(Frame().GetPaneList().empty());
  }

  // Each command the sweeps run, as the user runs it: its pane opened and
  // drawn, handed to the visit, then closed; or its dialog shown, drawn,
  // handed to the visit and cancelled.
  void SweepWindows(const std::function<void(ui::CAeolytePane&)>& onPane,
                    const std::function<void(QDialog&)>& onDialog) {
    for (const int nCommandID : SweptCommands(Frame())) {
      if (LeftOut().contains(nCommandID)) {
        continue;
      }
      SCOPED_TRACE(Frame().GetCommandAction(nCommandID)->text().toStdString());
      CAnsweredBy user(m_prompts);
      if (OpensAPane(nCommandID)) {
        Frame().GetCommandAction(nCommandID)->trigger();
        ASSERT_EQ(Frame().GetPaneList().size(), 1u);
        Drain();
        onPane(*Frame().GetPaneList().front());
        CloseAllPanes();
        continue;
      }
      user.Prompts().AnswerDialog([&onDialog](QDialog& dialog) {
        Drain();
        onDialog(dialog);
        return false;
      });
      Frame().GetCommandAction(nCommandID)->trigger();
      Drain();
    }
  }

  // The command's dialog opens and is answered; a cancelled one leaves the
  // workbook as it was, an accepted one leaves it consistent.
  void RunDialog(int nCommandID, bool bAccept) {
    const std::string before = Fingerprint(Workbook());
    {
      CAnsweredBy user(m_prompts);
      user.Prompts().AnswerDialog([bAccept](QDialog& dialog) { return VisitPagesAndAnswer(dialog, bAccept); });
      if (const auto found = FollowUpsOfOK().find(nCommandID); bAccept && found != FollowUpsOfOK().end()) {
        found->second(user.Prompts());
      }
      Frame().GetCommandAction(nCommandID)->trigger();
      Drain();
      ASSERT_FALSE(user.Prompts().GetQuestions().empty());
      EXPECT_EQ(user.Prompts().GetQuestions().front().eKind, CScriptedUserPrompts::EKind::Dialog)
          << "the command opens its dialog";
    }
    if (bAccept) {
      for (const auto& pDataset : Workbook().m_apDatasets) {
        EXPECT_TRUE(pDataset->m_pDataFrame->IsConsistent()) << pDataset->m_sDatasetID;
      }
    } else {
      EXPECT_EQ(Fingerprint(Workbook()), before) << "a cancelled dialog changes nothing";
    }
    EXPECT_TRUE(Frame().GetPaneList().empty());
  }

  // Every command of the menus enabled now, but those left out: windows
  // open, dialogs answered.
  void RunEnabledCommands(bool bAcceptDialogs, bool bWindows) {
    const std::vector<int> commands = SweptCommands(Frame());
    ASSERT_FALSE(commands.empty());
    CloseAllPanes();
    for (const int nCommandID : commands) {
      if (LeftOut().contains(nCommandID)) {
        continue;
      }
      SCOPED_TRACE(Frame().GetCommandAction(nCommandID)->text().toStdString());
      if (!OpensAPane(nCommandID)) {
        RunDialog(nCommandID, bAcceptDialogs);
      } else if (bWindows) {
        RunWindow(nCommandID);
      }
      CloseAllPanes();
    }
  }

  // The prompts of one command: its own script, which must be used up when
  // the command is done; the session's prompts again afterwards.
  class CAnsweredBy {
   public:
    explicit CAnsweredBy(CScriptedUserPrompts& session) : m_session(session) { ui::SetApplicationPrompts(&m_prompts); }
    CAnsweredBy(const CAnsweredBy&) = delete;
    CAnsweredBy& operator=(const CAnsweredBy&) = delete;
    ~CAnsweredBy() { ui::SetApplicationPrompts(&m_session); }
    CScriptedUserPrompts& Prompts() { return m_prompts; }

   private:
    CScriptedUserPrompts& m_session;
    CScriptedUserPrompts m_prompts;
  };

  // Each dialog the menus open, panes and the commands left out passed by,
  // handed to the user's hand as it opens, with the command's prompts; the
  // dialog ends with Cancel after it.
  void OnEachMenuDialog(const std::function<void(int, QDialog&, CScriptedUserPrompts&)>& hand) {
    for (const int nCommandID : SweptCommands(Frame())) {
      if (OpensAPane(nCommandID) || LeftOut().contains(nCommandID)) {
        continue;
      }
      SCOPED_TRACE(Frame().GetCommandAction(nCommandID)->text().toStdString());
      CAnsweredBy user(m_prompts);
      user.Prompts().AnswerDialog([&](QDialog& dialog) {
        Drain();
        hand(nCommandID, dialog, user.Prompts());
        return false;
      });
      Frame().GetCommandAction(nCommandID)->trigger();
      Drain();
    }
  }

  platform::testing::CScratchUserHome m_home{"aeolyte_commands_"};
  CScriptedUserPrompts m_prompts;
  std::unique_ptr<CAeolyteApp> m_pApp;
  std::unique_ptr<CWindowSession> m_pSession;
};

TEST_F(EnabledCommandsTest, OnAnEmptyWorkbookEachWindowOpensAndClosesAndEachDialogIsCancelled) {
  RunEnabledCommands(false, true);
}

TEST_F(EnabledCommandsTest, EachWindowOpensAndClosesAndEachCancelledDialogChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenRealFiles());
  // With data the run passes by nothing the program registers for these
  // menus: every Analyze window and every dialog of their commands.
  const ui::CAnalysisWindowFactory& program = ui::GetProgramWindowFactory();
  std::set<int> registered;
  for (const SAnalyzeCommand& command : GetAnalyzeCommands()) {
    if (program.Knows(command.m_nDialogID) && command.m_nCommandID != command_ids::ID_ANALYZE_RATIOS) {
      registered.insert(command.m_nCommandID);
    }
  }
  for (const char* szMenu : {"F&lag", "&Revise", "&Tools"}) {
    for (const QAction* pAction : MenuOf(Frame(), szMenu)->actions()) {
      const std::vector<int> dialogs = program.GetCommandDialogs();
      // Configure Workbook is offered to masters only (its own test).
      if (pAction->data().toInt() != command_ids::ID_REVISE_CONFIGURE_WORKBOOK &&
          std::find(dialogs.begin(), dialogs.end(), pAction->data().toInt()) != dialogs.end()) {
        registered.insert(pAction->data().toInt());
      }
    }
  }
  const std::vector<int> enabled = SweptCommands(Frame());
  for (const int nCommandID : registered) {
    EXPECT_TRUE(std::find(enabled.begin(), enabled.end(), nCommandID) != enabled.end())
        << Frame().GetCommandAction(nCommandID)->text().toStdString() << " is offered";
  }
  RunEnabledCommands(false, true);
}

// Configure Workbook is a master's command: offered with the "Master"
// switch on, and then opened, cancelled and accepted like the others.
TEST_F(EnabledCommandsTest, ConfigureWorkbookIsOfferedToMastersAndOpens) {
  ASSERT_NO_FATAL_FAILURE(OpenRealFiles());
  const auto offered = [this] {
    const std::vector<int> enabled = EnabledCommands(Frame(), {"&Revise"});
    return std::find(enabled.begin(), enabled.end(), command_ids::ID_REVISE_CONFIGURE_WORKBOOK) != enabled.end();
  };
  EXPECT_FALSE(offered());
  m_pApp->WriteProfileInt("Settings", "Master", 1);
  ASSERT_TRUE(offered());
  RunDialog(command_ids::ID_REVISE_CONFIGURE_WORKBOOK, false);
  RunDialog(command_ids::ID_REVISE_CONFIGURE_WORKBOOK, true);
  RunEnabledCommands(false, true);
}

// OK on each dialog as it opens, then every window on what the dialogs did.
TEST_F(EnabledCommandsTest, EachDialogAcceptedAsOfferedLeavesAWorkbookTheWindowsShow) {
  ASSERT_NO_FATAL_FAILURE(OpenRealFiles());
  RunEnabledCommands(true, false);
  RunEnabledCommands(false, true);
}

// Every window open at once, each on the lidar dataset where it offers a
// choice; that dataset removed, each window shows what is left and draws.
TEST_F(EnabledCommandsTest, TheWindowsOfARemovedDatasetShowWhatIsLeft) {
  ASSERT_NO_FATAL_FAILURE(OpenRealFiles());
  const std::string removed = Workbook().m_apDatasets.back()->m_sDatasetID;
  CAnsweredBy user(m_prompts);
  for (const int nCommandID : EnabledCommands(Frame(), {"&Analyze"})) {
    if (OpensAPane(nCommandID) && !LeftOut().contains(nCommandID)) {
      Frame().GetCommandAction(nCommandID)->trigger();
    }
  }
  Drain();
  const std::vector<ui::CAeolytePane*> opened = Frame().GetPaneList();
  ASSERT_GT(opened.size(), 20u);
  const std::vector<QPointer<ui::CAeolytePane>> panes(opened.begin(), opened.end());
  for (ui::CAeolytePane* pPane : opened) {
    auto* pWindow = dynamic_cast<ui::CDlgWorkbookBase*>(pPane->GetDialog());
    if (pWindow != nullptr && pWindow->GetDatasetCombo() != nullptr &&
        pWindow->GetDatasetCombo()->SelectDatasetID(removed)) {
      emit pWindow->GetDatasetCombo()->activated(pWindow->GetDatasetCombo()->currentIndex());
      Drain();
    }
  }
  // The user selects it in the explorer and removes it there.
  CAeolyteView& view = *Frame().GetView();
  view.GetDatasetList().ClearSelection();
  ASSERT_TRUE(view.GetDatasetList().SetItemSelected(1, true));
  ASSERT_EQ(view.GetDatasetList().GetSelectedDatasetIDs(), std::vector<std::string>{removed});
  user.Prompts().AnswerMessageBoxSaying("Are you sure you want to delete this dataset?", platform::EPromptAnswer::Yes);
  CWExplorerToolBar& toolbar = view.GetExplorerToolBar();
  QAction* pRemove = toolbar.GetButtonAction(toolbar.CommandToIndex(ui::ID_EXPLORER_REMOVE_DATASETS));
  ASSERT_TRUE(pRemove->isEnabled());
  pRemove->trigger();
  Drain();
  ASSERT_EQ(Workbook().m_apDatasets.size(), 1u);
  for (const QPointer<ui::CAeolytePane>& pPane : panes) {
    ASSERT_FALSE(pPane.isNull());
    SCOPED_TRACE(pPane->windowTitle().toStdString());
    if (const auto* pWindow = dynamic_cast<const ui::CDlgWorkbookBase*>(pPane->GetDialog());
        pWindow != nullptr && pWindow->GetDatasetCombo() != nullptr) {
      EXPECT_NE(pWindow->GetDatasetCombo()->GetSelectedDatasetID(), removed);
    }
    Paint(*pPane);
  }
  CloseAllPanes();
  EXPECT_TRUE(Frame().GetPaneList().empty());
}

// Each entry of each menu of the main window has a letter of its own
// (the one after its "&"): Alt, the menu's letter and the entry's letter
// reach that entry alone, not the first of two that share it.
TEST_F(EnabledCommandsTest, EachMenuEntryHasALetterOfItsOwn) {
  for (QAction* pMenuAction : Frame().menuBar()->actions()) {
    const QMenu* pMenu = pMenuAction->menu();
    if (pMenu == nullptr) {
      continue;
    }
    SCOPED_TRACE(pMenuAction->text().toStdString());
    std::map<QChar, QString> letters;
    for (const QAction* pEntry : pMenu->actions()) {
      const QString text = pEntry->text();
      const qsizetype nAmpersand = text.indexOf(QLatin1Char('&'));
      if (pEntry->isSeparator() || nAmpersand < 0 || nAmpersand + 1 >= text.size()) {
        continue;
      }
      const QChar letter = text.at(nAmpersand + 1).toLower();
      const auto [found, bNew] = letters.emplace(letter, text);
      EXPECT_TRUE(bNew) << text.toStdString() << " shares its letter with " << found->second.toStdString();
    }
  }
}

// Every registered dialog of the program's commands, on real files: a
// number field that holds no number in its range keeps the dialog from
// applying, and the workbook stays as it was.
TEST_F(EnabledCommandsTest, NoDialogAppliesANumberFieldThatIsNoNumberInItsRange) {
  ASSERT_NO_FATAL_FAILURE(OpenRealFiles());
  const std::string before = Fingerprint(Workbook());
  const ui::CAnalysisWindowFactory& program = ui::GetProgramWindowFactory();
  int nDialogs = 0;
  int nFields = 0;
  for (const int nCommandID : program.GetCommandDialogs()) {
    QAction* pAction = Frame().GetCommandAction(nCommandID);
    if (pAction == nullptr || OpensAPane(nCommandID) || LeftOut().contains(nCommandID)) {
      continue;
    }
    if (!program.IsCommandAvailable(nCommandID, Workbook())) {
      continue;
    }
    SCOPED_TRACE(pAction->text().toStdString());
    CAnsweredBy user(m_prompts);
    user.Prompts().AnswerDialog([&](QDialog& dialog) {
      ++nDialogs;
      nFields += TypeBadNumbers(dialog);
      return false;
    });
    pAction->trigger();
    Drain();
    EXPECT_EQ(Fingerprint(Workbook()), before);
    CloseAllPanes();
  }
  // The Flag, Revise, Tools, dataset and export dialogs, and the number
  // fields of Options, Configure Dataset, Scale and Offset, the icing,
  // power-curve and tower-shading dialogs, Standard Atmosphere.
  EXPECT_GE(nDialogs, 20);
  EXPECT_GT(nFields, 40);
}

// The texts of every table of the window, in one string.
std::string TableTexts(const QWidget& window) {
  std::string texts;
  // The grids declare no meta-object of their own: found by their class.
  for (const QWidget* pChild : window.findChildren<QWidget*>()) {
    if (const auto* pGrid = dynamic_cast<const ui::CUltimateGrid*>(pChild)) {
      texts += pGrid->GetTableText(false).toStdString() + "\n";
    }
  }
  return texts;
}

// Every window of the Analyze menu, on real files: a number field that the
// user types a text into that is no number in its range changes none of
// the window's tables, and the window says why beside the field; the field
// as it was takes the notice away. An edit that shows a number without
// being declared a number field is a failure of its own.
TEST_F(EnabledCommandsTest, NoWindowAppliesANumberFieldThatIsNoNumberInItsRange) {
  ASSERT_NO_FATAL_FAILURE(OpenRealFiles());
  int nFields = 0;
  for (const int nCommandID : EnabledCommands(Frame(), {"&Analyze"})) {
    if (!OpensAPane(nCommandID) || LeftOut().contains(nCommandID)) {
      continue;
    }
    SCOPED_TRACE(Frame().GetCommandAction(nCommandID)->text().toStdString());
    CAnsweredBy user(m_prompts);
    Frame().GetCommandAction(nCommandID)->trigger();
    Drain();
    ASSERT_EQ(Frame().GetPaneList().size(), 1u);
    QWidget* pWindow = Frame().GetPaneList().front()->GetDialog();
    ASSERT_NE(pWindow, nullptr);
    for (QLineEdit* pField : pWindow->findChildren<QLineEdit*>()) {
      const std::optional<ui::SNumberFieldRule> rule = ui::GetNumberFieldRule(*pField);
      if (!IsTypedInto(*pField)) {
        continue;
      }
      const QString original = pField->text();
      if (!rule) {
        EXPECT_FALSE(ui::ReadFiniteNumber(original).has_value())
            << NameOf(*pField) << " shows a number but keeps no number-field rule";
        continue;
      }
      if (!ui::KeepsNumberFieldRule(original, *rule)) {
        ADD_FAILURE() << NameOf(*pField) << " opens with \"" << original.toStdString() << "\", which breaks its rule";
        continue;
      }
      ++nFields;
      const std::string tables = TableTexts(*pWindow);
      const QString why = ui::DescribeNumberFieldRule(*rule);
      const auto noticeShown = [&] { return ShowsLabel(*pWindow, why); };
      for (const QString& text : TextsBreaking(*rule)) {
        TypeInto(*pField, text);
        EXPECT_TRUE(noticeShown()) << NameOf(*pField) << " holding \"" << text.toStdString() << "\" is not explained";
        EXPECT_EQ(TableTexts(*pWindow), tables) << NameOf(*pField) << " holding \"" << text.toStdString() << "\"";
      }
      TypeInto(*pField, original);
      EXPECT_FALSE(noticeShown()) << NameOf(*pField) << " restored";
    }
    CloseAllPanes();
  }
  // Probability of Exceedence, Correlation, Extreme Winds, In Situ,
  // Representative Year, Tower Distortion, Wind Shear, Turbulence and
  // Turbine Spacing.
  EXPECT_GE(nFields, 12);
}

// Escape, typed where the focus lies as the dialog opens, and the window's
// close button each end every dialog as Cancel does: the workbook stays as
// it was.
// Revise > Long Term Adjustments on the real files: an adjustment added in
// the window is in the workbook after Close, which is marked changed, and
// the workbook explorer still lists every dataset.
TEST_F(EnabledCommandsTest, AnAdjustmentAddedInTheLongTermWindowStaysAfterClose) {
  ASSERT_NO_FATAL_FAILURE(OpenRealFiles());
  const std::size_t nDatasets = Workbook().m_apDatasets.size();
  {
    CAnsweredBy user(m_prompts);
    user.Prompts().AnswerDialog([](QDialog& dialog) {
      Drain();
      ui::FindControlAs<QPushButton>(dialog, ui::CDlgReviseLongTermAdjustments::kAddID)->click();
      Drain();
      return true;
    });
    Frame().GetCommandAction(command_ids::ID_REVISE_LONG_TERM_ADJUSTMENTS)->trigger();
    Drain();
  }
  ASSERT_EQ(Workbook().m_apAdjustments.size(), 1u);
  EXPECT_EQ(Workbook().m_apAdjustments.front()->GetTargetDatasetID(), Workbook().m_apDatasets.front()->m_sDatasetID);
  EXPECT_TRUE(Workbook().m_bWorkbookChangedSinceLastFileSave);
  EXPECT_EQ(Workbook().m_apDatasets.size(), nDatasets);
  EXPECT_TRUE(Frame().GetPaneList().empty());
}

// The settings of every long-term adjustment of the workbook, as its
// settings file holds them.
std::string AdjustmentSettings(const aeolyx_engine_lib::CWorkbook& workbook) {
  QTemporaryDir folder;
  std::string settings;
  for (const auto& pAdjustment : workbook.m_apAdjustments) {
    const auto* pLongTerm = dynamic_cast<const aeolyx_engine_lib::CLongTermAdjustment*>(pAdjustment.get());
    if (pLongTerm == nullptr) {
      continue;
    }
    const QString path = folder.filePath("adjustment.xml");
    EXPECT_TRUE(aeolyx_engine_lib::SaveLongTermAdjustmentFile(path.toStdString(), *pLongTerm, {}));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    settings += file.readAll().toStdString() + "\n";
  }
  return settings;
}

// On each page of each sheet of the long-term window (the dialog as it
// shows an adjustment of each use of its correlation, and each algorithm
// of the speed correlation chosen in turn), the visit.
void OnEachLongTermPage(QDialog& dialog, const std::function<void()>& visit) {
  auto& window = dynamic_cast<ui::CDlgReviseLongTermAdjustments&>(dialog);
  for (const int nUseID : {ui::CDlgReviseLongTermAdjustments::kExtendRadioID,
                           ui::CDlgReviseLongTermAdjustments::kScalingRadioID}) {
    SCOPED_TRACE(nUseID == ui::CDlgReviseLongTermAdjustments::kExtendRadioID ? "extension" : "scaling");
    ui::FindControlAs<QAbstractButton>(window, nUseID)->click();
    Drain();
    OnEachPage(dialog, [&] {
      visit();
      // The pages declare no meta-object of their own: found by their type.
      // A choice rebuilds the page's panels, so the page is found first.
      std::vector<QPointer<ui::CPageReviseLTACorrelateHWS>> speeds;
      for (QWidget* pChild : window.findChildren<QWidget*>()) {
        if (auto* pSpeed = dynamic_cast<ui::CPageReviseLTACorrelateHWS*>(pChild); pSpeed != nullptr && pSpeed->isVisible()) {
          speeds.emplace_back(pSpeed);
        }
      }
      for (const QPointer<ui::CPageReviseLTACorrelateHWS>& pSpeed : speeds) {
        const int nAlgorithms = pSpeed.isNull() ? 0 : pSpeed->findChild<QListWidget*>() != nullptr
                                                          ? pSpeed->findChild<QListWidget*>()->count()
                                                          : 0;
        for (int nAlgorithm = 1; !pSpeed.isNull() && nAlgorithm < nAlgorithms; ++nAlgorithm) {
          SCOPED_TRACE("algorithm " + std::to_string(nAlgorithm));
          pSpeed->SelectAlgorithm(nAlgorithm);
          Drain();
          visit();
        }
      }
    });
  }
}

// Revise > Long Term Adjustments on the real files, with an adjustment of
// the mast on the lidar: in every number field of every page and of the
// uncertainty test it opens, a text that is no number in the field's range
// stores nothing in the adjustment (the window stores as typed), holds
// Close or Start and says why; the field as it was takes the notice away.
TEST_F(EnabledCommandsTest, NoNumberFieldOfTheLongTermWindowStoresATextThatIsNoNumberInItsRange) {
  ASSERT_NO_FATAL_FAILURE(OpenRealFiles());
  ASSERT_TRUE(Workbook().SetLongTermReferenceDatasets({Workbook().m_apDatasets.back()->m_sDatasetID}, true));
  int nFields = 0;
  {
    CAnsweredBy user(m_prompts);
    user.Prompts().AnswerDialog([&](QDialog& dialog) {
      Drain();
      ui::FindControlAs<QPushButton>(dialog, ui::CDlgReviseLongTermAdjustments::kAddID)->click();
      Drain();
      std::string before;
      const SStoredAsTyped storedNothing{[&] { before = AdjustmentSettings(Workbook()); },
                                         [&](const std::string& what) {
                                           EXPECT_TRUE(AdjustmentSettings(Workbook()) == before) << what << " was stored";
                                         }};
      OnEachLongTermPage(dialog, [&] { nFields += TypeBadNumbers(dialog, storedNothing); });
      // The uncertainty test of the synthesis page.
      ui::FindControlAs<QAbstractButton>(dialog, ui::CDlgReviseLongTermAdjustments::kExtendRadioID)->click();
      Drain();
      for (QWidget* pChild : dialog.findChildren<QWidget*>()) {
        auto* pPage = dynamic_cast<ui::CPageReviseLTASynthesizeData*>(pChild);
        if (pPage == nullptr) {
          continue;
        }
        auto* pSheet = dynamic_cast<ui::CDlgReviseLongTermAdjustments&>(dialog).GetExtensionSheet();
        for (int nPage = 0; pSheet != nullptr && nPage < pSheet->GetPageCount(); ++nPage) {
          pSheet->SetActivePage(nPage);
          Drain();
          if (pPage->isVisible()) {
            break;
          }
        }
        EXPECT_TRUE(pPage->isVisible());
        user.Prompts().AnswerDialog([&](QDialog& test) {
          Drain();
          nFields += TypeBadNumbers(test);
          return false;
        });
        ui::FindControlAs<QPushButton>(*pPage, ui::CPageReviseLTASynthesizeData::kTestUncertaintyID)->click();
        Drain();
      }
      return true;
    });
    Frame().GetCommandAction(command_ids::ID_REVISE_LONG_TERM_ADJUSTMENTS)->trigger();
    Drain();
  }
  ASSERT_EQ(Workbook().m_apAdjustments.size(), 1u);
  // The gradient, the extrapolation tabs' limits, the cutoffs, the targets
  // once ticked, the speed sort's bins and window, the iterations.
  EXPECT_GE(nFields, 4);
}

// Revise > Long Term Adjustments on the real files in the program's font,
// with an adjustment of the mast on the lidar, at the size it opens at on
// a screen with room for it and at its least size: no page of either use
// cuts a text of its grids, lists or labels (what the user scrolls to is
// whole).
TEST_F(EnabledCommandsTest, NoPageOfTheLongTermWindowCutsATextOfItsGridsOrLabels) {
  ASSERT_NO_FATAL_FAILURE(OpenRealFiles());
  ASSERT_TRUE(Workbook().SetLongTermReferenceDatasets({Workbook().m_apDatasets.back()->m_sDatasetID}, true));
  for (const bool bLeast : {false, true}) {
    SCOPED_TRACE(bLeast ? "least size" : "opening size");
    int nVisits = 0;
    CAnsweredBy user(m_prompts);
    user.Prompts().AnswerDialog([&](QDialog& dialog) {
      dialog.resize(bLeast ? dialog.minimumSize()
                           : QSize(ui::CDlgReviseLongTermAdjustments::kOpeningWidth,
                                   ui::CDlgReviseLongTermAdjustments::kOpeningHeight));
      Drain();
      if (Workbook().m_apAdjustments.empty()) {
        ui::FindControlAs<QPushButton>(dialog, ui::CDlgReviseLongTermAdjustments::kAddID)->click();
        Drain();
      }
      OnEachLongTermPage(dialog, [&dialog, &nVisits] {
        ++nVisits;
        EXPECT_EQ(CutTextsOf(dialog), std::vector<std::string>{});
      });
      return true;
    });
    Frame().GetCommandAction(command_ids::ID_REVISE_LONG_TERM_ADJUSTMENTS)->trigger();
    Drain();
    // Every page of both sets, the speed page once per algorithm.
    EXPECT_GE(nVisits, 9);
  }
}

TEST_F(EnabledCommandsTest, EscapeAndTheCloseButtonCancelEveryDialog) {
  ASSERT_NO_FATAL_FAILURE(OpenRealFiles());
  for (const int nCommandID : SweptCommands(Frame())) {
    if (OpensAPane(nCommandID) || LeftOut().contains(nCommandID)) {
      continue;
    }
    SCOPED_TRACE(Frame().GetCommandAction(nCommandID)->text().toStdString());
    for (const bool bEscape : {true, false}) {
      SCOPED_TRACE(bEscape ? "Escape" : "the close button");
      const std::string before = Fingerprint(Workbook());
      bool bClosed = false;
      {
        CAnsweredBy user(m_prompts);
        user.Prompts().AnswerDialog([&](QDialog& dialog) {
          Drain();
          if (bEscape) {
            QWidget* pFocus = dialog.focusWidget() != nullptr ? dialog.focusWidget() : &dialog;
            QTest::keyClick(pFocus, Qt::Key_Escape);
          } else {
            // The program runs it modally; the script shows it, so that it
            // would otherwise end as a modeless window, deleted.
            dialog.setModal(true);
            dialog.close();
          }
          Drain();
          bClosed = !dialog.isVisible() && dialog.result() == QDialog::Rejected;
          return false;
        });
        Frame().GetCommandAction(nCommandID)->trigger();
        Drain();
      }
      EXPECT_TRUE(bClosed) << "the dialog ends as Cancel ends it";
      EXPECT_EQ(Fingerprint(Workbook()), before) << "and changes nothing";
    }
  }
}

// Every window and dialog on the real files in the program's font, after
// its first computation: no cell of a grid or list, heading or label cuts
// its text.
TEST_F(EnabledCommandsTest, NoWindowOrDialogCutsATextOfItsGridsOrLabels) {
  ASSERT_NO_FATAL_FAILURE(OpenRealFiles());
  SweepWindows([](ui::CAeolytePane& pane) { EXPECT_EQ(CutTextsOf(*pane.GetDialog()), std::vector<std::string>{}); },
               [](QDialog& dialog) {
                 OnEachPage(dialog, [&dialog] { EXPECT_EQ(CutTextsOf(dialog), std::vector<std::string>{}); });
               });
}

// Every window, each dataset it offers chosen, and every dialog on each
// page, on the mast of 2016 and a lidar of six steps in 2020 that shares
// none of its steps: no cell, label, legend or series writes a fit of
// fewer than two pairs. A window joins by being registered for the menus.
TEST_F(EnabledCommandsTest, NoWindowOrDialogShowsAFigureOfNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenRealFiles());
  const auto check = [](const QWidget& window) {
    EXPECT_EQ(ui::testing::FindFiguresOfNothing(window, ui::testing::ESweepRule::FITS_OF_TOO_FEW_PAIRS),
              std::vector<std::string>{});
  };
  SweepWindows(
      [&check](ui::CAeolytePane& pane) {
        check(*pane.GetDialog());
        ChooseEachDataset(*pane.GetDialog(), pane, [&] { check(*pane.GetDialog()); });
      },
      [&check](QDialog& dialog) { OnEachPage(dialog, [&] { check(dialog); }); });
}

// Every window, each dataset it offers chosen and its filter then
// restricted to nothing of each kind in turn, on the mast of 2016, the
// lidar of 2020 and an hourly dataset that shares part of the mast's
// record: no cell of its grids writes a figure of the selection, no label
// a 0 with decimals or a -100. A window without a filter of its own is
// named with the reason, or checked where its filter is; one whose filter
// lacks a part a kind is made in is named with the reason for that kind.
// So too every dialog of the menus that shows a filter panel. A window or
// dialog joins by being registered for the menus, a kind by its entry.
class FiguresOfNothingOfEachKind : public EnabledCommandsTest,
                                   public ::testing::WithParamInterface<ui::testing::ENothingKind> {};

TEST_P(FiguresOfNothingOfEachKind, NoWindowShowsAFigureOfNothing) {
  const ui::testing::ENothingKind kind = GetParam();
  const std::string library = ui::CTurbineLibrary::GetTurbineFolder("User");
  file_functions::CreateDirectoryPath(library);
  ASSERT_TRUE(aeolyx_engine_lib::SaveToXMLFile(library + "/" + kSweptTurbine + ".wtp",
                                               ui::testing::MakeModel(kSweptTurbine, 1500.0f), {}));
  ASSERT_NO_FATAL_FAILURE(OpenRealFiles({TestDataPath(ui::testing::kHourlyPartOfTheMastFile)}));
  std::vector<std::size_t> matched;
  int judgedWindows = 0;
  SweepWindows(
      [this, kind, &matched, &judgedWindows](ui::CAeolytePane& pane) {
        const int command = CommandOfPane(pane);
        const bool named = app_testing::IsNamedAsWithoutAFilter(pane.GetDialogID());
        EXPECT_TRUE(named || !PanesFilteredElsewhere().contains(command))
            << "a window whose filter sits elsewhere is named as without one";
        auto* pFiltered = dynamic_cast<ui::CDlgWorkbookFiltered*>(pane.GetDialog());
        if (pFiltered == nullptr) {
          EXPECT_TRUE(named) << "a window without a filter is named with the reason or where its filter is";
          if (const auto found = PanesFilteredElsewhere().find(command); found != PanesFilteredElsewhere().end()) {
            found->second(pane, Workbook(), kind);
          }
          return;
        }
        EXPECT_FALSE(named) << "a window named as without a filter has one";
        int judged = 0;
        bool bTaken = true;
        const auto check = [&] {
          std::string analysed;
          for (const std::string& id : pFiltered->GetDatasetIDsToAnalyze()) {
            analysed += " " + id;
          }
          SCOPED_TRACE("analysing" + analysed);
          ASSERT_NE(pFiltered->GetFilterSubdialog(), nullptr);
          bTaken = bTaken && app_testing::TakesTheKind(*pFiltered->GetFilterSubdialog(), pane.GetDialogID(), kind);
          if (!bTaken || !ui::testing::FilterToNothing(*pFiltered, Workbook(), kind)) {
            return;
          }
          ++judged;
          Drain();
          EXPECT_EQ(app_testing::WithoutTheKnown(pane.GetDialogID(), kind,
                                                 ui::testing::FindFiguresOfNothing(
                                                     *pFiltered, ui::testing::SweepRuleOf(kind)),
                                                 matched),
                    std::vector<std::string>{});
        };
        int visits = 0;
        ChooseEachDataset(*pFiltered, pane, [&] {
          ++visits;
          check();
        });
        if (visits == 0) {
          check();
        }
        EXPECT_TRUE(!bTaken || judged > 0) << "the workbook offers no entry of the window the kind ("
                                           << ui::testing::KindOfNothing(kind).m_szOfferedWhen << ")";
        judgedWindows += judged > 0 ? 1 : 0;
      },
      [](QDialog&) {});
  app_testing::ExpectEveryKnownFound(kind, matched, app_testing::ESweep::GRID);
  // A registry that lost its windows would judge nothing (29 with a filter
  // when these lines were written).
  EXPECT_GE(judgedWindows, 20);
  // The dialogs of the menus that show a filter panel, on any of their
  // pages, each dataset they offer chosen in turn.
  std::vector<std::size_t> matchedInDialogs;
  app_testing::SDialogSweepCounts counts;
  OnEachMenuDialog([&](int nCommandID, QDialog& dialog, CScriptedUserPrompts&) {
    app_testing::JudgeTheDialogUnderNothing(
        dialog, nCommandID, Workbook(), kind,
        [kind](const QWidget& shown) {
          return ui::testing::FindFiguresOfNothing(shown, ui::testing::SweepRuleOf(kind));
        },
        false, matchedInDialogs,
        counts);
  });
  app_testing::ExpectEveryKnownFound(kind, matchedInDialogs, app_testing::ESweep::DIALOG_GRID);
  // Flag By Scatter Plot, Power Curve Validity and Shear Model when these
  // lines were written.
  EXPECT_GE(counts.m_nWithAPanel, 3);
}

INSTANTIATE_TEST_SUITE_P(UnderAFilterOfNoStep, FiguresOfNothingOfEachKind,
                         ::testing::ValuesIn(ui::testing::EveryKindOfNothing()),
                         ui::testing::NameOfTheKindOfNothing);

// F1 and Help in every window, dialog and page the menus open reach a
// topic of the help the build makes: a new window cannot come without one.
TEST_F(EnabledCommandsTest, EveryWindowDialogAndPageHasItsHelpTopic) {
  const char* szHelp = std::getenv("AEOLYTE_HELP_DIR");
  if (szHelp == nullptr) {
    GTEST_SKIP() << "AEOLYTE_HELP_DIR names the built help (CTest sets it)";
  }
  ASSERT_NO_FATAL_FAILURE(OpenRealFiles());
  std::map<int, std::string> contexts;
  for (const int nCommandID : SweptCommands(Frame())) {
    if (LeftOut().contains(nCommandID)) {
      continue;
    }
    const std::string title = Frame().GetCommandAction(nCommandID)->text().toStdString();
    CAnsweredBy user(m_prompts);
    if (OpensAPane(nCommandID)) {
      Frame().GetCommandAction(nCommandID)->trigger();
      ASSERT_EQ(Frame().GetPaneList().size(), 1u) << title;
      Drain();
      AddHelpContexts(*Frame().GetPaneList().front(), title, contexts);
      CloseAllPanes();
      continue;
    }
    user.Prompts().AnswerDialog([&contexts, &title](QDialog& dialog) {
      Drain();
      OnEachPage(dialog, [&] { AddHelpContexts(dialog, title, contexts); });
      return false;
    });
    Frame().GetCommandAction(nCommandID)->trigger();
    Drain();
  }
  EXPECT_GT(contexts.size(), 60u) << "the sweep reaches the windows";
  const std::filesystem::path folder(szHelp);
  const std::map<int, std::string> topics = HelpTopics(folder);
  for (const auto& [nContext, window] : contexts) {
    const auto found = topics.find(nContext);
    EXPECT_TRUE(found != topics.end() && std::filesystem::is_regular_file(folder / found->second))
        << "no help topic for context " << nContext << ": " << window;
  }
}

// Where a key the user presses goes: the widget with the focus, or the
// active window when no widget has it; with no window active (the test
// platform may leave none after a window closes, where a desktop activates
// the window shown last), the window given.
QWidget* WhereTheKeysGo(QWidget* pShownLast = nullptr) {
  QWidget* pFocus = QApplication::focusWidget();
  QWidget* pActive = QApplication::activeWindow();
  return pFocus != nullptr ? pFocus : pActive != nullptr ? pActive : pShownLast;
}

// A control of the window the user can move to with Tab, outside every page
// of the window's own.
QWidget* AControlInside(QWidget& window) {
  for (QWidget* pChild : window.findChildren<QWidget*>()) {
    if (!pChild->isVisible() || !pChild->isEnabled() || (pChild->focusPolicy() & Qt::TabFocus) == 0) {
      continue;
    }
    bool bOnAPage = false;
    for (const QWidget* pAbove = pChild->parentWidget(); pAbove != &window && pAbove != nullptr;
         pAbove = pAbove->parentWidget()) {
      bOnAPage = bOnAPage || dynamic_cast<const ui::CSmartPropertyPage*>(pAbove) != nullptr;
    }
    if (!bOnAPage) {
      return pChild;
    }
  }
  return nullptr;
}

// The pages of the dialog's sheets and tabs, each shown in turn while the
// visit runs on it.
void OnEachTabPage(QDialog& dialog, const std::function<void(ui::CSmartPropertyPage&)>& visit) {
  const QList<QWidget*> children = dialog.findChildren<QWidget*>();
  const std::vector<QPointer<QWidget>> watched(children.begin(), children.end());
  for (const QPointer<QWidget>& pChild : watched) {
    if (auto* pSheet = dynamic_cast<ui::CEmbeddedPropertySheet*>(pChild.data())) {
      for (int nPage = 0; !pChild.isNull() && nPage < pSheet->GetPageCount(); ++nPage) {
        if (pSheet->SetActivePage(nPage)) {
          Drain();
          SCOPED_TRACE(pSheet->GetPage(nPage)->windowTitle().toStdString());
          visit(*pSheet->GetPage(nPage));
        }
      }
    } else if (auto* pTabs = dynamic_cast<QTabWidget*>(pChild.data())) {
      for (int nPage = 0; !pChild.isNull() && nPage < pTabs->count(); ++nPage) {
        pTabs->setCurrentIndex(nPage);
        Drain();
        if (auto* pPage = dynamic_cast<ui::CSmartPropertyPage*>(pTabs->currentWidget())) {
          SCOPED_TRACE(pTabs->tabText(nPage).toStdString());
          visit(*pPage);
        }
      }
    }
  }
}

// F1 opens the topic of what the user is in: each pane of the menus as it
// opens (wherever the program leaves the focus), after a click on a label
// in it and from a control inside it; each dialog as it opens; each page
// of its sheets and tabs as it is shown and from a control on it. No F1
// is silent or opens only the help's start.
TEST_F(EnabledCommandsTest, FOneOpensTheTopicOfEveryPaneDialogAndPage) {
  ASSERT_NO_FATAL_FAILURE(OpenRealFiles());
  std::vector<std::string> opened;
  ui::SetHelpPageOpener([&opened](const std::string& page) { opened.push_back(page); });
  const auto topicOf = [](int nContext) {
    return ui::GetHelpPageFor(ui::GetHelpFilePath(), ui::HH_HELP_CONTEXT, static_cast<std::uintptr_t>(nContext));
  };
  // The pages one F1 at the widget opens.
  const auto pressFOneAt = [&opened](QWidget* pWidget) {
    opened.clear();
    EXPECT_NE(pWidget, nullptr) << "a key goes somewhere";
    if (pWidget != nullptr) {
      QTest::keyClick(pWidget, Qt::Key_F1);
      Drain();
    }
    return opened;
  };
  using Pages = std::vector<std::string>;
  int nPanes = 0;
  int nPages = 0;
  const auto onPane = [&](ui::CAeolytePane& pane) {
    const Pages topic{topicOf(pane.GetDialogID())};
    ASSERT_NE(topic.front(), ui::GetHelpFilePath()) << "the pane has a topic";
    EXPECT_EQ(pressFOneAt(WhereTheKeysGo(&pane)), topic) << "as the pane opens";
    const QList<QLabel*> labels = pane.GetDialog()->findChildren<QLabel*>();
    const auto shown = std::find_if(labels.begin(), labels.end(), [](const QLabel* p) { return p->isVisible(); });
    QWidget* pClicked = shown != labels.end() ? static_cast<QWidget*>(*shown) : pane.GetDialog();
    QTest::mouseClick(pClicked, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_EQ(pressFOneAt(WhereTheKeysGo(&pane)), topic) << "after a click in it";
    if (QWidget* pControl = AControlInside(*pane.GetDialog())) {
      pControl->setFocus();
      EXPECT_EQ(pressFOneAt(pControl), topic) << "from a control inside";
    }
    ++nPanes;
  };
  const auto onDialog = [&](QDialog& dialog) {
    const Pages asOpened = pressFOneAt(WhereTheKeysGo());
    EXPECT_EQ(asOpened.size(), 1u) << "as the dialog opens";
    EXPECT_TRUE(asOpened.empty() || asOpened.front() != ui::GetHelpFilePath()) << "a topic, not the start";
    OnEachTabPage(dialog, [&](ui::CSmartPropertyPage& page) {
      const Pages asShown = pressFOneAt(WhereTheKeysGo());
      EXPECT_EQ(asShown.size(), 1u) << "as the page is shown";
      EXPECT_TRUE(asShown.empty() || asShown.front() != ui::GetHelpFilePath()) << "a topic, not the start";
      if (QWidget* pControl = AControlInside(page)) {
        pControl->setFocus();
        const Pages topic{topicOf(page.GetHelpContextID())};
        EXPECT_NE(topic.front(), ui::GetHelpFilePath()) << "the page has a topic";
        EXPECT_EQ(pressFOneAt(pControl), topic) << "from a control on the page";
        ++nPages;
      }
    });
  };
  // The pane opens from the explorer, where the user was.
  Frame().GetView()->setFocus();
  SweepWindows(onPane, onDialog);
  ui::SetHelpPageOpener({});
  EXPECT_GT(nPanes, 25) << "the sweep reaches the panes";
  EXPECT_GT(nPages, 15) << "and the pages";
}

// On a real X server: each pane opens inside the screen's available area,
// cascaded from the one before; docked, three panes share the frame, which
// keeps its size; each dialog opens, and stays on each of its pages,
// inside that area.
TEST_F(EnabledCommandsTest, EveryPaneAndDialogOpensOnTheScreen) {
  if (!OnARealScreen()) {
    GTEST_SKIP() << "needs the X server of scripts/xsession";
  }
  ASSERT_NO_FATAL_FAILURE(OpenRealFiles());
  Frame().showNormal();
  Drain();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
  QTest::qWait(200);
  ExpectOnTheScreen(Frame());
  const QSize frameSize = Frame().size();
  CAnsweredBy user(m_prompts);
  std::vector<QPointer<ui::CAeolytePane>> panes;
  for (const int nCommandID : SweptCommands(Frame())) {
    if (LeftOut().contains(nCommandID)) {
      continue;
    }
    SCOPED_TRACE(Frame().GetCommandAction(nCommandID)->text().toStdString());
    if (!OpensAPane(nCommandID)) {
      user.Prompts().AnswerDialog([](QDialog& dialog) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        Drain();
        OnEachPage(dialog, [&dialog] {
          QTest::qWait(50);
          ExpectOnTheScreen(dialog);
        });
        return false;
      });
      Frame().GetCommandAction(nCommandID)->trigger();
      Drain();
      continue;
    }
    Frame().GetCommandAction(nCommandID)->trigger();
    ASSERT_FALSE(Frame().GetPaneList().empty());
    ui::CAeolytePane* pPane = Frame().GetPaneList().back();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pPane));
    Drain();
    ExpectOnTheScreen(*pPane);
    if (!panes.empty() && !panes.back().isNull()) {
      EXPECT_NE(pPane->geometry().topLeft(), panes.back()->geometry().topLeft()) << "the panes cascade";
    }
    panes.emplace_back(pPane);
  }
  ASSERT_GE(panes.size(), 3u);
  for (std::size_t n = 0; n < 3; ++n) {
    panes[n]->setFloating(false);
    Drain();
  }
  QTest::qWait(200);
  Drain();
  EXPECT_EQ(Frame().size(), frameSize) << "the docked panes share the frame";
  ExpectOnTheScreen(Frame());
  CloseAllPanes();
}

}  // namespace

// Escape in a cell's editor gives up that cell's edit alone, in every
// dialog with a grid the user edits: the dialogs the menus open, on each of
// their pages and tabs, and those that need a step first (the displacement
// heights of Configure Dataset varying by month, the turbine editor of the
// turbine library). The dialog stays open with the other edits; Escape
// again, with no cell edited, cancels it as it always does.
TEST_F(EnabledCommandsTest, EscapeInACellEditorGivesUpThatEditAlone) {
  ASSERT_NO_FATAL_FAILURE(OpenRealFiles());
  std::set<std::string> tried;
  const auto tryDialog = [&tried](QDialog& dialog) {
    Drain();
    // The focus where the window puts it as it opens.
    QApplication::setActiveWindow(&dialog);
    EscapeInEachGrid(dialog, tried);
  };
  // The steps before a dialog shows its grid, by command.
  const std::map<int, std::function<void(QDialog&, CScriptedUserPrompts&)>> steps{
      {command_ids::ID_REVISE_CONFIGURE_DATASET,
       [](QDialog& dialog, CScriptedUserPrompts&) {
         auto* pSheet = dynamic_cast<ui::CDlgEmbeddedPropertySheet*>(&dialog);
         ASSERT_NE(pSheet, nullptr);
         ui::CEmbeddedPropertySheet& sheet = pSheet->GetSheet();
         for (int nPage = 0; nPage < sheet.GetPageCount(); ++nPage) {
           // The pages share their control numbers: the mode of this page.
           auto* pPage = dynamic_cast<ui::CPageConfigDisplacementHeight*>(sheet.GetPage(nPage));
           if (pPage == nullptr) {
             continue;
           }
           sheet.SetActivePage(nPage);
           Drain();
           auto* pMode = ui::FindControlAs<ui::CComboBoxOfIntegers>(*pPage, ui::CPageConfigDisplacementHeight::kModeID);
           if (pMode != nullptr) {
             ASSERT_TRUE(pMode->SelectItemData(
                 static_cast<std::int64_t>(aeolyx_engine_lib::EDisplacementHeightVariation::VARIES_BY_MONTH)));
             emit pMode->activated(pMode->currentIndex());
             Drain();
             return;
           }
         }
         ADD_FAILURE() << "no displacement height page";
       }},
      {command_ids::ID_TOOLS_WIND_TURBINE_LIBRARY,
       [&tryDialog](QDialog& dialog, CScriptedUserPrompts& prompts) {
         prompts.AnswerDialog([&tryDialog](QDialog& editor) {
           tryDialog(editor);
           ExpectEscapeCancels(editor);
           return false;
         });
         auto* pNew = ui::FindControlAs<QPushButton>(dialog, ui::CDlgToolTurbineLibrary::kNewID);
         ASSERT_NE(pNew, nullptr);
         pNew->click();
         Drain();
       }},
  };
  OnEachMenuDialog([&](int nCommandID, QDialog& dialog, CScriptedUserPrompts& prompts) {
    if (const auto found = steps.find(nCommandID); found != steps.end()) {
      found->second(dialog, prompts);
    }
    if (dialog.isVisible()) {
      tryDialog(dialog);
    }
    if (dialog.isVisible()) {
      ExpectEscapeCancels(dialog);
    }
  });
  for (const char* title : {"Configure Dataset", "Create New Wind Turbine", "Power Curve Validity", "Calibration",
                            "Vertical Extrapolation", "Extreme Wind Tool"}) {
    EXPECT_TRUE(std::any_of(tried.begin(), tried.end(),
                            [title](const std::string& t) { return t.find(title) != std::string::npos; }))
        << title << " among the dialogs tried";
  }
}

// The close of the title bar or Alt+F4, as the window system sends it, in
// every dialog the menus open: the dialog ends as Cancel ends it, or it
// stays and says why in a box (a box the command's prompts were not told
// of fails too, naming its text). Escape is swept with the grids above.
TEST_F(EnabledCommandsTest, TheWindowSystemsCloseEndsEachDialogOrSaysWhy) {
  ASSERT_NO_FATAL_FAILURE(OpenRealFiles());
  std::size_t nTried = 0;
  OnEachMenuDialog([&nTried](int, QDialog& dialog, CScriptedUserPrompts& prompts) {
    ASSERT_TRUE(dialog.isVisible());
    QWindow* pWindow = dialog.windowHandle();
    ASSERT_NE(pWindow, nullptr) << dialog.windowTitle().toStdString() << " is not on screen";
    // Modal, as the program runs it: the script shows it as a window of its
    // own, which a close would end as a modeless one.
    dialog.setModal(true);
    const std::size_t before = prompts.GetQuestions().size();
    QCloseEvent request;
    QCoreApplication::sendEvent(pWindow, &request);
    Drain();
    ++nTried;
    if (dialog.isVisible()) {
      EXPECT_EQ(prompts.GetQuestions().size(), before + 1)
          << dialog.windowTitle().toStdString() << " refused the close without a word";
    } else {
      EXPECT_EQ(dialog.result(), QDialog::Rejected) << dialog.windowTitle().toStdString();
    }
  });
  EXPECT_GT(nTried, 20u) << "the dialogs the menus open";
}

namespace {

// Whether the field holds the number of the text, as typed or as the
// window writes it back.
bool HoldsNumber(const QLineEdit& field, const QString& typed) {
  const std::optional<double> held = ui::ReadFiniteNumber(field.text());
  const double wanted = *ui::ReadFiniteNumber(typed);
  return held && std::fabs(*held - wanted) <= 1e-6 * std::max(1.0, std::fabs(wanted));
}

// A number within the field's rule other than the one it shows.
QString OtherNumberFor(const QLineEdit& field) {
  const ui::SNumberFieldRule rule = *ui::GetNumberFieldRule(field);
  const std::optional<double> shown = ui::ReadFiniteNumber(field.text());
  for (const double candidate : {shown.value_or(rule.m_fMin) + 1.0, shown.value_or(rule.m_fMax) - 1.0, rule.m_fMin,
                                 rule.m_fMax}) {
    const QString text = QString::number(candidate, 'g', 6);
    if (text != field.text() && ui::KeepsNumberFieldRule(text, rule)) {
      return text;
    }
  }
  return {};
}

// The user's hand on one number field: a new number typed and Enter
// pressed. The dialog stays open with the number in the field; the field
// shows its first text again after. False when the field has no other
// number to take.
bool EnterKeepsTheNumber(QDialog& dialog, QLineEdit& field) {
  const QString original = field.text();
  const QString typed = OtherNumberFor(field);
  if (typed.isEmpty()) {
    return false;
  }
  SCOPED_TRACE(NameOf(field));
  QApplication::setActiveWindow(dialog.window());
  field.setFocus();
  EXPECT_TRUE(QTest::qWaitFor([&field] { return field.hasFocus(); }, 5000));
  field.selectAll();
  QTest::keyClicks(&field, typed);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  Drain();
  EXPECT_TRUE(dialog.isVisible()) << "Enter in the field closed the dialog";
  EXPECT_TRUE(HoldsNumber(field, typed)) << field.text().toStdString() << " for " << typed.toStdString();
  TypeInto(field, original);
  return true;
}

// The first number field the dialog shows on each of its pages, tried.
void EnterInEachPagesNumberField(QDialog& dialog, std::set<std::string>& tried) {
  OnEachPage(dialog, [&] {
    for (QLineEdit* pField : dialog.findChildren<QLineEdit*>()) {
      if (dialog.isVisible() && ui::GetNumberFieldRule(*pField) && IsTypedInto(*pField) &&
          EnterKeepsTheNumber(dialog, *pField)) {
        tried.insert(dialog.windowTitle().toStdString());
        return;
      }
    }
  });
}

// Enter on the focused Cancel button ends the dialog as Cancel; Escape
// where the dialog has none.
void ExpectEnterOnCancelCancels(QDialog& dialog) {
  ASSERT_TRUE(dialog.isVisible());
  QPushButton* pCancel = nullptr;
  for (QPushButton* pButton : dialog.findChildren<QPushButton*>()) {
    if (pButton->isVisible() && pButton->isEnabled() &&
        (ui::GetControlID(*pButton) == ui::IDCANCEL || pButton->text().remove('&') == QLatin1String("Cancel"))) {
      pCancel = pButton;
    }
  }
  if (pCancel == nullptr) {
    ExpectEscapeCancels(dialog);
    return;
  }
  pCancel->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([pCancel] { return pCancel->hasFocus(); }, 5000));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  Drain();
  EXPECT_FALSE(dialog.isVisible()) << dialog.windowTitle().toStdString();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace

// Enter in a number field confirms that field and leaves its dialog open
// with the number, in every dialog the menus open, on each of its pages;
// Enter on the focused Cancel then ends the dialog.
TEST_F(EnabledCommandsTest, EnterInANumberFieldKeepsTheDialogOpenWithTheNumber) {
  ASSERT_NO_FATAL_FAILURE(OpenRealFiles());
  std::set<std::string> tried;
  OnEachMenuDialog([&tried](int, QDialog& dialog, CScriptedUserPrompts&) {
    EnterInEachPagesNumberField(dialog, tried);
    if (dialog.isVisible()) {
      ExpectEnterOnCancelCancels(dialog);
    }
  });
  for (const char* title : {"Configure Dataset", "Scale and Offset", "Standard Atmosphere", "Options"}) {
    EXPECT_TRUE(std::any_of(tried.begin(), tried.end(),
                            [title](const std::string& t) { return t.find(title) != std::string::npos; }))
        << title << " among the dialogs tried";
  }
}

// Revise > Long Term Adjustments with an adjustment of the mast on the
// lidar, which stores its numbers as they are typed: Enter in a number
// field of each page, for each use and algorithm, leaves the window open
// with the number.
TEST_F(EnabledCommandsTest, EnterInALongTermNumberFieldKeepsTheWindowOpen) {
  ASSERT_NO_FATAL_FAILURE(OpenRealFiles());
  ASSERT_TRUE(Workbook().SetLongTermReferenceDatasets({Workbook().m_apDatasets.back()->m_sDatasetID}, true));
  std::set<std::string> tried;
  {
    CAnsweredBy user(m_prompts);
    user.Prompts().AnswerDialog([&](QDialog& dialog) {
      Drain();
      ui::FindControlAs<QPushButton>(dialog, ui::CDlgReviseLongTermAdjustments::kAddID)->click();
      Drain();
      int nPages = 0;
      OnEachLongTermPage(dialog, [&] {
        for (QLineEdit* pField : dialog.findChildren<QLineEdit*>()) {
          if (dialog.isVisible() && ui::GetNumberFieldRule(*pField) && IsTypedInto(*pField) &&
              EnterKeepsTheNumber(dialog, *pField)) {
            tried.insert(ui::GetNumberFieldRule(*pField)->m_strName.toStdString());
            ++nPages;
            return;
          }
        }
      });
      EXPECT_GE(nPages, 2);
      return true;
    });
    Frame().GetCommandAction(command_ids::ID_REVISE_LONG_TERM_ADJUSTMENTS)->trigger();
    Drain();
  }
  EXPECT_FALSE(tried.empty());
}

// F1 in the workbook explorer opens the explorer's topic, not the help's
// start.
TEST_F(EnabledCommandsTest, FOneInTheExplorerOpensItsTopic) {
  ASSERT_NO_FATAL_FAILURE(OpenRealFiles());
  std::vector<std::string> opened;
  ui::SetHelpPageOpener([&opened](const std::string& page) { opened.push_back(page); });
  QWidget* pList = ui::FindControl(*Frame().GetView(), IDC_DATASET_LIST);
  ASSERT_NE(pList, nullptr);
  pList->setFocus();
  QTest::keyClick(pList, Qt::Key_F1);
  Drain();
  ui::SetHelpPageOpener({});
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(std::filesystem::path(opened.front()).filename(), "workbook-explorer.html");
}
