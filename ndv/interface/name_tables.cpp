/*
 * Maps a body part index from 0 to 18 to its name; any other index gives an empty string.
 */
#include "ndv/interface/name_tables.h"

namespace ndv {

const char* body_part_name(int part) {
  static constexpr const char* kParts[19] = {
      "skull", "eye",   "face",    "neck", "shoulder", "upper arm", "elbow", "forearm", "hand", "thorax",
      "abdomen", "hip", "groin", "thigh", "knee",     "calf",      "foot",  "tail",    "wing"};
  return part >= 0 && part < 19 ? kParts[part] : "";
}

}  // namespace ndv
