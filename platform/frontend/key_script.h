// Key scripts of the headless front end: the text a test writes (one key per
// character, `{Name}` keys, `{snap NAME}`, `{wait MS}`) read into a list of steps.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bios/keyboard_internal.h"

namespace pc {

struct ScriptStep {
  enum class Kind { kKey, kSnap, kWait };
  Kind kind = Kind::kKey;
  KeyStroke key;          // kKey
  std::string snap_name;  // kSnap: a safe file name without extension
  uint32_t wait_ms = 0;   // kWait
  bool operator==(const ScriptStep&) const = default;
};

struct KeyScript {
  std::vector<ScriptStep> steps;
  // Empty when the script is sound; otherwise what is wrong, at line/column
  // (both from 1, columns counted in characters).
  std::string error;
  int error_line = 0;
  int error_column = 0;
  bool ok() const { return error.empty(); }
};

// Reads a script given as UTF-8 text. Characters outside ASCII become their
// code page 437 byte.
KeyScript parse_key_script(std::string_view utf8);

// Letters, digits, '-', '_' and '.', not starting with '.', at most 64 long:
// names that stay inside the snapshot folder on every host.
bool is_safe_snap_name(std::string_view name);

// The longest {wait} a script may ask for: a day.
constexpr uint32_t kMaxScriptWaitMs = 24u * 60 * 60 * 1000;

// The largest key script NDV_KEYS may name: 4 MiB, millions of keys. A larger
// file, or anything but a regular file (a device, a FIFO), is refused at start.
constexpr size_t kMaxKeyScriptBytes = 4u * 1024 * 1024;

}  // namespace pc
