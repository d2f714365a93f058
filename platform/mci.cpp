#include "platform/mci.h"

#include "platform/file_error.h"
#include "platform/regular_file.h"

#include <QFileInfo>
#include <QLibrary>
#include <QStringList>
#include <SDL.h>
#include <memory>
#include <optional>
#include <type_traits>

namespace platform {

SoundBackend::~SoundBackend() = default;

namespace {

// The effect sounds and proverb readings last seconds; minutes of CD sound fit in this.
constexpr qint64 WavFileLimit = 64 * 1024 * 1024;

// SDL is loaded when the first sound plays, not with the program: it brings some thirty
// libraries of its own (sound servers, codecs, window systems) whose loading would add to
// every start.
struct Sdl {
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_RWFromConstMem) RWFromConstMem;
    decltype(&SDL_LoadWAV_RW) LoadWAV_RW;
    decltype(&SDL_FreeWAV) FreeWAV;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&SDL_QueueAudio) QueueAudio;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&SDL_GetQueuedAudioSize) GetQueuedAudioSize;
    decltype(&SDL_GetAudioDeviceStatus) GetAudioDeviceStatus;
    decltype(&SDL_Delay) Delay;
};

// Nothing when the library or one of its functions cannot be found.
const Sdl *sdlLibrary()
{
    static const std::optional<Sdl> loaded = []() -> std::optional<Sdl> {
#ifdef Q_OS_WIN
        static QLibrary library(QStringLiteral("SDL2"));
#else
        static QLibrary library(QStringLiteral("SDL2-2.0"), 0);
#endif
        if (!library.load()) return std::nullopt;
        Sdl f{};
        bool found = true;
        const auto resolve = [&](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
            found = found && function;
        };
        resolve(f.SetHint, "SDL_SetHint");
        resolve(f.InitSubSystem, "SDL_InitSubSystem");
        resolve(f.RWFromConstMem, "SDL_RWFromConstMem");
        resolve(f.LoadWAV_RW, "SDL_LoadWAV_RW");
        resolve(f.FreeWAV, "SDL_FreeWAV");
        resolve(f.OpenAudioDevice, "SDL_OpenAudioDevice");
        resolve(f.CloseAudioDevice, "SDL_CloseAudioDevice");
        resolve(f.QueueAudio, "SDL_QueueAudio");
        resolve(f.PauseAudioDevice, "SDL_PauseAudioDevice");
        resolve(f.GetQueuedAudioSize, "SDL_GetQueuedAudioSize");
        resolve(f.GetAudioDeviceStatus, "SDL_GetAudioDeviceStatus");
        resolve(f.Delay, "SDL_Delay");
        if (!found) return std::nullopt;
        return f;
    }();
    return loaded ? &*loaded : nullptr;
}

struct WavFreer {
    void operator()(Uint8 *samples) const { sdlLibrary()->FreeWAV(samples); }
};

class OpenedDevice {
public:
    explicit OpenedDevice(SDL_AudioDeviceID id) : m_id(id) {}
    ~OpenedDevice() { sdlLibrary()->CloseAudioDevice(m_id); }
    OpenedDevice(const OpenedDevice &) = delete;
    OpenedDevice &operator=(const OpenedDevice &) = delete;

private:
    SDL_AudioDeviceID m_id;
};

bool audioReady(const Sdl &sdl)
{
    static bool ready = false;
    if (!ready) {
        // Ctrl+C and termination belong to the program, not to SDL's quit event.
        sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ready = sdl.InitSubSystem(SDL_INIT_AUDIO) == 0;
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
        if (!QFileInfo::exists(wavPath)) return MciFileNotFound;
        QByteArray bytes;
        try {
            bytes = readRegularFile(wavPath, WavFileLimit);
        } catch (const FileError &) {
            return MciInvalidFile; // unreadable, or a FIFO or device in the sound's place
        }

        const Sdl *const sdl = sdlLibrary();
        if (!sdl) return MciNoAudioDevice;
        SDL_AudioSpec spec{};
        Uint8 *samples = nullptr;
        Uint32 length = 0;
        if (!sdl->LoadWAV_RW(sdl->RWFromConstMem(bytes.constData(), int(bytes.size())), 1, &spec, &samples,
                             &length))
            return MciInvalidFile;
        const std::unique_ptr<Uint8, WavFreer> wav(samples);

        if (!audioReady(*sdl)) return MciNoAudioDevice;
        spec.samples = deviceBufferFrames(spec.freq);
        spec.callback = nullptr; // fed from the queue
        SDL_AudioSpec obtained{};
        const SDL_AudioDeviceID id = sdl->OpenAudioDevice(nullptr, 0, &spec, &obtained, 0);
        if (id == 0) return MciNoAudioDevice;
        const OpenedDevice device(id);
        if (sdl->QueueAudio(id, samples, length) != 0) return MciNoAudioDevice;

        sdl->PauseAudioDevice(id, 0);
        while (sdl->GetQueuedAudioSize(id) > 0 && sdl->GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING)
            sdl->Delay(10);
        // The last part has left the queue but is still in the device's buffers.
        sdl->Delay(2 * Uint32(obtained.samples) * 1000 / Uint32(obtained.freq));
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
