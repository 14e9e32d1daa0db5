#include "app/aeolyte_app.h"

#include "app/aeolyte_doc.h"
#include "app/app_identity.h"
#include "widgets/context_menu_manager.h"

namespace {

constexpr const char* kSettings = "Settings";
constexpr std::size_t kRecentFileCount = 8;

}  // namespace

CAeolyteApp theApp;

CAeolyteApp::CAeolyteApp() : CHHApp(g_strProductName), m_strProductName(g_strProductName) {
  m_version = aeolyx_engine_lib::SProgramVersion{g_uVersionMajor, g_uVersionMinor, g_uVersionBuild};
  m_sVersionText = g_strProductVersion;
  m_sReleaseDateText = g_strBuildDate;
  m_Identity.strProduct = m_strProductName;
  m_Identity.strVersion = utilities::GetVersionText(m_version);
  m_Identity.nHeaderNumber = 0;
  m_strCompanyName = g_strCompanyKey;
}

CAeolyteApp::~CAeolyteApp() {
  // An object that was never installed leaves the process-wide pointer
  // alone.
  if (m_bInstalledAsPreferences && &aeolyx_engine_lib::GetUserPreferences() == this) {
    aeolyx_engine_lib::SetDomainPreferences(nullptr);
  }
  if (utilities::GetProfileApplication() == this) {
    utilities::SetProfileApplication(nullptr);
  }
  if (ui::GetOptionsApplication() == this) {
    ui::SetOptionsApplication(nullptr);
  }
}

CAeolyteApp::EStartupBranch CAeolyteApp::InitInstance(const std::vector<std::string>& arguments) {
  aeolyx_engine_lib::SetDomainPreferences(this);
  m_bInstalledAsPreferences = true;
  SetRegistryKey(g_strCompanyKey);
  LoadStdProfileSettings(kRecentFileCount);
  utilities::SetProfileApplication(this);
  ui::SetOptionsApplication(this);

  // Crash guard: "ReloadCrash" stays 1 from here until the window shows, so
  // a start that dies while reopening the last workbook makes the next
  // start begin with an empty one.
  const bool reloadLastProject = ReadProfileInt(kSettings, "ReloadLastProject", 1) == 1;
  m_bLastStartCrashed = ReadProfileInt(kSettings, "ReloadCrash", 0) == 1;
  WriteProfileInt(kSettings, "ReloadCrash", 1);

  ParseCommandLine(m_cmdInfo, arguments);
  const std::string lastFile = GetRecentFileList()->GetEntry(0);
  const EStartupBranch branch = ChooseStartupBranch(m_cmdInfo, reloadLastProject, m_bLastStartCrashed, lastFile);
  if (branch == EStartupBranch::COMMAND_LINE) {
    // The command-line mode ends the process without a window and reopens
    // no workbook: the mark must not make the next start believe it crashed.
    RestoreCrashGuard();
  }
  return branch;
}

void CAeolyteApp::RestoreCrashGuard() { WriteProfileInt(kSettings, "ReloadCrash", m_bLastStartCrashed ? 1 : 0); }

bool CAeolyteApp::OpenStartupWorkbook(CAeolyteDoc& document, EStartupBranch branch) {
  switch (branch) {
    case EStartupBranch::REOPEN_LAST_WORKBOOK:
      if (OpenWorkbookFile(document, GetRecentFileList()->GetEntry(0))) {
        return true;
      }
      break;
    case EStartupBranch::OPEN_NAMED_FILE:
      if (OpenWorkbookFile(document, m_cmdInfo.m_strFileName)) {
        AddToRecentFileList(m_cmdInfo.m_strFileName);
        return true;
      }
      // A cancel is the user's answer: the program starts with an empty
      // workbook, as File > Open leaves one. A failed file is opened once
      // more as a new start would; a second failure ends the start.
      if (document.WasLastOpenCancelled()) {
        break;
      }
      return document.OpenDocumentFile(m_cmdInfo.m_strFileName, true);
    case EStartupBranch::NEW_WORKBOOK:
    case EStartupBranch::COMMAND_LINE:
      break;
  }
  return document.OnNewDocument();
}

void CAeolyteApp::CompleteStartup() {
  m_bStartupComplete = true;
  WriteProfileInt(kSettings, "ReloadCrash", 0);
}

int CAeolyteApp::ExitInstance() {
  SaveStdProfileSettings();
  return 0;
}

std::string CAeolyteApp::GetDataFolderName() const { return g_strProductName; }

CAeolyteApp::EStartupBranch ChooseStartupBranch(const CSmartCmdLineInfo& info, bool reloadLastProject,
                                                bool lastStartCrashed, const std::string& lastFile) {
  if (!info.GetFlags().empty()) {
    return CAeolyteApp::EStartupBranch::COMMAND_LINE;
  }
  if (reloadLastProject && !lastStartCrashed && !lastFile.empty() &&
      info.m_nShellCommand == CCommandLineInfo::FileNew) {
    return CAeolyteApp::EStartupBranch::REOPEN_LAST_WORKBOOK;
  }
  if (info.m_nShellCommand == CCommandLineInfo::FileOpen) {
    return CAeolyteApp::EStartupBranch::OPEN_NAMED_FILE;
  }
  return CAeolyteApp::EStartupBranch::NEW_WORKBOOK;
}
