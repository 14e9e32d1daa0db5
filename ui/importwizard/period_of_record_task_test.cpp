/*
 * Runs the job on the real thread pool over generated ten-minute files and checks the stamps, the
 * step and the period it gives. SFinishedJob writes and indexes the file, starts the job and
 * blocks until SReports has seen 100, so each test begins with a finished job and only has to call
 * GetPeriod. The prescribed period needs no job and is tested by direct calls.
 */
#include "ui/importwizard/period_of_record_task.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/stamps/time_stamp_detection.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/import/timed_scan_results.h"
#include "ui/importwizard/import_line_table.h"
#include "ui/importwizard/import_wizard_test_files.h"

namespace ui {
namespace {

using aeolyx_engine_lib::kMicrosecondsPerMinute;
using aeolyx_engine_lib::kTicksPerMinute;
using date_time_parsing::CDateTimeConfiguration;

// "2020-01-01 00:00,5.5" and on, every ten minutes, under a label line.
std::string TenMinuteFile(int lines) {
  std::string text = "Timestamp,WS\n";
  for (int i = 0; i < lines; ++i) {
    const int minutes = i * 10;
    const int day = 1 + minutes / 1440;
    char line[64];
    std::snprintf(line, sizeof line, "2020-01-%02d %02d:%02d,5.5\n", day, minutes % 1440 / 60, minutes % 60);
    text += line;
  }
  return text;
}

// The column counts from 0. The filter accepts only a parser that reads date and time from one
// cell, so m_parser1 alone is enough.
CDateTimeConfiguration StampInColumn(std::uint64_t column, const std::string& sample) {
  date_time_parsing::SDateTimeParser parser;
  EXPECT_TRUE(date_time_parsing::FindParserForAllSamples({sample}, parser, [](const auto& candidate) {
    return candidate.m_eType == date_time_parsing::EDateTimeParserType::DateTime;
  }));
  CDateTimeConfiguration configuration;
  configuration[column].m_parser1 = parser;
  return configuration;
}

// The job's reports, and a way to wait for its last.
struct SReports {
  CPeriodOfRecordTask::FProgress Progress() {
    // The callback runs on the pool's thread and holds this object's address, so the object must
    // stay in place while the job can report.
    return [this](int percent) {
      const std::lock_guard<std::mutex> lock(mutex);
      percents.push_back(percent);
      cv.notify_all();
    };
  }
  void WaitFor100() {
    std::unique_lock<std::mutex> lock(mutex);
    // The condition looks at the stored reports, so a job that ended before the wait began is
    // noticed too.
    cv.wait(lock, [this] { return !percents.empty() && percents.back() == 100; });
  }
  std::mutex mutex;
  std::condition_variable cv;
  std::vector<int> percents;
};

// The job over every data line of a ten-minute file, with the stamps read
// from one column, run to its end.
struct SFinishedJob {
  SFinishedJob(int lines, std::uint64_t stampColumn) : listed(TenMinuteFile(lines)) {
    task.Start(listed.table, 2, static_cast<std::uint64_t>(lines) + 1, listed.file->GetEnd(), ',',
               StampInColumn(stampColumn, "2020-01-01 00:00"), reports.Progress());
    reports.WaitFor100();
  }
  testing_support::SScannedFile listed;
  CPeriodOfRecordTask task;
  SReports reports;
};

TEST(PeriodOfRecordTask, ReadStampsGiveTheirStepAndPeriod) {
  SFinishedJob job(1000, 0);
  CPeriodOfRecordTask& task = job.task;
  SReports& reports = job.reports;
  const aeolyx_engine_lib::CSmartSegment period = task.GetPeriod();
  EXPECT_EQ(reports.percents, std::vector<int>{100}) << "a short job shows no progress";
  EXPECT_EQ(period.GetNumberOfTimeSteps(), 1000);
  EXPECT_EQ(period.GetTimeStep(), 10 * kMicrosecondsPerMinute);
  const aeolyx_engine_lib::SDateTimeFields first(period.GetReferenceDate().GetTicks());
  // tm_year counts from 1900, so 2020 is stored as 120.
  EXPECT_EQ(first.tm_year + 1900, 2020);
  EXPECT_EQ(first.tm_mday, 1);
  EXPECT_EQ(first.tm_hour, 0);
  ASSERT_NE(task.GetTimeStats(), nullptr);
  EXPECT_EQ(task.GetTimeStats()->m_aStamps.size(), 1000u);
  EXPECT_EQ(task.GetTimeStats()->m_aStamps[0].m_iStep, 0);
  EXPECT_EQ(task.GetTimeStats()->m_aStamps[1].m_iStep, 10 * kMicrosecondsPerMinute);
}

TEST(PeriodOfRecordTask, StampsTheColumnsDoNotReadGiveNoPeriod) {
  // The stamps are in column 1, the speeds in column 2.
  SFinishedJob job(50, 1);
  CPeriodOfRecordTask& task = job.task;
  EXPECT_EQ(task.GetPeriod().GetNumberOfTimeSteps(), 0);
  // The statistics object exists even when nothing was read; only its list is empty.
  EXPECT_TRUE(task.GetTimeStats()->m_aStamps.empty());
}

TEST(PeriodOfRecordTask, PrescribedStartGivesOneStepPerDataLine) {
  const aeolyx_engine_lib::SDateTime start(0, date_time_functions::CalendarFieldsToTicks([] {
                                             aeolyx_engine_lib::SDateTimeFields fields;
                                             fields.tm_year = 120;
                                             fields.tm_mon = 0;
                                             fields.tm_mday = 1;
                                             return fields;
                                           }()));
  const aeolyx_engine_lib::CSmartSegment period = MakePrescribedPeriod(52564 - 5 + 1, start, 10 * kMicrosecondsPerMinute);
  EXPECT_EQ(period.GetNumberOfTimeSteps(), 52560);
  EXPECT_EQ(period.GetReferenceDate().GetTicks(), start.GetTicks());
  // No lines and no step each give an empty period instead of an error.
  EXPECT_EQ(MakePrescribedPeriod(0, start, 10 * kMicrosecondsPerMinute).GetNumberOfTimeSteps(), 0);
  EXPECT_EQ(MakePrescribedPeriod(10, start, 0).GetNumberOfTimeSteps(), 0);
}

}  // namespace
}  // namespace ui
