#pragma once
// The pane of the displacement-height column, which the program adds for
// a dataset whose displacement height is not constant: it only describes
// how the dataset's settings make it vary.

#include "engine/analysis/calculated/shear/calculated_column_definition_displacement_height.h"
#include "ui/dataset/subdlg_cc.h"

class QLabel;

namespace ui {

class CSubdlgCCDisplacementHeight : public CSubdlgCC {
 public:
  static constexpr int kTemplateID = 757;
  static constexpr int kVariationTextID = 4808;
  static constexpr int kDirectionTextID = 3968;

  CSubdlgCCDisplacementHeight(aeolyx_engine_lib::CDataFrame* pDataFrame,
                              const aeolyx_engine_lib::CCalculatedColumnDefinition* pEditedDefinition,
                              ICallbackSubdlgCC* pHost, QWidget* pParent);

  int GetTemplateID() const override { return kTemplateID; }
  aeolyx_engine_lib::CCalculatedColumnDefinition* GetDefinition() override { return &m_definition; }
  void UpdateControlStates() override;
  void StoreControls() override {}
  void LoadControls() override {}

 protected:
  void OnInitDialog() override;

 private:
  QLabel* m_pVariation;
  QLabel* m_pDirection;
  aeolyx_engine_lib::CCalculatedColumnDefinitionDisplacementHeight m_definition;
};

}  // namespace ui
