#pragma once
// The pane of the companion average of two deviation or maximum speed
// columns of a reconstructed pair; it has no settings of its own.

#include "engine/analysis/calculated/sensors/calculated_column_definition_reconstruct.h"
#include "ui/dataset/subdlg_cc.h"

namespace ui {

class CComboBoxOfColumns;

class CSubdlgCCReconstructAndAverageSDMax : public CSubdlgCC {
 public:
  static constexpr int kTemplateID = 765;
  static constexpr int kFirstComboID = 2646;
  static constexpr int kSecondComboID = 2648;

  CSubdlgCCReconstructAndAverageSDMax(aeolyx_engine_lib::CDataFrame* pDataFrame,
                                      const aeolyx_engine_lib::CCalculatedColumnDefinition* pEditedDefinition,
                                      ICallbackSubdlgCC* pHost, QWidget* pParent);

  int GetTemplateID() const override { return kTemplateID; }
  aeolyx_engine_lib::CCalculatedColumnDefinition* GetDefinition() override { return &m_definition; }
  void StoreControls() override;
  void LoadControls() override;

 protected:
  void OnInitDialog() override;
  void PrepareControls() override;

 private:
  // Deviation columns first, then maximum columns; the second list in the
  // first input's units.
  void FillColumnList(bool bFirst);
  void OnColumnChosen(bool bFirst);

  CComboBoxOfColumns* m_pcmbFirst;
  CComboBoxOfColumns* m_pcmbSecond;
  aeolyx_engine_lib::CCalculatedColumnDefinitionReconstructAndAverageSDMax m_definition;
};

}  // namespace ui
