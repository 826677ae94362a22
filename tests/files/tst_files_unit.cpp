/*
 * Checks the helpers behind file handling: names, sizes and icons, thumbnails, the JSON records of
 * uploaded files, cache clearing, the picker and the image pager. In the table-driven tests a slot
 * ending in _data fills named columns, and the slot without that ending runs once per row and
 * fetches them. The other tests build their own input, and those that touch the disk work in
 * temporary directories. No test depends on another.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "big_image_page_model.h"
#include "k_file_picker.h"
#include "model/entity/common_annex.h"
#include "model/entity/file_upload_info.h"
#include "util/file_util.h"
#include "util/thumbnail_provider.h"

namespace {
// Icons are compared as full resource URLs, so the tables name only the file.
QString asset(const char* name) {
    return QStringLiteral("qrc:/assets/images/") + QLatin1String(name);
}

// Creates missing parent folders and writes exactly size bytes; the file is closed on return, so
// its size can be measured at once. A failed check leaves only this helper: the test is marked as
// failed, but the caller runs on.
void writeFile(const QString& path, qint64 size) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(size, 'x'));
}
}  // namespace

class TestFilesUnit : public QObject {
    Q_OBJECT

private slots:
    void fileExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        // A name without an extension falls back to "pdf".
        QTest::newRow("no dot") << "report"
                                << "pdf";
        // A dot in first place does not start an extension, so this name gets the fallback as
        // well.
        QTest::newRow("leading dot only") << ".env"
                                          << "pdf";
        QTest::newRow("empty") << ""
                               << "pdf";
        QTest::newRow("last dot wins") << "a.b.docx"
                                       << "docx";
        QTest::newRow("case kept") << "scan.JPG"
                                   << "JPG";
        // Here a dot does count, and the part after it is empty, so the fallback is not used.
        QTest::newRow("trailing dot") << "name."
                                      << "";
    }
    void fileExtension() {
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QCOMPARE(FileUtil::fileExtension(name), extension);
    }

    void renderSize_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        // The casts are needed: a value must have exactly its column's type, and a plain 0 would
        // be an int.
        QTest::newRow("zero") << qint64(0) << "0.00B";
        // The next unit starts strictly above 1024. So 1024 stays in bytes, while 1025 / 1024 =
        // 1.0009 shows as 1.00K.
        QTest::newRow("1024 stays bytes") << qint64(1024) << "1024.00B";
        QTest::newRow("just above 1024") << qint64(1025) << "1.00K";
        QTest::newRow("1536") << qint64(1536) << "1.50K";
        QTest::newRow("1 MiB + 1") << qint64(1024 * 1024 + 1) << "1.00M";
        // Starting from qint64(2) keeps the whole product in 64 bits; 2147483649 does not fit a
        // 32-bit int.
        QTest::newRow("2 GiB + 1") << qint64(2) * 1024 * 1024 * 1024 + 1 << "2.00G";
        // 3 TiB is 3 * 1024 = 3072 GiB, and the number simply grows as there is no larger unit.
        QTest::newRow("G is the last unit") << qint64(3) * 1024 * 1024 * 1024 * 1024 << "3072.00G";
    }
    void renderSize() {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(FileUtil::renderSize(bytes), text);
    }

    // The upload tile goes by the end of the local path; the previewer by the exact suffix.
    void fileTypeIcon_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("icon");
        QTest::newRow("pdf") << "/home/u/a.pdf" << asset("icon_file_pdf.svg");
        QTest::newRow("m4a is audio") << "/a.m4a" << asset("icon_file_mp3.svg");
        QTest::newRow("wav is audio") << "/a.wav" << asset("icon_file_mp3.svg");
        QTest::newRow("MP4") << "/a.MP4" << asset("icon_file_mp4.svg");
        // Lower-case mov is known here, unlike in previewKind() below, where only MOV is.
        QTest::newRow("lower-case mov is film") << "/v/clip.mov" << asset("icon_file_mov.svg");
        QTest::newRow("avi") << "/a.avi" << asset("icon_file_avi.svg");
        QTest::newRow("zip") << "/a.zip" << asset("icon_file_zip.svg");
        // A listed picture suffix gives the URL of the file itself, so the tile can show the
        // picture in place of an icon.
        QTest::newRow("local picture itself") << "/p/x.jpeg"
                                              << "file:///p/x.jpeg";
        QTest::newRow("JPG is not listed") << "/p/x.JPG" << asset("icon_file_unknown.svg");
        QTest::newRow("docx") << "/a.docx" << asset("icon_file_unknown.svg");
    }
    void fileTypeIcon() {
        QFETCH(QString, path);
        QFETCH(QString, icon);
        QCOMPARE(FileUtil::fileTypeIcon(path), icon);
    }

    // A thumbnail of every PNG kind shows the picture: a 1-bit palette, 8-bit grey and
    // colour, read whole and scaled to cover the tile.
    void thumbnails_data() {
        QTest::addColumn<int>("format");
        QTest::newRow("1-bit palette") << int(QImage::Format_Mono);
        QTest::newRow("8-bit palette") << int(QImage::Format_Indexed8);
        QTest::newRow("colour with alpha") << int(QImage::Format_ARGB32);
    }
    void thumbnails() {
        QFETCH(int, format);
        const QRgb blue = qRgb(0x15, 0x65, 0xc0);
        const QRgb yellow = qRgb(0xff, 0xeb, 0x3b);
        // Blue, 300 by 200, with a yellow square of 100 by 100 in the middle, so that the centre
        // and a corner can be told apart after scaling.
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(blue);
        for (int y = 50; y < 150; ++y)
            for (int x = 100; x < 200; ++x) picture.setPixel(x, y, yellow);
        // The palette formats get a fixed colour table, so both colours survive the conversion
        // exactly; the ARGB format needs none.
        if (format != QImage::Format_ARGB32)
            picture = picture.convertToFormat(QImage::Format(format), {blue, yellow});
        else
            picture = picture.convertToFormat(QImage::Format_ARGB32);
        QTemporaryDir dir;
        // The space and the non-ASCII letters check that the path survives being packed into an
        // image URL and unpacked again.
        const QString path = dir.filePath(QStringLiteral("回单 1.png"));
        QVERIFY(picture.save(path, "PNG"));

        const QString source = ThumbnailProvider::sourceFor(path);
        QVERIFY(source.startsWith(QStringLiteral("image://thumbnail/")));
        ThumbnailProvider provider;
        QSize size;
        const QImage thumb = provider.requestImage(source.mid(18), &size, QSize(88, 88));
        // The size reported back is that of the original picture, not of the thumbnail.
        QCOMPARE(size, QSize(300, 200));
        // Covering 88 by 88 takes the larger of 88/300 and 88/200, which is 0.44: 300 * 0.44 = 132
        // and 200 * 0.44 = 88. The longer side sticks out and is not cropped.
        QCOMPARE(thumb.size(), QSize(132, 88));
        // Divided by 0.44 this is point (150, 100) of the original, the middle of the yellow
        // square; (4, 4) lands near (9, 9), in the blue.
        QCOMPARE(thumb.pixel(66, 44), yellow);
        QCOMPARE(thumb.pixel(4, 4), blue);
        // The path arrives percent-encoded, and a file that does not exist gives a null image.
        QVERIFY(provider.requestImage(QStringLiteral("%2Fno%2Fsuch.png"), &size, {}).isNull());
    }

    void previewKind_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<FileUtil::PreviewKind>("kind");
        QTest::addColumn<QString>("icon");
        using K = FileUtil::PreviewKind;
        // Suffixes are compared by case here: mov is unknown but MOV is a film, and PDF is unknown
        // but pdf is not.
        QTest::newRow("lower-case mov is unknown")
            << "mov" << K::unknown << asset("icon_file_unknown.svg");
        QTest::newRow("MOV") << "MOV" << K::mov << asset("icon_file_mov.svg");
        QTest::newRow("MP3") << "MP3" << K::audio << asset("icon_file_mp3.svg");
        QTest::newRow("m4a") << "m4a" << K::audio << asset("icon_file_mp3.svg");
        // Kinds with an empty icon are pdf, word, text and image; film, audio and unknown each
        // have one.
        QTest::newRow("pdf") << "pdf" << K::pdf << QString();
        QTest::newRow("PDF compared exactly")
            << "PDF" << K::unknown << asset("icon_file_unknown.svg");
        QTest::newRow("docx") << "docx" << K::word << QString();
        QTest::newRow("txt") << "txt" << K::text << QString();
        QTest::newRow("jpeg") << "jpeg" << K::image << QString();
        QTest::newRow("none") << "" << K::unknown << asset("icon_file_unknown.svg");
    }
    void previewKind() {
        QFETCH(QString, suffix);
        QFETCH(FileUtil::PreviewKind, kind);
        QFETCH(QString, icon);
        QCOMPARE(FileUtil::previewKind(suffix), kind);
        QCOMPARE(FileUtil::previewIcon(kind), icon);
    }

    void fileUploadInfoReading() {
        // Without a fileId the id key is used, a size given as text is converted, and a missing
        // key leaves its optional empty.
        const auto byId = FileUploadInfo::fromJson(
            Json::parse(R"({"id":"77","fileName":"a.pdf","fileSize":"2048","createTime":"t"})"));
        QCOMPARE(byId.id, QString("77"));
        QCOMPARE(byId.fileSize, std::optional<qint64>(2048));
        QCOMPARE(byId.fileName, std::optional<QString>("a.pdf"));
        QVERIFY(!byId.fileUrl);

        // fileId wins when both keys are present, and a fractional size is cut, not rounded: 12.9
        // becomes 12.
        const auto both =
            FileUploadInfo::fromJson(Json::parse(R"({"fileId":"1","id":"2","fileSize":12.9})"));
        QCOMPARE(both.id, QString("1"));
        QCOMPARE(both.fileSize, std::optional<qint64>(12));

        // Text fields are strict: a number where a name belongs throws.
        QVERIFY_THROWS_EXCEPTION(
            JsonReadError, FileUploadInfo::fromJson(Json::parse(R"({"id":"1","fileName":5})")));
    }

    void annexTypeCodes_data() {
        QTest::addColumn<AnnexType>("type");
        QTest::addColumn<QString>("code");
        QTest::newRow("business licence") << AnnexType::businessLicense << "1111";
        QTest::newRow("corporate front") << AnnexType::corporateIdCardFront << "1211";
        QTest::newRow("corporate back") << AnnexType::corporateIdCardBack << "1221";
        QTest::newRow("admin front") << AnnexType::adminIdCardFront << "1212";
        QTest::newRow("admin back") << AnnexType::adminIdCardBack << "1222";
    }
    void annexTypeCodes() {
        QFETCH(AnnexType, type);
        QFETCH(QString, code);
        QCOMPARE(getAnnexTypeCode(type), code);
        // The reverse lookup is checked too, so two types sharing one code would fail in one of
        // their rows.
        QCOMPARE(getAnnexType(code), std::optional<AnnexType>(type));
    }

    void commonAnnexRoundTrip() {
        // The output is compared byte for byte, so the keys must stand in the order toJson()
        // writes them, without spaces between them. That order is not alphabetical: typeCode comes
        // before modifyTime.
        const char* text =
            R"({"caseId":"c1","createTime":"2024-01-02 03:04:05","fileId":"f9","fileName":"执照.jpg",)"
            R"("fileSize":1234,"fileSuffix":"jpg","fileUrl":"http://h/f9","id":"a1","typeCode":"1212",)"
            R"("modifyTime":"m","modifyUserId":"u","modifyUserName":"张三"})";
        const CommonAnnex annex = CommonAnnex::fromJson(Json::parse(text));
        QCOMPARE(annex.annexType, std::optional<AnnexType>(AnnexType::adminIdCardFront));
        QCOMPARE(JsonText::dump(annex.toJson()), QByteArray(text));

        const FileUploadInfo info = annex.toFileUploadInfo();
        // The upload record takes the annex's fileId, "f9", as its id, and not the annex's own id,
        // "a1".
        QCOMPARE(info.id, QString("f9"));
        QCOMPARE(info.fileSuffix, std::optional<QString>("jpg"));
        QCOMPARE(info.fileSize, std::optional<qint64>(1234));
        QCOMPARE(info.createTime, annex.createTime);
    }

    void commonAnnexLenientFields_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<std::optional<qint64>>("size");
        QTest::addColumn<bool>("hasType");
        // An unknown code is no error: the annex just has no type.
        QTest::newRow("unknown type code")
            << R"({"typeCode":"9999"})" << std::optional<qint64>() << false;
        QTest::newRow("size as text")
            << R"({"fileSize":" 42 "})" << std::optional<qint64>(42) << false;
        // Text that is not wholly a number gives no size; it is not read as 12.
        QTest::newRow("size text unparsable")
            << R"({"fileSize":"12kb"})" << std::optional<qint64>() << false;
        QTest::newRow("size truncated")
            << R"({"fileSize":12.9,"typeCode":"1111"})" << std::optional<qint64>(12) << true;
    }
    void commonAnnexLenientFields() {
        QFETCH(QString, json);
        QFETCH(std::optional<qint64>, size);
        QFETCH(bool, hasType);
        const CommonAnnex annex = CommonAnnex::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(annex.fileSize, size);
        QCOMPARE(annex.annexType.has_value(), hasType);
        const Json out = annex.toJson();
        // All twelve keys are written even when their values are missing; a missing type becomes
        // null.
        QCOMPARE(int(out.size()), 12);
        if (!hasType) QVERIFY(out["typeCode"].is_null());
    }

    void cacheSizeAndClearing() {
        QTemporaryDir outside;
        QTemporaryDir cache;
        const QString c = cache.path();
        writeFile(c + "/a.bin", 1024);
        writeFile(c + "/sub/deep/b.bin", 512);
        writeFile(c + "/Library/x.bin", 100);
        writeFile(c + "/Library/sub/y.bin", 10);
        writeFile(outside.path() + "/precious.bin", 4096);
        // One link to a file and one to a folder, both leading outside the cache. Following either
        // would count the 4096 bytes there, or delete them when clearing.
        QVERIFY(QFile::link(outside.path() + "/precious.bin", c + "/link.bin"));
        QVERIFY(QFile::link(outside.path(), c + "/linkdir"));

        // Links count for nothing and are never followed.
        QCOMPARE(FileUtil::loadCacheFormatSize(c), FileUtil::renderSize(1024 + 512 + 100 + 10));
        QVERIFY(FileUtil::clearCache(c));

        QVERIFY(!QFileInfo::exists(c + "/a.bin"));
        QVERIFY(!QFileInfo::exists(c + "/sub"));
        // exists() would look through a link at its target, which is still there; isSymLink() asks
        // about the link itself.
        QVERIFY(!QFileInfo(c + "/link.bin").isSymLink());
        QVERIFY(!QFileInfo(c + "/linkdir").isSymLink());
        QVERIFY(!QFileInfo::exists(c + "/Library"));  // its own parent is not a "Library"
        QVERIFY(QFileInfo::exists(outside.path() + "/precious.bin"));

        // Entries directly inside a "Library" folder stay; what is below them is cleared.
        const QString lib = c + "/Library";
        // Now the Library folder is the one being cleared, so kept.bin and sub lie directly in it
        // and stay. The parent of gone.bin is sub, so that file goes.
        writeFile(lib + "/kept.bin", 100);
        writeFile(lib + "/sub/gone.bin", 10);
        QVERIFY(FileUtil::clearCache(lib));
        QVERIFY(QFileInfo::exists(lib + "/kept.bin"));
        QVERIFY(QFileInfo(lib + "/sub").isDir());
        QVERIFY(!QFileInfo::exists(lib + "/sub/gone.bin"));
        // Clearing a folder that does not exist counts as success.
        QVERIFY(FileUtil::clearCache(c + "/missing"));
    }

    // Clearing the cache must never reach the temporary location other programs share.
    void appTempDirIsOurOwn() {
        const QString dir = FileUtil::appTempDir();
        QVERIFY(dir.startsWith(QDir::tempPath() + "/"));
        // Needed beside the check above, which the shared location with just a slash added would
        // also pass.
        QVERIFY(QDir::cleanPath(dir) != QDir::cleanPath(QDir::tempPath()));
        // The folder must already exist when its path is returned.
        QVERIFY(QFileInfo(dir).isDir());
    }

    void pickerFilter() {
        QCOMPARE(KFilePicker::nameFilter(kImageExtensions), QString("files (*.jpg *.png *.jpeg)"));
        // URLs that are not local files are dropped, and a space in a path is kept as it is.
        QCOMPARE(KFilePicker::localPaths({QUrl::fromLocalFile("/a b/c.pdf"), QUrl("http://h/x")}),
                 QStringList{"/a b/c.pdf"});
        // Pins the length of the list, so adding or removing an extension means changing this
        // number as well.
        QCOMPARE(kAllFileExtensions.size(), 15);
    }

    void bigImagePage_data() {
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<int>("initialPage");
        QTest::addColumn<bool>("nothing");
        QTest::addColumn<bool>("single");
        QTest::newRow("no urls") << QStringList{} << 0 << true << false;
        // Two URLs have the pages 0 and 1, so a start at 2 shows nothing; it is not moved back to
        // the last page.
        QTest::newRow("start past the end") << QStringList{"a", "b"} << 2 << true << false;
        QTest::newRow("negative start") << QStringList{"a", "b"} << -1 << true << false;
        // A valid start in a list of one is the single case; with more URLs neither flag is set.
        QTest::newRow("one") << QStringList{"a"} << 0 << false << true;
        QTest::newRow("pager") << QStringList{"a", "b", "c"} << 2 << false << false;
    }
    void bigImagePage() {
        QFETCH(QStringList, urls);
        QFETCH(int, initialPage);
        QFETCH(bool, nothing);
        QFETCH(bool, single);
        BigImagePageModel m;
        m.setUrls(urls);
        m.setInitialPage(initialPage);
        // One suffix is given whatever the number of URLs: suffixAt() goes by the suffix list
        // alone and returns an empty string past its end.
        m.setFileSuffixes({"pdf"});
        QCOMPARE(m.showsNothing(), nothing);
        QCOMPARE(m.isSingle(), single);
        QCOMPARE(m.suffixAt(0), QString("pdf"));
        QCOMPARE(m.suffixAt(1), QString());
    }
};

// Runs with a core application only, so no display is needed; QImage works without one.
QTEST_GUILESS_MAIN(TestFilesUnit)
#include "tst_files_unit.moc"
