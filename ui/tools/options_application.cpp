/*
 * Holds one raw pointer for the whole process; whoever installs an object must remove it before
 * destroying it.
 */
#include "ui/tools/options_application.h"

namespace ui {
namespace {

IOptionsApplication* g_pOptionsApplication = nullptr;

}  // namespace

void SetOptionsApplication(IOptionsApplication* pApplication) { g_pOptionsApplication = pApplication; }
IOptionsApplication* GetOptionsApplication() { return g_pOptionsApplication; }

}  // namespace ui
