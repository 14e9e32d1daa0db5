// Twelve monthly files of 10-minute data (a time stamp and 34 values per
// row, one year in all) appended onto a dataset with the append status
// window as the receiver (its list, its status line, the settings dialog
// of the first file, the pumping of messages at every report) against the
// same append with a receiver that only logs and accepts every file. Qt's
// offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_user_prompts.h"
#include "engine/editing/modifications/append/append_comparison.h"
#include "engine/editing/modifications/append/append_progress.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_add_data_request.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "platform/files.h"
#include "platform/profile_store.h"
#include "platform/scratch_user_home_test_helper.h"
#include "widgets/application_services.h"
#include "widgets/status/callback_receivers.h"
#include "ui/exchange/dlg_status_append.h"

namespace {

using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::CWorkbookSettingsAddData;

// The rows of one month of 2010 (month 0 the last day of 2009, the master).
void WriteMonth(const std::string& path, int month, std::mt19937& random) {
  std::ofstream out(path, std::ios::binary);
  std::string line = "Timestamp";
  for (int c = 1; c < 35; ++c) {
    line += ",Ch" + std::to_string(c) + "_Avg";
  }
  out << line << "\r\n";
  constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::uniform_real_distribution<double> value(0.0, 30.0);
  const int year = month == 0 ? 2009 : 2010;
  const int monthOfYear = month == 0 ? 12 : month;
  const int firstDay = month == 0 ? 31 : 1;
  const int lastDay = month == 0 ? 31 : kDaysInMonth[month - 1];
  char stamp[32];
  for (int day = firstDay; day <= lastDay; ++day) {
    for (int minute = 0; minute < 24 * 60; minute += 10) {
      std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d", year, monthOfYear, day, minute / 60, minute % 60);
      line = stamp;
      for (int c = 1; c < 35; ++c) {
        char number[16];
        const auto result = std::to_chars(number, number + sizeof number, value(random), std::chars_format::fixed, 3);
        line += ',';
        line.append(number, result.ptr);
      }
      line += "\r\n";
      out << line;
    }
  }
}

// Only logs (to no file) and answers the first file as the settings
// dialog's OK does: the automatic links, for this file and the remaining
// ones.
class CLogOnlyAppendReceiver final : public callbacks::IAppendCallback {
 public:
  void SetStatusText(const std::string& text, bool /*flag*/) override { WriteToLog(ui::MakeLogLine(text)); }
  std::thread::id GetOwnerThreadId() const override { return m_owner; }
  int ReviewAppendSettings(aeolyx_engine_lib::SAppendSettingsQuery& query) override {
    query.m_appendSettings.m_aDataColumnLinks = aeolyx_engine_lib::GetAppendLinks(
        *query.m_pAppendedDataFrame, *query.m_pMasterDataset->m_pDataFrame, query.m_appendSettings);
    query.m_bApplyToRemainingFiles = true;
    return RETRY_WITH_SETTINGS;
  }

 private:
  std::thread::id m_owner = std::this_thread::get_id();
};

class CEnvironment {
 public:
  CEnvironment() : m_home("aeolyte_bench_append_") {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    m_pApplication = std::make_unique<QApplication>(m_argc, m_argv);
    m_pProfile = std::make_unique<platform::CProfileStore>("ZK Zuderuveve", "Aeolyte");
    ui::SetApplicationProfile(m_pProfile.get());
    ui::SetApplicationPrompts(&m_prompts);
    std::mt19937 random(42);
    m_sFolder = platform::CreateUniqueTempFolder("aeolyte_bench_append_");
    for (int month = 0; month <= 12; ++month) {
      const std::string path = m_sFolder + "month_" + std::to_string(month) + ".csv";
      WriteMonth(path, month, random);
      (month == 0 ? m_sMasterPath : m_asMonths.emplace_back()) = path;
    }
  }
  ~CEnvironment() {
    std::filesystem::remove_all(m_sFolder);
    ui::SetApplicationPrompts(nullptr);
    ui::SetApplicationProfile(nullptr);
  }

  const std::string& GetMasterPath() const { return m_sMasterPath; }
  const aeolyx_engine_lib::bench::CBenchUserPrompts& Prompts() const { return m_prompts; }
  const std::vector<std::string>& GetMonths() const { return m_asMonths; }

 private:
  platform::testing::CScratchUserHome m_home;
  int m_argc = 1;
  char m_name[13] = "append_bench";
  char* m_argv[2] = {m_name, nullptr};
  std::unique_ptr<QApplication> m_pApplication;
  std::unique_ptr<platform::CProfileStore> m_pProfile;
  // Accepts the settings dialog of the first file.
  aeolyx_engine_lib::bench::CBenchUserPrompts m_prompts{true};
  std::string m_sFolder;
  std::string m_sMasterPath;
  std::vector<std::string> m_asMonths;
};

CEnvironment& Environment() {
  static CEnvironment environment;
  return environment;
}

// The twelve months appended onto a new master with the receiver; the
// milliseconds the append took.
double AppendYear(const std::shared_ptr<callbacks::ICallbackReceiver>& receiver, std::int64_t& masterSteps) {
  CEnvironment& environment = Environment();
  CWorkbook workbook;
  aeolyx_engine_lib::AddDataToWorkbook(workbook, CWorkbookSettingsAddData(CWorkbookSettingsAddData::MODE_ADD, {environment.GetMasterPath()}),
                                       std::make_shared<callbacks::CQuietReceiver>());
  const std::string master = workbook.GetDatasetIDs(false).front();
  const auto start = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(aeolyx_engine_lib::AddDataToWorkbook(
      workbook, CWorkbookSettingsAddData(CWorkbookSettingsAddData::MODE_APPEND, environment.GetMonths(), master), receiver));
  const double milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  masterSteps = workbook.FindDataset(master)->m_pDataFrame->GetNumberOfTimeSteps();
  return milliseconds;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.empty() ? 0.0 : values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// Both ways in turn in every iteration, so that both meet the same load of
// the machine; the figures are medians, which a busy machine disturbs
// less than means.
void AppendYearThroughTheStatusWindowAgainstLogOnly(benchmark::State& state) {
  std::vector<double> logOnly;
  std::vector<double> window;
  std::vector<double> ratios;
  std::vector<double> ratiosWithoutDialog;
  std::vector<double> dialogs;
  bool bWindowFirst = false;
  for (auto _ : state) {
    std::int64_t logOnlySteps = 0;
    std::int64_t windowSteps = 0;
    double logOnlyMilliseconds = 0.0;
    double windowMilliseconds = 0.0;
    double dialogMilliseconds = 0.0;
    // The order changes every iteration, so that neither way always runs
    // on what the other left in the caches.
    for (const bool bWindow : {bWindowFirst, !bWindowFirst}) {
      if (!bWindow) {
        logOnlyMilliseconds = AppendYear(std::make_shared<CLogOnlyAppendReceiver>(), logOnlySteps);
        continue;
      }
      const double dialogBefore = Environment().Prompts().m_dDialogMilliseconds;
      std::shared_ptr<ui::CDlgStatusAppend> statusWindow = ui::CDlgStatusAppend::Create(nullptr);
      windowMilliseconds = AppendYear(statusWindow, windowSteps);
      dialogMilliseconds = Environment().Prompts().m_dDialogMilliseconds - dialogBefore;
      statusWindow.reset();
      QApplication::processEvents();
    }
    bWindowFirst = !bWindowFirst;
    state.SetIterationTime(windowMilliseconds / 1000.0);
    logOnly.push_back(logOnlyMilliseconds);
    window.push_back(windowMilliseconds);
    dialogs.push_back(dialogMilliseconds);
    ratios.push_back(windowMilliseconds / logOnlyMilliseconds);
    // The settings dialog of the first file shows (built, laid out,
    // painted) in every window append; the user's time in it is not
    // counted anyway.
    ratiosWithoutDialog.push_back((windowMilliseconds - dialogMilliseconds) / logOnlyMilliseconds);
    // One year and a day of 10-minute steps.
    if (logOnlySteps != 366 * 144 || windowSteps != logOnlySteps) {
      state.SkipWithError("the months were not all appended");
      break;
    }
  }
  state.counters["log_only_ms"] = Median(logOnly);
  state.counters["window_ms"] = Median(window);
  state.counters["dialog_ms"] = Median(dialogs);
  state.counters["window_per_log_only"] = Median(ratios);
  state.counters["window_without_dialog_per_log_only"] = Median(ratiosWithoutDialog);
}
BENCHMARK(AppendYearThroughTheStatusWindowAgainstLogOnly)->Unit(benchmark::kMillisecond)->Iterations(20)->UseManualTime();

}  // namespace
