#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// What the level menu's result lists show, chosen by the view type buttons, the list mode
// buttons and the period box. The choice is made here, without widgets; the menu builds
// each level's lines from it and shows them.

// The view type buttons (Option2 0..2): the class's times, the class's points, the history
// of the student using the program.
enum class ViewType { Times = 1, Points = 2, PersonalTimes = 3 };
// The list mode buttons (Option1 1..3): a ranking (best times, or points by total), today
// (today's attempts, or points by today's), every attempt of the chosen period.
enum class ListMode { Ranking = 1, Today = 2, AllAttempts = 3 };
// The points rankings: by total or by today.
enum class RankingBasis { Total = 1, Today = 2 };
// The period box's entries, in its order.
enum class Period { ThisWeek = 1, SinceLastWeek, OneMonth, OneYear, Everything };

// The list each level shows.
enum class ResultList {
    BestTimes,     // the class ranked by best time
    PointsByTotal, // the class ranked by total points, today's breaking ties
    PointsByToday, // the students with points today, ranked by them
    TodayAttempts, // today's attempts of the class with time and points
    PeriodTimes,   // the class's attempts of the period, led by time
    PeriodPoints,  // the class's attempts of the period, led by points
    PersonalTimes, // the student's own history
};

struct ListChoice {
    ResultList list = ResultList::BestTimes;
    QString title;                     // the heading over the lists (Label5); none for a period
    std::optional<RankingBasis> basis; // the points rankings' order
    // How many of the newest records of the results file the lines come from; 0 for the
    // rankings, which come from the tables of the last summary run.
    int newestRecords = 0;
    int periodDays = 0;          // a period list: attempts later than now minus these days
    bool periodBoxShown = false; // the period box (Combo2) is shown with the lists
};

// The lists for a view, a list mode and a period on the day today. The personal history
// does not depend on the list mode or the period.
ListChoice chooseResultList(ViewType view, ListMode mode, Period period, const QDate &today);

// Captions of the list mode buttons in a view. A switch to the time view captions only the
// first two and leaves the third as it was; the initial view captions the first two with
// InitialTotalCaption and InitialTodayCaption.
QString listModeCaption(ViewType view, ListMode mode);
constexpr const char16_t *InitialTotalCaption = u"累計順";
constexpr const char16_t *InitialTodayCaption = u"本日順";

// The texts of the period box and the one it starts with.
QStringList periodItems();
QString initialPeriodText();
// The period of an entry of the period box (0..4).
Period periodOfItem(int index);

// Days before now that a period covers, today included; the week starts on Monday.
int periodDays(Period period, const QDate &today);
