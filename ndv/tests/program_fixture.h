// ndv run headless from a folder of its own that holds the game's pictures,
// font, sprites and sight lines: the key script, the snapshots and the drive
// are set up for each run, and a snapshot is read back as RGB.
#pragma once
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ndv/interface/notebox.h"
#include "ndv/shell/game_course.h"
#include "platform/tests/run_program.h"
#include "platform/tests/scratch_path.h"
#include "tests/game_dirs.h"

namespace ndv_program {

namespace fs = std::filesystem;
using pc::testing::run_program;
using pc::testing::write_file;

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  uint32_t at(int x, int y) const {
    const uint8_t* p = &rgb[size_t(y * width + x) * 3];
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
};

inline bool read_png(const fs::path& path, Image* image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  png.format = PNG_FORMAT_RGB;
  image->width = int(png.width);
  image->height = int(png.height);
  image->rgb.resize(PNG_IMAGE_SIZE(png));
  return png_image_finish_read(&png, nullptr, image->rgb.data(), 0, nullptr) != 0;
}

// The glyphs the readers below know: printable ASCII and the code page 437
// letters of the game's names, ä, ö, Ä and Ö (132, 148, 142, 153), which are
// read as those bytes.
inline constexpr std::array<int, 4> kNordicGlyphs = {132, 148, 142, 153};
inline bool text_glyph(int c) {
  return (c >= 32 && c < 127) || std::find(kNordicGlyphs.begin(), kNordicGlyphs.end(), c) != kNordicGlyphs.end();
}
inline bool letter_glyph(int c) { return std::isalpha(c) || c >= 128; }

// The lines of text in the rectangle, read against the game's font (the bytes
// of "NDV.FNT"): a row of 8-pixel cells from `left` counts as a line when
// every cell is a glyph drawn in one colour on a ground of another (a blank
// is all one colour) and it holds two letters or more.
inline std::string read_text(const Image& shot, const std::string& font, int left, int top, int right, int bottom) {
  constexpr int kGlyphW = 8, kGlyphH = 10;
  auto cell_matches = [&](int x, int y, int c) {
    int64_t ink = -1, ground = -1;
    for (int row = 0; row < kGlyphH; ++row)
      for (int col = 0; col < kGlyphW; ++col) {
        int64_t& want = font[size_t(c * kGlyphW * kGlyphH + row * kGlyphW + col)] == 1 ? ink : ground;
        const uint32_t pixel = shot.at(x + col, y + row);
        if (want < 0) want = pixel;
        if (want != pixel) return false;
      }
    return ink != ground;
  };
  std::string text;
  for (int y = top; y + kGlyphH <= bottom; ++y) {
    std::string line;
    int letters = 0;
    for (int x = left; x + kGlyphW <= right; x += kGlyphW) {
      int found = -1;
      for (int c = 32; c < 256 && found < 0; ++c)
        if (text_glyph(c) && cell_matches(x, y, c)) found = c;
      if (found < 0) break;
      line += char(found);
      letters += letter_glyph(found) ? 1 : 0;
    }
    line.erase(line.find_last_not_of(' ') + 1);
    if (letters < 2) continue;
    text += line + "\n";
    y += kGlyphH - 1;
  }
  return text;
}

// The notebox's lines in a snapshot, as read_text reads them.
inline std::string notebox_text(const Image& shot, const std::string& font) {
  return read_text(shot, font, ndv::kNoteboxLeft, ndv::kNoteboxTop, ndv::kNoteboxRight, ndv::kNoteboxBottom);
}

// Where a line of outlined text stands in the rectangle (its glyphs' top
// left corner from (left, top) to (right - the line's width, bottom)): the
// first place, row by row, where every glyph of the line is drawn in one ink
// and the pixels beside the ink in one outline of another. The ink is -1 when
// the line is not there.
struct FoundText {
  int x = -1, y = -1;
  int64_t ink = -1;
};
inline FoundText find_outlined_text(const Image& shot, const std::string& font, const std::string& text, int left,
                                    int top, int right, int bottom) {
  constexpr int kGlyphW = 8, kGlyphH = 10;
  const auto on = [&](size_t i, int col, int row) {
    return col >= 0 && col < kGlyphW && row >= 0 && row < kGlyphH &&
           font[size_t(uint8_t(text[i])) * kGlyphW * kGlyphH + size_t(row * kGlyphW + col)] == 1;
  };
  const auto ink_at = [&](int x, int y) -> int64_t {
    int64_t ink = -1, outline = -1;
    for (size_t i = 0; i < text.size(); ++i)
      for (int row = 0; row < kGlyphH; ++row)
        for (int col = 0; col < kGlyphW; ++col) {
          const bool inked = on(i, col, row);
          if (!inked && !on(i, col - 1, row) && !on(i, col + 1, row) && !on(i, col, row - 1) && !on(i, col, row + 1))
            continue;  // neither ink nor outline
          int64_t& want = inked ? ink : outline;
          const uint32_t pixel = shot.at(x + kGlyphW * int(i) + col, y + row);
          if (want < 0) want = pixel;
          if (pixel != want) return -1;
        }
    return ink != outline ? ink : -1;
  };
  const int width = kGlyphW * int(text.size());
  for (int y = std::max(top, 0); y <= bottom && y + kGlyphH <= shot.height; ++y)
    for (int x = std::max(left, 0); x + width <= std::min(right, shot.width); ++x)
      if (const int64_t ink = ink_at(x, y); ink >= 0) return {x, y, ink};
  return {};
}

// The text of a snapshot's box written in letters of one colour with an
// outline (a message under the title's pictures): read as read_text reads
// plain letters, a cell's pixels of the letters' colour making the glyph and
// every other pixel its ground. Each colour of the box is tried as the
// letters'; the longest text read is the answer.
inline std::string read_outlined_text(const Image& shot, const std::string& font, int left, int top, int right,
                                      int bottom) {
  constexpr int kGlyphW = 8, kGlyphH = 10;
  std::set<uint32_t> colours;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) colours.insert(shot.at(x, y));
  std::string best;
  for (const uint32_t ink : colours) {
    std::string text;
    for (int y = top; y + kGlyphH <= bottom; ++y) {
      for (int start = left; start < left + kGlyphW; ++start) {
        std::string line;
        int letters = 0;
        for (int x = start; x + kGlyphW <= right; x += kGlyphW) {
          int found = -1;
          for (int c = 32; c < 127 && found < 0; ++c) {
            bool same = true;
            for (int row = 0; row < kGlyphH && same; ++row)
              for (int col = 0; col < kGlyphW && same; ++col)
                same = (font[size_t(c * kGlyphW * kGlyphH + row * kGlyphW + col)] == 1) == (shot.at(x + col, y + row) == ink);
            if (same) found = c;
          }
          if (found < 0) break;
          line += char(found);
          letters += std::isalpha(found) ? 1 : 0;
        }
        line.erase(line.find_last_not_of(' ') + 1);
        line.erase(0, line.find_first_not_of(' '));
        if (letters >= 2 && line.size() > text.size()) text = line;
      }
    }
    if (text.size() > best.size()) best = text;
  }
  return best;
}

// The title's keys, the one saved character loaded and played, his story's key.
inline constexpr const char* kLoadAndPlay = "x{wait 40000}x{wait 2000}{Enter}{Enter}{Up}{Enter}{wait 3000}x{wait 3000}";
// Quit the game with saving, then the title's Quit.
inline constexpr const char* kSaveAndQuit = "Qy y {wait 20000}x{wait 2000}{Down}{Down}{Down}{Enter}{wait 3000}xx";
// Quit the game with saving, then the title's keys once more (no logo now):
// the saved character loaded again in the same run, his story's key.
inline constexpr const char* kSaveToTheTitleAndLoadAgain =
    "Qy y {wait 20000}x{wait 2000}{Enter}{Enter}{Up}{Enter}{wait 3000}x{wait 3000}";
// The title's keys, then the character made from the menu: a name, his people,
// a portrait, summer, the rolls taken, the ritual, five points; a random world
// entered, the first start scenario, the creatures made, the free game; then
// quit.
inline constexpr const char* kCreateAndQuit =
    "x{wait 40000}x{wait 2000}{Up}{Enter}{wait 3000}x"
    "{Enter}Aino{Enter}0{Right}{Enter}2nY{Enter}{Esc}{Enter}bcdef{Enter}{Enter}{wait 3000}"
    "r{wait 5000}y{wait 2000}0{Enter}{wait 2000}y{wait 3000}x{wait 2000}0{wait 2000}x{wait 2000}"
    "{Down}{Down}{Down}{Down}{Enter}{wait 3000}xx";

// The title's keys, the one saved character loaded and played for the first
// time: the welcome of a new character, the game-info browser it opens, his
// story's key.
inline constexpr const char* kFirstLoadAndPlay =
    "x{wait 40000}x{wait 2000}{Enter}{Enter}{Up}{Enter}{wait 3000}x{wait 2000}{Esc}{wait 2000}x{wait 3000}";

// What the game wrote in a run of the program from the title (the character
// made, or made and played once): the folders and files the run made or
// changed, kept in a folder of their own for the rest of the test program's
// run and removed at its end.
struct CachedRun {
  fs::path folder;
  std::vector<fs::path> folders, files;  // relative to `folder`
  bool tried = false, made = false;
  ~CachedRun() {
    if (!folder.empty()) fs::remove_all(folder);
  }
};
inline std::map<std::string, CachedRun>& cached_runs() {
  static std::map<std::string, CachedRun> runs;
  return runs;
}
inline CachedRun& cached_run(const std::string& name) { return cached_runs()[name]; }

class NdvProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = pc::testing::scratch_name("ndv-program");
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "snaps");
    // The game's own data files: pictures, font and sprites.
    game_dirs::copy_placed_files(game_dirs::GameDir::kNdv, folder_, [](const fs::path& file) {
      return *file.begin() == "GFX" || file == "NDV.FNT" || file == "NDV.SPR" || file == "NDV2.SPR" ||
             file == "linedist.arr";
    });
  }
  void TearDown() override { fs::remove_all(folder_); }

  pc::testing::ProgramRun run(const std::string& keys, std::map<std::string, std::string> env = {},
                              std::vector<std::string> args = {"NOSOUND"}) {
    write_file(folder_ / "keys.txt", keys);
    env["NDV_FRONTEND"] = "headless";
    env["NDV_KEYS"] = (folder_ / "keys.txt").string();
    env["NDV_SNAPS"] = (folder_ / "snaps").string();
    env["NDV_DRIVE_C"] = folder_.string();
    // The game seeds its draws from the clock: a set moment makes every run repeat.
    env.try_emplace("NDV_CLOCK", "2026-01-10T11:05:12");
    return run_program(fs::path(NDV_GAME_DIR) / "ndv", folder_, env, args);
  }
  std::string text_of(const fs::path& file) { return pc::testing::read_file(folder_ / file); }
  // The course file the game wrote in a character's folder, as the game reads
  // it: 16 bytes when no task is held, 20 with the held task.
  static ndv::TaskState task_state_of(const std::string& file) {
    std::array<uint8_t, ndv::kTaskStateBytes> bytes{};
    std::copy_n(file.begin(), std::min(file.size(), bytes.size()), bytes.begin());
    return ndv::read_task_state(bytes);
  }
  // The course file of the one character folder the run left; empty when none.
  std::string course_file() {
    for (const auto& dir : fs::directory_iterator(folder_))
      if (dir.is_directory() && fs::exists(dir.path() / "TASKDATA")) return pc::testing::read_file(dir.path() / "TASKDATA");
    return {};
  }
  // The game's data files and the character the game made at the title, as
  // that run left them, in this test's folder: his record still waits for
  // his first load, with its welcome. The first test of the program run that
  // asks has the game make him here; every later one gets a copy of what that
  // run wrote. False (with the run's output) when the game made none.
  [[nodiscard]] bool start_from_made_save() {
    copy_game_data();
    return start_from_cached_run("made", [&] {
      auto made = run(kCreateAndQuit);
      EXPECT_EQ(made.exit_code, 0) << made.output;
      return made.exit_code == 0 && fs::exists(folder_ / "AINO" / "AINO.NVS");
    });
  }
  // The character the game made at the title, then loaded from the title for
  // the first time, past his welcome and his story, and saved at once from
  // the game screen: as a player leaves him after a first look, with his
  // start scenario set up and his first area's files written. Cached as the
  // made save is. False when the game made or saved none.
  [[nodiscard]] bool start_from_played_save() {
    copy_game_data();
    return start_from_cached_run("played", [&] {
      if (!start_from_made_save()) return false;
      auto played = run(std::string(kFirstLoadAndPlay) + kSaveAndQuit);
      EXPECT_EQ(played.exit_code, 0) << played.output;
      return played.exit_code == 0 && fs::exists(folder_ / "AINO" / "AINO.NVS");
    });
  }
  // The files of the cached run of the name in this test's folder: the
  // first time, those `make` leaves made or changed (`make` runs the game
  // here and says whether it did what it should); later, a copy of them.
  template <typename Make>
  [[nodiscard]] bool start_from_cached_run(const std::string& name, Make make) {
    CachedRun& cached = cached_run(name);
    if (!cached.made) {
      EXPECT_FALSE(cached.tried) << "the " << name << " run failed earlier in this program run";
      if (cached.tried) return false;
      cached.tried = true;
      std::map<fs::path, std::pair<uintmax_t, fs::file_time_type>> before;
      for (const auto& entry : fs::recursive_directory_iterator(folder_))
        before[entry.path()] = {entry.is_regular_file() ? entry.file_size() : 0, entry.last_write_time()};
      if (!make()) return false;
      cached.folder = fs::temp_directory_path() / ("ndv-" + name + "-save-" + std::to_string(::getpid()));
      fs::remove_all(cached.folder);
      for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
        const fs::path relative = fs::relative(entry.path(), folder_);
        if (relative == "keys.txt" || *relative.begin() == "snaps") continue;
        if (entry.is_directory()) {
          if (!before.contains(entry.path())) cached.folders.push_back(relative);
          continue;
        }
        const auto was = before.find(entry.path());
        if (was != before.end() && was->second == std::make_pair(entry.file_size(), entry.last_write_time())) continue;
        fs::create_directories((cached.folder / relative).parent_path());
        fs::copy_file(entry.path(), cached.folder / relative);
        cached.files.push_back(relative);
      }
      cached.made = true;
      return true;
    }
    for (const fs::path& relative : cached.folders) fs::create_directories(folder_ / relative);
    for (const fs::path& relative : cached.files) {
      fs::create_directories((folder_ / relative).parent_path());
      fs::copy_file(cached.folder / relative, folder_ / relative, fs::copy_options::overwrite_existing);
    }
    return true;
  }
  // Every file the build places in the game folder itself but the game and
  // the sound banks, beside the pictures; a file already there stays.
  void copy_game_data() {
    game_dirs::copy_placed_files(game_dirs::GameDir::kNdv, folder_, [&](const fs::path& file) {
      return !file.has_parent_path() && file != "ndv" && file.extension() != ".SND" && !fs::exists(folder_ / file);
    });
  }
  // A snapshot of the run, read back; a failure when the run wrote none.
  Image snap(const std::string& name) {
    Image image;
    EXPECT_TRUE(read_png(folder_ / "snaps" / (name + ".png"), &image)) << name;
    return image;
  }
  // How many colours the rectangle of a snapshot holds: 1 when it is one plain
  // fill, with no text or line in it.
  static int colours_in(const Image& shot, int x1, int y1, int x2, int y2) {
    std::vector<uint32_t> seen;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (std::find(seen.begin(), seen.end(), shot.at(x, y)) == seen.end()) seen.push_back(shot.at(x, y));
    return int(seen.size());
  }
  // The pixels that differ between two snapshots in the rectangle.
  static int differing_pixels(const Image& a, const Image& b, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += a.at(x, y) != b.at(x, y);
    return n;
  }

  // The pixels of the notebox that differ between two snapshots.
  static int differing_notebox_pixels(const Image& a, const Image& b) {
    return differing_pixels(a, b, ndv::kNoteboxLeft, ndv::kNoteboxTop, ndv::kNoteboxRight, ndv::kNoteboxBottom);
  }

  fs::path folder_;
};

}  // namespace ndv_program
