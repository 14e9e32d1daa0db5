#pragma once
// The settings of the vertical extrapolation (kind 100014): which
// quantities are synthesised at heights where no sensor stands, at which
// heights, over which span, marked with which flag, and per quantity how
// its vertical gradient is obtained (the four settings types). The revise
// dialog fills and checks a record, the dataset changer runs the synthesis
// from it and keeps it in the revision; users save it to and load it from
// XML and JSON settings files.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/modifications/extrapolation/ve_settings_types.h"
#include "engine/foundation/archives/xml_class.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/vocabulary/settings/optional_float.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {

class CDataFrame;

class CModSettingsVerticalExtrapolation final : public IModSettings,
                                                public callbacks::CCallbackTransmitter,
                                                public cereal::IAeolyxTextArchiveClass {
 public:
  static constexpr std::uint16_t kSchema = 12;

  // What bringing stored settings up to date with changed data did.
  class CInitializationReport {
   public:
    virtual ~CInitializationReport();

    // The quantities initialised again, in the order speed, speed SD,
    // direction, temperature.
    std::vector<STypeSubtypeKey> m_akReinitializedTypes;
    // The column types (3, 5, 6) whose synthesis was switched off because
    // the frame has no column of them.
    std::vector<std::int32_t> m_aeDisabledColumnTypes;
  };

  CModSettingsVerticalExtrapolation();
  CModSettingsVerticalExtrapolation(const CModSettingsVerticalExtrapolation& other);
  // Everything but the schema and the callback receiver; settings of
  // another kind are refused (IModSettings::operator=).
  CModSettingsVerticalExtrapolation& operator=(const CModSettingsVerticalExtrapolation& other);
  ~CModSettingsVerticalExtrapolation() override;

  const char* GetElementName() const override { return "vertical_extrapolation_settings"; }

  // Every quantity synthesised with its type's defaults, marked with a
  // flag yet to be chosen; no span, no override, no heights.
  void ResetToDefaults();
  // The frame's dataset, a new session tag, the quantities the frame has,
  // each type initialised from it, the frame's flag for synthesised data,
  // its span and displacement height (neither set), no heights.
  void InitializeFromDataFrame(CDataFrame& frame);
  // Stored settings brought up to date: quantities the frame lacks are
  // switched off, types that no longer fit it are initialised again; the
  // span, override and heights stay.
  CInitializationReport ReinitializeForDataFrame(CDataFrame& frame);
  // The flag and every calculated table go.
  void ResetDataFrameDependents();
  // Every table of every source goes, the user's too.
  void ResetAllShearParameters();
  void SetRequestedHeights(const std::vector<float>& heights);

  // True, with the reason, when the settings cannot be used.
  bool Validate(const CDataFrame& frame, std::string& message) const;
  // True, with the reason, when the frame lacks the data to synthesise
  // from or a requested height repeats a sensor's.
  bool CheckDataAvailability(CDataFrame& frame, std::string& message) const;

  // Every member but the schema; the two spans compared also when not set.
  bool operator==(const CModSettingsVerticalExtrapolation& other) const;

  // Binary (workbook file, revisions): u16 schema 12, the common part, the
  // switches, flag and heights, the span and override (from 12), the four
  // types, each after its u16 schema (from 11; older records keep the
  // types' older layout). A newer schema is refused.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModSettings> Clone() const override;
  bool IsEqualTo(const IModSettings& other) const override;

  // Settings files (mod_settings_vertical_extrapolation_text.cpp); only the
  // types of synthesised quantities are written and read.
  void save(cereal::XMLOutputArchive& ar) const;
  void load(cereal::XMLInputArchive& ar);
  void save(cereal::JSONOutputArchive& ar) const;
  void load(cereal::JSONInputArchive& ar);

  std::uint16_t m_nVersion = kSchema;
  bool synthesize_speed_data = true;
  CVESettingsTypeSpeed speed_settings;
  CVESettingsTypeSpeedSD speedSD_settings;
  bool synthesize_direction_data = true;
  CVESettingsTypeDirection direction_settings;
  bool synthesize_temperature_data = true;
  CVESettingsTypeTemperature temperature_settings;
  bool m_bApplyFlag = true;
  std::string apply_flag;  // the flag ID
  COptionalDateRange date_range;
  COptionalFloat displacement_height_override;  // metres
  std::vector<float> requested_heights;         // metres

 private:
  // Speed, speed SD, direction, temperature.
  std::array<CVESettingsType*, 4> GetTypes();
  template <class TArchive>
  void SaveText(TArchive& ar) const;
  template <class TArchive>
  void LoadText(TArchive& ar);
};

}  // namespace aeolyx_engine_lib
