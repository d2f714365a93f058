#include "platform/era_date.h"

#include <unicode/ures.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

// Read straight from ICU's calendar data: the era table and the Japanese names are all the
// splash needs, where ICU's date formatter would also bring in its formatting machinery and
// several megabytes of code and data with it.
namespace platform {
namespace {

struct CloseBundle {
    void operator()(UResourceBundle *bundle) const { ures_close(bundle); }
};
using Bundle = std::unique_ptr<UResourceBundle, CloseBundle>;

// The resource at the path of keys below parent; null when a step is missing.
Bundle resourceAt(const UResourceBundle *parent, std::initializer_list<const char *> keys)
{
    Bundle at;
    for (const char *key : keys) {
        UErrorCode status = U_ZERO_ERROR;
        Bundle next(ures_getByKey(at ? at.get() : parent, key, nullptr, &status));
        if (U_FAILURE(status)) return {};
        at = std::move(next);
    }
    return at;
}

QString stringAt(const UResourceBundle *array, int index)
{
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    const UChar *text = ures_getStringByIndex(array, index, &length, &status);
    return U_FAILURE(status) ? QString() : QString::fromUtf16(text, length);
}

struct Era {
    int number; // the key of the era in ICU's table, and its index among the era names
    QDate start;
};

// The newest era that began on or before the date.
std::optional<Era> eraOf(const QDate &date)
{
    UErrorCode status = U_ZERO_ERROR;
    const Bundle supplemental(ures_openDirect(nullptr, "supplementalData", &status));
    if (U_FAILURE(status)) return {};
    const Bundle eras = resourceAt(supplemental.get(), {"calendarData", "japanese", "eras"});
    if (!eras) return {};
    // The eras are keyed "0", "1", ... in the order they began.
    for (int number = ures_getSize(eras.get()) - 1; number >= 0; --number) {
        const Bundle start = resourceAt(eras.get(), {std::to_string(number).c_str(), "start"});
        if (!start) return {};
        int32_t length = 0;
        const int32_t *yearMonthDay = ures_getIntVector(start.get(), &length, &status);
        if (U_FAILURE(status) || length != 3) return {};
        const QDate began(yearMonthDay[0], yearMonthDay[1], yearMonthDay[2]);
        if (began <= date) return Era{number, began};
    }
    return {};
}

} // namespace

QString eraDateText(const QDate &date)
{
    const std::optional<Era> era = eraOf(date);
    if (!era) return {};
    UErrorCode status = U_ZERO_ERROR;
    const Bundle japanese(ures_open(nullptr, "ja", &status));
    if (U_FAILURE(status)) return {};
    const Bundle eraNames = resourceAt(japanese.get(), {"calendar", "japanese", "eras", "abbreviated"});
    const Bundle dayNames = resourceAt(japanese.get(), {"calendar", "gregorian", "dayNames", "format", "abbreviated"});
    if (!eraNames || !dayNames) return {};
    const QString eraName = stringAt(eraNames.get(), era->number);
    const QString dayName = stringAt(dayNames.get(), date.dayOfWeek() % 7); // Sunday first
    if (eraName.isEmpty() || dayName.isEmpty()) return {};
    return QStringLiteral("%1%2年 %3月 %4日（%5）")
        .arg(eraName, QString::number(date.year() - era->start.year() + 1), QString::number(date.month()),
             QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')), dayName);
}

} // namespace platform
