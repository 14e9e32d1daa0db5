#include "ui/common/registered_messages.h"

namespace ui {

// The names are the program's own, misspelling included: every window that
// registers a name must spell it exactly so.
const platform::WindowMessage UWM_POPUP_STATUS_MSG = platform::RegisterWindowMessage("UWM_POPUP_STATUS_MSG");
const platform::WindowMessage UWM_POPUP_STATUS_DEBUG = platform::RegisterWindowMessage("UWM_POPUP_STATUS_DEBUG");
const platform::WindowMessage UWM_POPUP_INCREMENT_MSG = platform::RegisterWindowMessage("UWM_POPUP_INCREMENT_MSG");
const platform::WindowMessage UWM_SLUGGISH_STATUS_UPDATE =
    platform::RegisterWindowMessage("UWM_SLUGGISH_STATUS_UPDATE");
const platform::WindowMessage UWM_SLUGGISH_PROCESS_UPDATE =
    platform::RegisterWindowMessage("UWM_SLUGGISH_PROCESS_UPDATE");
const platform::WindowMessage UWM_SLUGGISH_CUSTOM_EVENT = platform::RegisterWindowMessage("UWM_SLUGGISH_CUSTOM_EVENT");
const platform::WindowMessage UWM_SLUGGISH_PROCESS_COMPLETE =
    platform::RegisterWindowMessage("UWM_SLUGGISH_PROCESS_COMPLETE");
const platform::WindowMessage UWM_UPDATE_STATS_IN_LIST = platform::RegisterWindowMessage("UWM_UPDATE_STATS_IN_LIST");
const platform::WindowMessage UWM_UPDATE_STATS_GRAPHS = platform::RegisterWindowMessage("UWM_UPDATE_STATS_GRAPHS");
const platform::WindowMessage UWM_UPDATE_TO_LINES_STARTS_ARRAY =
    platform::RegisterWindowMessage("UWM_UPDATE_TO_LINES_STARTS_ARRAY");
const platform::WindowMessage UWM_UPDATE_TO_POR_CALACULATION =
    platform::RegisterWindowMessage("UWM_UPDATE_TO_POR_CALACULATION");
const platform::WindowMessage UWM_DATABASE_IO_STATUS_MSG =
    platform::RegisterWindowMessage("UWM_DATABASE_IO_STATUS_MSG");
const platform::WindowMessage UWM_FINISHED_RETRIEVING_DATASETS =
    platform::RegisterWindowMessage("UWM_FINISHED_RETRIEVING_DATASETS");
const platform::WindowMessage UWM_MCP_ALGORITHM_TEST_FINISHED =
    platform::RegisterWindowMessage("UWM_MCP_ALGORITHM_TEST_FINISHED");
const platform::WindowMessage UWM_UPDATE_STATUS_BAR = platform::RegisterWindowMessage("UWM_UPDATE_STATUS_BAR");
const platform::WindowMessage WM_REMOVE_DOCKED_PANE = platform::RegisterWindowMessage("WM_REMOVE_DOCKED_PANE");

}  // namespace ui
