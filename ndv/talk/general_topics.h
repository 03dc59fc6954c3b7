// The general topics every partner can talk about, written into
// "GENERAL.CHT" in this order (the first keyword that matches a topic wins):
// directions, help, small talk with the greeting, the spouse's and the
// women's topics, food and drink, commands, healing and song, and the animal
// asked for.
#pragma once

namespace ndv {

void directions_topics();
void help_topics();
// Small talk, the greeting among it.
void small_talk_topics();
void greet_topic();
// The spouse's topics (a spouse only).
void spouse_topics();
// The topics of a woman of the village (a woman only).
void woman_topics();
void food_and_water_topics();
void command_topic();
// Healing (a medicine man only) and the song (everyone).
void healer_topics();
void give_animal_topic();

// The player's wounds hurt him.
bool player_is_hurt();

// How fond a maiden has grown of the player, 0..5, by the talks, her money
// and the meetings.
int maiden_affection();

}  // namespace ndv
