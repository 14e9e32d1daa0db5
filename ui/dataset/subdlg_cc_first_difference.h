#pragma once
// The pane of the first difference: of which column, among the static
// columns and the user's calculated ones.

#include "engine/analysis/calculated/time/calculated_column_definition_time_series.h"
#include "ui/dataset/subdlg_cc.h"

namespace ui {

class CComboBoxOfColumns;

class CSubdlgCCFirstDifference : public CSubdlgCC {
 public:
  static constexpr int kTemplateID = 759;
  static constexpr int kSourceComboID = 2644;

  CSubdlgCCFirstDifference(aeolyx_engine_lib::CDataFrame* pDataFrame,
                           const aeolyx_engine_lib::CCalculatedColumnDefinition* pEditedDefinition,
                           ICallbackSubdlgCC* pHost, QWidget* pParent);

  int GetTemplateID() const override { return kTemplateID; }
  aeolyx_engine_lib::CCalculatedColumnDefinition* GetDefinition() override { return &m_definition; }
  void StoreControls() override;
  void LoadControls() override;

 protected:
  void OnInitDialog() override;

 private:
  CComboBoxOfColumns* m_pcmbSource;
  aeolyx_engine_lib::CCalculatedColumnDefinitionFirstDifference m_definition;
};

}  // namespace ui
