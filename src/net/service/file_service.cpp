/*
 * Uploads files, fetches their previews and deletes them by identifier. Uploads and previews use
 * the file client, while deletion goes through the API client. A preview can be fetched as bytes,
 * or loaded by address with previewFileUrl and the header from previewFileHeader.
 */
#include "net/service/file_service.h"

#include "manager/session.h"
#include "net/api/base_http.h"
#include "util/log.h"

namespace {
// Has no trailing slash, so each suffix below starts with one.
const QString kFileBase = QStringLiteral("/file-service/file");
}

FileService& FileService::instance() {
    static FileService service;
    return service;
}

FileService::FileService(BaseHttp* apiClient, BaseHttp* fileClient)
    : m_apiClient(apiClient), m_fileClient(fileClient) {}

BaseHttp& FileService::apiClient() const {
    return m_apiClient ? *m_apiClient : ApiClient::instance();
}

BaseHttp& FileService::fileClient() const {
    return m_fileClient ? *m_fileClient : FileClient::instance();
}

Future<FileUploadInfo> FileService::upload(const QString& filePath) {
    return fileClient()
        .upload(kFileBase + QStringLiteral("/upload"), filePath)
        .map([](const Json& data) {
            FileUploadInfo info = FileUploadInfo::fromJson(data);
            // Throwing inside map turns an answer that arrived into a failed future.
            if (info.id.isEmpty()) throw JsonReadError("upload answer names no file");
            return info;
        });
}

Future<bool> FileService::deleteFile(const QString& id) {
    if (id.isEmpty()) return Future<bool>::ready(false);
    // A promise of its own lets both outcomes end in a value: success resolves true and an error
    // resolves false. The callbacks hold copies of it because they may run after this method has
    // returned.
    Promise<bool> promise;
    BaseHttp& client = apiClient();
    client.get(ApiPath(kFileBase + QStringLiteral("/delete/%1"), {id}))
        .then(
            &client, [promise](const Json&) { promise.resolve(true); },
            [promise, id](const AppError& e) {
                qCDebug(lcNet) << "deleting file" << id << "failed:" << e.message;
                promise.resolve(false);
            });
    return promise.future();
}

Future<QByteArray> FileService::previewFile(const QString& id) {
    return fileClient().getBytes(ApiPath(kFileBase + QStringLiteral("/preview/%1"), {id}));
}

Future<QByteArray> FileService::word2PdfPreview(const QString& id) {
    return fileClient().getBytes(
        ApiPath(QStringLiteral("/file-service/fileConverter/word2PdfPreview/%1"), {id}));
}

QString FileService::previewFileUrl(const QString& id) const {
    // baseUrl is plain text, so the path has to be encoded before the two are joined.
    return fileClient().baseUrl() +
           ApiPath(kFileBase + QStringLiteral("/preview/%1"), {id}).encoded();
}

QMap<QByteArray, QByteArray> FileService::previewFileHeader() {
    // The token is read at each call. A map kept from before a new sign-in still holds the old
    // token, so build it anew for each load.
    return {{QByteArrayLiteral("Authorization"), Session::instance().token().toUtf8()}};
}
