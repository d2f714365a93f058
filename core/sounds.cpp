#include "core/sounds.h"

#include "platform/items.h"
#include "platform/mci.h"
#include "platform/messages.h"
#include "platform/random.h"

#include <algorithm>

namespace {

constexpr qsizetype MciReturnLength = 255;

// The command string splits its words at blanks, so a path holding one goes in quotes.
QString commandPath(const QString &path)
{
    const bool hasBlank = std::any_of(path.begin(), path.end(), [](QChar c) { return c.isSpace(); });
    return hasBlank ? u'"' + path + u'"' : path;
}

// Plays the file to its end and keeps the command, its answer and its result in the
// shared state.
int playFile(const QString &wavPath)
{
    SharedState &h = sharedState();
    h.MciCommand = QStringLiteral("play ") + commandPath(wavPath) + QStringLiteral(" wait");
    QString answer;
    const int code = platform::mciSendString(h.MciCommand, &answer);
    h.MciReturn = answer.leftJustified(MciReturnLength, u' ', true);
    h.MciResult = QString::number(code);
    return code;
}

bool isAnswerSound(int slot)
{
    return slot == RightAnswerSound || slot == WrongAnswerSound;
}

} // namespace

bool playSlotSound(int slot)
{
    SharedState &h = sharedState();
    const SoundSlot &sounds = h.SoundTable[slot];
    // A slot holds at most 20 files.
    const int count = std::clamp(int(platform::itemNumber(sounds.count)), 0, 20);
    const QString file = h.SoundFolder + sounds.files[platform::randomDraw(count)] + QStringLiteral(".wav");
    const int code = playFile(file);
    if (!isAnswerSound(slot)) return true;

    if (code == platform::MciSuccess) {
        h.SoundErrorCount = 0;
        return true;
    }
    // A short glitch now and then is tolerated; only a sound that stays silent stops the drill.
    if (h.SoundErrorCount < 3) {
        ++h.SoundErrorCount;
        return true;
    }
    platform::stopProgram(
        {QStringLiteral("音声がでません。先生を呼びなさい。\r\n") + platform::mciGetErrorString(code),
         QStringLiteral("音声エラー"), platform::MessageButtons::Ok},
        file);
    return false;
}

void playProverbSound(const QString &pathWithoutExtension)
{
    playFile(pathWithoutExtension + QStringLiteral(".wav"));
}

void playTopRecordSound()
{
    playFile(sharedState().SoundFolder + QStringLiteral("最高1.wav"));
}

void playPassSound()
{
    playFile(sharedState().SoundFolder + QStringLiteral("合格.wav"));
}
