#pragma once
// The engine's single entry for putting data into a workbook: opening and
// adding files, importing files to append them, appending files to a
// dataset, and importing from a database. Every file is read into a
// workbook of its own, its datasets collect in a temporary workbook of the
// request, and only a request that was not cancelled moves them into the
// caller's workbook. Appending to an existing dataset is the one path that
// changes the caller's workbook directly.

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/io/workbookfiles/workbook_add_data_request.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CDataset;
class CModResultsFileImport;
class CWorkbook;

// Never null.
std::shared_ptr<CWorkbookResultsAddData> AddDataToWorkbook(
    CWorkbook& target, const CWorkbookSettingsAddData& request,
    const std::shared_ptr<callbacks::ICallbackReceiver>& receiver);
// The datasets of the temporary workbook that the target took, by their
// IDs in the target; the others stay behind. A flag an arriving dataset
// counts in calculations otherwise than the target keeps its setting under
// a new ID, told as a warning on the results of the file that brought it
// and, when asked, listed as (the target's ID, the kept ID).
std::vector<std::string> MoveDatasetsIntoWorkbook(CWorkbook& target, CWorkbook& temporary, bool openedAsWorkbook,
                                                  const std::shared_ptr<callbacks::ICallbackReceiver>& receiver,
                                                  std::span<CModResultsFileImport> results = {},
                                                  std::vector<std::pair<std::string, std::string>>* keptIDs = nullptr);
// An open completely read into a workbook of its own replaces the emptied
// target: the datasets with their addenda, the long-term reference
// settings, the header of the file and the modified state move over, so
// the target is as the read left the source.
void TakeOverWorkbook(CWorkbook& target, CWorkbook& source);

// The workbook changer of one request, bound to the workbook it fills. Its
// end finishes nothing: the request runs the set-up steps itself.
class CWorkbookChangerImport final : public IWorkbookChanger {
 public:
  CWorkbookChangerImport(CWorkbook& workbook, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

  std::shared_ptr<CWorkbookResultsAddData> AddData(const CWorkbookSettingsAddData& request);
  std::shared_ptr<CWorkbookResultsAddData> OpenOrImportMultipleFiles(const CWorkbookSettingsAddData& request);
  std::shared_ptr<CWorkbookResultsAddData> ImportAndAppendFiles(const CWorkbookSettingsAddData& request);
  std::shared_ptr<CWorkbookResultsAddData> AppendFilesToDataset(const CWorkbookSettingsAddData& request,
                                                                CDataset& target);
  // Never null. `readAsWorkbook` is set when the file was a workbook file.
  std::shared_ptr<CModResultsFileImport> ImportFile(bool noFinish, CTextFileReadSettings& settings, CWorkbook& into,
                                                    bool& readAsWorkbook);
  std::shared_ptr<CWorkbookResultsAddData> ImportFromDatabase(const SDatabaseImportRequest& request);
  // Reads a workbook file ("*.aeolyx") into `into`. Null when the file does
  // not open or is not a workbook file (the text importer's turn); a result
  // with the datasets read, or with the error that ended the read.
  std::shared_ptr<CModResultsFileImport> UnserializeAeolyxFile(const std::string& path, CWorkbook& into);
};

}  // namespace aeolyx_engine_lib
