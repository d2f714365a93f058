/*
 * Holds the drill's decisions as free functions over plain data: which table rows make up a
 * level's set, how the part lists are ordered, which question or card comes next, and how seconds
 * become bar widths. The caller owns the sets and the learnt flags; the draws and counts here only
 * read them. Questions and cards are numbered from 1, and 0 means that none is left, so a number
 * has to be tested for 0 and lowered by one before it indexes a vector.
 */
#include "drill/drill_rules.h"

#include "core/list_order.h"
#include "core/program_profile.h"
#include "core/sounds.h"
#include "platform/file_error.h"
#include "platform/random.h"
#include "school/question_file.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {

constexpr int CentredQuestionLength = 27;

PartListRow listRow(const QString &key, const QString &part)
{
    // The part is kept apart from the line so that an answer can be judged without the key
    // character and the blank. An empty key leaves the line starting with the blank.
    return {key.left(1) + u' ' + part, part};
}

void sortRows(std::vector<PartListRow> &rows)
{
    // Lines that compare equal keep the order of the set, which is file order.
    std::stable_sort(rows.begin(), rows.end(), [](const PartListRow &a, const PartListRow &b) {
        return listTextBefore(a.text, b.text);
    });
}

// The group column is compared as a number, so " 1" and "01" are group 1.
bool inGroup(const QString &groupColumn, int group)
{
    bool isNumber = false;
    const double value = groupColumn.trimmed().toDouble(&isNumber);
    return isNumber && value == group;
}

} // namespace

std::vector<ProverbEntry> questionSet(const QuestionTable &table, int levelIndex, const QString &fileName)
{
    const int group = levelGroup(levelIndex);
    std::vector<ProverbEntry> set;
    for (int row = 1; row <= table.QuestionRowCount; ++row) {
        if (!inGroup(table.cell(row, 1), group)) continue;
        // Tested before the row is added: the hundredth proverb still goes in, and the next row of
        // the group throws with its row number.
        if (int(set.size()) == RoundSizeLimit)
            throw platform::FileError(fileName,
                                      QStringLiteral("グループ %1 の問題が多すぎます（%2 問までです）。")
                                          .arg(group)
                                          .arg(RoundSizeLimit),
                                      row);
        // The values follow the field order of ProverbEntry: columns 4 to 6 give part A, part B
        // and the question, columns 2 and 3 the two keys. Solved keeps its false.
        set.push_back({table.cell(row, 4), table.cell(row, 5), table.cell(row, 6), table.cell(row, 2),
                       table.cell(row, 3)});
    }
    return set;
}

std::vector<ProverbEntry> loadQuestionSet(const QString &programFolder, int levelIndex)
{
    const QString csvPath = programFolder + QString::fromUtf8(QuestionFileName);
    QuestionTable table;
    readQuestionFile(csvPath, table);
    // An overlong group is reported under the companion path, not under the path handed to the
    // reader.
    return questionSet(table, levelIndex, questionCompanionPath(csvPath));
}

Qt::Alignment questionAlignment(const QString &questionText)
{
    return questionText.size() > CentredQuestionLength ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
}

std::vector<PartListRow> partAListRows(const std::vector<ProverbEntry> &set)
{
    std::vector<PartListRow> rows;
    for (const ProverbEntry &entry : set) rows.push_back(listRow(entry.KeyA, entry.PartA));
    sortRows(rows);
    return rows;
}

std::vector<PartListRow> partBListRows(const std::vector<ProverbEntry> &set)
{
    std::vector<PartListRow> rows;
    for (const ProverbEntry &entry : set) rows.push_back(listRow(entry.KeyB, entry.PartB));
    sortRows(rows);
    return rows;
}

bool isRightAnswer(const ProverbEntry &question, const QString &partA, const QString &partB)
{
    // Only the joined text counts, so a part that two proverbs share may be picked from either
    // entry's row.
    return question.PartA + question.PartB == partA + partB;
}

int solvedCount(const std::vector<ProverbEntry> &set)
{
    return int(std::count_if(set.begin(), set.end(), [](const ProverbEntry &entry) { return entry.Solved; }));
}

int drawQuestion(const std::vector<ProverbEntry> &set)
{
    // Without this exit the loop below would never end once every entry is solved. It also catches
    // an empty set, where 0 equals 0.
    if (solvedCount(set) == int(set.size())) return 0;
    int drawn;
    do {
        drawn = platform::randomDraw(int(set.size()));
    } while (set[drawn - 1].Solved);
    return drawn;
}

ShownPart partShownFirst(double r)
{
    return r <= 0.5 ? ShownPart::PartB : ShownPart::PartA;
}

QString proverbSoundPath(const QString &programFolder, const QString &partA, ProverbReading reading)
{
    // No separator is added, so programFolder has to end with one. The closing digit is
    // full-width, and the file names must match that. A part A shorter than three characters is
    // used whole.
    return programFolder + partA.left(3) + (reading == ProverbReading::Proverb ? u'１' : u'２');
}

void playRecordedReading(const QString &programFolder, const QString &partA, ProverbReading reading)
{
    const QString path = proverbSoundPath(programFolder, partA, reading);
    // The test needs the extension, while playProverbSound is given the path without it.
    if (QFileInfo::exists(path + QStringLiteral(".wav"))) playProverbSound(path);
}

int nextUnlearntCard(const std::vector<bool> &learnt, int current)
{
    const int count = int(learnt.size());
    for (int step = 1; step <= count; ++step) {
        // With 5 cards and current 4, step 1 gives 5 and step 2 gives 4 + 2 - 1 = 5, 5 % 5 + 1 =
        // 1. The last step comes back to card 4 itself, so a single unlearnt card is shown again.
        // With no cards the loop does not run and nothing is divided by zero.
        const int card = (current + step - 1) % count + 1;
        if (!learnt[card - 1]) return card;
    }
    return 0;
}

int unlearntCount(const std::vector<bool> &learnt)
{
    return int(std::count(learnt.begin(), learnt.end(), false));
}

// The time limit of the longest lowest time the criteria take stays below the result times
// that mark a drill without a result.
static_assert(5 * LongestCriteriaTime < NoPointsFrom);

TimeBar::TimeBar(int trackWidth, qint32 lowestTime, qint32 targetTime)
    : m_trackWidth(trackWidth), m_lowestTime(lowestTime), m_targetTime(targetTime),
      m_timeLimit(5 * qint64(lowestTime))
{}

int TimeBar::widthAt(qint64 seconds) const
{
    // A level without a lowest time has no scale: its drill times out at the first tick.
    if (m_timeLimit <= 0) return 0;
    // With a lowest time of 60 the limit is 300 seconds, so on a track of 14880 second 75 lies at
    // 3720 and the lowest mark at 2976. The clamp keeps a target beyond the limit on the track and
    // turns negative seconds into 0.
    const double width = double(seconds) * m_trackWidth / m_timeLimit;
    return int(std::lround(std::clamp(width, 0.0, double(m_trackWidth))));
}

int TimeBar::elapsedWidth(int elapsedSeconds) const
{
    // For a limit of 0 widthAt gives 0 although the drill has timed out; this test fills the track
    // in that case.
    return timedOut(elapsedSeconds) ? m_trackWidth : widthAt(elapsedSeconds);
}

qint32 elapsedSeconds(const QDateTime &start, const QDateTime &now)
{
    const qint64 ms = start.msecsTo(now);
    qint64 seconds = ms / 1000;
    qint64 rest = ms % 1000;
    // Division truncates towards zero, so a clock set back gives a negative rest. -1300 ms starts
    // as -1 and -300, becomes -2 and 700, and then rounds to -1.
    if (rest < 0) {
        rest += 1000;
        --seconds;
    }
    // 2500 ms stays at 2 and 3500 ms goes up to 4.
    if (rest > 500 || (rest == 500 && seconds % 2 != 0)) ++seconds;
    return qint32(seconds);
}

double subjectFontPoints(const QString &subjectName)
{
    return subjectName.size() > 9 ? 14 : 16.8;
}

QString todayAttemptText(const SummaryTables &summaries, int student, bool practice)
{
    if (practice) return QStringLiteral("－");
    // The attempt under way is not yet in the summaries, hence the one added.
    return QString::number(todayTotalCount(summaries, student) + 1);
}

QString levelAttemptText(const SummaryTables &summaries, int level, int student, bool practice)
{
    if (practice) return QStringLiteral("－");
    return QString::number(double(summaries.at(level, student).todayCount) + 1);
}
