// The wound and armour screens: the body diagram coloured by the protection
// of the worn armour (or one item) against a kind of attack, and the physical
// condition with every wound listed and painted on the body.
#pragma once

namespace ndv {

// Body parts 0..16 have a point on the diagram (the left side's; the right
// side's is mirrored, x -> 1337 - x).
constexpr int kBodyPointParts = 17;

// Mode 0 the worn armour, mode 1 the current item only.
void show_armour_coverage(int mode);
// The armour screen's static part over its cache.
void draw_armour_screen();
// Colours every zone by its protection class against the attack type.
void paint_armour_classes(int mode, int attack_type);
// The physical condition screen: its static part, then its wound lines with
// the wounds painted on the body.
void draw_wounds_screen();
void draw_wound_list();
// The cache shown, a title box and the title.
void draw_stats_header(const char* title, const char* cache);
// Squares of 15 x 15 downwards in the scale's colours, black after the seventh.
void draw_legend_squares(int x, int y, int count);
// The scale colour of a protection class (-1 for 0: not painted), of a
// healing state (-1 for none), and how many squares an injury shows.
int scale_colour_of_class(int protection_class);
int healing_colour(int state);
int injury_squares(int injury);
// The text cursor on the part's point, mirrored for side 1.
void move_to_body_point(int part, int side);
// Fills the zone of the part's point in the drawing colour; side 2 both.
void paint_body_point(int part, int side);
// Sets the pixel only where the back buffer holds the body's shade.
void paint_on_body(int x, int y, int colour);
void paint_wound(int part, int side, int kind, int severity, int slot);
void paint_blot(int x, int y, int radius, int count, int n);
void paint_streak(int x, int y, int length, int width, int n);

}  // namespace ndv
