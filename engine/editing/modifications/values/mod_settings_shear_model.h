#pragma once
// Replacing a dataset's shear model as a modification (kind 100020), so
// that the change is a revision like any other, and the workbook-wide list
// through which one edit of several datasets' models reaches each of them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/modifications/workbook_settings.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/model/workbook/shear_model.h"

namespace aeolyx_engine_lib {

class CModSettingsShearModel final : public IModSettings {
 public:
  CModSettingsShearModel();
  CModSettingsShearModel(const CModSettingsShearModel&) = default;
  CModSettingsShearModel& operator=(const CModSettingsShearModel&) = default;
  ~CModSettingsShearModel() override;

  // u16 schema 0 ("CModSettingsShearModel"), the common part, the model's
  // record. A newer schema is refused.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModSettings> Clone() const override;
  bool IsEqualTo(const IModSettings& other) const override;

  CShearModel m_shearModel;
};

class CWorkbookSettingsShearModel final : public IWorkbookSettings {
 public:
  std::int32_t GetModificationKind() const override;
  std::vector<IModSettings*> GetModSettings() override;
  void SetSessionStep(std::int32_t step) override;

  // Appends the dataset's settings with a copy of the model, as the step
  // that closes a session.
  void AddDatasetShearModel(const std::string& datasetID, const CShearModel& model);

  std::vector<CModSettingsShearModel> m_aSettings;
};

}  // namespace aeolyx_engine_lib
