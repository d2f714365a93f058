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

void loadCriteria(const QString &path, CriteriaTable &table)
{
    ItemReader reader = ItemReader::fromFile(path);
    for (int slot = 0; !reader.atEnd(); ++slot) {
        if (slot >= CriteriaSlots)
            throw platform::FileError(path, QStringLiteral("レベルの行が多すぎます（35 レベルまでです）。"),
                                      reader.line() + 1);
        CriteriaRow &row = table[slot];
        row.TargetTime = reader.int32();
        row.LowestTime = reader.int32();
        row.ClearPoints = reader.int32();
        row.ClearCount = reader.int16();
        row.PointRate = reader.single();
        for (LooseValue *value :
             {&row.OverCount, &row.OverPoints, &row.RecentWindowDays, &row.LimitWindowDays,
              &row.SpareColumn10, &row.SpareColumn11, &row.SpareColumn12})
            value->text = reader.text();
    }
}

void saveCriteria(const QString &path, const QList<QStringList> &rows, CriteriaTable &table)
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
    platform::writeCp932FileAtomically(path, text);
    loadCriteria(path, table);
}
