// Butchering a carcass for meat and fat, skinning it for a hide, and the hide
// work after: curing and tanning, each leaving the hide to dry for some days.
#pragma once
#include <string>
#include <string_view>

#include "ndv/base/text_case.h"
#include "platform/pc.h"

namespace ndv {

struct Creature;

// The names of what hide work makes of an animal: "<animal>-skin", cured
// "Cured <animal>-skin", tanned "Tanned <animal>-skin" in lower case, its
// meat "<animal> cut" and its fat "<animal> fat".
inline constexpr const char* kHideSuffix = "-skin";
inline constexpr const char* kCuredPrefix = "Cured ";
inline constexpr const char* kTannedPrefix = "Tanned ";
inline constexpr const char* kCutSuffix = " cut";
inline constexpr const char* kFatSuffix = " fat";

// The "Cut a carcass" command: the carcass beside the player gives its cuts of
// meat and its fat, and is used up.
void butcher_carcass();
// HIDEWORKING: the carcass beside the player is skinned once for a hide.
void skin_carcass();
// HIDEWORKING: a raw hide is scraped and left to dry as a cured hide.
void cure_hide();
// HIDEWORKING: a hide is rubbed with tanning material and left to tan.
void tan_hide();

// How many cuts of meat a carcass of the size gives.
int carcass_cuts(int size);
// The minutes of cutting up a carcass into that many cuts, and of skinning a
// carcass of the size.
int butchering_minutes(int cuts);
int skinning_minutes(int size);
// What a hide of the weight and skinning result (0 ruined .. 3 superb) of an
// animal of the body type and shown name is worth.
float hide_value(float weight, int quality, int body, std::string_view shown_name);
// Builds in object_store.new_object the hide the creature gives at that skinning result.
void make_hide(const Creature& animal, int quality);
// The name a tanned hide takes after the hide's name: "Tanned " and the
// species part in lower case, a cured hide's "cured " replaced.
inline std::string tanned_name(std::string_view hide_name) {
  std::string lower = text_lower(hide_name);
  if (lower.rfind("cured ", 0) == 0) lower.erase(0, 6);
  return kTannedPrefix + lower;
}

}  // namespace ndv
