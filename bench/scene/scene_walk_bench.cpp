// The fixed work of a screen at rest: level 2 opened and left alone, its hint
// hand looping. Per step the director runs actions and timers and tells how
// long the window may sleep; per frame the scene is walked once into a frame
// signature, compared with the last one, and the damage drawn with pixman, as
// the window does. Goal: the walks cost little next to the drawing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameState.h"
#include "Level_2.h"
#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/host/host.h"
#include "engine/render/pixman_renderer.h"
#include "engine/scene/frame_signature.h"
#include "engine/settings/settings_store.h"
#include "engine/sound/sdl/sdl_sound_length.h"
#include "engine/sound/sound_engine.h"
#include "engine/testing/harness.h"

namespace {

namespace fs = std::filesystem;

// Level 2 in a fresh folder, stepped until its hint hand loops.
class RestingLevel {
  public:
    RestingLevel() {
        dir_ = fs::temp_directory_path() / ("scene-walk-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        eng::setAssetsPath(CRUSTLING_ASSETS_DIR);
        eng::setWritablePath(dir_.string() + "/");
        eng::setSearchPaths({});
        eng::SettingsStore::getInstance().setFilePath((dir_ / "settings.xml").string());
        eng::SoundEngine::getInstance().setLengthProbe(eng::sdlSoundLength);
        eng::SoundEngine::getInstance().reset();
        eng::Host::setBackend(nullptr);
        game::resetGameState();
        harness_ = std::make_unique<eng::testing::Harness>();
        harness_->run(Level_2::createScene());
        harness_->stepSeconds(4.0f);
    }
    ~RestingLevel() {
        harness_.reset();
        eng::SoundEngine::getInstance().reset();
        game::resetGameState();
        eng::SettingsStore::getInstance().setFilePath({});
        eng::setWritablePath({});
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    eng::Director& director() { return harness_->director(); }
    bool handLoops() const {
        eng::Node* hand = harness_->findNode("Hint_Hand");
        return hand && hand->getNumberOfRunningActions() > 0;
    }

  private:
    fs::path dir_;
    std::unique_ptr<eng::testing::Harness> harness_;
};

// One step without drawing, and the window's question of how long to sleep.
void BM_Level2RestStep(benchmark::State& state) {
    RestingLevel level;
    if (!level.handLoops()) state.SkipWithError("the hint hand does not loop");
    eng::Director& d = level.director();
    double sleep = 0;
    for (auto _ : state) {
        d.step(false);
        sleep += d.secondsUntilChange();
    }
    benchmark::DoNotOptimize(sleep);
}

// The step, then the frame the window would make of it.
void BM_Level2RestStepAndFrame(benchmark::State& state) {
    RestingLevel level;
    if (!level.handLoops()) state.SkipWithError("the hint hand does not loop");
    eng::Director& d = level.director();
    eng::PixmanRenderer& r = eng::PixmanRenderer::shared();
    const eng::Rect screen(0, 0, float(r.width()), float(r.height()));
    eng::FrameSignature shown, wanted;
    d.drawScene(shown);
    d.drawScene(r);
    std::vector<eng::Rect> damage;
    double sleep = 0, drawn = 0;
    for (auto _ : state) {
        d.step(false);
        sleep += d.secondsUntilChange();
        d.drawScene(wanted);
        if (wanted.sameAs(shown)) continue;
        if (wanted.damageSince(shown, screen, damage)) {
            for (const eng::Rect& rect : damage) {
                r.setFrameLimit(rect);
                d.drawScene(r);
                r.clearFrameLimit();
            }
        } else {
            d.drawScene(r);
        }
        ++drawn;
        shown.swap(wanted);
    }
    benchmark::DoNotOptimize(sleep);
    state.counters["drawn"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
}

// The walks alone: the step and the signature, no pixels.
void BM_Level2RestStepAndSignature(benchmark::State& state) {
    RestingLevel level;
    if (!level.handLoops()) state.SkipWithError("the hint hand does not loop");
    eng::Director& d = level.director();
    eng::FrameSignature wanted;
    double sleep = 0;
    for (auto _ : state) {
        d.step(false);
        sleep += d.secondsUntilChange();
        d.drawScene(wanted);
        benchmark::DoNotOptimize(wanted.size());
    }
    benchmark::DoNotOptimize(sleep);
}

}  // namespace

BENCHMARK(BM_Level2RestStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Level2RestStepAndSignature)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Level2RestStepAndFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
