// Swimming, drinking from nature and fishing.
#pragma once
#include <string>

namespace ndv {

// Ways of fishing, which decide the species caught.
constexpr int kFishByNet = 0, kFishByClub = 1, kFishByRod = 2;

// Drinks from the rain, the water next to the player or the snow; 1 when the
// player drank.
int drink_water();
// The SWIMMING skill: deep water beside the player is swum across stroke by
// stroke; three fumbles in a row drown the swimmer.
void swim_across();
// How far a stroke of that SWIMMING result carries on the world map: -1 a
// fumble, -2 a failure (no way made), 4 a success, 6 a critical one.
int stroke_progress(int result);
// The FISHING skill: a net is thrown into fishy water, a rod, a club or a
// spear is fished with for an hour or more.
void go_fishing();
// The catch of a net set with the quality and set word on that day of the
// month comes into the pack.
void check_net(int quality, int set_word, int day);
// How many fish a net of that quality set on that day holds today.
int net_catch(int quality, int set_day, int today);
// Lays the fish caught on the player's cell and picks them up; the water
// guardian counts the taking.
void catch_fish(int count, int method);

}  // namespace ndv
