// Game tests hear effects and music end: before any test runs, the recording
// backend is given the lengths SDL2_mixer decodes, as in the headless program.
#include <gtest/gtest.h>

#include "engine/sound/sdl/sdl_sound_length.h"
#include "engine/sound/sound_engine.h"

namespace {

class SoundLengths : public ::testing::Environment {
  public:
    void SetUp() override {
        auto& sound = eng::SoundEngine::getInstance();
        sound.setLengthProbe(eng::sdlSoundLength);
        sound.reset();
    }
    void TearDown() override {
        auto& sound = eng::SoundEngine::getInstance();
        sound.setLengthProbe({});
        sound.reset();
    }
};

[[maybe_unused]] const auto* const kInstalled = ::testing::AddGlobalTestEnvironment(new SoundLengths);

}  // namespace
