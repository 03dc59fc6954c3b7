// The writing of "GENERAL.CHT", the script of general topics composed for the
// partner before each conversation: its lines, the replies drawn from three
// phrasings, the menu choices, and what the writer learned for this partner
// (the provisions of both sides, the kind of place, the sheets of the region
// around and the animals for sale). Its words come from "TOPICS.DAT".
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "ndv/talk/topic_text_list.h"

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
  // The words of "TOPICS.DAT", by entry (TopicText) and line.
  std::vector<std::vector<std::string>> texts;
};
extern KnowledgeState knowledge_state;

// Appends the text and a line feed (a text holding line feeds writes several
// lines). The lines go to "GENERAL.CHT" when write_general_topics ends.
void add_topic_line(const std::string& text);
// Reads "TOPICS.DAT" into knowledge_state.texts. Every entry of the list gets
// its lines; an entry the file lacks, or gives with another number of lines,
// is left with empty lines, and the notebox tells that the file is damaged.
void load_topic_texts();
// Line `line` of the entry, its stand-in word replaced by `value`.
std::string topic_text(TopicText text, int line = 0, std::string_view value = {});
// Appends line `line` of the entry as its kind is written: a choice after ';',
// a history label after '['.
void write_topic_text(TopicText text, int line = 0, std::string_view value = {});
// Appends every line of the entry in turn.
void write_topic_texts(TopicText text);
// Appends one of the three lines of set `set` (lines 3 x set on), drawn by rnd(3).
void write_one_of(TopicText text, int set = 0, std::string_view value = {});
// A menu choice: one of the set's three lines, drawn by rnd(3), then the ','
// topic line.
void offer_one_of(TopicText text, const std::string& topic_line, int set = 0);

// A topic: its keyword lines and the line that opens its block.
void begin_topic(std::initializer_list<const char*> keywords);
// The line that closes a block.
void end_topic();

}  // namespace ndv
