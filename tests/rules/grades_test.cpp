/*
 * Checks the grade marks, the grade filter and the pair sort. The first two tests compare results
 * with tables written out in full, running past both ends of the valid grades. The sort tests fix
 * how equal keys behave: one sort reverses them, a second puts them back, so two sorts in a row
 * match a stable sort.
 */
#include "records/grades.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

TEST(Grades, MarkElementaryAndJuniorHighGrades)
{
    // Indexed by grade: 1 to 6 get circled digits, 7 to 9 Roman numerals. The slots for 0 and 10
    // hold a full-width space.
    const char *marks[] = {"　", "①", "②", "③", "④", "⑤", "⑥", "Ⅰ", "Ⅱ", "Ⅲ", "　"};
    for (int grade = 0; grade <= 10; ++grade)
        EXPECT_EQ(gradeMark(grade).toStdString(), marks[grade]) << grade;
    EXPECT_EQ(gradeMark(-3).toStdString(), "　");
}

TEST(Grades, SelectTheGroupOfTheFilterText)
{
    struct Case {
        const char *filter;
        std::vector<int> selected; // among -1..11
    };
    // Only 全学年 selects -1, 0, 10 and 11. The digit must be full-width: 小１ selects grade 1, 小1
    // nothing.
    const std::vector<int> all{-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (const Case &c : {Case{"全学年", all}, Case{"小学生全体", {1, 2, 3, 4, 5, 6}}, Case{"小１", {1}},
                          Case{"小６", {6}}, Case{"中学生全体", {7, 8, 9}}, Case{"中１", {7}},
                          Case{"中３", {9}}, Case{"高１", {}}, Case{"", {}}, Case{"小1", {}}}) {
        for (int grade : all) {
            const bool expected = std::count(c.selected.begin(), c.selected.end(), grade) > 0;
            EXPECT_EQ(gradeSelected(grade, QString::fromUtf8(c.filter)), expected)
                << c.filter << " " << grade;
        }
    }
}

namespace {

struct Pairs {
    std::vector<qint32> keys, payload; // index 0 unused
    void sort() { mergeSortPairs(int(keys.size()) - 1, keys, payload); }
};

} // namespace

TEST(MergeSortPairs, ReversesTiesOnceAndRestoresThemTwice)
{
    Pairs p{{-7, 5, 3, 5}, {-9, 'A', 'B', 'C'}};
    p.sort();
    EXPECT_EQ(p.keys, (std::vector<qint32>{-7, 3, 5, 5}));
    EXPECT_EQ(p.payload, (std::vector<qint32>{-9, 'B', 'C', 'A'}));
    p.sort();
    EXPECT_EQ(p.payload, (std::vector<qint32>{-9, 'B', 'A', 'C'}));

    Pairs same{{0, 4, 4, 4, 4, 4}, {0, 1, 2, 3, 4, 5}};
    same.sort();
    EXPECT_EQ(same.payload, (std::vector<qint32>{0, 5, 4, 3, 2, 1}));
    same.sort();
    EXPECT_EQ(same.payload, (std::vector<qint32>{0, 1, 2, 3, 4, 5}));
}

TEST(MergeSortPairs, SortsTwiceAsAStableSortWould)
{
    std::mt19937 random(20240510);
    for (int n : {0, 1, 2, 3, 17, 1000}) {
        // Random keys run from -10 to 9, so a sort that took in slot 0 would move this -1 behind
        // smaller keys.
        Pairs p{{-1}, {-1}};
        std::vector<std::pair<qint32, qint32>> expected;
        for (int i = 1; i <= n; ++i) {
            const qint32 key = qint32(random() % 20) - 10;
            p.keys.push_back(key);
            p.payload.push_back(i);
            expected.push_back({key, i});
        }
        std::stable_sort(expected.begin(), expected.end(), [](auto a, auto b) { return a.first < b.first; });
        p.sort();
        p.sort();
        ASSERT_EQ(p.keys[0], -1);
        for (int i = 1; i <= n; ++i) {
            ASSERT_EQ(p.keys[i], expected[i - 1].first) << n << "/" << i;
            ASSERT_EQ(p.payload[i], expected[i - 1].second) << n << "/" << i;
        }
    }
}
