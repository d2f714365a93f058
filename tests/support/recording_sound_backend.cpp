/*
 * Takes the place of the platform's sound backend; play() notes the path before choosing a code,
 * so failed plays are recorded too.
 */
#include "tests/support/recording_sound_backend.h"

RecordingSoundBackend::RecordingSoundBackend()
{
    platform::setSoundBackendForTesting(this);
}

RecordingSoundBackend::~RecordingSoundBackend()
{
    platform::setSoundBackendForTesting(nullptr);
}

int RecordingSoundBackend::play(const QString &wavPath)
{
    played.append(wavPath);
    if (m_codes.empty()) return platform::MciSuccess;
    const int code = m_codes.front();
    m_codes.pop_front();
    return code;
}
