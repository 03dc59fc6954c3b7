// Whole runs of classic on a disk that fails: the game from the front menu in
// the test's own process (forked, so that the test goes on), its key script's
// keys typed, on a machine booted for it with the platform's fault plan set;
// the program's own wiring, only the fault set. The next start is a run of the
// built program.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "classic/program/program_entry.h"
#include "classic/tests/folder_files.h"
#include "classic/tests/program_runs.h"
#include "platform/dos/file_faults_internal.h"
#include "platform/machine_internal.h"
#include "platform/pc.h"
#include "platform/tests/kill_points.h"

namespace classic::testing {

template <class Base>
class KillRunTest : public Base {
 protected:
  // The save named on the command line.
  std::string hero_argument = "BJORN";
  // The game from the front menu on the save `hero_argument`, on a disk that
  // fails by `plan`. At the end the file-changing calls counted go to counted_file().
  [[noreturn]] void play_here(const pc::FileFaultPlan& plan) {
    pc::Config config;
    config.frontend = pc::FrontendKind::kHeadless;
    config.drive_c = this->folder_.string();
    config.keys_path = (this->folder_ / "keys.txt").string();
    config.snaps_dir = (this->folder_ / "snaps").string();
    config.program_name = "classic";
    if (!pc::boot(config)) std::_Exit(2);
    counted_path() = counted_file();
    std::atexit([] {
      write_file(counted_path(), std::to_string(pc::file_changes_counted()) + "\n" +
                                     pc::testing::named_changes_text(pc::file_names_changed()));
    });
    pc::set_file_fault_plan(plan);
    char program[] = "classic";
    std::string name = hero_argument;
    char* argv[] = {program, name.data(), nullptr};
    pc::exit_program(classic::game_main(2, argv));
  }
  fs::path counted_file() const { return this->folder_.string() + ".counted"; }
  static fs::path& counted_path() {
    static fs::path path;
    return path;
  }
  // The file-changing calls of a run of `keys` without a fault, from the boot
  // until the script is over (or the program ends with `exit_code`); -1 when
  // the run ended otherwise. The run's commits of `marks` go to commits_.
  long steps_until_the_keys_are_over(const std::string& keys, int exit_code = 3,
                                     const std::vector<std::string>& marks = {}) {
    write_file(this->folder_ / "keys.txt", keys);
    EXPECT_EXIT(play_here({}), ::testing::ExitedWithCode(exit_code), "");
    const std::string counted = read_file(counted_file());
    fs::remove(counted_file());
    if (counted.empty()) return -1;
    const long steps = std::stol(counted);
    commits_ = pc::testing::commits_of(pc::testing::named_changes_of(counted.substr(counted.find('\n') + 1)), marks,
                                       steps);
    return steps;
  }
  std::vector<pc::testing::Commit> commits_;
  // A run of `keys` on a disk that fails by `plan`; its exit code.
  int play_failing(const std::string& keys, const pc::FileFaultPlan& plan) {
    write_file(this->folder_ / "keys.txt", keys);
    int code = -1;
    EXPECT_EXIT(play_here(plan), [&code](int status) { return WIFEXITED(status) && (code = WEXITSTATUS(status), true); },
                "");
    fs::remove(counted_file());
    return code;
  }
};

}  // namespace classic::testing
