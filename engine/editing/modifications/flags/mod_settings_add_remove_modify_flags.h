#pragma once
// The modification of a dataset's flag definitions (kind 100003): flags
// renamed or removed, flags added or replaced, and the special-purpose
// flag IDs; and its workbook-wide form, one copy per dataset.

#include <memory>
#include <vector>

#include "engine/editing/modifications/workbook_settings.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/modifications/mod_settings.h"

namespace aeolyx_engine_lib {

class CModSettingsAddRemoveModifyFlags final : public IModSettings {
 public:
  CModSettingsAddRemoveModifyFlags();
  CModSettingsAddRemoveModifyFlags(const CModSettingsAddRemoveModifyFlags&) = default;

  // u16 schema 11, the common part, the rename pairs (u64 count, each a u16
  // 1 and the two IDs) and the flags. The special-purpose IDs are not
  // stored: a read record has them empty.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModSettings> Clone() const override;
  bool IsEqualTo(const IModSettings& other) const override;

  SFlagModification m_modification;
};

class CWorkbookSettingsModifyFlags final : public IWorkbookSettings {
 public:
  std::int32_t GetModificationKind() const override;
  std::vector<IModSettings*> GetModSettings() override;
  void SetSessionStep(std::int32_t step) override;

  std::vector<CModSettingsAddRemoveModifyFlags> m_aSettings;
};

}  // namespace aeolyx_engine_lib
