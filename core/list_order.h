#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

// The program's one order for list boxes. Lists show their lines in the order these
// helpers give; no list box sorts by itself, so every list follows the same rules:
// - Lists of attempts are in text order: ordinal by UTF-16 code unit. Their lines begin
//   with the field that orders them, right-aligned with spaces; full-width texts (the
//   "　　× " of a failed attempt) come after every ASCII one.
// - Leaderboards are in rank order instead. Their rank text keeps only two digits ("00"
//   for rank 100) and shows "--" for a student without a result, so text order would put
//   the students without a result among ranks 9 and 10 and rank 100 above rank 10. Their
//   lines therefore carry the rank: equal ranks keep their roster order and lines without
//   a rank come last.

// Whether a comes before b in text order.
bool listTextBefore(const QString &a, const QString &b);
// Sorts into text order; equal lines keep their order.
void sortListLines(QStringList &lines);

// A field of a line: the text right-aligned with spaces in width characters, or its last
// width characters when longer.
QString rightAligned(const QString &text, qsizetype width);
// The same for a number's decimal text, appended to the line without a temporary text.
void appendRightAligned(QString &line, qint64 value, qsizetype width);

// Puts a leaderboard's rows top to bottom: by rank, equal ranks in their order, rows
// without a rank (rank 0) last.
template <class Row> void sortLeaderboard(std::vector<Row> &rows)
{
    // Rank 0 sorts as the highest rank there can be.
    const auto order = [](const Row &row) { return unsigned(row.rank) - 1u; };
    const auto before = [&](const Row &a, const Row &b) { return order(a) < order(b); };
    // Rankings are mostly built in rank order already; checking that costs one pass, where
    // the sort would still merge and take a buffer of its own.
    if (std::is_sorted(rows.begin(), rows.end(), before)) return;
    std::stable_sort(rows.begin(), rows.end(), before);
}
