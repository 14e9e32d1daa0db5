/*
 * Computes the output statistics of shortlisted turbines and the power bins and frequencies drawn
 * from them. For one entry, the speed column and each scenario's power column are looked up in the
 * frame, and the results are written into the entry's own statistics. Two stale flags steer the
 * work: the statistics flag is cleared once an entry has been calculated, while the output flag
 * keeps an entry out of the bin check and the frequencies. The edges are made first and then
 * passed to the frequency calculation, so that all turbines share them.
 */
#include "ui/turbines/turbine_output_calculation.h"

#include <algorithm>
#include <array>

#include "engine/analysis/statistics/base/bin_edges.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"

namespace ui {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CTurbineOutputScenario;
using aeolyx_engine_lib::STurbineOutputEntry;

namespace {

constexpr float kLeastPowerRange = 5000.0f;  // kW

// The unit's figures from the scenario's output column; a missing column
// keeps the unit's previous results.
template <class TUnit>
void CalculateUnit(TUnit& unit, const CDataColumn& speed, const CDataFrame& frame, const CTurbineOutputScenario& scenario,
                   const CFilterCriteria& criteria, const STurbineOutputEntry& entry, float losses,
                   const aeolyx_engine_lib::CSegmentChain* curtailed,
                   const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  // The column is looked up by ID on each call, so a scenario without one is skipped here while
  // the other is still calculated.
  const CDataColumn* power = frame.FindColumnByID(scenario.m_strPowerColumnID);
  if (power == nullptr) {
    return;
  }
  unit.SetCallbackReceiver(receiver);
  unit.Calculate(speed, *power, criteria, entry.m_properties, losses, curtailed);
}

}  // namespace

CFilterCriteria WithCurtailedSteps(const CFilterCriteria& criteria, const std::set<std::string>& curtailmentFlags) {
  // Works on a copy, so the caller's criteria keep their own flag settings.
  CFilterCriteria counted(criteria);
  for (const std::string& flag : curtailmentFlags) {
    counted.m_flagCriterion.IncludeFlag(flag);
  }
  return counted;
}

bool CalculateTurbineOutputStatistics(const CDataFrame& frame, const CFilterCriteria& criteria,
                                      const std::vector<aeolyx_engine_lib::SSpeedColumnAtHeight>& speedColumns,
                                      float lossesPercent, STurbineOutputEntry& entry,
                                      const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataColumn* speed = frame.FindColumnByID(entry.FindSpeedColumnID(speedColumns));
  if (speed == nullptr) {
    return false;
  }
  // The receiver is held weakly: if it is already gone, the status text is skipped and the
  // calculation goes on.
  if (const auto pReceiver = receiver.lock()) {
    pReceiver->SetStatusText("Calculating statistics for " + entry.GetLabel() + "...", false);
  }
  auto& stats = entry.m_stats;
  // The tables take a factor where the units take the percentage itself: losses of 15 percent give
  // 0.85.
  const float netFactor = 1.0f - lossesPercent / 100.0f;
  const float rated = entry.m_properties.m_fRatedPower;
  const std::array<CTurbineOutputScenario*, 2> scenarios{&stats.m_WithCurtailment, &stats.m_WithoutCurtailment};
  // Told apart by address, which works because both pointers refer to members of this entry's
  // statistics. Only the scenario with curtailment gets the curtailed steps; the other gets null.
  const auto curtailedOf = [&stats](const CTurbineOutputScenario* scenario) {
    return scenario == &stats.m_WithCurtailment ? &stats.m_CurtailedSteps : nullptr;
  };
  // Each step does both scenarios, so that the task moves evenly.
  callbacks::CProgressTask task(receiver, "WTStats", 6, 100);
  // The selector must return a reference, as those below do with auto&, so that CalculateUnit
  // writes into the entry itself. The four calls make four of the task's six steps, and the two
  // table passes make the rest.
  const auto units = [&](auto unitOf) {
    for (CTurbineOutputScenario* scenario : scenarios) {
      CalculateUnit(unitOf(*scenario), *speed, frame, *scenario, criteria, entry, lossesPercent, curtailedOf(scenario),
                    receiver);
    }
    task.Step();
  };
  units([](CTurbineOutputScenario& s) -> auto& { return s.m_ByMonth; });
  units([](CTurbineOutputScenario& s) -> auto& { return s.m_ByMonthOfDataset; });
  units([](CTurbineOutputScenario& s) -> auto& { return s.m_ByYear; });
  units([](CTurbineOutputScenario& s) -> auto& { return s.m_ByHour; });
  for (const bool bDays : {false, true}) {
    for (CTurbineOutputScenario* scenario : scenarios) {
      // Skips only this scenario; the step after the inner loop is still counted, so the task
      // reaches its six.
      if (frame.FindColumnByID(scenario->m_strPowerColumnID) == nullptr) {
        continue;
      }
      if (bDays) {
        scenario->CalculateDayAndHourTables(frame, criteria, rated, netFactor);
      } else {
        scenario->CalculateMonthAndHourTables(frame, criteria, rated, netFactor);
      }
    }
    task.Step();
  }
  stats.m_bStatsStale = false;
  return true;
}

std::vector<float> MakePowerOutputBinEdges(const CDataFrame* pFrame, const std::vector<STurbineOutputEntry>& entries,
                                           const aeolyx_engine_lib::CBinSettings& settings) {
  if (pFrame == nullptr) {
    return {};
  }
  // One entry with current output is enough. The column looked for is that of the scenario with
  // curtailment.
  const bool anyOutput = std::any_of(entries.begin(), entries.end(), [pFrame](const STurbineOutputEntry& entry) {
    return !entry.m_stats.m_bOutputStale &&
           pFrame->FindColumnByID(entry.m_stats.m_WithCurtailment.m_strPowerColumnID) != nullptr;
  });
  if (!anyOutput) {
    return {};
  }
  // Turbines above 5 MW would lose their upper output to no bin.
  float top = kLeastPowerRange;
  // Every entry counts here, stale ones too. Ratings of 3,000 and 6,200 kW give a top of 6,200;
  // 3,000 alone leaves it at 5,000.
  for (const STurbineOutputEntry& entry : entries) {
    top = std::max(top, entry.m_properties.m_fRatedPower);
  }
  std::vector<float> edges;
  aeolyx_engine_lib::CalculateBinEdges(0.0f, top, 40, 80, settings, edges);
  return edges;
}

bool CalculatePowerOutputFrequencies(const CDataFrame& frame, const CFilterCriteria& criteria,
                                     const std::vector<float>& binEdges, const std::vector<std::size_t>& indices,
                                     std::vector<STurbineOutputEntry>& entries) {
  bool filled = false;
  for (const std::size_t index : indices) {
    // The bounds test comes first, so an index past the end is skipped before the entry is read.
    if (index >= entries.size() || entries[index].m_stats.m_bOutputStale) {
      continue;
    }
    auto& stats = entries[index].m_stats;
    stats.m_WithCurtailment.CalculatePowerDistribution(frame, criteria, binEdges);
    stats.m_WithoutCurtailment.CalculatePowerDistribution(frame, criteria, binEdges);
    // Set once an entry has been handed to both calculations; it stays false for an empty index
    // list.
    filled = true;
  }
  return filled;
}

}  // namespace ui
