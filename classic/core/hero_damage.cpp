/*
 * Lowers the hero's hit points after a falling and rising warble on the speaker, played only when
 * sound is on, and ends any multi-turn action first. A hit of 0 points stands for poison: charisma
 * drops by 1 but never below 3, and the status text shows poisoning.
 */
#include "classic/core/hero_damage.h"

#include "classic/core/game_state.h"
#include "classic/core/hero_panel.h"
#include "classic/core/messages.h"
#include "classic/core/speaker_tunes.h"
#include "platform/pc.h"

namespace classic {

void hero_take_damage(uint8_t points) {
  game.multi_turn_action = false;
  if (game.sound_on) {
    static constexpr unsigned kWarble[25] = {570, 580, 580, 590, 600, 610, 620, 610, 600, 590, 580, 570, 560,
                                             570, 580, 590, 600, 610, 620, 610, 600, 590, 580, 570, 560};
    for (unsigned hz : kWarble) {
      speaker_tone(hz);
      pc::delay_ms(3);
    }
  }
  if (points == 0) {
    speaker_off();
    put_message("You are mucked up! You look less charismatic!", true);
    uint8_t& charisma = hero.attributes[kCha];
    if (charisma > 3) --charisma;
    set_status_text("You feel yourself poisoned!");
    put_message("You feel very ill!", true);
  }
  // Example: 5 hit points hit for 8 stop at 0 instead of wrapping the 8-bit value.
  hero.hit_points = uint8_t(hero.hit_points > points ? hero.hit_points - points : 0);
  speaker_off();
  draw_hero_panel();
}

}  // namespace classic
