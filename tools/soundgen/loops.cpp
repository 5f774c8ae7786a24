// The three effect loops. Each is exactly periodic: every modulation has a
// whole number of cycles per loop, grains that run past the end are written
// at the head (wrapping buffer), and filters run over the loop twice so their
// state at the head is the state the tail leaves behind.
#include <cmath>
#include <functional>

#include "tools/soundgen/sounds.h"

namespace snd {
namespace {

// Feeds white noise through `voice` (sample index, noise in, value out) for
// two passes round the loop and keeps the second, so the filter state wraps.
void circularNoise(Buffer& b, Rng& rng, const std::function<double(size_t, double)>& voice) {
    std::vector<float> noise(b.size());
    for (float& v : noise) v = static_cast<float>(rng.bipolar());
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < b.size(); ++i) {
            const double y = voice(i, noise[i]);
            if (pass == 1) b[i] += static_cast<float>(y);
        }
    }
}

// 0 at the turns, 1 mid-stroke; `stroke` seconds per stroke.
double strokeHump(size_t i, double stroke) {
    const double p = std::fmod(double(i) / kRate, stroke) / stroke;
    const double s = std::sin(kPi * p);
    return s * s;
}

}  // namespace

Buffer stirringLoop() {
    const double stroke = 0.8;
    Buffer b(secondsToSamples(stroke * 4), true);
    Rng rng(41);
    Svf swish, squelch;
    circularNoise(b, rng, [&](size_t i, double x) {
        const double h = strokeHump(i, stroke);
        swish.set(500.0 + 900.0 * h, 1.2);
        swish.run(x);
        squelch.set(300.0 + 120.0 * h, 4.0);
        squelch.run(x);
        return swish.bp() * (0.15 + 0.85 * h) * 0.5 + squelch.lp() * h * h * h * 0.35;
    });
    for (int k = 0; k < 4; ++k) {
        const int bubbles = 3 + static_cast<int>(rng.next() % 3);
        for (int j = 0; j < bubbles; ++j) {
            const double t = stroke * (k + rng.range(0.3, 0.75));
            const double f0 = rng.range(180.0, 260.0);
            partial(b, t, 0.06, f0, f0 * 2.2, rng.range(0.08, 0.16), 0.004, 0.02);
        }
    }
    normalize(b, 0.6);
    return b;
}

Buffer brushingLoop() {
    const double stroke = 0.6;
    const double len = stroke * 4;
    Buffer b(secondsToSamples(len), true);
    Rng rng(42);
    Svf bristles, wet;
    circularNoise(b, rng, [&](size_t i, double x) {
        const double h = strokeHump(i, stroke);
        const double t = double(i) / kRate;
        // Strokes alternate a little in brightness: one cycle per two strokes.
        bristles.set(2000.0 + 1200.0 * h + 250.0 * std::cos(2.0 * kPi * t / (2.0 * stroke)), 0.8);
        bristles.run(x);
        wet.set(900.0, 1.0);
        wet.run(x);
        return bristles.bp() * (0.1 + 0.9 * h) * 0.45 + wet.lp() * h * h * 0.35;
    });
    for (int k = 0; k < 4; ++k) {
        for (int j = 0; j < 4; ++j) {
            const double t = stroke * (k + rng.range(0.2, 0.8));
            noiseBurst(b, rng, t, 0.02, rng.range(2500.0, 4000.0), 3.0, rng.range(0.03, 0.07), 0.003);
        }
    }
    normalize(b, 0.55);
    return b;
}

Buffer ovenFireLoop() {
    const double len = 4.0;
    Buffer b(secondsToSamples(len), true);
    Rng rng(43);
    Svf roar, whoosh;
    roar.set(350.0, 0.6);
    whoosh.set(800.0, 0.5);
    circularNoise(b, rng, [&](size_t i, double x) {
        const double t = double(i) / kRate;
        const double w = 2.0 * kPi * t / len;
        roar.run(x);
        whoosh.run(x);
        const double roarLevel = 0.7 + 0.2 * std::sin(2.0 * w) + 0.1 * std::sin(5.0 * w + 1.0);
        const double whooshLevel = 0.3 + 0.25 * std::sin(3.0 * w + 2.0);
        return roar.lp() * roarLevel * 0.9 + whoosh.bp() * whooshLevel * 0.5;
    });
    // Crackles: mostly tiny, a few louder pops.
    for (double t = 0.0; t < len; t += -std::log(1.0 - rng.unit()) / 16.0) {
        const double u = rng.unit();
        noiseBurst(b, rng, t, 0.025, rng.range(1500.0, 5000.0), 1.5, 0.05 + 0.3 * u * u * u,
                   rng.range(0.001, 0.004));
        if (u > 0.85) {
            const double f = rng.range(300.0, 700.0);
            partial(b, t, 0.03, f, f * 0.7, 0.1, 0.0005, 0.008);
        }
    }
    softLimit(b, 2.0);
    normalize(b, 0.7);
    return b;
}

}  // namespace snd
