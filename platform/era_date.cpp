#include "platform/era_date.h"

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace platform {

QString eraDateText(const QDate &date)
{
    UErrorCode status = U_ZERO_ERROR;
    // ICU writes the first year of an era as "元" for Japanese; "y=latn" keeps it a number.
    icu::SimpleDateFormat format(icu::UnicodeString(u"Gy年 M月 dd日（E）"), icu::UnicodeString(u"y=latn"),
                                 icu::Locale("ja_JP@calendar=japanese"), status);
    if (U_FAILURE(status)) return {};
    // Noon of the day, formatted in GMT: no time zone can move it to another day.
    format.setTimeZone(*icu::TimeZone::getGMT());
    const UDate noon = (QDate(1970, 1, 1).daysTo(date) * 24.0 + 12.0) * U_MILLIS_PER_HOUR;
    icu::UnicodeString text;
    format.format(noon, text);
    return QString::fromUtf16(text.getBuffer(), text.length());
}

} // namespace platform
