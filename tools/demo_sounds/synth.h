#pragma once

#include <vector>

enum class Wave {
    Sine,
    Bell,   // sine with quickly fading upper partials: a chime
    Square, // odd harmonics below the Nyquist frequency: buzzy or brassy
};

// One tone of an effect. Times are seconds from the start of the effect.
struct Tone {
    double start;
    double length;
    double frequency;
    Wave wave = Wave::Sine;
    double volume = 1.0;
    double decay = 0.0;        // exponential fade per second; 0 holds the level
    double endFrequency = 0.0; // glides to this frequency over the tone; 0 keeps it
};

// Equal-tempered frequency of a MIDI note number (69 is A4, 440 Hz).
double noteHz(int midiNote);

// Mixes the tones, with short fades at both ends of each so nothing clicks, and scales the
// loudest sample to peak.
std::vector<float> render(const std::vector<Tone> &tones, int sampleRate, double peak);
