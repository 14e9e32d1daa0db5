#pragma once
// The points of a hodograph: for every direction sensor of a veer profile
// its height, its vector-mean direction and the scalar mean speed of its
// speed sensor in the shear profile, with the time steps behind each mean
// and the sensor's colour. The hodograph plot draws them and its table
// lists them.

#include <cstdint>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {

class CDataFrame;
class CVizadivaWindShearProfile;
class CVizadivaWindVeerProfile;

class CVizadivaHodographData {
 public:
  class CHodographDataPoint {
   public:
    CHodographDataPoint() = default;
    CHodographDataPoint(const CHodographDataPoint&) = default;
    CHodographDataPoint& operator=(const CHodographDataPoint&) = default;
    virtual ~CHodographDataPoint();

    float m_fScalarMeanSpeed = 0.0f;
    std::uint64_t m_nSpeedTimeSteps = 0;
    float m_fVectorMeanDirection = 0.0f;  // degrees
    std::uint64_t m_nDirectionTimeSteps = 0;
    float m_fHeight = 0.0f;  // of the direction sensor, metres
    std::int32_t m_iColor = 0;
  };

  virtual ~CVizadivaHodographData();

  // One point per direction sensor of the veer profile whose speed sensor
  // (its associated one, else the frame's primary speed column) is in the
  // shear profile, both with steps; in the veer profile's order. The
  // description of the veer profile's filter. Always true.
  bool Generate(const CDataFrame& frame, const CVizadivaWindShearProfile& shear, const CVizadivaWindVeerProfile& veer);

  std::vector<CHodographDataPoint> m_aPoints;
  std::string m_sFilterDescription;
};

}  // namespace aeolyx_engine_lib
