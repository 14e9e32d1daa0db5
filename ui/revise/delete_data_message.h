#pragma once
// The status line of the Delete Data dialog: why OK is not offered, or
// which datasets would get a new start or end date.

#include <memory>
#include <string>

#include "engine/editing/modifications/values/workbook_settings_delete_data.h"

namespace ui {

struct SDeleteDataMessage {
  std::string strText;  // empty: nothing to say
  bool bError = false;
};

// `pPreview` is the preview of the settings as last read (null before the
// first reading) on the workbook's datasets; `nDatabaseRevision` the
// database interface revision of the chosen dataset's link, 0 without one.
SDeleteDataMessage MakeDeleteDataMessage(
    const aeolyx_engine_lib::CWorkbookSettingsDeleteData& settings,
    const aeolyx_engine_lib::CWorkbookSettingsDeleteData::CPreviewOfEffects* pPreview,
    const aeolyx_engine_lib::CWorkbook& workbook, int nDatabaseRevision);

}  // namespace ui
