#pragma once
// One modification record of an older dataset's history: a kind code,
// three texts, three dates, a time-step count, three lists and an opaque
// block of packed settings. It is kept for good, as the settings snapshot
// of a revision whose kind is the record's kind.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/io/workbookfiles/legacy/legacy_values.h"

namespace LegacyFileOpen {

class CLegacyArchive;
class ILegacyModResults;
class ILegacyModSettings;
struct SLegacyWindDataSequence;

class CLegacyDataModification {
 public:
  virtual ~CLegacyDataModification() = default;

  // The record's form in the current workbook.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  // The number list joined by the value separator, each value with four
  // decimals in at least six characters; and its reading back, appended.
  std::string GetValuesText() const;
  void SetValuesFromText(const std::string& text);

  // The history sentence of the record, made from its texts, lists, counts
  // and dates by its kind; never fails (an unknown kind names its code).
  std::string GetDescription() const;

  // The byte block of a packed kind into the settings and results records
  // the caller made for `expectedKind`, and the data sequence stored after
  // them into `content`, through which their column handles resolve to
  // names. False, never throwing, for an empty block, one that is no
  // archive, holds another kind or a newer schema, or is damaged (the
  // cause goes to the debug output).
  bool UnpackSettingsAndResults(std::int32_t expectedKind, ILegacyModSettings& settings, ILegacyModResults& results,
                                SLegacyWindDataSequence& content) const;

  std::int32_t m_nType = 0;
  std::string m_sText1;
  std::string m_sText2;
  SLegacyDate m_dtModified;
  std::string m_sUser;
  std::string m_sValueSeparator = ">|<";
  SLegacyDate m_dtStart;
  SLegacyDate m_dtEnd;
  std::int32_t m_nTimeSteps = 0;
  std::vector<std::string> m_asDataColumns;
  std::int32_t m_nExtra = -1;  // carried unchanged; nothing interprets it
  std::vector<float> m_afValues;
  std::vector<std::string> m_asFileRecords;  // kind 117: one per appended file
  std::vector<std::uint8_t> m_acPackedData;
};

// Reads the record as the older archive holds it; what follows the user
// name depends on the archive's compatibility value.
void ReadLegacyDataModification(CLegacyDataModification& record, CLegacyArchive& ar);

}  // namespace LegacyFileOpen
