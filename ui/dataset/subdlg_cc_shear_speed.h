/*
 * Declares the shear speed pane, which adds two radio buttons to what CSubdlgCCShear provides. The
 * base reaches the data through the protected overrides, all answered from m_definition except the
 * fixed sensor type. StoreControls and LoadControls are overridden here because the radio buttons
 * are unknown to the base.
 */
#pragma once
// The pane of the wind shear parameter: the power-law exponent or the
// surface roughness, from all mean speed sensors or chosen ones.

#include "engine/analysis/calculated/shear/calculated_column_definition_shear_speed.h"
#include "ui/dataset/subdlg_cc_shear.h"

class QRadioButton;

namespace ui {

class CSubdlgCCShearSpeed : public CSubdlgCCShear {
 public:
  static constexpr int kTemplateID = 768;
  static constexpr int kSensorListID = 8847;
  static constexpr int kPowerLawID = 6156;
  static constexpr int kRoughnessID = 6014;

  CSubdlgCCShearSpeed(aeolyx_engine_lib::CDataFrame* pDataFrame,
                      const aeolyx_engine_lib::CCalculatedColumnDefinition* pEditedDefinition,
                      ICallbackSubdlgCC* pHost, QWidget* pParent);

  int GetTemplateID() const override { return kTemplateID; }
  aeolyx_engine_lib::CCalculatedColumnDefinition* GetDefinition() override { return &m_definition; }
  void StoreControls() override;
  void LoadControls() override;

 protected:
  void OnInitDialog() override;
  std::int32_t GetSensorType() const override { return 3; }
  std::int32_t GetSensorSubtype() const override { return m_definition.m_nSpeedSubtype; }
  // Hands out a reference, so writing through it changes m_definition itself; a copy would lose
  // the choice between all sensors and chosen ones.
  bool& UsesAllSensors() override { return m_definition.m_bUseAllColumns; }

 private:
  QRadioButton* m_pPowerLaw;
  QRadioButton* m_pRoughness;
  aeolyx_engine_lib::CCalculatedColumnDefinitionShearSpeed m_definition;
};

}  // namespace ui
