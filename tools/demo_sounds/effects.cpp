/*
 * Describes each effect as a list of tones; the samples themselves are computed later by render.
 * Small builders turn note numbers into tones of one character, and demoEffects joins their lists
 * with a file name and a peak. Volumes matter only relative to each other within one effect, since
 * render scales the finished mix to the peak. Start times are seconds from the start of the
 * effect, and tones that overlap are added together.
 */
#include "tools/demo_sounds/effects.h"

namespace {

// MIDI note numbers of the notes used below.
enum Note {
    G3 = 55,
    C4 = 60,
    F4 = 65,
    G4 = 67,
    A4 = 69,
    C5 = 72,
    D5 = 74,
    E5 = 76,
    F5 = 77,
    Fs5 = 78,
    G5 = 79,
    A5 = 81,
    C6 = 84,
    D6 = 86,
    E6 = 88,
    F6 = 89,
    Fs6 = 90,
    G6 = 91,
    A6 = 93,
    C7 = 96,
};

// A decay of 7 leaves about 12 percent of the level after 0.3 seconds.
Tone chime(double start, double length, int note)
{
    return {start, length, noteHz(note), Wave::Bell, 1.0, 7.0};
}

// The step is shorter than a chime, so the notes ring into each other: with a step of 0.09 the
// second note starts at 0.09 while the first lasts until 0.3.
std::vector<Tone> rightAnswer(std::initializer_list<int> notes, double step)
{
    std::vector<Tone> tones;
    double start = 0;
    for (int note : notes) {
        tones.push_back(chime(start, 0.3, note));
        start += step;
    }
    return tones;
}

// The last value is the frequency the tone glides to; from 220 to 110 it falls by an octave.
Tone buzz(double start, double length, double from, double to)
{
    return {start, length, from, Wave::Square, 1.0, 2.0, to};
}

// Climbs the notes quickly and holds the last one.
std::vector<Tone> arpeggio(std::initializer_list<int> notes, Wave wave)
{
    std::vector<Tone> tones;
    double start = 0;
    for (int note : notes) {
        tones.push_back({start, 0.25, noteHz(note), wave, 0.8, 4.0});
        start += 0.09;
    }
    // Needs at least one note. With five notes the last one starts at 0.36 and now lasts until
    // 0.96.
    tones.back().length = 0.6;
    tones.back().decay = 3.0;
    return tones;
}

// Three short calls on one note, then the long answer a fourth up with its chord.
std::vector<Tone> fanfare(int call, int answer)
{
    std::vector<Tone> tones;
    for (double start : {0.0, 0.15, 0.3}) {
        tones.push_back({start, 0.12, noteHz(call), Wave::Square, 0.7, 1.0});
        // Doubles the call an octave higher, 12 semitones up.
        tones.push_back({start, 0.12, noteHz(call + 12), Wave::Sine, 0.5, 1.0});
    }
    // Semitones above the answer that form a major chord: for C5, 72, these are 72, 76, 79 and 84,
    // with the bell below on 96. The last call ends at 0.42, just before the chord enters at 0.45.
    for (int interval : {0, 4, 7, 12})
        tones.push_back({0.45, 1.05, noteHz(answer + interval), Wave::Square, 0.5, 1.5});
    tones.push_back({0.45, 1.05, noteHz(answer + 24), Wave::Bell, 0.4, 2.0});
    return tones;
}

std::vector<Tone> passMelody()
{
    struct Step {
        double start, length;
        int note;
    };
    const Step melody[] = {{0.0, 0.2, C5}, {0.2, 0.2, E5}, {0.4, 0.2, G5}, {0.6, 0.4, C6}, {1.0, 0.2, A5},
                           {1.2, 0.2, C6}, {1.4, 0.2, G5}, {1.6, 0.2, E5}, {1.8, 0.2, F5}, {2.0, 0.5, C6}};
    // Melody and bass share one time line and must be changed together; both end at 2.5 seconds.
    const Step bass[] = {{0.0, 1.0, C4}, {1.0, 0.4, F4}, {1.4, 0.4, C4}, {1.8, 0.2, G3}, {2.0, 0.5, C4}};
    std::vector<Tone> tones;
    for (const Step &s : melody) tones.push_back({s.start, s.length, noteHz(s.note), Wave::Bell, 1.0, 2.0});
    for (const Step &s : bass) tones.push_back({s.start, s.length, noteHz(s.note), Wave::Square, 0.3, 1.0});
    // Fills the closing C major chord between the bass C4 and the melody's C6.
    for (int note : {E5, G5}) tones.push_back({2.0, 0.5, noteHz(note), Wave::Sine, 0.5, 2.0});
    return tones;
}

// The second note enters 0.05 seconds before the first one ends, so there is no gap between them.
std::vector<Tone> gentleFall()
{
    return {{0.0, 0.45, noteHz(E5), Wave::Sine, 1.0, 1.5}, {0.4, 0.6, noteHz(C5), Wave::Sine, 1.0, 2.5}};
}

} // namespace

std::vector<Effect> demoEffects()
{
    return {
        {QStringLiteral("正解1.wav"), rightAnswer({E6, A6}, 0.09), 0.7},
        {QStringLiteral("正解2.wav"), rightAnswer({C6, G6, C7}, 0.07), 0.7},
        {QStringLiteral("正解3.wav"), rightAnswer({G5, D6, G6}, 0.08), 0.7},
        {QStringLiteral("間違い1.wav"), {buzz(0.0, 0.4, 220, 110)}, 0.6},
        {QStringLiteral("間違い2.wav"), {buzz(0.0, 0.17, 196, 175), buzz(0.2, 0.22, 147, 110)}, 0.6},
        {QStringLiteral("自己最高1.wav"), arpeggio({C5, E5, G5, C6, E6}, Wave::Bell), 0.7},
        {QStringLiteral("自己最高2.wav"), arpeggio({D5, Fs5, A5, D6, Fs6}, Wave::Bell), 0.7},
        {QStringLiteral("自己最高3.wav"), arpeggio({F5, A5, C6, F6, A6}, Wave::Sine), 0.7},
        {QStringLiteral("最高1.wav"), fanfare(G4, C5), 0.75},
        {QStringLiteral("最高2.wav"), fanfare(C5, F5), 0.75},
        {QStringLiteral("合格.wav"), passMelody(), 0.75},
        {QStringLiteral("不合格1.wav"), gentleFall(), 0.45},
    };
}
