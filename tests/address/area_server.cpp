/*
 * Serves one stored status and body on both area-tree paths and records what was asked. A test
 * calls an answer method, points its client at baseUrl() and reads the count, path and method
 * afterwards. Until an answer is set, the status is 500 with an empty body.
 */
#include "area_server.h"

#include <QHttpServerResponse>

AreaServer::AreaServer() {
    // Port 0 lets the system pick a free port, so several servers can run at once; baseUrl() needs
    // the port returned here.
    m_port = m_server.listen(QHostAddress::LocalHost, 0);
    for (const char* path :
         {"/api/user-service/area/getAreaTree", "/api/user-service/area/getSimpleAreaTree"}) {
        // The handler reads m_status and m_body when a request arrives, so a later answer()
        // applies to the next request without a new route.
        m_server.route(QString::fromLatin1(path), [this](const QHttpServerRequest& request) {
            ++m_count;
            m_lastPath = request.url().path();
            m_lastMethod = request.method() == QHttpServerRequest::Method::Get ? "GET" : "OTHER";
            return QHttpServerResponse("application/json", m_body,
                                       QHttpServerResponder::StatusCode(m_status));
        });
    }
}

QString AreaServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1/api").arg(m_port);
}

void AreaServer::answer(int status, const QByteArray& body) {
    m_status = status;
    m_body = body;
}

void AreaServer::answerTree() {
    answer(200, envelope(fixtureTree()));
}

void AreaServer::answerEmpty() {
    answer(200, envelope("[]"));
}

void AreaServer::answerFailure() {
    answer(500, "boom");
}

QByteArray AreaServer::envelope(const QByteArray& data) {
    return R"({"code":200,"msg":"","data":)" + data + "}";
}

QByteArray AreaServer::fixtureTree() {
    return R"([{"id":"0","text":"中国","nodes":[
        {"id":"33","text":"浙江","nodes":[
            {"id":"3301","text":"杭州","nodes":[
                {"id":"330106","text":"西湖"},{"id":"330102","text":"上城"}]},
            {"id":"3302","text":"宁波","nodes":[
                {"id":"330203","text":"海曙"},{"id":"330205","text":"江北"}]}]},
        {"id":"32","text":"江苏","nodes":[
            {"id":"3201","text":"南京","nodes":[{"id":"320102","text":"玄武"}]},
            {"id":"3205","text":"苏州","nodes":[]}]},
        {"id":"46","text":"海南"}]}])";
}
