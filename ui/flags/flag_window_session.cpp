/*
 * Drives the engine through one settings object that lives as long as the session: each operation
 * writes a step number into it and hands it to a workbook changer. Begin comes first, since the
 * settings must name a dataset and a tag before the other calls find anything to work on. Whether
 * there is something to close or cancel is read from the dataset's revision stack, not from a
 * variable kept here.
 */
#include "ui/flags/flag_window_session.h"

#include "engine/editing/changers/workbook_changer.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "widgets/application_services.h"
#include "widgets/utilities/profile_functions.h"

namespace ui {

namespace {

// The engine's session steps.
constexpr std::int32_t kStepCommand = 2;
constexpr std::int32_t kStepCancel = 3;
constexpr std::int32_t kStepClose = 4;
constexpr const char* kCancelQuestion =
    "You will lose your changes if you cancel.\n\nAre you sure you would like to cancel?";

}  // namespace

void CFlagWindowSession::Begin(const std::string& datasetID, bool modifiedAtStart) {
  // Has to come before StartSession: Close works on the dataset and tag that the settings still
  // hold from the earlier session.
  Close();
  m_settings.StartSession(datasetID, modifiedAtStart);
}

void CFlagWindowSession::Apply(const aeolyx_engine_lib::SFlagInstruction& instruction) {
  const aeolyx_engine_lib::CDataset* pDataset = m_workbook.FindDataset(m_settings.m_idDataset);
  if (pDataset == nullptr || pDataset->m_pDataFrame == nullptr) {
    return;
  }
  m_settings.SetPendingInstruction(instruction);
  Run(kStepCommand);
}

void CFlagWindowSession::ApplyAll(const std::vector<aeolyx_engine_lib::SFlagInstruction>& instructions,
                                  const std::shared_ptr<callbacks::ICallbackReceiver>& pReceiver) {
  m_settings.m_oPendingInstructions = instructions;
  Run(kStepCommand, pReceiver);
}

void CFlagWindowSession::Close() {
  if (!HasChanges()) {
    return;
  }
  // Dropped first, so that the closing step carries no instruction of an earlier command.
  m_settings.ResetPendingInstructions();
  Run(kStepClose);
}

void CFlagWindowSession::Cancel() {
  if (!HasChanges()) {
    return;
  }
  Run(kStepCancel);
}

bool CFlagWindowSession::ConfirmAndCancel(QWidget* pParent) {
  if (!HasChanges()) {
    return true;
  }
  utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  // Without a profile to read, the question is asked; without prompts to ask it with, the answer
  // counts as Yes.
  if (pApplication == nullptr || utilities::ReadConfirmCancelInFlagWindows(*pApplication)) {
    platform::IUserPrompts* pPrompts = GetApplicationPrompts();
    const platform::EPromptAnswer answer =
        pPrompts == nullptr ? platform::EPromptAnswer::Yes
                            : pPrompts->ShowMessageBox({pParent, kCancelQuestion, {}, platform::EMessageBoxButtons::YesNo,
                                                        platform::EMessageBoxIcon::Question});
    if (answer != platform::EPromptAnswer::Yes) {
      return false;
    }
  }
  const platform::CWaitCursor wait;
  Cancel();
  return true;
}

bool CFlagWindowSession::HasChanges() const {
  const aeolyx_engine_lib::CDataset* pDataset = m_workbook.FindDataset(m_settings.m_idDataset);
  // A session without a tag has no changes. Once a revision with another tag lies on top, this
  // turns false, and Close and Cancel do nothing.
  return pDataset != nullptr && !m_settings.m_sSessionTag.empty() &&
         pDataset->m_revisionStack.GetTopRevisionTag() == m_settings.m_sSessionTag;
}

void CFlagWindowSession::Run(std::int32_t step, const std::shared_ptr<callbacks::ICallbackReceiver>& pReceiver) {
  m_settings.m_iSessionStep = step;
  aeolyx_engine_lib::CWorkbookChanger changer(m_workbook, pReceiver);
  changer.ModifyDataset(m_settings, pReceiver);
}

}  // namespace ui
