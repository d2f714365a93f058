/*
 * Translates grades 1..9 into marks, tests them against the texts of the grade boxes, and sorts
 * pairs of numbers by key. The filter compares whole texts, so the wording in gradeFilterItems and
 * gradeSelected has to stay the same. The sort is a recursive merge sort on the caller's own
 * arrays, with scratch space for the left half only.
 */
#include "records/grades.h"

#include <vector>

QString gradeMark(int grade)
{
    static const QString marks[] = {QStringLiteral("①"), QStringLiteral("②"), QStringLiteral("③"),
                                    QStringLiteral("④"), QStringLiteral("⑤"), QStringLiteral("⑥"),
                                    QStringLiteral("Ⅰ"), QStringLiteral("Ⅱ"), QStringLiteral("Ⅲ")};
    return grade >= 1 && grade <= 9 ? marks[grade - 1] : QStringLiteral("　");
}

bool gradeSelected(int grade, const QString &filterText)
{
    static const QString elementary[] = {QStringLiteral("小１"), QStringLiteral("小２"),
                                         QStringLiteral("小３"), QStringLiteral("小４"),
                                         QStringLiteral("小５"), QStringLiteral("小６")};
    static const QString juniorHigh[] = {QStringLiteral("中１"), QStringLiteral("中２"),
                                         QStringLiteral("中３")};
    // This choice accepts every number, even one outside 1..9, unlike the two group choices below.
    if (filterText == QStringLiteral("全学年")) return true;
    if (filterText == QStringLiteral("小学生全体")) return grade >= 1 && grade <= 6;
    if (filterText == QStringLiteral("中学生全体")) return grade >= 7 && grade <= 9;
    for (int i = 0; i < 6; ++i)
        if (filterText == elementary[i]) return grade == i + 1;
    // Junior-high grades follow the six elementary ones: "中２" is at i = 1 and matches grade 8.
    for (int i = 0; i < 3; ++i)
        if (filterText == juniorHigh[i]) return grade == i + 7;
    return false;
}

namespace {

struct Sorter {
    std::span<qint32> keys, payload;
    std::vector<qint32> leftKeys, leftPayload;

    void sort(int lo, int hi)
    {
        if (lo >= hi) return;
        const int mid = lo + (hi - lo) / 2;
        sort(lo, mid);
        sort(mid + 1, hi);
        const int leftLength = mid - lo + 1;
        // Only the left run is copied out. The write position k stays behind i while left elements
        // remain, so no unread right element is overwritten.
        std::copy(keys.begin() + lo, keys.begin() + mid + 1, leftKeys.begin());
        std::copy(payload.begin() + lo, payload.begin() + mid + 1, leftPayload.begin());
        int i = mid + 1, j = 0, k = lo;
        // Strictly less: on equal keys the right run's element goes first.
        for (; i <= hi && j < leftLength; ++k) {
            if (leftKeys[j] < keys[i]) {
                keys[k] = leftKeys[j];
                payload[k] = leftPayload[j++];
            } else {
                keys[k] = keys[i];
                payload[k] = payload[i++];
            }
        }
        // Left elements that remain are the largest and fill the end. Right ones that remain are
        // already in place: merging 1, 4 with 2, 3 writes 1, 2, 3 and then 4 here.
        for (; j < leftLength; ++j, ++k) {
            keys[k] = leftKeys[j];
            payload[k] = leftPayload[j];
        }
    }
};

} // namespace

void mergeSortPairs(int n, std::span<qint32> keys, std::span<qint32> payload)
{
    if (n < 2) return;
    // The longest left run is the first split's, n / 2 rounded up: for n = 5 it is 1..3, and 5 / 2
    // + 1 gives the three places needed.
    const size_t scratch = size_t(n) / 2 + 1;
    Sorter sorter{keys.first(size_t(n) + 1), payload.first(size_t(n) + 1), std::vector<qint32>(scratch),
                  std::vector<qint32>(scratch)};
    sorter.sort(1, n);
}

QStringList gradeFilterItems()
{
    return {QStringLiteral("全学年"), QStringLiteral("中学生全体"), QStringLiteral("小学生全体"),
            QStringLiteral("中３"),   QStringLiteral("中２"),       QStringLiteral("中１"),
            QStringLiteral("小６"),   QStringLiteral("小５"),       QStringLiteral("小４"),
            QStringLiteral("小３"),   QStringLiteral("小２"),       QStringLiteral("小１")};
}
