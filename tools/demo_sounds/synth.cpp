/*
 * Builds sound by adding sine waves. For each tone, render multiplies a waveform by an envelope
 * sample by sample and adds the product to a common buffer. The sum may exceed 1 while mixing; one
 * scale factor found at the end brings the loudest sample to the peak.
 */
#include "tools/demo_sounds/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
constexpr double AttackSeconds = 0.005;
constexpr double ReleaseSeconds = 0.03;

double waveValue(Wave wave, double phase, double frequency, double t, int sampleRate)
{
    switch (wave) {
    case Wave::Sine:
        return std::sin(phase);
    case Wave::Bell:
        // The upper partials start at 0.4 and 0.2 and fade on top of the tone's own decay; after
        // 0.1 seconds the first of them is down to about 0.12.
        return std::sin(phase) + 0.4 * std::exp(-12 * t) * std::sin(2 * phase) +
               0.2 * std::exp(-20 * t) * std::sin(4 * phase);
    case Wave::Square: {
        // Only harmonics the sample rate can carry, so the tone does not alias.
        double sum = 0;
        // At 22050 samples per second the limit is 11025 Hz: a tone of 1760 Hz gets harmonics 1, 3
        // and 5, as the seventh would lie at 12320 Hz.
        for (int k = 1; k <= 15 && k * frequency < sampleRate / 2.0; k += 2) sum += std::sin(k * phase) / k;
        return sum;
    }
    }
    return 0;
}

double envelope(const Tone &tone, double t)
{
    const double attack = std::min(1.0, t / AttackSeconds);
    // Falls in a straight line over the last 0.03 seconds and reaches 0 at the tone's end.
    const double release = std::min(1.0, (tone.length - t) / ReleaseSeconds);
    return tone.volume * attack * release * std::exp(-tone.decay * t);
}

} // namespace

double noteHz(int midiNote)
{
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

std::vector<float> render(const std::vector<Tone> &tones, int sampleRate, double peak)
{
    double end = 0;
    for (const Tone &tone : tones) end = std::max(end, tone.start + tone.length);
    std::vector<double> mix(std::size_t(std::ceil(end * sampleRate)), 0.0);

    for (const Tone &tone : tones) {
        const std::size_t first = std::size_t(tone.start * sampleRate);
        const std::size_t count = std::size_t(tone.length * sampleRate);
        const double target = tone.endFrequency > 0 ? tone.endFrequency : tone.frequency;
        double phase = 0;
        // The second condition keeps rounding of start and length from writing past the buffer.
        for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
            const double t = double(i) / sampleRate;
            // An exponential glide sounds like an even fall in pitch.
            const double frequency = tone.frequency * std::pow(target / tone.frequency, t / tone.length);
            mix[first + i] += envelope(tone, t) * waveValue(tone.wave, phase, frequency, t, sampleRate);
            // The phase is summed up because the frequency changes during a glide. Wrapping it at
            // a full turn causes no jump, since the partials are whole multiples of it.
            phase = std::fmod(phase + TwoPi * frequency / sampleRate, TwoPi);
        }
    }

    double loudest = 0;
    for (double s : mix) loudest = std::max(loudest, std::abs(s));
    // A silent mix has no loudest sample to divide by and stays silent.
    const double scale = loudest > 0 ? peak / loudest : 0;
    std::vector<float> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(), [scale](double s) { return float(s * scale); });
    return samples;
}
