/*
 * Checks the demo proverb file itself: first that its lines have the fields and values the drill
 * relies on, then that they survive encoding and decoding as a question file. Both tests get the
 * lines from proverbLines, which returns an empty list if the file cannot be opened.
 */
#include "platform/file_error.h"
#include "school/question_file.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The demo proverb set as kept in the repository: UTF-8, one proverb a line.
QStringList proverbLines()
{
    QFile file(QStringLiteral(KOTOWAZA_PROVERBS_CSV));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

bool isSingleHiragana(const QString &key)
{
    // The length is tested first, so key[0] is not read on an empty key. The range runs from small
    // ぁ to small ゖ, which leaves out katakana and kanji.
    return key.size() == 1 && key[0] >= u'ぁ' && key[0] <= u'ゖ';
}

} // namespace

TEST(ProverbSet, RowsHaveTheSixFieldsTheDrillReads)
{
    const QStringList lines = proverbLines();
    ASSERT_FALSE(lines.isEmpty());
    QMap<int, int> rowsPerGroup;
    QSet<QString> soundNames;
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(u',');
        const std::string where = "line " + std::to_string(i + 1);
        // Stops on a wrong count, because the fields are read by index below. A comma inside a
        // text would show up here as a seventh field.
        ASSERT_EQ(fields.size(), 6) << where;
        for (const QString &field : fields) EXPECT_FALSE(field.trimmed().isEmpty()) << where;
        // toInt gives 0 for text that is no number, and the comparison of the group keys below
        // then fails.
        ++rowsPerGroup[fields[0].toInt()];
        EXPECT_TRUE(isSingleHiragana(fields[1])) << where;
        EXPECT_TRUE(isSingleHiragana(fields[2])) << where;
        // The first three characters of part A name the proverb's sound files.
        EXPECT_FALSE(soundNames.contains(fields[3].left(3))) << where;
        soundNames.insert(fields[3].left(3));
    }
    EXPECT_EQ(rowsPerGroup.keys(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    for (auto it = rowsPerGroup.cbegin(); it != rowsPerGroup.cend(); ++it) {
        EXPECT_GE(it.value(), 15) << "group " << it.key();
        EXPECT_LE(it.value(), 20) << "group " << it.key();
    }
}

TEST(ProverbSet, EncodesIntoTheQuestionFileAndBack)
{
    const QStringList lines = proverbLines();
    QList<QStringList> rows;
    try {
        rows = decodeQuestionText(encodeQuestionText(lines, QStringLiteral(KOTOWAZA_PROVERBS_CSV)), "t");
    } catch (const platform::FileError &e) {
        FAIL() << e.message().toStdString();
    }
    ASSERT_EQ(rows.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i) EXPECT_EQ(rows[i].join(u','), lines[i]) << "line " << i + 1;
}
