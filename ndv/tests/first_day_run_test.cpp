// A player's first hour, from the title through the program's own wiring: a
// character made with each start scenario (0-11) reaches his first turn, plays
// a few commands, stands by for some hours and is saved; in
// the free game F5 shows the task screen; a death, of thirst or of a fall
// while climbing, goes back to the title. No field is forced and no file the
// game writes itself is laid down beforehand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/interface/font_text.h"
#include "ndv/shell/course_tasks.h"
#include "ndv/shell/game_course.h"
#include "ndv/tests/program_fixture.h"

namespace {

namespace fs = std::filesystem;
using ndv_program::Image;
using ndv_program::NdvProgramTest;
using ndv_program::read_png;

// The creation as a player types it, with the scenario and the course chosen
// (course 0 is the free game, 1 the roaming course), to the game screen.
std::string creation(int scenario, int course) {
  return "x{wait 40000}x{wait 2000}{Up}{Enter}{wait 3000}x{Enter}Olavi{Enter}0{Right}{Enter}2nY{Enter}{Esc}"
         "{Enter}bcdef{Enter}{wait 3000}r{wait 5000}y{wait 2000}" +
         std::to_string(scenario) + "{Enter}{wait 2000}y{wait 3000}x{wait 2000}" + std::to_string(course) +
         "{wait 2000}x{wait 2000}{Enter}{wait 3000}x{wait 2000}{Esc}{wait 2000}x{wait 3000}{snap game}";
}

// On the game screen the notes paged on, two rests, a stand-by; then, when
// `leave`, Quit with saving and back at the title.
std::string first_day(int scenario, int course, bool leave = true) {
  return creation(scenario, course) +
         "{wait 2000} {wait 1000}{Esc}{wait 1000} {wait 1000}{Esc}{wait 1000}{snap first}"
         ".{wait 1000}.{wait 1000}-{wait 3000} {wait 1000}{Esc}{wait 1000}{snap standby}" +
         std::string(leave ? "Qy y {wait 20000}x{wait 2000}{snap title}" : "");
}

class FirstDay : public NdvProgramTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void SetUp() override {
    NdvProgramTest::SetUp();
    copy_game_data();
  }
  static int distinct_colours(const Image& image) {
    std::vector<uint32_t> seen;
    for (int y = 0; y < image.height; y += 7)
      for (int x = 0; x < image.width; x += 7)
        if (std::find(seen.begin(), seen.end(), image.at(x, y)) == seen.end()) seen.push_back(image.at(x, y));
    return int(seen.size());
  }
  // The letters typed on the last line of the notebox, `column` cells in and
  // `letters` long, are drawn and stand out in brightness from the notebox.
  static void expect_typed_letters_stand_out(const Image& shot, int column, int letters) {
    const auto brightness = [](uint32_t c) { return (299 * int(c >> 16) + 587 * int(c >> 8 & 0xFF) + 114 * int(c & 0xFF)) / 1000; };
    const int x0 = ndv::kNoteboxLeft + 8 * column, y0 = 529;
    const uint32_t ground = shot.at(x0 + (letters + 2) * 8, y0);  // past the letters and the cursor
    int ink = 0, faintest = 255;
    for (int y = y0; y < y0 + 10; ++y)
      for (int x = x0; x < x0 + letters * 8; ++x) {
        const uint32_t c = shot.at(x, y);
        if (c == ground) continue;
        ++ink;
        faintest = std::min(faintest, std::abs(brightness(c) - brightness(ground)));
      }
    EXPECT_GT(ink, 5 * letters) << "the typed letters are drawn";
    EXPECT_GE(faintest, 100) << "the letters' brightness against the notebox's";
  }
  // The pixels that differ between two snapshots in the rectangle, but for
  // the water's waves: the view draws each water cell in one of its two frames
  // at every redraw, so a pixel of the water's blues in both may differ.
  static int differing_pixels_but_waves(const Image& a, const Image& b, int x1, int y1, int x2, int y2) {
    const auto blue = [](uint32_t c) {
      const int r = int(c >> 16), g = int(c >> 8 & 0xFF), bl = int(c & 0xFF);
      return bl >= r + 40 && bl >= g + 40;
    };
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += a.at(x, y) != b.at(x, y) && !(blue(a.at(x, y)) && blue(b.at(x, y)));
    return n;
  }
  // The game screen but the view's waves, the command line and the notes.
  static int differing_game_screen(const Image& a, const Image& b) {
    return differing_pixels_but_waves(a, b, 14, 24, 465, 485) + differing_pixels(a, b, 0, 0, 799, 23) +
           differing_pixels(a, b, 0, 24, 13, 599) + differing_pixels(a, b, 466, 24, 799, 399) +
           differing_pixels(a, b, 14, 486, 495, 599);
  }
  // The saved character of the run: the one folder holding a ".NVS".
  ndv::Player saved_player() {
    for (const auto& dir : fs::directory_iterator(folder_)) {
      if (!dir.is_directory()) continue;
      for (const auto& file : fs::directory_iterator(dir.path()))
        if (file.path().extension() == ".NVS") {
          const std::string bytes = pc::testing::read_file(file.path());
          EXPECT_EQ(bytes.size(), ndv::kPlayerBytes);
          std::vector<uint8_t> image(bytes.begin(), bytes.end());
          image.resize(ndv::kPlayerBytes);
          return ndv::read_player(std::span<const uint8_t, ndv::kPlayerBytes>(image.data(), ndv::kPlayerBytes));
        }
    }
    ADD_FAILURE() << "no character was saved";
    return ndv::Player{};
  }
};

TEST_P(FirstDay, TheCharacterPlaysHisFirstHoursAndIsSaved) {
  const auto [scenario, course] = GetParam();
  const auto result = run(first_day(scenario, course));
  EXPECT_EQ(result.exit_code, 3) << result.output;
  const ndv::Player p = saved_player();
  EXPECT_EQ(p.pending_scenario, 0) << "the start scenario was set up and the game saved";
  EXPECT_TRUE(p.hour != 8 || p.day != 1 || p.minute != 0) << "the stand-by let time pass";
  for (const char* name : {"first", "standby", "title"})
    EXPECT_GT(distinct_colours(snap(name)), 12) << name << " is drawn, not black";
  if (scenario == 5) {
    // The torches he is given are told in the plural.
    const std::string notes = ndv_program::notebox_text(snap("first"), text_of("NDV.FNT"));
    EXPECT_NE(notes.find("You have 3 Torches."), std::string::npos) << notes;
  }
}

// The courses from the title: on the roaming course the course's first
// screen comes up by itself after the first commands, with the first task,
// and F5 shows the task screen again; in the free game F5 offers the courses
// (0 keeps the free game). Each screen gives the game screen back, and the
// saved task is the course's first.
class Course : public FirstDay {
 protected:
  // A new character on `course` lived to its end by the developer's "+" keys
  // of "DEVKEYS.TXT" (to the last task, marked done); F5 then brings the
  // completion.
  std::string to_the_completion(int course) {
    pc::testing::write_file(folder_ / "DEVKEYS.TXT", "zz\n");
    return creation(0, course) + ".{wait 1000}.{wait 1000}{Esc}{wait 1000}+zz5+zza" +
           ".{wait 500}.{wait 500}.{wait 500}{snap last_task}{Esc}{wait 500} {wait 500}{F5}{wait 2000}";
  }
  // The reward of task n of the roaming course.
  int32_t reward(int n) {
    const std::string course = text_of("WILD.TAS");
    EXPECT_GE(course.size(), size_t(ndv::kTaskRecords) * ndv::kTaskDescBytes);
    if (course.size() < size_t(ndv::kTaskRecords) * ndv::kTaskDescBytes) return 0;
    return ndv::read_task_desc_record(std::span<const uint8_t, ndv::kTaskDescBytes>(
                                          reinterpret_cast<const uint8_t*>(course.data()) + n * ndv::kTaskDescBytes,
                                          ndv::kTaskDescBytes))
        .reward;
  }
  static bool needs_a_place(int32_t code) {
    return code == 1001 || code == 1010 || code == 1025 || code == 1026 || code == 1027 || code == 1030;
  }
  // On the roaming course, zoomed in on his start (the trapper's scenario),
  // the tasks marked done by the developer's "+" keys and passed one by one
  // up to task 23, done: task 21's dwelling waits for an unfamiliar forest,
  // and task 23 has a reward of its own. The start's notes paged on and the
  // course's first screen; then each task done: after two commands its screen
  // and the note's more-prompt; a reward that needs no place comes with the
  // next command, with two more-prompts.
  std::string to_task_23_done_behind_a_waiting_reward() {
    pc::testing::write_file(folder_ / "DEVKEYS.TXT", "zz\n");
    EXPECT_TRUE(needs_a_place(reward(21)) && reward(22) == 0 && needs_a_place(reward(23)));
    std::string keys = creation(8, 1) + "{wait 2000} {wait 1000}{Esc}{wait 1000} {wait 1000}{Esc}{wait 1000}"
                                        ".{wait 500}.{wait 500}{Esc}{wait 500}";
    for (int n = 1; n <= 22; ++n) {
      keys += "+zza{wait 200}.{wait 200}.{wait 200}{Esc}{wait 200} {wait 200}";
      if (reward(n) != 0 && !needs_a_place(reward(n))) keys += ".{wait 200} {wait 200} {wait 200}";
    }
    return keys + "+zza{wait 200}";
  }
};

TEST_P(Course, ShowsItsFirstTaskAndFFiveShowsItAgain) {
  {
    const int course = GetParam().second;
    // The first command goes by; before the second is read the course's first
    // screen comes, which takes only Space or Escape.
    const std::string first_screen =
        course == 1 ? ".{wait 1000}.{wait 1000}{snap task_first}{Esc}{wait 1000}" : ".{wait 1000}.{wait 1000}";
    const std::string leave_f5 = course == 1 ? "{Esc}" : "0";
    const auto result = run(creation(0, course) + first_screen + "{snap before_f5}{F5}{wait 2000}{snap f5}" +
                            leave_f5 + "{wait 1000}{snap after_f5}Qy y {wait 20000}x{wait 2000}");
    EXPECT_EQ(result.exit_code, 3) << result.output;
    const Image before = snap("before_f5"), task = snap("f5"), after = snap("after_f5");
    if (course == 1) {
      const Image first = snap("task_first");
      EXPECT_GT(distinct_colours(first), 12);
      EXPECT_GT(differing_pixels(before, first, 0, 0, 799, 599), 100000) << "the course's first screen";
      // The advice under the picture is read whole inside its box, its last line above the button.
      const std::string advice = ndv_program::read_text(task, text_of("NDV.FNT"), 15, 452, 477, 567);
      EXPECT_NE(advice.find("There are several ways to accomplish each task."), std::string::npos) << advice;
      EXPECT_NE(advice.find("regularly. But as you advance - you will be rewarded..."), std::string::npos) << advice;
    }
    EXPECT_GT(distinct_colours(task), 12);
    EXPECT_GT(differing_pixels(before, task, 0, 0, 799, 599), 100000) << "F5's screen";
    EXPECT_EQ(differing_pixels(before, after, 14, 24, 465, 485), 0) << "the game screen back";
    EXPECT_GT(distinct_colours(after), 12);
    // The saved task: the first of the roaming course, running; or the free game.
    const std::string task_data = course_file();
    ASSERT_EQ(task_data.size(), ndv::kTaskStateBytesNoneHeld);
    const ndv::TaskState saved_task = task_state_of(task_data);
    if (course == 1) {
      // The goal of the roaming course's first task, record 1 of its file.
      const std::string wild = text_of("WILD.TAS");
      ASSERT_GE(wild.size(), 2u * ndv::kTaskDescBytes);
      const ndv::TaskDesc first_task = ndv::read_task_desc_record(std::span<const uint8_t, ndv::kTaskDescBytes>(
          reinterpret_cast<const uint8_t*>(wild.data()) + ndv::kTaskDescBytes, ndv::kTaskDescBytes));
      EXPECT_EQ(saved_task.goal, first_task.goal);
      EXPECT_EQ(saved_task.task, 1);
      EXPECT_EQ(saved_task.accomplished, 0);
      EXPECT_EQ(saved_task.feature, 0);
    } else {
      EXPECT_EQ(saved_task.goal, ndv::kFreeGame);
      EXPECT_EQ(saved_task.task, ndv::kFreeGame);
      EXPECT_EQ(saved_task.feature, 0);
    }
  }
}

// Every command key that opens a screen, a menu or a prompt, from the game
// screen of a character made at the title and loaded, each left with Escape or
// its own way out: the game screen comes back as the load showed it, not black.
// Only the command line (the command's name) and the notes may differ.
TEST_F(FirstDay, EveryScreenGivesTheGameScreenBack) {
  ASSERT_TRUE(start_from_played_save());
  struct Opened {
    const char* label;
    const char* keys;
    const char* leave;
    bool time_passes = false;
  };
  const Opened screens[] = {
      {"profile", "p", "{Esc}"},         {"profile_space", " ", "{Esc}"},   {"extended", "#", "{Esc}"},
      {"pick_from", ";", "{Esc}"},       {"help", "?", "{Esc}"},            {"help_pages", "?1", "2{Esc}"},
      {"armour", "A", "{Esc}"},          {"discard", "D", "{Space}"},         {"eat", "E", "{Esc}"},
      {"log", "L", "{Esc}"},             {"make", "M", "{Esc}"},            {"skills", "S", "{Esc}"},
      {"take_off", "T", "{Esc}"},        {"wear", "W", "{Esc}"},            {"apply", "a", "{Esc}"},
      {"drop", "d", "{Esc}"},            {"inventory", "i", "{Esc}"},       {"drink", "q", "n{wait 2000}{Esc}"},
      {"read", "r", "{Esc}"},            {"wield", "w", "{Esc}"},           {"look", "x", "{Esc}"},
      {"browser", "{F1}", "{Esc}"},      {"examine", "{F3}", "{Esc}"},      {"examine_slash", "/", "{Esc}"},
      {"rituals", "{F4}", "{Esc}"},      {"courses", "{F5}", "0"},          {"known_areas", "{F6}", "{Esc}"},
      // The physician's wound list opened from the profile's skills, and the
      // game-info browser opened from that list and left again.
      {"physician_info", "p{Enter}{wait 1000}{Down}{Enter}{wait 1000}{F1}{wait 2000}{Esc}", "{Esc}", true},
      {"quit", "Q", "n"},                {"stand_by", "-", "{Esc}", true},
  };
  std::string keys = ndv_program::kLoadAndPlay;
  for (const Opened& o : screens)
    keys += std::string("{snap ") + o.label + "_before}" + o.keys + "{wait 2000}{snap " + o.label + "_open}" +
            o.leave + "{wait 2000}";
  keys += "{snap tour_end}";
  const auto result = run(keys);
  EXPECT_EQ(result.exit_code, 3) << result.output;
  for (const Opened& o : screens) {
    const Image before = snap(std::string(o.label) + "_before");
    const Image open = snap(std::string(o.label) + "_open");
    const std::string after_name = o.label == screens[std::size(screens) - 1].label
                                       ? std::string("tour_end")
                                       : std::string((&o)[1].label) + "_before";
    const Image after = snap(after_name);
    if (before.rgb.empty() || open.rgb.empty() || after.rgb.empty()) continue;
    EXPECT_GT(distinct_colours(after), 12) << o.label << ": the game screen is drawn, not black";
    EXPECT_GT(differing_pixels(before, open, 0, 0, 799, 599), 0) << o.label << " opened something";
    // The map view, the status panel and the map's information; after a
    // stand-by the sky, the gauges and the clock have moved on, and only the
    // view and the place of its window, its title field's rows included, are
    // the same.
    EXPECT_EQ(differing_pixels_but_waves(before, after, 14, 24, 465, 485), 0) << o.label;
    EXPECT_EQ(differing_pixels(before, after, 505, 297, 790, 380), 0) << o.label;
    if (o.time_passes) continue;
    EXPECT_EQ(differing_game_screen(before, after), 0) << o.label;
  }
}

// The game-info browser opened with F1 on the game screen, and pages typed in
// as free topics: the fence's stakes come from a slender trunk, as the need
// list asks; woodcarving decorates a wooden thing; birch-bark shoes are not
// made.
TEST_F(FirstDay, TheGameInfoPagesSayWhatTheGameDoes) {
  ASSERT_TRUE(start_from_played_save());
  const auto result = run(std::string(ndv_program::kLoadAndPlay) +
                          "{F1}{wait 3000} {wait 1000}FENCE{Enter}{wait 1000}{snap fence}"
                          " {wait 1000}WOODCARVING{Enter}{wait 1000}{snap woodcarving}"
                          " {wait 1000}SHOES{Enter}{wait 1000}{snap shoes}{Esc}{wait 2000}");
  EXPECT_EQ(result.exit_code, 3) << result.output;
  const struct {
    const char* snap;
    const char* says;
  } pages[] = {
      {"fence", "command from a slender tree trunk, one stake"},
      {"woodcarving", "much; badly done, half as much, or it is ruined. A thing is carved once."},
      {"shoes", "found or traded, not made."},
  };
  for (const auto& p : pages) {
    const Image page = snap(p.snap);
    ASSERT_FALSE(page.rgb.empty()) << p.snap;
    const std::string text = ndv_program::read_text(page, text_of("NDV.FNT"), 20, 48, 628, 496);
    EXPECT_NE(text.find(p.says), std::string::npos) << p.snap << ":\n" << text;
  }
}

// From the profile of a character made at the title and loaded, one of its
// sub-screens opened and left, then another (every pair of the six, the same
// one twice too), then the profile left: the game screen comes back as the
// load showed it, not the profile or the map of known areas.
TEST_F(FirstDay, EveryWayThroughTheProfilesScreensGivesTheGameScreenBack) {
  ASSERT_TRUE(start_from_played_save());
  // The profile's menu starts on its first entry each time it is shown.
  const auto open = [](int entry) {
    std::string keys;
    for (int n = 0; n < entry; ++n) keys += "{Right}";
    return keys + "{Enter}{wait 2000}{Esc}{wait 2000}";
  };
  std::string keys = std::string(ndv_program::kLoadAndPlay) + "{snap loaded}";
  for (int first = 0; first < 6; ++first)
    for (int second = 0; second < 6; ++second)
      keys += "p{wait 1000}" + open(first) + open(second) + "{Esc}{wait 1000}{snap way_" + std::to_string(first) +
              std::to_string(second) + "}";
  const auto result = run(keys + "{F6}{wait 2000}{Esc}{wait 2000}{snap known_areas}");
  EXPECT_EQ(result.exit_code, 3) << result.output;
  const Image loaded = snap("loaded");
  ASSERT_FALSE(loaded.rgb.empty());
  const char* kEntries[] = {"skills", "wounds", "armour", "log", "religious", "map"};
  for (int first = 0; first < 6; ++first)
    for (int second = 0; second < 6; ++second) {
      const Image after = snap("way_" + std::to_string(first) + std::to_string(second));
      if (after.rgb.empty()) continue;
      EXPECT_EQ(differing_game_screen(loaded, after), 0) << kEntries[first] << ", then " << kEntries[second];
    }
  const Image known_areas = snap("known_areas");
  if (!known_areas.rgb.empty()) {
    EXPECT_EQ(differing_game_screen(loaded, known_areas), 0) << "F6 after them";
  }
}

// A ritual tried from the profile's religious screen and refused: once Escape
// gives the game screen back, the refusal stands in the notebox, as it does
// when the rituals are opened with F4.
TEST_F(FirstDay, ANoteToldUnderTheProfileIsShownWhenTheGameScreenComesBack) {
  ASSERT_TRUE(start_from_played_save());
  const auto result = run(std::string(ndv_program::kLoadAndPlay) + "{snap loaded}" +
                          "p{wait 1000}{Right}{Right}{Right}{Right}{Enter}{wait 2000}{snap religious}{Enter}{wait 2000}"
                          "{snap tried}{Esc}{wait 1000}{snap profile_again}{Esc}{wait 1000}{snap back}"
                          "{F4}{wait 2000}{Enter}{wait 2000}{snap f4}");
  EXPECT_EQ(result.exit_code, 3) << result.output;
  const std::string font = text_of("NDV.FNT");
  const std::string told_f4 = ndv_program::notebox_text(snap("f4"), font);
  const std::string told_back = ndv_program::notebox_text(snap("back"), font);
  const std::string refusal = "performed early in the morning.";  // the note's second line
  EXPECT_NE(told_f4.find(refusal), std::string::npos) << told_f4;
  EXPECT_NE(told_back.find(refusal), std::string::npos) << told_back;
}

// The skills chooser, opened with S and from the profile, its cursor moved
// down three rows: the cursor's frame shows round the fourth skill, black on
// the list's ground, and nothing is left round the three above.
TEST_F(FirstDay, TheSkillsChoosersCursorShowsAndLeavesNoFrame) {
  ASSERT_TRUE(start_from_played_save());
  const struct {
    const char* label;
    const char* keys;
  } ways[] = {{"from_s", "S"}, {"from_profile", "p{wait 1000}{Enter}"}};
  std::string keys = ndv_program::kLoadAndPlay;
  for (const auto& way : ways)
    keys += std::string(way.keys) + "{wait 2000}{Down}{Down}{Down}{wait 500}{snap " + way.label + "}{Esc}{wait 1000}" +
            (way.keys[0] == 'p' ? "{Esc}{wait 1000}" : "");
  const auto result = run(keys);
  EXPECT_EQ(result.exit_code, 3) << result.output;
  // The frame round a row of the first column: its outline's pixels.
  const auto frame_pixels = [](const Image& shot, int row) {
    const int x = 40, y = ndv::snap_to_line(60 + 12 * row);
    std::vector<uint32_t> pixels;
    for (int px = x - 2; px <= x + 110; ++px)
      for (int py : {y - 3, y - 2, y + 9, y + 10}) pixels.push_back(shot.at(px, py));
    for (int py = y - 3; py <= y + 10; ++py)
      for (int px : {x - 2, x + 110}) pixels.push_back(shot.at(px, py));
    return pixels;
  };
  for (const auto& way : ways) {
    const Image shot = snap(way.label);
    if (shot.rgb.empty()) continue;
    const uint32_t ground = shot.at(258, 150), black = 0;
    ASSERT_NE(ground, black) << way.label;
    // The frames of neighbouring rows share their edges: the third row's
    // lower edge is the cursor's upper one.
    for (int row = 0; row < 2; ++row)
      for (uint32_t pixel : frame_pixels(shot, row)) ASSERT_EQ(pixel, ground) << way.label << ": row " << row;
    for (uint32_t pixel : frame_pixels(shot, 3)) ASSERT_EQ(pixel, black) << way.label << ": the cursor's row";
  }
}

// The help section opens its pages on 1 and 2 only: PgUp and PgDn, whose
// scan codes read as those digits, leave its first screen as it is.
TEST_F(FirstDay, TheHelpPagesOpenOnlyOnTheirKeys) {
  ASSERT_TRUE(start_from_played_save());
  const auto result = run(std::string(ndv_program::kLoadAndPlay) +
                          "?{wait 2000}{snap help}{PgUp}{wait 1000}{snap pgup}{PgDn}{wait 1000}{snap pgdn}"
                          "1{wait 1000}{snap first}2{wait 1000}{snap second}{Esc}{wait 2000}");
  EXPECT_EQ(result.exit_code, 3) << result.output;
  const Image help = snap("help"), first = snap("first"), second = snap("second");
  ASSERT_FALSE(help.rgb.empty() || first.rgb.empty() || second.rgb.empty());
  for (const char* key : {"pgup", "pgdn"}) {
    const Image after = snap(key);
    ASSERT_FALSE(after.rgb.empty()) << key;
    EXPECT_EQ(differing_pixels(help, after, 0, 0, 799, 599), 0) << key;
  }
  EXPECT_GT(differing_pixels(help, first, 0, 0, 799, 599), 100000) << "1 opens the first page";
  EXPECT_GT(differing_pixels(first, second, 0, 0, 799, 599), 100000) << "2 opens the second";
}

// A character of this moment's world zoomed in on his bog, walked to the pond
// east of him, fills his empty skin there with water: the status panel
// carries the water's weight as soon as the note says "Ok.", not a turn later.
// Then he drinks from the skin (not from the pond): the pound he drank is off
// his load as soon as the pack closes.
TEST_F(FirstDay, AFilledSkinAndADrinkFromItAreCarriedOnThePanelAtOnce) {
  const std::string pond = "{Enter}{wait 5000} {wait 2000}{Right}{wait 500}{Up}{wait 500}{Up}{wait 500}{Right}{wait 500}"
                           "{Up}{wait 500}{Up}{wait 500}{Up}{wait 500}{Up}{wait 500}";
  const auto result = run(creation(0, 0) + pond + "{snap by_the_pond}#{wait 1000}F{wait 1000}l{wait 1000}y{wait 2000}{snap filled}" +
                              "q{wait 1000}n{wait 1000}l{wait 2000}{snap drinking}{Esc}{wait 1000}{snap drunk}",
                          {{"NDV_CLOCK", "2026-01-10T11:40:50"}});
  EXPECT_EQ(result.exit_code, 3) << result.output;
  const Image before = snap("by_the_pond"), filled = snap("filled"), drunk = snap("drunk");
  const std::string font = text_of("NDV.FNT");
  const std::string notes = ndv_program::notebox_text(filled, font);
  EXPECT_NE(notes.find("Fill with water (Y/N)? Y"), std::string::npos) << notes;
  EXPECT_GT(differing_pixels(before, filled, 510, 44, 565, 58), 0) << "the carried weight";
  const std::string drink = ndv_program::notebox_text(drunk, font);
  EXPECT_NE(drink.find("Drink the water (y/n)? N"), std::string::npos) << drink;
  EXPECT_NE(drink.find("Your thirst is gone."), std::string::npos) << drink;
  EXPECT_GT(differing_pixels(filled, drunk, 510, 44, 565, 58), 0) << "the carried weight";
}

// A character of the trapper's scenario stands by, twice, until he dies of
// thirst in the turn in which an event comes up: the death screen, the
// ancestors, and the title again, not the text screen of a save into the
// folder the death took away.
TEST_F(FirstDay, ADeathOfThirstWithAnEventWaitingGoesBackToTheTitle) {
  const std::string stand_by = "-{wait 40000}";
  // At this moment of the clock, which the game seeds its draws from, an
  // event comes up in the turn he dies in.
  const auto result = run(creation(8, 0) + "{wait 2000} {wait 1000}{Esc}{wait 1000} {wait 1000}{Esc}{wait 1000}" +
                              stand_by + " {wait 500}{Esc}{wait 500} {wait 500}{Esc}{wait 500} {wait 500}{Esc}{wait 500}" +
                              stand_by + "{snap died} {wait 2000}{snap death} {wait 3000}{snap ancestors} {wait 20000}{snap title}",
                          {{"NDV_CLOCK", "2026-01-10T11:05:04"}});
  EXPECT_EQ(result.exit_code, 3) << "the program waits at the title: " << result.output;
  const std::string font = text_of("NDV.FNT");
  EXPECT_NE(ndv_program::notebox_text(snap("died"), font).find("You have died..."), std::string::npos);
  EXPECT_FALSE(fs::exists(folder_ / "snaps" / "title.txt")) << text_of(fs::path("snaps") / "title.txt");
  const Image death = snap("death"), ancestors = snap("ancestors"), title = snap("title");
  ASSERT_FALSE(death.rgb.empty() || ancestors.rgb.empty() || title.rgb.empty());
  EXPECT_GT(distinct_colours(death), 12);
  EXPECT_GT(differing_pixels(death, ancestors, 0, 0, 799, 499), 100000) << "the ancestors' list";
  EXPECT_GT(distinct_colours(title), 12);
  EXPECT_GT(differing_pixels(ancestors, title, 0, 0, 799, 599), 100000) << "the title";
  for (const auto& dir : fs::directory_iterator(folder_)) {
    if (!dir.is_directory()) continue;
    for (const auto& file : fs::directory_iterator(dir.path()))
      EXPECT_NE(file.path().extension(), ".NVS") << "his folder went with him: " << file.path();
  }
}

// A character of the cave in the fells climbs the mountain beside him
// (Alt-M, north-west): his grip slips low and he climbs on, then slips at 46
// metres and the fall kills him. The death screen, the ancestors, and then
// the title, whose menu takes the plain keys of its Quit: no question of
// climbing on is left waiting on a black screen.
TEST_F(FirstDay, AFatalFallWhileClimbingGoesBackToTheTitle) {
  const std::string climb = "{Alt-M}{wait 1000}{Home}{wait 5000} {wait 2000}y{wait 3000} {wait 2000}y{wait 3000}";
  const auto result = run(creation(5, 0) + "{wait 2000} {wait 1000}{Esc}{wait 1000} {wait 1000}{Esc}{wait 1000}" +
                              climb + " {wait 2000}{snap died} {wait 2000}{snap death} {wait 3000}{snap ancestors}"
                              " {wait 20000}{snap title}x{wait 2000}{Down}{Down}{Down}{Enter}{wait 3000}xx",
                          {{"NDV_CLOCK", "2000-01-01T08:00:00"}});
  EXPECT_EQ(result.exit_code, 0) << "the title's Quit, typed as a player types it: " << result.output;
  const std::string notes = ndv_program::notebox_text(snap("died"), text_of("NDV.FNT"));
  EXPECT_NE(notes.find("You fall 30 meters"), std::string::npos) << notes;
  EXPECT_NE(notes.find("You have died..."), std::string::npos) << notes;
  const Image death = snap("death"), ancestors = snap("ancestors"), title = snap("title");
  ASSERT_FALSE(death.rgb.empty() || ancestors.rgb.empty() || title.rgb.empty());
  EXPECT_GT(differing_pixels(death, ancestors, 0, 0, 799, 499), 100000) << "the ancestors' list";
  EXPECT_GT(distinct_colours(title), 12) << "the title, not a black screen";
  const std::string scores = text_of("NDV.HSC");
  const std::string cause = "Hurted after a 30 meters fall you got a fatal wound.";
  ASSERT_NE(scores.find(cause), std::string::npos) << "he is among the ancestors";
  EXPECT_EQ(scores.find(cause, scores.find(cause) + 1), std::string::npos) << "once";
  EXPECT_FALSE(fs::exists(folder_ / "OLAVI")) << "his folder went with him";
}

// The weather the first area settled is the weather of the first turn: on the
// first of June the weather lore tells no frost, right after the creation
// and again right after the character is loaded.
TEST_F(FirstDay, TheWeatherLoreReadsTheWeatherAtTheFirstTurn) {
  const std::string lore = "S{wait 2000}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{wait 8000}";
  const auto result =
      run(creation(0, 0) + "{wait 2000} {wait 1000}{Esc}{wait 1000} {wait 1000}{Esc}{wait 1000}" + lore +
          "{snap lore_new} {wait 1000} {wait 1000}Qy y {wait 20000}x{wait 2000}{Enter}{wait 2000}{Enter}{wait 2000}"
          "{Up}{Enter}{wait 3000}x{wait 3000}" + lore + "{snap lore_loaded}");
  EXPECT_EQ(result.exit_code, 3) << result.output;
  for (const char* shot : {"lore_new", "lore_loaded"}) {
    const std::string notes = ndv_program::notebox_text(snap(shot), text_of("NDV.FNT"));
    EXPECT_NE(notes.find("The weather is "), std::string::npos) << shot << ":\n" << notes;
    EXPECT_EQ(notes.find("The weather is freezing"), std::string::npos) << shot << ":\n" << notes;
    EXPECT_EQ(notes.find("The weather is cold"), std::string::npos) << shot << ":\n" << notes;
  }
}

// The developer's commands, behind "+" and the sequence of "DEVKEYS.TXT": what
// he types at a prompt of the notebox is read as plainly as the prompt.
TEST_F(FirstDay, ATypedAnswerOfTheDeveloperStandsOutOnTheNotebox) {
  pc::testing::write_file(folder_ / "DEVKEYS.TXT", "zz\n");
  const auto result = run(first_day(0, 0, false) + "+zzT{wait 500}wolf{snap species}{Enter}{wait 500}");
  EXPECT_EQ(result.exit_code, 3) << result.output;
  const Image shot = snap("species");
  const std::string notes = ndv_program::notebox_text(shot, text_of("NDV.FNT"));
  ASSERT_NE(notes.find("Species:wolf"), std::string::npos) << notes;
  // The letters of "wolf" on the last line of the notebox, after "Species:".
  expect_typed_letters_stand_out(shot, 8, 4);
}

// A course lived through to its end: after the last task F5 brings the
// completion, whose two rewards are read on its blue box and beside whose
// picture nothing of the game screen is left.
TEST_F(Course, TheCompletionIsReadOnItsOwnScreen) {
  const auto result = run(to_the_completion(1) + "{snap completed}{Esc}{wait 2000}");
  EXPECT_EQ(result.exit_code, 3) << result.output;
  const Image shot = snap("completed");
  EXPECT_GT(differing_pixels(snap("last_task"), shot, 0, 0, 799, 599), 100000) << "the completion is shown";
  // Right of the picture, inside the window's frame: the cleared screen only.
  EXPECT_EQ(colours_in(shot, 782, 30, 794, 390), 1);
  // The letters of the two rewards' labels stand out bright from the blue.
  for (const int y : {504, 524}) {
    int bright = 0;
    for (int row = y; row < y + 10; ++row)
      for (int x = 45; x < 400; ++x) {
        const uint32_t c = shot.at(x, row);
        bright += (c >> 16) > 150 && (c >> 8 & 0xFF) > 150 && (c & 0xFF) > 150;
      }
    EXPECT_GT(bright, 100) << "the reward at y " << y;
  }
}

// The advanced course's completion gives ten things the player names himself:
// what he types at the notebox's prompt is read as plainly as the prompt.
TEST_F(Course, TheTenThingsNamedAtTheCompletionAreTypedPlainly) {
  // The choice of the ten things, its message, the notes paged on to the first prompt.
  const auto result = run(to_the_completion(3) + "1{wait 1000}{Esc}{wait 2000} {wait 500}.{wait 500}" +
                          " {wait 500} {wait 500} {wait 500} {wait 500}swo{snap typed}");
  EXPECT_EQ(result.exit_code, 3) << result.output;
  const Image shot = snap("typed");
  const std::string notes = ndv_program::notebox_text(shot, text_of("NDV.FNT"));
  ASSERT_NE(notes.find("LEVER-TRAP or RYE BREAD.\n1: "), std::string::npos) << notes;
  // "swo" after "1: ".
  expect_typed_letters_stand_out(shot, 3, 3);
}

// On the roaming course, task 21's dwelling waits for an unfamiliar forest;
// task 23, done with a reward of its own, is held behind it: F5 shows the task
// screen, with the next task, and the game screen comes back with the reminder
// of the waiting reward told once. The held task is saved.
TEST_F(Course, FFiveShowsTheTaskScreenWhileARewardWaits) {
  const std::string keys = to_task_23_done_behind_a_waiting_reward() +
                           "{snap before_f5}{F5}{wait 1000}{snap f5}{Esc}{wait 1000}{snap after_f5}"
                           "Qy y {wait 20000}x{wait 2000}";
  const auto result = run(keys);
  EXPECT_EQ(result.exit_code, 3) << result.output;
  const Image before = snap("before_f5"), task = snap("f5"), after = snap("after_f5");
  ASSERT_FALSE(before.rgb.empty() || task.rgb.empty() || after.rgb.empty());
  EXPECT_GT(differing_pixels(before, task, 0, 0, 799, 599), 100000) << "F5's task screen";
  // The next task's brief with the advice under it, as any task screen.
  const std::string advice = ndv_program::read_text(task, text_of("NDV.FNT"), 15, 452, 477, 567);
  EXPECT_NE(advice.find("There are several ways to accomplish each task."), std::string::npos) << advice;
  EXPECT_EQ(differing_pixels(before, after, 14, 24, 465, 485), 0) << "the game screen back";
  const std::string notes = ndv_program::notebox_text(after, text_of("NDV.FNT"));
  const size_t reminder = notes.find("Task related feature is coming up!");
  EXPECT_NE(reminder, std::string::npos) << notes;
  EXPECT_EQ(notes.rfind("Task related feature is coming up!"), reminder) << "told once: " << notes;
  // Saved: task 24 running, the dwelling waiting, task 23 held.
  const std::string task_data = course_file();
  ASSERT_EQ(task_data.size(), ndv::kTaskStateBytes) << "a task held";
  const ndv::TaskState saved_task = task_state_of(task_data);
  EXPECT_EQ(saved_task.task, 24);
  EXPECT_EQ(saved_task.accomplished, 0);
  EXPECT_EQ(saved_task.feature, reward(21));
  EXPECT_EQ(saved_task.held_task, 23);
}

// His course file, holding task 23's congratulation behind the waiting
// dwelling, cut short by two bytes: loaded, the game says once that the file
// was damaged and that the course and the held task were kept; his next save
// writes the file whole again, the task still held.
TEST_F(Course, ACutCourseFileKeepsTheHeldTaskAndSaysSo) {
  auto held = run(to_task_23_done_behind_a_waiting_reward() + "{F5}{wait 1000}{Esc}{wait 1000}Qy y {wait 20000}x{wait 2000}");
  EXPECT_EQ(held.exit_code, 3) << held.output;
  fs::path file;
  for (const auto& dir : fs::directory_iterator(folder_))
    if (dir.is_directory() && fs::exists(dir.path() / "TASKDATA")) file = dir.path() / "TASKDATA";
  ASSERT_FALSE(file.empty());
  const std::string whole = pc::testing::read_file(file);
  ASSERT_EQ(whole.size(), ndv::kTaskStateBytes);
  ASSERT_EQ(task_state_of(whole).held_task, 23);
  pc::testing::write_file(file, whole.substr(0, ndv::kTaskStateBytes - 2));

  auto loaded = run(std::string(ndv_program::kLoadAndPlay) + "{snap loaded}" + ndv_program::kSaveAndQuit);
  EXPECT_EQ(loaded.exit_code, 0) << loaded.output;
  const std::string notes = ndv_program::notebox_text(snap("loaded"), text_of("NDV.FNT"));
  std::string joined = notes;
  std::replace(joined.begin(), joined.end(), '\n', ' ');
  EXPECT_NE(joined.find("The course file TASKDATA is damaged (cut short): the course's progress and the waiting "
                        "congratulation of task 23 are kept."),
            std::string::npos)
      << notes;
  const std::string saved = course_file();
  ASSERT_EQ(saved.size(), ndv::kTaskStateBytes) << "written whole, the task still held";
  EXPECT_EQ(task_state_of(saved), task_state_of(whole));
}

INSTANTIATE_TEST_SUITE_P(RoamingAndFree, Course, ::testing::Values(std::pair{0, 1}, std::pair{0, 0}));

INSTANTIATE_TEST_SUITE_P(EveryScenario, FirstDay,
                         ::testing::Values(std::pair{0, 0}, std::pair{1, 0}, std::pair{2, 0}, std::pair{3, 0},
                                           std::pair{4, 0}, std::pair{5, 0}, std::pair{6, 0}, std::pair{7, 0},
                                           std::pair{8, 0}, std::pair{9, 0}, std::pair{10, 0}, std::pair{11, 0}));

}  // namespace
