/*
 * Turns the frame's rows into engine sprites under one scene, then moves those sprites between
 * frames without rebuilding anything. The two functions are tied by index: sprite i belongs to row
 * i, so the list must be empty when the scene is built and keep its order afterwards.
 */
#include "bench/draw/frame_scene.h"

namespace bench {

eng::Scene* buildScene(const FrameList& f, std::vector<eng::Sprite*>& sprites) {
    eng::Scene* scene = eng::Scene::create();
    // This reference is the caller's to release. It has to be taken before the pool is drained
    // below.
    scene->retain();
    eng::Sprite* bg = eng::Sprite::createWithTexture(f.background);
    bg->setPosition(FrameList::kWidth / 2.0f, FrameList::kHeight / 2.0f);
    scene->addChild(bg);
    for (const auto& s : f.sprites) {
        eng::Sprite* sp = eng::Sprite::createWithTexture(f.textures[size_t(s.texture)]);
        sp->setPosition(s.x, s.y);
        sp->setRotation(s.rotation);
        sp->setScale(s.scale);
        sp->setOpacity(s.opacity);
        scene->addChild(sp);
        sprites.push_back(sp);
    }
    eng::AutoreleasePool::shared().drain();
    return scene;
}

void driftSprites(const FrameList& f, const std::vector<eng::Sprite*>& sprites, float drift) {
    for (size_t i = 0; i < sprites.size(); ++i) {
        const auto& s = f.sprites[i];
        // The offset is added to the row's own position, not the sprite's current one, so drift
        // does not add up over calls.
        sprites[i]->setPosition(s.x + drift, s.y);
        if (s.rotation != 0) sprites[i]->setRotation(s.rotation + drift);
    }
}

}  // namespace bench
