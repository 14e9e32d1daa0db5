#pragma once
// The channels of an EPE met-mast file: which exported columns it carries,
// in which order, under which Portuguese description and with which bit of
// the interval error code. The texts are UTF-8 here; the writer turns the
// header into ISO-8859-1.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/settings/export_enums.h"

namespace aeolyx_engine_lib {

class CWorkbook;

// The AMA layouts (the original and the revised one); every other value
// writes the certification layout.
bool IsAMAFamily(EEPEFormat format);

// Numbers of EPE files: fixed notation with a decimal comma, zero-filled
// on the left to the width after the sign (950 hPa with width 4 reads
// "0950"). Our own formatting, so no installed locale is needed.
std::string FormatWithDecimalComma(double value, int width, int decimals);

// "Anemômetro " and "superior" for 0, "3" for 1, "2" for 2, else the
// number index + 1.
std::string MakeEPEAnemometerName(std::size_t index);
// "Wind Vane " and "superior" for 0, else the number index + 1.
std::string MakeEPEVaneName(std::size_t index);
// The description of a channel: the sensor name with the height (revised
// AMA layout) before the quantity; then the unit and the statistic, or in
// the certification layout of 2021 a tab and the height (80,0).
std::string MakeEPEColumnLabel(EEPEFormat format, const std::string& sensorName, const std::string& quantity,
                               const std::string& statistic, const std::string& unit, float heightInMetres);

struct SEPEChannel {
  TriKey m_key;
  std::string m_sLabel;
  std::int64_t m_iCode = 0;  // bit of the interval error code
};

class CEPEChannelArray {
 public:
  void AddColumn(const TriKey& key, std::string label, std::int64_t code);
  // Nothing is added for a key whose column is not found.
  void AddPressureColumn(const CWorkbook& workbook, const TriKey& key, EEPEFormat format);
  void AddTemperatureColumn(const CWorkbook& workbook, const TriKey& key, EEPEFormat format);
  void AddHumidityColumn(const CWorkbook& workbook, const TriKey& key, EEPEFormat format);
  // The mean, then its linked maximum, minimum and standard deviation.
  void AddSpeedColumns(const CWorkbook& workbook, const TriKey& key, const std::string& sensorName,
                       EEPEFormat format, std::int64_t code);
  // The mean, then its linked standard deviation.
  void AddDirectionColumns(const CWorkbook& workbook, const TriKey& key, const std::string& sensorName,
                           EEPEFormat format, std::int64_t code);

  const std::vector<SEPEChannel>& GetChannels() const { return m_aChannels; }

 private:
  std::vector<SEPEChannel> m_aChannels;
};

// The channels of the exported columns: the highest pressure, temperature
// and humidity, the two highest vanes and up to three anemometers (top,
// then the third- and the second-highest), and in the certification layout
// of 2021 every other pressure, temperature and humidity.
CEPEChannelArray CollectEPEChannels(const CWorkbook& workbook, const std::vector<TriKey>& keys, EEPEFormat format);

}  // namespace aeolyx_engine_lib
