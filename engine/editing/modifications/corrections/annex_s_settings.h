#pragma once
// The settings of the Annex S tower-distortion correction: the anemometer
// pairs mounted 180 degrees apart at one height, each with its direction
// column and its calculation, and whether steps the frame flags as tower
// shading are corrected too.

#include <string>
#include <vector>

#include "engine/editing/modifications/corrections/annex_s_calculations.h"
#include "engine/foundation/archives/archive_fwd.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class COptionalDateRange;

class CAnnexSAnemometerPairSettingsAndCalculations {
 public:
  CAnnexSAnemometerPairSettingsAndCalculations() = default;
  CAnnexSAnemometerPairSettingsAndCalculations(const CAnnexSAnemometerPairSettingsAndCalculations&) = default;
  CAnnexSAnemometerPairSettingsAndCalculations& operator=(const CAnnexSAnemometerPairSettingsAndCalculations&) =
      default;
  virtual ~CAnnexSAnemometerPairSettingsAndCalculations();

  // The switch, the three IDs, the regressions, amplitudes and phases; the
  // numbers within a relative 1e-4 (an absolute 1e-4 against 0).
  bool operator==(const CAnnexSAnemometerPairSettingsAndCalculations& other) const;

  // u16 schema 0 ("CModSettingsCorrectTowerDistortion::
  // CAnnexSAnemometerPairSettingsAndCalculations"), the switch, the three
  // IDs, then the calculation: u16 schema 0 ("...::CAnnexSCalculations"),
  // the regression (u16 schema 0 "CRegressionResultsBasic", valid, count,
  // slope, intercept, R2), amplitude and phase.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  bool m_bCorrectThisPair = true;
  std::string m_idPrimaryAnemometer;
  std::string m_idControlAnemometer;
  std::string m_idDirectionColumn;
  CAnnexSCalculations m_Calculations;
};

class CAnnexSSettings {
 public:
  // The most pairs a settings file may hold.
  static constexpr std::size_t kMostTextPairs = 1000;

  CAnnexSSettings() = default;
  CAnnexSSettings(const CAnnexSSettings&) = default;
  CAnnexSSettings& operator=(const CAnnexSSettings&) = default;
  virtual ~CAnnexSSettings();

  // u16 schema 0 ("CModSettingsCorrectTowerDistortion::CAnnexSSettings"),
  // then the pairs and the switch as below.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
  // The pair list (u64 count, each pair) and the include-shaded byte,
  // without a schema (as older correction records hold them). The count
  // is checked against the bytes left before any pair is made.
  void SavePairsAndSwitch(cereal::BinaryOutputArchive& ar) const;
  void LoadPairsAndSwitch(cereal::BinaryInputArchive& ar);

  // "sensor_pairs": per pair "correct_this_pair", "primary_anemometer",
  // "control_anemometer" and "WD_column"; neither the switch nor any
  // result. Reading: the list takes the file's length (new pairs from the
  // defaults), each key optional; more than kMostTextPairs pairs throw
  // callbacks::general_exception "ERROR_SETTINGS_TOO_MANY_ENTRIES".
  void save(cereal::XMLOutputArchive& ar) const;
  void load(cereal::XMLInputArchive& ar);

  // From the frame (tower_distortion_frame.cpp). The pairs become every
  // two mean speeds at one height that have a vane near the first; the
  // switch goes off.
  void InitialisePairs(const CDataFrame& frame);
  // Each pair calculated and its corrected residuals made; the first time,
  // every pair is chosen when all of them improve and none otherwise.
  // Whether any pair has corrected residuals.
  bool Calculate(const CDataFrame& frame, const COptionalDateRange& period);
  // For each chosen pair the mean height in metres of those of its
  // columns that exist, ascending.
  std::vector<float> GetSelectedPairHeights(const CDataFrame& frame) const;

  // True, with the message, when a chosen pair's booms (the orientation
  // of each column's latest calibration entry; 0 for a column the frame
  // lacks) stand less than 175 degrees apart: "This procedure applies to
  // sensors mounted 180° apart, but '<primary>' is mounted <separation>°
  // from its control sensor." for the first such pair. False, the message
  // untouched, otherwise.
  bool CheckMounting(const CDataFrame& frame, std::string& message) const;
  // For each chosen pair the primary and its statistic columns, then the
  // control and its statistic columns, among the columns given; a pair's
  // column not among them gives its own ID only.
  std::vector<std::string> GetColumnsToCorrect(const std::vector<const CDataColumn*>& columns) const;

  // Copies of the pairs to correct.
  std::vector<CAnnexSAnemometerPairSettingsAndCalculations> GetSelectedPairs() const;

  std::vector<CAnnexSAnemometerPairSettingsAndCalculations> m_aPairs;
  bool m_bIncludeShadedData = false;
  // Set by the first calculation over the pairs; not saved.
  bool m_bPairsSelected = false;
};

}  // namespace aeolyx_engine_lib
