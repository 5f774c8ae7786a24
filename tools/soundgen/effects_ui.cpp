// Buttons, chimes and the little fanfares: mostly bell partials, kept soft and
// bright so they read as friendly rather than alarming.
#include <cmath>

#include "tools/soundgen/sounds.h"

namespace snd {
namespace {

// A soft brass-like note: a band-limited sawtooth built from harmonics, with
// a short swell and a gentle release at `len`.
void brass(Buffer& b, double start, double len, double freq, double gain) {
    const long s0 = std::lround(start * kRate);
    const size_t n = secondsToSamples(len + 0.12);
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double vib = 1.0 + 0.004 * std::sin(2.0 * kPi * 5.5 * t) * std::min(1.0, t / 0.25);
        phase += 2.0 * kPi * freq * vib / kRate;
        const double bright = 0.35 + 0.65 * std::min(1.0, t / 0.04);
        double v = 0.0;
        for (int k = 1; k <= 7 && freq * k < 12000.0; ++k) {
            v += std::sin(phase * k) / k * std::pow(bright, k - 1);
        }
        double env = std::min(1.0, t / 0.015);
        if (t > len) env *= std::max(0.0, 1.0 - (t - len) / 0.12);
        b.add(s0 + static_cast<long>(i), v * env * gain);
    }
}

// The n-th note of C major pentatonic counting up from C at `baseMidi`, in Hz.
// Twinkles drawn from it always agree with each other and with the chimes.
double pentatonic(int baseMidi, int n) {
    static const int kSteps[] = {0, 2, 4, 7, 9};
    return midiToHz(baseMidi + 12 * (n / 5) + kSteps[n % 5]);
}

// A high twinkle on a random pentatonic note from C7 up two octaves.
void twinkle(Buffer& b, Rng& rng, double start, double gain) {
    bell(b, start, pentatonic(96, static_cast<int>(rng.next() % 10)), gain, 0.05);
}

}  // namespace

Buffer click() {
    Buffer b(secondsToSamples(0.15));
    Rng rng(11);
    partial(b, 0.0, 0.08, 1500.0, 700.0, 0.8, 0.0008, 0.012);
    partial(b, 0.0, 0.06, 900.0, 880.0, 0.2, 0.001, 0.01);
    noiseBurst(b, rng, 0.0, 0.02, 3200.0, 1.2, 0.5, 0.003);
    fadeEdges(b, 0.0, 0.02);
    normalize(b, 0.7);
    return b;
}

Buffer tapButton() {
    Buffer b(secondsToSamples(0.18));
    Rng rng(12);
    partial(b, 0.0, 0.12, 700.0, 520.0, 0.8, 0.001, 0.025);
    partial(b, 0.0, 0.05, 1400.0, 1300.0, 0.25, 0.0008, 0.01);
    noiseBurst(b, rng, 0.0, 0.03, 1800.0, 2.0, 0.35, 0.006);
    fadeEdges(b, 0.0, 0.03);
    normalize(b, 0.6);
    return b;
}

Buffer tapSparkle() {
    Buffer b(secondsToSamples(1.0));
    Rng rng(13);
    const double notes[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i) bell(b, 0.045 * i, midiToHz(notes[i]), 0.5 - 0.05 * i, 0.16);
    for (int i = 0; i < 12; ++i) {
        twinkle(b, rng, rng.range(0.08, 0.6), rng.range(0.05, 0.14));
    }
    fadeOutBetween(b, 0.75, 0.98);
    normalize(b, 0.75);
    return b;
}

Buffer selection() {
    Buffer b(secondsToSamples(0.4));
    bell(b, 0.0, midiToHz(88), 0.5, 0.07);
    bell(b, 0.07, midiToHz(95), 0.55, 0.09);
    fadeOutBetween(b, 0.3, 0.39);
    normalize(b, 0.7);
    return b;
}

Buffer titleJingle() {
    // Ends by 2.0 s: the title screen stops it at 2.05 s.
    Buffer b(secondsToSamples(2.2));
    Rng rng(14);
    const double arp[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) bell(b, 0.12 * i, midiToHz(arp[i]), 0.45, 0.22);
    for (double n : {72.0, 76.0, 79.0, 84.0, 88.0}) bell(b, 0.55, midiToHz(n), 0.3, 0.4);
    brass(b, 0.55, 0.6, midiToHz(60), 0.18);
    for (int i = 0; i < 11; ++i) bell(b, 0.55 + 0.035 * i, pentatonic(84, i), 0.1, 0.06);
    for (int i = 0; i < 8; ++i) twinkle(b, rng, rng.range(0.7, 1.4), 0.06);
    fadeOutBetween(b, 1.55, 2.0);
    normalize(b, 0.8);
    return b;
}

Buffer tada() {
    // "Ta" then a held "da" chord; over by 1.4 s, before the 1.44 s cut.
    Buffer b(secondsToSamples(1.45));
    Rng rng(15);
    brass(b, 0.0, 0.11, midiToHz(67), 0.5);
    brass(b, 0.0, 0.11, midiToHz(74), 0.25);
    bell(b, 0.0, midiToHz(79), 0.25, 0.08);
    for (double n : {60.0, 64.0, 67.0, 72.0}) brass(b, 0.18, 0.75, midiToHz(n), 0.18);
    for (double n : {84.0, 88.0, 91.0}) bell(b, 0.18, midiToHz(n), 0.22, 0.3);
    for (int i = 0; i < 8; ++i) twinkle(b, rng, rng.range(0.25, 0.9), 0.06);
    fadeOutBetween(b, 1.05, 1.4);
    normalize(b, 0.8);
    return b;
}

Buffer ohNo() {
    // A soft muted-horn "wah wah wah waaah", each note opening and closing a filter.
    Buffer b(secondsToSamples(2.0));
    const double notes[] = {67, 66, 65, 64};
    const double starts[] = {0.0, 0.32, 0.64, 0.96};
    const double lens[] = {0.2, 0.2, 0.2, 0.75};
    for (int i = 0; i < 4; ++i) {
        Buffer note(secondsToSamples(lens[i] + 0.15));
        brass(note, 0.0, lens[i], midiToHz(notes[i] - 12), 0.5);
        Svf f;
        for (size_t s = 0; s < note.size(); ++s) {
            const double t = double(s) / kRate;
            double wah = std::sin(kPi * std::min(1.0, t / lens[i]));
            if (i == 3) wah = 0.6 + 0.4 * std::sin(2.0 * kPi * 3.0 * t);
            f.set(350.0 + 1100.0 * wah, 2.0);
            f.run(note[s]);
            b.add(std::lround(starts[i] * kRate) + static_cast<long>(s), f.lp());
        }
    }
    fadeOutBetween(b, 1.6, 1.95);
    normalize(b, 0.6);
    return b;
}

Buffer plop() {
    Buffer b(secondsToSamples(0.3));
    partial(b, 0.0, 0.09, 340.0, 900.0, 0.8, 0.004, 0.04);
    partial(b, 0.0, 0.08, 180.0, 150.0, 0.3, 0.002, 0.03);
    fadeOutBetween(b, 0.15, 0.28);
    normalize(b, 0.7);
    return b;
}

}  // namespace snd
