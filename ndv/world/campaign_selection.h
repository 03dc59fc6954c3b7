// Choosing the world of a new character: a random one, generated on the spot
// and perhaps saved for later characters, or one saved earlier, which can also
// be deleted. The chosen world's files end up in the character's directory.
#pragma once
#include <string>
#include <vector>

namespace ndv {

// The world screen's choice, kept for the whole run of the program.
struct CampaignChoice {
  // The saved world chosen last.
  std::string selected_world;
};
extern CampaignChoice campaign_choice;

// The world screen of a new game: runs until the player enters a world, whose
// files are then in the directory `dir` (the character's).
void campaign_selection(const std::string& dir);
// Asks for a name and saves the generated world under it.
void save_world();
// Lists the saved worlds and shows the one chosen: 1, or 0 on Escape.
int choose_saved_world();

constexpr int kMaxSavedWorlds = 40;
constexpr size_t kWorldNameLength = 8;

// A saved world's name: 1 to 8 letters, digits or "_".
bool valid_world_name(const std::string& name);

// The saved worlds in the game directory: folders with a world's name holding
// "STARTMAP" that are not a character's (no "PLAYER.PIC"), at most 40, in
// directory order.
std::vector<std::string> list_saved_worlds();

// Copies the generated world of the generator directory into a new folder of
// that name. False when the name is refused or the folder cannot be made.
bool save_world_as(const std::string& name);
// Copies a saved world into the generator directory; false when a file of it
// could not be written whole (or the name is refused).
bool copy_world_in(const std::string& name);
// Deletes a saved world's files, those a save of a world writes (see
// is_saved_world_file), and its folder when nothing else is left in it: a
// file of another name is the player's and stays, with the folder. Nothing
// outside the world's own folder is touched.
void delete_saved_world(const std::string& name);

}  // namespace ndv
