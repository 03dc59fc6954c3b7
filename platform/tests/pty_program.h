// Runs one of the built programs in a terminal (a pseudo-terminal) as a player
// starts it there, types keys into it and reads what it writes, for
// whole-program tests of the terminal front end; and what stays on the
// terminal once it is done.
#pragma once
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace pc::testing {

class PtyProgram {
 public:
  PtyProgram() = default;
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;
  ~PtyProgram() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }

  // Starts `program` in `folder` on the terminal front end, with the NDV_
  // variables of the test's own environment removed and `env` added, no sound
  // device and an xterm. False when the terminal could not be made.
  bool start(const std::filesystem::path& program, const std::filesystem::path& folder,
             const std::map<std::string, std::string>& env, const std::vector<std::string>& args = {}) {
    pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ < 0) return false;
    if (pid_ == 0) {
      for (char** e = environ; *e;) {
        std::string entry = *e;
        if (entry.rfind("NDV_", 0) == 0) unsetenv(entry.substr(0, entry.find('=')).c_str());
        else ++e;
      }
      setenv("SDL_AUDIODRIVER", "none", 1);
      setenv("TERM", "xterm", 1);
      setenv("NDV_FRONTEND", "terminal", 1);
      for (auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
      if (chdir(folder.c_str()) != 0) _exit(126);
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    return true;
  }

  // Reads the terminal's output until it holds `what` after `from`, or 20 s pass.
  bool read_until(const std::string& what, size_t from = 0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (output_.find(what, from) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      if (!read_some(100)) return output_.find(what, from) != std::string::npos;
    }
    return true;
  }

  // Types `keys` as the terminal sends them, then gives the program a moment.
  bool type(const std::string& keys) {
    const bool written = ::write(master_, keys.data(), keys.size()) == ssize_t(keys.size());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return written;
  }

  // Reads on until the program ends (20 s at most); its exit code, -1 when it
  // did not exit by itself.
  int wait() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) return -1;
      read_some(50);
    }
    pid_ = -1;
    while (read_some(50)) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Everything the program wrote, as the terminal received it.
  const std::string& output() const { return output_; }

 private:
  // False when the terminal is closed (the program ended and all is read).
  bool read_some(int timeout_ms) {
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, timeout_ms) <= 0) return (p.revents & (POLLHUP | POLLERR)) == 0;
    char buffer[4096];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, size_t(n));
    return true;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  std::string output_;
};

// What stays on the terminal's main screen of `output`: what was written while
// the program was not on the alternate screen, without the control sequences,
// a line ending in "\n".
inline std::string lines_left_on_terminal(const std::string& output) {
  const std::string enter = "\x1b[?1049h", leave = "\x1b[?1049l";
  std::string main_screen;
  size_t at = 0;
  while (at < output.size()) {
    const size_t entered = output.find(enter, at);
    main_screen += output.substr(at, entered == std::string::npos ? std::string::npos : entered - at);
    if (entered == std::string::npos) break;
    const size_t left = output.find(leave, entered);
    if (left == std::string::npos) break;
    at = left + leave.size();
  }
  std::string text;
  for (size_t i = 0; i < main_screen.size(); ++i) {
    const char c = main_screen[i];
    if (c == '\x1b' && i + 1 < main_screen.size() && main_screen[i + 1] == '[') {
      i += 2;  // a control sequence runs to its final byte, @ to ~
      while (i < main_screen.size() && !(main_screen[i] >= '@' && main_screen[i] <= '~')) ++i;
    } else if (c != '\r') {
      text += c;
    }
  }
  return text;
}

}  // namespace pc::testing
