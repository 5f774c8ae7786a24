/*
 * Forwards sound calls to one replaceable backend and keeps what must outlive it: the clamped
 * volumes, the id counter, the length probe and the names of missing files. A play call turns the
 * file name into a path through resolve() and hands both to the backend, so a missing file still
 * reaches it, with an empty path. After construction backend_ is non-null whenever a call is
 * forwarded, because setBackend() swaps null for a recording backend.
 */
#include "engine/sound/sound_engine.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/sound/recording_sound.h"

namespace eng {

SoundEngine& SoundEngine::getInstance() {
    static SoundEngine engine;
    return engine;
}

// The first backend is made without a probe. One set later reaches just the recording backends
// that setBackend() makes after that.
SoundEngine::SoundEngine() : backend_(std::make_unique<RecordingSound>()) {}

void SoundEngine::setBackend(std::unique_ptr<SoundBackend> backend) {
    if (!backend) backend = std::make_unique<RecordingSound>(lengthProbe_);
    // The old backend goes first, so two never hold the audio device at once.
    backend_.reset();
    backend_ = std::move(backend);
    // A new backend knows nothing of earlier volume calls, so the stored values are pushed into
    // it.
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

// The reference is good until the next setBackend() or reset(), which destroys the object behind
// it.
SoundBackend& SoundEngine::backend() {
    return *backend_;
}

RecordingSound* SoundEngine::recording() {
    return dynamic_cast<RecordingSound*>(backend_.get());
}

void SoundEngine::update(float dt) {
    backend_->update(dt);
}

std::string SoundEngine::resolve(const std::string& file) {
    std::string path = fullPathForFilename(file);
    // insert().second is true just the first time a name is added, so an effect repeated every
    // step logs one line.
    if (path.empty() && reportedMissing_.insert(file).second) {
        warn("sound: %s not found; it stays silent", file.c_str());
    }
    return path;
}

void SoundEngine::playBackgroundMusic(const std::string& file, bool loop) {
    backend_->playMusic(file, resolve(file), loop);
}

void SoundEngine::stopBackgroundMusic() {
    backend_->stopMusic();
}
void SoundEngine::pauseBackgroundMusic() {
    backend_->pauseMusic();
}
void SoundEngine::resumeBackgroundMusic() {
    backend_->resumeMusic();
}
bool SoundEngine::isBackgroundMusicPlaying() {
    return backend_->isMusicPlaying();
}

void SoundEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setMusicVolume(musicVolume_);
}

unsigned SoundEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    EffectRequest r;
    r.id = nextId_++;
    // Unsigned overflow wraps to 0, which is skipped: after the largest id the next one is 1.
    if (nextId_ == 0) nextId_ = 1;
    r.file = file;
    r.path = resolve(file);
    r.loop = loop;
    r.pitch = pitch;
    r.pan = std::clamp(pan, -1.0f, 1.0f);
    r.gain = std::max(gain, 0.0f);
    backend_->playEffect(r);
    return r.id;
}

void SoundEngine::stopEffect(unsigned id) {
    backend_->stopEffect(id);
}
void SoundEngine::pauseEffect(unsigned id) {
    backend_->pauseEffect(id);
}
void SoundEngine::resumeEffect(unsigned id) {
    backend_->resumeEffect(id);
}
bool SoundEngine::isEffectPlaying(unsigned id) {
    return backend_->isEffectPlaying(id);
}
void SoundEngine::stopAllEffects() {
    backend_->stopAllEffects();
}
void SoundEngine::pauseAllEffects() {
    backend_->pauseAllEffects();
}
void SoundEngine::resumeAllEffects() {
    backend_->resumeAllEffects();
}

void SoundEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->setEffectsVolume(effectsVolume_);
}

void SoundEngine::reset() {
    // The volumes go back to 1 before setBackend(), which copies them into the new backend.
    musicVolume_ = 1;
    effectsVolume_ = 1;
    nextId_ = 1;
    reportedMissing_.clear();
    setBackend(nullptr);
}

}  // namespace eng
