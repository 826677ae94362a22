/*
 * Loads the user's certification record, then the one or two pictures it points to, and keeps them
 * as raw bytes together with data URLs built from those bytes. A load runs in three stages, the
 * record, the downloads and a decode check on a worker, and the members change only once the
 * outcome is known, so a failed load leaves the earlier pictures in place. Saving writes the same
 * bytes to a local file, so it has something to write only after a load has delivered them.
 */
#include "ui/pages/mine/electronic_certificate_model.h"

#include <QBuffer>
#include <QImageReader>
#include <QSaveFile>

#include "net/api/worker.h"
#include "net/service/file_service.h"
#include "net/service/user_service.h"
#include "util/log.h"
#include "util/my_toast.h"

namespace {

// Decodes the whole image instead of only asking for its format. Empty bytes give a null image and
// so false, which is why the caller tests for an empty back first.
bool decodes(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return !reader.read().isNull();
}

}  // namespace

ElectronicCertificateModel::ElectronicCertificateModel(UserService* users, FileService* files,
                                                       QObject* parent)
    : BaseModel(parent) {
    provide(users);
    provide(files);
}

void ElectronicCertificateModel::loadCertificationInfo() {
    setBusy();
    using Pictures = std::pair<QByteArray, QByteArray>;
    auto work = service<UserService>().getMediationCertification().andThen(
        [this](const CertificationInfo& record) -> Future<std::optional<Pictures>> {
            // The front decides whether there is a certificate at all: a record with only a back
            // picture also ends as nullopt, before any download starts.
            if (!record.certPhotoUrlFront || record.certPhotoUrlFront->isEmpty())
                return Future<std::optional<Pictures>>::ready(std::nullopt);
            auto front = service<FileService>().previewFile(*record.certPhotoUrlFront);
            // A missing back becomes a finished future with empty bytes, so whenAll waits for two
            // results in either case and an empty second half later means "no back".
            auto back = record.certPhotoUrlReverse && !record.certPhotoUrlReverse->isEmpty()
                            ? service<FileService>().previewFile(*record.certPhotoUrlReverse)
                            : Future<QByteArray>::ready({});
            return whenAll(front, back).map([](const std::tuple<QByteArray, QByteArray>& both) {
                return std::optional<Pictures>(Pictures{std::get<0>(both), std::get<1>(both)});
            });
        });
    m_load.start<std::optional<Pictures>>(
        work,
        [this](const std::optional<Pictures>& pictures) {
            // A front that arrives with zero bytes is treated like a missing one: the empty state,
            // not an error.
            if (!pictures || pictures->first.isEmpty()) {
                m_front.clear();
                m_back.clear();
                m_frontSource.clear();
                m_backSource.clear();
                notifyListeners();
                return setEmpty();
            }
            // A certificate can be a large scan: both decoded on a worker.
            const QByteArray front = pictures->first;
            const QByteArray back = pictures->second;
            m_load.start<bool>(runOnWorker([front, back] {
                                   return decodes(front) && (back.isEmpty() || decodes(back));
                               }),
                               [this, pictures](bool ok) {
                                   if (!ok)
                                       return setError(AppError::unreadable(
                                           AppError::kUnreadableText,
                                           QStringLiteral("certificate picture does not decode")));
                                   m_front = pictures->first;
                                   m_back = pictures->second;
                                   // Built from the members just assigned, so the bytes have to be
                                   // stored first.
                                   m_frontSource = sourceOf(m_front);
                                   m_backSource = sourceOf(m_back);
                                   setIdle();
                               });
        },
        [this](const AppError& error) { setError(error); });
}

QUrl ElectronicCertificateModel::sourceOf(const QByteArray& bytes) {
    // Base64 turns 3 bytes into 4 characters, so a 3 MB picture adds a URL of about 4 MB beside
    // the bytes. No bytes give an empty QUrl, not a data URL without content.
    if (bytes.isEmpty()) return {};
    // The bytes are shown as they were received; the engine sniffs the format.
    return QUrl(QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64()));
}

bool ElectronicCertificateModel::saveFront(const QUrl& file) {
    return save(file, m_front);
}

bool ElectronicCertificateModel::saveBack(const QUrl& file) {
    return save(file, m_back);
}

bool ElectronicCertificateModel::writeFile(const QString& path, const QByteArray& bytes) {
    // QSaveFile writes to a temporary file and replaces path only in commit(), so a failure before
    // that leaves an existing file with its old content.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

bool ElectronicCertificateModel::save(const QUrl& file, const QByteArray& bytes) {
    // With no picture held this returns without a toast; an unusable target below is reported to
    // the user.
    if (bytes.isEmpty()) return false;
    if (!file.isLocalFile() || file.toLocalFile().isEmpty()) {
        toast().showError(QStringLiteral("下载失败"));
        return false;
    }
    toast().showProgress();
    const bool ok = writeFile(file.toLocalFile(), bytes);
    if (ok)
        toast().showSuccess(QStringLiteral("下载成功"));
    else
        toast().showError(QStringLiteral("下载失败"));
    if (!ok) qCDebug(lcModel) << "certificate picture not written";
    return ok;
}
