// The uniform list view is checked against QListView with uniform item sizes, the view it
// stands in for: after the same steps both must scroll to the same line, answer the same
// places and draw the same pixels.
#include "platform/uniform_list_view.h"

#include <QFont>
#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <QStringListModel>
#include <QtTest>
#include <memory>

namespace {

QStringList classLines(int count)
{
    QStringList lines;
    for (int line = 0; line < count; ++line)
        lines << QStringLiteral("%1 %2 生徒%3 %4/%5")
                     .arg(line + 1, 4)
                     .arg(line % 7 == 0 ? QStringLiteral("●") : QStringLiteral("  "))
                     .arg(line * 37 % 2003)
                     .arg(line % 13)
                     .arg(line * 11 % 400, 4);
    return lines;
}

// The same model shown in both views, side by side, at the same size and font.
struct TwoViews {
    explicit TwoViews(int lines, int pointSize = 10) : model(classLines(lines))
    {
        reference.setUniformItemSizes(true);
        reference.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        for (QListView *view : both()) {
            // Two windows cannot both have the focus, and the focused one marks its current line.
            view->setFocusPolicy(Qt::NoFocus);
            view->setFont(QFont(QStringLiteral("IPAGothic"), pointSize));
            view->setModel(&model);
            view->resize(220, 301);
            view->show();
        }
    }

    std::array<QListView *, 2> both() { return {&reference, &uniform}; }

    QStringListModel model;
    QListView reference;
    platform::UniformListView uniform;
};

QImage drawn(QListView &view)
{
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void expectSameView(TwoViews &views, const char *step)
{
    // After a change the views lay out again, and then show or hide their scroll bars, each a
    // turn of the event loop later.
    QTest::qWait(10);
    QListView &want = views.reference;
    QListView &got = views.uniform;
    const QString where = QString::fromLatin1(step);
    QCOMPARE(got.verticalScrollBar()->value(), want.verticalScrollBar()->value());
    QCOMPARE(got.verticalScrollBar()->maximum(), want.verticalScrollBar()->maximum());
    if (want.verticalScrollBar()->maximum() > 0) // a page means nothing while all lines are in view
        QCOMPARE(got.verticalScrollBar()->pageStep(), want.verticalScrollBar()->pageStep());
    QCOMPARE(got.verticalScrollBar()->isVisible(), want.verticalScrollBar()->isVisible());
    for (int row : {0, 1, 17, 999, views.model.rowCount() - 1}) {
        const QModelIndex index = views.model.index(row);
        QVERIFY2(got.visualRect(index) == want.visualRect(index), qPrintable(where));
    }
    for (const QPoint &point : {QPoint(5, 0), QPoint(100, 150), QPoint(5, 290), QPoint(-1, 20), QPoint(5, -3)})
        QVERIFY2(got.indexAt(point) == want.indexAt(point), qPrintable(where));
    QVERIFY2(drawn(got) == drawn(want), qPrintable(where + u": the drawings differ"_qs));
}

} // namespace

class UniformListViewTest : public QObject {
    Q_OBJECT
private slots:
    void scrollsToALineAsAListViewDoes_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("hint");
        const int ensure = QAbstractItemView::EnsureVisible;
        QTest::newRow("lines already in view") << QList<int>{0, 5, 20} << ensure;
        QTest::newRow("down the list, then back up") << QList<int>{1000, 1999, 3, 1500, 1480} << ensure;
        QTest::newRow("at the top") << QList<int>{500, 1999, 0} << int(QAbstractItemView::PositionAtTop);
        QTest::newRow("at the bottom") << QList<int>{700, 5, 1998} << int(QAbstractItemView::PositionAtBottom);
        QTest::newRow("in the middle") << QList<int>{700, 3, 1990} << int(QAbstractItemView::PositionAtCenter);
    }

    void scrollsToALineAsAListViewDoes()
    {
        QFETCH(QList<int>, rows);
        QFETCH(int, hint);
        TwoViews views(2000);
        expectSameView(views, "before any scroll");
        for (int row : rows) {
            for (QListView *view : views.both())
                view->scrollTo(views.model.index(row), QAbstractItemView::ScrollHint(hint));
            expectSameView(views, qPrintable(QStringLiteral("after scrolling to line %1").arg(row)));
        }
    }

    void aClickSelectsTheLineUnderThePointer()
    {
        TwoViews views(300);
        for (QListView *view : views.both()) {
            view->verticalScrollBar()->setValue(40);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(30, 47));
        }
        QCOMPARE(views.uniform.currentIndex().row(), views.reference.currentIndex().row());
        QVERIFY(views.uniform.selectionModel()->isSelected(views.reference.currentIndex()));
        expectSameView(views, "after a click");

        // Below the last line a click selects nothing.
        TwoViews few(3);
        for (QListView *view : few.both()) {
            view->setCurrentIndex(few.model.index(1));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(30, 200));
        }
        QVERIFY(!few.uniform.selectionModel()->hasSelection());
        QVERIFY(!few.reference.selectionModel()->hasSelection());
        expectSameView(few, "after a click below the lines");
    }

    void followsItsModelAndFont()
    {
        TwoViews views(2000);
        for (QListView *view : views.both()) view->scrollTo(views.model.index(1800));
        expectSameView(views, "scrolled far down");

        views.model.setStringList(classLines(40));
        expectSameView(views, "after a shorter list came");
        views.model.setStringList(classLines(5));
        expectSameView(views, "with every line in view");
        views.model.setStringList({});
        expectSameView(views, "with no lines");

        TwoViews large(600, 15);
        for (QListView *view : large.both()) view->scrollTo(large.model.index(599));
        expectSameView(large, "in a larger font");
    }

    // Lines set while the view is hidden are laid out when it is shown, with the scroll bar
    // they need, not a turn of the event loop later.
    void appearsWithTheScrollBarItsLinesNeed()
    {
        QStringListModel model(classLines(3));
        platform::UniformListView view;
        view.resize(220, 301);
        view.setModel(&model);
        view.show();
        QTest::qWait(10);
        QVERIFY(!view.verticalScrollBar()->isVisible());

        view.hide();
        model.setStringList(classLines(2000));
        view.show();
        QVERIFY(view.verticalScrollBar()->isVisible());
        QCOMPARE(view.verticalScrollBar()->maximum(), 2000 - view.viewport()->height() / view.visualRect(model.index(0)).height());

        view.hide();
        model.setStringList(classLines(2));
        view.show();
        QVERIFY(!view.verticalScrollBar()->isVisible());
    }
};

QTEST_MAIN(UniformListViewTest)
#include "uniform_list_view_test.moc"
