#pragma once
// The scaling of the on-site dataset to the long-term level after a
// long-term adjustment, for speed and for temperature separately: one
// factor or one per calendar month, each taken from the adjustment (plain
// means or means of monthly means) or typed in. The adjustment keeps the
// choice in its settings; the scale dialog edits a working copy bound to
// the adjustment's before-and-after figures, which supply the factors.

#include <cstddef>

#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "engine/foundation/archives/archive_fwd.h"
#include "engine/foundation/archives/xml_class.h"
#include "engine/vocabulary/settings/modification_enums.h"

namespace aeolyx_engine_lib {

class CVizadivaMCPDatasetBeforeAfter;

class CColumnTypeScaleSettings {
 public:
  CColumnTypeScaleSettings() = default;
  CColumnTypeScaleSettings(const CColumnTypeScaleSettings&) = default;
  CColumnTypeScaleSettings& operator=(const CColumnTypeScaleSettings&) = default;
  virtual ~CColumnTypeScaleSettings();

  // The by-month table holds one pair for each month.
  bool HasTwelveMonthlyPairs() const;

  // "scale", "scale_mode", the source the mode uses, and the factors
  // ("scale_and_offset_settings") when either source is typed in. Reading
  // needs "scale", "scale_mode" and the mode's source (the archive's parse
  // error without them); a name outside its table is refused with
  // "ERROR_SETTINGS_UNKNOWN_NAME" and the settings stay as they were.
  void save(cereal::XMLOutputArchive& ar) const;
  void load(cereal::XMLInputArchive& ar);
  void save(cereal::JSONOutputArchive& ar) const;
  void load(cereal::JSONInputArchive& ar);

  bool m_bScale = true;
  EScaleMode m_eScaleMode = EScaleMode::OVERALL;
  EOverallScaleFactorSource m_eOverallSource = EOverallScaleFactorSource::FROM_MOMMS;
  EMonthlyScaleFactorsSource m_eMonthlySource = EMonthlyScaleFactorsSource::FROM_MEANS;
  CModSettingsApplyScaleAndOffset m_scaleAndOffset;
};

struct SDatasetScaleSettingsBase : public cereal::IAeolyxTextArchiveClass {
  SDatasetScaleSettingsBase() = default;
  SDatasetScaleSettingsBase(const SDatasetScaleSettingsBase&) = default;
  SDatasetScaleSettingsBase& operator=(const SDatasetScaleSettingsBase&) = default;
  ~SDatasetScaleSettingsBase() override;

  const char* GetElementName() const override { return "dataset_scale_settings"; }
  // "spd_settings", then "tmp_settings".
  void save(cereal::XMLOutputArchive& ar) const;
  void save(cereal::JSONOutputArchive& ar) const;

  CColumnTypeScaleSettings m_speed;
  CColumnTypeScaleSettings m_temperature;
};

class CDatasetScaleSettings : public SDatasetScaleSettingsBase {
 public:
  // Not owned; null gives factors of 1.
  explicit CDatasetScaleSettings(const CVizadivaMCPDatasetBeforeAfter* statistics) : m_pStatistics(statistics) {}
  ~CDatasetScaleSettings() override;

  // Typed-in factors stay; any other source takes the factor of the
  // adjustment (from the means, or from the means of monthly means as the
  // user prefers them) with no offset.
  void SetSpeedOverallSource(EOverallScaleFactorSource source);
  void SetTemperatureOverallSource(EOverallScaleFactorSource source);
  // Typed-in factors stay; otherwise month by month the extended mean
  // over the original one, 1 for a month without values on either side
  // or an original mean not above 0.
  void SetSpeedMonthlySource(EMonthlyScaleFactorsSource source);
  void SetTemperatureMonthlySource(EMonthlyScaleFactorsSource source);

  const CVizadivaMCPDatasetBeforeAfter* m_pStatistics;

 private:
  void SetOverallSource(CColumnTypeScaleSettings& settings, std::int32_t type, EOverallScaleFactorSource source);
  void SetMonthlySource(CColumnTypeScaleSettings& settings, std::int32_t type, EMonthlyScaleFactorsSource source);
};

}  // namespace aeolyx_engine_lib
