/*
 * Simulates playback as bookkeeping: music and effects become voices with a computed end time, and
 * what happens to them is appended to a timeline. Calls that look at or change voices start with
 * settle(), which moves time_ on and retires the voices that are over, so they act on the state as
 * of now and events stay in time order. Pausing trades a voice's end time for the seconds left,
 * and resuming turns them back into an end time. Events enter the timeline through record(), where
 * trim() then applies the limit set by keepRecent().
 */
#include "engine/sound/recording_sound.h"

#include <algorithm>
#include <limits>

namespace eng {

RecordingSound::RecordingSound(LengthFn lengthOf) : lengthOf_(std::move(lengthOf)) {}

// Settles first, so ends due under the old time source are written before the switch. A new clock
// that reads less than time_ does not turn time back: time stands still until the clock passes it.
// An empty function hands time back to advance().
void RecordingSound::setClock(std::function<double()> clock) {
    settle();
    clock_ = std::move(clock);
    if (clock_) time_ = std::max(time_, clock_());
}

double RecordingSound::now() {
    return settle();
}

// With a clock set dt is ignored, and a zero or negative dt moves nothing, but ends that are due
// are still written.
void RecordingSound::advance(double dt) {
    if (dt > 0 && !clock_) time_ += dt;
    settle();
}

// Each pass retires one voice, the earliest by end time, and stamps the event with that end time.
// With effects ending at 0.5 and 0.3 and time now 1.0, it writes 0.3 first, then 0.5. Looping and
// paused voices are passed over, so their endsAt may lie in the past.
double RecordingSound::settle() {
    // A clock that steps back is held at the last time seen, so the timeline stays ordered.
    if (clock_) time_ = std::max(time_, clock_());
    const double t = time_;
    for (;;) {
        // The earliest sound that is over by now, music (id 0) before effects on a tie.
        std::optional<std::pair<double, unsigned>> first;
        if (music_ && !music_->loop && !music_->paused && music_->endsAt <= t) first = {{music_->endsAt, 0}};
        for (auto& [id, v] : effects_) {
            if (v.loop || v.paused || v.endsAt > t) continue;
            // Pairs compare by end time, then by id. Since 0 stands for music here, effect ids
            // must not be 0.
            if (!first || std::pair{v.endsAt, id} < *first) first = {{v.endsAt, id}};
        }
        if (!first) break;
        if (first->second == 0) {
            record(first->first, "music_end", music_->file);
            music_.reset();
        } else {
            auto it = effects_.find(first->second);
            // Recorded before the erase, because the file name lives in the voice.
            record(first->first, "end", it->second.file, it->first);
            effects_.erase(it);
        }
    }
    return t;
}

// Nullopt means the sound is missing. Infinity keeps a voice going until it is stopped, as its end
// time is then infinite too and stays so through pause and resume.
std::optional<double> RecordingSound::lengthOf(const std::string& path) {
    if (path.empty()) return std::nullopt;
    if (!lengthOf_) return std::numeric_limits<double>::infinity();  // found, length unknown
    return lengthOf_(path);
}

void RecordingSound::record(SoundEvent e) {
    timeline_.push_back(std::move(e));
    trim();
}

// A limit of 0 means no limit. With a limit of 3 and 5 events, the two at the front go and are
// counted under their kinds.
void RecordingSound::trim() {
    while (keep_ && timeline_.size() > keep_) {
        ++dropped_;
        ++droppedByKind_[timeline_.front().event];
        timeline_.pop_front();
    }
}

void RecordingSound::keepRecent(size_t count) {
    keep_ = count;
    trim();
}

// Events cleared here do not count as dropped, and the counts start again from 0. Voices, volumes
// and the limit stay as they are.
void RecordingSound::clearTimeline() {
    timeline_.clear();
    dropped_ = 0;
    droppedByKind_.clear();
}

void RecordingSound::record(double t, const char* event, const std::string& file, unsigned id) {
    SoundEvent e;
    e.t = t;
    e.event = event;
    e.file = file;
    e.id = id;
    record(std::move(e));
}

// A sound ending at 3.0 and paused at 1.5 keeps 1.5 s; resumed at 10.0 it ends at 11.5. The clamp
// matters for a loop, whose endsAt marks its first pass and may be long gone.
void RecordingSound::pause(Voice& v, double t) {
    if (v.paused) return;
    v.paused = true;
    v.left = std::max(0.0, v.endsAt - t);
}

void RecordingSound::resume(Voice& v, double t) {
    if (!v.paused) return;
    v.paused = false;
    v.endsAt = t + v.left;
}

// The reference is to the live deque, so later calls that record or trim change what it shows.
const std::deque<SoundEvent>& RecordingSound::timeline() {
    settle();
    return timeline_;
}

// Returns copies, searched among the events still kept; those trimmed away are not found.
std::vector<SoundEvent> RecordingSound::events(const std::string& event, const std::string& file) {
    settle();
    std::vector<SoundEvent> out;
    for (const auto& e : timeline_) {
        if (e.event == event && (file.empty() || e.file == file)) out.push_back(e);
    }
    return out;
}

bool RecordingSound::isPlaying(const std::string& file) {
    settle();
    return std::any_of(effects_.begin(), effects_.end(),
                       [&](const auto& kv) { return kv.second.file == file && !kv.second.paused; });
}

std::vector<std::string> RecordingSound::playingNow() {
    settle();
    std::vector<std::string> out;
    for (const auto& [id, v] : effects_) {
        if (!v.paused) out.push_back(v.file);
    }
    return out;
}

bool RecordingSound::isPaused(unsigned id) {
    settle();
    auto it = effects_.find(id);
    return it != effects_.end() && it->second.paused;
}

std::string RecordingSound::music() {
    settle();
    return music_ ? music_->file : std::string();
}

bool RecordingSound::musicSounding() {
    settle();
    return music_ && !music_->paused;
}

// A track already over by now gets its "music_end" from settle(), not a "music_stop". The old
// track stops even when the new one turns out to be missing, which leaves no music.
void RecordingSound::playMusic(const std::string& file, const std::string& path, bool loop) {
    double t = settle();
    if (music_) {
        record(t, "music_stop", music_->file);
        music_.reset();
    }
    std::optional<double> len = lengthOf(path);
    if (!len) {
        record(t, "music_missing", file);
        return;
    }
    SoundEvent e;
    e.t = t;
    e.event = "music";
    e.file = file;
    e.volume = musicVolume_;
    e.loop = loop;
    record(std::move(e));
    music_ = Voice{file, loop, false, t + *len, 0};
}

void RecordingSound::stopMusic() {
    double t = settle();
    if (!music_) return;
    record(t, "music_stop", music_->file);
    music_.reset();
}

void RecordingSound::pauseMusic() {
    double t = settle();
    if (!music_ || music_->paused) return;
    pause(*music_, t);
    record(t, "music_pause", music_->file);
}

void RecordingSound::resumeMusic() {
    double t = settle();
    if (!music_ || !music_->paused) return;
    resume(*music_, t);
    record(t, "music_resume", music_->file);
}

// Paused music counts as playing here; musicSounding() is the one that leaves it out.
bool RecordingSound::isMusicPlaying() {
    settle();
    return music_.has_value();
}

void RecordingSound::setMusicVolume(float volume) {
    if (volume == musicVolume_) return;
    SoundEvent e;
    // Settling comes before music_ is read, so a track that has just ended is not named in the
    // event.
    e.t = settle();
    e.event = "music_volume";
    e.file = music_ ? music_->file : std::string();
    e.volume = volume;
    record(std::move(e));
    musicVolume_ = volume;
}

// A missing file still leaves an event with the full request, but no voice. The volume written is
// the product at the start: effects volume 0.5 and gain 0.8 give 0.4, and later volume changes do
// not alter it.
void RecordingSound::playEffect(const EffectRequest& r) {
    double t = settle();
    std::optional<double> len = lengthOf(r.path);
    SoundEvent e;
    e.t = t;
    e.event = len ? "play" : "missing";
    e.file = r.file;
    e.id = r.id;
    e.volume = effectsVolume_ * r.gain;
    e.loop = r.loop;
    e.pitch = r.pitch;
    e.pan = r.pan;
    e.gain = r.gain;
    record(std::move(e));
    if (!len) return;
    effects_[r.id] = Voice{r.file, r.loop, false, t + *len, 0};
    // A zero-length sound is over at once.
    settle();
}

// An effect that ran out before now has already been written as "end" by settle(), so stopping it
// adds nothing. Unknown ids are ignored too.
void RecordingSound::stopEffect(unsigned id) {
    double t = settle();
    auto it = effects_.find(id);
    if (it == effects_.end()) return;
    record(t, "stop", it->second.file, id);
    effects_.erase(it);
}

void RecordingSound::pauseEffect(unsigned id) {
    double t = settle();
    auto it = effects_.find(id);
    if (it == effects_.end() || it->second.paused) return;
    pause(it->second, t);
    record(t, "pause", it->second.file, id);
}

void RecordingSound::resumeEffect(unsigned id) {
    double t = settle();
    auto it = effects_.find(id);
    if (it == effects_.end() || !it->second.paused) return;
    resume(it->second, t);
    record(t, "resume", it->second.file, id);
}

bool RecordingSound::isEffectPlaying(unsigned id) {
    settle();
    return effects_.count(id) != 0;
}

// The events share one time and come in id order. Paused effects are stopped as well.
void RecordingSound::stopAllEffects() {
    double t = settle();
    for (const auto& [id, v] : effects_) record(t, "stop", v.file, id);
    effects_.clear();
}

void RecordingSound::pauseAllEffects() {
    double t = settle();
    for (auto& [id, v] : effects_) {
        if (v.paused) continue;
        pause(v, t);
        record(t, "pause", v.file, id);
    }
}

// Also resumes effects that were paused one by one with pauseEffect().
void RecordingSound::resumeAllEffects() {
    double t = settle();
    for (auto& [id, v] : effects_) {
        if (!v.paused) continue;
        resume(v, t);
        record(t, "resume", v.file, id);
    }
}

void RecordingSound::setEffectsVolume(float volume) {
    if (volume == effectsVolume_) return;
    SoundEvent e;
    e.t = settle();
    e.event = "effects_volume";
    e.volume = volume;
    record(std::move(e));
    effectsVolume_ = volume;
}

}  // namespace eng
