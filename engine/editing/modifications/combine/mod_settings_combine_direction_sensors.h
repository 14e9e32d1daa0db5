#pragma once
// Combining wind vanes (modification kind 100008): one calculated
// direction column that takes at each step the first listed vane with
// data, and a standard-deviation column alike when at least two vanes
// have one; the vanes optionally hidden afterwards. Kept in revisions
// only.

#include <memory>
#include <string>
#include <vector>

#include "engine/model/modifications/mod_settings.h"

namespace aeolyx_engine_lib {

class CDataFrame;

class CModSettingsCombineDirectionSensors final : public IModSettings {
 public:
  CModSettingsCombineDirectionSensors();
  CModSettingsCombineDirectionSensors(const CModSettingsCombineDirectionSensors&) = default;
  CModSettingsCombineDirectionSensors& operator=(const CModSettingsCombineDirectionSensors&) = default;
  ~CModSettingsCombineDirectionSensors() override;

  // Schema 11: the common part, the hide switch (u8), the column IDs and
  // the new column's name; a schema-10 record holds the switch only.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModSettings> Clone() const override;
  bool IsEqualTo(const IModSettings& other) const override;

  // Every visible mean direction of the frame in its order, hidden after
  // combining, under the default name.
  void SetDefaultsFromDataFrame(const CDataFrame& frame);
  // "Dir cmb" without columns; otherwise "Dir <height> cmb" at the first
  // listed column's height (0 when it is missing), made unique in the
  // frame.
  std::string GetDefaultColumnName(const CDataFrame& frame) const;

  bool m_bHideOriginalColumns = true;
  std::vector<std::string> m_asColumnIDs;  // in priority order
  std::string m_sNewColumnName;            // the SD column adds " SD"
};

}  // namespace aeolyx_engine_lib
