/*
 * Stores one dataset's replacement shear model as a modification, and gathers several such
 * modifications into one workbook-wide edit. The binary record is written and read in one order:
 * schema, common part, model. The workbook list owns its entries by value and lends out pointers
 * to them.
 */
#include "engine/editing/modifications/values/mod_settings_shear_model.h"

#include <cereal/archives/binary.hpp>
#include <typeinfo>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kShearModelSettingsSchema = 0;

}  // namespace

CModSettingsShearModel::CModSettingsShearModel() : IModSettings(MOD_KIND_SHEAR_MODEL) {}

CModSettingsShearModel::~CModSettingsShearModel() = default;

void CModSettingsShearModel::save(cereal::BinaryOutputArchive& ar) const {
  ar(kShearModelSettingsSchema);
  SaveCommon(ar);
  m_shearModel.save(ar);
}

void CModSettingsShearModel::load(cereal::BinaryInputArchive& ar) {
  // Checked, unlike the older readers: a newer record would be misread.
  utilities::LoadArchiveSchema(ar, kShearModelSettingsSchema, "CModSettingsShearModel");
  serialize(ar);
  m_shearModel.load(ar);
}

std::unique_ptr<IModSettings> CModSettingsShearModel::Clone() const {
  return std::make_unique<CModSettingsShearModel>(*this);
}

bool CModSettingsShearModel::IsEqualTo(const IModSettings& other) const {
  // The type test comes first because the cast below is valid only once both objects are known to
  // have the same type.
  return typeid(other) == typeid(*this) && IModSettings::operator==(other) &&
         m_shearModel == static_cast<const CModSettingsShearModel&>(other).m_shearModel;
}

std::int32_t CWorkbookSettingsShearModel::GetModificationKind() const {
  // An empty list has no entry to ask, so it reports kind 0.
  return m_aSettings.empty() ? 0 : m_aSettings.front().GetKind();
}

std::vector<IModSettings*> CWorkbookSettingsShearModel::GetModSettings() {
  std::vector<IModSettings*> settings;
  settings.reserve(m_aSettings.size());
  for (CModSettingsShearModel& element : m_aSettings) {
    // The pointers lead into m_aSettings itself, so edits through them change the list, and adding
    // a dataset afterwards may reallocate the vector and leave them dangling.
    settings.push_back(&element);
  }
  return settings;
}

void CWorkbookSettingsShearModel::SetSessionStep(std::int32_t step) {
  for (CModSettingsShearModel& element : m_aSettings) {
    element.m_iSessionStep = step;
  }
}

void CWorkbookSettingsShearModel::AddDatasetShearModel(const std::string& datasetID, const CShearModel& model) {
  // Nothing looks for an existing entry, so adding the same dataset twice gives two entries, in
  // call order.
  CModSettingsShearModel& settings = m_aSettings.emplace_back();
  settings.m_idDataset = datasetID;
  settings.m_shearModel = model;
  settings.m_iSessionStep = kSessionStepClose;
}

}  // namespace aeolyx_engine_lib
