/*
 * Sends play commands through mciSendString and checks the code returned, the path that reaches
 * the sound backend and the text that belongs to each code. The parsing test lets a
 * RecordingSoundBackend answer, so no sound file is needed there; the two tests after it work
 * without one and use real files in a temporary directory. toneWav builds the sound bytes for
 * those files and writeFile puts them on disk. The playing test needs the audio driver in the
 * environment before it sends its command.
 */
#include "platform/mci.h"
#include "tests/support/recording_sound_backend.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

using namespace platform;

namespace {

// A 16-bit mono PCM WAV file holding a quiet 440 Hz tone.
QByteArray toneWav(int sampleRate, int frames)
{
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // Each mono frame takes two bytes. 2400 frames give 4800 data bytes and a RIFF size of 4836,
    // as 36 header bytes follow the size field.
    const quint32 dataBytes = quint32(frames) * 2;
    // The tags go out raw, because streaming a char pointer would put a length in front of the
    // text.
    out.writeRawData("RIFF", 4);
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    // QDataStream writes as many bytes as the type has, so the casts fix the width of each header
    // field.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(sampleRate) << quint32(sampleRate * 2)
        << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (int i = 0; i < frames; ++i)
        out << qint16(4000 * std::sin(2 * std::numbers::pi * 440 * i / sampleRate));
    return wav;
}

// A failed ASSERT_TRUE leaves only this function; the calling test is marked as failed but goes
// on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(MciCommand, PlaysThePathOfAPlayWaitCommand)
{
    struct Case {
        QString command, path; // no path: the command is not understood
    };
    // Keywords match in either letter case, and blanks or tabs around the parts are skipped. A
    // path with a space in it needs quotes, and nothing may follow the closing quote or the word
    // wait directly.
    const Case cases[] = {
        {"play /snd/a.wav wait", "/snd/a.wav"},
        {"PLAY /snd/a.wav Wait", "/snd/a.wav"},
        {"  play \t\"/音 フォルダ/正解 1.wav\"   wait ", "/音 フォルダ/正解 1.wav"},
        {"play \"/snd/a.wav\" wait", "/snd/a.wav"},
        {"play /音 フォルダ/a.wav wait", {}},
        {"play \"/snd/a.wav wait", {}},
        {"play \"/snd/\"a.wav wait", {}},
        {"play \"\" wait", {}},
        {"play /snd/a.wav", {}},
        {"play /snd/a.wav wait now", {}},
        {"stop /snd/a.wav wait", {}},
        {"", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command.toStdString());
        RecordingSoundBackend backend;
        // The parser's own refusal is MciUnrecognizedCommand, so this other code shows that the
        // result came from the backend.
        backend.answer(MciInvalidFile);
        // Starts out filled, so that an empty string afterwards proves it was cleared, also for a
        // command that is refused.
        QString answer = QStringLiteral("old");
        const int code = mciSendString(c.command, &answer);
        EXPECT_TRUE(answer.isEmpty());
        if (c.path.isEmpty()) {
            EXPECT_EQ(code, MciUnrecognizedCommand);
            EXPECT_TRUE(backend.played.isEmpty());
        } else {
            EXPECT_EQ(code, MciInvalidFile); // the backend's answer
            EXPECT_EQ(backend.played, QStringList{c.path});
        }
    }
}

TEST(MciCommand, TellsMissingFilesFromFilesThatAreNoSound)
{
    QTemporaryDir dir;
    struct Case {
        const char *what;
        // Called only when its case runs; it creates what the case needs and returns the path to
        // play.
        std::function<QString()> make;
        int code;
    };
    const Case cases[] = {
        {"missing", [&] { return dir.filePath("無い.wav"); }, MciFileNotFound},
        {"in a missing folder", [&] { return dir.filePath("無い/a.wav"); }, MciFileNotFound},
        {"text",
         [&] {
             writeFile(dir.filePath("text.wav"), "これは音ではない");
             return dir.filePath("text.wav");
         },
         MciInvalidFile},
        {"cut short",
         [&] {
             // The fmt chunk reaches from byte 12 to byte 36, so 30 bytes end inside the header.
             writeFile(dir.filePath("short.wav"), toneWav(8000, 100).left(30));
             return dir.filePath("short.wav");
         },
         MciInvalidFile},
        {"a folder",
         [&] {
             // The path exists, although as a folder, so the answer is MciInvalidFile and not
             // MciFileNotFound.
             QDir(dir.path()).mkdir("folder.wav");
             return dir.filePath("folder.wav");
         },
         MciInvalidFile},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mciSendString(QStringLiteral("play \"%1\" wait").arg(c.make()), nullptr), c.code);
    }
}

TEST(MciCommand, PlaysAWavFileToItsEnd)
{
    // Tests never sound on a developer's speakers; the dummy driver plays in real time.
    if (!qEnvironmentVariableIsSet("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    QTemporaryDir dir;
    const QString path = dir.filePath("短い 音.wav");
    const int rate = 8000, frames = 2400; // 300 ms
    writeFile(path, toneWav(rate, frames));

    // Only a lower bound is checked, 2400 * 1000 / 8000 = 300 ms, so a slow machine does not fail
    // the test.
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(mciSendString(QStringLiteral("play \"%1\" wait").arg(path), nullptr), MciSuccess);
    // "wait" returns only after the last sample has been played.
    EXPECT_GE(timer.elapsed(), frames * 1000 / rate);
}

TEST(MciCommand, HasADistinctTextForEachError)
{
    // A set drops duplicates: a size of 5 means that no two codes share a text.
    QSet<QString> texts;
    for (int code : {MciSuccess, MciUnrecognizedCommand, MciNoAudioDevice, MciFileNotFound, MciInvalidFile}) {
        const QString text = mciGetErrorString(code);
        EXPECT_FALSE(text.isEmpty()) << code;
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), 5);
    // An unknown code still gets a text, and the text carries its number.
    EXPECT_TRUE(mciGetErrorString(12345).contains(QStringLiteral("12345")));
}
