// The knowledge writer: before a conversation it composes "GENERAL.CHT", the
// general topics of the partner about to be spoken to, from who he is, what
// both sides carry ("EQU.DAT"), the region around, the animals for sale
// ("CHATTER.DAT") and the legend told last ("LAT.CHA").
#pragma once
#include <string>

namespace ndv {

// Writes "GENERAL.CHT" afresh; "TEMP.CRE", "EQU.DAT" and "CHATTER.DAT" are
// written before.
void write_general_topics();
// The start topic's offers: a song, healing, trade, a legend, the animals.
void additional_start_topic();
// The animals for sale, each with its price.
void animal_topic();
// A legend, never the one told last.
void legend_topic();

// The animal of a "CHATTER.DAT" letter ('A' + its body type): 1 and its name
// and price, or 0 for a letter of no animal for sale.
int animal_of_letter(char letter, std::string* name, int* price);

}  // namespace ndv
