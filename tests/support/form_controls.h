#pragma once

#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QtTest>

// Working a form under test through its controls, found by their design names.

// A control that must exist: a missing one ends the test run with its name.
template <class Control> Control *control(const QWidget *form, const QString &name)
{
    Control *found = form->findChild<Control *>(name);
    if (!found) qFatal("no control %s", qPrintable(name));
    return found;
}
template <class Control> Control *control(const QWidget *form, const char *name)
{
    return control<Control>(form, QLatin1String(name));
}

// Fires a timer of the form at once, as if its interval had passed.
inline bool fireTimer(const QWidget *form, const QString &timer)
{
    return QMetaObject::invokeMethod(control<QTimer>(form, timer), "timeout");
}

// The lines of a list, top to bottom, as its model gives them to the view.
inline QStringList rows(const QAbstractItemView *list)
{
    QStringList texts;
    const QAbstractItemModel *model = list->model();
    for (int i = 0; i < model->rowCount(); ++i) texts << model->index(i, 0).data().toString();
    return texts;
}

// The row of a part list whose text after its two-character key is part, or -1.
inline int rowOf(const QListWidget *list, const QString &part)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text().mid(2) == part) return row;
    return -1;
}

inline void clickRow(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}
