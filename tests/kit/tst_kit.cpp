#include <QAbstractNetworkCache>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QImage>
#include <QImageReader>
#include <QNetworkReply>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "config/build_config.h"
#include "crafted_server.h"
#include "manager/session.h"
#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "net/api/platform_network_factory.h"
#include "test_timing.h"
#include "ui/dialog/date_picker_model.h"
#include "ui/dialog/id_photo_editor.h"
#include "ui/widgets/kit/image_helper.h"
#include "ui/widgets/kit/semicircle_widget.h"
#include "util/file_util.h"

namespace {
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

// 40 × 20: left half red, right half blue.
QImage halves() {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(kBlue);
    QPainter(&image).fillRect(0, 0, 20, 20, QColor(kRed));
    return image;
}

QNetworkReply* getAndWait(QNetworkAccessManager* manager, const QUrl& url) {
    QNetworkReply* reply = manager->get(QNetworkRequest(url));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished()) finished.wait(scaledMs(10000));
    return reply;
}
}  // namespace

class TestKit : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        StorageManager::initAt(m_dir.filePath("prefs.ini"));
        Session::instance().reload();
        UserInfo u;
        u.id = "u-1";
        u.mobile = "13800000001";
        u.accessToken = "secret-token";
        u.role = "0";
        QVERIFY(StorageManager::putObject(SpHelper::kUser, u.toJson()));
        Session::instance().reload();
        QCOMPARE(SpHelper::getUserToken(), QString("secret-token"));
    }

    void imagePathRule_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("source");
        const QString base = "http://10.0.0.5:8080/api";
        BuildConfig::instance().setBaseUrlOverride(base);
        const QString existing = m_dir.filePath("photo.png");
        QImage(4, 4, QImage::Format_RGB32).save(existing);

        QTest::newRow("empty: default avatar")
            << "" << int(ImageHelper::DefaultAvatar) << "qrc:/assets/images/icon_avatar_def.png";
        QTest::newRow("asset") << "assets/images/logo.png" << int(ImageHelper::Asset)
                               << "qrc:/assets/images/logo.png";
        QTest::newRow("file id") << "8f3a2c" << int(ImageHelper::Network)
                                 << base + "/file-service/file/preview/8f3a2c";
        QTest::newRow("http address")
            << "http://cdn.example.com/a/b.png" << int(ImageHelper::Network)
            << "http://cdn.example.com/a/b.png";
        QTest::newRow("https address")
            << "https://cdn.example.com/b.png" << int(ImageHelper::Network)
            << "https://cdn.example.com/b.png";
        QTest::newRow("existing local file")
            << existing << int(ImageHelper::LocalFile) << QUrl::fromLocalFile(existing).toString();
        QTest::newRow("file url of an existing file")
            << QUrl::fromLocalFile(existing).toString() << int(ImageHelper::LocalFile)
            << QUrl::fromLocalFile(existing).toString();
        QTest::newRow("missing local file")
            << m_dir.filePath("none.png") << int(ImageHelper::Missing) << "";
        QTest::newRow("a directory is no picture")
            << m_dir.path() << int(ImageHelper::Missing) << "";
    }
    void imagePathRule() {
        QFETCH(QString, path);
        QFETCH(int, kind);
        QFETCH(QString, source);
        QCOMPARE(int(ImageHelper::kindOf(path)), kind);
        QCOMPARE(ImageHelper::sourceFor(path).toString(), source);
    }

    void platformUrl_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("platform");
        QTest::newRow("same origin, other path")
            << "https://hz.example.com:19443/file/x.png" << true;
        QTest::newRow("host case differs") << "https://HZ.example.com:19443/a" << true;
        QTest::newRow("other port") << "https://hz.example.com:8000/a" << false;
        QTest::newRow("default port") << "https://hz.example.com/a" << false;
        QTest::newRow("other scheme") << "http://hz.example.com:19443/a" << false;
        QTest::newRow("other host") << "https://cdn.example.com:19443/a" << false;
        QTest::newRow("host as suffix") << "https://hz.example.com.evil.net:19443/a" << false;
        QTest::newRow("user info trick") << "https://hz.example.com:19443@evil.net/a" << false;
        QTest::newRow("relative") << "/api/a.png" << false;
    }
    void platformUrl() {
        QFETCH(QString, url);
        QFETCH(bool, platform);
        const QUrl base("https://hz.example.com:19443/api");
        QCOMPARE(PlatformNetworkAccessManager::isPlatformUrl(QUrl(url), base), platform);
    }

    void defaultPortsMatch() {
        QVERIFY(PlatformNetworkAccessManager::isPlatformUrl(QUrl("https://h.cn:443/a"),
                                                            QUrl("https://h.cn/api")));
        QVERIFY(PlatformNetworkAccessManager::isPlatformUrl(QUrl("http://h.cn/a"),
                                                            QUrl("http://h.cn:80/api")));
    }

    // The header actually sent: the platform receives the token, any other server none.
    void tokenOnlyToPlatform() {
        CraftedServer platform;
        CraftedServer other;
        platform.reply("/img.png", 200, "x", "image/png");
        other.reply("/img.png", 200, "x", "image/png");
        BuildConfig::instance().setBaseUrlOverride(platform.baseUrl());
        PlatformNetworkAccessManagerFactory factory;
        std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));

        delete getAndWait(manager.get(), QUrl(platform.baseUrl() + "/img.png"));
        QCOMPARE(platform.requestCount(), 1);
        QCOMPARE(platform.last().header("Authorization"), QByteArray("secret-token"));

        delete getAndWait(manager.get(), QUrl(other.baseUrl() + "/img.png"));
        QCOMPARE(other.requestCount(), 1);
        QVERIFY(!other.last().hasHeader("Authorization"));

        // Same port, but "localhost" is not the platform's host name.
        QUrl byName(platform.baseUrl() + "/img.png");
        byName.setHost("localhost");
        delete getAndWait(manager.get(), byName);
        QCOMPARE(platform.requestCount(), 2);
        QVERIFY(!platform.last().hasHeader("Authorization"));
    }

    // A redirect from the platform to another server must not carry the token along.
    void tokenDoesNotFollowRedirect() {
        CraftedServer other;
        other.reply("/img.png", 200, "x", "image/png");
        QHttpServer platform;
        const quint16 port = platform.listen(QHostAddress::LocalHost, 0);
        const QByteArray target = (other.baseUrl() + "/img.png").toUtf8();
        int jumps = 0;
        platform.route("/api/jump", [target, &jumps] {
            ++jumps;
            QHttpServerResponse response(QHttpServerResponder::StatusCode::Found);
            response.setHeader("Location", target);
            return response;
        });
        BuildConfig::instance().setBaseUrlOverride(QString("http://127.0.0.1:%1/api").arg(port));
        PlatformNetworkAccessManagerFactory factory;
        std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
        delete getAndWait(manager.get(), QUrl(QString("http://127.0.0.1:%1/api/jump").arg(port)));
        QCOMPARE(jumps, 1);
        QVERIFY(other.requestCount() == 0 || !other.last().hasHeader("Authorization"));
    }

    // The platform's files (identity cards, licences) are neither written to the disk cache
    // nor read from it; pictures from elsewhere still are, so the cache itself works.
    void privatePicturesStayOffTheDisk() {
        CraftedServer platform;
        CraftedServer other;
        platform.reply("/file-service/file/preview/card", 200, "card", "image/png");
        other.reply("/logo.png", 200, "logo", "image/png");
        BuildConfig::instance().setBaseUrlOverride(platform.baseUrl());
        PlatformNetworkAccessManagerFactory factory;
        std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
        QAbstractNetworkCache* cache = manager->cache();
        QVERIFY(cache);
        QVERIFY(PlatformNetworkAccessManagerFactory::cacheDirectory().startsWith(
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));

        const QUrl card(platform.baseUrl() + "/file-service/file/preview/card");
        std::unique_ptr<QNetworkReply> first(getAndWait(manager.get(), card));
        QCOMPARE(first->readAll(), QByteArray("card"));
        QVERIFY(!cache->metaData(card).isValid());
        std::unique_ptr<QNetworkReply> second(getAndWait(manager.get(), card));
        QCOMPARE(second->readAll(), QByteArray("card"));
        QCOMPARE(platform.requestCount(), 2);
        QVERIFY(!second->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool());

        const QUrl logo(other.baseUrl() + "/logo.png");
        delete getAndWait(manager.get(), logo);
        QVERIFY(cache->metaData(logo).isValid());
    }

    void legacyCacheIsRemoved() {
        const QString legacy = PlatformNetworkAccessManagerFactory::legacyCacheDirectory();
        QVERIFY(QDir().mkpath(legacy + "/data8"));
        QFile old(legacy + "/data8/card.d");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        PlatformNetworkAccessManagerFactory factory;
        std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
        QVERIFY(!QFileInfo::exists(legacy));
    }

    void photoEdit_data() {
        QTest::addColumn<int>("turns");
        QTest::addColumn<qreal>("zoom");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<int>("side");
        QTest::addColumn<QPoint>("redAt");
        QTest::addColumn<QPoint>("blueAt");
        // Frame 100: at zoom 1 the shorter side (20) fills it.
        QTest::newRow("centred, no turn")
            << 0 << 1.0 << QPointF() << 20 << QPoint(2, 10) << QPoint(17, 10);
        QTest::newRow("quarter turn: left half on top")
            << 1 << 1.0 << QPointF() << 20 << QPoint(10, 2) << QPoint(10, 17);
        QTest::newRow("three quarter turns: left half below")
            << 3 << 1.0 << QPointF() << 20 << QPoint(10, 17) << QPoint(10, 2);
        QTest::newRow("half turn: left half right")
            << 2 << 1.0 << QPointF() << 20 << QPoint(17, 10) << QPoint(2, 10);
        QTest::newRow("picture moved right shows its left edge")
            << 0 << 1.0 << QPointF(1000, 0) << 20 << QPoint(19, 10) << QPoint(-1, -1);
        QTest::newRow("zoom 2 halves the side")
            << 0 << 2.0 << QPointF() << 10 << QPoint(2, 5) << QPoint(7, 5);
        QTest::newRow("zoom beyond 8 stops at 8")
            << 0 << 50.0 << QPointF(-1000, 0) << 3 << QPoint(-1, -1) << QPoint(1, 1);
    }
    void photoEdit() {
        QFETCH(int, turns);
        QFETCH(qreal, zoom);
        QFETCH(QPointF, offset);
        QFETCH(int, side);
        QFETCH(QPoint, redAt);
        QFETCH(QPoint, blueAt);
        const QImage out = IDPhotoEditor::edit(halves(), turns, zoom, offset, 100);
        QCOMPARE(out.size(), QSize(side, side));
        if (redAt.x() >= 0) QCOMPARE(out.pixel(redAt), kRed);
        if (blueAt.x() >= 0) QCOMPARE(out.pixel(blueAt), kBlue);
    }

    void photoSaveWritesSquarePng() {
        const QString source = m_dir.filePath("source.png");
        QVERIFY(halves().save(source));
        const QString first = IDPhotoEditor::save(QUrl::fromLocalFile(source), 1, 1, {}, 100);
        const QString second = IDPhotoEditor::save(QUrl::fromLocalFile(source), 1, 1, {}, 100);
        QVERIFY(!first.isEmpty());
        QVERIFY(first != second);
        QCOMPARE(QFileInfo(first).absolutePath(), FileUtil::privateDir());
        for (const QString& path : {first, second}) {
            QImageReader reader(path);
            QCOMPARE(reader.format(), QByteArray("png"));
            const QImage image = reader.read();
            QCOMPARE(image.size(), QSize(20, 20));
            QCOMPARE(image.pixel(10, 2), kRed);
            QFile::remove(path);
        }
    }

    void photoSaveFailureReturnsNone() {
        QCOMPARE(
            IDPhotoEditor::save(QUrl::fromLocalFile(m_dir.filePath("none.png")), 0, 1, {}, 100),
            QString());
        QFile broken(m_dir.filePath("broken.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        QCOMPARE(IDPhotoEditor::save(QUrl::fromLocalFile(broken.fileName()), 0, 1, {}, 100),
                 QString());
        QCOMPARE(
            IDPhotoEditor::save(QUrl::fromLocalFile(m_dir.filePath("source.png")), 0, 1, {}, 0),
            QString());
    }

    // The half disc lies on the named side of its box: filled next to the flat edge's
    // centre, empty in the far corners.
    void semicircle_data() {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QPoint>("filled");
        QTest::addColumn<QPoint>("empty");
        QTest::newRow("top") << int(SemicircleWidget::Top) << QSize(40, 20) << QPoint(20, 17)
                             << QPoint(1, 1);
        QTest::newRow("bottom") << int(SemicircleWidget::Bottom) << QSize(40, 20) << QPoint(20, 2)
                                << QPoint(1, 18);
        QTest::newRow("right") << int(SemicircleWidget::Right) << QSize(20, 40) << QPoint(2, 20)
                               << QPoint(18, 1);
        QTest::newRow("left") << int(SemicircleWidget::Left) << QSize(20, 40) << QPoint(17, 20)
                              << QPoint(1, 1);
    }
    void semicircle() {
        QFETCH(int, direction);
        QFETCH(QSize, box);
        QFETCH(QPoint, filled);
        QFETCH(QPoint, empty);
        SemicircleWidget widget;
        widget.setRadius(20);
        widget.setDirection(SemicircleWidget::Direction(direction));
        QCOMPARE(QSizeF(widget.implicitWidth(), widget.implicitHeight()), QSizeF(box));
        QImage image(box, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        widget.paint(&painter);
        painter.end();
        QCOMPARE(image.pixel(filled), widget.color().rgba());
        QCOMPARE(qAlpha(image.pixel(empty)), 0);
    }

    void datePickerRange() {
        DatePickerModel model;
        model.setToday(QDate(2026, 12, 15));
        QCOMPARE(model.firstDate(), QDate(2016, 1, 1));
        QCOMPARE(model.lastDate(), QDate(2036, 1, 1));
        QCOMPARE(model.selected(), QDate(2026, 12, 15));
        QCOMPARE(model.title(), QString("2026年12月"));
        model.setYearInterval(1);
        QCOMPARE(model.lastDate(), QDate(2027, 1, 1));
        for (int i = 0; i < 40; ++i) model.nextMonth();
        QCOMPARE(QDate(model.year(), model.month() + 1, 1), QDate(2027, 1, 1));
        QVERIFY(!model.canNext());
        model.select(2027, 0, 2);  // past the last day: refused
        QCOMPARE(model.selected(), QDate(2026, 12, 15));
        model.select(2027, 0, 1);
        QCOMPARE(model.selected(), QDate(2027, 1, 1));
        for (int i = 0; i < 40; ++i) model.previousMonth();
        QCOMPARE(QDate(model.year(), model.month() + 1, 1), QDate(2025, 1, 1));
        QVERIFY(!model.canPrevious());
    }
};

QTEST_MAIN(TestKit)
#include "tst_kit.moc"
