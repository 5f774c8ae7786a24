#include "GameApp.h"

#include "GameState.h"
#include "Screens.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/files/file_utils.h"
#include "engine/settings/settings_store.h"
#include "engine/sound/sound_engine.h"

bool GameApp::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    // On the phone (and under the test harness) the view is already there.
    eng::View* view = director->getOpenGLView();
    if (!view) {
        view = eng::View::create("Crustling");
        director->setOpenGLView(view);
    }

    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);

    // Saves cut short by a crash leave temporaries behind.
    eng::removeStaleTempFiles(eng::getWritablePath(),
                              {eng::kSettingsFileName, "Pizza_Img.png", "Image_Save.png"});

    // Pictures the game writes (the baked pizza) are found before the packaged ones,
    // and the language's pictures with words before the English ones.
    eng::setSearchPaths({eng::getWritablePath(), eng::languageAssetsPath()});

    // Exact fit: each axis is stretched on its own; the layouts are landscape.
    const float lengths[2] = {1024, 768};
    const eng::Size frame = view->getFrameSize();
    const float width = frame.height > frame.width ? lengths[1] : lengths[0];
    const float height = frame.width > frame.height ? lengths[1] : lengths[0];
    view->setDesignResolutionSize(width, height, eng::ResolutionPolicy::EXACT_FIT);

    // Level 1 is always open; 6 and 7 need this run's pizza, so they lock again.
    game::setLevelsUnlocked({{1, true}, {6, false}, {7, false}});

    auto& sound = eng::SoundEngine::getInstance();
    sound.playBackgroundMusic("BG_Sound.mp3", true);
    sound.setBackgroundMusicVolume(game::kMusicVolume);

    director->runWithScene(game::createTitleScene());
    return true;
}

void GameApp::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    auto& sound = eng::SoundEngine::getInstance();
    sound.pauseBackgroundMusic();
    sound.pauseAllEffects();
}

void GameApp::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    auto& sound = eng::SoundEngine::getInstance();
    sound.resumeBackgroundMusic();
    sound.resumeAllEffects();
}
