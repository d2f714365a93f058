/*
 * Gathers what a student's report needs and turns it into drawn blocks, one per placed level.
 * programReportSources puts the program's tables, names, results path and clock into one
 * ReportSources, which every later step only reads. drawStudentReport gets the placements, and for
 * each one reportBlock collects figures into the caller's book, reads the results file and lays
 * out the block that the canvas then draws. A failed read ends the run at that block.
 */
#include "reports/student_report.h"

#include "core/program_profile.h"
#include "core/shared_state.h"
#include "platform/clock.h"
#include "records/grades.h"
#include "school/installation_results.h"
#include "school/roster.h"

#include <algorithm>

namespace {

// School year 2024 and birth year 2015 make grade 3. A number outside the list counts with birth
// year 0; a negative one lands there too, because the cast makes it huge.
int gradeOf(const ListClass &listed, int student)
{
    const size_t at = size_t(student);
    return listed.schoolYear - (at < listed.birthYears.size() ? listed.birthYears[at] : 0) - 6;
}

QString nameOf(const ListClass &listed, int student)
{
    const size_t at = size_t(student);
    return student >= 0 && at < listed.names.size() ? listed.names[at] : QString();
}

} // namespace

ReportSources programReportSources(int currentBangou, const QString &gradeFilter, RankingBasis basis)
{
    const RosterTables &roster = rosterTables();
    const ProgramProfile &profile = programProfile();
    ReportSources sources;
    // The roster reader fills RosterOrder from index 1, so the span skips entry 0 and covers
    // exactly RosterCount numbers.
    sources.reportClass = {{std::span(roster.RosterOrder).subspan(1, size_t(roster.RosterCount)),
                            roster.StudentNames, roster.StudentBirthYears, roster.SchoolYear},
                           currentBangou,
                           gradeFilter,
                           basis};
    sources.results = &resultTables();
    sources.summaries = &summaryTables();
    sources.resultsPath = resultsPath();
    sources.levelCount = profile.LevelCount;
    sources.subjectName = profile.SubjectName;
    sources.siteName = sharedState().SiteName;
    sources.levelNames = profile.LevelNames;
    // Read once here, so all blocks of one report share the same moment.
    sources.now = platform::now();
    return sources;
}

std::optional<ReportBlock> reportBlock(const ReportSources &sources, int student, int level, double top,
                                       const ReportTarget &target, LevelFiguresBook &book,
                                       const ReportProgress &progress)
{
    const ReportClass &reportClass = sources.reportClass;
    collectLevelFigures(FiguresMode::Points, level, student, reportClass, *sources.results,
                        *sources.summaries, book);
    collectLevelFigures(FiguresMode::Time, level, student, reportClass, *sources.results, *sources.summaries,
                        book);

    // Every record, read once for both passes.
    const auto records = readAllResults(sources.resultsPath);
    if (!records) return std::nullopt;
    const std::span<const ResultRecord> all(*records);
    const qint64 count = qint64(all.size());
    // Stays above count, so the progress does not look finished: 100 records give 111. An empty
    // file gives 1, not 0.
    const qint64 maximum = qint64((count + 1) * 1.1);

    const BlockSubject subject{student, level, sources.levelCount,
                               gradeSelected(gradeOf(reportClass.listed, student), reportClass.gradeFilter),
                               sources.now};
    // The student's attempts are counted in the newest records only, the school's figures over all
    // of them. The minimum is needed because last() must not be asked for more than the span
    // holds.
    const auto newest = all.last(size_t(std::min<qint64>(count, NewestRecordsForStudent)));
    BlockFigures figures;
    figures.student = countStudentAttempts(newest, subject);
    if (progress.step) progress.step(count, maximum);
    if (progress.afterFirstPass) progress.afterFirstPass();
    figures.school = collectSchoolFigures(all, subject);
    if (progress.step) progress.step(count, maximum);

    figures.studentName = nameOf(reportClass.listed, student);
    figures.siteName = sources.siteName;
    figures.printedOn = oleDateText(oleMoment(sources.now));
    figures.caption =
        sources.subjectName + u' ' +
        (size_t(level) < sources.levelNames.size() ? sources.levelNames[size_t(level)] : QString());
    // Read only after both collectLevelFigures calls above have been given the book.
    figures.figures = book[{student, level}];
    return layoutReportBlock(target, top, figures);
}

bool drawStudentReport(const ReportSources &sources, int student, const std::vector<bool> &selectedLevels,
                       int firstLevel, ReportCanvas &canvas, LevelFiguresBook &book,
                       const ReportProgress &progress)
{
    const ReportTarget target = canvas.target();
    for (const PlacedBlock &placed :
         placeReportBlocks(selectedLevels, firstLevel, sources.levelCount, target.height)) {
        if (placed.newPageBefore) canvas.newPage();
        const std::optional<ReportBlock> block =
            reportBlock(sources, student, placed.level, placed.top, target, book, progress);
        // Blocks already drawn stay on the canvas, and a new page may have been started for this
        // one.
        if (!block) return false;
        canvas.draw(*block);
    }
    return true;
}
