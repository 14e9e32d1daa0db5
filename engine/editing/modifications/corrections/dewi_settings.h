#pragma once
// The settings of the control-comparison correction: the shaded primary
// anemometer, its unshaded control, the direction column, the wedge to
// correct (a negative start: the wedge the calculation detects) and the
// slowest control speed taken into the ratios, with the calculation.

#include <string>
#include <vector>

#include "engine/editing/modifications/corrections/dewi_calculations.h"
#include "engine/foundation/archives/archive_fwd.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class COptionalDateRange;

class CDEWISettings {
 public:
  CDEWISettings() = default;
  CDEWISettings(const CDEWISettings&) = default;
  CDEWISettings& operator=(const CDEWISettings&) = default;
  virtual ~CDEWISettings();

  // The three IDs, start, end and minimum speed within a relative 1e-4 (an
  // absolute 1e-4 against 0), and both detected wedges.
  bool operator==(const CDEWISettings& other) const;

  // u16 schema 0 ("CModSettingsCorrectTowerDistortion::CDEWISettings"), the
  // three IDs, start, end, minimum speed, then the calculation: u16 schema
  // 0 ("...::CDEWICalculations"), two u16 written 0 and not read, the
  // detection's base ratio and its two wedges (rising, then falling).
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
  // "primary_anemometer", "control_anemometer", "WD_column",
  // "shaded_sector_start", "shaded_sector_end", "min_control_speed"; all
  // six are needed to read.
  void save(cereal::XMLOutputArchive& ar) const;
  void load(cereal::XMLInputArchive& ar);

  // From the frame (tower_distortion_frame.cpp): the first mean speed as
  // the primary, the vane nearest it, and the first other mean speed as the
  // control; start and end back to -1. The minimum speed stays.
  void InitialiseFromDataFrame(const CDataFrame& frame);
  // The control becomes the highest visible mean speed other than the
  // primary, measured or calculated; none without one.
  void ChooseControlAnemometer(const CDataFrame& frame);
  // The calculation, the wedge taken from it for a negative start (0 to 0
  // without one deep enough) and stored, and the corrected ratios; whether
  // they were made.
  bool Calculate(const CDataFrame& frame, const COptionalDateRange& period);
  // The median ratio of every sector at its centre, those inside the wedge
  // replaced by the ratio the correction brings them to (the one
  // interpolated between the wedge's edges), for the plot of the result.
  void GetCorrectedRatiosBySector(std::vector<float>& ratios, std::vector<float>& centres) const;

  std::string m_idPrimaryAnemometer;
  std::string m_idControlAnemometer;
  std::string m_idDirectionColumn;
  float m_fShadedSectorStart = -1.0f;  // degrees; negative: detected
  float m_fShadedSectorEnd = -1.0f;
  float m_fMinimumControlSpeed = 3.0f;  // m/s
  CDEWICalculations m_Calculations;
};

}  // namespace aeolyx_engine_lib
