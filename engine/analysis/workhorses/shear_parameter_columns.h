#pragma once
// The power-law exponent and the surface roughness of a frame's speed
// profile at every time step, as two columns that share the frame's time
// axis without being listed among its columns (so they are never saved
// with the dataset). The frame's generated-column container keeps one pair
// per wind-shear setting in use and one per two-height combination.

#include <cstdint>
#include <vector>

#include "engine/foundation/display/colors.h"
#include "engine/model/column/data_column.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CVizadivaSettingsWindShear;

// The parameters a pair is computed for: a caller that reads one law only
// has only its column fitted.
enum class EShearParameters : std::int32_t { BOTH = 0, EXPONENT = 1, ROUGHNESS = 2 };

struct SShearParameterColumns {
  // Fixed colours, so that the two read the same in every plot.
  static constexpr std::uint32_t PowerLawExponentColour = utilities::MakeColor(124, 170, 45);
  static constexpr std::uint32_t SurfaceRoughnessColour = utilities::MakeColor(203, 99, 24);

  // Names, colours and fills both columns from the frame's columns that
  // the settings' keys name (unknown keys skipped), then binds them to the
  // frame. The heights stay as they are when no column is named. A pair
  // is built once: a second build throws std::runtime_error, as its
  // columns belong to a frame by then.
  void Build(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings);
  // The same from the given speed columns of the frame (a two-height
  // combination of the settings' columns), fitting only the parameters
  // asked for; the other column is named and bound, missing throughout.
  void Build(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings,
             const std::vector<CDataColumn*>& speeds, EShearParameters parameters = EShearParameters::BOTH);
  // Whether the pair was fitted for what a caller asking for these reads.
  bool Holds(EShearParameters parameters) const {
    return m_eParameters == EShearParameters::BOTH || m_eParameters == parameters;
  }

  float m_fHighestHeightInMetres = 0.0f;  // of the speed columns used
  float m_fLowestHeightInMetres = 0.0f;
  CDataColumn m_columnPowerLawExponent;  // "Power Law Exponent", unitless
  CDataColumn m_columnSurfaceRoughness;  // "Surface Roughness", metres
  EShearParameters m_eParameters = EShearParameters::BOTH;
};

}  // namespace aeolyx_engine_lib
