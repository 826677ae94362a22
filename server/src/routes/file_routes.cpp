#include "files/file_store.h"
#include "files/multipart.h"
#include "routes/case_scope.h"
#include "routes/route_families.h"

#include <QUrl>

namespace {

const QString kFileBase = QStringLiteral("/api/file-service/file");
const QString kConverterBase = QStringLiteral("/api/file-service/fileConverter");

Reply upload(Call& call) {
    const QByteArray body = call.request.body();  // the parts point into it
    if (body.size() > FileStore::kMaxBytes + 64 * 1024)
        throw Refusal{QStringLiteral("文件不能超过50MB")};
    QString error;
    const auto parts =
        parseMultipart(headerValue(call.request, "content-type").toLatin1(), body, &error);
    if (!parts) throw Refusal{QStringLiteral("参数错误：") + error};
    const MultipartPart* file = nullptr;
    for (const auto& p : *parts)
        if (p.name == QLatin1String("file") && !p.fileName.isNull()) file = &p;
    if (!file) refuseParam(QStringLiteral("缺少文件字段file"));
    if (file->fileName.trimmed().isEmpty()) refuseParam(QStringLiteral("文件名为空"));
    if (file->data.isEmpty()) throw Refusal{QStringLiteral("不能上传空文件")};
    if (file->data.size() > FileStore::kMaxBytes) throw Refusal{QStringLiteral("文件不能超过50MB")};
    const Row row = call.ctx.files->store(call.me().id, file->fileName, file->data);
    return Reply::ok(call.ctx.files->info(row, call.ctx.origin));
}

bool isPublished(const Row& file) {
    return file.value(QStringLiteral("published")).toInt() != 0;
}

// Evidence is read by whoever may see its case; an upload not handed in yet is its uploader's
// alone; what the platform issued follows its case only, or is its holder's (an electronic
// service certificate). Pictures the platform published in its news and avatars are for every
// signed-in user.
bool mayRead(Call& call, const Row& file) {
    if (isPublished(file)) return true;
    const FileStore::Use use = call.ctx.files->useOf(file);
    // Avatars are shown beside names in every member list.
    if (use.avatar) return true;
    if (use.certificateHolders.contains(call.me().id)) return true;
    if (!use.issued && file.value(QStringLiteral("owner_id")).toLongLong() == call.me().id)
        return true;
    for (const qint64 caseId : use.caseIds)
        if (caseScope::isVisible(call, caseId)) return true;
    return false;
}

// Byte answers are not envelopes, so refusals here also carry an HTTP error status.
Row readable(Call& call) {
    const auto file = call.ctx.files->find(call.args.at(0));
    if (!file) throw Refusal{QStringLiteral("文件不存在"), 404, 404};
    if (!mayRead(call, *file)) throw Refusal{QStringLiteral("无权访问该文件"), 403, 403};
    return *file;
}

Reply fileBytes(Call& call, const Row& file) {
    Reply r = Reply::bytes(call.ctx.files->read(file),
                           file.value(QStringLiteral("content_type")).toByteArray());
    const QString name = file.value(QStringLiteral("file_name")).toString();
    r.headers.append(
        qMakePair(QByteArray("Content-Disposition"),
                  QByteArray("inline; filename*=UTF-8''") + QUrl::toPercentEncoding(name)));
    r.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("private, max-age=3600")));
    return r;
}

Reply preview(Call& call) {
    return fileBytes(call, readable(call));
}

Reply removeFile(Call& call) {
    const auto file = call.ctx.files->find(call.args.at(0));
    if (!file) throw Refusal{QStringLiteral("文件不存在")};
    if (isPublished(*file)) throw Refusal{QStringLiteral("平台发布的文件不能删除")};
    if (file->value(QStringLiteral("owner_id")).toLongLong() != call.me().id)
        throw Refusal{QStringLiteral("只能删除自己上传的文件")};
    // What was submitted or issued is the record the platform reviewed; the upload tile may
    // delete only what it has not handed in yet.
    const FileStore::Use use = call.ctx.files->useOf(*file);
    if (use.issued) throw Refusal{QStringLiteral("平台出具的文件不能删除")};
    if (use.attached()) throw Refusal{QStringLiteral("已提交的附件不能删除")};
    if (use.avatar) throw Refusal{QStringLiteral("头像使用中，不能删除")};
    call.ctx.files->remove(*file);
    return Reply::ok();
}

// There is no office converter on this platform: a stored PDF is served as is, anything else
// is refused.
Reply word2Pdf(Call& call) {
    const Row file = readable(call);
    const bool isPdf =
        file.value(QStringLiteral("file_suffix")).toString().compare(u"pdf", Qt::CaseInsensitive) ==
            0 ||
        call.ctx.files->read(file).startsWith("%PDF");
    if (!isPdf)
        throw Refusal{QStringLiteral("该文件暂不支持转换为PDF预览，请下载后查看"), 415, 415};
    Reply r = fileBytes(call, file);
    r.contentType = "application/pdf";
    return r;
}

}  // namespace

void registerFileRoutes(Router& r) {
    r.user(Method::Post, kFileBase + QStringLiteral("/upload"), upload);
    r.user(Method::Get, kFileBase + QStringLiteral("/preview/{id}"), preview);
    r.user(Method::Get, kFileBase + QStringLiteral("/delete/{id}"), removeFile);
    r.user(Method::Get, kConverterBase + QStringLiteral("/word2PdfPreview/{id}"), word2Pdf);
}
