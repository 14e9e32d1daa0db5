// File > Export Data on the ten-year ten-minute 35-column dataset: the
// time-series export through the dialog's Export... against the exporter
// alone on the same settings, and a preview refresh of the time-series page
// against the exporter's preview export alone, each pair in the same run.
// Qt's offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "bench/export_workbook.h"
#include "bench/scratch_files.h"
#include "bench/offscreen_application.h"
#include "engine/io/export/workbook_exporter.h"
#include "platform/user_prompts.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "ui/export/dlg_file_export.h"
#include "ui/export/page_export_base.h"

namespace {

using namespace aeolyx_engine_lib;

// The user who names the export file and says OK to every message.
class CSavingUser final : public platform::IUserPrompts {
 public:
  explicit CSavingUser(std::string path) : m_sPath(std::move(path)) {}
  std::vector<std::string> ChooseFilesToOpen(const platform::SFileDialogRequest&, bool) override { return {}; }
  std::optional<std::string> ChooseFileToSave(const platform::SFileDialogRequest&) override { return m_sPath; }
  platform::EPromptAnswer ShowMessageBox(const platform::SMessageBoxRequest&) override {
    ++m_nMessages;
    return platform::EPromptAnswer::Ok;
  }
  std::optional<std::uint32_t> ChooseColor(QWidget*, std::uint32_t, platform::CustomColors&) override {
    return std::nullopt;
  }
  bool ShowPrintSetup(QWidget*) override { return false; }
  bool RunModalDialog(QDialog&) override { return false; }
  std::optional<std::string> ChooseFolder(QWidget*, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  bool OpenFolder(const std::string&) override { return false; }

  int m_nMessages = 0;

 private:
  std::string m_sPath;
};

// The dialog on the large dataset, its first page the time series, kept
// for the whole run.
ui::CDlgFileExport& Dialog() {
  static ui::CDlgFileExport* dialog = [] {
    EnsureOffscreenApplication();
    auto* made = new ui::CDlgFileExport(bench::LargeExportWorkbook(), "M1", nullptr);
    made->show();
    return made;
  }();
  return *dialog;
}

ui::CPageExportBase& TimeSeriesPage() { return *Dialog().GetPages().front(); }

// The time-series export through Export... (the page's exchange, the save
// dialog's answer, the exporter with the dialog's receiver) against the
// exporter alone on the page's settings.
void ExportThroughTheDialogAgainstTheExporterAlone(benchmark::State& state) {
  ui::CDlgFileExport& dialog = Dialog();
  const std::string path = bench::ScratchFile("dialog.txt");
  CSavingUser user(path);
  ui::SetApplicationPrompts(&user);
  auto* pExport = ui::FindControlAs<QPushButton>(dialog, ui::CDlgFileExport::kExportID);
  double dialogSeconds = 0.0;
  double aloneSeconds = 0.0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    pExport->click();
    dialogSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    SFileExportSettings settings = TimeSeriesPage().GetSettings();
    settings.m_sFileName = bench::ScratchFile("alone.txt");
    start = std::chrono::steady_clock::now();
    CWorkbookExporter exporter(bench::LargeExportWorkbook(), settings);
    if (exporter.ExportToTextFile(false, nullptr) != kExportSucceeded) {
      state.SkipWithError("the export alone failed");
    }
    aloneSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(0.0);
  }
  ui::SetApplicationPrompts(nullptr);
  if (user.m_nMessages != 0) {
    state.SkipWithError("the dialog's export failed");
  }
  state.counters["dialog_s"] = dialogSeconds / static_cast<double>(state.iterations());
  state.counters["alone_s"] = aloneSeconds / static_cast<double>(state.iterations());
  state.counters["ratio"] = dialogSeconds / aloneSeconds;
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
  std::filesystem::remove(path);
  std::filesystem::remove(bench::ScratchFile("alone.txt"));
}

// A preview refresh of the page (its folder, the preview export, the text
// into the control) against the exporter's preview export alone into a
// file that is read back.
void PreviewRefreshAgainstThePreviewExportAlone(benchmark::State& state) {
  ui::CPageExportBase& page = TimeSeriesPage();
  double pageSeconds = 0.0;
  double aloneSeconds = 0.0;
  const std::string path = bench::ScratchFile("preview.txt");
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    page.UpdatePreview();
    pageSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    SFileExportSettings settings = page.GetSettings();
    settings.m_sFileName = path;
    start = std::chrono::steady_clock::now();
    CWorkbookExporter exporter(bench::LargeExportWorkbook(), settings);
    if (exporter.ExportToTextFile(true, nullptr) != kExportSucceeded) {
      state.SkipWithError("the preview export alone failed");
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    benchmark::DoNotOptimize(text.str());
    aloneSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(0.0);
  }
  if (page.GetPreviewText().empty()) {
    state.SkipWithError("the page showed no preview");
  }
  state.counters["page_ms"] = 1000.0 * pageSeconds / static_cast<double>(state.iterations());
  state.counters["alone_ms"] = 1000.0 * aloneSeconds / static_cast<double>(state.iterations());
  state.counters["ratio"] = pageSeconds / aloneSeconds;
  std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(ExportThroughTheDialogAgainstTheExporterAlone)->Unit(benchmark::kSecond)->Iterations(3)->UseManualTime();
BENCHMARK(PreviewRefreshAgainstThePreviewExportAlone)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();
