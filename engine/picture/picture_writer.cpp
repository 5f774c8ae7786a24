/*
 * Encodes and writes PNG files on a background thread, or at once when that thread is off.
 * savePngLater() queues a Job, and work() takes jobs in the order they came, holding the mutex
 * only while it touches the queue and the flags, not while it encodes or writes.
 * finishPictureWrites() blocks until nothing is queued or in hand. Turning the thread off lets it
 * empty the queue before it is joined.
 */
#include "engine/picture/picture_writer.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"

namespace eng {
namespace {

struct Job {
    std::string path;
    int width = 0, height = 0;
    Pixels pixels;
    int compression = 0;
};

struct Writer {
    // Guards jobs, busy and stop. `wake` calls the worker; `done` calls those waiting for the
    // queue to run dry.
    std::mutex mutex;
    std::condition_variable wake, done;
    std::deque<Job> jobs;
    bool busy = false;
    bool stop = false;
    std::thread thread;

    void work() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stop || !jobs.empty(); });
            if (jobs.empty()) return;  // stopping, with everything written
            Job job = std::move(jobs.front());
            jobs.pop_front();
            // Set under the same lock as the pop, or a waiter could find the queue empty and
            // return while this job is still being written.
            busy = true;
            lock.unlock();
            std::vector<uint8_t> png = encodePng(job.width, job.height, job.pixels.data(), job.compression);
            // A write that fails logs its own line.
            if (png.empty()) {
                warn("picture: cannot save %s: nothing to encode", job.path.c_str());
            } else {
                writeFileAtomically(job.path, png);
            }
            lock.lock();
            busy = false;
            if (jobs.empty()) done.notify_all();
        }
    }
};

Writer& writer() {
    // Turn the thread off before the program exits: destroying a std::thread that is still
    // joinable ends the process.
    static Writer w;
    return w;
}

}  // namespace

void setPictureWriterThread(bool on) {
    Writer& w = writer();
    if (on) {
        std::lock_guard<std::mutex> lock(w.mutex);
        if (w.thread.joinable()) return;
        w.stop = false;
        w.thread = std::thread([&w] { w.work(); });
        return;
    }
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        if (!w.thread.joinable()) return;
        w.stop = true;
    }
    w.wake.notify_all();
    // Joined with the mutex released, since the worker needs it to finish its jobs and see `stop`.
    w.thread.join();
}

// With the thread on, true means only that the job is queued; a later failure shows up in the log
// alone. With it off, the result is that of the write itself.
bool savePngLater(const std::string& path, const Texture& texture, int compression) {
    Writer& w = writer();
    {
        std::unique_lock<std::mutex> lock(w.mutex);
        if (w.thread.joinable()) {
            // The cache is this thread's: an older copy goes now (a load meanwhile
            // sees the old file, and the new one by its changed stamp).
            lock.unlock();
            removeCachedPicture(path);
            // Built while unlocked, so the worker is not held up meanwhile.
            Job job{path, texture.width, texture.height, texture.pixels(), compression};
            lock.lock();
            w.jobs.push_back(std::move(job));
            w.wake.notify_one();
            return true;
        }
    }
    return savePng(path, texture, compression);
}

void finishPictureWrites() {
    Writer& w = writer();
    std::unique_lock<std::mutex> lock(w.mutex);
    w.done.wait(lock, [&w] { return w.jobs.empty() && !w.busy; });
}

}  // namespace eng
