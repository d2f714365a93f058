/*
 * Builds a framed panel with two read-only star lists and fills them for one level at a time. The
 * constructor creates a string list model for each list, and showLevel replaces the lines of both
 * models from one distribution, so the two lists describe the same level. A notice, hidden at
 * first, shares the row of the first caption; showUnreadable reveals it and the next showLevel
 * hides it again.
 */
#include "teacher/distribution_panel.h"

#include "platform/form_layout.h"
#include "platform/text_controls.h"

#include <QLabel>
#include <QListView>
#include <QStringListModel>

using platform::addControl;
using platform::addLabel;

namespace {

const QString CaptionFont = QStringLiteral("ＭＳ Ｐゴシック");
constexpr auto Bold = platform::FontStyle::Bold;
// Stars line up only in a font of fixed pitch.
const QString ListFont = QStringLiteral("ＭＳ ゴシック");

// The string list model offers its lines for editing, so the edit triggers are switched off here;
// otherwise a double click could change a line. Without a focus policy a click on the list leaves
// the keyboard where it was.
QListView *starList(QWidget *panel, const QString &name, const QRect &twips, QStringListModel *model)
{
    auto *list = addControl<QListView>(panel, name, twips);
    list->setModel(model);
    list->setUniformItemSizes(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setFocusPolicy(Qt::NoFocus);
    platform::setDesignFont(list, ListFont, 9);
    return list;
}

} // namespace

DistributionPanel::DistributionPanel(QWidget *parent)
    : QFrame(parent), m_allAttempts(new QStringListModel(this)), m_bestTimes(new QStringListModel(this))
{
    setObjectName(QStringLiteral("Picture3"));
    setFrameShape(QFrame::Box);
    platform::setBackColor(this, 0xFFFFFF);
    addLabel(this, QStringLiteral("Label7"), {120, 90, 4200, 360}, QStringLiteral("現在までの成績度数分布"),
             {CaptionFont, 12, Bold});
    addLabel(this, QStringLiteral("Label8"), {120, 510, 2400, 300}, QStringLiteral("全成績"),
             {CaptionFont, 10.5, Bold});
    List3 = starList(this, QStringLiteral("List3"), {120, 810, 4200, 4590}, m_allAttempts);
    addLabel(this, QStringLiteral("Label9"), {120, 5520, 2400, 300}, QStringLiteral("最高タイム"),
             {CaptionFont, 10.5, Bold});
    List4 = starList(this, QStringLiteral("List4"), {120, 5820, 4200, 3075}, m_bestTimes);
    // The right edge is 1320 + 3000 = 4320, the same as that of the lists at 120 + 4200, so the
    // right-aligned text ends flush with them.
    m_unreadable = addLabel(this, QStringLiteral("unreadableNotice"), {1320, 510, 3000, 300},
                            QStringLiteral("成績ファイルを読めません"), {CaptionFont, 9, Bold});
    m_unreadable->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    platform::setForeColor(m_unreadable, 0xFF0000);
    m_unreadable->hide();
}

void DistributionPanel::showLevel(int level, const TimeDistribution &distribution)
{
    m_allAttempts->setStringList(allAttemptsLines(level, distribution));
    m_bestTimes->setStringList(bestTimesLines(level, distribution));
    m_unreadable->hide();
}

// Touches neither model, so the notice stands beside whatever lines the last showLevel left.
void DistributionPanel::showUnreadable()
{
    m_unreadable->show();
}
