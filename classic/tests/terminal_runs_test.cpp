// classic in a terminal (a pseudo-terminal), from the front menu as a player
// starts it there: what the terminal shows when the game hands it to another
// program, and what stays on it when the game ends.
#include <gtest/gtest.h>

#include <string>

#include "classic/tests/program_runs.h"
#include "platform/tests/pty_program.h"

namespace {

using namespace classic::testing;

constexpr char kF2[] = "\x1bOQ", kF4[] = "\x1bOS";

class TerminalRunTest : public ValeHeroTest {
 protected:
  // classic in the terminal, with `args`; the command shell is `shell`.
  void start(const std::vector<std::string>& args, const std::string& shell = "/bin/sh") {
    ASSERT_TRUE(terminal_.start(fs::path(NDV_CLASSIC_DIR) / "classic", folder_,
                                {{"NDV_DRIVE_C", folder_.string()}, {"NDV_COMSPEC", shell}}, args));
  }
  bool read_until(const std::string& what, size_t from = 0) { return terminal_.read_until(what, from); }
  void type(const std::string& keys) { ASSERT_TRUE(terminal_.type(keys)); }
  const std::string& output() const { return terminal_.output(); }

  pc::testing::PtyProgram terminal_;
};

// The command shell: the terminal's main screen shows "Type EXIT to return
// NDV" before the shell runs there, and the game comes back after it.
TEST_F(TerminalRunTest, TheCommandShellSaysHowToComeBack) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  const fs::path shell = folder_ / "shell.sh";
  write_file(shell, "#!/bin/sh\necho SHELL-RAN\n");
  fs::permissions(shell, fs::perms::owner_all);
  ASSERT_NO_FATAL_FAILURE(start({"BJORN"}, shell.string()));
  ASSERT_TRUE(read_until("What thou wish to do")) << output();
  ASSERT_NO_FATAL_FAILURE(type(kF4));
  ASSERT_NO_FATAL_FAILURE(type(" "));
  ASSERT_TRUE(read_until("Press ? for menu")) << output();
  const size_t before = output().size();
  ASSERT_NO_FATAL_FAILURE(type("!"));
  ASSERT_TRUE(read_until("SHELL-RAN", before)) << output().substr(before);
  const size_t left = output().rfind("\x1b[?1049l", output().find("SHELL-RAN", before));
  ASSERT_NE(left, std::string::npos) << output().substr(before);
  ASSERT_GT(left, before);
  const size_t told = output().find("Type EXIT to return NDV", left);
  EXPECT_LT(told, output().find("SHELL-RAN", before)) << output().substr(before);
  EXPECT_TRUE(read_until("Press ? for menu", output().find("SHELL-RAN", before))) << "the game is back";
}

// A new player's first sitting in the terminal: F2 makes his hero with
// HEROGN, F4 takes him into the Vale, and Q quits. The terminal keeps the
// farewell alone: no line of the screen HEROGN was started from
// ("[ Loading HEROGN.EXE ]") stays above it.
TEST_F(TerminalRunTest, AfterQuittingTheFarewellStandsAlone) {
  copy_game_data(folder_);
  fs::copy_file(fs::path(NDV_CLASSIC_DIR) / "HEROGN.EXE", folder_ / "HEROGN.EXE");
  music_off();
  ASSERT_NO_FATAL_FAILURE(start({}));
  ASSERT_TRUE(read_until("What thou wish to do")) << output();
  ASSERT_NO_FATAL_FAILURE(type(kF2));
  // HEROGN has the terminal: the adventure, his name, sex, race and calling,
  // and the dice kept, typed one after the other as HEROGN reads them.
  ASSERT_TRUE(read_until("Choose thy adventure")) << output();
  for (const char* keys : {"1", "Tove\r", "1", "1", "1", "\r"}) ASSERT_NO_FATAL_FAILURE(type(keys));
  ASSERT_TRUE(read_until("TOVE.NVS")) << output();
  ASSERT_NO_FATAL_FAILURE(type(" "));
  ASSERT_TRUE(read_until("Returning to NdV")) << output();
  ASSERT_NO_FATAL_FAILURE(type(" "));
  ASSERT_TRUE(read_until("What thou wish to do", output().find("Returning to NdV"))) << output();
  ASSERT_NO_FATAL_FAILURE(type(kF4));
  ASSERT_TRUE(read_until("Press ? for menu")) << output();
  ASSERT_NO_FATAL_FAILURE(type("Q"));
  ASSERT_TRUE(read_until("Really Quit")) << output();
  ASSERT_NO_FATAL_FAILURE(type("y"));
  EXPECT_EQ(terminal_.wait(), 0);
  EXPECT_EQ(pc::testing::lines_left_on_terminal(output()),
            "Thanks for playing NdV ...\nTry to get your normal role back!\n");
}

}  // namespace
