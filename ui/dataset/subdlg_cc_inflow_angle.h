/*
 * Declares a pane that edits one inflow angle definition through two labelled column combo boxes.
 * The definition is a member held by value: the Load and Store overrides stand between it and the
 * controls, and GetDefinition gives access to it.
 */
#pragma once
// The pane of the inflow angle: which horizontal and which vertical mean
// wind speed. A new column starts with neither chosen.

#include "engine/analysis/calculated/speed/calculated_column_definition_speed_ratio.h"
#include "ui/dataset/subdlg_cc.h"

class QLabel;

namespace ui {

class CComboBoxOfColumns;

class CSubdlgCCInflowAngle : public CSubdlgCC {
 public:
  static constexpr int kTemplateID = 760;
  static constexpr int kHorizontalLabelID = 2992;
  static constexpr int kHorizontalComboID = 2990;
  static constexpr int kVerticalLabelID = 3416;
  static constexpr int kVerticalComboID = 3414;

  CSubdlgCCInflowAngle(aeolyx_engine_lib::CDataFrame* pDataFrame,
                       const aeolyx_engine_lib::CCalculatedColumnDefinition* pEditedDefinition,
                       ICallbackSubdlgCC* pHost, QWidget* pParent);

  int GetTemplateID() const override { return kTemplateID; }
  // Points into the pane itself, so the pointer is valid only as long as the pane lives and must
  // not be deleted by the caller.
  aeolyx_engine_lib::CCalculatedColumnDefinition* GetDefinition() override { return &m_definition; }
  void UpdateControlStates() override;
  void StoreControls() override;
  void LoadControls() override;

 protected:
  void OnInitDialog() override;

 private:
  QLabel* m_pHorizontalLabel;
  CComboBoxOfColumns* m_pcmbHorizontal;
  QLabel* m_pVerticalLabel;
  CComboBoxOfColumns* m_pcmbVertical;
  aeolyx_engine_lib::CCalculatedColumnDefinitionInflowAngle m_definition;
};

}  // namespace ui
