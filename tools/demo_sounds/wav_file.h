#pragma once

#include <QString>
#include <vector>

// Writes samples in [-1, 1] as a 16-bit mono PCM WAV file. False when the file cannot be
// written.
bool writeWav(const QString &path, const std::vector<float> &samples, int sampleRate);
