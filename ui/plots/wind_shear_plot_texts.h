#pragma once
// What the wind-shear plots share: whether a profile is one of the speed's
// standard deviation, titles joined with a name, and the look of the shear
// parameter each plot shows (the power-law exponent or the log law's
// roughness length) with its values per slot.

#include <string>
#include <vector>

#include "platform/draw_context.h"

namespace aeolyx_engine_lib {
class CVizadivaWindShearProfile;
}  // namespace aeolyx_engine_lib

namespace plotting {
class MPlotRectangularSettings;
}  // namespace plotting

namespace ui {

// The kinds of shear parameter, as the frames store their shear-law choice.
inline constexpr int kShearKindLogLaw = 0;
inline constexpr int kShearKindPowerLaw = 1;

// The settings' quantity is the speed's standard deviation; `otherwise`
// without settings.
bool IsDeviationProfile(const aeolyx_engine_lib::CVizadivaWindShearProfile& profile, bool otherwise);

// The profile's displacement-height text when its frame has one, else empty.
std::string GetDisplacementHeightCorner(const aeolyx_engine_lib::CVizadivaWindShearProfile& profile);

// The value in fixed notation with the decimals, digit-grouped.
std::string FormatFixedGrouped(float value, int decimals);
// " (alpha = 0.143)" and " (z0 = 0.0123 m)", three significant digits;
// empty unless the fit of the profile's method is valid.
std::string FormatPowerLawFit(const aeolyx_engine_lib::CVizadivaWindShearProfile& profile);
std::string FormatLogLawFit(const aeolyx_engine_lib::CVizadivaWindShearProfile& profile);

// "title, name", or the title alone for an empty name.
std::string JoinTitle(const std::string& title, const std::string& name);

// The series name (also the value axis title), units, colour and axis scale
// of a kind; any kind but the log law's is the power law's.
struct SShearParameterStyle {
  const char* m_szName;
  const char* m_szUnits;
  platform::ColorRef m_crColor;
  bool m_bLogarithmic;
};
const SShearParameterStyle& GetShearParameterStyle(int kind);
// The kind's value axis: its title, units and scale.
void ApplyShearParameterAxis(plotting::MPlotRectangularSettings& settings, int kind);

inline constexpr float kShearMissing = -999999.0f;

// Per slot of a unit (its hours, its months) the parameter of the kind when
// that fit is valid, else the missing value, which the plots leave as a gap.
template <class TUnit>
std::vector<float> GetShearParameterValues(const TUnit& unit, int kind) {
  return kind == kShearKindLogLaw ? unit.GetRoughnessLengths(kShearMissing) : unit.GetPowerLawExponents(kShearMissing);
}

}  // namespace ui
