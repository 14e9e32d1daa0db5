/*
 * Couples the controls to a definition that is a direct member of the pane, so the host works on
 * the pane's own object and not on a copy.
 */
#pragma once
// The pane of the accumulation: a source column summed over hours, days,
// weeks, months or years and multiplied by a scale factor.

#include "engine/analysis/calculated/time/calculated_column_definition_time_series.h"
#include "ui/dataset/subdlg_cc.h"

class QLabel;
class QLineEdit;

namespace ui {

class CComboBoxOfColumns;
class CComboBoxOfIntegers;

class CSubdlgCCAccumulation : public CSubdlgCC {
 public:
  static constexpr int kTemplateID = 750;
  static constexpr int kSourceComboID = 2644;
  static constexpr int kPeriodComboID = 2554;
  static constexpr int kWeekStartLabelID = 3444;
  static constexpr int kWeekStartComboID = 3442;
  static constexpr int kScaleFactorID = 6458;

  CSubdlgCCAccumulation(aeolyx_engine_lib::CDataFrame* pDataFrame,
                        const aeolyx_engine_lib::CCalculatedColumnDefinition* pEditedDefinition,
                        ICallbackSubdlgCC* pHost, QWidget* pParent);

  int GetTemplateID() const override { return kTemplateID; }
  // The pointer is valid only as long as the pane lives; a caller that needs the definition longer
  // has to copy it.
  aeolyx_engine_lib::CCalculatedColumnDefinition* GetDefinition() override { return &m_definition; }
  void UpdateControlStates() override;
  void StoreControls() override;
  void LoadControls() override;

 protected:
  void OnInitDialog() override;

 private:
  void FillPeriodList();

  // The controls are created with the pane as parent, so Qt deletes them with it.
  CComboBoxOfColumns* m_pcmbSource;
  CComboBoxOfIntegers* m_pcmbPeriod;
  QLabel* m_pWeekStartLabel;
  CComboBoxOfIntegers* m_pcmbWeekStart;
  QLineEdit* m_pScaleFactor;
  // Constructed after the base class, which is why PrepareDefinition is called from this class's
  // constructor and not from the base's.
  aeolyx_engine_lib::CCalculatedColumnDefinitionAccumulation m_definition;
};

}  // namespace ui
