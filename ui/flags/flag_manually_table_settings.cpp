/*
 * Decides which data columns the manual flagging table shows and carries the display choices
 * between the profile and memory. Two constant tables pair text keys with measurement codes: the
 * constructor copies the keys, loading and saving use them to name profile entries, and
 * GetVisibleColumnIDs matches the codes against the columns of a frame. A new object has an empty
 * visibility map, so in types mode it shows no column until LoadFromProfile or SetVisibility has
 * filled it.
 */
#include "ui/flags/flag_manually_table_settings.h"

#include <cmath>
#include <limits>

#include "engine/foundation/texts/number_text.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/utilities/profile_functions.h"
#include "ui/flags/flag_dialog_controls.h"

namespace ui {
namespace {

using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;

constexpr const char* kSection = "FlagManually";

struct STypeRow {
  const char* m_pKey;
  EMeasurementType m_eType;
};

// The keys end up in the profile entry names, so renaming one orphans the stored choice. They must
// hold no dash, because SplitVisibilityKey cuts at the first one. A type without a row here can
// never be shown in types mode.
constexpr STypeRow kTypeRows[] = {
    {"HWS", EMeasurementType::HWS},       {"VWS", EMeasurementType::VWS},
    {"WD", EMeasurementType::WD},         {"Temperature", EMeasurementType::TMP},
    {"Pressure", EMeasurementType::PRES}, {"RH", EMeasurementType::RH},
    {"GHI", EMeasurementType::GHI},       {"DNI", EMeasurementType::DNI},
    {"DHI", EMeasurementType::DHI},       {"Quality", EMeasurementType::QUALITY},
    {"WTO", EMeasurementType::WTO},       {"Other", EMeasurementType::OTHER},
};

struct SSubtypeColumn {
  const char* m_pKey;
  EMeasurementSubtype m_eSubtype;
};

constexpr SSubtypeColumn kSubtypeColumns[] = {{"Mean", EMeasurementSubtype::MEAN},
                                              {"SD", EMeasurementSubtype::SD},
                                              {"Max", EMeasurementSubtype::MAX},
                                              {"Min", EMeasurementSubtype::MIN}};

std::string GridVisibilityEntry(const std::string& typeKey, const std::string& subtypeKey) {
  return "GridVisibility-" + typeKey + "-" + subtypeKey;
}

std::int32_t ReadInt(const std::string& entry, std::int32_t defaultValue) {
  return ReadFlagWindowInt(kSection, entry, defaultValue);
}

void WriteInt(const std::string& entry, std::int32_t value) { WriteFlagWindowInt(kSection, entry, value); }

}  // namespace

CFlagManuallyTableSettings::CFlagManuallyTableSettings() {
  for (const STypeRow& row : kTypeRows) {
    m_asTypeKeys.emplace_back(row.m_pKey);
  }
  for (const SSubtypeColumn& column : kSubtypeColumns) {
    m_asSubtypeKeys.emplace_back(column.m_pKey);
  }
}

CFlagManuallyTableSettings& CFlagManuallyTableSettings::operator=(const CFlagManuallyTableSettings& other) {
  // A member added to the class must be copied here too, or assignment loses it, whereas the copy
  // constructor picks it up by itself.
  m_eVisibleColumnsMode = other.m_eVisibleColumnsMode;
  m_mapVisibility = other.m_mapVisibility;
  m_asVisibleColumnIDs = other.m_asVisibleColumnIDs;
  m_bShowColumnMoodColors = other.m_bShowColumnMoodColors;
  m_bTruncateLabels = other.m_bTruncateLabels;
  m_nMaximumColumnLabelCharacters = other.m_nMaximumColumnLabelCharacters;
  m_bAutosizeColumns = other.m_bAutosizeColumns;
  m_fColumnWidthMultiplier = other.m_fColumnWidthMultiplier;
  return *this;
}

CFlagManuallyTableSettings::~CFlagManuallyTableSettings() = default;

std::string CFlagManuallyTableSettings::MakeVisibilityKey(const std::string& typeKey, const std::string& subtypeKey) {
  return typeKey + "-" + subtypeKey;
}

void CFlagManuallyTableSettings::SplitVisibilityKey(const std::string& key, std::string& typeKey,
                                                    std::string& subtypeKey) {
  // "HWS-Mean" gives "HWS" and "Mean"; "HWS" alone gives "HWS" and an empty subtype, since substr
  // up to npos takes the whole text. A second dash ends the subtype, and what follows it is
  // dropped.
  const std::size_t dash = key.find('-');
  typeKey = key.substr(0, dash);
  subtypeKey.clear();
  if (dash != std::string::npos) {
    const std::size_t next = key.find('-', dash + 1);
    subtypeKey = key.substr(dash + 1, next == std::string::npos ? std::string::npos : next - dash - 1);
  }
}

void CFlagManuallyTableSettings::SetVisibility(const std::string& typeKey, const std::string& subtypeKey,
                                               bool visible) {
  m_mapVisibility[MakeVisibilityKey(typeKey, subtypeKey)] = visible;
}

bool CFlagManuallyTableSettings::GetVisibility(const std::string& typeKey, const std::string& subtypeKey) const {
  // A lookup with find adds no entry, so asking about a pair does not make SaveToProfile write it.
  const auto it = m_mapVisibility.find(MakeVisibilityKey(typeKey, subtypeKey));
  return it != m_mapVisibility.end() && it->second;
}

std::vector<std::string> CFlagManuallyTableSettings::GetVisibleColumnIDs(
    const aeolyx_engine_lib::CDataFrame& frame) const {
  if (m_eVisibleColumnsMode == BY_NAMES) {
    // The IDs are returned unchecked against the frame, in their stored order.
    return m_asVisibleColumnIDs;
  }
  const aeolyx_engine_lib::CColumnFinderDF finder(&frame);
  std::vector<std::string> ids;
  for (const aeolyx_engine_lib::CDataColumn* pColumn : finder.FindColumns(aeolyx_engine_lib::CColumnExpression())) {
    bool shown = false;
    for (const STypeRow& row : kTypeRows) {
      for (const SSubtypeColumn& column : kSubtypeColumns) {
        // A Quality column takes part with its mean only.
        const bool counts = row.m_eType != EMeasurementType::QUALITY || column.m_eSubtype == EMeasurementSubtype::MEAN;
        // Once a pair matches, shown stays true, so a column is listed at most once.
        shown = shown || (counts && GetVisibility(row.m_pKey, column.m_pKey) &&
                          pColumn->GetMeasurementType() == row.m_eType &&
                          pColumn->GetMeasurementSubtype() == column.m_eSubtype);
      }
    }
    if (shown) {
      ids.push_back(pColumn->GetID());
    }
  }
  return ids;
}

bool CFlagManuallyTableSettings::ReadGridVisibility(const std::string& typeKey, const std::string& subtypeKey) {
  // So HWS-SD starts visible while WD-SD starts hidden.
  const bool shownByDefault = subtypeKey == "Mean" || (typeKey == "HWS" && subtypeKey == "SD");
  return ReadInt(GridVisibilityEntry(typeKey, subtypeKey), shownByDefault ? 1 : 0) == 1;
}

void CFlagManuallyTableSettings::WriteGridVisibility(const std::string& typeKey, const std::string& subtypeKey,
                                                     bool visible) {
  WriteInt(GridVisibilityEntry(typeKey, subtypeKey), visible ? 1 : 0);
}

void CFlagManuallyTableSettings::LoadFromProfile() {
  for (const std::string& typeKey : m_asTypeKeys) {
    for (const std::string& subtypeKey : m_asSubtypeKeys) {
      // Overwrites each of the 48 pairs, with the fixed default where the profile has no entry,
      // whatever the object held before.
      SetVisibility(typeKey, subtypeKey, ReadGridVisibility(typeKey, subtypeKey));
    }
  }
  // Here the current member is the default instead, so a missing entry leaves the value as it is.
  m_bShowColumnMoodColors = ReadInt("ShowColumnMoodColors", m_bShowColumnMoodColors ? 1 : 0) == 1;
  m_bTruncateLabels = ReadInt("TruncateLabels", m_bTruncateLabels ? 1 : 0) == 1;
  const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  // Empty stands for both no application and no entry; in either case the width keeps its present
  // value.
  const std::string multiplier =
      pApplication == nullptr ? std::string()
                              : utilities::ReadProfileString(*pApplication, kSection, "ColumnWidthMultiplier", "");
  if (!multiplier.empty()) {
    const double value = utilities::StringToDouble(multiplier, false, std::numeric_limits<double>::quiet_NaN());
    // A text without a number keeps the default width.
    m_fColumnWidthMultiplier = std::isnan(value) ? 1.0f : static_cast<float>(value);
  }
  m_bAutosizeColumns = ReadInt("AutosizeColumns", m_bAutosizeColumns ? 1 : 0) == 1;
  m_nMaximumColumnLabelCharacters = ReadInt("MaximumColumnLabelCharacters", m_nMaximumColumnLabelCharacters);
}

void CFlagManuallyTableSettings::SaveToProfile() const {
  // Only pairs present in the map are written, so saving an object whose map is empty leaves the
  // stored grid alone.
  for (const auto& [key, visible] : m_mapVisibility) {
    std::string typeKey;
    std::string subtypeKey;
    SplitVisibilityKey(key, typeKey, subtypeKey);
    WriteGridVisibility(typeKey, subtypeKey, visible);
  }
  WriteInt("ShowColumnMoodColors", m_bShowColumnMoodColors ? 1 : 0);
  WriteInt("TruncateLabels", m_bTruncateLabels ? 1 : 0);
  WriteInt("MaximumColumnLabelCharacters", m_nMaximumColumnLabelCharacters);
  WriteInt("AutosizeColumns", m_bAutosizeColumns ? 1 : 0);
  if (utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    utilities::WriteProfileDouble(*pApplication, kSection, "ColumnWidthMultiplier", m_fColumnWidthMultiplier);
  }
}

int CFlagManuallyTableSettings::GetSliderPosition(float multiplier) {
  // Rounding matters because a float product may fall just below the whole number, and the cast
  // alone would then lose one step. For 1.3 the result is 130 - 80 = 50. Nothing is clamped: 2.5
  // gives 170, beyond the slider's end at 100.
  return static_cast<int>(std::lround(multiplier * 100.0f)) - 80;
}

float CFlagManuallyTableSettings::GetMultiplierOfSliderPosition(int position) {
  // Position 0 gives 0.8, 20 gives 1.0 and 100 gives 1.8.
  return static_cast<float>(position + 80) / 100.0f;
}

}  // namespace ui
