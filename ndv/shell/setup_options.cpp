/*
 * Loads, checks, edits and saves the game's sound and display settings kept in "SETUP.NDV".
 * load_setup reads the file from the current directory, or makes a new one with autodetected
 * sound. It then drops a manual sound string that fails bad_blaster_field and starts sound when
 * effects are on. setup_screen edits the global setup in a menu and ends by saving it and running
 * load_setup again, so that new sound settings take effect. The volume steps and the manual sound
 * check are shared between the startup path and the menu.
 */
#include "ndv/shell/setup_options.h"

#include <cstring>

#include "ndv/base/record_bytes.h"
#include "ndv/base/safe_file.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/mixer.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/sound_blaster.h"
#include "ndv/interface/sound_system.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "platform/pc.h"

namespace ndv {

void console_progress(const std::string& text) {
  // Flushed at once so each message shows before the possibly slow step that follows it.
  pc::dos_fprintf(pc::dos_stdout(), "%s ... \n\r", text.c_str());
  pc::dos_fflush(pc::dos_stdout());
}

namespace {

constexpr const char* kSetupFile = "SETUP.NDV";

}  // namespace


// With sound disabled in sound_system, no detection runs and effects stay off.
int sound_autodetect() {
  if (sound_system.nosound) {
    setup.sound_effects = 0;
    return 0;
  }
  console_progress("Sound autodetect");
  long port = 0, irq = 0, dma = 0, dma16 = 0;
  // Effects turn on only when parse_blaster succeeds. Whatever it left in port, irq and dma is
  // stored either way, which is 0 for any value it did not set.
  setup.sound_effects = parse_blaster(&port, &irq, &dma, &dma16) ? 1 : 0;
  setup.port = int32_t(port);
  setup.irq = int32_t(irq);
  setup.dma = int32_t(dma);
  setup.dma16 = int32_t(dma16);
  return setup.sound_effects;
}

bool save_setup() {
  // The fixed-size image starts zeroed, so bytes write_setup does not fill are saved as 0.
  std::array<uint8_t, kSetupBytes> image{};
  write_setup(setup, image);
  return write_file_safely(kSetupFile, image.data(), image.size());
}

void check_manual_sound(Setup& record) {
  // Fewer than 5 characters cannot hold the three fields, so the whole buffer is cleared. "A220"
  // is dropped, while "A220 I5 D1" stays.
  if (std::strlen(record.manual_sound) < 5) std::memset(record.manual_sound, 0, kManualSoundBytes);
}

// Gives the rule behind a letter returned by bad_blaster_field, and an empty text for any other
// letter.
const char* blaster_field_rule(char letter) {
  switch (letter) {
    case 'A': return "The PORT must be a hex number from 100 to FFF0.";
    case 'I': return "The IRQ must be a number from 3 to 15.";
    case 'D': return "The DMA must be a number from 0 to 3.";
    default: return "";
  }
}

void load_setup() {
  console_progress("NdV path is:");
  game_folder.base_dir = current_dir();
  console_progress(game_folder.base_dir);
  std::array<uint8_t, kSetupBytes> image{};
  // A missing or short file falls back to defaults, fresh detection and a new save.
  if (read_whole_file(kSetupFile, image.data(), image.size()) != kReadWhole) {
    console_progress("Creating SETUP.NDV");
    setup = Setup{};
    sound_autodetect();
    save_setup();
  } else {
    setup = read_setup(image);
    bound_setup(setup);
  }
  // A bad stored string is cleared here, in memory only, and the detected settings are used
  // instead.
  if (const char bad = bad_blaster_field(setup.manual_sound)) {
    console_progress(std::string("SETUP.NDV: manual sound ignored. ") + blaster_field_rule(bad) +
                     " Using the detected settings");
    std::memset(setup.manual_sound, 0, kManualSoundBytes);
  }
  // The nosound setting wins over the file. None of the changes below is saved by load_setup.
  if (sound_system.nosound) setup.sound_effects = 0;
  if (setup.sound_effects) {
    sound_system.background_music = setup.background_music != 0;
    set_master_volume(setup.volume);
    console_progress("Forcing SB settings");
    set_blaster_override(setup.manual_sound);
    console_progress("Sound init");
    // A failed sound_init turns effects off for this session.
    if (!sound_init()) setup.sound_effects = 0;
  }
  sound_system.sound_effects = setup.sound_effects != 0;
  console_progress("Configuration done");
}

// Steps in the cycle 32, 64, 128, 190, 255 and back to 32. Any value outside it restarts at 128,
// which volume_name calls "MED".
int next_volume(int volume) {
  switch (volume) {
    case 128: return 190;
    case 190: return 255;
    case 255: return 32;
    case 32: return 64;
    default: return 128;
  }
}

const char* volume_name(int volume) {
  switch (volume) {
    case 32: return "MIN";
    case 64: return "LOW";
    case 190: return "HI";
    case 255: return "MAX";
    default: return "MED";
  }
}

namespace {

constexpr int kOptionCount = 6;

// The box of the descriptions, which the manual sound prompt covers whole.
// It reaches high enough for the title and all twenty lines to stand on
// lines of their own on the text grid.
void description_box() { draw_box(50, 240, 750, 520, kBoxBlue); }

void draw_descriptions() {
  description_box();
  static const char* const kLines[] = {
      "DESCRIPTION OF SETUP OPTIONS",
      "",
      "PERMANENT MAP",
      "This option toggles between if the map of the known area will be",
      "seen all the time during the game or not. When the option is OFF,",
      "you will see map of known/memorized area by pressing <m>-key.",
      "FADE OLD NOTES",
      "This option toggles if the old notes in the notebox should be",
      "darkened and only the most newest notes should be colored. This",
      "option improves readability of the notebox messages. (Turning this",
      "option OFF increases game speed on SLOW computers)",
      "SOUND EFFECTS",
      "Toggles between sounds or silence. You should have a SoundBlaster",
      "compatible soundcard. BLASTER environment variable is also required",
      "for autodetection to work correctly. See your soundcard manual",
      "for more info.",
      "MANUAL SOUNDSETUP",
      "Setup your soundcard manually (if autodetection fails)",
      "If soundeffects don't seem to work you may use this option to",
      "manually enter your sound card information. You need to know",
      "DMA, IRQ and PORT addresses for your soundcard to use manual setup.",
      "See your soundcard manual for more info.",
  };
  // Text lines lie 11.75 pixels apart; out_text puts each on the first line of
  // the grid at or below the y it is given.
  int i = 0;
  for (const char* line : kLines) {
    const int y = 246 + 47 * i++ / 4;
    // Headings are found by comparing the text and are drawn in outlined yellow.
    const bool heading = std::strcmp(line, "DESCRIPTION OF SETUP OPTIONS") == 0 ||
                         std::strcmp(line, "PERMANENT MAP") == 0 || std::strcmp(line, "FADE OLD NOTES") == 0 ||
                         std::strcmp(line, "SOUND EFFECTS") == 0 || std::strcmp(line, "MANUAL SOUNDSETUP") == 0;
    out_text(60, y, line, heading ? kTextYellowOutlined : kTextUi);
  }
}

void draw_setup_window() {
  draw_window(610, 11, 180, 200, "SETUP OPTIONS:");
  char hint[32];
  std::snprintf(hint, sizeof hint, "%c*%c*ENTER*ESC*", 24, 25);
  draw_button_row(615, 186, hint);
}

const char* on_off(int32_t value) { return value ? "ON" : "OFF"; }

void manual_sound_prompt() {
  description_box();
  static const char* const kLines[] = {
      "MANUAL SOUND SETUP",
      "",
      "Now you need to enter a string which contains your soundcard",
      "PORT, IRQ and DMA information. See your soundcard manual for more info.",
      "Format for the soundcard information is: A(port) I(irq) D(dma)",
      "So if your soundcard uses PORT 220, IRQ 5 and DMA 1 enter a string like this:",
      "A220 I5 D1",
      "Enter an empty string to skip this manual sound setup.",
  };
  int y = 250;
  for (const char* line : kLines) {
    out_text(60, y, line, kTextUi);
    y += 12;
  }
  out_text(60, y + 12, "(A[port] I[irq] D[dma]): ", kTextYellowOutlined);
  move_to(60 + text_width("(A[port] I[irq] D[dma]): "), y + 12);
  const std::string text = input_line(kTextUi, 40);
  // A text too short to hold the three fields counts as none (check_manual_sound).
  if (const char bad = text.size() < 5 ? 0 : bad_blaster_field(text)) {
    // Kept as it was: a card cannot use such a value.
    out_text(60, y + 36, (std::string("Refused: ") + blaster_field_rule(bad)).c_str(), kTextLightRedOutlined);
    draw_key_button(60, y + 56, "Press a key to continue");
    get_key();
    return;
  }
  std::memset(setup.manual_sound, 0, kManualSoundBytes);
  // snprintf cuts a longer entry to kManualSoundBytes - 1 characters and keeps the terminator.
  std::snprintf(setup.manual_sound, kManualSoundBytes, "%s", text.c_str());
  check_manual_sound(setup);
}

}  // namespace

void setup_screen() {
  // Noted before any change, because only a sound system that was running at entry is shut down on
  // exit.
  const bool sound_was_on = setup.sound_effects != 0;
  draw_descriptions();
  draw_setup_window();
  const int highlight = nearest_colour({42, 43, 44});
  // The window's background is taken from a pixel before any bar is drawn over it, so rows that
  // are not selected can be painted back in that colour.
  const int background = get_pixel(615, 41);
  int selected = 0;
  for (;;) {
    check_manual_sound(setup);
    const char* names[kOptionCount] = {"PERMANENT MAP", "FADE OLD NOTES", "SOUND EFFECTS",
                                       "MANUAL SOUND...", "SOUND VOLUME", "BACKGROUND MUSIC"};
    const char* values[kOptionCount] = {on_off(setup.permanent_map),      on_off(setup.fade_old_notes),
                                        on_off(setup.sound_effects),      setup.manual_sound[0] ? "SET" : "-",
                                        volume_name(setup.volume),        on_off(setup.background_music)};
    for (int i = 0; i < kOptionCount; ++i) {
      // One line of the text grid (11.75 pixels) each.
      const int y = 41 + 47 * i / 4;
      set_text_background(i == selected ? highlight : background);
      char line[40];
      std::snprintf(line, sizeof line, " %s ", names[i]);
      out_text(615, y, line, kTextUiBlack);
      // The value ends inside the window (x 790): no blank after it; on the
      // light bar it is dark, as the name.
      std::snprintf(line, sizeof line, " %s", values[i]);
      out_text(615 + 140, y, line, i == selected ? kTextUiBlack : kTextUi);
    }
    set_text_background(0);
    const int key = get_key();
    if (key == kKeyEscape) break;
    // Up and Down stop at the first and last rows and do not wrap around.
    if (key == kKeyUp && selected > 0) --selected;
    if (key == kKeyDown && selected < kOptionCount - 1) ++selected;
    if (key != '\r') continue;
    switch (selected) {
      case 0: setup.permanent_map = !setup.permanent_map; break;
      case 1: setup.fade_old_notes = !setup.fade_old_notes; break;
      case 2: setup.sound_effects = !setup.sound_effects; break;
      case 3: manual_sound_prompt(); break;
      case 4:
        setup.volume = next_volume(setup.volume);
        // The volume is applied at once so that it can be heard while choosing.
        set_master_volume(setup.volume);
        break;
      case 5: setup.background_music = !setup.background_music; break;
    }
    // Both parts are redrawn after each action, because the manual sound prompt paints over the
    // descriptions.
    draw_descriptions();
    draw_setup_window();
  }
  // Shutdown comes first, because load_setup starts sound again when effects are on. Saving comes
  // before load_setup, so that it reads the new settings back.
  if (sound_was_on) sound_shutdown();
  save_setup();
  load_setup();
}

}  // namespace ndv
