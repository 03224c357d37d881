/*
 * Turns calendar dates into plain day and second counts and back, and gives the real and the
 * simulated clock their readings. Arithmetic on a date goes through one number: SecondsOf flattens
 * it, FromSeconds splits the result into a day and a second of that day, and FromDayNumber
 * rebuilds the date. No time zone enters that path; the system's local time comes in through
 * SystemWallClock::Now. The simulated clock adds the whole seconds of the counter it follows to
 * its fixed start.
 */
#include "engine/core/WallClock.hpp"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace pk {

namespace {
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}
// Days from 1970-01-01 to y-m-d on the proleptic Gregorian calendar (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at its very end.
    y -= m <= 2;
    // Rounds down for negative years too: -1 gives era -1 and leaves yoe at 399, so yoe stays
    // within 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // March becomes month 0 and January month 10. For 1970-01-01 this gives day 306 of year 1969,
    // and the return line ends at exactly 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
LocalDateTime FromDayNumber(int64_t z, int64_t secondOfDay) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out leap days before dividing by 365. On the last day of an era,
    // 146096, they leave 145999 and so year 399, where a bare division would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    LocalDateTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (t.month <= 2));
    t.hour = static_cast<int>(secondOfDay / 3600);
    t.minute = static_cast<int>(secondOfDay / 60 % 60);
    t.second = static_cast<int>(secondOfDay % 60);
    return t;
}
int64_t SecondsOf(const LocalDateTime& t) { return t.DayNumber() * 86400 + t.hour * 3600 + t.minute * 60 + t.second; }
LocalDateTime FromSeconds(int64_t s) {
    // Rounds towards the earlier day, so the second of the day is not negative: -1 gives day -1
    // and second 86399, which is 1969-12-31T23:59:59.
    int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    return FromDayNumber(days, s - days * 86400);
}
}  // namespace

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    // Exactly YYYY-MM-DDTHH:MM:SS.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    // Takes digits alone, so a sign or a space inside a field fails the parse. The length check
    // above keeps the indexes within the text.
    auto number = [&](size_t at, size_t len, int& out) {
        out = 0;
        for (size_t i = at; i < at + len; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    LocalDateTime t;
    if (!number(0, 4, t.year) || !number(5, 2, t.month) || !number(8, 2, t.day) || !number(11, 2, t.hour) ||
        !number(14, 2, t.minute) || !number(17, 2, t.second))
        return std::nullopt;
    // The month has to be checked before DaysIn, which uses it as an array index. The day limit
    // follows the year: 29 February passes in 2028 and fails in 2026.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysIn(t.year, t.month) || t.hour > 23 || t.minute > 59 ||
        t.second > 59)
        return std::nullopt;
    return t;
}

std::string LocalDateTime::Iso() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

int LocalDateTime::DayOfYear() const { return static_cast<int>(DayNumber() - DaysFromCivil(year, 1, 1)) + 1; }

int LocalDateTime::Weekday() const {
    int64_t z = DayNumber();
    // The remainder is -6..6 for dates on either side of 1970, and adding 11 makes it positive
    // before the second remainder. Day 0 gives 4, Thursday; day -1 gives 3, Wednesday.
    return static_cast<int>((z % 7 + 11) % 7);  // 1970-01-01 was a Thursday
}

int64_t LocalDateTime::DayNumber() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

LocalDateTime LocalDateTime::Plus(int64_t seconds) const { return FromSeconds(SecondsOf(*this) + seconds); }

LocalDateTime SystemWallClock::Now() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_sec may be 60 in a leap second. It is held at 59 because Parse refuses anything higher,
    // so a stamp written by Iso can be read back.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
}

int64_t SystemWallClock::Seconds() const { return static_cast<int64_t>(std::time(nullptr)); }

void SimulatedWallClock::Follow(const double* seconds) {
    // Reads the old counter one last time, so it must still be alive here. A second
    // Follow(nullptr) keeps the value already held.
    if (!seconds && seconds_) held_ = *seconds_;
    seconds_ = seconds;
}

int64_t SimulatedWallClock::Elapsed() const {
    double s = seconds_ ? *seconds_ : held_;
    // A counter summed from frame steps can end a hair under a whole second; the small addition
    // lets 2.9999999999 count as 3.
    return static_cast<int64_t>(std::floor(s + 1e-9));
}

LocalDateTime SimulatedWallClock::Now() const { return start_.Plus(Elapsed()); }
int64_t SimulatedWallClock::Seconds() const { return SecondsOf(start_) + Elapsed(); }

}  // namespace pk
