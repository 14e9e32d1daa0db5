/*
 * Fills two fixed lists at construction, one of column types and one of statistic subtypes, and
 * answers lookups by code from them. FindType gives access to a whole type entry, while the two
 * name lookups share one template helper that returns copies of the three texts. A missing code is
 * reported as a null pointer by FindType, but as placeholder texts by the name lookups.
 */
#include "widgets/lists/column_type_collection.h"

#include <algorithm>

#include "widgets/program_icons.h"

namespace ui {

// The codes don't follow the position in the list: 12, 15 and 14 stand between 5 and 9. An entry
// must therefore be found by its code, never by using the code as an index. Moving a line changes
// the order in which callers iterate.
CColumnTypeCollection::CColumnTypeCollection()
    : m_types{
          {3, "Spd", "Speed", "Wind Speed", IDI_COLUMN_SPEED, IDI_COLUMN_SPEED_HIDDEN, true, true},
          {4, "VSpd", "VSpeed", "Vertical Speed", IDI_COLUMN_VSPEED, IDI_COLUMN_VSPEED_HIDDEN, true, true},
          {5, "Dir", "Direction", "Wind Direction", IDI_COLUMN_DIRECTION, IDI_COLUMN_DIRECTION_HIDDEN, true, true},
          {12, "GHI", "GHI", "Global Horizontal Irr.", IDI_COLUMN_GHI, IDI_COLUMN_GHI_HIDDEN, true, true},
          {15, "DNI", "DNI", "Direct Normal Irr.", IDI_COLUMN_DNI, IDI_COLUMN_DNI_HIDDEN, true, true},
          {14, "DHI", "DHI", "Diffuse Horizontal Irr.", IDI_COLUMN_DHI, IDI_COLUMN_DHI_HIDDEN, true, true},
          {9, "WTO", "WTO", "Wind Turbine Output", IDI_COLUMN_WTO, IDI_COLUMN_WTO_HIDDEN, true, true},
          {6, "Tmp", "Temperature", "Temperature", IDI_COLUMN_TEMPERATURE, IDI_COLUMN_TEMPERATURE_HIDDEN, true, true},
          {7, "Pres", "Pressure", "Air Pressure", IDI_COLUMN_PRESSURE, IDI_COLUMN_PRESSURE_HIDDEN, true, true},
          {8, "RH", "RH", "Relative Humidity", IDI_COLUMN_RH, IDI_COLUMN_RH_HIDDEN, true, true},
          {18, "Precip", "Precipitation", "Precipitation Amount", IDI_COLUMN_PRECIPITATION,
           IDI_COLUMN_PRECIPITATION_HIDDEN, true, true},
          {16, "BattV", "BattV", "Battery Voltage", IDI_COLUMN_BATTERY, IDI_COLUMN_BATTERY_HIDDEN, true, true},
          {11, "Density", "Density", "Air Density", IDI_COLUMN, IDI_COLUMN, false, false},
          {23, "EWAD", "EW Density", "Energy Weighted Air Density", IDI_COLUMN, IDI_COLUMN, false, false},
          {1, "Quality", "Quality", "Quality", IDI_COLUMN_QUALITY, IDI_COLUMN_QUALITY_HIDDEN, true, true},
          {10, "TI", "TI", "Turbulence Intensity", IDI_COLUMN, IDI_COLUMN, false, true},
          {17, "WPD", "WPD", "Wind Power Density", IDI_COLUMN, IDI_COLUMN, false, true},
          {2, "Other", "Other", "Other", IDI_COLUMN, IDI_COLUMN, true, true},
      },
      m_subtypes{
          {1, "Mean", "Mean", "Mean"},
          {2, "SD", "SD", "Standard Deviation"},
          {3, "Min", "Min", "Minimum"},
          {4, "Max", "Max", "Maximum"},
      } {}

CColumnTypeCollection::~CColumnTypeCollection() = default;

const SColumnTypeEntry* CColumnTypeCollection::FindType(std::int32_t type) const {
  const auto it = std::find_if(m_types.begin(), m_types.end(),
                               [type](const SColumnTypeEntry& entry) { return entry.m_iType == type; });
  // The pointer leads into this collection's own list, so it must not be used after the collection
  // is gone.
  return it == m_types.end() ? nullptr : &*it;
}

namespace {

// The two entry structs keep their code in differently named fields, so the caller passes the
// field as a member pointer. The three name fields must have the same names in both structs for
// this template to compile.
template <class TEntry>
SColumnTypeNames FindNames(const std::list<TEntry>& entries, std::int32_t code, std::int32_t TEntry::*codeField) {
  const auto it = std::find_if(entries.begin(), entries.end(),
                               [code, codeField](const TEntry& entry) { return entry.*codeField == code; });
  if (it == entries.end()) {
    return {"<unknown>", "<unknown>", "<unknown>"};
  }
  // For code 23 this gives "EWAD", "EW Density" and "Energy Weighted Air Density".
  return {it->m_strAbbreviation, it->m_strShortName, it->m_strLongName};
}

}  // namespace

SColumnTypeNames CColumnTypeCollection::GetTypeNames(std::int32_t type) const {
  return FindNames(m_types, type, &SColumnTypeEntry::m_iType);
}

SColumnTypeNames CColumnTypeCollection::GetSubtypeNames(std::int32_t subtype) const {
  return FindNames(m_subtypes, subtype, &SColumnSubtypeEntry::m_iSubtype);
}

}  // namespace ui
