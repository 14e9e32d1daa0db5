// The observed page of Flag Icing Events on the seeded ten-year 10-minute
// mast widened to 35 columns (paired anemometers, a temperature and a
// humidity), on Qt's offscreen platform: the page's refresh after a new
// admissible gap (detection, monthly table, checks) against the icing
// detection alone in the same run. Both alternate between two gaps, so
// every pass detects anew.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <cmath>
#include <memory>
#include <string>

#include "bench/offscreen_application.h"
#include "bench/seeded_mast.h"
#include "engine/analysis/statistics/recovery/icing_events.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "widgets/control_ids.h"
#include "ui/flags/dlg_flag_icing_events.h"
#include "ui/flags/page_flag_icing_events_observed.h"

namespace {

using aeolyx_engine_lib::CDataFrame;

constexpr const char* kGaps[] = {"2", "3"};

// 30 more columns: the temperature (a yearly and a daily cycle around
// 5 °C), the humidity (high while cold), and paired anemometers at 28
// heights with their deviations and gusts, to 35 in all.
aeolyx_engine_lib::bench::SSeededMast& Mast() {
  static aeolyx_engine_lib::bench::SSeededMast* pMast = aeolyx_engine_lib::bench::BuildSeededMast(
      [](CDataFrame& frame, const std::vector<float>&, aeolyx_engine_lib::bench::CSeededUniform& uniform) {
        using aeolyx_engine_lib::TestWriteKey;
        using aeolyx_engine_lib::testing::AddColumn;
        const std::size_t steps = aeolyx_engine_lib::bench::kSeededMastSteps;
        std::vector<float>& t = AddColumn(frame, "T", 6, 1, 2.0f).GetValuesForWriting(TestWriteKey());
        std::vector<float>& rh = AddColumn(frame, "RH", 8, 1, 2.0f).GetValuesForWriting(TestWriteKey());
        for (std::size_t i = 0; i < steps; ++i) {
          const float year = std::cos(static_cast<float>(i % 52'560) * 6.2831853f / 52'560.0f);
          const float day = std::sin(static_cast<float>(i % 144) * 6.2831853f / 144.0f);
          t[i] = 5.0f - 9.0f * year + 3.0f * day + 2.0f * (uniform() - 0.5f);
          rh[i] = std::min(100.0f, 70.0f + 25.0f * year + 10.0f * uniform());
        }
        for (int c = 0; c < 28; ++c) {
          const float height = 10.0f + 3.0f * static_cast<float>(c);
          const std::int32_t subtype = c % 3 == 0 ? 1 : c % 3 == 1 ? 2 : 4;
          std::vector<float>& values = AddColumn(frame, "X" + std::to_string(c), 3, subtype, height)
                                           .GetValuesForWriting(TestWriteKey());
          for (float& value : values) {
            value = 1.0f + 8.0f * uniform();
          }
        }
      });
  return *pMast;
}

std::unique_ptr<ui::CDlgFlagIcingEvents> OpenWindow() {
  EnsureOffscreenApplication();
  auto pDialog = std::make_unique<ui::CDlgFlagIcingEvents>(Mast().m_workbook, nullptr);
  pDialog->resize(1200, 900);
  pDialog->show();
  QApplication::processEvents();
  return pDialog;
}

void BM_IcingObservedPageGapChange(benchmark::State& state) {
  const std::unique_ptr<ui::CDlgFlagIcingEvents> pDialog = OpenWindow();
  QLineEdit* pGap = nullptr;
  for (QLineEdit* pEdit : pDialog->GetObservedPage().findChildren<QLineEdit*>()) {
    if (ui::GetControlID(*pEdit) == ui::IDC_ICING_GAP) {
      pGap = pEdit;
    }
  }
  std::size_t n = 0;
  for (auto _ : state) {
    const QString text = QString::fromLatin1(kGaps[++n % 2]);
    pGap->setText(text);
    emit pGap->textEdited(text);
    benchmark::DoNotOptimize(pDialog->GetHelper().m_comparison.m_observed.m_nPresenceTimeSteps);
  }
  state.counters["presence_steps"] =
      static_cast<double>(pDialog->GetHelper().m_comparison.m_observed.m_nPresenceTimeSteps);
}
BENCHMARK(BM_IcingObservedPageGapChange)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: the detection of the same settings alone.
void BM_IcingEventsDetectionAlone(benchmark::State& state) {
  aeolyx_engine_lib::CModSettingsFlagIcingEvents settings;
  {
    const std::unique_ptr<ui::CDlgFlagIcingEvents> pDialog = OpenWindow();
    settings = pDialog->GetHelper().m_settingsObserved;
  }
  aeolyx_engine_lib::CVizadivaIcingEvents unit;
  std::size_t n = 0;
  for (auto _ : state) {
    settings.m_fAdmissibleGapInHours = ++n % 2 == 0 ? 2.0f : 3.0f;
    unit.DetectIcingEvents(Mast().m_workbook, settings);
    benchmark::DoNotOptimize(unit.m_nPresenceTimeSteps);
  }
  state.counters["presence_steps"] = static_cast<double>(unit.m_nPresenceTimeSteps);
}
BENCHMARK(BM_IcingEventsDetectionAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
