/*
 * Holds, per measurement type, the rule that picks its primary column, together with one target
 * height, and compares, lists and archives them. Settings are looked up by type when changed, but
 * compared by position, so the order of the list matters. The two archive forms load differently:
 * binary replaces the whole list, while XML updates the types that are already in it.
 */
#include "engine/vocabulary/columns/primary_column_settings.h"

#include <algorithm>
#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include "engine/foundation/archives/archive_text.h"

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/archives/xml_archives.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/vocabulary/discrepancies/discrepancy_list.h"
#include "engine/vocabulary/settings/settings_enum_names.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

// Shared by operator== and ListDifferences, so both agree on whether two target heights differ.
constexpr double kRelativeTolerance = 1e-4;

}  // namespace

CPrimaryColumnSetting::~CPrimaryColumnSetting() = default;

CPrimaryColumnSettings::CPrimaryColumnSettings() {
  using enum EPrimaryColumnOption;
  // The XML load only updates types found in the list, so in a fresh object a type missing here
  // would be ignored there. The order is also what GetTypes returns and what binary entries
  // without a type rely on.
  m_aSettings = {{3, VISIBLE_COLUMN_NEAREST_TARGET_HEIGHT}, {5, VISIBLE_COLUMN_NEAREST_TARGET_HEIGHT},
                 {6, VISIBLE_COLUMN_NEAREST_TARGET_HEIGHT}, {7, VISIBLE_COLUMN_NEAREST_TARGET_HEIGHT},
                 {8, VISIBLE_COLUMN_NEAREST_TARGET_HEIGHT}, {4, VISIBLE_COLUMN_NEAREST_TARGET_HEIGHT},
                 {12, VISIBLE_COLUMN_WITH_HIGHEST_DRR},     {15, VISIBLE_COLUMN_WITH_HIGHEST_DRR},
                 {14, VISIBLE_COLUMN_WITH_HIGHEST_DRR},     {16, VISIBLE_COLUMN_WITH_HIGHEST_DRR},
                 {9, VISIBLE_COLUMN_WITH_HIGHEST_DRR}};
}

CPrimaryColumnSettings::~CPrimaryColumnSettings() = default;

bool CPrimaryColumnSettings::operator==(const CPrimaryColumnSettings& other) const {
  // The vectors compare element by element: the same settings in another order are unequal.
  return m_aSettings == other.m_aSettings &&
         utilities::AreAlmostEqual(m_fTargetHeight, other.m_fTargetHeight, kRelativeTolerance);
}

// Returns whether anything changed. Replacing the entry of a type instead of adding a second one
// keeps types unique here.
bool CPrimaryColumnSettings::SetSetting(const CPrimaryColumnSetting& setting) {
  const auto found = std::find_if(m_aSettings.begin(), m_aSettings.end(),
                                  [&setting](const CPrimaryColumnSetting& s) { return s.m_iType == setting.m_iType; });
  if (found == m_aSettings.end()) {
    m_aSettings.push_back(setting);
    return true;
  }
  // Option and column both count: going from one specific column to another keeps the option but
  // is still a change.
  if (found->m_eOption == setting.m_eOption && found->m_idColumn == setting.m_idColumn) {
    return false;
  }
  found->m_eOption = setting.m_eOption;
  found->m_idColumn = setting.m_idColumn;
  return true;
}

bool CPrimaryColumnSettings::SetSpecificColumn(std::int32_t type, const std::string& columnID) {
  return SetSetting(CPrimaryColumnSetting(type, EPrimaryColumnOption::SPECIFIC_COLUMN, columnID));
}

std::vector<std::int32_t> CPrimaryColumnSettings::GetTypes() const {
  std::vector<std::int32_t> types;
  types.reserve(m_aSettings.size());
  for (const CPrimaryColumnSetting& setting : m_aSettings) {
    types.push_back(setting.m_iType);
  }
  return types;
}

void CPrimaryColumnSettings::ListDifferences(const CPrimaryColumnSettings& other, CDiscrepancyList& list) const {
  constexpr std::int32_t kind = CDiscrepancy::DATASET_PROPERTIES;
  constexpr std::int32_t state = CDiscrepancy::CONFLICT;
  // Lists of different length cannot be paired by position, so a single entry without values
  // reports them.
  if (m_aSettings.size() != other.m_aSettings.size()) {
    list.AddDiscrepancy(kind, "Dataset", "Primary column settings", "", "", state);
  } else {
    for (std::size_t i = 0; i < m_aSettings.size(); ++i) {
      if (!(m_aSettings[i] == other.m_aSettings[i])) {
        // The entry is named after this object's type at that position, even if the other list has
        // a different type there.
        const std::string name = GetUserPreferences().GetTypeName(m_aSettings[i].m_iType, 1);
        list.AddDiscrepancy(kind, "Dataset", "Primary " + name + " column", m_aSettings[i], other.m_aSettings[i],
                            state);
      }
    }
  }
  if (!utilities::AreAlmostEqual(m_fTargetHeight, other.m_fTargetHeight, kRelativeTolerance)) {
    list.AddDiscrepancy(kind, "Dataset", "Primary column target height (m)",
                        utilities::FormatSignificantValue(m_fTargetHeight, 3),
                        utilities::FormatSignificantValue(other.m_fTargetHeight, 3), state);
  }
}

void CPrimaryColumnSettings::save(cereal::BinaryOutputArchive& ar) const {
  // Each record begins with its schema number, 0 for the list and 1 for a setting, and load reads
  // the fields in exactly this order. The count is written as 64 bits so that its width does not
  // depend on the platform's size type.
  ar(std::uint16_t{0}, static_cast<std::uint64_t>(m_aSettings.size()));
  for (const CPrimaryColumnSetting& setting : m_aSettings) {
    ar(std::uint16_t{1}, static_cast<std::int32_t>(setting.m_eOption), setting.m_idColumn, setting.m_iType);
  }
  ar(m_fTargetHeight);
}

void CPrimaryColumnSettings::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, 0, "primary column settings");
  std::uint64_t count = 0;
  ar(count);
  // Grows as the settings are read: a damaged count cannot claim memory
  // before its settings are there.
  std::vector<CPrimaryColumnSetting> settings;
  for (std::uint64_t i = 0; i < count; ++i) {
    // An entry of schema 0 carries no type and takes the one at the same position in the current
    // list: in a fresh object the second entry becomes type 5. Entries past the end start from a
    // default setting.
    CPrimaryColumnSetting setting = i < m_aSettings.size() ? m_aSettings[i] : CPrimaryColumnSetting();
    const std::uint16_t schema = utilities::LoadArchiveSchema(ar, 1, "primary column setting");
    std::int32_t option = 0;
    ar(option, setting.m_idColumn);
    setting.m_eOption = static_cast<EPrimaryColumnOption>(option);
    if (schema >= 1) {
      ar(setting.m_iType);
    }
    settings.push_back(std::move(setting));
  }
  float targetHeight = 0.0f;
  ar(targetHeight);
  // Members change only after everything has been read, so an exception midway leaves the object
  // as it was.
  m_aSettings.swap(settings);
  m_fTargetHeight = targetHeight;
}

void CPrimaryColumnSetting::load(cereal::XMLInputArchive& ar) {
  if (utilities::HasXmlChild(ar, "type")) {
    m_iType = static_cast<std::int32_t>(GetMeasurementTypeFromCode(utilities::LoadXmlText(ar, "type")));
  }
  if (utilities::HasXmlChild(ar, "option")) {
    std::int32_t option = 0;
    FindEnumFromName(PrimaryColumnOptionNames, utilities::LoadXmlText(ar, "option"), option);
    m_eOption = static_cast<EPrimaryColumnOption>(option);
  }
  // Must come after the option, because a column ID that is not empty overrides it: an entry that
  // asks for the highest DRR but names a column ends as SPECIFIC_COLUMN.
  if (utilities::HasXmlChild(ar, "column_id")) {
    m_idColumn = utilities::LoadXmlText(ar, "column_id");
    if (!m_idColumn.empty()) {
      m_eOption = EPrimaryColumnOption::SPECIFIC_COLUMN;
    }
  }
}

void CPrimaryColumnSettings::load(cereal::XMLInputArchive& ar) {
  // An absent element keeps the current height, and the same holds for the list below.
  if (utilities::HasXmlChild(ar, "target_height")) {
    ar(cereal::make_nvp("target_height", m_fTargetHeight));
  }
  if (!utilities::HasXmlChild(ar, "primary_columns")) {
    return;
  }
  std::vector<CPrimaryColumnSetting> read;
  utilities::LoadXmlList(ar, "primary_columns", read);
  // Merges by type: a file with only type 3 changes that entry and leaves the others alone. Types
  // not in the list are skipped, and if a type is listed twice the later entry wins.
  for (const CPrimaryColumnSetting& setting : read) {
    const auto found = std::find_if(m_aSettings.begin(), m_aSettings.end(),
                                    [&setting](const CPrimaryColumnSetting& own) { return own.m_iType == setting.m_iType; });
    if (found != m_aSettings.end()) {
      found->m_eOption = setting.m_eOption;
      found->m_idColumn = setting.m_idColumn;
    }
  }
}

}  // namespace aeolyx_engine_lib
