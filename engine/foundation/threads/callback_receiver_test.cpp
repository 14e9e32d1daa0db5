/*
 * Exercises the receiver's exception list and cancel flag, both directly and through transmitters
 * that forward to it. Transmitter tests cover a receiver that was never set, one that has been
 * destroyed, and one shared by copies. Receiver tests cover duplicate keys, the choice among
 * several exceptions, the empty list, and reporting and cancelling from several threads.
 */
#include "engine/foundation/threads/callback_receiver.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "engine/foundation/threads/callback_transmitter.h"

namespace {

using callbacks::CCallbackTransmitter;
using callbacks::general_exception;
using callbacks::ICallbackReceiver;

// Records status texts in order along with the last flag. It has no lock, so the tests report
// status from one thread only. The thread that constructs it is its owner.
class CRecordingReceiver : public ICallbackReceiver {
 public:
  void SetStatusText(const std::string& text, bool flag) override {
    m_texts.push_back(text);
    m_lastFlag = flag;
  }
  std::thread::id GetOwnerThreadId() const override { return m_owner; }

  std::thread::id m_owner = std::this_thread::get_id();
  std::vector<std::string> m_texts;
  bool m_lastFlag = false;
};

TEST(CallbackTransmitter, WithoutReceiverDropsEverything) {
  CCallbackTransmitter transmitter;
  EXPECT_FALSE(transmitter.IsCancelled());
  EXPECT_FALSE(transmitter.HasExceptions());
  transmitter.ReportStatus("x");
  transmitter.ReportError("ERROR_X");
  transmitter.RequestCancel();

  auto receiver = std::make_shared<CRecordingReceiver>();
  transmitter.SetCallbackReceiver(receiver);
  receiver.reset();  // gone: the transmitter keeps working and reports nothing
  transmitter.ReportStatus("y");
  // Also shows that the cancel requested before a receiver was set left nothing behind in the
  // transmitter.
  EXPECT_FALSE(transmitter.IsCancelled());
}

TEST(CallbackTransmitter, ForwardsToItsReceiverAndCopiesShareIt) {
  auto receiver = std::make_shared<CRecordingReceiver>();
  CCallbackTransmitter transmitter;
  transmitter.SetCallbackReceiver(receiver);
  transmitter.ReportStatus("Reading", true);
  const CCallbackTransmitter copy = transmitter;
  copy.ReportStatus("Writing");
  transmitter.ReportStatus("Saving", true);
  copy.ClearProgressMessage();  // an empty status with the flag clear
  // The interleaved order proves that the original and its copy write to one receiver.
  EXPECT_EQ(receiver->m_texts, (std::vector<std::string>{"Reading", "Writing", "Saving", ""}));
  EXPECT_FALSE(receiver->m_lastFlag);
  EXPECT_EQ(copy.GetReceiver().lock(), receiver);

  copy.ReportError("ERROR_X", "detail", 3);
  EXPECT_TRUE(transmitter.HasExceptions());
  EXPECT_EQ(receiver->GetLatestException().GetDetail(), "detail");

  EXPECT_FALSE(transmitter.IsCancelled());
  copy.RequestCancel();  // empty task stack: only the receiver's flag
  EXPECT_TRUE(receiver->IsCancelRequested());
  EXPECT_TRUE(transmitter.IsCancelled());
}

TEST(CallbackReceiver, KeepsOneExceptionPerKeyInArrivalOrder) {
  CRecordingReceiver receiver;
  receiver.AddException(general_exception("ERROR_A", "first"));
  receiver.AddException(general_exception("ERROR_B"));
  // Repeats the first key with another detail and a higher code; neither may replace the stored
  // entry.
  receiver.AddException(general_exception("ERROR_A", "second", 3));
  const auto list = receiver.GetExceptions();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_STREQ(list[0].what(), "ERROR_A");
  EXPECT_EQ(list[0].GetDetail(), "first");
  EXPECT_STREQ(list[1].what(), "ERROR_B");
  receiver.ClearExceptions();
  EXPECT_FALSE(receiver.HasExceptions());
}

TEST(CallbackReceiver, PicksLatestFirstAndMostSevere) {
  CRecordingReceiver receiver;
  // Codes 0, 3, 1, 3 at times t1 < t2 < t3 < t4.
  std::vector<general_exception> made;
  for (int code : {0, 3, 1, 3}) {
    made.emplace_back("ERROR_" + std::to_string(made.size()), code);
    // Waits for the clock to move on, so that no two exceptions share a creation time. With equal
    // ticks the expected picks would depend on arrival order.
    while (general_exception("T").GetCreationTicks() == made.back().GetCreationTicks()) {
    }
  }
  // Arrival order differs from creation order.
  for (int i : {2, 0, 3, 1}) {
    receiver.AddException(made[i]);
  }
  // ERROR_1 and ERROR_3 both have code 3. ERROR_3 arrives first, but ERROR_1 was created earlier
  // and must win.
  EXPECT_STREQ(receiver.GetMostSevereException().what(), "ERROR_1");
  EXPECT_STREQ(receiver.GetLatestException().what(), "ERROR_3");
  EXPECT_STREQ(receiver.GetFirstException().what(), "ERROR_0");
}

TEST(CallbackReceiver, EmptyListGivesEmptyExceptions) {
  CRecordingReceiver receiver;
  // The list holds copies of the three results, so one loop can check that each is blank.
  for (const general_exception& e :
       {receiver.GetLatestException(), receiver.GetFirstException(), receiver.GetMostSevereException()}) {
    EXPECT_STREQ(e.what(), "");
    EXPECT_EQ(e.GetCode(), 0);
    EXPECT_EQ(e.GetDetail(), "");
  }
}

TEST(CallbackReceiver, CancelAndReportsAreSafeAcrossThreads) {
  auto receiver = std::make_shared<CRecordingReceiver>();
  CCallbackTransmitter transmitter;
  transmitter.SetCallbackReceiver(receiver);
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w) {
    // The index is captured by value because the loop changes it; the transmitter can be captured
    // by reference because the threads are joined before it goes out of scope.
    workers.emplace_back([&transmitter, w] {
      while (!transmitter.IsCancelled()) {
        // Each worker repeats a single key, so the list cannot grow beyond four entries however
        // often the loops run.
        transmitter.ReportError("ERROR_" + std::to_string(w));
        transmitter.HasExceptions();
      }
    });
  }
  // Waits until every worker has reported once. Cancelling sooner could stop a worker before its
  // first report and leave fewer than four keys.
  while (receiver->GetExceptions().size() < 4) {
    std::this_thread::yield();
  }
  // Must come before the joins, since the workers loop until they see the cancel.
  transmitter.RequestCancel();
  for (auto& t : workers) {
    t.join();
  }
  EXPECT_EQ(receiver->GetExceptions().size(), 4u);
}

}  // namespace
