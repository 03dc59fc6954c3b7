// What the data tool tests share: a file's bytes, a tool run's exit code and a
// fresh folder of each test's own.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace tool_test {

// The whole file; empty when it is missing.
inline std::string read_all(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a shell command line; the exit code, or -1 when it did not exit normally.
inline int run_command(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What a tool run left: its exit code, its error output, and the output file
// when it was written.
struct ToolRun {
  int exit_code = -1;
  std::string errors;
  bool wrote = false;
  std::string output;  // empty when nothing was written
};

// Runs a tool's command line, which sends its errors to `errors`, and reads
// back what it left.
inline ToolRun run_tool(const std::string& command, const std::filesystem::path& errors,
                        const std::filesystem::path& output) {
  ToolRun run;
  run.exit_code = run_command(command);
  run.errors = read_all(errors);
  run.wrote = std::filesystem::exists(output);
  if (run.wrote) run.output = read_all(output);
  return run;
}

// A test with an empty folder of its own, PREFIX-pid-test name below the host's
// temporary folder, removed when the test ends.
class FolderTest : public ::testing::Test {
 protected:
  explicit FolderTest(std::string prefix) : prefix_(std::move(prefix)) {}
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           (prefix_ + "-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  const std::filesystem::path& dir() const { return dir_; }

  std::filesystem::path dir_;

 private:
  std::string prefix_;
};

}  // namespace tool_test
