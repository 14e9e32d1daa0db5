#pragma once
// The compass the booms' diagrams share: a white disc with a light cross,
// shaded direction sectors, booms as spokes with their angle, dot and
// name, the mast at the centre and the eight direction labels around it.
// Each piece draws with the pens and brushes it selects itself.

#include <string>

#include "platform/draw_context.h"

namespace plotting {

struct SCompass {
  // The disc's box; the diagrams give it the diameter as its bottom edge.
  platform::SPixelRect m_rcBox;
  platform::SDrawPoint m_centre;
  int m_nDiameter = 0;
  int m_nRadius = 0;
};

// The compass of a diagram whose disc stands at the top, centred across
// the client width: margins of 12 (large) or 4 pixels, the top at 10 or 2.
SCompass MakeTopCompass(int clientWidth, int diameter, bool large);
// The compass in the box, centred on it.
SCompass MakeCompassInBox(const platform::SPixelRect& box);

// The disc and its cross.
void DrawCompassDisc(platform::CDrawContext& dc, const SCompass& compass);
// The sector clockwise from start to end in the brush, outlined with the
// pen (a null pen for none).
void DrawCompassSector(platform::CDrawContext& dc, const SCompass& compass, float startAngle, float endAngle,
                       const platform::SPen& pen, platform::ColorRef fill);
// The disc's outline again over the sectors.
void DrawCompassOutline(platform::CDrawContext& dc, const SCompass& compass);
// The mast: a white circle of radius 6 at the centre.
void DrawCompassMast(platform::CDrawContext& dc, const SCompass& compass);

// Boom names only where the compass leaves them room: a radius above this.
inline constexpr int kCompassNamesAboveRadius = 70;

struct SCompassBoom {
  std::string m_sLabel;
  float m_fDirection = 0.0f;
  platform::ColorRef m_crColor = 0;
};

// The spoke to 7/20 of the diameter, its angle along it, the dot of radius
// 5 at its end, and its name beside the dot when the radius exceeds 70
// pixels.
void DrawCompassBoom(platform::CDrawContext& dc, const SCompass& compass, const SCompassBoom& boom,
                     int labelFontSize);

// "N" to "NW" at 2 pixels outside the disc, in black; "E" and "W" half
// the axis-title size lower; "N" and "S" moved by their own offsets.
void DrawCompassLabels(platform::CDrawContext& dc, const SCompass& compass, int fontSize, int axisTitleSize,
                       int northDown, int southDown);

// "45°", "22.5°": as many decimals as the angle needs, up to four
// significant digits.
std::string GetAngleLabelText(float degrees);

}  // namespace plotting
