// What is a world's file: the names the game gives the files of a world and
// of the maps made in it. A file of any other name in a character's folder or
// a saved world's is the player's, whatever its extension, and the game never
// removes it.
#pragma once
#include <initializer_list>
#include <string>

namespace ndv {

// The files the game keeps of a world sheet under its name ("NDVAA" to
// "NDVTT"): its map, talk, things, map memory, visits, people, description
// and region flags.
inline constexpr const char* kSheetFileEndings[] = {".MAP", ".TLK", ".DAT", ".PLM", ".INF", ".POP", ".NFO", ".REG"};
// The files the game keeps of a map it makes, under the map's name: the map,
// its things, what he remembers of it, its description.
inline constexpr const char* kMadeMapFileEndings[] = {".MAP", ".DAT", ".PLM", ".NFO"};

// Whether `name` (a file's name, in any case) is named after a sheet of the
// world, "NDVAA" to "NDVTT", with one of `extensions` (".MAP" ...).
bool is_sheet_file(const std::string& name, std::initializer_list<const char*> extensions);
// Whether `name` (in any case) is one the game gives a map it makes in play:
// a local map's (local_map_name, or a level under one) or a cave level's
// (next_cave_name and its level). A name of no other form is never one of
// the game's maps.
bool is_made_map_name(const std::string& name);
// Whether `name` is a world's file in a character's folder: named after a
// sheet with one of kSheetFileEndings, a file of a map made in play
// (is_made_map_name, with one of kMadeMapFileEndings), the description index
// "GLOBNFO.NFO" or the visits "GLOBAL.INF". The game writes no other world
// file there.
bool is_named_world_file(const std::string& name);
// Whether `name` is one of the files a saved world's folder holds: a sheet's
// map or description, the description index "GLOBNFO.NFO", the start sheet
// "STARTMAP" or the free scenario "RNDCAMP.0".
bool is_saved_world_file(const std::string& name);

}  // namespace ndv
