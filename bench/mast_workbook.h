#pragma once
// The ten-year mast file added quietly to a workbook, as the table and
// window benchmarks open it.

#include <memory>

#include "bench/mast_file.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"

namespace aeolyx_engine_lib::bench {

// The workbook's first dataset afterwards: the mast file's.
inline CDataset* ImportMastFile(CWorkbook& workbook) {
  AddDataToWorkbook(workbook, CWorkbookSettingsAddData(CWorkbookSettingsAddData::MODE_ADD, {MastFile().GetPath()}),
                    std::make_shared<callbacks::CQuietReceiver>());
  return workbook.GetFirstDataset();
}

// Waits out the statistics that an import or an undo starts in the
// background, so that no timed change shares the core with them.
inline void StopBackgroundWork(CWorkbook& workbook) {
  for (const auto& pDataset : workbook.m_apDatasets) {
    pDataset->m_pDataFrame->GetSpy().RaiseBackgroundStopFlag();
    pDataset->m_pDataFrame->GetSpy().StopBackgroundWork();
  }
}

}  // namespace aeolyx_engine_lib::bench
