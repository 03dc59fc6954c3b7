// classic in a terminal (a pseudo-terminal), from the front menu as a player
// starts it there: what the terminal shows when the game hands it to another
// program.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "classic/tests/program_runs.h"

namespace {

using namespace classic::testing;

class TerminalRunTest : public ValeHeroTest {
 protected:
  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
    ValeHeroTest::TearDown();
  }
  // classic on Bjorn's save in the terminal front end; the command shell is `shell`.
  void start(const std::string& shell) {
    pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      for (char** e = environ; *e;) {
        std::string entry = *e;
        if (entry.rfind("NDV_", 0) == 0) unsetenv(entry.substr(0, entry.find('=')).c_str());
        else ++e;
      }
      setenv("SDL_AUDIODRIVER", "none", 1);
      setenv("TERM", "xterm", 1);
      setenv("NDV_FRONTEND", "terminal", 1);
      setenv("NDV_DRIVE_C", folder_.c_str(), 1);
      setenv("NDV_COMSPEC", shell.c_str(), 1);
      if (chdir(folder_.c_str()) != 0) _exit(126);
      const std::string program = (fs::path(NDV_CLASSIC_DIR) / "classic").string();
      execl(program.c_str(), program.c_str(), "BJORN", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  // Reads the terminal's output until it holds `what` after `from`, or 20 s pass.
  bool read_until(const std::string& what, size_t from = 0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (output_.find(what, from) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) return output_.find(what, from) != std::string::npos;
      output_.append(buffer, size_t(n));
    }
    return true;
  }
  void type(const std::string& keys) {
    ASSERT_EQ(::write(master_, keys.data(), keys.size()), ssize_t(keys.size()));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }

  pid_t pid_ = -1;
  int master_ = -1;
  std::string output_;
};

// The command shell: the terminal's main screen shows "Type EXIT to return
// NDV" before the shell runs there, and the game comes back after it.
TEST_F(TerminalRunTest, TheCommandShellSaysHowToComeBack) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  const fs::path shell = folder_ / "shell.sh";
  write_file(shell, "#!/bin/sh\necho SHELL-RAN\n");
  fs::permissions(shell, fs::perms::owner_all);
  ASSERT_NO_FATAL_FAILURE(start(shell.string()));
  ASSERT_TRUE(read_until("What thou wish to do")) << output_;
  ASSERT_NO_FATAL_FAILURE(type("\x1bOS"));  // F4
  ASSERT_NO_FATAL_FAILURE(type(" "));
  ASSERT_TRUE(read_until("Press ? for menu")) << output_;
  const size_t before = output_.size();
  ASSERT_NO_FATAL_FAILURE(type("!"));
  ASSERT_TRUE(read_until("SHELL-RAN", before)) << output_.substr(before);
  const size_t left = output_.rfind("\x1b[?1049l", output_.find("SHELL-RAN", before));
  ASSERT_NE(left, std::string::npos) << output_.substr(before);
  ASSERT_GT(left, before);
  const size_t told = output_.find("Type EXIT to return NDV", left);
  EXPECT_LT(told, output_.find("SHELL-RAN", before)) << output_.substr(before);
  EXPECT_TRUE(read_until("Press ? for menu", output_.find("SHELL-RAN", before))) << "the game is back";
}

}  // namespace
