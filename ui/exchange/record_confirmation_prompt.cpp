/*
 * Puts the record's text to the user as a Yes/No question and turns the answer into a bool; only
 * an explicit Yes gives true, so every other answer counts as a refusal.
 */
#include "ui/exchange/record_confirmation_prompt.h"

#include "platform/user_prompts.h"
#include "widgets/application_services.h"

namespace ui {

bool CRecordConfirmationPrompt::IsTheDatasetsOwnRecord(const aeolyx_engine_lib::SRecordToConfirm& record) {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return false;
  }
  return pPrompts->ShowMessageBox({m_pParent, aeolyx_engine_lib::RecordToConfirmText(record), {},
                                   platform::EMessageBoxButtons::YesNo, platform::EMessageBoxIcon::Question}) ==
         platform::EPromptAnswer::Yes;
}

}  // namespace ui
