/*
 * Turns display choices into column names, formatted numbers, hidden subtypes and colours, and
 * stores these choices as a binary record. GetColumnName walks the configured components and asks
 * each for its piece of text; an empty piece means that the component does not apply, and
 * separators go before pieces other than the first. Several components look at linked columns and
 * at the column's frame, so a name can change when other columns do. The save and load methods
 * mirror each other field by field, so a change to one needs the same change in the other.
 */
#include "engine/model/display/column_display_settings.h"

#include <algorithm>
#include <cereal/archives/binary.hpp>
#include "engine/foundation/archives/archive_text.h"
#include <cmath>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "engine/vocabulary/units/domain_preferences.h"

namespace aeolyx_engine_lib {
namespace {

// The columns a quality column qualifies that derive from no other column.
std::vector<const CDataColumn*> GetQualifiedPrimaries(const CDataColumn& column) {
  std::vector<const CDataColumn*> primaries;
  for (const CDataColumn* linked : column.GetLinkedColumns(LINK_TO_QUALIFIED)) {
    // A statistic links to its mean, so with a mean and its SD both qualified just the mean is
    // kept, and a sensor is counted once.
    if (!linked->HasLinkOfKind(LINK_TO_MEAN)) {
      primaries.push_back(linked);
    }
  }
  return primaries;
}

// The speed column a turbulence-intensity or wind-power-density column is
// derived from: the one its link names, or the one whose automatic TI or
// WPD column it is; null for any other column.
const CDataColumn* GetSourceSensor(const CDataColumn& column) {
  // The column's own link wins and works without a frame; the search below needs one.
  if (const CDataColumn* speed = column.GetLinkedColumn(LINK_TO_SPEED)) {
    return speed;
  }
  if (column.GetDataFrame() == nullptr) {
    return nullptr;
  }
  // Here the links run the other way, from the speed column to its TI or WPD column. They are
  // matched by address, so the column passed in must be the frame's own object and not a copy.
  // Slots can be null.
  for (const std::unique_ptr<CDataColumn>& other : column.GetDataFrame()->GetColumnSlots()) {
    if (other != nullptr && (other->GetLinkedColumn(LINK_TO_CALCULATED_TI) == &column ||
                             other->GetLinkedColumn(LINK_TO_CALCULATED_WPD) == &column)) {
      return other.get();
    }
  }
  return nullptr;
}

// A combined direction column that is its frame's only mean direction: its
// name is "COMPDir" without height or boom orientation.
bool IsOnlyCombinedDirection(const CDataColumn& column) {
  if (column.GetMeasurementType() != EMeasurementType::WD || column.GetDataFrame() == nullptr ||
      !CDataColumnQuery(&column).IsCombinedOrReconstructed()) {
    return false;
  }
  // The count takes in the column itself, so for a mean direction a result of 1 says that there is
  // no other.
  std::size_t directions = 0;
  for (const std::unique_ptr<CDataColumn>& other : column.GetDataFrame()->GetColumnSlots()) {
    if (other != nullptr && other->GetMeasurementType() == EMeasurementType::WD &&
        other->GetMeasurementSubtype() == EMeasurementSubtype::MEAN) {
      ++directions;
    }
  }
  return directions == 1;
}

const char* PrecedingText(EPrecedingCharacter preceding) {
  switch (preceding) {
    case EPrecedingCharacter::SPACE:
      return " ";
    case EPrecedingCharacter::UNDERSCORE:
      return "_";
    default:
      return "";
  }
}

// A result of 0 tells FormatOrientation that the format is not a compass one, and keeps it from
// dividing by zero.
std::int32_t CompassPointCount(EBoomOrientationFormat format) {
  switch (format) {
    case EBoomOrientationFormat::NEAREST_OF_4_COMPASS_PTS:
      return 4;
    case EBoomOrientationFormat::NEAREST_OF_8_COMPASS_PTS:
      return 8;
    case EBoomOrientationFormat::NEAREST_OF_16_COMPASS_PTS:
      return 16;
    case EBoomOrientationFormat::NEAREST_OF_32_COMPASS_PTS:
      return 32;
    default:
      return 0;
  }
}

// ---- binary record helpers ----

template <typename TValue>
void SaveInt32Vector(cereal::BinaryOutputArchive& ar, const std::vector<TValue>& values) {
  // The count is written as 64 bits and an element as 32 bits, whatever the size of TValue, so the
  // layout does not depend on the underlying type of an enum.
  ar(static_cast<std::uint64_t>(values.size()));
  for (const TValue value : values) {
    ar(static_cast<std::int32_t>(value));
  }
}

template <typename TValue>
void LoadInt32Vector(cereal::BinaryInputArchive& ar, std::vector<TValue>& values) {
  std::uint64_t count = 0;
  ar(count);
  // Elements are gathered in a local vector and swapped in at the end, so an exception in mid-read
  // leaves the caller's vector as it was. No memory is reserved from the count, so a damaged count
  // runs out of input instead of asking for a huge block.
  std::vector<TValue> loaded;
  for (std::uint64_t i = 0; i < count; ++i) {
    loaded.push_back(static_cast<TValue>(utilities::LoadInt32(ar)));
  }
  values.swap(loaded);
}

using utilities::LoadBool;
using utilities::LoadEnum;

// Reads the schema number that stands in front of a nested record. It has to be consumed at
// exactly the place where it was written, or all reads after it would be shifted.
void CheckSchema(cereal::BinaryInputArchive& ar, const char* nestedName) {
  utilities::LoadArchiveSchema(ar, 0, std::string("CColumnDisplaySettings::") + nestedName);
}

void SaveDecimalDisplay(cereal::BinaryOutputArchive& ar, const CColumnDisplaySettings::CDecimalDisplaySettings& d) {
  ar(std::uint16_t{0}, static_cast<std::int32_t>(d.m_eDecimalDisplayOption), d.m_iDecimals, d.m_iSignificantDigits);
}

void LoadDecimalDisplay(cereal::BinaryInputArchive& ar, CColumnDisplaySettings::CDecimalDisplaySettings& d) {
  CheckSchema(ar, "CDecimalDisplaySettings");
  LoadEnum(ar, d.m_eDecimalDisplayOption);
  ar(d.m_iDecimals, d.m_iSignificantDigits);
}

// The schema of a component class and of its component base, then the
// preceding character.
void SaveComponentHead(cereal::BinaryOutputArchive& ar, const CColumnDisplaySettings::CComponentNameSettings& c) {
  ar(std::uint16_t{0}, std::uint16_t{0}, static_cast<std::int32_t>(c.m_ePrecedingCharacter));
}

void LoadComponentHead(cereal::BinaryInputArchive& ar, const char* className,
                       CColumnDisplaySettings::CComponentNameSettings& c) {
  CheckSchema(ar, className);
  CheckSchema(ar, "CComponentNameSettings");
  LoadEnum(ar, c.m_ePrecedingCharacter);
}

}  // namespace

// Positions count from 0 and run through A to Z, then AA, AB and so on: 25 gives Z, 26 gives AA
// because 26 / 26 is 1 and 26 % 26 is 0, and 27 gives AB. The two letters reach as far as 701,
// which is ZZ.
std::string GetPositionLetterCode(std::uint64_t position) {
  std::string code;
  if (position / 26 != 0) {
    code += static_cast<char>(64 + position / 26);
  }
  code += static_cast<char>('A' + position % 26);
  return code;
}

// ---- CDecimalDisplaySettings ----

CColumnDisplaySettings::CDecimalDisplaySettings::~CDecimalDisplaySettings() = default;

// Works on the absolute value and puts the sign back at the end, so that counting digits and
// grouping them need not deal with a minus. The options differ just in how they arrive at the
// number of decimals.
std::string CColumnDisplaySettings::CDecimalDisplaySettings::FormatNumber(float value) const {
  const double magnitude = std::fabs(static_cast<double>(value));
  const std::int32_t order = utilities::GetOrderOfMagnitude(magnitude);
  std::string text;
  std::int32_t decimals = -1;
  switch (m_eDecimalDisplayOption) {
    case EDecimalDisplayOption::FIXED_DECIMALS:
      // A negative setting means automatic, which aims at three significant digits: 80.25 has
      // order 1 and gets 2 - 1 = 1 decimal, 1234 has order 3 and gets none.
      decimals = m_iDecimals < 0 ? std::max(0, 2 - order) : m_iDecimals;
      break;
    case EDecimalDisplayOption::FIXED_SIGNIFICANT_DIGITS:
      // A number of order n has n + 1 digits before the point, so four significant digits leave 4
      // - 2 = 2 decimals for 80.25. The lower limit of 0 means that surplus digits before the
      // point are kept, not rounded away.
      decimals = std::max(0, m_iSignificantDigits - (order + 1));
      break;
    case EDecimalDisplayOption::MAX_SIGNIFICANT_DIGITS: {
      // The same count serves as an upper limit here: the value gets as many decimals as it needs
      // within that limit, and no more than 12.
      const auto most = static_cast<unsigned>(std::max(0, m_iSignificantDigits - (order + 1)));
      decimals = static_cast<std::int32_t>(std::min(utilities::GetDecimalPlacesNeeded(magnitude, most), 12u));
      break;
    }
  }
  if (decimals >= 0) {
    text = utilities::FormatFixed(magnitude, decimals);
    utilities::InsertDigitGrouping(text, false);
  }
  // A negative value that rounds to plain "0" gets no minus: -0.3 with no decimals is shown as
  // "0".
  if (value < 0.0f && text != "0") {
    text.insert(text.begin(), '-');
  }
  return text;
}

// ---- components ----

CColumnDisplaySettings::CComponentNameSettings::~CComponentNameSettings() = default;

bool CColumnDisplaySettings::CComponentNameSettings::IsRelevant(const CDataColumn& /*column*/) const { return true; }

// An empty text stays empty, so a component that does not apply leaves no stray separator behind.
// The caller must pass true for first until some component has yielded text.
std::string CColumnDisplaySettings::CComponentNameSettings::WithPrecedingCharacter(std::string text, bool first) const {
  if (text.empty() || first) {
    return text;
  }
  return PrecedingText(m_ePrecedingCharacter) + text;
}

// NA and OTHER get no tag of their own; GetTypeName answers for them from the default names.
CColumnDisplaySettings::CTypeNameSettings::CTypeNameSettings() : CComponentNameSettings(EPrecedingCharacter::SPACE) {
  for (const EMeasurementType type : GetAllMeasurementTypes()) {
    if (type != EMeasurementType::NA && type != EMeasurementType::OTHER) {
      m_aTypeTags.push_back({static_cast<std::int32_t>(type), std::string(GetDefaultTypeNames(type).m_sShort)});
    }
  }
}

// The first matching tag wins, even if its text is empty. A type without a tag, for instance
// because the loaded list lacks it, gets its default short name.
std::string CColumnDisplaySettings::CTypeNameSettings::GetTypeName(std::int32_t type) const {
  for (const STypeTag& tag : m_aTypeTags) {
    if (tag.m_eType == type) {
      return tag.m_strTag;
    }
  }
  return std::string(GetDefaultTypeNames(static_cast<EMeasurementType>(type)).m_sShort);
}

std::string CColumnDisplaySettings::CTypeNameSettings::GetText(const CDataColumn& column, bool first) const {
  std::string text = GetTypeName(column.GetType());
  if (IsOnlyCombinedDirection(column)) {
    text = "COMPDir";
  } else if (column.GetMeasurementType() == EMeasurementType::QUALITY && column.GetDataFrame() != nullptr) {
    // A quality column of one sensor carries that sensor's whole name.
    const std::vector<const CDataColumn*> primaries = GetQualifiedPrimaries(column);
    // With several sensors, or with one that has no automatic name, the quality column keeps the
    // plain type tag.
    if (primaries.size() == 1 && !primaries.front()->GetAutomaticName().empty()) {
      text = primaries.front()->GetLabel(false) + ' ' + text;
    }
  }
  return WithPrecedingCharacter(std::move(text), first);
}

// Subtype 1 has an empty tag, so it adds nothing to a name, while subtype 2 adds "SD". A subtype
// missing from the list adds nothing either.
CColumnDisplaySettings::CSubtypeNameSettings::CSubtypeNameSettings()
    : CComponentNameSettings(EPrecedingCharacter::SPACE), m_aSubtypeTags{{1, ""}, {2, "SD"}, {3, "Min"}, {4, "Max"}} {}

std::string CColumnDisplaySettings::CSubtypeNameSettings::GetText(const CDataColumn& column, bool first) const {
  for (const SSubtypeTag& tag : m_aSubtypeTags) {
    if (tag.m_eSubtype == column.GetSubtype()) {
      return WithPrecedingCharacter(tag.m_strTag, first);
    }
  }
  return {};
}

CColumnDisplaySettings::CMeasurementHeightNameSettings::CMeasurementHeightNameSettings()
    : CComponentNameSettings(EPrecedingCharacter::SPACE) {}

bool CColumnDisplaySettings::CMeasurementHeightNameSettings::IsRelevant(const CDataColumn& column) const {
  // Any option other than SHOW_IF_RELEVANT settles the matter without a look at the column.
  if (m_eDisplayOption != EComponentDisplayOption::SHOW_IF_RELEVANT) {
    return m_eDisplayOption == EComponentDisplayOption::SHOW_ALWAYS;
  }
  if (IsHeightLevelType(column.GetType())) {
    return true;
  }
  if (column.GetMeasurementType() != EMeasurementType::QUALITY || column.GetDataFrame() == nullptr) {
    return false;
  }
  // A quality column of several sensors at one height names that height.
  const std::vector<const CDataColumn*> primaries = GetQualifiedPrimaries(column);
  const bool anyLevelType = std::any_of(primaries.begin(), primaries.end(),
                                        [](const CDataColumn* c) { return IsHeightLevelType(c->GetType()); });
  // For a single sensor the type component already puts in that sensor's whole name, so a height
  // added here could appear twice.
  if (primaries.size() < 2 || !anyLevelType) {
    return false;
  }
  // The grouping takes all the qualified columns, statistics included, and not just the primaries.
  // They count as one height when the frame's co-location threshold leaves a single group.
  const std::vector<CDataColumn*> linked = column.GetLinkedColumns(LINK_TO_QUALIFIED);
  return GroupColumnsByHeight(linked, column.GetDataFrame()->GetMetadata().m_fColocationThreshold, false).size() == 1;
}

std::string CColumnDisplaySettings::CMeasurementHeightNameSettings::GetText(const CDataColumn& column,
                                                                            bool first) const {
  // The rule for the only combined direction is tested separately because it has to hold even when
  // the option is SHOW_ALWAYS.
  if (!IsRelevant(column) || IsOnlyCombinedDirection(column)) {
    return {};
  }
  std::string text = m_DecimalDisplaySettings.FormatNumber(column.GetHeight(0.0f));
  if (m_eHeightUnitsFormat == EHeightUnitsFormat::HIDE) {
    return WithPrecedingCharacter(std::move(text), first);
  }
  // Any other format puts the units straight after the number, so a height of 80 in metres can
  // read "80m", "80 m" or "80_m".
  if (m_eHeightUnitsFormat == EHeightUnitsFormat::SHOW_AFTER_SPACE) {
    text += ' ';
  } else if (m_eHeightUnitsFormat == EHeightUnitsFormat::SHOW_AFTER_UNDERSCORE) {
    text += '_';
  }
  if (column.GetDataFrame() != nullptr) {
    text += GetDomainPreferences().GetUnitsText(column.GetDataFrame()->GetMetadata().m_iHeightUnits);
  }
  return WithPrecedingCharacter(std::move(text), first);
}

CColumnDisplaySettings::CBoomOrientationNameSettings::CBoomOrientationNameSettings()
    : CComponentNameSettings(EPrecedingCharacter::SPACE) {}

bool CColumnDisplaySettings::CBoomOrientationNameSettings::IsRelevant(const CDataColumn& column) const {
  if (m_eDisplayOption != EComponentDisplayOption::SHOW_IF_RELEVANT) {
    return m_eDisplayOption == EComponentDisplayOption::SHOW_ALWAYS;
  }
  // Speeds and directions are relevant by their own type; a TI or WPD column is relevant when a
  // source speed is found for it.
  const EMeasurementType type = column.GetMeasurementType();
  return type == EMeasurementType::HWS || type == EMeasurementType::VWS || type == EMeasurementType::WD ||
         GetSourceSensor(column) != nullptr;
}

std::string CColumnDisplaySettings::CBoomOrientationNameSettings::GetText(const CDataColumn& column, bool first) const {
  if (!IsRelevant(column) || IsOnlyCombinedDirection(column)) {
    return {};
  }
  // A statistic names its mean's sensor, a column derived from one speed
  // that speed's: the TI of the A and B anemometers of one height keep
  // their letters.
  const std::vector<CDataColumn*> means = column.GetLinkedColumns(LINK_TO_MEAN);
  const CDataColumn* sensor = GetSourceSensor(column);
  // The mean comes first, then the source speed, then the column itself. All the checks below use
  // this source, so an SD column gets the same letter or orientation as its mean.
  const CDataColumn& source = !means.empty() ? *means.front() : sensor != nullptr ? *sensor : column;
  std::string text;
  // The cases are tried in order. Combined columns read "cmb", with a letter added if the height
  // has several, as in "cmb A". Otherwise the orientation is shown if the frame has any, and a
  // letter just when columns share a height. A lone sensor in a frame without orientations gets no
  // text.
  if (CDataColumnQuery(&source).IsCombinedOrReconstructed()) {
    text = "cmb";
    if (source.GetNumberOfCalculatedColumnsAtHeight() > 1) {
      text += ' ' + GetPositionLetterCode(source.GetIndexAmongCalculatedAtHeight());
    }
  } else if (source.GetFrameHasBoomOrientations()) {
    text = FormatOrientation(source.GetLatestCalibrationScale());
  } else if (source.GetNumberOfColumnsAtHeight() > 1) {
    text = GetPositionLetterCode(source.GetIndexAtHeight());
  }
  return WithPrecedingCharacter(std::move(text), first);
}

std::string CColumnDisplaySettings::CBoomOrientationNameSettings::FormatOrientation(float degrees) const {
  switch (m_eBoomOrientationFormat) {
    case EBoomOrientationFormat::AZIMUTH:
      return m_DecimalDisplaySettings.FormatNumber(degrees);
    case EBoomOrientationFormat::AZIMUTH_PLUS_SYMBOL:
      return m_DecimalDisplaySettings.FormatNumber(degrees) + "\u00B0";
    case EBoomOrientationFormat::AZIMUTH_PLUS_DEG:
      return m_DecimalDisplaySettings.FormatNumber(degrees) + "deg";
    case EBoomOrientationFormat::AZIMUTH_SPACE_DEG:
      return m_DecimalDisplaySettings.FormatNumber(degrees) + " deg";
    case EBoomOrientationFormat::AZIMUTH_UNDERSCORE_DEG:
      return m_DecimalDisplaySettings.FormatNumber(degrees) + "_deg";
    default:
      break;
  }
  const std::int32_t points = CompassPointCount(m_eBoomOrientationFormat);
  if (points == 0) {
    return {};
  }
  // Sectors are centred on their compass points, hence the shift by half a width before dividing.
  // With 8 points the width is 45: 30 degrees becomes 52.5 and index 1, while 350 becomes 372.5,
  // wraps to 12.5 and gives index 0. Without the wrap it would give index 8, one past the last
  // point.
  const float width = 360.0f / static_cast<float>(points);
  std::int32_t index = 0;
  if (degrees >= 0.0f && degrees < 360.0f) {
    float shifted = degrees + width / 2.0f;
    if (shifted >= 360.0f) {
      shifted -= 360.0f;
    }
    index = static_cast<std::int32_t>(shifted / width);
  }
  return GetCompassPointName(index, points);
}

// ---- naming ----

CColumnDisplaySettings::CColumnNamingSettings::~CColumnNamingSettings() = default;

// Joins the pieces in the configured order, so "Speed" and " 80m" become "Speed 80m". The column's
// ID is the name when assembling is switched off, when the type is OTHER, or when no component
// yields any text.
std::string CColumnDisplaySettings::CColumnNamingSettings::GetColumnName(const CDataColumn& column) const {
  if (!m_bAssembleLabels || column.GetMeasurementType() == EMeasurementType::OTHER) {
    return column.GetID();
  }
  std::string name;
  bool first = true;
  for (const EColumnNameComponent component : m_aeComponentsOfName) {
    const CComponentNameSettings* settings = nullptr;
    switch (component) {
      case EColumnNameComponent::TYPE:
        settings = &m_TypeNameSettings;
        break;
      case EColumnNameComponent::SUBTYPE:
        settings = &m_SubtypeNameSettings;
        break;
      case EColumnNameComponent::MEASUREMENT_HEIGHT:
        settings = &m_MeasurementHeightNameSettings;
        break;
      case EColumnNameComponent::BOOM_ORIENTATION:
        settings = &m_BoomOrientationNameSettings;
        break;
    }
    // The component list can come from a record, where numbers are cast to the enum unchecked; one
    // that matches no case is skipped.
    if (settings == nullptr) {
      continue;
    }
    // The flag stays true until a piece has text, so an empty component at the front does not
    // cause a leading separator.
    const std::string text = settings->GetText(column, first);
    if (!text.empty()) {
      name += text;
      first = false;
    }
  }
  return name.empty() ? column.GetID() : name;
}

// ---- order, visibility, colours ----

CColumnDisplaySettings::CColumnOrderSettings::~CColumnOrderSettings() = default;

// An entry pairs a type with the subtypes hidden for it at the start, in the numbering of the
// subtype tags: 2 is SD, 3 Min and 4 Max. Type 3 thus hides its minimum but still shows its
// maximum and SD.
CColumnDisplaySettings::CColumnVisibilitySettings::CColumnVisibilitySettings() {
  m_aHiddenTypes.push_back({3, {3}});
  m_aHiddenTypes.push_back({4, {3, 4}});
  m_aHiddenTypes.push_back({5, {3, 4}});
  for (const std::int32_t type : {6, 7, 8, 16, 12, 15, 14, 1, 10, 11, 23, 19, 18}) {
    m_aHiddenTypes.push_back({type, {3, 4, 2}});
  }
  m_aHiddenTypes.push_back({2, {3, 4}});
}

CColumnDisplaySettings::CColumnVisibilitySettings::~CColumnVisibilitySettings() = default;

// The first entry for the type decides, so a second entry for the same type has no effect. A type
// without an entry hides nothing.
bool CColumnDisplaySettings::CColumnVisibilitySettings::IsSubtypeHidden(std::int32_t type, std::int32_t subtype) const {
  for (const STypeVizSettings& entry : m_aHiddenTypes) {
    if (entry.m_eType == type) {
      return std::find(entry.m_aeSubtypes.begin(), entry.m_aeSubtypes.end(), subtype) != entry.m_aeSubtypes.end();
    }
  }
  return false;
}

// Type 3 has its own colours for subtypes 1 to 4; the other types list subtype 1 alone, and
// GetColorEndpoints derives further subtypes from the mean entry.
CColumnDisplaySettings::CColumnColorSettings::CColumnColorSettings()
    : m_aColors{{3, 1, {0x753608, 0xFABEA3}},  {3, 2, {0x0640C2, 0x8EBCFA}},  {3, 4, {0x55317D, 0xB7A1DF}},
                {3, 3, {0xB5E8E6, 0x8ADBD7}},  {4, 1, {0x4F8493, 0xC5DAE0}},  {5, 1, {0x2B6E30, 0x91D496}},
                {12, 1, {0x0066CC, 0x0A85FF}}, {15, 1, {0x921D3A, 0xEA95AA}}, {1, 1, {0x1F81AF, 0xB1DCF1}},
                {6, 1, {0x0B0BCE, 0x6B6BF8}},  {7, 1, {0x6309C6, 0xCFA8FB}},  {8, 1, {0x74A49E, 0x93B8B4}},
                {10, 1, {0x77921D, 0xD7EA95}}, {17, 1, {0xFF0000, 0xFFA4A4}}, {11, 1, {0x05AFEF, 0x05AFEF}},
                {23, 1, {0x73ABEA, 0x73ABEA}}} {}

CColumnDisplaySettings::CColumnColorSettings::~CColumnColorSettings() = default;

// Has to accept the same keys as GetColorEndpoints, by an exact or a mean entry. That method
// returns a default pair when it finds neither, with no other sign that the key is unknown.
bool CColumnDisplaySettings::CColumnColorSettings::HasColorsFor(const STypeSubtypeKey& key) const {
  return std::any_of(m_aColors.begin(), m_aColors.end(), [&key](const SColorSettings& entry) {
    return entry.m_eType == key.m_iType &&
           (entry.m_eSubtype == key.m_iSubtype || entry.m_eSubtype == ToCode(EMeasurementSubtype::MEAN));
  });
}

CColumnDisplaySettings::CColumnColorSettings::SColorEndpoints
CColumnDisplaySettings::CColumnColorSettings::GetColorEndpoints(const STypeSubtypeKey& key) const {
  for (const SColorSettings& entry : m_aColors) {
    if (entry.m_eType == key.m_iType && entry.m_eSubtype == key.m_iSubtype) {
      return entry.m_Colors;
    }
  }
  // A second pass, so that an exact entry wins wherever it stands in the list.
  for (const SColorSettings& entry : m_aColors) {
    if (entry.m_eType == key.m_iType && entry.m_eSubtype == ToCode(EMeasurementSubtype::MEAN)) {
      return {utilities::MakePalerColor(entry.m_Colors.m_crUpper), utilities::MakePalerColor(entry.m_Colors.m_crLower)};
    }
  }
  return {};
}

// ---- the whole settings ----

CColumnDisplaySettings::~CColumnDisplaySettings() = default;

// A changed name must clear the default mark, because save writes nothing but the mark for default
// settings and the name would be lost. Setting the same name again leaves the mark alone.
void CColumnDisplaySettings::SetName(const std::string& name) {
  if (name != m_strName) {
    m_strName = name;
    m_bIsDefault = false;
  }
}

std::string CColumnDisplaySettings::GetComponentName(std::int32_t component) {
  switch (static_cast<EColumnNameComponent>(component)) {
    case EColumnNameComponent::TYPE:
      return "Type";
    case EColumnNameComponent::SUBTYPE:
      return "Subtype";
    case EColumnNameComponent::MEASUREMENT_HEIGHT:
      return "Measurement height";
    case EColumnNameComponent::BOOM_ORIENTATION:
      return "Boom orientation";
  }
  return "<unknown>";
}

// The default mark takes part, so settings with equal content are still unequal if just one of
// them is marked as default.
bool CColumnDisplaySettings::operator==(const CColumnDisplaySettings& other) const {
  return m_bIsDefault == other.m_bIsDefault && m_strName == other.m_strName &&
         m_NamingSettings == other.m_NamingSettings && m_OrderSettings == other.m_OrderSettings &&
         m_VisibilitySettings == other.m_VisibilitySettings && m_ColorSettings == other.m_ColorSettings;
}

// Default settings take 3 bytes, the schema and the mark, and are rebuilt by the constructors on
// reading. Code that changes a field therefore has to clear m_bIsDefault, or the change is not
// stored. Otherwise the parts follow in a fixed order, with a schema number in front of each
// nested record.
void CColumnDisplaySettings::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{1}, static_cast<std::uint8_t>(m_bIsDefault));
  if (m_bIsDefault) {
    return;
  }
  ar(m_strName);
  const CColumnNamingSettings& naming = m_NamingSettings;
  ar(std::uint16_t{0}, static_cast<std::uint8_t>(naming.m_bAssembleLabels));
  SaveInt32Vector(ar, naming.m_aeComponentsOfName);
  SaveComponentHead(ar, naming.m_TypeNameSettings);
  ar(static_cast<std::uint64_t>(naming.m_TypeNameSettings.m_aTypeTags.size()));
  for (const STypeTag& tag : naming.m_TypeNameSettings.m_aTypeTags) {
    ar(std::uint16_t{0}, tag.m_eType, tag.m_strTag);
  }
  SaveComponentHead(ar, naming.m_SubtypeNameSettings);
  ar(static_cast<std::uint64_t>(naming.m_SubtypeNameSettings.m_aSubtypeTags.size()));
  for (const SSubtypeTag& tag : naming.m_SubtypeNameSettings.m_aSubtypeTags) {
    ar(std::uint16_t{0}, tag.m_eSubtype, tag.m_strTag);
  }
  const CMeasurementHeightNameSettings& height = naming.m_MeasurementHeightNameSettings;
  SaveComponentHead(ar, height);
  ar(static_cast<std::int32_t>(height.m_eDisplayOption));
  SaveDecimalDisplay(ar, height.m_DecimalDisplaySettings);
  ar(static_cast<std::int32_t>(height.m_eHeightUnitsFormat));
  const CBoomOrientationNameSettings& boom = naming.m_BoomOrientationNameSettings;
  SaveComponentHead(ar, boom);
  ar(static_cast<std::int32_t>(boom.m_eDisplayOption), static_cast<std::int32_t>(boom.m_eBoomOrientationFormat));
  SaveDecimalDisplay(ar, boom.m_DecimalDisplaySettings);

  ar(std::uint16_t{0}, static_cast<std::int32_t>(m_OrderSettings.m_eColumnOrderOption));
  SaveInt32Vector(ar, m_OrderSettings.m_aePropertyOrder);
  SaveInt32Vector(ar, m_OrderSettings.m_aeTypeOrder);
  SaveInt32Vector(ar, m_OrderSettings.m_aeSubtypeOrder);
  ar(static_cast<std::int32_t>(m_OrderSettings.m_eColumnHeightOrder));

  ar(std::uint16_t{0}, static_cast<std::uint64_t>(m_VisibilitySettings.m_aHiddenTypes.size()));
  for (const CColumnVisibilitySettings::STypeVizSettings& entry : m_VisibilitySettings.m_aHiddenTypes) {
    ar(std::uint16_t{0}, entry.m_eType);
    SaveInt32Vector(ar, entry.m_aeSubtypes);
  }

  ar(std::uint16_t{0}, static_cast<std::uint64_t>(m_ColorSettings.m_aColors.size()));
  for (const CColumnColorSettings::SColorSettings& entry : m_ColorSettings.m_aColors) {
    // The second zero is the schema of the nested endpoint pair; load checks both numbers, one
    // before the codes and one before the colours.
    ar(std::uint16_t{0}, entry.m_eType, entry.m_eSubtype, std::uint16_t{0}, entry.m_Colors.m_crLower,
       entry.m_Colors.m_crUpper);
  }
}

// Reads into a fresh object and assigns it at the very end, so an exception from a bad record
// leaves this object unchanged.
void CColumnDisplaySettings::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t schema = utilities::LoadArchiveSchema(ar, 1, "CColumnDisplaySettings");
  std::uint8_t isDefault = 0;
  ar(isDefault);
  CColumnDisplaySettings loaded;
  // The rest of the record is absent in this case; the object's earlier content gives way to the
  // built-in defaults.
  if (isDefault != 0) {
    *this = loaded;
    return;
  }
  loaded.m_bIsDefault = false;
  ar(loaded.m_strName);
  CColumnNamingSettings& naming = loaded.m_NamingSettings;
  CheckSchema(ar, "CColumnNamingSettings");
  LoadBool(ar, naming.m_bAssembleLabels);
  // LoadInt32Vector replaces the whole content, so these lists need no clearing, unlike the ones
  // filled by push_back.
  LoadInt32Vector(ar, naming.m_aeComponentsOfName);
  LoadComponentHead(ar, "CTypeNameSettings", naming.m_TypeNameSettings);
  std::uint64_t count = 0;
  ar(count);
  // The constructor has already filled in default tags. If they stayed, the loaded ones would come
  // after them, and GetTypeName, which takes the first match, would go on returning the defaults.
  naming.m_TypeNameSettings.m_aTypeTags.clear();
  for (std::uint64_t i = 0; i < count; ++i) {
    STypeTag tag;
    CheckSchema(ar, "STypeTag");
    ar(tag.m_eType, tag.m_strTag);
    naming.m_TypeNameSettings.m_aTypeTags.push_back(std::move(tag));
  }
  LoadComponentHead(ar, "CSubtypeNameSettings", naming.m_SubtypeNameSettings);
  ar(count);
  naming.m_SubtypeNameSettings.m_aSubtypeTags.clear();
  for (std::uint64_t i = 0; i < count; ++i) {
    SSubtypeTag tag;
    CheckSchema(ar, "SSubtypeTag");
    ar(tag.m_eSubtype, tag.m_strTag);
    naming.m_SubtypeNameSettings.m_aSubtypeTags.push_back(std::move(tag));
  }
  CMeasurementHeightNameSettings& height = naming.m_MeasurementHeightNameSettings;
  LoadComponentHead(ar, "CMeasurementHeightNameSettings", height);
  LoadEnum(ar, height.m_eDisplayOption);
  LoadDecimalDisplay(ar, height.m_DecimalDisplaySettings);
  LoadEnum(ar, height.m_eHeightUnitsFormat);
  CBoomOrientationNameSettings& boom = naming.m_BoomOrientationNameSettings;
  LoadComponentHead(ar, "CBoomOrientationNameSettings", boom);
  LoadEnum(ar, boom.m_eDisplayOption);
  LoadEnum(ar, boom.m_eBoomOrientationFormat);
  LoadDecimalDisplay(ar, boom.m_DecimalDisplaySettings);

  CheckSchema(ar, "CColumnOrderSettings");
  LoadEnum(ar, loaded.m_OrderSettings.m_eColumnOrderOption);
  LoadInt32Vector(ar, loaded.m_OrderSettings.m_aePropertyOrder);
  LoadInt32Vector(ar, loaded.m_OrderSettings.m_aeTypeOrder);
  LoadInt32Vector(ar, loaded.m_OrderSettings.m_aeSubtypeOrder);
  LoadEnum(ar, loaded.m_OrderSettings.m_eColumnHeightOrder);

  CheckSchema(ar, "CColumnVisibilitySettings");
  ar(count);
  // Cleared for the same reason: IsSubtypeHidden stops at the first entry for a type, which would
  // be a default one.
  loaded.m_VisibilitySettings.m_aHiddenTypes.clear();
  for (std::uint64_t i = 0; i < count; ++i) {
    CColumnVisibilitySettings::STypeVizSettings entry;
    CheckSchema(ar, "CColumnVisibilitySettings::STypeVizSettings");
    ar(entry.m_eType);
    LoadInt32Vector(ar, entry.m_aeSubtypes);
    loaded.m_VisibilitySettings.m_aHiddenTypes.push_back(std::move(entry));
  }

  // A record of schema 0 ends before the colours, so its settings keep those that the constructor
  // supplied.
  if (schema >= 1) {
    CheckSchema(ar, "CColumnColorSettings");
    ar(count);
    loaded.m_ColorSettings.m_aColors.clear();
    for (std::uint64_t i = 0; i < count; ++i) {
      CColumnColorSettings::SColorSettings entry;
      CheckSchema(ar, "CColumnColorSettings::SColorSettings");
      ar(entry.m_eType, entry.m_eSubtype);
      CheckSchema(ar, "CColumnColorSettings::SColorEndpoints");
      ar(entry.m_Colors.m_crLower, entry.m_Colors.m_crUpper);
      loaded.m_ColorSettings.m_aColors.push_back(entry);
    }
  }
  *this = std::move(loaded);
}

}  // namespace aeolyx_engine_lib
