// The writing of "GENERAL.CHT", the script of general topics composed for the
// partner before each conversation: its lines, the replies drawn from three
// phrasings, the menu choices, and what the writer learned for this partner
// (the provisions of both sides, the kind of place, the sheets of the region
// around and the animals for sale).
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace ndv {

// The sheets around the player's world sheet, which lies at (5, 5); gx runs
// west to east, gy north to south.
constexpr int kSheetGridSize = 11;
constexpr int kSheetGridCentre = 5;

struct SheetCell {
  uint8_t present = 0;       // the sheet file exists
  uint8_t settlement = 0;    // a house or a village on it
  uint8_t caves = 0;         // cave cells
  uint8_t hidden_caves = 0;  // hidden cave cells
  int32_t water = 0;         // lake cells
};

struct GridCell {
  int gx = 0;
  int gy = 0;
};

struct AnimalForSale {
  std::string name;  // "horse"
  int price = 0;
};

// What the place is: a settlement, the wild, or below ground.
enum AreaType { kAreaSettlement = 1, kAreaWild = 2, kAreaUnderground = 3 };

// The writer's state for the conversation about to start.
struct KnowledgeState {
  std::string script;  // the lines written so far, each with its line feed
  // The provisions read from "EQU.DAT".
  double player_food = 0;
  double player_drink = 0;
  double partner_food = 0;
  double partner_drink = 0;
  int partner_food_count = 0;
  int partner_drink_count = 0;
  int area_type = kAreaWild;
  std::array<std::array<SheetCell, kSheetGridSize>, kSheetGridSize> sheet_grid{};  // [gy][gx]
  GridCell nearest_cell{};  // the cell the last successful search found
  GridCell settlement_cell{};
  uint8_t settlement_known = 0;  // a settlement was found for this conversation
  std::vector<AnimalForSale> animals_for_sale;
};
extern KnowledgeState knowledge_state;

// Appends the text and a line feed (a text holding line feeds writes several
// lines). The lines go to "GENERAL.CHT" when write_general_topics ends.
void add_topic_line(const std::string& text);
// Appends one of the three texts, drawn by rnd(3).
void add_reply_variant(const char* a, const char* b, const char* c);
// Appends one of the three ';' label lines, drawn by rnd(3), then the ',' topic line.
void add_menu_choice(const char* a, const char* b, const char* c, const std::string& topic_line);

// Three phrasings of one reply or menu label.
struct Phrasings {
  const char* a;
  const char* b;
  const char* c;
};
inline void add_reply_variant(const Phrasings& p) { add_reply_variant(p.a, p.b, p.c); }
inline void add_menu_choice(const Phrasings& p, const std::string& topic_line) {
  add_menu_choice(p.a, p.b, p.c, topic_line);
}

// A topic: its keyword lines and the line that opens its block.
void begin_topic(std::initializer_list<const char*> keywords);
// The line that closes a block.
void end_topic();

}  // namespace ndv
