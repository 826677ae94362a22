/*
 * Tests the parts the application relies on before any page is shown: addresses derived from the
 * build configuration, theme colours, random texts, the device identifier, the event bus and Qt's
 * translations. Several of these are process-wide singletons, so tests put changed settings back
 * or clear the stored key before they start. Preferences go to a temporary directory that
 * initTestCase() opens before the other tests run.
 */
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include "config/build_config.h"
#include "manager/app_root.h"
#include "manager/platform_utils.h"
#include "manager/storage_manager.h"
#include "util/event_bus.h"
#include "util/random_util.h"
#include "view_model/theme_model.h"

class TestAppShell : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        // Keeps the identifiers written below out of the real preferences of whoever runs the
        // tests.
        StorageManager::initAt(m_dir.filePath("prefs.ini"));
        // Before any test could change it: the entry sets the flavor, nothing else does.
        QCOMPARE(BuildConfig::instance().flavor(), BuildConfig::Flavor::develop);
    }

    // The socket address keeps host, port and "/api" and changes only the scheme. The agreement
    // pages drop "/api" and lie under "/staticResource".
    void derivedAddresses_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("socket");
        QTest::addColumn<QString>("agreement");
        QTest::addColumn<QString>("privacy");
        // The public port 19443 is swapped for 8000 on the static pages, while the socket stays on
        // 19443. In the next row 8080 is kept for both.
        QTest::newRow("https with the public port")
            << "https://mediate.example.cn:19443/api"
            << "wss://mediate.example.cn:19443/api/web-socket/ws"
            << "https://mediate.example.cn:8000/staticResource/mediate/userAgreement.html"
            << "https://mediate.example.cn:8000/staticResource/mediate/privacyAgreement.html";
        QTest::newRow("plain http on 8080")
            << "http://10.0.0.8:8080/api"
            << "ws://10.0.0.8:8080/api/web-socket/ws"
            << "http://10.0.0.8:8080/staticResource/mediate/userAgreement.html"
            << "http://10.0.0.8:8080/staticResource/mediate/privacyAgreement.html";
    }
    void derivedAddresses() {
        QFETCH(QString, base);
        auto& config = BuildConfig::instance();
        // The old value is captured before the change below. The guard also runs when a comparison
        // fails and returns early, so the next row starts from the same state.
        const auto restore = qScopeGuard(
            [&config, before = config.baseUrlOverride()] { config.setBaseUrlOverride(before); });
        config.setBaseUrlOverride(base);
        QCOMPARE(config.baseUrl(), base);
        // The socket is encrypted exactly when the API is.
        QTEST(config.socketUrl(), "socket");
        QTEST(config.userAgreementUrl(), "agreement");
        QTEST(config.privacyAgreementUrl(), "privacy");
    }

    // Each flavor's own address shows only without the loopback address every test starts
    // with; both are put back, so no later test depends on the order these run in.
    void flavors() {
        auto& config = BuildConfig::instance();
        // Both old values are read when the guard is made, so this must stand before the first
        // setter.
        const auto restore =
            qScopeGuard([&config, override = config.baseUrlOverride(), flavor = config.flavor()] {
                config.setFlavor(flavor);
                config.setBaseUrlOverride(override);
            });
        // An empty override lets the flavor's own address through; with one set, the checks below
        // would only see the loopback address.
        config.setBaseUrlOverride({});
        config.setFlavor(BuildConfig::Flavor::production);
        QVERIFY(config.baseUrl().startsWith("https://"));
        QVERIFY(config.baseUrl().endsWith("/api"));
        config.setFlavor(BuildConfig::Flavor::staging);
        QVERIFY(config.baseUrl().startsWith("http://"));
        QVERIFY(config.baseUrl().endsWith(":8080/api"));
        config.setFlavor(BuildConfig::Flavor::develop);
        QVERIFY(config.baseUrl().endsWith(":8080/api"));
        QCOMPARE(BuildConfig::flavorText(BuildConfig::Flavor::staging), QString("Flavor.staging"));
        // The flavor is still develop here, so this checks the download page of that flavor.
        QVERIFY(config.downloadUrl().endsWith("/index.html#download"));
    }

    // The expected values fit a shift by 0.5 minus key/1000, towards white when positive and black
    // when negative. For 50, green moves 0.45 of the 228 left to white: 102.6 rounds to 103, and
    // 27 + 103 = 130. For 900, red loses 0.4 of 245, which is 98, and leaves 147.
    void materialSwatch_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QColor>("expected");
        // From 0xF51B1B: lighter below 500, darker above, 500 the colour itself.
        QTest::newRow("50") << 50 << QColor(250, 130, 130);
        QTest::newRow("100") << 100 << QColor(249, 118, 118);
        QTest::newRow("500") << 500 << QColor(245, 27, 27);
        // Red loses a tenth of 245, exactly half way at 24.5. The hair above tips the rounding to
        // 25 and gives 220; a hair below would give 221.
        QTest::newRow("600") << 600 << QColor(220, 24, 24);  // 0.1 * 6 is a hair above 0.6
        QTest::newRow("900") << 900 << QColor(147, 16, 16);
    }
    void materialSwatch() {
        QFETCH(int, key);
        QFETCH(QColor, expected);
        const auto swatch = ThemeModel::createMaterialColor(QColor::fromRgba(0xFFF51B1B));
        // Ten shades: 50 and the hundreds from 100 to 900.
        QCOMPARE(swatch.size(), 10);
        QCOMPARE(swatch.value(key), expected);
        // The comparison above covers alpha too; this line names the rule that shades are opaque.
        QCOMPARE(swatch.value(key).alpha(), 255);
    }

    void randomBit() {
        static const QRegularExpression alnum20("^[0-9a-zA-Z]{20}$");
        QSet<QString> seen;
        for (int i = 0; i < 200; ++i) {
            const QString r = RandomUtil::randomBit();
            QVERIFY(alnum20.match(r).hasMatch());
            seen.insert(r);
        }
        // With 62 possible characters in 20 places, a repeat among 200 draws is practically
        // impossible, so one points to a broken or reseeded generator.
        QCOMPARE(seen.size(), 200);
    }

    // The limit lies between 15 and 16 characters: shorter values are taken as no real identifier
    // and replaced by a random one. The column is an optional, so that "no value" and "empty
    // value" can be told apart.
    void deviceIdRule_data() {
        QTest::addColumn<std::optional<QString>>("unique");
        QTest::addColumn<bool>("keepsValue");
        QTest::newRow("16 chars kept") << std::optional<QString>("abcdef0123456789") << true;
        QTest::newRow("32 chars kept")
            << std::optional<QString>("0f5e2c6a8b1d4e7f9a3c5b7d9e1f2a4c") << true;
        QTest::newRow("15 chars replaced") << std::optional<QString>("abcdef012345678") << false;
        QTest::newRow("empty replaced") << std::optional<QString>("") << false;
        QTest::newRow("none replaced") << std::optional<QString>() << false;
    }
    void deviceIdRule() {
        QFETCH(std::optional<QString>, unique);
        QFETCH(bool, keepsValue);
        const QString id = PlatformUtils::deviceIdFrom(unique);
        // The prefix is there whether the value was kept or replaced.
        QVERIFY(id.startsWith("linux-"));
        if (keepsValue)
            QCOMPARE(id, "linux-" + *unique);
        else
            QVERIFY(QRegularExpression("^linux-[0-9a-zA-Z]{20}$").match(id).hasMatch());
    }

    void deviceIdIsStable() {
        // Without a stored value the next call has to make one and save it, which the comparisons
        // below confirm.
        StorageManager::remove("kDeviceId");
        const QString first = PlatformUtils::getDeviceId();
        QVERIFY(first.startsWith("linux-"));
        QCOMPARE(StorageManager::getString("kDeviceId"), first);
        QCOMPARE(PlatformUtils::getDeviceId(), first);
        // A stored identifier wins over whatever the platform says now.
        StorageManager::putString("kDeviceId", "linux-stored");
        QCOMPARE(PlatformUtils::getDeviceId(), QString("linux-stored"));
    }

    // Automatic login trusts this identifier, so it must not be derivable from anything
    // another local user can read, such as the machine ID.
    void deviceIdIsRandomPerInstallation() {
        static const QRegularExpression shape("^linux-[0-9a-zA-Z]{20}$");
        StorageManager::remove("kDeviceId");
        const QString first = PlatformUtils::getDeviceId();
        QVERIFY(shape.match(first).hasMatch());
        // Clearing the key stands for a fresh installation on the same machine. An identifier
        // computed from the machine would come out the same again and fail the inequality below.
        StorageManager::remove("kDeviceId");
        const QString second = PlatformUtils::getDeviceId();
        QVERIFY(shape.match(second).hasMatch());
        QVERIFY(first != second);
        // The second identifier was stored as well, so asking again does not draw a third.
        QCOMPARE(PlatformUtils::getDeviceId(), second);
    }

    void machineDerivedIdIsReplacedOnce() {
        const QString machine = QString::fromLatin1(QSysInfo::machineUniqueId());
        if (machine.isEmpty()) QSKIP("this machine has no machine ID");
        // Plants an identifier built from the machine ID, which is the one kind of stored value
        // that must not win.
        StorageManager::putString("kDeviceId", "linux-" + machine);
        const QString replaced = PlatformUtils::getDeviceId();
        QVERIFY(!replaced.contains(machine));
        QVERIFY(QRegularExpression("^linux-[0-9a-zA-Z]{20}$").match(replaced).hasMatch());
        // The replacement has to be saved; otherwise each call would draw another and the device
        // would keep changing its identity.
        QCOMPARE(StorageManager::getString("kDeviceId"), replaced);
        QCOMPARE(PlatformUtils::getDeviceId(), replaced);
    }

    void osRelease() {
        QTemporaryDir dir;
        QFile f(dir.filePath("os-release"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(
            "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 "
            "(bookworm)\"\nID=debian\n");
        // Writes are buffered, so the file has to be closed before another reader can count on its
        // content.
        f.close();
        QCOMPARE(PlatformUtils::osReleaseValue("PRETTY_NAME", f.fileName()),
                 QString("Debian GNU/Linux 12 (bookworm)"));
        // Surrounding quotes are removed, the unquoted ID comes back as it is, and a key that is
        // not in the file gives an empty text.
        QCOMPARE(PlatformUtils::osReleaseValue("NAME", f.fileName()), QString("Debian GNU/Linux"));
        QCOMPARE(PlatformUtils::osReleaseValue("ID", f.fileName()), QString("debian"));
        QCOMPARE(PlatformUtils::osReleaseValue("VERSION", f.fileName()), QString());
    }

    // Any number of listeners per name, each going with its context; a context adding again
    // replaces its own; a listener removed by another during the event is not called.
    void eventBus() {
        const QString name = QStringLiteral("test-event");
        auto& bus = EventBus::instance();
        QStringList heard;
        QObject first;
        // On the heap, so the test can destroy this context half way and see its listener go with
        // it.
        auto* second = new QObject;
        QObject third;
        // The value is optional: a commit without one reaches the listener as nullopt, shown here
        // as "-".
        bus.addListener(name, &first, [&](const auto& t) { heard << "1:" + t.value_or("-"); });
        bus.addListener(name, second, [&](const auto&) { heard << "2"; });
        // An event without listeners is simply lost, and it must not reach those of another name.
        bus.commit("nobody-listens", QString("x"));
        bus.commit(name, QString("账户已在别处登录"));
        // Listeners are called in the order in which they were added.
        QCOMPARE(heard, QStringList({"1:账户已在别处登录", "2"}));

        heard.clear();
        // Same name and same context, so this takes the place of the first listener; had it been
        // added beside it, "1:-" would be heard as well.
        bus.addListener(name, &first, [&](const auto&) { heard << "1 again"; });
        delete second;
        bus.commit(name);
        QCOMPARE(heard, QStringList({"1 again"}));

        heard.clear();
        QObject fourth;
        // Added before the third listener, so it runs earlier in the same commit and removes the
        // third before its turn comes.
        bus.addListener(name, &fourth, [&](const auto&) {
            heard << "4 removes 3";
            bus.removeListener(name, &third);
        });
        bus.addListener(name, &third, [&](const auto&) { heard << "3"; });
        bus.commit(name);
        QCOMPARE(heard, QStringList({"1 again", "4 removes 3"}));
        // Only the first listener is left after this, and removing it too leaves the name with
        // none.
        bus.removeListener(name, &fourth);

        bus.removeListener(name, &first);
        heard.clear();
        bus.commit(name);
        QVERIFY(heard.isEmpty());
    }

    // Qt's own buttons and dialogs speak Chinese with the rest of the interface.
    void qtTextsInChinese() {
        QVERIFY(installQtTranslations());
        // translate() returns the source text when it finds no translation, so a missing catalogue
        // shows up here as "Cancel".
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Open"), QStringLiteral("打开"));
    }
};

// A QCoreApplication is enough, as the colours are plain values; the tests therefore need no
// display.
QTEST_GUILESS_MAIN(TestAppShell)
#include "tst_app_shell.moc"
