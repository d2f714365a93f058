#pragma once

#include "teacher/time_distributions.h"

#include <QFrame>

class QLabel;
class QListView;
class QStringListModel;

// The criteria editor's panel of result-time distributions of the current level: "全成績"
// over every attempt and "最高タイム" over each student's best, drawn with stars.
class DistributionPanel : public QFrame {
    Q_OBJECT
public:
    explicit DistributionPanel(QWidget *parent);

    void showLevel(int level, const TimeDistribution &distribution);
    // The results could not be read: the lists keep the lines they have and say so.
    void showUnreadable();

private:
    QLabel *m_unreadable;
    QStringListModel *m_allAttempts;
    QStringListModel *m_bestTimes;
    QListView *List3;
    QListView *List4;
};
