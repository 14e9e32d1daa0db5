#pragma once
// The pane of an air-density column, which the program makes by itself:
// measured pressure and humidity or the dry-air approximation, the assumed
// humidity, and which missing inputs the standard atmosphere may stand in
// for.

#include "engine/analysis/calculated/atmosphere/calculated_column_definition_air_density.h"
#include "ui/dataset/subdlg_cc.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace ui {

class CSubdlgCCAirDensity : public CSubdlgCC {
 public:
  static constexpr int kTemplateID = 751;
  static constexpr int kMeasuredID = 6108;
  static constexpr int kDryAirID = 5796;
  static constexpr int kMeasuredRHID = 2464;
  static constexpr int kRHLabelID = 1130;
  static constexpr int kRHEditID = 1128;
  static constexpr int kSynthesizeTemperatureID = 2432;
  static constexpr int kSynthesizePressureID = 2430;
  static constexpr int kFlagSyntheticID = 1996;

  CSubdlgCCAirDensity(aeolyx_engine_lib::CDataFrame* pDataFrame,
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
  void OnSynthesisOption();

  QRadioButton* m_pMeasured;
  QRadioButton* m_pDryAir;
  QCheckBox* m_pMeasuredRH;
  QLabel* m_pRHLabel;
  QLineEdit* m_pRH;
  QCheckBox* m_pSynthesizeTemperature;
  QCheckBox* m_pSynthesizePressure;
  QCheckBox* m_pFlagSynthetic;
  aeolyx_engine_lib::CCalculatedColumnDefinitionAirDensity m_definition;
};

}  // namespace ui
