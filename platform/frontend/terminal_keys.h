// Terminal input to BIOS keys: the bytes a terminal sends for a key press
// (UTF-8 characters, escape sequences of the special keys) decoded one key at
// a time. A pure function, so the front end's raw reading stays thin.
#pragma once
#include <cstddef>
#include <string_view>

#include "platform/bios/keyboard_internal.h"

namespace pc {

struct TerminalKey {
  enum class Status {
    kKey,         // `key` is a key press made of the first `length` bytes
    kIgnored,     // the first `length` bytes mean nothing to the game
    kIncomplete,  // the bytes so far begin a longer sequence: wait for more
  };
  Status status = Status::kIncomplete;
  KeyStroke key;
  size_t length = 0;
};

// Decodes the key at the start of `bytes` (not empty). `quiet` says no more
// bytes came for a while (~30 ms): a lone ESC is then the Escape key and an
// unfinished sequence gives up its first byte as a key.
TerminalKey decode_terminal_key(std::string_view bytes, bool quiet);

}  // namespace pc
