#pragma once
// The pane of the density-adjusted wind speed: which measured mean speed
// and the target air density; the definition takes the frame's air
// density column with the speed.

#include "engine/analysis/calculated/speed/calculated_column_definition_wpd.h"
#include "ui/dataset/subdlg_cc.h"

class QLabel;
class QLineEdit;

namespace ui {

class CComboBoxOfColumns;

class CSubdlgCCDAWS : public CSubdlgCC {
 public:
  static constexpr int kTemplateID = 755;
  static constexpr int kSpeedLabelID = 2652;
  static constexpr int kSpeedComboID = 2644;
  static constexpr int kTargetEditID = 6778;

  CSubdlgCCDAWS(aeolyx_engine_lib::CDataFrame* pDataFrame,
                const aeolyx_engine_lib::CCalculatedColumnDefinition* pEditedDefinition, ICallbackSubdlgCC* pHost,
                QWidget* pParent);

  int GetTemplateID() const override { return kTemplateID; }
  aeolyx_engine_lib::CCalculatedColumnDefinition* GetDefinition() override { return &m_definition; }
  void UpdateControlStates() override;
  void StoreControls() override;
  void LoadControls() override;

 protected:
  void OnInitDialog() override;

 private:
  QLabel* m_pSpeedLabel;
  CComboBoxOfColumns* m_pcmbSpeed;
  QLineEdit* m_pTarget;
  aeolyx_engine_lib::CCalculatedColumnDefinitionDAWS m_definition;
};

}  // namespace ui
