#pragma once
// The history texts of corrections that need the frame as it was before
// the change: special adjustments, tower-distortion corrections and
// calibration changes.

#include <string>
#include <vector>

#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/time/event_sequence.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CModSettingsCalibration;
class CModSettingsCorrectTowerDistortion;
class CModSettingsSpecialAdjustments;

namespace modification_texts {

// One column whose calibration periods the change altered.
struct SChangedCalibration {
  std::string m_idColumn;
  CEventSequence<CCalibrationEvent> m_before;
  CEventSequence<CCalibrationEvent> m_after;
};

// An adjustment the name table lacks is written "adjustment N".
std::string DescribeSpecialAdjustments(const CDataFrame& frame, const CModSettingsSpecialAdjustments& settings,
                                       bool detailed);
std::string DescribeTowerDistortionCorrection(const CDataFrame& frame,
                                              const CModSettingsCorrectTowerDistortion& settings, bool detailed);
std::string DescribeCalibrationChange(const CDataFrame& frame, const CModSettingsCalibration& settings,
                                      bool detailed);
// The columns both states hold whose periods differ, in ID order.
std::vector<SChangedCalibration> GetChangedCalibrations(const CModSettingsCalibration& settings);
std::vector<std::string> GetChangedCalibrationColumnIDs(const CModSettingsCalibration& settings);
// A changed column gained or lost periods, or a period's scale or offset
// changed.
bool HasScaleOrOffsetChange(const CModSettingsCalibration& settings);
// A line per period added, changed or removed.
std::string DescribeColumnCalibrationChange(const SChangedCalibration& change);

}  // namespace modification_texts
}  // namespace aeolyx_engine_lib
