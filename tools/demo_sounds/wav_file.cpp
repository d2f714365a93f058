/*
 * Writes the header and the samples through QSaveFile, which replaces the target on commit, so a
 * failed write leaves an existing file as it was.
 */
#include "tools/demo_sounds/wav_file.h"

#include <QDataStream>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

bool writeWav(const QString &path, const std::vector<float> &samples, int sampleRate)
{
    const quint16 channels = 1, bitsPerSample = 16, blockAlign = channels * bitsPerSample / 8;
    // The header states the sizes ahead of the data: 1000 samples give 2000 data bytes and a RIFF
    // size of 2036.
    const quint32 dataBytes = quint32(samples.size()) * blockAlign;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);

    out.writeRawData("RIFF", 4);
    out << quint32(4 + 8 + 16 + 8 + dataBytes); // "WAVE", the fmt chunk and the data chunk
    out.writeRawData("WAVE", 4);

    out.writeRawData("fmt ", 4);
    out << quint32(16) << quint16(1) /* PCM */ << channels << quint32(sampleRate)
        << quint32(sampleRate) * blockAlign << blockAlign << bitsPerSample;

    out.writeRawData("data", 4);
    out << dataBytes;
    // Clamping first keeps the result within -32767..32767.
    for (float s : samples) out << qint16(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));

    return out.status() == QDataStream::Ok && file.commit();
}
