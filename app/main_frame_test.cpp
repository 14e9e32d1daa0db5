#include "app/main_frame.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QPointer>
#include <QStatusBar>
#include <QTabBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWindow>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <thread>
#include <utility>

#include "app/aeolyte_doc.h"
#include "app/app_identity.h"
#include "app/aeolyte_view.h"
#include "app/analysis_windows.h"
#include "app/app_test_helpers.h"
#include "app/main_frame_document_windows.h"
#include "app/main_menus.h"
#include "app/pane_drags_test_helpers.h"
#include "app/window_families.h"
#include "engine/editing/modifications/flags/flag_segments_settings.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "platform/list_view_ctrl.h"
#include "platform/scripted_user_prompts_test_helper.h"
#include "platform/window_message_event.h"
#include "platform/window_message_recorder_test_helper.h"
#include "reports/window/dlg_view_reports.h"
#include "ui/analysis/dlg_analyze_forecast_error.h"
#include "ui/analysis/dlg_analyze_wind_rose.h"
#include "ui/analysis/dlg_workbook_graphs.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/command_ids.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/help_routine.h"
#include "widgets/panes/aeolyte_pane.h"
#include "widgets/panes/dlg_workbook_base.h"
#include "widgets/registered_messages.h"
#include "widgets/status/callback_receivers.h"
#include "widgets/status/splash.h"
#include "ui/export/dlg_file_export.h"
#include "ui/flags/dlg_define_flags.h"
#include "ui/flags/dlg_flag_with_rules.h"
#include "ui/flags/flag_rule_test_helpers.h"
#include "ui/flags/page_flag_rules_execute.h"
#include "ui/plots/plot_frequency_by_sector.h"

namespace {

using namespace command_ids;
using app_testing::CampbellFile;
using app_testing::CStartedApp;
using app_testing::GenericFile;
using app_testing::MenuOf;
using platform::WindowMessage;

// The window messages a window received, in order.
using Messages = std::vector<WindowMessage>;

using platform::testing::CMessageRecorder;

// A stand-in analysis window: what it receives goes to a log that outlives
// it, under the serial number it was made with.
struct SReceived {
  int m_nWindow;
  WindowMessage m_message;
  bool operator==(const SReceived&) const = default;
};

class CStandInWindow final : public ui::CDlgWorkbookBase {
 public:
  CStandInWindow(aeolyx_engine_lib::CWorkbook& workbook, int nDialogID, std::string title, std::vector<SReceived>& log,
                 int nSerial, QWidget* pParent)
      : ui::CDlgWorkbookBase(&workbook, nDialogID, pParent),
        m_title(std::move(title)),
        m_log(log),
        m_nSerial(nSerial) {}
  std::string GetPaneTitle() const override { return m_title; }
  void RefreshFromWorkbook() override {}

 protected:
  bool event(QEvent* pEvent) override {
    if (const auto* pMessage = platform::AsWindowMessage(pEvent)) {
      m_log.push_back({m_nSerial, pMessage->GetMessage()});
    }
    return ui::CDlgWorkbookBase::event(pEvent);
  }

 private:
  std::string m_title;
  std::vector<SReceived>& m_log;
  int m_nSerial;
};

constexpr int IDD_WIND_ROSE = 534;

// The program's windows the way a test needs them: the empty window, and
// stand-ins for the summary graphs and the wind rose.
ui::CAnalysisWindowFactory MakeStandInFactory(std::vector<SReceived>& log, int& nWindows) {
  ui::CAnalysisWindowFactory windows;
  windows.Add(ui::IDD_EMPTY,
              [](aeolyx_engine_lib::CWorkbook&, QWidget* pParent) { return std::make_unique<ui::CDlgEmpty>(pParent); });
  for (const auto& [nDialogID, title] :
       {std::pair<int, const char*>{IDD_WORKBOOK_GRAPHS, "Summary Graphs"}, {IDD_WIND_ROSE, "Wind Rose"}}) {
    const int nID = nDialogID;
    const std::string name = title;
    windows.Add(nID, [&log, &nWindows, nID, name](aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent) {
      return std::make_unique<CStandInWindow>(workbook, nID, name, log, ++nWindows, pParent);
    });
  }
  return windows;
}

// The program's windows as the document reaches them, on the frame under
// test: status texts in its status bar, the splash over it, the frame's
// status updater; the destination question gets the test's answer.
class CFrameWindows final : public IDocumentWindows {
 public:
  void ShowFrameStatusText(const std::string& text) override { m_pFrame->SetStatusText(text); }
  void ShowMessageBox(const std::string& text, EMessageIcon /*icon*/) override { m_asMessages.push_back(text); }
  EMessageAnswer AskYesNoCancel(const std::string& text) override {
    m_asMessages.push_back(text);
    return EMessageAnswer::Cancel;
  }
  void OnTitleChanged(const std::string& /*title*/) override {}
  void PostDatasetListChanged() override { platform::PostWindowMessage(m_pFrame, platform::WMU_DATASET_LIST_CHANGED); }
  std::shared_ptr<callbacks::ICallbackReceiver> CreateStatusWindow(bool /*forAppend*/) override {
    auto pSplash = std::make_shared<CDlgSplash>();
    pSplash->CreateOverParent(m_pFrame, false);
    ++m_nStatusWindows;
    return pSplash;
  }
  std::shared_ptr<callbacks::ICallbackReceiver> CreateSaveStatusPopUp() override { return nullptr; }
  std::optional<std::string> PromptForSavePath(const std::string& /*proposedPath*/, bool /*saveCopy*/) override {
    return std::nullopt;
  }
  SDataDestination AskDataDestination(const aeolyx_engine_lib::CWorkbook& /*workbook*/, EAddFilesRequest /*request*/,
                                      const std::vector<std::string>& files) override {
    m_anAskedFileCounts.push_back(files.size());
    return m_destination;
  }
  void OnWorkbookReset() override {}
  void OnFlagsKeptUnderNewIDs(const std::vector<std::pair<std::string, std::string>>& /*keptIDs*/) override {}
  std::shared_ptr<callbacks::ICallbackReceiver> GetFrameStatusUpdater() override {
    return m_pFrame->GetStatusUpdater();
  }

  CMainFrame* m_pFrame = nullptr;
  std::vector<std::string> m_asMessages;
  std::vector<std::size_t> m_anAskedFileCounts;
  int m_nStatusWindows = 0;
  // Into a new dataset per file unless a test says otherwise.
  SDataDestination m_destination{true, 2, {}};
};

using app_testing::Drain;
using app_testing::DragPaneByItsTitleBarTo;
using app_testing::DragPaneByTheFrameTo;
using app_testing::DragShownPaneByItsTabTo;
using app_testing::DropPaneByTheFrameAt;

// The program's own window families.
ui::CAnalysisWindowFactory MakeProgramFactory() {
  ui::CAnalysisWindowFactory program;
  RegisterWindowFamilies(program);
  return program;
}

// A main frame over the program's own windows; the document's windows
// point at it while it lives and at the fixture's frame again afterwards,
// also when an assertion ends the test early.
class CProgramFrame {
 public:
  CProgramFrame(CStartedApp& started, CAeolyteDoc& document, CFrameWindows& windows, CMainFrame& fixtureFrame)
      : m_program(MakeProgramFactory()),
        m_frame(started.App(), document, m_program),
        m_windows(windows),
        m_fixtureFrame(fixtureFrame) {
    m_windows.m_pFrame = &m_frame;
  }
  CProgramFrame(const CProgramFrame&) = delete;
  CProgramFrame& operator=(const CProgramFrame&) = delete;
  ~CProgramFrame() { m_windows.m_pFrame = &m_fixtureFrame; }

  CMainFrame& Frame() { return m_frame; }

 private:
  ui::CAnalysisWindowFactory m_program;
  CMainFrame m_frame;
  CFrameWindows& m_windows;
  CMainFrame& m_fixtureFrame;
};

class MainFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_windows.m_pFrame = &m_frame;
    m_frame.resize(1000, 700);
    m_frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
  }

  std::vector<int> PaneIDs() const {
    std::vector<int> ids;
    for (const ui::CAeolytePane* pPane : m_frame.GetPaneList()) {
      ids.push_back(pPane->GetPaneID());
    }
    return ids;
  }
  std::vector<int> PaneDialogs() const {
    std::vector<int> dialogs;
    for (const ui::CAeolytePane* pPane : m_frame.GetPaneList()) {
      dialogs.push_back(pPane->GetDialogID());
    }
    return dialogs;
  }
  std::vector<std::string> DatasetIDs() const { return m_document.GetWorkbook().GetDatasetIDs(false); }
  // The command's action triggered as the menu or the toolbar does.
  void Trigger(int nCommandID) { m_frame.GetCommandAction(nCommandID)->trigger(); }
  // The help beside the program with a page of each context given, and the
  // pages F1 opens recorded in m_openedHelp until the test ends.
  void UseHelpPages(const std::vector<std::pair<int, std::string>>& pages) {
    std::filesystem::create_directories(m_started.Path("help"));
    std::ofstream(m_started.Path("help/index.html")) << "<html></html>";
    std::ofstream contexts(m_started.Path("help/contexts.txt"));
    for (const auto& [nContext, page] : pages) {
      std::ofstream(m_started.Path("help/" + page)) << "<html></html>";
      contexts << nContext << ' ' << page << '\n';
    }
    ui::SetHelpFilePath(m_started.Path(g_strHelpFileName));
    ui::SetHelpPageOpener([this](const std::string& page) { m_openedHelp.push_back(page); });
  }
  void TearDown() override {
    ui::SetHelpPageOpener({});
    ui::SetHelpFilePath({});
  }
  // The pages F1 opens in the widget with the focus.
  std::vector<std::string> PressFOne() {
    m_openedHelp.clear();
    QWidget* pFocus = QApplication::focusWidget();
    EXPECT_NE(pFocus, nullptr) << "no widget has the focus";
    if (pFocus != nullptr) {
      QTest::keyClick(pFocus, Qt::Key_F1);
    }
    return m_openedHelp;
  }
  // The focus is in the pane, where the user's keys go.
  static bool HasTheFocusIn(const QWidget& pane) {
    const QWidget* pFocus = QApplication::focusWidget();
    return pFocus != nullptr && (pFocus == &pane || pane.isAncestorOf(pFocus));
  }
  // Closes every pane and opens the number given, floating.
  std::vector<ui::CAeolytePane*> OpenOnlyFloatingPanes(int nCount) {
    m_frame.OnCloseAllWindows();
    Drain();
    for (int i = 0; i < nCount; ++i) {
      m_frame.OpenAnalysisPane(IDD_WIND_ROSE);
    }
    Drain();
    return m_frame.GetPaneList();
  }

  CStartedApp m_started;
  CFrameWindows m_windows;
  CAeolyteDoc m_document{m_started.App(), &m_windows};
  std::vector<SReceived> m_received;
  int m_nWindows = 0;
  const ui::CAnalysisWindowFactory m_factory = MakeStandInFactory(m_received, m_nWindows);
  CMainFrame m_frame{m_started.App(), m_document, m_factory};
  CMessageRecorder m_view{*m_frame.GetView()};
  std::vector<std::string> m_openedHelp;
};

// The commands of a menu or of the toolbar in order, 0 for a separator.
std::vector<int> CommandsOf(const QList<QAction*>& actions) {
  std::vector<int> commands;
  for (const QAction* pAction : actions) {
    commands.push_back(pAction->isSeparator() ? 0 : pAction->data().toInt());
  }
  return commands;
}

// Menus -------------------------------------------------------------------

// The Analyze commands whose windows the program registers and offers.
std::set<int> OfferedAnalyzeWindows() {
  return {ID_ANALYZE_WIND_ROSE,
          ID_ANALYZE_TIME_SERIES,
          ID_ANALYZE_SCATTER_PLOT,
          ID_ANALYZE_WIND_SPEED_DISTRIBUTION,
          ID_ANALYZE_EXTREME_WINDS,
          ID_ANALYZE_PROBABILITY_OF_EXCEEDENCE,
          ID_ANALYZE_TURBINE_SPACING,
          ID_ANALYZE_WIND_TURBINE_OUTPUT,
          ID_ANALYZE_BASIC_SITE_SUITABILITY,
          ID_ANALYZE_CUMULATIVE_FREQUENCY,
          ID_ANALYZE_CORRELATION,
          ID_ANALYZE_HISTOGRAM,
          ID_ANALYZE_QQ_PLOT,
          ID_ANALYZE_BOXPLOT,
          ID_ANALYZE_TABLES,
          ID_ANALYZE_DATA_COVERAGE,
          ID_ANALYZE_DMAP,
          ID_ANALYZE_DIURNAL_PROFILE,
          ID_ANALYZE_SEASONALITY_PROFILE,
          ID_ANALYZE_LONG_TERM_PATTERNS,
          ID_ANALYZE_TURBULENCE,
          ID_ANALYZE_INFLOW_ANGLE,
          ID_ANALYZE_TOWER_DISTORTION,
          ID_ANALYZE_IN_SITU_COMPARISON,
          ID_ANALYZE_WIND_SHEAR,
          ID_ANALYZE_RSD_COMPARISON,
          ID_ANALYZE_REPRESENTATIVE_YEAR};
}

TEST_F(MainFrameTest, TheToolbarHoldsItsButtonsInOrder) {
  EXPECT_EQ(
      CommandsOf(m_frame.GetMainToolBar()->actions()),
      (std::vector<int>{57600, 57601, 32824, 57603, 0, 32887, 32903, 32859, 32871, 0, 32835, 32830, 32838, 32837, 0,
                        32797, 32802, 32787, 32782, 0, 32801, 32803, 32798, 32789, 0, 57664, 32846}));
  EXPECT_EQ(m_frame.GetMainToolBar()->actions()[1]->toolTip(), "Open");
}

// The share of a picture's pixels that are (nearly) opaque, over the whole
// and along the ring one pixel inside its edges, which a tile filled to its
// edges covers but for its rounded corners.
std::pair<double, double> OpaqueShares(const QImage& image) {
  int nOpaque = 0;
  int nRing = 0;
  int nOpaqueInRing = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const bool bOpaque = qAlpha(image.pixel(x, y)) > 200;
      const bool bInside = x >= 1 && y >= 1 && x <= image.width() - 2 && y <= image.height() - 2;
      const bool bRing = bInside && (x == 1 || y == 1 || x == image.width() - 2 || y == image.height() - 2);
      nOpaque += bOpaque ? 1 : 0;
      nRing += bRing ? 1 : 0;
      nOpaqueInRing += bOpaque && bRing ? 1 : 0;
    }
  }
  return {nOpaque / static_cast<double>(image.width() * image.height()), nOpaqueInRing / static_cast<double>(nRing)};
}

// The share of pixels in which two pictures of one size differ visibly.
double DifferingShare(const QImage& a, const QImage& b) {
  int nDiffering = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      const int distance = std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                           std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
      nDiffering += distance > 96 ? 1 : 0;
    }
  }
  return nDiffering / static_cast<double>(a.width() * a.height());
}

// Every toolbar button and Analyze entry has a drawn picture at each size
// the toolbar and the menus use: not missing, not empty, not a tile filled
// to its edges as the letter tiles were, and telling itself apart from
// every other command's.
TEST_F(MainFrameTest, EachToolbarAndAnalyzeCommandHasAPictureOfItsOwnAtEverySize) {
  QMenu* pAnalyze = MenuOf(m_frame, "&Analyze");
  ASSERT_NE(pAnalyze, nullptr);
  std::vector<const QAction*> actions;
  for (const QList<QAction*>& list : {m_frame.GetMainToolBar()->actions(), pAnalyze->actions()}) {
    for (const QAction* pAction : list) {
      if (!pAction->isSeparator() && std::find(actions.begin(), actions.end(), pAction) == actions.end()) {
        actions.push_back(pAction);
      }
    }
  }
  std::vector<std::pair<QString, QImage>> pictures;
  for (const QAction* pAction : actions) {
    SCOPED_TRACE(pAction->toolTip().toStdString());
    const QIcon icon = pAction->icon();
    ASSERT_FALSE(icon.isNull());
    for (const int nSize : {16, 24, 32}) {
      SCOPED_TRACE(nSize);
      const QImage image = icon.pixmap(QSize(nSize, nSize)).toImage().convertToFormat(QImage::Format_ARGB32);
      ASSERT_EQ(image.size(), QSize(nSize, nSize));
      const auto [opaque, opaqueRing] = OpaqueShares(image);
      EXPECT_GE(opaque, 0.05) << "hardly anything drawn";
      // At the size the letter tiles were drawn, a tile covers that ring.
      if (nSize == 32) {
        EXPECT_LE(opaqueRing, 0.25) << "a tile filled to its edges, not a drawing";
      }
    }
    pictures.emplace_back(pAction->toolTip(),
                          icon.pixmap(QSize(24, 24)).toImage().convertToFormat(QImage::Format_ARGB32));
  }
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    for (std::size_t j = i + 1; j < pictures.size(); ++j) {
      EXPECT_GE(DifferingShare(pictures[i].second, pictures[j].second), 0.06)
          << pictures[i].first.toStdString() << " looks like " << pictures[j].first.toStdString();
    }
  }
}

TEST_F(MainFrameTest, TheAnalyzeMenuListsItsCommandsInOrderAndOffersOnlyTheWindowsThatExist) {
  QMenu* pAnalyze = MenuOf(m_frame, "&Analyze");
  ASSERT_NE(pAnalyze, nullptr);
  const std::vector<int> expected{32797, 32794, 32787, 32783, 32802, 0,     32782, 32801, 32803, 32804, 32798,
                                  32790, 32789, 32785, 32788, 32896, 32897, 32898, 0,     32805, 32800, 0,
                                  32781, 32780, 32792, 32791, 32779, 32784, 0,     32795, 32793, 32796};
  EXPECT_EQ(CommandsOf(pAnalyze->actions()), expected);
  EXPECT_EQ(pAnalyze->actions()[3]->text(), "D&iurnal Profile...");

  for (QAction* pAction : pAnalyze->actions()) {
    if (!pAction->isSeparator()) {
      SCOPED_TRACE(pAction->text().toStdString());
      EXPECT_EQ(pAction->isEnabled(), pAction->data().toInt() == ID_ANALYZE_WIND_ROSE)
          << "only the command whose window exists is offered";
    }
  }
}

// The commands of the menus whose entries open windows and dialogs: exactly
// those of registered ones are enabled, under their availability, and a
// command's dialog runs over the view on the document's workbook.
TEST_F(MainFrameTest, ExactlyTheCommandsOfRegisteredWindowsAndDialogsAreEnabled) {
  std::vector<int> run;
  const CMainFrame* pFrame = nullptr;
  ui::CAnalysisWindowFactory windows;
  RegisterWindowFamilies(windows);
  windows.Add(IDD_WIND_ROSE, [](aeolyx_engine_lib::CWorkbook&, QWidget* pParent) {
    return std::make_unique<ui::CDlgEmpty>(pParent);
  });
  for (const auto& [nCommandID, eAvailability] :
       {std::pair{ID_FLAG_DEFINE_FLAGS, ui::ECommandAvailability::WITH_DATASET},
        std::pair{ID_FLAG_DEFINE_FAVORITE_FLAGS, ui::ECommandAvailability::ALWAYS},
        std::pair{ID_REVISE_APPLY_SCALE_AND_OFFSET, ui::ECommandAvailability::WITH_DATASET},
        std::pair{ID_TOOLS_STANDARD_ATMOSPHERE, ui::ECommandAvailability::ALWAYS}}) {
    const int nID = nCommandID;
    windows.AddCommandDialog(nID, eAvailability, [this, &run, &pFrame, nID](const ui::SCommandContext& context) {
      EXPECT_EQ(&context.m_workbook, &m_document.GetWorkbook());
      EXPECT_EQ(context.m_pParent, pFrame->GetView());
      run.push_back(nID);
    });
  }
  CMainFrame frame(m_started.App(), m_document, windows);
  pFrame = &frame;
  const auto enabledCommands = [&frame] {
    std::set<int> enabled;
    for (const char* szMenu : {"&Analyze", "F&lag", "&Revise", "&Tools"}) {
      emit MenuOf(frame, szMenu)->aboutToShow();
      for (const QAction* pAction : MenuOf(frame, szMenu)->actions()) {
        if (!pAction->isSeparator() && pAction->isEnabled()) {
          enabled.insert(pAction->data().toInt());
        }
      }
    }
    return enabled;
  };
  // The Analyze windows the program registers, offered with or without data.
  const std::set<int> windowCommands = OfferedAnalyzeWindows();
  const auto withWindows = [&windowCommands](std::set<int> commands) {
    commands.insert(windowCommands.begin(), windowCommands.end());
    return commands;
  };
  EXPECT_EQ(enabledCommands(), withWindows({ID_FLAG_DEFINE_FAVORITE_FLAGS, ID_TOOLS_STANDARD_ATMOSPHERE,
                                            ID_TOOLS_EXTREME_WIND, ID_TOOLS_WIND_TURBINE_LIBRARY,
                                            ID_TOOLS_WIND_TURBINE_OUTPUT_ESTIMATOR, ID_TOOLS_OPTIONS}))
      << "an empty workbook offers only what needs no dataset; Ratios, hidden, waits for master mode";
  emit MenuOf(frame, "&File")->aboutToShow();
  EXPECT_FALSE(frame.GetCommandAction(ID_FILE_EXPORT_DATA)->isEnabled()) << "nothing to export";
  EXPECT_FALSE(frame.GetCommandAction(ID_FILE_EXPORT_TO_DATABASE)->isEnabled()) << "no active dataset";
  emit MenuOf(frame, "&View")->aboutToShow();
  EXPECT_FALSE(frame.GetCommandAction(ID_VIEW_DATASET_HISTORY)->isEnabled()) << "no dataset has a history";
  EXPECT_FALSE(frame.GetCommandAction(ID_VIEW_REPORTS)->isEnabled()) << "no dataset to report on";

  ASSERT_TRUE(m_document.OpenDocumentFile(GenericFile(), false));
  EXPECT_EQ(enabledCommands(),
            withWindows({ID_FLAG_DEFINE_FLAGS, ID_FLAG_DEFINE_FAVORITE_FLAGS, ID_FLAG_VIEW_FAVORITE_FLAG_RULES,
                         ID_FLAG_MANUALLY, ID_FLAG_BY_SCATTER_PLOT, ID_FLAG_INSPECT_AND_REMOVE, ID_FLAG_WITH_RULES,
                         ID_FLAG_ICING_EVENTS, ID_FLAG_TOWER_SHADING, ID_FLAG_POWER_CURVE_VALIDITY,
                         ID_REVISE_APPLY_SCALE_AND_OFFSET, ID_REVISE_APPLY_TIME_SHIFT, ID_REVISE_CALIBRATION,
                         ID_REVISE_DELETE_DATA, ID_REVISE_CONFIGURE_DATASET, ID_REVISE_COMBINE_ANEMOMETERS,
                         ID_REVISE_COMBINE_DIRECTION_SENSORS, ID_REVISE_CORRECT_TOWER_DISTORTION,
                         ID_REVISE_SPECIAL_ADJUSTMENTS, ID_REVISE_SHEAR_MODEL, ID_REVISE_VERTICAL_EXTRAPOLATION,
                         ID_REVISE_RECONSTRUCT_SINGLE_DATASET, ID_REVISE_RECONSTRUCT_ACROSS_DATASETS,
                         ID_REVISE_LONG_TERM_ADJUSTMENTS, ID_TOOLS_STANDARD_ATMOSPHERE, ID_TOOLS_EXTREME_WIND,
                         ID_TOOLS_WIND_TURBINE_LIBRARY, ID_TOOLS_WIND_TURBINE_OUTPUT_ESTIMATOR, ID_TOOLS_OPTIONS}))
      << "View Favorite Flag Rules, Configure Dataset, Standard Atmosphere and Options are the program's own, "
         "registered with their families";
  emit MenuOf(frame, "&File")->aboutToShow();
  EXPECT_TRUE(frame.GetCommandAction(ID_FILE_EXPORT_DATA)->isEnabled()) << "registered with the export family";
  EXPECT_TRUE(frame.GetCommandAction(ID_FILE_EXPORT_TO_DATABASE)->isEnabled()) << "an active dataset";
  for (auto& pDataset : m_document.GetWorkbook().m_apDatasets) {
    pDataset->m_bActive = false;
  }
  emit MenuOf(frame, "&File")->aboutToShow();
  EXPECT_FALSE(frame.GetCommandAction(ID_FILE_EXPORT_TO_DATABASE)->isEnabled()) << "no dataset active";
  for (auto& pDataset : m_document.GetWorkbook().m_apDatasets) {
    pDataset->m_bActive = true;
  }
  emit MenuOf(frame, "&View")->aboutToShow();
  EXPECT_TRUE(frame.GetCommandAction(ID_VIEW_DATASET_HISTORY)->isEnabled()) << "registered with the Revise commands";
  EXPECT_TRUE(frame.GetCommandAction(ID_VIEW_REPORTS)->isEnabled()) << "registered with the report windows";
  ASSERT_TRUE(m_started.App().WriteProfileInt("Settings", "Master", 1));
  EXPECT_TRUE(enabledCommands().contains(ID_ANALYZE_RATIOS)) << "shown in master mode, its window registered";
  ASSERT_TRUE(m_started.App().WriteProfileInt("Settings", "Master", 0));

  frame.GetCommandAction(ID_REVISE_APPLY_SCALE_AND_OFFSET)->trigger();
  frame.GetCommandAction(ID_TOOLS_STANDARD_ATMOSPHERE)->trigger();
  EXPECT_EQ(run, (std::vector<int>{ID_REVISE_APPLY_SCALE_AND_OFFSET, ID_TOOLS_STANDARD_ATMOSPHERE}));
}

// A dialog that fails tells the user in the catalogue's words, and the
// program's own families register only windows that exist.
TEST_F(MainFrameTest, AFailingDialogIsReportedInWordsAndTheProgramRegistersOnlyRealWindows) {
  ui::CAnalysisWindowFactory windows;
  windows.AddCommandDialog(ID_TOOLS_OPTIONS, ui::ECommandAvailability::ALWAYS, [](const ui::SCommandContext&) {
    throw callbacks::general_exception("ERROR_LFO_OPENING_AEOLYX_FILE");
  });
  CMainFrame frame(m_started.App(), m_document, windows);
  platform::CScriptedUserPrompts prompts;
  ui::SetApplicationPrompts(&prompts);
  prompts.AnswerMessageBox(platform::EPromptAnswer::Ok);
  frame.GetCommandAction(ID_TOOLS_OPTIONS)->trigger();
  ui::SetApplicationPrompts(nullptr);
  ASSERT_EQ(prompts.GetQuestions().size(), 1u);
  EXPECT_EQ(prompts.GetQuestions()[0].strText, "Failed to open the Aeolyte v4 or earlier file.");

  const ui::CAnalysisWindowFactory program = MakeProgramFactory();
  for (const SAnalyzeCommand& command : GetAnalyzeCommands()) {
    // Ratios is registered too; master mode offers it.
    std::set<int> withWindow = OfferedAnalyzeWindows();
    withWindow.insert(ID_ANALYZE_RATIOS);
    EXPECT_EQ(program.Knows(command.m_nDialogID), withWindow.contains(command.m_nCommandID))
        << command.m_szMenuText << ": the Analyze windows that exist";
  }
  EXPECT_TRUE(program.Knows(ui::IDD_ANALYZE_FORECAST_ERROR)) << "no command opens it";
  EXPECT_TRUE(program.Knows(IDD_WORKBOOK_GRAPHS));
  EXPECT_TRUE(program.Knows(IDD_WORKBOOK_GRAPHS_TESTER));
  EXPECT_TRUE(program.Knows(ui::IDD_EMPTY));
  // In the order of their numbers, as the factory lists them.
  const auto sorted = [](std::vector<int> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  EXPECT_EQ(program.GetCommandDialogs(),
            sorted({ID_FILE_EXPORT_DATA, ID_FILE_EXPORT_TO_DATABASE, ID_FILE_IMPORT_FROM_DATABASE, ID_FLAG_BY_SCATTER_PLOT, ID_FLAG_VIEW_FAVORITE_FLAG_RULES,
                              ID_FLAG_DEFINE_FLAGS,
                              ID_FLAG_ICING_EVENTS,
                              ID_FLAG_INSPECT_AND_REMOVE, ID_FLAG_MANUALLY,
                              ID_FLAG_POWER_CURVE_VALIDITY,
                              ID_FLAG_TOWER_SHADING,
                              ID_FLAG_WITH_RULES,
                              ID_REVISE_APPLY_SCALE_AND_OFFSET, ID_REVISE_APPLY_TIME_SHIFT, ID_REVISE_CALIBRATION,
                              ID_REVISE_DELETE_DATA, ID_REVISE_OPTIMAL_TIME_OFFSET, ID_FLAG_DEFINE_FAVORITE_FLAGS,
                              ID_TOOLS_OPTIONS,
                              ID_TOOLS_STANDARD_ATMOSPHERE, ID_TOOLS_EXTREME_WIND, ID_TOOLS_WIND_TURBINE_LIBRARY,
                              ID_TOOLS_WIND_TURBINE_OUTPUT_ESTIMATOR, ID_VIEW_DATASET_HISTORY, ID_REVISE_CONFIGURE_DATASET,
                              ID_REVISE_COMBINE_ANEMOMETERS, ID_REVISE_COMBINE_DIRECTION_SENSORS,
                              ID_REVISE_CORRECT_TOWER_DISTORTION, ID_REVISE_SPECIAL_ADJUSTMENTS, ID_REVISE_SHEAR_MODEL,
                              ID_REVISE_CONFIGURE_WORKBOOK, ID_REVISE_VERTICAL_EXTRAPOLATION,
                              ID_REVISE_RECONSTRUCT_SINGLE_DATASET, ID_REVISE_RECONSTRUCT_ACROSS_DATASETS,
                              ID_REVISE_LONG_TERM_ADJUSTMENTS}))
      << "of the File, View, Flag, Revise and Tools menus only the commands whose dialogs exist";
}

// File > Export Data... on a real mast file: the export dialog opens on the
// first dataset, and "Export..." writes the time series where the save
// dialog says.
TEST_F(MainFrameTest, ExportDataFromTheFileMenuExportsTheFirstDataset) {
  CProgramFrame program(m_started, m_document, m_windows, m_frame);
  CMainFrame& frame = program.Frame();
  ASSERT_TRUE(m_document.OpenDocumentFile(GenericFile(), false));
  emit MenuOf(frame, "&File")->aboutToShow();
  ASSERT_TRUE(frame.GetCommandAction(ID_FILE_EXPORT_DATA)->isEnabled());
  const std::string target = m_started.Path("exported.txt");
  platform::CScriptedUserPrompts prompts;
  ui::SetApplicationPrompts(&prompts);
  std::string datasetID;
  prompts.AnswerDialog([&](QDialog& dialog) {
    datasetID = ui::FindControlAs<ui::CComboBoxOfDatasets>(dialog, ui::CDlgFileExport::kDatasetComboID)->GetSelectedDatasetID();
    prompts.AnswerSaveFile(target);
    ui::FindControlAs<QPushButton>(dialog, ui::CDlgFileExport::kExportID)->click();
    return false;
  });
  frame.GetCommandAction(ID_FILE_EXPORT_DATA)->trigger();
  ui::SetApplicationPrompts(nullptr);
  ASSERT_EQ(prompts.GetQuestions().size(), 2u);
  EXPECT_EQ(prompts.GetQuestions()[0].strTitle, "Export Data");
  EXPECT_EQ(datasetID, m_document.GetWorkbook().m_apDatasets.front()->m_sDatasetID);
  std::ifstream file(target);
  std::string line;
  std::size_t lines = 0;
  while (std::getline(file, line)) {
    ++lines;
  }
  EXPECT_GT(static_cast<std::int64_t>(lines), m_document.GetWorkbook().m_apDatasets.front()->m_pDataFrame->GetNumberOfTimeSteps());
}

// Flag > Define Flags... on a real mast file: enabled with a dataset, its
// dialog shows the dataset's flags, and an added flag reaches the dataset
// as one revision.
TEST_F(MainFrameTest, DefineFlagsFromTheFlagMenuAddsAFlagToTheDataset) {
  CProgramFrame program(m_started, m_document, m_windows, m_frame);
  CMainFrame& frame = program.Frame();
  ASSERT_TRUE(m_document.OpenDocumentFile(GenericFile(), false));
  emit MenuOf(frame, "F&lag")->aboutToShow();
  ASSERT_TRUE(frame.GetCommandAction(ID_FLAG_DEFINE_FLAGS)->isEnabled());
  const aeolyx_engine_lib::CDataset& dataset = *m_document.GetWorkbook().m_apDatasets.front();
  const std::size_t flags = dataset.m_pDataFrame->GetFlagManager().GetFlagList().size();
  const std::size_t revisions = dataset.m_revisionStack.GetRevisionIDs().size();
  platform::CScriptedUserPrompts prompts;
  ui::SetApplicationPrompts(&prompts);
  int nRows = -1;
  prompts.AnswerDialog([&](QDialog& dialog) {
    nRows = ui::FindControlAs<platform::CListViewCtrl>(dialog, ui::IDC_FLAG_LIST)->GetItemCount();
    prompts.AnswerDialog([](QDialog& properties) { return properties.windowTitle() == "New Flag Properties"; });
    ui::FindControlAs<platform::CListViewCtrl>(dialog, ui::IDC_FLAG_LIST)->clearSelection();
    ui::FindControlAs<QPushButton>(dialog, ui::IDC_ADD_FLAG)->click();
    return true;
  });
  frame.GetCommandAction(ID_FLAG_DEFINE_FLAGS)->trigger();
  ui::SetApplicationPrompts(nullptr);
  ASSERT_EQ(prompts.GetQuestions().size(), 2u);
  EXPECT_EQ(prompts.GetQuestions()[0].strTitle, "Define Flags");
  EXPECT_EQ(nRows, static_cast<int>(flags));
  const std::vector<aeolyx_engine_lib::CFlag>& after = dataset.m_pDataFrame->GetFlagManager().GetFlagList();
  ASSERT_EQ(after.size(), flags + 1);
  EXPECT_EQ(after.back().m_sFlagID, "Flag " + std::to_string(flags + 1));
  EXPECT_EQ(dataset.m_revisionStack.GetRevisionIDs().size(), revisions + 1);
}

// Flag > Flag With Rules... on a real mast file: its Execute page runs the
// dataset's rule, which reaches the dataset as one revision of its kind.
TEST_F(MainFrameTest, FlagWithRulesFromTheFlagMenuRunsTheDatasetsRule) {
  CProgramFrame program(m_started, m_document, m_windows, m_frame);
  CMainFrame& frame = program.Frame();
  ASSERT_TRUE(m_document.OpenDocumentFile(GenericFile(), false));
  aeolyx_engine_lib::CDataset& dataset = *m_document.GetWorkbook().m_apDatasets.front();
  ui::testing::AddFlagToEveryDataset(m_document.GetWorkbook(),
                                     aeolyx_engine_lib::CFlag("Calm", 0x00FF00, true, false, ""));
  dataset.m_flagRuleManager.AddRule(ui::testing::MakeRuleBelow("Calm", "Calm", 5.0f));
  emit MenuOf(frame, "F&lag")->aboutToShow();
  ASSERT_TRUE(frame.GetCommandAction(ID_FLAG_WITH_RULES)->isEnabled());
  const std::size_t revisions = dataset.m_revisionStack.GetRevisionIDs().size();
  platform::CScriptedUserPrompts prompts;
  ui::SetApplicationPrompts(&prompts);
  std::size_t nResults = 0;
  prompts.AnswerDialog([&](QDialog& dialog) {
    auto& window = dynamic_cast<ui::CDlgFlagWithRules&>(dialog);
    window.GetSheet().SetActivePage(1);
    ui::FindControlAs<QPushButton>(window.GetExecutePage(), ui::IDC_EXECUTE_RUN)->click();
    nResults = window.GetExecutePage().GetResults().size();
    return true;
  });
  frame.GetCommandAction(ID_FLAG_WITH_RULES)->trigger();
  ui::SetApplicationPrompts(nullptr);
  ASSERT_EQ(prompts.GetQuestions().size(), 1u);
  EXPECT_EQ(prompts.GetQuestions()[0].strTitle, "Flag With Rules");
  EXPECT_EQ(nResults, 1u);
  const auto& stack = dataset.m_revisionStack.m_aRevisions;
  ASSERT_EQ(stack.size(), revisions + 1);
  EXPECT_EQ(stack.back().m_iSettingsKind, aeolyx_engine_lib::MOD_KIND_EXECUTE_FLAG_RULES);
}

// With the program's own windows the View command opens the summary
// graphs, which the refresh after an opened document fills.
TEST_F(MainFrameTest, TheViewCommandOpensTheProgramsSummaryGraphs) {
  CProgramFrame program(m_started, m_document, m_windows, m_frame);
  CMainFrame& frame = program.Frame();
  frame.resize(1000, 700);
  frame.show();
  frame.GetCommandAction(ID_VIEW_SUMMARY_GRAPHS)->trigger();
  ASSERT_EQ(frame.GetPaneList().size(), 1u);
  const auto* pGraphs = dynamic_cast<const ui::CDlgWorkbookGraphs*>(frame.GetPaneList().front()->GetDialog());
  ASSERT_NE(pGraphs, nullptr);
  EXPECT_FALSE(pGraphs->GetRosePlot().isVisible()) << "nothing to show in an empty workbook";
  ASSERT_TRUE(m_document.OpenDocumentFile(GenericFile(), false));
  Drain();
  EXPECT_TRUE(pGraphs->GetRosePlot().isVisible());
  EXPECT_EQ(pGraphs->GetRosePlot().GetSeriesCount(), 3u);
}

TEST_F(MainFrameTest, RatiosAndDebugAreOfferedOnlyInMasterMode) {
  for (const bool bMaster : {false, true}) {
    SCOPED_TRACE(bMaster);
    ASSERT_TRUE(m_started.App().WriteProfileInt("Settings", "Master", bMaster ? 1 : 0));
    emit MenuOf(m_frame, "&Analyze")->aboutToShow();
    EXPECT_EQ(m_frame.GetCommandAction(ID_ANALYZE_RATIOS)->isVisible(), bMaster);
    EXPECT_EQ(m_frame.GetCommandAction(ID_HELP_DEBUG)->isVisible(), bMaster);
  }
}

// The commands whose dialogs come later are in their menus, disabled; those
// the frame serves are enabled.
TEST_F(MainFrameTest, CommandsWithoutAHandlerAreShownDisabled) {
  struct SCase {
    const char* m_szMenu;
    int m_nCommandID;
    bool m_bEnabled;
  };
  const SCase cases[] = {
      {"&File", ID_FILE_OPEN_WITH_WIZARD, true},  {"&File", ID_FILE_EXPORT_DATA, false},
      {"&File", ID_FILE_APPEND, false},           {"&File", ID_APP_EXIT, true},
      {"&View", ID_VIEW_DATASET_HISTORY, false},  {"&View", ID_VIEW_SUMMARY_GRAPHS, true},
      {"&Revise", ID_REVISE_CALIBRATION, false},  {"&Revise", ID_REVISE_CONFIGURE_DATASET, false},
      {"F&lag", ID_FLAG_MANUALLY, false},         {"F&lag", ID_FLAG_DEFINE_FAVORITE_FLAGS, false},
      {"&Tools", ID_TOOLS_OPTIONS, false},        {"&Window", ID_WINDOW_CLOSE_ALL, true},
      {"&Help", ID_HELP_CONTENTS, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_nCommandID);
    QAction* pAction = m_frame.GetCommandAction(c.m_nCommandID);
    ASSERT_NE(pAction, nullptr);
    EXPECT_TRUE(MenuOf(m_frame, c.m_szMenu)->actions().contains(pAction));
    EXPECT_EQ(pAction->isEnabled(), c.m_bEnabled);
  }

  // A handler set later enables its command, under its own rule.
  bool bSaveAllowed = false;
  int nSaves = 0;
  m_frame.SetCommandHandler(
      ID_FILE_SAVE, [&nSaves] { ++nSaves; }, [&bSaveAllowed] { return bSaveAllowed; });
  EXPECT_FALSE(m_frame.GetCommandAction(ID_FILE_SAVE)->isEnabled());
  bSaveAllowed = true;
  m_frame.UpdateCommandUI();
  Trigger(ID_FILE_SAVE);
  EXPECT_EQ(nSaves, 1);
  EXPECT_EQ(m_frame.GetCommandAction(ID_FILE_SAVE)->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
}

TEST_F(MainFrameTest, TheFileMenuListsTheRecentFilesAndTheTitleShowsTheDocument) {
  emit MenuOf(m_frame, "&File")->aboutToShow();
  EXPECT_EQ(m_frame.windowTitle(), "Untitled - Aeolyte");
  QAction* pFirst = m_frame.GetCommandAction(ID_FILE_MRU_FILE1);
  EXPECT_TRUE(pFirst->isVisible());
  EXPECT_FALSE(pFirst->isEnabled()) << "an empty list shows its place, disabled";

  m_started.App().AddToRecentFileList("/data/site.aeolyx");
  m_started.App().AddToRecentFileList("/data/campaigns/2023/north/mast_long_name.aeolyx");
  m_frame.SetCommandHandler(ID_FILE_MRU_FILE1 + 1, [] {});
  ASSERT_TRUE(m_document.OpenDocumentFile(GenericFile(), false));
  emit MenuOf(m_frame, "&File")->aboutToShow();
  EXPECT_EQ(pFirst->text(), "&1 /.../mast_long_name.aeolyx");
  EXPECT_EQ(m_frame.GetCommandAction(ID_FILE_MRU_FILE1 + 1)->text(), "&2 /data/site.aeolyx");
  EXPECT_TRUE(m_frame.GetCommandAction(ID_FILE_MRU_FILE1 + 1)->isEnabled());
  EXPECT_FALSE(m_frame.GetCommandAction(ID_FILE_MRU_FILE1 + 2)->isVisible());
  EXPECT_EQ(m_frame.windowTitle(), "mast_10min_demo.csv - Aeolyte");
}

TEST_F(MainFrameTest, TheHelpCommandsOpenTheHelpOrSayWhereItsFileBelongs) {
  platform::CScriptedUserPrompts prompts;
  ui::SetApplicationPrompts(&prompts);
  ui::SetHelpFilePath(m_started.Path(g_strHelpFileName));
  const int commands[] = {ID_HELP_CONTENTS, ID_HELP_INDEX,   ui::ID_HELP,
                          ID_HELP_FINDER,   ID_CONTEXT_HELP, ID_DEFAULT_HELP};
  for (const int nCommandID : commands) {
    prompts.AnswerMessageBox(platform::EPromptAnswer::Ok);
    Trigger(nCommandID);
  }
  ASSERT_EQ(prompts.GetQuestions().size(), std::size(commands));
  for (const auto& question : prompts.GetQuestions()) {
    EXPECT_EQ(question.strText.rfind("Aeolyte cannot find the help file, help/index.html", 0), 0u) << question.strText;
  }

  // With the help in place: Help > Index its index, the others its contents.
  std::filesystem::create_directories(m_started.Path("help"));
  for (const char* szPage : {"help/index.html", "help/topics.html"}) {
    std::ofstream(m_started.Path(szPage)) << "<html></html>";
  }
  std::vector<std::string> opened;
  ui::SetHelpPageOpener([&opened](const std::string& page) { opened.push_back(page); });
  for (const int nCommandID : commands) {
    Trigger(nCommandID);
  }
  ui::SetHelpPageOpener({});
  ui::SetApplicationPrompts(nullptr);
  ui::SetHelpFilePath({});
  const std::string contents = m_started.Path("help/index.html");
  EXPECT_EQ(opened, (std::vector<std::string>{contents, m_started.Path("help/topics.html"), contents, contents,
                                              contents, contents}));
  EXPECT_EQ(prompts.GetQuestions().size(), std::size(commands)) << "no more questions";
}

TEST_F(MainFrameTest, TheLookIsReadFromTheProfileAndWrittenBack) {
  EXPECT_EQ(CMainFrame::GetApplicationLook(), 210);
  EXPECT_EQ(m_started.App().ReadProfileInt("Workspace", "ApplicationLook", 0), 210);
  ASSERT_TRUE(m_started.App().WriteProfileInt("Workspace", "ApplicationLook", 216));
  const CMainFrame other(m_started.App(), m_document, m_factory);
  EXPECT_EQ(CMainFrame::GetApplicationLook(), 216);
}

// Status bar --------------------------------------------------------------

TEST_F(MainFrameTest, TheInformationTextCoversTheTwoStatusPanesAndClearingItBringsThemBack) {
  QWidget* pPane1 = ui::FindControl(*m_frame.statusBar(), 120);
  QWidget* pPane2 = ui::FindControl(*m_frame.statusBar(), 121);
  ASSERT_NE(pPane1, nullptr);
  ASSERT_NE(pPane2, nullptr);
  EXPECT_EQ(static_cast<QLabel*>(pPane1)->text(), "") << "no placeholder text";
  EXPECT_EQ(static_cast<QLabel*>(pPane2)->text(), "");
  const auto panesShown = [&] { return pPane1->isVisible() && pPane2->isVisible(); };
  EXPECT_TRUE(panesShown());

  // Both ways the document reaches the bar: the frame's text and its
  // updater's reports.
  const std::function<void(const std::string&)> ways[] = {
      [this](const std::string& text) { m_frame.SetStatusText(text); },
      [this](const std::string& text) { m_frame.GetStatusUpdater()->SetStatusText(text, false); },
  };
  for (const auto& show : ways) {
    show("Moving 'a' up in workbook...");
    EXPECT_EQ(m_frame.statusBar()->currentMessage(), "Moving 'a' up in workbook...");
    EXPECT_FALSE(pPane1->isVisible() || pPane2->isVisible());
    show("");
    EXPECT_TRUE(m_frame.statusBar()->currentMessage().isEmpty());
    EXPECT_TRUE(panesShown());
  }
  m_frame.SetStatusText("Saving");
  m_frame.ClearStatusText();
  EXPECT_TRUE(panesShown());
}

// Panes -------------------------------------------------------------------

TEST_F(MainFrameTest, OpeningTheSameWindowTwiceGivesTwoPanesWithDifferentIDs) {
  Trigger(ID_ANALYZE_WIND_ROSE);
  Trigger(ID_ANALYZE_WIND_ROSE);
  m_frame.OpenAnalysisPane(ui::IDD_EMPTY);
  ASSERT_EQ(PaneDialogs(), (std::vector<int>{IDD_WIND_ROSE, IDD_WIND_ROSE, ui::IDD_EMPTY}));
  const std::vector<int> ids = PaneIDs();
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 3u);
  for (const int id : ids) {
    EXPECT_GE(id, 999);
    EXPECT_LE(id, 1000998);
  }
  const std::vector<ui::CAeolytePane*> panes = m_frame.GetPaneList();
  EXPECT_EQ(panes[0]->windowTitle(), "Wind Rose");
  EXPECT_TRUE(panes[2]->windowTitle().isEmpty()) << "the empty window gives no caption";
  EXPECT_TRUE(panes[0]->isFloating()) << "an analysis pane floats over the frame";
  EXPECT_TRUE(m_frame.geometry().contains(panes[0]->geometry().center()));

  // Each new window's first computation comes as a refresh, after the
  // command returned.
  EXPECT_TRUE(m_received.empty());
  Drain();
  EXPECT_EQ(m_received, (std::vector<SReceived>{{1, platform::WMU_REFRESH}, {2, platform::WMU_REFRESH}}));
}

TEST_F(MainFrameTest, AnUnknownTemplateGivesNoPane) {
  for (const int nDialogID : {IDD_WORKBOOK_GRAPHS_TESTER, ui::IDD_VIEW_REPORTS, 530, 0}) {
    EXPECT_EQ(m_frame.CreateAnalysisPane(nDialogID), nullptr);
    m_frame.OpenAnalysisPane(nDialogID);
  }
  EXPECT_TRUE(m_frame.GetPaneList().empty());
  // Not the program's factory, which other tests of this program fill.
  const ui::CAnalysisWindowFactory none;
  CMainFrame bare(m_started.App(), m_document, none);
  bare.OpenAnalysisPane(IDD_WORKBOOK_GRAPHS);
  EXPECT_TRUE(bare.GetPaneList().empty()) << "a factory without the window makes no pane";
}

TEST_F(MainFrameTest, APaneClosedByItsButtonLeavesTheListWhenTheDeferredRemovalArrives) {
  m_frame.OpenAnalysisPane(IDD_WIND_ROSE);
  m_frame.OpenAnalysisPane(IDD_WIND_ROSE);
  Drain();
  const QPointer<ui::CAeolytePane> pClosed = m_frame.GetPaneList().front();
  auto* pButton = pClosed->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_closebutton"));
  ASSERT_NE(pButton, nullptr);
  QTest::mouseClick(pButton, Qt::LeftButton);

  EXPECT_FALSE(pClosed->isVisible());
  EXPECT_EQ(m_frame.dockWidgetArea(pClosed), Qt::NoDockWidgetArea);
  EXPECT_EQ(m_frame.GetPaneList().size(), 2u) << "the record stays until the removal message";
  EXPECT_EQ(m_frame.GetDockedPanes().size(), 1u);

  // A refresh relayed meanwhile reaches only the pane still docked.
  m_received.clear();
  platform::PostWindowMessage(&m_frame, platform::WMU_REFRESH);
  Drain();
  EXPECT_TRUE(pClosed.isNull());
  EXPECT_EQ(m_frame.GetPaneList().size(), 1u);
  EXPECT_EQ(m_received, (std::vector<SReceived>{{2, platform::WMU_REFRESH}}));
}

TEST_F(MainFrameTest, CloseAllWindowsLeavesNoPane) {
  m_frame.OpenAnalysisPane(IDD_WIND_ROSE);
  m_frame.OpenAnalysisPane(IDD_WORKBOOK_GRAPHS);
  m_frame.OpenAnalysisPane(ui::IDD_EMPTY);
  const std::vector<ui::CAeolytePane*> panes = m_frame.GetPaneList();
  std::vector<QPointer<ui::CAeolytePane>> watched(panes.begin(), panes.end());
  Trigger(ID_WINDOW_CLOSE_ALL);
  EXPECT_TRUE(m_frame.GetPaneList().empty());
  for (const auto& pPane : watched) {
    EXPECT_TRUE(pPane.isNull());
  }
}

TEST_F(MainFrameTest, ViewSummaryGraphsRestoresTheDefaultLayout) {
  struct SCase {
    int m_nFrameWidth;
    bool m_bDocked;
  };
  for (const SCase c : {SCase{1000, true}, SCase{600, false}}) {
    SCOPED_TRACE(c.m_nFrameWidth);
    m_frame.OnCloseAllWindows();
    // The width of the window with its frame.
    m_frame.resize(c.m_nFrameWidth - (m_frame.frameGeometry().width() - m_frame.width()), 500);
    Drain();
    ASSERT_EQ(m_frame.frameGeometry().width(), c.m_nFrameWidth);
    m_frame.OpenAnalysisPane(IDD_WIND_ROSE);
    m_frame.OpenAnalysisPane(IDD_WIND_ROSE);
    m_frame.GetMainToolBar()->hide();
    Trigger(ID_VIEW_SUMMARY_GRAPHS);
    ASSERT_EQ(PaneDialogs(), std::vector<int>{IDD_WORKBOOK_GRAPHS});
    const ui::CAeolytePane* pGraphs = m_frame.GetPaneList().front();
    EXPECT_EQ(pGraphs->isFloating(), !c.m_bDocked);
    if (c.m_bDocked) {
      EXPECT_EQ(m_frame.dockWidgetArea(const_cast<ui::CAeolytePane*>(pGraphs)), Qt::RightDockWidgetArea);
    }
    EXPECT_TRUE(m_frame.GetMainToolBar()->isVisible());
  }
  // The docking context menu's entry does the same.
  Trigger(ID_DOCK_MENUS);
  EXPECT_EQ(PaneDialogs(), std::vector<int>{IDD_WORKBOOK_GRAPHS});
}

// Docks the panes in one tab group and drags the group off the frame, as
// the user makes a floating group; returns the group's window.
QWidget* DragIntoFloatingGroup(CMainFrame& frame, const std::vector<ui::CAeolytePane*>& panes) {
  for (ui::CAeolytePane* pPane : panes) {
    pPane->setFloating(false);
  }
  for (std::size_t i = 1; i < panes.size(); ++i) {
    frame.tabifyDockWidget(panes.front(), panes[i]);
  }
  Drain();
  ui::CAeolytePane* pTop = panes.back();
  pTop->raise();
  const QPoint grip(20, 5);
  QTest::mousePress(pTop, Qt::LeftButton, {}, grip);
  for (int i = 1; i <= 10; ++i) {
    QTest::mouseMove(pTop, grip - QPoint(40 * i, -10 * i));
  }
  QTest::mouseRelease(pTop, Qt::LeftButton, {}, grip - QPoint(400, -100));
  Drain();
  return pTop->parentWidget();
}

TEST_F(MainFrameTest, AFloatingGroupClosedAtOnceTakesAllItsPanes) {
  for (int i = 0; i < 4; ++i) {
    m_frame.OpenAnalysisPane(IDD_WIND_ROSE);
  }
  Drain();
  std::vector<ui::CAeolytePane*> panes = m_frame.GetPaneList();
  const ui::CAeolytePane* pOutside = panes.back();
  panes.pop_back();
  QWidget* pGroup = DragIntoFloatingGroup(m_frame, panes);
  ASSERT_NE(pGroup, &m_frame);
  ASSERT_TRUE(pGroup->inherits("QDockWidgetGroupWindow"));
  for (const ui::CAeolytePane* pPane : panes) {
    ASSERT_EQ(pPane->parentWidget(), pGroup);
  }

  // The panes of a group get their refreshes like any other.
  m_received.clear();
  platform::PostWindowMessage(&m_frame, platform::WMU_DATASET_LIST_CHANGED);
  Drain();
  EXPECT_EQ(m_received.size(), 4u);

  // A pane opened now cascades from the group rather than covering it.
  const QRect group = pGroup->geometry();
  m_frame.OpenAnalysisPane(IDD_WIND_ROSE);
  Drain();
  ui::CAeolytePane* pNew = m_frame.GetPaneList().back();
  EXPECT_NE(pNew->geometry().topLeft(), group.topLeft()) << "the new pane lies exactly over the group";
  EXPECT_TRUE(pNew->geometry().top() > group.top() || pNew->geometry().left() > group.left());
  pNew->close();
  Drain();

  const QPointer<QWidget> pWatchedGroup = pGroup;
  pGroup->close();
  EXPECT_EQ(m_frame.GetPaneList(), std::vector<ui::CAeolytePane*>{const_cast<ui::CAeolytePane*>(pOutside)})
      << "the three records go at once";
  Drain();
  EXPECT_TRUE(pWatchedGroup.isNull() || !pWatchedGroup->isVisible());
}

// F1 after a click on a tab of a group of panes, docked and then floating,
// opens the topic of the pane the click shows, not of the one shown before
// (where a tab's click leaves the focus).
TEST_F(MainFrameTest, FOneAfterAClickOnAGroupsTabOpensTheTopicOfThePaneShown) {
  UseHelpPages({{IDD_WIND_ROSE, "rose.html"}, {IDD_WORKBOOK_GRAPHS, "graphs.html"}});
  // Each pane's neighbours are of the other kind.
  for (int i = 0; i < 4; ++i) {
    m_frame.OpenAnalysisPane(i % 2 == 0 ? IDD_WORKBOOK_GRAPHS : IDD_WIND_ROSE);
  }
  Drain();
  const std::vector<ui::CAeolytePane*> panes = m_frame.GetPaneList();
  ASSERT_EQ(panes.size(), 4u);
  for (const bool bFloating : {false, true}) {
    SCOPED_TRACE(bFloating ? "floating" : "docked");
    QWidget* pGroup = &m_frame;
    if (bFloating) {
      pGroup = DragIntoFloatingGroup(m_frame, panes);
      ASSERT_TRUE(pGroup->inherits("QDockWidgetGroupWindow"));
    } else {
      for (ui::CAeolytePane* pPane : panes) {
        pPane->setFloating(false);
      }
      for (std::size_t i = 1; i < panes.size(); ++i) {
        m_frame.tabifyDockWidget(panes.front(), panes[i]);
      }
      Drain();
    }
    QTabBar* pTabs = nullptr;
    for (QTabBar* pBar : pGroup->findChildren<QTabBar*>(Qt::FindDirectChildrenOnly)) {
      pTabs = pBar->isVisible() && pBar->count() == 4 ? pBar : pTabs;
    }
    ASSERT_NE(pTabs, nullptr) << "the group's tabs";
    pGroup->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pGroup));
    // Every click shows a pane of the other kind than the one before.
    for (const int nTab : {0, 1, 2, 3, 2, 1, 0, 3}) {
      SCOPED_TRACE("tab " + std::to_string(nTab));
      QTest::mouseClick(pTabs, Qt::LeftButton, {}, pTabs->tabRect(nTab).center());
      Drain();
      ASSERT_EQ(pTabs->currentIndex(), nTab);
      m_openedHelp.clear();
      QWidget* pFocus = QApplication::focusWidget();
      QTest::keyClick(pFocus != nullptr ? pFocus : pGroup, Qt::Key_F1);
      const char* szTopic = pTabs->tabText(nTab) == QStringLiteral("Wind Rose") ? "help/rose.html" : "help/graphs.html";
      EXPECT_EQ(m_openedHelp, std::vector<std::string>{m_started.Path(szTopic)});
    }
  }
}

// The pane dropped and the one it was dropped on make one floating group in
// which each has at least half of the group's width and height.
void ExpectOneGroupWithAUsableShareEach(const ui::CAeolytePane& lower, const ui::CAeolytePane& dropped) {
  const QWidget* pGroup = lower.parentWidget();
  ASSERT_TRUE(pGroup != nullptr && pGroup->inherits("QDockWidgetGroupWindow"));
  ASSERT_EQ(dropped.parentWidget(), pGroup);
  for (const ui::CAeolytePane* pPane : {&lower, &dropped}) {
    SCOPED_TRACE(pPane == &lower ? "the pane dropped on" : "the pane dropped");
    EXPECT_GE(pPane->width(), pGroup->width() / 2);
    EXPECT_GE(pPane->height(), pGroup->height() / 2);
  }
}

// The window system's report of a move that comes after the drag, as a
// loaded window manager's does, with the pointer over another floating
// window: it turns no tabs on for the docking that comes next.
void ExpectALateMoveTurnsNoTabsOn(const CMainFrame& frame, QWidget& moved, const QWidget& under) {
  QCursor::setPos(under.geometry().center());
  QMoveEvent late(moved.pos(), moved.pos() - QPoint(1, 1));
  QApplication::sendEvent(&moved, &late);
  Drain();
  EXPECT_FALSE(frame.dockOptions().testFlag(QMainWindow::ForceTabbedDocks));
}

// A pane dropped on a floating one makes tabs with it, whether dragged by
// the window system's frame, from the dock by its title bar or by its tab;
// a pane moved by the program over one is no drag. The user is then in the
// pane dropped: F1 opens its topic, not the main window's. Once the drag is
// over, the docked areas split again, and a late report of a move changes
// nothing.
TEST_F(MainFrameTest, APaneDroppedOnAFloatingOneMakesTabsAndOnlyADragTurnsTabsOn) {
  UseHelpPages({{IDD_WIND_ROSE, "rose.html"}, {IDD_AEOLYX_FORM, "main.html"}});
  enum class EMove { ByTheProgram, ByTheFrame, ByTheTitleBarFromTheDock, ByItsTabFromTheDock };
  const struct {
    const char* m_szHow;
    EMove m_eMove;
  } cases[] = {{"moved by the program", EMove::ByTheProgram},
               {"dragged by the window system's frame", EMove::ByTheFrame},
               {"dragged from the dock by its title bar", EMove::ByTheTitleBarFromTheDock},
               {"dragged from the dock by its tab", EMove::ByItsTabFromTheDock}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szHow);
    // The fourth shares the dock's tabs with the pane dragged by its tab.
    const std::size_t nPanes = c.m_eMove == EMove::ByItsTabFromTheDock ? 4 : 3;
    const std::vector<ui::CAeolytePane*> panes = OpenOnlyFloatingPanes(static_cast<int>(nPanes));
    ASSERT_EQ(panes.size(), nPanes);
    ui::CAeolytePane& lower = *panes[0];
    ui::CAeolytePane& moved = *panes[1];
    // Another floating pane, clear of the others and of the drags' paths,
    // for the pointer to go on to.
    ui::CAeolytePane& aside = *panes[2];
    lower.setGeometry(20, 100, 340, 260);
    moved.setGeometry(420, 100, 300, 200);
    aside.setGeometry(20, 420, 300, 150);
    Drain();
    if (c.m_eMove == EMove::ByTheTitleBarFromTheDock) {
      moved.setFloating(false);
      Drain();
    } else if (c.m_eMove == EMove::ByItsTabFromTheDock) {
      for (ui::CAeolytePane* pPane : {panes[3], &moved}) {
        pPane->setFloating(false);
      }
      m_frame.tabifyDockWidget(panes[3], &moved);
      moved.raise();  // its tab is the one shown
      Drain();
    }
    ASSERT_TRUE(lower.isFloating() && aside.isFloating());
    // Near the edge, where the docking would split.
    const QPoint target(lower.geometry().left() + lower.width() / 20, lower.geometry().center().y());
    ASSERT_FALSE(aside.geometry().contains(target));
    switch (c.m_eMove) {
      case EMove::ByTheProgram:
        QCursor::setPos(target);
        moved.move(target - QPoint(40, 5));
        Drain();
        EXPECT_FALSE(m_frame.dockOptions().testFlag(QMainWindow::ForceTabbedDocks));
        EXPECT_TRUE(moved.isFloating());
        break;
      case EMove::ByTheFrame:
        EXPECT_TRUE(DragPaneByTheFrameTo(m_frame, moved, target)) << "tabs where the pane is about to land";
        break;
      case EMove::ByTheTitleBarFromTheDock:
        DragPaneByItsTitleBarTo(moved, target);
        break;
      case EMove::ByItsTabFromTheDock:
        DragShownPaneByItsTabTo(m_frame, target);
        break;
    }
    if (c.m_eMove != EMove::ByTheProgram) {
      ExpectOneGroupWithAUsableShareEach(lower, moved);
      // The docked areas split again after the drop.
      EXPECT_FALSE(m_frame.dockOptions().testFlag(QMainWindow::ForceTabbedDocks));
      EXPECT_TRUE(QTest::qWaitFor([&moved] { return HasTheFocusIn(moved); })) << "the focus in the pane dropped";
      EXPECT_EQ(PressFOne(), std::vector<std::string>{m_started.Path("help/rose.html")});
    }
    ExpectALateMoveTurnsNoTabsOn(m_frame, *moved.window(), aside);
  }
}

// One floating pane dropped on another, at its middle or near an edge,
// where the docking would put the newcomer beside it at its least width:
// the two make one floating group in which each pane has a usable share,
// and the user is in the pane dropped (F1 opens its topic). Held with
// Ctrl, the pane floats where it is dropped. On X the panes draw their own
// title bars and follow the mouse.
TEST_F(MainFrameTest, AFloatingPaneDroppedOnAnotherGetsAUsableShareOfTheGroupOnARealScreen) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "floating panes draw their own title bars on X only";
  }
  UseHelpPages({{IDD_WIND_ROSE, "rose.html"}, {IDD_AEOLYX_FORM, "main.html"}});
  const struct {
    const char* m_szWhere;
    double m_fAcross;  // of the lower pane's width, from its left
    Qt::KeyboardModifiers m_modifiers;
  } cases[] = {{"the middle", 0.5, Qt::NoModifier},
               {"near the right edge", 0.97, Qt::NoModifier},
               {"near the left edge", 0.03, Qt::NoModifier},
               {"the middle, held with Ctrl", 0.5, Qt::ControlModifier}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szWhere);
    const std::vector<ui::CAeolytePane*> panes = OpenOnlyFloatingPanes(2);
    ASSERT_EQ(panes.size(), 2u);
    ui::CAeolytePane& lower = *panes[0];
    ui::CAeolytePane& dragged = *panes[1];
    ASSERT_TRUE(lower.isFloating() && dragged.isFloating());
    const QRect target = lower.frameGeometry();
    DragPaneByItsTitleBarTo(dragged,
                            QPoint(target.left() + static_cast<int>(c.m_fAcross * target.width()),
                                   target.top() + target.height() / 2),
                            c.m_modifiers);
    if (c.m_modifiers.testFlag(Qt::ControlModifier)) {
      EXPECT_TRUE(lower.isFloating() && dragged.isFloating());
    } else {
      ExpectOneGroupWithAUsableShareEach(lower, dragged);
      // The user is in the pane dropped, as far as the keys go.
      EXPECT_TRUE(QTest::qWaitFor([&dragged] { return HasTheFocusIn(dragged); })) << "the focus in the pane dropped";
      EXPECT_EQ(PressFOne(), std::vector<std::string>{m_started.Path("help/rose.html")});
    }
    // The docked areas split again after the drop, and the window manager's
    // late report of the dragged window's move leaves them so.
    EXPECT_FALSE(m_frame.dockOptions().testFlag(QMainWindow::ForceTabbedDocks));
    ExpectALateMoveTurnsNoTabsOn(m_frame, *dragged.window(), *lower.window());
  }
}

// F1 at once after a floating pane is dropped into a floating group of
// several panes opens the topic of the pane dropped: also while the window
// system still gives the keys to another window, as it may until it has
// activated the group (here the main window, where the focus is in a docked
// pane of another kind), and from the focus in the pane once it has.
TEST_F(MainFrameTest, FOneAtOnceAfterADropIntoACrowdedGroupOpensTheTopicOfThePaneDropped) {
  UseHelpPages({{IDD_WIND_ROSE, "rose.html"}, {IDD_WORKBOOK_GRAPHS, "graphs.html"}, {IDD_AEOLYX_FORM, "main.html"}});
  const std::vector<std::string> droppedTopic{m_started.Path("help/rose.html")};
  for (int i = 0; i < 4; ++i) {
    m_frame.OpenAnalysisPane(IDD_WORKBOOK_GRAPHS);
  }
  Drain();
  std::vector<ui::CAeolytePane*> panes = m_frame.GetPaneList();
  ASSERT_EQ(panes.size(), 4u);
  ui::CAeolytePane& docked = *panes[3];
  panes.resize(3);
  QWidget* pGroup = DragIntoFloatingGroup(m_frame, panes);
  ASSERT_TRUE(pGroup->inherits("QDockWidgetGroupWindow"));
  pGroup->setGeometry(20, 100, 500, 360);
  m_frame.OpenAnalysisPane(IDD_WIND_ROSE);
  Drain();
  ui::CAeolytePane& dropped = *m_frame.GetPaneList().back();
  ASSERT_TRUE(dropped.isFloating() && !docked.isFloating());
  dropped.setGeometry(620, 100, 300, 200);
  Drain();
  // The user was in the docked pane of the main window.
  QApplication::setActiveWindow(&m_frame);
  docked.widget()->setFocus();
  ASSERT_TRUE(HasTheFocusIn(docked));

  DropPaneByTheFrameAt(m_frame, dropped, pGroup->geometry().center());
  // What the drop left to be done is done, but the window system has not
  // yet activated the group: it gives the keys to the main window.
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::sendPostedEvents();
  }
  ASSERT_EQ(dropped.parentWidget(), pGroup) << "dropped into the group";
  QApplication::setActiveWindow(&m_frame);
  ASSERT_TRUE(HasTheFocusIn(docked)) << "the keys in the docked pane meanwhile";
  EXPECT_EQ(PressFOne(), droppedTopic) << "at once";
  EXPECT_EQ(PressFOne(), droppedTopic) << "and again";

  // The window system activates the group at last.
  Drain();
  EXPECT_TRUE(QTest::qWaitFor([&dropped] { return HasTheFocusIn(dropped); })) << "the focus in the pane dropped";
  EXPECT_EQ(PressFOne(), droppedTopic) << "from the pane";
}

TEST_F(MainFrameTest, F6AndShiftF6MoveTheFocusThroughTheViewAndThePanes) {
  m_frame.OpenAnalysisPane(IDD_WIND_ROSE);
  m_frame.OpenAnalysisPane(ui::IDD_EMPTY);
  const std::vector<ui::CAeolytePane*> panes = m_frame.GetPaneList();
  for (ui::CAeolytePane* pPane : panes) {
    pPane->setFloating(false);
  }
  QApplication::setActiveWindow(&m_frame);
  m_frame.GetView()->setFocus();
  const auto focusIn = [](const QWidget* pWidget) {
    const QWidget* pFocus = QApplication::focusWidget();
    return pFocus != nullptr && (pFocus == pWidget || pWidget->isAncestorOf(pFocus));
  };
  ASSERT_TRUE(focusIn(m_frame.GetView()));
  Trigger(ID_NEXT_PANE);
  EXPECT_TRUE(focusIn(panes[0]));
  Trigger(ID_NEXT_PANE);
  EXPECT_TRUE(focusIn(panes[1]));
  Trigger(ID_NEXT_PANE);
  EXPECT_TRUE(focusIn(m_frame.GetView())) << "round to the view";
  Trigger(ID_PREV_PANE);
  EXPECT_TRUE(focusIn(panes[1]));
  EXPECT_EQ(m_frame.GetCommandAction(ID_NEXT_PANE)->shortcut(), QKeySequence(Qt::Key_F6));
}

// Refresh protocol ----------------------------------------------------------

TEST_F(MainFrameTest, EachRefreshMessageReachesTheViewAsItselfAndEveryPaneOnceAfterThePosterReturned) {
  m_frame.OpenAnalysisPane(IDD_WIND_ROSE);
  m_frame.OpenAnalysisPane(IDD_WORKBOOK_GRAPHS);
  m_frame.OpenAnalysisPane(ui::IDD_EMPTY);
  Drain();
  m_received.clear();
  m_view.m_messages.clear();

  ASSERT_TRUE(platform::PostWindowMessage(&m_frame, platform::WMU_DATASET_LIST_CHANGED));
  ASSERT_TRUE(platform::PostWindowMessage(&m_frame, platform::WMU_REFRESH));
  EXPECT_TRUE(m_view.m_messages.empty() && m_received.empty()) << "nothing runs inside the poster";
  QCoreApplication::sendPostedEvents(&m_frame);
  EXPECT_TRUE(m_view.m_messages.empty() && m_received.empty()) << "the frame posts on, it never sends";
  Drain();

  EXPECT_EQ(m_view.m_messages, (Messages{platform::WMU_DATASET_LIST_CHANGED, platform::WMU_REFRESH}));
  std::vector<SReceived> byWindow = m_received;
  std::stable_sort(byWindow.begin(), byWindow.end(),
                   [](const SReceived& a, const SReceived& b) { return a.m_nWindow < b.m_nWindow; });
  EXPECT_EQ(byWindow, (std::vector<SReceived>{{1, platform::WMU_REFRESH},
                                              {1, platform::WMU_REFRESH},
                                              {2, platform::WMU_REFRESH},
                                              {2, platform::WMU_REFRESH}}));
}

TEST_F(MainFrameTest, APaneClosedBetweenTheRelayAndItsTurnReceivesNothing) {
  m_frame.OpenAnalysisPane(IDD_WIND_ROSE);
  m_frame.OpenAnalysisPane(IDD_WIND_ROSE);
  Drain();
  m_received.clear();
  platform::PostWindowMessage(&m_frame, platform::WMU_REFRESH);
  QCoreApplication::sendPostedEvents(&m_frame);
  m_frame.GetPaneList().front()->close();
  QCoreApplication::sendPostedEvents(&m_frame);  // the deferred removal
  Drain();
  EXPECT_EQ(m_frame.GetPaneList().size(), 1u);
  EXPECT_EQ(m_received, (std::vector<SReceived>{{2, platform::WMU_REFRESH}}));
}

TEST_F(MainFrameTest, ARegisteredMessagePostedFromAWorkerRunsOnTheWindowsThread) {
  m_frame.OpenAnalysisPane(IDD_WIND_ROSE);
  ui::CAeolytePane* pPane = m_frame.GetPaneList().front();
  QThread* pRemovedOn = nullptr;
  QObject::connect(pPane, &QObject::destroyed, [&pRemovedOn] { pRemovedOn = QThread::currentThread(); });
  const int nPaneID = pPane->GetPaneID();
  std::thread worker(
      [this, nPaneID] { platform::PostWindowMessage(&m_frame, ui::WM_REMOVE_DOCKED_PANE, IDD_WIND_ROSE, nPaneID); });
  worker.join();
  EXPECT_EQ(m_frame.GetPaneList().size(), 1u) << "nothing runs on the worker";
  Drain();
  EXPECT_TRUE(m_frame.GetPaneList().empty());
  EXPECT_EQ(pRemovedOn, QThread::currentThread());
}

// Drops -------------------------------------------------------------------

// A copy of a logger file under another name.
std::string CopyOf(const std::string& source, const std::string& path) {
  std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing);
  return path;
}

struct SDropFiles {
  std::string m_sTask43;
  std::string m_sTask43WithoutStationType;
  std::string m_sFlagSegments;
  std::string m_sFolder;
};

// The settings files of a drop, for the generic file's dataset.
SDropFiles WriteDropFiles(const CStartedApp& started, const aeolyx_engine_lib::CWorkbook& workbook) {
  using namespace aeolyx_engine_lib;
  SDropFiles files;
  const std::string header = R"({"author": "A", "date": "2024-01-01", "version": "1.1", "organization": "O", )";
  const std::string location = R"("measurement_location": [{"name": "Hill", "latitude_ddeg": 1, "longitude_ddeg": 2,
      "measurement_station_type_id": "mast", "notes": "", "update_at": "", "measurement_point": [
      {"name": "WS80", "measurement_type_id": "wind_speed", "height_m": 81.5, "logger_measurement_config": [
        {"slope": 0.05, "offset": 0.2, "measurement_units_id": "m/s", "date_from": "2015-03-01T00:00:00",
         "column_name": [{"column_name": "WS80_Avg", "statistic_type_id": "avg"}]}]}]}]})";
  files.m_sTask43 = started.Path("site.json");
  std::ofstream(files.m_sTask43) << header << location;
  files.m_sTask43WithoutStationType = started.Path("other.json");
  std::ofstream(files.m_sTask43WithoutStationType) << R"({"author": "A", "measurement_location": []})";

  const CDataset& dataset = *workbook.m_apDatasets.front();
  CModSettingsFlagSegments settings;
  settings.m_idDataset = dataset.m_sDatasetID;
  CSegmentChain steps(*dataset.m_pDataFrame, CSegment(1, 2));
  settings.SetPendingInstruction(
      SFlagInstruction("Bird", FLAG_INSTRUCTION_APPLY, {dataset.m_pDataFrame->GetColumns().front()->GetID()}, steps));
  files.m_sFlagSegments = started.Path("birds.xml");
  EXPECT_TRUE(settings.ExportXMLFile(files.m_sFlagSegments, {CFlag("Bird", 255, true, false, "Birds")}));
  files.m_sFolder = started.Path("folder");
  std::filesystem::create_directory(files.m_sFolder);
  return files;
}

TEST_F(MainFrameTest, DroppedFilesGoWhereTheirKindAndTheWorkbookSay) {
  // The workbook files are made on a document of their own.
  SDropFiles files;
  {
    CAeolyteDoc other(m_started.App());
    ASSERT_TRUE(other.OpenDocumentFile(GenericFile(), false));
    files = WriteDropFiles(m_started, other.GetWorkbook());
  }
  const std::string campbell = CampbellFile();
  // Upper case sorts before lower case by bytes, after it by name.
  const std::string beta = CopyOf(GenericFile(), m_started.Path("Beta mast.csv"));
  const std::string alpha = CopyOf(GenericFile(), m_started.Path("alpha mast.csv"));
  struct SCase {
    const char* m_szName;
    bool m_bWorkbookHasData;
    std::vector<std::string> m_asDropped;
    // The destination question, with the number of files it names (0: not
    // asked).
    std::size_t m_nAsked;
    std::vector<std::string> m_asDatasetsAfter;
    // The document's path after the drop, empty when it keeps its own.
    std::string m_sPath;
    // What the view got from the frame.
    Messages m_viewMessages;
  };
  const Messages listChanged{platform::WMU_DATASET_LIST_CHANGED};
  const Messages refreshed{platform::WMU_REFRESH};
  const std::vector<SCase> cases = {
      {"one file on an empty workbook opens it", false, {campbell}, 0, {"toa5_mast_demo"}, campbell, listChanged},
      {"several files on an empty workbook, the first by name names it",
       false,
       {beta, alpha},
       2,
       {"Beta mast", "alpha mast"},
       alpha,
       listChanged},
      {"a folder with one file is a one-file drop",
       false,
       {files.m_sFolder, campbell},
       0,
       {"toa5_mast_demo"},
       campbell,
       listChanged},
      {"a flag segments file on an empty workbook is a data file", false, {files.m_sFlagSegments}, 0, {}, "", {}},
      {"one data file on a workbook with data asks",
       true,
       {campbell},
       1,
       {"mast_10min_demo", "toa5_mast_demo"},
       "",
       listChanged},
      {"a Task 43 file renames the dataset in place", true, {files.m_sTask43}, 0, {"Hill"}, "", listChanged},
      {"a JSON file without the three keys is a data file",
       true,
       {files.m_sTask43WithoutStationType},
       1,
       {"mast_10min_demo"},
       "",
       {}},
      {"a flag segments file flags its dataset", true, {files.m_sFlagSegments}, 0, {"mast_10min_demo"}, "", refreshed},
      {"two files with a Task 43 file among them ask",
       true,
       {files.m_sTask43, campbell},
       2,
       {"mast_10min_demo", "site", "toa5_mast_demo"},
       "",
       listChanged},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szName);
    m_document.ResetWorkbook();
    m_document.SetPathName({}, false);
    if (c.m_bWorkbookHasData) {
      ASSERT_TRUE(m_document.OpenDocumentFile(GenericFile(), false));
      m_document.SetPathName({}, false);
    }
    Drain();
    m_view.m_messages.clear();
    m_windows.m_anAskedFileCounts.clear();
    m_windows.m_asMessages.clear();

    m_frame.OnDropFiles(c.m_asDropped);
    Drain();
    EXPECT_EQ(m_windows.m_anAskedFileCounts,
              c.m_nAsked == 0 ? std::vector<std::size_t>{} : std::vector<std::size_t>{c.m_nAsked});
    std::vector<std::string> datasets = DatasetIDs();
    std::sort(datasets.begin(), datasets.end());
    EXPECT_EQ(datasets, c.m_asDatasetsAfter);
    EXPECT_EQ(m_document.GetPathName(), c.m_sPath);
    if (!c.m_sPath.empty()) {
      EXPECT_EQ(m_started.App().GetRecentFileList()->GetEntry(0), c.m_sPath);
    }
    EXPECT_EQ(m_view.m_messages, c.m_viewMessages);
  }
}

TEST_F(MainFrameTest, ADropOnTheWindowIsHandledOnceItHasFinished) {
  m_frame.DragAcceptFiles(true);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(CampbellFile())),
                QUrl::fromLocalFile(QString::fromStdString(m_started.Path("")))});
  QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&m_frame, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&m_frame, &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_TRUE(DatasetIDs().empty()) << "the files are read after the drop";
  Drain();
  EXPECT_EQ(DatasetIDs(), std::vector<std::string>{"toa5_mast_demo"});
}

// While a document operation pumps messages the main window takes no
// commands: a click on a toolbar button, a close request, an accelerator
// and a drop that come meanwhile are dropped, as under a modal window;
// messages for the frame wait until the operation has finished.
TEST_F(MainFrameTest, WhileADocumentOperationPumpsTheMainWindowTakesNoCommands) {
  m_frame.DragAcceptFiles(true);
  int nNewCommands = 0;
  m_frame.SetCommandHandler(ID_FILE_NEW, [&nNewCommands] { ++nNewCommands; });
  // A close request that got through would ask; the answer keeps the
  // window open for the other checks.
  int nCloseQueries = 0;
  m_frame.SetCloseQuery([&nCloseQueries] {
    ++nCloseQueries;
    return false;
  });

  QMimeData dropped;
  dropped.setUrls({QUrl::fromLocalFile(QString::fromStdString(CopyOf(GenericFile(), m_started.Path("dropped.csv"))))});
  struct SCase {
    const char* m_szName;
    // Files the workbook is given before.
    std::vector<std::string> m_asBefore;
    std::function<void()> m_run;
  };
  const SCase cases[] = {
      {"an open with the splash", {}, [this] { m_frame.OnDropFiles({GenericFile()}); }},
      {"a dataset-list change with the status updater",
       {GenericFile(), CampbellFile()},
       [this] { m_document.MoveDatasetUp(m_document.GetWorkbook().GetDatasetIDs(false).back()); }},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szName);
    if (!c.m_asBefore.empty()) {
      m_windows.m_destination = {true, 2, {}};
      ASSERT_TRUE(m_document.AddFiles(EAddFilesRequest::Open, c.m_asBefore, {}));
    }
    Drain();
    m_view.m_messages.clear();
    const std::size_t nPanes = m_frame.GetPaneList().size();

    QWidget* pWindRose = m_frame.GetMainToolBar()->widgetForAction(m_frame.GetCommandAction(ID_ANALYZE_WIND_ROSE));
    ASSERT_TRUE(pWindRose->isEnabled());
    QWindow* pWindow = m_frame.windowHandle();
    const QPointF at = pWindRose->mapTo(&m_frame, QPointF(5, 5));
    const QPointF global = pWindRose->mapToGlobal(QPointF(5, 5));
    QCoreApplication::postEvent(
        pWindow, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        pWindow, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    QCoreApplication::postEvent(pWindow, new QCloseEvent);
    // Ctrl+N typed and files dropped in the main window while the
    // operation pumps.
    QTimer::singleShot(0, &m_frame, [this, &dropped] {
      QApplication::setActiveWindow(&m_frame);
      QTest::keyClick(&m_frame, Qt::Key_N, Qt::ControlModifier);
      QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(&m_frame, &enter);
      QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(&m_frame, &drop);
    });
    platform::PostWindowMessage(&m_frame, platform::WMU_REFRESH);

    // Counts the clicks that reach the window while the operation runs.
    struct SClickCounter : QObject {
      int m_nDuringOperation = 0;
      bool m_bRunning = false;
      bool eventFilter(QObject* /*pWatched*/, QEvent* pEvent) override {
        m_nDuringOperation += m_bRunning && pEvent->type() == QEvent::MouseButtonPress;
        return false;
      }
    } counter;
    pWindow->installEventFilter(&counter);
    counter.m_bRunning = true;
    c.m_run();
    counter.m_bRunning = false;
    EXPECT_EQ(counter.m_nDuringOperation, 1) << "the operation pumped the queued click";
    EXPECT_TRUE(m_view.m_messages.empty()) << "the refresh waits for the operation's end";
    Drain();
    EXPECT_EQ(m_frame.GetPaneList().size(), nPanes) << "the click opened no pane";
    EXPECT_EQ(nCloseQueries, 0) << "the close request was dropped";
    EXPECT_EQ(nNewCommands, 0) << "the accelerator was dropped";
    const std::vector<std::string> datasets = DatasetIDs();
    EXPECT_EQ(std::count(datasets.begin(), datasets.end(), "dropped"), 0) << "the drop was dropped";
    EXPECT_FALSE(m_view.m_messages.empty());
    EXPECT_EQ(m_view.m_messages.front(), platform::WMU_REFRESH) << "the held refresh comes first";
  }
  // Outside an operation the same click opens the window.
  QTest::mouseClick(m_frame.GetMainToolBar()->widgetForAction(m_frame.GetCommandAction(ID_ANALYZE_WIND_ROSE)),
                    Qt::LeftButton);
  EXPECT_EQ(m_frame.GetPaneList().size(), 1u);
  QApplication::setActiveWindow(&m_frame);
  QTest::keyClick(&m_frame, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(nNewCommands, 1);
}

// A workbook opened or made in place of another makes the dialogs forget
// what they kept of the one that went (File > New and File > Open alike).
TEST(MainFrameDocumentWindows, AReplacedWorkbookMakesTheDialogsForgetTheirs) {
  CStartedApp started;
  CAeolyteDoc document(started.App());
  ui::CAnalysisWindowFactory factory;
  int nForgotten = 0;
  factory.AddWorkbookForgetter([&nForgotten] { ++nForgotten; });
  CMainFrame frame(started.App(), document, factory);
  CMainFrameDocumentWindows windows(frame);
  document.SetWindows(&windows);
  ASSERT_TRUE(document.OnNewDocument());
  EXPECT_EQ(nForgotten, 1);
  document.SetWindows(nullptr);
  EXPECT_TRUE(document.OpenFiles({CampbellFile()}));
  EXPECT_EQ(nForgotten, 1) << "without windows nothing is told";
  document.SetWindows(&windows);
  EXPECT_TRUE(document.OpenFiles({CampbellFile()}));
  EXPECT_EQ(nForgotten, 2);
  document.SetWindows(nullptr);
}

// A docked pane's choice in one workbook is not the next one's, even for a
// dataset of the same ID: after File > Open of the same mast file from
// another folder, the wind rose shows the new workbook's primary speed
// again, not the speed the user chose in the workbook that went.
TEST(MainFrameDocumentWindows, ADockedPaneStartsOnTheNextWorkbooksDefaults) {
  CStartedApp started;
  CAeolyteDoc document(started.App());
  const ui::CAnalysisWindowFactory factory = MakeProgramFactory();
  CMainFrame frame(started.App(), document, factory);
  CMainFrameDocumentWindows windows(frame);
  document.SetWindows(&windows);
  frame.resize(1000, 700);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  const std::string copy = started.Path("toa5_mast_demo.csv");
  std::filesystem::copy_file(CampbellFile(), copy);
  ASSERT_TRUE(document.OpenFiles({CampbellFile()}));
  Drain();
  const std::vector<std::string> firstIDs = document.GetWorkbook().GetDatasetIDs(false);
  frame.OpenAnalysisPane(IDD_WIND_ROSE);
  Drain();
  ASSERT_EQ(frame.GetDockedPanes().size(), 1u);
  ui::CAeolytePane* pPane = frame.GetDockedPanes().front();
  // The pane's window of the moment: the combo is looked up anew each time.
  const auto speedCombo = [pPane] {
    return ui::FindControlAs<ui::CComboBoxOfColumns>(*pPane->GetDialog(), ui::IDC_WIND_ROSE_SPEED);
  };
  ASSERT_NE(speedCombo(), nullptr);
  ASSERT_GE(speedCombo()->count(), 2);
  const aeolyx_engine_lib::TriKey primary = speedCombo()->GetSelectedColumnKey();
  const int nOther = speedCombo()->currentIndex() == 0 ? 1 : 0;
  speedCombo()->setCurrentIndex(nOther);
  emit speedCombo()->activated(nOther);
  Drain();
  ASSERT_NE(speedCombo()->GetSelectedColumnKey(), primary);

  ASSERT_TRUE(document.OpenFiles({copy}));
  Drain();
  ASSERT_EQ(document.GetWorkbook().GetDatasetIDs(false), firstIDs) << "a dataset of the same ID";
  ASSERT_NE(speedCombo(), nullptr);
  EXPECT_EQ(speedCombo()->GetSelectedColumnKey(), primary);
  document.SetWindows(nullptr);
}

}  // namespace
