// Where the dialogue screen writes on the 800 x 600 screen: the partner's
// speech, and the act lines ("* Name text", "* You text") in their boxes. The
// data tool of the talk texts reads it too, to keep their act lines inside
// their box.
#pragma once

namespace ndv::dialogue_layout {

constexpr int kSpeechLeft = 25, kSpeechTop = 310, kSpeechLine = 12;
constexpr int kSpeechWrap = 500;     // a word that would pass it begins a new line
constexpr int kSpeechBottom = 520;   // past it the partner waits for a key
constexpr int kGlyph = 8;

// An act line stands from x 25 to the inside of its box's frame, which ends
// 20 pixels from the screen's right edge.
constexpr int kActLeft = 25;
constexpr int kActLetters = (800 - 20 - 3 - kActLeft) / kGlyph;
static_assert(kActLetters == 94);
// The most letters a creature's shown name holds (its field less its end):
// an act line of the partner is written with his name in front of it.
constexpr int kShownNameLetters = 39;
// The act text of a talk text that fits its row beside any name: "* ", the
// name, a blank and the text.
constexpr int kActTextLetters = kActLetters - 3 - kShownNameLetters;

}  // namespace ndv::dialogue_layout
