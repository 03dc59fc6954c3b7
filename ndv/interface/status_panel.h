// The status panel on the right of the game screen: the name line, the gauges
// of the body's condition, the activity picture, the heading compass, the sky
// with sun, moon and clouds, the thermometer, the date and time line, the
// command line and the loading box of map changes.
//
// The drawing calls do nothing while the graphics mode is off, so the clock and
// the condition code may call them from anywhere.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace ndv {

constexpr int kPanelGauges = 15;
// The panel's picture (STATSCR.PCX) stands from this column to the screen's
// right edge, on the game screen and behind the task screen's list.
constexpr int kPanelPictureLeft = 472;
// The rows of the key buttons under the panel's windows: "?" for the list of
// commands, "Q" to quit or save, "F1" for the game's information.
constexpr std::array<int, 3> kPanelKeyButtonRows = {305, 330, 350};
// The heading while a direction is being chosen: the compass shows all arrows.
constexpr int kChoosingHeading = 100;

// The place (x, y) of each gauge's 50 x 14 field.
struct GaugePlace {
  int x = 0, y = 0;
};

// What the sky shows for a moment: sun and moon on the half-cell grid, the sky
// colour and the cloud level.
struct SkyState {
  int sun_column = 0, sun_row = 0, moon_column = 0, moon_row = 0;
  int colour = 0, cloud_level = 0;
  bool indoors = false;  // set by draw_sky: a change of map kind redraws too
  bool operator==(const SkyState&) const = default;
};
// No sky drawn yet: the next paint_sky draws, whatever the sky.
constexpr SkyState kNoSkyDrawn{-1, -1, -1, -1, -1, -1};

// The status panel's own screen state; like the screen, it outlives a game.
struct StatusPanelState {
  // The activity shown (1 walking at load) and the one last drawn (999 forces a
  // redraw); a work picture stays until the next command clears work_picture.
  int current_activity = 1;
  int last_activity_shown = 999;
  int work_picture = 0;
  // The place of each gauge's field, set where the panel is laid out.
  std::array<GaugePlace, kPanelGauges> panel_gauges{};
  // The sky window as last painted (forget_sky forgets it).
  SkyState last_sky = kNoSkyDrawn;
};
extern StatusPanelState status_panel;

SkyState sky_state(int hour, int month, float daylight, int clouds);
// Forgets the last sky drawn, so the next draw_sky draws.
void forget_sky();

// The most a gauge's number shows: six glyphs fill its field ("9999.9",
// "-9999%"). A greater value, as a damaged record may give, shows as the most,
// one below 0 or no number at all as 0; the record keeps its own value.
constexpr double kGaugeMostWeight = 9999.9;
constexpr int kGaugeMostPercent = 9999;
// A gauge's number by its pattern of one conversion ("%.1f", "-%d%%"), held to
// 0 .. most; the whole numbers are percentages, held to kGaugeMostPercent.
std::string gauge_number(const char* pattern, double value, double most);
std::string gauge_number(const char* pattern, int value);

void draw_panel_layout();
// A penalty gauge: "-N%" in the colour, or the quiet text in colour 14.
void penalty_gauge(int slot, int value, int colour, const char* none);
void draw_need_bars();
void draw_gauge(int slot, std::string_view text, int value, int maximum);
void gauge_text(int x, int y, std::string_view text, int colour);
void gauge_bar(int x, int y, int value, int maximum);
// The right end of the bar gauge_bar draws, or -1 for none: a full value fills
// the field (to x + 48).
int gauge_bar_end(int x, int value, int maximum);
void add_panel_gauge(int column, int line, std::string_view label, std::string_view text,
                     int label_colour, int sprite, int slot);
void show_status_picture(int activity);
// The picture of an activity and whether it is a work picture.
const char* status_picture_name(int activity, bool* work);
void draw_heading();
// Draws the sky window for the sky, the cloudiness and the sprite of the
// ground; nothing when the sky is the one last drawn. The view's draw_sky
// reads them.
void paint_sky(const SkyState& s, int cloudiness, int ground);
void draw_thermometer(float temperature);
void draw_date_time();
// "Midnight" .. "Late night".
const char* time_word(int hour);
void show_command_name(std::string_view text);
void draw_panel_picture();

}  // namespace ndv
