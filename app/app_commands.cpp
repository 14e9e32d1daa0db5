// The application's commands and its routines on files.

#include "app/aeolyte_app.h"
#include "app/aeolyte_doc.h"
#include "app/app_identity.h"
#include "platform/user_prompts.h"
#include "widgets/application_services.h"
#include "widgets/command_ids.h"
#include "widgets/context_menu_manager.h"
#include "widgets/dialogs/dlg_help_about.h"

bool CAeolyteApp::OpenWorkbookFile(CAeolyteDoc& document, const std::string& path) {
  return document.OpenDocumentFile(path, false);
}

namespace {

// After files brought data into an empty workbook: the first file names
// the document.
void NameDocumentAfterFirstFile(CAeolyteDoc& document, const std::vector<std::string>& paths) {
  // paths must not be empty, since front() on an empty vector is undefined; both callers return
  // early in that case.
  document.SetPathName(paths.front(), true);
  document.UpdatePathForConvertedFile(paths.front());
}

}  // namespace

// Does not call SaveModified itself; OnFileOpen does so before it comes here. The result is the
// opened flag passed to OpenFiles, while the return value of OpenFiles only decides whether the
// document takes the first path's name.
bool CAeolyteApp::OpenChosenFiles(CAeolyteDoc& document, const std::vector<std::string>& paths) {
  if (paths.empty()) {
    return false;
  }
  bool opened = false;
  if (document.OpenFiles(paths, &opened)) {
    NameDocumentAfterFirstFile(document, paths);
  }
  return opened;
}

bool CAeolyteApp::AddChosenDatasets(CAeolyteDoc& document, const std::vector<std::string>& paths) {
  if (paths.empty()) {
    return false;
  }
  // Must be read before AddFiles, which can change the dataset list. A workbook that goes from no
  // datasets to some takes the first file's name, whatever AddFiles returns; one that already had
  // datasets is not renamed here.
  const bool wasEmpty = document.GetWorkbook().GetDatasetIDs(false).empty();
  const bool added = document.AddFiles(EAddFilesRequest::Add, paths, {});
  if (wasEmpty && !document.GetWorkbook().GetDatasetIDs(false).empty()) {
    NameDocumentAfterFirstFile(document, paths);
  }
  return added;
}

void CAeolyteApp::AddToRecentFileList(const std::string& path) {
  // Command line runs leave the list and the saved profile untouched.
  if (GetRecentFileList() == nullptr || IsCommandLineMode()) {
    return;
  }
  GetRecentFileList()->Add(path);
  // Every change reaches the profile at once, as every other setting does.
  SaveStdProfileSettings();
}

void CAeolyteApp::PreLoadState() {
  m_pContextMenuManager = std::make_unique<ui::CContextMenuManager>();
  m_pContextMenuManager->AddMenu("Edit", command_ids::IDR_POPUP_EDIT, {{command_ids::ID_DOCK_MENUS, "Dock Menus"}});
  // The two further menus have no entries of their own yet: they show
  // nothing.
  m_pContextMenuManager->AddMenu("Explorer", command_ids::IDR_POPUP_EXPLORER, {});
  m_pContextMenuManager->AddMenu("##", command_ids::IDR_POPUP_HASHES, {});
}

// A null document turns New, Open, Add Datasets and the recent files into no-ops, since their
// handlers test this pointer first.
void CAeolyteApp::SetMainWindow(QWidget* pMainWnd, CAeolyteDoc* pDocument) {
  m_pMainWnd = pMainWnd;
  m_pActiveDocument = pDocument;
}

void CAeolyteApp::OnAppAbout() {
  ui::CDlgHelpAbout dialog(g_strProductName, GetVersionDisplayText(), GetReleaseDateText(), m_pMainWnd);
  dialog.DoModal();
}

void CAeolyteApp::OnFileNew() {
  if (m_pActiveDocument != nullptr && m_pActiveDocument->SaveModified()) {
    m_pActiveDocument->OnNewDocument();
  }
}

void CAeolyteApp::OnFileOpen() {
  // SaveModified comes before the file dialog, so a refusal there ends the command without showing
  // it.
  if (m_pActiveDocument == nullptr || !m_pActiveDocument->SaveModified()) {
    return;
  }
  const std::vector<std::string> paths = ChooseFilesToOpen("Choose files to open");
  if (!paths.empty()) {
    OpenChosenFiles(*m_pActiveDocument, paths);
  }
}

void CAeolyteApp::OnFileAddDatasets() {
  // No SaveModified here, unlike New and Open: the datasets join the current workbook instead of
  // replacing it.
  if (m_pActiveDocument == nullptr) {
    return;
  }
  const std::vector<std::string> paths = ChooseFilesToOpen("Choose datasets to add to the workbook");
  if (!paths.empty()) {
    AddChosenDatasets(*m_pActiveDocument, paths);
  }
}

void CAeolyteApp::OnFilePrintSetup() {
  if (platform::IUserPrompts* pPrompts = ui::GetApplicationPrompts()) {
    pPrompts->ShowPrintSetup(m_pMainWnd);
  }
}

void CAeolyteApp::OnOpenRecentFile(std::size_t index) {
  CRecentFileList* pList = GetRecentFileList();
  // The checks short-circuit from left to right, so SaveModified runs only for an index that names
  // an entry. With three entries, index 3 returns before it.
  if (m_pActiveDocument == nullptr || pList == nullptr || index >= pList->GetCount() ||
      !m_pActiveDocument->SaveModified()) {
    return;
  }
  // Only a file that cannot be opened leaves the list; a cancelled
  // question keeps it.
  if (!m_pActiveDocument->OpenDocumentFile(pList->GetEntry(index), true)) {
    pList->Remove(index);
    SaveStdProfileSettings();
  }
}

const std::vector<int>& CAeolyteApp::GetCommandIDs() {
  using namespace command_ids;
  static const std::vector<int> ids = {ID_APP_ABOUT, ID_FILE_ADD_DATASETS, ID_FILE_CLOSE,
                                       ID_FILE_NEW,  ID_FILE_OPEN,         ID_FILE_PRINT_SETUP};
  return ids;
}

bool CAeolyteApp::OnCommand(int nCommandID) {
  using namespace command_ids;
  // True means that the number belongs to this class, not that the work was done: ID_FILE_NEW
  // without a document still gives true. The cases must match GetCommandIDs, or a listed command
  // would go unhandled.
  switch (nCommandID) {
    case ID_APP_ABOUT: OnAppAbout(); return true;
    case ID_FILE_ADD_DATASETS: OnFileAddDatasets(); return true;
    case ID_FILE_CLOSE: OnFileClose(); return true;
    case ID_FILE_NEW: OnFileNew(); return true;
    case ID_FILE_OPEN: OnFileOpen(); return true;
    case ID_FILE_PRINT_SETUP: OnFilePrintSetup(); return true;
    default: return false;
  }
}

std::string CAeolyteApp::BuildOpenFileFilter(bool includeWorkbooks) {
  // The filter alternates labels and pattern lists, split by bars. This list carries its own
  // closing bar, so the next label can follow directly.
  const std::string patterns =
      "*.rwd; *.rld; *.nsd; *.ndf; *.sta; *.csv; *.txt; *.xls; *.xlsx; *.row; *.tws; *.wnd; *.zph; *.lid2; *.dat; "
      "*.arc; *.exp; *.dep; *.wxt; *.c99; *.rep; *.eTWS|";
  std::string filter = "Wind Data Files (";
  if (includeWorkbooks) {
    filter += "*.aeolyx *.txt *.rld)|*.aeolyx; *.aeolyxMCP; " + patterns + "Aeolyte Files (*.aeolyx)|*.aeolyx|";
  } else {
    filter += "*.txt *.csv *.rld)|" + patterns;
  }
  // The double bar at the very end closes the filter.
  filter +=
      "Symphonie Data Logger Files (*.rwd *.nsd)|*.rwd;*.nsd|SymphoniePRO Files (*.rld)|*.rld|"
      "Nomad2 Data Files (*.ndf)|*.ndf|ZX Lidars Data Files (*.csv *.zph)|*.csv;*.zph|"
      "Windcube Statistics Files (*.sta)|*.sta|Kintech Engineering Data Files (*.wnd)|*.wnd|"
      "Text Files (*.txt)|*.txt|Excel Files (*.xls *.xlsx)|*.xls;*.xlsx|All Files (*.*)|*.*||";
  return filter;
}

std::vector<std::string> CAeolyteApp::ChooseFilesToOpen(const std::string& title) const {
  platform::IUserPrompts* pPrompts = ui::GetApplicationPrompts();
  // Without installed prompts the result is empty, which the callers treat as nothing chosen.
  if (pPrompts == nullptr) {
    return {};
  }
  // Qt's dialog has no limit on the selection that a name buffer would set.
  return pPrompts->ChooseFilesToOpen({m_pMainWnd, title, BuildOpenFileFilter(true), "aeolyx", {}}, true);
}
