// The typist of the headless front end: hands the steps of a key script to the
// program one key at a time, as the program asks for keys, in virtual time.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock_internal.h"
#include "platform/frontend/key_script.h"

namespace pc {

// What the typist needs of the machine; the headless front end gives the real
// one, tests a recording one.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual Nanos now() = 0;
  virtual void advance(Nanos delta) = 0;
  // Puts a key into the BIOS ring; false when the ring is full.
  virtual bool store_key(KeyStroke key) = 0;
  virtual void snapshot(const std::string& name) = 0;
  // Offset of the ring's head: it moves whenever the program takes a key.
  virtual uint16_t ring_head() = 0;
  // The script is over and the program still wants keys: final screen, exit 3.
  virtual void finish() = 0;
};

struct TypistLimits {
  Nanos key_wait_ns = 10 * kNanosPerMs;           // what each blocking read costs
  Nanos idle_ns = 10LL * 60 * 1000 * kNanosPerMs;  // key tests without a read, script over
  // Key tests in a row with the clock standing still. A program that loops on a
  // key test without any delay never lets virtual time pass, so past this many
  // it would wait forever: a pending {wait} is then taken as passed, and with
  // the script over the run ends. Twenty million tests take seconds of real
  // time, far more than any program spends testing between two delays.
  uint64_t busy_tests = 20'000'000;
};

class ScriptPlayer {
 public:
  ScriptPlayer(std::vector<ScriptStep> steps, ScriptHost& host, TypistLimits limits = {});

  // The program reads (blocking) or tests for a key while the ring is empty.
  void want_key(bool blocking);
  // The program tests for a key and has nothing else to do: while steps are
  // left, a test as any other; with the script over, a blocking read, which
  // ends the run at once instead of after the idle limit.
  void want_key_idle();

  // No key steps are left (snapshots and waits may be).
  bool keys_left() const;
  bool finished() const { return finished_; }

 private:
  enum class Gate { kOpen, kClosed };
  // Runs snapshot and wait steps up to the next key; kClosed while a wait has
  // not passed yet (a blocking read moves the clock on instead).
  Gate run_to_key(bool blocking);
  void note_reads();
  // A test that found nothing: counts towards the idle and busy limits.
  void nothing_found(bool script_over);
  void finish();

  std::vector<ScriptStep> steps_;
  ScriptHost& host_;
  TypistLimits limits_;
  size_t next_ = 0;
  Nanos mark_ns_ = 0;  // a {wait} counts from here: the last key's delivery or the last wait
  Nanos gate_ns_ = 0;  // the moment the pending {wait} passes
  bool in_call_ = false;
  bool finished_ = false;
  std::optional<Nanos> idle_since_ns_;
  std::optional<uint16_t> last_head_;
  Nanos last_test_ns_ = -1;
  uint64_t still_tests_ = 0;
};

}  // namespace pc
