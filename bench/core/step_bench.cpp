// Cost of one director step with 1,000 nodes, each running a sequence of
// three eased actions (kept going by a repeat-forever so every step does the
// same work). Goal: well under 0.2 ms per step on one core.
#include <benchmark/benchmark.h>

#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"
#include "engine/testing/harness.h"

namespace {

eng::Scene* busyScene(int nodes, bool withActions) {
    eng::Scene* scene = eng::Scene::create();
    eng::Layer* layer = eng::Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < nodes; ++i) {
        eng::Sprite* s = eng::Sprite::create();
        s->setPosition(static_cast<float>(i % 32) * 32, static_cast<float>(i / 32) * 24);
        layer->addChild(s);
        if (!withActions) continue;
        // Offsets keep the nodes out of step with each other.
        const float d = 0.3f + static_cast<float>(i % 7) * 0.05f;
        s->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::EaseBackOut::create(eng::MoveBy::create(d, {40, 0})),
                                  eng::EaseBackIn::create(eng::ScaleTo::create(d, 1.5f)),
                                  eng::EaseBackOut::create(eng::RotateBy::create(d, 90)), nullptr)));
    }
    return scene;
}

void stepScene(benchmark::State& state, bool withActions) {
    eng::testing::Harness h;
    h.run(busyScene(static_cast<int>(state.range(0)), withActions));
    h.step(10);
    for (auto _ : state) h.step();
    state.counters["nodes"] = static_cast<double>(state.range(0));
}

void BM_StepEasedSequences(benchmark::State& state) {
    stepScene(state, true);
}
void BM_StepIdleNodes(benchmark::State& state) {
    stepScene(state, false);
}

}  // namespace

BENCHMARK(BM_StepEasedSequences)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepIdleNodes)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
