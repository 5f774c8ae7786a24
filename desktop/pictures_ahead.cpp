/*
 * Finds the textures under a scene whose pixels are still pending and hands them to a worker
 * thread that decodes them in the order found. look() runs on the caller's side and owns scene_
 * and sinceLook_; queue_, busy_ and stop_ are shared with work() and are touched under mutex_.
 * wake_ tells the worker of new pictures or of the stop, and done_ tells waitUntilDone() that the
 * queue has drained.
 */
#include "desktop/pictures_ahead.h"

#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"

namespace desk {
namespace {

// Pictures that appear later in a scene (a drag's, a level's second part)
// are picked up by a look this many steps after the last.
constexpr int kStepsBetweenLooks = 30;

// Depth first, a node before its children, so pictures are queued in that order.
void collect(const eng::Node* node, std::vector<std::shared_ptr<const eng::PixelSource>>& out) {
    const eng::Texture* texture = nullptr;
    if (auto* sprite = dynamic_cast<const eng::Sprite*>(node)) texture = sprite->getTexture().get();
    if (auto* particles = dynamic_cast<const eng::ParticleSystem*>(node))
        texture = particles->getTexture().get();
    if (texture) {
        if (auto source = texture->pendingSource()) out.push_back(std::move(source));
    }
    for (const eng::Node* child : node->getChildren()) collect(child, out);
}

}  // namespace

std::vector<std::shared_ptr<const eng::PixelSource>> undecodedPictures(const eng::Node* root) {
    std::vector<std::shared_ptr<const eng::PixelSource>> out;
    if (root) collect(root, out);
    return out;
}

PicturesAhead::~PicturesAhead() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the worker can't miss it between testing its condition and going
        // to sleep.
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void PicturesAhead::look(const eng::Node* running) {
    // The count grows only while the scene stays the same. scene_ is compared and not
    // dereferenced, so it may outlive the scene it points to.
    if (running == scene_ && ++sinceLook_ < kStepsBetweenLooks) return;
    scene_ = running;
    sinceLook_ = 0;
    auto pictures = undecodedPictures(running);
    if (pictures.empty()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& p : pictures) queue_.push_back(std::move(p));
    }
    // Started by the first look that finds something; later looks reuse the thread.
    if (!thread_.joinable()) thread_ = std::thread([this] { work(); });
    wake_.notify_one();
}

void PicturesAhead::waitUntilDone() {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough: the last picture has left it while it is still being decoded,
    // which is what busy_ shows.
    done_.wait(lock, [this] { return stop_ || (queue_.empty() && !busy_); });
}

void PicturesAhead::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        std::shared_ptr<const eng::PixelSource> next = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // Decoding runs unlocked, so look() can queue more without waiting for a picture to
        // finish.
        lock.unlock();
        // Decoded once, here or by the first draw that gets to it first (which then waits).
        next->pixels();
        // Let go before the lock is taken again, so a source whose last reference this is isn't
        // destroyed under mutex_.
        next.reset();
        lock.lock();
        busy_ = false;
        if (queue_.empty()) done_.notify_all();
    }
}

}  // namespace desk
