/*
 * Reads and writes the description of one data column, in which an absent field differs from a
 * false or zero one. The XML load turns texts into codes and settles conflicts: a discarded or
 * date-time column ends it early, and a statistic of a parent column loses its own units, height
 * and calibration. The XML save applies matching rules when it picks the elements to write. The
 * binary pair puts a presence byte before each optional value, and its load follows the schema
 * number to read older layouts. MergeFrom lays one description over another.
 */
#include "engine/vocabulary/columns/column_metadata.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <tuple>

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include "engine/foundation/archives/archive_text.h"

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/measurement_units.h"

namespace aeolyx_engine_lib {
namespace {

// Schemas 0 and 1 carry one more text after the label and schema 0 no
// discard flag; the calibration and the date or time part come with 3.
constexpr std::uint16_t kSchema = 3;
// The unit code of metres, in which the records keep heights.

// Three significant digits in fixed notation: 80 "80.0", 5 "5.00", 1234
// "1234".
std::string HeightText(float height) {
  // Zero and non-finite heights take order 0, because log10 of 0 is minus infinity and cannot be
  // converted to int. So 0 gives "0.00", and 0.5, with order -1 and three decimals, gives "0.500".
  const double magnitude = std::fabs(static_cast<double>(height));
  const int order =
      magnitude > 0.0 && std::isfinite(magnitude) ? static_cast<int>(std::floor(std::log10(magnitude))) : 0;
  const int decimals = std::max(0, 2 - order);
  // Large enough for a float: the largest has 39 digits before the point, and the smallest gets 47
  // decimals.
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), "%.*f", decimals, static_cast<double>(height));
  return buffer;
}

// The whole text must be digits of the base: blanks, a sign, trailing characters and values beyond
// 32 bits are refused.
bool ReadNumber(std::string_view text, std::uint32_t& value, int base = 10) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// "255", "#FF0000" or "255,0,0"; nothing for any other text.
std::optional<std::uint32_t> ParseColour(std::string_view text) {
  std::uint32_t whole = 0;
  if (ReadNumber(text, whole)) {
    return whole;
  }
  std::uint32_t rgb[3] = {0, 0, 0};
  if (text.size() == 7 && text[0] == '#') {
    for (std::size_t i = 0; i < 3; ++i) {
      if (!ReadNumber(text.substr(1 + 2 * i, 2), rgb[i], 16)) {
        return std::nullopt;
      }
    }
  } else {
    utilities::StringList parts;
    if (utilities::SplitAtCharacter(text, parts, ',', false) != 3) {
      return std::nullopt;
    }
    for (std::size_t i = 0; i < 3; ++i) {
      // The length limit turns away padded parts such as "0255", which would pass the range test.
      if (parts[i].size() > 3 || !ReadNumber(parts[i], rgb[i]) || rgb[i] > 255) {
        return std::nullopt;
      }
    }
  }
  // Red is the lowest byte: "#FF0000" gives 255, the same as the plain number "255", and "#0000FF"
  // gives 255 * 65536 = 16711680.
  return rgb[0] + rgb[1] * 256 + rgb[2] * 65536;
}

// An empty element counts as missing, so a value set before the load stays.
void LoadNonEmptyText(cereal::XMLInputArchive& ar, const char* name, std::optional<std::string>& field) {
  if (utilities::HasXmlChild(ar, name)) {
    std::string text = utilities::LoadXmlText(ar, name);
    if (!text.empty()) {
      field = std::move(text);
    }
  }
}

// A code text that names nothing fails the whole load.
void LoadCode(cereal::XMLInputArchive& ar, const char* name, std::optional<std::int32_t>& field,
              std::int32_t (*lookup)(std::string_view)) {
  if (!utilities::HasXmlChild(ar, name)) {
    return;
  }
  const std::string text = utilities::LoadXmlText(ar, name);
  if (text.empty()) {
    return;
  }
  const std::int32_t code = lookup(text);
  if (code == 0) {
    field.reset();
    throw cereal::Exception("Invalid moniker (`" + text + "`) in '" + name + "' tag of 'column' node.");
  }
  field = code;
}

std::int32_t TypeFromCode(std::string_view text) { return static_cast<std::int32_t>(GetMeasurementTypeFromCode(text)); }

std::int32_t SubtypeFromCode(std::string_view text) {
  return static_cast<std::int32_t>(GetMeasurementSubtypeFromCode(text));
}

// Optional fields in binary: a presence byte, then the value.
template <typename T>
void SaveOptional(cereal::BinaryOutputArchive& ar, const std::optional<T>& field) {
  // Read back as a byte by LoadPresence. What follows must be written in the order in which
  // LoadOptional reads that type, or the later fields shift.
  ar(field.has_value());
  if (field) {
    if constexpr (std::is_same_v<T, SUnitValue>) {
      ar(field->m_iCode, field->m_sText);
    } else if constexpr (std::is_same_v<T, SDateTimePartDescription>) {
      ar(field->m_sFirst, field->m_sSecond);
    } else if constexpr (std::is_class_v<T> && !std::is_same_v<T, std::string>) {
      field->save(ar);
    } else {
      ar(*field);
    }
  }
}

// Reads a byte and not a bool, since a bool may hold only true or false and a damaged file can
// contain other values; a nonzero byte means present.
bool LoadPresence(cereal::BinaryInputArchive& ar) {
  std::uint8_t present = 0;
  ar(present);
  return present != 0;
}

template <typename T>
void LoadOptional(cereal::BinaryInputArchive& ar, std::optional<T>& field) {
  field.reset();
  if (!LoadPresence(ar)) {
    return;
  }
  // The value is read in full before it reaches the field, so a read that throws leaves the field
  // empty.
  T value{};
  if constexpr (std::is_same_v<T, SUnitValue>) {
    ar(value.m_iCode, value.m_sText);
  } else if constexpr (std::is_same_v<T, SDateTimePartDescription>) {
    ar(value.m_sFirst, value.m_sSecond);
  } else if constexpr (std::is_same_v<T, bool>) {
    value = LoadPresence(ar);
  } else if constexpr (std::is_class_v<T> && !std::is_same_v<T, std::string>) {
    value.load(ar);
  } else {
    ar(value);
  }
  field = std::move(value);
}

// "event_sequence", or the older single "calibration" from the earliest
// instant; an empty or default calibration is no calibration.
void LoadCalibration(cereal::XMLInputArchive& ar, std::optional<CEventSequence<CCalibrationEvent>>& calibration) {
  // The sequence wins even when it is empty: a "calibration" beside it is not looked at then.
  if (utilities::HasXmlChild(ar, "event_sequence")) {
    CEventSequence<CCalibrationEvent> sequence;
    ar.setNextName("event_sequence");
    ar.startNode();
    sequence.load(ar, "calibration");
    ar.finishNode();
    if (!sequence.IsEmpty()) {
      calibration = std::move(sequence);
    }
  } else if (utilities::HasXmlChild(ar, "calibration")) {
    CCalibrationEvent event;
    ar.setNextName("calibration");
    ar.startNode();
    event.load(ar);
    ar.finishNode();
    if (!(event == CCalibrationEvent())) {
      CEventSequence<CCalibrationEvent> sequence;
      sequence.AddEvent(event, SDateTime(std::nullopt, STimePoint{true, 0}));
      calibration = std::move(sequence);
    }
  }
}

}  // namespace

SColumnMetaDataForXML::~SColumnMetaDataForXML() = default;

bool SColumnMetaDataForXML::operator==(const SColumnMetaDataForXML& other) const {
  // The tuple holds references, so nothing is copied. Apart from m_bDiscard the entries are
  // optionals, which are equal when both are empty or both hold equal values.
  const auto fields = [](const SColumnMetaDataForXML& c) {
    return std::tie(c.m_osColumnId, c.m_osLabel, c.m_oiType, c.m_oiSubtype, c.m_osParentColumn,
                    c.m_oAssociatedHWSColumn, c.m_oUnits,
                    c.m_ofHeight, c.m_ouColor, c.m_obVisible, c.m_obCalculated, c.m_bDiscard, c.m_oCalibration,
                    c.m_oDateTimePart);
  };
  return fields(*this) == fields(other);
}

// Optionals are tested for presence, not value: a column with m_obVisible set to false has a
// field.
bool SColumnMetaDataForXML::HasAnyField() const {
  return m_osColumnId || m_osLabel || m_oiType || m_oiSubtype || m_osParentColumn || m_oAssociatedHWSColumn ||
         m_oUnits || m_ofHeight ||
         m_ouColor || m_obVisible || m_obCalculated || m_bDiscard || m_oCalibration || m_oDateTimePart;
}

void SColumnMetaDataForXML::MergeFrom(const SColumnMetaDataForXML& other) {
  // A present value wins even when it is false or 0; an absent one leaves the target alone. The
  // discard flag has no absent state, so it is copied in any case and a merge can also clear it.
  const auto take = [](auto& field, const auto& source) {
    if (source) {
      field = source;
    }
  };
  take(m_osColumnId, other.m_osColumnId);
  take(m_osLabel, other.m_osLabel);
  take(m_oiType, other.m_oiType);
  take(m_oiSubtype, other.m_oiSubtype);
  take(m_osParentColumn, other.m_osParentColumn);
  take(m_oAssociatedHWSColumn, other.m_oAssociatedHWSColumn);
  take(m_oUnits, other.m_oUnits);
  take(m_ofHeight, other.m_ofHeight);
  take(m_ouColor, other.m_ouColor);
  take(m_obVisible, other.m_obVisible);
  take(m_obCalculated, other.m_obCalculated);
  take(m_oCalibration, other.m_oCalibration);
  take(m_oDateTimePart, other.m_oDateTimePart);
  m_bDiscard = other.m_bDiscard;
}

void SColumnMetaDataForXML::save(cereal::XMLOutputArchive& ar) const {
  if (!HasAnyField()) {
    return;
  }
  if (m_bDiscard) {
    ar(cereal::make_nvp("discard", std::string()));
    return;
  }
  if (m_osColumnId) {
    ar(cereal::make_nvp("column_id", *m_osColumnId));
  }
  if (m_osLabel) {
    ar(cereal::make_nvp("label", *m_osLabel));
  }
  if (m_oiType) {
    ar(cereal::make_nvp("type", std::string(GetMeasurementTypeCode(static_cast<EMeasurementType>(*m_oiType)))));
  }
  // A column has values of its own unless it has a parent or a subtype other than MEAN. Units,
  // height and calibration are written only for such a column, as load drops them for the others.
  const bool ownValues = !m_osParentColumn && (!m_oiSubtype || *m_oiSubtype == ToCode(EMeasurementSubtype::MEAN));
  if (m_oiSubtype && (*m_oiSubtype == ToCode(EMeasurementSubtype::MEAN) || m_osParentColumn)) {
    ar(cereal::make_nvp("subtype",
                        std::string(GetMeasurementSubtypeCode(static_cast<EMeasurementSubtype>(*m_oiSubtype)))));
    if (*m_oiSubtype != ToCode(EMeasurementSubtype::MEAN)) {
      // The outer test makes sure of a parent here, since the subtype is not MEAN.
      ar(cereal::make_nvp("parent_column", *m_osParentColumn));
    } else if (m_oAssociatedHWSColumn) {
      ar.setNextName(m_oAssociatedHWSColumn->GetElementName());
      // The node is opened first so that the version attribute lands on this element and not on
      // the enclosing one.
      ar.startNode();
      m_oAssociatedHWSColumn->save(ar);
      ar.finishNode();
    }
  }
  if (ownValues) {
    if (m_oUnits) {
      // With code 0 the stored text is written instead, so a unit that has only a text survives a
      // load and save.
      ar(cereal::make_nvp(
          "units", m_oUnits->m_iCode != 0 ? GetDomainPreferences().GetUnitsText(m_oUnits->m_iCode) : m_oUnits->m_sText));
    }
    if (m_ofHeight) {
      ar(cereal::make_nvp("height", HeightText(*m_ofHeight)));
    }
  }
  if (m_ouColor) {
    ar(cereal::make_nvp("color", *m_ouColor));
  }
  if (m_obVisible) {
    ar(cereal::make_nvp("visible", *m_obVisible));
  }
  if (m_obCalculated) {
    ar(cereal::make_nvp("calculated", *m_obCalculated));
  }
  if (ownValues && m_oCalibration) {
    ar.setNextName("event_sequence");
    ar.startNode();
    m_oCalibration->save(ar, "calibration");
    ar.finishNode();
  }
}

void SColumnMetaDataForXML::load(cereal::XMLInputArchive& ar) {
  using utilities::HasXmlChild;
  if (HasXmlChild(ar, "date_time_part")) {
    SDateTimePartDescription part;
    part.m_sFirst = utilities::LoadXmlText(ar, "date_time_part");
    // A second element of the same name, directly after the first, supplies the second half.
    if (utilities::GetNextXmlChildName(ar) == "date_time_part") {
      part.m_sSecond = utilities::LoadXmlText(ar, "date_time_part");
    }
    m_oDateTimePart = std::move(part);
    m_bDiscard = true;
    return;
  }
  if (HasXmlChild(ar, "discard")) {
    m_bDiscard = true;
    return;
  }
  LoadNonEmptyText(ar, "column_id", m_osColumnId);
  LoadNonEmptyText(ar, "label", m_osLabel);
  LoadCode(ar, "type", m_oiType, TypeFromCode);
  LoadCode(ar, "subtype", m_oiSubtype, SubtypeFromCode);
  LoadNonEmptyText(ar, "parent_column", m_osParentColumn);
  // A statistic needs a parent to belong to; without one the column is treated as a mean. This
  // must precede the final check, which would otherwise drop its units, height and calibration.
  if (m_oiSubtype && *m_oiSubtype != ToCode(EMeasurementSubtype::MEAN) && !m_osParentColumn) {
    m_oiSubtype = ToCode(EMeasurementSubtype::MEAN);
  }
  if (HasXmlChild(ar, "associated_HWS_column")) {
    m_oAssociatedHWSColumn.emplace();
    ar.setNextName("associated_HWS_column");
    ar.startNode();
    m_oAssociatedHWSColumn->load(ar);
    ar.finishNode();
  }
  if (HasXmlChild(ar, "units")) {
    std::string text = utilities::LoadXmlText(ar, "units");
    // Braces evaluate their entries from left to right, so the unit is looked up before the text
    // is moved away.
    m_oUnits = SUnitValue{utilities::GetUnitFromText(text), std::move(text)};
  }
  if (HasXmlChild(ar, "height")) {
    float height = 0.0f;
    ar(cereal::make_nvp("height", height));
    m_ofHeight = height;
  }
  if (HasXmlChild(ar, "color")) {
    // A colour that cannot be parsed empties the field, even if it was set before.
    m_ouColor = ParseColour(utilities::Trim(utilities::LoadXmlText(ar, "color")));
  }
  for (const auto& [name, field] : {std::pair{"visible", &m_obVisible}, std::pair{"calculated", &m_obCalculated}}) {
    if (HasXmlChild(ar, name)) {
      *field = utilities::StringToBool(utilities::LoadXmlText(ar, name));
    }
  }
  LoadCalibration(ar, m_oCalibration);
  // A statistic of another column has its parent's units, height and
  // calibration.
  if (m_osParentColumn || (m_oiSubtype && *m_oiSubtype != ToCode(EMeasurementSubtype::MEAN))) {
    m_ofHeight.reset();
    m_oUnits.reset();
    m_oCalibration.reset();
  }
}

void SColumnMetaDataForXML::save(cereal::BinaryOutputArchive& ar) const {
  ar(kSchema);
  SaveOptional(ar, m_osColumnId);
  SaveOptional(ar, m_osLabel);
  SaveOptional(ar, m_oiType);
  SaveOptional(ar, m_oiSubtype);
  SaveOptional(ar, m_osParentColumn);
  SaveOptional(ar, m_oUnits);
  SaveOptional(ar, m_ofHeight);
  SaveOptional(ar, m_ouColor);
  SaveOptional(ar, m_obVisible);
  ar(m_bDiscard);
  SaveOptional(ar, m_oCalibration);
  SaveOptional(ar, m_oDateTimePart);
}

void SColumnMetaDataForXML::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t schema = utilities::LoadArchiveSchema(ar, kSchema, "SColumnMetaDataForXML");
  LoadOptional(ar, m_osColumnId);
  LoadOptional(ar, m_osLabel);
  // The value is read only to move past it; without this the type would be read from its bytes.
  if (schema <= 1) {
    std::optional<std::string> dropped;
    LoadOptional(ar, dropped);
  }
  LoadOptional(ar, m_oiType);
  LoadOptional(ar, m_oiSubtype);
  LoadOptional(ar, m_osParentColumn);
  LoadOptional(ar, m_oUnits);
  LoadOptional(ar, m_ofHeight);
  LoadOptional(ar, m_ouColor);
  LoadOptional(ar, m_obVisible);
  // The && keeps schema 0, which has no such byte, from reading one and gives it false.
  m_bDiscard = schema >= 1 && LoadPresence(ar);
  // Cleared up front because schemas below 3 do not read them, and a reused object would keep its
  // old values.
  m_oCalibration.reset();
  m_oDateTimePart.reset();
  if (schema >= 3) {
    LoadOptional(ar, m_oCalibration);
    LoadOptional(ar, m_oDateTimePart);
  }
}

}  // namespace aeolyx_engine_lib
