/*
 * Converts between CP932 bytes and QString with ICU converters that stop at input they cannot map.
 * Reading passes the bytes of readRegularFile to the decoder. Writing encodes the whole text
 * before writeFileAtomically is called, so a text that cannot be encoded throws before the file is
 * touched. Each conversion opens its own converter, and no state is shared between calls.
 */
#include "platform/text_file.h"

#include "platform/atomic_write.h"
#include "platform/file_error.h"
#include "platform/regular_file.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <vector>

namespace platform {
namespace {

struct ConverterCloser {
    void operator()(UConverter *c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter openStrictCp932(const QString &fileName)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter conv(ucnv_open("windows-31j", &status));
    if (U_FAILURE(status)) throw FileError(fileName, QStringLiteral("CP932 の変換器を開けません。"));
    // ICU substitutes unmappable input by default; the STOP callbacks turn it into a failure
    // status in both directions.
    ucnv_setToUCallBack(conv.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(conv.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    return conv;
}

int lineOfOffset(const QByteArray &bytes, qsizetype offset)
{
    // 0x0A never occurs inside a CP932 double-byte character, so counting it is exact.
    return 1 + int(std::count(bytes.begin(), bytes.begin() + std::min(offset, bytes.size()), '\n'));
}

// The characters CP932 really holds for the look-alikes that other converters produce.
QString toCp932Repertoire(QString text)
{
    // Each replacement is one UTF-16 unit for one, and it is not undone on reading: a text written
    // with U+301C comes back with U+FF5E.
    text.replace(QChar(0x301C), QChar(0xFF5E));
    text.replace(QChar(0x2212), QChar(0xFF0D));
    return text;
}

} // namespace

QString decodeCp932(const QByteArray &bytes, const QString &fileName)
{
    Converter conv = openStrictCp932(fileName);
    std::vector<UChar> out(size_t(bytes.size()) + 1);
    const char *source = bytes.constData();
    const char *sourceEnd = source + bytes.size();
    UChar *target = out.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(conv.get(), &target, out.data() + out.size(), &source, sourceEnd, nullptr, true, &status);
    if (U_FAILURE(status)) {
        // ICU has moved source past the bytes it refused, so one step back lands on them.
        const qsizetype badOffset = (source - bytes.constData()) - 1;
        throw FileError(fileName, QStringLiteral("Shift-JIS (CP932) として読めない文字があります。"),
                        lineOfOffset(bytes, badOffset));
    }
    return QString(reinterpret_cast<const QChar *>(out.data()), target - out.data());
}

QByteArray encodeCp932(const QString &text, const QString &fileName)
{
    // The converter skips invisible characters without a word: a name of only U+200B would
    // be written empty.
    for (const char32_t c : text.toUcs4())
        if (u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
            throw FileError(fileName,
                            QStringLiteral("見えない文字 (U+%1) は書けません。")
                                .arg(QString::number(uint(c), 16).toUpper().rightJustified(4, u'0')));
    const QString mapped = toCp932Repertoire(text);
    Converter conv = openStrictCp932(fileName);
    // A UTF-16 unit takes at most two bytes in CP932, and one byte more leaves room for the
    // terminating NUL: 3 units get 7 bytes. The truncate below drops what was not used.
    QByteArray out(mapped.size() * 2 + 1, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t written =
        ucnv_fromUChars(conv.get(), out.data(), int32_t(out.size()),
                        reinterpret_cast<const UChar *>(mapped.utf16()), int32_t(mapped.size()), &status);
    if (U_FAILURE(status))
        throw FileError(fileName, QStringLiteral("Shift-JIS (CP932) で書けない文字があります。"));
    out.truncate(written);
    return out;
}

QString readCp932File(const QString &path, qint64 maxBytes)
{
    return decodeCp932(readRegularFile(path, maxBytes), path);
}

void writeCp932FileAtomically(const QString &path, const QString &text)
{
    writeFileAtomically(path, encodeCp932(text, path));
}

} // namespace platform
