// Shared trace lines: the same text as building the line each time, for every
// number, inside and outside the range that is kept, and asked in any order.
#include <gtest/gtest.h>

#include "game/trace_list.h"

using korvane::NumberedLines;

TEST(TraceLines, NumberedLinesReadLikeTheBuiltLine)
{
    const NumberedLines plain(QStringLiteral("Avant points par as    m vaut"));
    const NumberedLines ended(QStringLiteral("J ai "), QStringLiteral(" gayes"));
    const int numbers[] = {0, 1, -1, 511, 512, -256, -257, 40, 100000, -100000, 40, 0};
    for (int n : numbers) {
        EXPECT_EQ(plain(n), QStringLiteral("Avant points par as    m vaut") + QString::number(n)) << n;
        EXPECT_EQ(ended(n), QStringLiteral("J ai ") + QString::number(n) + QStringLiteral(" gayes")) << n;
    }
}

TEST(TraceLines, ASharedLineAddedTwiceStaysTwoLines)
{
    korvane::TraceList trace;
    const NumberedLines line(QStringLiteral("Nombre d as "));
    trace.add(line(2));
    trace.add(line(2));
    trace.add(line(3));
    ASSERT_EQ(trace.count(), 3);
    EXPECT_EQ(trace.line(0), QStringLiteral("Nombre d as 2"));
    EXPECT_EQ(trace.line(1), QStringLiteral("Nombre d as 2"));
    EXPECT_EQ(trace.line(2), QStringLiteral("Nombre d as 3"));
    trace.clear();
    EXPECT_EQ(line(2), QStringLiteral("Nombre d as 2")) << "clearing the trace leaves the shared line intact";
}
