// What the player carries: fifty rows of an object id and a count in the player
// record, and the ways objects enter, leave, stack, split and are weighed.
// A row is 0..49; kNoRow (1000) stands for no row.
#pragma once
#include <cstdint>
#include <string>

#include "ndv/base/player.h"

namespace ndv {

// The classes of the pack's groups: the item chooser heads each group with a
// row holding the class's number (1..14) and the count 1.
constexpr int kClassGroups = 14;

// What a row of the pack holds. One answer for every reader of the pack.
enum class PackEntry {
  kEmpty,     // id 0
  kHeader,    // a group's header row: no object, no weight
  kTemplate,  // a thing of the catalogue not made an object of the game
  kInstance,  // an object of the game
  kNoObject,  // an id that names nothing (a damaged record)
};
PackEntry pack_entry(int32_t id, int32_t count);
// What the player's row holds.
PackEntry pack_entry(int row);

// The rows the pack may fill: all 50 but those set aside (set_aside_rows.h).
int pack_rows();
// Sets aside every row whose object does not read (its record free or without
// a name, or its id naming nothing), closing the gaps; the number set aside.
// Header rows are kept: they are no damage. Run once the game's objects and
// catalogue are loaded.
int set_aside_unread_rows();
// Writes the rows set aside into empty rows of the pack of a record about to
// be saved; false when it has too few empty rows (nothing is written then).
bool put_back_set_aside_rows(Player& saved);

// The row holding the object of the id, kNoRow when the pack holds none.
// A command that lets time pass follows its object by id, for the rows close
// up when something in the pack is used up meanwhile (a torch burning out).
int row_holding(int32_t id);
// The same after an action's time, told when the object is gone: the note
// names it, and the action then leaves every other row alone.
int row_after_time(int32_t id, const std::string& name);
// Whether two objects can share a stack is same_object (object_database.h).
// The first row holding an instance equal to the object (0: object_store.new_object); -1 when none.
int find_stack(int32_t id);
// Whether give_object could take the object: an equal stack or an empty row.
bool pack_has_room_for(int32_t id);
// Recomputes the carried weight from the pack.
void count_weight();
// Writes object_store.current_object back into the instance of that row, and
// counts his load anew: a carried thing changed (a drink taken, a worn
// armour's wear).
void store_object(int row);
// Closes the gaps between rows, keeping their order, and recounts the weight.
void pack_inventory();
// Adds count objects of the id: onto an equal stack (stack 1), onto a row of the
// same id, or into the first empty row. Returns the row, or kNoRow when every
// row is taken (nothing is written then).
int add_to_inventory(int32_t id, int32_t count, int stack);
// Hands objects to the player: onto an equal stack, else as a new instance of the
// template, of object_store.new_object (id 0) or the instance itself. Returns the row, or
// kNoRow after the note "!Your pack is full." (or when no instance could be made).
int give_object(int32_t id, int32_t count);
// Takes count objects out of a row; 999 + n cuts n portions off a divisible
// object, whose remainder comes back as a new lighter object.
void remove_object(int row, int32_t count);
// A row of several objects keeps one; the rest go to a new instance in another
// row, which is returned. With no row free the rest is laid down beside the
// player (kNoRow); kNoRow also when nothing was split, and the row then still
// holds them all (only when no instance or ground is left for the rest).
int split_stack(int row);
// The row's object is taken out and given back, joining an equal stack.
void reissue_object(int row);
// Every single garment or piece of armour in the pack is worn.
void wear_all_armour();
// Gives count objects of object_store.new_object; when the pack has no room they are laid
// on the player's cell with a note. The row, or kNoRow when laid down.
int give_or_lay_down(int32_t count);
// Takes the hand marks off the object of the id, when it leaves his hands.
void release_from_hands(int32_t id);
// Puts count objects of the id on the thing list at (x, y), their hand marks
// taken off; 1, or 0 when the map's list of things is full (nothing laid, the
// object held as it was).
int drop_object_at(int count, int32_t id, int x, int y);

}  // namespace ndv
