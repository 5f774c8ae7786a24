// The real game launched through the program's session: muted before launch
// (what --nosound does), it starts with both volumes at 0 and keeps them.
#include <gtest/gtest.h>

#include "GameState.h"
#include "desktop/game_link.h"
#include "desktop/session.h"
#include "engine/files/file_utils.h"
#include "engine/settings/settings_store.h"
#include "engine/sound/recording_sound.h"
#include "engine/sound/sound_engine.h"
#include "tests/media-support/temp_dir.h"

namespace desk {
namespace {

TEST(NoSoundGame, MutedBeforeLaunchTheGameStartsAndStaysSilent) {
    struct Case {
        bool mute;
        float music, effects;
    };
    // The row without muting is the control: its 0.2 and 1.0 show that the zeros of the other row
    // come from the muting.
    for (const Case& c : {Case{false, 0.2f, 1.0f}, Case{true, 0.0f, 0.0f}}) {
        // Each row has its own folder and settings file, so nothing saved in one run is read in
        // the next.
        eng::testing_support::TempDir dir;
        eng::setAssetsPath(CRUSTLING_ASSETS_DIR);
        eng::setWritablePath(dir.path());
        eng::SettingsStore::getInstance().setFilePath(dir.file("settings.xml"));
        game::resetGameState();
        // After the reset, which could otherwise undo it, and before the game is created and
        // launched.
        if (c.mute) muteGame();
        auto app = createGame();
        {
            // The inner block ends the session while the app, the folder and the paths it was
            // started with are still in place.
            Session session({app.get(), openLevelSelect, gameState, 11, true, {}, ""});
            ASSERT_TRUE(session.launch());
            for (int i = 0; i < 240; ++i) session.advance();
            eng::RecordingSound* rec = eng::SoundEngine::getInstance().recording();
            ASSERT_NE(rec, nullptr);
            EXPECT_FLOAT_EQ(rec->musicVolume(), c.music) << c.mute;
            EXPECT_FLOAT_EQ(rec->effectsVolume(), c.effects) << c.mute;
            // Muting sets the volume and does not skip the playing: the start of the music is
            // recorded in both rows.
            EXPECT_FALSE(rec->events("music", "BG_Sound.mp3").empty()) << "the music is started, silently";
            // Despite their names, these two flags are true when the sound and the music are off.
            EXPECT_EQ(isSoundOnOff, c.mute);
            EXPECT_EQ(isMusicOnOff, c.mute);
        }
        game::resetGameState();
        eng::SettingsStore::getInstance().setFilePath({});
        eng::setWritablePath({});
    }
}

}  // namespace
}  // namespace desk
