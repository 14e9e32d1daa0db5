#include "app/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QCursor>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <chrono>
#include <iterator>
#include <random>
#include <utility>

#include "app/aeolyte_app.h"
#include "app/aeolyte_doc.h"
#include "app/aeolyte_view.h"
#include "app/analysis_windows.h"
#include "app/command_icons.h"
#include "app/dropped_files.h"
#include "app/main_menus.h"
#include "app/message_catalogue.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/string_utilities.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "platform/window_message_event.h"
#include "reports/window/dlg_view_reports.h"
#include "widgets/application_services.h"
#include "widgets/command_ids.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/help_routine.h"
#include "widgets/dialogs/html_help_dialog.h"
#include "widgets/panes/aeolyte_pane.h"
#include "widgets/panes/dlg_for_dockable_pane_base.h"
#include "widgets/panes/refresh_relay.h"
#include "widgets/registered_messages.h"
#include "widgets/status/callback_receivers.h"
#include "widgets/status/window_layout.h"

using namespace command_ids;

namespace {

// The profile value of the look, in the section of the frame's layout.
constexpr const char* kLookSection = "Workspace";
constexpr const char* kLookEntry = "ApplicationLook";
constexpr int kDefaultLook = 210;
int g_nApplicationLook = kDefaultLook;

// The bars and the status bar's two static panes.
constexpr int IDR_MAINFRAME = 105;
constexpr int ID_STATUSBAR_PANE1 = 120;
constexpr int ID_STATUSBAR_PANE2 = 121;

// Pane control IDs lie from 999 to 1000998.
constexpr int kFirstPaneID = 999;
constexpr int kPaneIDCount = 1000000;

// Where a new pane goes: docked with its left edge this far into the
// frame, or floating over the frame, this far inside its edges.
constexpr int kNarrowestFrameForDocking = 600;
constexpr int kDockedPaneLeftOffset = 450;
constexpr int kFloatingPaneMarginX = 50;
constexpr int kFloatingPaneMarginY = 80;

// Where a group left empty is kept, off every screen, and the property of
// the place it lay at.
constexpr QPoint kOffTheScreen(-100000, -100000);
constexpr const char* kKeptOffTheScreenAt = "keptOffTheScreenAt";

// Recent files show at most this many characters.
constexpr std::size_t kRecentFileTextLength = 30;

QString FromUTF8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

// The menu text without its accelerator: the action shows its own.
QString ActionText(const std::string& menuText) { return FromUTF8(menuText.substr(0, menuText.find('\t'))); }

// A long path keeps its root and the longest tail of folders that fits,
// "..." standing for the rest; the file name alone when not even that fits.
QString RecentFileText(const std::string& path) {
  if (path.size() <= kRecentFileTextLength) {
    return FromUTF8(path);
  }
  const std::size_t nRoot = !path.empty() && (path.front() == '/' || path.front() == '\\') ? 1 : 0;
  for (std::size_t n = path.find_first_of("/\\", nRoot); n != std::string::npos; n = path.find_first_of("/\\", n + 1)) {
    const std::string shortened = path.substr(0, nRoot) + "..." + path.substr(n);
    if (shortened.size() <= kRecentFileTextLength) {
      return FromUTF8(shortened);
    }
  }
  return FromUTF8(file_functions::GetFileNameFromPath(path));
}

bool IsFloatingPaneGroup(const QObject* pObject) {
  // The docking's own window of several floating panes.
  return pObject != nullptr && pObject->inherits("QDockWidgetGroupWindow");
}

// The keys, F1 for the pane's topic among them, go to the pane: to the
// control it last had the focus in.
void PutTheFocusInPane(const QDockWidget& pane) {
  if (QWidget* pInside = pane.widget()) {
    QWidget* pLast = pInside->focusWidget();
    (pLast != nullptr ? pLast : pInside)->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace

struct CMainFrame::SCommand {
  int m_nCommandID;
  QAction* m_pAction;
  std::function<void()> m_onCommand;
  std::function<bool()> m_isEnabled;
};

CMainFrame::CMainFrame(CAeolyteApp& app, CAeolyteDoc& document, const ui::CAnalysisWindowFactory& windows)
    : m_app(app), m_document(document), m_windows(windows) {
  // The base restores the saved placement at the first activation and
  // saves it when the frame is destroyed.
  m_bRestorePending = true;
  m_bSaveOnDestroy = true;
  g_nApplicationLook = m_app.ReadProfileInt(kLookSection, kLookEntry, kDefaultLook);
  // The desktop's own style serves every look; the value is kept for the
  // user's choice and written back.
  m_app.WriteProfileInt(kLookSection, kLookEntry, g_nApplicationLook);

  m_pView = new CAeolyteView(m_document, this);
  setCentralWidget(m_pView);
  CreateMenus();
  CreateMainToolBar();
  CreateStatusBar();
  setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks |
                 QMainWindow::GroupedDragging);
  // A click on a tab of a group (docked or floating) shows its pane but
  // leaves the focus in the pane shown before.
  connect(this, &QMainWindow::tabifiedDockWidgetActivated, this,
          [](const QDockWidget* pDock) { PutTheFocusInPane(*pDock); });
  SetFrameCommandHandlers();
  UpdateCommandUI();
}

CMainFrame::~CMainFrame() {
  // The base saves the placement and the layout while the panes still
  // exist; the list goes with them.
  OnDestroy();
  m_panes.clear();
}

int CMainFrame::GetApplicationLook() { return g_nApplicationLook; }

// Commands ---------------------------------------------------------------

QAction* CMainFrame::MakeCommandAction(int nCommandID, const std::string& menuText) {
  if (QAction* pAction = GetCommandAction(nCommandID)) {
    return pAction;
  }
  auto* pAction = new QAction(ActionText(menuText), this);
  pAction->setData(nCommandID);
  pAction->setEnabled(false);
  // The menu entry, the toolbar button and the accelerator share the one
  // action, and so the command's picture.
  pAction->setIcon(GetCommandIcon(nCommandID));
  connect(pAction, &QAction::triggered, this, [this, nCommandID] { OnCommand(nCommandID); });
  m_commands.push_back(std::make_unique<SCommand>(SCommand{nCommandID, pAction, {}, {}}));
  return pAction;
}

QAction* CMainFrame::GetCommandAction(int nCommandID) const {
  for (const auto& pCommand : m_commands) {
    if (pCommand->m_nCommandID == nCommandID) {
      return pCommand->m_pAction;
    }
  }
  return nullptr;
}

void CMainFrame::SetCommandHandler(int nCommandID, std::function<void()> onCommand, std::function<bool()> isEnabled) {
  if (GetCommandAction(nCommandID) == nullptr) {
    addAction(MakeCommandAction(nCommandID, {}));
  }
  for (const auto& pCommand : m_commands) {
    if (pCommand->m_nCommandID == nCommandID) {
      pCommand->m_onCommand = std::move(onCommand);
      pCommand->m_isEnabled = std::move(isEnabled);
    }
  }
  UpdateCommandUI();
}

void CMainFrame::OnCommand(int nCommandID) {
  for (const auto& pCommand : m_commands) {
    if (pCommand->m_nCommandID == nCommandID && pCommand->m_onCommand) {
      // A copy: the handler may replace itself.
      const std::function<void()> onCommand = pCommand->m_onCommand;
      onCommand();
      break;
    }
  }
  UpdateCommandUI();
}

void CMainFrame::RunCommandDialog(int nCommandID) {
  try {
    m_windows.RunCommandDialog(nCommandID,
                                ui::SCommandContext{m_document.GetWorkbook(), m_pView, m_document.GetPathName(), m_document.GetTitle()});
  } catch (const callbacks::general_exception& e) {
    if (platform::IUserPrompts* pPrompts = ui::GetApplicationPrompts()) {
      pPrompts->ShowMessageBox({this, CMessageCatalogue::Get().GetMessageForException(e), {},
                                platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Error});
    }
  }
}

void CMainFrame::UpdateCommandUI() {
  UpdateRecentFileEntries();
  const bool bMaster = m_app.GetMaster();
  for (const auto& pCommand : m_commands) {
    const bool bServed = static_cast<bool>(pCommand->m_onCommand);
    pCommand->m_pAction->setEnabled(bServed && (!pCommand->m_isEnabled || pCommand->m_isEnabled()));
    if (IsMasterOnlyCommand(pCommand->m_nCommandID)) {
      pCommand->m_pAction->setVisible(bMaster);
    }
  }
  if (m_app.GetRecentFileList() == nullptr || m_app.GetRecentFileList()->GetCount() == 0) {
    m_apRecentFileActions.front()->setEnabled(false);
  }
  const std::string& title = m_document.GetTitle();
  setWindowTitle(FromUTF8((title.empty() ? std::string("Untitled") : title) + " - " + m_app.GetProductName()));
}

void CMainFrame::CreateMenus() {
  for (const SMenu& menu : GetMainMenus()) {
    QMenu* pMenu = menuBar()->addMenu(QString::fromLatin1(menu.m_szTitle));
    for (const SMenuEntry& entry : menu.m_entries) {
      if (entry.m_nCommandID == 0) {
        pMenu->addSeparator();
      } else if (entry.m_nCommandID == kRecentFilesEntry) {
        for (int i = 0; i < kRecentFileCommandCount; ++i) {
          m_apRecentFileActions.push_back(MakeCommandAction(ID_FILE_MRU_FILE1 + i, "Recent File"));
          pMenu->addAction(m_apRecentFileActions.back());
        }
        pMenu->addSeparator();
      } else {
        pMenu->addAction(MakeCommandAction(entry.m_nCommandID, entry.m_szText));
      }
    }
    connect(pMenu, &QMenu::aboutToShow, this, [this] { UpdateCommandUI(); });
  }
  for (const SAccelerator& accelerator : GetMainAccelerators()) {
    QAction* pAction = GetCommandAction(accelerator.m_nCommandID);
    if (pAction == nullptr) {
      pAction = MakeCommandAction(accelerator.m_nCommandID, {});
      if (accelerator.m_bInViewOnly) {
        pAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        m_pView->addAction(pAction);
      } else {
        addAction(pAction);
      }
    }
    QList<QKeySequence> keys = pAction->shortcuts();
    keys.push_back(QKeySequence(QString::fromLatin1(accelerator.m_szKeys)));
    pAction->setShortcuts(keys);
  }
  // The only entry of the docking context menu.
  addAction(MakeCommandAction(ID_DOCK_MENUS, "Dock Menus"));
}

void CMainFrame::CreateMainToolBar() {
  m_pMainToolBar = new QToolBar(this);
  m_pMainToolBar->setObjectName(QStringLiteral("MainToolBar"));
  ui::SetControlID(*m_pMainToolBar, IDR_MAINFRAME);
  for (const SToolbarButton& button : GetMainToolbarButtons()) {
    if (button.m_nCommandID == 0) {
      m_pMainToolBar->addSeparator();
      continue;
    }
    m_pMainToolBar->addAction(GetCommandAction(button.m_nCommandID));
  }
  addToolBar(Qt::TopToolBarArea, m_pMainToolBar);
}

void CMainFrame::CreateStatusBar() {
  // The panes hold their place in the bar, blank: a placeholder text
  // ("Pane 1") would read as a message to the user.
  m_pStatusPane1 = new QLabel;
  m_pStatusPane2 = new QLabel;
  ui::SetControlID(*m_pStatusPane1, ID_STATUSBAR_PANE1);
  ui::SetControlID(*m_pStatusPane2, ID_STATUSBAR_PANE2);
  // Ordinary widgets of the bar: its message hides them while it shows.
  statusBar()->addWidget(m_pStatusPane1, 1);
  statusBar()->addWidget(m_pStatusPane2);
  m_pStatusUpdater = std::make_shared<ui::CStatusUpdater>(statusBar());
}

void CMainFrame::SetFrameCommandHandlers() {
  for (const SAnalyzeCommand& command : GetAnalyzeCommands()) {
    if (m_windows.Knows(command.m_nDialogID)) {
      const int nDialogID = command.m_nDialogID;
      SetCommandHandler(command.m_nCommandID, [this, nDialogID] { OpenAnalysisPane(nDialogID); });
    }
  }
  for (const int nCommandID : m_windows.GetCommandDialogs()) {
    SetCommandHandler(
        nCommandID, [this, nCommandID] { RunCommandDialog(nCommandID); },
        [this, nCommandID] { return m_windows.IsCommandAvailable(nCommandID, m_document.GetWorkbook()); });
  }
  if (m_windows.Knows(ui::IDD_VIEW_REPORTS)) {
    SetCommandHandler(
        ID_VIEW_REPORTS, [this] { OpenAnalysisPane(ui::IDD_VIEW_REPORTS); },
        [this] { return !m_document.GetWorkbook().m_apDatasets.empty(); });
  }
  SetCommandHandler(ID_VIEW_SUMMARY_GRAPHS, [this] { RestoreDefaultLayout(); });
  SetCommandHandler(ID_DOCK_MENUS, [this] { RestoreDefaultLayout(); });
  SetCommandHandler(ID_WINDOW_CLOSE_ALL, [this] { OnCloseAllWindows(); });
  SetCommandHandler(ID_APP_EXIT, [this] { close(); });
  for (const int nCommandID : {ui::ID_HELP, ID_HELP_CONTENTS}) {
    SetCommandHandler(nCommandID, [] {
      const platform::CWaitCursor wait;
      ui::ShowHelp(ui::HH_DISPLAY_TOC, 0);
    });
  }
  SetCommandHandler(ID_HELP_INDEX, [] {
    const platform::CWaitCursor wait;
    ui::ShowHelp(ui::HH_DISPLAY_INDEX, 0);
  });
  for (const int nCommandID : {ID_HELP_FINDER, ID_CONTEXT_HELP, ID_DEFAULT_HELP}) {
    SetCommandHandler(nCommandID, [] { ui::ShowHelp(ui::HH_DISPLAY_TOPIC, 0); });
  }
  SetCommandHandler(ID_NEXT_PANE, [this] { ActivateNextPane(true); });
  SetCommandHandler(ID_PREV_PANE, [this] { ActivateNextPane(false); });
  SetCommandHandler(ID_FILE_OPEN_WITH_WIZARD, [this] { m_pView->OnFileOpenWithWizard(); });
  SetCommandHandler(
      ID_FILE_APPEND, [this] { m_pView->OnFileAppend(); },
      [this] { return !m_document.GetWorkbook().m_apDatasets.empty(); });
}

bool CMainFrame::AppendFilesToDataset(const std::string& datasetID) {
  platform::IUserPrompts* pPrompts = ui::GetApplicationPrompts();
  if (pPrompts == nullptr || datasetID.empty()) {
    return false;
  }
  // Qt's dialog has no name buffer that a large selection could overflow.
  const std::vector<std::string> paths = pPrompts->ChooseFilesToOpen(
      {this, "Append One Or More Files", CAeolyteApp::BuildOpenFileFilter(false), {}, {}}, true);
  if (paths.empty()) {
    return false;
  }
  return m_document.AddFiles(EAddFilesRequest::AppendToDataset, paths, datasetID);
}

void CMainFrame::UpdateRecentFileEntries() {
  const CRecentFileList* pList = m_app.GetRecentFileList();
  const std::size_t nCount = pList != nullptr ? pList->GetCount() : 0;
  for (std::size_t i = 0; i < m_apRecentFileActions.size(); ++i) {
    QAction* pAction = m_apRecentFileActions[i];
    if (i < nCount) {
      pAction->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(RecentFileText(pList->GetEntry(i))));
      pAction->setVisible(true);
    } else {
      // An empty list shows its place, disabled.
      pAction->setText(QStringLiteral("Recent File"));
      pAction->setVisible(i == 0 && nCount == 0);
    }
  }
}

// Panes ------------------------------------------------------------------

void CMainFrame::OpenAnalysisPane(int nDialogID) {
  const platform::CWaitCursor wait;
  ui::CAeolytePane* pPane = CreateAnalysisPane(nDialogID);
  if (pPane == nullptr) {
    return;
  }
  pPane->show();
  pPane->raise();
  // The user is in the new pane: its keys (F1 among them) are the pane's.
  if (pPane->isFloating()) {
    pPane->activateWindow();
    ui::LeadHelpKeyTo(*pPane);
  }
  pPane->setFocus();
  if (pPane->GetDialog() != nullptr) {
    // The first computation takes the path of every later one.
    platform::PostWindowMessage(pPane->GetDialog(), platform::WMU_REFRESH);
  }
}

void CMainFrame::FollowFloatingDrag(const QWidget& watched, const QEvent& event) {
  const QEvent::Type type = event.type();
  const bool bPress = type == QEvent::MouseButtonPress || type == QEvent::NonClientAreaMouseButtonPress;
  const bool bRelease = type == QEvent::MouseButtonRelease || type == QEvent::NonClientAreaMouseButtonRelease;
  const bool bLeftButton =
      (bPress || bRelease) && static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton;
  if (dynamic_cast<const ui::CAeolytePane*>(&watched) != nullptr &&
      ((bPress && bLeftButton) || (type == QEvent::Move && IsFloatingDragUnderWay()))) {
    m_pDraggedPane = const_cast<QWidget*>(&watched);
  }
  if (bPress && bLeftButton) {
    m_bHeldForDrag = true;
  } else if ((bRelease && bLeftButton) || (type == QEvent::NonClientAreaMouseMove && m_bHeldForDrag)) {
    // The pointer's first report after the window system moved a window by
    // its frame ends that drag, as it ends Qt's.
    m_bHeldForDrag = false;
    SplitDockedAreasAfterTheDrop();
    // The drop, which comes with this event, is over then.
    QTimer::singleShot(0, this, [this] { m_pDraggedPane = nullptr; });
  } else if (type == QEvent::Move && watched.isWindow()) {
    // The pane or group moves before the docking looks where it would
    // land. A move outside a drag, such as the window system's late report
    // of one, turns no tabs on.
    if (IsFloatingDragUnderWay()) {
      UpdateForcedTabs(watched, QCursor::pos());
    } else {
      SplitDockedAreasAfterTheDrop();
    }
  }
}

bool CMainFrame::IsFloatingDragUnderWay() const {
  return m_bHeldForDrag || QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

void CMainFrame::SplitDockedAreasAfterTheDrop() {
  if (dockOptions().testFlag(QMainWindow::ForceTabbedDocks)) {
    QTimer::singleShot(0, this, [this] {
      if (!IsFloatingDragUnderWay()) {
        setDockOptions(dockOptions() & ~QMainWindow::ForceTabbedDocks);
      }
    });
  }
}

void CMainFrame::UpdateForcedTabs(const QWidget& dragged, const QPoint& cursor) {
  const QList<QWidget*> windows = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  const bool bOverFloating = std::any_of(windows.begin(), windows.end(), [&](const QWidget* pWindow) {
    return pWindow != &dragged && pWindow->isWindow() && pWindow->isVisible() &&
           (dynamic_cast<const ui::CAeolytePane*>(pWindow) != nullptr || IsFloatingPaneGroup(pWindow)) &&
           pWindow->geometry().contains(cursor);
  });
  if (bOverFloating != dockOptions().testFlag(QMainWindow::ForceTabbedDocks)) {
    setDockOptions(dockOptions() ^ QMainWindow::ForceTabbedDocks);
  }
}

ui::CAeolytePane* CMainFrame::CreateAnalysisPane(int nDialogID) {
  QRect rect = frameGeometry();
  const bool bDock = (nDialogID == IDD_WORKBOOK_GRAPHS || nDialogID == IDD_WORKBOOK_GRAPHS_TESTER) &&
                     rect.width() > kNarrowestFrameForDocking;
  if (bDock) {
    rect.setLeft(rect.left() + kDockedPaneLeftOffset);
  } else {
    rect.adjust(kFloatingPaneMarginX, kFloatingPaneMarginY, -kFloatingPaneMarginX, -kFloatingPaneMarginY);
    rect = FloatingPaneRect(rect);
  }
  std::unique_ptr<ui::IDlgForDockablePaneBase> pWindow =
      m_windows.MakeWindow(nDialogID, m_document.GetWorkbook(), this);
  if (pWindow == nullptr) {
    return nullptr;
  }
  auto* pPane = new ui::CAeolytePane(nDialogID, DrawPaneID(), std::move(pWindow), this);
  pPane->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                     QDockWidget::DockWidgetFloatable);
  pPane->installEventFilter(this);
  m_panes.push_back({pPane});
  addDockWidget(Qt::RightDockWidgetArea, pPane);
  if (bDock) {
    resizeDocks({pPane}, {rect.width()}, Qt::Horizontal);
  } else {
    pPane->setFloating(true);
    pPane->setGeometry(rect);
    pPane->show();
  }
  return pPane;
}

QRect CMainFrame::FloatingPaneRect(const QRect& first) const {
  // Each new analysis opens a title bar down and right of the last floating
  // one (a pane, or a group of tabbed panes dragged off the frame), so that
  // it hides none of the earlier ones' titles.
  const QWidget* pLast = nullptr;
  for (const SPaneRecord& record : m_panes) {
    if (record.m_bClosing || !record.m_pPane->isVisible()) {
      continue;
    }
    if (record.m_pPane->isFloating()) {
      pLast = record.m_pPane;
    } else if (IsFloatingPaneGroup(record.m_pPane->window())) {
      pLast = record.m_pPane->window();
    }
  }
  const QRect last = pLast != nullptr ? pLast->geometry() : QRect();
  const QScreen* pScreen = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  const QRect area = pScreen != nullptr ? pScreen->availableGeometry() : first;
  return ui::CascadeRect(first, pLast != nullptr ? &last : nullptr, style()->pixelMetric(QStyle::PM_TitleBarHeight),
                         area);
}

int CMainFrame::DrawPaneID() const {
  static std::mt19937 generator(
      static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
  const QList<ui::CAeolytePane*> panes = findChildren<ui::CAeolytePane*>();
  for (;;) {
    const int nPaneID = static_cast<int>(generator() % kPaneIDCount) + kFirstPaneID;
    if (std::none_of(panes.begin(), panes.end(),
                     [nPaneID](const ui::CAeolytePane* p) { return p->GetPaneID() == nPaneID; })) {
      return nPaneID;
    }
  }
}

std::vector<ui::CAeolytePane*> CMainFrame::GetPaneList() const {
  std::vector<ui::CAeolytePane*> panes;
  for (const SPaneRecord& record : m_panes) {
    panes.push_back(record.m_pPane);
  }
  return panes;
}

std::vector<ui::CAeolytePane*> CMainFrame::GetDockedPanes() const {
  std::vector<ui::CAeolytePane*> panes;
  for (const SPaneRecord& record : m_panes) {
    if (!record.m_bClosing) {
      panes.push_back(record.m_pPane);
    }
  }
  return panes;
}

void CMainFrame::DestroyPane(ui::CAeolytePane* pPane) {
  const auto it =
      std::find_if(m_panes.begin(), m_panes.end(), [pPane](const SPaneRecord& r) { return r.m_pPane == pPane; });
  if (it == m_panes.end()) {
    return;
  }
  m_panes.erase(it);
  pPane->hide();
  removeDockWidget(pPane);
  delete pPane;
}

void CMainFrame::RestoreDefaultLayout() {
  if (m_pMainToolBar->isFloating()) {
    addToolBar(Qt::TopToolBarArea, m_pMainToolBar);
  }
  m_pMainToolBar->show();
  menuBar()->show();
  for (ui::CAeolytePane* pPane : GetPaneList()) {
    DestroyPane(pPane);
  }
  OpenAnalysisPane(IDD_WORKBOOK_GRAPHS);
}

void CMainFrame::OnCloseAllWindows() {
  for (ui::CAeolytePane* pPane : GetDockedPanes()) {
    DestroyPane(pPane);
  }
}

void CMainFrame::OnPressCloseButton(ui::CAeolytePane& pane) {
  for (SPaneRecord& record : m_panes) {
    if (record.m_pPane == &pane) {
      record.m_bClosing = true;
    }
  }
  removeDockWidget(&pane);
  // Destroyed only once the docking has finished closing it.
  platform::PostWindowMessage(this, ui::WM_REMOVE_DOCKED_PANE, static_cast<platform::WPARAM>(pane.GetDialogID()),
                              pane.GetPaneID());
}

void CMainFrame::OnRemoveDockedPane(int nPaneID) {
  for (const SPaneRecord& record : m_panes) {
    if (record.m_pPane->GetPaneID() == nPaneID) {
      DestroyPane(record.m_pPane);
      return;
    }
  }
}

void CMainFrame::OnCloseMiniFrame(const QWidget& miniFrame) {
  for (ui::CAeolytePane* pPane : GetDockedPanes()) {
    if (pPane->parentWidget() == &miniFrame) {
      DestroyPane(pPane);
    }
  }
}

void CMainFrame::KeepEmptyPaneGroupHidden(QWidget& group) {
  // Not while its show is under way, which puts the window on the screen
  // all the same; nor by a hide alone: a group shown empty counts itself
  // hidden and would ignore it (and its own close), on the screen still,
  // and the docking would drop a pane in it where it lies.
  QTimer::singleShot(0, &group, [pGroup = &group] {
    if (pGroup->isVisible() && !pGroup->testAttribute(Qt::WA_DontShowOnScreen) &&
        pGroup->findChildren<ui::CAeolytePane*>(Qt::FindDirectChildrenOnly).empty()) {
      pGroup->setProperty(kKeptOffTheScreenAt, pGroup->pos());
      pGroup->setAttribute(Qt::WA_DontShowOnScreen, true);
      pGroup->move(kOffTheScreen);
      pGroup->hide();
    }
  });
}

void CMainFrame::ShowPaneGroupAgain(QWidget& group) {
  QTimer::singleShot(0, &group, [pGroup = &group] {
    if (pGroup->testAttribute(Qt::WA_DontShowOnScreen) &&
        !pGroup->findChildren<ui::CAeolytePane*>(Qt::FindDirectChildrenOnly).empty()) {
      pGroup->setAttribute(Qt::WA_DontShowOnScreen, false);
      pGroup->move(pGroup->property(kKeptOffTheScreenAt).toPoint());
      pGroup->setVisible(false);
      pGroup->setVisible(true);
    }
  });
}

void CMainFrame::ActivateNextPane(bool bForward) {
  std::vector<QWidget*> order{m_pView};
  for (ui::CAeolytePane* pPane : GetDockedPanes()) {
    if (pPane->isVisible()) {
      order.push_back(pPane);
    }
  }
  const QWidget* pFocus = QApplication::focusWidget();
  std::size_t nCurrent = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (pFocus != nullptr && (order[i] == pFocus || order[i]->isAncestorOf(pFocus))) {
      nCurrent = i;
    }
  }
  const std::size_t nNext = (nCurrent + (bForward ? 1 : order.size() - 1)) % order.size();
  order[nNext]->raise();
  order[nNext]->setFocus();
}

// Status bar -------------------------------------------------------------

void CMainFrame::SetStatusText(const std::string& text) {
  if (text.empty()) {
    ClearStatusText();
  } else {
    statusBar()->showMessage(FromUTF8(text));
  }
}

void CMainFrame::ClearStatusText() { statusBar()->clearMessage(); }

// Drops ------------------------------------------------------------------

void CMainFrame::DragAcceptFiles(bool bAccept) { setAcceptDrops(bAccept); }

void CMainFrame::dragEnterEvent(QDragEnterEvent* pEvent) {
  const QList<QUrl> urls = pEvent->mimeData()->urls();
  if (std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); })) {
    pEvent->acceptProposedAction();
  }
}

void CMainFrame::dropEvent(QDropEvent* pEvent) {
  const bool bPending = !m_asDroppedPaths.empty();
  for (const QUrl& url : pEvent->mimeData()->urls()) {
    if (url.isLocalFile()) {
      m_asDroppedPaths.push_back(url.toLocalFile().toStdString());
    }
  }
  pEvent->acceptProposedAction();
  if (!bPending && !m_asDroppedPaths.empty()) {
    platform::PostWindowMessage(this, platform::WM_DROPFILES);
  }
}

void CMainFrame::OnDropFiles(std::vector<std::string> paths) {
  const platform::CWaitCursor wait;
  paths.erase(std::remove_if(paths.begin(), paths.end(), file_functions::DirectoryExists), paths.end());
  std::stable_sort(paths.begin(), paths.end(), [](std::string a, std::string b) {
    utilities::ToLowerCase(a);
    utilities::ToLowerCase(b);
    return a < b;
  });
  if (paths.empty()) {
    return;
  }
  aeolyx_engine_lib::CWorkbook& workbook = m_document.GetWorkbook();
  if (workbook.GetDatasetIDs(false).empty()) {
    m_document.AddFiles(paths.size() == 1 ? EAddFilesRequest::Open : EAddFilesRequest::AskDestination, paths, {});
    if (!workbook.GetDatasetIDs(false).empty()) {
      m_document.SetPathName(paths.front(), true);
      m_document.UpdatePathForConvertedFile(paths.front());
    }
  } else if (paths.size() == 1 && ClassifyDroppedFile(paths.front()) == EDroppedFileKind::Task43) {
    if (m_document.ApplyTask43File(paths.front())) {
      platform::PostWindowMessage(this, platform::WMU_DATASET_LIST_CHANGED);
    }
  } else if (paths.size() == 1 && ClassifyDroppedFile(paths.front()) == EDroppedFileKind::FlagSegments) {
    if (m_document.ApplyFlagSegmentsFile(paths.front())) {
      platform::PostWindowMessage(this, platform::WMU_REFRESH);
    }
  } else {
    m_document.AddFiles(EAddFilesRequest::AskDestination, paths, {});
  }
  UpdateCommandUI();
}

// Messages and closing ---------------------------------------------------

void CMainFrame::SetCloseQuery(std::function<bool()> canClose) { m_canClose = std::move(canClose); }

void CMainFrame::SetClosedHandler(std::function<void()> closed) { m_closed = std::move(closed); }

void CMainFrame::closeEvent(QCloseEvent* pEvent) {
  if (m_canClose && !m_canClose()) {
    pEvent->ignore();
    return;
  }
  ui::CSmartSDIFrame::closeEvent(pEvent);
  if (pEvent->isAccepted() && m_closed) {
    m_closed();
  }
}

bool CMainFrame::event(QEvent* pEvent) {
  if (pEvent->type() == QEvent::ChildPolished) {
    // Every group, those the docking restores with the layout among them,
    // before it first shows.
    QObject* pChild = static_cast<QChildEvent*>(pEvent)->child();
    if (IsFloatingPaneGroup(pChild)) {
      pChild->installEventFilter(this);
    }
  }
  if (platform::CWindowMessageEvent* pMessage = platform::AsWindowMessage(pEvent)) {
    const platform::WindowMessage message = pMessage->GetMessage();
    if (ui::IsRefreshProtocolMessage(message)) {
      ui::RelayRefreshMessage(m_pView, GetDockedPanes(), message);
      UpdateCommandUI();
      pMessage->SetResult(0);
      return true;
    }
    if (message == ui::WM_REMOVE_DOCKED_PANE) {
      OnRemoveDockedPane(static_cast<int>(pMessage->GetLParam()));
      pMessage->SetResult(1);
      return true;
    }
    if (message == platform::WM_DROPFILES) {
      OnDropFiles(std::exchange(m_asDroppedPaths, {}));
      return true;
    }
  }
  return ui::CSmartSDIFrame::event(pEvent);
}

bool CMainFrame::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (dynamic_cast<ui::CAeolytePane*>(pWatched) != nullptr || IsFloatingPaneGroup(pWatched)) {
    FollowFloatingDrag(*static_cast<QWidget*>(pWatched), *pEvent);
  }
  if (auto* pPane = dynamic_cast<ui::CAeolytePane*>(pWatched)) {
    if (pEvent->type() == QEvent::Close) {
      const auto it = std::find_if(m_panes.begin(), m_panes.end(),
                                   [pPane](const SPaneRecord& r) { return r.m_pPane == pPane && !r.m_bClosing; });
      if (it != m_panes.end()) {
        OnPressCloseButton(*pPane);
      }
    } else if (pEvent->type() == QEvent::ParentChange && IsFloatingPaneGroup(pPane->parent())) {
      // The frame's layout is saved by the names of its parts.
      pPane->parent()->setObjectName(QStringLiteral("PaneGroup"));
      pPane->parent()->installEventFilter(this);
      ShowPaneGroupAgain(*static_cast<QWidget*>(pPane->parent()));
      if (pPane == m_pDraggedPane) {
        // Dropped there: the group, laid out once the drop is done, shows
        // the pane, and the keys are the pane's, where they stayed in the
        // window the drag began from. The window system gives them to the
        // group only once it has made it the active window, and meanwhile
        // to a window of its choice: F1 is the pane's from the drop on.
        m_pDraggedPane = nullptr;
        ui::LeadHelpKeyTo(*pPane);
        QTimer::singleShot(0, pPane, [pPane] {
          if (pPane->isVisible()) {
            pPane->raise();
            pPane->window()->activateWindow();
            PutTheFocusInPane(*pPane);
          }
        });
      }
    }
    return false;
  }
  if (IsFloatingPaneGroup(pWatched) && pEvent->type() == QEvent::Close) {
    // By its close button or the window system's close key, empty or not:
    // the docking would close only the pane it shows.
    OnCloseMiniFrame(*static_cast<QWidget*>(pWatched));
    pEvent->accept();
    return true;
  }
  if (IsFloatingPaneGroup(pWatched) && pEvent->type() == QEvent::Show) {
    KeepEmptyPaneGroupHidden(*static_cast<QWidget*>(pWatched));
  }
  return ui::CSmartSDIFrame::eventFilter(pWatched, pEvent);
}
