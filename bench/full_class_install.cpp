// Turns a copy of the demo installation into one of the largest class, for measuring the
// program itself: kotowaza-full-class PROGRAM_FOLDER. The roster becomes the 2000 listed
// students and the results file 20000 attempts, the newest just now.
#include "bench/full_class.h"
#include "core/config.h"
#include "platform/file_error.h"
#include "platform/text_file.h"
#include "records/results_store.h"
#include "school/installation_results.h"
#include "school/roster.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: kotowaza-full-class PROGRAM_FOLDER\n", stderr);
        return 2;
    }
    try {
        loadConfiguration(QFile::decodeName(argv[1]) + u'/');
        platform::writeCp932FileAtomically(rosterPath(), fullClassRosterText());
    } catch (const platform::FileError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    writeFullResultsFile(resultsPath(), QDateTime::currentDateTime());
    return 0;
}
