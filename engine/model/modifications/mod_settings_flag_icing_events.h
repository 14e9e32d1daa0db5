#pragma once
// The settings of icing-event flagging (modification kind 100018): where
// icing is detected (temperature with relative humidity on observed data,
// or with an ice-accretion rate on reference data), the admissible gap that
// still continues ice presence, the critical accretion rate, and the flags
// set on the chosen columns during ice formation and ice presence.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/modifications/mod_settings.h"
#include "engine/vocabulary/columns/tri_key.h"

namespace aeolyx_engine_lib {

class CDataFrame;

class CModSettingsFlagIcingEvents final : public IModSettings {
 public:
  enum EDataSource : std::int32_t { OBSERVED = 0, REFERENCE = 1 };

  explicit CModSettingsFlagIcingEvents(std::int32_t dataSource = OBSERVED);
  CModSettingsFlagIcingEvents(const CModSettingsFlagIcingEvents&) = default;
  CModSettingsFlagIcingEvents& operator=(const CModSettingsFlagIcingEvents&) = default;
  ~CModSettingsFlagIcingEvents() override;

  // The frame's primary speed and temperature columns, a gap of 2 hours,
  // "Ice formation" and "Ice presence" (each else "Icing", else the
  // invalid-data flag; compared ignoring case), ice presence applied, and
  // the frame's speed and direction means to flag. The humidity and
  // accretion columns, the critical rate and the data source stay.
  void SetDefaultsFromDataFrame(const CDataFrame& frame);
  // The formation flag, then the presence flag when it is applied and
  // differs from the first (ignoring case).
  std::vector<std::string> GetFlagIDs() const;

  // The common part; integers, switches and keys exactly, floats within a
  // relative 1e-4 (NaN never equal), flag IDs ignoring case.
  bool operator==(const CModSettingsFlagIcingEvents& other) const;

  // u16 schema 0, the common part, then the members in declared order.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModSettings> Clone() const override;
  bool IsEqualTo(const IModSettings& other) const override;

  std::int32_t m_eDataSource = OBSERVED;
  TriKey m_kSpeedColumn;
  TriKey m_kTemperatureColumn;
  float m_fAdmissibleGapInHours = 2.0f;
  TriKey m_kRelativeHumidityColumn;   // observed data
  TriKey m_kIceAccretionRateColumn;   // reference data, g/hr
  float m_fCriticalIceAccretionRate = 0.0f;  // g/hr
  std::string m_idIceFormationFlag;
  std::string m_idIcePresenceFlag;
  bool m_bApplyIcePresenceFlag = false;
  std::vector<TriKey> m_akColumnsToFlag;
};

}  // namespace aeolyx_engine_lib
