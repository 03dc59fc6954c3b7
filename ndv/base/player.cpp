#include "ndv/base/player.h"

#include "ndv/base/record_bytes.h"
#include "platform/pc.h"

namespace ndv {

Player player{};
// Every game loads or makes its character afresh: none of the last one stays.
const pc::RunStateReset reset_player("player", player);

namespace {

namespace rb = record_bytes;
namespace off = player_offset;

// What a loaded record's numbers are held to. A body value, count of a day or
// of a pack row (kBody) and a signed measure (kSigned) stay where a sum of
// many of them still fits; a running count (kCount) where many more steps of
// one still fit; the kilometres where the score's sum fits.
constexpr rb::Range kBody{0, kLargestBodyValue}, kSigned{-kLargestBodyValue, kLargestBodyValue},
    kCount{0, 1000000000}, kDistance{0, 10000000}, kCoins{-1000000000, 1000000000};

// Every field of the record at its offset, in file order, each number with
// the range a load holds it to; one list for reading, writing and bounding.
// An object's number (inventory_ids) is a name, not a measure: a load looks
// each one up.
constexpr auto visit_fields = [](auto& io, auto& p) {
  io.raw(off::name, p.name);
  io.u8(off::culture, p.culture);
  io.raw(off::culture_name, p.culture_name);
  io.raw(off::skill_names, p.skill_table.names);
  io.raw(off::skill_aptitude, p.skill_table.aptitude);
  io.raw(off::skill_level, p.skill_table.level);
  io.raw(off::skill_bonus, p.skill_table.bonus);
  io.raw(off::skill_bonus_minutes, p.skill_table.bonus_minutes);
  io.i32s(off::skill_use_count, p.skill_table.use_count, kCount);
  io.i32s(off::skill_success_count, p.skill_table.success_count, kCount);
  io.raw(off::rituals_known, p.rituals_known);
  io.raw(off::rituals_unlearnt, p.rituals_unlearnt);
  io.u8(off::in_shop, p.in_shop);
  io.raw(off::reserved_1333, p.reserved_1333);
  io.i32(off::portrait, p.portrait, kSigned);
  io.raw(off::missing_parts, p.missing_parts);
  io.i32(off::body_warmth, p.body_warmth, kSigned);
  io.i32(off::forest_favour, p.forest_favour, kSigned);
  io.i32(off::water_favour, p.water_favour, kSigned);
  io.i32(off::guardian_acts, p.guardian_acts, kSigned);
  io.raw(off::obligations, p.obligations);
  io.i32s(off::inventory_ids, p.inventory_ids);
  io.i32s(off::inventory_counts, p.inventory_counts, kBody);
  io.u8(off::posture, p.posture);
  io.raw(off::world_dir_upper, p.world_dir_upper);
  io.raw(off::world_dir, p.world_dir);
  io.raw(off::map_name, p.map_name);
  io.u8(off::arrival_code, p.arrival_code);
  io.u8(off::talk_day_count, p.talk_day_count);
  io.i32(off::pending_scenario, p.pending_scenario, kSigned);
  io.i32(off::return_level, p.return_level, kSigned);
  io.u8(off::world_columns, p.world_columns);
  io.u8(off::world_rows, p.world_rows);
  io.i32(off::hunger, p.hunger, kBody);
  io.i32(off::thirst, p.thirst, kBody);
  io.i32(off::tiredness, p.tiredness, kBody);
  io.f32(off::distance_km, p.distance_km, kDistance);
  io.raw(off::wound_severity, p.player_wound_table.severity);
  io.raw(off::wound_side, p.player_wound_table.side);
  io.raw(off::wound_bleeding, p.player_wound_table.bleeding);
  io.raw(off::wound_body_part, p.player_wound_table.body_part);
  io.raw(off::wound_kind, p.player_wound_table.kind);
  io.raw(off::wound_injury, p.player_wound_table.injury);
  io.i32(off::reserved_2092, p.reserved_2092);
  io.raw(off::wound_healing, p.wound_healing);
  io.u8(off::saved_x, p.saved_x);
  io.u8(off::saved_y, p.saved_y);
  io.u8(off::saved_heading, p.saved_heading);
  io.u8(off::world_cell_x, p.world_cell_x);
  io.u8(off::world_cell_y, p.world_cell_y);
  io.raw(off::world_sheet, p.world_sheet);
  io.u8(off::local_cell_x, p.local_cell_x);
  io.u8(off::local_cell_y, p.local_cell_y);
  io.raw(off::local_map, p.local_map);
  io.u8(off::hour, p.hour);
  io.u8(off::minute, p.minute);
  io.u8(off::start_region, p.start_region);
  io.f32(off::fatigue, p.fatigue, kBody);
  io.i32(off::pain, p.pain, kBody);
  io.f32(off::carried_weight, p.carried_weight, kBody);
  io.i32(off::blood_loss, p.blood_loss, kBody);
  io.i32(off::body_weight, p.body_weight, kBody);
  io.i32(off::height, p.height, kBody);
  io.i32(off::frame, p.frame, kSigned);
  io.i32(off::phobia, p.phobia, kSigned);
  io.u8(off::starvation_penalty, p.starvation_penalty);
  io.u8(off::strength, p.strength);
  io.u8(off::agility, p.agility);
  io.u8(off::day, p.day);
  io.u8(off::reserved_2186, p.reserved_2186);
  io.u8(off::dexterity, p.dexterity);
  io.u8(off::speed, p.speed);
  io.u8(off::start_day, p.start_day);
  io.u8(off::endurance, p.endurance);
  io.u8(off::smell_taste, p.smell_taste);
  io.u8(off::start_month, p.start_month);
  io.u8(off::start_year, p.start_year);
  io.u8(off::eyesight, p.eyesight);
  io.u8(off::touch, p.touch);
  io.u8(off::will, p.will);
  io.u8(off::month, p.month);
  io.u8(off::year, p.year);
  io.u8(off::intelligence, p.intelligence);
  io.u8(off::hearing, p.hearing);
  io.f32(off::coins, p.coins, kCoins);
  io.u8(off::merit, p.merit);
  io.i32(off::place_serial, p.place_serial, kCount);
  io.i32(off::day_counter, p.day_counter, kBody);
  io.u8(off::in_wild, p.in_wild);
  io.u8(off::reserved_2215, p.reserved_2215);
  io.raw(off::carried_things, p.carried_things);
  io.u8(off::reserved_2766, p.reserved_2766);
};

}  // namespace

Player read_player(std::span<const uint8_t, kPlayerBytes> bytes) {
  return rb::read_record<Player>(bytes, visit_fields);
}

void write_player(const Player& record, std::span<uint8_t, kPlayerBytes> bytes) {
  rb::write_record(record, bytes, visit_fields);
}

void bound_player_values(Player& record) { rb::bound_record(record, visit_fields); }

}  // namespace ndv
