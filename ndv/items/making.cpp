/*
 * Makes one product chosen by a menu. Unless the menu has already checked the need list, the need
 * dialog runs first and leaves in `need` the piece to cut from and that piece's weight. The
 * working minutes then pass with the menu's picture and sound. If the product is cut, the piece
 * shrinks by the product's weight and what is left is given back. The product is then built from
 * its catalogue template and handed over, with a note and task events. make_state carries the
 * menu's choices in, and need carries the check's results.
 */
#include "ndv/items/making.h"

#include <cmath>
#include <cstring>

#include "ndv/base/course_progress.h"
#include "ndv/base/player.h"
#include "ndv/base/record_bytes.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/sleep_state.h"
#include "ndv/base/text_case.h"
#include "ndv/base/text_lines.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/player_log.h"
#include "ndv/interface/status_panel.h"
#include "ndv/items/inventory.h"
#include "ndv/items/need_lists.h"
#include "ndv/items/object_database.h"
#include "platform/pc.h"

namespace ndv {

MakeState make_state;
const pc::RunStateReset reset_make_state("make_state", make_state);

namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Products cut off a piece rather than put together.
bool is_cut_product(std::string_view upper) {
  for (const char* word : {"BANDAGE", "SKIS", "EMPTY SKIN", "CORD", "ROPE"})
    if (contains(upper, word)) return true;
  return false;
}

// The object's name field holds 29 characters and its end; a longer name keeps
// its start and closes with "..}".
std::string fit_name(const std::string& name) {
  constexpr size_t kRoom = sizeof(ObjectRecord::name) - 1;
  if (name.size() <= kRoom) return name;
  return name.substr(0, kRoom - 3) + "..}";
}

}  // namespace

void make_object(int minutes, std::string_view product) {
  MakeState& m = make_state;
  if (!m.skip_check) {
    // -1 means the player escaped or no list could be read. min_weight is cleared either way, so a
    // minimum set for this check cannot carry over into the next one.
    const int result = need_check("");
    need.min_weight = 0;
    if (result == -1) return;
  }
  const std::string name(product);
  const std::string upper = text_upper(name);
  const std::string label = "MAKING " + name;
  bool cut = is_cut_product(upper);
  int count = 1;
  // One stake per 3 weight units of the chosen piece, rounded down and at least one: a piece of 10
  // gives 3 stakes, a piece of 2 gives 1.
  if (contains(upper, "WOODEN STAKE")) count = std::max(1, int(std::floor(need.piece_weight / 3.0f)));

  // A piece to cut from must be there before the work starts.
  const int special_row = need.special_row;
  const bool has_special = special_row >= 0 && special_row < kInventoryRows && player.inventory_ids[special_row] != 0;
  if ((cut || m.keep_properties) && !has_special) {
    print_note("!You have nothing to cut the " + text_lower(name) + " from!");
    return;
  }
  // The instance id is kept rather than the row, since rows can shift during the timed work.
  const int32_t special_id = has_special ? player.inventory_ids[special_row] : 0;

  if (m.status_picture != 0) show_status_picture(m.status_picture);
  m.status_picture = 0;
  timed_action.activity_sound = m.sound;
  // The sound is set only for the timed work. When spend returns 0 the work was not finished, and
  // nothing is made or cut.
  const int done = spend(minutes, label);
  timed_action.activity_sound.clear();
  if (done == 0) return;

  const int template_id = find_object(upper, 1);
  if (template_id == 0) {
    print_note("!Nobody knows how to make " + name + ".");
    return;
  }
  copy_template(template_id);
  // The piece loses the product's template weight rounded up, never less than 1: a weight of 0.3
  // takes 1 and 2.4 takes 3. Skins and skis always take 2.
  float cut_weight = std::max(1.0f, std::ceil(object_store.new_object.weight));
  if (contains(upper, "EMPTY SKIN") || contains(upper, "SKIS")) cut_weight = 2;

  // The piece may have moved in the pack while the time passed.
  const int row = row_holding(special_id);
  if ((cut || m.keep_properties) && row == kNoRow) {
    print_note("!The piece to cut the " + text_lower(name) + " from is gone!");
    return;
  }

  uint8_t kept_protection[6] = {};
  std::string kept_text;
  // Protections and second text are read before the piece is removed, and keeping them turns the
  // making into a cut.
  if (m.keep_properties) {
    AnyObj(special_id);
    std::memcpy(kept_protection, object_store.current_object.class_bytes, sizeof kept_protection);
    kept_text = field_text(object_store.current_object.second_text);
    cut = true;
  }
  if (cut) {
    AnyObj(special_id);
    const ObjectRecord piece = object_store.current_object;
    remove_object(row, 1);
    object_store.new_object = piece;
    object_store.new_object.weight -= cut_weight;
    // Only a positive remainder goes back: a piece of 5 cut by 2 returns a piece of 3, while a
    // piece of 2 is used up.
    if (object_store.new_object.weight > 0) give_or_lay_down(1);
  }

  // The template is copied again because new_object was overwritten with the remainder.
  copy_template(template_id);
  if (m.keep_properties) {
    std::memcpy(object_store.new_object.class_bytes, kept_protection, sizeof kept_protection);
    // The name becomes the template's name with the piece's second text in braces, shortened by
    // fit_name to fit the field.
    const std::string composed = field_text(object_store.object_templates[template_id].name) + " {" + kept_text + "}";
    record_bytes::set_text(object_store.new_object.name, sizeof object_store.new_object.name, fit_name(composed).c_str());
  }
  give_or_lay_down(count);

  const std::string lower = text_lower(name);
  const std::string note = count > 1 ? "+You made yourself " + std::to_string(count) + " " + plural_name(count, lower) + "!"
                                     : "+You made yourself " + item_with_article(lower) + "!";
  print_note(note);
  // The test is on the lowercase note, so any product whose name holds leather or fur also counts
  // as a leather event.
  if (contains(note, "leather") || contains(note, "fur")) report_task_event(kLeatherMadeEvent);
  report_task_event(kMadeEvent);
}

}  // namespace ndv
