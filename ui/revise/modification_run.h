#pragma once
// One modification of one dataset, run from a Revise command after its
// dialog ended with OK: applied through a workbook changer under the
// status pop-up named after the command, so that it becomes one revision
// of the dataset. The windows hear of it when it changed the data; a
// modification that gave no results is reported to the user.

#include <functional>
#include <memory>
#include <string>

#include "platform/window_messages.h"

class QWidget;

namespace callbacks {
class CTextReport;
}

namespace aeolyx_engine_lib {
class CWorkbook;
class IModResults;
class IModSettings;
}  // namespace aeolyx_engine_lib

namespace ui {

// Whether the run counts as a change: the results say so, or (a time
// shift) results came back at all.
enum class EChangeTest { RESULTS_HAVE_EFFECT, RESULTS_CAME_BACK };

// True when it changed the dataset; then `message` goes to the parent's
// top-level window, once, after the changer finished. Without results the
// failed-revision warning is shown. With a report, the modification's
// account of what it did goes there; `onResults` reads the results that
// came back, after the changer finished and before the windows are told.
bool RunDatasetModification(aeolyx_engine_lib::CWorkbook& workbook, aeolyx_engine_lib::IModSettings& settings,
                            const std::string& logName, EChangeTest eChangeTest, platform::WindowMessage message,
                            QWidget* pParent, const std::shared_ptr<callbacks::CTextReport>& pReport = {},
                            const std::function<void(const aeolyx_engine_lib::IModResults&)>& onResults = {});

}  // namespace ui
