/*
 * Chooses the columns of an EPE export and gives each a label and a numeric code.
 * CollectEPEChannels sorts the requested mean columns by measurement type and height, then appends
 * channels to a CEPEChannelArray in a fixed sequence. Speeds and directions bring their linked
 * statistics with them, while pressure, temperature and humidity give one channel per column. The
 * order of the Add calls is the order of the channels, so moving a call changes the result.
 */
#include "engine/io/export/epe_channels.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "engine/model/column/data_column.h"
#include "engine/model/display/column_display_settings.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr char kIntervalMean[] = "média do intervalo";
constexpr char kIntervalMaximum[] = "máximo do intervalo";
constexpr char kIntervalMinimum[] = "mínimo do intervalo";
constexpr char kIntervalDeviation[] = "desvio padrão do intervalo";
constexpr char kSpeedQuantity[] = "velocidade do vento";
constexpr char kDirectionQuantity[] = "direção de vento";

struct SSensorTexts {
  const char* m_sQuantity;
  const char* m_sUnit;
};

// The buffer holds the 20 digits of the largest 64-bit number and the closing null.
std::string NumberText(std::size_t number) {
  char text[24];
  std::snprintf(text, sizeof(text), "%zu", number);
  return text;
}

// The highest first within each dataset, datasets in the workbook's order.
std::vector<TriKey> SortedKeys(const CWorkbook& workbook, const std::vector<TriKey>& keys) {
  // Keys without a column in the workbook drop out here, so the result can be shorter than the
  // input, even empty.
  std::vector<CDataColumn*> columns;
  for (const TriKey& key : keys) {
    if (CDataColumn* column = workbook.GetDataColumn(key)) {
      columns.push_back(column);
    }
  }
  SortColumnsByDatasetAndHeight(columns);
  std::vector<TriKey> sorted;
  for (const CDataColumn* column : columns) {
    sorted.push_back(column->GetTriKey());
  }
  return sorted;
}

}  // namespace

// Masking out the bit of value 2 leaves zero for exactly two format values, 0 and 2. A value of 1
// or 3 keeps its lowest bit and gives false.
bool IsAMAFamily(EEPEFormat format) { return (static_cast<std::int32_t>(format) & ~2) == 0; }

// Zeros fill the number up to the width, between sign and digits: -3.5 with width 6 and one
// decimal gives "-003,5". A width of zero or less means no padding, a longer number is not cut,
// and negative decimals count as 0. to_chars ignores the locale, so there is always a point to
// turn into a comma.
std::string FormatWithDecimalComma(double value, int width, int decimals) {
  char digits[400];
  const auto result =
      std::to_chars(digits, digits + sizeof(digits), value, std::chars_format::fixed, std::max(decimals, 0));
  // The largest double has 309 digits before the point, so only a large number of decimals can
  // overflow the buffer; the result is then empty.
  if (result.ec != std::errc{}) {
    return {};
  }
  std::string_view number(digits, static_cast<std::size_t>(result.ptr - digits));
  std::string text;
  if (!number.empty() && number.front() == '-') {
    text += '-';
    number.remove_prefix(1);
  }
  const std::size_t length = text.size() + number.size();
  if (width > 0 && length < static_cast<std::size_t>(width)) {
    text.append(static_cast<std::size_t>(width) - length, '0');
  }
  text += number;
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

// The index counts from the highest sensor, but the names do not follow it: 0 is "superior", 1 is
// "3" and 2 is "2". From index 3 on the number is index + 1, so 3 gives "4".
std::string MakeEPEAnemometerName(std::size_t index) {
  static const char* const names[] = {"superior", "3", "2"};
  return std::string("Anemômetro ") + (index < 3 ? names[index] : NumberText(index + 1));
}

std::string MakeEPEVaneName(std::size_t index) {
  return "Wind Vane " + (index == 0 ? std::string("superior") : NumberText(index + 1));
}

// In the 2023 format, a sensor "Anemômetro superior" at 80 m gives "Anemômetro superior (80,0m),
// velocidade do vento [m/s]: média do intervalo". Other formats leave the height out of the
// brackets; the 2021 certification format ends with a tab and the height after the quantity,
// without unit or statistic. With an empty sensor name the label starts at the quantity.
std::string MakeEPEColumnLabel(EEPEFormat format, const std::string& sensorName, const std::string& quantity,
                               const std::string& statistic, const std::string& unit, float heightInMetres) {
  const std::string height = FormatWithDecimalComma(heightInMetres, 0, 1);
  std::string description = sensorName;
  if (!sensorName.empty()) {
    description += format == EEPEFormat::AMA_REVISED_2023 ? " (" + height + "m), " : std::string(", ");
  }
  description += quantity;
  if (format == EEPEFormat::CERTIFICATION_2021) {
    return description + "\t" + height;
  }
  return description + " [" + unit + "]: " + statistic;
}

void CEPEChannelArray::AddColumn(const TriKey& key, std::string label, std::int64_t code) {
  m_aChannels.push_back(SEPEChannel{key, std::move(label), code});
}

namespace {

// Adds nothing when the key has no column, so callers need not check first. The sensor name is
// empty, and the label therefore starts with the quantity.
void AddSensor(CEPEChannelArray& channels, const CWorkbook& workbook, const TriKey& key, EEPEFormat format,
               const SSensorTexts& texts, std::int64_t code) {
  if (const CDataColumn* column = workbook.GetDataColumn(key)) {
    channels.AddColumn(key,
                       MakeEPEColumnLabel(format, "", texts.m_sQuantity, kIntervalMean, texts.m_sUnit,
                                          column->GetHeightInMetres()),
                       code);
  }
}

// The mean and the linked statistics that exist, one channel each.
void AddWithLinked(CEPEChannelArray& channels, const CWorkbook& workbook, const TriKey& key,
                   const std::string& sensorName, EEPEFormat format, std::int64_t code, const char* quantity,
                   const char* unit, const std::vector<std::pair<EMeasurementSubtype, const char*>>& linked) {
  // The mean is the way to the other statistics; without it none of them is added.
  const CDataColumn* mean = workbook.GetDataColumn(key);
  if (mean == nullptr) {
    return;
  }
  const float height = mean->GetHeightInMetres();
  channels.AddColumn(key, MakeEPEColumnLabel(format, sensorName, quantity, kIntervalMean, unit, height), code);
  // Linked columns carry the mean's code and height, so all channels of one sensor stay together.
  // A statistic that is not linked is skipped without a gap.
  for (const auto& [subtype, statistic] : linked) {
    if (const CDataColumn* column = mean->FindLinkedColumnWithSubtype(ToCode(subtype))) {
      channels.AddColumn(column->GetTriKey(),
                         MakeEPEColumnLabel(format, sensorName, quantity, statistic, unit, height), code);
    }
  }
}

}  // namespace

void CEPEChannelArray::AddPressureColumn(const CWorkbook& workbook, const TriKey& key, EEPEFormat format) {
  AddSensor(*this, workbook, key, format, {"Pressão do ar", "hPa"}, 0);
}

void CEPEChannelArray::AddTemperatureColumn(const CWorkbook& workbook, const TriKey& key, EEPEFormat format) {
  AddSensor(*this, workbook, key, format, {"Temperatura do ar", "°C"}, 6);
}

void CEPEChannelArray::AddHumidityColumn(const CWorkbook& workbook, const TriKey& key, EEPEFormat format) {
  AddSensor(*this, workbook, key, format, {"Umidade relativa do ar", "% rel"}, 7);
}

void CEPEChannelArray::AddSpeedColumns(const CWorkbook& workbook, const TriKey& key, const std::string& sensorName,
                                       EEPEFormat format, std::int64_t code) {
  // The order of this list is the order of the channels after the mean: maximum, minimum,
  // deviation.
  AddWithLinked(*this, workbook, key, sensorName, format, code, kSpeedQuantity, "m/s",
                {{EMeasurementSubtype::MAX, kIntervalMaximum},
                 {EMeasurementSubtype::MIN, kIntervalMinimum},
                 {EMeasurementSubtype::SD, kIntervalDeviation}});
}

void CEPEChannelArray::AddDirectionColumns(const CWorkbook& workbook, const TriKey& key,
                                           const std::string& sensorName, EEPEFormat format, std::int64_t code) {
  AddWithLinked(*this, workbook, key, sensorName, format, code, kDirectionQuantity, "°",
                {{EMeasurementSubtype::SD, kIntervalDeviation}});
}

CEPEChannelArray CollectEPEChannels(const CWorkbook& workbook, const std::vector<TriKey>& keys, EEPEFormat format) {
  std::vector<TriKey> speeds;
  std::vector<TriKey> directions;
  std::vector<TriKey> pressures;
  std::vector<TriKey> temperatures;
  std::vector<TriKey> humidities;
  const std::pair<EMeasurementType, std::vector<TriKey>*> lists[] = {{EMeasurementType::HWS, &speeds},
                                                                    {EMeasurementType::WD, &directions},
                                                                    {EMeasurementType::PRES, &pressures},
                                                                    {EMeasurementType::TMP, &temperatures},
                                                                    {EMeasurementType::RH, &humidities}};
  for (const TriKey& key : keys) {
    const CDataColumn* column = workbook.GetDataColumn(key);
    // Only means are collected. A maximum or deviation among the keys is ignored here, and comes
    // in through its mean, even if its own key was not requested.
    if (column == nullptr || column->GetSubtype() != ToCode(EMeasurementSubtype::MEAN)) {
      continue;
    }
    for (const auto& [type, list] : lists) {
      if (column->GetType() == ToCode(type)) {
        list->push_back(key);
      }
    }
  }
  // After sorting, index 0 is the highest column of the first dataset, on which the choices by
  // index below rely.
  for (const auto& [type, list] : lists) {
    *list = SortedKeys(workbook, *list);
  }

  CEPEChannelArray channels;
  using AddSensorColumn = void (CEPEChannelArray::*)(const CWorkbook&, const TriKey&, EEPEFormat);
  const std::pair<std::vector<TriKey>*, AddSensorColumn> sensors[] = {
      {&pressures, &CEPEChannelArray::AddPressureColumn},
      {&temperatures, &CEPEChannelArray::AddTemperatureColumn},
      {&humidities, &CEPEChannelArray::AddHumidityColumn}};
  // The first column of each kind is added in every format and then erased, so that the
  // certification loop at the end meets only the remaining ones.
  for (const auto& [list, add] : sensors) {
    if (!list->empty()) {
      (channels.*add)(workbook, list->front(), format);
      list->erase(list->begin());
    }
  }
  // With three speeds and two directions the codes come out as 1, 2, 3, 4, 5, where 3 is the third
  // speed and 5 the second. With two speeds the second keeps its name and code 5 but moves ahead
  // of the second direction: 1, 2, 5, 4. Speeds after the third and directions after the second
  // get no channel.
  if (!speeds.empty()) {
    channels.AddSpeedColumns(workbook, speeds[0], MakeEPEAnemometerName(0), format, 1);
  }
  if (!directions.empty()) {
    channels.AddDirectionColumns(workbook, directions[0], MakeEPEVaneName(0), format, 2);
  }
  if (speeds.size() > 2) {
    channels.AddSpeedColumns(workbook, speeds[2], MakeEPEAnemometerName(2), format, 3);
  } else if (speeds.size() == 2) {
    channels.AddSpeedColumns(workbook, speeds[1], MakeEPEAnemometerName(1), format, 5);
  }
  if (directions.size() >= 2) {
    channels.AddDirectionColumns(workbook, directions[1], MakeEPEVaneName(1), format, 4);
  }
  if (speeds.size() > 2) {
    channels.AddSpeedColumns(workbook, speeds[1], MakeEPEAnemometerName(1), format, 5);
  }
  // Only this format takes more than one column of a kind; extra pressures come first, then
  // temperatures, then humidities, each with the code of its kind.
  if (format == EEPEFormat::CERTIFICATION_2021) {
    for (const auto& [list, add] : sensors) {
      for (const TriKey& key : *list) {
        (channels.*add)(workbook, key, format);
      }
    }
  }
  return channels;
}

}  // namespace aeolyx_engine_lib
