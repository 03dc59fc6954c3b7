/*
 * Draws the armour coverage and physical condition screens over a human figure whose zones are
 * closed by one border shade. show_armour_coverage redraws the static screen from its cache on
 * every pass, flood-fills each zone in the scale colour of its protection class against the chosen
 * attack type, and switches the type by key until Esc. draw_wound_list lists the wound slots with
 * their healing and injury squares and paints each wound as random blots or streaks. paint_on_body
 * confines that paint to pixels the back buffer holds in the body's skin shade, and both painting
 * passes begin with grab_screen.
 */
#include "ndv/shell/armour_screens.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/creatures/protection.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/info_browser.h"
#include "ndv/interface/map_view.h"
#include "ndv/interface/note_catalogue.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/sound_system.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"

namespace ndv {

namespace {

// The body diagram's shades (the ARMOUR picture): inside the body one skin
// shade, the zones closed by one dark border shade nothing else uses.
constexpr int kBodyShade = 150;
// The flood fills of paint_body_point stop at this shade, so each zone fills only up to its own
// outline.
constexpr int kZoneBorder = 113;
// Poor to good, red through yellow to green.
constexpr int kScale[7] = {164, 139, 215, 78, 73, 44, 40};
// The injury squares, light to grave: pale pink deepening to berry purple,
// shades of no colour of the legend beside them, whose colours tell the
// wounds' states.
constexpr int kInjuryShades[7] = {207, 207, 205, 205, 202, 202, 199};
// True when any injury square's shade is also a scale colour. The static_assert below then stops
// the build, so a wound's injury can never be read as a healing or protection state.
constexpr bool injury_shade_on_the_scale() {
  for (int shade : kInjuryShades)
    for (int colour : kScale)
      if (shade == colour) return true;
  return false;
}
static_assert(!injury_shade_on_the_scale());
// The wound paint: fresh blood, bruise, dark blood at a wound's heart and the
// stray drop of a cut.
constexpr int kFreshBlood = 166;  // 8 shades
// Seven shades, matching bruise(), which clamps its step to 0..6.
constexpr int kBruise = 196;      // 7 shades
constexpr int kDarkBlood = 160;   // 8 shades
constexpr int kStrayDrop = 162;

// x, y is a zone's fill seed on the left side. sx, sy bound how far paint_wound shifts a wound
// away from that point.
struct BodyPoint {
  int x, y, sx, sy;
};
// Indexed by body part. Sizing it by kBodyPointParts makes an extra entry a compile error.
constexpr BodyPoint kBodyPoints[kBodyPointParts] = {
    {668, 100, 15, 3}, {657, 117, 1, 1},  {668, 120, 12, 5}, {668, 145, 18, 4}, {605, 160, 7, 3},
    {596, 190, 7, 11}, {596, 210, 6, 3},  {596, 232, 4, 8},  {596, 260, 3, 4},  {668, 180, 36, 25},
    {668, 235, 33, 10}, {633, 253, 12, 6}, {668, 260, 5, 5},  {635, 290, 12, 14}, {640, 316, 10, 5},
    {638, 345, 11, 14}, {635, 380, 8, 4},
};

// The key that picks an attack type on the coverage screen, the protection kind it stands for, and
// the name shown after "ATTACK TYPE: ".
struct AttackType {
  int key;
  int kind;
  const char* name;
};
constexpr AttackType kAttackTypes[] = {
    {'B', kDamageBlunt, "BLUNT"}, {'S', kDamageCrushing, "SQUEEZE"}, {'E', kDamageEdge, "EDGE"},
    {'T', kDamageTearing, "TEAR"}, {'P', kDamagePoint, "POINT"},     {'W', kDamageFreezing, "WARMTH"},
    {'A', kAverageProtection, "ALL (AVERAGE)"},
};

// A kind that has no table entry shows an empty name.
const char* attack_name(int kind) {
  for (const AttackType& t : kAttackTypes)
    if (t.kind == kind) return t.name;
  return "";
}

// A spec pixel of the paint in our shades.
int blood(int k) { return kFreshBlood + std::clamp(k - 152, 0, 7); }
// Each helper clamps its step to the shade count of its paint, so any k stays inside that range.
// For example, dark_blood(63) gives 160 + 7 = 167, and dark_blood(50) gives 160.
int bruise(int k) { return kBruise + std::clamp(k - 65, 0, 6); }
int dark_blood(int k) { return kDarkBlood + std::clamp(k - 56, 0, 7); }

}  // namespace

// Classes share scale colours: 1 and 2 give kScale[0], 4 and 5 give kScale[3], and 8 or more gives
// kScale[6]. For example, class 6 maps to index 4, colour 73. Class 0 or less returns -1, and the
// zone is left unpainted.
int scale_colour_of_class(int protection_class) {
  if (protection_class <= 0) return -1;
  constexpr int kByClass[] = {0, 0, 1, 2, 3, 3, 4, 5, 6};
  return kScale[kByClass[std::min(protection_class, 8)]];
}

// States 1..6 take the first six scale colours in order, and state 100 takes the seventh. State 0
// gives -1, so no square is drawn. Any other value gives 0, a black square.
int healing_colour(int state) {
  if (state >= 1 && state <= 4) return kScale[state - 1];
  if (state == 5) return kScale[4];
  if (state == 6) return kScale[5];
  if (state == 100) return kScale[6];
  return state == 0 ? -1 : 0;
}

// Half the injury, held to 1..7 so it never overruns kInjuryShades. An injury of 1 gives 1 square,
// 9 gives 4, and 20 gives 7; only 0 gives none.
int injury_squares(int injury) { return injury == 0 ? 0 : std::clamp(injury / 2, 1, 7); }

void draw_stats_header(const char* title, const char* cache) {
  load_screen_file(cache);
  draw_box(5, 5, 795, 23, 1);
  out_text(300, 10, title, kTextYellow);
}

// The squares sit 15 pixels apart with a colour-0 outline.
void draw_legend_squares(int x, int y, int count) {
  for (int i = 0; i < count; ++i) {
    const int top = y + 15 * i;
    set_colour(0);
    draw_rect(x, top, x + 15, top + 15);
    fill_rect(x + 1, top + 1, x + 14, top + 14, i < 7 ? kScale[i] : 0);
  }
}

// Only side 1 mirrors; any other side uses the left point.
void move_to_body_point(int part, int side) {
  const BodyPoint& p = kBodyPoints[part];
  move_to(side == 1 ? 1337 - p.x : p.x, p.y);
}

void paint_body_point(int part, int side) {
  if (part < 0 || part >= kBodyPointParts) return;
  const BodyPoint& p = kBodyPoints[part];
  if (side == 1 || side == 2) flood_fill(1337 - p.x, p.y, kZoneBorder);
  if (side != 1) flood_fill(p.x, p.y, kZoneBorder);
}

// Off-screen points are dropped, and so is any pixel whose back-buffer shade is not the skin, so
// paint never runs past the figure or over its borders.
void paint_on_body(int x, int y, int colour) {
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
  if (back_buffer_pixel(x, y) == kBodyShade) put_pixel(x, y, colour);
}

// Spreads 64 × count - 1 dots. Each offset is the sum of n - 1 random steps divided by n, which
// crowds the dots toward the centre. Below count 5, most dots take fresh blood or bruise shades (k
// under 152 picks a bruise). Otherwise every dot is dark blood, darkest near the centre, where 63
// - min(distance, 6) sets the step. For example, count 3 paints 191 dots.
void paint_blot(int x, int y, int radius, int count, int n) {
  for (int i = 0; i < 64 * count - 1; ++i) {
    int dx = 0, dy = 0;
    for (int d = 0; d < n - 1; ++d) {
      dx += rnd(2 * radius + 1) - radius;
      dy += rnd(2 * radius + 1) - radius;
    }
    dx /= n;
    dy /= n;
    if (count < 5 && rnd(10) < 8) {
      const int k = 159 - rnd(15);
      paint_on_body(x + dx, y + dy, k < 152 ? bruise(k - 80) : blood(k));
    } else {
      paint_on_body(x + dx, y + dy, dark_blood(63 - std::min(std::max(std::abs(dx), std::abs(dy)), 6) - rnd(2)));
    }
  }
}

// One of f, g is 20 and the other is random, so the streak advances one pixel per step along one
// axis and drifts along the other. a and b pick the signs. The width tapers over the first and
// last three steps, and the n parallel lines lie 7 pixels apart.
void paint_streak(int x, int y, int length, int width, int n) {
  const int a = rnd(10);
  const int b = rnd(10);
  int f = 20, g = 20;
  if (rnd(20) > 9) {
    f = rnd(21);
    g = 20;
  } else {
    g = rnd(21);
    f = 20;
  }
  int G = 0, F = 0, ox = 0, oy = 0;
  // Across the streak: the row direction when it runs along the columns.
  const bool across_rows = f == 20;
  for (int i = 0; i < length; ++i) {
    G += g;
    F += f;
    if (G >= 20) {
      oy += b > 4 ? 1 : -1;
      G -= 20;
    }
    if (F >= 20) {
      ox += a > 4 ? 1 : -1;
      F -= 20;
    }
    int half = width;
    if (i <= 3) half = std::min(half, i);
    if (length - i <= 3) half = std::min(half, length - i);
    for (int j = 0; j < n; ++j) {
      const int px = x + ox + (across_rows ? 0 : 7 * j);
      const int py = y + oy + (across_rows ? 7 * j : 0);
      paint_on_body(px, py, dark_blood(63 - rnd(2)));
      for (int k = 1; k < half; ++k) {
        const int shade = dark_blood(57 + rnd(6));
        if (across_rows) {
          paint_on_body(px, py + k, shade);
          paint_on_body(px, py - k, shade);
        } else {
          paint_on_body(px + k, py, shade);
          paint_on_body(px - k, py, shade);
        }
      }
      // Each line point gets one drop scattered across the streak's width.
      const int stray = rnd(11) - 5;
      if (across_rows) paint_on_body(px, py + stray, kStrayDrop);
      else paint_on_body(px + stray, py, kStrayDrop);
    }
  }
}

void paint_wound(int part, int side, int kind, int severity, int slot) {
  if (kind >= 10 && kind <= 100) return;
  if (part < 0 || part >= kBodyPointParts) return;
  seed_random(unsigned(slot));
  move_to_body_point(part, side);
  const BodyPoint& p = kBodyPoints[part];
  const int x = cursor_x() + rnd(p.sx + 1) - p.sx;
  const int y = cursor_y() + rnd(p.sy + 1) - p.sy;
  // For example, kind 1 at severity 2 makes a blot of radius 12 and count 3 with mixed shades.
  // Kind 3 at severity 2 has count 9, which is at least 5, so it is dark blood only.
  const int d = severity + 1;
  switch (kind) {
    case 1: paint_blot(x, y, severity * 3 + 6, d, 4); break;
    case 2: paint_streak(x, y, severity * 6 + 10, d, 1); break;
    case 3: paint_blot(x, y, severity * 3 + 2, severity * 2 + 5, 6); break;
    case 4:
    case 5: paint_blot(x, y, severity * 2 + 6, d, 4); break;
    case 6:
      if (severity > 2) paint_streak(x, y, severity * 6 + 12, 3, 4);
      else paint_streak(x, y, severity * 4 + 12, d, severity + 2);
      break;
    default: break;
  }
}

// The null entry leaves an empty button row before ESC.
void draw_armour_screen() {
  draw_stats_header("ARMOUR COVERAGE STATISTICS", "ARMOURC.SCR");
  draw_field_text(10, 30, 460, "COVERAGE ASPECTS:", kTextLightGrey);
  constexpr const char* kAspects[] = {"<B>LUNT  .Blunt attacks",
                                      "<P>OINT  .Point (stab) attacks",
                                      "<S>QUEEZE.Squeezing attacks",
                                      "<E>DGE   .Edge attacks",
                                      "<T>EAR   .Tear (bite/claw) attacks",
                                      "<W>ARMTH .Protection against coldness",
                                      "<A>VERAGE.Average for all above",
                                      nullptr,
                                      "<ESC>.EXIT"};
  // The label colour is set for these buttons only and reset to black afterwards for later
  // drawing.
  text_state.button_label_colour = kTextYellowOutlined;
  for (int i = 0; i < 9; ++i)
    if (kAspects[i]) draw_key_button(10, 46 + 24 * i, kAspects[i]);
  text_state.button_label_colour = kTextUiBlack;
  draw_legend_squares(660, 400, 7);
  // The legend's words end left of its squares (x 660), in yellow on the bark.
  out_text(500, 416, "INFERIOR PROTECTION", kTextYellowOutlined);
  out_text(500, 455, " AVERAGE PROTECTION", kTextYellowOutlined);
  out_text(500, 490, "SUPERIOR PROTECTION", kTextYellowOutlined);
  constexpr const char* kExplanation[] = {
      "Various coverage aspects show your armour protection", "against different kind of attacks. Some armours can",
      "be very protective against some attacks but can't maybe", "absorb other kind of attacks at all. This is a mostly",
      "a matter of armour material. See more information from", "the game info browser."};
  for (int i = 0; i < 6; ++i) out_text(10, 440 + 11 * i, kExplanation[i], kTextWhiteOutlined);
  show_info_hint("ARMOUR MATERIALS", "Coverage against specific attacks depends on the armour material.", 0);
}

// Mode 0 takes each part's worn protection. Otherwise only parts the current item covers get its
// protection, and the rest keep the skin.
void paint_armour_classes(int mode, int attack_type) {
  grab_screen();
  for (int part = 0; part < kBodyPointParts; ++part) {
    int protection_class = 0;
    if (mode == 0) protection_class = worn_protection(part, attack_type);
    else if (item_covers_part(part)) protection_class = item_protection(attack_type);
    const int colour = scale_colour_of_class(protection_class);
    if (colour < 0) continue;
    set_colour(colour);
    paint_body_point(part, 2);
  }
  show_back_buffer();
}

void show_armour_coverage(int mode) {
  save_screen_and_palette();
  play_sound("MELODY2", kPlayExclusiveMinor);
  int attack_type = kAverageProtection;
  for (;;) {
    // The diagram is drawn afresh from the cache for every pass, so a zone
    // shows only the colour of the type chosen.
    draw_armour_screen();
    fill_rect(525, 25, 785, 65, 7);
    out_text(530, 30, mode == 0 ? "OVERALL ARMOUR COVERAGE:" : "CURRENT ARMOUR COVERAGE:", kTextUiBlack);
    out_text(530, 40, (std::string("ATTACK TYPE: ") + attack_name(attack_type)).c_str(), kTextYellowOutlined);
    paint_armour_classes(mode, attack_type);
    int key = get_key();
    if (key == kKeyEscape) break;
    if (key == kKeyF1) {
      show_info_topic("ARMOUR MATERIALS");
      continue;
    }
    // Only codes 1..255 are upper-cased, so special keys outside the char range reach neither
    // std::toupper nor a false match. A key with no attack type just redraws the same type.
    if (key > 0 && key < 256) key = std::toupper(key);
    for (const AttackType& t : kAttackTypes)
      if (t.key == key) attack_type = t.kind;
  }
  fade_out_sounds(3);
  restore_screen_copy(1);
}

void draw_wounds_screen() {
  draw_stats_header("PHYSICAL CONDITION STATISTICS", "WOUNDS.SCR");
  draw_field_text(10, 30, 460, "WOUNDS, INJURIES AND DISEASES:", kTextLightGrey);
  out_text(15, 55, "State  Description", kTextYellowOutlined);
  out_text(340, 55, "Amount of injury", kTextYellowOutlined);
  constexpr struct {
    int y;
    const char* text;
  } kLegend[] = {{410, "These colors indicate"}, {420, "wound states. Wounds"}, {430, "with no state are"},
                 {440, "fresh and can be"},      {450, "treated and given"},    {460, "first aid with"},
                 {480, "PHYSICIAN skill."}};
  for (const auto& line : kLegend) out_text(625, line.y, line.text, kTextYellowOutlined);
  draw_legend_squares(535, 405, 8);
  constexpr const char* kStates[] = {"DEADLY", "", "CRITICAL", "RISKY", "MODERATE",
                                     "NICE",   "GOOD", "EXCELLENT", "", "QUESTIONABLE"};
  // The state words beside their squares, light enough to read on the bark.
  for (int i = 0; i < 10; ++i) out_text(555, 410 + 11 * i, kStates[i], kTextLightRedOutlined);
  show_info_hint("INJURIES", "...for information about wounds,injuries and healing.", 0);
  char row[64];
  std::snprintf(row, sizeof row, "%c*%c.Move around*ENTER.Select wound*ESC.Exit*", 24, 25);
  text_state.button_label_colour = kTextWhiteOutlined;
  draw_button_row(20, 490, row);
  text_state.button_label_colour = kTextUiBlack;
}

// Slots 1..18 are read; slot 0 is never listed. Row y is slot × 11.75 + 57, so slot 1 sits at 68
// and slot 18 at 268. Bleeding wounds are named in red.
void draw_wound_list() {
  grab_screen();
  const WoundTable& w = player.player_wound_table;
  for (int s = 1; s <= 18; ++s) {
    if (w.kind[s] == 0) continue;
    paint_wound(w.body_part[s], w.side[s], w.kind[s], w.severity[s], s);
    const int y = int(s * 11.75 + 57);
    const std::string name = wound_name(w.kind[s], w.body_part[s], w.severity[s], w.side[s]);
    out_text(45, y - 3, name.c_str(), w.bleeding[s] ? kTextRedOutlined : kTextWhiteOutlined);
    const int healing = healing_colour(player.wound_healing[s]);
    if (healing >= 0) {
      const int y2 = int(s * 11.75 + 57 + 2);
      fill_rect(25, y2, 33, y2 + 10, healing);
      set_colour(8);
      draw_rect(25, y2, 33, y2 + 10);
    }
    // An empty field is drawn first so the injury squares sit on a cleared background.
    draw_field_text(345, y - 6, 100, "", kTextUiBlack);
    const int n = injury_squares(w.injury[s]);
    for (int j = 0; j < n; ++j) {
      const char square[2] = {char(254), 0};
      out_text(347 + 8 * j, y - 3, square, kInjuryShades[j]);
    }
  }
  // Reseeds so random draws after this screen do not continue the last wound's seeded sequence.
  seed_random(0);
}

}  // namespace ndv
