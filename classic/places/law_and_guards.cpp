// Law, the guards and the hero's followers: the arrest when the law counter
// runs full and the lawyer's sentence by the kind of crime; surrendering,
// arresting a frightened criminal, and leading guards, followers and slaves.
#include "classic/places/law_and_guards.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "classic/core/creature_records.h"
#include "classic/core/creature_view.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_damage.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_panel.h"
#include "classic/core/hero_step.h"
#include "classic/core/item_records.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/speaker_tunes.h"
#include "classic/core/wounding.h"
#include "classic/places/hero_goods.h"
#include "classic/places/places.h"
#include "classic/places/places_state.h"

namespace classic {
namespace {

// The creature-record bytes of the law and the followers.
uint16_t& wanted_creature(CrdRecord& c) { return c.law_value; }     // 146
// Each returns a reference into current_creature, so a write changes the loaded record until
// save_crd_record stores it.
uint8_t& no_surrender_deals(CrdRecord& c) { return c.law_bytes[0]; } // 150
uint8_t& criminal_flag(CrdRecord& c) { return c.law_bytes[2]; }     // 152
uint8_t& handed_over_talk(CrdRecord& c) { return c.guard_byte; }    // 162

std::string name() { return current_creature.name; }
void say(const std::string& text) { put_message(text, true); }
bool ask(const std::string& question) {
  put_message(question, false);
  return get_yes_no();
}

// Takes every weapon, item and armour. The armour level goes to 9 and the speed is recomputed,
// because the carried weight has changed.
void strip_everything() {
  hero.first_weapon = hero.second_weapon = 0;
  hero.weapons.fill(0);
  hero.items.fill(0);
  hero.armours.fill(0);
  hero.armour_level = 9;
  set_hero_speed(hero.max_speed);  // a speed spell on him still counts
  game.weight_changed = true;
}

// The first kind-4 record of slots 1..300 holding creature n becomes a led
// one; it goes with the hero, and its cell shows the map again.
void mark_led(int n) {
  // Only the first matching slot is changed, even if more slots hold the same creature.
  for (int i = 1; i <= kPlaySlots; ++i) {
    MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind == stuff::kCreature && m.value == n) {
      m.kind = stuff::kLedCreature;
      clear_page_cell(m.x, m.y);
      break;
    }
  }
  // The hero glyph is drawn again after the creature's cell is cleared.
  draw_hero_glyph();
}

// The led creature stops following: it stands again where its record is, and
// shows there.
void stop_leading() {
  for (int i = 1; i <= kPlaySlots; ++i) {
    MapStuff& m = map_stuff.slots[size_t(i)];
    // Every led slot of the creature returns to an ordinary creature slot before the lead is
    // cleared.
    if (m.kind == stuff::kLedCreature && m.value == hero.led_creature) m.kind = stuff::kCreature;
  }
  hero.led_creature = 0;
  hero.lead_state = 0;
  redraw_map_window();
}

// Example, raise_capped(v, 20, 230, 254): 225 becomes 245, and 232 becomes 254.
void raise_capped(uint8_t& v, int by, int from, int cap) { v = v >= from ? uint8_t(cap) : uint8_t(v + by); }

}  // namespace

void guards_arrest() {
  // A hero with no recorded crime is charged with stealing (4) if the stealing sin is set, and
  // otherwise with violence (2).
  if (hero.crime_kind == 0 && hero.sins[kStealingSin] != 0) hero.crime_kind = 4;
  if (hero.crime_kind == 0) hero.crime_kind = 2;
  say("You see 10 Guards coming towards you in their full armories.");
  say("When they catch you, someone of them starts to talk...");
  say("\"We've followed you long time, dirty criminal!\"");
  say("\"You have right to kill yourself or let lawyer judge you!\"");
  hero.law_counter = 51;
  static constexpr const char* kCrimes[] = {"", "robbery of the treasure store", "public raging and violence",
                                            "robbery of the shop", "stealing"};
  // The clamp keeps the message index in 1..4 for any crime_kind.
  const int kind = std::clamp<int>(hero.crime_kind, 1, 4);
  say(std::string("\"Your crime is ") + kCrimes[kind] + ".\"");
  say("\"Please follow us now...\"");
  if (ask("Do you wish to follow guards? (Y/N) ")) {
    judge_criminal();
    return;
  }
  // Refusing makes the crime a kind 3 crime, zeroes honesty, honour and justice, and raises
  // valour.
  hero.crime_kind = 3;
  hero.virtues[kHonesty] = hero.virtues[kHonour] = hero.virtues[kJustice] = 0;
  raise_capped(hero.virtues[kValour], 20, 230, 254);
  put_message("It is a battle - you against 10 guards - huh!?", false);
  game.death_cause = "10 Guards";
  const int luck = 1 + random_below(100);
  // The hero escapes only when 1 + random_below(100) is below random_below(hit_points), so a hero
  // with few hit points rarely gets away. A failed escape deals the hero's whole hit points as
  // damage.
  if (luck < random_below(hero.hit_points)) {
    say("You managed to escape! Congratulations - even if you`re criminal!");
  } else {
    hero_take_damage(hero.hit_points);
    say("You are bashed to little pieces - sorry, criminal!");
  }
  draw_hero_panel();
}

void judge_criminal() {
  say("Some of guards turn around and gestures lawyer to come nearer.");
  say("You see man in white toga coming towards you.");
  say("Lawyer shouts to people to come nearer. You are surrounded by people.");
  say("Your honor is lost! What a shame to be here.");
  hero.virtues[kHonour] = uint8_t(hero.virtues[kHonour] - 20);
  raise_capped(hero.virtues[kJustice], 10, 240, 255);
  raise_capped(hero.virtues[kHonesty], 10, 240, 255);
  say("Lawyer tells to people what you have done, and says your punishment.");
  switch (hero.crime_kind) {
    case 1:
      // Only the branch with 3000 or more gold clears law_counter and crime_kind. The other
      // sentences leave them as they are.
      if (hero.gold < 3000) {
        say("Lawyer: \"You should give your gold, but you are too poor for us...\"");
        say("Lawyer: \"I think we should take all things what this criminal has.\"");
        say("So it will be...");
        say("They take all armors,weapons and items what you have...");
        strip_everything();
        say("Then they fall you naked to the ground and spit on you...");
        say("You're ready to go ... but where, we will see...");
        draw_hero_panel();
      } else {
        say("Lawyer: \"Take all gold this criminal has...\"");
        say("Guard comes and takes your gold and gives you a big smile.");
        hero.gold = 0;
        say("You're ready to go...");
        say("Oh, some of then turns around and takes your weapons...");
        say("Lawyer just watches and says: \"We have the power, criminal!\"");
        hero.first_weapon = hero.second_weapon = 0;
        hero.weapons.fill(0);
        draw_hero_panel();
        hero.law_counter = 0;
        hero.crime_kind = 0;
      }
      break;
    case 2:
      say("Lawyer: \"Public whipping could be enough to this one...\"");
      say("So it will be...");
      say("Clothes in your upper body are about to rip off...");
      say("After you are ready to whipping some of guards asks: \"How many?\"");
      say("Lawyer answers: \"Keep on whipping... I'll tell you when to stop...\"");
      put_message("Whiplashes are ripping your skin! HYYYYYAEGRGH!", false);
      play_sound_list("Whip");
      // The lashes deal hit_points - 1 single points of damage, leaving the hero at 1. A hero
      // already at 1 is not whipped and keeps full maximum hit points.
      if (hero.hit_points != 1) {
        for (int lashes = hero.hit_points - 1; lashes > 0; --lashes) {
          play_sound_list("Whip");
          hero_take_damage(1);
        }
        say("Lawyer says: \"Enough.\"");
        say("You thank him in your mind...");
        say("Guard whipped so much that you'll never have the same healthy again.");
        // Example: a maximum of 40 loses lround(13.33) = 13 and becomes 27.
        hero.max_hit_points = uint8_t(hero.max_hit_points - std::lround(hero.max_hit_points / 3.0));
        draw_hero_panel();
        say("Look your maximum hit points ... ");
      }
      break;
    case 3:
      say("Lawyer: \"We will rob your things so you can see how it feels!\"");
      say("So it will be...");
      say("They really rob every armor,weapon and item what you are carrying.");
      strip_everything();
      say("Then they fall you naked to the ground and kick and bash you...");
      say("You feel lousy, buhuhuuuu...");
      draw_hero_panel();
      break;
    default:
      say("Lawyer: \"I think we should cut his arm off...\"");
      say("Some of guards: \"We'll, if we just crush it little...\"");
      say("Lawyer: \"That's okay to me.\"");
      say("Big club hits to your arm time after time...");
      say("And your hand is crushed. It, of course, appears in your abilities.");
      // Strength and both weapon skills each lose 3, but only when above 5.
      for (uint8_t* v : {&hero.attributes[kStr], &hero.skill_short, &hero.skill_long})
        if (*v > 5) *v = uint8_t(*v - 3);
      say("It takes long time to heal this hand to its normal state...");
      draw_hero_panel();
      break;
  }
}

void surrender_option() {
  const int partner = game.talk_partner;
  if (!load_crd_record(partner)) return;
  CrdRecord& c = current_creature;
  if (c.attitude == kAttitudeFleeing) {
    say("You proof yourself what stupidity can make...");
    say(name() + " looks you surprised and escapes faster...");
    return;
  }
  if (c.role == kRoleGuard) {
    // Confessing while law_counter is in 1..0x7FFF raises honesty and sets the counter to 100.
    // Denying it in that range costs 10 honesty.
    if (ask(name() + ": \"Are you criminal?\" (Y/N)? ") && hero.law_counter > 0 && hero.law_counter < 0x8000) {
      raise_capped(hero.virtues[kHonesty], 20, 235, 255);
      say(name() + " shouts some others guards and lawyer to come to judge you.");
      hero.law_counter = 100;
    } else {
      if (hero.law_counter > 0 && hero.law_counter < 0x8000) hero.virtues[kHonesty] = uint8_t(hero.virtues[kHonesty] - 10);
      say(name() + ": \"So move along...\"");
    }
    return;
  }
  if (c.role == kRoleRobber) {
    say(name() + " just takes your gold...");
    hero.gold = 0;
    draw_hero_panel();
    return;
  }
  // A named threatened creature with an attitude of 3..12 is not an enemy and refuses the
  // surrender.
  if (!c.personal_name.empty() && c.role == kRoleThreatened && c.attitude >= 3 && c.attitude <= 12) {
    if (c.attitude <= 5) say(name() + ": \"Go away or you might really need to surrender...\"");
    else say(name() + ": \"Poor thing... I am not your enemy.\"");
    return;
  }
  if (c.role == kRoleSlaveKeeper) {
    say(name() + ": \"We don`t need more slaves...\"");
    return;
  }
  if (c.role == kRoleChained) {
    say(name() + ": \"Don`t tease me...\"");
    return;
  }
  // A deal needs a hostile, named, badly hurt creature (under 20 hit points) with both the
  // criminal and no-deal bytes at zero.
  const bool can_deal = c.attitude == kAttitudeHostile && !c.personal_name.empty() && c.hit_points < 20 &&
                        criminal_flag(c) == 0 && no_surrender_deals(c) == 0;
  // A threatened creature accepts 1 time in 6 and takes all the hero's gold. Any other creature
  // accepts 1 time in 2. Both become attitude 6 and are saved.
  if (can_deal && c.role == kRoleThreatened && random_below(6) == 0) {
    c.attitude = 6;
    save_crd_record(partner);
    say(name() + ": \"Okay then, but go away before I get angry again!\"");
    say(name() + ": \"And give your gold for a pain and ache...\"");
    hero.gold = 0;
    draw_hero_panel();
    return;
  }
  if (can_deal && c.role != kRoleThreatened && random_below(2) == 0) {
    c.attitude = 6;
    save_crd_record(partner);
    say(name() + ": \"GO THEN! RUN! GO AWAY!!\"");
    return;
  }
  if (!c.personal_name.empty() && c.attitude >= 4 && c.attitude <= 12)
    say(name() + ": \"What? I think you keep me as some-one else...\"");
  else
    say("No effect...");
}

bool arrest_option() {
  const int partner = game.talk_partner;
  if (!load_crd_record(partner)) return false;
  CrdRecord& c = current_creature;
  // Only a frightened creature with the criminal byte set can be arrested.
  if (c.attitude != kAttitudeFleeing || criminal_flag(c) == 0) {
    say("Won`t work...");
    if (criminal_flag(c) != 0) say(name() + " is not scared about you yet...");
    return false;
  }
  c.attitude = kAttitudeServing;
  criminal_flag(c) = 0;
  // The creature switches to its second talk record, and its speech is cleared so that normal_talk
  // opens the chat instead of a one-line speech.
  c.talk = c.second_talk;
  c.speech.clear();
  save_crd_record(partner);
  say(name() + ": \"Okay,okay! I will talk!\"");
  hero.experience += 20;
  raise_capped(hero.virtues[kJustice], 10, 240, 250);
  raise_capped(hero.virtues[kHonour], 10, 240, 250);
  return true;
}

void lead_option() {
  if (hero.lead_state != 0) {
    escort_check();
    return;
  }
  const int partner = game.talk_partner;
  if (!load_crd_record(partner)) return;
  CrdRecord& c = current_creature;
  if (c.role == kRoleChained) {
    free_slave();
    return;
  }
  if (c.role == kRoleGuard) {
    guard_follows();
    return;
  }
  // A creature that is neither fleeing nor hostile and has a wanted creature set follows as lead
  // state 2. Such followers go through lead_to_wanted the next time the lead option is chosen.
  if (c.attitude != kAttitudeFleeing && c.attitude != kAttitudeHostile && wanted_creature(c) != 0) {
    say(name() + " starts to follow you...");
    hero.lead_state = 2;
    hero.led_creature = uint16_t(partner);
    mark_led(partner);
    return;
  }
  say(name() + " don`t wish to follow you...");
}

void guard_follows() {
  say(name() + ": \"Ok. I will follow you... go on, lead me...\"");
  // Lead state 1 marks a following guard, which escort_check handles the next time the lead option
  // is chosen.
  hero.lead_state = 1;
  hero.led_creature = game.talk_partner;
  mark_led(game.talk_partner);
}

void escort_check() {
  if (hero.lead_state == 2) {
    lead_to_wanted();
    return;
  }
  const int guard = hero.led_creature;
  if (!load_crd_record(guard)) return;
  const std::string guard_name = name();
  say(guard_name + ": \"Oh? You want me to come here...\"");
  say(guard_name + ": \"So, let`s find out is here something illegal going on...\"");
  say(guard_name + ": \"Can you show me where is illegal action?\"");
  choose_target_cell();
  const int found = step_state.chose_target ? creature_at_cell(step_state.chosen_x, step_state.chosen_y) : 0;
  // The pointed creature becomes the talk partner, so a spotted criminal is the one chat_options
  // then tries to arrest.
  if (found != 0 && load_crd_record(found)) {
    game.talk_partner = uint16_t(found);
    CrdRecord& c = current_creature;
    if (c.role == kRoleChained) {
      // The guard's record is loaded again, so current_creature holds the guard before the guard's
      // reply.
      load_crd_record(guard);
      say(guard_name + ": \"Oh, it seems to be a slave or something...\"");
      say(guard_name + ": \"Well, that really is not such a crime!!! So, I`d like to go now...");
      return;
    }
    if (criminal_flag(c) != 0) {
      const std::string criminal = name();
      say(criminal + " frightens as guard comes upon...");
      c.attitude = kAttitudeFleeing;
      save_crd_record(found);
      load_crd_record(guard);
      say(guard_name + ": \"Looks like this man has not very pure conscience!\"");
      say(guard_name + " arrests " + criminal + " and leaves it to you.");
      hero.experience += 20;
      // Setting option 4 makes chat_options run arrest_option on the criminal, who is now
      // frightened.
      place_state.chat_option = 4;
    }
  }
  if (ask(guard_name + ": \"May I go now...\" (Y/N)? ")) {
    say(guard_name + ": \"Bye...\"");
    stop_leading();
  } else {
    say(guard_name + ": \"I follow you then, show me more crimes, man...\"");
  }
}

void lead_to_wanted() {
  const int follower = hero.led_creature;
  if (!load_crd_record(follower)) return;
  // A copy, because the loads below overwrite current_creature.
  CrdRecord f = current_creature;
  say(f.name + ": \"Why you took me here, show me where is reason to that?\"");
  const std::string word = choose_direction_word("In which direction", f.name + " should", "watch?");
  int seen = 0;
  if (!word.empty()) {
    step_target(word);
    seen = creature_at_cell(step_state.target_x, step_state.target_y);
  }
  // The creature seen must be exactly the follower's wanted creature. Any other creature, or an
  // empty cell, leaves the follower asking to go.
  if (seen == 0 || seen != wanted_creature(f)) {
    say(f.name + ": \"I don`t see any reason why to be here!\"");
    if (ask(f.name + ": \"May I go now?\" (Y/N)? ")) {
      stop_leading();
    } else {
      say(f.name + ": \"You better to lead me some reasonable place soon.\"");
    }
    return;
  }
  if (!load_crd_record(seen)) return;
  say(f.name + " becomes very happy and " + name() + " starts to talk to you...");
  hero.experience += 30;
  // The wanted creature takes the talk record the follower carried. Option 1 then makes
  // chat_options run a normal talk with it.
  current_creature.talk = handed_over_talk(f);
  save_crd_record(seen);
  hero.lead_state = 0;
  game.talk_partner = uint16_t(seen);
  // The follower is placed back on the map at the watched cell as an ordinary creature. All led
  // slots are removed.
  add_map_stuff(stuff::kCreature, hero.page_col, hero.page_row, step_state.target_x, step_state.target_y, follower);
  for (int i = 1; i <= kPlaySlots; ++i)
    if (map_stuff.slots[size_t(i)].kind == stuff::kLedCreature) map_stuff.slots[size_t(i)].kind = stuff::kRemoved;
  hero.led_creature = 0;
  place_state.chat_option = 1;
}

void free_slave() {
  const int slave = game.talk_partner;
  const std::string slave_name = name();
  if (!ask(slave_name + ": \"Do you want to lead me to freedom?\" So (Y/N)? ")) {
    say(slave_name + ": \"I knew it, no-one cares about me!\"");
    // Refusing costs 20 justice, but justice never falls below 1.
    hero.virtues[kJustice] = hero.virtues[kJustice] < 21 ? 1 : uint8_t(hero.virtues[kJustice] - 20);
    return;
  }
  hero.virtues[kJustice] = uint8_t(hero.virtues[kJustice] + 5);
  say(slave_name + ": \"Do ya mean it?! Thanks a lot!\"");
  if (hero.first_weapon == 0) {
    say("You should have primary weapon to break this creatures chains.");
    return;
  }
  load_wpd_record(hero.first_weapon);
  // Chains break only with a primary weapon whose damage die is 6 or more.
  if (current_weapon.damage_die < 6) {
    say("Your primary weapon is not powerful enough to break this creatures chains.");
    return;
  }
  const std::string broke = "You break " + slave_name + "s chains with your " + current_weapon.name + ". ";
  put_message(broke, false);
  play_sound_list(current_weapon.sounds);
  hero.experience += 25;
  say(broke);
  say("So, " + slave_name + " is set free!");
  raise_capped(hero.virtues[kJustice], 20, 235, 254);
  if (load_crd_record(slave)) {
    current_creature.role = kRoleNone;
    save_crd_record(slave);
  }
  for (int i = 1; i <= kPlaySlots; ++i) {
    const MapStuff m = map_stuff.slots[size_t(i)];
    // Slave keepers on the hero's page, also in the hero's region when outdoors, and in view are
    // provoked by the freeing.
    if (m.kind != stuff::kCreature || m.page_col != hero.page_col || m.page_row != hero.page_row) continue;
    if (game.outdoors && (m.region_x != hero.region_x || m.region_y != hero.region_y)) continue;
    if (!page_cell_in_view(m.x, m.y) || !load_crd_record(m.value)) continue;
    if (current_creature.role == kRoleSlaveKeeper) provoke_creature(m.value);
  }
}

}  // namespace classic
