// The settings files dropped on the main window that change the document's
// datasets in place.

#include <memory>
#include <string>
#include <vector>

#include "app/aeolyte_doc.h"
#include "engine/editing/changers/configuration_files.h"
#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/flags/flag_segments_settings.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/flags/flag.h"
#include "platform/wait_cursor.h"
#include "widgets/status/callback_receivers.h"

using aeolyx_engine_lib::CDataFrameChangerBasic;
using aeolyx_engine_lib::CDataset;
using aeolyx_engine_lib::CDatasetChanger;
using aeolyx_engine_lib::CFlag;
using aeolyx_engine_lib::CModSettingsFlagSegments;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::CWorkbookChanger;
using aeolyx_engine_lib::IModResults;

// The file is parsed and its dataset found before anything is changed, so both refusals leave the
// workbook as it was.
bool CAeolyteDoc::ApplyFlagSegmentsFile(const std::string& path) {
  const platform::CWaitCursor wait;
  CModSettingsFlagSegments settings;
  std::vector<CFlag> flags;
  if (!settings.ImportXMLFile(path, flags)) {
    ShowMessageBox("Failed to parse flag segments XML file.", EMessageIcon::Information);
    return false;
  }
  // The application of a file opens and closes its own flagging session.
  settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepClose;
  CDataset* dataset = m_workbook.GetDataset(settings.m_idDataset);
  if (dataset == nullptr) {
    ShowMessageBox("XML file did not specify a dataset in this workbook.", EMessageIcon::Information);
    return false;
  }
  // Background work on the frame is stopped before its flags are written.
  dataset->m_pDataFrame->GetSpy().StopBackgroundWork();

  CDatasetChanger changer(*dataset);
  settings.PrepareForDataFrame(*dataset->m_pDataFrame);
  // The definitions go in before the instructions, which refer to flags by name. The inner changer
  // ends with this block, before ModifyDataset starts, and a flag the frame already has keeps its
  // own definition.
  if (!flags.empty()) {
    CDataFrameChangerBasic flagging(*dataset->m_pDataFrame);
    for (const CFlag& flag : flags) {
      flagging.GetDataFrame().GetFlagManagerForWriting(flagging.WriteKey()).AddFlagIfNew(flag);
    }
  }
  // No results, or results without effect, count as no change.
  const std::shared_ptr<IModResults> results = CWorkbookChanger(m_workbook).ModifyDataset(settings, {});
  return results != nullptr && results->HasEffect();
}

bool CAeolyteDoc::ApplyTask43File(const std::string& path) {
  // The file's locations are read into a scratch workbook first. The second call is the only one
  // handed the document's workbook, and it runs only if the reading succeeded.
  CWorkbook temporary;
  const std::shared_ptr<ui::SInvisibleLogger> logger = ui::SInvisibleLogger::Create();
  if (aeolyx_engine_lib::ReadIEATask43JSONFile(path, temporary, logger) &&
      aeolyx_engine_lib::ApplyConfigurationByPosition(path, temporary, m_workbook, logger)) {
    return true;
  }
  // The logger gathers errors silently, so the user gets one message, the most severe, instead of
  // one for each error. An error without detail shows nothing.
  if (logger->HasExceptions()) {
    const callbacks::general_exception worst = logger->GetMostSevereException();
    if (!worst.GetDetail().empty()) {
      ShowMessageBox(worst.GetDetail(), EMessageIcon::Warning);
    }
  }
  return false;
}
