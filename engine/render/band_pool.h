// A fixed set of worker threads that run one batch of numbered tasks at a
// time, the calling thread taking tasks too. The renderer composites bands of
// the framebuffer on it; nothing else runs there.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

// The most threads a pool can have: a browser build without pthreads starts
// none, and its batches run on the caller alone.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr int kMaxBandThreads = 1;
#else
inline constexpr int kMaxBandThreads = 64;
#endif

class BandPool {
  public:
    // `threads` counts the caller: threads - 1 workers are started now
    // (at most kMaxBandThreads - 1).
    explicit BandPool(int threads);
    // Wakes the workers and joins them.
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    int threads() const { return int(workers_.size()) + 1; }

    // Calls task(i) once for every i in [0, count), on the workers and the
    // caller, and returns when every call has returned. One batch at a time.
    void run(int count, const std::function<void(int)>& task);

  private:
    void work();
    void takeTasks(const std::function<void(int)>& task, int count);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* task_ = nullptr;
    int count_ = 0;
    int next_ = 0;  // the next task to hand out
    int busy_ = 0;  // workers not yet finished with the batch
    uint64_t batch_ = 0;
    bool stop_ = false;
};

}  // namespace eng
