#pragma once

#include <QString>

namespace platform {

// Result codes of the multimedia command strings, numbered like those of the interface
// this layer stands in for.
constexpr int MciSuccess = 0;
constexpr int MciUnrecognizedCommand = 261;
constexpr int MciNoAudioDevice = 262;
constexpr int MciFileNotFound = 275;
constexpr int MciInvalidFile = 296;

// Plays sound files. The program plays through SDL; tests install a backend that answers
// at once and records what was asked for.
class SoundBackend {
public:
    virtual ~SoundBackend();
    // Plays the WAV file to its end and returns a result code.
    virtual int play(const QString &wavPath) = 0;
};

// nullptr restores the SDL backend.
void setSoundBackendForTesting(SoundBackend *backend);

// Runs a command string. The one command understood is "play <path> wait" (words in any
// case); a path with blanks must be in double quotes. Playing blocks until the sound has
// ended. The return string, when asked for, receives the command's answer (empty for play).
int mciSendString(const QString &command, QString *returnString);

// A short text for a result code, to show to the user.
QString mciGetErrorString(int code);

} // namespace platform
