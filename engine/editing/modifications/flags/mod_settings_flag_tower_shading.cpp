/*
 * Holds the settings for flagging tower shading, either per sensor or per pair of sensors, and
 * derives a sensor's boom orientations and shaded sectors over time. The settings go to a binary
 * record, which keeps both lists and a pair's calculated values, or to XML and JSON, which keep
 * the list of the current mode without those values. Shared templates serve both text formats.
 * Pairs are owned through pointers that copying, comparing and saving follow unchecked, so the
 * code that fills the list makes an object for each entry.
 */
#include "engine/editing/modifications/flags/mod_settings_flag_tower_shading.h"

#include <iterator>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include <cereal/archives/binary.hpp>
#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/string.hpp>

#include "engine/editing/modifications/flags/tower_shading_sectors.h"
#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/json_archive_access.h"
#include "engine/foundation/archives/text_archive_lists.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kTowerShadingSchema = 10;
// Version 1 of a sensor added the column labels and a schema before each boom; load still accepts
// version 0.
constexpr std::uint16_t kSensorSchema = 1;
// Version 1 of a pair added the three column labels.
constexpr std::uint16_t kSensorPairSchema = 1;
constexpr std::uint16_t kOrientationSchema = 0;
// Used for boom orientations and sector centres, which are floats; the sector widths are compared
// exactly.
constexpr float kShadingTolerance = 1e-4f;
// The fewest bytes a stored entry takes, which bound the counts read.
constexpr std::uint64_t kSensorBytes = 2 + 1 + 2 * 8 + 8 + 4;
// Booms in a version-0 sensor have no schema of their own, so the bound has to fit that shorter
// form. With 6 bytes per boom, 60 remaining bytes allow ten booms at most.
constexpr std::uint64_t kOrientationBytes = 4 + 2;
// The sum is 53 bytes, with three text lengths for the column IDs and none for labels, which a
// version-0 pair lacks.
constexpr std::uint64_t kPairBytes = 4 + 1 + 2 + 1 + 3 * 8 + 5 * 4 + 1;

bool AreNearDegrees(float a, float b) { return utilities::AreAlmostEqualFloat(a, b, kShadingTolerance); }

// No mast carries more sensors, pairs or boom changes than this.
constexpr std::size_t kMostTextEntries = 10000;

using utilities::HasKey;

using utilities::LoadTextList;
using utilities::SaveTextList;

// A missing key leaves the text untouched. The callers pass members of newly made entries, so no
// label from an earlier load can remain.
template <typename TArchive>
void LoadOptionalText(TArchive& ar, const char* key, std::string& text) {
  if (HasKey(ar, key)) {
    ar(cereal::make_nvp(key, text));
  }
}

// One boom, written (a const boom) or read: the same keys both ways.
template <typename TArchive, typename TBoom>
void BoomText(TArchive& ar, TBoom& boom) {
  // The date range writes its own members, so it gets a node of its own, opened and closed by hand
  // around the call. Name, start and finish must stay in this order, or the range's keys would end
  // up in the wrong node.
  ar(cereal::make_nvp("boom_orientation", boom.m_fBoomOrientation));
  ar.setNextName("date_range");
  ar.startNode();
  // The branch is chosen at compile time because load cannot be compiled for a const boom.
  if constexpr (std::is_const_v<TBoom>) {
    boom.m_dateRange.save(ar);
  } else {
    boom.m_dateRange.load(ar);
  }
  ar.finishNode();
}

// A pair's colour and shaded sectors, written or read.
template <typename TArchive, typename TPair>
void PairSectorsText(TArchive& ar, TPair& pair) {
  // One list of keys serves both directions, so the names cannot drift apart between writing and
  // reading.
  ar(cereal::make_nvp("color", pair.m_iColor),
     cereal::make_nvp("sensor_a_shaded_sector_center", pair.m_fSensorAShadedSectorCenter),
     cereal::make_nvp("sensor_a_shaded_sector_width", pair.m_iSensorAShadedSectorWidth),
     cereal::make_nvp("sensor_b_shaded_sector_center", pair.m_fSensorBShadedSectorCenter),
     cereal::make_nvp("sensor_b_shaded_sector_width", pair.m_iSensorBShadedSectorWidth));
}

// Labels are written even when empty, although reading treats them as optional.
template <typename TArchive>
void SaveSensorText(TArchive& ar, const CModSettingsFlagTowerShading::CSensorData& sensor) {
  ar(cereal::make_nvp("generate_flag_rules", sensor.m_bGenerateFlagRules),
     cereal::make_nvp("speed_column", sensor.m_idSpeedColumn),
     cereal::make_nvp("speed_column_label", sensor.m_sSpeedColumnLabel),
     cereal::make_nvp("direction_column", sensor.m_idDirectionColumn),
     cereal::make_nvp("direction_column_label", sensor.m_sDirectionColumnLabel),
     cereal::make_nvp("shaded_sector_width", sensor.m_iShadedSectorWidth));
  SaveTextList(ar, "boom_orientations", sensor.m_aBoomOrientations,
               [](TArchive& out, const SBoomOrientationAndDateRange& boom) { BoomText(out, boom); });
}

template <typename TArchive>
void LoadSensorText(TArchive& ar, CModSettingsFlagTowerShading::CSensorData& sensor) {
  // These keys are required, and cereal throws when one is missing. The labels are read by
  // separate calls in between so that they alone may be absent.
  ar(cereal::make_nvp("generate_flag_rules", sensor.m_bGenerateFlagRules),
     cereal::make_nvp("speed_column", sensor.m_idSpeedColumn));
  LoadOptionalText(ar, "speed_column_label", sensor.m_sSpeedColumnLabel);
  ar(cereal::make_nvp("direction_column", sensor.m_idDirectionColumn));
  LoadOptionalText(ar, "direction_column_label", sensor.m_sDirectionColumnLabel);
  ar(cereal::make_nvp("shaded_sector_width", sensor.m_iShadedSectorWidth));
  // The first callback makes the entries and the second fills the one at the given index, so the
  // vector must have its full size before any boom is read.
  LoadTextList(
      ar, "boom_orientations", kMostTextEntries,
      [&sensor](std::size_t count) { sensor.m_aBoomOrientations.resize(count); },
      [&sensor](TArchive& in, std::size_t i) { BoomText(in, sensor.m_aBoomOrientations[i]); });
}

// The calculated flag, the ratio table and the ratio and direction values are not part of the
// text; the binary record keeps them.
template <typename TArchive>
void SavePairText(TArchive& ar, const CModSettingsFlagTowerShading::CSensorPairData& pair) {
  ar(cereal::make_nvp("generate_flag_rules", pair.m_bGenerateFlagRules),
     cereal::make_nvp("speed_column_a", pair.m_idSpeedColumnA),
     cereal::make_nvp("speed_column_a_label", pair.m_sSpeedColumnALabel),
     cereal::make_nvp("speed_column_b", pair.m_idSpeedColumnB),
     cereal::make_nvp("speed_column_b_label", pair.m_sSpeedColumnBLabel),
     cereal::make_nvp("direction_column", pair.m_idDirectionColumn),
     cereal::make_nvp("direction_column_label", pair.m_sDirectionColumnLabel));
  PairSectorsText(ar, pair);
}

// Mirrors SavePairText, with the three labels optional. A pair read here keeps its newly
// constructed state for the calculated values.
template <typename TArchive>
void LoadPairText(TArchive& ar, CModSettingsFlagTowerShading::CSensorPairData& pair) {
  ar(cereal::make_nvp("generate_flag_rules", pair.m_bGenerateFlagRules),
     cereal::make_nvp("speed_column_a", pair.m_idSpeedColumnA));
  LoadOptionalText(ar, "speed_column_a_label", pair.m_sSpeedColumnALabel);
  ar(cereal::make_nvp("speed_column_b", pair.m_idSpeedColumnB));
  LoadOptionalText(ar, "speed_column_b_label", pair.m_sSpeedColumnBLabel);
  ar(cereal::make_nvp("direction_column", pair.m_idDirectionColumn));
  LoadOptionalText(ar, "direction_column_label", pair.m_sDirectionColumnLabel);
  PairSectorsText(ar, pair);
}

template <typename TArchive>
void SaveText(TArchive& ar, const CModSettingsFlagTowerShading& settings) {
  // Writes the list of the current mode alone. With mode SENSORS, two sensors and one pair, the
  // text holds the two sensors and the pair is lost on reading back.
  ar(cereal::make_nvp("flag_id", settings.m_idFlag));
  if (settings.m_iMode == CModSettingsFlagTowerShading::SENSORS) {
    SaveTextList(ar, "sensors", settings.m_aSensors, [](TArchive& out, const auto& sensor) { SaveSensorText(out, sensor); });
  } else {
    SaveTextList(ar, "sensor_pairs", settings.m_apSensorPairs,
                 [](TArchive& out, const auto& pair) { SavePairText(out, *pair); });
  }
}

// Read into a copy first, so that a refused file leaves the settings as
// they were.
template <typename TArchive>
void LoadText(TArchive& ar, CModSettingsFlagTowerShading& settings) {
  // The copy also carries over what the text does not hold, such as the common part of the
  // settings.
  CModSettingsFlagTowerShading read(settings);
  // Both lists are emptied, so the entries read replace the old ones and the list of the other
  // mode does not linger.
  read.m_aSensors.clear();
  read.m_apSensorPairs.clear();
  ar(cereal::make_nvp("flag_id", read.m_idFlag));
  // The text has no key for the mode: the list that is present decides it. If both are present the
  // sensors win; if neither is, the mode stays and both lists end up empty.
  if (HasKey(ar, "sensors")) {
    read.m_iMode = CModSettingsFlagTowerShading::SENSORS;
    LoadTextList(
        ar, "sensors", kMostTextEntries, [&read](std::size_t count) { read.m_aSensors.resize(count); },
        [&read](TArchive& in, std::size_t i) { LoadSensorText(in, read.m_aSensors[i]); });
  } else if (HasKey(ar, "sensor_pairs")) {
    read.m_iMode = CModSettingsFlagTowerShading::SENSOR_PAIRS;
    LoadTextList(
        ar, "sensor_pairs", kMostTextEntries,
        [&read](std::size_t count) {
          // Resizing would give null pointers, which the second callback would dereference, so
          // each pair is made here.
          for (std::size_t i = 0; i < count; ++i) {
            read.m_apSensorPairs.push_back(std::make_unique<CModSettingsFlagTowerShading::CSensorPairData>());
          }
        },
        [&read](TArchive& in, std::size_t i) { LoadPairText(in, *read.m_apSensorPairs[i]); });
  }
  // The one place where the caller's settings change, reached after everything was read without a
  // throw.
  settings = read;
}

}  // namespace

// Turns the calibration events of the mean column into periods of constant boom orientation.
// Neighbouring events with the same orientation are joined: events in January (90), March (90) and
// June (180) give one entry of 90 from January to June and one of 180 from June on.
std::vector<SBoomOrientationAndDateRange> GetBoomOrientations(const CDataFrame& frame, const CDataColumn& speed) {
  std::vector<SBoomOrientationAndDateRange> booms;
  // Columns of another subtype take the events of the mean column they are linked to. Without such
  // a link the result is empty.
  const CDataColumn* mean = speed.GetMeasurementSubtype() == EMeasurementSubtype::MEAN
                                ? &speed
                                : speed.GetLinkedColumn(LINK_TO_MEAN);
  if (mean == nullptr) {
    return booms;
  }
  const CEventSequence<CCalibrationEvent>& events = mean->GetOwnCalibrationEvents();
  const CDateRange span = frame.GetDateRange();
  for (auto event = events.GetEvents().begin(); event != events.GetEvents().end(); ++event) {
    CDateRange range;
    // An event without a range in the frame's span adds no entry.
    if (!events.GetEventDateRange(span, event, range)) {
      continue;
    }
    const float orientation = event->second.m_fBoomOrientation;
    // The test for the first event must come before std::prev, which is undefined at the beginning
    // of the sequence.
    const bool same = event != events.GetEvents().begin() &&
                      AreBoomOrientationsEqual(orientation, std::prev(event)->second.m_fBoomOrientation);
    // The preceding event may have been skipped above, leaving no entry to extend; back() on the
    // empty vector would be undefined.
    if (same && !booms.empty()) {
      // Just the end moves, so the entry keeps the start of its first event.
      booms.back().m_dateRange.SetEnd(range.GetEnd());
    } else {
      booms.push_back({orientation, range});
    }
  }
  return booms;
}

// ---- Sensor -----------------------------------------------------------------------

CModSettingsFlagTowerShading::CSensorData::~CSensorData() = default;

// Gives one sector per boom entry, in the same order and with the entry's period. All of them
// share the sensor's single width, so a turned boom moves the sector without resizing it.
std::vector<SShadedSectorAndDateRange> CModSettingsFlagTowerShading::CSensorData::GetShadedSectors() const {
  std::vector<SShadedSectorAndDateRange> sectors;
  sectors.reserve(m_aBoomOrientations.size());
  for (const SBoomOrientationAndDateRange& boom : m_aBoomOrientations) {
    const SShadedSector sector =
        GetShadedSectorBehindBoom(boom.m_fBoomOrientation, static_cast<float>(m_iShadedSectorWidth));
    sectors.push_back({sector.m_fStart, sector.m_fEnd, boom.m_dateRange});
  }
  return sectors;
}

// The labels are left out, so sensors that differ in nothing but a column's label are equal. The
// sizes are compared before the loop, which indexes both lists together.
bool CModSettingsFlagTowerShading::CSensorData::operator==(const CSensorData& other) const {
  if (m_bGenerateFlagRules != other.m_bGenerateFlagRules || m_idSpeedColumn != other.m_idSpeedColumn ||
      m_idDirectionColumn != other.m_idDirectionColumn || m_iShadedSectorWidth != other.m_iShadedSectorWidth ||
      m_aBoomOrientations.size() != other.m_aBoomOrientations.size()) {
    return false;
  }
  for (std::size_t i = 0; i < m_aBoomOrientations.size(); ++i) {
    const SBoomOrientationAndDateRange& a = m_aBoomOrientations[i];
    const SBoomOrientationAndDateRange& b = other.m_aBoomOrientations[i];
    // Orientations may differ within the tolerance, while both ends of the period must match
    // exactly.
    if (!AreNearDegrees(a.m_fBoomOrientation, b.m_fBoomOrientation) || a.m_dateRange.GetStart() != b.m_dateRange.GetStart() ||
        a.m_dateRange.GetEnd() != b.m_dateRange.GetEnd()) {
      return false;
    }
  }
  return true;
}

// The width comes last, after the booms, and load depends on that place.
void CModSettingsFlagTowerShading::CSensorData::save(cereal::BinaryOutputArchive& ar) const {
  ar(kSensorSchema, m_bGenerateFlagRules, m_idSpeedColumn, m_sSpeedColumnLabel, m_idDirectionColumn,
     m_sDirectionColumnLabel, static_cast<std::uint64_t>(m_aBoomOrientations.size()));
  for (const SBoomOrientationAndDateRange& boom : m_aBoomOrientations) {
    ar(kOrientationSchema, boom.m_fBoomOrientation);
    boom.m_dateRange.save(ar);
  }
  ar(m_iShadedSectorWidth);
}

// Reads both versions. Version 0 lacks the labels and the schema before each boom, so each of
// these reads depends on the stored version; reading them regardless would shift all that follows.
void CModSettingsFlagTowerShading::CSensorData::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t schema =
      utilities::LoadArchiveSchema(ar, kSensorSchema, "CModSettingsFlagTowerShading::CSensorData");
  utilities::LoadBool(ar, m_bGenerateFlagRules);
  // A version-0 record has no labels: they are empty.
  m_sSpeedColumnLabel.clear();
  // Cleared by hand because the object may hold labels from earlier use.
  m_sDirectionColumnLabel.clear();
  utilities::LoadArchiveText(ar, m_idSpeedColumn);
  if (schema >= 1) {
    utilities::LoadArchiveText(ar, m_sSpeedColumnLabel);
  }
  utilities::LoadArchiveText(ar, m_idDirectionColumn);
  if (schema >= 1) {
    utilities::LoadArchiveText(ar, m_sDirectionColumnLabel);
  }
  // The count is bounded by the bytes left before the vector is allocated.
  std::vector<SBoomOrientationAndDateRange> booms(
      static_cast<std::size_t>(utilities::LoadArchiveCount(ar, kOrientationBytes)));
  for (SBoomOrientationAndDateRange& boom : booms) {
    // In version 0 a boom starts directly with its orientation.
    if (schema >= 1) {
      utilities::LoadArchiveSchema(ar, kOrientationSchema, "SBoomOrientationAndDateRange");
    }
    ar(boom.m_fBoomOrientation);
    boom.m_dateRange.load(ar);
  }
  // The old booms are replaced once the whole new list has been read.
  m_aBoomOrientations.swap(booms);
  ar(m_iShadedSectorWidth);
}

// ---- Sensor pair ------------------------------------------------------------------

CModSettingsFlagTowerShading::CSensorPairData::~CSensorPairData() = default;

// The calculated values depend on the direction column, so another ID marks them as out of date.
// Setting the same ID again keeps them; the comparison is exact, so a change of letter case counts
// as another ID.
void CModSettingsFlagTowerShading::CSensorPairData::SetDirectionColumn(const std::string& columnID) {
  if (columnID != m_idDirectionColumn) {
    m_idDirectionColumn = columnID;
    m_bCalculated = false;
  }
}

// Labels, colour and the calculated values are left out: a new colour or a finished calculation
// does not make a pair different.
bool CModSettingsFlagTowerShading::CSensorPairData::operator==(const CSensorPairData& other) const {
  return m_bGenerateFlagRules == other.m_bGenerateFlagRules && m_idSpeedColumnA == other.m_idSpeedColumnA &&
         m_idSpeedColumnB == other.m_idSpeedColumnB && m_idDirectionColumn == other.m_idDirectionColumn &&
         AreNearDegrees(m_fSensorAShadedSectorCenter, other.m_fSensorAShadedSectorCenter) &&
         m_iSensorAShadedSectorWidth == other.m_iSensorAShadedSectorWidth &&
         AreNearDegrees(m_fSensorBShadedSectorCenter, other.m_fSensorBShadedSectorCenter) &&
         m_iSensorBShadedSectorWidth == other.m_iSensorBShadedSectorWidth;
}

// The calculated values are written whether or not m_bCalculated is set, so load can read them
// without a condition.
void CModSettingsFlagTowerShading::CSensorPairData::save(cereal::BinaryOutputArchive& ar) const {
  ar(kSensorPairSchema, m_bGenerateFlagRules, m_idSpeedColumnA, m_sSpeedColumnALabel, m_idSpeedColumnB,
     m_sSpeedColumnBLabel, m_idDirectionColumn, m_sDirectionColumnLabel, m_iColor, m_fSensorAShadedSectorCenter,
     m_iSensorAShadedSectorWidth, m_fSensorBShadedSectorCenter, m_iSensorBShadedSectorWidth, m_bCalculated);
  m_RatioBySector.save(ar);
  utilities::SaveFloatValues(ar, m_afRatios);
  utilities::SaveFloatValues(ar, m_afDirections);
}

void CModSettingsFlagTowerShading::CSensorPairData::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t schema =
      utilities::LoadArchiveSchema(ar, kSensorPairSchema, "CModSettingsFlagTowerShading::CSensorPairData");
  utilities::LoadBool(ar, m_bGenerateFlagRules);
  // The pointers let one loop fill the three ID and label members in the order in which save wrote
  // them. A version-0 record has the IDs alone, and each label is then left empty.
  for (auto [id, label] : {std::pair{&m_idSpeedColumnA, &m_sSpeedColumnALabel},
                           std::pair{&m_idSpeedColumnB, &m_sSpeedColumnBLabel},
                           std::pair{&m_idDirectionColumn, &m_sDirectionColumnLabel}}) {
    utilities::LoadArchiveText(ar, *id);
    label->clear();
    if (schema >= 1) {
      utilities::LoadArchiveText(ar, *label);
    }
  }
  ar(m_iColor, m_fSensorAShadedSectorCenter, m_iSensorAShadedSectorWidth, m_fSensorBShadedSectorCenter,
     m_iSensorBShadedSectorWidth);
  utilities::LoadBool(ar, m_bCalculated);
  m_RatioBySector.load(ar);
  utilities::LoadFloatValues(ar, m_afRatios);
  utilities::LoadFloatValues(ar, m_afDirections);
}

// ---- Settings ---------------------------------------------------------------------

CModSettingsFlagTowerShading::CModSettingsFlagTowerShading() : IModSettings(MOD_KIND_FLAG_TOWER_SHADING) {}

// Written by hand because unique_ptr cannot be copied. Each pair is duplicated, so editing the
// copy leaves the source's pairs alone.
CModSettingsFlagTowerShading::CModSettingsFlagTowerShading(const CModSettingsFlagTowerShading& other)
    : IModSettings(other),
      cereal::IAeolyxTextArchiveClass(other),
      m_iMode(other.m_iMode),
      m_idFlag(other.m_idFlag),
      m_aSensors(other.m_aSensors) {
  for (const auto& pair : other.m_apSensorPairs) {
    m_apSensorPairs.push_back(std::make_unique<CSensorPairData>(*pair));
  }
}

CModSettingsFlagTowerShading& CModSettingsFlagTowerShading::operator=(const CModSettingsFlagTowerShading& other) {
  if (this == &other) {
    return *this;
  }
  IModSettings::operator=(other);
  m_iMode = other.m_iMode;
  m_idFlag = other.m_idFlag;
  m_aSensors = other.m_aSensors;
  // The new pairs are built aside and swapped in; the old ones are freed when this local goes out
  // of scope.
  std::vector<std::unique_ptr<CSensorPairData>> pairs;
  for (const auto& pair : other.m_apSensorPairs) {
    pairs.push_back(std::make_unique<CSensorPairData>(*pair));
  }
  m_apSensorPairs.swap(pairs);
  return *this;
}

CModSettingsFlagTowerShading::~CModSettingsFlagTowerShading() = default;

// The flag ID is compared without regard to letter case, so "Icing" equals "ICING". Both lists
// count whatever the mode, so a leftover entry in the unused list makes settings differ.
bool CModSettingsFlagTowerShading::operator==(const CModSettingsFlagTowerShading& other) const {
  if (!IModSettings::operator==(other) || m_iMode != other.m_iMode ||
      !utilities::AreEqualIgnoringCase(m_idFlag, other.m_idFlag) || !(m_aSensors == other.m_aSensors) ||
      m_apSensorPairs.size() != other.m_apSensorPairs.size()) {
    return false;
  }
  for (std::size_t i = 0; i < m_apSensorPairs.size(); ++i) {
    // The pairs are compared by value; comparing the vectors directly would compare addresses and
    // find a clone different from its source.
    if (!(*m_apSensorPairs[i] == *other.m_apSensorPairs[i])) {
      return false;
    }
  }
  return true;
}

// Both lists are written whatever the mode, so a binary round trip keeps the entries of the mode
// not in use.
void CModSettingsFlagTowerShading::save(cereal::BinaryOutputArchive& ar) const {
  ar(kTowerShadingSchema);
  SaveCommon(ar);
  ar(m_iMode, m_idFlag, static_cast<std::uint64_t>(m_aSensors.size()));
  for (const CSensorData& sensor : m_aSensors) {
    sensor.save(ar);
  }
  ar(static_cast<std::uint64_t>(m_apSensorPairs.size()));
  for (const auto& pair : m_apSensorPairs) {
    // Each pair is stored as a pointer, with a start mark that load reads back before the pair's
    // own data.
    utilities::SaveOwnClassPointerStart(ar, true);
    pair->save(ar);
  }
}

void CModSettingsFlagTowerShading::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kTowerShadingSchema, "CModSettingsFlagTowerShading");
  serialize(ar);
  m_iMode = utilities::LoadInt32(ar);
  utilities::LoadArchiveText(ar, m_idFlag);
  // Counts are checked against the smallest entry size, so a damaged count is refused before it
  // can cause a huge allocation.
  std::vector<CSensorData> sensors(static_cast<std::size_t>(utilities::LoadArchiveCount(ar, kSensorBytes)));
  for (CSensorData& sensor : sensors) {
    sensor.load(ar);
  }
  const std::uint64_t count = utilities::LoadArchiveCount(ar, kPairBytes);
  std::vector<std::unique_ptr<CSensorPairData>> pairs;
  for (std::uint64_t i = 0; i < count; ++i) {
    auto pair = std::make_unique<CSensorPairData>();
    // A pair stored as a null pointer becomes a default one, since copying, comparing and saving
    // dereference each element unchecked.
    if (utilities::LoadOwnClassPointerStart(ar, "CModSettingsFlagTowerShading::load")) {
      pair->load(ar);
    }
    pairs.push_back(std::move(pair));
  }
  // The lists are swapped in together after both were read, so a throw on a later pair leaves the
  // old sensors and pairs in place.
  m_aSensors.swap(sensors);
  m_apSensorPairs.swap(pairs);
}

// Relies on the copy constructor above, so the clone owns its own pairs.
std::unique_ptr<IModSettings> CModSettingsFlagTowerShading::Clone() const {
  return std::make_unique<CModSettingsFlagTowerShading>(*this);
}

// The type check must come first, as the cast is valid for this exact class alone.
bool CModSettingsFlagTowerShading::IsEqualTo(const IModSettings& other) const {
  return typeid(other) == typeid(*this) && *this == static_cast<const CModSettingsFlagTowerShading&>(other);
}

const char* CModSettingsFlagTowerShading::GetElementName() const { return "flag_tower_shading_settings"; }
// The four text overloads forward to the two templates, so a key added there reaches XML and JSON
// alike.
void CModSettingsFlagTowerShading::save(cereal::XMLOutputArchive& ar) const { SaveText(ar, *this); }
void CModSettingsFlagTowerShading::load(cereal::XMLInputArchive& ar) { LoadText(ar, *this); }
void CModSettingsFlagTowerShading::save(cereal::JSONOutputArchive& ar) const { SaveText(ar, *this); }
void CModSettingsFlagTowerShading::load(cereal::JSONInputArchive& ar) { LoadText(ar, *this); }

}  // namespace aeolyx_engine_lib
