// Keyword talk: a creature answers the keywords of the hero's typed line from
// its talk record in the adventure's ".ACT" file (chat_options, the talk
// command, is declared with the other calls of the turn loop in places.h).
#pragma once
#include <string>

namespace classic {

// Answers a line (already in upper case): the built-in keywords, then the
// lowest matching entry of the talk record in place_state; sets talk_reply.
void keyword_talk(const std::string& line);

}  // namespace classic
