#include "platform/mci.h"

#include <QFile>
#include <QStringList>
#include <SDL.h>
#include <memory>
#include <optional>

namespace platform {

SoundBackend::~SoundBackend() = default;

namespace {

struct WavFreer {
    void operator()(Uint8 *samples) const { SDL_FreeWAV(samples); }
};

class OpenedDevice {
public:
    explicit OpenedDevice(SDL_AudioDeviceID id) : m_id(id) {}
    ~OpenedDevice() { SDL_CloseAudioDevice(m_id); }
    OpenedDevice(const OpenedDevice &) = delete;
    OpenedDevice &operator=(const OpenedDevice &) = delete;

private:
    SDL_AudioDeviceID m_id;
};

bool audioReady()
{
    static bool ready = false;
    if (!ready) {
        // Ctrl+C and termination belong to the program, not to SDL's quit event.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ready = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    return ready;
}

// About 50 ms, a power of two: short enough that the end of a sound is found promptly.
Uint16 deviceBufferFrames(int frequency)
{
    Uint16 frames = 256;
    while (frames < 8192 && frames * 2 <= frequency / 20) frames *= 2;
    return frames;
}

class SdlSoundBackend : public SoundBackend {
public:
    int play(const QString &wavPath) override
    {
        QFile file(wavPath);
        if (!file.exists()) return MciFileNotFound;
        if (!file.open(QIODevice::ReadOnly)) return MciInvalidFile;
        const QByteArray bytes = file.readAll();
        file.close();

        SDL_AudioSpec spec{};
        Uint8 *samples = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.constData(), int(bytes.size())), 1, &spec, &samples,
                            &length))
            return MciInvalidFile;
        const std::unique_ptr<Uint8, WavFreer> wav(samples);

        if (!audioReady()) return MciNoAudioDevice;
        spec.samples = deviceBufferFrames(spec.freq);
        spec.callback = nullptr; // fed from the queue
        SDL_AudioSpec obtained{};
        const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &spec, &obtained, 0);
        if (id == 0) return MciNoAudioDevice;
        const OpenedDevice device(id);
        if (SDL_QueueAudio(id, samples, length) != 0) return MciNoAudioDevice;

        SDL_PauseAudioDevice(id, 0);
        while (SDL_GetQueuedAudioSize(id) > 0 && SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING)
            SDL_Delay(10);
        // The last part has left the queue but is still in the device's buffers.
        SDL_Delay(2 * Uint32(obtained.samples) * 1000 / Uint32(obtained.freq));
        return MciSuccess;
    }
};

SdlSoundBackend sdlBackend;
SoundBackend *backend = &sdlBackend;

// Words separated by blanks; a word in double quotes may hold blanks. Nothing for an
// unclosed quote or a closing quote glued to the next word.
std::optional<QStringList> splitWords(QStringView text)
{
    QStringList words;
    qsizetype pos = 0;
    for (;;) {
        while (pos < text.size() && text[pos].isSpace()) ++pos;
        if (pos == text.size()) return words;
        if (text[pos] == u'"') {
            const qsizetype close = text.indexOf(u'"', pos + 1);
            if (close < 0) return std::nullopt;
            words.append(text.sliced(pos + 1, close - pos - 1).toString());
            pos = close + 1;
            if (pos < text.size() && !text[pos].isSpace()) return std::nullopt;
        } else {
            const qsizetype start = pos;
            while (pos < text.size() && !text[pos].isSpace()) ++pos;
            words.append(text.sliced(start, pos - start).toString());
        }
    }
}

} // namespace

void setSoundBackendForTesting(SoundBackend *replacement)
{
    backend = replacement ? replacement : &sdlBackend;
}

int mciSendString(const QString &command, QString *returnString)
{
    if (returnString) returnString->clear();
    const std::optional<QStringList> words = splitWords(command);
    if (!words || words->size() != 3 || words->at(1).isEmpty() ||
        words->at(0).compare(u"play", Qt::CaseInsensitive) != 0 ||
        words->at(2).compare(u"wait", Qt::CaseInsensitive) != 0)
        return MciUnrecognizedCommand;
    return backend->play(words->at(1));
}

QString mciGetErrorString(int code)
{
    switch (code) {
    case MciSuccess:
        return QStringLiteral("正常に終了しました。");
    case MciUnrecognizedCommand:
        return QStringLiteral("命令の文字列を解釈できません。");
    case MciNoAudioDevice:
        return QStringLiteral("音声を出す装置が使えません。スピーカーの接続と設定を確かめてください。");
    case MciFileNotFound:
        return QStringLiteral("音声ファイルが見つかりません。");
    case MciInvalidFile:
        return QStringLiteral("音声ファイルを読めません。WAV 形式でないか、壊れています。");
    default:
        return QStringLiteral("不明なエラーです（番号 %1）。").arg(code);
    }
}

} // namespace platform
