/*
 * Stores and restores the settings for combining pairs of speed sensors, and fills or prunes the
 * pair list against a data frame. The binary record holds all pairs and values as they are, while
 * the XML holds only the enabled pairs and only the extra value that the written method uses.
 * SetDefaultsFromDataFrame proposes pairs by the frame's colocation threshold, and
 * RemoveInvalidPairs checks a list against the same threshold, for instance one that was read from
 * a file.
 */
#include "engine/editing/modifications/combine/mod_settings_combine_anemometers.h"

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include <typeinfo>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/text_archive_lists.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/texts/enum_name_table.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/column_vocabulary.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/vocabulary/settings/settings_enum_names.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The record and the pairs inside it are numbered apart, so the layout of a pair can change under
// its own number.
constexpr std::uint16_t kCombineAnemometersSchema = 10;
constexpr std::uint16_t kCombinePairSchema = 0;
// Schema 2, the switch 1 and two text lengths 16.
constexpr std::uint64_t kLeastCombinePairBytes = 19;

// Save and load share these keys. A changed key no longer matches settings files already written:
// an optional value would be passed over in silence, and a missing method would fail the load.
constexpr const char* kCombineDatasetIDKey = "dataset_id";
constexpr const char* kMethodKey = "combination_method";
constexpr const char* kCombinePairsKey = "sensor_pairs";
constexpr const char* kFirstKey = "first_column";
constexpr const char* kSecondKey = "second_column";
constexpr const char* kHideKey = "hide_original_columns";
constexpr const char* kOffsetKey = "optimal_offset_in_degrees";
constexpr const char* kSectorsKey = "sectors";

using Settings = CModSettingsCombineAnemometers;

// Takes null, so the result of a column lookup can be passed in unchecked.
bool IsMeanSpeed(const CDataColumn* column) {
  return column != nullptr && column->GetMeasurementType() == EMeasurementType::HWS &&
         column->GetMeasurementSubtype() == EMeasurementSubtype::MEAN;
}

}  // namespace

// The class declares its copy operations and so has no move ones: the list copies its pairs when
// it grows.
Settings::CCombineAnemometersObject::~CCombineAnemometersObject() = default;

CModSettingsCombineAnemometers::CModSettingsCombineAnemometers() : IModSettings(MOD_KIND_COMBINE_ANEMOMETERS) {}

CModSettingsCombineAnemometers::~CModSettingsCombineAnemometers() = default;

void CModSettingsCombineAnemometers::save(cereal::BinaryOutputArchive& ar) const {
  ar(kCombineAnemometersSchema);
  SaveCommon(ar);
  // The method goes out as its number even where it has no name, and the pairs that are switched
  // off go out too.
  ar(m_iCombinationMethod, static_cast<std::uint64_t>(m_aSensorPairs.size()));
  for (const CCombineAnemometersObject& pair : m_aSensorPairs) {
    ar(kCombinePairSchema, static_cast<std::uint8_t>(pair.m_bEnabled ? 1 : 0), pair.m_sFirstColumn,
       pair.m_sSecondColumn);
  }
  ar(static_cast<std::uint8_t>(m_bHideOriginalColumns ? 1 : 0), m_fOptimalOffsetInDegrees, m_iSectors);
}

void CModSettingsCombineAnemometers::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kCombineAnemometersSchema, "CModSettingsCombineAnemometers");
  serialize(ar);
  m_iCombinationMethod = utilities::LoadInt32(ar);
  // The count is checked at 19 bytes a pair before the list is sized, so 100 pairs need at least
  // 1900 bytes left. assign puts default pairs in place of the old ones, so nothing of an earlier
  // list remains.
  m_aSensorPairs.assign(static_cast<std::size_t>(utilities::LoadArchiveCount(ar, kLeastCombinePairBytes)),
                        CCombineAnemometersObject());
  for (CCombineAnemometersObject& pair : m_aSensorPairs) {
    utilities::LoadArchiveSchema(ar, kCombinePairSchema, "CModSettingsCombineAnemometers::CCombineAnemometersObject");
    utilities::LoadBool(ar, pair.m_bEnabled);
    utilities::LoadArchiveText(ar, pair.m_sFirstColumn);
    utilities::LoadArchiveText(ar, pair.m_sSecondColumn);
  }
  utilities::LoadBool(ar, m_bHideOriginalColumns);
  ar(m_fOptimalOffsetInDegrees);
  m_iSectors = utilities::LoadInt32(ar);
}

std::unique_ptr<IModSettings> CModSettingsCombineAnemometers::Clone() const {
  return std::make_unique<CModSettingsCombineAnemometers>(*this);
}

bool CModSettingsCombineAnemometers::IsEqualTo(const IModSettings& other) const {
  if (typeid(other) != typeid(*this) || !IModSettings::operator==(other)) {
    return false;
  }
  const auto& o = static_cast<const CModSettingsCombineAnemometers&>(other);
  // Pairs are compared in list order by switch and both IDs, so a pair with its two sensors
  // swapped is a different one. The offset is compared exactly, without a tolerance.
  return m_iCombinationMethod == o.m_iCombinationMethod && m_aSensorPairs == o.m_aSensorPairs &&
         m_bHideOriginalColumns == o.m_bHideOriginalColumns &&
         m_fOptimalOffsetInDegrees == o.m_fOptimalOffsetInDegrees && m_iSectors == o.m_iSectors;
}

const char* CModSettingsCombineAnemometers::GetElementName() const { return "combine_anemometers_settings"; }

void CModSettingsCombineAnemometers::save(cereal::XMLOutputArchive& ar) const {
  // A method without a name is written as the first, which is also how the
  // runner combines it.
  const std::string method(GetEnumName(CombinationMethodNames, m_iCombinationMethod));
  ar(cereal::make_nvp(kCombineDatasetIDKey, m_idDataset), cereal::make_nvp(kMethodKey, method));
  // The XML has no mark for a pair that is switched off, so such pairs are left out before the
  // list is written.
  std::vector<CCombineAnemometersObject> enabled;
  for (const CCombineAnemometersObject& pair : m_aSensorPairs) {
    if (pair.m_bEnabled) {
      enabled.push_back(pair);
    }
  }
  utilities::SaveTextList(ar, kCombinePairsKey, enabled,
                          [](cereal::XMLOutputArchive& out, const CCombineAnemometersObject& pair) {
                            out(cereal::make_nvp(kFirstKey, pair.m_sFirstColumn),
                                cereal::make_nvp(kSecondKey, pair.m_sSecondColumn));
                          });
  ar(cereal::make_nvp(kHideKey, m_bHideOriginalColumns));
  // Looked up from the name just written and not taken from the member, so that the extra value
  // fits the method a reader will find. A method of 7, say, goes out under the first name, and
  // that name decides the extra.
  const std::int32_t written = GetEnumFromName(CombinationMethodNames, method);
  if (written == BY_BOOM_ORIENTATION) {
    ar(cereal::make_nvp(kOffsetKey, m_fOptimalOffsetInDegrees));
  } else if (written == RECONSTRUCT_AND_AVERAGE) {
    ar(cereal::make_nvp(kSectorsKey, m_iSectors));
  }
}

// Read into a copy: a refused name or list leaves the settings as they
// were.
void CModSettingsCombineAnemometers::load(cereal::XMLInputArchive& ar) {
  CModSettingsCombineAnemometers read(*this);
  // An optional key that is absent leaves the value the object had before.
  if (utilities::HasKey(ar, kCombineDatasetIDKey)) {
    ar(cereal::make_nvp(kCombineDatasetIDKey, read.m_idDataset));
  }
  std::string method;
  // Not tested with HasKey, as the method is required. It is read ahead of the offset and the
  // sectors because it decides which of them is looked at.
  ar(cereal::make_nvp(kMethodKey, method));
  // A name of no method is refused, never read as averaging.
  read.m_iCombinationMethod = GetEnumFromName(CombinationMethodNames, method);
  if (utilities::HasKey(ar, kCombinePairsKey)) {
    utilities::LoadTextList(
        ar, kCombinePairsKey, kMostTextPairs, [&read](std::size_t count) { read.m_aSensorPairs.resize(count); },
        [&read](cereal::XMLInputArchive& in, std::size_t i) {
          CCombineAnemometersObject& pair = read.m_aSensorPairs[i];
          // resize keeps the pairs already in the list with their switches. With three old pairs
          // and two in the file, both are read into old ones, and one that was off would stay off
          // without this line.
          pair.m_bEnabled = true;
          in(cereal::make_nvp(kFirstKey, pair.m_sFirstColumn), cereal::make_nvp(kSecondKey, pair.m_sSecondColumn));
        });
  }
  if (utilities::HasKey(ar, kHideKey)) {
    ar(cereal::make_nvp(kHideKey, read.m_bHideOriginalColumns));
  }
  // An offset in a file with another method is passed over without an error, and the member keeps
  // its value. The sectors below work the same way.
  if (read.m_iCombinationMethod == BY_BOOM_ORIENTATION && utilities::HasKey(ar, kOffsetKey)) {
    ar(cereal::make_nvp(kOffsetKey, read.m_fOptimalOffsetInDegrees));
  }
  if (read.m_iCombinationMethod == RECONSTRUCT_AND_AVERAGE && utilities::HasKey(ar, kSectorsKey)) {
    ar(cereal::make_nvp(kSectorsKey, read.m_iSectors));
  }
  *this = read;
}

// Apart from the pairs these are the values of a new object, set again because this one may have
// been changed. The dataset is left alone.
void CModSettingsCombineAnemometers::SetDefaultsFromDataFrame(const CDataFrame& frame) {
  m_iCombinationMethod = AVERAGE;
  m_aSensorPairs.clear();
  for (const auto& [first, second] :
       frame.GetSpy().GetSpeedColumnPairsAtSameHeight(frame.GetMetadata().m_fColocationThreshold)) {
    m_aSensorPairs.emplace_back(first, second);
  }
  m_bHideOriginalColumns = true;
  m_fOptimalOffsetInDegrees = 45.0f;
  m_iSectors = 72;
}

bool CModSettingsCombineAnemometers::RemoveInvalidPairs(const CDataFrame* frame) {
  // Without a frame nothing can be checked, so the list stays as it is, even though the answer is
  // false.
  if (frame == nullptr) {
    return false;
  }
  const float tolerance = frame->GetMetadata().m_fColocationThreshold;
  std::erase_if(m_aSensorPairs, [frame, tolerance](const CCombineAnemometersObject& pair) {
    const CDataColumn* first = frame->FindColumnByID(pair.m_sFirstColumn);
    const CDataColumn* second = frame->FindColumnByID(pair.m_sSecondColumn);
    // The order of the tests matters: a column that was not found fails IsMeanSpeed, so its height
    // is never read. With a threshold of 0.5, heights of 80 m and 80.3 m keep the pair, 80 m and
    // 82 m drop it.
    return !IsMeanSpeed(first) || !IsMeanSpeed(second) ||
           CompareWithTolerance(first->GetHeightInMetres(), second->GetHeightInMetres(), tolerance) != 0;
  });
  // The switches are not looked at, so true can also mean that only pairs switched off are left.
  return !m_aSensorPairs.empty();
}

}  // namespace aeolyx_engine_lib
