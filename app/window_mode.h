#pragma once
// A start with a window: the main window with its document, the workbook
// the start opens behind the splash, and the event loop until the window
// closes. main runs it only when a display was found.

#include <memory>

#include "app/aeolyte_app.h"

class CAeolyteDoc;
class CMainFrame;
class CMainFrameDocumentWindows;

namespace platform {
class IUserPrompts;
}

namespace plotting {
class IPlotDialogs;
}

// What a start with a window made; it lives until the program ends and
// takes it all down in order (the frame saves its placement, the
// application forgets its window). The help file is looked for in the
// program's folder while it lives, and the plots open their settings and
// Export Image dialogs.
class CWindowSession {
 public:
  CWindowSession(CAeolyteApp& app, platform::IUserPrompts& prompts);
  CWindowSession(const CWindowSession&) = delete;
  CWindowSession& operator=(const CWindowSession&) = delete;
  ~CWindowSession();

  CAeolyteDoc& GetDocument() { return *m_pDocument; }
  CMainFrame& GetFrame() { return *m_pFrame; }

 private:
  // The application's and the document's commands in the frame, and the
  // save-changes question before the window closes.
  void ConnectCommands();

  CAeolyteApp& m_app;
  std::unique_ptr<plotting::IPlotDialogs> m_pPlotDialogs;
  std::unique_ptr<CAeolyteDoc> m_pDocument;
  std::unique_ptr<CMainFrame> m_pFrame;
  std::unique_ptr<CMainFrameDocumentWindows> m_pWindows;
};

// The start-up after the branch was chosen (CAeolyteApp::InitInstance): the
// profile and prompts for the windows, the context menus, the main window
// with its document, shown, then the workbook of the branch (the newest
// recent file or the named file, behind the splash), the summary-graphs
// pane, drops accepted, and start-up complete with the crash guard
// cleared. Null when the start ends with exit code 1: the named file could
// not be opened at the second attempt either. Needs a QApplication; the
// prompts must outlive the session.
std::unique_ptr<CWindowSession> StartMainWindow(CAeolyteApp& app, CAeolyteApp::EStartupBranch branch,
                                                platform::IUserPrompts& prompts);

// The window branch of main: without a display one sentence on the error
// stream and exit code 1; otherwise Qt's window application with the
// program's dialog font, StartMainWindow, the event loop until the main
// window closes, and ExitInstance. The process's exit code.
int RunWindowMode(CAeolyteApp& app, CAeolyteApp::EStartupBranch branch, int argc, char** argv);
