// Runs one of the built programs as a child process with a given environment,
// for whole-program tests, and reads back what it left behind.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace pc::testing {

struct ProgramRun {
  int exit_code = -1;  // -1 when it did not exit normally
  std::string output;  // stdout and stderr together
};

// Runs `program` in `folder` with the NDV_ variables of the test's own
// environment removed and `env` added. Standard input is /dev/null.
inline ProgramRun run_program(const std::filesystem::path& program, const std::filesystem::path& folder,
                              const std::map<std::string, std::string>& env,
                              const std::vector<std::string>& args = {}) {
  std::filesystem::path out = folder / ".program-output";
  // On a machine busy with other builds and tests the process table may be
  // full for a moment: the fork is tried again a while before it counts as failed.
  pid_t pid = fork();
  for (int tries = 1; pid < 0 && errno == EAGAIN && tries < 100; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pid = fork();
  }
  if (pid == 0) {
    for (char** e = environ; *e;) {
      std::string entry = *e;
      if (entry.rfind("NDV_", 0) == 0) unsetenv(entry.substr(0, entry.find('=')).c_str());
      else ++e;
    }
    for (auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    if (chdir(folder.c_str()) != 0) _exit(126);
    FILE* f = freopen(out.c_str(), "w", stdout);
    if (!f || dup2(fileno(stdout), 2) < 0) _exit(126);
    freopen("/dev/null", "r", stdin);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  const int fork_error = errno;
  ProgramRun run;
  // A machine short of processes refuses the fork: the program never ran, and
  // its files must not be read as what it left.
  if (pid < 0) {
    run.output = std::string("could not start ") + program.string() + ": " + std::strerror(fork_error);
    return run;
  }
  int status = 0;
  pid_t waited;
  do waited = waitpid(pid, &status, 0);
  while (waited < 0 && errno == EINTR);
  if (waited == pid && WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  std::ifstream in(out);
  std::stringstream ss;
  ss << in.rdbuf();
  run.output = ss.str();
  std::filesystem::remove(out);
  return run;
}

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace pc::testing
