/*
 * Exercises file upload, preview and deletion from the service layer up to the controllers behind
 * the upload tiles and the previewer. Some tests talk to a real local platform through the shared
 * m_service, which initTestCase builds only after a full sign-in. The others script a small HTTP
 * server inside the test and build their own clients, service and controller around it, so they
 * can force failures, odd answers or silence. Files to upload are written into one temporary
 * folder that lives as long as the test object. Results arrive through the event loop, so a test
 * starts an upload and then waits on a signal or polls a condition.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "await.h"
#include "crafted_server.h"
#include "file_bulk_upload_widget_controller.h"
#include "file_preview_controller.h"
#include "file_single_upload_controller.h"
#include "file_upload_progress_item_controller.h"
#include "manager/session.h"
#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "net/api/base_http.h"
#include "net/service/file_service.h"
#include "switch_server.h"
#include "test_timing.h"
#include "ui/dialog/id_photo_editor.h"
#include "util/file_util.h"
#ifdef KM_HAVE_LOCAL_PLATFORM
#include "local_platform.h"
#endif

namespace {
const char* kUploadPath = "/file-service/file/upload";

// The id fills both fileId and id, because %1 occurs twice. The three-argument arg() substitutes
// in a single pass, so a percent sign inside a file name is not expanded again. The suffix is
// derived from the name: for 证据.png the bulk test later expects "png".
QByteArray uploadAnswer(const QString& id, const QString& name) {
    return QStringLiteral(
               R"({"code":200,"msg":"成功","data":{"fileId":"%1","id":"%1","fileName":"%2",)"
               R"("fileSuffix":"%3","fileUrl":"u","fileSize":"5","createTime":"t"}})")
        .arg(id, name, FileUtil::fileExtension(name))
        .toUtf8();
}

// Keeps the list order, so comparing two results checks the sequence as well as the membership.
QStringList ids(const QList<FileUploadInfo>& list) {
    QStringList out;
    for (const auto& f : list) out.append(f.id);
    return out;
}
}  // namespace

class TestFilesUpload : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
#ifdef KM_HAVE_LOCAL_PLATFORM
    LocalPlatform m_platform;
#endif
    // Declaration order matters: m_service is given raw pointers to the two clients, and members
    // are destroyed in reverse. The service therefore goes first, then the clients, then the
    // platform they talk to.
    std::unique_ptr<ApiClient> m_api;
    std::unique_ptr<FileClient> m_files;
    std::unique_ptr<FileService> m_service;

    // Returns an empty path if the file cannot be opened. An existing file of the same name is
    // truncated, and the QFile destructor closes the file on return, so the content is flushed
    // before a caller uploads it.
    QString makeFile(const QString& name, const QByteArray& content) {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(content);
        return path;
    }

    // What the identity-photo cropper hands over.
    QString cropped() {
        // The 40 by 20 source picture is created on the first call and reused afterwards; each
        // call then runs the cropper on it again. An empty result means the source could not be
        // saved or the cropper returned nothing.
        const QString source = m_dir.filePath("card.png");
        if (!QFileInfo::exists(source)) {
            QImage picture(40, 20, QImage::Format_RGB32);
            picture.fill(Qt::red);
            if (!picture.save(source)) return {};
        }
        return IDPhotoEditor::save(QUrl::fromLocalFile(source), 0, 1, {}, 100);
    }

    void requirePlatform() {
#ifndef KM_HAVE_LOCAL_PLATFORM
        QSKIP("the local platform is not part of this build");
#else
        if (!m_service) QSKIP("the local platform did not start");
#endif
    }

private slots:
    void initTestCase() {
        // Redirects the standard locations to test folders, so the user's real settings and data
        // are left alone. It has to come before anything asks for such a path.
        QStandardPaths::setTestModeEnabled(true);
        StorageManager::initAt(m_dir.filePath("prefs.ini"));
        Session::instance().reload();
#ifdef KM_HAVE_LOCAL_PLATFORM
        // A failed check in initTestCase keeps Qt Test from running the test functions at all, so
        // the platform's own output is printed as the reason.
        QVERIFY2(m_platform.start(), qPrintable(m_platform.output()));
        m_api = std::make_unique<ApiClient>(m_platform.baseUrl());
        m_files = std::make_unique<FileClient>(m_platform.baseUrl());
        // Signs in as the client does: picture code, SMS code, login.
        const auto captcha =
            await(m_api->postQuery(QStringLiteral("/user-service/employeeAppI/getImgCode"), {}));
        // The answer is dereferenced further down for its id and code, so a missing value must end
        // the setup here.
        QVERIFY(captcha.value);
        QUrlQuery smsQuery;
        smsQuery.addQueryItem("mobile", LocalPlatform::demoPhone());
        smsQuery.addQueryItem("flag", "login");
        smsQuery.addQueryItem("appName", "kestrelmed");
        const auto sms = await(
            m_api->postQuery(QStringLiteral("/user-service/employeeAppI/getVCode"), smsQuery));
        QVERIFY(sms.value);
        QUrlQuery login;
        login.addQueryItem("mobile", LocalPlatform::demoPhone());
        // The login joins two earlier answers: codeId comes from the SMS answer, imgCodeId and
        // imgCode from the picture answer. The platform returns the picture code as text, so
        // nothing has to be read from an image, and the SMS code is a fixed constant.
        login.addQueryItem("codeId", JsonText::fromStd((*sms.value)["id"].get<std::string>()));
        login.addQueryItem("code", LocalPlatform::kFixedSmsCode);
        login.addQueryItem("imgCodeId",
                           JsonText::fromStd((*captcha.value)["id"].get<std::string>()));
        login.addQueryItem("imgCode",
                           JsonText::fromStd((*captcha.value)["imgCode"].get<std::string>()));
        login.addQueryItem("deviceId", "files-test");
        login.addQueryItem("brand", "test");
        login.addQueryItem("model", "test");
        login.addQueryItem("devicePlatform", "linux");
        const auto user = await(m_api->postQuery(
            QStringLiteral("/user-service/employeeAppI/peopleMediateLoginWithCode"), login));
        // The answer may hold neither a value nor an error, hence the fallback text.
        QVERIFY2(user.value, user.error ? qPrintable(user.error->message) : "no answer");
        // The order counts: the user is stored first, the session is then reloaded, and the token
        // check confirms that the sign-in is visible through SpHelper before the service is
        // created.
        QVERIFY(
            StorageManager::putObject(SpHelper::kUser, UserInfo::fromJson(*user.value).toJson()));
        Session::instance().reload();
        QVERIFY(!SpHelper::getUserToken().isEmpty());
        m_service = std::make_unique<FileService>(m_api.get(), m_files.get());
#endif
    }

    void uploadReportsProgressThenStoresTheFile() {
        requirePlatform();
        // 300 * 1024 + 3 = 307203 bytes, large enough for the test to expect at least two progress
        // reports. The different ending makes a lost or cut tail show up when the bytes are
        // compared.
        const QByteArray content = QByteArray(300 * 1024, 'k') + "end";
        const QString path = makeFile("调解书.pdf", content);
        FileUploadProgressItemController item(path, m_service.get());
        QList<double> progress;
        // Connected before upload() so that the first report is not missed. The signal is used
        // only as a trigger; the value is read back from the item.
        connect(&item, &FileUploadProgressItemController::progressChanged, this,
                [&] { progress.append(item.progress()); });
        QSignalSpy finished(&item, &FileUploadProgressItemController::finished);
        item.upload();
        // wait() succeeds only for a signal emitted while it is waiting, so this also requires
        // that upload() returns before the result is announced.
        QVERIFY(finished.wait(scaledMs(15000)));
        QCOMPARE(finished.first().first().toBool(), true);
        QVERIFY(item.isUploaded());
        QVERIFY(!item.failed());
        QVERIFY(progress.size() >= 2);
        // Equal neighbouring values are allowed; only a step backwards fails.
        QVERIFY(std::is_sorted(progress.begin(), progress.end()));
        QCOMPARE(progress.last(), 1.0);

        const FileUploadInfo info = *item.uploadInfo();
        QVERIFY(!info.id.isEmpty());
        QCOMPARE(info.fileName, std::optional<QString>("调解书.pdf"));
        QCOMPARE(info.fileSize, std::optional<qint64>(content.size()));
        QCOMPARE(m_service->previewFileUrl(info.id),
                 m_platform.baseUrl() + "/file-service/file/preview/" + info.id);

        // Fetches the stored file again and compares all of its bytes, so the check does not rest
        // on the metadata in the upload answer.
        const auto bytes = await(m_service->previewFile(info.id));
        QVERIFY(bytes.value);
        QCOMPARE(*bytes.value, content);
        QCOMPARE(await(m_service->deleteFile(info.id)).value, std::optional<bool>(true));
        // The preview now has to fail, which shows that the deletion really took effect and did
        // not merely report true.
        QVERIFY(await(m_service->previewFile(info.id)).error);
        // A second deletion fails on the server; it is swallowed.
        QCOMPARE(await(m_service->deleteFile(info.id)).value, std::optional<bool>(false));
    }

    // The server's answer is switched between two attempts of the same item: first a plain-text
    // 500, then a proper upload answer.
    void failureKeepsTheTileAndRetrySendsTheSameFile() {
        SwitchServer server(kUploadPath);
        server.answer(500, "boom", "text/plain");
        ApiClient api(server.baseUrl());
        FileClient files(server.baseUrl());
        FileService service(&api, &files);
        FileBulkUploadWidgetController bulk(&service);
        const QString path = makeFile("证据.png", "PNGDATA-1");

        // addFile() starts the upload by itself. The spy can still be attached afterwards, because
        // the result is delivered only once the event loop runs.
        bulk.addFile(path);
        auto* item = bulk.items().first();
        QSignalSpy finished(item, &FileUploadProgressItemController::finished);
        QVERIFY(finished.wait(scaledMs(5000)));
        // takeFirst() empties the spy, so the same spy can report the retry's result further down
        // without mixing the two.
        QCOMPARE(finished.takeFirst().first().toBool(), false);
        QVERIFY(item->failed());
        // A failed item still occupies a tile and keeps the form incomplete, but it contributes no
        // upload info and has nothing to preview.
        QCOMPARE(bulk.tileCount(), 1);
        QVERIFY(!bulk.isUploadComplete());
        QVERIFY(bulk.uploadInfoList().isEmpty());
        QVERIFY(bulk.itemPreviewArguments(0).isEmpty());

        server.answer(200, uploadAnswer("f-1", "证据.png"));
        // Created after the failure, so it counts only the change from failed to not failed that
        // retry() makes before it returns.
        QSignalSpy failedChanged(item, &FileUploadProgressItemController::failedChanged);
        item->retry();
        QCOMPARE(failedChanged.count(), 1);  // the veil goes as soon as the retry starts
        QVERIFY(!item->failed());
        QVERIFY(finished.wait(scaledMs(5000)));
        QCOMPARE(finished.takeFirst().first().toBool(), true);
        QCOMPARE(server.requestCount(), 2);
        // Both the file's content and the form field name "file" must be in the second request, so
        // the retry has to send the file again in full.
        QVERIFY(server.lastBody().contains("PNGDATA-1"));
        QVERIFY(server.lastBody().contains("name=\"file\""));
        QVERIFY(bulk.isUploadComplete());
        QCOMPARE(ids(bulk.uploadInfoList()), QStringList{"f-1"});
        const QVariantMap args = bulk.itemPreviewArguments(0);
        // Despite its key, "urls" carries file ids.
        QCOMPARE(args.value("urls").toStringList(), QStringList{"f-1"});
        QCOMPARE(args.value("fileSuffixes").toStringList(), QStringList{"png"});
    }

    // HTTP 200 and code 200 are not enough: without an id the stored file could not be previewed
    // or deleted later, so the item must report failure.
    void answersWithoutAFileIdFail() {
        CraftedServer server;
        server.replyJson(kUploadPath, R"({"code":200,"msg":"","data":{"fileName":"a.pdf"}})");
        FileClient files(server.baseUrl());
        // Uploading goes through the FileClient alone, so no ApiClient is needed here.
        FileService service(nullptr, &files);
        FileUploadProgressItemController item(makeFile("a.pdf", "x"), &service);
        QSignalSpy finished(&item, &FileUploadProgressItemController::finished);
        item.upload();
        QVERIFY(finished.wait(scaledMs(5000)));
        QCOMPARE(finished.first().first().toBool(), false);
        QVERIFY(!item.isUploaded());
    }

    void vanishedFileAndAbsentIdSendNothing() {
        CraftedServer server;
        server.replyJson(kUploadPath, R"({"code":200,"data":{"fileId":"x"}})");
        ApiClient api(server.baseUrl());
        FileClient files(server.baseUrl());
        FileService service(&api, &files);
        const QString path = makeFile("gone.pdf", "x");
        FileUploadProgressItemController item(path, &service);
        // The file disappears after the item was built but before upload(), so the check has to
        // happen when the upload starts. The expected outcome is silence: no request, no finished
        // and no failedChanged.
        QVERIFY(QFile::remove(path));
        QSignalSpy anything(&item, &FileUploadProgressItemController::finished);
        QSignalSpy failed(&item, &FileUploadProgressItemController::failedChanged);
        item.upload();
        QCOMPARE(files.requestsInFlight(), 0);
        QCOMPARE(anything.count(), 0);
        QCOMPARE(failed.count(), 0);

        // An empty id resolves to false, like a deletion the server refused, but without any
        // request being sent.
        QCOMPARE(await(service.deleteFile(QString())).value, std::optional<bool>(false));
        QCOMPARE(api.requestsInFlight(), 0);
        QCOMPARE(server.requestCount(), 0);
    }

    // The tile is only a viewer: a result arriving after it went away still reaches the
    // controller, and a controller gone before its result is simply not called.
    void lateResultsAfterTheTileOrControllerWentAway() {
        CraftedServer server;
        server.reply(kUploadPath, 200, uploadAnswer("late", "a.zip"));
        FileClient files(server.baseUrl());
        FileService service(nullptr, &files);
        FileUploadProgressItemController item(makeFile("a.zip", "zip"), &service);
        // A plain QObject stands for the tile. As the context of the connection it takes the
        // lambda with it when deleted, so tileUpdates must stay 0 although the signal is still
        // emitted.
        auto* tile = new QObject;
        int tileUpdates = 0;
        connect(&item, &FileUploadProgressItemController::finished, tile, [&] { ++tileUpdates; });
        item.upload();
        delete tile;
        // Attached after the tile is gone, this spy shows that the item itself still receives the
        // result.
        QSignalSpy finished(&item, &FileUploadProgressItemController::finished);
        QVERIFY(finished.wait(scaledMs(5000)));
        QCOMPARE(tileUpdates, 0);
        QCOMPARE(item.uploadInfo()->id, QString("late"));
    }

    // A tile removed mid-upload, or the whole form closed: the transfer stops (the server sees
    // the connection go before it answered), nothing is stored and nothing is deleted.
    void removedTileOrClosedFormStopsItsUpload_data() {
        QTest::addColumn<bool>("closeForm");
        QTest::newRow("tile removed") << false;
        QTest::newRow("form closed") << true;
    }
    void removedTileOrClosedFormStopsItsUpload() {
        QFETCH(bool, closeForm);
        QTcpServer server;  // reads the upload, never answers
        QVERIFY(server.listen(QHostAddress::LocalHost));
        // The sockets belong to the server and may be deleted behind the list's back; QPointer
        // then turns null instead of dangling.
        QList<QPointer<QTcpSocket>> connections;
        QByteArray received;
        connect(&server, &QTcpServer::newConnection, &server, [&] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                connections << socket;
                connect(socket, &QTcpSocket::readyRead, socket,
                        [&, socket] { received += socket->readAll(); });
            }
        });
        FileClient files(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()));
        // The same client serves both roles, so a deletion request would also reach this server
        // and be noticed.
        FileService service(&files, &files);
        auto* bulk = new FileBulkUploadWidgetController(&service);
        bulk->addFile(makeFile("big.zip", QByteArray(256 * 1024, 'z')));
        // Waits for the request line, so that the removal below hits a transfer that is really
        // under way and not one still queued.
        QTRY_VERIFY_WITH_TIMEOUT(received.contains("POST /file-service/file/upload"),
                                 scaledMs(5000));
        QCOMPARE(connections.size(), 1);
        // Watches the server's end of the connection. Since this server never answers or closes,
        // the disconnect has to come from the client.
        QSignalSpy gone(connections.first().data(), &QTcpSocket::disconnected);
        if (closeForm) {
            delete bulk;
        } else {
            bulk->removeItem(0);
            QCOMPARE(bulk->tileCount(), 0);
        }
        QVERIFY(gone.wait(scaledMs(5000)));
        QCOMPARE(connections.size(), 1);  // no deletion was asked for
        QVERIFY(!received.contains("/file/delete/"));
        // In the other case the controller was already deleted above.
        if (!closeForm) delete bulk;
    }

    // Five initial files plus four new ones reach the limit of nine tiles: canAdd() is true at
    // five, false at nine and true again at eight after a removal.
    void nineTilesAndUploadOrder() {
        requirePlatform();
        FileBulkUploadWidgetController bulk(m_service.get());
        QList<FileUploadInfo> initial;
        for (int i = 0; i < 5; ++i) {
            FileUploadInfo f;
            f.id = QStringLiteral("init-%1").arg(i);
            f.fileSuffix = QStringLiteral("jpg");
            initial.append(f);
        }
        bulk.setInitialFiles(initial);
        QVERIFY(bulk.canAdd());
        QStringList names;
        for (int i = 0; i < 4; ++i) {
            // Larger files first, so later tiles tend to finish earlier.
            const QString name = QStringLiteral("part-%1.mp3").arg(i);
            // The sizes are 800, 600, 400 and 200 KiB, each file filled with its own letter from a
            // to d.
            bulk.addFile(makeFile(name, QByteArray((4 - i) * 200 * 1024, char('a' + i))));
            names.append(name);
        }
        QCOMPARE(bulk.tileCount(), 9);
        QVERIFY(!bulk.canAdd());
        QTRY_VERIFY_WITH_TIMEOUT(bulk.isUploadComplete(), scaledMs(20000));

        // The initial files come first, then the new ones in the order they were added, whatever
        // order they finished in. New file i is therefore found at 5 + i.
        const QList<FileUploadInfo> list = bulk.uploadInfoList();
        QCOMPARE(list.size(), 9);
        QCOMPARE(ids(list.mid(0, 5)), ids(initial));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(list[5 + i].fileName, std::optional<QString>(names[i]));

        // The index is the page to open at; the list still holds all five initial ids and none of
        // the new files.
        const QVariantMap args = bulk.initialPreviewArguments(3);
        QCOMPARE(args.value("initialPage").toInt(), 3);
        QCOMPARE(args.value("urls").toStringList(), ids(initial));

        // Removing a new item deletes its stored file without waiting for the answer.
        const QString removedId = bulk.items().first()->uploadInfo()->id;
        // The index counts new items only, so 0 is part-0.mp3 and not init-0. Its id was copied
        // beforehand because the item may not outlive the removal.
        bulk.removeItem(0);
        QVERIFY(bulk.canAdd());
        QCOMPARE(bulk.tileCount(), 8);
        // Polls because the deletion is still on its way: the preview keeps succeeding until the
        // server has carried it out.
        QTRY_VERIFY_WITH_TIMEOUT(await(m_service->previewFile(removedId)).error.has_value(),
                                 scaledMs(5000));

        // Removing an initial file only detaches it.
        bulk.removeInitial(0);
        // init-0 is gone from the list, so init-1 moves to the front and the tiles drop from eight
        // to seven.
        QCOMPARE(ids(bulk.uploadInfoList()).first(), QString("init-1"));
        QCOMPARE(bulk.tileCount(), 7);
    }

    void singleUploadReplacesAndClears() {
        CraftedServer server;
        server.reply(kUploadPath, 200, uploadAnswer("new-1", "photo.jpg"));
        FileClient files(server.baseUrl());
        FileService service(nullptr, &files);
        FileSingleUploadController single(&service);
        FileUploadInfo initial;
        initial.id = "old";
        single.setInitialFile(initial);
        // An initial file counts as complete without any transfer.
        QVERIFY(single.isUploadComplete());
        QCOMPARE(single.uploadInfo()->id, QString("old"));
        QCOMPARE(single.pickExtensions(true), kImageExtensions);
        QCOMPARE(single.pickExtensions(false), kFileExtensions);

        QSignalSpy uploaded(&single, &FileSingleUploadController::uploaded);
        // Starts the upload at once. Until it is stored the controller is incomplete, yet it still
        // reports the old info, so a caller must check isUploadComplete() before using the id.
        single.setFile(makeFile("photo.jpg", "jpg"));
        QVERIFY(!single.isUploadComplete());
        QCOMPARE(single.uploadInfo()->id, QString("old"));  // until the new one is stored
        QVERIFY(uploaded.wait(scaledMs(5000)));
        QCOMPARE(single.uploadInfo()->id, QString("new-1"));
        QCOMPARE(single.previewArguments().value("fileSuffixes").toStringList(),
                 QStringList{"jpg"});

        single.clear();
        QVERIFY(single.isEmpty());
        QVERIFY(!single.uploadInfo());
        QVERIFY(single.previewArguments().isEmpty());
        // The one request is the upload itself. Neither replacing "old" nor clearing "new-1" asks
        // for a deletion.
        QCOMPARE(server.requestCount(), 1);  // nothing deleted on the server
    }

    // The previewer chooses PDF, text, picture or icon by this suffix.
    void singlePreviewSuffix_data() {
        // The rows fix the precedence: a stored suffix wins, then the extension of the file name,
        // then jpg. With suffix png and name scan.pdf the result is png; with no suffix, 调解协议.pdf
        // gives pdf.
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("stored pdf") << "pdf"
                                    << ""
                                    << "pdf";
        QTest::newRow("stored png") << "png"
                                    << "scan.pdf"
                                    << "png";
        QTest::newRow("no suffix, pdf name") << ""
                                             << "调解协议.pdf"
                                             << "pdf";
        QTest::newRow("nothing known") << ""
                                       << ""
                                       << "jpg";
    }
    void singlePreviewSuffix() {
        QFETCH(QString, suffix);
        QFETCH(QString, name);
        FileUploadInfo initial;
        initial.id = "stored-1";
        // An empty column leaves the optional field unset, so the row tests an absent value and
        // not an empty string.
        if (!suffix.isEmpty()) initial.fileSuffix = suffix;
        if (!name.isEmpty()) initial.fileName = name;
        FileSingleUploadController single;
        single.setInitialFile(initial);
        const QVariantMap args = single.previewArguments();
        QCOMPARE(args.value("urls").toStringList(), QStringList{"stored-1"});
        // value(0) yields an empty string for an empty list, so a missing suffix shows up as a
        // failed comparison and not as an out-of-range access.
        QTEST(args.value("fileSuffixes").toStringList().value(0), "expected");
    }

    // An answer naming neither suffix nor name: the picked file's own suffix counts.
    void singlePreviewOfAnUploadedPdf() {
        CraftedServer server;
        server.replyJson(kUploadPath, R"({"code":200,"msg":"","data":{"fileId":"pdf-1"}})");
        FileClient files(server.baseUrl());
        FileService service(nullptr, &files);
        FileSingleUploadController single(&service);
        QSignalSpy uploaded(&single, &FileSingleUploadController::uploaded);
        single.setFile(makeFile("协议.pdf", "%PDF-1.4"));
        QVERIFY(uploaded.wait(scaledMs(5000)));
        // Neither the answer nor a stored name gives a suffix here; the jpg fallback would be
        // wrong, so the result has to come from 协议.pdf.
        QCOMPARE(single.previewArguments().value("fileSuffixes").toStringList(),
                 QStringList{"pdf"});
    }

    // A cropped identity photo is written owner-only into the private folder (never the
    // shared temporary one) and removed once uploaded; a file the user picked stays.
    void croppedPhotoIsPrivateAndGoesOnceUploaded() {
        // Covers all rights of group and others. A permission set that gives zero under this mask
        // is open to the owner alone.
        constexpr auto kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                 QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                 QFileDevice::WriteOther | QFileDevice::ExeOther;
        const QString dir = FileUtil::privateDir();
        QVERIFY(!dir.isEmpty());
        QVERIFY(!dir.startsWith(QDir::tempPath()));
        // A folder left with wider rights is narrowed again.
        QVERIFY(QFile::setPermissions(dir, QFileDevice::Permissions(0x7755)));
        // Must run after the folder was widened: 0x7755 lets group and others read and enter it (5
        // = 4 read + 1 execute), and saving the crop is what has to take those rights away again.
        const QString photo = cropped();
        QVERIFY(!photo.isEmpty());
        QCOMPARE(QFileInfo(photo).absolutePath(), dir);
        QCOMPARE(QFileInfo(photo).permissions() & kOthers, QFileDevice::Permissions());
        QVERIFY(QFileInfo(photo).permissions() & QFileDevice::ReadOwner);
        QCOMPARE(QFileInfo(dir).permissions() & kOthers, QFileDevice::Permissions());

        CraftedServer server;
        server.reply(kUploadPath, 200, uploadAnswer("card-1", "card.png"));
        FileClient files(server.baseUrl());
        FileService service(nullptr, &files);
        FileSingleUploadController single(&service);
        QSignalSpy uploaded(&single, &FileSingleUploadController::uploaded);
        single.setFile(photo);
        QVERIFY(uploaded.wait(scaledMs(5000)));
        // The request carries the crop's own file name, which ties the upload to this photo before
        // its removal is checked.
        QVERIFY(server.last().body.contains(QFileInfo(photo).fileName().toUtf8()));
        QVERIFY(!QFile::exists(photo));

        // The counterpart: a file outside the private folder goes through the same upload and
        // clear(), and must still exist afterwards.
        const QString own = makeFile("own.png", "png");
        single.setFile(own);
        QVERIFY(uploaded.wait(scaledMs(5000)));
        single.clear();
        QVERIFY(QFile::exists(own));
    }

    // A crop that is not uploaded stays for a retry until it is replaced, cleared or its
    // controller goes.
    void abandonedCroppedPhotoIsRemoved() {
        CraftedServer server;
        server.reply(kUploadPath, 500, "down", "text/plain");
        FileClient files(server.baseUrl());
        FileService service(nullptr, &files);
        // Held by pointer so that the test can destroy the controller while the client and service
        // it uses are still alive.
        auto single = std::make_unique<FileSingleUploadController>(&service);

        const QString first = cropped();
        single->setFile(first);
        // Watches the item, since the failure is reported there through finished(false).
        QSignalSpy failed(single->item(), &FileUploadProgressItemController::finished);
        QVERIFY(failed.wait(scaledMs(5000)));
        QCOMPARE(failed.first().first().toBool(), false);
        QVERIFY(QFile::exists(first));

        const QString second = cropped();
        // Replacing the file is what removes the first crop. The event loop does not run before
        // clear(), so the second crop is dropped with its upload still unanswered.
        single->setFile(second);
        QVERIFY(!QFile::exists(first));
        single->clear();
        QVERIFY(!QFile::exists(second));

        const QString third = cropped();
        single->setFile(third);
        // Destroying the controller during an upload must clean up as well, as no result will
        // arrive to trigger it.
        single.reset();
        QVERIFY(!QFile::exists(third));
    }

    void previewerLoadsBySuffix() {
        requirePlatform();
        // A minimal document without pages is enough, because the test compares bytes and does not
        // render anything.
        const QByteArray pdf =
            "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
            "2 0 obj<</Type/Pages/Kids[]/Count 0>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";
        const auto pdfInfo = await(m_service->upload(makeFile("doc.pdf", pdf)));
        QVERIFY(pdfInfo.value);
        const auto txtInfo = await(m_service->upload(makeFile("note.txt", "调解记录：双方同意。")));
        QVERIFY(txtInfo.value);

        FilePreviewController p;
        p.setService(m_service.get());
        p.setFileId(pdfInfo.value->id);
        p.setSuffix("pdf");
        // The properties are set first and completed afterwards, as a QML engine would do. From
        // here on, changing the id or suffix is enough to make the controller load again.
        p.componentComplete();
        QCOMPARE(p.kind(), FilePreviewController::Pdf);
        QTRY_VERIFY_WITH_TIMEOUT(!p.loading(), scaledMs(5000));
        QVERIFY(!p.failed());
        // The PDF is handed over as a local file. Its name is kept because the next load has to
        // remove it.
        QFile written(p.pdfSource().toLocalFile());
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), pdf);
        QVERIFY(written.fileName().startsWith(FileUtil::appTempDir()));

        // The platform converts nothing but PDFs: a text file asked for as Word fails.
        p.setFileId(txtInfo.value->id);
        p.setSuffix("docx");
        QTRY_VERIFY_WITH_TIMEOUT(!p.loading(), scaledMs(5000));
        QVERIFY(p.failed());
        QVERIFY(!QFile::exists(written.fileName()));  // the old rendering went with it

        p.setSuffix("txt");
        QTRY_VERIFY_WITH_TIMEOUT(!p.loading(), scaledMs(5000));
        QCOMPARE(p.text(), QString("调解记录：双方同意。"));

        // An unknown type needs no download, so loading() is checked straight away without
        // waiting.
        p.setSuffix("mov");
        QCOMPARE(p.kind(), FilePreviewController::Icon);
        QCOMPARE(p.iconSource(), QString("qrc:/assets/images/icon_file_unknown.svg"));
        QVERIFY(!p.loading());
        // The id still belongs to the text file: the suffix alone decides the kind, and for a
        // picture only the address is handed out.
        p.setSuffix("png");
        QCOMPARE(p.imageUrl(), m_service->previewFileUrl(txtInfo.value->id));
        // An empty id outweighs the suffix, which is still png.
        p.setFileId(QString());
        QCOMPARE(p.kind(), FilePreviewController::Missing);
    }

    // A successful status with an empty body must count as a failure, so that the viewer is not
    // given an empty document.
    void emptyPdfAnswerIsALoadFailure() {
        CraftedServer server;
        server.reply("/file-service/fileConverter/word2PdfPreview/w1", 200, "", "application/pdf");
        FileClient files(server.baseUrl());
        FileService service(nullptr, &files);
        FilePreviewController p;
        p.setService(&service);
        p.setFileId("w1");
        p.setSuffix("doc");
        p.componentComplete();
        QTRY_VERIFY_WITH_TIMEOUT(!p.loading(), scaledMs(5000));
        QVERIFY(p.failed());
        // Confirms that "doc" goes through the Word conversion route with the file id at its end.
        // The recorded path has an /api prefix that the registered one lacks.
        QCOMPARE(server.last().path, QString("/api/file-service/fileConverter/word2PdfPreview/w1"));
    }
};

// Runs on a QCoreApplication, so no display is needed; QImage works without one. The moc include
// below is required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestFilesUpload)
#include "tst_files_upload.moc"
