/*
 * Checks calendar text, calendar arithmetic and a clock driven by the run. Dates go in through
 * LocalDateTime::Parse, are shifted with Plus and come back out through Iso, so reading and
 * writing are held against each other. SimulatedWallClock starts at such a date and adds the
 * seconds it reads through a pointer.
 */
#include <gtest/gtest.h>

#include "engine/core/WallClock.hpp"

using namespace pk;

TEST(WallClock, ParsesRealDatesOnly) {
    struct Case {
        const char* text;
        bool ok;
    };
    for (Case c :
         {Case{"2026-12-30T23:59:50", true}, Case{"2028-02-29T00:00:00", true}, Case{"2026-02-29T00:00:00", false},
          Case{"2026-13-01T00:00:00", false}, Case{"2026-12-30T24:00:00", false}, Case{"2026-12-30T23:60:00", false},
          Case{"2026-12-30 23:59:50", false}, Case{"2026-12-30T23:59", false}, Case{"2026-12-30T23:59:5x", false},
          Case{"", false}}) {
        auto t = LocalDateTime::Parse(c.text);
        EXPECT_EQ(t.has_value(), c.ok) << c.text;
        if (t) {
            EXPECT_EQ(t->Iso(), c.text);
        }
    }
}

TEST(WallClock, CalendarArithmeticAcrossDaysYearsAndLeapDays) {
    struct Case {
        const char* start;
        long long plus;
        const char* end;
        int dayOfYear, weekday;  // of the end; weekday 0 is Sunday
    };
    for (Case c : {Case{"2026-12-30T23:59:50", 15, "2026-12-31T00:00:05", 365, 4},
                   Case{"2026-12-31T23:59:59", 1, "2027-01-01T00:00:00", 1, 5},
                   Case{"2028-02-28T12:00:00", 86400, "2028-02-29T12:00:00", 60, 2},
                   Case{"2028-03-01T00:00:00", -1, "2028-02-29T23:59:59", 60, 2},
                   Case{"1970-01-01T00:00:00", 0, "1970-01-01T00:00:00", 1, 4},
                   Case{"1969-12-31T00:00:00", 0, "1969-12-31T00:00:00", 365, 3}}) {
        // Each start must be a valid date, as the optional is dereferenced straight away. A
        // negative shift borrows across the month: one second before March 1, 2028 is February 29,
        // day 31 + 29 = 60.
        LocalDateTime t = LocalDateTime::Parse(c.start)->Plus(c.plus);
        EXPECT_EQ(t.Iso(), c.end) << c.start << " + " << c.plus;
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear) << c.end;
        EXPECT_EQ(t.Weekday(), c.weekday) << c.end;
    }
    // DayNumber counts dates, not elapsed time: these two moments lie 24 hours and one second
    // apart, yet the difference is 2.
    EXPECT_EQ(LocalDateTime::Parse("2027-01-01T00:00:00")->DayNumber() -
                  LocalDateTime::Parse("2026-12-30T23:59:59")->DayNumber(),
              2);
}

TEST(WallClock, ASimulatedClockAdvancesWithTheRunAndHoldsWhenTheRunStops) {
    SimulatedWallClock clock(*LocalDateTime::Parse("2026-12-30T23:59:50"));
    double seconds = 0;
    clock.Follow(&seconds);
    EXPECT_EQ(clock.Now().Iso(), "2026-12-30T23:59:50");
    // Fractions are cut off, not rounded: 50 + 9.99 still shows second 59.
    seconds = 9.99;
    EXPECT_EQ(clock.Now().Iso(), "2026-12-30T23:59:59");
    seconds = 10.0;
    EXPECT_EQ(clock.Now().Iso(), "2026-12-31T00:00:00");
    const long long at = clock.Seconds();
    // Following null freezes the clock at the last value it followed, so the jump to 500 goes
    // unseen.
    clock.Follow(nullptr);
    seconds = 500;
    EXPECT_EQ(clock.Now().Iso(), "2026-12-31T00:00:00");
    EXPECT_EQ(clock.Seconds(), at);
    // The same on every machine: the start read as UTC.
    EXPECT_EQ(SimulatedWallClock(*LocalDateTime::Parse("1970-01-02T00:00:00")).Seconds(), 86400);
}
