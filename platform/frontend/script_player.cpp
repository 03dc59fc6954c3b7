// The typist: key delivery on demand, {wait} gates in virtual time, snapshots
// as the script reaches them, and the end of the run when the script is over.
#include "platform/frontend/script_player.h"

#include <utility>

namespace pc {

ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps, ScriptHost& host, TypistLimits limits)
    : steps_(std::move(steps)), host_(host), limits_(limits), mark_ns_(host.now()) {}

bool ScriptPlayer::keys_left() const {
  for (size_t i = next_; i < steps_.size(); ++i)
    if (steps_[i].kind == ScriptStep::Kind::kKey) return true;
  return false;
}

void ScriptPlayer::want_key(bool blocking) {
  // Moving the clock runs interrupt handlers, and a handler that tests for a
  // key would ask again from inside this call.
  if (finished_ || in_call_) return;
  in_call_ = true;
  note_reads();
  if (blocking) host_.advance(limits_.key_wait_ns);
  if (run_to_key(blocking) == Gate::kClosed) {
    nothing_found(false);
  } else if (next_ == steps_.size()) {
    if (blocking) finish();
    else nothing_found(true);
  } else if (host_.store_key(steps_[next_].key)) {
    mark_ns_ = host_.now();
    ++next_;
    still_tests_ = 0;
  }
  in_call_ = false;
}

void ScriptPlayer::want_key_idle() { want_key(next_ == steps_.size()); }

ScriptPlayer::Gate ScriptPlayer::run_to_key(bool blocking) {
  while (next_ < steps_.size()) {
    const ScriptStep& step = steps_[next_];
    if (step.kind == ScriptStep::Kind::kKey) return Gate::kOpen;
    if (step.kind == ScriptStep::Kind::kSnap) {
      host_.snapshot(step.snap_name);
      ++next_;
      continue;
    }
    Nanos gate = mark_ns_ + Nanos(step.wait_ms) * kNanosPerMs;
    Nanos now = host_.now();
    if (now < gate) {
      if (!blocking) {
        gate_ns_ = gate;
        return Gate::kClosed;
      }
      host_.advance(gate - now);
    }
    mark_ns_ = gate;
    ++next_;
  }
  return Gate::kOpen;
}

void ScriptPlayer::note_reads() {
  uint16_t head = host_.ring_head();
  if (last_head_ && head != *last_head_) {
    idle_since_ns_.reset();
    still_tests_ = 0;
  }
  last_head_ = head;
}

void ScriptPlayer::nothing_found(bool script_over) {
  Nanos now = host_.now();
  if (now == last_test_ns_) {
    ++still_tests_;
  } else {
    still_tests_ = 0;
    last_test_ns_ = now;
  }
  bool busy = still_tests_ >= limits_.busy_tests;
  if (!script_over) {
    if (busy) {
      still_tests_ = 0;
      host_.advance(gate_ns_ - now);
    }
    return;
  }
  if (!idle_since_ns_) idle_since_ns_ = now;
  if (busy || now - *idle_since_ns_ >= limits_.idle_ns) finish();
}

void ScriptPlayer::finish() {
  finished_ = true;
  host_.finish();
}

}  // namespace pc
