/*
 * Turns an older record into a description and a caption for its column list, chosen by the
 * record's kind number. For a few kinds the stored sentence is cut where it starts to name columns
 * or a period, so that the caption and list can carry on from it; the other kinds get a full
 * summary. The kind lists at the end answer which further rows apply, and one of them also steers
 * the summary.
 */
#include "ui/revise/older_record_description.h"

#include <algorithm>
#include <array>

#include "engine/io/workbookfiles/legacy/legacy_data_modification.h"
#include "engine/history/older_modification_texts.h"

namespace ui {
namespace {

template <std::size_t N>
bool IsAmong(const std::array<std::int32_t, N>& kinds, std::int32_t kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The text up to where the marker starts (with `keep` characters of the
// marker), when the marker stands after the first character.
bool CutAt(const std::string& text, const std::string& marker, std::size_t keep, std::string& cut) {
  // A marker at position 0 is refused like a missing one, and `cut` is then left alone, so callers
  // can try markers in turn with ||.
  const std::size_t at = text.find(marker);
  if (at == std::string::npos || at == 0) {
    return false;
  }
  // With the marker "columns from " and keep 7, "in 3 columns from May" is found at 5 and cut to
  // 12 characters: "in 3 columns".
  cut = text.substr(0, at + keep);
  return true;
}

// The older imports and appends, and the kinds whose settings show as text.
bool HasSettingsText(std::int32_t kind) { return kind == 1100 || kind == 1117 || IsOlderSettingsKind(kind); }

// A list holding nothing but blank names counts as naming none, as does an empty list.
bool NamesAColumn(const LegacyFileOpen::CLegacyDataModification& record) {
  return std::any_of(record.m_asDataColumns.begin(), record.m_asDataColumns.end(),
                     [](const std::string& name) { return !name.empty(); });
}

std::string DescribeFilledGaps(const LegacyFileOpen::CLegacyDataModification& record) {
  if (record.m_sText1.empty()) {
    return "Filled gaps in";
  }
  const std::string description = record.GetDescription();
  std::string cut;
  if (CutAt(description, "' from ", 0, cut) || CutAt(description, "columns from ", 7, cut)) {
    return cut;
  }
  return {};
}

std::string DescribeScaleOrOffset(const LegacyFileOpen::CLegacyDataModification& record) {
  const std::string text = record.GetDescription();
  std::string cut;
  // Without names the sentence itself must tell what was changed, so it is cut after the quoted
  // name or the word "channels", and shown whole if neither marker is there.
  if (!NamesAColumn(record)) {
    if (CutAt(text, "' from", 1, cut) || CutAt(text, " channels from", 9, cut)) {
      return cut;
    }
    return text;
  }
  // With names the cut comes before the channels. For three names the second marker is " to 3
  // channel", which fits the plural too.
  if (CutAt(text, "to channel", 0, cut) ||
      CutAt(text, " to " + std::to_string(record.m_asDataColumns.size()) + " channel", 0, cut)) {
    return cut;
  }
  return {};
}

}  // namespace

SOlderRecordDescription DescribeOlderRecord(const LegacyFileOpen::CLegacyDataModification& record) {
  SOlderRecordDescription result;
  switch (record.m_nType) {
    case 146:
      result.m_strDescription = "Made visible";
      result.m_strColumnCaption = "data columns:";
      break;
    case 147:
      result.m_strDescription = "Made invisible";
      result.m_strColumnCaption = "data columns:";
      break;
    case 102:
      result.m_strDescription = DescribeFilledGaps(record);
      break;
    case 105:
      result.m_strDescription = DescribeScaleOrOffset(record);
      // The same test decides in DescribeScaleOrOffset how the sentence is cut, so the two must
      // change together.
      if (NamesAColumn(record)) {
        result.m_strColumnCaption = "to data columns:";
      }
      break;
    case 140:
      result.m_strDescription = "Changed column type to '" + record.m_sText1 + "'";
      result.m_strColumnCaption = "for data columns:";
      break;
    default:
      // The kinds whose older settings are read sum them up; the rest are
      // told in the older version's words.
      result.m_strDescription = HasSettingsText(record.m_nType)
                                    ? aeolyx_engine_lib::modification_texts::DescribeLegacyModification(record, false)
                                    : record.GetDescription();
      result.m_bSummary = true;
      break;
  }
  return result;
}

bool IsOlderPeriodKind(std::int32_t kind) {
  // The size must match the list: with fewer values the array would be padded with zeros, and kind
  // 0 would be found.
  static constexpr std::array<std::int32_t, 22> kKinds = {102, 105, 107, 109, 111, 112, 114, 115, 116, 123, 124,
                                                          200, 201, 202, 203, 305, 308, 309, 311, 312, 313, 315};
  return IsAmong(kKinds, kind);
}

bool IsOlderAppendKind(std::int32_t kind) {
  static constexpr std::array<std::int32_t, 3> kKinds = {117, 1100, 1117};
  return IsAmong(kKinds, kind);
}

bool IsOlderSettingsKind(std::int32_t kind) {
  // DescribeOlderRecord reads this list through HasSettingsText, so a kind added here also changes
  // how its description is made.
  static constexpr std::array<std::int32_t, 5> kKinds = {1102, 1103, 1105, 1124, 2000};
  return IsAmong(kKinds, kind);
}

}  // namespace ui
