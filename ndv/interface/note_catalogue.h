// The note catalogue "notes.std": notes named by a section letter and a code
// letter ("*CA"), and the fixed name tables the game words its messages with
// (armour regions, phobias, body parts, wounds and illnesses).
//
// "notes.std" is text. A line "*X..." opens section X (the rest of the line is
// a comment); any other line is a note's text followed at once by its code
// letter as the line's last character. Letters compare exactly.
#pragma once
#include <array>
#include <string>

namespace ndv {

constexpr int kCatalogueLines = 300;
constexpr int kCatalogueLineLength = 129;  // characters, without the line end

// The catalogue as loaded, kept for the whole run of the program.
struct NoteCatalogue {
  // Every unused line holds a single blank.
  std::array<std::string, kCatalogueLines> note_catalogue;
};
extern NoteCatalogue note_texts;

// Fills the catalogue with blanks and reads "notes.std" into it: at most 300
// lines of at most 129 characters (a longer line is cut, the rest of the file
// past 300 lines ignored). A missing file leaves every line blank.
void load_notes();
// The text of the first line of the section that ends in the code, without the
// code letter. A code no line holds gives a placeholder that names it.
std::string find_note(char section, char code);
// The same, false (and *text untouched) when no line holds the code.
bool lookup_note(char section, char code, std::string* text);

// Armour regions 0..3, phobias 1..10 (name and description) and body parts
// 0..18; out of range gives the empty text.
std::string armour_region_name(int region);
std::string phobia_name(int phobia);
std::string phobia_text(int phobia);
std::string body_part_name(int part);
// "Deep cut in right thigh": the wound word for kind 1..6 and severity 1..3, then
// " in ", the side ("left " for 0, "right " for 1) and the body part. Illnesses
// and poisonings (10, 11, 20..25) give their name alone. A kind, severity or
// body part out of range gives "Injury" in place of the missing word.
std::string wound_name(int kind, int body_part, int severity, int side);

}  // namespace ndv
