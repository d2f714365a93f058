/*
 * Runs the results file through competing processes, deletions killed halfway, random contents and
 * things planted at its name, then compares what is left with what must be there. Competing
 * stations are real forked processes, so file locks and memory are as separate as between
 * machines. A child cannot hand its test failures back to the parent, so it reports through its
 * exit code or the signal that ended it, and the parent reaps it before judging the file. The
 * tests share the fixture's path and its record of shown messages, and build expected bytes with
 * the same record helpers that fill the file.
 */
#include "platform/file_error.h"
#include "records/summaries.h"
#include "reports/result_lists.h"
#include "teacher/record_list.h"
#include "tests/rules/child_process.h"
#include "tests/rules/result_files.h"
#include "tests/support/planted_targets.h"
#include "tools/kotowaza_data/commands.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <functional>
#include <map>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Forks count children; child c runs body(c) on its own copy of the fixture's memory and exits
// with the result. _exit skips destructors and exit handlers, so a child neither tears down the
// parent's fixture nor goes on into the rest of the test. The caller must reap the returned pids.
std::vector<pid_t> startChildren(int count, const std::function<int(int)> &body)
{
    std::vector<pid_t> children;
    for (int c = 0; c < count; ++c) {
        const pid_t pid = ::fork();
        if (pid == 0) ::_exit(body(c));
        children.push_back(pid);
    }
    return children;
}

bool allExitedCleanly(const std::vector<pid_t> &children)
{
    bool clean = true;
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The && comes after waitpid, so the remaining children are still reaped once one has
        // failed. A child ended by a signal counts as a failure too.
        clean = clean && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return clean;
}

// Stations retry a busy lock at once instead of after a second.
class Stations : public ResultsFolder {
protected:
    Stations()
    {
        // Ignores the requested duration and sleeps 100 microseconds. Being set in the
        // constructor, it is in place before a test forks, and the children inherit it.
        platform::setWaitForTesting([](int) { ::usleep(100); });
    }
    // Returns an exit code: 0 when the record was appended, 1 when not. n ends up as the record's
    // resultTime, which lets the tests check order afterwards.
    int append(int station, int n) { return appendResult(path, attempt(station, 2, n)) ? 0 : 1; }
};

// The records of each appending station, by student number, in file order.
std::map<int, std::vector<qint32>> appendedBy(const std::vector<ResultRecord> &records, int firstStation,
                                              int stations)
{
    // Numbers outside the range are skipped, so with firstStation 1 and 3 stations only 1, 2 and 3
    // are kept and student 4999 is not. A station without records gets no entry at all.
    std::map<int, std::vector<qint32>> times;
    for (const ResultRecord &r : records)
        if (r.Bangou >= firstStation && r.Bangou < firstStation + stations)
            times[r.Bangou].push_back(r.resultTime);
    return times;
}

// What a station that lost nothing must show: sequence(3) is 0, 1, 2.
std::vector<qint32> sequence(int n)
{
    std::vector<qint32> numbers(size_t(n), 0);
    for (int i = 0; i < n; ++i) numbers[size_t(i)] = i;
    return numbers;
}

} // namespace

TEST_F(Stations, AppendingAtOnceLosesAndOverwritesNothing)
{
    // 4 stations with 500 records each must leave exactly 2000 records. Two appends landing on the
    // same place would leave the file shorter.
    constexpr int StationCount = 4, Each = 500;
    ASSERT_TRUE(allExitedCleanly(startChildren(StationCount, [&](int c) {
        for (int i = 0; i < Each; ++i)
            if (append(c + 1, i) != 0) return 1;
        return 0;
    })));
    EXPECT_EQ(fileBytes(path).size(), StationCount * Each * ResultRecord::Size);
    const std::vector<ResultRecord> records = recordsIn(path);
    // Each record is rebuilt from its own student number and time, so bytes mixed from two writers
    // would differ in some other field.
    for (const ResultRecord &r : records) {
        ResultRecord expected = attempt(r.Bangou, 2, r.resultTime);
        ASSERT_EQ(r.encode(), expected.encode()); // intact, field by field
    }
    // Stations may interleave freely, but within one station the times must run 0 to 499 in order.
    // The size check is needed because the loop below would pass over a station with no entry.
    const auto times = appendedBy(records, 1, StationCount);
    ASSERT_EQ(times.size(), size_t(StationCount));
    for (const auto &[station, numbers] : times) EXPECT_EQ(numbers, sequence(Each)) << station;
}

TEST_F(Stations, AppendsWhileATeacherDeletesAndCorrectsAreAllKept)
{
    // The teacher deletes 40 of the 200 victims and corrects another 40 while 900 records are
    // appended. That leaves 200 - 40 + 900 = 1060 records, with 120 victims at time 1 and 40 at
    // time 2.
    constexpr int Victims = 200, Edits = 40, StationCount = 3, Each = 300, Victim = 4999;
    std::vector<ResultRecord> initial(Victims, attempt(Victim, 2, 1));
    writeBytes(path, recordBytes(initial));

    // Gives the 1-based number of the first, or with last set the final, victim still at time 1,
    // and 0 if there is none. The number stays valid until the teacher uses it, because the other
    // processes only append and so move no earlier record.
    const auto firstVictim = [&](bool last) {
        const std::vector<ResultRecord> records = recordsIn(path);
        qint32 found = 0;
        for (qint32 k = 1; k <= qint32(records.size()); ++k) {
            const ResultRecord &r = records[size_t(k - 1)];
            if (r.Bangou == Victim && r.resultTime == 1 && (found == 0 || last)) found = k;
        }
        return found;
    };
    std::vector<pid_t> children = startChildren(StationCount, [&](int c) {
        for (int i = 0; i < Each; ++i)
            if (append(c + 1, i) != 0) return 1;
        return 0;
    });
    const pid_t teacher = ::fork();
    if (teacher == 0) {
        for (int e = 0; e < Edits; ++e) {
            // Deletions take victims from the front and corrections from the back. With 80 of 200
            // used up, the two ends never meet.
            if (deleteResult(path, firstVictim(false), initial[0]) != RecordChange::Done) ::_exit(1);
            const qint32 k = firstVictim(true);
            const ResultRecord shown = *readResult(path, k);
            ResultRecord corrected = shown;
            // Time 2 marks the record as done, so firstVictim passes over it and each round
            // corrects a different one.
            corrected.resultTime = 2;
            if (rewriteResult(path, k, shown, corrected) != RecordChange::Done) ::_exit(1);
        }
        ::_exit(0);
    }
    children.push_back(teacher);
    ASSERT_TRUE(allExitedCleanly(children));

    const std::vector<ResultRecord> records = recordsIn(path);
    EXPECT_EQ(fileBytes(path).size(), qsizetype(records.size()) * ResultRecord::Size);
    EXPECT_EQ(records.size(), size_t(Victims - Edits + StationCount * Each));
    const auto times = appendedBy(records, 1, StationCount);
    // Goes by station number rather than over the map, so a station whose records all vanished is
    // compared as an empty list and fails.
    for (int station = 1; station <= StationCount; ++station)
        EXPECT_EQ(times.count(station) ? times.at(station) : std::vector<qint32>{}, sequence(Each))
            << station;
    std::map<qint32, int> victims;
    for (const ResultRecord &r : records)
        if (r.Bangou == Victim) ++victims[r.resultTime];
    EXPECT_EQ(victims, (std::map<qint32, int>{{1, Victims - 2 * Edits}, {2, Edits}}));
    EXPECT_FALSE(QFile::exists(temp()));
}

// The teacher is shown record 3, another station changes the file, then the teacher's
// correction or deletion goes out: it reaches the record shown, or nothing.
TEST_F(Stations, AChangeReachesTheRecordShownOrNothingWhateverAnotherStationDidMeanwhile)
{
    const std::vector<ResultRecord> children{attempt(1, 2, 10), attempt(2, 2, 20), attempt(3, 2, 30),
                                             attempt(4, 2, 40)};
    constexpr qint32 Shown = 3;
    ResultRecord rewrittenElsewhere = children[2];
    rewrittenElsewhere.resultTime = 31;
    ResultRecord corrected = children[2];
    corrected.resultTime = 33;

    // What another station does in between, the file it leaves, and whether the teacher's change
    // must then be refused.
    struct Meanwhile {
        const char *name;
        std::function<bool()> change;
        std::vector<ResultRecord> after;
        bool refused;
    };
    // Deleting record 2 moves the record with time 40 up to number 3, where the teacher was shown
    // time 30, so the change must be refused. An append leaves number 3 as it was, so the change
    // must go through.
    const Meanwhile others[] = {
        {"an earlier record deleted",
         [&] { return deleteResult(path, Shown - 1, children[1]) == RecordChange::Done; },
         {children[0], children[2], children[3]},
         true},
        {"the same record rewritten",
         [&] { return rewriteResult(path, Shown, children[2], rewrittenElsewhere) == RecordChange::Done; },
         {children[0], children[1], rewrittenElsewhere, children[3]},
         true},
        {"a record appended",
         [&] { return appendResult(path, attempt(5, 2, 50)); },
         {children[0], children[1], children[2], children[3], attempt(5, 2, 50)},
         false},
    };
    struct TeachersChange {
        const char *name;
        std::function<RecordChange(const ResultRecord &shown)> change;
        const ResultRecord *replacement; // nothing: the record goes
    };
    const TeachersChange changes[] = {
        {"correction",
         [&](const ResultRecord &shown) { return rewriteResult(path, Shown, shown, corrected); }, &corrected},
        {"deletion", [&](const ResultRecord &shown) { return deleteResult(path, Shown, shown); }, nullptr},
    };
    for (const TeachersChange &teacher : changes)
        for (const Meanwhile &other : others) {
            const std::string at = std::string(teacher.name) + " after " + other.name;
            // Each of the six pairings starts from the same four records. The teacher's copy has
            // to be read before the other station's change, or it would already show the new
            // state.
            writeBytes(path, recordBytes(children));
            const ResultRecord shown = *readResult(path, Shown);
            const int status = inChild([&] { return other.change() ? 0 : 1; });
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << at;

            // A refused change must leave exactly the other station's result. Otherwise the
            // teacher's change is applied on top, at index 2 for record 3.
            std::vector<ResultRecord> expected = other.after;
            if (!other.refused) {
                if (teacher.replacement)
                    expected[Shown - 1] = *teacher.replacement;
                else
                    expected.erase(expected.begin() + (Shown - 1));
            }
            EXPECT_EQ(teacher.change(shown), other.refused ? RecordChange::NotAsShown : RecordChange::Done)
                << at;
            EXPECT_EQ(fileBytes(path), recordBytes(expected)) << at;
            EXPECT_FALSE(QFile::exists(temp())) << at;
        }
    // A refusal is told by the return value alone; in this process no message is shown for it.
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(Stations, ADeletionKilledAnywhereLeavesTheOldOrTheNewSequenceWhole)
{
    std::vector<ResultRecord> old;
    for (int i = 1; i <= 50; ++i) old.push_back(attempt(i, 2, i));
    std::vector<ResultRecord> without = old;
    // Index 2 is record 3, the one deleted below.
    without.erase(without.begin() + 2);

    struct Case {
        DeletionPoint point;
        bool replaced;
    };
    // Only a kill after the replacement may show the new sequence; at the four earlier points the
    // old one must still be there in full.
    for (const Case c : {Case{DeletionPoint::Locked, false}, Case{DeletionPoint::TempCreated, false},
                         Case{DeletionPoint::FirstPartCopied, false},
                         Case{DeletionPoint::TempComplete, false}, Case{DeletionPoint::Replaced, true}}) {
        const int point = int(c.point);
        writeBytes(path, recordBytes(old));
        const int status = inChild([&] {
            // The probe is set inside the child, so the parent's own append later is not killed.
            // SIGKILL cannot be caught, so no cleanup code runs. If the point were never reached,
            // the child would exit with 0 and the signal check would fail.
            setDeletionProbeForTesting([&](DeletionPoint reached) {
                if (reached == c.point) ::raise(SIGKILL);
            });
            deleteResult(path, 3, old[2]);
            return 0;
        });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << point;
        const QByteArray expected = recordBytes(c.replaced ? without : old);
        EXPECT_EQ(fileBytes(path), expected) << point;

        // The next run settles what was left and goes on from that sequence.
        ASSERT_TRUE(appendResult(path, attempt(77, 2, 77))) << point;
        EXPECT_FALSE(QFile::exists(temp())) << point;
        EXPECT_EQ(fileBytes(path), expected + attempt(77, 2, 77).encode()) << point;
    }
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(ResultsFolder, RandomBytesNeverBreakTheLoadOrTheSummaries)
{
    std::mt19937 random(44);
    // All arguments must have one type, as std::array deduces it from them; hence the casts of NAN
    // and INFINITY to double further down. An argument that calls random() draws a number even
    // when another value is picked.
    const auto pick = [&](auto... values) {
        const std::array all{values...};
        return all[random() % all.size()];
    };
    CriteriaTable criteria{};
    auto &tables = resultTables();
    auto &summaries = summaryTables();
    for (int iteration = 0; iteration < 300; ++iteration) {
        for (int level = 1; level <= MaxLevel; ++level) {
            criteria[level].TargetTime = pick(0, 1, 100, -5, 2147483647, qint32(random()));
            criteria[level].PointRate = pick(1.0f, 1.5f, 0.0f, -2.0f, 3e38f, INFINITY, NAN);
            criteria[level].RecentWindowDays.text = pick("14", "0", "", "x", "-3", "1e300");
            criteria[level].LimitWindowDays.text = pick("1", "99999999");
        }
        QByteArray bytes;
        const int records = int(random() % 80);
        for (int i = 0; i < records; ++i) {
            // Student numbers run from -1 to 5001 and the second value from -1 to 36, so both ends
            // go past what the checks below accept.
            ResultRecord r = attempt(int(random() % 5003) - 1, int(random() % 38) - 1, qint32(random()));
            r.date = pick(45422.0, -1.0, 0.0, 1e308, -1e308, double(NAN), double(INFINITY),
                          double(qint32(random())));
            r.time = pick(0.5, double(NAN), -0.25, 1e300);
            QByteArray record = r.encode();
            // About one record in four is overwritten byte by byte, which also reaches values the
            // field picks above do not produce.
            if (random() % 4 == 0)
                for (char &byte : record) byte = char(random());
            bytes += record;
        }
        bytes += QByteArray(int(random() % 44), char(random()));
        writeBytes(path, bytes);

        // Messages and the ending state of the previous round must go first, or the count of
        // exactly one message would be wrong.
        messages.shown.clear();
        platform::clearProgramEnding();
        const bool ran =
            computeSummaries(path, criteria, QDateTime(TestDay, QTime(15, 0)), tables, summaries);
        // A refusal is a valid outcome, but only with a single message that begins with one of
        // these two prefixes.
        if (!ran) {
            ASSERT_EQ(messages.shown.size(), 1);
            const QString text = messages.shown[0].text;
            ASSERT_TRUE(text.startsWith(QStringLiteral("成績ランダムファイル表示7")) ||
                        text.startsWith(QStringLiteral("回数求7")))
                << shownText();
            continue;
        }
        ASSERT_LE(tables.loadedCount, records);
        for (int i = 1; i <= tables.loadedCount; ++i) {
            // Written as >= 0 so that a NaN date fails as well, since comparisons with NaN are
            // false.
            ASSERT_TRUE(tables.date[i] >= 0);
            ASSERT_TRUE(tables.Bangou[i] >= 1 && tables.Bangou[i] <= MaxBangou);
            ASSERT_TRUE(tables.level[i] >= 1 && tables.level[i] <= MaxLevel);
        }
    }
}

// Every way the program and the tool reach the results file, against what a careless or
// hostile account may put at its name: each refuses with one message naming the file and
// what is there, touches nothing and never waits.
TEST_F(ResultsFolder, APlantedResultsFileIsRefusedByNameAndNeverWaitedOn)
{
    // The argument is evaluated before the body, so the operation has already run when its first
    // message is read. With no message the text is empty and the name check fails.
    const auto shown = [&](bool refused) { return std::pair{refused, messages.shown.value(0).text}; };
    // Runs the command-line tool in process and takes exit code 2 as the refusal, with stderr as
    // its message.
    const auto tool = [&](const char *command) {
        testing::internal::CaptureStderr();
        const int code = resultsCommand({QString::fromLatin1(command), path});
        const std::string err = testing::internal::GetCapturedStderr();
        return std::pair{code == 2, QString::fromStdString(err)};
    };
    struct Way {
        const char *name;
        std::function<std::pair<bool, QString>()> run;
    };
    const Way ways[] = {
        {"append", [&] { return shown(!appendResult(path, attempt(1, 2, 3))); }},
        {"rewrite",
         [&] {
             return shown(rewriteResult(path, 1, attempt(1, 2, 3), attempt(2, 2, 3)) == RecordChange::Failed);
         }},
        {"delete", [&] { return shown(deleteResult(path, 1, attempt(1, 2, 3)) == RecordChange::Failed); }},
        {"load", [&] { return shown(!loadResults(path, resultTables())); }},
        {"level menu lists", [&] { return shown(!readNewestResults(path, 10)); }},
        {"teacher's record list",
         [&] {
             try {
                 // This way reports by exception, so returning normally counts as not refused.
                 readListedRecords(path);
                 return std::pair{false, QString()};
             } catch (const platform::FileError &e) {
                 return std::pair{true, e.message()};
             }
         }},
        {"results export", [&] { return tool("export"); }},
        {"results check", [&] { return tool("check"); }},
    };
    struct Target {
        const char *name;
        std::optional<Planted> planted; // nothing: a link to /dev/zero
        QString what;
    };
    const QString link = QStringLiteral("シンボリックリンク");
    const Target targets[] = {{"link to a file outside", Planted::LinkToFileOutside, link},
                              {"dangling link", Planted::DanglingLink, link},
                              {"link to /dev/zero", std::nullopt, link},
                              {"FIFO", Planted::Fifo, QStringLiteral("FIFO")},
                              {"device node", Planted::DeviceNode, QStringLiteral("デバイス")},
                              {"folder", Planted::Folder, QStringLiteral("フォルダー")}};
    const QByteArray name = QFile::encodeName(path);
    for (const Target &target : targets)
        for (const Way &way : ways) {
            const std::string at = std::string(way.name) + " on a " + target.name;
            std::optional<PlantedTarget> planted;
            if (target.planted) {
                planted.emplace(*target.planted, path);
                if (!planted->made())
                    GTEST_SKIP() << target.name << ": " << planted->skipReason().toStdString();
            } else {
                ASSERT_EQ(::symlink("/dev/zero", name.constData()), 0) << at;
            }
            // System and Hidden are needed for FIFOs, device nodes and dangling links to be
            // listed. The same listing afterwards shows that nothing was added or removed beside
            // the target.
            const QStringList names =
                QDir(dir.path())
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);

            // Opening a FIFO can block until the other end is opened, and reading /dev/zero never
            // reaches an end. In a watched child such a wait becomes a reported failure instead of
            // stopping the test run.
            const ChildReport report = inWatchedChild(way.run);
            EXPECT_FALSE(report.hung()) << at << ": it waited";
            EXPECT_TRUE(report.exitedWith(0)) << at << ": not refused";
            EXPECT_TRUE(report.text.contains(path) && report.text.contains(target.what))
                << at << ": " << report.text.toStdString();
            if (planted) {
                EXPECT_EQ(planted->change(), QString()) << at;
            }
            EXPECT_EQ(QDir(dir.path())
                          .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                      names)
                << at;
            if (!planted) {
                char linked[64] = {};
                // readlink returns the length of the target, and "/dev/zero" has 9 characters. A
                // link replaced by a regular file would give -1.
                EXPECT_EQ(::readlink(name.constData(), linked, sizeof linked - 1), 9) << at;
            }
            // The name must be free before the next target is planted. A folder needs the
            // recursive removal, the other kinds go as a file.
            QDir(path).removeRecursively();
            QFile::remove(path);
        }
}
