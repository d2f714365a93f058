/*
 * Checks the one-line form of a fatal message and the order in which a stop writes that line,
 * shows the box and ends the program. CapturedStandardError points the standard error descriptor
 * at a file, and BoxOnlyMessages, installed as the message service, reads that file at the moment
 * the box comes up. Ending the program is only noted as an exit code, so the test can go on after
 * a stop. The capture has to outlive each service, which keeps a reference to it.
 */
#include "platform/messages.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Sends standard error to a file for as long as it lives.
class CapturedStandardError {
public:
    explicit CapturedStandardError(const QString &path) : m_path(path)
    {
        // Text buffered before the capture still belongs to the old destination, so it is flushed
        // before the descriptor changes.
        std::fflush(stderr);
        // The duplicate keeps the old destination open; dup2 closes the descriptor it replaces.
        m_saved = ::dup(STDERR_FILENO);
        m_file.setFileName(path);
        if (m_file.open(QIODevice::WriteOnly)) ::dup2(m_file.handle(), STDERR_FILENO);
    }
    ~CapturedStandardError() { restore(); }
    // What was written so far.
    QString text() const
    {
        // Without the flush, text still in the stdio buffer would be missing from the file.
        // Reading through a second QFile leaves the writing position alone.
        std::fflush(stderr);
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    void restore()
    {
        if (m_saved < 0) return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        // Makes a second call return at once, as when the destructor follows an explicit restore.
        m_saved = -1;
    }

private:
    QString m_path;
    QFile m_file;
    int m_saved = -1;
};

// A service that leaves the stop line to the platform's own writer and notes what
// standard error held when the box came up.
class BoxOnlyMessages : public platform::MessageService {
public:
    explicit BoxOnlyMessages(const CapturedStandardError &error) : m_error(error)
    {
        // The ending state is shared by the whole process, so it is cleared here and again in the
        // destructor; the mark of one stop must not reach the next.
        platform::clearProgramEnding();
        platform::installMessageService(this);
    }
    ~BoxOnlyMessages() override
    {
        platform::installMessageService(nullptr);
        platform::clearProgramEnding();
    }
    platform::MessageAnswer show(const platform::MessageRequest &request) override
    {
        shown.append(request);
        // Read while the box is being shown, because after the stop the file would look the same
        // whichever came first.
        errorWhenShown = m_error.text();
        return platform::MessageAnswer::Ok;
    }
    void endProgram(int code) override { exitCode = code; }

    QList<platform::MessageRequest> shown;
    QString errorWhenShown;
    // No test expects -1, so it stands for an endProgram that was not called.
    int exitCode = -1;

private:
    const CapturedStandardError &m_error;
};

} // namespace

TEST(StopLine, TitleFileAndProblemOnOneLine)
{
    struct Case {
        const char *title, *file, *problem, *line;
    };
    // An empty file name drops out together with its separator. Each line break in the problem
    // becomes one space, and \r\n counts as a single break.
    for (const Case c :
         {Case{"成績ファイル", "/data/kotowaza/成績累積データ.dat", "成績ランダムファイル表示357",
               "成績ファイル: /data/kotowaza/成績累積データ.dat: 成績ランダムファイル表示357"},
          Case{"注意", "", "すでに起動されています。", "注意: すでに起動されています。"},
          Case{"音声エラー", "/s/正解1.wav", "音声がでません。\r\nno device\nnow\rthen",
               "音声エラー: /s/正解1.wav: 音声がでません。 no device now then"}})
        EXPECT_EQ(platform::stopLine(QString::fromUtf8(c.title), QString::fromUtf8(c.file),
                                     QString::fromUtf8(c.problem)),
                  QString::fromUtf8(c.line))
            << c.line;
}

// The line is on standard error before the box waits for its click, and the box keeps its
// own text.
TEST(StopLine, GoesToStandardErrorBeforeTheBoxAndTheProgramEnds)
{
    QTemporaryDir dir;
    CapturedStandardError error(dir.filePath(QStringLiteral("stderr.txt")));
    {
        BoxOnlyMessages messages(error);
        platform::stopOnFileError(platform::FileError(QStringLiteral("/data/共通データ.txt"),
                                                      QStringLiteral("項目が足りません。"), 3));
        EXPECT_EQ(messages.errorWhenShown,
                  QStringLiteral("ファイルエラー: /data/共通データ.txt: 3 行目: 項目が足りません。\n"));
        // An ASSERT, since the next checks index the first entry.
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("ファイルエラー"));
        EXPECT_EQ(messages.shown[0].text,
                  QStringLiteral("ファイル: /data/共通データ.txt\n3 行目: 項目が足りません。"));
        EXPECT_EQ(messages.exitCode, 1);
        EXPECT_TRUE(platform::programEnding());
    }
    {
        // The capture is still the same, so this stop adds its line below the first one.
        BoxOnlyMessages messages(error);
        platform::stopProgram({QStringLiteral("同じプログラムが起動しています。"), QStringLiteral("注意")},
                              QString(), 0);
        EXPECT_EQ(messages.exitCode, 0);
    }
    // Flushes the rest into the file and gives standard error back before the check; text() can
    // still read the file by its path.
    error.restore();
    EXPECT_EQ(error.text(),
              QStringLiteral("ファイルエラー: /data/共通データ.txt: 3 行目: 項目が足りません。\n"
                             "注意: 同じプログラムが起動しています。\n"));
}
