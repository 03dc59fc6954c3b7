// Applying tools and keys.
#include <algorithm>
#include <string>

#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_attacks.h"
#include "classic/core/hero_damage.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_names.h"
#include "classic/core/hero_panel.h"
#include "classic/core/hero_step.h"
#include "classic/core/inventory.h"
#include "classic/core/item_records.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/speaker_tunes.h"
#include "classic/core/wounding.h"
#include "classic/places/places.h"
#include "classic/core/level_record.h"

namespace classic {

namespace {

using namespace mapchar;

// Every message from the tool handlers goes through here with the second put_message flag set;
// dice and thrown_tool also call put_message with the flag cleared before their final say.
void say(const std::string& text) { put_message(text, true); }

// Everything a tool handler needs about one use, filled in by apply_tool_cmd before dispatch.
// Handlers take it by const reference, except dice, which takes a copy so it can move the target
// to the hero's cell.
struct Use {
  int slot = 0;           // the tool's carried slot
  std::string word;       // the direction word
  int x = 0, y = 0;       // the target cell
  uint8_t c = 0;          // its map character
  int creature = 0;       // the creature standing there
};

// Changes the cell on the current page and also in the remembered view, so the map drawn from
// memory shows the change too. The remembered row is indexed from 1, so x goes to character x - 1;
// an x outside the row changes only the page.
void set_and_remember(int x, int y, uint8_t c) {
  set_page_cell(hero.page_col, hero.page_row, x, y, c);
  std::string& row = level_view.remembered[size_t(y)];
  if (x >= 1 && x <= int(row.size())) row[size_t(x - 1)] = char(c);
}

// Empties the carried slot. Callers that still need the tool's item number read it before this, as
// dice and net do.
void lose_tool(const Use& u) { hero.items[size_t(u.slot)] = 0; }

// The holy symbol's and the aconite's three outcomes on a creature of `hp`.
void turning_outcome(const Use& u, const char* third) {
  // The hit points come from the freshly loaded record. With 8 hit points the three outcomes give
  // 16, 40 or 80 experience, and only the third sets the creature fleeing.
  const std::string name = creature_display_name(u.creature);
  load_crd_record(u.creature);
  const int hp = current_creature.hit_points;
  switch (roll(3)) {
    case 1:
      say(name + " screams and trembles. It seems to be scared!");
      play_sound_list("Agh Agh Agh2");
      hero.experience += hp * 2;
      break;
    case 2:
      say(name + " writhes in pain. Its eyes are flashing!");
      play_sound_list("Agh Agh2 Agh2");
      hero.experience += hp * 5;
      break;
    default:
      say(name + third);
      play_sound_list("Agh2 Agh2 Agh2 Whip Agh BadHit Whip");
      hero.experience += hp * 10;
      set_creature_mode(kAttitudeFleeing, u.creature);
      break;
  }
}

void lone_tune() {
  say("No-one was listening in that direction.");
  say("You played this beautiful tune to yourself. ");
  say("It was such good that you confused! ");
  // The confusion lasts a random count below the effect's base turns, so it can be zero turns.
  add_hero_effect(effect::kConfusion, random_below(effect_base_turns(effect::kConfusion)));
}

void picklock(const Use& u) {
  randomize();
  // One use in twenty breaks the picklock before it touches the door, whatever the target is.
  if (random_below(20) == 0) {
    say("A picklock broke!");
    lose_tool(u);
    return;
  }
  // A plain door gets locked and a locked one gets unlocked. A keyhole door refuses, and any other
  // cell gives no message, though the picklock can still break first.
  if (u.c == kDoor) {
    set_page_cell(hero.page_col, hero.page_row, u.x, u.y, kLockedDoor);
    redraw_map_window();
    say("You locked the door!");
  } else if (u.c == kKeyholeDoor) {
    say("Not even picklock can open this door - you need a key.");
  } else if (u.c == kLockedDoor) {
    set_page_cell(hero.page_col, hero.page_row, u.x, u.y, kDoor);
    redraw_map_window();
    say("You managed to unlock the door!");
  }
}

void holy_symbol(const Use& u) {
  if (u.creature == 0) {
    say("Nothing special happens ... ");
    return;
  }
  // Only undead are affected; any other creature gets no message at all.
  if (!current_creature.undead) return;
  // A hero with valour above 50 and justice below 20 is burned for 1 to 5 points. The death cause
  // is set before the damage, so a death from it names the symbol.
  if (hero.virtues[kValour] > 50 && hero.virtues[kJustice] < 20) {
    say("Graagh! This holy symbol burns your hand... AUTCH!");
    say("The symbol senses that you are Chaotic person ... ");
    game.death_cause = "using a holy symbol (you chaotic)";
    hero_take_damage(uint8_t(roll(5)));
    return;
  }
  randomize();
  // The turning fails when roll(20) minus the hero's level is above 10. At level 5 that is a roll
  // of 16 or more; from level 19 on, no roll of 20 or less can fail.
  if (roll(20) - hero.level > 10) {
    say("You try to turn this undead but it doesn`t care about your symbol!");
    return;
  }
  turning_outcome(u, " screams and runs away! You turned it!");
}

void aconite(const Use& u) {
  if (u.creature == 0) {
    say("Nothing special happens ... ");
    return;
  }
  if (!current_creature.were) return;
  randomize();
  // This is the same threshold as the holy symbol's, since at or above 11 equals above 10 for
  // whole numbers. Only creatures with the were flag are affected.
  if (roll(20) - hero.level >= 11) {
    say("You try to scare this wereanimal, but it doesn`t scare your aconite.");
    return;
  }
  turning_outcome(u, " screams and runs away! You scared it!");
}

void thrown_tool(const Use& u) {
  if (u.creature == 0) {
    say("Nothing happens...");
    return;
  }
  // The tool's name comes from the item record that apply_tool_cmd loaded, and the creature's
  // fields from the creature buffer it loaded.
  const std::string tool = current_item.name;
  const std::string name = current_creature.name;
  const int hp = current_creature.hit_points;
  randomize();
  // The tool is gone before the hit roll, so a miss loses it as well.
  lose_tool(u);
  if (roll(6) < 2) {
    say("You throw the " + tool + ", but it doesn`t hit!");
    return;
  }
  const std::string text = name + " roars as the " + tool + " flies on it!";
  put_message(text, false);
  play_sound_list("Agh2");
  say(text);
  // A hit wounds for random_below(7) and gives twice the target's hit points as experience, read
  // before the wound.
  wound_creature(random_below(7), u.creature);
  hero.experience += hp * 2;
}

void mirror(const Use& u) {
  if (game.outdoors) {
    say("Mirror won`t work in the open air.");
    return;
  }
  say("You use the mirror to watch some dark corners.");
  // A step test result of 2 refuses the peek before the target cell is checked.
  if (hero_step_test(u.word) == 2) {
    say("Sorry, but you can`t peep to that direction...");
    return;
  }
  // An already lit cell is visible anyway, so the mirror only shows cells that are not lit floor.
  if (page_cell(u.x, u.y) == kLitFloor) {
    say("There you can see already... point mirror to behind some corner etc.");
    return;
  }
  peek_map_window(u.x, u.y);
  put_message("Whooo! Oh, you peeping tom.", false);
  redraw_map_window();
  play_sound_list("Music3");
}

void dig(const Use& u) {
  if (!shovel_digs(u.c, game.outdoors)) {
    say("Nothing to dig ... ");
    return;
  }
  // Digging needs a 1-in-5 roll and a strength check. A dwarf who fails either gets a second,
  // plain 1-in-5 roll.
  bool works = random_below(5) == 1 && d18_check(hero.attributes[kStr]);
  if (!works && hero.race == herorace::kDwarf) works = random_below(5) == 1;
  if (works) {
    play_sound_list("Chop");
    say("CRUSH! You made a little hole!");
    // The dug cell becomes dark floor both on the page and in memory.
    set_and_remember(u.x, u.y, kFloor);
    redraw_map_window();
    hero.experience += 5;
  } else {
    play_sound_list("Chop2");
    say("KNACK! Rock didn`t break yet...");
  }
}

void music(const Use& u, bool flute) {
  say("You let your musical talents rid off.");
  play_sound_list(flute ? "Flute" : "Lute");
  if (u.creature == 0) {
    lone_tune();
    return;
  }
  // The lute only makes the target clap. The flute charms creatures of the hissing race into
  // serving, giving their hit points as experience, and does nothing to others.
  if (!flute) {
    say(current_creature.name + " claps with his small,hairy hands ... ");
  } else if (current_creature.race == people::kHissing) {
    const int hp = current_creature.hit_points;
    say("You enchanted that snake! It is your friend now...");
    set_creature_mode(kAttitudeServing, u.creature);
    hero.experience += hp;
  } else {
    say("Nothing happens ... ");
  }
}

void dice(Use u) {
  // When the step test returns 2 the dice fall on the hero's own cell instead of the target.
  if (hero_step_test(u.word) == 2) {
    u.x = hero.x;
    u.y = hero.y;
  }
  const int number = hero.items[size_t(u.slot)];
  lose_tool(u);
  // The dice item, under its same item number, is laid as map stuff at the landing cell, so it can
  // be found there again.
  add_map_stuff(stuff::kItem, hero.page_col, hero.page_row, uint8_t(u.x), uint8_t(u.y), number);
  put_message("You throw the dices ... ", false);
  play_sound_list("Chop Chop2 Chop");
  say("You throw the dices ... ");
  randomize();
  const int a = roll(6), b = roll(6);
  std::string text = "You got " + std::to_string(a) + " and " + std::to_string(b) + " ... ";
  // Each test is separate: two sixes get the lucky text and then the double text, and two ones get
  // the bad-luck text and the double text.
  if (a == 6 && b == 6) text += "WWOO! Two times six! You are lucky!";
  if (a == 1 && b == 1) text += "Oh, have you always as bad luck as now... two times one, hah!";
  if (a == b) text += "Double! Two same numbers! Good, man, good!";
  say(text);
}

void key(const Use& u) {
  // A locked door is the picklock's kind, and no key opens it. Cells other than keyhole doors are
  // ignored silently.
  if (u.c == kLockedDoor) {
    say("This key won`t fit to that door ... ");
    return;
  }
  if (u.c != kKeyholeDoor) return;
  const int number = current_item.count;
  bool fits = false;
  // The scan stops at the first empty slot, so only lock records stored before any gap are seen. A
  // lock fits when it sits on this page and cell and its value equals the key's count field.
  for (int i = 1; i <= kPlaySlots; ++i) {
    const MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind == stuff::kEmpty) break;
    if (m.kind == stuff::kKeyLock && m.page_col == hero.page_col && m.page_row == hero.page_row && m.x == u.x &&
        m.y == u.y && m.value == number)
      fits = true;
  }
  if (!fits) {
    say("Sorry, but this is wrong key for that door ... ");
    return;
  }
  hero.experience += 10;
  // A fitting key opens the door for good, both on the page and in the remembered view.
  set_and_remember(u.x, u.y, kOpenDoor);
  redraw_map_window();
  say("Yup! This is right key ... ");
}

void make_up(const Use& u) {
  if (u.creature != 0) {
    const std::string name = creature_display_name(u.creature);
    load_crd_record(u.creature);
    const uint8_t role = current_creature.role;
    say("WOW! " + name + " is much more beauty than before!");
    // The compliment is always said first. A whore then thanks the hero for 5 experience, a
    // barkeeper adds nothing, and anyone else refuses.
    if (role == kRoleWhore) {
      // A whore at the target thanks the hero for the care.
      say("Whore sez: \"Thanks. No-one never cared about my appearance before.\"");
      hero.experience += 5;
    } else if (role != kRoleBarkeeper) {
      say("That was joke you know? " + name + " won`t let you to make up.");
    }
    return;
  }
  // Applied to the hero's own cell, the make-up lowers charisma by one but never below 6, yet
  // still gives 10 experience.
  if (u.x == hero.x && u.y == hero.y) {
    say("You look less charismatic!");
    if (hero.attributes[kCha] > 6) --hero.attributes[kCha];
    draw_hero_panel();
    hero.experience += 10;
    return;
  }
  say("You practice making up to empty air.");
}

void unicorn_horn() {
  say("You get this beautiful white horn to your hand.");
  // Poison is cured first, before the question about touching an item.
  if (hero_has_effect(effect::kPoison)) {
    say("It flashes and shines bright light...");
    say("You feel yourself pure and healthy, not poisoned anymore.");
    remove_hero_effect(effect::kPoison);
  }
  put_message("Do you wish to touch some item with this horn (Y/N)? ", false);
  if (get_yes_no()) {
    const int slot = choose_item_slot("Select item", kAnyItemType);
    if (slot != 0 && hero.items[size_t(slot)] != 0) {
      load_thd_record(hero.items[size_t(slot)]);
      // The horn shines black on an item of type 1 and subtype 2, or on a type-2 item whose
      // subtype is the poison effect. Other items only get "Interesting...".
      if ((current_item.type == 1 && current_item.subtype == 2) ||
          (current_item.type == 2 && current_item.subtype == effect::kPoison))
        say("Unicorn Horn shines black light.");
    }
    say("Interesting...");
  }
  redraw_map_window();
}

void salt_jar(const Use& u) {
  // Any creature whose name contains "ombie" counts. The wound of its maximum hit points plus 2 is
  // always more than it can have.
  if (u.creature != 0 && current_creature.name.find("ombie") != std::string::npos) {
    const std::string name = current_creature.name;
    const int max_hp = current_creature.max_hit_points;
    say("You throw salt to " + name + "`s mouth...");
    game.zombie_salted = true;
    say("It starts to rot in front of your very eyes...");
    wound_creature(max_hp + 2, u.creature);
  } else {
    say("You throw salt to empty air. Oh, what a cook you are.");
  }
  // The jar can run out on any use, hit or miss, with a 1-in-6 chance.
  if (random_below(6) == 0) {
    say("You salt-jar is empty...");
    lose_tool(u);
  }
}

void lamp(const Use& u) {
  if (u.creature != 0) {
    const std::string name = creature_display_name(u.creature);
    load_crd_record(u.creature);
    // Orcish creatures are blinded: their active byte is cleared and the record is saved back.
    // Other creatures are unaffected, and the lamp lights nothing while one stands at the target.
    if (current_creature.race == people::kOrcish) {
      say(name + " growls and covers its eyes...");
      say("Orcish creatures don`t like light. " + name + " is blinded.");
      current_creature.active = 0;
      save_crd_record(u.creature);
      hero.experience += 20;
    } else {
      say(name + " looks you with \"Whattaya`re trying to do\"-expression.");
      say("You redden.");
    }
  } else {
    // Outdoors the dark floor's character is the meadow, which the day lights.
    if (u.c != kFloor || game.outdoors) {
      say("That area is already lit.");
      return;
    }
    // This lights a square up to 4 cells around the target, clipped to the page. At the page
    // corner (1,1) that is the 5 by 5 block from 1 to 5.
    for (int y = std::max(1, u.y - 4); y <= std::min(kPageRows, u.y + 4); ++y)
      for (int x = std::max(1, u.x - 4); x <= std::min(kPageColumns, u.x + 4); ++x)
        // The raw cell: a tomb's walled doorway looks like dark floor, but
        // stays a doorway that its slab walls up.
        if (raw_page_cell(x, y) == kFloor) set_and_remember(x, y, kLitFloor);
    redraw_map_window();
  }
  // Any use that gets this far, creature or not, empties the lamp with a 1-in-20 chance.
  if (random_below(20) == 13) {
    say("Your lamp is empty and useless now.");
    lose_tool(u);
  }
}

void net(const Use& u) {
  if (u.c == kWater) {
    say("That was a very good idea! But you have lots to learn about art of fishing.");
    say("Better just go to shop and buy your fishes...");
    return;
  }
  if (u.creature == 0) {
    say("I just have to wonder what damned thing you`re trying to do!");
    return;
  }
  const std::string name = creature_display_name(u.creature);
  load_crd_record(u.creature);
  say("TAKE A BLOCK! You throw your net on the " + name + "!");
  say("Nice trick...");
  // A creature whose tool byte is above 15 rips the net, which is lost, and the creature stays
  // free.
  if (current_creature.tool_byte > 15) {
    say("R-R-R-R-I-I-I-P! It rips your net...");
    lose_tool(u);
    return;
  }
  current_creature.active = 0;
  hero.experience += current_creature.hit_points;
  say("It falls down and tries to get up, stucked to net, but how long - we shall see.");
  // The net goes into the creature's first empty item slot. With none free it is still taken from
  // the hero. It must be copied before lose_tool clears the slot.
  for (uint16_t& item : current_creature.items)
    if (item == 0) {
      item = uint16_t(hero.items[size_t(u.slot)]);
      break;
    }
  lose_tool(u);
  // Saving the record writes back both the cleared active byte and the added item.
  save_crd_record(u.creature);
}

}  // namespace

void apply_tool_cmd() {
  // The screen under the item list is saved and restored around the choice.
  save_screen_box(1, 1, 42, 24);
  Use u;
  u.slot = choose_item_slot("What tool you want to use?", 5);
  restore_screen_box();
  // Cancelling, or choosing an empty slot, ends the command with no turn effect.
  if (u.slot == 0 || hero.items[size_t(u.slot)] == 0) return;
  load_thd_record(hero.items[size_t(u.slot)]);
  const int subtype = current_item.subtype;
  // The unicorn horn, subtype 13, asks no direction; the word "p" stands in for it.
  u.word = subtype == 13 ? "p" : choose_direction_word("Use to which direction?", "", "");
  redraw_map_window();
  u.x = hero.x;
  u.y = hero.y;
  // A word with no direction entry leaves the target on the hero's own cell, which is what
  // make_up's self case needs.
  if (const Direction* d = find_direction(u.word)) {
    u.x += d->dx;
    u.y += d->dy;
  }
  u.c = page_cell(u.x, u.y);
  u.creature = creature_at_cell(u.x, u.y);
  // The creature at the target is loaded into the creature buffer here, and several handlers read
  // current_creature directly because of it.
  if (u.creature != 0) load_crd_record(u.creature);
  // Subtype 6 and anything above 16 do nothing.
  switch (subtype) {
    case 0: say("This tool is just a useless piece of junk. You can`t apply it sensibly."); break;
    case 1: picklock(u); break;
    case 2: holy_symbol(u); break;
    case 3: thrown_tool(u); break;
    case 4: mirror(u); break;
    case 5: dig(u); break;
    case 7: aconite(u); break;
    case 8: music(u, false); break;
    case 9: music(u, true); break;
    case 10: dice(u); break;
    case 11: key(u); break;
    case 12: make_up(u); break;
    case 13: unicorn_horn(); break;
    case 14: salt_jar(u); break;
    case 15: lamp(u); break;
    case 16: net(u); break;
    default: break;
  }
}

}  // namespace classic
