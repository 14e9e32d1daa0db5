/*
 * Turns settings into at most one message to the windows: the changer yields results, a flag is
 * worked out from them, and that flag decides both the post and the return value. The results are
 * kept in a pointer declared outside the changer's block, so that the callback and the post run
 * once the changer is gone.
 */
#include "ui/revise/modification_run.h"

#include <QWidget>

#include <memory>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/model/modifications/mod_settings.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "widgets/application_services.h"
#include "widgets/status/popup_status.h"
#include "widgets/utilities/workbook_wide_run.h"

namespace ui {

bool RunDatasetModification(aeolyx_engine_lib::CWorkbook& workbook, aeolyx_engine_lib::IModSettings& settings,
                            const std::string& logName, EChangeTest eChangeTest, platform::WindowMessage message,
                            QWidget* pParent, const std::shared_ptr<callbacks::CTextReport>& pReport,
                            const std::function<void(const aeolyx_engine_lib::IModResults&)>& onResults) {
  bool bChanged = false;
  std::shared_ptr<aeolyx_engine_lib::IModResults> pKept;
  {
    const platform::CWaitCursor wait;
    std::shared_ptr<CDlgPopUpStatus> pPopUp = CDlgPopUpStatus::Create(pParent, logName, false, 50);
    // Declared after the wait cursor and the pop-up, so it is destroyed before them and its
    // finishing work still runs under both.
    aeolyx_engine_lib::CWorkbookChanger changer(workbook, pPopUp);
    changer.SetTextReport(pReport);
    const std::shared_ptr<aeolyx_engine_lib::IModResults> pResults = changer.ModifyDataset(settings, pPopUp);
    if (pResults == nullptr) {
      if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
        pPrompts->ShowMessageBox({pParent, GetFailedRevisionText(), {}, platform::EMessageBoxButtons::Ok,
                                  platform::EMessageBoxIcon::Warning});
      }
    } else {
      // With RESULTS_CAME_BACK the effect is not asked for, so a shift to the present start counts
      // as a change.
      bChanged = eChangeTest == EChangeTest::RESULTS_CAME_BACK || pResults->HasEffect();
      pKept = pResults;
    }
    // The changer finishes (nicknames, caches, background work) before the
    // windows are told.
  }
  if (pKept != nullptr && onResults) {
    onResults(*pKept);
  }
  // Without a parent the message is dropped, but the caller still learns of the change from the
  // return value.
  if (bChanged && pParent != nullptr) {
    platform::PostWindowMessage(pParent->window(), message);
  }
  return bChanged;
}

}  // namespace ui
