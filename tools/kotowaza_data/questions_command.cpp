// kotowaza-data questions: the question file between the plain CSV a teacher edits and the
// scrambled form the program reads.
#include "platform/atomic_write.h"
#include "platform/file_error.h"
#include "platform/regular_file.h"
#include "platform/text_file.h"
#include "school/question_file.h"
#include "tools/kotowaza_data/command_line.h"
#include "tools/kotowaza_data/commands.h"
#include "tools/kotowaza_data/tool_text.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <cstdio>

using platform::FileError;

namespace {

// QT_TRANSLATE_NOOP only marks the text for translators; the pointer still holds the source text,
// so a translation has to be looked up when it is printed.
const char *questionsUsage =
    QT_TRANSLATE_NOOP("kotowaza-data", "usage: kotowaza-data questions encode PLAIN.csv OUT\n"
                                       "       kotowaza-data questions decode FILE\n"
                                       "Each command takes --help.\n");

const char *encodeUsage = QT_TRANSLATE_NOOP(
    "kotowaza-data",
    "usage: kotowaza-data questions encode PLAIN.csv OUT\n"
    "Scrambles a UTF-8 CSV into a question file in code page 932 (the program reads\n"
    "ことわざ２vv.ccc in its folder). One proverb a line: group, sort key of part A, sort key\n"
    "of part B, part A, part B, question text. No quoting; fields hold no commas.\n");

const char *decodeUsage = QT_TRANSLATE_NOOP(
    "kotowaza-data", "usage: kotowaza-data questions decode FILE\n"
                     "Prints the lines of a question file (such as ことわざ２vv.ccc) as UTF-8 CSV.\n");

// The lines of a UTF-8 file, one for each line of the file, so errors can name them.
QStringList readUtf8Lines(const QString &path)
{
    // The file is held whole in memory, so the read is bounded by QuestionFileLimit.
    QByteArray bytes = platform::readRegularFile(path, QuestionFileLimit);
    // Spreadsheets put a byte order mark before UTF-8 text.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    // Splitting before decoding is exact, since the byte 0x0A never occurs inside a multi-byte
    // UTF-8 character. The list has at least one element, even for an empty file, so last() below
    // is valid.
    QList<QByteArray> rawLines = bytes.split('\n');
    // "a\nb\n" splits into "a", "b" and "", and the empty tail is no line. At most one element
    // goes, so blank lines before it stay.
    if (rawLines.last().isEmpty()) rawLines.removeLast();
    QStringList lines;
    for (qsizetype i = 0; i < rawLines.size(); ++i) {
        QByteArray raw = rawLines[i];
        while (raw.endsWith('\r')) raw.chop(1); // CR CR LF is one line end too
        // A fresh decoder for each line keeps an error in one line from being charged to the next.
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString line = decoder(raw);
        if (decoder.hasError())
            throw FileError(path, QStringLiteral("UTF-8 として読めない文字があります。"), int(i) + 1);
        lines.append(line);
    }
    return lines;
}

// Reads what a command needs, then writes: a read that fails is refused input or a file it
// cannot get at, a write that fails is the environment.
template <typename Read, typename Write> int readThenWrite(Read read, Write write)
{
    // The inner catch takes a FileError from write before the outer one can send it to
    // readFailureExit, which would judge it as a failed read.
    try {
        auto content = read();
        try {
            write(content);
        } catch (const FileError &e) {
            std::fprintf(stderr, "kotowaza-data: %s\n", qUtf8Printable(e.message()));
            return ExitUsageOrEnvironment;
        }
    } catch (const FileError &e) {
        std::fprintf(stderr, "kotowaza-data: %s\n", qUtf8Printable(e.message()));
        return readFailureExit(e);
    }
    return ExitDone;
}

int encode(const QString &plainPath, const QString &outPath)
{
    // Encoding belongs to the read step: a FileError from encodeQuestionText counts as a failed
    // read and leaves outPath untouched.
    return readThenWrite(
        [&] { return encodeQuestionText(readUtf8Lines(plainPath), plainPath); },
        [&](const auto &scrambled) { platform::writeCp932FileAtomically(outPath, scrambled); });
}

int decode(const QString &path)
{
    return readThenWrite([&] { return readQuestionRows(path); },
                         [](const auto &rows) {
                             // All rows are joined before the first byte goes out. The join adds
                             // no quotes, as the format has none.
                             QByteArray out;
                             for (const QStringList &fields : rows) out += fields.join(u',').toUtf8() + '\n';
                             QString error;
                             // Buffered output may fail only when the stream is closed, so both
                             // steps are checked. The throw lands in the inner catch of
                             // readThenWrite and gives ExitUsageOrEnvironment.
                             if (!platform::writeToStream(stdout, out, error) ||
                                 !platform::closeStandardOutput(error))
                                 throw FileError(QStringLiteral("-"),
                                                 QStringLiteral("標準出力に書き込めません: %1").arg(error));
                         });
}

} // namespace

int questionsCommand(const QStringList &arguments)
{
    // value(0) gives an empty string when there are no arguments, which matches neither command.
    const QString command = arguments.value(0);
    const bool encoding = command == QStringLiteral("encode");
    const bool known = encoding || command == QStringLiteral("decode");
    QString error;
    // A known command word is dropped before parsing. Without one the whole list is parsed, so
    // "questions --help" still finds its option.
    const std::optional<CommandLine> line = parseOptions(known ? arguments.mid(1) : arguments, {}, error);
    if (!known) return line && line->help ? printHelp(questionsUsage) : printUsage(questionsUsage);
    const char *usage = encoding ? encodeUsage : decodeUsage;
    if (line && line->help) return printHelp(usage);
    // The count also guards the indexing of positional in the last line.
    if (!line || line->positional.size() != (encoding ? 2 : 1)) return printUsage(usage);
    return encoding ? encode(line->positional[0], line->positional[1]) : decode(line->positional[0]);
}
