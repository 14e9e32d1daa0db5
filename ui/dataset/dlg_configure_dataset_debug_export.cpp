// The support export of the dataset configuration dialog: the column
// properties of the dataset's current frame and of each resampled frame.

#include <QPushButton>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/foundation/dates/time_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/views/data_frame_spy.h"
#include "platform/files.h"
#include "platform/user_prompts.h"
#include "widgets/application_services.h"
#include "ui/dataset/dlg_configure_dataset.h"

namespace ui {

// Collects a dataset's column property tables, the current frame first and the resampled frames
// after it in list order, into one text saved where the user chooses. DebugExportText builds that
// text in memory. OnDebugExport asks for the path, opens the file and calls it last, so a
// cancelled choice or an unopened file builds no text.
std::string DebugExportText(const aeolyx_engine_lib::CDataset& dataset) {
  std::ostringstream text;
  text << "Dataset ID '" << dataset.m_sDatasetID << "'\n\n"
       << "Current data frame:\n\n";
  dataset.m_pDataFrame->GetSpy().WriteColumnPropertyTable(text);
  for (const auto& pResampled : dataset.m_lstResampledDataFrames) {
    text << "\n\n\n\nResampled to " << date_time_functions::TimeSpanToText(pResampled->GetTimeStep()) << ":\n\n";
    pResampled->GetSpy().WriteColumnPropertyTable(text);
  }
  return text.str();
}

void CDlgConfigureDataset::OnDebugExport() {
  const aeolyx_engine_lib::CDataset* pDataset = GetDataset();
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pDataset == nullptr || pPrompts == nullptr) {
    return;
  }
  // The frame's nickname makes the proposed file name: a frame named Ridge is offered as
  // Ridge.txt.
  const std::optional<std::string> path =
      pPrompts->ChooseFileToSave({this, "DebugExport", "Text Files (*.txt)|*.txt|All Files (*.*) |*.*||", "txt",
                                  pDataset->m_pDataFrame->GetMetadata().m_sNickname + ".txt"});
  if (!path) {
    return;
  }
  // Binary mode stops Windows from turning \n into \r\n, so the file holds the bytes
  // DebugExportText returned.
  std::ofstream file(platform::NativePath(*path), std::ios_base::binary);
  if (!file) {
    pPrompts->ShowMessageBox(
        {this, "Failed to export file.", {}, platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Warning});
    return;
  }
  file << DebugExportText(*pDataset);
}

}  // namespace ui
