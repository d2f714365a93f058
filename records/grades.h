#pragma once

#include <QString>
#include <QStringList>
#include <span>

// The mark shown before a student's name: ①..⑥ for elementary grades 1..6, Ⅰ..Ⅲ for
// junior-high grades 7..9, a full-width space otherwise.
QString gradeMark(int grade);
// The mark before the signed-in student's name, in the rankings and reports.
inline constexpr QChar CurrentStudentMark = u'●';

// Whether the grade belongs to the group chosen by the grade box text ("全学年",
// "小学生全体", "小１".."小６", "中学生全体", "中１".."中３"); any other text selects none.
bool gradeSelected(int grade, const QString &filterText);
// The texts of the grade boxes, in the order they are offered.
QStringList gradeFilterItems();

// Sorts keys[1..n] ascending and moves payload[1..n] along (index 0 is not touched; both
// spans hold at least n + 1 elements). Equal keys end in the reverse of their input order,
// so the rankings sort twice to keep ties in input order.
void mergeSortPairs(int n, std::span<qint32> keys, std::span<qint32> payload);
