/*
 * Chooses and gathers what the detailed turbine output window shows: the breakdowns on offer, the
 * time series columns, the rose and the scatter. The functions keep no state of their own; they
 * read the frame and the entries, and the two fill functions empty the plot they are given before
 * adding series. Entries whose statistics are stale are left out of the columns, the rose and the
 * scatter alike. Column pointers come from lookups by ID, so a missing column shows up as null and
 * is skipped or ends the call.
 */
#include "ui/turbines/turbine_output_detailed_views.h"

#include <algorithm>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/turbine_output/vizadiva_wind_turbine_output.h"
#include "engine/analysis/statistics/turbine_output/vizadiva_wind_turbine_output_periods.h"
#include "engine/editing/changers/turbine_output/workhorse_turbine_output.h"
#include "engine/model/column/concurrent_column_values.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/grid_formatter.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/plot_polar_rose.h"
#include "ui/turbines/dlg_turbine_output_detailed.h"
#include "ui/turbines/turbine_shortlist.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::STurbineOutputEntry;
using aeolyx_engine_lib::STurbineOutputResults;
using Detailed = CDlgTurbineOutputDetailed;

// The order of the push_back calls is the order of the list. A span from December to January
// touches two months and two years, so a tabled statistic gets hour, month, month by hour, year,
// hour of year and day by hour, but not month of dataset, which needs more than twelve months.
std::vector<int> GetTurbineOutputBreakdowns(const CDataFrame* pFrame, int statistic) {
  if (pFrame == nullptr) {
    return {};
  }
  const std::int64_t months = date_time_functions::GetNumberOfCalendarMonths(*pFrame);
  const std::int64_t years = date_time_functions::GetNumberOfCalendarYears(*pFrame);
  // Curtailed and uncurtailed step counts have no month-by-hour tables.
  const bool bTabled = statistic >= STurbineOutputResults::GROSS_MEAN_POWER &&
                       statistic <= STurbineOutputResults::PROPORTION_OF_NET_ENERGY;
  // Offered whatever the span or statistic, so the list is empty only without a frame.
  std::vector<int> breakdowns{Detailed::BY_HOUR_OF_DAY};
  if (months > 1) {
    breakdowns.push_back(Detailed::BY_MONTH);
  }
  if (months > 12) {
    breakdowns.push_back(Detailed::BY_MONTH_OF_DATASET);
  }
  if (bTabled && months >= 2) {
    breakdowns.push_back(Detailed::BY_MONTH_AND_HOUR);
  }
  if (years > 1) {
    breakdowns.push_back(Detailed::BY_YEAR);
  }
  if (bTabled) {
    breakdowns.push_back(Detailed::BY_HOUR_OF_YEAR);
    breakdowns.push_back(Detailed::BY_DAY_AND_HOUR);
  }
  // Only mean direction columns count; one is enough, and their order does not matter here.
  if (!aeolyx_engine_lib::CDataFrameQuery(pFrame)
           .GetColumnsOfTypeAndSubtype(aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::WD),
                                       aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN),
                                       aeolyx_engine_lib::EColumnSortOrder::NONE)
           .empty()) {
    breakdowns.push_back(Detailed::BY_DIRECTION);
  }
  return breakdowns;
}

// The pointers returned are not owned by the caller and must not outlive the columns they point
// to, so ask again after the workhorse's columns change.
std::vector<const CDataColumn*> GetTurbineOutputTimeSeriesColumns(
    const aeolyx_engine_lib::CWorkhorseTurbineOutput& workhorse, const std::vector<STurbineOutputEntry>& entries,
    const aeolyx_engine_lib::STurbineOutputSettings& settings, const std::vector<float>& hubHeights) {
  std::vector<const CDataColumn*> columns;
  const CDataFrame* pFrame = workhorse.GetDataFrame();
  if (pFrame == nullptr) {
    return columns;
  }
  // Drops nulls and repeats, which lets the calls below pass lookups unchecked. Two turbines that
  // share a sensor add it once, at its first place.
  const auto add = [&columns](const CDataColumn* pColumn) {
    if (pColumn != nullptr && std::find(columns.begin(), columns.end(), pColumn) == columns.end()) {
      columns.push_back(pColumn);
    }
  };
  for (const STurbineOutputEntry& entry : entries) {
    if (entry.m_stats.m_bStatsStale) {
      continue;
    }
    add(pFrame->FindColumnByID(entry.m_stats.m_WithCurtailment.m_strPowerColumnID));
    const std::string& withoutID = entry.m_stats.m_WithoutCurtailment.m_strPowerColumnID;
    // Without this column the rest of the entry is passed over, since the hysteresis sets below
    // are matched by its ID.
    if (pFrame->FindColumnByID(withoutID) == nullptr) {
      continue;
    }
    if (!settings.m_setCurtailmentFlags.empty()) {
      add(pFrame->FindColumnByID(withoutID));
    }
    if (!settings.m_bApplyHighWindHysteresis) {
      continue;
    }
    // Condition columns are added even when no curtailment flags are set, and so when the
    // uncurtailed output itself is not listed.
    for (const aeolyx_engine_lib::SHighWindHysteresisColumnSet& set : workhorse.GetHysteresisColumnSets()) {
      if (set.m_sPowerColumnID != withoutID) {
        continue;
      }
      for (const auto* pConditions : {&set.m_aCutOutColumns, &set.m_aRestartColumns}) {
        for (const aeolyx_engine_lib::SHighWindHysteresisColumn& condition : *pConditions) {
          add(condition.m_pGustFactorColumn);
          add(condition.m_pConditionColumn);
        }
      }
    }
  }
  for (const float height : hubHeights) {
    for (const aeolyx_engine_lib::SSpeedColumnAtHeight& sensor : settings.m_aSpeedColumns) {
      if (AreHubHeightsMatching(sensor.m_fHeight, height)) {
        add(pFrame->FindColumnByID(sensor.m_sColumnID));
        // The first matching sensor in the settings' order stands for the height; later ones at a
        // matching height are ignored.
        break;
      }
    }
  }
  add(pFrame->FindColumnByID(aeolyx_engine_lib::CDataFrameQuery(pFrame).GetPrimaryColumnIDOfType(
      aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::AIR_DENSITY))));
  if (settings.m_bModelTemperatureEffects) {
    add(pFrame->FindColumnByID(settings.m_kTemperatureColumn.m_sColumnID));
  }
  return columns;
}

void FillTurbineOutputRose(plotting::MPlotRose& rose, const std::vector<STurbineOutputEntry>& entries,
                           int statistic) {
  // Taken before ClearData and put back once the new series exist, so that the settings carry over
  // the refill.
  const plotting::MPlotRoseSettings saved = rose.GetRoseSettings();
  rose.ClearData();
  // Statistic 0 stands for none: no series are added, and the title below becomes empty.
  if (statistic != 0) {
    rose.GetPolarSettings().m_strRadialUnits =
        GetUnitsTextOrLabel(aeolyx_engine_lib::CVizadivaWindTurbineOutput::GetStatisticUnits(statistic), "")
            .toStdString();
    for (const STurbineOutputEntry& entry : entries) {
      const std::vector<STurbineOutputResults>& sectors = entry.m_stats.m_WithCurtailment.m_ByDirection.m_aSectorResults;
      // Stale entries are dropped even if they still hold sectors from an earlier calculation.
      if (entry.m_stats.m_bStatsStale || sectors.empty()) {
        continue;
      }
      std::vector<float> values;
      values.reserve(sectors.size());
      // One value per sector, in sector order, so a value's position in the series tells its
      // direction.
      for (const STurbineOutputResults& sector : sectors) {
        values.push_back(sector.GetValue(statistic));
      }
      rose.AddSeries(values, entry.m_nColour, entry.GetLabel(), true);
    }
  }
  rose.SetRoseSettings(saved);
  rose.GetPolarSettings().m_strTitle =
      statistic != 0 ? aeolyx_engine_lib::CVizadivaWindTurbineOutput::GetStatisticName(statistic) : std::string();
  rose.Refresh();
  rose.update();
}

bool FillTurbineOutputScatter(plotting::MPlotCurvilinear& plot, const CDataFrame& frame,
                              const aeolyx_engine_lib::CFilterCriteria& criteria,
                              const std::vector<STurbineOutputEntry>& entries,
                              const STurbineOutputScatterChoice& choice) {
  // Emptied before any check, so that an early return leaves no series from the previous choice.
  plot.RemoveAllSeries();
  plot.SetColorSchemeLegendHidden(true);
  const CDataColumn* pX = frame.FindColumnByID(choice.m_sXColumnID);
  const bool bColor = !choice.m_sColorColumnID.empty();
  const CDataColumn* pColor = bColor ? frame.FindColumnByID(choice.m_sColorColumnID) : nullptr;
  // The entry index matters only with a colour column, so it is checked only then; without one,
  // all current entries are drawn and the index is ignored.
  if (pX == nullptr || (bColor && (pColor == nullptr || choice.m_nEntry >= entries.size()))) {
    return false;
  }
  // Worked out once, as the x column's steps are the same for every entry.
  const aeolyx_engine_lib::CSegmentChain xSteps = aeolyx_engine_lib::GetFilteredSegmentChain(frame, {pX->GetID()}, criteria);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const STurbineOutputEntry& entry = entries[i];
    if (entry.m_stats.m_bStatsStale || (bColor && i != choice.m_nEntry)) {
      continue;
    }
    const CDataColumn* pPower = frame.FindColumnByID(entry.m_stats.m_WithCurtailment.m_strPowerColumnID);
    if (pPower == nullptr) {
      continue;
    }
    // A copy, because And narrows the chain in place and the next entry needs the full x steps
    // again. If x passes at steps 0 to 99 and power at 40 to 149, steps 40 to 99 remain.
    aeolyx_engine_lib::CSegmentChain steps = xSteps;
    steps.And(aeolyx_engine_lib::GetFilteredSegmentChain(frame, {pPower->GetID()}, criteria));
    // The order here fixes the indices used below: values[0] is x, values[1] the power and
    // values[2], only with a colour column, the colour.
    std::vector<const CDataColumn*> read{pX, pPower};
    if (bColor) {
      steps.And(aeolyx_engine_lib::GetFilteredSegmentChain(frame, {pColor->GetID()}, criteria));
      read.push_back(pColor);
    }
    std::vector<std::vector<float>> values;
    if (!aeolyx_engine_lib::ReadConcurrentValues(read, steps, values)) {
      continue;
    }
    if (bColor) {
      plot.AddColorSchemeSeries(values[0], values[1], nullptr, 0, pPower->GetLabel(false), pPower->GetUnitsText(),
                                frame, true);
      // Follows the series it colours. Both take values read over the same steps, so each colour
      // value belongs to the point at its index.
      plot.AddColorValues(values[2], pColor->GetUnitsText());
      // The legend, hidden at the start, is shown only once a coloured series has really been
      // added.
      plot.SetColorSchemeLegendHidden(false);
    } else {
      // The turbine's colour, as its row of the shortlist and its other
      // graphs show it.
      plot.AddScatterSeries(values[0], values[1], static_cast<platform::ColorRef>(entry.m_nColour),
                            pPower->GetLabel(false), pPower->GetUnitsText());
    }
  }
  // True says that the chosen columns were found, not that anything was drawn: with all entries
  // stale the plot is empty and the result is still true.
  return true;
}

}  // namespace ui
