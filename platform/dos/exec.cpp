// The DOS exec call on the host: fork and execve of a stand-in program, no shell.
#include "platform/dos/dos_internal.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock_internal.h"
#include "platform/console.h"
#include "platform/dos/dos_names.h"
#include "platform/machine_internal.h"

extern char** environ;

namespace pc {
namespace {

constexpr int kChildCouldNotStart = 127;
constexpr uint8_t kEndedNormally = 0, kEndedByCtrlC = 1, kEndedOtherwise = 2;

uint16_t g_return_code = 0;

struct Redirection {
  bool active = false;
  bool append = false;
  std::string target;  // DOS name
};

struct CommandTail {
  std::vector<std::string> words;
  Redirection out, in;
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

int split_tail(std::string_view tail, CommandTail* out) {
  std::string word;
  bool in_word = false, quoted = false;
  auto end_word = [&] {
    if (in_word) out->words.push_back(word);
    word.clear();
    in_word = false;
  };
  size_t i = 0;
  while (i < tail.size()) {
    char c = tail[i];
    if (c == '\r' || c == '\n' || c == '\0') break;  // a DOS command tail ends with CR
    if (quoted) {
      if (c == '"') quoted = false;
      else word += c;
      ++i;
    } else if (c == '"') {
      quoted = in_word = true;
      ++i;
    } else if (is_blank(c)) {
      end_word();
      ++i;
    } else if (c == '>' || c == '<') {
      end_word();
      Redirection& r = c == '>' ? out->out : out->in;
      ++i;
      r.append = c == '>' && i < tail.size() && tail[i] == '>';
      if (r.append) ++i;
      while (i < tail.size() && is_blank(tail[i])) ++i;
      size_t start = i;
      while (i < tail.size() && !is_blank(tail[i]) && !std::strchr("<>\r\n", tail[i])) ++i;
      if (i == start) return kDosFileNotFound;
      r.active = true;
      r.target = std::string(tail.substr(start, i - start));
    } else {
      word += c;
      in_word = true;
      ++i;
    }
  }
  end_word();
  return kDosOk;
}

bool names_comspec(const char* program) {
  const char* comspec = dos_getenv("COMSPEC");
  std::string a, b;
  return comspec && dos_fullpath(program, &a) == kDosOk && dos_fullpath(comspec, &b) == kDosOk &&
         dos_names_equal(a, b);
}

// The program file in the current directory (or where its name points).
int find_program(std::string_view name, std::string* host) {
  while (!name.empty() && is_blank(name.front())) name.remove_prefix(1);
  while (!name.empty() && is_blank(name.back())) name.remove_suffix(1);
  if (name.empty()) return kDosFileNotFound;
  size_t last = name.find_last_of("\\/:");
  std::string_view base = last == std::string_view::npos ? name : name.substr(last + 1);
  std::vector<std::string> candidates;
  if (base.find('.') != std::string_view::npos) {
    candidates.emplace_back(name);
  } else {
    candidates.push_back(std::string(name) + ".COM");
    candidates.push_back(std::string(name) + ".EXE");
  }
  int err = kDosFileNotFound;
  for (const std::string& c : candidates) {
    DosPath path;
    err = dos_resolve(c, DosLookup::kMustExist, &path);
    if (err == kDosOk && path.device == DosDevice::kNone && !path.directory) {
      *host = path.host;
      return kDosOk;
    }
    if (err == kDosOk) err = kDosAccessDenied;
  }
  return err;
}

// A host command name without a slash is looked up in the host PATH.
std::string host_shell_path(const std::string& shell) {
  if (shell.find('/') != std::string::npos) return shell;
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/bin:/bin";
  while (!dirs.empty()) {
    size_t colon = dirs.find(':');
    std::string candidate = std::string(dirs.substr(0, colon)) + "/" + shell;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return shell;
}

const char* frontend_name(FrontendKind kind) {
  switch (kind) {
    case FrontendKind::kSdl: return "sdl";
    case FrontendKind::kTerminal: return "terminal";
    default: return "headless";
  }
}

std::vector<std::string> child_environment() {
  static constexpr std::string_view kReplaced[] = {"NDV_DRIVE_C", "NDV_FRONTEND", "NDV_KEYS",
                                                   "NDV_SNAPS",   "NDV_AUDIO",    "NDV_CLOCK",
                                                   "NDV_BLASTER", "NDV_COMSPEC",  "NDV_STARTED"};
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    std::string_view entry = *e;
    std::string_view name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (std::string_view r : kReplaced) replaced = replaced || name == r;
    if (!replaced) env.emplace_back(entry);
  }
  env.push_back("NDV_DRIVE_C=" + dos_drive_root());
  env.push_back(std::string("NDV_FRONTEND=") + frontend_name(config().frontend));
  const char* blaster = dos_getenv("BLASTER");
  env.push_back(std::string("NDV_BLASTER=") + (blaster ? blaster : ""));
  env.push_back("NDV_COMSPEC=" + (dos_getenv("COMSPEC") ? config().comspec : std::string()));
  env.push_back("NDV_STARTED=1");
  if (clock_is_virtual()) {
    std::tm t = wall_clock();
    if (t.tm_year >= 80 && t.tm_year <= 199) {
      char when[64];
      std::snprintf(when, sizeof when, "%04d-%02d-%02dT%02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                    t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
      env.push_back(std::string("NDV_CLOCK=") + when);
    }
  }
  return env;
}

// Opens the host side of a redirection: -1 = none (inherit), -2 = error in *err.
int open_redirection(const Redirection& r, bool output, int* err) {
  if (!r.active) return -1;
  DosPath path;
  *err = dos_resolve(r.target, output ? DosLookup::kMayBeNew : DosLookup::kMustExist, &path);
  if (*err) return -2;
  if (path.device == DosDevice::kCon) return -1;
  const char* host = path.device == DosDevice::kNul ? "/dev/null" : path.host.c_str();
  // Only plain files: opening a pipe or a host device found in the folder could
  // wait for ever.
  struct stat st;
  if (path.device == DosDevice::kNone && path.exists &&
      (::stat(host, &st) != 0 || !S_ISREG(st.st_mode))) {
    *err = kDosAccessDenied;
    return -2;
  }
  int flags = O_CLOEXEC | (output ? O_WRONLY | O_CREAT | (r.append ? O_APPEND : O_TRUNC) : O_RDONLY);
  int fd = ::open(host, flags, 0666);
  if (fd < 0) *err = errno == ENOENT ? kDosFileNotFound : kDosAccessDenied;
  return fd < 0 ? -2 : fd;
}

int error_from_exec_errno(int e) {
  switch (e) {
    case ENOENT: return kDosFileNotFound;
    case ENOEXEC: return kDosBadFormat;
    case ENOMEM: return kDosInsufficientMemory;
    default: return kDosAccessDenied;
  }
}

// Runs the host program and waits for it; `shell` when it is the command
// shell, which gets the console with the screen's lines above.
int run_child(const std::string& program, const std::vector<std::string>& words, const CommandTail& tail,
              bool shell, int* exit_code) {
  int err = kDosOk;
  int out_fd = open_redirection(tail.out, true, &err);
  if (out_fd == -2) return err;
  int in_fd = open_redirection(tail.in, false, &err);
  if (in_fd == -2) {
    if (out_fd >= 0) ::close(out_fd);
    return err;
  }
  // Everything the child needs is made before the fork: after it, only calls
  // that are safe in a child of a threaded process.
  std::vector<std::string> env = child_environment();
  std::vector<char*> argv, envp;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string dir = dos_current_host_dir();

  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    if (out_fd >= 0) ::close(out_fd);
    if (in_fd >= 0) ::close(in_fd);
    return kDosInsufficientMemory;
  }
  // What the program wrote so far is on the disk before the child looks.
  dos_fflush(nullptr);
  if (booted()) frontend().suspend(shell);
  std::fflush(nullptr);
  // While the child runs, Ctrl-C is the child's business, as with system().
  struct sigaction ignore {}, old_int {}, old_quit {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, &old_int);
  ::sigaction(SIGQUIT, &ignore, &old_quit);

  pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGQUIT, SIG_DFL);
    if (out_fd >= 0) ::dup2(out_fd, STDOUT_FILENO);
    if (in_fd >= 0) ::dup2(in_fd, STDIN_FILENO);
    int e = 0;
    if (::chdir(dir.c_str()) == 0) ::execve(argv[0], argv.data(), envp.data());
    e = errno;
    ssize_t ignored = ::write(report[1], &e, sizeof e);
    (void)ignored;
    ::_exit(kChildCouldNotStart);
  }
  ::close(report[1]);
  if (out_fd >= 0) ::close(out_fd);
  if (in_fd >= 0) ::close(in_fd);

  int result = kDosOk;
  if (pid < 0) {
    result = kDosInsufficientMemory;
  } else {
    int child_errno = 0;
    ssize_t got;
    do got = ::read(report[0], &child_errno, sizeof child_errno);
    while (got < 0 && errno == EINTR);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (got == sizeof child_errno) {
      result = error_from_exec_errno(child_errno);
    } else if (WIFEXITED(status)) {
      *exit_code = WEXITSTATUS(status);
      g_return_code = uint16_t(kEndedNormally << 8 | *exit_code);
    } else {
      int sig = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
      *exit_code = (128 + sig) & 0xFF;
      g_return_code = uint16_t((sig == SIGINT ? kEndedByCtrlC : kEndedOtherwise) << 8 | *exit_code);
    }
  }
  ::close(report[0]);
  ::sigaction(SIGINT, &old_int, nullptr);
  ::sigaction(SIGQUIT, &old_quit, nullptr);
  if (booted()) frontend().resume();
  return result;
}

std::string quote_if_needed(const char* arg) {
  std::string a = arg;
  if (!a.empty() && a.find_first_of(" \t<>\"") == std::string::npos) return a;
  std::string out = "\"";
  for (char c : a)
    if (c != '"') out += c;  // DOS has no way to pass a quote inside quotes
  return out + "\"";
}

// The command shell is for a player at the keyboard: the host shell would read
// any command tail (arguments, or a DOS file through "<") as host commands, so
// there is none, and with no keyboard (headless) there is no shell.
int run_shell(std::string_view args, int* exit_code) {
  for (char c : args) {
    if (c == '\r' || c == '\n' || c == '\0') break;  // a DOS command tail ends with CR
    if (!is_blank(c)) return kDosAccessDenied;
  }
  if (config().comspec.empty()) {
    static constexpr char kNoShell[] = "The command shell is not available on this machine.\r\n";
    console_write({kNoShell, sizeof kNoShell - 1});
    return kDosFileNotFound;
  }
  if (config().frontend == FrontendKind::kHeadless) return kDosAccessDenied;
  return run_child(host_shell_path(config().comspec), {}, CommandTail{}, true, exit_code);
}

// Starts a program; `redirect` is false for argument lists, passed as they are.
int spawn(const char* program, const char* args, bool redirect, int* exit_code) {
  int ignored_code = 0;
  if (!exit_code) exit_code = &ignored_code;
  if (!program) return kDosFileNotFound;
  if (names_comspec(program)) return run_shell(args ? args : "", exit_code);
  CommandTail tail;
  if (int err = split_tail(args ? args : "", &tail)) return err;
  if (!redirect) tail.out = tail.in = Redirection{};
  std::string host;
  if (int err = find_program(program, &host)) return err;
  if (::access(host.c_str(), X_OK) != 0) return kDosAccessDenied;
  return run_child(host, tail.words, tail, false, exit_code);
}

}  // namespace

int dos_spawn(const char* program, const char* args, int* exit_code) {
  return spawn(program, args, true, exit_code);
}

int dos_spawnv(const char* program, const char* const* argv, int* exit_code) {
  std::string tail;
  if (argv && argv[0]) {
    for (const char* const* a = argv + 1; *a; ++a) tail += (tail.empty() ? "" : " ") + quote_if_needed(*a);
  }
  return spawn(program, tail.c_str(), false, exit_code);
}

uint16_t dos_child_return_code() { return g_return_code; }


void exec_reset() { g_return_code = 0; }

}  // namespace pc
