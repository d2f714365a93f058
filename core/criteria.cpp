#include "core/criteria.h"

#include "platform/file_error.h"
#include "platform/items.h"
#include "platform/text_file.h"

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

// Columns 1..5 are read as numbers; the others keep their item as typed.
constexpr int LastNumericColumn = 5;

// The next item into column 1..12 of the row, as the loader reads it.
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

void readCriteria(ItemReader &reader, CriteriaTable &table)
{
    for (int slot = 0; !reader.atEnd(); ++slot) {
        if (slot >= CriteriaSlots)
            throw platform::FileError(reader.fileName(),
                                      QStringLiteral("レベルの行が多すぎます（35 レベルまでです）。"),
                                      reader.line() + 1);
        for (int column = 1; column <= 12; ++column) readColumn(reader, table[slot], column);
    }
}

} // namespace

void loadCriteria(const QString &path, CriteriaTable &table)
{
    ItemReader reader = ItemReader::fromFile(path);
    readCriteria(reader, table);
}

QString criteriaValueProblem(int column, const QString &text)
{
    // Each of these would split the item or the line, or be read as a quoted text.
    if (text.contains(u',')) return QStringLiteral("「,」（カンマ）は記録できません。");
    if (text.contains(u'"')) return QStringLiteral("「\"」（ダブルクォーテーション）は記録できません。");
    if (text.contains(u'\r') || text.contains(u'\n')) return QStringLiteral("改行は記録できません。");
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
    if (column <= LastNumericColumn && !platform::decimalValue(text))
        return QStringLiteral("数値を入れてください。");
    return QString();
}

QString CriteriaCellProblem::message() const
{
    const QString title = criteriaTitles().value(column - 1);
    const QString name = title.isEmpty() ? QStringLiteral("%1列目").arg(column)
                                         : QStringLiteral("「%1」（%2列目）").arg(title).arg(column);
    return QStringLiteral("レベル%1の%2は記録できません。%3").arg(level).arg(name, problem);
}

std::optional<CriteriaCellProblem> criteriaRowsProblem(const QList<QStringList> &rows)
{
    for (int level = 1; level < rows.size(); ++level)
        for (int column = 1; column <= 12; ++column) {
            const QString problem = criteriaValueProblem(column, rows[level].value(column - 1));
            if (!problem.isEmpty()) return CriteriaCellProblem{level, column, problem};
        }
    return std::nullopt;
}

void saveCriteria(const QString &path, const QList<QStringList> &rows, CriteriaTable &table)
{
    if (const std::optional<CriteriaCellProblem> refused = criteriaRowsProblem(rows))
        throw platform::FileError(path, refused->message());
    // The whole text goes through the loader before it replaces the file.
    const QString text = fileText(rows);
    ItemReader check(text, path);
    CriteriaTable scratch{};
    readCriteria(check, scratch);
    platform::writeCp932FileAtomically(path, text);
    loadCriteria(path, table);
}
