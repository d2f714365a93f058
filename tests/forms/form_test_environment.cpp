/*
 * Puts the surroundings of a screen test in place and takes them away again. Both ends of a case
 * go through clearProgramState, so a case also starts from empty tables when the one before it
 * never reached its end, while the replaced clock, waits and printer hold until endFormCase passes
 * empty functions for them.
 */
#include "tests/forms/form_test_environment.h"

#include "core/program_profile.h"
#include "core/shared_state.h"
#include "drill/drill_session.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/printing.h"
#include "platform/random.h"
#include "platform/record_reads.h"
#include "platform/wait.h"
#include "records/results_store.h"
#include "records/summaries.h"
#include "school/roster.h"

namespace {

void clearProgramState()
{
    platform::clearProgramEnding();
    resetSharedState();
    resetRosterTables();
    programProfile() = ProgramProfile{};
    drillSession() = DrillSession{};
    resultTables().clear();
    summaryTables().clear();
}

} // namespace

void beginFormCase(const std::function<QDateTime()> &clock)
{
    clearProgramState();
    // An empty clock leaves the one in use as it is; the QDateTime overload passes a clock that
    // stands still.
    if (clock) platform::setClockForTesting(clock);
    platform::setWaitForTesting([](int) {});
    platform::setDefaultPrinterForTesting([] { return QString(); });
}

void beginFormCase(const QDateTime &now)
{
    beginFormCase([now] { return now; });
}

void endFormCase()
{
    platform::record_reads::setFaultForTesting({});
    platform::setClockForTesting({});
    platform::setWaitForTesting({});
    platform::setRandomForTesting({});
    platform::setDefaultPrinterForTesting({});
    clearProgramState();
}

std::unique_ptr<TempInstallation> installationWithRoster(const char *rosterText)
{
    auto installation = std::make_unique<TempInstallation>();
    installation->write(QStringLiteral("data/新名簿.txt"), QString::fromUtf8(rosterText));
    return installation;
}
