/*
 * Computes a compass's geometry from a box and draws its parts one by one: disc, sectors, booms,
 * outline, mast and direction labels. The parts take their positions from the same SCompass, with
 * 0 degrees at north and 90 at east. They select the pens and brushes they need and leave them
 * selected, so a caller that wants its own state back has to save it. Later parts paint over
 * earlier ones, which makes the order of the calls matter.
 */
#include "plotting/diagrams/compass_drawing.h"

#include "engine/foundation/numbers/numeric_helpers.h"
#include "plotting/diagrams/plot_diagram.h"

namespace plotting {

namespace {

using platform::SDrawPoint;

constexpr platform::ColorRef kCircleGrey = platform::MakeColorRef(164, 164, 164);
constexpr platform::ColorRef kCrossGrey = platform::MakeColorRef(243, 243, 243);
constexpr int kBoomDotRadius = 5;
constexpr int kMastRadius = 6;

SDrawPoint At(const SCompass& compass, float degrees, float radius) {
  return CompassPoint(compass.m_centre.x, compass.m_centre.y, radius, degrees);
}

// Uses the pen that is selected at the time of the call.
void Line(platform::CDrawContext& dc, SDrawPoint from, SDrawPoint to) {
  dc.MoveTo(from.x, from.y);
  dc.LineTo(to.x, to.y);
}

}  // namespace

// The margins of 12 and 4 are half of the 24 and 8 that the layout takes off the client width. A
// width of 200 with a diameter of 111 puts the left edge at 65 / 2 + 12 = 44. The bottom edge is
// the diameter itself, so legend lines can be placed from the diameter.
SCompass MakeTopCompass(int clientWidth, int diameter, bool large) {
  const int margin = large ? 12 : 4;
  const int left = (clientWidth - 2 * margin - diameter) / 2 + margin;
  return MakeCompassInBox({left, large ? 10 : 2, left + diameter, diameter});
}

// The width alone sets the diameter, and halves are cut to whole pixels: the box {44, 10, 155,
// 111} gives the centre (99, 60), the diameter 111 and the radius 55.
SCompass MakeCompassInBox(const platform::SPixelRect& box) {
  SCompass compass;
  compass.m_rcBox = box;
  compass.m_centre = {(box.nLeft + box.nRight) / 2, (box.nTop + box.nBottom) / 2};
  compass.m_nDiameter = box.Width();
  compass.m_nRadius = compass.m_nDiameter / 2;
  return compass;
}

void DrawCompassDisc(platform::CDrawContext& dc, const SCompass& compass) {
  dc.SelectPen({platform::EPenStyle::Solid, 1, kCircleGrey});
  dc.SelectBrush(platform::SBrush::Solid(platform::kWhite));
  dc.Ellipse(compass.m_rcBox);
  // The cross is part of the disc, so sectors drawn afterwards cover it.
  dc.SelectPen({platform::EPenStyle::Solid, 1, kCrossGrey});
  const float radius = static_cast<float>(compass.m_nRadius);
  Line(dc, At(compass, 0.0f, radius), At(compass, 180.0f, radius));
  Line(dc, At(compass, 270.0f, radius), At(compass, 90.0f, radius));
}

void DrawCompassSector(platform::CDrawContext& dc, const SCompass& compass, float startAngle, float endAngle,
                       const platform::SPen& pen, platform::ColorRef fill) {
  dc.SelectPen(pen);
  dc.SelectBrush(platform::SBrush::Solid(fill));
  const float radius = static_cast<float>(compass.m_nRadius);
  const platform::SPixelRect& box = compass.m_rcBox;
  // Counter-clockwise from the end's radial to the start's: the sector
  // clockwise from start to end.
  dc.Pie({box.nLeft, box.nTop, box.nRight + 1, box.nBottom + 1}, At(compass, endAngle, radius),
         At(compass, startAngle, radius));
}

void DrawCompassOutline(platform::CDrawContext& dc, const SCompass& compass) {
  // A null brush leaves the inside alone; a solid one would wipe out the sectors and booms already
  // drawn.
  dc.SelectBrush(platform::SBrush::Null());
  dc.SelectPen({platform::EPenStyle::Solid, 1, kCircleGrey});
  dc.Ellipse(compass.m_rcBox);
}

void DrawCompassMast(platform::CDrawContext& dc, const SCompass& compass) {
  dc.SelectPen({platform::EPenStyle::Solid, 1, platform::kBlack});
  // The white fill hides the inner ends of the spokes, which start at the centre, so the mast has
  // to come after the booms.
  dc.SelectBrush(platform::SBrush::Solid(platform::kWhite));
  const SDrawPoint c = compass.m_centre;
  dc.Ellipse({c.x - kMastRadius, c.y - kMastRadius, c.x + kMastRadius, c.y + kMastRadius});
}

void DrawCompassBoom(platform::CDrawContext& dc, const SCompass& compass, const SCompassBoom& boom,
                     int labelFontSize) {
  const float direction = boom.m_fDirection;
  // The multiplication comes before the integer division: a diameter of 261 puts the dot 91 pixels
  // from the centre, about 70 percent of the radius.
  const SDrawPoint end = At(compass, direction, static_cast<float>(compass.m_nDiameter * 7 / 20));
  dc.SelectPen({platform::EPenStyle::Solid, 1, platform::kBlack});
  Line(dc, compass.m_centre, end);

  // Along the spoke between the centre and the anchor: on the east half it
  // reads outwards and ends at the anchor, on the west half it starts there
  // and reads inwards, so that it never stands on its head.
  const SDrawPoint anchor = At(compass, direction, static_cast<float>(compass.m_nDiameter / 6));
  const bool east = direction < 180.0f;
  platform::SFont font;
  font.nHeight = -(labelFontSize + 1);
  // In tenths of a degree, counter-clockwise. East at 45 gives (90 - 45) * 10 = 450, rising to the
  // right; west at 315 gives (270 - 315) * 10 = -450, falling to the right.
  font.nEscapement = ((east ? 90 : 270) - utilities::RoundToInt(direction)) * 10;
  dc.SelectFont(font);
  dc.SetTextAlign((east ? platform::TA_RIGHT : platform::TA_LEFT) | platform::TA_TOP);
  dc.TextOut(anchor.x, anchor.y, GetAngleLabelText(direction));

  dc.SelectPen({platform::EPenStyle::Solid, 1, boom.m_crColor});
  dc.SelectBrush(platform::SBrush::Solid(boom.m_crColor));
  dc.Ellipse({end.x - kBoomDotRadius, end.y - kBoomDotRadius, end.x + kBoomDotRadius, end.y + kBoomDotRadius});
  if (compass.m_nRadius > kCompassNamesAboveRadius) {
    platform::SFont nameFont;
    nameFont.nHeight = -9;
    dc.SelectFont(nameFont);
    // Both limits count as below, so a boom pointing exactly east or west has its name under the
    // dot.
    const bool below = direction >= 90.0f && direction <= 270.0f;
    dc.SetTextAlign(platform::TA_CENTER | platform::TA_TOP);
    dc.TextOut(end.x, below ? end.y + 4 : end.y - 16, boom.m_sLabel);
  }
}

void DrawCompassLabels(platform::CDrawContext& dc, const SCompass& compass, int fontSize, int axisTitleSize,
                       int northDown, int southDown) {
  struct SLabel {
    const char* m_szText;
    float m_fAngle;
    unsigned m_nAlign;
    int m_nDx;
    int m_nDy;
  };
  // Moves the baselines of E and W down by about half a letter, so that the letters sit level with
  // the centre. A title size of 9 gives 4.
  const int half = axisTitleSize / 2;
  const SLabel labels[] = {
      {"N", 0.0f, platform::TA_BASELINE | platform::TA_CENTER, 0, northDown},
      {"NE", 45.0f, platform::TA_BASELINE | platform::TA_LEFT, 0, 0},
      {"E", 90.0f, platform::TA_BASELINE | platform::TA_LEFT, 1, half},
      {"SE", 135.0f, platform::TA_TOP | platform::TA_LEFT, 0, -2},
      {"S", 180.0f, platform::TA_TOP | platform::TA_CENTER, 0, southDown},
      {"SW", 225.0f, platform::TA_TOP | platform::TA_RIGHT, 0, -2},
      {"W", 270.0f, platform::TA_BASELINE | platform::TA_RIGHT, -1, half},
      {"NW", 315.0f, platform::TA_BASELINE | platform::TA_RIGHT, 0, 0},
  };
  platform::SFont font;
  font.nHeight = -fontSize;
  dc.SelectFont(font);
  dc.SetTextColor(platform::kBlack);
  for (const SLabel& label : labels) {
    // Two pixels outside the circle; the alignment then makes the text grow away from the disc.
    const SDrawPoint p = At(compass, label.m_fAngle, static_cast<float>(compass.m_nRadius + 2));
    dc.SetTextAlign(label.m_nAlign);
    dc.TextOut(p.x + label.m_nDx, p.y + label.m_nDy, label.m_szText);
  }
}

// Four significant digits keep fractions such as 359.5 and 5.25 in the label.
std::string GetAngleLabelText(float degrees) { return utilities::FormatWithSignificantDigits(degrees, 4) + "\u00b0"; }

}  // namespace plotting
