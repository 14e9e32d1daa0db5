/*
 * Gives one x per period: 3 periods give 0.5, 1.5 and 2.5, none an empty list.
 */
#include "ui/plots/period_middles.h"

namespace ui {

std::vector<float> GetPeriodMiddles(std::size_t count) {
  std::vector<float> x(count);
  for (std::size_t i = 0; i < count; ++i) {
    x[i] = static_cast<float>(i) + 0.5f;
  }
  return x;
}

}  // namespace ui
