// The game's sound table: the 80 names of the sounds it plays, each in one of
// 14 banks (bank 0 is the library "SOUND1.SND", bank 13 "SOUND14.SND"). A plain
// header, so that the data tool of the sound libraries checks their sounds
// against the same list.
#pragma once
#include <array>
#include <cstdint>

namespace ndv {

constexpr int kSoundBanks = 14;
constexpr int kSoundNames = 80;

// A row of the sound table: 14 bytes, bank (32-bit) and name (10 characters,
// zero-terminated).
struct SoundEntry {
  int32_t bank;
  char name[10];
};

// clang-format off
inline constexpr std::array<SoundEntry, kSoundNames> sound_table = {{
    {.bank = 0, .name = "ALKUJOIK"}, {.bank = 0, .name = "FIRE"}, {.bank = 0, .name = "SWEAR"},
    {.bank = 1, .name = "DIG"}, {.bank = 1, .name = "READ"}, {.bank = 1, .name = "DOORCLOS"},
    {.bank = 1, .name = "DOOROPEN"}, {.bank = 1, .name = "HOWL"}, {.bank = 1, .name = "BIRD0"},
    {.bank = 2, .name = "BIRD1"}, {.bank = 2, .name = "BIRD2"}, {.bank = 2, .name = "BIRD3"},
    {.bank = 2, .name = "BIRD4"}, {.bank = 2, .name = "BIRD5"}, {.bank = 2, .name = "BIRD6"},
    {.bank = 2, .name = "BARK"},
    {.bank = 3, .name = "BELLOW"}, {.bank = 3, .name = "BLEAT"}, {.bank = 3, .name = "ROAR"},
    {.bank = 3, .name = "SNORT"}, {.bank = 3, .name = "SNARL"}, {.bank = 3, .name = "WHIMPER"},
    {.bank = 3, .name = "BLOCK"},
    {.bank = 4, .name = "DROP"}, {.bank = 4, .name = "GROWL"}, {.bank = 4, .name = "HITPLR1"},
    {.bank = 4, .name = "HITPLR2"}, {.bank = 4, .name = "HITPLR3"}, {.bank = 4, .name = "HITPLR4"},
    {.bank = 4, .name = "HITPLR5"}, {.bank = 4, .name = "HITPLR6"}, {.bank = 4, .name = "KLING"},
    {.bank = 4, .name = "SWING"}, {.bank = 4, .name = "THROW"}, {.bank = 4, .name = "THUMP"},
    {.bank = 4, .name = "BOWSHOOT"}, {.bank = 4, .name = "SMASH"}, {.bank = 4, .name = "HITCR"},
    {.bank = 4, .name = "ROAR2"}, {.bank = 4, .name = "MANA"},
    {.bank = 5, .name = "FALL"}, {.bank = 5, .name = "HOE"}, {.bank = 5, .name = "PUFF"},
    {.bank = 5, .name = "PUFF2"}, {.bank = 5, .name = "MELODY1"},
    {.bank = 6, .name = "MELODY2"}, {.bank = 6, .name = "BURP"},
    {.bank = 7, .name = "EAT"}, {.bank = 7, .name = "MEOW"}, {.bank = 7, .name = "MUNNI"},
    {.bank = 7, .name = "DEATH"},
    {.bank = 8, .name = "GRUNT"}, {.bank = 8, .name = "MEANLAUG"}, {.bank = 8, .name = "MANA2"},
    {.bank = 8, .name = "SPOIL"}, {.bank = 8, .name = "WATERTAK"},
    {.bank = 9, .name = "WTRWORK"}, {.bank = 9, .name = "SPLASH"}, {.bank = 9, .name = "GUITAR"},
    {.bank = 10, .name = "AHHM"}, {.bank = 10, .name = "HARR"}, {.bank = 10, .name = "SLITS"},
    {.bank = 10, .name = "TREECHOP"},
    {.bank = 11, .name = "VUOLU"}, {.bank = 11, .name = "TREEFALL"}, {.bank = 11, .name = "FOREST"},
    {.bank = 12, .name = "FOREST2"}, {.bank = 12, .name = "FOREST3"}, {.bank = 12, .name = "BIRDSQU"},
    {.bank = 12, .name = "BIRDSQU2"}, {.bank = 12, .name = "BIRDSQU3"}, {.bank = 12, .name = "NIGHT1"},
    {.bank = 12, .name = "NIGHT2"}, {.bank = 12, .name = "NIGHT3"}, {.bank = 12, .name = "WALK"},
    {.bank = 13, .name = "YELP"}, {.bank = 13, .name = "BAWL"}, {.bank = 13, .name = "HOWL2"},
    {.bank = 13, .name = "SQUEAK"}, {.bank = 13, .name = "SNUFFLE"},
}};
// clang-format on

}  // namespace ndv
