#pragma once
// The 14 named colour schemes that colour values by class (0 to 39). Every
// plot holds the same table; a plot's settings pick one by its index, which
// the plots that keep their scheme in the profile store, so the order of the
// table is part of the stored format.

#include <string>
#include <vector>

#include "platform/draw_context.h"

namespace plotting {

inline constexpr int kSchemeClassCount = 40;

class MPlotColorScheme {
 public:
  virtual ~MPlotColorScheme() = default;
  MPlotColorScheme() = default;
  MPlotColorScheme(const MPlotColorScheme&) = default;
  MPlotColorScheme& operator=(const MPlotColorScheme&) = default;

  std::string m_strName;
  platform::ColorRef m_acrColors[kSchemeClassCount] = {};
  // The colour of class -1 when m_bHasOutsideColor is set; white otherwise.
  platform::ColorRef m_crOutside = platform::MakeColorRef(255, 255, 255);
  bool m_bHasOutsideColor = true;
  // Classes 0 to 19 for negative values, 20 to 39 for positive ones.
  bool m_bTwoSided = false;
};

// Which values a caller colours: both signs, all at least 0, all at most 0.
enum ESchemeHalf : int { SCHEME_BOTH_SIGNS = 0, SCHEME_NON_NEGATIVE = 1, SCHEME_NON_POSITIVE = 2 };

// The table, in its stored order: "Rainbow" first, "Coarse Greyscale" last.
std::vector<MPlotColorScheme> MakeColorSchemes();

// The colour of a class: -1 is the outside class, other negative classes
// are white; classes above 39 are clamped to 39. The inversion applies
// before the halves of a two-sided scheme are chosen.
platform::ColorRef GetSchemeClassColor(const MPlotColorScheme& scheme, bool bInverted, int classIndex, int half);

}  // namespace plotting
