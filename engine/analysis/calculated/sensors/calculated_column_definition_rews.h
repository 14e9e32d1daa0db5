#pragma once
// The rotor-equivalent wind speed: speeds measured at several heights
// combined into one speed for the whole rotor disk of a turbine. The disk
// is cut into horizontal slices, one per measurement height, and each
// slice's share of the disk weights the speed measured in it: by default
// the cube root of the weighted mean of cubes (energy-preserving),
// otherwise the weighted mean of speeds.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/calculated/calculated_column_definition.h"

namespace aeolyx_engine_lib {

struct SRotorSlice {
  float m_fTop = 0.0f;     // metres
  float m_fBottom = 0.0f;  // metres
  float m_fArea = 0.0f;    // square metres of the rotor disk within the slice
  float m_fFraction = 0.0f;  // of the whole disk
  float m_fHeight = 0.0f;  // the measurement height the slice belongs to
};

// The slices for measurement heights given from the highest to the lowest:
// each reaches from the previous slice's bottom (the rotor top or the
// first height, whichever is higher) down to halfway to the next height (0
// for the last). Slices outside the disk are dropped; when none cuts it,
// the slice nearest the hub alone, with the whole disk.
std::vector<SRotorSlice> BuildRotorSlices(const std::vector<float>& heights, float hubHeight, float rotorDiameter);

class CCalculatedColumnDefinitionREWS final : public CCalculatedColumnDefinition {
 public:
  // Kind 1600, no inputs, hub 100 m, diameter 90 m, cube mean.
  CCalculatedColumnDefinitionREWS();

  void CopyFrom(const CCalculatedColumnDefinition& other) override;
  bool IsEqual(const CCalculatedColumnDefinition& other, bool compareBase) const override;
  // Status 25 without inputs or for one not found, 26 for an input that is
  // not a mean horizontal speed, 24 when inputs and slice heights cannot be
  // paired one to one (two inputs at one height), 27 for an input away
  // from its slice's height.
  bool CheckInputs(const CDataFrame& frame, std::int32_t& status) const override;
  // Each slice takes the speed of the input at its measurement height; a
  // step is missing unless every slice with a share of the disk is valid.
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) override;
  // Hub 100 m, diameter 90 m, cube mean, inputs filtered; the inputs and
  // the auto-generated switch stay.
  void ResetToDefaults() override;
  void InitialiseForDataFrame(const CDataFrame& frame) override;

  // A list input (role 1) per ID, after those there are.
  void AddInputColumnIDs(const std::vector<std::string>& columnIDs);
  // The mean heights of the inputs' height levels (0.5 m), in the order
  // the inputs first reach them.
  std::vector<float> GetSliceHeights(const CDataFrame& frame) const;
  std::vector<SRotorSlice> GetRotorSlices(const CDataFrame& frame) const;

  // u16 version 0 ("CCalculatedColumnDefinitionREWS"), the base part, hub
  // height (f32), diameter (f32), cube switch (32 bits).
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  float m_fHubHeight = 100.0f;
  float m_fRotorDiameter = 90.0f;
  bool m_bCubeMean = true;

 private:
  // The single column of each list input, in order; null for an input
  // that finds none or several.
  std::vector<CDataColumn*> GetSpeedInputs(const CDataFrame& frame) const;
};

void RegisterREWSDefinition();

}  // namespace aeolyx_engine_lib
