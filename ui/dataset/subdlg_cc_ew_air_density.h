#pragma once
// The pane of the energy-weighted air density: which mean wind speed; the
// definition takes the frame's first mean air density with it.

#include "engine/analysis/calculated/atmosphere/calculated_column_definition_air_density.h"
#include "ui/dataset/subdlg_cc.h"

class QLabel;

namespace ui {

class CComboBoxOfColumns;

class CSubdlgCCEWAirDensity : public CSubdlgCC {
 public:
  static constexpr int kTemplateID = 758;
  static constexpr int kSpeedLabelID = 2652;
  static constexpr int kSpeedComboID = 2644;

  CSubdlgCCEWAirDensity(aeolyx_engine_lib::CDataFrame* pDataFrame,
                        const aeolyx_engine_lib::CCalculatedColumnDefinition* pEditedDefinition,
                        ICallbackSubdlgCC* pHost, QWidget* pParent);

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
  aeolyx_engine_lib::CCalculatedColumnDefinitionEWAirDensity m_definition;
};

}  // namespace ui
