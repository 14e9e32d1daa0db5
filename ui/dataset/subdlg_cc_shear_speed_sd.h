#pragma once
// The pane of the speed SD shear exponent: all deviation columns of the wind speeds or chosen ones.

#include "engine/analysis/calculated/shear/calculated_column_definition_shear_speed.h"
#include "ui/dataset/subdlg_cc_shear.h"

namespace ui {

class CSubdlgCCShearSpeedSD : public CSubdlgCCShear {
 public:
  static constexpr int kTemplateID = 769;
  static constexpr int kSensorListID = 7736;

  CSubdlgCCShearSpeedSD(aeolyx_engine_lib::CDataFrame* pDataFrame,
      const aeolyx_engine_lib::CCalculatedColumnDefinition* pEditedDefinition, ICallbackSubdlgCC* pHost,
      QWidget* pParent);

  int GetTemplateID() const override { return kTemplateID; }
  aeolyx_engine_lib::CCalculatedColumnDefinition* GetDefinition() override { return &m_definition; }

 protected:
  std::int32_t GetSensorType() const override { return 3; }
  std::int32_t GetSensorSubtype() const override { return m_definition.m_nSpeedSubtype; }
  bool& UsesAllSensors() override { return m_definition.m_bUseAllColumns; }

 private:
  aeolyx_engine_lib::CCalculatedColumnDefinitionShearSpeedSD m_definition;
};

}  // namespace ui
