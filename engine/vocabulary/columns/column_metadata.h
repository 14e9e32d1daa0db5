#pragma once
// What a settings file says about one column of a data file or a data frame
// (XML element "column"): its ID, label, type and subtype, parent column,
// units, height, colour, visibility, and whether the file column is a
// date or time part or is to be discarded. Every field but the discard
// flag is optional.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/foundation/archives/xml_class.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/columns/column_expression_xml.h"
#include "engine/vocabulary/settings/setting_value.h"
#include "engine/vocabulary/time/event_sequence.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CModelWriteKey;
struct SColumnDataAndMetaData;

// The text forms of the parsers that read a time-stamp column: the first
// for the cell, the second (possibly empty) for what the first leaves.
struct SDateTimePartDescription {
  std::string m_sFirst;
  std::string m_sSecond;

  friend bool operator==(const SDateTimePartDescription&, const SDateTimePartDescription&) = default;
};

struct SColumnMetaDataForXML : public cereal::IAeolyxXMLclass {
  SColumnMetaDataForXML() = default;
  // What describes an existing column: ID, type, subtype, the mean column
  // of a statistic column as parent, units, height in metres, label, a
  // colour chosen by hand, a visibility set by hand, and whether it is
  // calculated. Defined by the model, as is ApplyToColumn; the import
  // defines ApplyToColumnEntry.
  explicit SColumnMetaDataForXML(const CDataColumn& column);
  SColumnMetaDataForXML(const SColumnMetaDataForXML&) = default;
  SColumnMetaDataForXML& operator=(const SColumnMetaDataForXML&) = default;
  ~SColumnMetaDataForXML() override;

  const char* GetElementName() const override { return "column"; }
  // Nothing when no field is present; only "discard" for a discarded
  // column.
  void save(cereal::XMLOutputArchive& ar) const override;
  // A date or time part, or a discarded column, reads nothing else. Unknown
  // type and subtype codes fail the load as a whole.
  void load(cereal::XMLInputArchive& ar) override;
  // Binary form, schema 3.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  bool HasAnyField() const;
  // Every field present in the other record replaces this one's; absent
  // ones leave this one's as they are; the discard flag is always taken.
  void MergeFrom(const SColumnMetaDataForXML& other);
  // Visibility, label and colour, when present; true when any changed.
  bool ApplyToColumn(CDataColumn& column, const CModelWriteKey& key) const;
  // ID (as the entry's label), type, a MEAN subtype, units, height and
  // calibration, when present; true when any changed.
  bool ApplyToColumnEntry(SColumnDataAndMetaData& entry) const;

  // Field by field.
  bool operator==(const SColumnMetaDataForXML& other) const;

  std::optional<std::string> m_osColumnId;
  std::optional<std::string> m_osLabel;
  std::optional<std::int32_t> m_oiType;     // measurement type code
  std::optional<std::int32_t> m_oiSubtype;  // 1 MEAN, 2 SD, 3 MIN, 4 MAX
  std::optional<std::string> m_osParentColumn;
  // Of a MEAN column; not part of the binary form.
  std::optional<SAssociatedColumnExpressionXML> m_oAssociatedHWSColumn;
  std::optional<SUnitValue> m_oUnits;
  std::optional<float> m_ofHeight;         // metres
  std::optional<std::uint32_t> m_ouColor;  // red in the low byte
  std::optional<bool> m_obVisible;
  std::optional<bool> m_obCalculated;  // not part of the binary form
  bool m_bDiscard = false;
  std::optional<CEventSequence<CCalibrationEvent>> m_oCalibration;
  std::optional<SDateTimePartDescription> m_oDateTimePart;
};

}  // namespace aeolyx_engine_lib
