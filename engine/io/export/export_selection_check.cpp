#include "engine/io/export/export_selection_check.h"

#include "engine/io/export/export_settings.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_frame_spy.h"

namespace aeolyx_engine_lib {

std::int32_t CheckExportSelection(const CDataFrame& frame, const SFileExportSettings& settings, bool& isError,
                                  bool& isWarning, std::string& message) {
  isError = false;
  isWarning = false;
  message.clear();
  if (frame.GetSpy().CheckDateRange(GetFrameDateRange(frame, settings), message)) {
    return kExportSelectionDateRangeDoesNotFit;
  }
  return kExportSelectionFits;
}

}  // namespace aeolyx_engine_lib
