// Talking to creatures: the chat options, the normal talk by a creature's
// attitude and role, its one-line sale, and the chat mode in which the hero
// types free lines and the creature answers the keywords of its talk record.
#include "classic/places/keyword_talk.h"

#include <cstdlib>
#include <string>

#include "classic/core/creature_records.h"
#include "classic/core/doc_topics.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_panel.h"
#include "classic/core/hero_step.h"
#include "classic/core/item_records.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/record_file.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/text_screen.h"
#include "classic/core/wounding.h"
#include "classic/places/bank_alchemist_magician.h"
#include "classic/places/bar_and_whore.h"
#include "classic/places/hero_goods.h"
#include "classic/places/law_and_guards.h"
#include "classic/places/places.h"
#include "classic/places/places_state.h"
#include "platform/pc.h"

namespace classic {
namespace {

using namespace pc::crt;

// The chat text area is columns 2..41 of rows 2..23, 40 cells wide. chat_mode draws the frame
// around it in columns 1 and 42 and rows 1 and 25. It also blanks row 24, which text never reaches
// because chat_row stops at kChatBottom.
constexpr int kChatLeft = 2, kChatRight = 41, kChatTop = 2, kChatBottom = 23;
// The chat window's colours: light gray on black inside, yellow on blue for
// its frame, whose sides are double vertical lines.
constexpr uint8_t kChatTextColour = 0x07, kChatFrameColour = 0x1E;
constexpr uint8_t kChatFrameSide = 0xBA;

// Gives the name of whichever record is loaded in current_creature. After another creature's
// record is loaded, it returns that creature's name.
std::string name() { return current_creature.name; }
// Callers change current_creature first and then call this, so the loaded record must be the talk
// partner's when it runs.
void save_partner() { save_crd_record(game.talk_partner); }
// A case-sensitive substring test, which is why typed lines are upper-cased before matching. An
// empty part always matches, so callers that must not match on an empty keyword check for it
// themselves.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The leading decimal digits of a text as a number, 0 when it has none.
long number_of(const std::string& text) {
  // Example: "042abc" gives 42 and "abc" gives 0.
  long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    // Stops once the value passes 100000000, so long digit runs cannot overflow. "1234567890"
    // stops after nine digits and gives 123456789.
    if (n > 100000000) break;
  }
  return n;
}

// --- The chat window: columns 2..41 of rows 2..23, scrolling at the bottom.

void chat_scroll() {
  // Each row from 2 to 22 takes the characters and colours of the row below it, read back from the
  // screen. Only columns 2..41 move, so the frame stays in place.
  for (int row = kChatTop; row < kChatBottom; ++row)
    for (int column = kChatLeft; column <= kChatRight; ++column)
      put_cell(column, row, pc::crt::screen_char(column, row + 1), pc::crt::screen_attr(column, row + 1));
  // The freed bottom row is blanked in the chat text colour.
  for (int column = kChatLeft; column <= kChatRight; ++column) put_cell(column, kChatBottom, ' ', kChatTextColour);
}

// Goes to the left column of the next row. On the bottom row it scrolls instead, so chat_row never
// passes kChatBottom.
void chat_line_end() {
  place_state.chat_column = kChatLeft;
  if (place_state.chat_row == kChatBottom) chat_scroll();
  else ++place_state.chat_row;
}

void chat_put(char c, uint8_t colour) {
  // Wrapping is lazy. Writing column 41 leaves chat_column at 42, and only the next character
  // starts a new line, so a line that fills the width exactly adds no empty row by itself.
  if (place_state.chat_column > kChatRight) chat_line_end();
  put_cell(place_state.chat_column, place_state.chat_row, uint8_t(c), colour);
  ++place_state.chat_column;
}

// Text in the chat window, broken between words: a word that would run past
// the right side starts the next line (one longer than a line is cut where the
// line ends), and a blank that falls past the side is not carried over.
void chat_write(const std::string& text, uint8_t colour) {
  // The window width, 40, decides whether a word could fit on a line of its own.
  constexpr int kWidth = kChatRight - kChatLeft + 1;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      // A blank past the right side is dropped, except when the whole text is one character. That
      // exception lets the typed space echoed by chat_read_line still go through chat_put and its
      // wrap.
      if (place_state.chat_column <= kChatRight || text.size() == 1) chat_put(' ', colour);
      ++i;
      continue;
    }
    size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    // Example: a 5-letter word at column 39 would end at 43, past 41, so it starts on the next
    // row. A 50-letter word is not moved; chat_put breaks it at column 41.
    const int length = int(end - i);
    // The chat_column > kChatLeft test stops an empty row from being added when the cursor is
    // already at the start of a line.
    if (place_state.chat_column + length - 1 > kChatRight && place_state.chat_column > kChatLeft && length <= kWidth)
      chat_line_end();
    for (; i < end; ++i) chat_put(text[i], colour);
  }
  // Leaves the screen cursor after the text, where the hero's typing appears.
  gotoxy(place_state.chat_column, place_state.chat_row);
}

// Called when a chat ends, so the next chat starts writing from the top-left corner again.
void chat_reset() {
  place_state.chat_column = kChatLeft;
  place_state.chat_row = kChatTop;
}

// A line typed into the chat window in white: Backspace takes back, Enter ends.
std::string chat_read_line(size_t max_chars) {
  std::string line;
  for (;;) {
    int key = read_plain_key();
    // A zero from read_plain_key is skipped.
    if (key == 0) continue;
    if (key == '\r') return line;
    if (key == 8) {
      if (line.empty()) continue;
      line.pop_back();
      // At the left column below the top row, backspace goes back up a row. Column 42 there
      // becomes 41 after the decrement, so the last cell of the row above is erased.
      if (place_state.chat_column == kChatLeft) {
        if (place_state.chat_row > kChatTop) {
          --place_state.chat_row;
          place_state.chat_column = kChatRight + 1;
        }
      }
      --place_state.chat_column;
      put_cell(place_state.chat_column, place_state.chat_row, ' ', kChatTextColour);
      continue;
    }
    // Other control keys are ignored, and so is any key after max_chars characters. The line stays
    // within the length the caller asked for.
    if (key < 32 || line.size() >= max_chars) continue;
    line += char(key);
    // Each key is echoed as it is typed, so the window wraps it like any other chat text.
    chat_write(std::string(1, char(key)), kWhite);
  }
}

// In brown the creature's name and an opening quote, then in white each
// non-empty line of the entry in [first, last] followed by a blank.
void speak(const ActEntry& e, int first, int last, bool skip_data_lines) {
  chat_write(name() + ": \"", kBrown);
  for (int i = first; i <= last; ++i) {
    const std::string& line = e.lines[size_t(i)];
    if (line.empty()) continue;
    // With skip_data_lines set, lines holding "$" or "@" are left out. kActGive uses such lines in
    // entries 9 and 10 as data, not speech.
    if (skip_data_lines && (contains(line, "$") || contains(line, "@"))) continue;
    chat_write(line + " ", kWhite);
  }
}

void give_item_in_chat(int item) {
  give_hero_item(item);
  // Closes the quote that speak left open, before the announcement goes on a line of its own.
  chat_write("\"", kBrown);
  chat_line_end();
  chat_write("[ " + name() + " really gives you " + item_name_of(item) + " ]", kLightBlue);
  chat_line_end();
}

// Reads the partner's talk record from the adventure's talk file; false when
// the file or the record is not there.
bool read_talk_record(int number) {
  // Cleared first, so that after any failure keyword_talk answers only its built-in keywords and
  // not a record left from an earlier chat.
  place_state.act_loaded = false;
  RecordFile file;
  // Record number 0 means the creature has no talk record.
  if (number == 0 || !record_open(file, hero.adventure_base + ".ACT", kActRecordBytes)) return false;
  std::array<uint8_t, kActRecordBytes> b{};
  bool ok = record_try_read(file, number, b.data());
  // The file is closed before ok is tested, so a failed read still closes it.
  record_close(file);
  if (!ok) return false;
  place_state.act = decode_act(b.data());
  place_state.act_loaded = true;
  return true;
}

void attitude_after_silence() {
  const int partner = game.talk_partner;
  const int a = current_creature.attitude;
  const int charisma = hero.attributes[kCha];
  // All three rolls are drawn on every call, whichever charisma band is used.
  const int r1 = roll(20), r2 = roll(20), r3 = roll(20);
  // Only attitudes 4..10 move. Charisma 9..12 leaves the attitude as it was, as does a failed roll
  // in the bands from 13 up.
  if (a >= 4 && a <= 10) {
    int now = a;
    // Example: attitude 4 with charisma 3 drops to 2. After the reload below, that makes the
    // creature attack and turns it hostile.
    if (charisma < 4) now = a - 2;
    else if (charisma <= 5) now = a + 1 - random_below(2);
    else if (charisma <= 8) now = a - 1;
    else if (charisma >= 13 && charisma <= 15) {
      if (r1 < charisma) {
        now = a + 1;
        hero.experience += 5;
      }
    } else if (charisma == 16 || charisma == 17) {
      if (r2 < charisma) {
        // Example: attitude 6, charisma 16 and a roll of 10 give 7 or 8, plus 10 experience.
        now = a + 1 + random_below(2);
        hero.experience += 10;
      }
    } else if (charisma >= 18) {
      if (r3 < charisma) {
        now = a + 2;
        hero.experience += 15;
      }
    }
    set_creature_mode(uint8_t(now), partner);
  }
  // Reloaded so the reaction below reads the attitude as stored after set_creature_mode.
  if (!load_crd_record(partner)) return;
  const CrdRecord& c = current_creature;
  const std::string opening = "As you try to chat with " + name();
  // Attitudes 6 and 7 print nothing here, unless one of them equals kAttitudeFleeing.
  if (c.attitude < 3) {
    put_message(opening + " it attack!", true);
    set_creature_mode(kAttitudeHostile, partner);
  } else if (c.attitude == kAttitudeFleeing) {
    if (c.talk != 0 && !c.speech.empty()) put_message(name() + ": \"OK! I will speak then!\"", true);
  } else if (c.attitude <= 5) {
    put_message(opening + ", it looks you sceptically.", true);
  } else if (c.attitude >= 8 && c.attitude <= 10) {
    put_message(opening + ", it looks you friendly.", true);
  } else if (c.attitude >= 11) {
    put_message(opening + ", it looks you very friendly.", true);
  }
}

// The speech line "*ppp iii rest": pay ppp gold for item iii; the rest becomes the speech.
void speech_sale() {
  const std::string speech = current_creature.speech;
  // Example: "*050123Hello there" asks 50 gold for item 123. If the speech is five characters or
  // shorter, the item number is 0.
  const long price = number_of(speech.substr(1, 3));
  const int item = int(number_of(speech.size() > 4 ? speech.substr(4, 3) : ""));
  put_message(name() + ": \"Pay " + std::to_string(price) + " gp and you'l get " + item_name_of(item) + ".\"", true);
  put_message("Do you wish to pay it (Y/N)? ", false);
  if (!get_yes_no()) {
    put_message(name() + ": \"Ok. Your choose, your mistake...\"", true);
    return;
  }
  // This check keeps the uint16_t subtraction below from wrapping.
  if (hero.gold < price) {
    put_message(name() + ": \"Little ain't enough. Come back after you are richer.\"", true);
    return;
  }
  hero.gold = uint16_t(hero.gold - price);
  // After payment the rest of the speech, up to 30 characters, replaces it. Since it no longer
  // starts with '*', the next normal talk only says this line and does not sell again. For the
  // example above it becomes "Hello there".
  current_creature.speech = speech.size() > 7 ? speech.substr(7, 30) : "";
  // The record is saved before the item is handed over.
  save_partner();
  give_hero_item(item);
  draw_hero_panel();
  put_message("Yup. You got your thing.", true);
}

void chat_mode() {
  const int partner = game.talk_partner;
  // forced_talk, set after a successful arrest, makes the creature use its second talk record.
  const int record = place_state.forced_talk ? current_creature.second_talk : current_creature.talk;
  if (!read_talk_record(record)) {
    // A talk file or record that is not there leaves the creature silent.
    put_message(name() + " doesn`t respond.", true);
    attitude_after_silence();
    return;
  }
  ActRecord& act = place_state.act;
  // The top and bottom frame lines are each 42 cells wide and fill columns 1..42. The bottom one
  // is padded to 41 characters before its corner.
  const std::string bar = "\xC9" + std::string(14, '\xCD') + " CHAT MODE " + std::string(15, '\xCD') + "\xBB";
  std::string bottom = "\xC8" + std::string(14, '\xCD') + " Tundravale ";
  bottom += std::string(41 - bottom.size(), '\xCD') + "\xBC";
  cover_map_area();
  for (size_t i = 0; i < bar.size(); ++i) put_cell(1 + int(i), 1, uint8_t(bar[i]), kChatFrameColour);
  for (int row = 2; row <= 24; ++row) {
    put_cell(1, row, kChatFrameSide, kChatFrameColour);
    for (int column = 2; column <= 41; ++column) put_cell(column, row, ' ', kChatTextColour);
    put_cell(42, row, kChatFrameSide, kChatFrameColour);
  }
  for (size_t i = 0; i < bottom.size(); ++i) put_cell(1 + int(i), 25, uint8_t(bottom[i]), kChatFrameColour);
  chat_reset();
  // The first text goes on row 3, leaving row 2 blank under the frame.
  place_state.chat_row = 3;
  chat_write(hero.name + " chatting with " + name(), kYellow);
  chat_line_end();
  chat_line_end();
  chat_write(" ` ", kLightRed);
  for (const std::string& line : act.intro_lines)
    if (!line.empty()) chat_write(line + " ", kWhite);
  chat_write("` ", kLightRed);
  chat_line_end();

  // The greeting is the default first reply. The keyword_talk call then lets an entry whose
  // keyword matches this line, or a "*" entry, answer at once.
  place_state.talk_reply = act.greeting;
  keyword_talk("B\x94\x94");
  // If nothing matched, keyword_talk leaves its "Sorry" default, and the greeting is put back.
  if (place_state.talk_reply.rfind("Sorry, ", 0) == 0) place_state.talk_reply = act.greeting;

  auto finish_screen = [] {
    redraw_map_window();
    draw_hero_panel();
  };
  // The first character of act.completion names an entry number, and the rest is the creature's
  // later speech. Example: "3Thanks": once entry 3 is in used_entries, the chat ends and the
  // speech becomes "Thanks".
  const std::string completion_key = act.completion.substr(0, 1);
  auto completed = [&] { return !completion_key.empty() && contains(act.used_entries, completion_key); };
  for (;;) {
    chat_line_end();
    // A dying entry turns every play slot holding the partner into a corpse, then closes the chat
    // without the farewell.
    if (place_state.talk_reply == "DIE") {
      for (int i = 1; i <= kPlaySlots; ++i) {
        MapStuff& m = map_stuff.slots[size_t(i)];
        if (m.kind == stuff::kCreature && m.value == partner) m.kind = stuff::kCorpse;
      }
      chat_reset();
      put_message("You can`t help him/her anymore...", true);
      put_message("After saying eternal byebyes you stand up.", true);
      finish_screen();
      return;
    }
    chat_write(name() + ": \"", kBrown);
    chat_write(place_state.talk_reply, kWhite);
    chat_write("\"", kBrown);
    chat_line_end();
    chat_line_end();
    // Checked after the reply is shown. An attack entry that made the partner hostile ends the
    // chat here, and the farewell is not shown.
    if (current_creature.attitude == kAttitudeHostile) {
      chat_reset();
      hero.experience += 20;
      put_message(name() + " attacks like a maniac!", true);
      finish_screen();
      clear_pending_key();
      return;
    }
    if (!completed()) {
      chat_write("You: \"", kBrown);
      // Upper-cased because keywords are matched case-sensitively. Lines are limited to 80
      // characters.
      place_state.talk_line = ascii_upper(chat_read_line(80));
      chat_write("\"", kBrown);
      chat_line_end();
    } else {
      current_creature.speech = act.completion.substr(1, 30);
      place_state.talk_line.clear();
    }
    chat_line_end();
    const std::string& line = place_state.talk_line;
    // Pressing Enter on an empty line also ends the chat.
    const bool farewell = line == "GOODBYE" || line == "SEE YOU" || line == "BYE" || line.empty();
    if (farewell) break;
    keyword_talk(line);
  }
  chat_write(name() + ": \"", kBrown);
  chat_write(act.farewell_line, kWhite);
  chat_write("\"", kBrown);
  chat_line_end();
  chat_line_end();
  chat_write("Press a key:", kWhite);
  read_key_code();
  chat_reset();
  clear_pending_key();
  // The record is saved only when some entry was used, so a chat that used none changes nothing on
  // file.
  if (!act.used_entries.empty()) {
    // The completion text becomes the one-line speech, so the next normal talk says it instead of
    // opening the chat again.
    if (completed()) current_creature.speech = act.completion.substr(1, 30);
    save_partner();
  }
  finish_screen();
}

void normal_talk() {
  const int partner = game.talk_partner;
  if (!load_crd_record(partner)) return;
  CrdRecord& c = current_creature;
  // Attitude and role are copied from the first load. The later reloads do not change them.
  const uint8_t a = c.attitude, role = c.role;
  if (a <= 2) {
    put_message(name() + " just fights...", true);
    return;
  }
  if (role == kRoleWhore && a != kAttitudeServing) {
    put_message("Whore doesn`t want to serve you now!", true);
    return;
  }
  if (role == kRoleChained && a != kAttitudeFleeing) {
    put_message(name() + ": \"If somebody could lead me to freedom, I might talk.\"", true);
    return;
  }
  // A banker never goes past this point, whether it serves or refuses.
  if (role == kRoleBanker) {
    if (a == kAttitudeServing) bank_service();
    else put_message("For reason or another, " + name() + " doens`t wish to serve you.", true);
    return;
  }
  if (role == kRoleAlchemist && a != kAttitudeServing) {
    put_message(name() + " seems like it doesn`t want to serve you now.", true);
    return;
  }
  if (role == kRoleMagician && a != kAttitudeServing) {
    put_message(name() + " doesn`t care about you now.", true);
    return;
  }
  if (role == kRoleAlchemist) alchemist_service();
  if (role == kRoleMagician) magician_service();
  // Reloaded after the alchemist and magician services, so that c again holds the partner's
  // record.
  if (!load_crd_record(partner)) return;
  if (role == kRoleWhore) {
    if (hero.sex == 2)
      put_message("Whore called " + c.personal_name + " says: \"You pervert! I am not lesbian!\"", true);
    else
      whore_offer();
    return;
  }
  if (role == kRoleBarkeeper) {
    if (a != kAttitudeServing) {
      put_message("Bartender doesn`t want to serve you for some reason.", true);
      return;
    }
    // If barkeeper_talk returns false, the talk ends. Otherwise the partner's record is loaded
    // again before going on.
    if (!barkeeper_talk()) return;
    if (!load_crd_record(partner)) return;
  }
  if (role == kRoleAsleep) {
    put_message(name() + " is sleeping ... Zzzz ...", true);
    // When random_below(3) returns 0, the creature stays asleep. Otherwise it wakes, loses the
    // asleep role and is saved.
    if (random_below(3) == 0) return;
    put_message(name() + " wakes up!", true);
    c.role = kRoleNone;
    save_partner();
    return;
  }
  if (role == kRolePraying) {
    put_message(name() + " ends its prayer and turns towards you. ", true);
    // The limit of 234 keeps the raised value at 253 or less, within uint8_t.
    if (hero.virtues[kSpirituality] < 234) hero.virtues[kSpirituality] = uint8_t(hero.virtues[kSpirituality] + 20);
    c.role = kRoleNone;
    save_partner();
  } else if (role >= kRoleUnaware1 && role <= kRoleUnaware3) {
    put_message(name() + " startles and notices you as you talk to it...", true);
    save_partner();
  }
  // The speech decides what comes next: a plain line is said, a line starting with '*' is a sale,
  // and no speech opens the chat if a talk record is set.
  if (!c.speech.empty() && c.speech[0] != '*') {
    put_message(name() + ": \"" + c.speech + "\"", true);
  } else if (!c.speech.empty()) {
    speech_sale();
  } else if (c.talk != 0 || (place_state.forced_talk && c.second_talk != 0)) {
    chat_mode();
  } else {
    put_message(name() + " doesn`t respond.", true);
    attitude_after_silence();
  }
}

void threaten() {
  put_message("You wave your fist and speak naughty things to " + name() + ".", true);
  put_message("Let`s see how it reacts.", true);
  // A chained creature cannot be frightened. Any other creature is provoked.
  if (current_creature.role == kRoleChained)
    put_message(name() + ": \"I`m chained forever - you can`t make me scared anymore...\"", true);
  else
    provoke_creature(game.talk_partner);
}

// The options window; the key chosen (27, '1'..'5').
int chat_option_key() {
  for (;;) {
    // The box is saved before drawing and restored after each key. Asking for help with '?' then
    // shows the topic and draws the options again.
    save_screen_box(4, 4, 38, 14);
    draw_title_box(5, 5, 35, 13, "Chat Options");
    textcolor(kYellow);
    textbackground(kBlue);
    auto at = [](int row, const std::string& text) {
      gotoxy(10, row);
      write(text);
    };
    at(7, "How to chat?");
    at(9, " 1. Normal");
    at(10, " 2. Threaten");
    at(11, " 3. Surrender");
    at(12, " 4. Arrest");
    at(13, std::string(" 5. Lead") + (hero.lead_state != 0 ? " [LEADING ON]" : ""));
    at(14, "<ESC> exists,? for help");
    at(16, "Choose option:");
    int key = 0;
    for (;;) {
      key = read_plain_key();
      if (key == 0) continue;
      if (key == 27 || key == '?' || (key >= '1' && key <= '5')) break;
    }
    restore_screen_box();
    textbackground(kBlack);
    if (key != '?') return key;
    show_doc_topic(doc_topic::kChat);
  }
}

}  // namespace

void keyword_talk(const std::string& line) {
  const CrdRecord& c = current_creature;
  std::string& reply = place_state.talk_reply;
  // Each built-in test below overrides the ones before it. Example: "WHERE IS YOUR NAME" ends with
  // the "WHERE" reply.
  reply = "Sorry, I don`t know anything about that.";
  // A creature without a personal name has none to give.
  const bool named = !c.personal_name.empty();
  if (contains(line, "YOUR NAME")) reply = named ? "My name is " + c.personal_name + "." : "I have no name.";
  if (contains(line, "WHO ARE YOU") || contains(line, "WHO YOU ARE"))
    reply = "I am " + c.name + (named ? " called " + c.personal_name : "") + ".";
  if (contains(line, "WHERE")) reply = "I don`t know ... ";
  if (contains(line, "GIVE")) reply = "No way. Don`t even think about it! ";
  if (contains(line, "FUCK")) reply = "!!!";
  // Without a loaded talk record, only the built-in replies are given.
  if (!place_state.act_loaded) return;

  ActRecord& act = place_state.act;
  int n = 0;
  // The lowest-numbered entry whose keyword is "*" or occurs in the line wins. An empty keyword
  // never matches.
  for (int i = 1; i <= kActEntries && n == 0; ++i) {
    const std::string& k = act.entries[size_t(i)].keyword;
    if (k == "*" || (!k.empty() && contains(line, k))) n = i;
  }
  // An entry whose action has no case here, such as one marked used, still wins the match and
  // leaves the built-in reply in place.
  if (n == 0) return;
  ActEntry& e = act.entries[size_t(n)];
  const int partner = game.talk_partner;
  switch (e.action) {
    case kActReply:
      speak(e, 1, 10, false);
      reply = "So, what next ... ";
      break;
    case kActDie:
      speak(e, 1, 10, false);
      chat_line_end();
      chat_write("[ " + name() + " gives a rattle and dies :( ]", kYellow);
      chat_line_end();
      reply = "DIE";
      break;
    case kActGive: {
      if (contains(e.lines[10], "@")) hero.warning = e.lines[10].substr(0, 20);
      speak(e, 1, 10, true);
      give_item_in_chat(e.item);
      if (e.lines[9] == "$") {
        chat_write("[ You feel yourself very virtuos ]", kLightBlue);
        chat_line_end();
        for (int v = kSpirituality; v <= kJustice; ++v) raise_virtue(v, 30, 220);
        hero.warning.clear();
      }
      if (!e.lines[10].empty() && e.lines[10][0] == '$') {
        const int weapon = int(number_of(e.lines[10].substr(1, 3)));
        auto take_back = [&](int16_t& slot) {
          if (slot != weapon) return;
          slot = 0;
          chat_write("[ " + name() + " takes " + weapon_name_of(weapon) + " back. ]", kLightBlue);
          chat_line_end();
        };
        for (int i = 1; i <= 40; ++i) take_back(hero.weapons[size_t(i)]);
        take_back(hero.first_weapon);
        take_back(hero.second_weapon);
      }
      chat_line_end();
      reply = "That`s it...";
      break;
    }
    case kActFlee:
    case kActAttack:
      speak(e, 1, 10, false);
      chat_write("\"", kBrown);
      chat_line_end();
      reply = e.action == kActFlee ? "!" : "HRRRAAA!";
      set_creature_mode(e.action == kActFlee ? kAttitudeFleeing : kAttitudeHostile, partner);
      break;
    case kActTrade: {
      int slot = 0;
      // A trade needs the item in one of the hero's 40 item slots; the lowest such slot is used.
      // Without it the entry does nothing and is not marked used.
      for (int i = 1; i <= 40 && slot == 0; ++i)
        if (hero.items[size_t(i)] == e.item) slot = i;
      if (slot == 0) return;
      // The item goes into the creature's first empty slot. If none is empty, the creature keeps
      // nothing, but the hero still loses the item.
      for (uint16_t& kept : current_creature.items)
        if (kept == 0) {
          kept = e.item;
          break;
        }
      speak(e, 1, 8, false);
      chat_line_end();
      chat_line_end();
      chat_line_end();
      chat_write("[ You give " + item_name_of(e.item) + " to " + name() + ". ]", kLightBlue);
      chat_line_end();
      hero.items[size_t(slot)] = 0;
      save_partner();
      chat_line_end();
      reply = "Thanks a million!";
      if (!e.lines[10].empty()) {
        reply = "Here`s your gold, " + e.lines[10] + " gold pieces.";
        give_hero_gold(number_of(e.lines[10]));
        draw_hero_panel();
      }
      if (!e.lines[9].empty()) {
        const int item = int(number_of(e.lines[9]));
        give_hero_item(item);
        reply = "Here`s this " + item_name_of(item) + ".";
      }
      break;
    }
    default:
      return;
  }
  const uint8_t done = e.action;
  // Give, trade, flee and attack entries act only once. Plain reply entries can be triggered
  // again.
  if (done == kActGive || done == kActTrade || done == kActFlee || done == kActAttack) e.action = kActUsed;
  const std::string number = std::to_string(n);
  // Each used entry's decimal number is appended once, and the list is kept to 80 characters.
  // Example: entries 3 and then 12 give "312".
  if (!contains(act.used_entries, number)) act.used_entries = (act.used_entries + number).substr(0, 80);
}

void chat_options() {
  place_state.forced_talk = false;
  bool led = false;
  // If the hero is leading a creature, the hero can talk to it without pointing at a cell.
  if (hero.lead_state != 0) {
    put_message("Do you want talk to " + creature_display_name(hero.led_creature) + " who you are leading (Y/N)? ",
                false);
    led = get_yes_no();
  }
  if (led) {
    game.talk_partner = hero.led_creature;
  } else {
    choose_target_cell();
    if (!step_state.chose_target) return;
    const int n = creature_at_cell(step_state.chosen_x, step_state.chosen_y);
    if (n == 0) return;
    game.talk_partner = uint16_t(n);
  }
  if (!load_crd_record(game.talk_partner)) return;
  const int key = chat_option_key();
  if (key == 27) return;
  place_state.chat_option = key - '0';
  if (place_state.chat_option == 5) {
    // lead_option may change chat_option, to 4 after a guard spots a criminal or to 1 after a
    // follower is handed over. In those cases the talk goes on.
    lead_option();
    if (place_state.chat_option == 5) return;
  }
  if (place_state.chat_option == 4) {
    if (!arrest_option()) return;
    // A successful arrest becomes a normal talk that uses the creature's second talk record.
    place_state.chat_option = 1;
    place_state.forced_talk = true;
  }
  if (place_state.chat_option == 3) {
    surrender_option();
    return;
  }
  // Reloaded because the lead and arrest steps may have loaded other records or changed
  // game.talk_partner.
  if (!load_crd_record(game.talk_partner)) return;
  // A drunk hero's normal talk turns into a threat when random_below(3) returns 0.
  if (place_state.chat_option == 1 && hero_has_effect(effect::kBooze) && random_below(3) == 0) {
    put_message("Because you`re drunk, you try to threat " + name() + "...", true);
    place_state.chat_option = 2;
  }
  if (place_state.chat_option == 2) threaten();
  else normal_talk();
}

}  // namespace classic
