// The extreme winds, turbine spacing and basic site suitability windows on
// the workbook of the ten-year 10-minute mast file (one column typed as an
// 80 m speed with its maximum and turbulence intensity, one as a vane at
// 78 m). Each full refresh (the refresh message, then the shown plot,
// 1000 x 700, drawn into an off-screen image) stands beside its anchor
// from the same run: the statistics units the window runs, run alone with
// the window's settings, column and filter, and the same plot drawn
// again. The target is within 1.2 x the anchor. A page switch, a display
// or a format change is timed on its own (target under 100 ms, no unit
// run). Qt's offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QImage>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "bench/analysis_window_bench.h"
#include "bench/typed_mast_workbook.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin_bss.h"
#include "engine/analysis/statistics/extremes/extreme_wind.h"
#include "engine/analysis/statistics/turbulence/turbulence_caboodles.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbine_spacing.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/analysis/statistics/turbulence/vizadiva_turbine_spacing.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "platform/window_messages.h"
#include "ui/analysis/dlg_analyze.h"
#include "ui/analysis/dlg_analyze_basic_site_suitability.h"
#include "ui/analysis/dlg_analyze_extreme_winds.h"
#include "ui/analysis/dlg_analyze_extreme_winds_gumbel.h"
#include "ui/analysis/dlg_analyze_extreme_winds_mis.h"
#include "ui/analysis/dlg_analyze_turbine_spacing.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/smart_controls.h"

namespace {

using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::bench::kPlotHeight;
using aeolyx_engine_lib::bench::kPlotWidth;
using aeolyx_engine_lib::bench::RenderShown;
using aeolyx_engine_lib::bench::TypedMastWorkbook;
using Suitability = ui::CDlgAnalyzeBasicSiteSuitability;

// The first call's result is dropped: it is made so that the typed mast workbook exists before the
// window is built and refreshed. The factory below receives only the dialog's ID, so the workbook
// is not handed over here, and swapping the two calls would break that order.
template <class TWindow>
std::unique_ptr<TWindow> MakeWindow(int nDialogID) {
  TypedMastWorkbook();
  return aeolyx_engine_lib::bench::MakeRefreshedAnalysisWindow<TWindow>(nDialogID);
}

// The windows hand out their pages as the common base type, while the CDF button and the shown
// result are reached through the Gumbel page type. The cast is to a reference, so a page of
// another type throws std::bad_cast instead of yielding null.
ui::CDlgAnalyzeExtremeWindsGumbel& GumbelPage(ui::CDlgAnalyzeExtremeWindsBase& page) {
  return dynamic_cast<ui::CDlgAnalyzeExtremeWindsGumbel&>(page);
}

// ---- Extreme winds: all three methods; the page shown draws its CDF ----

std::unique_ptr<ui::CDlgAnalyzeExtremeWinds> MakeExtremeWinds() {
  auto pWindow = MakeWindow<ui::CDlgAnalyzeExtremeWinds>(ui::IDD_ANALYZE_EXTREME_WINDS);
  ui::CDlgAnalyzeExtremeWindsGumbel& page = GumbelPage(pWindow->GetTab(ui::CDlgAnalyzeExtremeWinds::TAB_PERIODIC_MAXIMA));
  // The click comes before the sizing because GetShownResult is asked for whatever the page shows
  // at that moment. Sizing first could fit a different result than the CDF that the benchmarks
  // draw.
  ui::FindControlAs<QAbstractButton>(page, ui::IDC_EXTREME_SHOW_CDF)->click();
  aeolyx_engine_lib::bench::FitResultToPlotSize(*pWindow, *page.GetShownResult());
  return pWindow;
}

// Looked up anew at each call, from the current tab to its page to that page's result. Callers
// therefore get the right widget after a page switch and need not hold a reference across a
// refresh.
QWidget& ShownExtremeResult(const ui::CDlgAnalyzeExtremeWinds& window) {
  return *GumbelPage(window.GetTab(window.GetCurrentTab())).GetShownResult();
}

void BM_ExtremeWindsFullRefresh(benchmark::State& state) {
  const auto pWindow = MakeExtremeWinds();
  for (auto _ : state) {
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    RenderShown(ShownExtremeResult(*pWindow));
  }
  // The counters are read after the timed loop, from the results of the last refresh. They show
  // how many periodic maxima and independent storms the fits worked on, so that a fast time over
  // few or no values can be told apart.
  state.counters["maxima"] = static_cast<double>(pWindow->GetVizadiva()->m_pm.m_fit.m_afValues.size());
  state.counters["storms"] = static_cast<double>(pWindow->GetVizadiva()->m_mis.m_fit.m_afValues.size());
  state.counters["plot_width"] = ShownExtremeResult(*pWindow).width();
}
BENCHMARK(BM_ExtremeWindsFullRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ExtremeWindsUnitAnchor(benchmark::State& state) {
  const auto pWindow = MakeExtremeWinds();
  // The settings are copied once, outside the timing, so every pass runs on the same values that
  // the window used.
  const aeolyx_engine_lib::CVizadivaSettingsExtremeWind settings(*pWindow->GetSettings());
  for (auto _ : state) {
    // A new unit in each pass keeps results held in the unit itself from shortening the next pass.
    // The plot drawn below still shows the window's own result, not this unit's: it adds the
    // drawing cost of the full refresh and no more.
    aeolyx_engine_lib::CVizadivaExtremeWind unit;
    benchmark::DoNotOptimize(unit.Generate(TypedMastWorkbook(), settings));
    RenderShown(ShownExtremeResult(*pWindow));
  }
}
BENCHMARK(BM_ExtremeWindsUnitAnchor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// "Set Recommended" on the storms page against the unit's search alone.
void BM_ExtremeWindsSetRecommended(benchmark::State& state) {
  const auto pWindow = MakeExtremeWinds();
  auto& tabs = *ui::FindControlAs<ui::CSmartTabCtrl>(*pWindow, ui::IDC_EXTREME_METHOD_TABS);
  // The storms page is brought to the front before its button is clicked. The button is then
  // searched for from that page and not from the whole window, so a control with the same ID on
  // another page cannot be picked.
  tabs.setCurrentIndex(ui::CDlgAnalyzeExtremeWinds::TAB_INDEPENDENT_STORMS);
  auto* pButton = ui::FindControlAs<QAbstractButton>(pWindow->GetTab(ui::CDlgAnalyzeExtremeWinds::TAB_INDEPENDENT_STORMS),
                                                     ui::IDC_EXTREME_SET_RECOMMENDED);
  for (auto _ : state) {
    pButton->click();
  }
  state.counters["threshold"] = pWindow->GetSettings()->m_settingsMIS.m_fStormThreshold;
}
BENCHMARK(BM_ExtremeWindsSetRecommended)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ExtremeWindsThresholdSearchAnchor(benchmark::State& state) {
  const auto pWindow = MakeExtremeWinds();
  // Declared outside the loop so that the last proposal is still there for the counters. Its
  // threshold can be compared with the "threshold" counter of the button's benchmark, which reads
  // the value back from the window's settings.
  aeolyx_engine_lib::SStormThresholdProposal proposal;
  for (auto _ : state) {
    proposal = pWindow->GetVizadiva()->FindRecommendedStormThreshold(TypedMastWorkbook());
  }
  state.counters["status"] = proposal.m_eStatus;
  state.counters["threshold"] = proposal.m_fThreshold;
}
BENCHMARK(BM_ExtremeWindsThresholdSearchAnchor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Through the three pages and back to the first, each drawn.
void BM_ExtremeWindsPageSwitch(benchmark::State& state) {
  const auto pWindow = MakeExtremeWinds();
  auto& tabs = *ui::FindControlAs<ui::CSmartTabCtrl>(*pWindow, ui::IDC_EXTREME_METHOD_TABS);
  for (auto _ : state) {
    // The order makes each step a real change of page: a pass ends on 0 and the next begins with
    // 1. Qt's tab widgets do not signal a change when the current index is set again, so a
    // repeated index would time nothing. One measured pass holds three switches and three
    // drawings.
    for (const int nTab : {1, 2, 0}) {
      tabs.setCurrentIndex(nTab);
      // The whole page is rendered here, controls included, and not just its plot. Allocating the
      // image is part of the measured time, and anything of the page beyond 1000 x 700 is cut off.
      QImage image(kPlotWidth, kPlotHeight, QImage::Format_ARGB32_Premultiplied);
      pWindow->GetTab(nTab).render(&image);
      benchmark::DoNotOptimize(image.constBits());
    }
  }
}
BENCHMARK(BM_ExtremeWindsPageSwitch)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// ---- Turbine spacing ----

std::unique_ptr<ui::CDlgAnalyzeTurbineSpacing> MakeTurbineSpacing() {
  auto pWindow = MakeWindow<ui::CDlgAnalyzeTurbineSpacing>(ui::IDD_ANALYZE_TURBINE_SPACING);
  aeolyx_engine_lib::bench::FitResultToPlotSize(*pWindow,
                                                *ui::FindControl(*pWindow, ui::IDC_TURBINE_SPACING_PLOT));
  return pWindow;
}

void BM_TurbineSpacingFullRefresh(benchmark::State& state) {
  const auto pWindow = MakeTurbineSpacing();
  // The plot is found by a fixed ID and does not depend on a current page, so one lookup before
  // the loop serves each pass, unlike the extreme winds result.
  QWidget& plot = *ui::FindControl(*pWindow, ui::IDC_TURBINE_SPACING_PLOT);
  for (auto _ : state) {
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    RenderShown(plot);
  }
  state.counters["noncompliant"] = static_cast<double>(pWindow->GetUnit().GetNumberOfNoncompliantSectors());
  state.counters["plot_width"] = plot.width();
}
BENCHMARK(BM_TurbineSpacingFullRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_TurbineSpacingUnitAnchor(benchmark::State& state) {
  const auto pWindow = MakeTurbineSpacing();
  QWidget& plot = *ui::FindControl(*pWindow, ui::IDC_TURBINE_SPACING_PLOT);
  const aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing settings(*pWindow->GetSpacingSettings());
  // This unit takes a data frame and not the workbook, so the anchor passes the frame of the first
  // dataset.
  const aeolyx_engine_lib::CDataFrame& frame = *TypedMastWorkbook().GetFirstDataset()->m_pDataFrame;
  for (auto _ : state) {
    aeolyx_engine_lib::CVizadivaTurbineSpacing unit;
    benchmark::DoNotOptimize(unit.GenerateTurbineSpacing(frame, settings));
    RenderShown(plot);
  }
}
BENCHMARK(BM_TurbineSpacingUnitAnchor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// "T" then "G", and the other display and back: only shown again.
void BM_TurbineSpacingFormatAndDisplay(benchmark::State& state) {
  const auto pWindow = MakeTurbineSpacing();
  const auto button = [&pWindow](int nID) { return ui::FindControlAs<QAbstractButton>(*pWindow, nID); };
  // The list is clicked in order and each pair ends on the graphical, by-sector view, so every
  // pass after the first starts from the same state. One measured pass is four clicks, with no
  // explicit drawing in the loop.
  const std::vector<QAbstractButton*> buttons{button(ui::IDC_FORMAT_TABULAR), button(ui::IDC_FORMAT_GRAPHICAL),
                                              button(ui::IDC_TURBINE_SPACING_TI_VS_SPEED),
                                              button(ui::IDC_TURBINE_SPACING_BY_SECTOR)};
  for (auto _ : state) {
    for (QAbstractButton* pButton : buttons) {
      pButton->click();
    }
  }
}
BENCHMARK(BM_TurbineSpacingFormatAndDisplay)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// ---- Basic site suitability, section by section ----

std::unique_ptr<Suitability> MakeSuitability(int nDisplay) {
  auto pWindow = MakeWindow<Suitability>(ui::IDD_ANALYZE_BASIC_SITE_SUITABILITY);
  auto& displays = *ui::FindControlAs<ui::CComboBoxOfIntegers>(*pWindow, ui::IDC_BSS_DISPLAY);
  displays.SelectItemData(nDisplay);
  // QComboBox sends activated only when a user picks an item, not when code changes the selection.
  // The signal is therefore emitted by hand, after the selection, so that the handler sees the new
  // index.
  emit displays.activated(displays.currentIndex());
  return pWindow;
}

// The section is chosen by the number passed in, not by asking the window, so callers must pass
// the display they selected. The frequency plot is the answer for every number without a case of
// its own.
QWidget& ShownSection(const Suitability& window, int nDisplay) {
  switch (nDisplay) {
    case Suitability::TI_VERSUS_SPEED:
      return *ui::FindControl(window, ui::IDC_BSS_TI_BY_SPEED_PLOT);
    case Suitability::TI_VERSUS_SECTOR:
      return *ui::FindControl(window, ui::IDC_BSS_TI_BY_SECTOR_PLOT);
    case Suitability::SPACING_BY_SECTOR:
      return *ui::FindControl(window, ui::IDC_BSS_SPACING_PLOT);
    case Suitability::EFFECTIVE_TI_BY_SPEED:
      return *ui::FindControl(window, ui::IDC_BSS_EFFECTIVE_TI_PLOT);
    case Suitability::EXTREME_WINDS:
      return *GumbelPage(window.GetTab(0)).GetShownResult();
    default:
      return *ui::FindControl(window, ui::IDC_BSS_FREQUENCY_PLOT);
  }
}

std::unique_ptr<Suitability> MakeSizedSuitability(int nDisplay) {
  auto pWindow = MakeSuitability(nDisplay);
  // Only the extreme winds section has a page with a CDF button. The click must follow the choice
  // of display and precede the sizing, since ShownSection returns whatever result that page shows
  // at the time.
  if (nDisplay == Suitability::EXTREME_WINDS) {
    ui::FindControlAs<QAbstractButton>(pWindow->GetTab(0), ui::IDC_EXTREME_SHOW_CDF)->click();
  }
  aeolyx_engine_lib::bench::FitResultToPlotSize(*pWindow, ShownSection(*pWindow, nDisplay));
  return pWindow;
}

void BM_SiteSuitabilityFullRefresh(benchmark::State& state, int nDisplay) {
  const auto pWindow = MakeSizedSuitability(nDisplay);
  for (auto _ : state) {
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    RenderShown(ShownSection(*pWindow, nDisplay));
  }
  state.counters["plot_width"] = ShownSection(*pWindow, nDisplay).width();
  // The number of entries in the speed list and the mean of the frequency unit are reported beside
  // the time, as a check that the window found its columns and calculated.
  state.counters["speeds"] =
      static_cast<double>(ui::FindControlAs<ui::CComboBoxOfColumns>(*pWindow, ui::IDC_BSS_SPEED_COLUMN)->count());
  state.counters["mean"] = pWindow->GetFrequency().m_Stats.m_fMean;
}

// The calculation's four units with the window's settings, column and
// filter, each run on its own.
enum ESuitabilityUnit { BY_SPEED, BY_SECTOR, SPACING, FREQUENCY, kSuitabilityUnits };

struct SSuitabilityInputs {
  // All inputs are read from the window's controls once, before the timing starts, so the units
  // run side by side without touching widgets. An unset scale-to-mean becomes -1 instead of a
  // speed. The annual mean is a fifth of Vref: 50 m/s gives 10 m/s.
  explicit SSuitabilityInputs(Suitability& window)
      : m_turbulence(*window.GetTurbulenceSettings()),
        m_spacing(*window.GetSpacingSettings()),
        m_criteria(window.GetFilterCriteria()),
        m_sDescription(window.GetFilterDescription()),
        m_kSpeed(ui::FindControlAs<ui::CComboBoxOfColumns>(window, ui::IDC_BSS_SPEED_COLUMN)->GetSelectedColumnKey()),
        m_fMean(window.GetScaleToMean().m_bIsSet ? window.GetScaleToMean().m_fValue : -1.0f),
        m_fAnnualMean(0.2f * window.GetVref()) {}  // the window's Rayleigh mean for its Vref

  // The members are const because several units read them at the same time: the by-speed and
  // by-sector units share the turbulence settings and the description.
  const aeolyx_engine_lib::CVizadivaSettingsTurbulence m_turbulence;
  const aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing m_spacing;
  const aeolyx_engine_lib::CFilterCriteria m_criteria;
  const std::string m_sDescription;
  const aeolyx_engine_lib::TriKey m_kSpeed;
  const float m_fMean;
  const float m_fAnnualMean;
};

// Fresh units, as a first run makes them.
struct SSuitabilityUnits {
  // Each case writes to its own member, so different unit numbers can run at once on one object.
  // Two simultaneous calls with the same number would write to the same result.
  void Run(int nUnit, const SSuitabilityInputs& in) {
    CWorkbook& workbook = TypedMastWorkbook();
    switch (nUnit) {
      case BY_SPEED:
        m_bySpeed.GenerateVizadivas(workbook, in.m_turbulence, in.m_sDescription);
        break;
      case BY_SECTOR:
        m_bySector.GenerateVizadivas(workbook, in.m_turbulence, in.m_sDescription);
        break;
      case SPACING:
        m_turbines.GenerateTurbineSpacing(*workbook.GetFirstDataset()->m_pDataFrame, in.m_spacing);
        break;
      default:
        benchmark::DoNotOptimize(
            m_frequency.Generate(workbook, in.m_criteria, in.m_kSpeed, in.m_fMean, in.m_fAnnualMean));
        break;
    }
  }

  aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle m_bySpeed;
  aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle m_bySector;
  aeolyx_engine_lib::CVizadivaTurbineSpacing m_turbines;
  aeolyx_engine_lib::CVizadivaFrequencyByBinBSS m_frequency;
};

// Every unit the window's calculation runs, side by side as the window
// runs them (the extreme winds after them, only on their section), and
// the section drawn.
void BM_SiteSuitabilityUnitsAnchor(benchmark::State& state, int nDisplay) {
  const auto pWindow = MakeSizedSuitability(nDisplay);
  const aeolyx_engine_lib::CVizadivaSettingsExtremeWind extreme(*pWindow->GetSettings());
  const SSuitabilityInputs inputs(*pWindow);
  for (auto _ : state) {
    // Built inside the loop so that each pass starts with empty units. The lambda holds them by
    // reference, so they must outlive every piece that RunPieces starts.
    SSuitabilityUnits units;
    utilities::RunPieces(kSuitabilityUnits, true,
                         [&](std::size_t unit) { units.Run(static_cast<int>(unit), inputs); });
    if (nDisplay == Suitability::EXTREME_WINDS) {
      aeolyx_engine_lib::CVizadivaExtremeWind unit;
      benchmark::DoNotOptimize(unit.Generate(TypedMastWorkbook(), extreme));
    }
    RenderShown(ShownSection(*pWindow, nDisplay));
  }
}

// Each of the four units alone, on the speed-versus-TI section: where the
// refresh's time goes.
void BM_SiteSuitabilityUnitAlone(benchmark::State& state) {
  const auto pWindow = MakeSizedSuitability(Suitability::TI_VERSUS_SPEED);
  const SSuitabilityInputs inputs(*pWindow);
  for (auto _ : state) {
    SSuitabilityUnits units;
    // The argument is the enum value given at registration. The units run one at a time here, so
    // their four times may add up to more than the side-by-side anchor takes.
    units.Run(static_cast<int>(state.range(0)), inputs);
    benchmark::DoNotOptimize(units);
  }
}
BENCHMARK(BM_SiteSuitabilityUnitAlone)
    ->ArgName("unit")
    ->Arg(BY_SPEED)
    ->Arg(BY_SECTOR)
    ->Arg(SPACING)
    ->Arg(FREQUENCY)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// Format "T" and back to "G" on the section.
void BM_SiteSuitabilityFormatSwitch(benchmark::State& state, int nDisplay) {
  const auto pWindow = MakeSizedSuitability(nDisplay);
  auto* pTabular = ui::FindControlAs<QAbstractButton>(*pWindow, ui::IDC_FORMAT_TABULAR);
  auto* pGraphical = ui::FindControlAs<QAbstractButton>(*pWindow, ui::IDC_FORMAT_GRAPHICAL);
  for (auto _ : state) {
    // Ending on the graphical format makes the next pass's tabular click a real change again. The
    // time covers both switches.
    pTabular->click();
    pGraphical->click();
  }
}

// To the next section and back.
void BM_SiteSuitabilityDisplaySwitch(benchmark::State& state, int nDisplay) {
  const auto pWindow = MakeSizedSuitability(nDisplay);
  auto& displays = *ui::FindControlAs<ui::CComboBoxOfIntegers>(*pWindow, ui::IDC_BSS_DISPLAY);
  // The remainder wraps the last section round to the first: with six displays, section 5 goes to
  // (5 + 1) % 6 = 0, and section 2 goes to 3.
  const int nOther = (nDisplay + 1) % Suitability::kDisplays;
  for (auto _ : state) {
    // The other section comes first and the original last, so both steps change the display and
    // each pass ends where it began. The time is that of two switches.
    for (const int n : {nOther, nDisplay}) {
      displays.SelectItemData(n);
      emit displays.activated(displays.currentIndex());
    }
  }
}

// Indexed by display number, so the order must follow the window's display values. There must be
// at least kDisplays names, or the registration loop would read past the end.
const char* const kSectionNames[] = {"TIvsSpeed", "TIvsSector", "Spacing", "EffectiveTI", "ExtremeWinds", "Frequency"};

// The lambda runs while the program's static objects are initialized, before main, as the
// BENCHMARK macros do, so these benchmarks are known when the run starts. The bool exists only to
// trigger it. Each section gets four benchmarks, with its name after the slash for filtering and
// its number bound as the extra argument.
const bool kRegistered = [] {
  for (int nDisplay = 0; nDisplay < Suitability::kDisplays; ++nDisplay) {
    const std::string name = kSectionNames[nDisplay];
    benchmark::RegisterBenchmark(("BM_SiteSuitabilityFullRefresh/" + name).c_str(), BM_SiteSuitabilityFullRefresh,
                                 nDisplay)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark(("BM_SiteSuitabilityUnitsAnchor/" + name).c_str(), BM_SiteSuitabilityUnitsAnchor,
                                 nDisplay)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark(("BM_SiteSuitabilityFormatSwitch/" + name).c_str(), BM_SiteSuitabilityFormatSwitch,
                                 nDisplay)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark(("BM_SiteSuitabilityDisplaySwitch/" + name).c_str(), BM_SiteSuitabilityDisplaySwitch,
                                 nDisplay)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
  }
  return true;
}();

}  // namespace
