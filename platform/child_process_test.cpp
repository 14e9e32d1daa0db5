/*
 * Runs small system programs through RunChildProcess and checks the result it hands back: exit
 * codes, captured output, the time-out and the exception for a failed start. The tests that read
 * output take their options from one helper, whose short wait slice keeps the polling quick.
 */
#include "platform/child_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

platform::SChildProcessOptions Capturing(std::chrono::milliseconds timeout = 10s) {
  platform::SChildProcessOptions options;
  options.m_bCaptureOutput = true;
  options.m_waitSlice = 20ms;
  options.m_timeout = timeout;
  return options;
}

TEST(ChildProcess, ExitCodesAreJudged) {
  const platform::SChildProcessResult ok = platform::RunChildProcess("/bin/true", {}, {});
  EXPECT_TRUE(ok.m_bFinished);
  EXPECT_TRUE(ok.Succeeded());
  const platform::SChildProcessResult failed = platform::RunChildProcess("/bin/false", {}, {});
  EXPECT_TRUE(failed.m_bFinished);
  EXPECT_FALSE(failed.Succeeded());
  EXPECT_EQ(failed.m_oiExitCode, 1);
  // The shell sends signal 9 to itself, so the child counts as finished without having an exit
  // code, unlike one killed at the time-out.
  const platform::SChildProcessResult killed =
      platform::RunChildProcess("/bin/sh", {"-c", "kill -9 $$"}, Capturing());
  EXPECT_TRUE(killed.m_bFinished);
  EXPECT_FALSE(killed.m_oiExitCode.has_value());
  EXPECT_FALSE(killed.Succeeded());
}

TEST(ChildProcess, ArgumentsAreNotInterpretedByAShell) {
  // A file name with shell syntax reaches the program as one argument.
  const std::string name = "a b; echo injected $(id) `id` > x";
  const platform::SChildProcessResult result = platform::RunChildProcess("/bin/echo", {name}, Capturing());
  EXPECT_TRUE(result.Succeeded());
  EXPECT_EQ(result.m_sOutput, name + "\n");
}

TEST(ChildProcess, OutputIsDrainedAndCut) {
  // Far more than a pipe holds: the child must not stall on a full pipe.
  const platform::SChildProcessResult result = platform::RunChildProcess(
      "/bin/sh", {"-c", "i=0; while [ $i -lt 3000 ]; do echo 0123456789012345678901234567890123456789; i=$((i+1)); done; "
                        "echo to-error >&2"},
      Capturing());
  EXPECT_TRUE(result.Succeeded());
  EXPECT_TRUE(result.m_bHadOutput);
  // The loop writes 3000 lines of 41 bytes, 123000 in all, of which the default limit keeps the
  // first 4095.
  EXPECT_EQ(result.m_sOutput.size(), 4095u);

  // Standard input is empty, so a program that reads it ends at once.
  const platform::SChildProcessResult cat = platform::RunChildProcess("/bin/cat", {}, Capturing());
  EXPECT_TRUE(cat.Succeeded());
  EXPECT_FALSE(cat.m_bHadOutput);
}

TEST(ChildProcess, ALongRunningProgramIsKilledAtTheTimeOut) {
  const auto start = std::chrono::steady_clock::now();
  // exec puts sleep in the shell's place under the same process number, so the kill reaches it and
  // no sleep is left running.
  const platform::SChildProcessResult result =
      platform::RunChildProcess("/bin/sh", {"-c", "echo started; exec sleep 30"}, Capturing(300ms));
  EXPECT_FALSE(result.m_bFinished);
  EXPECT_FALSE(result.Succeeded());
  EXPECT_EQ(result.m_sOutput, "started\n");
  // Well under the 30 seconds of the sleep, which shows that the child was killed and not waited
  // for.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

TEST(ChildProcess, AProgramThatCannotStartIsReported) {
  try {
    platform::RunChildProcess("/no/such/converter", {}, Capturing());
    FAIL() << "no exception";
  } catch (const std::runtime_error& error) {
    // Error 2 is ENOENT, which posix_spawn returns for a path that does not exist.
    EXPECT_STREQ(error.what(), "CreateProcess failed with error 2: No such file or directory");
  }
}

}  // namespace
