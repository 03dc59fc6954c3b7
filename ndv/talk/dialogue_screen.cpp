#include "ndv/talk/dialogue_screen.h"

namespace ndv {

// Stand-in: the dialogue screen draws the partner's face, wraps and pages his
// speech, fades the action lines in and reads choices and typed lines; until
// then nothing is drawn, every choice is Escape and a typed line is empty, which ends the talk.
DialogueCalls dialogue_calls = {
    [](const std::string&) {},
    [](const std::string&) {},
    [](const std::string&) {},
    [] {},
    [] {},
    [](int, int, const std::string&, int) {},
    [](const std::string&) { return char(27); },
    [] { return std::string(); },
    [](const std::string&) {},
    [] {},
    [] {},
    [] {},
};

}  // namespace ndv
