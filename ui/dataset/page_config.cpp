#include "ui/dataset/page_config.h"

#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/mod_settings.h"
#include "platform/wait_cursor.h"
#include "ui/dataset/dlg_configure_dataset.h"

namespace ui {

CPageConfig::CPageConfig(CDlgConfigureDataset& dialog, int nTemplateID)
    : CSmartPropertyPage(nTemplateID), m_dialog(dialog) {
  SetCallbackReceiver(dialog.GetReceiver());
}

bool CPageConfig::OnSetActive() {
  CSmartPropertyPage::OnSetActive();
  ReactToDatasetSelection();
  return true;
}

void CPageConfig::resizeEvent(QResizeEvent* pEvent) {
  CSmartPropertyPage::resizeEvent(pEvent);
  ArrangeControls();
}

const aeolyx_engine_lib::SDataFrameMetadata* CPageConfig::GetFrameMetadata() const {
  const aeolyx_engine_lib::CDataFrame* pFrame = m_dialog.GetDataFrame();
  return pFrame != nullptr ? &pFrame->GetMetadata() : nullptr;
}

void CPageConfig::NoteDatasetSelection() { m_idLastDataset = m_dialog.GetSettings().m_idDataset; }

void CPageConfig::ApplyPendingChanges(bool calculationFollows) {
  aeolyx_engine_lib::CModSettingsConfigChange& settings = m_dialog.GetSettings();
  if (!settings.HasChanges()) {
    return;
  }
  const platform::CWaitCursor wait;
  if (settings.m_iSessionStep == 0) {
    settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepResetToPlain;
  }
  m_dialog.ApplyConfigChange(calculationFollows);
  settings.ClearSettings();
}

}  // namespace ui
