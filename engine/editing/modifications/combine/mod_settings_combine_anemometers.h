#pragma once
// Combining co-located anemometers (modification kind 100007): for each
// chosen pair at one height a calculated speed column at the pair's mean
// height, with standard-deviation and maximum columns when both sensors
// have them, made by averaging, primary with backup, by boom orientation,
// or by reconstructing each sensor from the other and averaging; the
// sensors optionally hidden afterwards. Kept in revisions and written to
// and read from XML settings files.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/archives/xml_class.h"
#include "engine/model/modifications/mod_settings.h"

namespace aeolyx_engine_lib {

class CDataFrame;

class CModSettingsCombineAnemometers final : public IModSettings, public cereal::IAeolyxXMLclass {
 public:
  enum ECombinationMethod : std::int32_t {
    AVERAGE = 0,
    PRIMARY_BACKUP = 1,
    BY_BOOM_ORIENTATION = 2,
    RECONSTRUCT_AND_AVERAGE = 3,
  };

  // One pair of sensors by their column IDs.
  class CCombineAnemometersObject {
   public:
    CCombineAnemometersObject() = default;
    CCombineAnemometersObject(const std::string& first, const std::string& second)
        : m_sFirstColumn(first), m_sSecondColumn(second) {}
    CCombineAnemometersObject(const CCombineAnemometersObject&) = default;
    CCombineAnemometersObject& operator=(const CCombineAnemometersObject&) = default;
    virtual ~CCombineAnemometersObject();
    bool operator==(const CCombineAnemometersObject& other) const = default;

    bool m_bEnabled = true;
    std::string m_sFirstColumn;
    std::string m_sSecondColumn;
  };

  // The most pairs a settings file may hold.
  static constexpr std::size_t kMostTextPairs = 1000;

  CModSettingsCombineAnemometers();
  CModSettingsCombineAnemometers(const CModSettingsCombineAnemometers&) = default;
  CModSettingsCombineAnemometers& operator=(const CModSettingsCombineAnemometers&) = default;
  ~CModSettingsCombineAnemometers() override;

  // Schema 10: the common part, the method (i32), the pairs (u64 count,
  // each with its schema 0, switch, two IDs), the hide switch, the optimal
  // offset (f32) and the sectors (i32). The pair count is checked against
  // the bytes left before any pair is made.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModSettings> Clone() const override;
  bool IsEqualTo(const IModSettings& other) const override;

  // "combine_anemometers_settings".
  const char* GetElementName() const override;
  // "dataset_id", "combination_method" by name (a method without a name is
  // written as the first), "sensor_pairs" (the enabled pairs only),
  // "hide_original_columns", then "optimal_offset_in_degrees" by boom
  // orientation or "sectors" when reconstructing. Reading needs the
  // method; an unknown name throws callbacks::general_exception
  // "ERROR_SETTINGS_UNKNOWN_NAME" and more than kMostTextPairs pairs
  // "ERROR_SETTINGS_TOO_MANY_ENTRIES", before anything changes. The pairs
  // read are enabled: the file holds no others.
  void save(cereal::XMLOutputArchive& ar) const override;
  void load(cereal::XMLInputArchive& ar) override;

  // Averaging every two visible mean speeds whose heights agree within the
  // frame's colocation threshold (the earlier column first), the sensors
  // hidden, offset 45 and 72 sectors.
  void SetDefaultsFromDataFrame(const CDataFrame& frame);
  // Drops, keeping the order, each pair with a missing column, a column
  // that is not a mean horizontal speed, or heights that differ by more
  // than the frame's colocation threshold; whether a pair is left (false
  // without a frame).
  bool RemoveInvalidPairs(const CDataFrame* frame);

  std::int32_t m_iCombinationMethod = AVERAGE;
  std::vector<CCombineAnemometersObject> m_aSensorPairs;
  bool m_bHideOriginalColumns = true;
  float m_fOptimalOffsetInDegrees = 45.0f;  // BY_BOOM_ORIENTATION
  std::int32_t m_iSectors = 72;             // RECONSTRUCT_AND_AVERAGE
};

}  // namespace aeolyx_engine_lib
