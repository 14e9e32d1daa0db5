#pragma once
// The normal turbulence model of one speed sensor: the mean and the
// standard deviation of turbulence intensity as functions of wind speed
// (a + b / V and c + d / V, read from the per-bin figures inside the
// fitted speed range), and a table of such models for the 8,760 hours of a
// typical year, each fitted from the time steps nearest to its day and
// hour, with the lag-1 autocorrelation of the departures from the
// modelled mean.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/statistics_by_bin_simple.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/statistics/stats_basic.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CFilterCriteria;

class CVizadivaNormalTurbulenceModel {
 public:
  CVizadivaNormalTurbulenceModel() = default;
  CVizadivaNormalTurbulenceModel(const CVizadivaNormalTurbulenceModel&) = default;
  CVizadivaNormalTurbulenceModel& operator=(const CVizadivaNormalTurbulenceModel&) = default;
  virtual ~CVizadivaNormalTurbulenceModel();

  // Element i of both lists belongs to one time step; speeds in m/s. The
  // per-bin figures are always replaced; a curve whose regression fails
  // keeps its coefficients. Lists of different lengths change nothing.
  void Fit(const std::vector<float>& intensities, const std::vector<float>& speedsMPS);
  // Inside the fitted speed range, in a bin with data: the per-bin means
  // interpolated between bin centres; else the curve for a positive speed;
  // else 0. Never below 0.
  float GetMeanTI(float speedMPS) const;
  // The same for the standard deviation of TI.
  float GetTIStandardDeviation(float speedMPS) const;
  // max(minimum TI, mean + k x SD) from the mean already read at the speed.
  float GetRepresentativeTI(float meanTI, float speedMPS, float k) const;

  CVizadivaStatisticsByBinSimple m_BinStats;
  float m_fMeanIntercept = 0.055f;
  float m_fMeanSlope = 0.32f;  // m/s
  float m_fSDIntercept = 0.02f;
  float m_fSDSlope = 0.2f;  // m/s
  float m_fMinimumTI = 0.01f;  // lower limit of the representative TI

 private:
  // The per-bin figure interpolated at V when V lies in the fitted range
  // and in a bin with data; false otherwise.
  bool InterpolateBins(const std::vector<float>& figures, float speedMPS, float& value) const;
};

class CVizadivaNormalTurbulenceModelByDayAndHour : public callbacks::CCallbackTransmitter {
 public:
  static constexpr std::uint64_t kSlots = 8760;

  CVizadivaNormalTurbulenceModelByDayAndHour();
  ~CVizadivaNormalTurbulenceModelByDayAndHour() override;

  // Under the frame's own filter (its flags, all its steps).
  bool Generate(const CDataFrame& frame, const std::string& speedID, const std::string& tiID);
  // False, changing nothing, when cancellation is already asked for or a
  // column is missing; false with an empty table when it is asked for
  // while the table is filled. Steps count where both columns have a value.
  bool GenerateWithFilter(const CDataFrame& frame, const std::string& speedID, const std::string& tiID,
                          const CFilterCriteria& filter);
  // max(minimum TI, mean + k x SD) of slot day x 24 + hour (day 0 to 364);
  // -1 outside the table.
  float GetRepresentativeTI(std::uint64_t dayIndex, std::uint64_t hour, float speedMPS, float k) const;

  std::vector<CVizadivaNormalTurbulenceModel> m_aModels;  // slot (day - 1) x 24 + hour
  std::uint64_t m_iSlots = kSlots;
  CStatsBasic m_TIStats;  // of every TI value under the filter
  float m_fHeight = 0.0f;  // of the speed sensor, metres
  float m_fResidualAutocorrelation = 0.0f;
  // The sample standard deviation of the departures from the modelled
  // mean; 1 when they do not vary.
  float m_fSpreadFactor = 1.0f;
};

}  // namespace aeolyx_engine_lib
