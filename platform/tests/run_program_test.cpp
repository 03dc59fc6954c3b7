// The whole-program tests' runner: what it gives back is how the program ended.
#include "platform/tests/run_program.h"
#include "platform/tests/scratch_path.h"

#include <gtest/gtest.h>
#include <sys/time.h>

#include <csignal>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

void ignore_signal(int) {}

// A signal that reaches the test while the program runs (a timer, a terminal
// resize) breaks off the wait; the runner waits on for the program's own end.
TEST(RunProgram, ASignalDuringTheRunStillGivesTheProgramsExitCode) {
  const pc::testing::ScratchPath folder(fs::temp_directory_path() / ("ndv-run-program-" + std::to_string(::getpid())));
  fs::create_directories(folder);
  struct sigaction on_alarm {}, before {};
  on_alarm.sa_handler = ignore_signal;  // no SA_RESTART: the wait is broken off
  sigemptyset(&on_alarm.sa_mask);
  ASSERT_EQ(::sigaction(SIGALRM, &on_alarm, &before), 0);
  itimerval soon{};
  soon.it_value.tv_usec = 20'000;
  ASSERT_EQ(::setitimer(ITIMER_REAL, &soon, nullptr), 0);

  const pc::testing::ProgramRun run = pc::testing::run_program("/bin/sh", folder, {}, {"-c", "sleep 0.3; exit 7"});

  ::sigaction(SIGALRM, &before, nullptr);
  EXPECT_EQ(run.exit_code, 7) << run.output;
}

}  // namespace
