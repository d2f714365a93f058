#pragma once

#include "records/summaries.h"

#include <QDateTime>
#include <QString>
#include <Qt>
#include <vector>

class QuestionTable;

// The rules of the drill screen, without widgets.

// One proverb of the level's set.
struct ProverbEntry {
    QString PartA;
    QString PartB;
    QString QuestionText;
    QString KeyA;
    QString KeyB;
    bool Solved = false; // answered correctly in this drill
};

// A set holds at most this many proverbs.
constexpr int RoundSizeLimit = 100;

// The proverbs of the level's group, in file order. Throws platform::FileError naming
// fileName when the group holds more than RoundSizeLimit rows.
std::vector<ProverbEntry> questionSet(const QuestionTable &table, int levelIndex, const QString &fileName);
// The same, read from the question file of programFolder. Throws platform::FileError naming
// the stored file when it is missing or unreadable, or its group too long.
std::vector<ProverbEntry> loadQuestionSet(const QString &programFolder, int levelIndex);

// A question text up to 27 characters is centred; a longer one, which wraps, starts at the left.
Qt::Alignment questionAlignment(const QString &questionText);

// A row of a part list: the line the student reads (the first character of the sort key, a
// blank and the part) and the part it stands for.
struct PartListRow {
    QString text;
    QString part;
};
// The rows of the part lists in list order of their lines. Solved proverbs stay in the lists.
std::vector<PartListRow> partAListRows(const std::vector<ProverbEntry> &set);
std::vector<PartListRow> partBListRows(const std::vector<ProverbEntry> &set);

// Right when the two parts read as the proverb, whichever entry they came from.
bool isRightAnswer(const ProverbEntry &question, const QString &partA, const QString &partB);

// The next question: drawn at random among the unsolved ones (1-based); 0 when every one is solved.
int drawQuestion(const std::vector<ProverbEntry> &set);
int solvedCount(const std::vector<ProverbEntry> &set);

// Which part a half test gives, and which part a flash card shows first, for a draw r in [0, 1).
enum class ShownPart { PartA, PartB };
ShownPart partShownFirst(double r);

// The reading of a proverb without ".wav": ProgramFolder + the first three characters of
// part A + "１" (the proverb) or "２" (the question).
enum class ProverbReading { Proverb = 1, Question = 2 };
QString proverbSoundPath(const QString &programFolder, const QString &partA, ProverbReading reading);
// Plays that reading; nothing when it was never recorded, as not every proverb has been read aloud.
void playRecordedReading(const QString &programFolder, const QString &partA, ProverbReading reading);

// Flash cards: the card after current (1-based, 0 before the first), cycling past the last,
// that is not learnt; 0 when every card is learnt.
int nextUnlearntCard(const std::vector<bool> &learnt, int current);
int unlearntCount(const std::vector<bool> &learnt);

// The time bar: a track of trackWidth for five times the lowest passing time, marks at the
// target and the lowest time, and the elapsed time growing on it.
class TimeBar {
public:
    TimeBar(int trackWidth, qint32 lowestTime, qint32 targetTime);

    // Wide enough for five times any lowest time a criteria file can hold.
    qint64 timeLimit() const { return m_timeLimit; }
    int targetWidth() const { return widthAt(m_targetTime); }
    int lowestWidth() const { return widthAt(m_lowestTime); }
    // The full track once the time limit is reached.
    int elapsedWidth(int elapsedSeconds) const;
    bool timedOut(int elapsedSeconds) const { return elapsedSeconds >= m_timeLimit; }

private:
    int widthAt(qint64 seconds) const;

    int m_trackWidth;
    qint32 m_lowestTime;
    qint32 m_targetTime;
    qint64 m_timeLimit;
};

// Whole seconds from start to now, halves rounded to even. Date and time both count, so a
// drill that runs past midnight keeps its true length.
qint32 elapsedSeconds(const QDateTime &start, const QDateTime &now);

// The status bar's subject title shrinks when it is long.
double subjectFontPoints(const QString &subjectName);
// Today's attempt number over all levels, and on this level; "－" on practice levels,
// which are never recorded.
QString todayAttemptText(const SummaryTables &summaries, int student, bool practice);
QString levelAttemptText(const SummaryTables &summaries, int level, int student, bool practice);
