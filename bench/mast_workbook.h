#pragma once
// The ten-year mast file added quietly to a workbook, as the table and
// window benchmarks open it.

#include <memory>

#include "bench/mast_file.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib::bench {

// The workbook's first dataset afterwards: the mast file's.
inline CDataset* ImportMastFile(CWorkbook& workbook) {
  AddDataToWorkbook(workbook, CWorkbookSettingsAddData(CWorkbookSettingsAddData::MODE_ADD, {MastFile().GetPath()}),
                    std::make_shared<callbacks::CQuietReceiver>());
  return workbook.GetFirstDataset();
}

}  // namespace aeolyx_engine_lib::bench
