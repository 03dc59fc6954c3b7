// Companions, healing and the verse: the topics by which a partner joins,
// waits, leaves, heals the player and sings.
#pragma once

namespace ndv {

// The partner joins the party for the days (0 with no end said, 255 for 14).
void join_party(int days);
// The partner checks his food, drink, weapons and clothes for the days; joins
// when they do, else waits for his kit.
void check_companion_equipment(int days);
// "FEL0".."FEL3": come along on an adventure of 30, 25, 20 or 15 days.
void ask_adventure_companion(int kind);
// "COM0": come along for a week.
void ask_company();
// The talk of a companion's morning when his days or his food run short.
void companion_morning_talk();
void wait_a_moment();
void wait_here();
void move_freely();
void send_away();
// A healer treats the player's wounds and illnesses (examine 1: with his texts).
void heal_player_wounds(int examine);
// A healer waiting for his fee counts a gift of food.
void receive_healing_payment();
// A soldier who came to the player asks whether he is the villain sought.
void suspect_player();
void gets_angry();
// The partner sings a verse of the verse maker's.
void sing_poem();

}  // namespace ndv
