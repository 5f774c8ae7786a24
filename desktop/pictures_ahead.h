// The pictures a scene shows are decoded the first time they are drawn,
// which made a new scene's first frame (the middle of its fade in) the
// slowest of the game. PicturesAhead decodes them on a thread of its own as
// soon as the scene is made: the same pixels, ready by the time they are
// drawn. The window's loop only; headless runs draw too rarely to care.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/picture/texture.h"

namespace eng {
class Node;
}

namespace desk {

// The pictures under `root` (sprites, particle systems) still waiting to be decoded.
std::vector<std::shared_ptr<const eng::PixelSource>> undecodedPictures(const eng::Node* root);

class PicturesAhead {
  public:
    PicturesAhead() = default;
    // Waits for the picture being decoded, drops the rest.
    ~PicturesAhead();
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;

    // After a step: when `running` is another scene than last time, or every
    // so many steps, the pictures under it not decoded yet go to the thread.
    void look(const eng::Node* running);
    // Returns once every picture handed over is decoded.
    void waitUntilDone();

  private:
    void work();

    const eng::Node* scene_ = nullptr;
    int sinceLook_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<std::shared_ptr<const eng::PixelSource>> queue_;
    bool busy_ = false;  // the thread holds a picture out of the queue
    bool stop_ = false;
};

}  // namespace desk
