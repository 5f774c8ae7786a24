/*
 * Synthesizes sounds by adding enveloped sine partials and filtered noise into a Buffer, then
 * shaping the result in place. The generators write through Buffer::add, so they mix with what is
 * already there and follow the buffer's wrap rule. Fades and level changes act only on samples
 * present when they run, so they belong after the last generator.
 */
#include "tools/soundgen/dsp.h"

#include <algorithm>
#include <cmath>

namespace snd {

void Buffer::add(long i, double v) {
    const long n = static_cast<long>(data_.size());
    if (n == 0) return;
    if (wrap_) {
        // The remainder of a negative index can be negative, hence the correction below: with n =
        // 100, -1 becomes 99.
        i %= n;
        if (i < 0) i += n;
    } else if (i < 0 || i >= n) {
        return;
    }
    data_[static_cast<size_t>(i)] += static_cast<float>(v);
}

double decay(double t, double tau) {
    return t < 0.0 ? 0.0 : std::exp(-t / tau);
}

double pluck(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

double hann(double t, double len) {
    if (t <= 0.0 || t >= len) return 0.0;
    return 0.5 - 0.5 * std::cos(2.0 * kPi * t / len);
}

void fadeEdges(Buffer& b, double fadeIn, double fadeOut) {
    const size_t n = b.size();
    const size_t in = std::min(n, secondsToSamples(fadeIn));
    const size_t out = std::min(n, secondsToSamples(fadeOut));
    for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(double(i) / double(in));
    for (size_t i = 0; i < out; ++i) b[n - 1 - i] *= static_cast<float>(double(i) / double(out));
}

void fadeOutBetween(Buffer& b, double t0, double t1) {
    for (size_t i = secondsToSamples(t0); i < b.size(); ++i) {
        const double t = double(i) / kRate;
        b[i] *= static_cast<float>(t >= t1 ? 0.0 : (t1 - t) / (t1 - t0));
    }
}

void softLimit(Buffer& b, double drive) {
    normalize(b, 1.0);
    // Brings a full-scale sample back to 1: with drive 2.5, 1 stays 1 while 0.2 rises to about
    // 0.47.
    const double k = 1.0 / std::tanh(drive);
    for (float& v : b.samples()) v = static_cast<float>(std::tanh(drive * v) * k);
}

void normalize(Buffer& b, double peak) {
    float m = 0.0f;
    for (float v : b.samples()) m = std::max(m, std::fabs(v));
    if (m <= 0.0f) return;
    const float k = static_cast<float>(peak / m);
    for (float& v : b.samples()) v *= k;
}

void Svf::set(double cutoffHz, double q) {
    // Staying below half the sample rate keeps the tangent short of its pole; the floor on q
    // limits k_ to 20.
    cutoffHz = std::clamp(cutoffHz, 10.0, kRate * 0.45);
    g_ = std::tan(kPi * cutoffHz / kRate);
    k_ = 1.0 / std::max(q, 0.05);
}

void Svf::run(double x) {
    // Solves the feedback loop within the current sample instead of using the previous output. s1_
    // and s2_ carry the two integrators between calls, so samples must be fed in order.
    const double a1 = 1.0 / (1.0 + g_ * (g_ + k_));
    const double v3 = x - s2_;
    const double v1 = a1 * s1_ + g_ * a1 * v3;
    const double v2 = s2_ + g_ * v1;
    s1_ = 2.0 * v1 - s1_;
    s2_ = 2.0 * v2 - s2_;
    lp_ = v2;
    bp_ = v1;
    hp_ = x - k_ * v1 - v2;
}

void noiseBurst(Buffer& b, Rng& rng, double start, double len, double centreHz, double q, double gain,
                double tau) {
    Svf f;
    f.set(centreHz, q);
    const long s0 = static_cast<long>(std::lround(start * kRate));
    const size_t n = secondsToSamples(len);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        // One draw per sample, so changing len shifts every later number taken from the same rng.
        f.run(rng.bipolar());
        b.add(s0 + static_cast<long>(i), f.bp() * gain * pluck(t, 0.0015, tau));
    }
}

void partial(Buffer& b, double start, double len, double f0, double f1, double gain, double attack,
             double tau) {
    // Above Nyquist it would fold back as an unrelated lower tone.
    if (std::max(f0, f1) >= kRate * 0.45) return;
    const long s0 = static_cast<long>(std::lround(start * kRate));
    const size_t n = secondsToSamples(len);
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double f = f0 + (f1 - f0) * (t / len);
        // Summing the phase keeps the wave continuous while the frequency glides.
        phase += 2.0 * kPi * f / kRate;
        // The last 5 ms fade out so a cut-off partial never clicks.
        const double tail = std::min(1.0, (len - t) / 0.005);
        b.add(s0 + static_cast<long>(i), std::sin(phase) * gain * pluck(t, attack, tau) * tail);
    }
}

// The fundamental lasts six time constants, by when it is down to about 0.0025 of its peak. At
// 4000 Hz the top partial is dropped, since 21600 Hz is past the 19845 Hz limit in partial.
void bell(Buffer& b, double start, double freq, double gain, double tau) {
    const double len = tau * 6.0;
    partial(b, start, len, freq, freq, gain, 0.002, tau);
    partial(b, start, len * 0.5, freq * 2.0, freq * 2.0, gain * 0.25, 0.001, tau * 0.45);
    partial(b, start, len * 0.3, freq * 3.01, freq * 3.01, gain * 0.12, 0.001, tau * 0.25);
    partial(b, start, 0.05, freq * 5.4, freq * 5.4, gain * 0.06, 0.0005, 0.01);
}

double midiToHz(double note) {
    // Note 69 is 440 Hz and 12 notes double it, so 81 gives 880.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

}  // namespace snd
