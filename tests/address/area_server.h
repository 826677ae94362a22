#pragma once

#include <QByteArray>
#include <QHttpServer>
#include <QObject>
#include <QString>

// A loopback server for both area-tree paths whose answer a test switches between requests
// (a route of QHttpServer cannot be replaced once added).
class AreaServer : public QObject {
    Q_OBJECT
public:
    AreaServer();
    QString baseUrl() const;  // ends in "/api"

    // A full tree of a few areas, the same tree as the tests' fixture.
    Q_INVOKABLE void answerTree();
    Q_INVOKABLE void answerEmpty();
    Q_INVOKABLE void answerFailure();
    void answer(int status, const QByteArray& body);

    Q_INVOKABLE int requestCount() const { return m_count; }
    Q_INVOKABLE QString lastPath() const { return m_lastPath; }
    QByteArray lastMethod() const { return m_lastMethod; }

    // The envelope around data.
    static QByteArray envelope(const QByteArray& data);
    // Root "中国" with 浙江 (杭州: 西湖, 上城; 宁波: 海曙, 江北), 江苏 (南京: 玄武; 苏州) and
    // 海南 (no cities).
    static QByteArray fixtureTree();

private:
    QHttpServer m_server;
    quint16 m_port = 0;
    int m_status = 500;
    QByteArray m_body;
    int m_count = 0;
    QString m_lastPath;
    QByteArray m_lastMethod;
};
