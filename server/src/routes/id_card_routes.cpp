/*
 * Answers a recognition request for an uploaded picture from its stored SHA-256 alone. After the
 * checks on side, owner and content type, the hash is looked up among the two samples. A miss goes
 * to a generator that uses parts of the hash as indexes into fixed tables and as day offsets. Both
 * paths fill the same Reading, which one function turns into JSON. Nothing is stored, so
 * repeatability rests on the hash, the tables and the arithmetic staying as they are.
 */
#include "core/id_cards.h"
#include "files/file_store.h"
#include "routes/route_families.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QHash>

#include <array>

// Identity-card recognition without reading pictures: the two sample pictures shipped with the
// demo data answer what is printed on them; any other picture answers made-up values derived
// from its hash, so the same file always reads the same and the number's check character holds.
namespace {

const QString kRecognise = QStringLiteral("/api/user-service/companyI/getIdCardInfoById");
const QString kFailed = QStringLiteral("身份证识别失败");

constexpr char kPortrait = '1';
constexpr char kEmblem = '2';

// Only the fields of one side are filled in; the others stay null strings, which toJson turns into
// JSON nulls.
struct Reading {
    char side = kPortrait;
    QString name, sex, nation, birthday, address, id;  // portrait side
    QString authority, issued, expires;                // emblem side
};

// Tests for null, not for empty: a string that was set but is empty would still go out as a
// string.
Json orNull(const QString& v) {
    return v.isNull() ? Json(nullptr) : Json(utf8(v));
}

// Both sides answer with the same nine keys, so a client sees null for what the other side carries
// instead of a missing key.
Json toJson(const Reading& r) {
    Json j;
    j["birthday"] = orNull(r.birthday);
    j["address"] = orNull(r.address);
    j["sex"] = orNull(r.sex);
    j["id"] = orNull(r.id);
    j["expiryDate"] = orNull(r.expires);
    j["nation"] = orNull(r.nation);
    j["name"] = orNull(r.name);
    j["issAuthority"] = orNull(r.authority);
    j["issDate"] = orNull(r.issued);
    return j;
}

// What the sample pictures show (data/demo_pictures.cpp draws them), keyed by their SHA-256.
const QHash<QString, Reading>& fixtures() {
    // Built on the first call and kept for the life of the process, so the sample resources are
    // read and hashed once. Initialisation of a local static is thread-safe in C++.
    static const QHash<QString, Reading> known = [] {
        const auto hashOf = [](const char* resource) {
            QFile in(QString::fromLatin1(resource));
            if (!in.open(QIODevice::ReadOnly)) return QString();
            // Lowercase hex, so the stored hash must be spelled the same way for a sample to be
            // found.
            return QString::fromLatin1(
                QCryptographicHash::hash(in.readAll(), QCryptographicHash::Sha256).toHex());
        };
        Reading front;
        front.side = kPortrait;
        front.name = QStringLiteral("褚云");
        front.sex = QStringLiteral("女");
        front.nation = QStringLiteral("汉");
        front.birthday = QStringLiteral("1993-11-08");
        front.address = QStringLiteral("东川省岚川市江北区望江路66号2幢1503室");
        front.id = QStringLiteral("330105199311080242");
        Reading back;
        back.side = kEmblem;
        back.authority = QStringLiteral("岚川市公安局江北分局");
        back.issued = QStringLiteral("2017-03-15");
        back.expires = QStringLiteral("2037-03-15");
        QHash<QString, Reading> map;
        map.insert(hashOf(":/demo/files/certification/idcard_sample_front.jpg"), front);
        map.insert(hashOf(":/demo/files/certification/idcard_sample_back.jpg"), back);
        return map;
    }();
    return known;
}

// One row supplies the number's first six digits, the address and the authority, so the three
// agree within a reading. The pointers refer to string literals and need no freeing.
struct Area {
    const char* code;
    const char16_t* address;
    const char16_t* authority;
};
const std::array<Area, 10> kAreas = {{
    {"330102", u"东川省岚川市城南区", u"岚川市公安局城南分局"},
    {"330105", u"东川省岚川市江北区", u"岚川市公安局江北分局"},
    {"330106", u"东川省岚川市临溪区", u"岚川市公安局临溪分局"},
    {"330108", u"东川省岚川市云台区", u"岚川市公安局云台分局"},
    {"330122", u"东川省岚川市枫桥县", u"枫桥县公安局"},
    {"330203", u"东川省望海市东港区", u"望海市公安局东港分局"},
    {"330226", u"东川省望海市望山县", u"望山县公安局"},
    {"320501", u"淮澄省平川市清河县", u"清河县公安局"},
    {"320502", u"淮澄省平川市石桥区", u"平川市公安局石桥分局"},
    {"460105", u"海澄省椰城市海港区", u"椰城市公安局海港分局"},
}};
// The list's length is the divisor when a name is picked, so adding, removing or reordering
// entries changes what existing pictures read as. The same goes for the other tables.
const std::array kSurnames = {u"王", u"李", u"张", u"刘", u"陈", u"杨", u"黄", u"赵",
                              u"吴", u"周", u"徐", u"孙", u"马", u"朱", u"胡", u"林"};
const std::array kGiven = {u"伟",   u"芳",   u"敏",   u"静",   u"磊",   u"洋",   u"艳",
                           u"杰",   u"涛",   u"明",   u"建华", u"志强", u"海燕", u"晓东",
                           u"春梅", u"立新", u"国栋", u"雅琴", u"文杰", u"秋菊"};
const std::array kStreets = {u"滨江路", u"解放路", u"人民路", u"建设路",
                             u"文化路", u"和平街", u"学院路", u"望江路"};

// Eight bytes of the hash, from byte `at`, as a number.
quint64 word(const QByteArray& hash, int at) {
    // The first byte ends up most significant: bytes 00 ... 01 02 give 258. The caller must leave
    // eight bytes from the start position.
    quint64 w = 0;
    for (int i = 0; i < 8; ++i) w = (w << 8) | quint8(hash.at(at + i));
    return w;
}

Reading derived(const QString& sha256Hex, char side) {
    const QByteArray hash = QByteArray::fromHex(sha256Hex.toLatin1());
    // Uses the first 24 of the 32 hash bytes, so a shorter hash would break the reads. The first
    // number picks the area and sequence, the second the date, the third everything else.
    const quint64 a = word(hash, 0), b = word(hash, 8), c = word(hash, 16);
    const Area& area = kAreas[a % kAreas.size()];
    Reading r;
    r.side = side;
    if (side == kEmblem) {
        // The offset runs from 0 to 2919 days, which keeps the issue date within 2017 to 2024.
        const QDate issued = QDate(2017, 1, 1).addDays(qint64(b % (8 * 365)));
        r.authority = QString::fromUtf16(area.authority);
        r.issued = issued.toString(QStringLiteral("yyyy-MM-dd"));
        r.expires = issued.addYears((c & 1) ? 20 : 10).toString(QStringLiteral("yyyy-MM-dd"));
        return r;
    }
    // At most 14599 days after the start of 1960, so the birthday stays before 2000.
    const QDate birthday = QDate(1960, 1, 1).addDays(qint64(b % (40 * 365)));
    // A remainder of 23 gives 24, padded to 024 below; being even, it reads as a woman. Adding 1
    // rules out 000.
    const int sequence = int((a >> 16) % 999) + 1;  // odd for men
    const QString first17 = QString::fromLatin1(area.code) +
                            birthday.toString(QStringLiteral("yyyyMMdd")) +
                            QStringLiteral("%1").arg(sequence, 3, 10, QLatin1Char('0'));
    // Six area digits, eight for the birthday and three for the sequence make the 17 that the
    // check character is computed from. Changing any of them afterwards would invalidate it.
    r.id = first17 + idCards::checkCharacter(first17);
    r.sex = sequence % 2 ? QStringLiteral("男") : QStringLiteral("女");
    r.nation = QStringLiteral("汉");
    r.birthday = birthday.toString(QStringLiteral("yyyy-MM-dd"));
    r.name = QString::fromUtf16(kSurnames[(c >> 8) % kSurnames.size()]) +
             QString::fromUtf16(kGiven[(c >> 16) % kGiven.size()]);
    // Remainders become 1 to 300 for the street number, 1 to 20 for the building, and floor times
    // 100 plus 1 to 4 for the room. Floor remainder 14 and door remainder 2 give 1503.
    r.address = QString::fromUtf16(area.address) +
                QString::fromUtf16(kStreets[(c >> 24) % kStreets.size()]) +
                QStringLiteral("%1号%2幢%3室")
                    .arg((c >> 32) % 300 + 1)
                    .arg((c >> 40) % 20 + 1)
                    .arg(((c >> 48) % 25 + 1) * 100 + (c >> 56) % 4 + 1);
    return r;
}

// {fileId}/{side}: side "1" the portrait side, "2" the national-emblem side. Only the uploader
// may have a picture read.
Reply recognise(Call& call) {
    const QString side = call.args.at(1);
    if (side != QLatin1String("1") && side != QLatin1String("2"))
        refuseParam(QStringLiteral("side只能为1（人像面）或2（国徽面）"));
    const auto file = call.ctx.files->find(call.args.at(0));
    // A missing file and somebody else's file get the same answer, so the caller can't tell which
    // ids exist.
    if (!file || file->value(QStringLiteral("owner_id")).toLongLong() != call.me().id)
        throw Refusal{QStringLiteral("文件不存在")};
    // A switch that makes recognition fail on demand. It comes after the ownership check, so a
    // file that isn't the caller's is still reported as missing.
    if (call.ctx.switches.recognitionFails) throw Refusal{kFailed};
    if (!file->value(QStringLiteral("content_type")).toString().startsWith(u"image/"))
        throw Refusal{kFailed};
    // The check above guarantees exactly one character here, comparable with the side held in a
    // Reading.
    const char wanted = side.at(0).toLatin1();
    const QString sha = file->value(QStringLiteral("sha256")).toString();
    if (const auto it = fixtures().constFind(sha); it != fixtures().constEnd()) {
        // A sample shows one side only; asked for the other, nothing can be read.
        if (it->side != wanted) throw Refusal{kFailed};
        return Reply::ok(toJson(*it));
    }
    return Reply::ok(toJson(derived(sha, wanted)));
}

}  // namespace

void registerIdCardRoutes(Router& r) {
    r.user(Method::Get, kRecognise + QStringLiteral("/{fileId}/{side}"), recognise);
}
