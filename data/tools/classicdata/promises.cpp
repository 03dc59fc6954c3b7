// classicdata: what an adventure promises and what its rules give. A record
// is had in every adventure when the source places it (on a level, in a
// container or a barrel, on a shop's floor, as a dojo's weapon), when a
// creature so placed carries it, sells it or gives it in its talk, or when the
// adventure's creator places it every time (caveforg/placements.h); it is had
// by a draw when only the creator's draws may place it. Then: a key every
// adventure holds opens each lock, a trade asks for a thing every adventure
// holds and that no other thing's name mistakes, a hero can buy food, the
// end's reward lies at the end alone, and what the creator's rules never reach
// is no record of its adventure.
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "caveforg/placements.h"
#include "classic/core/creature_record_layout.h"
#include "classic/core/creature_records.h"
#include "classic/core/item_record_layouts.h"
#include "classic/core/location_record.h"
#include "data/tools/classicdata/adventure.h"
#include "platform/dos/dos_names.h"

namespace classicdata {

namespace {

namespace placed = caveforg::placed;

// How a record is had: never, where a draw puts it, or in every adventure.
enum class Had { kNever, kByDraw, kAlways };

const char* how(Had h) { return h == Had::kByDraw ? "only a draw places it" : "no rule places it"; }

// The records the rules place, by kind, each as surely as its surest rule.
struct Placements {
  std::map<int, Had> items, weapons, armours, creatures, talks;

  static Had of(const std::map<int, Had>& kind, int n) {
    auto it = kind.find(n);
    return it == kind.end() ? Had::kNever : it->second;
  }
  static void give(std::map<int, Had>& kind, int n, Had h) {
    if (n == 0) return;
    Had& at = kind[n];
    at = std::max(at, h);
  }
  static void give(std::map<int, Had>& kind, placed::Span span, Had h) {
    for (int n = span.first; n <= span.last; ++n) give(kind, n, h);
  }
};

std::string lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

classic::ThdRecord item_of(const Adventure& adv, int n) { return classic::decode_thd(adv.items.at(n).data()); }

// What the source's own levels and places hold.
void source_placements(const Adventure& adv, Placements& p) {
  using namespace classic::stuff;
  for (const Level& level : adv.levels)
    for (size_t s = 1; s < level.slots.size(); ++s) {
      const classic::MapStuff& m = level.slots[s];
      switch (m.kind) {
        case kWeapon: Placements::give(p.weapons, m.value, Had::kAlways); break;
        case kArmour: Placements::give(p.armours, m.value, Had::kAlways); break;
        case kItem: case kMagicItem: case kKindOneItem: case kHiddenItem:
          Placements::give(p.items, m.value, Had::kAlways);
          break;
        case kCreature: case kHiddenCreature: case kHiddenShy: case kHiddenBold:
          Placements::give(p.creatures, m.value, Had::kAlways);
          break;
        case kBarrelContents:
          if (m.value > 100 && m.value < 200) Placements::give(p.items, m.value - 100, Had::kAlways);
          if (m.value > 200 && m.value < 300) Placements::give(p.creatures, m.value - 200, Had::kAlways);
          break;
        default: break;
      }
    }
  // A dojo sells the weapon it teaches.
  for (const std::vector<uint8_t>& bytes : adv.locations) {
    const classic::LocRecord l = classic::decode_loc(bytes.data());
    if (l.kind == 10) Placements::give(p.weapons, l.params[2], Had::kAlways);
  }
}

// What caveforg places every time and what its draws may place.
void creator_placements(Placements& p) {
  const Had always = Had::kAlways, drawn = Had::kByDraw;
  for (int n : {placed::kStoreKeeper, placed::kWeaponSmith, placed::kClerk, placed::kArmourer})
    Placements::give(p.creatures, n, always);
  for (int n : placed::kOfficeGuards) Placements::give(p.creatures, n, always);
  for (const placed::Laid& l : placed::kStoreCounter) Placements::give(p.items, l.value, always);
  for (const placed::LevelKey& k : placed::kTowerKeys) Placements::give(p.items, k.item, always);
  Placements::give(p.items, placed::kOfficeKey.item, always);
  for (int n : placed::kHomeWeapons) Placements::give(p.weapons, n, always);
  for (int n : placed::kHomeArmours) Placements::give(p.armours, n, always);
  Placements::give(p.armours, placed::kTowerEndArmour.value, always);

  for (const placed::Span& span : placed::kDrawnThings) Placements::give(p.items, span, drawn);
  for (const placed::Span& span : {placed::kStoreWares, placed::kVaultScrolls, placed::kCryptPotions})
    Placements::give(p.items, span, drawn);
  Placements::give(p.items, placed::kTombThing, drawn);
  Placements::give(p.weapons, placed::kDrawnWeapons, drawn);
  Placements::give(p.armours, placed::kDrawnArmours, drawn);
  for (const placed::Span& span : {placed::kLevelCreatures, placed::kSpecialCreatures, placed::kSwampCreatures,
                                   placed::kDryads, placed::kWanderers, placed::kShrineCreatures,
                                   placed::kAltarCreatures})
    Placements::give(p.creatures, span, drawn);
  Placements::give(p.creatures, placed::kCryptGuardian, drawn);
  for (int n : placed::kVaultGuardians) Placements::give(p.creatures, n, drawn);
}

// What the creatures placed carry, sell and give: as surely as they are placed.
void creature_placements(const Adventure& adv, Placements& p) {
  for (const auto& [n, h] : std::map<int, Had>(p.creatures)) {
    auto record = adv.creatures.find(n);
    if (record == adv.creatures.end()) continue;
    const classic::CrdRecord c = classic::decode_crd(record->second.data());
    for (size_t s = 0; s < 4; ++s) {
      Placements::give(p.weapons, c.weapons[s], h);
      Placements::give(p.armours, c.armours[s], h);
      Placements::give(p.items, c.items[s], h);
    }
    if (!c.speech.empty() && c.speech[0] == '*' && c.speech.size() >= 7)
      Placements::give(p.items, int(std::max(0L, digits_of(c.speech.substr(4, 3)))), h);
    for (int t : {int(c.talk), int(c.second_talk), int(c.guard_byte)}) Placements::give(p.talks, t, h);
  }
  for (const auto& [t, h] : p.talks) {
    auto record = adv.talks.find(t);
    if (record == adv.talks.end()) continue;
    for (const classic::ActEntry& e : record->second.entries) {
      if (e.keyword.empty()) continue;
      if (e.action == classic::kActGive) Placements::give(p.items, e.item, h);
      if (e.action == classic::kActTrade && !e.lines[9].empty())
        Placements::give(p.items, int(std::max(0L, digits_of(e.lines[9]))), h);
    }
  }
}

// Every number caveforg places is a record of the source.
void check_creator_numbers(const References& ref, const Placements& p) {
  const Adventure& adv = ref.adv;
  auto exists = [&](const std::map<int, std::vector<uint8_t>>& records, const std::map<int, Had>& kind, const char* what) {
    for (const auto& [n, h] : kind)
      if (records.count(n) == 0)
        ref.fault(adv.creator_line, "caveforg places " + std::string(what) + " " + std::to_string(n) + ", which does not exist");
  };
  Placements creator;
  creator_placements(creator);
  exists(adv.items, creator.items, "item");
  exists(adv.weapons, creator.weapons, "weapon");
  exists(adv.armours, creator.armours, "armour");
  exists(adv.creatures, creator.creatures, "creature");
  for (int page : {placed::kTowerFirstPage.value, placed::kTowerEndPage.value, placed::kVaultPage, placed::kCryptPage})
    ref.names(adv.creator_line, adv.infos, "information page", page);
  for (int page = placed::kStatuePages.first; page <= placed::kStatuePages.last; ++page)
    ref.names(adv.creator_line, adv.infos, "information page", page);
  // What the creator's rules never reach is no record of its adventure.
  auto reached = [&](const std::map<int, std::vector<uint8_t>>& records, const std::map<int, Had>& kind, const char* what) {
    for (const auto& [n, bytes] : records)
      if (n != 0 && Placements::of(kind, n) == Had::kNever)
        ref.fault(ref.line_of(what, n), std::string(what) + " " + std::to_string(n) +
                                            " is placed by no rule of caveforg, nor carried or given by a creature it places");
  };
  reached(adv.items, p.items, "item");
  reached(adv.weapons, p.weapons, "weapon");
  reached(adv.armours, p.armours, "armour");
  reached(adv.creatures, p.creatures, "creature");
}

// A trade asks for a thing every adventure holds, and no other thing of the
// same name is there for a hero to bring instead.
void check_trades(const References& ref, const Placements& p) {
  const Adventure& adv = ref.adv;
  for (const auto& [n, r] : adv.talks)
    for (int i = 1; i <= classic::kActEntries; ++i) {
      const classic::ActEntry& e = r.entries[size_t(i)];
      auto at = adv.answer_lines.find({n, i});
      if (e.keyword.empty() || e.action != classic::kActTrade || e.item == 0 || at == adv.answer_lines.end() ||
          adv.items.count(e.item) == 0)
        continue;
      const int line = at->second;
      const std::string name = item_of(adv, e.item).name;
      const Had h = Placements::of(p.items, e.item);
      if (h != Had::kAlways)
        ref.fault(line, "the trade asks for item " + std::to_string(e.item) + ", " + name + ", and " + how(h) +
                            ": not every adventure holds it");
      for (const auto& [other, bytes] : adv.items)
        if (other != e.item && lower(classic::decode_thd(bytes.data()).name) == lower(name))
          ref.fault(line, "the trade asks for item " + std::to_string(e.item) + ", " + name + ", and item " +
                              std::to_string(other) + " is a " + name + " too, which the trade would refuse");
    }
}

// Every key opens a lock that is laid, every lock has its key, and a key to
// each lock is one every adventure holds.
void check_locks_and_keys(const References& ref, const Placements& p) {
  const Adventure& adv = ref.adv;
  std::map<int, int> locks;  // lock, the line that lays it
  if (adv.creator == "caveforg") {
    for (const placed::Laid& l : placed::kTowerLocks) locks.emplace(l.value, adv.creator_line);
    for (const placed::Laid& l : placed::kOfficeVaults) locks.emplace(l.value, adv.creator_line);
  }
  for (const Level& level : adv.levels)
    for (size_t s = 1; s < level.slots.size(); ++s)
      if (level.slots[s].kind == classic::stuff::kKeyLock) locks.emplace(level.slots[s].value, level.slot_lines[s]);
  std::map<int, std::vector<int>> keys;  // lock, the keys that open it
  for (const auto& [n, bytes] : adv.items) {
    const classic::ThdRecord t = classic::decode_thd(bytes.data());
    if (t.type != 5 || t.subtype != 11) continue;
    keys[t.count].push_back(n);
    if (!locks.count(t.count))
      ref.fault(ref.line_of("item", n), "the " + t.name + " opens lock " + std::to_string(t.count) + ", which nothing lays");
  }
  for (const auto& [lock, line] : locks) {
    if (!keys.count(lock)) {
      ref.fault(line, "no key opens lock " + std::to_string(lock));
      continue;
    }
    Had best = Had::kNever;
    for (int key : keys[lock]) best = std::max(best, Placements::of(p.items, key));
    if (best != Had::kAlways)
      ref.fault(line, "lock " + std::to_string(lock) + " has no key every adventure holds: the " +
                          item_of(adv, keys[lock].front()).name + " opens it, and " + how(best));
  }
}

// A hero can buy food: on a shop's floor, from a barkeeper, by a creature's
// sale, from a trader, or on the creator's counter.
void check_food(const References& ref, const Placements& p) {
  const Adventure& adv = ref.adv;
  const Level* outdoors = nullptr;
  for (const Level& level : adv.levels)
    if (level.name == "-") outdoors = &level;
  if (!outdoors) return;  // no land where a hero starts
  std::set<int> sold;
  std::set<std::string> shops;
  for (const std::vector<uint8_t>& bytes : adv.locations) {
    const classic::LocRecord l = classic::decode_loc(bytes.data());
    if (l.kind == 2 || l.kind == 3 || l.kind == 4) shops.insert(pc::ascii_upper(l.name));
  }
  for (const Level& level : adv.levels)
    if (shops.count(level.name))
      for (const classic::MapStuff& m : level.slots)
        if (classic::stuff::is_item(m.kind)) sold.insert(m.value);
  for (const auto& [n, h] : p.creatures) {
    auto record = adv.creatures.find(n);
    if (h != Had::kAlways || record == adv.creatures.end()) continue;
    const classic::CrdRecord c = classic::decode_crd(record->second.data());
    if (c.role == classic::kRoleBarkeeper || c.role == classic::kRoleTrader) sold.insert(c.items.begin(), c.items.end());
    if (!c.speech.empty() && c.speech[0] == '*' && c.speech.size() >= 7) sold.insert(int(digits_of(c.speech.substr(4, 3))));
  }
  if (adv.creator == "caveforg")
    for (const placed::Laid& l : placed::kStoreCounter) sold.insert(l.value);
  for (int n : sold)
    if (adv.items.count(n) && item_of(adv, n).type == 1) return;
  ref.fault(outdoors->line, "nothing of the adventure sells food: no shop's floor, barkeeper, sale, trader or "
                            "counter offers a thing of type 1, and a new hero starves");
}

// The tower's reward lies at its end and nowhere else.
void check_end_reward(const References& ref) {
  const Adventure& adv = ref.adv;
  const int reward = placed::kTowerEndArmour.value;
  auto record = adv.armours.find(reward);
  if (record == adv.armours.end()) return;  // told with the creator's numbers
  const std::string name = classic::decode_ard(record->second.data()).name;
  const std::string elsewhere = "armour " + std::to_string(reward) + ", " + name +
                                ", is the tower's reward, which lies at the tower's end and nowhere else";
  for (const Level& level : adv.levels)
    for (size_t s = 1; s < level.slots.size(); ++s)
      if (level.slots[s].kind == classic::stuff::kArmour && level.slots[s].value == reward)
        ref.fault(level.slot_lines[s], elsewhere);
  for (const auto& [n, bytes] : adv.creatures) {
    const classic::CrdRecord c = classic::decode_crd(bytes.data());
    if (std::find(c.armours.begin(), c.armours.end(), reward) != c.armours.end() || c.token_armour == reward)
      ref.fault(ref.line_of("creature", n), elsewhere);
  }
  for (const auto& [n, bytes] : adv.armours)
    if (n != reward && lower(classic::decode_ard(bytes.data()).name) == lower(name))
      ref.fault(ref.line_of("armour", n),
                "armour " + std::to_string(n) + " is a " + name + " like the tower's reward, so the reward would be had elsewhere");
}

}  // namespace

void check_promises(const References& ref) {
  const Adventure& adv = ref.adv;
  Placements p;
  source_placements(adv, p);
  if (adv.creator == "caveforg") creator_placements(p);
  creature_placements(adv, p);
  if (adv.creator == "caveforg") {
    check_creator_numbers(ref, p);
    check_end_reward(ref);
  }
  check_trades(ref, p);
  check_locks_and_keys(ref, p);
  check_food(ref, p);
}

}  // namespace classicdata
