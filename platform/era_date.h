#pragma once

#include <QDate>
#include <QString>

namespace platform {

// The date in the Japanese era calendar as the splash shows it, e.g. "令和8年 12月 15日（火）".
// The first year of an era is written as a number ("令和1年"), like every other year.
QString eraDateText(const QDate &date);

} // namespace platform
