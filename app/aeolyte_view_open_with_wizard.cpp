/*
 * Asks for one file, reads it through the import wizard into a temporary workbook, and moves the
 * resulting datasets into the document's workbook. Because of that detour, a failed read leaves
 * the document's workbook as it was. If datasets arrived, the dataset-list message is posted; if
 * the import ended with warnings, they are shown in the same summary as other opens.
 */
#include "app/aeolyte_view.h"

#include <span>

#include "app/aeolyte_app.h"
#include "app/aeolyte_doc.h"
#include "app/file_open_summary.h"
#include "app/main_frame.h"
#include "app/main_frame_document_windows.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_add_data_request.h"
#include "engine/io/workbookfiles/workbook_importer.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "platform/user_prompts.h"
#include "widgets/application_services.h"
#include "widgets/status/splash.h"

void CAeolyteView::OnFileOpenWithWizard() {
  platform::IUserPrompts* pPrompts = ui::GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return;
  }
  const std::vector<std::string> paths =
      pPrompts->ChooseFilesToOpen({nullptr, "Open", CAeolyteApp::BuildOpenFileFilter(false), {}, {}}, false);
  if (paths.empty()) {
    return;
  }
  const std::shared_ptr<CDlgSplash> pSplash = CreateSplashStatus(GetMainFrame());
  aeolyx_engine_lib::CTextFileReadSettings settings;
  settings.m_sFilePath = paths.front();
  settings.m_sOriginalFilePath = paths.front();
  aeolyx_engine_lib::GetDomainPreferences().SetConverterDefaults(settings);
  aeolyx_engine_lib::CWorkbook temporary;
  aeolyx_engine_lib::CWorkbookImporter importer(true);
  importer.SetCallbackReceiver(pSplash);
  const std::shared_ptr<aeolyx_engine_lib::CModResultsFileImport> results =
      importer.ReadFileAddDatasetsToWorkbook(temporary, settings);
  const bool imported = results->m_iStatus == aeolyx_engine_lib::CModResultsFileImport::STATUS_SUCCESS ||
                        results->m_iStatus == aeolyx_engine_lib::CModResultsFileImport::STATUS_SUCCESS_WITH_WARNINGS;
  // The move runs only after a successful read, since && stops at a false left side. It returns
  // the datasets that arrived, and an empty answer posts no message.
  if (imported && !aeolyx_engine_lib::MoveDatasetsIntoWorkbook(m_document.GetWorkbook(), temporary, false, pSplash,
                                                                std::span(results.get(), 1))
                       .empty()) {
    // As every command that adds datasets: the explorer and the panes
    // learn of them.
    PostDatasetListChanged();
  }
  // What the import made of the data (stamps merged, a flag kept under a
  // new ID, a pressure it stands in for) is told as every open tells it;
  // the wizard's steps showed only how the file is read.
  CMainFrame* pFrame = GetMainFrame();
  // The status is read again here, after the move, because some warnings arise only when the data
  // meets the document's workbook, such as a flag whose settings clash with the workbook's flag of
  // the same name.
  if (imported && results->m_iStatus == aeolyx_engine_lib::CModResultsFileImport::STATUS_SUCCESS_WITH_WARNINGS &&
      pFrame != nullptr) {
    aeolyx_engine_lib::CWorkbookResultsAddData told;
    // The single result is wrapped as an add of one file, the form GetFileOpenSummary takes. It is
    // copied after the move so that the move's notes are in it.
    told.m_aImportResults.push_back(*results);
    const aeolyx_engine_lib::CWorkbookSettingsAddData request(aeolyx_engine_lib::CWorkbookSettingsAddData::MODE_ADD,
                                                              {paths.front()});
    const SFileOpenSummary summary = GetFileOpenSummary(told, request, {}, 0);
    CMainFrameDocumentWindows windows(*pFrame);
    summary.Show(windows);
    windows.ShowFrameStatusText(summary.m_sHeadline);
  }
}
