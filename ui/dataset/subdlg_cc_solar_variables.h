#pragma once
// The pane of the solar variables: which variable, each its own kind. A
// new column starts with the solar altitude angle.

#include "engine/analysis/calculated/time/calculated_column_definition_solar.h"
#include "ui/dataset/subdlg_cc.h"

class QListWidget;

namespace ui {

class CSubdlgCCSolarVariables : public CSubdlgCC {
 public:
  static constexpr int kTemplateID = 771;
  static constexpr int kVariableListID = 5378;

  CSubdlgCCSolarVariables(aeolyx_engine_lib::CDataFrame* pDataFrame,
                          const aeolyx_engine_lib::CCalculatedColumnDefinition* pEditedDefinition,
                          ICallbackSubdlgCC* pHost, QWidget* pParent);

  int GetTemplateID() const override { return kTemplateID; }
  aeolyx_engine_lib::CCalculatedColumnDefinition* GetDefinition() override { return &m_definition; }
  void StoreControls() override;
  void LoadControls() override;

 protected:
  void OnInitDialog() override;

 private:
  void FillVariableList();

  QListWidget* m_pVariables;
  aeolyx_engine_lib::CCalculatedColumnDefinitionSolarVariables m_definition;
};

}  // namespace ui
