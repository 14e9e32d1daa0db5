/*
 * Holds a displacement height in one of three modes and stores it as XML or binary. The mode
 * decides which field the getters and the XML form use, while the other fields keep their values
 * unseen. Copying, comparing and the binary form take in every field, whatever the mode. XML
 * loading reads the mode first, then the elements of that mode, and brings the list to a length
 * the rest can rely on.
 */
#include "engine/vocabulary/site/displacement_height_settings.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include "engine/foundation/archives/archive_text.h"
#include <cereal/types/vector.hpp>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/enum_name_table.h"

namespace aeolyx_engine_lib {
namespace {

// The numbers are the enumerator values and the names are the text stored in XML, so changing a
// name makes existing files read differently.
constexpr CEnumNameTable kVariationNames({{0, "CONSTANT"}, {1, "VARIES_BY_SECTOR"}, {2, "VARIES_BY_MONTH"}});
constexpr std::uint16_t kSchema = 0;
// Also the starting number of sectors, which works because 12 is one of the allowed sector counts.
constexpr std::size_t kMonths = 12;
// Sector counts a direction rose can have.
constexpr std::array<std::size_t, 13> kSectorCounts = {1, 4, 8, 12, 16, 18, 24, 36, 48, 72, 120, 180, 360};

// The smallest allowed sector count not below the number read; more than
// 360 values are cut to 360.
void FitToSectorCount(std::vector<float>& heights) {
  // The binary search needs the counts in ascending order. A list of 5 grows to 8 with zeros, an
  // empty one becomes a single 0, and one of 400 keeps its first 360 values.
  const auto* count = std::lower_bound(kSectorCounts.begin(), kSectorCounts.end(), heights.size());
  heights.resize(count == kSectorCounts.end() ? kSectorCounts.back() : *count, 0.0f);
}

}  // namespace

// The member initialisers leave both lists empty; Reset gives them their 12 entries.
CDisplacementHeightSettings::CDisplacementHeightSettings() { Reset(); }

CDisplacementHeightSettings::CDisplacementHeightSettings(const CDisplacementHeightSettings& other) { CopyFrom(other); }

CDisplacementHeightSettings::~CDisplacementHeightSettings() = default;

void CDisplacementHeightSettings::Reset() {
  m_eVariation = EDisplacementHeightVariation::CONSTANT;
  m_fHeight = 0.0f;
  m_sDirectionColumnId.clear();
  m_afSectorHeights.resize(kMonths, 0.0f);
  m_afMonthlyHeights.resize(kMonths, 0.0f);
}

// The copy constructor relies on this list of fields, while the assignment operator is defaulted.
// A new field must be added here too, or copies made by construction lose it.
void CDisplacementHeightSettings::CopyFrom(const CDisplacementHeightSettings& other) {
  m_eVariation = other.m_eVariation;
  m_fHeight = other.m_fHeight;
  m_sDirectionColumnId = other.m_sDirectionColumnId;
  m_afSectorHeights = other.m_afSectorHeights;
  m_afMonthlyHeights = other.m_afMonthlyHeights;
}

// The mean gives every sector or month equal weight, so sector heights 1, 2, 3 and 0 yield 1.5.
// The backup height takes no part in it.
float CDisplacementHeightSettings::GetDisplacementHeight() const {
  const auto mean = [](const std::vector<float>& values) {
    return values.empty() ? 0.0f : utilities::GetMean(values);
  };
  switch (m_eVariation) {
    case EDisplacementHeightVariation::VARIES_BY_SECTOR:
      return mean(m_afSectorHeights);
    case EDisplacementHeightVariation::VARIES_BY_MONTH:
      return mean(m_afMonthlyHeights);
    default:
      return m_fHeight;
  }
}

// Looks at single values, not at their mean: sectors of 2 and -2 average 0 and still count as a
// displacement height.
bool CDisplacementHeightSettings::HasDisplacementHeight() const {
  constexpr float kNoHeight = 0.001f;
  const auto anyAbove = [](const std::vector<float>& values) {
    return std::any_of(values.begin(), values.end(), [](float v) { return std::fabs(v) > kNoHeight; });
  };
  switch (m_eVariation) {
    case EDisplacementHeightVariation::VARIES_BY_SECTOR:
      return anyAbove(m_afSectorHeights);
    case EDisplacementHeightVariation::VARIES_BY_MONTH:
      return anyAbove(m_afMonthlyHeights);
    default:
      return std::fabs(m_fHeight) > kNoHeight;
  }
}

// Fields that the mode leaves unused count as well, so two constant settings of the same height
// differ if their sector lists do.
bool CDisplacementHeightSettings::operator==(const CDisplacementHeightSettings& other) const {
  return m_eVariation == other.m_eVariation && utilities::AreAlmostEqual(m_fHeight, other.m_fHeight, 1e-4) &&
         m_sDirectionColumnId == other.m_sDirectionColumnId && m_afSectorHeights == other.m_afSectorHeights &&
         m_afMonthlyHeights == other.m_afMonthlyHeights;
}

void CDisplacementHeightSettings::save(cereal::XMLOutputArchive& ar) const {
  // The mode goes first because load needs it to know which elements follow. Both lists share one
  // element name, so only the mode tells them apart.
  ar(cereal::make_nvp("variation", std::string(GetEnumName(kVariationNames, m_eVariation))));
  switch (m_eVariation) {
    case EDisplacementHeightVariation::VARIES_BY_SECTOR:
      ar(cereal::make_nvp("WD_column", m_sDirectionColumnId), cereal::make_nvp("backup_displacement_height", m_fHeight),
         cereal::make_nvp("displacement_heights", m_afSectorHeights));
      break;
    case EDisplacementHeightVariation::VARIES_BY_MONTH:
      ar(cereal::make_nvp("displacement_heights", m_afMonthlyHeights));
      break;
    default:
      ar(cereal::make_nvp("displacement_height", m_fHeight));
      break;
  }
}

// Fields belonging to the other modes are not touched and keep what the object held before.
void CDisplacementHeightSettings::load(cereal::XMLInputArchive& ar) {
  std::string name;
  ar(cereal::make_nvp("variation", name));
  m_eVariation = GetEnumFromName<EDisplacementHeightVariation>(kVariationNames, name);
  switch (m_eVariation) {
    case EDisplacementHeightVariation::VARIES_BY_SECTOR:
      ar(cereal::make_nvp("WD_column", m_sDirectionColumnId), cereal::make_nvp("backup_displacement_height", m_fHeight),
         cereal::make_nvp("displacement_heights", m_afSectorHeights));
      FitToSectorCount(m_afSectorHeights);
      break;
    case EDisplacementHeightVariation::VARIES_BY_MONTH:
      ar(cereal::make_nvp("displacement_heights", m_afMonthlyHeights));
      // Keeps one entry per calendar month: a shorter list is filled with zeros and a longer one
      // is cut.
      m_afMonthlyHeights.resize(kMonths, 0.0f);
      break;
    default:
      ar(cereal::make_nvp("displacement_height", m_fHeight));
      break;
  }
}

void CDisplacementHeightSettings::save(cereal::BinaryOutputArchive& ar) const {
  // The order and the widths are the format, and load must read the same sequence. The mode is
  // written as a 32-bit integer.
  ar(kSchema, static_cast<std::int32_t>(m_eVariation), m_fHeight, m_sDirectionColumnId, m_afSectorHeights,
     m_afMonthlyHeights);
}

void CDisplacementHeightSettings::load(cereal::BinaryInputArchive& ar) {
  // Has to run first, as it takes the schema number off the front of the stream; a newer schema
  // ends in an exception before any field changes.
  utilities::LoadArchiveSchema(ar, kSchema, "CDisplacementHeightSettings");
  std::int32_t variation = 0;
  ar(variation, m_fHeight, m_sDirectionColumnId, m_afSectorHeights, m_afMonthlyHeights);
  m_eVariation = static_cast<EDisplacementHeightVariation>(variation);
}

}  // namespace aeolyx_engine_lib
