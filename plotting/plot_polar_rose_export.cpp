// The rose's data as text: one table per sector count, a column per shown
// series.
#include <algorithm>
#include <fstream>

#include "engine/foundation/numbers/numeric_helpers.h"
#include "plotting/plot_polar_rose.h"

namespace plotting {

bool MPlotRose::ExportDataToTextFile(const std::string& path) {
  std::ofstream file(path, std::ios::out | std::ios::trunc);
  if (!file) {
    return false;
  }
  const std::vector<MPlotRoseData>& series = m_data.m_series;
  // Series by their number of values, in the order of each group's first.
  std::vector<std::vector<std::size_t>> groups;
  // Each group is created with one index, so g.front() exists. Series of 4, 2, 4 and 4 values give
  // the groups {0, 2, 3} and {1}.
  for (std::size_t i = 0; i < series.size(); ++i) {
    auto group = std::find_if(groups.begin(), groups.end(), [&](const std::vector<std::size_t>& g) {
      return series[g.front()].m_values.size() == series[i].m_values.size();
    });
    if (group == groups.end()) {
      groups.push_back({i});
    } else {
      group->push_back(i);
    }
  }
  for (const std::vector<std::size_t>& group : groups) {
    std::vector<std::size_t> shown;
    file << "Direction Sector Midpoint (\xC2\xB0)";
    for (std::size_t i : group) {
      if (!series[i].m_bShown) {
        continue;
      }
      // The rows below go through this list, so their cells line up with the headings written
      // here.
      shown.push_back(i);
      const CChannelPropertiesMPlotRose& channel = m_roseSettings.m_channels[i];
      file << '\t' << channel.GetText();
      if (!channel.GetUnitsText().empty()) {
        file << " (" << channel.GetUnitsText() << ')';
      }
    }
    file << '\n';
    const std::size_t m = series[group.front()].m_values.size();
    for (std::size_t k = 0; k < m; ++k) {
      file << FormatFixed(static_cast<float>(k) * 360.0f / static_cast<float>(m), 1, 3);
      for (std::size_t i : shown) {
        const MPlotRoseData& s = series[i];
        file << '\t';
        // The tab is already out, so a missing value leaves an empty cell and later columns keep
        // their place.
        if (s.m_values[k] == kMissing) {
          continue;
        }
        // Decimals come from the series' extremes, not from the cell, so a column has one
        // precision. A maximum of 10 (order 1) gives 2 decimals, 400 gives 1, and 0.5 (order -1)
        // gives 4; from order 3 upwards the outer max holds it at 0.
        const int decimals = std::max(0, 3 - std::max(utilities::GetOrderOfMagnitude(s.m_fMaximum),
                                                      utilities::GetOrderOfMagnitude(s.m_fMinimum)));
        file << FormatFixed(s.m_values[k], decimals, decimals > 0 ? static_cast<std::size_t>(decimals) + 2 : 1);
      }
      file << '\n';
    }
  }
  return static_cast<bool>(file);
}

}  // namespace plotting
