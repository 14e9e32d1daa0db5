#pragma once
// The pane of the moving average: trailing or central, of which column,
// over how many time steps (with the window's duration beside it) and with
// which minimum data recovery.

#include <cstdint>
#include <string>

#include "engine/analysis/calculated/time/calculated_column_definition_time_series.h"
#include "ui/dataset/subdlg_cc.h"

class QLabel;
class QLineEdit;

namespace ui {

class CComboBoxOfColumns;
class CCommonComboBox;

// "(90min)" for nine steps of ten minutes: the step rounded to whole
// minutes, times the window, in the preferences' short duration words.
std::string DescribeWindowDuration(std::int64_t timeStepMicroseconds, std::int32_t windowSize);

class CSubdlgCCMovingAverage : public CSubdlgCC {
 public:
  static constexpr int kTemplateID = 761;
  static constexpr int kModeComboID = 3040;
  static constexpr int kSourceComboID = 2644;
  static constexpr int kWindowEditID = 7042;
  static constexpr int kDurationID = 4126;
  static constexpr int kRecoveryEditID = 5490;

  CSubdlgCCMovingAverage(aeolyx_engine_lib::CDataFrame* pDataFrame,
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
  void FillLists();

  CCommonComboBox* m_pcmbMode;
  CComboBoxOfColumns* m_pcmbSource;
  QLineEdit* m_pWindow;
  QLabel* m_pDuration;
  QLineEdit* m_pRecovery;
  aeolyx_engine_lib::CCalculatedColumnDefinitionMovingAverage m_definition;
};

}  // namespace ui
