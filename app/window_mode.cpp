#include "app/window_mode.h"

#include <QApplication>
#include <QFont>

#include <iostream>

#include "app/aeolyte_doc.h"
#include "app/analysis_windows.h"
#include "app/app_identity.h"
#include "app/main_frame.h"
#include "app/main_frame_document_windows.h"
#include "app/message_catalogue.h"
#include "engine/foundation/system/general_exception.h"
#include "platform/display.h"
#include "platform/message_pump.h"
#include "platform/user_prompts.h"
#include "plotting/dialogs/plot_dialogs_installed.h"
#include "widgets/application_services.h"
#include "reports/window/site_suitability_report.h"
#include "widgets/command_ids.h"
#include "widgets/dialogs/help_routine.h"
#include "widgets/status/import_wizard_runner.h"
#include "widgets/status/window_layout.h"
#include "widgets/utilities/workbook_saver.h"
#include "ui/importwizard/import_wizard_windows.h"
#include "ui/turbines/shipped_turbines.h"

CWindowSession::CWindowSession(CAeolyteApp& app, platform::IUserPrompts& prompts)
    : m_app(app), m_pPlotDialogs(std::make_unique<plotting::CPlotDialogs>()) {
  ui::SetApplicationProfile(app.GetProfileStore());
  plotting::SetPlotDialogs(m_pPlotDialogs.get());
  ui::SetApplicationPrompts(&prompts);
  ui::SetExceptionSentences(
      [](const callbacks::general_exception& e) { return CMessageCatalogue::Get().GetMessageForException(e); });
  // A new user finds turbines to try in the library.
  ui::InstallShippedTurbines();
  // The site suitability window's report comes from the report generator.
  ui::SetSiteSuitabilityReportWriter(ui::MakeSiteSuitabilityReportWriter());
  ui::SetHelpFilePath(QCoreApplication::applicationDirPath().toStdString() + "/" + g_strHelpFileName);
  // From now on a text file the importer cannot read opens in the wizard.
  ui::RegisterImportWizard(CAeolyteApp::BuildOpenFileFilter(false));
  m_pDocument = std::make_unique<CAeolyteDoc>(app);
  m_pFrame = std::make_unique<CMainFrame>(app, *m_pDocument);
  m_pWindows = std::make_unique<CMainFrameDocumentWindows>(*m_pFrame);
  m_pDocument->SetWindows(m_pWindows.get());
  app.SetMainWindow(m_pFrame.get(), m_pDocument.get());
  // The flagging windows' Save: the document asks and saves; they learn
  // whether the workbook is saved afterwards.
  ui::SetWorkbookSaver([pDocument = m_pDocument.get()](QWidget*) {
    pDocument->SaveModified();
    return !pDocument->IsModified();
  });
  ConnectCommands();
}

CWindowSession::~CWindowSession() {
  ui::SetWorkbookSaver({});
  m_app.SetMainWindow(nullptr, nullptr);
  m_pDocument->SetWindows(nullptr);
  m_pFrame.reset();
  plotting::SetPlotDialogs(nullptr);
  ui::SetImportWizardRunner({});
  ui::SetHelpFilePath({});
  ui::SetExceptionSentences({});
  ui::SetSiteSuitabilityReportWriter({});
  ui::SetApplicationPrompts(nullptr);
  ui::SetApplicationProfile(nullptr);
}

void CWindowSession::ConnectCommands() {
  CMainFrame& frame = *m_pFrame;
  CAeolyteDoc& document = *m_pDocument;
  CAeolyteApp& app = m_app;
  for (const int nCommandID : CAeolyteApp::GetCommandIDs()) {
    frame.SetCommandHandler(nCommandID, [&app, nCommandID] { app.OnCommand(nCommandID); });
  }
  for (int i = 0; i < command_ids::kRecentFileCommandCount; ++i) {
    frame.SetCommandHandler(command_ids::ID_FILE_MRU_FILE1 + i,
                            [&app, i] { app.OnOpenRecentFile(static_cast<std::size_t>(i)); });
  }
  // File > Save writes to the document's file (asking for a name when it
  // has none or is no workbook); Save As always asks.
  frame.SetCommandHandler(
      command_ids::ID_FILE_SAVE, [&document] { document.DoSave(document.GetPathName(), true); },
      [&document] { return document.OnUpdateFileSave(); });
  frame.SetCommandHandler(command_ids::ID_FILE_SAVE_AS, [&document] { document.DoSave({}, true); });
  frame.SetCloseQuery([&document] { return document.SaveModified(); });
  // The program ends with its window. Qt ends it when the last window
  // closes, but a floating group of panes that hides only after the
  // window has closed was still shown when Qt looked, and the program ran
  // on without a window.
  frame.SetClosedHandler([] { QCoreApplication::quit(); });
}

namespace {

// The start opens one file: the others named beside it are said, not
// dropped without a word.
void TellFilesNotOpened(QWidget& frame, CAeolyteApp::EStartupBranch branch, const CSmartCmdLineInfo& info,
                        platform::IUserPrompts& prompts) {
  if (branch != CAeolyteApp::EStartupBranch::OPEN_NAMED_FILE || info.m_aOtherFileNames.empty()) {
    return;
  }
  std::string names;
  for (const std::string& name : info.m_aOtherFileNames) {
    names += (names.empty() ? "`" : ", `") + name + "`";
  }
  prompts.ShowMessageBox({&frame,
                          "Only the first file named on the command line is opened, `" + info.m_strFileName +
                              "`. Not opened: " + names +
                              ". Add them with File > Add Dataset(s), or open them with File > Open.",
                          {},
                          platform::EMessageBoxButtons::Ok,
                          platform::EMessageBoxIcon::Information});
}

}  // namespace

std::unique_ptr<CWindowSession> StartMainWindow(CAeolyteApp& app, CAeolyteApp::EStartupBranch branch,
                                                platform::IUserPrompts& prompts) {
  app.PreLoadState();
  auto pSession = std::make_unique<CWindowSession>(app, prompts);
  CMainFrame& frame = pSession->GetFrame();
  CAeolyteDoc& document = pSession->GetDocument();
  // The window shows first, at its stored place, so that the splash of the
  // workbook's opening stands over it.
  if (branch == CAeolyteApp::EStartupBranch::REOPEN_LAST_WORKBOOK ||
      branch == CAeolyteApp::EStartupBranch::OPEN_NAMED_FILE) {
    frame.ActivateFrame();
  }
  if (!app.OpenStartupWorkbook(document, branch)) {
    return nullptr;
  }
  frame.ActivateFrame();
  TellFilesNotOpened(frame, branch, app.GetCommandLineInfo(), prompts);
  frame.OpenAnalysisPane(IDD_WORKBOOK_GRAPHS);
  frame.UpdateCommandUI();
  platform::UpdateWindow(frame);
  frame.DragAcceptFiles(true);
  app.CompleteStartup();
  return pSession;
}

int RunWindowMode(CAeolyteApp& app, CAeolyteApp::EStartupBranch branch, int argc, char** argv) {
  if (!platform::IsDisplayAvailable()) {
    app.RestoreCrashGuard();
    std::cerr << g_strProductName
              << " cannot open its main window: no display was found (start it on a desktop, or see aeolyte -help for "
                 "the command-line mode)."
              << std::endl;
    return 1;
  }
  // The web browser, loaded on the first page, draws with OpenGL contexts
  // shared between threads, which only an attribute set before the
  // application object gives (a Qt Core attribute: nothing of the browser
  // is linked for it).
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromStdString(g_strProductName));
  QApplication::setOrganizationName(QString::fromStdString(g_strCompanyKey));
  QApplication::setFont(ui::GetProgramFont());
  const std::unique_ptr<platform::IUserPrompts> pPrompts = platform::CreateQtUserPrompts();
  int exitCode = 1;
  {
    const std::unique_ptr<CWindowSession> pSession = StartMainWindow(app, branch, *pPrompts);
    if (pSession != nullptr) {
      exitCode = QApplication::exec();
    }
  }
  const int exitInstance = app.ExitInstance();
  return exitCode != 0 ? exitCode : exitInstance;
}
