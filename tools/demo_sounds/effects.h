#pragma once

#include "tools/demo_sounds/synth.h"

#include <QString>
#include <vector>

struct Effect {
    QString fileName;
    std::vector<Tone> tones;
    double peak; // loudest sample, 0..1
};

// Every effect of the demo sound folder. Each family has its own character so a student
// tells them apart without looking: right answers chime high and short, wrong answers buzz
// low and fall, records climb, the top record and the pass play fanfares and a pass without
// a record falls gently.
std::vector<Effect> demoEffects();
