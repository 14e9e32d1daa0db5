#pragma once
// The answer of a change of a frame's flag definitions: the flags added,
// changed (before and after a rename or a replacement) and removed, and the
// special-purpose flag IDs that changed, each as (old ID, new ID).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/model/modifications/mod_settings.h"
#include "engine/vocabulary/flags/flag.h"

namespace aeolyx_engine_lib {

// A list of flags in their binary form: u64 count (checked against the
// bytes left), then each flag.
void SaveFlagList(cereal::BinaryOutputArchive& ar, const std::vector<CFlag>& flags);
std::vector<CFlag> LoadFlagList(cereal::BinaryInputArchive& ar);

class CModResultsAddRemoveModifyFlags final : public IModResults {
 public:
  using SIDChange = std::pair<std::string, std::string>;

  // Cleared.
  CModResultsAddRemoveModifyFlags();
  CModResultsAddRemoveModifyFlags(const CModResultsAddRemoveModifyFlags&) = default;
  CModResultsAddRemoveModifyFlags& operator=(const CModResultsAddRemoveModifyFlags&) = default;

  // A flag was added, changed or removed, or a special-purpose ID changed
  // other than in letter case.
  bool HasEffect() const override;
  // u16 schema 0, the results header, the added flags (u64 count, each
  // flag), the changed pairs (u64 count, each before and after), the
  // removed flags, then the old and new tower-shading, invalid-data and
  // synthesized-data IDs. Counts are checked against the bytes left.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModResults> Clone() const override;

  // Empty lists and empty ID texts.
  void Clear();
  void AddModifiedFlag(const CFlag& before, const CFlag& after);

  std::vector<CFlag> m_aAddedFlags;
  std::vector<std::pair<CFlag, CFlag>> m_aModifiedFlags;
  std::vector<CFlag> m_aRemovedFlags;
  SIDChange m_TowerShadingIDChange;
  SIDChange m_InvalidDataIDChange;
  SIDChange m_SynthesizedDataIDChange;
};

}  // namespace aeolyx_engine_lib
