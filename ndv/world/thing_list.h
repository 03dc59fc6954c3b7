// The current map's list of things (`thing_list`, in thing_record.h): adding,
// removing and finding things, and the creatures' entries in it.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "ndv/base/player.h"
#include "ndv/world/thing_record.h"

namespace ndv {


// Adds a thing; an item joins an equal stack on the same cell. False when all
// 200 entries are in use: the thing is refused and the list kept as it was.
bool add_thing(int kind, int x, int y, int id, int count);
// False when all 200 entries are in use: add_thing then refuses every thing
// that joins no stack, so what would be laid stays where it is.
bool thing_list_has_room();
// Leaves the entry in place as kind 33 until compact_things.
void remove_thing(int index);
// One less; the last one (or an empty count) removes the entry.
void take_one_thing(int index);
// Drops removed and empty entries; the rest keep their order.
void compact_things();

// Index of a thing of the kind at (x, y), or with x = 0 within one step of the
// player, searching from the last entry; kNone when there is none.
int find_thing(int kind, int x, int y);
// Index of an item at (x, y) of the object class, searching from the last
// entry; kNone when there is none. Leaves the candidates in object_store.current_object.
int find_item_of_class_at(int object_class, int x, int y);
// Index of the first item at (x, y) of the type (or of the other type when that
// is not 0); kNone when there is none. Leaves the candidates in object_store.current_object.
int find_item_of_type_at(int x, int y, int type, int other_type);
// 1 when a thing of the kind lies within one step of the player.
int thing_near_player(int kind);
// Sets prompt_answers.target_x, prompt_answers.target_y to the creature's cell; (0, 0) when it has none.
void locate_creature(int slot_or_id);
// Scene slot of the creature at (x, y), or kNone.
int creature_at(int x, int y);
// Index of the creature's entry, or kNone.
int creature_thing_index(int slot_or_id);
// Things at the cell that can be seen or handled.
int count_things_at(int x, int y);

}  // namespace ndv
