// Gap filling across datasets as the user interface runs it: the changer
// on a worker thread reporting to a receiver that the owner's thread reads
// and cancels meanwhile. Built for ThreadSanitizer too (scripts/tsan).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/editing/changers/reconstruction/workbook_changer_reconstruction.h"
#include "engine/foundation/texts/text_report.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

// Two tests share one fixture: it fills a workbook on the test's thread, then starts the changer
// through a future. The worker writes status texts into a mutex-guarded receiver while the test's
// thread counts them or requests a cancel. The workbook has no lock here, so the tests look at it
// only after the future's get() has returned.
constexpr std::size_t kBackgroundSteps = 20000;

// Status texts from any thread, read on the owner's.
class CLockedStatusReceiver final : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string& text, bool /*flag*/) override {
    const std::lock_guard lock(m_mutex);
    m_asTexts.push_back(text);
  }
  std::thread::id GetOwnerThreadId() const override { return m_owner; }
  std::size_t CountTexts() const {
    // The owner calls this while the worker may be appending, and a push_back can reallocate the
    // vector, so even reading the size needs the lock.
    const std::lock_guard lock(m_mutex);
    return m_asTexts.size();
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<std::string> m_asTexts;
  // Taken at construction, so the receiver must be created on the thread that is to count as the
  // owner, not inside the task.
  std::thread::id m_owner = std::this_thread::get_id();
};

// "A" misses a tenth of its steps and follows "B".
struct SBackgroundPair {
  SBackgroundPair() {
    for (const char* id : {"A", "B"}) {
      CDataFrame& frame = *testing::AddDataset(workbook, id, nullptr, 0).m_pDataFrame;
      testing::SetGrid(frame, "2021-01-01T00:00:00Z", kMicrosecondsPerHour, kBackgroundSteps);
      std::vector<float>& values = testing::AddColumn(frame, "WS", 3, 1, 50.0f).GetValuesForWriting(TestWriteKey());
      for (std::size_t t = 0; t < kBackgroundSteps; ++t) {
        const float b = 6.0f + 3.0f * std::sin(0.37f * static_cast<float>(t));
        // At t = 0, b is 6 and A gets 13. Steps 3, 13, 23 and so on stay missing in A, 2000 of the
        // 20000, while B is complete. A is exactly 2b + 1 elsewhere, so a straight line can fit
        // it.
        values[t] = id[0] == 'A' ? (t % 10 == 3 ? MissingValue : 2.0f * b + 1.0f) : b;
      }
    }
    settings.m_akColumnsToReconstruct = {TriKey("A", "", "WS")};
    settings.m_akMCPReferenceColumns = {TriKey("B", "", "WS")};
    settings.m_eSpeedAlgorithm = EMCPAlgorithm::LINEAR_LEAST_SQUARES;
    settings.m_nSpeedSectors = 1;
  }
  // The run on a worker, as the dialog starts it.
  std::future<std::unique_ptr<CWorkbookResultsReconstruction>> Start(
      const std::shared_ptr<callbacks::ICallbackReceiver>& receiver) {
    // The async policy matters: a deferred task would never report ready to wait_for, and the
    // polling loop would not end. The settings are copied before the worker starts, but the
    // workbook is reached through this, so the pair must outlive the task. Declaring the future
    // after the pair ensures that, as its destructor waits for the worker.
    return std::async(std::launch::async, [this, receiver, copy = settings] {
      std::unique_ptr<CWorkbookResultsReconstruction> results;
      CWorkbookChangerReconstruction changer(workbook, receiver);
      changer.SetTextReport(report);
      changer.Reconstruct(results, copy, "background run");
      return results;
    });
  }
  std::size_t Revisions() const { return workbook.GetDataset("A")->m_revisionStack.m_aRevisions.size(); }

  CWorkbook workbook;
  CWorkbookSettingsReconstruction settings;
  std::shared_ptr<callbacks::CTextReport> report = std::make_shared<callbacks::CTextReport>();
};

TEST(ReconstructionInBackground, ARunOnAWorkerIsAppliedOnceItEnds) {
  SBackgroundPair pair;
  const auto receiver = std::make_shared<CLockedStatusReceiver>();
  auto task = pair.Start(receiver);
  // The owner polls as the dialog does, reading only the receiver.
  while (task.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
    // The count is dropped; the call is there to make the owner's reads overlap the worker's
    // writes.
    receiver->CountTexts();
  }
  const std::unique_ptr<CWorkbookResultsReconstruction> results = task.get();
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->m_iStatus, 1);
  EXPECT_EQ(pair.Revisions(), 1U);
  // Step 3 is the first gap the fixture leaves in A.
  EXPECT_NE(pair.workbook.GetDataColumn(TriKey("A", "", "WS"))->GetValues()[3], MissingValue);
}

TEST(ReconstructionInBackground, ACancelFromTheOwnerLeavesNoRevision) {
  SBackgroundPair pair;
  const auto receiver = std::make_shared<CLockedStatusReceiver>();
  auto task = pair.Start(receiver);
  // The request races with the worker, so either ending is accepted below, but each must be
  // consistent.
  receiver->RequestCancel();
  const std::unique_ptr<CWorkbookResultsReconstruction> results = task.get();
  ASSERT_NE(results, nullptr);
  if (results->m_iStatus == -1) {
    EXPECT_EQ(pair.Revisions(), 0U) << "a cancelled run is not applied";
    EXPECT_EQ(pair.workbook.GetDataColumn(TriKey("A", "", "WS"))->GetValues()[3], MissingValue);
  } else {
    EXPECT_EQ(results->m_iStatus, 1) << "the run ended before it looked at the flag";
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
