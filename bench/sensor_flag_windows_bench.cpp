// Flag Tower Shading on the ten-year 10-minute seeded mast widened to 35
// columns (a second anemometer beside each of the four, shaded behind the
// tower in a sector of its own, a temperature, a humidity and further
// channels), on Qt's offscreen platform, against the same work done
// without the window in the same run:
// - the window's refresh after a width change in pattern mode (rules
//   listed, ratio plots redrawn) against making the rules and the pairs'
//   ratio-by-sector units alone;
// - Power Curve Validity's Outputs page from the end of the quiet time to
//   its tables shown, after a filter change, against the validity unit and
//   the outputs unit alone on the same filters, and against the same
//   units on a thread started for each run (the worker's start apart); the
//   page's progress messages are counted.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QString>

#include <cmath>
#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "bench/offscreen_application.h"
#include "bench/seeded_mast.h"
#include "engine/analysis/statistics/power_curve/vizadiva_power_curve_validity.h"
#include "engine/analysis/statistics/power_curve/vizadiva_power_curve_validity_outputs.h"
#include "engine/editing/flags/tower_shading_rules.h"
#include "engine/editing/modifications/flags/mod_settings_flag_tower_shading.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "platform/window_message_event.h"
#include "platform/window_messages.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/registered_messages.h"
#include "ui/flags/dlg_flag_power_curve_validity.h"
#include "ui/flags/dlg_flag_tower_shading.h"
#include "ui/flags/page_flag_power_curve_validity_outputs.h"

namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CModSettingsFlagTowerShading;
using aeolyx_engine_lib::TestWriteKey;
namespace bench = aeolyx_engine_lib::bench;
namespace testing = aeolyx_engine_lib::testing;

constexpr int kColumns = 35;

// The seeded mast with a "B" anemometer at each height, 8 % slow within
// 20 degrees of 290, a temperature, a humidity and noise channels up to
// 35 columns.
bench::SSeededMast& Mast() {
  static bench::SSeededMast* pMast =
      bench::BuildSeededMast([](CDataFrame& frame, const std::vector<float>& directions, bench::CSeededUniform& uniform) {
        frame.GetMetadataForWriting(TestWriteKey()).m_fColocationThreshold = 1.0f;
        frame.GetFlagManagerForWriting(TestWriteKey()).AssignDefaultSpecialPurposeFlags();
        for (const float height : bench::kSeededMastHeights) {
          const std::string a = "WS" + std::to_string(static_cast<int>(height));
          const std::vector<float> speeds = frame.FindColumnByID(a)->GetValues();
          std::vector<float>& b = testing::AddColumn(frame, a + "B", 3, 1, height).GetValuesForWriting(TestWriteKey());
          for (std::size_t i = 0; i < speeds.size(); ++i) {
            const bool wake = std::fabs(directions[i] - 290.0f) < 20.0f;
            b[i] = speeds[i] == aeolyx_engine_lib::MissingValue ? speeds[i] : speeds[i] * (wake ? 0.92f : 1.0f);
          }
        }
        std::vector<float>& t = testing::AddColumn(frame, "T", 6, 1, 2.0f).GetValuesForWriting(TestWriteKey());
        std::vector<float>& rh = testing::AddColumn(frame, "RH", 7, 1, 2.0f).GetValuesForWriting(TestWriteKey());
        for (std::size_t i = 0; i < t.size(); ++i) {
          t[i] = 10.0f + 15.0f * std::sin(static_cast<float>(i) * 6.2831853f / 52596.0f) + 2.0f * uniform();
          rh[i] = 60.0f + 30.0f * uniform();
        }
        for (int c = static_cast<int>(frame.GetColumns().size()); c < kColumns; ++c) {
          std::vector<float>& values =
              testing::AddColumn(frame, "X" + std::to_string(c), 2, 1, 0.0f).GetValuesForWriting(TestWriteKey());
          for (float& value : values) {
            value = uniform();
          }
        }
      });
  return *pMast;
}

void BM_TowerShadingWidthChange(benchmark::State& state) {
  EnsureOffscreenApplication();
  bench::SSeededMast& mast = Mast();
  ui::CDlgFlagTowerShading dialog(&mast.m_workbook);
  dialog.resize(1300, 900);
  dialog.show();
  auto* pWidth = ui::FindControlAs<QLineEdit>(dialog, ui::IDC_SHADING_WIDTH_A);
  int n = 0;
  for (auto _ : state) {
    const QString text = QString::number(20 + (n++ % 2) * 10);
    pWidth->setText(text);
    emit pWidth->textEdited(text);
    dialog.repaint();
  }
  state.counters["pairs"] = static_cast<double>(dialog.GetSettings().m_apSensorPairs.size());
  state.counters["mode"] = dialog.GetSettings().m_iMode;
}
BENCHMARK(BM_TowerShadingWidthChange)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TowerShadingRulesAndRatiosAlone(benchmark::State& state) {
  bench::SSeededMast& mast = Mast();
  CModSettingsFlagTowerShading settings;
  settings.m_idFlag = mast.m_pFrame->GetFlagManager().GetSpecialPurposeFlagIDs().m_idTowerShading;
  settings.m_iMode = CModSettingsFlagTowerShading::SENSOR_PAIRS;
  settings.GenerateSensorPairs(*mast.m_pFrame);
  for (auto _ : state) {
    for (const auto& pPair : settings.m_apSensorPairs) {
      pPair->SetDirectionColumn("");
      pPair->SetDirectionColumn("WD");
      pPair->Calculate(*mast.m_pFrame);
    }
    benchmark::DoNotOptimize(aeolyx_engine_lib::CreateTowerShadingRuleInstances(*mast.m_pFrame, settings).size());
  }
  state.counters["pairs"] = static_cast<double>(settings.m_apSensorPairs.size());
}
BENCHMARK(BM_TowerShadingRulesAndRatiosAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// Counts the worker's status and progress messages to the page.
class CProgressMessageCounter : public QObject {
 public:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (const platform::CWindowMessageEvent* pMessage = platform::AsWindowMessage(pEvent)) {
      const auto message = pMessage->GetMessage();
      if (message == ui::UWM_SLUGGISH_STATUS_UPDATE || message == ui::UWM_SLUGGISH_PROCESS_UPDATE) {
        ++m_nMessages;
      }
    }
    return QObject::eventFilter(pWatched, pEvent);
  }
  std::int64_t m_nMessages = 0;
};

void BM_PcvOutputsAfterAFilterChange(benchmark::State& state) {
  EnsureOffscreenApplication();
  bench::SSeededMast& mast = Mast();
  ui::CDlgFlagPowerCurveValidity dialog(mast.m_workbook);
  ui::CPageFlagPowerCurveValidityOutputs& page = dialog.GetOutputsPage();
  page.SetDelayMs(0);
  dialog.resize(1300, 900);
  dialog.show();
  dialog.GetSheet().SetActivePage(1);
  aeolyx_engine_lib::CFilterCriteria& criteria = *page.GetFilterSubdialog()->GetFilterCriteria();
  const auto settle = [&page] {
    // Waiting in the event loop, as the window does: it sleeps until the
    // worker posts, so neither polling nor its wake-ups on the worker's
    // core are counted, and the completion is handled as it arrives. Then
    // the repaints the results asked for.
    while (page.IsRunning() || !page.IsReady()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QCoreApplication::processEvents();
  };
  settle();
  CProgressMessageCounter counter;
  page.installEventFilter(&counter);
  for (auto _ : state) {
    // Another filter for the same steps: the flags are switched on or off
    // over data that carry none.
    criteria.m_flagCriterion.m_bApply = !criteria.m_flagCriterion.m_bApply;
    platform::SendWindowMessage(&page, platform::WM_FILTER_SETTINGS_CHANGED);
    settle();
  }
  page.removeEventFilter(&counter);
  state.counters["variables"] = static_cast<double>(dialog.GetSettings().GetConsideredVariables().size());
  state.counters["possible"] = static_cast<double>(page.GetOutputs().m_iPossible);
  // Per run; their handling is part of the page's own time on the window's
  // thread, which the CPU column shows.
  state.counters["progress_messages"] = benchmark::Counter(static_cast<double>(counter.m_nMessages),
                                                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PcvOutputsAfterAFilterChange)->Unit(benchmark::kMillisecond)->UseRealTime();

// The validity unit (run by `run`, given the work) and the outputs unit
// on the window's settings, the filter switched each run as the window's.
template <typename FRun>
void RunPcvUnits(benchmark::State& state, FRun run) {
  EnsureOffscreenApplication();
  bench::SSeededMast& mast = Mast();
  aeolyx_engine_lib::CModSettingsFlagPowerCurveValidity settings;
  {
    ui::CDlgFlagPowerCurveValidity dialog(mast.m_workbook);
    settings = dialog.GetSettings();
  }
  aeolyx_engine_lib::CFilterCriteria filter(mast.m_workbook);
  aeolyx_engine_lib::CVizadivaPowerCurveValidityOutputs outputs;
  for (auto _ : state) {
    filter.m_flagCriterion.m_bApply = !filter.m_flagCriterion.m_bApply;
    aeolyx_engine_lib::CVizadivaPowerCurveValidity unit;
    run([&] { unit.Generate(*mast.m_pFrame, settings, filter); });
    benchmark::DoNotOptimize(outputs.Calculate(mast.m_workbook, settings, filter, unit));
  }
  state.counters["variables"] = static_cast<double>(settings.GetConsideredVariables().size());
  state.counters["possible"] = static_cast<double>(outputs.m_iPossible);
}

void BM_PcvUnitsAlone(benchmark::State& state) {
  RunPcvUnits(state, [](const auto& work) { work(); });
}
BENCHMARK(BM_PcvUnitsAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same units with the validity unit on a thread started for each run,
// as the page starts its worker: the window's cost beyond this is its own
// (copies, progress messages, tables, painting), and this one's beyond the
// units alone is the worker's start.
void BM_PcvUnitsOnANewThread(benchmark::State& state) {
  RunPcvUnits(state, [](const auto& work) { std::async(std::launch::async, work).wait(); });
}
BENCHMARK(BM_PcvUnitsOnANewThread)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
