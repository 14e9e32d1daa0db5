#pragma once
// The wind-veer profile broken down by bin of a chosen column, by hour of
// the day, by month of the year, by month and hour, and by direction
// sector: one profile per division from a copy of the settings narrowed to
// it, then the overall profile. Divisions that the record's values decide
// (bins, sectors) are split from the steps in one pass and handed to the
// profiles as segment chains. The units throw nothing of their own and do
// not stop on a cancel request. Copies carry the profiles, not the
// receiver.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/analysis/statistics/profiles/wind_veer_profile.h"
#include "engine/foundation/threads/callback_transmitter.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CVizadivaSettingsWindVeer;

class CVizadivaWindVeerProfileByBin : public callbacks::CCallbackTransmitter {
 public:
  CVizadivaWindVeerProfileByBin() = default;
  CVizadivaWindVeerProfileByBin(const CVizadivaWindVeerProfileByBin& other);
  CVizadivaWindVeerProfileByBin& operator=(const CVizadivaWindVeerProfileByBin& other);
  ~CVizadivaWindVeerProfileByBin() override;

  // 20 to 50 bins over the bin column's range under the filter (a mean
  // direction's bins wrap at north). False, changing nothing, without a
  // workbook or bin column; false with the texts, edges and list already
  // updated when no bin results.
  bool Generate(const CDataFrame& frame, const CVizadivaSettingsWindVeer& settings);

  std::vector<CVizadivaWindVeerProfile> m_aBinProfiles;
  CVizadivaWindVeerProfile m_Profile;
  std::vector<float> m_afBinEdges;  // bin i is [edge i, edge i + 1)
  std::string m_sBinColumnLabel;
  std::string m_sBinColumnUnits;  // empty for a bin column of another frame
};

class CVizadivaWindVeerProfileByHour : public callbacks::CCallbackTransmitter {
 public:
  static constexpr std::size_t kHours = 24;

  CVizadivaWindVeerProfileByHour();
  CVizadivaWindVeerProfileByHour(const CVizadivaWindVeerProfileByHour& other);
  CVizadivaWindVeerProfileByHour& operator=(const CVizadivaWindVeerProfileByHour& other);
  ~CVizadivaWindVeerProfileByHour() override;

  void Generate(const CDataFrame& frame, const CVizadivaSettingsWindVeer& settings);
  // Per hour the veer rate of its profile when the fit is valid, else the
  // default.
  std::vector<float> GetVeerRatesByHour(float defaultValue) const;

  std::vector<CVizadivaWindVeerProfile> m_aHourProfiles;  // hour h at h
  CVizadivaWindVeerProfile m_Profile;
};

class CVizadivaWindVeerProfileByMonth : public callbacks::CCallbackTransmitter {
 public:
  static constexpr std::size_t kMonths = 12;

  CVizadivaWindVeerProfileByMonth();
  CVizadivaWindVeerProfileByMonth(const CVizadivaWindVeerProfileByMonth& other);
  CVizadivaWindVeerProfileByMonth& operator=(const CVizadivaWindVeerProfileByMonth& other);
  ~CVizadivaWindVeerProfileByMonth() override;

  // The filter's own month choice gives way to the months, also for the
  // overall profile.
  void Generate(const CDataFrame& frame, const CVizadivaSettingsWindVeer& settings);
  // Per month, January first, the veer rate when the fit is valid, else the
  // default.
  std::vector<float> GetVeerRatesByMonth(float defaultValue) const;

  std::vector<CVizadivaWindVeerProfile> m_aMonthProfiles;  // month m at m - 1
  CVizadivaWindVeerProfile m_Profile;
};

class CVizadivaWindVeerProfileByMonthAndHour : public callbacks::CCallbackTransmitter {
 public:
  CVizadivaWindVeerProfileByMonthAndHour();
  CVizadivaWindVeerProfileByMonthAndHour(const CVizadivaWindVeerProfileByMonthAndHour& other);
  CVizadivaWindVeerProfileByMonthAndHour& operator=(const CVizadivaWindVeerProfileByMonthAndHour& other);
  ~CVizadivaWindVeerProfileByMonthAndHour() override;

  // The hourly breakdown of every month, then the monthly and hourly
  // breakdowns and the overall profile, all without the filter's own month
  // choice.
  void Generate(const CDataFrame& frame, const CVizadivaSettingsWindVeer& settings);

  std::vector<CVizadivaWindVeerProfileByHour> m_aMonths;  // month m at m - 1
  CVizadivaWindVeerProfileByMonth m_ByMonth;
  CVizadivaWindVeerProfileByHour m_ByHour;
  CVizadivaWindVeerProfile m_Profile;
};

class CVizadivaWindVeerProfileBySector : public callbacks::CCallbackTransmitter {
 public:
  CVizadivaWindVeerProfileBySector() = default;
  CVizadivaWindVeerProfileBySector(const CVizadivaWindVeerProfileBySector& other);
  CVizadivaWindVeerProfileBySector& operator=(const CVizadivaWindVeerProfileBySector& other);
  ~CVizadivaWindVeerProfileBySector() override;

  // m_iSectors sector profiles of the direction column m_kWDColumn (sector
  // 0 centred on north), the filter's own sector criteria left out, and the
  // overall profile. False, with the sector list resized and no profile
  // computed, only when the direction column belongs to another dataset and
  // the frame has no workbook to find it in; sectors without a split (a
  // count outside 1 to 360, a column that is not there) stay cleared.
  bool Generate(const CDataFrame& frame, const CVizadivaSettingsWindVeer& settings);

  std::vector<CVizadivaWindVeerProfile> m_aSectorProfiles;  // sector 0 first
  CVizadivaWindVeerProfile m_Profile;
};

}  // namespace aeolyx_engine_lib
