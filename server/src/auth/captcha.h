#pragma once

#include <QByteArray>
#include <QString>

class Database;
class ServerClock;

struct Captcha {
    QString id;
    QString code;
    QByteArray png;
};

// Picture codes. The glyphs are drawn as strokes, so no font or display is needed.
class CaptchaService {
public:
    static constexpr qint64 kLifetimeMs = 10 * 60 * 1000;
    static const QString kAlphabet;

    CaptchaService(Database& db, ServerClock& clock) : m_db(db), m_clock(clock) {}

    Captcha create();
    // Refuses (throws Refusal) unless the code matches, ignoring case; a match is not consumed,
    // so a login that fails on its SMS code can be retried with the same picture.
    void check(const QString& id, const QString& code);
    void consume(const QString& id);

    static QByteArray render(const QString& code);

private:
    Database& m_db;
    ServerClock& m_clock;
};
