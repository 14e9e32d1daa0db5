#pragma once
// One turbine entry of the turbine-output analysis: a turbine model at one
// hub height, the names that tie it to its two power columns, and the
// state the window and the turbine-output workhorse share. The window's
// shortlist, the workhorse and the dialogs all use this one record.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/turbine_output/turbine_output_scenario.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/turbines/turbine_properties.h"

namespace aeolyx_engine_lib {

// A speed column of the dataset at one measurement height; the scaled ID
// names the copy scaled to a target mean, empty when the speed is not
// scaled.
struct SSpeedColumnAtHeight {
  float m_fHeight = 0.0f;  // m
  std::string m_sColumnID;
  std::string m_sScaledColumnID;
};

// The results of an entry: whether its output and statistics must be made
// again, the steps at which it is curtailed, and the summaries of its power
// column with curtailment and without.
struct CTurbineOutputStats {
  bool m_bOutputStale = true;
  bool m_bStatsStale = true;
  CSegmentChain m_CurtailedSteps;
  CTurbineOutputScenario m_WithCurtailment;
  CTurbineOutputScenario m_WithoutCurtailment;
};

struct STurbineOutputEntry {
  enum EStatus : std::int32_t {
    NOT_CALCULATED = 0,
    CALCULATED = 1,
    NO_AIR_DENSITY_COLUMN = 2,
    POWER_COLUMNS_NOT_MADE = 3,
  };

  // The hub-height list's element at the index, the custom height for a
  // negative index, 55.555 past the list.
  float GetHubHeight() const;
  // "Power_" + description + "_" + hub height (three significant digits,
  // trailing zeros kept: 80.0, 9.50, 105, 1,000) + "m".
  std::string GetPowerColumnID() const;
  std::string GetPowerColumnIDWithoutCurtailment() const;  // + "_WithoutCurtailment"
  // Description + " (" + hub height (trailing zeros dropped: 80, 80.5) + "m)".
  std::string GetLabel() const;
  // The statistic kind's title with its unit, " for ", the label.
  std::string GetStatisticTitle(int kind) const;
  // No height of the list is nearly equal to the hub height.
  bool IsHubHeightNotInList(const std::vector<float>& heights) const;
  // The column of the first entry at the hub height (its scaled copy when
  // it has one; the unscaled one with `unscaled`); empty when none.
  std::string FindSpeedColumnID(const std::vector<SSpeedColumnAtHeight>& columns, bool unscaled = false) const;

  std::int32_t m_iTag = 0;  // the shortlist's own
  std::uint32_t m_nColour = 0;
  CTurbineProperties m_properties;
  std::int32_t m_nHubHeightIndex = 0;  // negative: m_fCustomHubHeight
  float m_fCustomHubHeight = 0.0f;     // m
  CTurbineOutputStats m_stats;
  std::int32_t m_eStatus = NOT_CALCULATED;
};

}  // namespace aeolyx_engine_lib
