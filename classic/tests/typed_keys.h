// Keys put into the BIOS ring as if typed, for the tests of classic's screens
// and commands.
#pragma once
#include <string>

#include "platform/bios/keyboard_internal.h"
#include "platform/pc.h"

namespace classic::testing {

// Each character as the key that gives it; a full ring drops the rest.
inline void type_text(const std::string& text) {
  for (char c : text) {
    pc::KeyStroke k = pc::key_for_char(uint8_t(c));
    pc::keyboard_store(k.scan, k.ascii);
  }
}

}  // namespace classic::testing
