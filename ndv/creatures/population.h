// The population generator: every creature of a new world, people with their
// roles, names, faces, clothing, kits and weapon skills, animals from their
// kinds' templates; and the character's "CONSTANT.CRE" written from them
// (record n is creature number n) and copied to "DEFAULT.CRS" in the game
// directory. Every individual is built in scene_creatures.partner_record.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "ndv/creatures/creature.h"

namespace ndv {

constexpr int kCreatureFileRecords = 1000;

// The whole run: the window, the file of 1000 records in the directory with
// every generated creature at its number and its progress line, "CRE.DEB" of
// the last one, the copy. 0, or -1 when the file cannot be made.
int create_creature_file(std::string_view directory);
// Every creature of every species, in the generator's order, each as the
// creature file holds it (its number in `number`). Reads the catalogue and the
// name lists; writes nothing.
std::vector<Creature> generate_population();
void generate_species(std::string_view name, std::vector<Creature>& creatures);
// Builds creature number n of the species in the template and returns it as
// the file will hold it.
Creature build_creature(int number, std::string_view species, bool hostile);

// Whether a creature number is a person's: one of the people, each number one
// individual with a name of his own (an animal's number is one of its kind's).
bool is_person_number(int number);

void reset_creature_template();
void make_human_base();

// A personal name from "eastm.dat" ('M' and any other letter) or "eastf.dat"
// ('F'); empty when the list cannot be read. At most 15 characters.
std::string random_person_name(char sex);
int male_face();
int female_face();
int child_face();

void set_items(int count, const char* category, const char* culture);
void set_armour_items(int count, const char* culture);
void add_clothing_by_name(const char* name);
void dress_male(int wealth);
void dress_female(int wealth);
void give_exp_equipment();
void give_misc_equipment();
void add_weapon_skill(const char* group, int level);

}  // namespace ndv
