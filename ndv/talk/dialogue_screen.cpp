#include "ndv/talk/dialogue_screen.h"

namespace ndv {

std::string face_picture_name(int face) {
  char letter = 'E';
  int number = face;
  if (face > 30) {
    letter = 'W';
    number = face - 30;
  } else if (face > 20) {
    number = face - 20;
  } else if (face > 10) {
    letter = 'N';
    number = face - 10;
  }
  if (number > 9) number = 4;
  return std::string(1, letter) + "FACE" + std::to_string(number) + ".PCX";
}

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
