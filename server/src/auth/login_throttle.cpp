/*
 * Counts events per key in fixed windows, each opened by its first event and lapsed after a set
 * length. admit checks both tables before it counts, so a refused attempt adds nothing to the
 * address; failures are counted only through failed.
 */
#include "auth/login_throttle.h"

#include "core/clock.h"
#include "http/reply.h"

namespace {
// Expired windows are dropped once this many keys are held, so guessing many phones cannot
// grow the tables without bound.
constexpr qsizetype kPruneAbove = 4096;
}  // namespace

int LoginThrottle::countIn(Windows& windows, const QString& key, qint64 windowMs) {
    const auto it = windows.constFind(key);
    if (it == windows.constEnd() || m_clock.nowMs() - it->startMs >= windowMs) return 0;
    return it->count;
}

void LoginThrottle::add(Windows& windows, const QString& key, qint64 windowMs) {
    const qint64 now = m_clock.nowMs();
    if (windows.size() > kPruneAbove)
        windows.removeIf([&](const auto& it) { return now - it.value().startMs >= windowMs; });
    Window& w = windows[key];
    // A key just created has count 0 and opens its window here. A window of 60000 ms started at 0
    // has lapsed at exactly 60000, matching countIn.
    if (w.count == 0 || now - w.startMs >= windowMs) w = {now, 0};
    ++w.count;
}

void LoginThrottle::admit(const QString& phone, const QString& address) {
    if (countIn(m_phoneFailures, phone, kPhoneWindowMs) >= kMaxFailuresPerPhone ||
        countIn(m_addressAttempts, address, kAddressWindowMs) >= kMaxAttemptsPerAddress)
        throw Refusal{QStringLiteral("自动登录尝试过于频繁，请稍后再试或使用验证码登录"), 429};
    add(m_addressAttempts, address, kAddressWindowMs);
}

void LoginThrottle::failed(const QString& phone) {
    add(m_phoneFailures, phone, kPhoneWindowMs);
}
