/*
 * Repeats the first point of a circle at 360 when it sits at north; every series needs at least
 * one value.
 */
#include "ui/plots/close_at_north.h"

#include <cmath>

namespace ui {

void CloseAtNorth(std::vector<float>& midpoints, const std::vector<std::vector<float>*>& series) {
  // Within 0.0001 of 0 counts as north; a first midpoint of 15 changes nothing.
  if (midpoints.empty() || std::fabs(midpoints.front()) > 0.0001f) {
    return;
  }
  midpoints.push_back(360.0f);
  for (std::vector<float>* pValues : series) {
    pValues->push_back(pValues->front());
  }
}

}  // namespace ui
