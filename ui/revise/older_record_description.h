#pragma once
// What the revision properties say about a modification recorded by an
// older version: its description, the caption of its column list, and
// which rows its kind shows.

#include <cstdint>
#include <string>

namespace LegacyFileOpen {
class CLegacyDataModification;
}

namespace ui {

struct SOlderRecordDescription {
  std::string m_strDescription;
  // Empty: the kind has no column list.
  std::string m_strColumnCaption;
  // The description already sums the record up: no column list.
  bool m_bSummary = false;
};

// The summary of the record's older settings where they are read,
// otherwise the record's stored description.
SOlderRecordDescription DescribeOlderRecord(const LegacyFileOpen::CLegacyDataModification& record);

// Kinds that name the period they changed.
bool IsOlderPeriodKind(std::int32_t kind);
// Kinds that list the appended or imported files.
bool IsOlderAppendKind(std::int32_t kind);
// Kinds whose settings show as text.
bool IsOlderSettingsKind(std::int32_t kind);

}  // namespace ui
