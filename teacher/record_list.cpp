#include "teacher/record_list.h"

#include "platform/file_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// The last characters of a text padded on the left with spaces, as the list's fixed
// fields are cut.
QString rightField(const QString &text, int width)
{
    return (QString(width, u' ') + text).right(width);
}

constexpr char16_t FullWidthSpace = u'　';

} // namespace

std::vector<ListedRecord> readListedRecords(const QString &path)
{
    std::vector<ListedRecord> listed;
    QFile file(path);
    // No attempt recorded yet; a folder that is gone is a shared drive that went away.
    if (!file.exists()) {
        if (!QFileInfo(path).dir().exists())
            throw platform::FileError(path, QStringLiteral("フォルダがありません。"));
        return listed;
    }
    if (!file.open(QIODevice::ReadOnly))
        throw platform::FileError(path, QStringLiteral("ファイルを開けません: %1").arg(file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw platform::FileError(path, QStringLiteral("読み込めません: %1").arg(file.errorString()));
    const qsizetype count = bytes.size() / ResultRecord::Size;
    listed.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        const ResultRecord record = ResultRecord::decode(bytes.constData() + i * ResultRecord::Size);
        if (record.level != 0) listed.push_back({qint32(i + 1), record});
    }
    return listed;
}

int recordNumberWidth(qint32 lastNumber)
{
    return std::max(4, int(QString::number(lastNumber).size()));
}

bool fromThisSite(const ResultRecord &record, const QString &schoolCode)
{
    return !schoolCode.isEmpty() && record.schoolCode == schoolCodeField(schoolCode);
}

QString recordListLine(const ListedRecord &listed, const RecordListContext &context)
{
    const ResultRecord &r = listed.record;
    const TeacherRoster &roster = context.roster;
    const bool known = r.Bangou >= 0 && r.Bangou <= MaxBangou;
    const QString name = known ? roster.names[size_t(r.Bangou)] : QString();
    const QString spaces(5, FullWidthSpace);
    QString line;
    line += rightField(QString::number(listed.number), context.numberWidth);
    line += u' ';
    line += oleDateText(r.date);
    line += FullWidthSpace;
    line += rightField(oleTimeText(r.time), 9);
    line += QStringLiteral("ﾚﾍﾞﾙ") + QString::number(r.level);
    line += FullWidthSpace;
    line += rightField(QString::number(r.resultTime), 5);
    line += QStringLiteral("秒 ");
    line += FullWidthSpace;
    line += rightField(QString::number(r.Bangou), 4);
    line += u' ';
    line += name.isEmpty() ? spaces : (name + spaces).left(6);
    line += u' ';
    if (known) line += roster.gradeLabels[size_t(r.Bangou)];
    line += QStringLiteral("++");
    line += fromThisSite(r, context.schoolCode) ? context.siteName : QStringLiteral("他塾");
    return line;
}

void RecordListModel::setRecords(std::vector<ListedRecord> records, RecordListContext context)
{
    beginResetModel();
    m_records = std::move(records);
    m_context = std::move(context);
    endResetModel();
}

int RecordListModel::rowOfRecord(qint32 number) const
{
    const auto found = std::lower_bound(m_records.begin(), m_records.end(), number,
                                        [](const ListedRecord &r, qint32 n) { return r.number < n; });
    if (found == m_records.end() || found->number != number) return -1;
    return int(found - m_records.begin());
}

int RecordListModel::rowAfterDeletion(qint32 k) const
{
    const auto found = std::lower_bound(m_records.begin(), m_records.end(), k,
                                        [](const ListedRecord &r, qint32 n) { return r.number < n; });
    if (found == m_records.end()) return int(m_records.size()) - 1;
    return int(found - m_records.begin());
}

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= int(m_records.size())) return {};
    return recordListLine(m_records[size_t(index.row())], m_context);
}
