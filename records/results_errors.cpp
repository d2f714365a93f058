/*
 * Picks the fixed text for an error number and adds the system's reason to it.
 */
#include "records/results_errors.h"

namespace results_error {

QString description(int number, const QString &systemText)
{
    QString text;
    switch (number) {
    case Overflow:
        text = QStringLiteral("オーバーフローしました。");
        break;
    case OutOfRange:
        text = QStringLiteral("インデックスが有効範囲にありません。");
        break;
    case FileNotFound:
        text = QStringLiteral("ファイルが見つかりません。");
        break;
    // DeviceError lands here, as does any number without a case, so the text is never empty.
    default:
        text = QStringLiteral("ファイルの入出力でエラーが発生しました。");
        break;
    }
    return systemText.isEmpty() ? text : text + u'(' + systemText + u')';
}

} // namespace results_error
