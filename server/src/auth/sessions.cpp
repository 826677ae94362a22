/*
 * Issues, resolves and revokes login sessions, with only a hash of each token in the database.
 * signIn and renewTrusted revoke old sessions and then call issue in the same transaction, because
 * issue adds a row and leaves the others alone. A revoked row stays in the table with its reason,
 * from which resolve picks the refusal text. The trusted flag in devices ties the paths together:
 * signIn moves it to one device, renewTrusted demands it and endAll clears it.
 */
#include "auth/sessions.h"

#include "auth/tokens.h"
#include "core/clock.h"
#include "core/database.h"
#include "http/reply.h"

// The plain token exists only in the return value. The row holds its hash, so a token the client
// loses cannot be read back and a new one must be issued.
QString Sessions::issue(qint64 userId, const QString& deviceId, const QString& via) {
    const QString token = tokens::newToken();
    m_db.insert(QStringLiteral("INSERT INTO sessions (user_id, device_id, token_hash, via, "
                               "created_at) VALUES (?, ?, ?, ?, ?)"),
                {userId, deviceId, tokens::hash(token), via, m_clock.nowMs()});
    return token;
}

Sessions::Issued Sessions::signIn(qint64 userId, const DeviceInfo& device, const QString& via) {
    return m_db.transaction([&] {
        const qint64 now = m_clock.nowMs();
        Issued out;
        // Has to run before the update below, which sets revoked_at and would leave this query
        // nothing to find.
        for (const auto& row : m_db.all(QStringLiteral("SELECT DISTINCT device_id FROM sessions "
                                                       "WHERE user_id = ? AND device_id <> ? "
                                                       "AND revoked_at IS NULL"),
                                        {userId, device.deviceId}))
            out.signedOutDevices << row.value(QStringLiteral("device_id")).toString();
        // The two reasons differ for the user: resolve answers an 'elsewhere' token with the
        // signed-in-elsewhere text, while a 'renewed' one gets the ordinary expiry text.
        m_db.exec(QStringLiteral("UPDATE sessions SET revoked_at = ?, revoke_reason = "
                                 "CASE WHEN device_id = ? THEN 'renewed' ELSE 'elsewhere' END "
                                 "WHERE user_id = ? AND revoked_at IS NULL"),
                  {now, device.deviceId, userId});
        // Clearing every device before the upsert sets one leaves the user with a single trusted
        // device.
        m_db.exec(QStringLiteral("UPDATE devices SET trusted = 0 WHERE user_id = ?"), {userId});
        m_db.exec(QStringLiteral("INSERT INTO devices (user_id, device_id, trusted, brand, model, "
                                 "platform, last_login) VALUES (?, ?, 1, ?, ?, ?, ?) "
                                 "ON CONFLICT (user_id, device_id) DO UPDATE SET trusted = 1, "
                                 "brand = excluded.brand, model = excluded.model, "
                                 "platform = excluded.platform, last_login = excluded.last_login"),
                  {userId, device.deviceId, device.brand, device.model, device.platform, now});
        // Issued after the revocation, which matches every open session of the user and would end
        // the new one too.
        out.token = issue(userId, device.deviceId, via);
        return out;
    });
}

std::optional<Sessions::Issued> Sessions::renewTrusted(qint64 userId, const QString& deviceId,
                                                       qint64 maxAgeMs) {
    return m_db.transaction([&]() -> std::optional<Issued> {
        const auto trusted = m_db.scalar(
            QStringLiteral("SELECT trusted FROM devices WHERE user_id = ? AND device_id = ?"),
            {userId, deviceId});
        // Null means the user has no such device row. Both refusals come before the first write,
        // so a refused renewal leaves the existing sessions as they were.
        if (trusted.isNull() || trusted.toInt() != 1) return std::nullopt;
        const qint64 now = m_clock.nowMs();
        // Renewals do not extend this: only a sign-in with a code does.
        const auto codeSignIn =
            m_db.scalar(QStringLiteral("SELECT MAX(created_at) FROM sessions WHERE user_id = ? AND "
                                       "device_id = ? AND via IN ('sms', 'register')"),
                        {userId, deviceId});
        // The sign-in session counts even if it has been revoked since, as each renewal revokes
        // its predecessor. With maxAgeMs 1000, an age of exactly 1000 still passes and 1001 does
        // not.
        if (codeSignIn.isNull() || now - codeSignIn.toLongLong() > maxAgeMs) return std::nullopt;
        m_db.exec(QStringLiteral("UPDATE sessions SET revoked_at = ?, revoke_reason = 'renewed' "
                                 "WHERE user_id = ? AND device_id = ? AND revoked_at IS NULL"),
                  {now, userId, deviceId});
        m_db.exec(QStringLiteral("UPDATE devices SET last_login = ? WHERE user_id = ? AND "
                                 "device_id = ?"),
                  {now, userId, deviceId});
        // The list of signed-out devices is empty because only this device's own sessions were
        // revoked.
        return Issued{issue(userId, deviceId, QStringLiteral("auto")), {}};
    });
}

std::optional<AuthUser> Sessions::resolve(const QString& token, QString* refusal) const {
    *refusal = msgs::kSessionExpired;
    if (token.isEmpty()) return std::nullopt;
    const auto row =
        m_db.one(QStringLiteral("SELECT s.id, s.user_id, s.device_id, s.revoke_reason, u.mobile, "
                                "u.cancelled_at FROM sessions s JOIN users u ON u.id = s.user_id "
                                "WHERE s.token_hash = ?"),
                 {tokens::hash(token)});
    // A cancelled account's sessions are revoked with it; this holds even if one was missed.
    if (!row || !row->value(QStringLiteral("cancelled_at")).isNull()) return std::nullopt;
    // An open session has a null reason, which reads as an empty string. The test goes by the
    // reason and not by revoked_at, so whoever revokes must store a non-empty one; this binds the
    // callers of endAll as well.
    const QString reason = row->value(QStringLiteral("revoke_reason")).toString();
    if (!reason.isEmpty()) {
        if (reason == QLatin1String("elsewhere")) *refusal = msgs::kSignedInElsewhere;
        return std::nullopt;
    }
    return AuthUser{row->value(QStringLiteral("user_id")).toLongLong(),
                    row->value(QStringLiteral("mobile")).toString(),
                    row->value(QStringLiteral("device_id")).toString(),
                    row->value(QStringLiteral("id")).toLongLong()};
}

void Sessions::endAll(qint64 userId, const QString& reason) {
    m_db.exec(QStringLiteral("UPDATE sessions SET revoked_at = ?, revoke_reason = ? "
                             "WHERE user_id = ? AND revoked_at IS NULL"),
              {m_clock.nowMs(), reason, userId});
    m_db.exec(QStringLiteral("UPDATE devices SET trusted = 0 WHERE user_id = ?"), {userId});
}

bool Sessions::removeDevice(qint64 userId, const QString& deviceId) {
    return m_db.transaction([&] {
        if (!m_db.one(QStringLiteral("SELECT trusted FROM devices WHERE user_id = ? AND "
                                     "device_id = ?"),
                      {userId, deviceId}))
            return false;
        m_db.exec(QStringLiteral("DELETE FROM devices WHERE user_id = ? AND device_id = ?"),
                  {userId, deviceId});
        // The sessions are kept as revoked rows, not deleted with the device. With the device row
        // gone renewTrusted refuses this device until a new signIn inserts it again.
        m_db.exec(QStringLiteral("UPDATE sessions SET revoked_at = ?, revoke_reason = 'removed' "
                                 "WHERE user_id = ? AND device_id = ? AND revoked_at IS NULL"),
                  {m_clock.nowMs(), userId, deviceId});
        return true;
    });
}
