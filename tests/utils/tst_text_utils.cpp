/*
 * Checks date formatting and parsing, text and number grouping, ID and phone checks, web links,
 * watermark text and screen scaling against fixed expected results. Tests with many cases come in
 * pairs: a slot ending in _data fills a table, and QTest runs the slot of the same name once per
 * row, where QFETCH and QTEST read the columns by name. The preference store, the session, the URL
 * opener and the screen scale are shared across the process, so the tests that use them set them
 * up first. initTestCase points the store at a temporary folder before any other test runs.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "manager/session.h"
#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "ui/widgets/watermark/watermark_util.h"
#include "util/date_util.h"
#include "util/dimens.h"
#include "util/my_toast.h"
#include "util/regex_util.h"
#include "util/screen_util.h"
#include "util/string_split_util.h"
#include "util/string_utils.h"
#include "util/utils.h"

using OptDate = std::optional<QDateTime>;
// QTest columns hold their values through Qt's metatype system, so the optional date is declared
// to it here, at file scope, before the class uses it in addColumn and QFETCH.
Q_DECLARE_METATYPE(OptDate)

class TestTextUtils : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // QTest calls this once before the first test. The store file sits in m_dir, which is deleted
    // together with the test object, so the user that watermarkText writes never reaches real
    // preferences.
    void initTestCase() { StorageManager::initAt(m_dir.filePath("prefs.ini")); }

    void formatDate_data() {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        // Month, day, hour, minute, second and millisecond are all single digits, so a padded
        // token and an unpadded one give different text.
        const QDateTime morning(QDate(2024, 3, 5), QTime(8, 7, 9, 5));
        const QDateTime evening(QDate(1999, 12, 25), QTime(23, 45, 51, 50));
        const QDateTime late(QDate(2024, 11, 30), QTime(14, 0, 0, 123));
        QTest::newRow("full, padded") << morning << "yyyy-MM-dd HH:mm:ss"
                                      << "2024-03-05 08:07:09";
        QTest::newRow("full, two digits") << evening << "yyyy-MM-dd HH:mm:ss"
                                          << "1999-12-25 23:45:51";
        QTest::newRow("short year") << morning << "yy/M/d"
                                    << "24/3/5";
        // Both occurrences must be replaced. Replacing just the first would leave "99-yy".
        QTest::newRow("short year, every yy") << evening << "yy-yy"
                                              << "99-99";
        QTest::newRow("single letters unpadded") << morning << "M月d日 H:m:s"
                                                 << "3月5日 8:7:9";
        QTest::newRow("Chinese day") << late << "yyyy年MM月dd日"
                                     << "2024年11月30日";
        // SSS pads to at least two digits, not three: 5 ms gives "05", 50 ms stays "50" and 123 ms
        // stays "123". QDateTime's own zzz would give "005", so it can't stand in for this token.
        QTest::newRow("SSS pads to two: 5 ms") << morning << "ss.SSS"
                                               << "09.05";
        QTest::newRow("SSS 50 ms") << evening << "SSS"
                                   << "50";
        QTest::newRow("SSS 123 ms") << late << "SSS"
                                    << "123";
        QTest::newRow("S alone") << morning << "S"
                                 << "5";
        QTest::newRow("zero minutes padded") << late << "HH:mm"
                                             << "14:00";
        // Text without any token comes back as it went in.
        QTest::newRow("no tokens") << morning << "今天"
                                   << "今天";
    }
    void formatDate() {
        QFETCH(QDateTime, date);
        QFETCH(QString, format);
        QTEST(DateUtil::formatDate(date, format), "expected");
    }

    // A missing date and a text that can't be parsed both end as an empty string, so callers get
    // no separate error signal. The last check goes through parsing and then formatting, and drops
    // the seconds because the format has none.
    void formatDateNone() {
        QCOMPARE(DateUtil::formatDate(std::nullopt, "yyyy-MM-dd"), QString());
        QCOMPARE(DateUtil::formatDateStr("not a date", "yyyy-MM-dd"), QString());
        QCOMPARE(DateUtil::formatDateStr("2024-03-05 08:07:09", "yyyy-MM-dd HH:mm"),
                 QString("2024-03-05 08:07"));
    }

    void getDateTime_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<OptDate>("expected");
        // Builds the expected value in local time, since no time spec is passed. Parts left out
        // are zero, so a date alone means local midnight.
        const auto local = [](int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
            return OptDate(QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms)));
        };
        QTest::newRow("date alone") << "2024-03-05" << local(2024, 3, 5);
        QTest::newRow("space") << "2024-03-05 08:07:09" << local(2024, 3, 5, 8, 7, 9);
        QTest::newRow("T") << "2024-03-05T08:07:09" << local(2024, 3, 5, 8, 7, 9);
        QTest::newRow("no seconds") << "2024-03-05 08:07" << local(2024, 3, 5, 8, 7);
        // The fraction is a part of a second, not a count of milliseconds: ".5" means 500 ms, not
        // 5.
        QTest::newRow("fraction") << "2024-03-05T08:07:09.5" << local(2024, 3, 5, 8, 7, 9, 500);
        // QDateTime holds whole milliseconds, so .123456 comes down to 123 ms.
        QTest::newRow("micro fraction")
            << "2024-03-05 08:07:09.123456" << local(2024, 3, 5, 8, 7, 9, 123);
        QTest::newRow("compact") << "20240305T080709" << local(2024, 3, 5, 8, 7, 9);
        QTest::newRow("UTC") << "2024-03-05T08:07:09Z"
                             << OptDate(QDateTime(QDate(2024, 3, 5), QTime(8, 7, 9), Qt::UTC));
        // The offset is taken off to reach UTC: 08:07:09 minus 8 hours is 00:07:09. The result
        // must carry the UTC spec too, not the +08:00 offset.
        QTest::newRow("offset") << "2024-03-05T08:07:09+08:00"
                                << OptDate(QDateTime(QDate(2024, 3, 5), QTime(0, 7, 9), Qt::UTC));
        QTest::newRow("empty") << "" << OptDate();
        QTest::newRow("words") << "yesterday" << OptDate();
        // Impossible dates must give no value. Rolling over, for example turning February 30 into
        // March 1, would fail the row after this one.
        QTest::newRow("month 13") << "2024-13-01" << OptDate();
        QTest::newRow("February 30") << "2024-02-30" << OptDate();
        QTest::newRow("slashes") << "2024/03/05" << OptDate();
        // The whole text has to match. In a regular expression a plain $ also matches just before
        // a final newline, so that anchor alone would let this row through.
        QTest::newRow("trailing newline") << "2024-03-05\n" << OptDate();
        QTest::newRow("trailing text") << "2024-03-05 08:07:09 x" << OptDate();
    }
    void getDateTime() {
        QFETCH(QString, text);
        QFETCH(OptDate, expected);
        const auto actual = DateUtil::getDateTime(text);
        // Presence is compared first because QCOMPARE leaves the function on failure. Past this
        // line both sides hold a value or neither does, so the dereferences below are valid.
        QCOMPARE(actual.has_value(), expected.has_value());
        if (expected) {
            QCOMPARE(*actual, *expected);
            // QDateTime equality compares the moment in time, so a local and a UTC value for the
            // same moment count as equal. The spec needs its own check.
            QCOMPARE(actual->timeSpec(), expected->timeSpec());
        }
    }

    void ymdDay() {
        QCOMPARE(StringUtils::getYMDDay("2024-03-05 08:07:09"), QString("2024-03-05"));
        QCOMPARE(StringUtils::getYMDDay(QString()), QString());
        // An hour late in the day must not shift the result to the next day, and the single-digit
        // month and day are padded.
        QCOMPARE(StringUtils::getYMDDayFromDate(QDateTime(QDate(2024, 1, 9), QTime(23, 0))),
                 QString("2024-01-09"));
        QCOMPARE(StringUtils::getYMDDayFromDate(std::nullopt), QString());
    }

    void formatAmount_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "0.00";
        QTest::newRow("one decimal") << 1234.5 << "1,234.50";
        QTest::newRow("rounded") << 1234567.891 << "1,234,567.89";
        // Rounding has to come before grouping: 999.999 becomes 1000.00 and only then needs a
        // comma. Grouping the unrounded integer part, 999, would miss it.
        QTest::newRow("below a thousand") << 999.999 << "1,000.00";
        QTest::newRow("integer") << 1000.0 << "1,000.00";
        QTest::newRow("negative") << -1234.5 << "-1,234.50";
    }
    void formatAmount() {
        QFETCH(double, amount);
        QTEST(StringUtils::formatAmount(amount), "expected");
    }

    void bankEnd4_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("card") << "6222020200112233445"
                              << "3445";
        QTest::newRow("five") << "12345"
                              << "2345";
        // With four characters or fewer there is nothing to cut, so the text comes back whole and
        // is not padded.
        QTest::newRow("four unchanged") << "1234"
                                        << "1234";
        QTest::newRow("short") << "12"
                               << "12";
        QTest::newRow("empty") << ""
                               << "";
    }
    void bankEnd4() {
        QFETCH(QString, text);
        QTEST(StringUtils::bankEnd4(text), "expected");
    }

    void objEquals_data() {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<bool>("equal");
        // The two sides are parsed separately, so equality has to come from the content and not
        // from sharing one object.
        QTest::newRow("same object")
            << QByteArray(R"({"id":"1","n":2})") << QByteArray(R"({"id":"1","n":2})") << true;
        QTest::newRow("other value")
            << QByteArray(R"({"id":"1"})") << QByteArray(R"({"id":"2"})") << false;
        // The inner quotes belong to the JSON, so this compares the string "1" with the number 1.
        // Values of different JSON types are not equal even when they print alike.
        QTest::newRow("text vs number") << QByteArray(R"("1")") << QByteArray("1") << false;
        QTest::newRow("nulls") << QByteArray("null") << QByteArray("null") << true;
    }
    void objEquals() {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        // Both parse results are dereferenced without a check, so every row must contain valid
        // JSON.
        QTEST(StringUtils::objEquals(*JsonText::parse(a), *JsonText::parse(b)), "equal");
    }

    void getOverflow_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // U+200B is the zero-width space, which lets a line break at that point without showing
        // anything. It goes between characters only, never at the start or end, so a single
        // character is unchanged. In failure output the two texts can look the same.
        const QString z(QChar(0x200B));
        QTest::newRow("Chinese") << "调解员"
                                 << "调" + z + "解" + z + "员";
        QTest::newRow("one character") << "A"
                                       << "A";
        QTest::newRow("empty") << ""
                               << "";
        // A surrogate pair and a combining accent each stay one cluster.
        QTest::newRow("emoji") << QString::fromUtf8("a😀b")
                               << "a" + z + QString::fromUtf8("😀") + z + "b";
        // The letter e and U+0301 are two code units but one visible character. Splitting by QChar
        // would put a separator between them and detach the accent.
        QTest::newRow("combining")
            << QString::fromUtf8("e\u0301x") << QString::fromUtf8("e\u0301") + z + "x";
    }
    void getOverflow() {
        QFETCH(QString, text);
        QTEST(StringUtils::getOverflow(text), "expected");
    }
    void getOverflowNone() { QCOMPARE(StringUtils::getOverflow(std::nullopt), QString()); }

    void splitStr_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("four unchanged") << "1234"
                                        << "1234";
        // The length test counts the space and comes before spaces are removed. These four
        // characters are therefore returned untouched, not turned into "123".
        QTest::newRow("short keeps spaces") << "12 3"
                                            << "12 3";
        QTest::newRow("five") << "12345"
                              << "1234 5";
        // Spaces go between groups only. getPayCodeStyleStr differs here and ends the same input
        // with a space.
        QTest::newRow("eight, no trailing space") << "12345678"
                                                  << "1234 5678";
        QTest::newRow("19 digits") << "6222020200112233445"
                                   << "6222 0202 0011 2233 445";
        QTest::newRow("already grouped") << "6222 0202 0011 2233 445"
                                         << "6222 0202 0011 2233 445";
        // Old spaces are dropped before grouping: "62 2202 02001" becomes "62220202001" and then
        // "6222 0202 001". This also makes a second pass over grouped text harmless.
        QTest::newRow("badly grouped") << "62 2202 02001"
                                       << "6222 0202 001";
    }
    void splitStr() {
        QFETCH(QString, text);
        QTEST(StringSplitUtil::splitStr(text), "expected");
    }

    void payCodeStyle_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("three unchanged") << "abc"
                                         << "abc";
        // A space follows each full group of four, even the last, so "abcd" grows to five
        // characters. An incomplete group at the end gets none.
        QTest::newRow("four") << "abcd"
                              << "abcd ";
        QTest::newRow("five") << "abcde"
                              << "abcd e";
        QTest::newRow("eight ends with a space") << "12345678"
                                                 << "1234 5678 ";
        QTest::newRow("ten") << "1234567890"
                             << "1234 5678 90";
    }
    void payCodeStyle() {
        QFETCH(QString, text);
        QTEST(StringSplitUtil::getPayCodeStyleStr(text), "expected");
    }

    // Every faulty number carries the check character that fits its first 17 places, so
    // only the fault itself can reject it.
    void idCard18_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        // A worked check digit: the first 17 digits times the standard's weights 7 9 10 5 8 4 2 1
        // 6 3 7 9 10 5 8 4 2 add up to 174. 174 mod 11 is 9, which the standard maps to the
        // character 3. A remainder of 2 maps to X.
        QTest::newRow("valid") << "110101199003071233" << true;
        QTest::newRow("valid X") << "11010519491231002X" << true;
        QTest::newRow("valid lower x") << "11010519491231002x" << true;
        QTest::newRow("valid 1880") << "440524188001010014" << true;
        QTest::newRow("valid 31 December") << "440300199912317895" << true;
        QTest::newRow("valid 30 April") << "11010119900430123X" << true;
        // 2000 is a leap year because it divides by 400. 1900, tested below, divides by 100 but
        // not by 400, so its February has 28 days.
        QTest::newRow("29 February 2000") << "11010120000229123X" << true;
        QTest::newRow("29 February 2024") << "110101202402291238" << true;
        QTest::newRow("29 February 1990") << "110101199002291234" << false;
        QTest::newRow("29 February 1900") << "110101190002291233" << false;
        QTest::newRow("30 February 2000") << "110101200002301231" << false;
        QTest::newRow("31 April") << "110101199004311235" << false;
        QTest::newRow("month 00") << "110101199000071238" << false;
        QTest::newRow("month 13") << "110101199013071237" << false;
        QTest::newRow("day 00") << "110101199003001235" << false;
        QTest::newRow("day 32") << "110101199003321239" << false;
        QTest::newRow("wrong check digit") << "110101199003071234" << false;
        QTest::newRow("X where 3 is due") << "11010119900307123X" << false;
        // The bar stands where the tens digit of the day belongs. A character class written like
        // [1|2] takes the bar as a literal member and would accept it.
        QTest::newRow("bar as day digit") << "110101199003|71233" << false;
        QTest::newRow("letter inside") << "1101011990030712a3" << false;
        // U+0663 is the Arabic-Indic digit three, and 3 is the check digit due here. A test based
        // on Unicode digits, such as QChar::isDigit, would accept it, so only ASCII 0 to 9 may
        // count.
        QTest::newRow("non-ASCII digit") << QString("11010119900307123") + QChar(0x0663) << false;
        // The full-width three replaces the 17th digit, so the value still adds up and the length
        // is still 18. Only the kind of character can reject it.
        QTest::newRow("full-width digit")
            << QString("1101011990030712") + QChar(0xFF13) + "3" << false;
        QTest::newRow("leading 0") << "01010119900307123X" << false;
        QTest::newRow("17 chars") << "11010119900307123" << false;
        QTest::newRow("19 chars") << "1101011990030712331" << false;
        QTest::newRow("trailing newline") << "110101199003071233\n" << false;
        QTest::newRow("empty") << "" << false;
    }
    void idCard18() {
        QFETCH(QString, text);
        QTEST(RegexUtil::isIDCard18(text), "expected");
    }

    void regex_data() {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        // The check column names the function to call: "mobile" selects isMobileSimple and any
        // other value falls through to isZh.
        QTest::newRow("mobile") << "mobile"
                                << "13800138000" << true;
        QTest::newRow("mobile starts with 2") << "mobile"
                                              << "23800138000" << false;
        QTest::newRow("mobile 10 digits") << "mobile"
                                          << "1380013800" << false;
        QTest::newRow("mobile 12 digits") << "mobile"
                                          << "138001380001" << false;
        QTest::newRow("mobile trailing newline") << "mobile"
                                                 << "13800138000\n"
                                                 << false;
        QTest::newRow("mobile with letter") << "mobile"
                                            << "1380013800a" << false;
        // One Chinese character anywhere in the text is enough, so Latin letters around it don't
        // matter.
        QTest::newRow("zh") << "zh"
                            << "abc调解" << true;
        QTest::newRow("zh first") << "zh"
                                  << "一" << true;
        // U+9FA5 is the last character accepted, and the next row shows that U+9FA6 is already
        // outside.
        QTest::newRow("zh last") << "zh" << QString(QChar(0x9FA5)) << true;
        QTest::newRow("zh beyond") << "zh" << QString(QChar(0x9FA6)) << false;
        // This character is U+3007, far below the range that starts at U+4E00. It is accepted only
        // as the whole text, and the next row shows that it doesn't count beside another
        // character.
        QTest::newRow("zh ling") << "zh"
                                 << "〇" << true;
        QTest::newRow("zh ling inside") << "zh"
                                        << "〇1" << false;
        QTest::newRow("zh latin") << "zh"
                                  << "abc" << false;
        QTest::newRow("zh empty") << "zh"
                                  << "" << false;
    }
    void regex() {
        QFETCH(QString, check);
        QFETCH(QString, text);
        bool actual = false;
        if (check == "mobile")
            actual = RegexUtil::isMobileSimple(text);
        else
            actual = RegexUtil::isZh(text);
        QTEST(actual, "expected");
    }
    void regexMatchesAnywhere() {
        // The pattern may match at any position, so a caller that wants the whole text checked has
        // to anchor the pattern itself.
        QVERIFY(RegexUtil::matches("\\d", "ab1"));
        QVERIFY(!RegexUtil::matches("\\d", "abc"));
        QVERIFY(!RegexUtil::matches("^$", ""));  // an empty text never matches
    }

    void launchWebURL_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://mediate.example.cn/news/1?x=2" << true;
        QTest::newRow("http") << "http://10.0.0.8:8080/a.html" << true;
        // QUrl turns the scheme into lower case when it parses, so this address counts as https.
        // The comparison with QUrl(address) in the test normalises it in the same way.
        QTest::newRow("upper-case scheme") << "HTTPS://example.cn" << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("ftp") << "ftp://x" << false;
        // An allowed scheme is not enough; the address also needs a host.
        QTest::newRow("no host") << "https://" << false;
        QTest::newRow("relative") << "news/1.html" << false;
        QTest::newRow("empty") << "" << false;
    }
    void launchWebURL() {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        QList<QUrl> calls;
        Utils::setUrlOpener([&](const QUrl& url) {
            calls.append(url);
            return true;
        });
        // A spy records only signals emitted after it is built, so it has to exist before
        // launchWebURL runs.
        QSignalSpy toasts(&MyToast::instance(), &MyToast::toastRequested);
        QCOMPARE(Utils::launchWebURL(address), opened);
        // An empty function replaces the lambda, which refers to the local list calls and must not
        // be run after this function returns.
        Utils::setUrlOpener({});
        QCOMPARE(calls.size(), opened ? 1 : 0);
        if (opened) QCOMPARE(calls.first(), QUrl(address));
        QCOMPARE(toasts.size(), opened ? 0 : 1);
        // The first call picks the first emission and the second its first argument, the message.
        // The size check above makes sure that there is an emission to read.
        if (!opened) QCOMPARE(toasts.first().first().toString(), QString("打开链接失败！"));
    }
    // The address itself is acceptable here, so the failure comes from the opener returning false.
    // It must lead to the same false result and the same single toast as a rejected address.
    void launchWebURLPlatformRefuses() {
        Utils::setUrlOpener([](const QUrl&) { return false; });
        QSignalSpy toasts(&MyToast::instance(), &MyToast::toastRequested);
        QVERIFY(!Utils::launchWebURL("https://example.cn"));
        Utils::setUrlOpener({});
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().first().toString(), QString("打开链接失败！"));
    }

    void watermarkText_data() {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QString>("expected");
        // The text is the name, a space and the mobile number. Only an 11-digit number is cut to
        // its last four digits; the rows below show that other lengths and landlines appear in
        // full.
        QTest::newRow("11 digits")
            << QByteArray(R"({"id":"1","employeeName":"张三","mobile":"13800138000"})")
            << "张三 8000";
        QTest::newRow("10 digits whole")
            << QByteArray(R"({"id":"1","employeeName":"张三","mobile":"1380013800"})")
            << "张三 1380013800";
        QTest::newRow("landline whole")
            << QByteArray(R"({"id":"1","employeeName":"李四","mobile":"010-12345678"})")
            << "李四 010-12345678";
        // The space stays even when a part is missing, so the result ends with it here, starts
        // with it when the name is missing, and is nothing else when there is no user.
        QTest::newRow("no mobile") << QByteArray(R"({"id":"1","employeeName":"王五"})") << "王五 ";
        QTest::newRow("no name") << QByteArray(R"({"id":"1","mobile":"13800138000"})") << " 8000";
        QTest::newRow("no user") << QByteArray() << " ";
    }
    void watermarkText() {
        QFETCH(QByteArray, user);
        QFETCH(QString, expected);
        std::optional<UserInfo> info;
        // Empty bytes mean that no user is logged in, so info stays unset and nothing is parsed.
        if (!user.isEmpty()) info = UserInfo::fromJson(*JsonText::parse(user));
        QCOMPARE(WatermarkUtil::watermarkText(info), expected);
        // The stored user gives the same text.
        if (info)
            QVERIFY(StorageManager::putObject(SpHelper::kUser, info->toJson()));
        else
            StorageManager::remove(SpHelper::kUser);
        // The store has just changed behind the session's back, so the session reads it again
        // before the overload without arguments is checked. Removing the key for an empty row
        // matters as well, or the user of an earlier row would still be found.
        Session::instance().reload();
        QCOMPARE(WatermarkUtil::watermarkText(), expected);
    }

    void screenAndDimens() {
        // The 1334 by 1125 screen gives a width scale of 2 and a height scale of 3, so 10 becomes
        // 20 across and 30 down. Two different scales reveal a mix-up of the axes.
        ScreenUtil::init(ScreenUtil::kDesktopDesignWidth, ScreenUtil::kDesktopDesignHeight,
                         QSizeF(1334, 1125), 2.0, 24, 2.0);
        QCOMPARE(ScreenUtil::setWidth(10), 20.0);
        QCOMPARE(ScreenUtil::setHeight(10), 30.0);
        // Font sizes follow the width scale and are then divided by the text scale: 14 * 2 / 2 is
        // 14.
        QCOMPARE(ScreenUtil::setSp(14), 14.0);  // width scale 2, text scale 2
        QCOMPARE(ScreenUtil::statusBarHeight(), 24.0);
        // Desktop gaps stay fixed whatever the screen.
        Dimens dimens;
        // The number in a gap's name is not its value: gap_h5 is 7 and gap_h40 is 44. The scales
        // of 2 and 3 set above are still active, so a gap that followed the screen would fail. A
        // misspelt property name reads as 0 and fails too.
        QCOMPARE(dimens.property("gap_h5").toReal(), 7.0);
        QCOMPARE(dimens.property("gap_h40").toReal(), 44.0);
        QCOMPARE(dimens.property("gap_w15").toReal(), 19.0);
        QCOMPARE(dimens.property("gap_w60").toReal(), 64.0);
        QCOMPARE(dimens.property("font_sp17").toInt(), 17);
        QCOMPARE(Dimens::font_sp24, 24);
    }
};

// Runs the tests under QCoreApplication, so no display is needed, but nothing here may create a
// widget or window. The moc file has to be included below because the Q_OBJECT class is defined in
// a source file and not in a header.
QTEST_GUILESS_MAIN(TestTextUtils)
#include "tst_text_utils.moc"
