// The state of text drawing: the cursor, the fills behind text, the drawing
// colour and the widgets' option flags. It lies below the screen's primitives,
// which home the cursor whenever they fill a rectangle.
#pragma once

namespace ndv {

// Text state: the cursor, the fills behind text, the drawing colour and the
// widgets' option flags (set by a caller just before a call, cleared after).
struct TextState {
  int cursor_x = 0, cursor_y = 0;
  int background = 0;    // filled behind every text while non-zero
  int one_shot_fill = 0;  // filled behind the next text only
  int colour = 0;         // drawing colour of lines, outlines and glyphs
  bool no_fill = false;   // bevel boxes and windows without their interior
  bool alternate_colours = false;  // next label box in the window colours
  int button_label_colour = 0;
};
extern TextState text_state;

}  // namespace ndv
