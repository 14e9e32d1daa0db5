#pragma once
// The settings of tower-shading flagging (modification kind 100005): the
// flag to set, and where each speed sensor is shaded, either from the
// orientations of its booms (sensors mode) or from the speed ratio of two
// co-located anemometers by direction (sensor-pairs mode). The dataset
// changer turns them into tower-shading flag rules.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"
#include "engine/foundation/archives/xml_class.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;

struct SBoomOrientationAndDateRange {
  float m_fBoomOrientation = 0.0f;  // degrees
  CDateRange m_dateRange;
};

// The boom orientations of a speed column over the frame's range, from the
// calibration events of the column (a mean) or of its mean column, in date
// order: an event that keeps the orientation of the one before it extends
// the last entry; events not in effect inside the range are skipped.
std::vector<SBoomOrientationAndDateRange> GetBoomOrientations(const CDataFrame& frame, const CDataColumn& speed);

// One shaded sector of a sensor while a boom orientation holds.
struct SShadedSectorAndDateRange {
  float m_fStart = 0.0f;  // degrees
  float m_fEnd = 0.0f;
  CDateRange m_dateRange;
};

class CModSettingsFlagTowerShading final : public IModSettings, public cereal::IAeolyxTextArchiveClass {
 public:
  enum EMode : std::int32_t { SENSORS = 0, SENSOR_PAIRS = 1 };

  class CSensorData {
   public:
    CSensorData() = default;
    CSensorData(const CSensorData&) = default;
    CSensorData& operator=(const CSensorData&) = default;
    virtual ~CSensorData();

    // One sector per boom orientation, in their order: the width centred
    // on the direction opposite the boom.
    std::vector<SShadedSectorAndDateRange> GetShadedSectors() const;
    bool operator==(const CSensorData& other) const;

    // u16 version 1, the switch, the four texts, the orientations (u64
    // count, each u16 version 0, the orientation and the date range), the
    // width. A version-0 sensor has no labels and no per-entry versions.
    void save(cereal::BinaryOutputArchive& ar) const;
    void load(cereal::BinaryInputArchive& ar);

    bool m_bGenerateFlagRules = true;
    std::string m_idSpeedColumn;
    std::string m_sSpeedColumnLabel;
    std::string m_idDirectionColumn;
    std::string m_sDirectionColumnLabel;
    std::vector<SBoomOrientationAndDateRange> m_aBoomOrientations;
    std::int32_t m_iShadedSectorWidth = -1;  // degrees
  };

  class CSensorPairData {
   public:
    CSensorPairData() = default;
    CSensorPairData(const CSensorPairData&) = default;
    CSensorPairData& operator=(const CSensorPairData&) = default;
    virtual ~CSensorPairData();

    // Another direction column clears the calculated flag.
    void SetDirectionColumn(const std::string& columnID);
    // The ratio A / B by sector from the frame under its filter (tower
    // shading counted), and A / B with the direction at every step where
    // all three columns hold a value and B is above 0, paired by step
    // (mod_settings_flag_tower_shading_frame.cpp). A pair whose columns
    // the frame or its workbook lacks keeps its state. Throws
    // std::runtime_error "NO OWNER WORKBOOK IN CDataFrame::GetParentWorkbook"
    // for a frame outside a workbook.
    void Calculate(const CDataFrame& frame);
    // The IDs, the switch, the centres and widths; not the computed state.
    bool operator==(const CSensorPairData& other) const;

    // u16 version 1, the switch, the six texts, colour, centre and width of
    // A and of B, the calculated flag, the ratio unit, the ratios and the
    // directions. A version-0 pair has no labels.
    void save(cereal::BinaryOutputArchive& ar) const;
    void load(cereal::BinaryInputArchive& ar);

    bool m_bGenerateFlagRules = true;
    std::string m_idSpeedColumnA;
    std::string m_sSpeedColumnALabel;
    std::string m_idSpeedColumnB;
    std::string m_sSpeedColumnBLabel;
    std::string m_idDirectionColumn;
    std::string m_sDirectionColumnLabel;
    std::uint32_t m_iColor = 0;  // red in the lowest byte
    float m_fSensorAShadedSectorCenter = -1.0f;
    std::int32_t m_iSensorAShadedSectorWidth = kDefaultShadedSectorWidth;
    float m_fSensorBShadedSectorCenter = -1.0f;
    std::int32_t m_iSensorBShadedSectorWidth = kDefaultShadedSectorWidth;
    bool m_bCalculated = false;
    CVizadivaRatioBySector m_RatioBySector;
    std::vector<float> m_afRatios;
    std::vector<float> m_afDirections;
  };

  // Degrees, when the user preferences give none.
  static constexpr std::int32_t kDefaultShadedSectorWidth = 30;

  CModSettingsFlagTowerShading();
  CModSettingsFlagTowerShading(const CModSettingsFlagTowerShading& other);
  // The common part (another kind is refused there), mode, flag, sensors
  // and copies of the pairs with their computed state.
  CModSettingsFlagTowerShading& operator=(const CModSettingsFlagTowerShading& other);
  ~CModSettingsFlagTowerShading() override;

  bool operator==(const CModSettingsFlagTowerShading& other) const;

  // From the frame (mod_settings_flag_tower_shading_frame.cpp); the mode
  // and the other list stay. Sensors: every static mean speed, any
  // visibility, with the direction column nearest its height, its boom
  // orientations and the preferences' default width; a speed without a
  // direction column gets none. Pairs: every two mean speeds at one
  // height, each calculated, its shaded centres found and its colour
  // given by the number of pairs.
  void GenerateSensors(const CDataFrame& frame);
  void GenerateSensorPairs(const CDataFrame& frame);

  // u16 version 10, the common part, mode, flag ID, the sensors (u64
  // count) and the pairs (u64 count, each as an owned pointer of its own
  // class). Counts are bounded by the bytes left before anything is made.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModSettings> Clone() const override;
  bool IsEqualTo(const IModSettings& other) const override;

  // Settings files: "flag_id", then "sensors" in sensors mode or
  // "sensor_pairs" in sensor-pairs mode, without the common part or the
  // pairs' computed state. Reading empties both lists and takes the mode
  // from the list the file holds (neither: the mode stays); labels are
  // optional, lists longer than any mast has are refused.
  const char* GetElementName() const override;
  void save(cereal::XMLOutputArchive& ar) const;
  void load(cereal::XMLInputArchive& ar);
  void save(cereal::JSONOutputArchive& ar) const;
  void load(cereal::JSONInputArchive& ar);

  std::int32_t m_iMode = SENSORS;
  std::string m_idFlag;
  std::vector<CSensorData> m_aSensors;
  std::vector<std::unique_ptr<CSensorPairData>> m_apSensorPairs;
};

}  // namespace aeolyx_engine_lib
