#pragma once
// The packed settings of the older modification kinds other than vertical
// extrapolation: file import and append (the files), tower-distortion
// correction, scale and offset, special adjustments and gap filling. Column
// handles are positions in the older dataset's columns; values nothing
// shows are carried as read.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/workbookfiles/legacy/legacy_mod_settings.h"
#include "engine/io/workbookfiles/legacy/legacy_values.h"

namespace LegacyFileOpen {

class SLegacyModSettingsImport final : public ILegacyModSettings {
 public:
  std::int32_t GetKindCode() const override { return 1100; }
  void Read(CLegacyArchive& ar) override;

  std::string m_sFileName;
};

class SLegacyModSettingsAppend final : public ILegacyModSettings {
 public:
  std::int32_t GetKindCode() const override { return 1117; }
  void Read(CLegacyArchive& ar) override;

  std::vector<std::string> m_asFileNames;
};

struct SLegacyTowerDistortionPair {
  std::uint8_t m_bEnabled = 0;
  std::int32_t m_nColumnA = 0;
  std::int32_t m_nColumnB = 0;
  std::int32_t m_nValue = 0;
  SLegacyFlagCountRecord m_extra;
  float m_fA = 0.0F;
  float m_fC = 0.0F;  // degrees
};

class SLegacyModSettingsCorrectTowerDistortion final : public ILegacyModSettings {
 public:
  std::int32_t GetKindCode() const override { return 2000; }
  void Read(CLegacyArchive& ar) override;

  std::int32_t m_nSetting = 0;
  std::uint8_t m_bLimitToPeriod = 0;
  SLegacyDateRange m_period;
  std::vector<SLegacyTowerDistortionPair> m_aSensorPairs;
};

struct SLegacyScaleOffset {
  float m_fScale = 1.0F;
  float m_fOffset = 0.0F;
};

class SLegacyModSettingsApplyScaleAndOffset final : public ILegacyModSettings {
 public:
  std::int32_t GetKindCode() const override { return 1105; }
  void Read(CLegacyArchive& ar) override;

  std::int32_t m_nMethod = 0;  // 0 constant, 1 by month, 2 by hour of day, 3 by direction sector
  std::uint8_t m_bLimitToPeriod = 0;
  SLegacyDateRange m_period;
  std::vector<std::int32_t> m_anColumns;
  SLegacyScaleOffset m_constant;
  std::vector<SLegacyScaleOffset> m_aByMonth;  // January first
  std::vector<SLegacyScaleOffset> m_aByHour;   // hour 0 first
  std::vector<SLegacyScaleOffset> m_aBySector;
};

struct SLegacySpecialAdjustmentItem {
  std::int32_t m_nColumn = 0;
  std::int32_t m_nValue = 0;
  SLegacyDateRange m_period;
};

class SLegacyModSettingsSpecialAdjustments final : public ILegacyModSettings {
 public:
  std::int32_t GetKindCode() const override { return 1124; }
  void Read(CLegacyArchive& ar) override;

  std::int32_t m_nAdjustment = 0;  // 0 "NRG #40 TI adjustment", 1 "RM Young adjustment"
  std::vector<SLegacySpecialAdjustmentItem> m_aItems;
};

struct SLegacyReconstructionLink {
  std::int32_t m_nValue1 = 0;
  std::int32_t m_nValue2 = 0;
  std::vector<float> m_afValues;
};

struct SLegacyReconstructionDataset {
  std::string m_sPath;
  std::string m_sName;  // shown in the history
  std::vector<std::int32_t> m_anColumns;
  std::vector<SLegacyReconstructionLink> m_aLinks;
};

// Gap filling.
class SLegacyModSettingsReconstruction final : public ILegacyModSettings {
 public:
  std::int32_t GetKindCode() const override { return 1102; }
  void Read(CLegacyArchive& ar) override;

  std::int32_t m_nOnsiteDataset = 0;  // among m_aDatasets
  std::int32_t m_nAlgorithm = 0;      // -1 within the dataset, else the MCP algorithm across datasets
  std::int32_t m_nSectors = 0;
  float m_fCutoffSpeed = 0.0F;
  std::uint8_t m_bApplyCutoff = 0;
  float m_fMinimumR2 = 0.0F;
  std::uint8_t m_bSwitch = 0;
  std::uint8_t m_bReplaceExcluded = 0;
  std::uint8_t m_bFlagSynthesized = 0;
  std::string m_sFlagOtherDatasets;
  std::string m_sFlagSameHeight;
  std::string m_sFlagOtherHeights;
  std::string m_sFlagMarkov;
  std::int32_t m_nShearProfile = 0;  // not 0: power law; 0: logarithmic law
  std::uint8_t m_bLimitToPeriod = 0;
  SLegacyDateRange m_period;
  std::int32_t m_nUseMarkov = 0;
  std::vector<SLegacyReconstructionDataset> m_aDatasets;
};

}  // namespace LegacyFileOpen
