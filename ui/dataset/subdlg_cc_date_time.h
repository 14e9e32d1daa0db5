#pragma once
// The pane of the date/time variables: which component of each time step,
// and for the week of the year the day the week begins on.

#include "engine/analysis/calculated/time/calculated_column_definition_date_time.h"
#include "ui/dataset/subdlg_cc.h"

class QLabel;
class QListWidget;

namespace ui {

class CComboBoxOfIntegers;

class CSubdlgCCDateTime : public CSubdlgCC {
 public:
  static constexpr int kTemplateID = 754;
  static constexpr int kKindListID = 5378;
  static constexpr int kWeekStartLabelID = 3444;
  static constexpr int kWeekStartComboID = 3442;

  CSubdlgCCDateTime(aeolyx_engine_lib::CDataFrame* pDataFrame,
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
  void FillKindList();

  QListWidget* m_pKinds;
  QLabel* m_pWeekStartLabel;
  CComboBoxOfIntegers* m_pcmbWeekStart;
  aeolyx_engine_lib::CCalculatedColumnDefinitionDateTime m_definition;
};

}  // namespace ui
