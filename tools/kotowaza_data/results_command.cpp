// kotowaza-data results: the results file as CSV, and a check for the records the program
// would refuse to load.
#include "platform/atomic_write.h"
#include "platform/file_error.h"
#include "platform/regular_file.h"
#include "platform/text_file.h"
#include "records/result_record.h"
#include "tools/kotowaza_data/command_line.h"
#include "tools/kotowaza_data/commands.h"
#include "tools/kotowaza_data/tool_output.h"
#include "tools/kotowaza_data/tool_text.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

const char *usage = QT_TRANSLATE_NOOP("kotowaza-data", "usage: kotowaza-data results export FILE\n"
                                                       "       kotowaza-data results check FILE\n");

const char *exportHelp = QT_TRANSLATE_NOOP(
    "kotowaza-data",
    "usage: kotowaza-data results export FILE\n"
    "Prints every whole record of the results file FILE (成績累積データ.dat) in file order as\n"
    "UTF-8 CSV: record,date,time,student,level,result,site. Dates are yyyy/MM/dd, times H:mm:ss\n"
    "rounded to the nearest second, site codes without their trailing spaces. A date or time\n"
    "that is no valid value is left empty.\n");

const char *checkHelp = QT_TRANSLATE_NOOP(
    "kotowaza-data",
    "usage: kotowaza-data results check FILE\n"
    "Counts the records of the results file FILE, reports a trailing partial record and lists\n"
    "every record the program would refuse to load (student number outside 0..5000, level\n"
    "outside 0..35). Exits with 1 when there is such a record.\n");

// Flushes after each text, so a message is out before the command goes on.
void print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// As the program reads it: a link, a FIFO or a device is refused with what it is, never
// followed or waited on.
std::optional<QByteArray> readWhole(const QString &path)
{
    QString problem;
    // An empty optional means the reason has already been printed; callers only have to return
    // their exit code.
    std::optional<QByteArray> bytes = platform::readWholeRegularFile(path, problem);
    if (!bytes) print(stderr, toolText("kotowaza-data: %1: %2\n").arg(path, problem));
    return bytes;
}

// The site code as text; bytes that are not printable CP932 show as \xNN.
QString siteText(const ResultRecord::Text5 &field)
{
    // The field has a fixed width and no terminator, so the length comes from the array and not
    // from a search for a zero byte.
    QByteArray bytes(field.data(), qsizetype(field.size()));
    while (bytes.endsWith(' ')) bytes.chop(1);
    // Takes uchar because a plain char may be signed, and bytes from 0x80 up would then compare as
    // negative. Those bytes pass here, as they can be parts of CP932 characters.
    const auto printable = [](uchar byte) { return byte >= 0x20 && byte != 0x7f; };
    // One control byte is enough to send the whole field to the byte-by-byte form below.
    if (std::all_of(bytes.begin(), bytes.end(), [&](char byte) { return printable(uchar(byte)); })) {
        // decodeCp932 throws on bytes it cannot decode. The empty catch drops the message, hence
        // the empty path, and lets the field fall through to the escapes.
        try {
            return platform::decodeCp932(bytes, QString());
        } catch (const platform::FileError &) {
        }
    }
    QString text;
    // Printable ASCII stays as it is and other bytes become two hex digits: 41 01 42 gives A\x01B.
    for (char byte : bytes)
        text += uchar(byte) < 0x80 && printable(uchar(byte))
                    ? QString(QChar::fromLatin1(byte))
                    : QStringLiteral("\\x%1").arg(uchar(byte), 2, 16, QLatin1Char('0'));
    return text;
}

// Quotes a value that holds a comma or a quote: a,"b becomes "a,""b". Line breaks need no test,
// because siteText writes control bytes as escapes.
QString csvField(const QString &text)
{
    if (!text.contains(u',') && !text.contains(u'"')) return text;
    // replace changes its string in place, so it works on a copy of the const argument.
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

int exportResults(const QString &path)
{
    const std::optional<QByteArray> bytes = readWhole(path);
    if (!bytes) return ExitUsageOrEnvironment;
    QString out = QStringLiteral("record,date,time,student,level,result,site\n");
    // Integer division leaves out a trailing partial record, so decode is given the start of a
    // whole record each time.
    const qint64 count = bytes->size() / ResultRecord::Size;
    for (qint64 i = 0; i < count; ++i) {
        const ResultRecord r = ResultRecord::decode(bytes->constData() + i * ResultRecord::Size);
        // The site goes in last: text such as %1 in a site code cannot then be taken for a
        // placeholder by a later arg.
        out += QStringLiteral("%1,%2,%3,%4,%5,%6,%7\n")
                   .arg(i + 1)
                   .arg(oleDateText(r.date), oleTimeText(r.time))
                   .arg(r.Bangou)
                   .arg(r.level)
                   .arg(r.resultTime)
                   .arg(csvField(siteText(r.schoolCode)));
    }
    QString error;
    // Closing the stream brings out errors that buffering hid, so the command succeeds only when
    // both the write and the close do.
    if (!platform::writeToStream(stdout, out.toUtf8(), error) || !platform::closeStandardOutput(error)) {
        print(stderr,
              toolText("kotowaza-data: cannot write the CSV to standard output: %1").arg(error) + u'\n');
        return ExitUsageOrEnvironment;
    }
    return ExitDone;
}

int checkResults(const QString &path)
{
    const std::optional<QByteArray> bytes = readWhole(path);
    if (!bytes) return ExitUsageOrEnvironment;
    const qint64 count = bytes->size() / ResultRecord::Size;
    QString out = toolText("%1: %2 records\n").arg(path).arg(count);
    // A file of two records and 3 more bytes gives a count of 2 and a rest of 3. The rest is only
    // reported and does not change the exit code.
    if (const qint64 rest = bytes->size() % ResultRecord::Size)
        out += toolText("%1: a trailing partial record of %2 bytes (ignored by the program)\n")
                   .arg(path)
                   .arg(rest);
    // Counts records, not faults: a record with a bad student and a bad level prints two lines but
    // adds one.
    int refused = 0;
    for (qint64 i = 0; i < count; ++i) {
        const ResultRecord r = ResultRecord::decode(bytes->constData() + i * ResultRecord::Size);
        // The two tests are kept apart so that each fault gets its own line with its own value and
        // range.
        const bool badStudent = r.Bangou < 0 || r.Bangou > MaxBangou;
        const bool badLevel = r.level < 0 || r.level > MaxLevel;
        if (badStudent)
            out += toolText("record %1: student %2 outside 0..%3\n").arg(i + 1).arg(r.Bangou).arg(MaxBangou);
        if (badLevel)
            out += toolText("record %1: level %2 outside 0..%3\n").arg(i + 1).arg(r.level).arg(MaxLevel);
        refused += badStudent || badLevel;
    }
    if (refused > 0)
        out += toolText("%1: %2 records the program would refuse to load\n").arg(path).arg(refused);
    // Output that cannot be written outranks the findings: the exit code is then
    // ExitUsageOrEnvironment even when records were refused.
    if (!printOut(out)) return ExitUsageOrEnvironment;
    return refused > 0 ? ExitInputRefused : ExitDone;
}

} // namespace

int resultsCommand(const QStringList &arguments)
{
    const QString command = arguments.value(0);
    const bool exporting = command == QStringLiteral("export");
    const bool known = exporting || command == QStringLiteral("check");
    QString error;
    // Without a known command the whole list is parsed, so "results --help" is still seen as a
    // request for help.
    const std::optional<CommandLine> line = parseOptions(known ? arguments.mid(1) : arguments, {}, error);
    if (known && line && line->help) return printHelp(exporting ? exportHelp : checkHelp);
    if (known && line && line->positional.size() == 1)
        return exporting ? exportResults(line->positional[0]) : checkResults(line->positional[0]);
    // Reached by an unknown or missing command, by options that do not parse and by a wrong number
    // of files. Only a plain --help without a command gets the usage as help.
    return !known && line && line->help ? printHelp(usage) : printUsage(usage);
}
