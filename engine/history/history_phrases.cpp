/*
 * Builds small text pieces from dates, column IDs and numeric codes for longer history texts to
 * join together. The phrase functions hand dates, quoting and lists to the shared formatters and
 * add just the words and punctuation around them. The column group takes two steps: a measurement
 * type is first turned into a group code, and that code is then used as an index into the table of
 * names. Codes outside the tables lead to a fallback text, and nothing here keeps state between
 * calls.
 */
#include "engine/history/history_phrases.h"

#include <array>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/history/history_numbers.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

constexpr std::int32_t kHoursAndMinutes = 3;

// The position is the variable's code, so 0 gives "temperature" and 5 gives "inflow angle".
// Reordering the entries would rename the variables in every text that uses them.
constexpr std::array<std::string_view, 6> kPowerCurveVariables{
    "temperature", "air density", "turbulence", "wind shear", "veer", "inflow angle",
};

// Indexed by group code; 0 holds every type without a group.
constexpr std::array<std::string_view, 23> kColumnGroupNames{
    "n/a",
    "All turbine output columns",
    "All speed columns",
    "All direction columns",
    "All temperature columns",
    "All GHI columns",
    "All quality columns",
    "All other columns",
    "All vert. speed columns",
    "All pressure columns",
    "All RH columns",
    "All TI columns",
    "All air density columns",
    "All GTI columns",
    "All DHI columns",
    "All DNI columns",
    "All batt. voltage columns",
    "All wpd columns",
    "All rainfall columns",
    "All disp. height columns",
    "All speed shear columns",
    "All dir. shear columns",
    "All temp. shear columns",
};

struct STypeGroup {
  EMeasurementType m_eType;
  std::int32_t m_iGroup;
};

// Group 13 keeps the number of a type the vocabulary leaves out, as the
// stored axis choices of older settings do.
constexpr std::int32_t kUnlistedTypeGroup = 13;

// Pairs a measurement type with its index in kColumnGroupNames. Code 13 has no row because no
// listed type leads to it; the lookup handles that number before it searches here.
constexpr std::array<STypeGroup, 21> kTypeGroups{{
    {EMeasurementType::WTO, 1},
    {EMeasurementType::HWS, 2},
    {EMeasurementType::WD, 3},
    {EMeasurementType::TMP, 4},
    {EMeasurementType::GHI, 5},
    {EMeasurementType::QUALITY, 6},
    {EMeasurementType::OTHER, 7},
    {EMeasurementType::VWS, 8},
    {EMeasurementType::PRES, 9},
    {EMeasurementType::RH, 10},
    {EMeasurementType::TI, 11},
    {EMeasurementType::AIR_DENSITY, 12},
    {EMeasurementType::DHI, 14},
    {EMeasurementType::DNI, 15},
    {EMeasurementType::BATTV, 16},
    {EMeasurementType::WPD, 17},
    {EMeasurementType::RAINFALL, 18},
    {EMeasurementType::DISPLACEMENT_HEIGHT, 19},
    {EMeasurementType::SHEAR_SPD, 20},
    {EMeasurementType::SHEAR_DIR, 21},
    {EMeasurementType::SHEAR_TMP, 22},
}};

std::string FormatLongDateTime(const SDateTime& value) {
  return date_time_functions::FormatDateTime(value, kLongDate, kHoursAndMinutes, ' ', false, false);
}

}  // namespace

// The text is put together in UTF-8 and converted once at the end, so an ID such as "Wind°" passes
// through the same conversion as the words around it.
std::u16string DescribeCalibrationPeriodStart(std::string_view columnID, const SDateTime& start) {
  const std::string id(columnID);
  const std::string text =
      "'" + id + "' starting at " +
      date_time_functions::FormatDateTime(start, date_time_functions::kDateStyleISO,
                                          date_time_functions::kTimeStyleISO, ' ', false, false);
  return utilities::WCharFromUTF8(text);
}

std::string GetNamedPeriodText(std::string_view name, const CDateRange& period) {
  return std::string(name) + " {" + date_time_functions::FormatDate(period.GetStart(), kLongDate) + " to " +
         date_time_functions::FormatDate(period.GetEnd(), kLongDate) + "}";
}

// Quoting happens before the list is joined, because the list function receives finished words and
// cannot tell a numeric ID from a name.
std::string DescribeColumnList(const utilities::StringList& columnIDs, std::size_t maximum) {
  utilities::StringList quoted;
  quoted.reserve(columnIDs.size());
  for (const std::string& id : columnIDs) {
    quoted.push_back(utilities::QuoteUnlessNumeric(id));
  }
  return utilities::GetLabelledListText(quoted, "column", maximum);
}

// The leading blank lets a caller append the result straight after a word; an invalid range then
// adds nothing, not even a stray blank.
std::string DescribeDateRange(const CDateRange& range) {
  if (!range.IsValid()) {
    return {};
  }
  return " between " + FormatLongDateTime(range.GetStart()) + " and " + FormatLongDateTime(range.GetEnd());
}

std::string GetPowerCurveVariableName(std::int32_t variable) {
  // Both ends are checked while the code is still signed, since a negative code cast to size_t
  // would become a huge index.
  if (variable < 0 || variable >= static_cast<std::int32_t>(kPowerCurveVariables.size())) {
    return "<unknown>";
  }
  return std::string(kPowerCurveVariables[static_cast<std::size_t>(variable)]);
}

std::int32_t GetColumnGroupOfMeasurementType(std::int32_t measurementType) {
  // Must come before the search: 13 is missing from kTypeGroups, so the loop would end in 0 and
  // the name would be "n/a" instead of "All GTI columns".
  if (measurementType == kUnlistedTypeGroup) {
    return kUnlistedTypeGroup;
  }
  for (const STypeGroup& entry : kTypeGroups) {
    if (static_cast<std::int32_t>(entry.m_eType) == measurementType) {
      return entry.m_iGroup;
    }
  }
  return 0;
}

std::string GetColumnGroupName(std::int32_t group) {
  // The front entry "n/a" doubles as the fallback, so 0, -1 and 23 all give the same text.
  if (group < 0 || group >= static_cast<std::int32_t>(kColumnGroupNames.size())) {
    return std::string(kColumnGroupNames.front());
  }
  return std::string(kColumnGroupNames[static_cast<std::size_t>(group)]);
}

}  // namespace aeolyx_engine_lib::modification_texts
