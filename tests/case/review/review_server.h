#pragma once

#include <QByteArray>
#include <QHttpServer>
#include <QHttpServerResponder>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <vector>

// A loopback server for the four review operations: canned answers the test switches
// between requests, every request remembered, and the counts reply held back on demand.
class ReviewServer : public QObject {
    Q_OBJECT
public:
    enum Route { List, Counts, Detail, Cancel };
    Q_ENUM(Route)

    struct Seen {
        Route route;
        QByteArray method;
        QString path;
        QByteArray body;
    };

    ReviewServer();
    QString baseUrl() const;  // ends in "/api"

    // data: the envelope's "data" (JSON text); status other than 200 answers "boom".
    Q_INVOKABLE void answer(ReviewServer::Route route, const QByteArray& data, int status = 200);
    Q_INVOKABLE void fail(ReviewServer::Route route) { answer(route, {}, 500); }
    // While held, counts requests wait until released (or the client gives up).
    Q_INVOKABLE void holdCounts(bool hold);
    Q_INVOKABLE void releaseCounts();
    Q_INVOKABLE int heldCounts() const { return int(m_held.size()); }

    const QList<Seen>& seen() const { return m_seen; }
    Q_INVOKABLE int count(ReviewServer::Route route) const;
    // The body of the last request of that route, as an object.
    Q_INVOKABLE QVariantMap lastBody(ReviewServer::Route route) const;
    Q_INVOKABLE QString lastPath(ReviewServer::Route route) const;

    // For QML, which passes routes as numbers and JSON as text.
    Q_INVOKABLE void answerText(int route, const QString& data) {
        answer(Route(route), data.toUtf8());
    }
    Q_INVOKABLE int countOf(int route) const { return count(Route(route)); }
    Q_INVOKABLE QVariantMap lastBodyOf(int route) const { return lastBody(Route(route)); }

    static QByteArray envelope(const QByteArray& data);

private:
    void note(Route route, const QHttpServerRequest& request);
    QByteArray reply(Route route) const;

    QHttpServer m_server;
    quint16 m_port = 0;
    struct Answer {
        int status = 500;
        QByteArray data;
    };
    Answer m_answers[4];
    QList<Seen> m_seen;
    bool m_holdCounts = false;
    std::vector<std::unique_ptr<QHttpServerResponder>> m_held;
};
