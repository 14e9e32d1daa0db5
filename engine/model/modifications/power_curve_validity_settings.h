#pragma once
// The settings of power-curve validity flagging (modification kind 100019):
// the hub-height speed column, the width of its speed bins, and for each of
// six variables (temperature, air density, turbulence, shear, veer, inflow
// angle) whether it is considered, where its values come from, its valid
// ranges (one for all bins or one per bin) and the flag set on the speed
// column where it is out of range.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/model/modifications/mod_settings.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;

// Valid only when the maximum is above the minimum.
struct SFloatRange {
  float m_fMinimum = 0.0f;
  float m_fMaximum = 0.0f;

  bool IsErroneous() const { return !(m_fMaximum > m_fMinimum); }
};

class CModSettingsFlagPowerCurveValidity final : public IModSettings {
 public:
  enum EVariable : std::int32_t { TEMPERATURE = 0, AIR_DENSITY = 1, TURBULENCE = 2, SHEAR = 3, VEER = 4, INFLOW_ANGLE = 5 };
  enum ESetting : std::int32_t { DO_NOT_CONSIDER = 0, ONE_RANGE = 1, RANGE_BY_SPEED_BIN = 2 };
  using STypePair = std::pair<std::int32_t, std::int32_t>;

  class CDefinition {
   public:
    CDefinition() = default;
    CDefinition(const CDefinition&) = default;
    CDefinition& operator=(const CDefinition&) = default;
    virtual ~CDefinition();

    // The ranges themselves for n of them, n copies of a single one,
    // otherwise nothing.
    std::vector<SFloatRange> GetRangesForBins(std::size_t bins) const;
    // The bin's range; for an index outside the list every distinct range
    // in first-seen order.
    std::vector<SFloatRange> GetRangesAt(std::int64_t bin) const;
    // The distinct limits of those ranges, ascending.
    std::vector<float> GetLimitValues(std::int64_t bin) const;
    // The bands outside the bin's ranges within the overall range, outward
    // from the innermost limits. False, both empty, without a range.
    bool GetOutOfRangeBands(std::int64_t bin, const SFloatRange& overall, std::vector<SFloatRange>& below,
                            std::vector<SFloatRange>& above) const;

    bool m_bUseDataColumn = true;
    std::string m_idDataColumn;
    std::vector<std::string> m_asSourceColumnIDs;
    std::vector<SFloatRange> m_aValidRanges;
  };

  class CSettingAndDefinition {
   public:
    CSettingAndDefinition() { Reset(0); }
    CSettingAndDefinition(const CSettingAndDefinition&) = default;
    CSettingAndDefinition& operator=(const CSettingAndDefinition&) = default;
    virtual ~CSettingAndDefinition();

    // Not considered, from a data column, no column, ranges or flag.
    void Reset(std::int32_t variable);
    // Cuts the ranges to n or extends them with copies of the last one;
    // false when they are n already.
    bool ResizeRanges(std::size_t n);
    bool IsConsidered() const { return m_eSetting != DO_NOT_CONSIDER; }

    std::int32_t m_eVariable = 0;
    std::int32_t m_eSetting = DO_NOT_CONSIDER;
    CDefinition m_definition;
    std::string m_idFlag;
  };

  CModSettingsFlagPowerCurveValidity();
  CModSettingsFlagPowerCurveValidity(const CModSettingsFlagPowerCurveValidity&) = default;
  CModSettingsFlagPowerCurveValidity& operator=(const CModSettingsFlagPowerCurveValidity&) = default;
  ~CModSettingsFlagPowerCurveValidity() override;

  // Width 3 m/s and entries 0 to 5 reset; other entries kept.
  void SetDefaults();
  // What the frame suggests: its highest speed mean, its first flag, its
  // primary columns of the variables, shear and veer from all speed and
  // direction means, the inflow angle from the vertical speed, and the
  // default range of each variable.
  void SetDefaultsForDataFrame(const CDataFrame& frame);
  // Bin edges in m/s from 0 to the first multiple of the width at or above
  // 25; a width below 0.1, or one that is not a number, counts as 1.
  std::vector<float> GetSpeedBins() const;
  std::size_t GetSpeedBinCount() const;
  // True, with the message, for the first reason the settings cannot be
  // applied to the frame.
  bool HasErrors(const CDataFrame& frame, std::string& message) const;
  std::vector<std::int32_t> GetConsideredVariables() const;
  std::size_t CountVariablesWithBinRanges() const;
  std::string GetFlagID(std::int32_t variable) const;
  // Distinct, ascending.
  std::vector<std::string> GetFlagIDs() const;
  std::vector<std::string> GetFlaggedColumnIDs() const { return {m_idHubHeightSpeedColumn}; }
  // Per-bin ranges follow the number of bins; true when any changed.
  bool AdjustRangeCounts();
  // (bin low edge, bin high edge, minimum, maximum) per row of the
  // variable's range grid.
  std::vector<std::vector<float>> GetValidRangeRows(std::int32_t variable) const;
  // Common part, column, width (a NaN width equals nothing) and the entries
  // with their ranges compared as floats, flags in any letter case.
  bool operator==(const CModSettingsFlagPowerCurveValidity& other) const;

  static std::string GetVariableDisplayName(std::int32_t variable);
  static std::string GetVariableName(std::int32_t variable);
  static std::string GetVariableUnits(std::int32_t variable);
  static std::vector<STypePair> GetDefinitionColumnTypes(std::int32_t variable);
  static std::vector<STypePair> GetSourceColumnTypes(std::int32_t variable);
  // The frame's columns of the pairs, in display order.
  static std::vector<CDataColumn*> GetColumnsOfTypes(const CDataFrame& frame, const std::vector<STypePair>& types);

  // u16 schema 1, the common part, the column, the width, then the entries
  // (u64 count, each key and entry). Definitions of schema 0 hold no
  // ranges.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModSettings> Clone() const override;
  bool IsEqualTo(const IModSettings& other) const override;

  std::string m_idHubHeightSpeedColumn;
  float m_fSpeedBinWidth = 3.0f;
  std::map<std::int32_t, CSettingAndDefinition> m_mapDefinitions;
};

}  // namespace aeolyx_engine_lib
