#include "teacher/record_list.h"

#include "platform/file_error.h"
#include "records/results_reader.h"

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
    // The teacher is told at once and may try again: the browser waits for nothing.
    ResultsReader reader({.whileBusy = WhileBusy::GiveUp, .whenFolderMissing = WhenFolderMissing::Fail});
    const ResultsRead read = reader.readFrom(path, 1);
    switch (read.outcome) {
    case ResultsReadOutcome::Done:
        break;
    case ResultsReadOutcome::FolderMissing: // a shared drive that went away
        throw platform::FileError(path, QStringLiteral("フォルダがありません。"));
    case ResultsReadOutcome::NotAFile:
        throw platform::FileError(path, read.error);
    case ResultsReadOutcome::Busy:
    case ResultsReadOutcome::Denied:
    case ResultsReadOutcome::Failed:
    case ResultsReadOutcome::Ended:
        throw platform::FileError(path, (read.stage == platform::record_reads::Stage::Open
                                             ? QStringLiteral("ファイルを開けません: %1")
                                             : QStringLiteral("読み込めません: %1"))
                                            .arg(read.error));
    }
    std::vector<ListedRecord> listed;
    listed.reserve(size_t(read.count));
    for (qint64 i = 0; i < read.count; ++i) {
        const ResultRecord record = reader.record(i);
        if (record.level != 0) listed.push_back({qint32(read.firstRecord + i), record});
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

namespace {

// Places a character takes in a font of fixed pitch: two for a full-width one.
int placesOf(QStringView text)
{
    int places = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        places += u < 0x0100 || (u >= 0xFF61 && u <= 0xFF9F) ? 1 : 2;
    }
    return places;
}

// A text as filter texts and names are compared: compatibility forms folded (full-width
// digits and letters, half-width katakana), case folded, blanks removed.
QString searchKey(const QString &text)
{
    QString key = text.normalized(QString::NormalizationForm_KC).toCaseFolded();
    key.removeIf([](QChar c) { return c.isSpace(); });
    return key;
}

bool isDigits(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QString recordListHeading(int numberWidth)
{
    // Where the fields of a line start, in places, for a level of one digit: number, " ",
    // date, "　", clock time, "ﾚﾍﾞﾙ" and level, "　", result time and "秒", " 　", student
    // number, " ", name, " ", grade, "++" and the site.
    const int date = numberWidth + 1;
    const int clock = date + 10 + 2;
    const int level = clock + 9;
    const int resultEnd = level + 5 + 2 + 5 + 2;
    const int studentEnd = resultEnd + 3 + 4;
    const int name = studentEnd + 1;
    // Six characters of name: a family and a given name with the blank between them and a
    // full-width space after them, as most of a roster's names are written.
    const int grade = name + 11 + 1;
    const int site = grade + 4 + 2;
    QString heading;
    int place = 0;
    const auto put = [&](const QString &title, int start) {
        if (start > place) heading += QString(start - place, u' ');
        heading += title;
        place = std::max(place, start) + placesOf(title);
    };
    put(QStringLiteral("番号"), numberWidth - 4);
    put(QStringLiteral("日付"), date);
    put(QStringLiteral("時刻"), level - 4);
    put(QStringLiteral("レベル"), level);
    put(QStringLiteral("タイム"), resultEnd - 6);
    put(QStringLiteral("番号"), studentEnd - 4);
    put(QStringLiteral("名前"), name);
    put(QStringLiteral("学年"), grade);
    put(QStringLiteral("記録した塾"), site);
    return heading;
}

void RecordListModel::setRecords(std::vector<ListedRecord> records, RecordListContext context)
{
    beginResetModel();
    m_records = std::move(records);
    m_context = std::move(context);
    m_searchNames.assign(m_context.roster.names.size(), QString());
    for (size_t student = 0; student < m_searchNames.size(); ++student)
        if (!m_context.roster.names[student].isEmpty())
            m_searchNames[student] = searchKey(m_context.roster.names[student]);
    refilter();
    endResetModel();
}

void RecordListModel::setFilter(RecordFilter filter)
{
    beginResetModel();
    m_filter = std::move(filter);
    refilter();
    endResetModel();
}

void RecordListModel::refilter()
{
    // Which student numbers the text names; none at all stands for every student.
    const QString key = searchKey(m_filter.student);
    std::vector<char> named;
    if (!key.isEmpty()) {
        named.assign(StudentSlots, 0);
        if (isDigits(key)) {
            bool ok = false;
            const int number = key.toInt(&ok);
            if (ok && number <= MaxBangou) named[size_t(number)] = 1;
        } else {
            for (size_t student = 0; student < m_searchNames.size() && student < named.size(); ++student)
                named[student] = !m_searchNames[student].isEmpty() && m_searchNames[student].contains(key);
        }
    }
    m_shown.clear();
    m_shown.reserve(m_records.size());
    for (size_t i = 0; i < m_records.size(); ++i) {
        const ResultRecord &r = m_records[i].record;
        if (m_filter.level != 0 && r.level != m_filter.level) continue;
        if (!named.empty() && !(r.Bangou >= 0 && r.Bangou <= MaxBangou && named[size_t(r.Bangou)])) continue;
        m_shown.push_back(int(i));
    }
}

int highestLevel(const std::vector<ListedRecord> &records)
{
    int highest = 0;
    for (const ListedRecord &listed : records) highest = std::max<int>(highest, listed.record.level);
    return highest;
}

std::vector<int>::const_iterator RecordListModel::firstRowFrom(qint32 k) const
{
    return std::lower_bound(m_shown.begin(), m_shown.end(), k,
                            [this](int index, qint32 n) { return m_records[size_t(index)].number < n; });
}

int RecordListModel::rowOfRecord(qint32 number) const
{
    const auto found = firstRowFrom(number);
    if (found == m_shown.end() || m_records[size_t(*found)].number != number) return -1;
    return int(found - m_shown.begin());
}

int RecordListModel::rowAfterDeletion(qint32 k) const
{
    const auto found = firstRowFrom(k);
    if (found == m_shown.end()) return int(m_shown.size()) - 1;
    return int(found - m_shown.begin());
}

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= int(m_shown.size())) return {};
    return recordListLine(recordAt(index.row()), m_context);
}
