#pragma once
// A change of several datasets at once, run from a menu command: every
// per-dataset part is marked as part of the one workbook change and
// applied through a workbook changer whose receiver only logs, so that each
// dataset the change alters gets one revision. The user hears of a run that
// changed nothing (the revision could not be made) and of one that changed
// only some datasets; the windows are told when anything changed.

#include <string>

#include "platform/window_messages.h"

class QWidget;

namespace aeolyx_engine_lib {
class CWorkbook;
class IWorkbookSettings;
}  // namespace aeolyx_engine_lib

namespace ui {

// Where the user gets help: the profile's "SupportAddress" (section
// "Settings"), this address by default. Every message that ends with the
// support request names it.
inline constexpr const char* kDefaultSupportAddress = "support@aeolyte.example";
std::string GetSupportAddress();
// The warning of a change that the engine could not make, with the address
// where the user gets help.
std::string GetFailedRevisionText();

// True when at least one dataset changed; then `message` goes to the
// parent's top-level window, and `someFailedText` (an information box) is
// shown when some dataset did not change. Nothing is posted otherwise, and
// the failed-revision warning is shown.
bool RunWorkbookWideModification(aeolyx_engine_lib::CWorkbook& workbook, aeolyx_engine_lib::IWorkbookSettings& settings,
                                 const std::string& someFailedText, platform::WindowMessage message,
                                 QWidget* pParent);

}  // namespace ui
