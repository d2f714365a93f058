#pragma once

#include "reports/report_block.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <span>

// One student's report: a block for each chosen level, three to a page, drawn on the
// report area or on paper.

// What a report reads besides the results file.
struct ReportSources {
    ReportClass reportClass;
    const ResultTable *results = nullptr;     // best times
    const SummaryTables *summaries = nullptr; // points
    QString resultsPath;
    int levelCount = 0;
    QString subjectName;
    std::span<const QString> levelNames; // by level; a block's caption names its level with it
    QDateTime now;
    QString siteName; // the school, in the heading of every page
};

// The program's sources: the roster tables, the level table, the best times and summaries
// of the last summary run, the results file and the clock.
ReportSources programReportSources(int currentBangou, const QString &gradeFilter, RankingBasis basis);

// Where the blocks go.
class ReportCanvas {
public:
    virtual ~ReportCanvas() = default;
    virtual ReportTarget target() const = 0;
    // The next page: the printer's next sheet, or the report area cleared.
    virtual void newPage() = 0;
    virtual void draw(const ReportBlock &block) = 0;
};

// What the screen does while a block is read: the progress of both passes over the
// results file (record number, maximum), and what happens between them.
struct ReportProgress {
    std::function<void(qint64 value, qint64 maximum)> step;
    std::function<void()> afterFirstPass;
};

// The figures and the layout of one block. Nothing when the results file cannot be read
// (which has been reported).
std::optional<ReportBlock> reportBlock(const ReportSources &sources, int student, int level, double top,
                                       const ReportTarget &target, LevelFiguresBook &book,
                                       const ReportProgress &progress = {});

// Draws the student's report for the selected entries of the level list (entry i is level
// firstLevel + i). False when the results file could not be read.
bool drawStudentReport(const ReportSources &sources, int student, const std::vector<bool> &selectedLevels,
                       int firstLevel, ReportCanvas &canvas, LevelFiguresBook &book,
                       const ReportProgress &progress = {});
