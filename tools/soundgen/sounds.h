// Every sound of the game, one synthesizer function each, and the table that
// names the file each one is written to.
#pragma once

#include <span>

#include "tools/soundgen/dsp.h"

namespace snd {

// Buttons and chimes.
Buffer click();
Buffer tapButton();
Buffer tapSparkle();
Buffer selection();
Buffer titleJingle();
Buffer tada();
Buffer ohNo();
Buffer plop();

// Kitchen noises.
Buffer waterPour();
Buffer sandPour();
Buffer pelletsFalling();
Buffer saltShake();
Buffer sugarRustle();
Buffer doughSquish();
Buffer doughLanding();
Buffer knifeChop();
Buffer biteCrunch();
Buffer rollingPin();

// Seamless loops.
Buffer stirringLoop();
Buffer brushingLoop();
Buffer ovenFireLoop();
Buffer backgroundTune();

struct SoundRecipe {
    const char* file;
    Buffer (*make)();
    int kbps;
};

std::span<const SoundRecipe> allSounds();

}  // namespace snd
