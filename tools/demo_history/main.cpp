// Fills the demo installation's results file with a few weeks of attempts by its roster,
// so that a first run looks like a classroom that has been using the program.
#include "core/config.h"
#include "core/criteria.h"
#include "core/program_profile.h"
#include "platform/clock.h"
#include "platform/file_error.h"
#include "platform/items.h"
#include "records/results_store.h"
#include "school/roster.h"
#include "tools/demo_history/classroom.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

constexpr int Days = 28;
// A fixed seed repeats the same sequence of draws on each run, but the dates move along because
// the history ends at the current time.
constexpr quint32 Seed = 20240401;

// A student takes eight items in a fixed order. Those the simulation does not need are read all
// the same, because skipping one would shift every later field.
std::vector<DemoStudent> readRoster(const QString &path)
{
    platform::ItemReader roster = platform::ItemReader::fromFile(path, RosterFileLimit);
    std::vector<DemoStudent> students;
    while (!roster.atEnd()) {
        DemoStudent student;
        student.number = roster.int16();
        student.birthYear = roster.int16();
        roster.int16();
        roster.int16();
        student.teacher = isTeacherName(roster.text());
        student.status = roster.int16();
        roster.text();
        roster.text();
        students.push_back(student);
    }
    return students;
}

// The number ahead of the text is read just to get past it.
QString siteCode(const QString &path)
{
    platform::ItemReader site = platform::ItemReader::fromFile(path, SiteFileLimit);
    site.number();
    return splitSiteCode(site.text()).code;
}

// All input is read before the old results are removed, so a read that throws leaves them in
// place. A record that cannot be appended ends the run with 1, and the records before it stay in
// the file.
int writeHistory(const QString &demo)
{
    const QString data = demo + QStringLiteral("/データ/");
    const QString results = data + QStringLiteral("kotowaza/") + QString::fromUtf8(ResultsFileName);
    CriteriaTable criteria{};
    loadCriteria(data + QStringLiteral("kotowaza/") + QString::fromUtf8(CriteriaFileName), criteria);
    ProgramProfile profile;
    applyProfileStep2(profile);
    const std::vector<DemoStudent> students = readRoster(data + QStringLiteral("新名簿.txt"));
    const QString code = siteCode(data + QString::fromUtf8(SiteFileName));

    // The records below are appended one by one, so without this the new history would follow the
    // old one.
    QFile::remove(results);
    QFile::remove(data + QStringLiteral("kotowaza/") + QString::fromUtf8(ResultsTempFileName));
    const auto attempts =
        simulateClassroom(students, criteria, profile.LevelCount, platform::now(), Days, Seed);
    for (const DemoAttempt &a : attempts)
        if (!appendResult(results, attemptRecord(a.when, a.student, a.level, a.resultTime, code))) return 1;
    std::printf("%zu attempts written to %s\n", attempts.size(), qUtf8Printable(results));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Two arguments at this point can only mean --help, which prints to standard output and exits
    // with 0; a wrong number of arguments goes to standard error and exits with 2.
    if (args.size() != 2 || args[1] == QStringLiteral("--help")) {
        std::fputs("usage: kotowaza-demo-history INSTALLATION_FOLDER\n"
                   "Replaces the results file of the demo installation with four weeks of attempts,\n"
                   "ending now, by the students of its roster.\n",
                   args.size() == 2 ? stdout : stderr);
        return args.size() == 2 ? 0 : 2;
    }
    try {
        return writeHistory(args[1]);
    } catch (const platform::FileError &e) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(e.message()));
        return 1;
    }
}
