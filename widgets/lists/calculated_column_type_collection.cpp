/*
 * Holds the fixed tables of calculated column classes and of the kinds inside them, and answers
 * lookups on both. The two tables are joined by the class code alone: a kind is found first, and
 * its class code then leads to the class entry with its name and its two flags. Both are filled in
 * the constructor and searched from the front, so the order of the entries is part of the result.
 * No method shown here changes them afterwards.
 */
#include "widgets/lists/calculated_column_type_collection.h"

#include <algorithm>

namespace ui {
namespace {

using CClass = CCalculatedColumnTypeCollection::CCalculatedColumnClass;
using CType = CCalculatedColumnTypeCollection::CCalculatedColumnType;

// The two flags stand side by side and swap without a compiler error: editable comes first,
// offered for new columns second. "Air density" with true, false can be edited on an existing
// column but is not offered for a new one.
CClass MakeClass(std::int32_t classCode, const char* pName, bool bEditable, bool bOfferedForNew) {
  CClass entry;
  entry.m_iClass = classCode;
  entry.m_strName = pName;
  entry.m_bEditable = bEditable;
  entry.m_bOfferedForNew = bOfferedForNew;
  return entry;
}

// The long name comes before the short one. Both are always given, even when equal; "maximum" with
// "max" is a pair that differs.
CType MakeType(std::int32_t classCode, std::int32_t kind, const char* pLongName, const char* pShortName) {
  CType entry;
  entry.m_iClass = classCode;
  entry.m_iKind = kind;
  entry.m_strLongName = pLongName;
  entry.m_strShortName = pShortName;
  return entry;
}

}  // namespace

// The classes stand in display order, not in order of their codes, so moving a line moves it in
// the interface. Among the kinds, the order inside a class is what GetTypesOfClass returns: 504
// follows 500 in class 6 on purpose. A kind's number does not reveal its class: 500 belongs to
// class 6, 1000 to class 5 and 1811 to class 20, so the class must be looked up. A new kind needs
// a number not yet in the table, since FindKind stops at the first match, and a class code that
// has an entry above, or FindClassOfKind gives null.
CCalculatedColumnTypeCollection::CCalculatedColumnTypeCollection()
    : m_classes{
          MakeClass(3, "Combine columns", true, true),
          MakeClass(2, "Air density", true, false),
          MakeClass(26, "Wind power density", false, false),
          MakeClass(25, "Turbulence intensity", true, false),
          MakeClass(19, "Wind shear parameter", true, true),
          MakeClass(20, "Speed SD shear exponent", true, true),
          MakeClass(21, "Wind veer rate", true, true),
          MakeClass(22, "Temperature gradient", true, true),
          MakeClass(7, "Density-adjusted wind speed", true, true),
          MakeClass(17, "Rotor-equivalent wind speed", true, true),
          MakeClass(12, "Moving average", true, true),
          MakeClass(1, "Accumulation", true, true),
          MakeClass(14, "Polynomial function", true, true),
          MakeClass(13, "Piecewise linear function", true, true),
          MakeClass(23, "Solar variables", true, true),
          MakeClass(6, "Date/time variables", true, true),
          MakeClass(15, "Reconstruct and average", true, true),
          MakeClass(16, "Reconstruct and average SD/Max", true, true),
          MakeClass(4, "Combine by boom orientation", true, true),
          MakeClass(24, "Speed ratio", false, false),
          MakeClass(11, "Inflow angle", true, true),
          MakeClass(8, "Dew point", true, true),
          MakeClass(5, "First difference", true, true),
          MakeClass(10, "Energy-weighted air density", true, true),
          MakeClass(9, "Displacement height", true, false),
      },
      m_types{
          MakeType(3, 300, "average", "average"),
          MakeType(3, 301, "median", "median"),
          MakeType(3, 302, "primary-backup", "primary-backup"),
          MakeType(3, 303, "maximum", "max"),
          MakeType(3, 304, "minimum", "min"),
          MakeType(3, 305, "sum", "sum"),
          MakeType(3, 306, "difference", "difference"),
          MakeType(3, 307, "absolute difference", "absolute difference"),
          MakeType(3, 308, "ratio", "ratio"),
          MakeType(3, 309, "product", "product"),
          MakeType(6, 500, "Hour of Day", "Hour of Day"),
          MakeType(6, 504, "Hour of Day (decimal)", "Hour of Day (decimal)"),
          MakeType(6, 501, "Day of Week", "Day of Week"),
          MakeType(6, 502, "Day of Year", "Day of Year"),
          MakeType(6, 503, "Week of Year", "Week of Year"),
          MakeType(6, 505, "Month of Year", "Month of Year"),
          MakeType(6, 506, "Quarter of Year", "Quarter of Year"),
          MakeType(2, 200, "Air Density", "Air Density"),
          MakeType(26, 4200, "Wind Power Density", "WPD"),
          MakeType(25, 4100, "Turbulence Intensity", "TI"),
          MakeType(19, 1800, "Surface Roughness", "Surface Roughness"),
          MakeType(19, 1810, "Power Law Exponent", "Power Law Exponent"),
          MakeType(20, 1811, "Speed SD shear exponent", "Speed SD shear exponent"),
          MakeType(21, 1900, "Wind Veer Rate", "Wind Veer Rate"),
          MakeType(22, 2000, "Temperature Gradient", "Temperature Gradient"),
          MakeType(7, 600, "Density-Adjusted Wind Speed", "DAWS"),
          MakeType(17, 1600, "Rotor-Equivalent Wind Speed", "REWS"),
          MakeType(12, 1200, "Moving average", "Moving average"),
          MakeType(1, 100, "Accumulation", "Accumulation"),
          MakeType(14, 1400, "Polynomial function", "Polynomial function"),
          MakeType(13, 1300, "Piecewise linear function", "Piecewise linear function"),
          MakeType(23, 3002, "Solar azimuth angle", "Solar azimuth"),
          MakeType(23, 3003, "Solar altitude angle", "Solar altitude"),
          MakeType(23, 3004, "Solar zenith angle", "Zenith angle"),
          MakeType(23, 3005, "Daylight", "Daylight"),
          MakeType(23, 3006, "Clear-sky radiation", "Clear-sky radiation"),
          MakeType(23, 3007, "Extraterrestrial normal radiation", "Extraterrestrial normal radiation"),
          MakeType(23, 3008, "Extraterrestrial horizontal radiation", "Extraterrestrial horizontal radiation"),
          MakeType(15, 1500, "Reconstruct and average", "Reconstruct and average"),
          MakeType(16, 1510, "Reconstruct and average SD/Max", "Reconstruct and average SD/Max"),
          MakeType(4, 400, "Combine by boom orientation", "Combine by boom orientation"),
          MakeType(24, 4000, "Speed ratio from colocated anemometers", "Speed ratio from colocated anemometers"),
          MakeType(11, 1100, "Inflow Angle", "Inflow Angle"),
          MakeType(8, 700, "Dew point", "Dew point"),
          MakeType(5, 1000, "First Difference", "First Difference"),
          MakeType(10, 900, "Energy-weighted air density", "Energy-weighted air density"),
          MakeType(9, 800, "Displacement height", "Displacement height"),
      } {}

CCalculatedColumnTypeCollection::~CCalculatedColumnTypeCollection() = default;

std::list<CType> CCalculatedColumnTypeCollection::GetTypesOfClass(std::int32_t classCode) const {
  std::list<CType> types;
  // Keeps the table's order and takes entries from anywhere in it, so the kinds of a class need
  // not be adjacent. An unknown code, such as 18, matches nothing and gives an empty list. The
  // caller may change the copies without touching the table.
  std::copy_if(m_types.begin(), m_types.end(), std::back_inserter(types),
               [classCode](const CType& entry) { return entry.m_iClass == classCode; });
  return types;
}

const CType* CCalculatedColumnTypeCollection::FindKind(std::int32_t kind) const {
  const auto found =
      std::find_if(m_types.begin(), m_types.end(), [kind](const CType& entry) { return entry.m_iKind == kind; });
  // Points into the collection's own list, so the result must not be used after the collection is
  // gone. The end iterator refers to no entry and must not be dereferenced, hence the null.
  return found != m_types.end() ? &*found : nullptr;
}

const CClass* CCalculatedColumnTypeCollection::FindClass(std::int32_t classCode) const {
  const auto found = std::find_if(m_classes.begin(), m_classes.end(),
                                  [classCode](const CClass& entry) { return entry.m_iClass == classCode; });
  // The same lifetime rule holds as for FindKind: the entry belongs to the collection.
  return found != m_classes.end() ? &*found : nullptr;
}

const CClass* CCalculatedColumnTypeCollection::FindClassOfKind(std::int32_t kind) const {
  const CType* pType = FindKind(kind);
  // Class 0 is the default of an unfilled type entry and counts as no class, so it is not looked
  // up. Kind 1811 gives class 20 and thus the entry "Speed SD shear exponent"; kind 4300 has no
  // type entry and gives null. The null does not tell which of the two steps failed.
  return pType != nullptr && pType->m_iClass != 0 ? FindClass(pType->m_iClass) : nullptr;
}

}  // namespace ui
