#include "core/criteria.h"

#include "platform/file_error.h"
#include "platform/items.h"
#include "platform/text_file.h"

#include <algorithm>
#include <cmath>
#include <limits>

using platform::ItemReader;

double LooseValue::number() const
{
    return platform::itemNumber(text);
}

QStringList criteriaTitles()
{
    return {QStringLiteral("目標Time"),
            QStringLiteral("最低Time"),
            QStringLiteral("ｸﾘｱﾎﾟｲﾝﾄ"),
            QStringLiteral("ｸﾘｱ回数"),
            QStringLiteral("ﾎﾟｲﾝﾄ倍率"),
            QStringLiteral("禁回"),
            QStringLiteral("禁点"),
            QStringLiteral("判期間"),
            QStringLiteral("禁期間"),
            QString(),
            QString(),
            QString()};
}

QString criteriaColumnHelp(int column)
{
    switch (column) {
    case 1:
        return QStringLiteral("合格基準タイム\r\n　大部分の人ががんばったら出せそうなタイムにしてください");
    case 2:
        return QStringLiteral("合格最低ラインタイム\r\n  合格基準タイムの２～５割増しにしてください "
                              "この５倍が時間切れになります");
    case 3:
        return QStringLiteral("クリアポイント\r\n　　 次のレベルへ進むことができるようになるためのポイント");
    case 4:
        return QStringLiteral("クリア回数\r\n　　 次のレベルへ進むことができるようになるための回数");
    case 5:
        return QStringLiteral("ポイント倍率\r\n  ポイントを何倍にして加算するか\r\n"
                              "  むずかしいレベルや生徒のいやがるレベルは高くしてください");
    case 6:
        return QStringLiteral("やりすぎ禁止回数\r\n  何回やったらやりすぎ禁止にするか\r\n  ");
    case 7:
        return QStringLiteral("やりすぎ禁止ポイント\r\n  何ポイントとったらやりすぎ禁止にするか\r\n ");
    case 8:
        return QStringLiteral("合格判定をする日数\r\n　何日前からのポイントを有効にするか");
    case 9:
        return QStringLiteral("やりすぎ判定をする日数\r\n　何日前からのポイントを有効にするか");
    default:
        return QString();
    }
}

namespace {

// The next item into column 1..12 of the row, as the loader reads it: columns 1..5 as
// numbers, the others as typed.
void readColumn(ItemReader &reader, CriteriaRow &row, int column)
{
    switch (column) {
    case 1:
        row.TargetTime = reader.int32();
        return;
    case 2:
        row.LowestTime = reader.int32();
        return;
    case 3:
        row.ClearPoints = reader.int32();
        return;
    case 4:
        row.ClearCount = reader.int16();
        return;
    case 5:
        row.PointRate = reader.single();
        return;
    }
    LooseValue *const loose[] = {&row.OverCount,       &row.OverPoints,    &row.RecentWindowDays,
                                 &row.LimitWindowDays, &row.SpareColumn10, &row.SpareColumn11,
                                 &row.SpareColumn12};
    loose[column - 6]->text = reader.text();
}

QString fileText(const QList<QStringList> &rows)
{
    QString text;
    for (const QStringList &row : rows) {
        // The cells go out exactly as typed; only the separators are ours.
        for (int column = 0; column < 12; ++column) {
            if (column > 0) text += u',';
            text += row.value(column);
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

QString rangeProblem(const CriteriaRange &range)
{
    const QString values =
        QStringLiteral("%1 から %2 までの%3")
            .arg(QString::number(range.lowest, 'f', 0), QString::number(range.highest, 'f', 0),
                 range.wholeNumbers ? QStringLiteral("整数") : QStringLiteral("数"));
    return range.blankAllowed ? QStringLiteral("空欄にするか、%1を入れてください。").arg(values)
                              : QStringLiteral("%1を入れてください。").arg(values);
}

// The value of a column as the loader reads the item and the judgements use it.
double loadedValue(int column, const QString &text)
{
    const double number = platform::itemNumber(text);
    if (column <= 4) return std::nearbyint(number);
    if (column == 5)
        return std::abs(number) > std::numeric_limits<float>::max() ? number : double(float(number));
    return number;
}

bool inRange(const CriteriaRange &range, double value)
{
    return value >= range.lowest && value <= range.highest;
}

bool typedInRange(const CriteriaRange &range, const QString &text)
{
    const std::optional<double> value = platform::decimalValue(text);
    if (!value) return range.blankAllowed && text.trimmed().isEmpty();
    if (range.wholeNumbers && *value != std::floor(*value)) return false;
    return inRange(range, *value);
}

QString columnName(int column)
{
    const QString title = criteriaTitles().value(column - 1);
    return title.isEmpty() ? QStringLiteral("%1列目").arg(column)
                           : QStringLiteral("「%1」（%2列目）").arg(title).arg(column);
}

// A level's value of column 1..9 as the judgements read it, from the row the loader filled.
double rowValue(const CriteriaRow &row, int column)
{
    const double loaded[] = {
        double(row.TargetTime),  double(row.LowestTime),        double(row.ClearPoints),
        double(row.ClearCount),  double(row.PointRate),         row.OverCount.number(),
        row.OverPoints.number(), row.RecentWindowDays.number(), row.LimitWindowDays.number()};
    return loaded[column - 1];
}

platform::FileError outOfRange(const QString &fileName, int level, int column, int line)
{
    return platform::FileError(fileName,
                               QStringLiteral("レベル%1の%2の値は使えません。%3")
                                   .arg(level)
                                   .arg(columnName(column), rangeProblem(*criteriaColumnRange(column))),
                               line);
}

// One line of the file into the row of slot: twelve values. A level's value outside the
// range of its column is refused, naming the level and the column: the judgements of a large
// class could overflow on it, and the summary run would then stop on what looks like a fault
// of the results file.
void readRow(ItemReader &reader, CriteriaRow &row, int slot)
{
    int line = 0;
    int values = 0;
    do {
        const int column = ++values;
        if (column > 12) {
            reader.text(); // counted for the message
            continue;
        }
        const std::optional<CriteriaRange> range = slot > 0 ? criteriaColumnRange(column) : std::nullopt;
        try {
            readColumn(reader, row, column);
        } catch (const platform::FileError &) {
            // A whole number beyond its type is beyond its column's range as well.
            if (!range) throw;
            throw outOfRange(reader.fileName(), slot, column, reader.line());
        }
        if (column == 1) line = reader.line();
        if (range && !inRange(*range, rowValue(row, column)))
            throw outOfRange(reader.fileName(), slot, column, reader.line());
    } while (!reader.lastEndedLine());
    if (values != 12)
        throw platform::FileError(reader.fileName(),
                                  QStringLiteral("1 行に 12 個の値が必要ですが、%1 個あります。").arg(values),
                                  line);
}

// Line by line into slots 0, 1, 2, ...
void readCriteria(ItemReader &reader, CriteriaTable &table)
{
    for (int slot = 0; !reader.atEnd(); ++slot) {
        if (slot >= CriteriaSlots)
            throw platform::FileError(reader.fileName(),
                                      QStringLiteral("レベルの行が多すぎます（35 レベルまでです）。"),
                                      reader.line() + 1);
        readRow(reader, table[slot], slot);
    }
}

} // namespace

void loadCriteria(const QString &path, CriteriaTable &table)
{
    ItemReader reader = ItemReader::fromFile(path, CriteriaFileLimit);
    readCriteria(reader, table);
}

std::optional<CriteriaRange> criteriaColumnRange(int column)
{
    // Points and counts are compared with the summaries' 32-bit point sums and 16-bit counts.
    constexpr double PointsTop = std::numeric_limits<qint32>::max();
    constexpr double CountTop = std::numeric_limits<qint16>::max();
    switch (column) {
    case 1:
    case 2:
        return CriteriaRange{0, LongestCriteriaTime, true, false};
    case 3:
        return CriteriaRange{0, PointsTop, true, false};
    case 4:
        return CriteriaRange{0, CountTop, true, false};
    case 5:
        return CriteriaRange{0, HighestPointRate, false, false};
    case 6:
        return CriteriaRange{0, CountTop, true, true};
    case 7:
        return CriteriaRange{0, PointsTop, true, true};
    case 8:
    case 9:
        return CriteriaRange{0, LongestWindowDays, true, true};
    }
    return std::nullopt;
}

QString criteriaValueProblem(int column, const QString &text, CellOrigin origin)
{
    // Each of these would split the item or the line, or be read as a quoted text.
    if (text.contains(u',')) return QStringLiteral("「,」（カンマ）は記録できません。");
    if (text.contains(u'"')) return QStringLiteral("「\"」（ダブルクォーテーション）は記録できません。");
    if (text.contains(u'\r') || text.contains(u'\n')) return QStringLiteral("改行は記録できません。");
    const std::optional<CriteriaRange> range = criteriaColumnRange(column);
    if (range) {
        const bool inside = origin == CellOrigin::Typed ? typedInRange(*range, text)
                                                        : inRange(*range, loadedValue(column, text));
        if (!inside) return rangeProblem(*range);
    }
    try {
        platform::encodeCp932(text, QString());
        // The loader's own reading of the item, after a separator as in the file, tells
        // whether it takes it.
        ItemReader reader(QStringLiteral("0,") + text + QStringLiteral("\r\n"), QString());
        reader.text();
        CriteriaRow scratch;
        readColumn(reader, scratch, column);
    } catch (const platform::FileError &error) {
        return error.problem();
    }
    return QString();
}

QString CriteriaCellProblem::message() const
{
    return QStringLiteral("レベル%1の%2は記録できません。%3").arg(level).arg(columnName(column), problem);
}

namespace {

bool cellKept(const QList<QStringList> &rows, const QList<QStringList> &kept, int level, int column)
{
    return level < kept.size() && column - 1 < kept[level].size() &&
           rows[level].value(column - 1) == kept[level][column - 1];
}

} // namespace

std::optional<CriteriaCellProblem> criteriaRowsProblem(const QList<QStringList> &rows,
                                                       const QList<QStringList> &kept)
{
    for (int level = 1; level < rows.size(); ++level)
        for (int column = 1; column <= 12; ++column) {
            const CellOrigin origin =
                cellKept(rows, kept, level, column) ? CellOrigin::Kept : CellOrigin::Typed;
            const QString problem = criteriaValueProblem(column, rows[level].value(column - 1), origin);
            if (!problem.isEmpty()) return CriteriaCellProblem{level, column, problem};
        }
    return std::nullopt;
}

QStringList criteriaRowsDoubts(const QList<QStringList> &rows, const QList<QStringList> &kept)
{
    QStringList doubts;
    for (int level = 1; level < rows.size(); ++level) {
        const auto value = [&](int column) { return loadedValue(column, rows[level].value(column - 1)); };
        const auto changed = [&](std::initializer_list<int> columns) {
            return std::any_of(columns.begin(), columns.end(),
                               [&](int column) { return !cellKept(rows, kept, level, column); });
        };
        const double target = value(1), lowest = value(2);
        if (changed({2}) && lowest == 0)
            doubts << QStringLiteral("レベル%1：「最低Time」が 0 秒です。ドリルはすぐに時間切れになります。")
                          .arg(level);
        else if (changed({1, 2}) && target > lowest)
            doubts << QStringLiteral("レベル%1：「目標Time」%2秒が「最低Time」%3秒より長くなっています。")
                          .arg(level)
                          .arg(target)
                          .arg(lowest);
        if (changed({3, 4, 8}) && value(8) <= 0 && (value(3) > 0 || value(4) > 0))
            doubts << QStringLiteral(
                          "レベル%1：「判期間」が 0 日です。クリアのためのポイントと回数が数えられません。")
                          .arg(level);
    }
    return doubts;
}

void saveCriteria(const QString &path, const QList<QStringList> &rows, CriteriaTable &table)
{
    // Every cell as kept: what the teacher typed was judged by the editor.
    if (const std::optional<CriteriaCellProblem> refused = criteriaRowsProblem(rows, rows))
        throw platform::FileError(path, refused->message());
    // The whole text goes through the loader before it replaces the file.
    const QString text = fileText(rows);
    ItemReader check(text, path);
    CriteriaTable scratch{};
    readCriteria(check, scratch);
    platform::writeCp932FileAtomically(path, text);
    loadCriteria(path, table);
}
