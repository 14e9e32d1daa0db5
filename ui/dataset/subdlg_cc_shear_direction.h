/*
 * Binds the shared sensor pane to direction columns and to a veer definition owned by value, so
 * the definition lives exactly as long as the pane.
 */
#pragma once
// The pane of the wind veer rate: all mean direction sensors or chosen ones.

#include "engine/analysis/calculated/shear/calculated_column_definition_shear_profiles.h"
#include "ui/dataset/subdlg_cc_shear.h"

namespace ui {

class CSubdlgCCShearDirection : public CSubdlgCCShear {
 public:
  static constexpr int kTemplateID = 767;
  static constexpr int kSensorListID = 3828;

  CSubdlgCCShearDirection(aeolyx_engine_lib::CDataFrame* pDataFrame,
      const aeolyx_engine_lib::CCalculatedColumnDefinition* pEditedDefinition, ICallbackSubdlgCC* pHost,
      QWidget* pParent);

  int GetTemplateID() const override { return kTemplateID; }
  aeolyx_engine_lib::CCalculatedColumnDefinition* GetDefinition() override { return &m_definition; }

 protected:
  std::int32_t GetSensorType() const override { return 5; }
  std::int32_t GetSensorSubtype() const override { return 1; }
  // Returned by reference because the shared pane assigns through it: its StoreControls writes the
  // all-sensors choice straight into this definition.
  bool& UsesAllSensors() override { return m_definition.m_bUseAllColumns; }

 private:
  aeolyx_engine_lib::CCalculatedColumnDefinitionShearDirection m_definition;
};

}  // namespace ui
