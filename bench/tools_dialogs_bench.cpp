// The options sheet's OK with all seven pages shown, against the same
// reads and writes made directly on the settings store; and the standard
// atmosphere tool's change of the plotted quantity (100 points, the plot
// rebuilt), against adding the same series to a bare curvilinear plot.
// Both on Qt's offscreen platform, over an application started on a
// scratch user home.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/aeolyte_app.h"
#include "bench/offscreen_application.h"
#include "platform/profile_store.h"
#include "platform/scratch_user_home_test_helper.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/plot_curvilinear_with_legend.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "widgets/utilities/profile_functions.h"
#include "ui/tools/dlg_tool_standard_atmosphere.h"
#include "ui/tools/dlg_tools_options.h"
#include "ui/tools/page_options_averaging.h"
#include "ui/tools/standard_atmosphere.h"

namespace {

// Passes everything to the application's profile and keeps what passed.
class CRecordingProfile final : public utilities::IProfileApplication {
 public:
  // One call as it passed through. m_bInt tells which value field counts: m_nValue for integers,
  // m_strValue for strings. In a read that field holds the default the caller gave, not the value
  // that came back.
  struct SAccess {
    bool m_bWrite;
    bool m_bInt;
    std::string m_strSection;
    std::string m_strEntry;
    std::string m_strValue;
    std::int32_t m_nValue;
  };
  explicit CRecordingProfile(utilities::IProfileApplication& inner) : m_inner(inner) {}
  std::int32_t GetProfileInt(const std::string& section, const std::string& entry,
                             std::int32_t defaultValue) const override {
    // The default is kept so that a replay can pass it again: a read of "Settings",
    // "SDDownsampleMethod" with default 1 is stored as {false, true, "Settings",
    // "SDDownsampleMethod", "", 1}.
    m_accesses.push_back({false, true, section, entry, {}, defaultValue});
    return m_inner.GetProfileInt(section, entry, defaultValue);
  }
  std::string GetProfileString(const std::string& section, const std::string& entry,
                               const std::string& defaultValue) const override {
    m_accesses.push_back({false, false, section, entry, defaultValue, 0});
    return m_inner.GetProfileString(section, entry, defaultValue);
  }
  bool WriteProfileInt(const std::string& section, const std::string& entry, std::int32_t value) override {
    m_accesses.push_back({true, true, section, entry, {}, value});
    return m_inner.WriteProfileInt(section, entry, value);
  }
  bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& value) override {
    m_accesses.push_back({true, false, section, entry, value, 0});
    return m_inner.WriteProfileString(section, entry, value);
  }
  // Forwarded without a record, so a replay of m_accesses leaves it out.
  std::string GetDataFolder() const override { return m_inner.GetDataFolder(); }

  // In call order. Mutable because the read overrides are const and still append here.
  mutable std::vector<SAccess> m_accesses;

 private:
  // Held by reference: the inner profile must outlive this object.
  utilities::IProfileApplication& m_inner;
};

// The order of the members matters: home is declared first, so the scratch home is set up before
// app is constructed and is destroyed after it. The constructor body runs once both exist, and
// makes sure of the offscreen application before InitInstance.
struct SEnvironment {
  SEnvironment() {
    EnsureOffscreenApplication();
    app.InitInstance({});
  }
  platform::testing::CScratchUserHome home{"aeolyte_bench_tools_"};
  CAeolyteApp app;
};

SEnvironment& Environment() {
  // Built on the first call and shared by the benchmarks of this group, so settings written by one
  // are still in the store when the next one runs.
  static SEnvironment environment;
  return environment;
}

// The sheet with every page made, as after the user visited them all.
std::unique_ptr<ui::CDlgToolsOptions> OpenAllPages() {
  auto pDialog = std::make_unique<ui::CDlgToolsOptions>(nullptr);
  pDialog->show();
  for (int nPage = 0; nPage < pDialog->GetSheet().GetPageCount(); ++nPage) {
    pDialog->GetSheet().SetActivePage(nPage);
  }
  return pDialog;
}

void BM_OptionsOKWithAllPages(benchmark::State& state) {
  SEnvironment& environment = Environment();
  const std::unique_ptr<ui::CDlgToolsOptions> pDialog = OpenAllPages();
  for (auto _ : state) {
    // The same dialog is accepted on every pass with no edits in between, so from the second pass
    // on an OK meets the settings the previous one left. Building the sheet and its pages stays
    // outside the timing.
    pDialog->accept();
  }
}
BENCHMARK(BM_OptionsOKWithAllPages)->Unit(benchmark::kMicrosecond);

// What one OK reads and writes through the profile, and the settings the
// Resampling page reads through the application to compare, made directly
// on the store.
void BM_OptionsSameReadsAndWritesOnTheStore(benchmark::State& state) {
  SEnvironment& environment = Environment();
  CRecordingProfile recorder(environment.app);
  {
    // The pages are opened before the recorder is installed, so what they read while loading is
    // not recorded, only what accept() does.
    const std::unique_ptr<ui::CDlgToolsOptions> pDialog = OpenAllPages();
    utilities::SetProfileApplication(&recorder);
    pDialog->accept();
    // Put back before the dialog is destroyed and before the recorder goes out of scope; otherwise
    // the global profile would point to a dead object.
    utilities::SetProfileApplication(&environment.app);
  }
  platform::CProfileStore& store = *environment.app.GetProfileStore();
  for (auto _ : state) {
    // Replayed in the recorded order, so a read that follows a write of the same entry does so
    // here too. For the two read branches the stored value is the default.
    for (const CRecordingProfile::SAccess& access : recorder.m_accesses) {
      if (access.m_bWrite && access.m_bInt) {
        store.WriteProfileInt(access.m_strSection, access.m_strEntry, access.m_nValue);
      } else if (access.m_bWrite) {
        store.WriteProfileString(access.m_strSection, access.m_strEntry, access.m_strValue);
      } else if (access.m_bInt) {
        benchmark::DoNotOptimize(store.ReadProfileInt(access.m_strSection, access.m_strEntry, access.m_nValue));
      } else {
        benchmark::DoNotOptimize(store.ReadProfileString(access.m_strSection, access.m_strEntry, access.m_strValue));
      }
    }
    for (const auto& range : ui::CPageOptionsAveraging::GetRanges()) {
      benchmark::DoNotOptimize(store.ReadProfileString("Settings", range.m_szKey, ""));
    }
    benchmark::DoNotOptimize(store.ReadProfileInt("Settings", "SDDownsampleMethod", 1));
    benchmark::DoNotOptimize(store.ReadProfileInt("Settings", "DownsampleSubHourToDayOrLongerTwoStepAveraging", 0));
  }
  // The 9 is added by hand for the reads after the replay, so 40 recorded accesses are reported as
  // 49. It is not computed from GetRanges(): a change of length there needs a change here.
  state.counters["accesses"] = static_cast<double>(recorder.m_accesses.size() + 9);
}
BENCHMARK(BM_OptionsSameReadsAndWritesOnTheStore)->Unit(benchmark::kMicrosecond);

void BM_StandardAtmosphereQuantitySwitch(benchmark::State& state) {
  Environment();
  ui::CDlgToolStandardAtmosphere dialog(nullptr);
  dialog.show();
  int n = 0;
  for (auto _ : state) {
    // Passes alternate, starting with n = 1 and PRESSURE, then n = 2 and TEMPERATURE, so each pass
    // after the first asks for a quantity other than the one now shown.
    dialog.SetQuantity(++n % 2 == 0 ? ui::CDlgToolStandardAtmosphere::TEMPERATURE
                                    : ui::CDlgToolStandardAtmosphere::PRESSURE);
  }
}
BENCHMARK(BM_StandardAtmosphereQuantitySwitch)->Unit(benchmark::kMicrosecond);

// The same 100-point series, alternating, in a bare plot of the tool's
// plot's size.
void BM_BareCurvilinearPlotSameSeries(benchmark::State& state) {
  Environment();
  ui::CDlgToolStandardAtmosphere dialog(nullptr);
  dialog.show();
  plotting::MPlotCurvilinear plot;
  // Taken after show(), once the dialog has been laid out. The dialog serves only to give this
  // size and is not touched in the timed loop.
  plot.resize(dialog.GetPlot().GetCurvilinearPlot().size());
  plot.show();
  std::vector<float> elevations;
  std::vector<float> temperatures;
  std::vector<float> pressures;
  for (std::size_t i = 0; i < ui::CDlgToolStandardAtmosphere::kCurvePoints; ++i) {
    // Dividing by the count less one puts the first point at 0 and the last at kTopElevation: with
    // 100 points, i = 99 gives 99 * top / 99. The three vectors grow together, so one index is one
    // height.
    const float elevation = static_cast<float>(i) * ui::CDlgToolStandardAtmosphere::kTopElevation /
                            static_cast<float>(ui::CDlgToolStandardAtmosphere::kCurvePoints - 1);
    const ui::SStandardAtmosphere atmosphere = ui::GetStandardAtmosphere(elevation);
    elevations.push_back(elevation);
    temperatures.push_back(atmosphere.m_fTemperature);
    pressures.push_back(atmosphere.m_fPressure);
  }
  int n = 0;
  for (auto _ : state) {
    // Without this the series would pile up and each pass would handle more than the one before.
    plot.RemoveAllSeries();
    // The quantity is x and the elevation y. The order of the passes is that of the dialog's
    // benchmark: pressure first, then temperature.
    plot.AddXYSeries(++n % 2 == 0 ? temperatures : pressures, elevations, 0x3F3DB4, "Air", "m", true,
                     plotting::STYLE_LINE, false);
    plot.Refresh();
    // In Qt this only asks for a repaint, and the loop itself processes no events.
    plot.update();
  }
}
BENCHMARK(BM_BareCurvilinearPlotSameSeries)->Unit(benchmark::kMicrosecond);

}  // namespace
