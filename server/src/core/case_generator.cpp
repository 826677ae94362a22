/*
 * Adds count generated cases in one transaction, each with a debtor, a link between the two and an
 * order. The number k of a case is hashed by mix, and differently shifted parts of the hash choose
 * area, name, birthday, amount and stage, so there is no generator state to carry along. Numbering
 * continues after the cases already generated, so a second run extends the first. Changing a
 * table, a shift or a modulus changes the data that a given k produces.
 */
#include "core/database.h"
#include "core/id_cards.h"
#include "core/seed.h"

#include <QDateTime>
#include <QSqlQuery>

#include <array>

// Bulk cases for list benchmarks: everything is derived from the case's own number, so the
// k-th generated case is the same whatever ran before it.
namespace seed {

namespace {

// Ids above every demo id; the k-th case, its debtor and its order share 10000000 + k.
constexpr qint64 kFirstId = 10000000;
constexpr qint64 kCompany = 10001;
constexpr qint64 kMediator = 20001;

// The SplitMix64 step: neighbouring values of k come out with unrelated bits, so cases next to
// each other do not look alike. The arithmetic depends on unsigned overflow, which wraps.
quint64 mix(quint64 x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

const std::array kSurnames = {u"王", u"李", u"张", u"刘", u"陈", u"杨", u"黄", u"赵",
                              u"吴", u"周", u"徐", u"孙", u"马", u"朱", u"胡", u"郭",
                              u"何", u"高", u"林", u"罗", u"郑", u"梁", u"谢", u"宋"};
const std::array kGiven = {u"伟",   u"芳",   u"娜",   u"敏",   u"静",   u"强",   u"磊",
                           u"军",   u"洋",   u"勇",   u"艳",   u"杰",   u"涛",   u"明",
                           u"建华", u"志强", u"海燕", u"晓东", u"春梅", u"立新", u"国栋"};
const std::array kStreets = {u"滨江路", u"解放路", u"人民路", u"建设路", u"文化路", u"和平街"};
// The counties of 岚川市, the organisation's own district three times as often.
const std::array kAreas = {"330105", "330105", "330105", "330102", "330106", "330108", "330122"};
// Packages under the standard rule, whose settlement tiers give the estimate.
const std::array kPackages = {830001, 830002, 830006};
// The null entry leaves about a quarter of the cases without a stage; it is stored as SQL NULL.
const std::array<const char*, 4> kStages = {nullptr, "381", "383", "385"};

// Limits and results are in cents, and a limit belongs to the tier above it: 999999 gives 10000,
// 1000000 gives 30000 and 5000000 gives 60000.
qint64 estimateCents(qint64 delegationCents) {
    if (delegationCents < 1000000) return 10000;
    return delegationCents < 5000000 ? 30000 : 60000;
}

}  // namespace

void generateCases(Database& db, int count) {
    if (count <= 0) return;
    db.transaction([&] {
        // Looked up once here rather than for every case. The repeated area in kAreas just writes
        // the same entry again.
        QHash<QString, QString> areaNames;
        for (const char* id : kAreas) {
            const QString key = QString::fromLatin1(id);
            areaNames[key] =
                db.scalar(QStringLiteral("SELECT path_names FROM areas WHERE id = ?"), {key})
                    .toString()
                    .remove(QLatin1Char('-'));
        }
        // The count serves as the next k, which relies on the generated ids having no gaps: with
        // 10000000 to 10000002 present, first is 3 and the next id is 10000003.
        const qint64 first =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM cases WHERE id >= ?"), {kFirstId})
                .toLongLong();
        // Older than every demo case, so the demo rows stay on the first page.
        const qint64 newest = QDateTime::fromString(QStringLiteral("2023-12-31 18:00:00"),
                                                    QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                  .toMSecsSinceEpoch();

        auto debtor = db.prepare(QStringLiteral(
            "INSERT INTO debtors (id, name, id_card, phone, sex, nation, birthday, domicile, "
            "address, address_id_card, area_id) VALUES (?, ?, ?, ?, ?, '汉族', ?, ?, ?, ?, ?)"));
        auto kase = db.prepare(QStringLiteral(
            "INSERT INTO cases (id, case_no, asset_package_id, debtor_id, area_id, "
            "debtor_domicile, delegation_cents, estimated_subsidy_cents, remaining_cents, "
            "mediation_status, delegation_end_time, create_time) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        auto link = db.prepare(
            QStringLiteral("INSERT INTO case_debtors (case_id, debtor_id, sort) VALUES (?, ?, 0)"));
        auto order = db.prepare(QStringLiteral(
            "INSERT INTO mediate_orders (id, case_id, company_id, status, mediator_id, "
            "offer_time, receive_time, status_time) VALUES (?, ?, ?, '1', ?, ?, ?, ?)"));

        for (qint64 k = first; k < first + count; ++k) {
            const quint64 h = mix(quint64(k));
            const qint64 id = kFirstId + k;
            const QString area = QString::fromLatin1(kAreas[h % kAreas.size()]);
            const QString name = QString::fromUtf16(kSurnames[(h >> 8) % kSurnames.size()]) +
                                 QString::fromUtf16(kGiven[(h >> 16) % kGiven.size()]);
            const bool male = (h >> 24) & 1;
            // Offsets run from 0 to 12774 days, so birthdays fall between 1965-01-01 and
            // 1999-12-23.
            const QDate birthday = QDate(1965, 1, 1).addDays(qint64((h >> 25) % (365 * 35)));
            // Six digits of area, eight of birthday and three of sequence, odd for a man and even
            // for a woman. For k = 7 the sequence is 015 or 014; k % 500 keeps it at 999 or less,
            // so the length stays 17.
            const QString first17 =
                area + birthday.toString(QStringLiteral("yyyyMMdd")) +
                QStringLiteral("%1").arg((k % 500) * 2 + (male ? 1 : 0), 3, 10, QLatin1Char('0'));
            const QString home = areaNames.value(area) +
                                 QString::fromUtf16(kStreets[(h >> 40) % kStreets.size()]) +
                                 QStringLiteral("%1号").arg((h >> 44) % 300 + 1);
            // From 300000 to 19299999 cents, which reaches all three tiers of estimateCents.
            const qint64 delegation = qint64(300000 + (h >> 12) % 19000000);
            const char* stage = kStages[(h >> 52) % kStages.size()];
            // Each case is a minute older than the one before: k = 0 is received at 18:00, k = 60
            // at 17:00.
            const qint64 received = newest - k * 60 * 1000;
            // Two days are 172800000 ms and fit an int. The 120 days added further down are
            // 10368000000 ms and do not, hence the qint64 there.
            const qint64 offered = received - 2 * 24 * 3600 * 1000;

            // Rows go in before those that refer to them: debtor, case, then link and order.
            Database::run(debtor,
                          {id, name, first17 + idCards::checkCharacter(first17),
                           QStringLiteral("137%1").arg(h % 100000000, 8, 10, QLatin1Char('0')),
                           male ? QStringLiteral("男") : QStringLiteral("女"),
                           birthday.toString(Qt::ISODate), home, home, home, area});
            // The second id is the debtor's, equal to the case's own. Nothing has been paid, so
            // the remaining amount starts as the full delegation.
            Database::run(kase, {id, QStringLiteral("LCG%1").arg(k, 8, 10, QLatin1Char('0')),
                                 kPackages[(h >> 56) % kPackages.size()], id, area, home,
                                 delegation, estimateCents(delegation), delegation,
                                 stage ? QVariant(QString::fromLatin1(stage)) : QVariant(),
                                 offered + qint64(120) * 24 * 3600 * 1000, offered});
            Database::run(link, {id, id});
            Database::run(order, {id, id, kCompany, kMediator, offered, received, received});
        }
    });
}

}  // namespace seed
