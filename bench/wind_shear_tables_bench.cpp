// The wind shear, veer and turbulence tables and plots over the seeded
// ten-year 10-minute mast, with two more speeds at 120 and 140 m (six
// heights), a second vane and a TI column beside each speed: each table's display
// in a formatted-data grid beside copying its cell and heading texts into a
// plain table, and each plot's build beside copying the unit's results into
// plain vectors, in the same run. Target: within 1.5 x the anchor and under
// 20 ms. The bin-and-sector surface of 72 sectors by 30 bins drawn into 600
// x 600 is judged against the library's surface of as many cells (target
// 1.2 x). The units are computed once, before the clocks start. Qt's
// offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <QPixmap>
#include <QString>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/offscreen_application.h"
#include "bench/seeded_mast.h"
#include "engine/analysis/statistics/profiles/vizadiva_hodograph_data.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_wind_veer.h"
#include "engine/analysis/statistics/profiles/wind_veer_breakdowns.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_and_speed_by_hour.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_bin.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_calendar.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_hour.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_month.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector_and_time.h"
#include "engine/analysis/statistics/shear/wind_shear_valmerosa.h"
#include "engine/analysis/statistics/shear_model/shear_parameter_tables.h"
#include "engine/analysis/statistics/turbulence/turbulence_by_height_caboodle.h"
#include "engine/analysis/statistics/turbulence/turbulence_caboodles.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/analysis/statistics/turbulence/vizadiva_turbulence.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "grids/formatters/grid_formatter.h"
#include "grids/formatters/wind_shear_2d_tables.h"
#include "grids/formatters/wind_shear_fit_results_tables.h"
#include "grids/formatters/wind_shear_profile_tables.h"
#include "grids/formatters/wind_shear_sector_height_pairs_table.h"
#include "grids/formatters/wind_shear_valmerosa_table.h"
#include "grids/formatters/wind_veer_profile_tables.h"
#include "grids/grid_formatted_data.h"
#include "grids/grid_shear_parameter_tables.h"
#include "platform/draw_context.h"
#include "plotting/plot_polar_surface.h"
#include "plotting/plot_with_legend.h"
#include "ui/plots/plot_hodograph.h"
#include "ui/plots/plot_turbulence_by_height.h"
#include "ui/plots/plot_turbulence_by_period.h"
#include "ui/plots/plot_turbulence_by_speed.h"
#include "ui/plots/plot_wind_shear_and_speed_by_hour.h"
#include "ui/plots/plot_wind_shear_by_bin_and_sector.h"
#include "ui/plots/plot_wind_shear_by_hour.h"
#include "ui/plots/plot_wind_shear_roses.h"
#include "ui/plots/plot_wind_veer_profile.h"
#include "ui/plots/plot_wind_veer_rates.h"

namespace {

using namespace aeolyx_engine_lib;

// Heights in metres. They also form the column names through a cast to int, giving WS120 and
// WS140, so two heights with the same whole part would share a name.
constexpr float kExtraHeights[] = {120.0f, 140.0f};
// Sectors of 360 / 72 = 5 degrees; with 30 bins the surface has 72 x 30 = 2160 cells. The unit and
// the anchor surface both take their size from these constants.
constexpr int kSurfaceSectors = 72;
constexpr int kSurfaceBins = 30;
constexpr int kSurfaceSize = 600;

// The mast with six speed heights and every unit the tables and plots read.
struct SShearResults {
  // The order of the body matters: the application comes before any widget, the mast's columns and
  // links before the units, and the units before whatever is derived from them.
  SShearResults() {
    EnsureOffscreenApplication();
    // The callback adds its columns from the generator it is handed. Its draws follow one
    // sequence, so a loop added, removed or moved in here changes the numbers of the columns
    // filled after it.
    m_pMast.reset(bench::BuildSeededMast([](CDataFrame& frame, const std::vector<float>& directions,
                                            bench::CSeededUniform& uniform) {
      // A second vane at 40 m, a few degrees behind the one at 98 m.
      std::vector<float>& lower = testing::AddColumn(frame, "WD40", 5, 1, 40.0f).GetValuesForWriting(TestWriteKey());
      for (std::uint64_t i = 0; i < lower.size(); ++i) {
        // Adding 356 turns the direction back by 4 degrees without going negative, which fmod
        // would leave negative. With a direction of 10 and a draw of 0.5 the sum is 367 and the
        // result 7; a direction of 0 gives 357.
        lower[i] = std::fmod(directions[i] + 356.0f + 2.0f * uniform(), 360.0f);
      }
      for (const float height : kExtraHeights) {
        std::vector<float>& values =
            testing::AddColumn(frame, "WS" + std::to_string(static_cast<int>(height)), 3, 1, height)
                .GetValuesForWriting(TestWriteKey());
        for (std::uint64_t i = 0; i < values.size(); ++i) {
          // The factor turns degrees into radians. The exponent swings with direction between 0.04
          // and 0.20: a wind from 90 degrees gets 0.20, one from 270 gets 0.04, so the sectors end
          // up with different shear.
          const float alpha = 0.12f + 0.08f * std::sin(directions[i] * 0.0174533f);
          // A power law from a speed drawn for 10 m. At 120 m the factor is 12 to the power alpha,
          // about 1.64 for 0.20 and 1.10 for 0.04. A new draw is taken per height, so the scatter
          // of two heights is independent.
          values[i] = (5.0f + 3.0f * uniform()) * std::pow(height / 10.0f, alpha);
        }
      }
      // Every speed in m/s with a turbulence intensity beside it, falling
      // with height.
      for (CDataColumn* speed : frame.GetColumns()) {
        // Runs after the extra speeds are in the frame, so that they get their unit and their
        // turbulence column too; columns of other types are passed over.
        if (speed->GetType() != ToCode(EMeasurementType::HWS)) {
          continue;
        }
        speed->GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::METRES_PER_SECOND);
        const float height = speed->GetHeight();
        CDataColumn& ti = testing::AddColumn(frame, "TI" + std::to_string(static_cast<int>(height)),
                                             ToCode(EMeasurementType::TI), 1, height);
        std::vector<float>& values = ti.GetValuesForWriting(TestWriteKey());
        for (std::uint64_t i = 0; i < values.size(); ++i) {
          // The height factor is 1 at 40 m and falls to about 0.78 at 140 m, since 3.5 to the
          // power -0.2 is 0.778. The draw in front of it sets the scatter from step to step.
          values[i] = (0.06f + 0.12f * uniform()) * std::pow(height / 40.0f, -0.2f);
        }
        // The link ties the new column to its speed. It is made inside the callback, so it is in
        // place before the turbulence settings further down are built from the frame.
        speed->AddLink(LINK_TO_TI, &ti, true);
      }
    }));
    const CDataFrame& frame = *m_pMast->m_pFrame;
    // One settings object serves the shear units, so their tables and plots show the same steps
    // and sectors. The sector count has to be set before the first Generate call.
    CVizadivaSettingsWindShear settings(frame, 1, false);
    settings.m_iSectors = 16;
    m_byHour.GenerateFromSettings(frame, settings);
    m_byMonth.GenerateFromSettings(frame, settings);
    m_bySector.GenerateFromSettings(frame, settings);
    m_bySectorAndHour.Generate(frame, settings);
    m_shearAndSpeed.Generate(frame, settings);
    const CVizadivaSettingsWindVeer veer(frame);
    m_veerByHour.Generate(frame, veer);
    m_veerByMonthAndHour.Generate(frame, veer);
    m_veerByMonth.Generate(frame, veer);
    // The sector and bin variants are copies, which leaves the settings used by the hour and month
    // units unchanged.
    CVizadivaSettingsWindVeer bySector(veer);
    bySector.m_iSectors = 16;
    m_veerBySector.Generate(frame, bySector);
    CVizadivaSettingsWindVeer byBin(veer);
    // The column is looked up by name and its key read straight away, so the seeded mast has to
    // hold a speed named WS80.
    byBin.m_kBinColumn = frame.FindColumnByID("WS80")->GetTriKey();
    m_veerByBin.Generate(frame, byBin);
    m_bySectorAndMonth.Generate(frame, settings);
    CVizadivaSettingsWindShear pairs(frame, 1, true);
    pairs.m_iSectors = 16;
    m_valmerosa.Calculate(frame, pairs);
    // The caboodle gets a single dataset. The entry takes the unit as it stands at the assignment,
    // so this has to follow Calculate.
    auto& entry = m_valmerosaCaboodle.m_lstVizadivas.emplace_back();
    entry.m_sName = "Mast";
    entry.m_Vizadiva = m_valmerosa;
    // Built from two finished profiles, the shear one and the veer one of the by-hour units, so
    // both must have been generated by now.
    m_hodograph.Generate(frame, m_byHour.m_Profile, m_veerByHour.m_Profile);
    const CWorkbook& workbook = m_pMast->m_workbook;
    const CVizadivaSettingsTurbulence turbulence(frame);
    // The turbulence units start from the workbook instead of the frame, and share one settings
    // object among the five of them.
    m_tiByHour.GenerateVizadivas(workbook, turbulence, "");
    m_tiByMonth.GenerateVizadivas(workbook, turbulence, "");
    m_tiBySector.GenerateVizadivas(workbook, turbulence, "");
    m_tiBySpeed.GenerateVizadivas(workbook, turbulence, "");
    m_tiByHeight.Generate(workbook, turbulence, "");
    // One shown grid serves the table benchmarks in turn; displaying a table replaces the one
    // before it, so no benchmark pays for creating the widget.
    m_grid = std::make_unique<ui::CGridFormattedData>();
    m_grid->resize(1200, 800);
    m_grid->show();
  }
  // Owns the frame and the workbook the units are computed from; MakeBinsAndSectors reads the
  // frame again later, so the mast has to stay for as long as the results do.
  std::unique_ptr<bench::SSeededMast> m_pMast;
  CVizadivaWindShearProfileByHour m_byHour;
  CVizadivaWindShearProfileByMonthOfYear m_byMonth;
  CVizadivaWindShearProfileBySector m_bySector;
  CVizadivaWindShearProfileBySectorAndHour m_bySectorAndHour;
  CVizadivaWindShearAndSpeedByHour m_shearAndSpeed;
  CVizadivaWindVeerProfileByHour m_veerByHour;
  CVizadivaWindVeerProfileByMonthAndHour m_veerByMonthAndHour;
  CVizadivaWindVeerProfileByMonth m_veerByMonth;
  CVizadivaWindVeerProfileBySector m_veerBySector;
  CVizadivaWindVeerProfileByBin m_veerByBin;
  CVizadivaWindShearProfileBySectorAndMonth m_bySectorAndMonth;
  CVizadivaWindShearProfileBySectorValmerosa m_valmerosa;
  CVizadivaWindShearProfileBySectorValmerosaCaboodle m_valmerosaCaboodle;
  CVizadivaHodographData m_hodograph;
  CVizadivaTurbulenceByHourCaboodle m_tiByHour;
  CVizadivaTurbulenceByMonthCaboodle m_tiByMonth;
  CVizadivaTurbulenceBySectorCaboodle m_tiBySector;
  CVizadivaTurbulenceBySpeedCaboodle m_tiBySpeed;
  CVizadivaTurbulenceByHeightCaboodle m_tiByHeight;
  // Held by pointer because members are constructed before the constructor's body runs: a grid
  // held by value would be a widget created before the application exists.
  std::unique_ptr<ui::CGridFormattedData> m_grid;
};

// Kept to the end of the program: its widgets must not outlive the
// application's teardown.
SShearResults& Results() {
  // The first call computes everything and can take long, so a benchmark that needs the results
  // should reach this before its loop. Later calls only return the reference.
  static SShearResults& results = *new SShearResults();
  return results;
}

// Every heading, row heading and cell text into a plain table.
std::vector<std::vector<QString>> CopyTexts(const ui::CGridFormatter& table) {
  std::vector<std::vector<QString>> texts;
  const int columns = table.GetNumberOfColumns();
  for (int row = 0; row < table.GetNumberOfHeadingRows(); ++row) {
    auto& line = texts.emplace_back();
    // Column -1 stands for the heading above the row headings. Starting there gives a heading line
    // columns + 1 texts, the same length as a line of cells with its row heading.
    for (int col = -1; col < columns; ++col) {
      line.push_back(table.GetColumnHeadingText(col, row));
    }
  }
  for (int row = 0; row < table.GetNumberOfRows(); ++row) {
    auto& line = texts.emplace_back();
    line.push_back(table.GetRowHeadingText(row, 0));
    for (int col = 0; col < columns; ++col) {
      line.push_back(table.GetCellText(col, row));
    }
  }
  return texts;
}

// Registers a pair under one name, the display and its anchor. Only the factory is stored, by
// value, and it is called when a benchmark runs; calling it here would compute the results while
// the program is still registering.
void RegisterTable(const std::string& name, std::function<std::unique_ptr<ui::CGridFormatter>()> make) {
  benchmark::RegisterBenchmark(("BM_DisplayShearTable/" + name).c_str(),
                               [make](benchmark::State& state) {
                                 // Calling the factory before the loop creates the formatter, and
                                 // on the first use the results too, off the clock. The loop then
                                 // times the display alone.
                                 const std::unique_ptr<ui::CGridFormatter> table = make();
                                 for (auto _ : state) {
                                   Results().m_grid->DisplayFormatter(*table, false);
                                 }
                                 // Read back from the grid after the last display, so the counters
                                 // give the size of the table that was really shown and would
                                 // reveal an empty one.
                                 state.counters["rows"] = Results().m_grid->GetNumberOfRows();
                                 state.counters["columns"] = Results().m_grid->GetNumberOfColumns();
                               })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark(("BM_AnchorCopyTexts/" + name).c_str(),
                               [make](benchmark::State& state) {
                                 const std::unique_ptr<ui::CGridFormatter> table = make();
                                 for (auto _ : state) {
                                   // The whole copy is built and freed inside the loop, so its
                                   // allocations belong to the anchor's time; DoNotOptimize keeps
                                   // the unused result from being dropped.
                                   benchmark::DoNotOptimize(CopyTexts(*table));
                                 }
                               })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

// For plots that are widgets themselves. The size matches the rectangle given to the plots with a
// legend, so both kinds are measured at 700 x 450; the overload is chosen from the plot's type.
void Show(QWidget& plot) {
  plot.resize(700, 450);
  plot.show();
}

// A plot with a legend column is created as its window creates it, with its
// plot a shown child.
void Show(plotting::MPlotWithLegend& host) { host.Create(nullptr, {0, 0, 700, 450}); }

// A plot's build from the results beside `copy`, the anchor that copies
// the results it reads into plain vectors.
template <class TPlot>
void RegisterPlot(const std::string& name, std::function<void(TPlot&)> fill,
                  std::function<std::vector<std::vector<float>>()> copy) {
  // The functions are captured by value because the benchmark runs long after this call has
  // returned and its parameters are gone.
  benchmark::RegisterBenchmark(("BM_BuildPlot/" + name).c_str(), [fill](benchmark::State& state) {
    Results();  // the application before the plot
    TPlot plot;
    Show(plot);
    // The same plot is filled again and again, so the time is mostly that of replacing data in a
    // plot already created and shown, without the cost of creating the widget.
    for (auto _ : state) {
      fill(plot);
    }
  })->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(("BM_AnchorCopyResults/" + name).c_str(), [copy](benchmark::State& state) {
    for (auto _ : state) {
      benchmark::DoNotOptimize(copy());
    }
    // One more copy after the loop, off the clock, counts the floats the anchor moves. Two lists
    // of 24 values, for instance, would give 48.
    std::size_t values = 0;
    for (const std::vector<float>& list : copy()) {
      values += list.size();
    }
    state.counters["values"] = static_cast<double>(values);
  })->Unit(benchmark::kMicrosecond);
}

// Handed to the getters of exponents and veer rates by the anchor copies alone; the plots are
// filled from the units and do not get this value from here.
constexpr float kMissing = -999999.0f;

// One layout of a plot already built, alone: what every build that lays
// the plot out costs at least, beside its copy anchor.
template <class TPlot>
void RegisterLayout(const std::string& name, std::function<void(TPlot&)> fill, std::function<void(TPlot&)> layOut) {
  benchmark::RegisterBenchmark(("BM_LayOutOnly/" + name).c_str(), [fill, layOut](benchmark::State& state) {
    Results();  // the application before the plot
    TPlot plot;
    Show(plot);
    // Filled once and off the clock, since the layout needs data to work on; the loop then repeats
    // the layout with nothing changed. The name matches the plot's build and copy benchmarks, so
    // the three can be read together.
    fill(plot);
    for (auto _ : state) {
      layOut(plot);
    }
  })->Unit(benchmark::kMicrosecond);
}

// The widget that paints the plot.
QWidget& Painted(QWidget& plot) { return plot; }
// A plot with a legend draws in a child widget, so that child is grabbed and not the host around
// it.
QWidget& Painted(plotting::MPlotWithLegend& host) { return host.GetPlot(); }

// What the user waits for: the build and the first paint (which lays the
// plot out), beside the paint alone of a plot built once.
template <class TPlot>
void RegisterPaint(const std::string& name, std::function<void(TPlot&)> fill) {
  benchmark::RegisterBenchmark(("BM_BuildAndPaint/" + name).c_str(), [fill](benchmark::State& state) {
    Results();
    TPlot plot;
    Show(plot);
    for (auto _ : state) {
      fill(plot);
      // grab() renders the widget into a pixmap before it returns. No event loop runs here, so a
      // paint that was merely requested would not take place within the measured time.
      benchmark::DoNotOptimize(Painted(plot).grab());
    }
  })->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(("BM_PaintOnly/" + name).c_str(), [fill](benchmark::State& state) {
    Results();
    TPlot plot;
    Show(plot);
    // Filled once before the clock, so the loop repeats the paint of unchanged data. The
    // difference from BM_BuildAndPaint is then roughly what the build and its layout cost.
    fill(plot);
    for (auto _ : state) {
      benchmark::DoNotOptimize(Painted(plot).grab());
    }
  })->Unit(benchmark::kMicrosecond);
}

// Each division's sector exponents, the lines of a rose per hour or month.
std::vector<std::vector<float>> CopyExponents(const std::vector<CVizadivaWindShearProfileBySector>& divisions) {
  std::vector<std::vector<float>> copies;
  for (const auto& division : divisions) {
    // One list per division, in the order of the divisions, with the missing value passed along so
    // that the getter has something to return for a sector without a fit.
    copies.push_back(division.GetPowerLawExponents(kMissing));
  }
  return copies;
}

// Each column's representative TIs, the series a plot of several columns
// draws.
template <class TCaboodle>
std::vector<std::vector<float>> CopyRepresentativeTIs(const TCaboodle& caboodle) {
  std::vector<std::vector<float>> copies;
  for (const auto& entry : caboodle.m_aEntries) {
    // Works for any caboodle whose entries hold an m_turbulence with this getter. The by-height
    // caboodle keeps datasets instead and has its own copy in RegisterPlots.
    copies.push_back(entry.m_turbulence.GetRepresentativeTIs());
  }
  return copies;
}

// The plot type is written out at each call because it cannot be deduced from a lambda passed as a
// std::function. The lambdas call Results() when they run, so registering computes nothing.
void RegisterPlots() {
  RegisterPlot<ui::CPlotWindVeerByHour>(
      "VeerByHour", [](ui::CPlotWindVeerByHour& plot) { plot.SetData(Results().m_veerByHour); },
      [] { return std::vector<std::vector<float>>{Results().m_veerByHour.GetVeerRatesByHour(kMissing)}; });
  RegisterPlot<ui::CPlotWindVeerByMonthAndHour>(
      "VeerByMonthAndHour", [](ui::CPlotWindVeerByMonthAndHour& plot) { plot.SetData(Results().m_veerByMonthAndHour); },
      [] {
        // The rates over the months together come first, followed by one list per month, so the
        // anchor copies one list more than there are months.
        std::vector<std::vector<float>> copies{Results().m_veerByMonthAndHour.m_ByHour.GetVeerRatesByHour(kMissing)};
        for (const auto& month : Results().m_veerByMonthAndHour.m_aMonths) {
          copies.push_back(month.GetVeerRatesByHour(kMissing));
        }
        return copies;
      });
  RegisterPlot<ui::CPlotWindShearByHour>(
      "ShearByHour", [](ui::CPlotWindShearByHour& plot) { plot.SetData(Results().m_byHour, 1); },
      [] { return std::vector<std::vector<float>>{Results().m_byHour.GetPowerLawExponents(kMissing)}; });
  // The fill is the same as in the build benchmark above, so the two differ in what is repeated:
  // SetData there, Refresh alone here.
  RegisterLayout<ui::CPlotWindShearByHour>(
      "ShearByHour", [](ui::CPlotWindShearByHour& plot) { plot.SetData(Results().m_byHour, 1); },
      [](ui::CPlotWindShearByHour& plot) { plot.Refresh(); });
  // Three plots by hour also get the paint pair: shear, veer and turbulence. Their fills must stay
  // the same as in the build benchmarks for the times to be comparable.
  RegisterPaint<ui::CPlotWindShearByHour>(
      "ShearByHour", [](ui::CPlotWindShearByHour& plot) { plot.SetData(Results().m_byHour, 1); });
  RegisterPaint<ui::CPlotWindVeerByHour>(
      "VeerByHour", [](ui::CPlotWindVeerByHour& plot) { plot.SetData(Results().m_veerByHour); });
  RegisterPaint<ui::CPlotTurbulenceByHour>(
      "TurbulenceByHour", [](ui::CPlotTurbulenceByHour& plot) { plot.SetData(Results().m_tiByHour); });
  RegisterPlot<ui::CPlotWindShearBySector>(
      "ShearBySectorRose", [](ui::CPlotWindShearBySector& plot) { plot.SetData(Results().m_bySector, true); },
      [] { return std::vector<std::vector<float>>{Results().m_bySector.GetPowerLawExponents(kMissing)}; });
  RegisterPlot<ui::CPlotWindShearBySectorAndHour>(
      "ShearBySectorAndHourRose",
      [](ui::CPlotWindShearBySectorAndHour& plot) { plot.SetData(Results().m_bySectorAndHour, true); },
      [] { return CopyExponents(Results().m_bySectorAndHour.m_aHours); });
  RegisterLayout<ui::CPlotWindShearBySectorAndHour>(
      "ShearBySectorAndHourRose",
      [](ui::CPlotWindShearBySectorAndHour& plot) { plot.SetData(Results().m_bySectorAndHour, true); },
      [](ui::CPlotWindShearBySectorAndHour& plot) {
        // Both steps are timed as one layout, with the radial range worked out before the layout
        // that follows it. They act on the rose inside the plot, not on the legend host.
        plot.GetRose().RecomputeRadialRange();
        plot.GetRose().RecalcLayout();
      });
  RegisterPlot<ui::CPlotWindShearAndSpeedByHour>(
      "ShearAndSpeedByHour", [](ui::CPlotWindShearAndSpeedByHour& plot) { plot.SetData(Results().m_shearAndSpeed, 1); },
      [] {
        // The plot draws two series, so the anchor copies two lists: the speeds by hour and the
        // exponents of the shear unit nested in the same result.
        return std::vector<std::vector<float>>{Results().m_shearAndSpeed.GetSpeedByHour(),
                                               Results().m_shearAndSpeed.m_ShearByHour.GetPowerLawExponents(kMissing)};
      });
  RegisterPlot<ui::CPlotWindShearBySectorAndMonth>(
      "ShearBySectorAndMonthRose",
      [](ui::CPlotWindShearBySectorAndMonth& plot) { plot.SetData(Results().m_bySectorAndMonth, true); },
      [] { return CopyExponents(Results().m_bySectorAndMonth.m_aMonths); });
  RegisterPlot<ui::CPlotWindVeerProfile>(
      "VeerProfile", [](ui::CPlotWindVeerProfile& plot) { plot.SetData(Results().m_veerByHour.m_Profile); },
      [] {
        // The directions sit in the measurement of each level, so they are gathered one by one,
        // while the heights come as a finished list.
        const auto& profile = Results().m_veerByHour.m_Profile;
        std::vector<float> directions;
        for (const auto& level : profile.GetMeasurements()) {
          directions.push_back(level.m_fDirection);
        }
        return std::vector<std::vector<float>>{profile.GetHeights(), directions};
      });
  RegisterPlot<ui::CPlotHodograph>(
      "Hodograph", [](ui::CPlotHodograph& plot) { plot.SetData(Results().m_hodograph); },
      [] {
        // Three lists filled in step, so the same index in each belongs to the same point of the
        // hodograph.
        std::vector<std::vector<float>> copies(3);
        for (const auto& point : Results().m_hodograph.m_aPoints) {
          copies[0].push_back(point.m_fScalarMeanSpeed);
          copies[1].push_back(point.m_fVectorMeanDirection);
          copies[2].push_back(point.m_fHeight);
        }
        return copies;
      });
  RegisterPlot<ui::CPlotTurbulenceByHour>(
      "TurbulenceByHour", [](ui::CPlotTurbulenceByHour& plot) { plot.SetData(Results().m_tiByHour); },
      [] { return CopyRepresentativeTIs(Results().m_tiByHour); });
  RegisterPlot<ui::CPlotTurbulenceByMonth>(
      "TurbulenceByMonth", [](ui::CPlotTurbulenceByMonth& plot) { plot.SetData(Results().m_tiByMonth); },
      [] { return CopyRepresentativeTIs(Results().m_tiByMonth); });
  RegisterPlot<ui::CPlotTurbulenceBySector>(
      "TurbulenceBySectorRose", [](ui::CPlotTurbulenceBySector& plot) { plot.SetData(Results().m_tiBySector); },
      [] { return CopyRepresentativeTIs(Results().m_tiBySector); });
  // The same plot and data are registered twice, without and with the categories. The names must
  // differ to tell the results apart, and the flag is captured by value because the loop variable
  // is gone when the benchmark runs.
  for (const bool categories : {false, true}) {
    RegisterPlot<ui::CPlotTurbulenceBySpeed>(
        categories ? "TurbulenceBySpeedIECCategories" : "TurbulenceBySpeed",
        [categories](ui::CPlotTurbulenceBySpeed& plot) { plot.SetData(Results().m_tiBySpeed, categories); },
        [] {
          // The intensities of the entries come first and their bin positions after them, so two
          // entries give four lists. The categories add nothing to the copy, which is the same for
          // both variants.
          std::vector<std::vector<float>> copies = CopyRepresentativeTIs(Results().m_tiBySpeed);
          for (const auto& entry : Results().m_tiBySpeed.m_aEntries) {
            copies.push_back(entry.m_turbulence.GetBinPositions());
          }
          return copies;
        });
  }
  RegisterPlot<ui::CPlotTurbulenceByHeight>(
      "TurbulenceByHeight", [](ui::CPlotTurbulenceByHeight& plot) { plot.SetData(Results().m_tiByHeight); },
      [] {
        // Two lists per dataset, the mean intensities and then their heights, taken from the part
        // over all speeds.
        std::vector<std::vector<float>> copies;
        for (const auto& dataset : Results().m_tiByHeight.m_aDatasets) {
          copies.push_back(dataset.m_AllSpeeds.GetMeanTIs());
          copies.push_back(dataset.m_AllSpeeds.GetHeights());
        }
        return copies;
      });
}

// 30 bins by 72 sectors whose exponents vary across the surface, one cell
// in seven without a valid fit.
std::unique_ptr<CVizadivaWindShearProfileByBinAndSector> MakeBinsAndSectors() {
  auto unit = std::make_unique<CVizadivaWindShearProfileByBinAndSector>();
  // Must come before the loops: the cell profiles are sized here, and the second loop runs over
  // whatever size it finds. Bins are given first, then sectors.
  unit->SetDimensions(kSurfaceBins, kSurfaceSectors);
  // Runs up to and including kSurfaceBins because 30 bins need 31 edges, here 0, 1, 2 up to 30.
  for (int edge = 0; edge <= kSurfaceBins; ++edge) {
    unit->m_afBinEdges.push_back(static_cast<float>(edge));
  }
  // The call to Results() also starts the application, which the caller relies on when it creates
  // its plot afterwards.
  const CVizadivaSettingsWindShear settings(*Results().m_pMast->m_pFrame, 1, false);
  for (std::size_t cell = 0; cell < unit->m_aCellProfiles.size(); ++cell) {
    CVizadivaWindShearProfile& profile = unit->m_aCellProfiles[cell];
    profile.SetSettings(settings);
    CVizadivaWindShearProfile::SShearParameterPair fits;
    // Cells 3, 10, 17 and so on are invalid, 309 of the 2160, so the drawing also has to deal with
    // gaps. Their parameter is still set, and only the flag tells them apart.
    fits.m_PowerLaw.m_bValid = cell % 7 != 3;
    // Stays between 0.1 and 1.1 and follows the running cell number: cell 0 gets 0.1 and cell 31
    // about 1.1, after which the value falls again.
    fits.m_PowerLaw.m_fParameter = 0.1f + std::fabs(std::sin(0.05f * static_cast<float>(cell)));
    // The fits are stored under the aggregation method named by the settings the profile was just
    // given, so the two agree.
    profile.SetShearParameters(settings.m_eShearAggregationMethod, fits);
  }
  return unit;
}

// The surface drawn into 600 x 600, beside the library's surface of the
// same cells drawn the same way (the polar plots' own benchmark).
void BM_ShearByBinAndSectorSurface72x30(benchmark::State& state) {
  // Made before the plot for two reasons: it brings up the application, and being declared first
  // it is destroyed after the plot that was given it.
  const auto unit = MakeBinsAndSectors();
  ui::CPlotWindShearByBinAndSector plot;
  plot.SetData(*unit, 1);
  plot.SetPlotSize(kSurfaceSize, kSurfaceSize);
  // Size, data and refresh are done before the clock, so the loop measures the drawing and not the
  // preparation of the surface.
  plot.Refresh();
  for (auto _ : state) {
    // A new image is created in every iteration, here and in the anchor, so its allocation weighs
    // equally on both sides of the ratio.
    platform::CImageDC dc(kSurfaceSize, kSurfaceSize);
    plot.Render(dc);
    benchmark::DoNotOptimize(dc.PeekImage().constBits());
  }
}

void BM_AnchorPolarSurface72x30(benchmark::State& state) {
  // Only the application is needed here, not the computed units, so the anchor can run without
  // building the mast.
  EnsureOffscreenApplication();
  plotting::MPlotPolarSurface surface;
  surface.m_values.Resize(kSurfaceSectors, kSurfaceBins);
  for (int j = 0; j < kSurfaceSectors; ++j) {
    for (int i = 0; i < kSurfaceBins; ++i) {
      // Rows are sectors and columns are bins, as in the Resize above. The argument is j x (i +
      // 1), so sector 2 and bin 4 give sin(0.5) and a value of about 0.58, while sector 0 is 0.1
      // throughout.
      surface.m_values(static_cast<std::size_t>(j), static_cast<std::size_t>(i)) =
          0.1f + std::fabs(std::sin(0.05f * static_cast<float>(j * i + j)));
    }
  }
  // As with the bin edges, 30 classes need 31 limits, and they take the same values from 0 to 30.
  for (int i = 0; i <= kSurfaceBins; ++i) {
    surface.m_aClassLimits.push_back(static_cast<float>(i));
  }
  surface.SetPlotSize(kSurfaceSize, kSurfaceSize);
  surface.Refresh();
  for (auto _ : state) {
    platform::CImageDC dc(kSurfaceSize, kSurfaceSize);
    surface.Render(dc);
    benchmark::DoNotOptimize(dc.PeekImage().constBits());
  }
}

// The editable table of 16 sectors by 24 hours filled from its unit,
// beside copying the unit's values into a plain table.
CVizadivaShearParameterBySectorAndHour MakeSectorAndHourParameters() {
  CVizadivaShearParameterBySectorAndHour unit;
  for (std::size_t hour = 0; hour < unit.m_aTables.size(); ++hour) {
    for (int sector = 0; sector < 16; ++sector) {
      // The values are appended, sector by sector, to one table per hour. Sector 5 at hour 13 gets
      // 0.1 + 0.05 + 0.013 = 0.163, so no two sectors of an hour share a value.
      unit.m_aTables[hour].m_afValues.push_back(0.1f + 0.01f * static_cast<float>(sector) + 0.001f * hour);
    }
  }
  return unit;
}

void BM_FillShearParameterGrid(benchmark::State& state) {
  Results();  // the application before the grid
  const CVizadivaShearParameterBySectorAndHour unit = MakeSectorAndHourParameters();
  ui::CGridTableShearParameterBySectorAndHour grid;
  grid.resize(1200, 500);
  grid.show();
  // The grid is created before values are set, and once only, so the loop times the filling of
  // existing cells. From the second iteration on the cells receive the values they already hold.
  grid.CreateGrid();
  for (auto _ : state) {
    grid.SetValues(unit, QStringLiteral("Power Law Exponent"));
  }
}

void BM_AnchorCopyShearParameters(benchmark::State& state) {
  const CVizadivaShearParameterBySectorAndHour unit = MakeSectorAndHourParameters();
  for (auto _ : state) {
    // Declared inside the loop so that an iteration starts from an empty list and pays for its own
    // allocations, instead of adding to the copies of the last one.
    std::vector<std::vector<float>> copies;
    for (const auto& hour : unit.m_aTables) {
      copies.push_back(hour.m_afValues);
    }
    benchmark::DoNotOptimize(copies.data());
  }
}

// The lambda is called while the program's globals are initialised, before main, so the benchmarks
// are registered by the time they are asked for. Nothing here may call Results() directly, as that
// would create widgets before main; the factories leave it until they run.
const bool kRegistered = [] {
  RegisterTable("ByHour",
                [] { return std::make_unique<ui::CGridFormatterWindShearProfileByHour>(&Results().m_byHour); });
  RegisterTable("ByMonthOfYear",
                [] { return std::make_unique<ui::CGridFormatterWindShearProfileByMonthOfYear>(&Results().m_byMonth); });
  RegisterTable("BySector",
                [] { return std::make_unique<ui::CGridFormatterWindShearProfileBySector>(&Results().m_bySector); });
  RegisterTable("BySectorAndHour", [] {
    // The formatter gets a pointer to the unit, which stays valid because the results are never
    // destroyed. The parameter to show is set before the table is handed over, so the display and
    // its anchor read the same texts.
    auto table = std::make_unique<ui::CGridFormatterWindShearProfileBySectorAndHour>(&Results().m_bySectorAndHour);
    table->m_eShownParameter = 1;
    return table;
  });
  RegisterTable("VeerByHour",
                [] { return std::make_unique<ui::CGridFormatterWindVeerProfileByHour>(&Results().m_veerByHour, 1); });
  RegisterTable("VeerByMonthAndHour", [] {
    return std::make_unique<ui::CGridFormatterWindVeerProfileByMonthAndHour>(&Results().m_veerByMonthAndHour, 1);
  });
  RegisterTable("SectorHeightPairs", [] {
    return std::make_unique<ui::CGridFormatterWindShearProfileBySectorValmerosa>(&Results().m_valmerosa);
  });
  RegisterTable("SectorHeightPairsByDataset", [] {
    return std::make_unique<ui::CGridFormatterWindShearProfileBySectorValmerosaCaboodle>(
        Results().m_valmerosaCaboodle);
  });
  RegisterTable("VeerByBin",
                [] { return std::make_unique<ui::CGridFormatterWindVeerProfileByBin>(&Results().m_veerByBin, 1); });
  RegisterTable("VeerByMonth",
                [] { return std::make_unique<ui::CGridFormatterWindVeerProfileByMonth>(&Results().m_veerByMonth, 1); });
  RegisterTable("VeerBySector", [] {
    return std::make_unique<ui::CGridFormatterWindVeerProfileBySector>(&Results().m_veerBySector, 1);
  });
  RegisterTable("VeerDirections", [] {
    return std::make_unique<ui::CGridFormatterWindVeerProfileDirections>(&Results().m_veerByHour.m_Profile, 1);
  });
  RegisterTable("VeerResults", [] {
    return std::make_unique<ui::CGridFormatterWindVeerProfileResults>(&Results().m_veerByHour.m_Profile, 1);
  });
  // This table and the next two show different sides of one profile, the overall one of the
  // by-hour unit, so no further unit is computed for them.
  RegisterTable("ProfileResults", [] {
    return std::make_unique<ui::CGridFormatterWindShearProfileResults>(Results().m_byHour.m_Profile);
  });
  RegisterTable("ProfileHeightPairs", [] {
    return std::make_unique<ui::CGridFormatterWindShearProfileResultsHeightPairs>(Results().m_byHour.m_Profile);
  });
  RegisterTable("ProfileSpeeds", [] {
    return std::make_unique<ui::CGridFormatterWindShearProfileSpeeds>(Results().m_byHour.m_Profile);
  });
  RegisterPlots();
  // Both names end alike so that the fill and its anchor can be paired in the results; they use
  // the same unit of time for the same reason.
  benchmark::RegisterBenchmark("BM_FillShearParameterGrid/SectorAndHour16", BM_FillShearParameterGrid)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_AnchorCopyShearParameters/SectorAndHour16", BM_AnchorCopyShearParameters)
      ->Unit(benchmark::kMicrosecond);
  // The surface and its anchor are registered side by side with the same number of cells in their
  // names, which must be changed along with the surface constants.
  benchmark::RegisterBenchmark("BM_ShearByBinAndSectorSurface72x30", BM_ShearByBinAndSectorSurface72x30)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_AnchorPolarSurface72x30", BM_AnchorPolarSurface72x30)->Unit(benchmark::kMillisecond);
  // The value carries no information; the constant exists so that its initialiser runs.
  return true;
}();

}  // namespace
