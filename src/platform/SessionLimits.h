// Limits on a caller's session behind a bulletin-board system: the time the
// caller has left, and how long the caller may sit without sending a line.
// Each limit gives a warning one minute before it acts (an idle limit of a
// minute or less gives none). Times are milliseconds of the monotonic
// clock; the record and its two routines are pure, so the limits are
// tested without waiting.
#pragma once

#include <cstdint>

struct SessionLimitsRecord {
  std::int64_t MinuteMs = 60000;   // the length of a minute (shorter only in tests)
  std::int64_t TimeUpAt = -1;      // when the caller's time is up; -1: no limit
  std::int64_t IdleMs = -1;        // the idle limit; -1: none
  std::int64_t IdleFrom = 0;       // when the caller's present wait for input began
  bool TimeWarned = false;         // the one-minute warning of the time left was given
  bool IdleWarned = false;         // the idle warning of the present wait was given
};

// What a limit asks for now.
enum class LimitEvent : std::uint8_t { None, TimeWarning, IdleWarning, TimeUp, IdleEnd };

// The limits of this run; none until the door options set them.
extern SessionLimitsRecord SessionLimits;

// The event due at now: an end before a warning, the time left before the
// idle limit; a warning already given is not due again.
LimitEvent DueLimitEvent(const SessionLimitsRecord& limits, std::int64_t now);

// Milliseconds from now until the next event falls due (above 0 whenever
// DueLimitEvent gives None), or -1 when none ever will.
std::int64_t MsToNextLimitEvent(const SessionLimitsRecord& limits, std::int64_t now);

// The monotonic clock in milliseconds.
std::int64_t MonotonicMs();

// Sets SessionLimits: the length of a minute (the test seam), the minutes
// left (negative: no limit) and the idle minutes (0 or negative: none),
// counted from now.
void StartSessionLimits(std::int64_t minuteMs, long long minutesLeft, long long idleMinutes);

// A new wait for input begins (a line, or a single key): the idle limit
// counts from now, with its warning due again.
void StartIdleWait();

// Marks the warning of an event as given.
void NoteLimitWarning(LimitEvent warning);
