// The background tune: 24 bars at 120 beats a minute (48 s). Two 8-bar
// verses of a bell-like melody over off-beat chord plucks, a round bass and
// soft percussion, then a calmer 8-bar bridge with longer notes and lighter
// drums, so the loop does not wear thin. Every note is written into a wrapping
// buffer: the ring of the last bar sounds at the head and the file loops
// exactly. The last bar sits on the dominant and leads back into the first.
#include <cmath>
#include <vector>

#include "tools/soundgen/sounds.h"

namespace snd {
namespace {

constexpr double kBeat = 0.5;
constexpr int kBars = 24;
constexpr int kBridge = 16;  // first bar of the bridge

struct Note {
    int midi;  // -1 is a rest
    int eighths;
};

// Chord of each bar as three MIDI notes, with the bass root.
struct Chord {
    int tones[3];
    int root;
};

const Chord kC{{60, 64, 67}, 48}, kG{{59, 62, 67}, 43}, kAm{{57, 60, 64}, 45}, kF{{57, 60, 65}, 41},
    kDm{{57, 62, 65}, 50};
const Chord kProgression[kBars] = {kC, kG,  kAm, kF, kC,  kG, kF, kC, kF,  kC, kDm, kG,
                                   kC, kAm, kF,  kG, kAm, kF, kC, kG, kAm, kF, kG,  kG};

const std::vector<std::vector<Note>> kMelody = {
    {{72, 2}, {76, 2}, {79, 2}, {76, 2}},
    {{74, 2}, {71, 1}, {74, 1}, {79, 4}},
    {{72, 2}, {76, 2}, {81, 2}, {79, 1}, {76, 1}},
    {{77, 2}, {76, 2}, {74, 4}},
    {{72, 2}, {76, 2}, {79, 2}, {84, 2}},
    {{83, 2}, {79, 1}, {81, 1}, {83, 2}, {79, 2}},
    {{81, 2}, {79, 1}, {77, 1}, {76, 2}, {74, 2}},
    {{72, 6}, {-1, 2}},
    {{69, 1}, {72, 1}, {77, 2}, {77, 1}, {76, 1}, {77, 2}},
    {{79, 2}, {76, 2}, {72, 4}},
    {{74, 1}, {77, 1}, {81, 2}, {81, 1}, {79, 1}, {77, 2}},
    {{79, 2}, {74, 2}, {71, 2}, {74, 2}},
    {{76, 1}, {79, 1}, {84, 2}, {84, 1}, {83, 1}, {81, 1}, {79, 1}},
    {{81, 2}, {76, 2}, {72, 2}, {76, 2}},
    {{77, 2}, {81, 2}, {79, 2}, {77, 2}},
    {{79, 2}, {77, 1}, {76, 1}, {74, 4}},
    {{76, 4}, {72, 2}, {76, 2}},
    {{77, 4}, {76, 2}, {74, 2}},
    {{72, 4}, {74, 2}, {76, 2}},
    {{74, 6}, {-1, 2}},
    {{81, 4}, {79, 2}, {76, 2}},
    {{77, 2}, {81, 2}, {84, 4}},
    {{83, 4}, {81, 2}, {79, 2}},
    {{74, 2}, {79, 2}, {71, 2}, {74, 2}},
};

// A sustained harmonic voice with a soft attack, a slow decay, a little late
// vibrato and a short release after `dur`.
void voice(Buffer& b, double start, double dur, double freq, double gain, const double (&harmonics)[3],
           double decayTau) {
    const long s0 = std::lround(start * kRate);
    const double release = 0.06;
    const size_t n = secondsToSamples(dur + release);
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double vib =
            1.0 + 0.003 * std::sin(2.0 * kPi * 5.0 * t) * std::min(1.0, std::max(0.0, t - 0.2) / 0.2);
        phase += 2.0 * kPi * freq * vib / kRate;
        const double v = harmonics[0] * std::sin(phase) + harmonics[1] * std::sin(2.0 * phase) +
                         harmonics[2] * std::sin(3.0 * phase);
        double env = pluck(t, 0.008, decayTau);
        if (t > dur) env *= 1.0 - (t - dur) / release;
        b.add(s0 + static_cast<long>(i), v * env * gain);
    }
}

void melody(Buffer& b) {
    const double tone[3] = {1.0, 0.3, 0.1};
    for (int bar = 0; bar < kBars; ++bar) {
        double t = bar * 4 * kBeat;
        for (const Note& n : kMelody[static_cast<size_t>(bar)]) {
            const double dur = n.eighths * kBeat / 2.0;
            if (n.midi >= 0) {
                const double f = midiToHz(n.midi);
                voice(b, t, dur * 0.92, f, 0.22, tone, 0.35 + dur * 0.4);
                bell(b, t, f * 2.0, 0.05, 0.08);
            }
            t += dur;
        }
    }
}

void accompaniment(Buffer& b) {
    const double round[3] = {1.0, 0.25, 0.08};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kProgression[bar];
        const double t0 = bar * 4 * kBeat;
        const double root = midiToHz(c.root);
        voice(b, t0, kBeat * 0.9, root, 0.24, round, 0.35);
        voice(b, t0 + 2 * kBeat, kBeat * 0.9, root * 1.5, 0.2, round, 0.35);
        voice(b, t0 + 3.5 * kBeat, kBeat * 0.4, root, 0.16, round, 0.3);
        for (int beat = 0; beat < 4; ++beat) {
            for (int tone : c.tones) bell(b, t0 + (beat + 0.5) * kBeat, midiToHz(tone), 0.05, 0.1);
        }
    }
}

void percussion(Buffer& b, Rng& rng) {
    for (int bar = 0; bar < kBars; ++bar) {
        const double t0 = bar * 4 * kBeat;
        const bool bridge = bar >= kBridge;
        for (int beat : {0, 2}) {
            if (bridge && beat == 2) continue;
            partial(b, t0 + beat * kBeat, 0.16, 120.0, 50.0, 0.22, 0.002, 0.05);
        }
        for (int beat : {1, 3}) {
            noiseBurst(b, rng, t0 + beat * kBeat, 0.12, 2000.0, 0.7, bridge ? 0.06 : 0.12, 0.035);
            partial(b, t0 + beat * kBeat, 0.08, 200.0, 170.0, 0.08, 0.001, 0.025);
        }
        for (int e = 0; e < 8; ++e) {
            const double g = (e % 2 ? 0.06 : 0.035) * rng.range(0.85, 1.15);
            noiseBurst(b, rng, t0 + e * kBeat / 2.0, 0.06, 7000.0, 1.0, g, 0.012);
        }
    }
}

}  // namespace

Buffer backgroundTune() {
    Buffer b(secondsToSamples(kBars * 4 * kBeat), true);
    Rng rng(51);
    melody(b);
    accompaniment(b);
    percussion(b, rng);
    normalize(b, 0.85);
    return b;
}

}  // namespace snd
