// The notebox and the note catalogue: classes and colours, repeats, the log
// copy, wrapping, the more-prompt, fading, sound cues, creature notes, the
// catalogue's sections and its damaged forms, and the name tables.
#include "ndv/creatures/creature_names.h"
#include "ndv/interface/notebox.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ndv/base/player_position.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/note_catalogue.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/player_log.h"
#include "ndv/interface/tests/graphics_fixture.h"
#include "ndv/shell/setup_options.h"
#include "ndv/shell/startup.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view_layers.h"
#include "platform/pc.h"

namespace ndv::testing {
namespace {

// Each test starts from a drawn notebox frame and an empty box. lastnote is set to a text no test
// prints, so the first note is never taken for a repeat.
class NoteboxTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    pc::reset_run_state();
    notebox_state.lastnote = "#dummy#";
    notebox_state.notebox_lines = 0;
    player_log.last_log_entry.clear();
    draw_notebox_frame(55, 40, 31, 13);
  }
  // Filling the catalogue with single blanks returns it to the state load_notes leaves when
  // notes.std is missing.
  void TearDown() override {
    note_texts.note_catalogue.fill(" ");
    GraphicsTest::TearDown();
  }
  // How many pixels of the colour the notebox's bottom line holds.
  static int bottom_line_pixels(int colour) {
    int n = 0;
    for (int y = 528; y <= 540; ++y)
      for (int x = kNoteboxLeft; x <= kNoteboxRight; ++x) n += vram(x, y) == colour;
    return n;
  }
  // Each test that needs a catalogue writes its own notes.std and loads it at once.
  void write_catalogue(const std::string& text) {
    write_file(drive() / "notes.std", text);
    load_notes();
  }
};

// Only a note equal to the one just printed is dropped, because the check compares with lastnote
// alone.
TEST_F(NoteboxTest, ARepeatedNoteShowsOnce) {
  print_note(":You are hungry.");
  EXPECT_EQ(notebox_state.notebox_lines, 1);
  print_note(":You are hungry.");
  EXPECT_EQ(notebox_state.notebox_lines, 1) << "the same note again is dropped";
  print_note(":You are thirsty.");
  print_note(":You are hungry.");
  EXPECT_EQ(notebox_state.notebox_lines, 3) << "after another note it shows again";
}

TEST_F(NoteboxTest, TheClassMarkPicksTheColourAndIsNotPrinted) {
  struct Case {
    const char* note;
    int colour;
  } cases[] = {{"!You are very hungry!", 4}, {"#Done.", 1}, {"?Which one?", 1}, {"+Well made.", 6},
               {":It is late.", 5}, {"You are very hungry!", int(ui.black)}};
  // Each note must leave more than 20 pixels of its mark's colour and none of the other mark
  // colours on the bottom line. A note without a mark is drawn in the UI black.
  for (const Case& c : cases) {
    print_note(c.note);
    EXPECT_GT(bottom_line_pixels(c.colour), 20) << c.note;
    for (int other : {1, 4, 5, 6}) {
      if (other == c.colour) continue;
      EXPECT_EQ(bottom_line_pixels(other), 0) << c.note << " " << other;
    }
  }
  // The leading mark is not drawn: the black note is one glyph wider.
  print_note("!ab");
  int marked = bottom_line_pixels(4);
  print_note("ab");
  EXPECT_EQ(bottom_line_pixels(int(ui.black)) > 0, true);
  // Both two-letter notes leave the cursor 16 pixels in, two 8-pixel glyphs, so the mark takes no
  // room.
  EXPECT_EQ(notebox_state.note_cursor_x, kNoteboxLeft + 16);
  print_note("!ab");
  EXPECT_EQ(bottom_line_pixels(4), marked);
  EXPECT_EQ(notebox_state.note_cursor_x, kNoteboxLeft + 16);
}

TEST_F(NoteboxTest, TheLogMarkCopiesTheNoteAndIsNotPrinted) {
  print_note("#@You have now built the cellar.");
  // The log copy keeps both marks, while the drawn text starts after them. The cursor advances 8
  // pixels for each of the 30 letters only, and the text is in colour 1, the '#' mark's colour.
  EXPECT_EQ(player_log.last_log_entry, "#@You have now built the cellar.");
  EXPECT_GT(bottom_line_pixels(1), 50);
  EXPECT_EQ(notebox_state.note_cursor_x, kNoteboxLeft + 8 * int(std::strlen("You have now built the cellar.")));
}

TEST_F(NoteboxTest, LongNotesWrapAndAreCut) {
  std::string word = "abcdefghij ";  // 88 pixels
  std::string note = ":";
  for (int i = 0; i < 4; ++i) note += word;  // 352 pixels: two lines
  print_note(note);
  // With 88-pixel words, the first line takes three words and the fourth wraps alone, leaving the
  // cursor 88 pixels in.
  EXPECT_EQ(notebox_state.notebox_lines, 2);
  EXPECT_EQ(notebox_state.note_cursor_x, kNoteboxLeft + 88);

  std::string huge(1000, 'x');
  print_note(huge);
  // A 1000-character note is stored cut to kNoteLength - 1 characters.
  EXPECT_EQ(notebox_state.lastnote.size(), size_t(kNoteLength - 1));
}

TEST_F(NoteboxTest, TheEleventhLineBringsTheMorePrompt) {
  for (int i = 0; i < 10; ++i) print_note(":Line " + std::to_string(i));
  ASSERT_NO_FATAL_FAILURE(type_keys({{pc::scan::kEnter, 13}, {0x2D, 'x'}, {pc::scan::kSpace, ' '}, {0x2D, 'x'}}));
  EXPECT_EQ(pc::keyboard_count(), 4);
  // Ten lines fill the box, so the eleventh waits for the blank. Enter and x are read and passed
  // over, the blank ends the prompt, and the box restarts at zero lines; the last x stays queued
  // until the flush.
  print_note(":Line 10");
  EXPECT_EQ(pc::keyboard_count(), 1) << "keys up to the blank were read, the rest waits";
  EXPECT_EQ(notebox_state.notebox_lines, 0);
  pc::keyboard_flush();
}

TEST_F(NoteboxTest, NewCommandFadesOlderNotesOnce) {
  setup.fade_old_notes = 1;
  print_note(":First note.");
  // With fading on and new_command set, the next note first fades the lines already shown, then
  // clears the flag so that later notes fade nothing.
  notebox_flags.new_command = 1;
  print_note("!Second note.");
  EXPECT_EQ(notebox_flags.new_command, 0);
  int faded = 0;
  for (int y = kNoteboxTop; y < kNoteboxBottom; ++y)
    for (int x = kNoteboxLeft; x < kNoteboxRight; ++x) {
      int c = vram(x, y);
      if (c == 5) ADD_FAILURE() << "unfaded pixel at " << x << "," << y;
      // Faded before the new line scrolled everything up by 11 rows.
      if (c >= 129 && c <= 134) {
        // The shade depends on the row before the scroll, in 25-row bands from row 405. A pixel
        // now at row 516 was at 527, so it gets 129 + 122 / 25 = 133.
        EXPECT_EQ(c, 129 + (y + 11 - 405) / 25);
        ++faded;
      }
    }
  EXPECT_GT(faded, 20);
  EXPECT_GT(bottom_line_pixels(4), 20) << "the new note keeps its colour";
}

TEST_F(NoteboxTest, SuppressedNotesChangeNothing) {
  auto before = frame();
  // While notes are suppressed, print_note must leave lastnote and every pixel untouched.
  notebox_flags.notes_suppressed = 1;
  print_note(":Hidden.");
  notebox_flags.notes_suppressed = 0;
  EXPECT_EQ(notebox_state.lastnote, "#dummy#");
  EXPECT_TRUE(frame() == before);
}

TEST_F(NoteboxTest, SoundCues) {
  struct Case {
    const char* note;
    const char* sound;  // "HOWL?" : HOWL or HOWL2
  } cases[] = {
      {"The old man opens a door.", "DOOROPEN"}, {":The wolf howls.", "HOWL?"},
      {"You miss.", "SWING"},                     {"!A hit to you!", "HITPLR"},
      {"!You need water!", "HITPLR5"},            {"The pike grunts.", "GRUNT"},
      {"It is quiet.", ""},                       {"The meat is spoiled.", "SPOIL"},
      {"A cry in the dark.", "HITPLR4"},
  };
  for (const Case& c : cases) {
    std::string name = note_sound_name(c.note);
    // HOWL? stands for a cue that may come under either of two names. An empty name means the note
    // has no cue.
    if (std::string(c.sound) == "HOWL?") {
      EXPECT_TRUE(name == "HOWL" || name == "HOWL2") << name;
    } else {
      EXPECT_EQ(name, c.sound) << c.note;
    }
  }
}

TEST_F(NoteboxTest, CreatureNotes) {
  clear_view_layers();
  player_position.player_x = 40;
  player_position.player_y = 20;
  // The wolf is creature 3, placed as thing 1003 two squares east of the player on the same row;
  // both numbers reach it below.
  scene_creatures.creature_table[3].body = 1;
  std::strcpy(scene_creatures.creature_table[3].shown_name, "Wolf");
  ASSERT_TRUE(add_thing(kThingCreature, 42, 20, 1003, 1));

  // Out of view, a note with no sound text prints nothing. With a sound text, the mark stays in
  // front and the text becomes "You hear" plus the sound.
  creature_note(3, "!@bares its teeth.", 1, "");
  EXPECT_EQ(notebox_state.lastnote, "#dummy#") << "out of view, nothing to hear";
  creature_note(3, "!@bares its teeth.", 1, "a growl.");
  EXPECT_EQ(notebox_state.lastnote, "!@You hear a growl.");

  // Marking the visible layer at row 20, column 2 * 42 + 1 puts the wolf in view, so its shown
  // name leads the note.
  view_layers.visible_layer[20][2 * 42 + 1] = 'o';
  creature_note(1003, "!@bares its teeth.", 1, "a growl.");
  EXPECT_EQ(notebox_state.lastnote, "!@Wolf bares its teeth.");
  creature_note(3, "sniffs the air.", 0, "");
  EXPECT_EQ(notebox_state.lastnote, "Wolf sniffs the air.");
  // Resets the scene state set up above.
  pc::reset_scene_state();
}

TEST_F(NoteboxTest, CatalogueSectionsResolveApart) {
  // A '*' line opens a section named by its next letter. Each note line ends with its one-letter
  // code, which find_note strips, and the same code A resolves to different notes in X and in Y.
  write_catalogue(
      "*X prompts\n"
      "#Choose a square.A\n"
      ":Only in X.C\n"
      "*Y other\n"
      "!Something else.A\n"
      "x\n"
      "*Z later\n"
      "Belongs to Z.B\n"
      "Last line without a line endQ");
  EXPECT_EQ(find_note('X', 'A'), "#Choose a square.");
  EXPECT_EQ(find_note('Y', 'A'), "!Something else.");
  EXPECT_EQ(find_note('X', 'C'), ":Only in X.");
  EXPECT_EQ(find_note('Z', 'Q'), "Last line without a line end") << "the last line keeps its code";
  std::string text;
  EXPECT_FALSE(lookup_note('X', 'B', &text)) << "B comes only after another section line";

  // A note of the form '*', section, code is replaced by the catalogue text before it is printed.
  // When nothing matches, an error note naming it is printed instead.
  print_note("*XA");
  EXPECT_EQ(notebox_state.lastnote, "#Choose a square.");
  print_note("*XB");
  EXPECT_EQ(notebox_state.lastnote, "![The note *XB is missing from notes.std.]");
  print_note("*");
  EXPECT_EQ(notebox_state.lastnote, "![The note * is missing from notes.std.]");
}

TEST_F(NoteboxTest, DamagedCataloguesStayInBounds) {
  // More than 300 lines, and lines far longer than 129 characters.
  std::string text = "*A\n" + std::string(500, 'l') + "\n";
  for (int i = 0; i < 400; ++i) text += "line " + std::to_string(i) + "B\n";
  write_catalogue(text);
  // Index 0 holds the section line, and index 1 holds the 500-character line, cut to
  // kCatalogueLineLength.
  EXPECT_EQ(note_texts.note_catalogue[1].size(), size_t(kCatalogueLineLength));
  EXPECT_EQ(note_texts.note_catalogue[2], "line 0B");
  EXPECT_EQ(note_texts.note_catalogue[299], "line 297B");
  EXPECT_EQ(find_note('A', 'B'), "line 0");

  fs::remove(drive() / "notes.std");
  load_notes();
  // Without notes.std, every entry is a single blank and every lookup gives the missing-note text.
  for (const std::string& line : note_texts.note_catalogue) ASSERT_EQ(line, " ");
  EXPECT_EQ(find_note('A', 'B'), "![The note *AB is missing from notes.std.]");
}

TEST(NameTables, WoundsPhobiasAndBodyParts) {
  struct Case {
    int kind, part, severity, side;
    const char* name;
  } cases[] = {
      {10, 3, 2, 0, "Influenza"},           {11, 0, 0, 9, "Plague"},
      {21, 0, 0, 0, "Slight poisoning"},    {25, 0, 0, 0, "Poisoning"},
      {1, 16, 1, 0, "Bruise in left foot"}, {2, 13, 3, 1, "Deep cut in right thigh"},
      {1, 16, 1, 2, "Bruise in foot"},      {6, 18, 3, 1, "Grievous bite in right wing"},
      {7, 16, 1, 0, "Injury in left foot"}, {2, 99, 4, 0, "Injury in left body"},
      {-1, -5, -1, -1, "Injury in body"},
  };
  // Arguments run kind, body part, severity, side. Side 0 is left, 1 is right and 2 names no side;
  // kinds 10 and 11 ignore the rest, and out-of-range values fall back to "Injury" and "body".
  for (const Case& c : cases) EXPECT_EQ(wound_name(c.kind, c.part, c.severity, c.side), c.name);
  // Indices outside each table, such as phobia 0 and 11, body part 19 and armour region 4, give
  // empty strings.
  EXPECT_EQ(phobia_name(0), "");
  EXPECT_EQ(phobia_name(8), "HYDROPHOBIA");
  EXPECT_EQ(phobia_text(10), "fear of mice and rodents");
  EXPECT_EQ(phobia_name(11), "");
  EXPECT_EQ(body_part_name(12), "groin");
  EXPECT_EQ(body_part_name(19), "");
  EXPECT_EQ(armour_region_name(3), "legs");
  EXPECT_EQ(armour_region_name(4), "");
}

}  // namespace
}  // namespace ndv::testing
