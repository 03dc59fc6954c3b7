// The headless front end: no window and no real time. Keys come from the
// NDV_KEYS script through the typist; snapshots go to NDV_SNAPS; when the
// script is over and the program still wants keys, the final screen is kept
// and the run ends with exit code 3.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/bios/keyboard_internal.h"
#include "platform/clock_internal.h"
#include "platform/frontend/frontends.h"
#include "platform/frontend/host_audio.h"
#include "platform/frontend/script_player.h"
#include "platform/machine_internal.h"
#include "platform/memory_internal.h"
#include "platform/record_file.h"
#include "platform/settings.h"
#include "platform/video.h"

namespace pc {
namespace {

constexpr int kScriptOverExitCode = 3;

TypistLimits limits_for(const Config& config) {
  TypistLimits limits;
  if (config.endless_key_tests) {
    limits.idle_ns = kNever;
    limits.busy_tests = UINT64_MAX;
  }
  return limits;
}

class HeadlessFrontend : public Frontend, private ScriptHost {
 public:
  HeadlessFrontend(const Config& config, std::vector<ScriptStep> steps)
      : program_(config.program_name),
        snaps_dir_(config.snaps_dir),
        before_key_read_(config.before_key_read),
        player_(std::move(steps), *this, limits_for(config)) {
    if (config.sound_thread) start_sound_thread();
  }

  bool realtime() const override { return false; }
  void want_key(bool blocking) override {
    if (blocking && before_key_read_) before_key_read_();
    player_.want_key(blocking);
  }
  void want_key_idle() override { player_.want_key_idle(); }
  void shutdown() override { stop_sound_thread(); }

 private:
  Nanos now() override { return machine_ns(); }
  void advance(Nanos delta) override { advance_ns(delta); }
  bool store_key(KeyStroke key) override { return keyboard_store(key.scan, key.ascii); }
  uint16_t ring_head() override { return peek16(addr::kKeyboardHead); }

  void snapshot(const std::string& name) override {
    if (snaps_dir_.empty()) return;
    std::error_code ignored;
    std::filesystem::create_directories(snaps_dir_, ignored);
    // A lost snapshot would pass unnoticed in a test that only looks for it later.
    std::string why;
    if (!write_snapshot(snaps_dir_, name, &why)) {
      std::fprintf(stderr, "%s: could not write snapshot %s in %s: %s\n", program_.c_str(), name.c_str(),
                   printable(snaps_dir_).c_str(), why.c_str());
      note_record_failure();
    }
  }

  void finish() override {
    snapshot("final");
    std::fprintf(stderr, "%s: the key script is over and the program waits for a key; ending (exit code %d)\n",
                 program_.c_str(), exit_code_after_records(kScriptOverExitCode));
    exit_program(kScriptOverExitCode);
  }

  std::string program_;
  std::string snaps_dir_;
  std::function<void()> before_key_read_;
  ScriptPlayer player_;
};

// Reads the key script; false with the reason in *why. Only a regular file of at
// most kMaxKeyScriptBytes: a device or a FIFO would never end or block the start.
constexpr char kTooLarge[] = "larger than the limit of 4 MiB";
static_assert(kMaxKeyScriptBytes == 4u * 1024 * 1024, "kTooLarge names the limit");

bool read_key_script(const std::string& path, std::string* text, std::string* why) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *why = std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (ok && !S_ISREG(st.st_mode)) {
    *why = "not a regular file";
    ok = false;
  } else if (ok && uint64_t(st.st_size) > kMaxKeyScriptBytes) {
    *why = kTooLarge;
    ok = false;
  }
  text->clear();
  char buffer[65536];
  while (ok) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *why = std::strerror(errno);
      ok = false;
    } else if (n == 0) {
      break;
    } else if (text->size() + size_t(n) > kMaxKeyScriptBytes) {  // it grew while we read
      *why = kTooLarge;
      ok = false;
    } else {
      text->append(buffer, size_t(n));
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace

std::unique_ptr<Frontend> make_headless_frontend(const Config& config) {
  // Without NDV_KEYS nobody types: the first key the program wants ends the run.
  std::vector<ScriptStep> steps;
  if (!config.keys_path.empty()) {
    std::string text, why;
    if (!read_key_script(config.keys_path, &text, &why)) {
      std::fprintf(stderr, "%s: cannot read the key script NDV_KEYS=%s: %s\n", config.program_name.c_str(),
                   printable(config.keys_path).c_str(), why.c_str());
      return nullptr;
    }
    KeyScript script = parse_key_script(text);
    if (!script.ok()) {
      std::fprintf(stderr, "%s: key script %s, line %d, column %d: %s\n", config.program_name.c_str(),
                   printable(config.keys_path).c_str(), script.error_line, script.error_column,
                   printable(script.error).c_str());
      return nullptr;
    }
    steps = std::move(script.steps);
  }
  return std::make_unique<HeadlessFrontend>(config, std::move(steps));
}

}  // namespace pc
