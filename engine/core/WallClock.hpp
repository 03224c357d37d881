#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pk {

// A local date and time as the player's calendar shows it.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;

    // "2026-12-30T23:59:50": a real date, 24-hour time, nothing else. Empty when not.
    static std::optional<LocalDateTime> Parse(std::string_view text);
    std::string Iso() const;
    int DayOfYear() const;  // 1 on 1 January
    int Weekday() const;    // 0 Sunday .. 6 Saturday
    // Days since 1970-01-01 on this calendar: the difference of two is whole days apart.
    int64_t DayNumber() const;
    // This date and time moved by whole seconds (forward or back), across days and years.
    LocalDateTime Plus(int64_t seconds) const;
    bool operator==(const LocalDateTime&) const = default;
};

// Where the game reads today's date and the time: daily rewards, gift timers, session stamps.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual LocalDateTime Now() const = 0;
    // Seconds since 1970-01-01 00:00 of the same clock (for timers and stamps).
    virtual int64_t Seconds() const = 0;
};

// The device's clock in its local time zone.
class SystemWallClock final : public WallClock {
public:
    LocalDateTime Now() const override;
    int64_t Seconds() const override;
};

// A clock that starts at a given local time and advances with a run's simulated seconds, so
// that a headless run with the same start and input sees the same dates. Its Seconds() reads
// the start as if it were UTC: the same on every machine, whatever its time zone.
class SimulatedWallClock final : public WallClock {
public:
    explicit SimulatedWallClock(LocalDateTime start) : start_(start) {}
    // Advances with *seconds (the engine's unscaled time). Follow(nullptr) holds the clock at
    // the last time read, for when the counter goes away (the engine shuts down first).
    void Follow(const double* seconds);
    LocalDateTime Now() const override;
    int64_t Seconds() const override;

private:
    int64_t Elapsed() const;
    LocalDateTime start_;
    const double* seconds_ = nullptr;
    double held_ = 0;
};

}  // namespace pk
