/*
 * Implements a column's life cycle, comparison, names, properties, display answers and value
 * reading. Both constructors run through Reset, which gives the column its first value array, so
 * later code dereferences the array without a null test. That array may be held by several owners
 * at once: edits go through OwnValues or GetValuesToReplace, which first give the column an array
 * of its own, while ShareValuesOf and TakeSharedValues only swap the pointer. The frame pointer
 * decides many answers: with a frame, grids are converted and its metadata is consulted; without
 * one, each method has its own fallback or throws.
 */
#include "engine/model/column/data_column.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/foundation/display/colors.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/sole_holder.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/measurement_units.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kTurbulenceIntensityKind = 4100;
constexpr float kNumericTolerance = 1e-4f;

// Columns are built on worker threads and the number is their identity, so
// the counter is shared safely.
std::atomic<std::int64_t> s_nColumnCounter{0};

// Both without a definition, or both with definitions equal by their own
// comparison.
bool HaveEqualDefinitions(const CColumnCalculator* a, const CColumnCalculator* b) {
  // A calculator that holds no definition counts the same as no calculator. When either pointer is
  // null, the pointer comparison is true only if both are.
  const CCalculatedColumnDefinition* da = a != nullptr ? a->GetDefinition() : nullptr;
  const CCalculatedColumnDefinition* db = b != nullptr ? b->GetDefinition() : nullptr;
  if (da == nullptr || db == nullptr) {
    return da == db;
  }
  return da->IsEqual(*db, true);
}

}  // namespace

// Trimming must leave the text as it was, so "ab " fails while "a b" passes, as inner blanks are
// not touched.
bool IsValidColumnID(const std::string& id) { return id.size() >= 2 && utilities::Trim(id) == id; }

// The pre-increment makes the first column number 1. Reset must run here because it creates the
// value array; the member itself starts null.
CDataColumn::CDataColumn() : m_flaggedSegments(this), m_iRunTimeNumber(++s_nColumnCounter), m_cache(this) { Reset(); }

CDataColumn::CDataColumn(const CDataColumn& other) : CDataColumn() {
  CopyDefinitionFrom(other);
  // A deep copy, unlike ShareValuesOf: the two columns hold separate arrays from the start, so a
  // write to either needs no copy on account of the other.
  m_pValues = std::make_shared<std::vector<float>>(*other.m_pValues);
}

std::vector<float>& CDataColumn::OwnValues() {
  // When another holder exists, the column moves to a copy and the holder keeps the old array
  // unchanged. A reference obtained earlier still points into that old array, so callers must
  // fetch it again after any sharing.
  if (!utilities::HoldsAlone(m_pValues)) {
    m_pValues = std::make_shared<std::vector<float>>(*m_pValues);
  }
  return *m_pValues;
}

std::vector<float>& CDataColumn::GetValuesToReplace(const CModelWriteKey&) {
  // Differs from OwnValues in that the old contents are not wanted: a shared array is left to its
  // other holders without being copied, and an unshared one is emptied but keeps its capacity for
  // the refill.
  if (!utilities::HoldsAlone(m_pValues)) {
    m_pValues = std::make_shared<std::vector<float>>();
  } else {
    m_pValues->clear();
  }
  return *m_pValues;
}

// Defined here, where CColumnCalculator is a complete type; the header only forward-declares it,
// and the unique_ptr could not delete it there.
CDataColumn::~CDataColumn() = default;

void CDataColumn::Reset() {
  m_iType = 0;
  m_iSubtype = 0;
  m_units = SUnits{};
  m_eVisibility = EColumnVisibility::BY_DISPLAY_SETTINGS;
  m_pCalculator.reset();
  // A new array rather than a clear of the old one, which would also empty the values of everyone
  // sharing it.
  m_pValues = std::make_shared<std::vector<float>>();
  m_calibrationEvents = CEventSequence<CCalibrationEvent>();
  m_mapColumnExpressions.clear();
  m_aLinks.clear();
  m_flaggedSegments.Clear();
  m_sAppendMatchText.clear();
  m_sDatabaseID.clear();
  m_cache.Invalidate(1);
  m_pDataFrame = nullptr;
}

void CDataColumn::CopyDefinitionFrom(const CDataColumn& other) {
  // Takes a new ID stamp even when the text is the same, so whatever compares stamps sees a
  // change.
  IDForWriting() = other.m_idColumn;
  m_properties = other.m_properties;
  m_iType = other.m_iType;
  m_iSubtype = other.m_iSubtype;
  m_units = other.m_units;
  m_eVisibility = other.m_eVisibility;
  m_sAppendMatchText = other.m_sAppendMatchText;
  m_sDatabaseID = other.m_sDatabaseID;
  m_calibrationEvents = other.m_calibrationEvents;
  if (&other != this) {
    m_flaggedSegments = other.m_flaggedSegments;
  }
  m_aLinks = other.m_aLinks;
  m_mapColumnExpressions = other.m_mapColumnExpressions;
  if (other.m_pCalculator != nullptr && &other != this) {
    // A column never shares its definition: it gets a clone of its own.
    m_pCalculator = std::make_unique<CColumnCalculator>(other.m_pCalculator->CloneDefinition(), this);
  }
}

bool CDataColumn::operator==(const CDataColumn& other) const {
  // The append match text and the database ID are copied by CopyDefinitionFrom but not compared
  // here. The unit text counts only when the code is 0, since otherwise the code alone names the
  // unit.
  if (m_idColumn != other.m_idColumn || !(m_properties == other.m_properties) || m_iType != other.m_iType ||
      m_iSubtype != other.m_iSubtype || m_units.m_iUnits != other.m_units.m_iUnits ||
      (m_units.m_iUnits == 0 && m_units.m_sUnits != other.m_units.m_sUnits) || m_eVisibility != other.m_eVisibility ||
      !HaveEqualDefinitions(m_pCalculator.get(), other.m_pCalculator.get()) || m_aLinks != other.m_aLinks ||
      m_mapColumnExpressions.size() != other.m_mapColumnExpressions.size()) {
    return false;
  }
  // The sizes are already known to be equal, so finding each role of this map in the other one
  // proves that both hold the same roles, whatever order the hash maps iterate in.
  for (const auto& [role, expression] : m_mapColumnExpressions) {
    const auto found = other.m_mapColumnExpressions.find(role);
    if (found == other.m_mapColumnExpressions.end() || !(found->second == expression)) {
      return false;
    }
  }
  return m_flaggedSegments == other.m_flaggedSegments && m_calibrationEvents == other.m_calibrationEvents;
}

const SDateTime& CDataColumn::GetStart() const {
  // The result is a reference to the frame's own date, so an orphan has nothing to refer to.
  // Callers that may meet an orphan can use GetTimeContext, which returns a default context
  // instead of throwing.
  if (m_pDataFrame == nullptr) {
    throw callbacks::general_exception("ERROR_ORPHAN_DATACOLUMN_HAS_NO_START");
  }
  return m_pDataFrame->GetReferenceDate();
}

const std::int64_t& CDataColumn::GetTimeStep() const {
  if (m_pDataFrame == nullptr) {
    throw callbacks::general_exception("ERROR_ORPHAN_DATACOLUMN_HAS_NO_TIMESTEP");
  }
  return m_pDataFrame->GetTimeStep();
}

CTimeContext CDataColumn::GetTimeContext() const {
  return m_pDataFrame != nullptr ? CTimeContext(m_pDataFrame->GetReferenceDate(), m_pDataFrame->GetTimeStep())
                                 : CTimeContext();
}

void CDataColumn::ClearCache(std::int32_t mode) { m_cache.Invalidate(mode); }

bool CDataColumn::SetID(const std::string& id) {
  // Only a frame can refuse an ID; an orphan takes any text other than its current one.
  // IsValidColumnID is not applied here, so the form of the text is the caller's concern.
  if (id == m_idColumn || (m_pDataFrame != nullptr && !m_pDataFrame->IsColumnIDAvailable(id))) {
    return false;
  }
  IDForWriting() = id;
  return true;
}

TriKey CDataColumn::GetTriKey() const {
  if (m_pDataFrame == nullptr) {
    return TriKey({}, {}, m_idColumn);
  }
  return TriKey(m_pDataFrame->GetDatasetID(), m_pDataFrame->GetRevisionID(), m_idColumn);
}

std::string CDataColumn::GetLabel(bool withFrameName) const {
  std::string label;
  if (withFrameName && m_pDataFrame != nullptr && !m_pDataFrame->GetMetadata().m_sNickname.empty()) {
    label = m_pDataFrame->GetMetadata().m_sNickname;
    label += utilities::CompoundTextSeparator;
  }
  // An absent AUTOMATIC_LABEL reads as true, so a column without the property uses the automatic
  // name. With it off and no CUSTOM_LABEL stored, this part of the label is empty.
  if (GetBoolProperty(AUTOMATIC_LABEL)) {
    label += m_sAutomaticName.empty() ? m_idColumn : m_sAutomaticName;
  } else {
    label += GetTextProperty(CUSTOM_LABEL, {});
  }
  return label;
}

std::string CDataColumn::GetName(std::int32_t namingStyle) const {
  if (namingStyle >= 0 && namingStyle <= 7) {
    std::string alternative = GetTextProperty(ALTERNATIVE_NAME, {});
    if (!alternative.empty()) {
      return alternative;
    }
  }
  return m_idColumn;
}

bool CDataColumn::GetBoolProperty(std::int32_t key) const {
  const auto found = m_properties.m_mapBoolProperties.find(key);
  return found == m_properties.m_mapBoolProperties.end() || found->second;
}

std::string CDataColumn::GetTextProperty(std::int32_t key, const std::string& defaultText) const {
  const auto found = m_properties.m_mapTextProperties.find(key);
  return found != m_properties.m_mapTextProperties.end() ? found->second : defaultText;
}

float CDataColumn::GetHeight(float defaultValue) const {
  // The default serves only an absent key; a stored height of 0 is returned as 0.
  const auto found = m_properties.m_mapNumericProperties.find(HEIGHT);
  return found != m_properties.m_mapNumericProperties.end() ? found->second : defaultValue;
}

std::uint32_t CDataColumn::GetCustomColor() const {
  const auto found = m_properties.m_mapColorProperties.find(CUSTOM_COLOR);
  return found != m_properties.m_mapColorProperties.end() ? found->second : 0;
}

namespace {

template <typename TMap, typename TValue>
bool SetMapValue(TMap& map, std::int32_t key, const TValue& value) {
  // A newly inserted key counts as a change even if the value equals what the getter gives for an
  // absent key: setting a missing bool property to true answers true, though GetBoolProperty gave
  // true before.
  const auto [position, inserted] = map.try_emplace(key, value);
  if (inserted) {
    return true;
  }
  if (position->second == value) {
    return false;
  }
  position->second = value;
  return true;
}

}  // namespace

bool CDataColumn::SetBoolProperty(std::int32_t key, bool value) {
  return SetMapValue(m_properties.m_mapBoolProperties, key, value);
}

bool CDataColumn::SetTextProperty(std::int32_t key, const std::string& text) {
  return SetMapValue(m_properties.m_mapTextProperties, key, text);
}

bool CDataColumn::SetCustomColor(std::uint32_t color) {
  return SetMapValue(m_properties.m_mapColorProperties, CUSTOM_COLOR, color);
}

bool CDataColumn::SetNumericProperty(std::int32_t key, float value) {
  // The lookup inserts the key, so storing 0 for an absent height answers false, yet GetHeight(10)
  // then gives 0 instead of 10.
  float& stored = m_properties.m_mapNumericProperties[key];  // an absent key counts as 0
  // The new value is the reference of the relative test; NaN always differs.
  const bool changed = !utilities::AreAlmostEqualFloat(value, stored, kNumericTolerance);
  stored = value;
  return changed;
}

bool CDataColumn::IsCalculated() const { return m_pCalculator != nullptr && m_pCalculator->GetDefinition() != nullptr; }

bool CDataColumn::HasColumnExpression(std::int32_t role) const { return m_mapColumnExpressions.contains(role); }

std::string CDataColumn::GetUnitsText() const {
  // The unit code counts only for a type that has a quantity. Such a type with code 0 shows its
  // stored text, even an empty one, and never falls back to UNITS_LABEL.
  const bool hasQuantity = GetQuantityOfColumnType(m_iType) != 0;
  if (hasQuantity && m_units.m_iUnits != 0) {
    return GetDomainPreferences().GetUnitsText(m_units.m_iUnits);
  }
  if (!hasQuantity && m_units.m_sUnits.empty()) {
    return GetTextProperty(UNITS_LABEL, {});
  }
  return m_units.m_sUnits;
}

std::int32_t CDataColumn::GetPreferredUnits() const {
  const IEngineLibUserPreferences& preferences = GetUserPreferences();
  const std::int32_t preferred = GetDomainPreferences().GetPreferredDecimals({m_iType, m_iSubtype});
  if (preferred > 0) {
    return preferred;
  }
  // IsCalculated has to come first, as it establishes that both the calculator and its definition
  // exist before they are dereferenced.
  if (IsCalculated() && m_pCalculator->GetDefinition()->m_iTypeCode == kTurbulenceIntensityKind) {
    return preferences.GetDecimalsTI();
  }
  return -1;
}

float CDataColumn::GetHeightInMetres() const {
  const std::int32_t unit = m_pDataFrame != nullptr ? m_pDataFrame->GetMetadata().m_iHeightUnits : ToCode(EUnit::METRES);
  SUnitConversion conversion;
  if (!convert_units(unit, ToCode(EUnit::METRES), conversion)) {
    return std::nanf("");
  }
  return conversion.Apply(GetHeight(0.0f));
}

std::optional<float> CDataColumn::GetKnownHeightInMetres() const {
  const auto type = static_cast<EMeasurementType>(m_iType);
  if (type == EMeasurementType::SHEAR_SPD || type == EMeasurementType::SHEAR_DIR ||
      type == EMeasurementType::SHEAR_TMP) {
    return std::nullopt;
  }
  const float metres = GetHeightInMetres();
  // The zero test looks at the stored number, where an absent height also reads as 0. So 0 gives
  // no height for an ordinary type but 0 m for a height-level type.
  if (std::isnan(metres) || (!IsHeightLevelType(m_iType) && GetHeight(0.0f) == 0.0f)) {
    return std::nullopt;
  }
  return metres;
}

std::string CDataColumn::GetHeightText() const {
  const std::int32_t unit = m_pDataFrame != nullptr ? m_pDataFrame->GetMetadata().m_iHeightUnits : ToCode(EUnit::METRES);
  return utilities::FormatSignificantValue(GetHeight(0.0f), 4) + ' ' + GetDomainPreferences().GetUnitsText(unit);
}

std::uint32_t CDataColumn::GetAutomaticColor() const {
  if (m_pDataFrame == nullptr) {
    return 0xFFFFFF;
  }
  const STypeSubtypeKey key{m_iType, m_iSubtype};
  if (!m_pDataFrame->GetMetadata().m_columnDisplaySettings.m_ColorSettings.HasColorsFor(key)) {
    return 0x71FFFF;
  }
  // The frame's gradient for the key spread over its columns of the key in
  // slot order, this column taking the place of the first with its ID; only
  // that one colour is made, as every column of a frame asks in turn.
  std::size_t count = 0;
  // Counting goes on after the place is found, because the gradient needs the total. For matching
  // columns A, B and C with this one as B, place is 1 and count is 3. Empty slots and columns of
  // other types or subtypes take no position.
  std::optional<std::size_t> place;
  for (const std::unique_ptr<CDataColumn>& column : m_pDataFrame->GetColumnSlots()) {
    if (column != nullptr && column->m_iType == m_iType && column->m_iSubtype == m_iSubtype) {
      if (!place && column->m_idColumn == m_idColumn) {
        place = count;
      }
      ++count;
    }
  }
  if (!place) {
    return 0xFFFFFF;
  }
  const CColumnDisplaySettings::CColumnColorSettings::SColorEndpoints endpoints =
      m_pDataFrame->GetMetadata().m_columnDisplaySettings.m_ColorSettings.GetColorEndpoints(key);
  return utilities::GetColourGradientAt(endpoints.m_crUpper, endpoints.m_crLower, count, *place);
}

bool CDataColumn::IsVisible() const {
  // The frame test precedes the HIDDEN test, so an orphan marked HIDDEN still counts as visible.
  if (m_eVisibility == EColumnVisibility::VISIBLE || m_pDataFrame == nullptr) {
    return true;
  }
  if (m_eVisibility == EColumnVisibility::HIDDEN) {
    return false;
  }
  return !m_pDataFrame->GetMetadata().m_columnDisplaySettings.m_VisibilitySettings.IsSubtypeHidden(m_iType, m_iSubtype);
}

float CDataColumn::GetValue(const ITimeContext& grid, std::int64_t index) const {
  if (m_pDataFrame != nullptr && !date_time_functions::AreTimeContextsEqual(grid, *m_pDataFrame)) {
    // A grid that is not compatible names no step of the column.
    const std::optional<std::int64_t> own = date_time_functions::ConvertTimeStepIndex(*m_pDataFrame, grid, index);
    if (!own) {
      return MissingValue;
    }
    index = *own;
  }
  // The converted index may fall before or after the column's values, so the range is tested after
  // conversion. An orphan skips the conversion and takes the index as its own.
  return index >= 0 && index < GetNumberOfTimeSteps() ? (*m_pValues)[static_cast<std::size_t>(index)] : MissingValue;
}

std::vector<float> CDataColumn::GetValues(const CSegmentChain& chain, bool keepMissing) const {
  std::vector<float> values;
  std::int64_t offset = 0;
  if (m_pDataFrame != nullptr) {
    const std::optional<std::int64_t> first = date_time_functions::ConvertTimeStepIndex(*m_pDataFrame, chain, 0);
    if (!first) {
      return values;
    }
    // One conversion serves the whole chain, as every step shifts by the same amount. If chain
    // step 0 is frame step 3, a segment 2 to 4 reads values 5 to 7.
    offset = *first;
  }
  // Written through a pointer into room for every step, then cut to what
  // was written: the hot loop has no growth check.
  values.resize(static_cast<std::size_t>(chain.GetNumberOfTimeSteps()));
  float* out = values.data();
  const std::int64_t count = GetNumberOfTimeSteps();
  const float* all = m_pValues->data();
  // A frame's column reads the missing value outside its steps; an orphan
  // skips them.
  const bool keepOutside = m_pDataFrame != nullptr && keepMissing;
  for (const CSegment& segment : chain.GetSegments()) {
    const std::int64_t first = segment.m_iFirst + offset;
    const std::int64_t last = segment.m_iLast + offset;
    // Clips the segment to the stored values. With 10 values, a segment 8 to 12 gives from 8 and
    // to 9; a segment wholly outside gives from greater than to, and nothing is copied.
    const std::int64_t from = std::max<std::int64_t>(first, 0);
    const std::int64_t to = std::min<std::int64_t>(last, count - 1);
    if (keepOutside) {
      for (std::int64_t i = first; i <= last && i < from; ++i) {
        *out++ = MissingValue;
      }
    }
    if (from <= to) {
      const float* begin = all + from;
      const auto length = static_cast<std::size_t>(to - from + 1);
      // A filtered chain mostly holds valid values only: such a run is
      // copied whole.
      if (keepMissing || std::count(begin, begin + length, MissingValue) == 0) {
        std::copy(begin, begin + length, out);
        out += length;
      } else {
        // Each value is written first and the pointer moves on only if it is valid, so the next
        // value overwrites a missing one. For 5, missing, 7 the output is 5, 7. The pointer never
        // gets ahead of the steps read, so the slot written lies within the room reserved.
        for (std::size_t i = 0; i < length; ++i) {
          const float value = begin[i];
          *out = value;
          out += value != MissingValue ? 1 : 0;
        }
      }
    }
    if (keepOutside) {
      // The maximum keeps a segment that starts past the values from being filled too early: with
      // 10 values and steps 12 to 15, filling starts at 12, not 10, and writes four. A segment
      // wholly before the values was already filled by the first loop and adds nothing here.
      for (std::int64_t i = std::max(to + 1, first); i <= last; ++i) {
        *out++ = MissingValue;
      }
    }
  }
  values.resize(static_cast<std::size_t>(out - values.data()));
  return values;
}

bool CDataColumn::SwapValues(std::vector<float>& values) {
  if (m_pDataFrame != nullptr && std::cmp_not_equal(values.size(), m_pDataFrame->GetNumberOfTimeSteps())) {
    return false;
  }
  // The exchange happens on an array of the column's own, so other holders of the values do not
  // see it. The caller's vector receives the old values. An orphan accepts any number of values.
  OwnValues().swap(values);
  return true;
}

// Unlike SwapValues, this does not compare the number of values with the frame's steps, and the
// cache is not touched; both are left to the caller.
void CDataColumn::ShareValuesOf(const CDataColumn& other, const CModelWriteKey&) { m_pValues = other.m_pValues; }

void CDataColumn::TakeSharedValues(std::shared_ptr<std::vector<float>> values, const CModelWriteKey&) {
  // A null pointer is ignored, which keeps the rule that the column's array is never null.
  if (values != nullptr) {
    m_pValues = std::move(values);
  }
}

CEventSequence<CCalibrationEvent> CDataColumn::GetCalibrationEvents() const {
  const CDataColumn* source = HasLinkOfKind(LINK_TO_MEAN) ? GetLinkedColumn(LINK_TO_MEAN) : this;
  CEventSequence<CCalibrationEvent> events;
  // Reached only when a mean link exists but names no column. The column's own events are not used
  // in its place; the empty history still gets the frame's time zone.
  if (source == nullptr) {
    if (m_pDataFrame != nullptr) {
      events.SetTimeZone(m_pDataFrame->GetReferenceDate().m_oiUTCOffsetMinutes);
    }
    return events;
  }
  events = source->m_calibrationEvents;
  // A constant added to every value moves the mean but not the spread, so an offset must not be
  // applied to a standard deviation. This works on the copy, leaving the source column's events as
  // they are, and also applies to a standard deviation column using its own history.
  if (GetMeasurementSubtype() == EMeasurementSubtype::SD) {
    for (auto& [ticks, event] : events.GetEvents()) {
      event.m_fOffset = 0.0f;
    }
  }
  return events;
}

}  // namespace aeolyx_engine_lib
