// Need lists: what an action needs, written to "NEED.NDV", and the requirement
// dialog that checks it against the pack and the surroundings.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ndv {

constexpr const char* kNeedFile = "NEED.NDV";
constexpr const char* kNeededData = "NEEDED.DAT";
constexpr const char* kCompatibilityFile = "compatib.dat";
constexpr const char* kCollectFile = "COLLECT.PLR";

// What the last check left for its caller, and its one input.
struct NeedResults {
  float min_weight = 0;      // input: the least weight of a "^" piece
  float piece_weight = 0;
  std::string piece_name;
  std::string tool_name;
  float food_weight = 0;     // raw meat, mushroom or fish accepted
  int16_t food_poison = 0;   // that food's poison code
  int32_t amount = 0;        // taken from the stack of the last material
  int32_t special_row = -1;  // the special object's place, -1 none
  int32_t special_id = 0;    // the special object's id when it is in the pack, else 0
};
extern NeedResults need;

// A need list as read from "NEED.NDV".
constexpr int kMaxRequirements = 9;
constexpr size_t kRequirementNameLength = 24;
enum NeedKind : uint8_t { kNeedPlain = 0, kNeedConsumed = 1, kNeedMinPiece = 2, kNeedCount = 3 };
struct Requirement {
  std::string name;
  NeedKind kind = kNeedPlain;
  int count = 1;
};
struct NeedList {
  std::string title;  // upper-cased
  std::string topic;  // the game-info topic, "" none
  int size = 0;
  std::array<Requirement, kMaxRequirements> requirements;
};

// One requirement line, its line end removed: the name and the suffix's kind
// and count ("-" consumed, "^" a least piece, "*N" or "*NN" a count).
Requirement parse_requirement(std::string_view line);
// Reads the list file up to its "*END*" line or its end. False when the file
// cannot be opened or the list does not fit (more than 9 requirements, a name
// or topic over 24 characters); the title is kept for the refusal note.
bool read_need_list(const char* path, NeedList* list);

// Copies the block under the header line of "NEEDED.DAT" into "NEED.NDV".
void SET_need(std::string_view header);
// Checks the list (empty: the "NEED.NDV" already written); -1 when the player
// gave up, else the special object's place, 1 when the list has none. Callers
// that use the special object read need.special_row.
int need_check(std::string_view list);
// The dialog on the current "NEED.NDV".
int need_check_screen();
// How the object in object_store.current_object (its name upper-cased in object_name) meets
// the requirement: 0 not, 1 material, 2 tool or surroundings, 3 special. A
// forced result of 1000 is none.
int need_compatible(std::string_view requirement, std::string_view object_name, int forced);
// The dialog's panel: 0 drawn anew, 1 progress, 2 asking for the current one.
void draw_need_panel(const NeedList& list, int mode, int current);

}  // namespace ndv
