/*
 * Collects differences as display texts, whatever the type of the compared values. The typed
 * overloads turn both sides into text through the user or domain preferences and pass them on to
 * the std::string overload, which alone appends. The wording is therefore fixed when an entry is
 * added, and later changes of the preferences do not reach it. No overload compares its two
 * values: the caller has already decided that there is something to report.
 */
#include "engine/vocabulary/discrepancies/discrepancy_list.h"

#include <cereal/archives/binary.hpp>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/display/number_format.h"
#include "engine/vocabulary/columns/primary_column_settings.h"
#include "engine/vocabulary/units/domain_preferences.h"

namespace aeolyx_engine_lib {
namespace {

// The preferences' name of a code, or the code's number when they have none.
template <typename TEnum>
std::string NameOrNumber(const std::string& name, TEnum code) {
  // The number keeps an unnamed code visible: a code 7 without a name appears as its number rather
  // than as an empty text.
  return name.empty() ? utilities::ToText(static_cast<std::int32_t>(code)) : name;
}

}  // namespace

CDiscrepancyList::~CDiscrepancyList() = default;

// The end point of the other overloads. Entries stay in the order added, and duplicates are kept.
void CDiscrepancyList::AddDiscrepancy(std::int32_t kind, const std::string& object, const std::string& property,
                                      const std::string& lhs, const std::string& rhs, std::int32_t state) {
  m_aDiscrepancies.emplace_back(kind, object, property, lhs, rhs, state);
}

// Without this overload a string literal would pick the bool one, since pointer to bool is a
// standard conversion and std::string needs a user-defined one. The explicit std::string here also
// keeps the call from recursing. Neither pointer may be null.
void CDiscrepancyList::AddDiscrepancy(std::int32_t kind, const std::string& object, const std::string& property,
                                      const char* lhs, const char* rhs, std::int32_t state) {
  AddDiscrepancy(kind, object, property, std::string(lhs), std::string(rhs), state);
}

void CDiscrepancyList::AddDiscrepancy(std::int32_t kind, const std::string& object, const std::string& property,
                                      float lhs, float rhs, std::int32_t state) {
  const IEngineLibUserPreferences& preferences = GetUserPreferences();
  AddDiscrepancy(kind, object, property, preferences.FloatToText(lhs), preferences.FloatToText(rhs), state);
}

// Takes every std::uint32_t as a colour, so a count or another unsigned number passed here would
// be shown as a colour name.
void CDiscrepancyList::AddDiscrepancy(std::int32_t kind, const std::string& object, const std::string& property,
                                      std::uint32_t lhs, std::uint32_t rhs, std::int32_t state) {
  const IEngineLibUserPreferences& preferences = GetUserPreferences();
  AddDiscrepancy(kind, object, property, preferences.GetColourName(lhs), preferences.GetColourName(rhs), state);
}

void CDiscrepancyList::AddDiscrepancy(std::int32_t kind, const std::string& object, const std::string& property,
                                      bool lhs, bool rhs, std::int32_t state) {
  const IEngineLibUserPreferences& preferences = GetUserPreferences();
  AddDiscrepancy(kind, object, property, preferences.BoolToText(lhs), preferences.BoolToText(rhs), state);
}

// There are no two values to contrast, so both sides carry the text for true. The state is
// DISCREPANCY, which asks for no decision.
void CDiscrepancyList::AddNewFlag(const std::string& object, const std::string& property) {
  AddDiscrepancy(CDiscrepancy::FLAG_PROPERTIES, object, property, true, true, CDiscrepancy::DISCREPANCY);
}

// Fixes the kind to column properties and the state to CONFLICT, so a visibility difference always
// enters the list as needing a decision.
void CDiscrepancyList::AddVisibilityDiscrepancy(const std::string& columnID, const std::string& property,
                                                std::int32_t lhs, std::int32_t rhs) {
  const IEngineLibUserPreferences& p = GetUserPreferences();
  AddDiscrepancy(CDiscrepancy::COLUMN_PROPERTIES, columnID, property, NameOrNumber(p.GetVisibilityModeName(lhs), lhs),
                 NameOrNumber(p.GetVisibilityModeName(rhs), rhs), CDiscrepancy::CONFLICT);
}

// The preferences take plain integers, hence the casts, while NameOrNumber gets the enum itself
// and casts it only if the name is empty. The next three overloads work the same way.
void CDiscrepancyList::AddDiscrepancy(std::int32_t kind, const std::string& object, const std::string& property,
                                      EWeibullFitAlgorithm lhs, EWeibullFitAlgorithm rhs, std::int32_t state) {
  const IEngineLibUserPreferences& p = GetUserPreferences();
  AddDiscrepancy(kind, object, property,
                 NameOrNumber(p.GetWeibullFitAlgorithmName(static_cast<std::int32_t>(lhs)), lhs),
                 NameOrNumber(p.GetWeibullFitAlgorithmName(static_cast<std::int32_t>(rhs)), rhs), state);
}

void CDiscrepancyList::AddDiscrepancy(std::int32_t kind, const std::string& object, const std::string& property,
                                      EShearLaw lhs, EShearLaw rhs, std::int32_t state) {
  const IEngineLibUserPreferences& p = GetUserPreferences();
  AddDiscrepancy(kind, object, property, NameOrNumber(p.GetShearLawName(static_cast<std::int32_t>(lhs)), lhs),
                 NameOrNumber(p.GetShearLawName(static_cast<std::int32_t>(rhs)), rhs), state);
}

// The names come from GetProfileMethodName, although the enum speaks of aggregation.
void CDiscrepancyList::AddDiscrepancy(std::int32_t kind, const std::string& object, const std::string& property,
                                      EShearAggregationMethod lhs, EShearAggregationMethod rhs, std::int32_t state) {
  const IEngineLibUserPreferences& p = GetUserPreferences();
  AddDiscrepancy(kind, object, property, NameOrNumber(p.GetProfileMethodName(static_cast<std::int32_t>(lhs)), lhs),
                 NameOrNumber(p.GetProfileMethodName(static_cast<std::int32_t>(rhs)), rhs), state);
}

void CDiscrepancyList::AddDiscrepancy(std::int32_t kind, const std::string& object, const std::string& property,
                                      EIECStandardEdition lhs, EIECStandardEdition rhs, std::int32_t state) {
  const IEngineLibUserPreferences& p = GetUserPreferences();
  AddDiscrepancy(kind, object, property, NameOrNumber(p.GetIECEditionName(static_cast<std::int32_t>(lhs)), lhs),
                 NameOrNumber(p.GetIECEditionName(static_cast<std::int32_t>(rhs)), rhs), state);
}

// Settings with several fields are described by the domain preferences, as one text for each side.
void CDiscrepancyList::AddDiscrepancy(std::int32_t kind, const std::string& object, const std::string& property,
                                      const CDisplacementHeightSettings& lhs, const CDisplacementHeightSettings& rhs,
                                      std::int32_t state) {
  const IEngineLibDomainPreferences& p = GetDomainPreferences();
  AddDiscrepancy(kind, object, property, p.DescribeDisplacementHeightSetting(lhs),
                 p.DescribeDisplacementHeightSetting(rhs), state);
}

// The option is handed over separately as an integer, next to the setting it belongs to.
void CDiscrepancyList::AddDiscrepancy(std::int32_t kind, const std::string& object, const std::string& property,
                                      const CPrimaryColumnSetting& lhs, const CPrimaryColumnSetting& rhs,
                                      std::int32_t state) {
  const IEngineLibDomainPreferences& p = GetDomainPreferences();
  AddDiscrepancy(kind, object, property, p.DescribeColumnChoice(lhs, static_cast<std::int32_t>(lhs.m_eOption)),
                 p.DescribeColumnChoice(rhs, static_cast<std::int32_t>(rhs.m_eOption)), state);
}

// The count precedes the records because nothing marks their end. An empty list takes 11 bytes: 2
// for the schema number, 8 for the count and 1 for the switch.
void CDiscrepancyList::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{0}, static_cast<std::uint64_t>(m_aDiscrepancies.size()));
  for (const CDiscrepancy& discrepancy : m_aDiscrepancies) {
    discrepancy.save(ar);
  }
  ar(static_cast<std::uint8_t>(m_bSwitch));
}

void CDiscrepancyList::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, 0, "CDiscrepancyList");
  std::uint64_t count = 0;
  ar(count);
  // Reads into a local vector, so an exception from the archive leaves the present list and switch
  // as they were.
  std::vector<CDiscrepancy> discrepancies;
  // Each record is appended just before it is read, so a count larger than the data ends in
  // cereal's exception at the first record that cannot be read.
  for (std::uint64_t i = 0; i < count; ++i) {
    discrepancies.emplace_back().load(ar);
  }
  std::uint8_t switchValue = 0;
  ar(switchValue);
  // Reached only after everything has been read; the old entries go away with the local vector.
  m_aDiscrepancies.swap(discrepancies);
  m_bSwitch = switchValue != 0;
}

}  // namespace aeolyx_engine_lib
