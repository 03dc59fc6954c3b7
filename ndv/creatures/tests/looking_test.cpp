// Looking at creatures and squares: a creature's status line and description,
// what lies on a square, the distant look.
#include "ndv/creatures/looking.h"

#include <gtest/gtest.h>

#include "ndv/base/course_progress.h"
#include "ndv/creatures/creature_names.h"
#include "ndv/creatures/tests/scene_fixture.h"
#include "ndv/interface/player_log.h"

namespace ndv {
namespace {

using testing::SceneTest;

class Looking : public SceneTest {
 protected:
  // The roster's records 1 and 2 give the names that carcass and trail texts look up by id. Record
  // 0 stays all zeros.
  void SetUp() override {
    SceneTest::SetUp();
    // A roster of three kinds: a human and a wolf at 1 and 2.
    pc::dos_mkdir("C:\\HERO");
    current_character.char_dir = "C:\\HERO";
    const int h = pc::dos_creat("C:\\HERO\\CONSTANT.CRE");
    std::vector<uint8_t> zeros(3 * kCreatureRecordBytes);
    pc::dos_write(h, zeros.data(), unsigned(zeros.size()));
    pc::dos_close(h);
    Creature man{}, wolf{};
    man.body = kBodyHuman;
    std::strcpy(man.shown_name, "Hunter");
    wolf.body = kBodyWolf;
    std::strcpy(wolf.shown_name, "Wolf");
    write_creature_file_record("C:\\HERO\\CONSTANT.CRE", 1, man);
    write_creature_file_record("C:\\HERO\\CONSTANT.CRE", 2, wolf);
  }
};

// The injury words follow the amount: 35 reads as grievous, 25 as serious and 20 as light.
// Bleeding adds "bleeding", and the status line reads the mode and the posture.
TEST_F(Looking, StatusLines) {
  Creature& wolf = put(0, 46, 24, kBodyWolf, "wolf");
  wolf.mode = kModeAsleep;
  wolf.posture = 1;
  wolf.injury = 35;
  wolf.bleeding = 2;
  EXPECT_EQ(creature_status_text(0), "Sleeping wolf with grievous, bleeding injuries");
  wolf.injury = 25;
  wolf.bleeding = 0;
  // The status line takes an id as well as a slot, and it leaves the creature in partner_record.
  EXPECT_EQ(creature_status_text(creature_id(0)), "Sleeping wolf with serious injuries");
  EXPECT_STREQ(scene_creatures.partner_record.shown_name, "wolf");
  wolf.mode = kModeAttacking;
  wolf.posture = 0;
  wolf.injury = 20;
  EXPECT_EQ(creature_status_text(0), "Aggressive wolf with light injuries");
  wolf.mode = kModeIdle;
  wolf.injury = 0;
  wolf.relation = kRelationLeashed;
  wolf.posture = 4;
  EXPECT_EQ(creature_status_text(0), "Prone lying wolf (Leashed)");
  terrain(46, 24, testing::kTreeCell);
  wolf.posture = 6;
  // Posture 6 on a tree cell gives a capitalized name with "(in a tree)". The leash note is added
  // in both forms.
  EXPECT_EQ(creature_status_text(0), "Wolf (in a tree)  (Leashed)");
}

TEST_F(Looking, WhatLiesOnASquare) {
  object(70, kClassTool, "Stone");
  add_thing(kThingItem, 46, 24, 70, 3);
  // The return value is the number of things on the square. Only the last thing told stays in
  // lastnote.
  EXPECT_EQ(list_things_here(46, 24), 1);
  EXPECT_EQ(notebox_state.lastnote, "#You see here 3 Stones.");
  add_thing(kThingAshes, 46, 24, 0, 1);
  EXPECT_EQ(list_things_here(46, 24), 2);
  EXPECT_EQ(notebox_state.lastnote, "Remaindings of fire");
  EXPECT_EQ(list_things_here(47, 24), 0);
  struct Case {
    uint8_t kind;
    int id, count;
    const char* text;
  } cases[] = {
      {kThingFire, 0, 50, "#You see here Fire."},
      {kThingTrap, 1, 10, "#You see here Covered trap-pit."},
      {kThingTrap, 2, 3, "#You see here Uncovered trap-pit with pointed poles."},
      {kThingTrap, 70, 1, "#You see here Readied Stone."},
      {kThingCarcass, 0, 2, "#You see here Wolf carcass."},
      {kThingCarcass, 0, 1, "#You see here Dead Hunter."},
      {kThingTrailEnd, 2, 1, "#You see here Wolf shaped figure in the distance."},
      {kThingBlood, 100, 1, "#You see here Bloodscape."},
  };
  // Each case starts from an empty scene and notebox, so lastnote holds only that one thing.
  for (const Case& c : cases) {
    pc::reset_scene_state();
    notebox_state.notebox_lines = 0;
    add_thing(c.kind, 50, 24, c.id, c.count);
    list_things_here(50, 24);
    EXPECT_EQ(notebox_state.lastnote, c.text);
  }
  pc::reset_scene_state();
  // A carcass with a death mark reads as skinned.
  add_thing(kThingCarcass, 50, 24, 0, 2);
  add_thing(kThingDeathMark, 50, 24, 100, 1);
  list_things_here(50, 24);
  EXPECT_EQ(notebox_state.lastnote, "#You see here Wolf carcass (Skinned).");  // the marker is no thing to tell
}

TEST_F(Looking, TheDistantLookCanBeAborted) {
  // Escape is queued before the look begins, so the first prompt reads it and aborts.
  ASSERT_NO_FATAL_FAILURE(testing::type_keys({testing::escape()}));
  look_command();
  EXPECT_EQ(notebox_state.lastnote, "!Aborted!");
}

TEST_F(Looking, DescribingAPerson) {
  Creature& c = put(0, 46, 24, kBodyHuman, "Hunter");
  c.relation = kRelationWoman;
  c.wielded = object(71, kClassWeapon, "Spear");
  c.Item[0] = object(72, kClassFood, "Fish");
  c.item_count[0] = 2;
  describe_creature(creature_thing_index(0));
  // Every item is listed, and the last note is the food stack in plural with its count.
  EXPECT_EQ(notebox_state.lastnote, plural_name(2, "Fish") + " [2]");
}

// The course's event of a close look is a person's, not an animal's.
TEST_F(Looking, OnlyAPersonLookedAtIsTheCoursesCloseLook) {
  struct Case {
    int body;
    const char* name;
    int event;
  } cases[] = {{kBodyHuman, "Tribesman", kExaminedPersonEvent}, {kBodySwine, "Pig", 0}, {kBodyCattle, "Cow", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pc::reset_scene_state();
    // The event is reset for each kind, so a zero shows that the look raised no event.
    course_run.last_course_event = 0;
    put(0, 46, 24, c.body, c.name);
    describe_creature(creature_thing_index(0));
    EXPECT_EQ(course_run.last_course_event, c.event);
  }
}

}  // namespace
}  // namespace ndv
