#include "teacher/distribution_panel.h"

#include "platform/forms.h"

#include <QLabel>
#include <QListView>
#include <QStringListModel>

using platform::addControl;

namespace {

const QString CaptionFont = QStringLiteral("ＭＳ Ｐゴシック");
// Stars line up only in a font of fixed pitch.
const QString ListFont = QStringLiteral("ＭＳ ゴシック");

QListView *starList(QWidget *panel, const QString &name, const QRect &twips, QStringListModel *model)
{
    auto *list = addControl<QListView>(panel, name, twips.x(), twips.y(), twips.width(), twips.height());
    list->setModel(model);
    list->setUniformItemSizes(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setFocusPolicy(Qt::NoFocus);
    platform::setDesignFont(list, ListFont, 9);
    return list;
}

QLabel *caption(QWidget *panel, const QString &name, const QString &text, const QRect &twips, double points)
{
    auto *label = addControl<QLabel>(panel, name, twips.x(), twips.y(), twips.width(), twips.height());
    label->setText(text);
    platform::setDesignFont(label, CaptionFont, points, platform::FontStyle::Bold);
    return label;
}

} // namespace

DistributionPanel::DistributionPanel(QWidget *parent)
    : QFrame(parent), m_allAttempts(new QStringListModel(this)), m_bestTimes(new QStringListModel(this))
{
    setObjectName(QStringLiteral("Picture3"));
    setFrameShape(QFrame::Box);
    platform::setBackColor(this, 0xFFFFFF);
    caption(this, QStringLiteral("Label7"), QStringLiteral("現在までの成績度数分布"), {120, 90, 4200, 360},
            12);
    caption(this, QStringLiteral("Label8"), QStringLiteral("全成績"), {120, 510, 2400, 300}, 10.5);
    List3 = starList(this, QStringLiteral("List3"), {120, 810, 4200, 4590}, m_allAttempts);
    caption(this, QStringLiteral("Label9"), QStringLiteral("最高タイム"), {120, 5520, 2400, 300}, 10.5);
    List4 = starList(this, QStringLiteral("List4"), {120, 5820, 4200, 3075}, m_bestTimes);
    m_unreadable = caption(this, QStringLiteral("unreadableNotice"),
                           QStringLiteral("成績ファイルを読めません"), {1320, 510, 3000, 300}, 9);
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

void DistributionPanel::showUnreadable()
{
    m_unreadable->show();
}
