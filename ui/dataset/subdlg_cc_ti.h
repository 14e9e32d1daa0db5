#pragma once
// The pane of a turbulence-intensity column, which the program makes by
// itself: it shows the mean speed and its deviation, which the user cannot
// change, and the stored de-trending switch.

#include "engine/analysis/calculated/speed/calculated_column_definition_ti.h"
#include "ui/dataset/subdlg_cc.h"

class QCheckBox;

namespace ui {

class CComboBoxOfColumns;

class CSubdlgCCTI : public CSubdlgCC {
 public:
  static constexpr int kTemplateID = 772;
  static constexpr int kMeanComboID = 2990;
  static constexpr int kDeviationComboID = 2994;
  static constexpr int kDetrendID = 1898;

  CSubdlgCCTI(aeolyx_engine_lib::CDataFrame* pDataFrame,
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
  CComboBoxOfColumns* m_pcmbMean;
  CComboBoxOfColumns* m_pcmbDeviation;
  QCheckBox* m_pDetrend;
  aeolyx_engine_lib::CCalculatedColumnDefinitionTI m_definition;
};

}  // namespace ui
