#pragma once
// The settings of an older vertical extrapolation: which quantities go to
// which target heights, and per quantity where its shear parameter comes
// from and the lookup table behind it. The many values nothing shows are
// carried as they were read.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/io/workbookfiles/legacy/legacy_mod_settings.h"
#include "engine/io/workbookfiles/legacy/legacy_values.h"

namespace LegacyFileOpen {

// The older kind of a vertical extrapolation.
inline constexpr std::int32_t kLegacyVerticalExtrapolationKind = 1103;

struct SLegacyVEOption {
  // An int32 skipped, then the switch and the value; no schema.
  void Read(CLegacyArchive& ar);

  std::uint8_t m_bSwitch = 0;
  float m_fValue = 0.0F;
};

// A lookup table as stored: a header (int16, byte, int16) unless it is the
// single value of type 0, its values (raw 4 bytes) and the tables it is
// made of (by month, by hour).
struct SLegacyVELookupTable {
  std::int16_t m_iHeader1 = 0;
  std::uint8_t m_bHeader = 0;
  std::int16_t m_iHeader2 = 0;
  std::vector<std::uint32_t> m_auValues{};
  std::vector<SLegacyVELookupTable> m_aTables{};
};

struct SLegacyVEPairs {
  std::vector<std::int32_t> m_anValues;  // five
  std::vector<std::int32_t> m_anFirst;   // both cut to the shorter length
  std::vector<std::int32_t> m_anSecond;
};

struct SLegacyVESettingsForQuantity {
  // Throws "ERROR_LFO_UNKNOWN_MODSETTINGS_VERTICAL_EXTRAPOLATION_SCHEMA"
  // above schema 7.
  void Read(CLegacyArchive& ar);

  // 0: calculated in every time step when it can be, the table as backup;
  // otherwise from the table.
  std::int32_t m_nParameterSource = 0;
  std::int32_t m_nTableType = 0;  // 0 to 8
  std::int32_t m_nValue1 = 0;
  std::int32_t m_nValue2 = 0;
  std::uint8_t m_bLimitToPeriod = 0;
  SLegacyDateRange m_period;
  SLegacyVEOption m_option;
  std::int32_t m_nValue3 = 0;
  std::int32_t m_nValue4 = 0;
  std::int32_t m_nValue5 = 0;
  std::int32_t m_nValue6 = 0;
  std::int32_t m_nValue7 = 0;
  std::unique_ptr<SLegacyVEPairs> m_pPairs;
  std::uint8_t m_bSwitch1 = 0;
  std::int32_t m_nValue8 = 0;
  std::uint8_t m_bSwitch2 = 0;
  std::int32_t m_nValue9 = 0;
  std::int32_t m_nValue10 = 0;
  std::vector<std::int32_t> m_anList1;
  std::vector<std::int32_t> m_anList2;
  std::uint8_t m_bHasTable = 0;
  SLegacyVELookupTable m_table;  // read only with a table of a known type
};

class SLegacyModSettingsVerticalExtrapolation final : public ILegacyModSettings {
 public:
  std::int32_t GetKindCode() const override { return kLegacyVerticalExtrapolationKind; }
  // Above schema 2 throws a standard runtime error whose text is
  // "ERROR_LFO_UNKNOWN_MODSETTINGS_VERTICAL_EXTRAPOLATION_SCHEMA", as the
  // older reader did; the quantity records throw the program's exception.
  void Read(CLegacyArchive& ar) override;

  std::uint8_t m_bSpeed = 0;
  std::uint8_t m_bDirection = 0;
  std::uint8_t m_bTemperature = 0;
  std::uint8_t m_bFlagSynthetic = 0;
  std::int16_t m_nFlagId = 0;
  std::vector<float> m_afHeights;  // the target heights
  std::uint8_t m_bLimitToPeriod = 0;
  SLegacyDateRange m_period;
  SLegacyVEOption m_option;
  SLegacyVESettingsForQuantity m_speed;
  std::int16_t m_nSpeedValue = 0;
  SLegacyVESettingsForQuantity m_speedSD;
  std::int16_t m_nSpeedSDValue = 0;
  SLegacyVESettingsForQuantity m_direction;
  std::int16_t m_nDirectionValue = 0;
  SLegacyVESettingsForQuantity m_temperature;
  std::int16_t m_nTemperatureValue = 0;
  std::int32_t m_nShearProfile = 0;  // not 0: power law; 0: logarithmic law
};

}  // namespace LegacyFileOpen
