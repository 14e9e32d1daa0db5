#pragma once
// Two anemometers on booms that point in different directions, merged by
// taking at each step the one whose boom stands closest to the optimal
// angle from the wind (45 degrees by default, 90 for lattice towers). The
// boom orientations come from each sensor's calibration history, so a boom
// turned during the campaign is followed step by step.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/calculated/calculated_column_definition.h"

namespace aeolyx_engine_lib {

class CCalculatedColumnDefinitionCombineByBoomOrientation final : public CCalculatedColumnDefinition {
 public:
  struct SBoomSector {
    float m_fStart = 0.0f;
    float m_fEnd = 0.0f;  // 0 for the last sector: 360 degrees
    std::int32_t m_iSensor = 0;  // 0 first, 1 second
  };

  // Kind 400, no inputs, optimal offset 45 degrees.
  CCalculatedColumnDefinitionCombineByBoomOrientation();

  void CopyFrom(const CCalculatedColumnDefinition& other) override;
  bool IsEqual(const CCalculatedColumnDefinition& other, bool compareBase) const override;
  bool GetDefaultName(const CDataFrame& frame, std::string& name) const override;
  // Mean horizontal wind speed.
  bool GetOutputType(const CDataFrame& frame, std::int32_t& type, std::int32_t& subtype) const override;
  bool GetOutputUnits(const CDataFrame& frame, SUnits& units) const override;
  bool GetOutputHeight(const CDataFrame& frame, float& height) const override;
  // Status 5 for an input not found, 32 for a direction input that is not
  // a mean direction, 2 for an optimal offset that is no number.
  bool CheckInputs(const CDataFrame& frame, std::int32_t& status) const override;
  // Where both sensors are usable and a boom orientation is unknown (a
  // sensor without calibration history, such as a column read from a
  // plain text file), the first sensor's value is taken.
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) override;
  // The base's reset; the offset stays.
  void ResetToDefaults() override;
  // Offset 45; the first two mean speeds (highest first), else the first
  // two columns (one column serves as both). The direction is not set.
  void InitialiseForDataFrame(const CDataFrame& frame) override;

  // The first and second sensor inputs, by column ID alone.
  void SetSensorColumnIDs(const std::string& firstColumnID, const std::string& secondColumnID);
  // Whether the first boom stands closer to the optimal angle from the
  // wind direction than the second; ties go to the first.
  bool IsFirstBoomPreferred(float direction, float firstBoom, float secondBoom) const;
  // The direction ranges in which each sensor is preferred, scanned in
  // steps of 0.25 degrees.
  std::vector<SBoomSector> GetPreferredBoomSectors(float firstBoom, float secondBoom) const;

  // u16 version 0 ("CCalculatedColumnDefinitionCombineByBoomOrientation"),
  // the base part, the offset (f32).
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  float m_fOptimalBoomOffset = 45.0f;  // degrees between boom and wind
};

void RegisterBoomOrientationDefinition();

}  // namespace aeolyx_engine_lib
