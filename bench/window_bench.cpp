// The ten-year mast file opened as the main window opens it (the splash
// and the status bar's receivers pumping messages at every report) against
// the same open with the receiver that only logs, and the start of the
// program up to its shown main window with that workbook reopened against
// opening the workbook alone. Qt's offscreen platform stands in for the
// desktop.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/aeolyte_app.h"
#include "app/aeolyte_doc.h"
#include "app/main_frame.h"
#include "app/window_mode.h"
#include "bench/bench_user_prompts.h"
#include "bench/mast_file.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_add_data_request.h"
#include "engine/model/workbook/workbook.h"
#include "platform/profile_store.h"
#include "platform/scratch_user_home_test_helper.h"
#include "widgets/status/callback_receivers.h"

namespace {

using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::CWorkbookSettingsAddData;
using aeolyx_engine_lib::bench::MastFile;

// One window application on the offscreen platform and a new user's
// profile for the whole run; the mast file and the workbook saved from it.
class CEnvironment {
 public:
  CEnvironment() : m_home("aeolyte_bench_window_") {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    m_pApplication = std::make_unique<QApplication>(m_argc, m_argv);
    m_sWorkbookPath = m_home.GetPath() + "mast.aeolyx";
    CAeolyteApp app;
    app.InitInstance({});
    CAeolyteDoc document(app);
    document.OpenDocumentFile(MastFile().GetPath(), false);
    document.DoSave(m_sWorkbookPath, true);
    // The start reopens it.
    app.CompleteStartup();
    app.ExitInstance();
  }

  ~CEnvironment() {
    // Run at the program's exit, the application's end runs Qt's post
    // routines after the statics they use went, which crashed: the
    // application is left to the end of the process.
    static_cast<void>(m_pApplication.release());
  }
  CEnvironment(const CEnvironment&) = delete;
  CEnvironment& operator=(const CEnvironment&) = delete;

  const std::string& GetWorkbookPath() const { return m_sWorkbookPath; }
  aeolyx_engine_lib::bench::CBenchUserPrompts& Prompts() { return m_prompts; }

 private:
  platform::testing::CScratchUserHome m_home;
  int m_argc = 1;
  char m_name[13] = "window_bench";
  char* m_argv[2] = {m_name, nullptr};
  std::unique_ptr<QApplication> m_pApplication;
  std::string m_sWorkbookPath;
  aeolyx_engine_lib::bench::CBenchUserPrompts m_prompts{false};
};

CEnvironment& Environment() {
  static CEnvironment environment;
  return environment;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The open of the file with the receiver that only logs, as the document
// gives it the settings; the milliseconds it took.
double OpenWithLogOnlyReceiver(CAeolyteApp& app, const std::string& path) {
  CWorkbookSettingsAddData settings = CAeolyteDoc(app).MakeAddDataSettings({path});
  settings.m_iMode = CWorkbookSettingsAddData::MODE_OPEN;
  auto workbook = std::make_unique<CWorkbook>();
  const auto start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(aeolyx_engine_lib::AddDataToWorkbook(*workbook, settings, ui::SInvisibleLogger::Create()));
  return MillisecondsSince(start);
}

// The two ways of opening the mast file, in turn in every iteration so that
// both meet the same load of the machine: with the receiver that only logs,
// and as File > Open does in a shown main window (the splash over it, the
// status bar's texts, the summary).
void OpenMastFileThroughTheWindowAgainstLogOnly(benchmark::State& state) {
  CEnvironment& environment = Environment();
  CAeolyteApp app;
  app.InitInstance({});
  // An empty window: the loop opens the file.
  const std::unique_ptr<CWindowSession> session =
      StartMainWindow(app, CAeolyteApp::EStartupBranch::NEW_WORKBOOK, environment.Prompts());
  CAeolyteDoc& document = session->GetDocument();
  double logOnly = 0.0;
  double window = 0.0;
  for (auto _ : state) {
    logOnly += OpenWithLogOnlyReceiver(app, MastFile().GetPath());
    document.OnNewDocument();
    QApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(document.OnOpenDocument(MastFile().GetPath()));
    const double milliseconds = MillisecondsSince(start);
    window += milliseconds;
    state.SetIterationTime(milliseconds / 1000.0);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["log_only_ms"] = logOnly / n;
  state.counters["window_ms"] = window / n;
  state.counters["window_per_log_only"] = window / logOnly;
}
BENCHMARK(OpenMastFileThroughTheWindowAgainstLogOnly)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// From the application's start-up to its main window shown and painted,
// the workbook of the last run reopened behind the splash, against opening
// that workbook alone with the receiver that only logs; in turn in every
// iteration.
void StartToShownWindowAgainstTheOpenAlone(benchmark::State& state) {
  CEnvironment& environment = Environment();
  double alone = 0.0;
  double start = 0.0;
  for (auto _ : state) {
    {
      CAeolyteApp app;
      app.InitInstance({});
      // No window opens: the next start must not take this one for a crash.
      app.RestoreCrashGuard();
      alone += OpenWithLogOnlyReceiver(app, environment.GetWorkbookPath());
    }
    const auto started = std::chrono::steady_clock::now();
    auto app = std::make_unique<CAeolyteApp>();
    const CAeolyteApp::EStartupBranch branch = app->InitInstance({});
    std::unique_ptr<CWindowSession> session = StartMainWindow(*app, branch, environment.Prompts());
    QApplication::processEvents();
    const double milliseconds = MillisecondsSince(started);
    start += milliseconds;
    if (branch != CAeolyteApp::EStartupBranch::REOPEN_LAST_WORKBOOK || session == nullptr ||
        session->GetDocument().GetWorkbook().GetDatasetIDs(false).empty()) {
      state.SkipWithError("the start did not reopen the workbook");
      break;
    }
    state.SetIterationTime(milliseconds / 1000.0);
    session.reset();
    app->ExitInstance();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["open_alone_ms"] = alone / n;
  state.counters["start_to_shown_ms"] = start / n;
  state.counters["difference_ms"] = (start - alone) / n;
}
BENCHMARK(StartToShownWindowAgainstTheOpenAlone)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

}  // namespace
