#pragma once
// The solar kinds: equation of time, declination, azimuth, altitude and
// zenith angle of the sun, daylight, clear-sky irradiance and the
// extraterrestrial irradiance on a normal and on a horizontal surface, for
// the centre of each step at the frame's site. No input columns; every
// step gets a value, except that the kinds which need the site have none
// (missing) for a site not known.

#include <cstdint>

#include "engine/model/calculated/calculated_column_definition.h"

namespace aeolyx_engine_lib {

class CCalculatedColumnDefinitionSolarVariables final : public CCalculatedColumnDefinition {
 public:
  // The equation of time (kind 3000), as a record is read into.
  CCalculatedColumnDefinitionSolarVariables();
  // Kinds 3000 to 3008; another kind is a program error
  // (std::runtime_error).
  explicit CCalculatedColumnDefinitionSolarVariables(std::int32_t typeCode);

  // Degrees for the angles, W/m² for the irradiances, none otherwise.
  bool GetOutputUnits(const CDataFrame& frame, SUnits& units) const override;
  // A kind that needs the site fails, status 37, for a site not known.
  bool CheckInputs(const CDataFrame& frame, std::int32_t& status) const override;
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) override;
  void InitialiseForDataFrame(const CDataFrame& frame) override;

  // The kind's value at one step of the frame; missing where it needs a
  // site that is not known.
  float CalculateSolarVariable(const CDataFrame& frame, std::int64_t step) const;

  // u16 version 0 ("CCalculatedColumnDefinitionSolarVariables"), the base
  // part.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
};

// Enters the solar kinds in the calculated-column registry.
void RegisterSolarDefinition();

}  // namespace aeolyx_engine_lib
