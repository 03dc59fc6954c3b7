/*
 * Loads the note catalogue text file into a fixed array of lines and looks notes up in it by
 * section letter and code letter, with a placeholder note when a code is absent. load_notes must
 * run before any lookup can succeed; until then, or when the file is missing, every line is a
 * single blank and each lookup fails. The name helpers index fixed tables through one
 * bounds-checked template, so any out-of-range number yields empty text. wound_name builds its
 * phrase from those tables.
 */
#include "ndv/interface/note_catalogue.h"

#include "ndv/base/text_lines.h"
#include "platform/pc.h"

namespace ndv {

NoteCatalogue note_texts;

namespace {

constexpr const char* kCatalogueFile = "notes.std";
// Longer lines are read whole and cut, so a long line never spills over into
// the next catalogue line.
constexpr int kReadLimit = 4096;

constexpr const char* kArmourRegions[] = {"head", "arms", "body", "legs"};
constexpr const char* kPhobiaNames[] = {
    "",           "ACROPHOBIA", "AGORAPHOBIA", "AILUROPHOBIA", "CYNOPHOBIA",   "DEMOPHOBIA",
    "EQUIPHOBIA", "HAEMOPHOBIA", "HYDROPHOBIA", "MARTIOPHOBIA", "MUSOPHOBIA"};
constexpr const char* kPhobiaTexts[] = {"",
                                        "fear of heights",
                                        "fear of open spaces",
                                        "fear of felines",
                                        "fear of canines",
                                        "fear of people/crowds",
                                        "fear of horses etc.",
                                        "fear of blood",
                                        "fear of water/drowning",
                                        "weapons/combat aversion",
                                        "fear of mice and rodents"};
constexpr const char* kBodyParts[] = {"skull",  "eye",     "face", "neck",  "shoulder",
                                      "upper arm", "elbow", "forearm", "hand", "thorax",
                                      "abdomen", "hip",     "groin", "thigh", "knee",
                                      "calf",   "foot",    "tail", "wing"};
constexpr const char* kWoundWords[6][3] = {
    {"Bruise", "Fracture", "Crush"},
    {"Shallow cut", "Serious cut", "Deep cut"},
    {"Minor puncture", "Serious puncture", "Deep puncture"},
    {"Minor burn", "Serious burn", "Grievous burn"},
    {"Minor frost", "Frostbite", "Severe frostbite"},
    {"Shallow tear", "Serious bite", "Grievous bite"}};

template <size_t N>
std::string table_entry(const char* const (&table)[N], int index) {
  // Both ends are checked, so -1 and N alike give "": body part 18 is "wing" and 19 is empty.
  return index >= 0 && size_t(index) < N ? table[index] : "";
}

// Kinds with no case give nullptr, which sends wound_name on to the wound words.
const char* illness_name(int kind) {
  switch (kind) {
    case 10: return "Influenza";
    case 11: return "Plague";
    case 20:
    case 21: return "Slight poisoning";
    case 22: return "Nausea";
    case 23: return "Weakness";
    case 24:
    case 25: return "Poisoning";
    default: return nullptr;
  }
}

}  // namespace

void load_notes() {
  // Every line is blanked first, so a shorter or missing file leaves no text from an earlier load.
  note_texts.note_catalogue.fill(" ");
  pc::DosFile* file = pc::dos_fopen(kCatalogueFile, "rt");
  if (!file) return;
  std::string line;
  // Stops at whichever comes first, the 300th line or the end of the file.
  for (int n = 0; n < kCatalogueLines && read_text_line(file, kReadLimit, &line); ++n) {
    if (line.size() > size_t(kCatalogueLineLength)) line.resize(kCatalogueLineLength);
    note_texts.note_catalogue[size_t(n)] = line;
  }
  pc::dos_fclose(file);
}

bool lookup_note(char section, char code, std::string* text) {
  bool in_section = false;
  for (const std::string& line : note_texts.note_catalogue) {
    // Lines under two characters, the single-blank unused lines among them, can be neither a
    // section header nor a note with text, so they are skipped.
    if (line.size() < 2) continue;
    if (line[0] == '*') {
      // A header turns the match off as well as on: after "*C..." and then "*D...", notes of
      // section C are no longer matched.
      in_section = line[1] == section;
    } else if (in_section && line.back() == code) {
      *text = line.substr(0, line.size() - 1);
      return true;
    }
  }
  return false;
}

std::string find_note(char section, char code) {
  std::string text;
  if (lookup_note(section, code, &text)) return text;
  std::string name = "*";
  // A zero letter, which print_note passes for a bare "*", is left out of the placeholder's name.
  if (section) name += section;
  if (code) name += code;
  return "![The note " + name + " is missing from notes.std.]";
}

std::string armour_region_name(int region) { return table_entry(kArmourRegions, region); }
std::string phobia_name(int phobia) { return table_entry(kPhobiaNames, phobia); }
std::string phobia_text(int phobia) { return table_entry(kPhobiaTexts, phobia); }
std::string body_part_name(int part) { return table_entry(kBodyParts, part); }

std::string wound_name(int kind, int body_part, int severity, int side) {
  if (const char* illness = illness_name(kind)) return illness;
  std::string word = kind >= 1 && kind <= 6 && severity >= 1 && severity <= 3
                         ? kWoundWords[kind - 1][severity - 1]
                         : "Injury";
  // Example: kind 2, severity 3, side 1 and part 13 give "Deep cut in right thigh". A side other
  // than 0 or 1 adds no side word.
  std::string text = word + " in ";
  if (side == 0) text += "left ";
  if (side == 1) text += "right ";
  std::string part = body_part_name(body_part);
  // A body part out of range leaves the empty text, which is worded as "body".
  return text + (part.empty() ? "body" : part);
}

}  // namespace ndv
