/*
 * Creates SMS codes as rows of sms_codes and checks what the user types against them. send returns
 * the row's id; verify finds the row by that id, or takes the newest for the phone and purpose,
 * then marks it used or counts a failure. The order of the checks in verify decides which message
 * the user sees.
 */
#include "auth/sms_codes.h"

#include "auth/tokens.h"
#include "core/clock.h"
#include "core/database.h"
#include "http/reply.h"

#include <cstdio>

QString SmsCodes::send(const QString& mobile, const QString& purpose) {
    const qint64 now = m_clock.nowMs();
    // An unused code blocks a resend for a minute; a used one does not.
    const auto lastAt = m_db.scalar(
        QStringLiteral("SELECT MAX(created_at) FROM sms_codes WHERE mobile = ? AND purpose = ? "
                       "AND used_at IS NULL"),
        {mobile, purpose});
    // Null means there is no unused code, so the first send passes. A gap of 59999 ms is refused,
    // 60000 is not.
    if (!lastAt.isNull() && now - lastAt.toLongLong() < kResendGapMs)
        throw Refusal{QStringLiteral("验证码发送过于频繁，请稍后再试")};

    // Kept a while past expiry so a late try is told "expired" rather than "wrong".
    m_db.exec(QStringLiteral("DELETE FROM sms_codes WHERE created_at < ?"), {now - kRetainMs});
    const QString id = tokens::newId();
    const QString code = m_fixedCode.isEmpty() ? tokens::digits(6) : m_fixedCode;
    m_db.exec(QStringLiteral("INSERT INTO sms_codes (id, mobile, purpose, code, created_at) "
                             "VALUES (?, ?, ?, ?, ?)"),
              {id, mobile, purpose, code, now});
    if (m_echo) {
        std::printf("[SMS] %s (%s): %s, valid 5 minutes\n", qPrintable(mobile), qPrintable(purpose),
                    qPrintable(code));
        std::fflush(stdout);
    }
    return id;
}

void SmsCodes::verify(const QString& codeId, const QString& mobile, const QString& purpose,
                      const QString& code) {
    if (code.trimmed().isEmpty()) throw Refusal{QStringLiteral("请输入手机验证码")};
    const auto row =
        codeId.isEmpty()
            ? m_db.one(QStringLiteral("SELECT * FROM sms_codes WHERE mobile = ? AND purpose = ? "
                                      "ORDER BY created_at DESC LIMIT 1"),
                       {mobile, purpose})
            : m_db.one(QStringLiteral("SELECT * FROM sms_codes WHERE id = ?"), {codeId});
    // The lookup by id does not filter by phone or purpose, so both are compared here. A mismatch
    // reads the same as a wrong code.
    if (!row || row->value(QStringLiteral("mobile")).toString() != mobile ||
        row->value(QStringLiteral("purpose")).toString() != purpose)
        throw Refusal{QStringLiteral("验证码错误")};
    if (!row->value(QStringLiteral("used_at")).isNull())
        throw Refusal{QStringLiteral("验证码已使用，请重新获取")};
    // Five wrong tries bring the counter to 5, so the sixth is refused here even with the right
    // code.
    if (row->value(QStringLiteral("failed_attempts")).toInt() >= kMaxFailures)
        throw Refusal{QStringLiteral("验证码错误次数过多，请重新获取")};
    const qint64 now = m_clock.nowMs();
    if (now - row->value(QStringLiteral("created_at")).toLongLong() > kLifetimeMs)
        throw Refusal{QStringLiteral("验证码已过期，请重新获取")};
    const QString id = row->value(QStringLiteral("id")).toString();
    if (row->value(QStringLiteral("code")).toString() != code.trimmed()) {
        // The count is written before the throw. A caller that runs verify inside a transaction
        // rolled back by the exception would lose it.
        m_db.exec(QStringLiteral("UPDATE sms_codes SET failed_attempts = failed_attempts + 1 "
                                 "WHERE id = ?"),
                  {id});
        throw Refusal{QStringLiteral("验证码错误")};
    }
    m_db.exec(QStringLiteral("UPDATE sms_codes SET used_at = ? WHERE id = ?"), {now, id});
}

std::optional<SmsCodes::Sent> SmsCodes::last(const QString& mobile, const QString& purpose) const {
    // A null QString would bind as SQL NULL, with which neither comparison is true, so it is
    // replaced before binding.
    const auto row =
        m_db.one(QStringLiteral("SELECT id, code FROM sms_codes WHERE mobile = ? AND "
                                "(purpose = ? OR ? = '') ORDER BY created_at DESC LIMIT 1"),
                 {mobile, purpose.isNull() ? QStringLiteral("") : purpose,
                  purpose.isNull() ? QStringLiteral("") : purpose});
    if (!row) return std::nullopt;
    return Sent{row->value(QStringLiteral("id")).toString(),
                row->value(QStringLiteral("code")).toString()};
}
