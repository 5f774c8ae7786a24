/*
 * Starts a button sound on the shared sound engine and returns what playEffect gives.
 */
#include "ButtonSounds.h"

#include "engine/sound/sound_engine.h"

namespace game {

unsigned playClick() {
    return eng::SoundEngine::getInstance().playEffect(kClickSound);
}

unsigned playTap() {
    return eng::SoundEngine::getInstance().playEffect(kTapSound);
}

}  // namespace game
