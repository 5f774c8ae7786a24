/*
 * Lists the sounds as rows of an mp3 file name, a generator such as waterPour and a number: 80 for
 * the first row and 64 for the rest.
 */
#include "tools/soundgen/sounds.h"

namespace snd {

std::span<const SoundRecipe> allSounds() {
    // Static, because the returned span only points at the rows and does not own them; a plain
    // local array would be gone as soon as the function returned.
    static const SoundRecipe kSounds[] = {
        {"BG_Sound.mp3", backgroundTune, 80},
        {"Title_Snd.mp3", titleJingle, 64},
        {"click.mp3", click, 64},
        {"tapbutton.mp3", tapButton, 64},
        {"object_tap_sparkle.mp3", tapSparkle, 64},
        {"Pimple_Rem.mp3", plop, 64},
        {"add_water.mp3", waterPour, 64},
        {"sand_pouring.mp3", sandPour, 64},
        {"Pellet_Falling.mp3", pelletsFalling, 64},
        {"salt_peppersprinkle.mp3", saltShake, 64},
        {"sc7_clean_wool.mp3", sugarRustle, 64},
        {"mixing.mp3", stirringLoop, 64},
        {"nagative_2.mp3", ohNo, 64},
        {"bakingok.mp3", tada, 64},
        {"Call_Rec_Cut.mp3", doughSquish, 64},
        {"sc3_kremica.mp3", doughLanding, 64},
        {"Rolling_Pin.mp3", rollingPin, 64},
        {"Pizza_Applay.mp3", brushingLoop, 64},
        {"cutting.mp3", knifeChop, 64},
        {"selection.mp3", selection, 64},
        {"Ovan_Fair.mp3", ovenFireLoop, 64},
        {"bite.mp3", biteCrunch, 64},
    };
    return kSounds;
}

}  // namespace snd
