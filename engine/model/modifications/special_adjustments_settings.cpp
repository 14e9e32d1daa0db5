/*
 * Stores, copies, compares and describes the settings for correcting periods of wind speed, and
 * holds the two correction formulas. The sections sit by value in one vector, so a copy of the
 * settings owns its own list. Copying rests on the assignment operator: the copy constructor calls
 * it, and Clone calls the copy constructor. The settings write and read each section in turn, and
 * load must take the items in the order in which save put them, since the binary archive carries
 * no field names.
 */
#include "engine/model/modifications/special_adjustments_settings.h"

#include <algorithm>
#include <cereal/archives/binary.hpp>
#include <cmath>
#include <typeinfo>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

// The settings record and the sections inside it carry separate schema numbers, so one layout can
// be renumbered without the other.
constexpr std::uint16_t kSettingsSchema = 10;
constexpr std::uint16_t kSectionSchema = 10;
// In degrees. The cosine at this limit is about 0.866, so the direction correction raises a speed
// by at most about 15.5 percent.
constexpr float kMaximumDirectionSD = 30.0f;
// A section: its schema, two texts (64-bit lengths) and a date range.
constexpr std::uint64_t kMinimumSectionBytes = 2 + 8 + 8;


}  // namespace

float AdjustSpeedForTurbulenceIntensity(float speed, float turbulenceIntensity) {
  // The divisor reaches 1 at an intensity of about 0.084: lower readings raise the speed, higher
  // ones reduce it. A speed of 10 with an intensity of 0.1 is divided by 0.0095 + 0.992 = 1.0015,
  // which gives about 9.985.
  return speed / (0.095f * turbulenceIntensity + 0.992f);
}

float AdjustSpeedForDirectionSpread(float speed, float directionSD) {
  const double pi = 4.0 * std::atan(1.0);
  // The limit keeps the cosine well away from zero. A spread of 45 counts as 30, so a speed of 10
  // becomes about 11.547; a negative spread counts as 0 and leaves the speed unchanged.
  const float sigma = std::clamp(directionSD, 0.0f, kMaximumDirectionSD);
  return static_cast<float>(speed / std::cos(sigma * pi / 180.0));
}

CModSettingsSpecialAdjustments::CColumnSection::CColumnSection(const std::string& columnID, const CDateRange& range)
    : m_idColumn(columnID), m_dateRange(range) {}

CModSettingsSpecialAdjustments::CColumnSection::~CColumnSection() = default;

bool CModSettingsSpecialAdjustments::CColumnSection::operator==(const CColumnSection& other) const {
  return m_idColumn == other.m_idColumn && m_sNote == other.m_sNote && m_dateRange == other.m_dateRange;
}

std::string CModSettingsSpecialAdjustments::CColumnSection::GetDescription(const CDataFrame& frame) const {
  const CDataColumn* column = frame.FindColumnByID(m_idColumn);
  std::string text = column != nullptr ? column->GetLabel(false) : std::string();
  // A column that the frame lacks still gets its range here, so its text then begins with the
  // comma.
  if (!(m_dateRange == frame.GetDateRange())) {
    text += ", " + date_time_functions::GetTimeSpanText(m_dateRange, true, false, false);
  }
  return text;
}

void CModSettingsSpecialAdjustments::CColumnSection::save(cereal::BinaryOutputArchive& ar) const {
  ar(kSectionSchema, m_idColumn, m_sNote);
  m_dateRange.save(ar);
}

void CModSettingsSpecialAdjustments::CColumnSection::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kSectionSchema, "CModSettingsSpecialAdjustments::CColumnSection");
  utilities::LoadArchiveText(ar, m_idColumn);
  utilities::LoadArchiveText(ar, m_sNote);
  m_dateRange.load(ar);
}

CModSettingsSpecialAdjustments::CModSettingsSpecialAdjustments() : IModSettings(MOD_KIND_SPECIAL_ADJUSTMENTS) {}

CModSettingsSpecialAdjustments::CModSettingsSpecialAdjustments(const CModSettingsSpecialAdjustments& other)
    : IModSettings(MOD_KIND_SPECIAL_ADJUSTMENTS) {
  *this = other;
}

CModSettingsSpecialAdjustments& CModSettingsSpecialAdjustments::operator=(const CModSettingsSpecialAdjustments& other) {
  IModSettings::operator=(other);
  m_abDatabaseSwitches = other.m_abDatabaseSwitches;
  m_iAdjustmentKind = other.m_iAdjustmentKind;
  m_aSections = other.m_aSections;
  m_bReserved = other.m_bReserved;
  m_sReserved = other.m_sReserved;
  return *this;
}

void CModSettingsSpecialAdjustments::save(cereal::BinaryOutputArchive& ar) const {
  ar(kSettingsSchema);
  SaveCommon(ar);
  ar(m_iAdjustmentKind, static_cast<std::uint64_t>(m_aSections.size()));
  for (const CColumnSection& section : m_aSections) {
    section.save(ar);
  }
  ar(static_cast<std::uint8_t>(m_bReserved ? 1 : 0), m_sReserved);
}

void CModSettingsSpecialAdjustments::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kSettingsSchema, "CModSettingsSpecialAdjustments");
  serialize(ar);
  m_iAdjustmentKind = utilities::LoadInt32(ar);
  // Resizing also drops surplus sections of an object that is loaded again; the ones that stay are
  // overwritten field by field below.
  m_aSections.resize(static_cast<std::size_t>(utilities::LoadArchiveCount(ar, kMinimumSectionBytes)));
  for (CColumnSection& section : m_aSections) {
    section.load(ar);
  }
  utilities::LoadBool(ar, m_bReserved);
  utilities::LoadArchiveText(ar, m_sReserved);
}

std::unique_ptr<IModSettings> CModSettingsSpecialAdjustments::Clone() const {
  return std::make_unique<CModSettingsSpecialAdjustments>(*this);
}

bool CModSettingsSpecialAdjustments::IsEqualTo(const IModSettings& other) const {
  // The type test comes first because the cast below is valid only for an object of this very
  // class.
  if (typeid(other) != typeid(*this) || !IModSettings::operator==(other)) {
    return false;
  }
  const auto& settings = static_cast<const CModSettingsSpecialAdjustments&>(other);
  return m_iAdjustmentKind == settings.m_iAdjustmentKind && m_aSections == settings.m_aSections &&
         m_bReserved == settings.m_bReserved && m_sReserved == settings.m_sReserved;
}

std::string CModSettingsSpecialAdjustments::GetAdjustmentKindName(std::int32_t kind) {
  switch (kind) {
    case ADJUSTMENT_NRG40_TI:
      return "NRG #40 TI Adjustment";
    case ADJUSTMENT_RM_YOUNG_SD:
      return "RM Young SD Adjustment";
    default:
      return {};
  }
}

std::string CModSettingsSpecialAdjustments::GetStatusText() const {
  switch (m_iAdjustmentKind) {
    case ADJUSTMENT_NRG40_TI:
      return "Performing NRG40 TI adjustment...";
    case ADJUSTMENT_RM_YOUNG_SD:
      return "Performing RM Young adjustment...";
    default:
      return {};
  }
}

}  // namespace aeolyx_engine_lib
