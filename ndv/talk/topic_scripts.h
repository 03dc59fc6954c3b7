// Topic scripts: the partner's own ".TLK" script in the character folder and
// the "GENERAL.CHT" written for each conversation, both in one text form, and
// the conversation's state that their lines change.
//
// Outside a block every line of two or more characters is a keyword; a keyword
// matches a topic it occurs in. Its block runs from the next "*START*" line to
// the "*END*" line, each line by its first character: said, ';' a menu label,
// ',' its topic, ':' an act, '<' a gift, '&' a demand, '+' joining, '[' a
// history entry, '%' commands, and "*!><$~@]" silent.
#pragma once
#include <string>

#include "ndv/talk/conversation_state.h"

namespace ndv {

// Runs the block of the first keyword of the script that the topic holds (and
// the blocks it links to): 1, or 0 for a missing file, no keyword or a keyword
// without a block. The topic may change ('>' keywords, links).
int run_topic(const std::string& path, std::string& topic);
// The partner's own script, then "GENERAL.CHT".
int ask_topic(std::string topic);
// The partner's own script "<character>\<name>.TLK", or "" when he has none or
// his script name is no plain file name.
std::string talk_script_path();
// Removes the partner's own script (his adventure is over) and resets his phase.
void delete_talk_script();

}  // namespace ndv
