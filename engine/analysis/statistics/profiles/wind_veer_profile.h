#pragma once
// The wind-veer profile of one data frame: for each direction column the
// vector-mean direction over the analysed time steps (each step's wind
// vector weighted by a speed column or of unit length), and the straight
// line of direction against height through them: the veer rate in degrees
// per 100 m and the direction at height 0. The building block of the veer
// breakdowns, the veer tables and the hodograph; computed in memory, never
// saved.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/threads/callback_transmitter.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CVizadivaSettingsWindVeer;

// One height of a veer profile.
struct SVeerMeasurement {
  CDataColumn* m_pColumn = nullptr;  // the direction column, never owned
  float m_fHeight = 0.0f;            // metres; NaN when the frame's unit does not convert
  // Degrees in [0, 360): 0 without a selected step, -999999 when no mean
  // could be formed.
  float m_fDirection = 0.0f;
  std::int64_t m_iTimeSteps = 0;  // behind the mean
  std::string m_sLabel;           // without the frame's name
  std::int32_t m_iColor = 0;
};

class CVizadivaWindVeerProfileBase : public callbacks::CCallbackTransmitter {
 public:
  CVizadivaWindVeerProfileBase() = default;
  CVizadivaWindVeerProfileBase(const CVizadivaWindVeerProfileBase& other);
  CVizadivaWindVeerProfileBase& operator=(const CVizadivaWindVeerProfileBase& other);
  ~CVizadivaWindVeerProfileBase() override;

  // Keeps a copy in place of the previous one.
  void SetSettings(const CVizadivaSettingsWindVeer& settings);
  // Those of the last computation; null before one.
  const CVizadivaSettingsWindVeer* GetSettings() const { return m_pSettings.get(); }
  const std::vector<SVeerMeasurement>& GetMeasurements() const { return m_aMeasurements; }

  std::string m_sText;

 protected:
  std::vector<SVeerMeasurement> m_aMeasurements;  // in the order of the settings' columns
  std::unique_ptr<CVizadivaSettingsWindVeer> m_pSettings;
};

class CVizadivaWindVeerProfile : public CVizadivaWindVeerProfileBase {
 public:
  // Concurrent and cleared.
  CVizadivaWindVeerProfile();
  CVizadivaWindVeerProfile(const CVizadivaWindVeerProfile& other);
  CVizadivaWindVeerProfile& operator=(const CVizadivaWindVeerProfile& other);
  ~CVizadivaWindVeerProfile() override;

  // No measurements and no fit; the settings and the concurrency flag stay.
  void Clear();
  // The frame's direction columns of the settings, in their order (keys
  // that name no column of the frame skipped), each averaged over the
  // filter's steps. With a concurrency requirement every column is read
  // over the steps at which all directions and their weighting speeds hold
  // a value; without one each over its own with its speed. No measurement
  // when the dataset's frame on the filter's grid cannot be made.
  void Generate(const CDataFrame& frame, const CVizadivaSettingsWindVeer& settings);
  // Replaces the measurements, shows their heights with four significant
  // digits and fits the line to those with steps. Always true.
  bool SetMeasurements(std::vector<SVeerMeasurement> measurements);
  // The line through the measurements with steps, the directions unwrapped
  // to lie within half a turn of the first: valid for two or more distinct
  // heights, else every figure -999999.
  void FitVeerLine();

  std::vector<float> GetHeights() const;
  // 500 points of the line from height max/500 to max, directions in
  // [0, 360) except that a line crossing north is drawn from -180 to 180
  // without a jump. Both empty without a valid fit. Always true.
  bool GetFittedCurve(float maximumHeight, std::vector<float>& heights, std::vector<float>& directions) const;

  bool IsFitValid() const { return m_bFitValid; }
  float GetIntercept() const { return m_fIntercept; }  // direction at height 0, not normalised
  float GetVeerRate() const { return m_fVeerRate; }    // degrees per 100 m
  float GetRSquared() const { return m_fRSquared; }
  std::int32_t GetHeightDecimals() const { return m_iHeightDecimals; }
  bool IsConcurrent() const { return m_bConcurrent; }
  void SetConcurrent(bool concurrent) { m_bConcurrent = concurrent; }

 private:
  bool m_bFitValid = false;
  float m_fIntercept = -999999.0f;
  float m_fVeerRate = -999999.0f;
  float m_fRSquared = 0.0f;
  std::int32_t m_iHeightDecimals = 0;
  bool m_bConcurrent = true;
};

// The settings' direction columns in the frame, each with the speed column
// that weights it (null for none), in the settings' order.
struct SVeerColumns {
  std::vector<CDataColumn*> m_apDirections;
  std::vector<CDataColumn*> m_apSpeeds;
};
SVeerColumns GetVeerColumns(const CDataFrame& frame, const CVizadivaSettingsWindVeer& settings);

}  // namespace aeolyx_engine_lib
