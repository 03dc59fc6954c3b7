/*
 * Draws the status panel on the right of the game screen and keeps its small screen memory in
 * status_panel. draw_panel_layout paints the fixed picture, boxes and labels. Through
 * add_panel_gauge it records where each gauge field lies, so later draw_gauge calls by slot find
 * that field. The activity picture and the sky window remember what they last drew and skip a
 * repeat; draw_panel_layout and forget_sky reset that memory. Most drawing calls return at once
 * while video.initialised is false.
 */
#include "ndv/interface/status_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/pcx.h"
#include "ndv/interface/sprites.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"

namespace ndv {

StatusPanelState status_panel;

namespace {

constexpr int kGaugeWidth = 50;
// The glyphs a gauge's field holds.
constexpr int kGaugeGlyphs = kGaugeWidth / kGlyphWidth;
constexpr int kBarColour = 4;
constexpr int kSkyBand = 176;

// Seasons: April–May 1, June–July 2, August–October 3, November–January 4, February–March 5.
// sky_state lowers sun and moon one row in seasons 3 and 5, and only the sun two rows in season 4.
int sky_season(int month) {
  if (month == 4 || month == 5) return 1;
  if (month == 6 || month == 7) return 2;
  if (month >= 8 && month <= 10) return 3;
  if (month == 11 || month == 12 || month == 1) return 4;
  return 5;
}

struct Cell {
  int column, row;
};
// The sun moves from column 74 in the morning to 68 in the evening. Row 27 is where paint_sky
// stops drawing it, so hours 1..4 keep it out of sight.
Cell sun_by_hour(int hour) {
  if (hour >= 1 && hour <= 4) return {74, 27};
  switch (hour) {
    case 5: return {74, 26};
    case 6: case 7: return {74, 25};
    case 8: case 9: return {73, 24};
    case 10: case 11: return {72, 23};
    case 12: case 13: return {71, 23};
    case 14: case 15: return {70, 23};
    case 16: case 17: return {69, 24};
    case 18: case 19: case 20: return {68, 25};
    case 21: case 22: return {68, 26};
    default: return {68, 27};  // 23 and 0
  }
}
// The moon follows the sun's arc but is up only from 22 to 6 o'clock; every other hour leaves it
// on hidden row 27.
Cell moon_by_hour(int hour) {
  switch (hour) {
    case 0: return {73, 24};
    case 1: return {72, 23};
    case 2: return {71, 23};
    case 3: return {70, 23};
    case 4: return {69, 24};
    case 5: return {68, 25};
    case 6: return {68, 26};
    case 22: return {74, 26};
    case 23: return {74, 25};
    default: return {74, 27};
  }
}

// The sky colour 115 (full day) .. 126 (night) drawn from the palette's band of
// ice and northern sky: light by day, dark at night.
int sky_fill_colour(int sky) { return kSkyBand + (126 - std::clamp(sky, 115, 126)); }

}  // namespace

SkyState sky_state(int hour, int month, float daylight, int clouds) {
  SkyState s;
  // For daylight 0..1 the colour runs from 127 down to 115; daylight 0.5 gives 127 - 6 = 121.
  s.colour = 127 - int(std::ceil(12.0f * daylight));
  Cell sun = sun_by_hour(hour), moon = moon_by_hour(hour);
  int season = sky_season(month);
  if (season == 3 || season == 5) {
    ++sun.row;
    ++moon.row;
  } else if (season == 4) {
    sun.row += 2;
  }
  s.sun_column = sun.column;
  s.sun_row = sun.row;
  s.moon_column = moon.column;
  s.moon_row = moon.row;
  // Example: clouds 120 gives level 2, 101 gives level 1, and 100 or less gives 0.
  s.cloud_level = clouds > 130 ? 3 : clouds > 115 ? 2 : clouds > 100 ? 1 : 0;
  return s;
}

void forget_sky() { status_panel.last_sky = kNoSkyDrawn; }

std::string gauge_number(const char* pattern, double value, double most) {
  char text[32];
  // A negative value shows as 0 and one above most shows as most, so the text fits the field. The
  // pattern takes exactly one double.
  std::snprintf(text, sizeof text, pattern, value >= 0 ? std::min(value, most) : 0.0);
  return text;
}

std::string gauge_number(const char* pattern, int value) {
  char text[32];
  std::snprintf(text, sizeof text, pattern, std::clamp(value, 0, kGaugeMostPercent));
  return text;
}

void add_panel_gauge(int column, int line, std::string_view label, std::string_view text,
                     int label_colour, int sprite, int slot) {
  int x = 9 * column - 9, y = int((line - 1) * 11.75);
  out_text(x, y, std::string(label).c_str(), label_colour);
  draw_sunken_field(x, y + 12, kGaugeWidth, 14);
  if (!text.empty()) out_text(x + 52, y + 12, std::string(text).c_str(), kTextYellowOutlined);
  if (sprite) draw_sprite_cell(column + 7, line, sprite);
  // Only slots 0..14 are recorded; a gauge laid out with another slot is drawn once but cannot be
  // updated through draw_gauge.
  if (slot >= 0 && slot < kPanelGauges) status_panel.panel_gauges[size_t(slot)] = {x, y + 12};
}

// Clears the field's inside only, x + 1 to x + 48 over nine rows, so the edge pixels of the
// 50-pixel field stay.
static void clear_gauge(int x, int y) { fill_rect(x + 1, y, x + 48, y + 8, 0); }

void gauge_text(int x, int y, std::string_view text, int colour) {
  if (!video.initialised) return;
  clear_gauge(x, y);
  // Whatever the text, it stays inside its field.
  text = text.substr(0, kGaugeGlyphs);
  // The text is centred in the 50-pixel field: n glyphs start (50 - n × glyph width) / 2 pixels
  // in.
  out_text(x + (kGaugeWidth - kGlyphWidth * int(text.size())) / 2, y, std::string(text).c_str(), colour);
}

int gauge_bar_end(int x, int value, int maximum) {
  // For a maximum above 1000 no bar shows below 5 percent; with a maximum of 3000, values under
  // 150 draw nothing.
  if (value <= 0 || maximum <= 0) return -1;
  if (maximum > 1000 && value < maximum / 20) return -1;
  // Rounding up gives any shown value at least one pixel. Example: x 0 with 1500 of 3000 ends at 1
  // + 24 = 25, and no end passes x + 48.
  int e = x + 1 + int(std::ceil(48.0 * value / maximum));
  return std::min(e, x + 48);
}

void gauge_bar(int x, int y, int value, int maximum) {
  if (!video.initialised) return;
  clear_gauge(x, y);
  int e = gauge_bar_end(x, value, maximum);
  if (e >= 0) fill_rect(x + 1, y, e, y + 8, kBarColour);
}

void penalty_gauge(int slot, int value, int colour, const char* none) {
  if (value > 0) draw_gauge(slot, gauge_number("-%d%%", value), colour, 0);
  else draw_gauge(slot, none, 14, 0);
}

// With text, value is the text's colour and maximum is unused; with empty text, value and maximum
// size a bar instead.
void draw_gauge(int slot, std::string_view text, int value, int maximum) {
  if (!video.initialised || slot < 0 || slot >= kPanelGauges) return;
  home_cursor();
  const GaugePlace& g = status_panel.panel_gauges[size_t(slot)];
  if (!text.empty()) gauge_text(g.x, g.y, text, value);
  else gauge_bar(g.x, g.y, value, maximum);
}

void draw_panel_layout() {
  // 999 matches no activity, so the next show_status_picture loads its picture again.
  status_panel.last_activity_shown = 999;
  notebox_state.note_cursor_x = notebox_state.note_cursor_y = 0;
  forget_sky();
  draw_panel_picture();
  draw_notebox_frame(55, 40, 31, 13);
  draw_box(512, 549, 770, 564, 130);
  out_text(518, 550, "Command:", 136);

  // The name fields are copied into zero-filled buffers one byte longer, so the strings end even
  // when a field is full.
  char name[sizeof player.name + 1] = {}, culture[sizeof player.culture_name + 1] = {};
  std::memcpy(name, player.name, sizeof player.name);
  std::memcpy(culture, player.culture_name, sizeof player.culture_name);
  std::string line = std::string(name) + " " + culture;
  draw_box(505, 7, 790, 22, kBoxBlue);
  out_text(505 + 147 - text_width(line.c_str()) / 2, 9, line.c_str(), kTextYellowOutlined);

  draw_box(505, 25, 660, 185, 8);
  // The slot numbers set here are the ones later draws use: 9 and 10 for the hunger and thirst
  // bars, 11 for the starvation bar and 12 for its penalty text.
  add_panel_gauge(58, 4, "Carrying", "Lbs", kTextLightGreyOutlined, 118, 0);
  add_panel_gauge(67, 4, "Penalty:", "", kTextWhiteOutlined, 0, 1);
  add_panel_gauge(58, 6, "Fatigue", " ->", kTextLightGreyOutlined, 0, 2);
  add_panel_gauge(67, 6, "   +", "", kTextWhiteOutlined, 0, 3);
  add_panel_gauge(58, 8, "Injury", " ->", kTextLightGreyOutlined, 37, 4);
  add_panel_gauge(67, 8, "   +", "", kTextWhiteOutlined, 0, 5);
  add_panel_gauge(58, 10, "Starvation", " ->", kTextLightGreyOutlined, 0, 11);
  add_panel_gauge(67, 10, "   +", "", kTextWhiteOutlined, 0, 12);
  add_panel_gauge(67, 12, "Total:", "", kTextWhiteOutlined, 0, 7);
  add_panel_gauge(58, 14, "Bloodloss", "", kTextLightGreyOutlined, 37, 6);
  add_panel_gauge(67, 14, "Mobility", "", kTextLightGreyOutlined, 0, 8);

  draw_window(700, 190, 90, 105, "Nutrition:");
  draw_window(597, 190, 98, 105, "Horizon: \xf8" "C");
  add_panel_gauge(80, 20, "Hunger", "", kTextLightGreyOutlined, 0, 9);
  draw_sprite_cell(86, 24, 145);
  add_panel_gauge(80, 23, "Thirst", "", kTextLightGreyOutlined, 0, 10);
  draw_sprite_cell(86, 27, 173);

  text_state.button_label_colour = kTextLightGreenOutlined;
  draw_key_button(505, kPanelKeyButtonRows[0], "<?>.See list of game commands");
  draw_key_button(505, kPanelKeyButtonRows[1], "<Q>.Quit/Save game");
  draw_key_button(505, kPanelKeyButtonRows[2], "<F1>.Browse game/world information");
  text_state.button_label_colour = kTextUiBlack;
  draw_date_time();
}


void draw_need_bars() {
  if (!video.initialised) return;
  // Hunger and thirst are measured against 3000, so by gauge_bar_end's 5-percent rule they draw
  // empty below 150.
  draw_gauge(9, "", player.hunger, 3000);
  draw_gauge(10, "", player.thirst, 3000);
  draw_gauge(11, "", player.starvation_penalty, 100);
  penalty_gauge(12, player.starvation_penalty, 4, "None");
}

const char* status_picture_name(int activity, bool* work) {
  struct Row {
    int activity;
    const char* picture;
    bool work;
  };
  static constexpr Row kRows[] = {
      {1, "WALKING", false},   {2, "HIDE", false},      {3, "FALLEN1", false},  {5, "RUNNING", false},
      {6, "SLEEPY", false},    {100, "WOUNDIE", false}, {101, "RPERFORM", false}, {102, "HAKKUU", true},
      {103, "BOW", false},     {104, "TRAPSET", true},  {105, "FIREMAKE", true}, {106, "FISH", false},
      {107, "FIREBURN", true}, {108, "WOODWORK", true}, {109, "BIGWOOD", true},  {110, "GOTFISH", true},
  };
  for (const Row& r : kRows) {
    if (r.activity == activity) {
      *work = r.work;
      return r.picture;
    }
  }
  *work = false;
  // An activity missing from the table shows the walking picture as a non-work picture.
  return "WALKING";
}

void show_status_picture(int activity) {
  // Activity 0 keeps the current activity and only retries the draw.
  if (activity != 0) status_panel.current_activity = activity;
  if (!video.initialised) return;
  bool work = false;
  std::string picture = status_picture_name(status_panel.current_activity, &work);
  // A work picture stays on screen while non-work activities arrive; only another work picture, or
  // clearing work_picture, replaces it.
  if (!work && status_panel.work_picture) return;
  if (status_panel.current_activity == status_panel.last_activity_shown) return;
  status_panel.work_picture = work ? 1 : 0;
  // keep_palette is raised only around this load and lowered again, so other load_pcx calls are
  // not affected.
  pcx_flags.keep_palette = true;
  load_pcx((picture + ".PCX").c_str(), 665, 25);
  pcx_flags.keep_palette = false;
  status_panel.last_activity_shown = status_panel.current_activity;
  draw_box(665, 25, 790, 185, -8);
}

void draw_heading() {
  if (!video.initialised) return;
  // Heading 100 draws all eight arrows on a box of colour 14 under the name "Direction". Any other
  // heading draws only its own arrow and name.
  bool choosing = player_position.player_heading == kChoosingHeading;
  draw_box(505, 190, 590, 299, choosing ? 14 : 2);
  draw_field_text(508, 193, 80, " Heading:", kTextLightGrey);
  draw_sprite_cell(61, 24, 64);
  struct Arrow {
    int sprite, column, row;
    const char* name;
  };
  static constexpr Arrow kArrows[8] = {
      {69, 63, 24, "  EAST"}, {68, 63, 22, " N-EAST"}, {67, 61, 22, "  NORTH"}, {66, 59, 22, " N-WEST"},
      {65, 59, 24, "  WEST"}, {72, 59, 26, " S-WEST"}, {71, 61, 26, "  SOUTH"}, {70, 63, 26, " S-EAST"},
  };
  const char* name = "Direction";
  for (int h = 0; h < 8; ++h) {
    if (!choosing && h != player_position.player_heading) continue;
    draw_sprite_cell(kArrows[h].column, kArrows[h].row, kArrows[h].sprite);
    if (!choosing) name = kArrows[h].name;
  }
  // A heading outside 0..7 that is not 100 draws no arrow and an empty name.
  if (!choosing && (player_position.player_heading < 0 || player_position.player_heading > 7)) name = "";
  draw_field_text(508, 275, 80, name, kTextYellow);
}

void paint_sky(const SkyState& s, int cloudiness, int ground) {
  if (!video.initialised) return;
  const bool inside = s.indoors;
  // indoors is part of the compared state, so moving between inside and outside redraws even under
  // the same sky.
  if (s == status_panel.last_sky) return;
  status_panel.last_sky = s;
  fill_rect(603, 215, 674, 285, inside ? 0 : sky_fill_colour(s.colour));
  // The ground row is drawn before the indoors return, so it shows both inside and outside.
  for (int c = 68; c <= 74; c += 2) draw_sprite_cell(c, 28, ground);
  set_colour(0);
  draw_rect(602, 214, 675, 291);
  if (inside) {
    out_text(610, 230, "Indoors", kTextLightGreyOutlined);
    return;
  }
  // Rows 27 and lower lie at or below the horizon, so a sun or moon there is not drawn.
  if (s.sun_row < 27) draw_sprite_cell(s.sun_column, s.sun_row, 52);
  if (s.moon_row < 27) draw_sprite_cell(s.moon_column, s.moon_row, 54);
  for (int c = 68; c <= 74; c += 2) draw_sprite_cell(c, 27, 59);
  if (cloudiness >= 50) draw_sprite_cell(71, 23, 33);
  if (cloudiness >= 70) draw_sprite_cell(69, 24, 33);
  if (cloudiness > 130) draw_sprite_cell(73, 25, 33);
  if (s.cloud_level != 0) {
    // Level 1 places clouds at columns 68, 71 and 74; levels 2 and 3 place them every second
    // column from 68. Level 3 also fills row 24.
    int step = s.cloud_level == 1 ? 3 : 2;
    for (int c = 68; c < 75; c += step) {
      draw_sprite_cell(c, 23, 34);
      if (s.cloud_level == 3) draw_sprite_cell(c, 24, 34);
      draw_sprite_cell(c, 25, 34);
    }
  }
}

void draw_thermometer(float temperature) {
  if (!video.initialised) return;
  fill_rect(682, 215, 687, 289, 8);
  set_colour(0);
  draw_rect(681, 214, 688, 290);
  // Zero is row 253, one pixel per degree. -5 fills colour 1 from row 257 to 289; 10 fills colour
  // 4 from 242 to 252 above a full colour-1 bulb.
  int t = int(std::ceil(temperature));
  if (t < 0) {
    fill_rect(682, std::min(289, 252 - t), 687, 289, 1);
  } else {
    fill_rect(682, 253, 687, 289, 1);
    // Kept inside the gauge: a hot reading stops at its top.
    fill_rect(682, std::max(215, 252 - t), 687, 252, 4);
  }
  // Row 253 is drawn last in colour 7, so the zero line shows over either fill.
  fill_rect(682, 253, 687, 253, 7);
}

const char* time_word(int hour) {
  if (hour == 0) return "Midnight";
  if (hour <= 2) return "After midnight";
  if (hour <= 5) return "Small hours";
  if (hour <= 7) return "Early morning";
  if (hour <= 11) return "Morning";
  if (hour == 12) return "Noon";
  if (hour <= 17) return "Afternoon";
  if (hour <= 20) return "Evening";
  if (hour == 21) return "Late evening";
  if (hour == 22) return "Night";
  return "Late night";
}

static const char* month_abbreviation(int month) {
  static constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return month >= 1 && month <= 12 ? kMonths[month - 1] : "???";
}

void draw_date_time() {
  if (!video.initialised) return;
  char day[8], year[16];
  // %02d pads the day to two digits, so day 7 shows as 07.
  std::snprintf(day, sizeof day, "%02d", player.day);
  std::snprintf(year, sizeof year, "%d", player.year);
  draw_box(45, 548, 433, 563, kBoxBlue);
  out_text(50, 543, "Date: ", kTextUiBlack);
  out_text(-1, -1, day, kTextYellowOutlined);
  out_text(-1, -1, "-", kTextLightGrey);
  out_text(-1, -1, month_abbreviation(player.month), kTextYellowOutlined);
  out_text(-1, -1, " Year ", kTextLightGreyOutlined);
  out_text(-1, -1, year, kTextYellowOutlined);
  out_text(-1, -1, " \xf9 Time: ", kTextUiBlack);
  out_text(-1, -1, time_word(player.hour), kTextYellowOutlined);
}

void show_command_name(std::string_view text) {
  if (!video.initialised) return;
  // The name stands on the line of 553, so its glyphs reach row 562: the
  // wipe covers their last row too, where a 'y' or a 'g' of the last name ends.
  fill_rect(585, 552, 760, 562, 130);
  out_text(585, 550, std::string(text).c_str(), kTextUiBlack);
}

void draw_panel_picture() {
  if (!video.initialised) return;
  pcx_flags.transparent = true;
  // The transparent flag is raised only for this load and lowered again afterwards.
  load_pcx("STATSCR.PCX", kPanelPictureLeft, 0);
  pcx_flags.transparent = false;
}


}  // namespace ndv
