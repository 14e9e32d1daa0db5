#include "platform/run_processors.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <cstddef>
#include <vector>

namespace {

// The calling thread put on `processor`, then given `allowed` back (it
// stays where it is until the scheduler moves it).
void PutOn(int processor, const cpu_set_t& allowed) {
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(processor, &one);
  ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
  ASSERT_EQ(::sched_setaffinity(0, sizeof allowed, &allowed), 0);
}

class RunProcessors : public testing::Test {
 protected:
  void SetUp() override {
    CPU_ZERO(&m_started);
    ASSERT_EQ(::sched_getaffinity(0, sizeof m_started, &m_started), 0);
    for (int processor = 0; processor < CPU_SETSIZE && m_aProcessors.size() < 2; ++processor) {
      if (CPU_ISSET(processor, &m_started)) {
        m_aProcessors.push_back(processor);
      }
    }
    if (m_aProcessors.size() < 2) {
      GTEST_SKIP() << "the test needs two processors";
    }
    CPU_ZERO(&m_two);
    CPU_SET(m_aProcessors[0], &m_two);
    CPU_SET(m_aProcessors[1], &m_two);
  }
  void TearDown() override { ::sched_setaffinity(0, sizeof m_started, &m_started); }

  cpu_set_t m_started;
  cpu_set_t m_two;  // the first two processors the test may use
  std::vector<int> m_aProcessors;
};

// The thread of the last place is on the first processor when it asks;
// the places before it noted where their threads were (first or second
// processor), and some of them left the run again.
TEST_F(RunProcessors, AThreadBesideAnotherMovesOnlyToAProcessorNoneIsOn) {
  struct SCase {
    const char* what;
    std::vector<int> others;  // processor of each earlier place: 0 first, 1 second
    std::vector<bool> left;
    int expected;  // where the last place's thread is afterwards
  };
  const SCase cases[] = {
      {"alone in the run", {}, {}, 0},
      {"the other on the second processor", {1}, {false}, 0},
      {"beside another, the second processor free", {0}, {false}, 1},
      {"beside another, the second processor taken", {0, 1}, {false, false}, 0},
      {"beside one that left", {0}, {true}, 0},
      {"beside another, the one on the second processor left", {0, 1}, {false, true}, 1},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    platform::CRunProcessors run(c.others.size() + 1);
    for (std::size_t place = 0; place < c.others.size(); ++place) {
      ASSERT_EQ(run.Join(), place);
      PutOn(m_aProcessors[static_cast<std::size_t>(c.others[place])], m_two);
      run.KeepApart(place);
      if (c.left[place]) {
        run.Leave(place);
      }
    }
    const std::size_t last = run.Join();
    ASSERT_EQ(last, c.others.size());
    PutOn(m_aProcessors[0], m_two);
    run.KeepApart(last);
    EXPECT_EQ(::sched_getcpu(), m_aProcessors[static_cast<std::size_t>(c.expected)]);
    // Moving never narrows where the thread may run.
    cpu_set_t after;
    CPU_ZERO(&after);
    ASSERT_EQ(::sched_getaffinity(0, sizeof after, &after), 0);
    EXPECT_TRUE(CPU_EQUAL(&after, &m_two));
  }
}

TEST_F(RunProcessors, AThreadBeyondTheRunsPlacesIsLeftAlone) {
  platform::CRunProcessors run(1);
  ASSERT_EQ(run.Join(), 0u);
  PutOn(m_aProcessors[0], m_two);
  run.KeepApart(0);
  const std::size_t beyond = run.Join();
  EXPECT_EQ(beyond, platform::CRunProcessors::npos);
  run.KeepApart(beyond);
  run.Leave(beyond);
  EXPECT_EQ(::sched_getcpu(), m_aProcessors[0]);
}

}  // namespace
