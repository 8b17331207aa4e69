// soundgen OUTDIR NAME...
//
// Synthesises the game's sounds and writes each named one as OUTDIR/NAME.wav (44.1 kHz, 16-bit
// PCM, mono). The build runs it, so no recorded audio lives in the repository and nothing is
// downloaded. Every sound is made from sines and seeded noise shaped by envelopes, so a build
// always writes the same bytes. Effects stay under a second and peak at -6 dBFS; the music is
// an 8-second loop (four bars at 120 BPM) whose note tails wrap round to its start, so it loops
// without a seam.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kEffectPeak = 0.5;  // -6 dBFS
constexpr double kMusicPeak = 0.4;   // about -8 dBFS: the music sits under the effects

using Samples = std::vector<double>;

int FramesFor(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

// Seeded white noise in -1..1 (xorshift32), the same on every machine.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }
    // Uniform in [lo, hi].
    double Range(double lo, double hi) { return lo + (hi - lo) * (Next() * 0.5 + 0.5); }

private:
    std::uint32_t state_;
};

// A state-variable filter (trapezoidal form, stable while its cut-off moves).
class Filter {
public:
    struct Out {
        double low, band, high;
    };
    Out Step(double in, double cutoffHz, double q) {
        const double g = std::tan(kPi * std::min(cutoffHz, kRate * 0.45) / kRate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = in - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {v2, v1, in - k * v1 - v2};
    }

private:
    double ic1_ = 0.0, ic2_ = 0.0;
};

// Rises linearly over `attack` seconds, then falls exponentially with time constant `decay`.
double Envelope(double t, double attack, double decay) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// An exponential glide from `from` to `to` Hz with time constant `tau`.
double Glide(double t, double from, double to, double tau) { return to + (from - to) * std::exp(-t / tau); }

// Adds `voice(t)` for `seconds` starting at `start`, wrapping past the end when `wrap` (loops).
void Mix(Samples& out, double start, double seconds, bool wrap, const std::function<double(double)>& voice) {
    const int first = FramesFor(start);
    const int count = FramesFor(seconds);
    const int size = static_cast<int>(out.size());
    for (int i = 0; i < count; ++i) {
        int at = first + i;
        if (at >= size) {
            if (!wrap) break;
            at %= size;
        }
        out[static_cast<std::size_t>(at)] += voice(static_cast<double>(i) / kRate);
    }
}

// A tone whose frequency may change over time: the phase is integrated sample by sample.
class Oscillator {
public:
    double Sine(double hz) { return std::sin(Advance(hz)); }
    // Sine with a few harmonics, softer than a square wave.
    double Warm(double hz, double second, double third) {
        const double p = Advance(hz);
        return std::sin(p) + second * std::sin(2.0 * p) + third * std::sin(3.0 * p);
    }

private:
    double Advance(double hz) {
        const double p = phase_;
        phase_ += 2.0 * kPi * hz / kRate;
        if (phase_ > 2.0 * kPi) phase_ -= 2.0 * kPi;
        return p;
    }
    double phase_ = 0.0;
};

void Normalise(Samples& s, double peak) {
    double highest = 0.0;
    for (double v : s) highest = std::max(highest, std::abs(v));
    if (highest <= 0.0) return;
    for (double& v : s) v *= peak / highest;
}

// Short ramps at both ends so an effect never starts or stops with a click of its own.
void Edges(Samples& s, double fadeIn, double fadeOut) {
    const int in = std::min<int>(FramesFor(fadeIn), static_cast<int>(s.size()));
    const int out = std::min<int>(FramesFor(fadeOut), static_cast<int>(s.size()));
    for (int i = 0; i < in; ++i) s[static_cast<std::size_t>(i)] *= static_cast<double>(i) / in;
    for (int i = 0; i < out; ++i)
        s[s.size() - 1 - static_cast<std::size_t>(i)] *= static_cast<double>(i) / out;
}

Samples Effect(double seconds, const std::function<void(Samples&)>& build) {
    Samples s(static_cast<std::size_t>(FramesFor(seconds)), 0.0);
    build(s);
    Edges(s, 0.0015, 0.02);
    Normalise(s, kEffectPeak);
    return s;
}

// ---------------------------------------------------------------- the effects

// A bubble pop: a quick upward chirp that dies away.
Samples Pop() {
    return Effect(0.14, [](Samples& s) {
        Oscillator osc;
        Mix(s, 0.0, 0.14, false, [&](double t) {
            const double chirp = 320.0 + 700.0 * (1.0 - std::exp(-t / 0.018));
            return osc.Warm(chirp, 0.2, 0.0) * Envelope(t, 0.002, 0.028);
        });
    });
}

// A light interface click.
Samples Click() {
    return Effect(0.045, [](Samples& s) {
        Oscillator osc;
        Noise noise(7);
        Filter filter;
        Mix(s, 0.0, 0.045, false, [&](double t) {
            const double tone = osc.Warm(2400.0, 0.3, 0.0) * Envelope(t, 0.0005, 0.006);
            const double tick = filter.Step(noise.Next(), 4000.0, 0.8).band * Envelope(t, 0.0003, 0.002);
            return tone + 0.6 * tick;
        });
    });
}

// A soft wooden tap.
Samples Tap() {
    return Effect(0.09, [](Samples& s) {
        Oscillator osc, over;
        Noise noise(11);
        Filter filter;
        Mix(s, 0.0, 0.09, false, [&](double t) {
            const double body = (osc.Sine(880.0) + 0.25 * over.Sine(1390.0)) * Envelope(t, 0.001, 0.016);
            const double knock = filter.Step(noise.Next(), 1800.0, 1.2).band * Envelope(t, 0.0005, 0.004);
            return body + 0.8 * knock;
        });
    });
}

// Something heavy landing.
Samples Thud() {
    return Effect(0.28, [](Samples& s) {
        Oscillator osc;
        Noise noise(13);
        Filter filter;
        Mix(s, 0.0, 0.28, false, [&](double t) {
            const double body = osc.Sine(Glide(t, 120.0, 45.0, 0.06)) * Envelope(t, 0.003, 0.075);
            const double dust = filter.Step(noise.Next(), 350.0, 0.7).low * Envelope(t, 0.001, 0.02);
            return body + 1.5 * dust;
        });
    });
}

// Teeth in a leaf: grains of filtered noise.
Samples Crunch() {
    return Effect(0.3, [](Samples& s) {
        Noise noise(17), pick(19);
        for (int grain = 0; grain < 14; ++grain) {
            const double start = pick.Range(0.0, 0.22);
            const double centre = pick.Range(1500.0, 3500.0);
            const double loud = pick.Range(0.4, 1.0) * std::exp(-start / 0.15);
            const double length = pick.Range(0.008, 0.02);
            Filter filter;
            Mix(s, start, length * 4.0, false, [&](double t) {
                return loud * filter.Step(noise.Next(), centre, 1.5).band * Envelope(t, 0.0005, length);
            });
        }
        Oscillator osc;
        Mix(s, 0.0, 0.15, false, [&](double t) { return 0.25 * osc.Sine(190.0) * Envelope(t, 0.002, 0.03); });
    });
}

// Air moving past: noise through a band that sweeps up and back down.
Samples Whoosh() {
    const double length = 0.45;
    return Effect(length, [length](Samples& s) {
        Noise noise(23);
        Filter filter;
        Mix(s, 0.0, length, false, [&](double t) {
            const double x = t / length;
            const double centre = 400.0 + 2100.0 * std::sin(kPi * std::pow(x, 0.8));
            const double shape = std::pow(std::sin(kPi * x), 2.0);
            return filter.Step(noise.Next(), centre, 2.0).band * shape;
        });
    });
}

// A short rising arpeggio to close a level.
Samples LevelComplete() {
    return Effect(0.95, [](Samples& s) {
        const double notes[] = {523.25, 659.25, 783.99, 1046.50};
        for (int i = 0; i < 4; ++i) {
            const bool last = i == 3;
            Oscillator osc;
            const double hz = notes[i];
            Mix(s, 0.11 * i, 0.95 - 0.11 * i, false,
                [&](double t) { return osc.Warm(hz, 0.25, 0.08) * Envelope(t, 0.005, last ? 0.3 : 0.12); });
        }
        Oscillator shimmer;
        Mix(s, 0.33, 0.62, false,
            [&](double t) { return 0.15 * shimmer.Sine(1567.98) * Envelope(t, 0.01, 0.25); });
    });
}

// A punch landing.
Samples Hit() {
    return Effect(0.2, [](Samples& s) {
        Oscillator osc;
        Noise noise(29);
        Filter filter;
        Mix(s, 0.0, 0.2, false, [&](double t) {
            const double body = osc.Sine(Glide(t, 190.0, 70.0, 0.04)) * Envelope(t, 0.001, 0.05);
            const double smack = filter.Step(noise.Next(), 2000.0, 0.7).band * Envelope(t, 0.0005, 0.012);
            return std::tanh(1.6 * (body + 0.6 * smack));
        });
    });
}

// A block giving way one stage: a sharp crack, a few splinters and a woody ring.
Samples BlockCrack() {
    return Effect(0.36, [](Samples& s) {
        Noise noise(31), pick(37);
        Filter crackFilter;
        Mix(s, 0.0, 0.06, false, [&](double t) {
            return crackFilter.Step(noise.Next(), 3000.0, 0.6).band * Envelope(t, 0.0003, 0.008);
        });
        for (int i = 0; i < 5; ++i) {
            const double start = pick.Range(0.03, 0.2);
            const double centre = pick.Range(3000.0, 5000.0);
            const double loud = pick.Range(0.25, 0.5);
            Filter filter;
            Mix(s, start, 0.03, false, [&](double t) {
                return loud * filter.Step(noise.Next(), centre, 2.0).band * Envelope(t, 0.0003, 0.004);
            });
        }
        Oscillator low;
        Oscillator high;
        Mix(s, 0.0, 0.36, false, [&](double t) {
            return (0.35 * low.Sine(240.0) + 0.2 * high.Sine(410.0)) * Envelope(t, 0.002, 0.06);
        });
    });
}

// An area levelling up: two bright bell notes a fifth apart, the second held a little longer.
Samples LevelUp() {
    return Effect(0.7, [](Samples& s) {
        const double notes[] = {783.99, 1174.66};
        for (int i = 0; i < 2; ++i) {
            Oscillator osc, bell;
            const double hz = notes[i];
            Mix(s, 0.09 * i, 0.7 - 0.09 * i, false, [&](double t) {
                const double body = osc.Warm(hz, 0.15, 0.05) * Envelope(t, 0.003, i == 1 ? 0.22 : 0.1);
                const double ring = 0.3 * bell.Sine(hz * 2.76) * Envelope(t, 0.001, 0.05);
                return body + ring;
            });
        }
    });
}

// The way into the colony opening: a wooden creak, a soft thump and a warm rising chord.
Samples GateOpen() {
    return Effect(0.9, [](Samples& s) {
        Noise noise(43);
        Filter creak;
        Oscillator rasp;
        Mix(s, 0.0, 0.35, false, [&](double t) {
            const double pulse = 0.5 + 0.5 * std::sin(2.0 * kPi * 38.0 * t);
            const double grain = creak.Step(noise.Next(), Glide(t, 700.0, 1100.0, 0.2), 4.0).band;
            return (0.6 * grain * pulse + 0.15 * rasp.Sine(Glide(t, 180.0, 240.0, 0.15))) *
                   Envelope(t, 0.02, 0.12);
        });
        Oscillator thump;
        Mix(s, 0.28, 0.3, false, [&](double t) {
            return 0.7 * thump.Sine(Glide(t, 110.0, 55.0, 0.05)) * Envelope(t, 0.002, 0.07);
        });
        const double chord[] = {392.0, 493.88, 587.33};
        for (int i = 0; i < 3; ++i) {
            Oscillator osc;
            const double hz = chord[i];
            Mix(s, 0.32 + 0.06 * i, 0.58 - 0.06 * i, false,
                [&](double t) { return 0.22 * osc.Warm(hz, 0.2, 0.05) * Envelope(t, 0.01, 0.2); });
        }
    });
}

// A block falling apart: a deep crack, a rumble of stones and a patter of small ones settling.
Samples BlockBreak() {
    return Effect(0.75, [](Samples& s) {
        Noise noise(43), pick(47);
        Filter crack;
        Mix(s, 0.0, 0.08, false, [&](double t) {
            return 1.2 * crack.Step(noise.Next(), 2200.0, 0.6).band * Envelope(t, 0.0003, 0.012);
        });
        Oscillator body;
        Filter rumble;
        Mix(s, 0.0, 0.6, false, [&](double t) {
            const double low = body.Sine(Glide(t, 95.0, 40.0, 0.12)) * Envelope(t, 0.004, 0.16);
            return low + 1.4 * rumble.Step(noise.Next(), 260.0, 0.7).low * Envelope(t, 0.01, 0.18);
        });
        for (int i = 0; i < 9; ++i) {
            const double start = pick.Range(0.08, 0.55);
            const double centre = pick.Range(700.0, 2200.0);
            const double loud = pick.Range(0.3, 0.7) * std::exp(-start / 0.4);
            Filter stone;
            Mix(s, start, 0.06, false, [&](double t) {
                return loud * stone.Step(noise.Next(), centre, 3.0).band * Envelope(t, 0.0005, 0.01);
            });
        }
    });
}

// A cat's bite: a wet snap, then two soft chews.
Samples Bite() {
    return Effect(0.5, [](Samples& s) {
        Noise noise(53);
        for (int chew = 0; chew < 3; ++chew) {
            const double start = chew == 0 ? 0.0 : 0.16 + 0.14 * chew;
            const double loud = chew == 0 ? 1.0 : 0.45;
            Filter snap;
            Oscillator jaw;
            Mix(s, start, 0.12, false, [&](double t) {
                const double click = snap.Step(noise.Next(), chew == 0 ? 3200.0 : 1400.0, 1.4).band;
                const double thump = jaw.Sine(Glide(t, 260.0, 120.0, 0.02));
                return loud * (click * Envelope(t, 0.0005, 0.012) + 0.5 * thump * Envelope(t, 0.001, 0.03));
            });
        }
    });
}

// A boss beaten: a low falling groan under a bright three-note fanfare.
Samples BossDefeat() {
    return Effect(1.2, [](Samples& s) {
        Oscillator groan;
        Mix(s, 0.0, 0.7, false, [&](double t) {
            return 0.6 * groan.Warm(Glide(t, 220.0, 70.0, 0.25), 0.4, 0.2) * Envelope(t, 0.01, 0.22);
        });
        const double notes[] = {392.0, 523.25, 783.99};
        for (int i = 0; i < 3; ++i) {
            Oscillator osc;
            const double hz = notes[i];
            const bool last = i == 2;
            Mix(s, 0.3 + 0.14 * i, 0.9 - 0.14 * i, false, [&](double t) {
                return 0.5 * osc.Warm(hz, 0.3, 0.1) * Envelope(t, 0.004, last ? 0.35 : 0.1);
            });
        }
    });
}

// ---------------------------------------------------------------- the music

// Four bars at 120 BPM (C, Am, F, G): a soft pad, a bass, a plucked arpeggio and light
// percussion. Notes are mixed round the loop, so tails spill over its end into its start.
Samples MusicLoop() {
    constexpr double kBeat = 0.5;
    constexpr double kBar = 4 * kBeat;
    Samples s(static_cast<std::size_t>(FramesFor(4 * kBar)), 0.0);
    auto hz = [](int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); };
    // Chord tones (MIDI, octave 4) of each bar.
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    Noise noise(41);

    for (int bar = 0; bar < 4; ++bar) {
        const double start = bar * kBar;
        for (int tone : chords[bar]) {
            Oscillator osc;
            const double f = hz(tone);
            Mix(s, start, kBar + 0.6, true, [&](double t) {
                const double rise = std::min(1.0, t / 0.35);
                const double fall = t < kBar ? 1.0 : std::exp(-(t - kBar) / 0.15);
                return 0.12 * osc.Warm(f, 0.0, 0.12) * rise * fall;
            });
        }
        for (int beat : {0, 2}) {
            Oscillator osc;
            const double f = hz(chords[bar][0] - 12);
            Mix(s, start + beat * kBeat, 0.95, true,
                [&](double t) { return 0.32 * osc.Warm(f, 0.3, 0.0) * Envelope(t, 0.01, 0.35); });
        }
        const int pattern[8] = {0, 1, 2, 1, 0, 1, 2, 3};
        for (int step = 0; step < 8; ++step) {
            Oscillator osc;
            const int index = pattern[step];
            const int midi = index < 3 ? chords[bar][index] + 12 : chords[bar][0] + 24;
            const double f = hz(midi);
            Mix(s, start + step * kBeat / 2, 0.6, true, [&](double t) {
                const double bright = 0.45 * std::exp(-t / 0.08);
                return 0.14 * osc.Warm(f, bright, 0.0) * Envelope(t, 0.003, 0.14);
            });
        }
        for (int beat = 0; beat < 4; ++beat) {
            const double at = start + beat * kBeat;
            if (beat % 2 == 0) {
                Oscillator osc;
                Mix(s, at, 0.3, true, [&](double t) {
                    return 0.4 * osc.Sine(Glide(t, 110.0, 48.0, 0.03)) * Envelope(t, 0.002, 0.08);
                });
            } else {
                Filter filter;
                Mix(s, at, 0.25, true, [&](double t) {
                    return 0.12 * filter.Step(noise.Next(), 1800.0, 0.9).band * Envelope(t, 0.001, 0.045);
                });
            }
            Filter hat;
            Mix(s, at + kBeat / 2, 0.08, true, [&](double t) {
                return 0.05 * hat.Step(noise.Next(), 7000.0, 0.7).high * Envelope(t, 0.0005, 0.014);
            });
        }
    }
    Normalise(s, kMusicPeak);
    return s;
}

// A second loop for levels that want another mood: four bars at 120 BPM (Am, F, C, G) with a
// marimba-like arpeggio over a soft pad and a walking bass, lighter percussion than the first.
Samples MusicLoopDusk() {
    constexpr double kBeat = 0.5;
    constexpr double kBar = 4 * kBeat;
    Samples s(static_cast<std::size_t>(FramesFor(4 * kBar)), 0.0);
    auto hz = [](int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); };
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}};
    Noise noise(47);

    for (int bar = 0; bar < 4; ++bar) {
        const double start = bar * kBar;
        for (int tone : chords[bar]) {
            Oscillator osc;
            const double f = hz(tone);
            Mix(s, start, kBar + 0.8, true, [&](double t) {
                const double rise = std::min(1.0, t / 0.5);
                const double fall = t < kBar ? 1.0 : std::exp(-(t - kBar) / 0.2);
                return 0.1 * osc.Warm(f, 0.05, 0.0) * rise * fall;
            });
        }
        const int walk[4] = {0, 7, 12, 7};
        for (int beat = 0; beat < 4; ++beat) {
            Oscillator osc;
            const double f = hz(chords[bar][0] - 12 + walk[beat]);
            Mix(s, start + beat * kBeat, 0.5, true,
                [&](double t) { return 0.26 * osc.Warm(f, 0.25, 0.0) * Envelope(t, 0.008, 0.18); });
        }
        const int pattern[8] = {2, 0, 1, 2, 3, 2, 1, 0};
        for (int step = 0; step < 8; ++step) {
            Oscillator osc, octave;
            const int index = pattern[step];
            const int midi = index < 3 ? chords[bar][index] + 12 : chords[bar][0] + 24;
            const double f = hz(midi);
            Mix(s, start + step * kBeat / 2, 0.45, true, [&](double t) {
                const double body = osc.Sine(f) + 0.3 * octave.Sine(2.0 * f) * std::exp(-t / 0.03);
                return 0.16 * body * Envelope(t, 0.002, 0.09);
            });
        }
        for (int beat = 0; beat < 4; ++beat) {
            const double at = start + beat * kBeat;
            Filter shaker;
            Mix(s, at + kBeat / 2, 0.1, true, [&](double t) {
                return 0.06 * shaker.Step(noise.Next(), 6000.0, 0.8).band * Envelope(t, 0.004, 0.03);
            });
            if (beat == 0 || beat == 2) {
                Oscillator kick;
                Mix(s, at, 0.25, true, [&](double t) {
                    return 0.3 * kick.Sine(Glide(t, 95.0, 45.0, 0.035)) * Envelope(t, 0.002, 0.07);
                });
            }
        }
    }
    Normalise(s, kMusicPeak);
    return s;
}

// ---------------------------------------------------------------- writing

void Put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void Put32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::filesystem::path& path, const Samples& samples) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    Put32(out, 36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (double v : samples) {
        const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
    }
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    const std::map<std::string, std::function<Samples()>> sounds = {
        {"pop", Pop},
        {"click", Click},
        {"tap", Tap},
        {"thud", Thud},
        {"crunch", Crunch},
        {"whoosh", Whoosh},
        {"level_complete", LevelComplete},
        {"hit", Hit},
        {"block_crack", BlockCrack},
        {"music_loop", MusicLoop},
        {"level_up", LevelUp},
        {"gate_open", GateOpen},
        {"music_loop_dusk", MusicLoopDusk},
        {"block_break", BlockBreak},
        {"bite", Bite},
        {"boss_defeat", BossDefeat},
    };
    if (argc < 3) {
        std::fprintf(stderr, "usage: soundgen OUTDIR NAME...\nsounds:");
        for (const auto& [name, make] : sounds) std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot make %s: %s\n", folder.string().c_str(), ec.message().c_str());
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const auto it = sounds.find(argv[i]);
        if (it == sounds.end()) {
            std::fprintf(stderr, "soundgen: there is no sound called '%s'\n", argv[i]);
            return 1;
        }
        const std::filesystem::path path = folder / (it->first + ".wav");
        if (!WriteWav(path, it->second())) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
