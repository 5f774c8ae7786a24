/*
 * Shares a batch of numbered tasks between the workers and the caller through a counter under one
 * mutex. run() publishes the batch and raises batch_, which tells waiting workers there is
 * something new; they and the caller take numbers until none is left. Each worker then lowers
 * busy_, and run() returns at zero.
 */
#include "engine/render/band_pool.h"

#include <algorithm>

namespace eng {

BandPool::BandPool(int threads) {
    int workers = std::clamp(threads - 1, 0, kMaxBandThreads - 1);
    workers_.reserve(size_t(workers));
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

BandPool::~BandPool() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : workers_) t.join();
}

void BandPool::takeTasks(const std::function<void(int)>& task, int count) {
    for (;;) {
        int i;
        {
            std::lock_guard lock(mutex_);
            if (next_ >= count) return;
            i = next_++;
        }
        task(i);
    }
}

void BandPool::run(int count, const std::function<void(int)>& task) {
    if (count <= 0) return;
    if (workers_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) task(i);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        task_ = &task;
        count_ = count;
        next_ = 0;
        // Counts every worker, even one that wakes too late to get a task: task_ points at the
        // caller's argument, so run() must outlast every reader.
        busy_ = int(workers_.size());
        ++batch_;
    }
    wake_.notify_all();
    takeTasks(task, count);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
    task_ = nullptr;
}

void BandPool::work() {
    uint64_t seen = 0;
    for (;;) {
        const std::function<void(int)>* task;
        int count;
        {
            std::unique_lock lock(mutex_);
            // The batch number keeps a worker from joining one batch twice, and shows it a batch
            // published before it began to wait.
            wake_.wait(lock, [&] { return stop_ || batch_ != seen; });
            if (stop_) return;
            seen = batch_;
            task = task_;
            count = count_;
        }
        takeTasks(*task, count);
        std::lock_guard lock(mutex_);
        if (--busy_ == 0) done_.notify_one();
    }
}

}  // namespace eng
