#include "ui/flags/flag_window_session.h"

#include "engine/editing/changers/workbook_changer.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"

namespace ui {

namespace {

// The engine's session steps.
constexpr std::int32_t kStepCommand = 2;
constexpr std::int32_t kStepCancel = 3;
constexpr std::int32_t kStepClose = 4;

}  // namespace

void CFlagWindowSession::Begin(const std::string& datasetID, bool modifiedAtStart) {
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

void CFlagWindowSession::Close() {
  if (!HasChanges()) {
    return;
  }
  m_settings.ResetPendingInstructions();
  Run(kStepClose);
}

void CFlagWindowSession::Cancel() {
  if (!HasChanges()) {
    return;
  }
  Run(kStepCancel);
}

bool CFlagWindowSession::HasChanges() const {
  const aeolyx_engine_lib::CDataset* pDataset = m_workbook.FindDataset(m_settings.m_idDataset);
  return pDataset != nullptr && !m_settings.m_sSessionTag.empty() &&
         pDataset->m_revisionStack.GetTopRevisionTag() == m_settings.m_sSessionTag;
}

void CFlagWindowSession::Run(std::int32_t step) {
  m_settings.m_iSessionStep = step;
  aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
  changer.ModifyDataset(m_settings, {});
}

}  // namespace ui
