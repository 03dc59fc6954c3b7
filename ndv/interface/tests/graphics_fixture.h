// A booted headless machine whose drive C: holds the game's graphics files
// (font, sprite banks, pictures, screenshot template), for the tests of the
// interface's drawing code.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "ndv/interface/font_text.h"
#include "ndv/interface/graphics_mode.h"
#include "ndv/interface/map_view.h"
#include "ndv/interface/pcx.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/vesa.h"
#include "platform/pc.h"
#include "platform/tests/run_program.h"
#include "platform/tests/test_machine.h"
#include "platform/video/vesa_window.h"
#include "tests/game_dirs.h"

namespace ndv::testing {

namespace fs = std::filesystem;

// Whole host files, for setting up the drive and reading back what was written.
using pc::testing::read_file;
using pc::testing::write_file;

// Puts keys into the BIOS ring as if typed: plain characters, or {scan, 0}
// for an extended key.
struct Key {
  uint8_t scan, ascii;
};
inline void type_keys(std::initializer_list<Key> keys) {
  for (Key k : keys) ASSERT_TRUE(pc::keyboard_store(k.scan, k.ascii));
}
inline void type_text(const std::string& text) {
  for (char c : text) {
    pc::KeyStroke k = pc::key_for_char(uint8_t(c));
    ASSERT_TRUE(pc::keyboard_store(k.scan, k.ascii));
  }
}
inline Key enter() { return {pc::scan::kEnter, 13}; }
inline Key escape() { return {pc::scan::kEsc, 27}; }
inline Key backspace() { return {pc::scan::kBackspace, 8}; }
inline Key extended(uint8_t scan) { return {scan, 0}; }

// The machine with the game's files and the graphics mode on (initgr run).
class GraphicsTest : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    copy_game_files();
    if (start_graphics_) initgr();
  }
  void TearDown() override {
    closegr();
    video = VideoState{};
    text_state = TextState{};
    pcx_flags = PcxFlags{};
    picture_folder.pic_dir.clear();
    screen_buffers.popup_screen_held = false;
    MachineTest::TearDown();
  }

  void copy_game_files() {
    game_dirs::copy_placed_files(game_dirs::GameDir::kNdv, drive(), [](const fs::path& file) {
      return *file.begin() == "GFX" || file == "NDV.FNT" || file == "NDV.SPR" || file == "NDV2.SPR" ||
             file == "pcxform.dat";
    });
    picture_folder.pic_dir = "GFX";
  }

  // Video memory as the card holds it (the window's writes included).
  static uint8_t vram(int x, int y) { return pc::vesa_vram()[size_t(y) * 800 + size_t(x)]; }
  static std::vector<uint8_t> frame() {
    const uint8_t* v = pc::vesa_vram();
    return std::vector<uint8_t>(v, v + kScreenBytes);
  }

  bool start_graphics_ = true;
};

}  // namespace ndv::testing
