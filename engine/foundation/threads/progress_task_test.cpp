/*
 * Tests progress tasks together with the receiver's task stack, using a receiver that counts its
 * callbacks. Most cases pass an interval of 0, so that notifications do not depend on timing. The
 * tests then compare the counters, the stack's text and its step values with what the calls should
 * have produced.
 */
#include "engine/foundation/threads/progress_task.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "engine/foundation/threads/callback_receiver.h"

namespace {

using callbacks::CProgressTask;
using callbacks::ICallbackReceiver;

// Implements the receiver's callbacks as plain counters; the stack, its text and the cancel flag
// come from the base class.
class CCountingReceiver : public ICallbackReceiver {
 public:
  void SetStatusText(const std::string&, bool) override {}
  std::thread::id GetOwnerThreadId() const override { return m_owner; }
  void OnTaskStarted() override { ++m_started; }
  // The name is copied because the task is already in its destructor when this runs.
  void OnTaskFinished(const CProgressTask& task) override { m_finished.push_back(task.GetTaskName()); }
  void OnProgressChanged() override { ++m_notified; }

  // Starts as the thread that creates the receiver; a test assigns it to move ownership.
  std::thread::id m_owner = std::this_thread::get_id();
  int m_started = 0;
  int m_notified = 0;
  std::vector<std::string> m_finished;
};

TEST(ProgressTask, RegistersStepsAndPopsOnTheOwnerThread) {
  auto receiver = std::make_shared<CCountingReceiver>();
  {
    CProgressTask task(receiver, "Reading", 3, 0);
    EXPECT_TRUE(task.IsRegistered());
    EXPECT_EQ(receiver->m_started, 1);
    // The text shows the step in progress, one more than the counter: 0 steps done reads 1/3, 2
    // done reads 3/3, and 3 done reads finished.
    EXPECT_EQ(receiver->GetTaskStackText(), "Reading(1/3)");
    task.Step();
    task.Step();  // interval 0: every step notifies
    EXPECT_EQ(receiver->m_notified, 2);
    EXPECT_EQ(receiver->GetTaskStackText(), "Reading(3/3)");
    task.SetProgress(3);
    EXPECT_EQ(receiver->GetTaskStackText(), "Reading(finished)");
  }
  EXPECT_EQ(receiver->m_finished, std::vector<std::string>{"Reading"});
  EXPECT_EQ(receiver->GetTaskStackText(), "No tasks");
}

TEST(ProgressTask, ThrottlesNotificationsButKeepsCounting) {
  auto receiver = std::make_shared<CCountingReceiver>();
  // A minute's interval, counted from construction, far outlasts the loop, so even the first step
  // stays silent.
  CProgressTask task(receiver, "Long", 1000, 60'000);
  for (int i = 0; i < 500; ++i) {
    task.Step();
  }
  EXPECT_EQ(receiver->m_notified, 0);
  EXPECT_EQ(receiver->GetTaskStack().back().m_nStep, 500u);
}

TEST(ProgressTask, StaysSilentOnOtherThreads) {
  auto receiver = std::make_shared<CCountingReceiver>();
  std::thread worker([receiver] {
    CProgressTask task(receiver, "Worker", 2, 0);
    EXPECT_FALSE(task.IsRegistered());
    task.Step();
  });
  worker.join();
  EXPECT_EQ(receiver->m_started, 0);
  EXPECT_EQ(receiver->m_notified, 0);
  EXPECT_TRUE(receiver->m_finished.empty());

  // Nothing nests on a stack whose top belongs to another thread, even when
  // that thread has become the owner.
  CProgressTask outer(receiver, "Outer", 2, 0);
  std::thread newOwner([receiver] {
    receiver->m_owner = std::this_thread::get_id();
    CProgressTask nested(receiver, "Nested", 2, 0);
    EXPECT_FALSE(nested.IsRegistered());
  });
  // The join orders the other thread's write of m_owner before the one that follows.
  newOwner.join();
  receiver->m_owner = std::this_thread::get_id();
  EXPECT_EQ(receiver->GetTaskStack().size(), 1u);
}

TEST(ProgressTask, CancelFreezesTheCounter) {
  auto receiver = std::make_shared<CCountingReceiver>();
  CProgressTask task(receiver, "Task", 4, 0);
  task.Step();
  receiver->RequestCancel();
  EXPECT_TRUE(receiver->GetTaskStack().back().IsCancelled());
  task.Step();
  task.SetProgress(3);
  // Only the step made before the cancel counts: the later Step and SetProgress(3) change nothing
  // and notify nobody.
  EXPECT_EQ(receiver->GetTaskStack().back().m_nStep, 1u);
  EXPECT_EQ(receiver->m_notified, 1);
}

TEST(ProgressTask, OutlivingItsReceiverIsHarmless) {
  auto receiver = std::make_shared<CCountingReceiver>();
  auto task = std::make_unique<CProgressTask>(receiver, "Task", 2, 0);
  // The task holds only a weak pointer, so this destroys the receiver and the stack entry with it.
  // Step and the destructor must then return without using their entry pointer.
  receiver.reset();
  task->Step();
  task.reset();
}

TEST(TaskStack, TextsShowStepNamesAndCutNames) {
  auto receiver = std::make_shared<CCountingReceiver>();
  CProgressTask outer(receiver, "Saving", 5, 0);
  outer.Step();
  CProgressTask inner(receiver, "Compressing", std::vector<std::string>{"", "Deflating"}, 0);
  inner.SetProgress(2);
  EXPECT_EQ(receiver->GetTaskStackText(), "Saving(2/5); Compressing(finished)");
  // The counter is also the index into the step names: 1 picks "Deflating" and shows 2/2.
  inner.SetProgress(1);
  EXPECT_EQ(receiver->GetTaskStackText(), "Saving(2/5); Deflating(2/2)");
  inner.SetProgress(0);  // an empty step name falls back to the task name
  EXPECT_EQ(receiver->GetTaskStackText(), "Saving(2/5); Compressing(1/2)");

  CProgressTask t3(receiver, "Third", 1, 0);
  CProgressTask t4(receiver, "Fourth", 1, 0);
  CProgressTask t5(receiver, "Fifth", 1, 0);
  CProgressTask t6(receiver, "Sixth\xC3\xA4", 0, 0);
  // With six tasks the names are cut to five bytes, while the two above were shown in full. A task
  // of 0 steps reads finished from the start.
  EXPECT_EQ(receiver->GetTaskStackText(),
            "Savin(2/5); Compr(1/2); Third(1/1); Fourt(1/1); Fifth(1/1); Sixth(finished)");
}

TEST(TaskStack, CutsNamesOnCharacterBoundaries) {
  auto receiver = std::make_shared<CCountingReceiver>();
  std::vector<std::unique_ptr<CProgressTask>> tasks;
  for (int i = 0; i < 5; ++i) {
    // The two bytes after "abcd" are one UTF-8 character. A cut at five bytes would split it, so
    // the whole character goes and "abcd" remains.
    tasks.push_back(std::make_unique<CProgressTask>(receiver, "abcd\xC3\xA4z", 0, 0));
  }
  const std::string text = receiver->GetTaskStackText();
  EXPECT_EQ(text.substr(0, 14), "abcd(finished)");
}

TEST(TaskStack, FractionNestsInnerTasks) {
  auto receiver = std::make_shared<CCountingReceiver>();
  CProgressTask outer(receiver, "Outer", 4, 0);
  outer.Step();
  CProgressTask inner(receiver, "Inner", 2, 0);
  inner.Step();
  // Outer has done 1 of 4 steps, 0.25. Inner is half through and fills half of Outer's next
  // quarter, 0.125, which makes 0.375.
  EXPECT_FLOAT_EQ(receiver->GetTaskStack().front().GetProgressFraction(), 0.375f);
  CProgressTask noSteps(receiver, "None", 0, 0);
  // A task without steps reports 0 here, although its text reads finished.
  EXPECT_FLOAT_EQ(receiver->GetTaskStack().back().GetProgressFraction(), 0.0f);
}

}  // namespace
