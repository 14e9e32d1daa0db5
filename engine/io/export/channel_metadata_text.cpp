#include "engine/io/export/channel_metadata_text.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "engine/foundation/texts/number_text.h"
#include "engine/model/column/data_column.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

struct STypeWord {
  std::int32_t m_iType;
  std::string_view m_sWord;
};

constexpr STypeWord kTypeWords[] = {
    {0, "<na>"}, {1, "Quality"},      {2, "Other"}, {3, "Spd"},  {4, "VERT"},  {5, "DIR"},
    {6, "TEMP"}, {7, "PRES"},         {8, "RH"},    {9, "WTO"},  {10, "TI"},   {11, "Air Density"},
    {12, "GHI"}, {14, "DHI"},         {15, "DNI"},  {16, "VOLT"}, {17, "WPD"}, {18, "Precip"},
};

// At most 3 significant digits, trailing zeros dropped.
constexpr std::int32_t kCalibrationDigits = 3;

}  // namespace

std::string GetChannelTypeWord(std::int32_t type) {
  const auto* found = std::find_if(std::begin(kTypeWords), std::end(kTypeWords),
                                   [type](const STypeWord& entry) { return entry.m_iType == type; });
  if (found != std::end(kTypeWords)) {
    return std::string(found->m_sWord);
  }
  const std::string_view code = GetMeasurementTypeCode(static_cast<EMeasurementType>(type));
  return code.empty() ? std::to_string(type) : std::string(code);
}

void WriteChannelMetadata(std::ostream& file, std::uint64_t channel, const CDataColumn& column) {
  const std::string alternative = column.GetTextProperty(CDataColumn::ALTERNATIVE_NAME, "");
  file << "Channel: " << channel << '\n';
  file << "Type: " << GetChannelTypeWord(column.GetType()) << '\n';
  file << "Label: " << (alternative.empty() ? column.GetID() : alternative) << '\n';
  const auto calibrations = column.GetCalibrationEvents();
  const CCalibrationEvent* earliest =
      calibrations.IsEmpty() ? nullptr : &calibrations.GetEvents().begin()->second;
  if (earliest != nullptr) {
    file << "Serial number: " << earliest->m_sSerialNumber << '\n';
  }
  // A column of no measurement height (a shear parameter) says so, as the
  // units do, rather than standing at 0 m.
  const std::optional<float> height = column.GetKnownHeightInMetres();
  file << "Height: " << (height ? utilities::FormatFixed(*height, 1) + " m" : std::string("<unknown>")) << '\n';
  if (earliest != nullptr) {
    file << "Boom orientation: " << utilities::FormatFixed(earliest->m_fBoomOrientation, 0) << " deg\n";
    file << "Scale: " << utilities::FormatSignificantValue(earliest->m_fScale, kCalibrationDigits) << '\n';
    file << "Offset: " << utilities::FormatSignificantValue(earliest->m_fOffset, kCalibrationDigits) << '\n';
  }
  const std::string units = column.GetUnitsText();
  file << "Units: " << (units.empty() ? "<unknown>" : units) << "\n\n";
}

}  // namespace aeolyx_engine_lib
