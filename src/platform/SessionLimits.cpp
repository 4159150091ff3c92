#include "platform/SessionLimits.h"

#include <cassert>
#include <ctime>

SessionLimitsRecord SessionLimits;

namespace {

// When the warning before a limit falls due: a minute before it. The time
// left warns at once when a minute or less is left; an idle limit of a
// minute or less gives no warning, which would otherwise come at every wait.
std::int64_t TimeWarningAt(const SessionLimitsRecord& l) { return l.TimeUpAt - l.MinuteMs; }
std::int64_t IdleEndAt(const SessionLimitsRecord& l) { return l.IdleFrom + l.IdleMs; }
std::int64_t IdleWarningAt(const SessionLimitsRecord& l) { return IdleEndAt(l) - l.MinuteMs; }
bool IdleWarns(const SessionLimitsRecord& l) { return l.IdleMs > l.MinuteMs && !l.IdleWarned; }

}  // namespace

LimitEvent DueLimitEvent(const SessionLimitsRecord& l, std::int64_t now) {
  const bool timed = l.TimeUpAt >= 0;
  const bool idle = l.IdleMs >= 0;
  if (timed && now >= l.TimeUpAt) return LimitEvent::TimeUp;
  if (idle && now >= IdleEndAt(l)) return LimitEvent::IdleEnd;
  if (timed && !l.TimeWarned && now >= TimeWarningAt(l)) return LimitEvent::TimeWarning;
  if (idle && IdleWarns(l) && now >= IdleWarningAt(l)) return LimitEvent::IdleWarning;
  return LimitEvent::None;
}

std::int64_t MsToNextLimitEvent(const SessionLimitsRecord& l, std::int64_t now) {
  std::int64_t next = -1;
  const auto consider = [&](std::int64_t at) {
    if (next < 0 || at < next) next = at;
  };
  if (l.TimeUpAt >= 0) {
    consider(l.TimeUpAt);
    if (!l.TimeWarned) consider(TimeWarningAt(l));
  }
  if (l.IdleMs >= 0) {
    consider(IdleEndAt(l));
    if (IdleWarns(l)) consider(IdleWarningAt(l));
  }
  if (next < 0) return -1;
  // An event already due is handled before waiting; what is left is ahead.
  return next > now ? next - now : 1;
}

std::int64_t MonotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void StartSessionLimits(std::int64_t minuteMs, long long minutesLeft, long long idleMinutes) {
  assert(minuteMs > 0);
  SessionLimitsRecord l;
  l.MinuteMs = minuteMs;
  const std::int64_t now = MonotonicMs();
  if (minutesLeft >= 0) l.TimeUpAt = now + minutesLeft * minuteMs;
  if (idleMinutes > 0) l.IdleMs = idleMinutes * minuteMs;
  l.IdleFrom = now;
  SessionLimits = l;
}

void StartIdleWait() {
  SessionLimits.IdleFrom = MonotonicMs();
  SessionLimits.IdleWarned = false;
}

void NoteLimitWarning(LimitEvent warning) {
  if (warning == LimitEvent::TimeWarning) SessionLimits.TimeWarned = true;
  if (warning == LimitEvent::IdleWarning) SessionLimits.IdleWarned = true;
}
