// Stands in for the game while the game library is not part of the build:
// a title card, the background music, and the back key asking for the exit
// dialog, so the program can be tried on its own.
#include "desktop/game_link.h"

#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/host/host.h"
#include "engine/input/event_listener.h"
#include "engine/scene/layer.h"
#include "engine/sound/sound_engine.h"
#include "engine/text/label.h"

namespace desk {
namespace {

// Builds its one scene at launch and afterwards only reacts: to the back key through a listener,
// and to the program going to the background or coming back.
class DemoApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override {
        auto* director = eng::Director::getInstance();
        // A view that is already set is kept; the design size below needs one either way.
        if (!director->getOpenGLView()) director->setOpenGLView(eng::View::create("Crustling"));
        // The same 1024 x 768 canvas that SceneView::kScreen and the host dialog's veil assume.
        director->getOpenGLView()->setDesignResolutionSize(1024, 768);
        eng::setSearchPaths({eng::getWritablePath()});
        eng::SoundEngine::getInstance().playBackgroundMusic("BG_Sound.mp3", true);
        eng::SoundEngine::getInstance().setBackgroundMusicVolume(0.2f);

        auto* scene = eng::Scene::create();
        auto* layer = eng::Layer::create();
        scene->addChild(layer);
        auto* title = eng::Label::createWithTTF("Crustling", "timerfont.ttf", 96);
        title->setName("Title");
        title->setPosition(512, 420);
        layer->addChild(title);
        auto* keys = eng::EventListenerKeyboard::create();
        // Acts on release, so holding the key down does not repeat the request. The lambda
        // captures nothing, so it can outlive this method.
        keys->onKeyReleased = [](eng::EventKeyboard::KeyCode code, eng::Event*) {
            if (code == eng::EventKeyboard::KeyCode::KEY_BACK) eng::Host::request(eng::Host::kShowExitDialog);
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
        // Run last, when the title and the key listener are already in place.
        director->runWithScene(scene);
        return true;
    }
    // Stops the animation, the music and the effects; applicationWillEnterForeground starts the
    // same three again, so anything added to one needs its counterpart in the other.
    void applicationDidEnterBackground() override {
        eng::Director::getInstance()->stopAnimation();
        eng::SoundEngine::getInstance().pauseBackgroundMusic();
        eng::SoundEngine::getInstance().pauseAllEffects();
    }
    void applicationWillEnterForeground() override {
        eng::Director::getInstance()->startAnimation();
        eng::SoundEngine::getInstance().resumeBackgroundMusic();
        eng::SoundEngine::getInstance().resumeAllEffects();
    }
};

}  // namespace

std::unique_ptr<eng::Application> createGame() { return std::make_unique<DemoApp>(); }
// The demo has no levels, so a Yes to "Back to the levels?" leaves the title card up.
void openLevelSelect() {}
// An empty object rather than null, which keeps to the header's promise of a JSON object.
Json gameState() { return Json::object(); }

}  // namespace desk
