// The session between the program and a small stand-in game: dialogs taking
// the input and pausing the game, background and foreground, recording.
#include "desktop/session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "Classes/HostRequests.h"
#include "desktop/script_events.h"
#include "engine/actions/transform_actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/host/host.h"
#include "engine/input/event_listener.h"
#include "engine/scene/layer.h"
#include "engine/sound/recording_sound.h"
#include "engine/sound/sound_engine.h"
#include "tests/desktop/tiny_game.h"

namespace desk {
namespace {

using T = StepEvent::Type;

struct SessionTest : test::TinyGameTest {
    using TinyGameTest::start;
    // Starts with the fixture's usual setup, recording to a file if one is named. The using
    // declaration above keeps the base's start(SessionSetup) visible; this overload would
    // otherwise hide it, and the call at the end needs it.
    void start(std::string recordFile = {}) {
        SessionSetup s = setup();
        s.recordFile = std::move(recordFile);
        start(s);
    }
    // A tick is 1/60 s of session time, so ticks(30) moves the clock by 0.5 s.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) session->advance();
    }
    void in(T type, eng::Vec2 p = {}) { session->input({session->tick(), type, p, {}}); }
    // A tap costs two ticks: one passes while the finger is down and one after it is up. Step
    // counts taken around a tap have to allow for both.
    void tap(eng::Vec2 p) {
        in(T::Down, p);
        ticks(1);
        in(T::Up, p);
        ticks(1);
    }
    eng::Vec2 centre(const eng::Rect& r) { return {r.getMidX(), r.getMidY()}; }
};

// Launches the session by hand, because the fixture's start() puts in its own recording sound with
// made-up lengths, and the setup's probe would then never be asked.
TEST_F(SessionTest, TheRecordedSoundMeasuresFilesWithTheSetupsProbe) {
    struct Case {
        bool decodes;
        const char* music;
        const char* effect;
    };
    // A file with a length is recorded as played. One whose probe returns nullopt is still
    // recorded, but under the event name for a missing sound.
    const Case cases[] = {{true, "music", "play"}, {false, "music_missing", "missing"}};
    for (const auto& c : cases) {
        std::vector<std::string> asked;
        SessionSetup s;
        s.app = &game;
        s.soundLengths = [&](const std::string& path) -> std::optional<double> {
            asked.push_back(std::filesystem::path(path).filename().string());
            if (!c.decodes) return std::nullopt;
            return 2.0;
        };
        eng::LogCapture quiet;
        session = std::make_unique<Session>(s);
        ASSERT_TRUE(session->launch());
        // The music comes before the effect because the game's launch plays them in that order,
        // and each file is measured once.
        EXPECT_EQ(asked, (std::vector<std::string>{"BG_Sound.mp3", "sizzle.mp3"}));
        EXPECT_EQ(sound().events(c.music, "BG_Sound.mp3").size(), 1u) << c.music;
        EXPECT_EQ(sound().events(c.effect, "sizzle.mp3").size(), 1u) << c.effect;
        // The probe refers to this round's locals, so the session goes before they do. It also
        // means the next round does not build a second Session while this one still exists.
        session.reset();
    }
}

TEST_F(SessionTest, TheExitDialogTakesTheInputAndNoResumesTheGame) {
    start();
    ticks(10);
    EXPECT_EQ(game.steps, 10);
    tap({100, 100});
    EXPECT_EQ(game.touches, 1);

    in(T::KeyBack);
    ticks(1);
    ASSERT_TRUE(session->dialog().isOpen());
    EXPECT_EQ(session->dialog().question(), "Leave the game?");
    // Read after the dialog is open, so it does not matter whether the tick that handled the key
    // still stepped the game.
    int steps = game.steps;
    ticks(30);
    EXPECT_EQ(game.steps, steps) << "the game is paused under the dialog";

    tap({100, 100});  // on the veil
    // 200 units above the Yes button, so this press misses both the button and an answer.
    tap(centre(session->dialog().yesBox()) + eng::Vec2(0, 200));
    EXPECT_TRUE(session->dialog().isOpen());
    EXPECT_EQ(game.touches, 1) << "the game hears nothing while the dialog is open";

    // The tap's first tick finds the dialog still open and adds no step. The release answers No,
    // and the second tick steps the game, hence steps + 1.
    tap(centre(session->dialog().noBox()));
    EXPECT_FALSE(session->dialog().isOpen());
    EXPECT_FALSE(session->quitRequested());
    EXPECT_EQ(game.steps, steps + 1) << "the tick after the answer runs again";
    steps = game.steps;
    ticks(5);
    EXPECT_EQ(game.steps, steps + 5);
    // Exactly one more touch: the taps made on the dialog are not handed to the game late.
    tap({100, 100});
    EXPECT_EQ(game.touches, 2);
}

TEST_F(SessionTest, YesLeavesTheGameAndTheBackKeyAnswersNo) {
    start();
    in(T::KeyBack);
    ticks(1);
    ASSERT_TRUE(session->dialog().isOpen());
    // No tick follows before the checks: an open dialog takes the back key as No at once.
    in(T::KeyBack);
    EXPECT_FALSE(session->dialog().isOpen());
    EXPECT_FALSE(session->quitRequested());

    in(T::KeyBack);
    ticks(1);
    tap(centre(session->dialog().yesBox()));
    EXPECT_TRUE(session->quitRequested());
    // Three back keys but two calls. The second key was used up by the open dialog, so the game
    // never heard it and made no request.
    ASSERT_EQ(session->host().calls().size(), 2u);
    EXPECT_EQ(session->host().calls()[0].call, "showExitDialog");
    EXPECT_DOUBLE_EQ(session->host().calls()[0].t, 0) << "stamped with the time of the key";
    // One tick had passed when the last back key came, so its request is stamped 1/60 s.
    EXPECT_DOUBLE_EQ(session->host().calls()[1].t, 1 / 60.0);
}

TEST_F(SessionTest, BackToTheLevelsYesOpensTheLevelSelect) {
    // The game's key listener reads this when the key is released, so setting it before the key is
    // enough.
    game.backRequest = game::kOpenKeyBackDialog;
    start();
    in(T::KeyBack);
    ticks(1);
    ASSERT_TRUE(session->dialog().isOpen());
    EXPECT_EQ(session->dialog().question(), "Back to the levels?");
    tap(centre(session->dialog().yesBox()));
    EXPECT_EQ(game.levelSelects, 1);
    EXPECT_FALSE(session->quitRequested());
    EXPECT_FALSE(session->dialog().isOpen());
}

// Opens a dialog under a held finger. The game must see its touch end as a cancel, and the release
// that lands on Yes must not count as an answer.
TEST_F(SessionTest, ATouchHeldWhenADialogOpensIsCancelledForTheGame) {
    start();
    int cancelled = 0;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    listener->onTouchCancelled = [&](eng::Touch*, eng::Event*) { ++cancelled; };
    auto* d = eng::Director::getInstance();
    // A second listener beside the game's own, because the game records moves, ends and cancels
    // alike and cannot tell them apart.
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, d->getRunningScene());
    in(T::Down, {500, 500});
    ticks(1);
    // Asked for directly, not through the back key, so that the dialog opens while the finger is
    // still down.
    eng::Host::request(game::kShowExitDialog);
    in(T::Up, centre(session->dialog().yesBox()));
    EXPECT_FALSE(session->quitRequested()) << "a release without its press answers nothing";
    // The back key answers No, and the tick after it lets the game run again, so a touch event
    // delivered late would show up in the counts below.
    in(T::KeyBack);
    ticks(1);
    EXPECT_EQ(cancelled, 1);
    // The press and its cancel. The release over the Yes button is not among them.
    ASSERT_EQ(game.heard.size(), 2u);
    EXPECT_EQ(game.heard[1].first, (eng::Vec2{500, 500})) << "cancelled where it was last";
}

TEST_F(SessionTest, TouchesReachTheGameAtTheirDesignPointWhateverTheWindowSize) {
    struct Case {
        eng::Size frame;
        eng::Vec2 design;
    };
    // Square-ish, wide and tall windows, with points at odd fractions and near the edges. The last
    // point is no multiple of 1/64, so the session must pass points on without rounding them.
    const Case cases[] = {
        {{1024, 768}, {512, 300}},
        {{1366, 700}, {102.40625f, 658.28125f}},
        {{333, 1001}, {1023.984375f, 0.015625f}},
        {{1920, 1080}, {0.1f, 767.9f}},
    };
    for (const auto& c : cases) {
        // The same game object serves every case, so the touches of the case before have to go.
        game.heard.clear();
        start();
        // The game creates its view during launch, so the frame size can only be set after
        // start().
        eng::Director::getInstance()->getOpenGLView()->setFrameSize(c.frame);
        in(T::Down, c.design);
        ticks(1);
        in(T::Move, c.design + eng::Vec2(1, 1));
        // The move and the release share a tick, and both must still arrive, in order.
        in(T::Up, c.design);
        ticks(1);
        ASSERT_EQ(game.heard.size(), 3u) << c.frame.width;
        const eng::Vec2 at[] = {c.design, c.design + eng::Vec2(1, 1), c.design};
        for (size_t i = 0; i < 3; ++i) {
            const auto& [design, view] = game.heard[i];
            EXPECT_EQ(design, at[i]) << c.frame.width << "x" << c.frame.height << " event " << i;
            // The view's point is in window pixels with y running down, while design y runs up. In
            // a 1024x768 frame the design point (512, 300) is the view point (512, 468).
            EXPECT_FLOAT_EQ(view.x, at[i].x * c.frame.width / 1024) << c.frame.width << " event " << i;
            EXPECT_FLOAT_EQ(view.y, (768 - at[i].y) * c.frame.height / 768)
                << c.frame.height << " event " << i;
        }
        session.reset();
    }
}

// Follows one trip to the background and back, checking the game's steps, the sounds and the times
// at which they were paused and resumed.
TEST_F(SessionTest, BackgroundPausesMusicEffectsAndTheFrameLoopUntilForeground) {
    start();
    ticks(30);
    ASSERT_TRUE(sound().musicSounding());
    ASSERT_TRUE(sound().isPlaying("sizzle.mp3"));
    in(T::Background);
    EXPECT_TRUE(session->inBackground());
    int steps = game.steps;
    ticks(120);
    EXPECT_EQ(game.steps, steps) << "the frame loop stands";
    EXPECT_FALSE(sound().musicSounding());
    EXPECT_FALSE(sound().isPlaying("sizzle.mp3"));
    // The looping effect is paused, not stopped, so the same id can be resumed later.
    EXPECT_TRUE(sound().isPaused(game.effect));
    in(T::Background);  // twice is once
    in(T::Foreground);
    ticks(1);
    EXPECT_EQ(game.steps, steps + 1);
    EXPECT_TRUE(sound().musicSounding());
    EXPECT_TRUE(sound().isPlaying("sizzle.mp3"));
    auto pauses = sound().events("music_pause"), resumes = sound().events("music_resume");
    ASSERT_EQ(pauses.size(), 1u);
    ASSERT_EQ(resumes.size(), 1u);
    // The clock runs on while the game stands: 30 ticks before the pause give 0.5 s, and 120 more
    // in the background give 2.5 s at the resume.
    EXPECT_DOUBLE_EQ(pauses[0].t, 0.5);
    EXPECT_DOUBLE_EQ(resumes[0].t, 2.5);
    EXPECT_EQ(sound().events("pause", "sizzle.mp3").size(), 1u);
    EXPECT_EQ(sound().events("resume", "sizzle.mp3").size(), 1u);
}

TEST_F(SessionTest, StepsDrawNothingAndAShotDrawsOnce) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side from writing the same file.
    fs::path file =
        fs::temp_directory_path() / ("crustling_session_shot_" + std::to_string(::getpid()) + ".png");
    start();
    ticks(120);
    EXPECT_EQ(game.steps, 120);
    EXPECT_EQ(game.draws, 0) << "nothing looks at the frame between shots";
    ASSERT_TRUE(session->saveShot(file.string()));
    EXPECT_EQ(game.draws, 1);
    EXPECT_TRUE(fs::exists(file));
    // A shot does not switch drawing on: the ticks after it leave the count at one.
    ticks(60);
    EXPECT_EQ(game.draws, 1);
    fs::remove(file);
}

TEST_F(SessionTest, AFullAdIsLoggedAndShowsNothing) {
    start();
    ticks(30);
    eng::LogCapture log;
    eng::Host::request(game::kShowFullAd);
    EXPECT_TRUE(log.contains("showFullAd")) << "the request is logged";
    EXPECT_FALSE(session->dialog().isOpen());
    int steps = game.steps;
    ticks(5);
    EXPECT_EQ(game.steps, steps + 5) << "the game goes on";
    ASSERT_EQ(session->host().calls().size(), 1u);
    EXPECT_EQ(session->host().calls()[0].call, "showFullAd");
    // 30 ticks at 1/60 s.
    EXPECT_DOUBLE_EQ(session->host().calls()[0].t, 0.5);
}

TEST_F(SessionTest, ARequestTheDesktopDoesNotKnowIsLoggedAndWrittenDown) {
    start();
    eng::LogCapture log;
    // A plain string instead of one of the game's request constants, standing for any name the
    // session has no answer to.
    eng::Host::request("rateThisApp");
    EXPECT_TRUE(log.contains("rateThisApp"));
    EXPECT_FALSE(session->dialog().isOpen());
    ASSERT_EQ(session->host().calls().size(), 1u);
    EXPECT_EQ(session->host().calls()[0].call, "rateThisApp");
}

// However long a headless run plays, its sound log holds the most recent
// events, and its dump those and how many came before.
TEST_F(SessionTest, AHeadlessRunsSoundLogIsBoundedAndItsDumpSaysWhatWasDropped) {
    // Set up by hand so that the session keeps the sound log it makes itself, which is the one
    // with the limit. The fixture's start() would replace it.
    SessionSetup s;
    s.app = &game;
    s.openLevelSelect = [] {};
    s.soundLengths = [](const std::string&) { return 10.0; };
    session = std::make_unique<Session>(s);
    ASSERT_TRUE(session->launch());
    auto& engine = eng::SoundEngine::getInstance();
    // The launch's music and effect, then this many stopped plays.
    const size_t plays = Session::kSoundEventsKept;
    // Each round adds two events, a play and a stop.
    for (size_t i = 0; i < plays; ++i) engine.stopEffect(engine.playEffect("sizzle.mp3"));
    EXPECT_EQ(sound().timeline().size(), Session::kSoundEventsKept);
    // With K events kept, K rounds make 2K events and the launch adds 2 more. K of those stay, so
    // K + 2 are dropped.
    EXPECT_EQ(sound().droppedEvents(), plays * 2 + 2 - Session::kSoundEventsKept);

    // Written into the sounds folder, which TearDown removes with everything in it.
    const std::filesystem::path file = sounds / "dump.json";
    ASSERT_TRUE(session->saveDump(file.string()));
    const auto bytes = eng::readFile(file.string());
    ASSERT_TRUE(bytes);
    const std::string text(bytes->begin(), bytes->end());
    size_t events = 0;
    // Counts the events by their key. Moving one past each match keeps find from returning the
    // same one again.
    for (size_t at = 0; (at = text.find("\"event\": ", at)) != std::string::npos; ++at) ++events;
    EXPECT_EQ(events, Session::kSoundEventsKept);
    EXPECT_NE(text.find("\"sounds_dropped\": {\n    \"all\": " + std::to_string(sound().droppedEvents())),
              std::string::npos);
}

TEST_F(SessionTest, TheRecordingHoldsTheSeedTheInputAndTheQuit) {
    namespace fs = std::filesystem;
    fs::path file =
        fs::temp_directory_path() / ("crustling_session_rec_" + std::to_string(::getpid()) + ".txt");
    start(file.string());
    ticks(3);
    // Both coordinates are exact in binary, so the comparison after the round trip through text
    // can be exact.
    tap({10.5f, 20.25f});
    in(T::Background);
    in(T::Foreground);
    ticks(2);
    // Finishing adds the Quit at the current tick, so the file is read only after this.
    session->finish();
    auto bytes = eng::readFile(file.string());
    ASSERT_TRUE(bytes);
    ParsedScript p = parseScript(std::string(bytes->begin(), bytes->end()));
    ASSERT_FALSE(p.error) << p.error->describe();
    EXPECT_EQ(p.script.seed, 11u);
    auto ev = expandScript(p.script);
    // Three ticks come before the press, so Down is at step 3 and Up at 4. The tap ends at tick 5,
    // where Background and Foreground fall, and two more ticks put Quit at 7.
    ASSERT_EQ(ev.size(), 5u);
    EXPECT_EQ(ev[0].type, T::Down);
    EXPECT_EQ(ev[0].step, 3);
    EXPECT_EQ(ev[0].pos, eng::Vec2(10.5f, 20.25f));
    EXPECT_EQ(ev[1].type, T::Up);
    EXPECT_EQ(ev[1].step, 4);
    EXPECT_EQ(ev[2].type, T::Background);
    EXPECT_EQ(ev[3].type, T::Foreground);
    EXPECT_EQ(ev[4].type, T::Quit);
    EXPECT_EQ(ev[4].step, 7);
    fs::remove(file);
}

}  // namespace
}  // namespace desk
