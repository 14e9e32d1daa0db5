/*
 * Declares a pane that owns the definition it edits and gives its host access to it through the
 * base class. The host's pointer and the stored choice both refer to that one object, so nothing
 * has to be copied back.
 */
#pragma once
// The pane of the dew point: which mean temperature; the definition reads
// the frame's humidity itself.

#include "engine/analysis/calculated/atmosphere/calculated_column_definition_dew_point.h"
#include "ui/dataset/subdlg_cc.h"

class QLabel;

namespace ui {

class CComboBoxOfColumns;

class CSubdlgCCDewPoint : public CSubdlgCC {
 public:
  static constexpr int kTemplateID = 756;
  static constexpr int kTemperatureLabelID = 3302;
  static constexpr int kTemperatureComboID = 3300;

  CSubdlgCCDewPoint(aeolyx_engine_lib::CDataFrame* pDataFrame,
                    const aeolyx_engine_lib::CCalculatedColumnDefinition* pEditedDefinition, ICallbackSubdlgCC* pHost,
                    QWidget* pParent);

  int GetTemplateID() const override { return kTemplateID; }
  // Points into the pane itself, so the pointer must not be used after the pane is destroyed.
  aeolyx_engine_lib::CCalculatedColumnDefinition* GetDefinition() override { return &m_definition; }
  void UpdateControlStates() override;
  void StoreControls() override;
  void LoadControls() override;

 protected:
  void OnInitDialog() override;

 private:
  // Both widgets are created with the pane as parent, so Qt deletes them and no destructor is
  // needed.
  QLabel* m_pTemperatureLabel;
  CComboBoxOfColumns* m_pcmbTemperature;
  aeolyx_engine_lib::CCalculatedColumnDefinitionDewPoint m_definition;
};

}  // namespace ui
