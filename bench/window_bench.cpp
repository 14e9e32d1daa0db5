// The ten-year mast file opened as the main window opens it (the splash
// and the status bar's receivers pumping messages at every report) against
// the same open with the receiver that only logs, and the start of the
// program up to its shown main window with that workbook reopened against
// opening the workbook alone. Qt's offscreen platform stands in for the
// desktop.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "app/aeolyte_app.h"
#include "app/aeolyte_doc.h"
#include "app/main_frame.h"
#include "app/window_mode.h"
#include "bench/mast_file.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_add_data_request.h"
#include "engine/model/workbook.h"
#include "platform/profile_store.h"
#include "platform/scratch_user_home_test_helper.h"
#include "platform/user_prompts.h"
#include "ui/callback_receivers.h"

namespace {

using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::CWorkbookSettingsAddData;
using aeolyx_engine_lib::bench::MastFile;

// The user who answers every message with OK and every other question
// with Cancel.
class CBenchUserPrompts final : public platform::IUserPrompts {
 public:
  std::vector<std::string> ChooseFilesToOpen(const platform::SFileDialogRequest&, bool) override { return {}; }
  std::optional<std::string> ChooseFileToSave(const platform::SFileDialogRequest&) override { return std::nullopt; }
  platform::EPromptAnswer ShowMessageBox(const platform::SMessageBoxRequest&) override {
    return platform::EPromptAnswer::Ok;
  }
  bool ShowPrintSetup(QWidget*) override { return false; }
  bool RunModalDialog(QDialog&) override { return false; }
};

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

  const std::string& GetWorkbookPath() const { return m_sWorkbookPath; }
  CBenchUserPrompts& Prompts() { return m_prompts; }

 private:
  platform::testing::CScratchUserHome m_home;
  int m_argc = 1;
  char m_name[13] = "window_bench";
  char* m_argv[2] = {m_name, nullptr};
  std::unique_ptr<QApplication> m_pApplication;
  std::string m_sWorkbookPath;
  CBenchUserPrompts m_prompts;
};

CEnvironment& Environment() {
  static CEnvironment environment;
  return environment;
}

// The open of the file with the receiver that only logs, as the document
// gives it the settings.
void OpenWithLogOnlyReceiver(benchmark::State& state, const std::string& path) {
  CAeolyteApp app;
  app.InitInstance({});
  CWorkbookSettingsAddData settings = CAeolyteDoc(app).MakeAddDataSettings({path});
  settings.m_iMode = CWorkbookSettingsAddData::MODE_OPEN;
  for (auto _ : state) {
    state.PauseTiming();
    auto workbook = std::make_unique<CWorkbook>();
    state.ResumeTiming();
    benchmark::DoNotOptimize(aeolyx_engine_lib::AddDataToWorkbook(*workbook, settings, ui::SInvisibleLogger::Create()));
    state.PauseTiming();
    workbook.reset();
    state.ResumeTiming();
  }
}

void OpenMastFileWithLogOnlyReceiver(benchmark::State& state) {
  Environment();
  OpenWithLogOnlyReceiver(state, MastFile().GetPath());
}
BENCHMARK(OpenMastFileWithLogOnlyReceiver)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// File > Open of the mast file in a shown main window: the splash over it,
// the status bar's texts, the summary.
void OpenMastFileThroughTheWindow(benchmark::State& state) {
  CEnvironment& environment = Environment();
  CAeolyteApp app;
  app.InitInstance({});
  // An empty window: the loop opens the file.
  const std::unique_ptr<CWindowSession> session =
      StartMainWindow(app, CAeolyteApp::EStartupBranch::NEW_WORKBOOK, environment.Prompts());
  CAeolyteDoc& document = session->GetDocument();
  for (auto _ : state) {
    state.PauseTiming();
    document.OnNewDocument();
    QApplication::processEvents();
    state.ResumeTiming();
    benchmark::DoNotOptimize(document.OnOpenDocument(MastFile().GetPath()));
  }
}
BENCHMARK(OpenMastFileThroughTheWindow)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void OpenSavedWorkbookAlone(benchmark::State& state) {
  OpenWithLogOnlyReceiver(state, Environment().GetWorkbookPath());
}
BENCHMARK(OpenSavedWorkbookAlone)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// From the application's start-up to its main window shown and painted,
// the workbook of the last run reopened behind the splash.
void StartToShownWindowReopeningTheWorkbook(benchmark::State& state) {
  CEnvironment& environment = Environment();
  for (auto _ : state) {
    auto app = std::make_unique<CAeolyteApp>();
    const CAeolyteApp::EStartupBranch branch = app->InitInstance({});
    std::unique_ptr<CWindowSession> session = StartMainWindow(*app, branch, environment.Prompts());
    QApplication::processEvents();
    state.PauseTiming();
    if (branch != CAeolyteApp::EStartupBranch::REOPEN_LAST_WORKBOOK || session == nullptr ||
        session->GetDocument().GetWorkbook().GetDatasetIDs(false).empty()) {
      state.SkipWithError("the start did not reopen the workbook");
    }
    session.reset();
    app->ExitInstance();
    app.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(StartToShownWindowReopeningTheWorkbook)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
