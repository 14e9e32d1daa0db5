/*
 * Runs one change over the datasets of a workbook and tells the user how it went.
 * RunWorkbookWideModification marks the settings, lets the changer work, and sorts the results
 * into none, some or all changed: none warns and answers false, the others post the message to the
 * parent's window, if there is a parent, and answer true.
 */
#include "widgets/utilities/workbook_wide_run.h"

#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/workbook_settings.h"
#include "engine/model/modifications/mod_settings.h"
#include "platform/user_prompts.h"
#include "widgets/application_services.h"
#include "widgets/status/callback_receivers.h"
#include "widgets/utilities/profile_functions.h"

namespace ui {
namespace {

void Tell(QWidget* pParent, const std::string& text, platform::EMessageBoxIcon eIcon) {
  // Without installed prompts the text is dropped and the run goes on.
  if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
    pPrompts->ShowMessageBox({pParent, text, {}, platform::EMessageBoxButtons::Ok, eIcon});
  }
}

}  // namespace

std::string GetSupportAddress() {
  const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  return pApplication != nullptr
             ? utilities::ReadProfileString(*pApplication, "Settings", "SupportAddress", kDefaultSupportAddress)
             : std::string(kDefaultSupportAddress);
}

std::string GetFailedRevisionText() {
  return "Aeolyte could not perform the revision you requested. Please contact " + GetSupportAddress() +
         " for assistance.";
}

bool RunWorkbookWideModification(aeolyx_engine_lib::CWorkbook& workbook, aeolyx_engine_lib::IWorkbookSettings& settings,
                                 const std::string& someFailedText, platform::WindowMessage message,
                                 QWidget* pParent) {
  settings.SetSessionStep(aeolyx_engine_lib::kPartOfWorkbookChange);
  std::vector<std::shared_ptr<aeolyx_engine_lib::IModResults>> results;
  {
    // The block ends the changer and its logger before a message box opens; the results outlive
    // it.
    const std::shared_ptr<SInvisibleLogger> pLogger = SInvisibleLogger::Create();
    aeolyx_engine_lib::CWorkbookChanger changer(workbook, pLogger);
    results = changer.ModifyDatasets(settings);
  }
  const auto changed = [](const std::shared_ptr<aeolyx_engine_lib::IModResults>& pResults) {
    // A null result counts as unchanged.
    return pResults != nullptr && pResults->HasEffect();
  };
  // none_of is true for an empty list, so a run without results counts as failed.
  if (std::none_of(results.begin(), results.end(), changed)) {
    Tell(pParent, GetFailedRevisionText(), platform::EMessageBoxIcon::Warning);
    return false;
  }
  if (pParent != nullptr) {
    platform::PostWindowMessage(pParent->window(), message);
  }
  // Two results of three with an effect still answer true, after this note.
  if (!std::all_of(results.begin(), results.end(), changed)) {
    Tell(pParent, someFailedText, platform::EMessageBoxIcon::Information);
  }
  return true;
}

}  // namespace ui
