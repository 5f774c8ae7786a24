/*
 * Turns sound requests into SDL_mixer calls while keeping what was asked for (music path, pause
 * flags, volumes) apart from the device, so that it can be applied when the device opens. slots_
 * runs parallel to the mixer's channels: the index is the channel number, and the entry says which
 * effect id holds it. Effects pass from playEffect() through start(), which fetches decoded
 * samples from chunk() and takes a channel; reap() frees the slot after the channel finishes.
 * Changes to pause or volume end in restOrWake(), which may close or reopen the device, so the new
 * state must be stored before that call.
 */
#include "engine/sound/sdl/sdl_mixer_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/sound/sdl/sdl_sound_length.h"

namespace eng {
namespace {

// The number of effects that can sound at once; when no channel is free, a further one is logged
// and not played.
constexpr int kChannels = 32;
// Samples mixed at a time: about 46 ms at 44.1 kHz, short enough for a tap's
// sound, and SDL's audio thread wakes only about 21 times a second.
constexpr int kMixSamples = 2048;

// Maps 0..1 to the mixer's 0..128 and clamps the rest: 0.5 gives 64, 1.5 gives 128.
int mixVolume(float v) {
    return std::clamp(int(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

}  // namespace

SdlMixerSound::SdlMixerSound(Open when) {
    if (when == Open::Now) openDevice();
}

// Runs once: tried_ is set before anything can fail, so a failed start is not repeated.
void SdlMixerSound::openDevice() {
    if (tried_) return;
    tried_ = true;
    // The length probe's mixer may hold the dummy driver.
    closeSoundLengthMixer();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warn("sound: no audio, playing silently: %s", SDL_GetError());
        return;
    }
    // Set as soon as SDL audio is up, even if the mixer then fails to open, because the destructor
    // has to quit the subsystem in that case too.
    ownsAudio_ = true;
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) warn("sound: no MP3 decoder: %s", Mix_GetError());
    if (!openMixer()) return;
    // Music starts before the quiet check, so if all was muted or paused beforehand, rest() finds
    // a loaded track whose position it can keep.
    startMusic();
    restOrWake();
}

// Also used by wake(). The slots are sized by what the mixer really allocated, and the music
// volume is set again because it may have changed while the device was closed.
bool SdlMixerSound::openMixer() {
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kMixSamples) != 0) {
        warn("sound: cannot open the audio device, playing silently: %s", Mix_GetError());
        return false;
    }
    open_ = true;
    slots_.assign(size_t(Mix_AllocateChannels(kChannels)), Slot{});
    Mix_VolumeMusic(mixVolume(musicVolume_));
    return true;
}

// Playback is halted before the samples and music it reads are freed, and the device closes after
// that.
SdlMixerSound::~SdlMixerSound() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        for (auto& [path, d] : chunks_) {
            if (d.chunk) Mix_FreeChunk(d.chunk);
        }
        Mix_CloseAudio();
    }
    if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerSound::update(float) {
    if (open_) reap();
}

// Mix_Playing() also reports paused channels as playing, so a paused effect keeps its slot and id.
void SdlMixerSound::reap() {
    for (size_t ch = 0; ch < slots_.size(); ++ch) {
        if (slots_[ch].id != 0 && Mix_Playing(int(ch)) == 0) slots_[ch] = Slot{};
    }
}

// Reaps first, so the id of a finished effect gives -1. Id 0 would match a free slot, which is why
// isEffectPlaying() rules it out.
int SdlMixerSound::channelOf(unsigned id) {
    reap();
    for (size_t ch = 0; ch < slots_.size(); ++ch) {
        if (slots_[ch].id == id) return int(ch);
    }
    return -1;
}

// A failed decode is cached as null, so the file is neither tried nor logged again. useClock_ is a
// counter, not a time: it steps at each request and so orders the entries by last use.
Mix_Chunk* SdlMixerSound::chunk(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) {
        it->second.lastUse = ++useClock_;
        return it->second.chunk;
    }
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) warn("sound: cannot decode %s: %s", path.c_str(), Mix_GetError());
    if (c) keptBytes_ += c->alen;
    chunks_[path] = Decoded{c, ++useClock_};
    // The new one is not on a channel yet, but it is the newest.
    if (c) dropIdleEffects();
    return c;
}

// A channel can still name its last chunk after finishing, so Mix_Playing() has to be asked as
// well.
bool SdlMixerSound::onSomeChannel(const Mix_Chunk* c) const {
    for (size_t ch = 0; ch < slots_.size(); ++ch) {
        if (Mix_Playing(int(ch)) != 0 && Mix_GetChunk(int(ch)) == c) return true;
    }
    return false;
}

// With 1,500,000 bytes kept and 1,000,000 new, the total passes the 2,097,152 limit; dropping the
// idle older one leaves 1,000,000. The entry just requested is spared, as its caller is about to
// play it. If nothing can go, the total stays above the limit.
void SdlMixerSound::dropIdleEffects() {
    while (keptBytes_ > kKeptEffectBytes) {
        auto oldest = chunks_.end();
        for (auto it = chunks_.begin(); it != chunks_.end(); ++it) {
            const Decoded& d = it->second;
            if (!d.chunk || d.lastUse == useClock_ || onSomeChannel(d.chunk)) continue;
            if (oldest == chunks_.end() || d.lastUse < oldest->second.lastUse) oldest = it;
        }
        if (oldest == chunks_.end()) return;
        keptBytes_ -= oldest->second.chunk->alen;
        Mix_FreeChunk(oldest->second.chunk);
        chunks_.erase(oldest);
    }
}

// A channel has a single volume, so the effects volume and the slot's gain are multiplied: 0.5 and
// 0.5 give 32 of 128. The slot must be filled in first.
void SdlMixerSound::applyVolume(int channel) {
    Mix_Volume(channel, mixVolume(effectsVolume_ * slots_[size_t(channel)].gain));
}

// stopMusic() has to come first, since it clears the path and the pause flag. Resetting musicAt_
// keeps the new track from starting at the old one's position.
void SdlMixerSound::playMusic(const std::string&, const std::string& path, bool loop) {
    stopMusic();
    musicAt_ = -1;
    musicPath_ = path;
    musicLoops_ = loop;
    startMusic();
}

void SdlMixerSound::startMusic() {
    if (!open_ || musicPath_.empty()) return;
    music_ = Mix_LoadMUS(musicPath_.c_str());
    if (!music_) {
        warn("sound: cannot decode %s: %s", musicPath_.c_str(), Mix_GetError());
        // Forgetting the path means a later wake does not try the broken file again.
        musicPath_.clear();
        return;
    }
    Mix_VolumeMusic(mixVolume(musicVolume_));
    if (Mix_PlayMusic(music_, musicLoops_ ? -1 : 1) != 0)
        warn("sound: cannot play %s: %s", musicPath_.c_str(), Mix_GetError());
    else if (musicPaused_)
        Mix_PauseMusic();
}

// The request is cleared even without a device, so music stopped before opening does not start
// later.
void SdlMixerSound::stopMusic() {
    musicPath_.clear();
    musicPaused_ = false;
    if (!open_ || !music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlMixerSound::pauseMusic() {
    musicPaused_ = true;
    if (open_) Mix_PauseMusic();
    restOrWake();
}

// While resting there is no stream to resume; wake() starts one instead, unpaused because the flag
// is already cleared.
void SdlMixerSound::resumeMusic() {
    musicPaused_ = false;
    if (open_) Mix_ResumeMusic();
    restOrWake();
}

bool SdlMixerSound::isMusicPlaying() {
    // Before the device opens, and while it rests, the music asked for counts as playing.
    if (!tried_ || resting_) return !musicPath_.empty();
    // Paused music still counts as playing. After a failed open this is false, whatever was asked
    // for.
    return open_ && music_ && Mix_PlayingMusic() != 0;
}

void SdlMixerSound::setMusicVolume(float volume) {
    musicVolume_ = volume;
    if (open_) Mix_VolumeMusic(mixVolume(volume));
    restOrWake();
}

void SdlMixerSound::playEffect(const EffectRequest& r) {
    if (r.path.empty()) return;
    const Slot slot{r.id, r.gain, r.path, r.loop, r.pan};
    // Checked before open_, which is also false while resting; otherwise loops would be lost.
    if (resting_) {
        // Nothing would be heard; a loop goes on when something can be.
        if (r.loop) owedLoops_.push_back(slot);
        return;
    }
    if (!open_) return;
    if (!start(slot)) log("sound: no free channel for %s", r.file.c_str());
}

// False means that no channel could be had. A file that cannot be decoded returns true, so the
// caller does not log it as a lack of channels.
bool SdlMixerSound::start(const Slot& slot) {
    Mix_Chunk* c = chunk(slot.path);
    if (!c) return true;  // logged once by chunk()
    reap();
    int ch = Mix_PlayChannel(-1, c, slot.loop ? -1 : 0);
    if (ch < 0 || size_t(ch) >= slots_.size()) return false;
    // Whatever id this channel had is stale from here on.
    slots_[size_t(ch)] = slot;
    applyVolume(ch);
    // The side away from the pan is turned down and the other stays full: 0.5 gives left 128 and
    // right 255, -1 gives left 255 and right 0.
    float pan = std::clamp(slot.pan, -1.0f, 1.0f);
    auto left = Uint8(std::lround(255 * (pan <= 0 ? 1 : 1 - pan)));
    auto right = Uint8(std::lround(255 * (pan >= 0 ? 1 : 1 + pan)));
    Mix_SetPanning(ch, left, right);
    return true;
}

// Also takes the id off the loops owed, or wake() would start a stopped loop again.
void SdlMixerSound::stopEffect(unsigned id) {
    std::erase_if(owedLoops_, [id](const Slot& s) { return s.id == id; });
    int ch = channelOf(id);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    slots_[size_t(ch)] = Slot{};
}

// Does not touch allPaused_, so pausing effects one by one does not let the device rest.
void SdlMixerSound::pauseEffect(unsigned id) {
    if (int ch = channelOf(id); ch >= 0) Mix_Pause(ch);
}

void SdlMixerSound::resumeEffect(unsigned id) {
    if (int ch = channelOf(id); ch >= 0) Mix_Resume(ch);
}

bool SdlMixerSound::isEffectPlaying(unsigned id) {
    if (resting_)
        return id != 0 &&
               std::any_of(owedLoops_.begin(), owedLoops_.end(), [id](const Slot& s) { return s.id == id; });
    return id != 0 && channelOf(id) >= 0;
}

void SdlMixerSound::stopAllEffects() {
    // Comes before the open_ check because loops are owed just when the device is closed.
    owedLoops_.clear();
    if (!open_) return;
    Mix_HaltChannel(-1);
    std::fill(slots_.begin(), slots_.end(), Slot{});
}

void SdlMixerSound::pauseAllEffects() {
    allPaused_ = true;
    if (open_) Mix_Pause(-1);
    restOrWake();
}

// The device is woken first, so that open_ is up to date for Mix_Resume(). That call resumes
// channels paused one by one too.
void SdlMixerSound::resumeAllEffects() {
    allPaused_ = false;
    restOrWake();
    if (open_) Mix_Resume(-1);
}

// Reaches effects already on a channel. With the device closed there are no slots, and start()
// applies the stored volume later.
void SdlMixerSound::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    for (size_t ch = 0; ch < slots_.size(); ++ch) {
        if (slots_[ch].id != 0) applyVolume(int(ch));
    }
    restOrWake();
}

}  // namespace eng
