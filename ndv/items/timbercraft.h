// Timbercraft: felling trees, chopping trunks into blocks and logs, blocks into
// firewood, barking thicket trees; and breaking a hole into ice.
#pragma once

namespace ndv {

// Template names of the wood the work gives and takes.
constexpr const char* kTreeTrunkName = "TREE TRUNK";
constexpr const char* kSlenderTrunkName = "SLENDER TREE TRUNK";
constexpr const char* kBlockOfWoodName = "BLOCK OF WOOD";
constexpr const char* kLogName = "LOG";
constexpr const char* kFirewoodName = "FIREWOOD";
constexpr const char* kBarkName = "BARK";

// Ways of chopping wood.
constexpr int kChopBlocks = 1, kChopFirewood = 2, kChopLog = 3;

// The TIMBERCRAFT menu: fell a tree, chop a trunk or a block, bark a tree.
void timbercraft_menu();
// The common step of wood work: a TIMBERCRAFT check shortens the minutes, the
// requirement check asks for a cutting weapon (need mode 1) or an axe (any
// other mode; a stone axe works four times as long), and the time passes.
// 1 when the work was done, 0 when it was given up.
int do_timberwork(int need_mode, int minutes, int picture);
// A tree beside the player is felled; its trunk (or a thicket's slender
// trunks) lies where it stood.
void fell_tree();
// A trunk or log beside the player is chopped into blocks (kChopBlocks) or a
// trunk into a log (kChopLog), or a block into firewood (kChopFirewood).
void chop_wood(int mode);
// A sheet of bark is taken off a thicket tree beside the player.
void remove_bark();
// A hole is broken into the ice beside the player with a wielded weapon.
void cut_ice_hole();

}  // namespace ndv
