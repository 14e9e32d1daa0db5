#pragma once
// The history texts of corrections recorded by older workbooks: scale and
// offset, special sensor adjustments and tower-distortion correction.

#include <cstdint>
#include <string>
#include <vector>

namespace LegacyFileOpen {
class SLegacyModSettingsApplyScaleAndOffset;
class SLegacyModSettingsCorrectTowerDistortion;
class SLegacyModSettingsSpecialAdjustments;
struct SLegacyWindDataSequence;
}  // namespace LegacyFileOpen

namespace aeolyx_engine_lib::modification_texts {

std::string DescribeLegacyScaleAndOffset(const LegacyFileOpen::SLegacyWindDataSequence& content,
                                         const LegacyFileOpen::SLegacyModSettingsApplyScaleAndOffset& settings,
                                         bool detailed);

std::string DescribeLegacySpecialAdjustments(const LegacyFileOpen::SLegacyWindDataSequence& content,
                                             const LegacyFileOpen::SLegacyModSettingsSpecialAdjustments& settings,
                                             bool detailed);

std::string DescribeLegacyTowerDistortionCorrection(
    const LegacyFileOpen::SLegacyWindDataSequence& content,
    const LegacyFileOpen::SLegacyModSettingsCorrectTowerDistortion& settings, bool detailed);

// The columns of the active pairs, each pair's column A and its minimum,
// maximum and standard-deviation columns, then column B and its own;
// repeats kept.
std::vector<std::int32_t> GetLegacyTowerDistortionColumns(
    const LegacyFileOpen::SLegacyModSettingsCorrectTowerDistortion& settings,
    const LegacyFileOpen::SLegacyWindDataSequence& content);

}  // namespace aeolyx_engine_lib::modification_texts
