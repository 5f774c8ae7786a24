// Small building blocks for synthesizing the game's sounds: a seeded noise
// source, envelopes, a state-variable filter and a sample buffer that can wrap
// around its end so loops come out exactly periodic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace snd {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

inline size_t secondsToSamples(double s) {
    return static_cast<size_t>(s * kRate + 0.5);
}

// xorshift32: the same numbers on every platform and compiler.
class Rng {
  public:
    explicit Rng(uint32_t seed) : s_(seed ? seed : 0x9E3779B9u) {}
    uint32_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    // Uniform in [0, 1).
    double unit() { return (next() >> 8) * (1.0 / 16777216.0); }
    // Uniform in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    // Uniform in [-1, 1).
    double bipolar() { return unit() * 2.0 - 1.0; }

  private:
    uint32_t s_;
};

// Mono samples in [-1, 1]. With `wrap` set, writes past the end continue at
// the start, so a note that rings over the loop point is heard at the head.
class Buffer {
  public:
    explicit Buffer(size_t frames, bool wrap = false) : data_(frames, 0.0f), wrap_(wrap) {}
    size_t size() const { return data_.size(); }
    bool wraps() const { return wrap_; }
    float& operator[](size_t i) { return data_[i]; }
    float operator[](size_t i) const { return data_[i]; }
    void add(long i, double v);
    const std::vector<float>& samples() const { return data_; }
    std::vector<float>& samples() { return data_; }

  private:
    std::vector<float> data_;
    bool wrap_;
};

// Exponential decay: 1 at t = 0, 1/e at t = tau.
double decay(double t, double tau);
// Attack-decay shape: linear rise over `attack`, then exponential decay.
double pluck(double t, double attack, double tau);
// Smooth 0..1..0 bump over [0, len] (raised cosine).
double hann(double t, double len);
// Linear ramps in and out at both ends of a one-shot sound.
void fadeEdges(Buffer& b, double fadeIn, double fadeOut);
// Ramps down from full level at t0 to silence at t1; silent after t1, so a
// player that cuts the sound at t1 cuts nothing audible.
void fadeOutBetween(Buffer& b, double t0, double t1);
// Gentle tanh saturation that keeps the peak: lifts the quiet body of a
// grainy sound without letting its loudest grains poke out.
void softLimit(Buffer& b, double drive);
// Scales so the loudest sample sits at `peak`.
void normalize(Buffer& b, double peak);

// Zero-delay-feedback state-variable filter; stays stable while the cutoff moves.
class Svf {
  public:
    void set(double cutoffHz, double q);
    // Runs one sample; the three outputs are read afterwards.
    void run(double x);
    double lp() const { return lp_; }
    double bp() const { return bp_; }
    double hp() const { return hp_; }

  private:
    double g_ = 0.1, k_ = 1.0;
    double s1_ = 0.0, s2_ = 0.0;
    double lp_ = 0.0, bp_ = 0.0, hp_ = 0.0;
};

// A band-limited noise burst of `len` seconds around `centreHz` added at
// `start`, shaped by a quick attack and exponential decay.
void noiseBurst(Buffer& b, Rng& rng, double start, double len, double centreHz, double q, double gain,
                double tau);
// A decaying sine partial (with optional linear pitch glide) added at `start`;
// partials too high for the sample rate are left out.
void partial(Buffer& b, double start, double len, double f0, double f1, double gain, double attack,
             double tau);
// A small bell/marimba voice: a few partials with their own decays.
void bell(Buffer& b, double start, double freq, double gain, double tau);

double midiToHz(double note);

}  // namespace snd
