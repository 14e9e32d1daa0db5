#pragma once
// The application's one top-level window: the menu bar, the main toolbar
// and the status bar around the workbook explorer view, and any number of
// dockable panes, each holding one analysis window. It turns the Analyze
// commands into panes, takes files dropped on it to the document, relays
// the two refresh messages to the view and the panes, and owns the
// status-bar receiver the document's changes of the dataset list report
// to.
//
// Commands are found by number (command_ids.h): the menus, the toolbar and
// the accelerators share one action per command, enabled exactly while a
// handler serves it (SetCommandHandler) and its rule allows it. The
// windows and dialogs of the factory serve their commands: an Analyze
// command whose window or a menu command whose dialog is not registered
// stays disabled. The states
// are brought up to date before a menu shows, after each command and after
// each refresh message.

#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "widgets/frame/smart_sdi_frame.h"
#include "widgets/panes/window_factory.h"

class QAction;
class QLabel;
class QToolBar;
class CAeolyteApp;
class CAeolyteDoc;
class CAeolyteView;

namespace ui {
class CAeolytePane;
class CStatusUpdater;
}  // namespace ui

class CMainFrame final : public ui::CSmartSDIFrame {
 public:
  // The frame, its bars and its view; the look is read from the profile
  // and written back. The application, the document and the factory must
  // outlive the frame.
  CMainFrame(CAeolyteApp& app, CAeolyteDoc& document,
             const ui::CAnalysisWindowFactory& windows = ui::GetProgramWindowFactory());
  ~CMainFrame() override;
  // The windows the frame opens and the dialogs its commands run.
  const ui::CAnalysisWindowFactory& GetWindowFactory() const { return m_windows; }

  // Commands. A command without a handler is shown disabled; `isEnabled`,
  // when given, decides for one that has one. A number no menu, toolbar or
  // accelerator has gets an action of the frame's own.
  void SetCommandHandler(int nCommandID, std::function<void()> onCommand, std::function<bool()> isEnabled = {});
  // The command's action; null for a number nothing offers.
  QAction* GetCommandAction(int nCommandID) const;
  // Enables, shows and names the commands as their handlers, the user's
  // settings and the recent-file list say, and sets the title.
  void UpdateCommandUI();
  QToolBar* GetMainToolBar() const { return m_pMainToolBar; }

  // Analysis panes. Every Analyze command opens a new pane (one is never
  // reused) with a control ID no other pane has, from 999 to 1000998; the
  // new pane's window recomputes through the refresh message.
  void OpenAnalysisPane(int nDialogID);
  // Null for a template the factory does not know. The summary-graphs
  // panes dock at the right of a frame wider than 600 pixels; every other
  // pane floats over the frame.
  ui::CAeolytePane* CreateAnalysisPane(int nDialogID);
  // Bars docked and shown again, every pane closed, then the summary-graphs
  // pane.
  void RestoreDefaultLayout();
  void OnCloseAllWindows();
  // The frame's list of panes, in creation order: every pane not yet
  // destroyed, one closed by its close button included until the frame's
  // deferred removal message arrives.
  std::vector<ui::CAeolytePane*> GetPaneList() const;
  // The panes the docking holds, docked, floating or in a floating group:
  // the list without the panes being closed.
  std::vector<ui::CAeolytePane*> GetDockedPanes() const;

  // Asks for the data files and appends them onto the dataset through the
  // document; false when the user chose none, for an empty dataset ID (the
  // choice of dataset was cancelled) and when the append did not succeed.
  bool AppendFilesToDataset(const std::string& datasetID);

  // The status bar's information text, which covers its two panes while it
  // is not empty; an empty text brings them back.
  void SetStatusText(const std::string& text);
  void ClearStatusText();
  // The receiver of the document's changes of the dataset list: status
  // texts in the status bar.
  const std::shared_ptr<ui::CStatusUpdater>& GetStatusUpdater() const { return m_pStatusUpdater; }

  // Whether files dropped on the window are taken; off until start-up has
  // shown the window.
  void DragAcceptFiles(bool bAccept);
  // Files dropped on the window (folders are skipped): on an empty
  // workbook they are opened (several through the destination choice) and
  // the first one names the document; on a workbook with datasets a single
  // IEA Task 43 file or flag segments file changes the datasets in place,
  // and anything else goes through the destination choice.
  void OnDropFiles(std::vector<std::string> paths);

  // Asked before the window closes; a false answer keeps it open.
  void SetCloseQuery(std::function<bool()> canClose);
  // Called once the window has closed.
  void SetClosedHandler(std::function<void()> closed);

  CAeolyteApp& GetApp() const { return m_app; }
  CAeolyteDoc& GetDocument() const { return m_document; }
  CAeolyteView* GetView() const { return m_pView; }

  // The look of the program's windows, from the profile value
  // "ApplicationLook" read when the frame was made (210 by default).
  static int GetApplicationLook();

 protected:
  bool event(QEvent* pEvent) override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
  void closeEvent(QCloseEvent* pEvent) override;
  void dragEnterEvent(QDragEnterEvent* pEvent) override;
  void dropEvent(QDropEvent* pEvent) override;

 private:
  struct SCommand;
  struct SPaneRecord {
    ui::CAeolytePane* m_pPane;
    // Closed by its close button: out of the docking, waiting for
    // WM_REMOVE_DOCKED_PANE.
    bool m_bClosing = false;
  };

  void CreateMenus();
  void CreateMainToolBar();
  void CreateStatusBar();
  void SetFrameCommandHandlers();
  QAction* MakeCommandAction(int nCommandID, const std::string& menuText);
  void OnCommand(int nCommandID);
  // A registered dialog of a menu command over the view; what it throws is
  // shown as the catalogue's sentence.
  void RunCommandDialog(int nCommandID);
  void UpdateRecentFileEntries();

  // Where a new floating pane opens: inside the screen's available area,
  // cascaded from the last floating pane still open.
  QRect FloatingPaneRect(const QRect& first) const;
  int DrawPaneID() const;
  // Closing one pane by its close button: it leaves the docking at once
  // and the list when WM_REMOVE_DOCKED_PANE arrives.
  void OnPressCloseButton(ui::CAeolytePane& pane);
  void OnRemoveDockedPane(int nPaneID);
  // While a floating pane or group is dragged with the cursor over another
  // floating one, a drop there makes tabs, in which every pane has the
  // whole window: a split would give the newcomer no more than its least
  // width. Anywhere else, and once the drag is over, the docking splits and
  // tabs as it always does. Takes every event of a pane or group.
  void FollowFloatingDrag(const QWidget& watched, const QEvent& event);
  void UpdateForcedTabs(const QWidget& dragged, const QPoint& cursor);
  // From a press on a pane or group (its own title bar, or the window
  // system's frame where the program is told of that press) to its end; or
  // while the application holds the button, as in a drag by a tab, whose
  // button goes to the tab bar. Qt docks no window moved otherwise (by a
  // frame whose press the program never sees, or by the program itself).
  bool IsFloatingDragUnderWay() const;
  // Once the drop, which still reads the options, is done.
  void SplitDockedAreasAfterTheDrop();
  // The close button of a floating group of panes closes all of them, and
  // the group with them.
  void OnCloseMiniFrame(const QWidget& miniFrame);
  // The docking keeps a floating group whose last pane was closed or moved
  // away, hidden (a pane it lent its place to in a drag may still refer to
  // it), and shows it again, empty and with the frame's title, when it next
  // sets its window's frame: so shown, it leaves the screen at once, until
  // a pane joins it again.
  void KeepEmptyPaneGroupHidden(QWidget& group);
  // A group kept off the screen that a pane joins shows again.
  void ShowPaneGroupAgain(QWidget& group);
  // Hides the pane, takes it out of the docking and the list, destroys it.
  void DestroyPane(ui::CAeolytePane* pPane);
  // F6 and Shift+F6: the focus goes to the next or previous of the view and
  // the visible panes.
  void ActivateNextPane(bool bForward);

  CAeolyteApp& m_app;
  CAeolyteDoc& m_document;
  const ui::CAnalysisWindowFactory& m_windows;
  CAeolyteView* m_pView = nullptr;
  QToolBar* m_pMainToolBar = nullptr;
  QLabel* m_pStatusPane1 = nullptr;
  QLabel* m_pStatusPane2 = nullptr;
  std::shared_ptr<ui::CStatusUpdater> m_pStatusUpdater;
  std::vector<SPaneRecord> m_panes;
  std::vector<std::unique_ptr<SCommand>> m_commands;
  std::vector<QAction*> m_apRecentFileActions;
  // Paths of a drop, kept until its WM_DROPFILES is handled.
  std::vector<std::string> m_asDroppedPaths;
  std::function<bool()> m_canClose;
  std::function<void()> m_closed;
  // The left button went down on a pane or group and the drag it began is
  // not over.
  bool m_bHeldForDrag = false;
  // The pane of the drag under way or just ended: when its drop puts it in
  // a floating group, the user is in it there.
  QPointer<QWidget> m_pDraggedPane;
};
