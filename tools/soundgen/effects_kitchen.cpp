// Pours, sprinkles and the noises of dough, knife and teeth: filtered noise
// and clouds of tiny grains, each with its own fixed seed.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/soundgen/sounds.h"

namespace snd {
namespace {

// Times of a Poisson process of `rate` events per second in [t0, t1).
std::vector<double> eventTimes(Rng& rng, double t0, double t1, double rate) {
    std::vector<double> out;
    for (double t = t0 + -std::log(1.0 - rng.unit()) / rate; t < t1;
         t += -std::log(1.0 - rng.unit()) / rate) {
        out.push_back(t);
    }
    return out;
}

// Noise through a band-pass, scaled by a slowly wandering level (`wobble`
// 0 = steady, 1 = fully random).
void noiseBed(Buffer& b, Rng& rng, double centreHz, double q, double gain, double wobbleHz, double wobble) {
    Svf f, mod;
    f.set(centreHz, q);
    mod.set(wobbleHz, 0.7);
    // Low-passed noise is faint; this brings the wandering level to about unit spread.
    const double modGain = std::sqrt(3.0 * kRate / (kPi * wobbleHz));
    for (size_t i = 0; i < b.size(); ++i) {
        f.run(rng.bipolar());
        mod.run(rng.bipolar());
        const double m = std::fabs(mod.lp() * modGain);
        const double level = std::clamp(1.0 - wobble + wobble * m, 0.0, 1.5);
        b[i] += static_cast<float>(f.bp() * gain * level);
    }
}

}  // namespace

Buffer waterPour() {
    // Fills the 2.56 s the water pour plays it for, and is quiet by then.
    Buffer b(secondsToSamples(2.6));
    Rng rng(21);
    noiseBed(b, rng, 900.0, 0.8, 0.45, 6.0, 0.5);
    for (double t : eventTimes(rng, 0.02, 2.45, 40.0)) {
        const double f0 = rng.range(350.0, 1100.0);
        partial(b, t, rng.range(0.05, 0.09), f0, f0 * rng.range(1.4, 2.2), rng.range(0.2, 0.5), 0.002, 0.025);
    }
    for (double t = 0.05; t < 2.4; t += rng.range(0.2, 0.32)) {
        partial(b, t, 0.09, 170.0, 320.0, 0.35, 0.006, 0.04);
    }
    fadeEdges(b, 0.04, 0.0);
    fadeOutBetween(b, 2.25, 2.55);
    normalize(b, 0.7);
    return b;
}

Buffer sandPour() {
    Buffer b(secondsToSamples(1.35));
    Rng rng(22);
    noiseBed(b, rng, 3200.0, 0.6, 0.45, 20.0, 0.45);
    noiseBed(b, rng, 1500.0, 0.9, 0.25, 8.0, 0.3);
    for (double t : eventTimes(rng, 0.0, 1.25, 60.0)) {
        noiseBurst(b, rng, t, 0.01, rng.range(2500.0, 5500.0), 2.0, rng.range(0.1, 0.3), 0.002);
    }
    fadeEdges(b, 0.08, 0.0);
    fadeOutBetween(b, 1.05, 1.3);
    softLimit(b, 2.5);
    normalize(b, 0.4);
    return b;
}

Buffer pelletsFalling() {
    Buffer b(secondsToSamples(1.65));
    Rng rng(23);
    for (double t : eventTimes(rng, 0.0, 1.55, 90.0)) {
        const double g = rng.range(0.1, 0.6);
        noiseBurst(b, rng, t, 0.012, rng.range(2500.0, 6000.0), 3.0, g, 0.0018);
        if (rng.unit() < 0.2) partial(b, t, 0.02, rng.range(1500.0, 2600.0), 1400.0, g * 0.3, 0.0005, 0.004);
    }
    noiseBed(b, rng, 5000.0, 0.7, 0.05, 10.0, 0.3);
    fadeEdges(b, 0.1, 0.0);
    fadeOutBetween(b, 1.3, 1.6);
    softLimit(b, 2.5);
    normalize(b, 0.6);
    return b;
}

Buffer saltShake() {
    // One rattle; each shake is cut at 0.3 s.
    Buffer b(secondsToSamples(0.32));
    Rng rng(24);
    for (int i = 0; i < 26; ++i) {
        const double t = 0.01 + 0.2 * std::pow(rng.unit(), 1.4);
        noiseBurst(b, rng, t, 0.015, rng.range(3000.0, 6500.0), 2.0, rng.range(0.2, 0.6), 0.004);
    }
    Buffer bed(b.size());
    noiseBed(bed, rng, 6000.0, 0.8, 0.2, 30.0, 0.3);
    for (size_t i = 0; i < b.size(); ++i) b[i] += bed[i] * static_cast<float>(hann(double(i) / kRate, 0.22));
    fadeOutBetween(b, 0.2, 0.28);
    softLimit(b, 2.5);
    normalize(b, 0.6);
    return b;
}

Buffer sugarRustle() {
    Buffer b(secondsToSamples(1.05));
    Rng rng(25);
    noiseBed(b, rng, 2400.0, 0.7, 0.4, 12.0, 0.7);
    for (double t : eventTimes(rng, 0.05, 0.9, 22.0)) {
        noiseBurst(b, rng, t, 0.01, rng.range(3500.0, 6500.0), 3.0, rng.range(0.1, 0.3), 0.002);
    }
    fadeEdges(b, 0.06, 0.0);
    fadeOutBetween(b, 0.75, 1.0);
    softLimit(b, 2.5);
    normalize(b, 0.45);
    return b;
}

Buffer doughSquish() {
    // Over by 0.45 s; kneading plays it for 0.5 s at most.
    Buffer b(secondsToSamples(0.52));
    Rng rng(26);
    Svf f;
    for (size_t i = 0; i < secondsToSamples(0.4); ++i) {
        const double t = double(i) / kRate;
        f.set(2000.0 - 1500.0 * std::min(1.0, t / 0.25), 3.0);
        f.run(rng.bipolar());
        b[i] += static_cast<float>(f.lp() * 0.5 * pluck(t, 0.02, 0.08));
    }
    partial(b, 0.0, 0.2, 150.0, 90.0, 0.25, 0.01, 0.06);
    fadeOutBetween(b, 0.3, 0.45);
    normalize(b, 0.65);
    return b;
}

Buffer doughLanding() {
    Buffer b(secondsToSamples(0.62));
    Rng rng(27);
    partial(b, 0.0, 0.3, 160.0, 70.0, 0.55, 0.003, 0.08);
    Svf f;
    f.set(1300.0, 1.0);
    for (size_t i = 0; i < secondsToSamples(0.25); ++i) {
        f.run(rng.bipolar());
        b[i] += static_cast<float>(f.lp() * 0.6 * pluck(double(i) / kRate, 0.002, 0.05));
    }
    for (int i = 0; i < 4; ++i) {
        noiseBurst(b, rng, rng.range(0.02, 0.12), 0.04, rng.range(1200.0, 2000.0), 5.0, 0.2, 0.01);
    }
    fadeOutBetween(b, 0.4, 0.55);
    normalize(b, 0.75);
    return b;
}

Buffer knifeChop() {
    Buffer b(secondsToSamples(0.35));
    Rng rng(28);
    noiseBurst(b, rng, 0.0, 0.03, 5000.0, 1.0, 0.6, 0.003);
    partial(b, 0.002, 0.2, 260.0, 245.0, 0.45, 0.001, 0.03);
    partial(b, 0.002, 0.12, 640.0, 630.0, 0.45, 0.001, 0.025);
    partial(b, 0.002, 0.06, 1250.0, 1250.0, 0.3, 0.001, 0.014);
    noiseBurst(b, rng, 0.002, 0.1, 900.0, 2.0, 0.4, 0.02);
    fadeOutBetween(b, 0.2, 0.34);
    normalize(b, 0.75);
    return b;
}

Buffer biteCrunch() {
    // Short, so rapid taps do not pile up into a roar.
    Buffer b(secondsToSamples(0.28));
    Rng rng(29);
    for (int i = 0; i < 9; ++i) {
        const double t = 0.012 * i + rng.range(0.0, 0.008);
        noiseBurst(b, rng, t, 0.05, rng.range(1500.0, 5000.0), 1.5, rng.range(0.3, 0.8) * (1.0 - 0.07 * i),
                   rng.range(0.005, 0.014));
    }
    partial(b, 0.0, 0.12, 170.0, 120.0, 0.45, 0.003, 0.04);
    fadeOutBetween(b, 0.16, 0.26);
    normalize(b, 0.75);
    return b;
}

Buffer rollingPin() {
    // Not looped: it plays once per stroke, so it lasts well beyond one.
    const double len = 6.0;
    Buffer b(secondsToSamples(len));
    Rng rng(30);
    Svf low, mid;
    low.set(180.0, 0.7);
    mid.set(420.0, 1.5);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = double(i) / kRate;
        const double n = rng.bipolar();
        low.run(n);
        mid.run(n);
        // Back and forth: louder mid-stroke, softer at each turn.
        const double stroke = 0.55 + 0.45 * std::pow(std::fabs(std::sin(kPi * t / 1.2)), 0.7);
        b[i] += static_cast<float>((low.lp() * 1.2 + mid.bp() * 0.5) * stroke);
    }
    for (double t : eventTimes(rng, 0.0, len - 0.3, 10.0)) {
        noiseBurst(b, rng, t, 0.03, rng.range(1200.0, 2200.0), 4.0, rng.range(0.02, 0.06), 0.006);
    }
    fadeEdges(b, 0.06, 0.0);
    fadeOutBetween(b, len - 0.4, len);
    normalize(b, 0.6);
    return b;
}

}  // namespace snd
