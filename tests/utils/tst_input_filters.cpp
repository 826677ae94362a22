/*
 * Checks the form input helpers on two levels: the plain functions and models directly, and the
 * validators inside a real QML TextInput that receives key presses and input-method commits. Field
 * builds that input from a piece of QML source, and the typing tests compare the text left after
 * each character was accepted or refused. The timer-driven models are tested with a replaced clock
 * or very short intervals. One QML engine is shared by all tests, and a warning guard installed at
 * the start reports leftover QML warnings at the end.
 */
#include <QtQml/qqmlextensionplugin.h>
#include <QInputMethodEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "qml_warning_guard.h"
#include "test_timing.h"
#include "ui/widgets/form/input_filter.h"
#include "ui/widgets/form/regex_input_formatter.h"
#include "ui/widgets/form/sms_code_countdown.h"
#include "ui/widgets/form/sms_input_model.h"
#include "ui/widgets/form/timer_text_model.h"

// The QML module is linked statically; without this reference the linker may leave its plugin out,
// and "import Kestrelmed" would fail.
Q_IMPORT_QML_PLUGIN(KestrelmedPlugin)

// A real TextInput in a window, edited by key presses and input-method commits, so the
// filters are checked together with the text input's own handling of the validator.
class Field {
public:
    // The validator is QML source pasted in after "validator:", for example "InputFilter { }", so
    // tests choose types and properties as a page would.
    Field(QQmlEngine& engine, const QString& validator) {
        QQmlComponent component(&engine);
        component.setData(("import QtQuick\nimport Kestrelmed\nTextInput { width: 200; height: 30; "
                           "focus: true; validator: " +
                           validator + " }")
                              .toUtf8(),
                          QUrl("qrc:/field.qml"));
        m_item.reset(qobject_cast<QQuickItem*>(component.create()));
        // A mistake in the pasted source leaves no item. The errors are printed here, and ready()
        // then returns false so that the test fails there.
        if (!m_item) qWarning() << component.errors();
        m_window.resize(240, 60);
        if (m_item) m_item->setParentItem(m_window.contentItem());
        m_window.show();
        m_window.requestActivate();
    }
    bool ready() {
        // The checks run in this order so that a missing item is never touched. Keys reach the
        // input only while the window is active and the item has focus, so tests call this before
        // typing.
        return m_item && QTest::qWaitForWindowActive(&m_window) && m_item->hasActiveFocus();
    }
    // ASCII through key presses, anything else as an input-method commit, one at a time.
    void type(const QString& text) {
        // The loop goes by UTF-16 unit, so a character outside the basic plane would be committed
        // in two halves; the rows here use none.
        for (QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(&m_window, c.toLatin1());
            } else {
                commit(QString(c));
            }
        }
    }
    // The whole text arrives in one edit, which is why the paste test uses this and not type().
    void commit(const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        // sendEvent delivers at once, so the event may live on the stack and the text is already
        // updated on return.
        QCoreApplication::sendEvent(m_item.get(), &event);
    }
    void clear() {
        // Clearing goes through the keyboard, so the validator gets to judge the empty text as
        // well.
        QTest::keyClick(&m_window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&m_window, Qt::Key_Backspace);
    }
    QString text() const { return m_item->property("text").toString(); }
    // Setting the property can put in a text that the validator would refuse from the keyboard;
    // oldTextNotMatching relies on this.
    void setText(const QString& text) { m_item->setProperty("text", text); }
    QQuickItem* item() const { return m_item.get(); }

private:
    QQuickWindow m_window;
    // Declared after the window so that it is destroyed first, while the content item it sits in
    // still exists.
    std::unique_ptr<QQuickItem> m_item;
};

class TestInputFilters : public QObject {
    Q_OBJECT
    QQmlEngine m_engine;

private slots:
    void initTestCase() {
        // The path must be known before a component is compiled, as the import of Kestrelmed is
        // looked up there.
        m_engine.addImportPath("qrc:/");
        QmlWarningGuard::install();
        QmlWarningGuard::watch(&m_engine);
    }
    // Runs after the last test, so a leftover warning from any of them fails the run here.
    void cleanupTestCase() { QCOMPARE(QmlWarningGuard::reportStray(), 0); }

    // The QML-facing names the pages bind to.
    void qmlNames() {
        QQmlComponent component(&m_engine);
        component.setData(R"(import QtQuick
import Kestrelmed
QtObject {
    property real gap: Dimens.gap_h20
    property int font: Dimens.font_sp17
    property int type: InputType.English
    property SmsCodeCountdown countdown: SmsCodeCountdown { }
    property TimerTextModel timer: TimerTextModel { prefix: "p"; date: "2024-03-05" }
    property SmsInputModel sms: SmsInputModel { text: "1234567" }
    property string countdownText: countdown.text
    property string smsText: sms.text
})",
                          QUrl("qrc:/names.qml"));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        // The value is 22 although the name says 20; pages bind to the name and get this size.
        QCOMPARE(object->property("gap").toReal(), 22.0);
        QCOMPARE(object->property("font").toInt(), 17);
        QCOMPARE(object->property("type").toInt(), int(InputTypeQml::English));
        QCOMPARE(object->property("countdownText").toString(), QString("获取验证码"));
        // Seven digits go in through the binding and six are kept.
        QCOMPARE(object->property("smsText").toString(), QString("123456"));
    }

    void decimalPattern_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        // The first digit is matched separately, so a limit of 6 appears as {0,5}. The leading
        // "^$" admits a cleared field, a number starts with 0 only if that is its whole integer
        // part, and "12." passes so that decimals can still be typed.
        QTest::newRow("6") << 6 << R"(^$|^(0|([1-9][0-9]{0,5}))(\.[0-9]{0,2})?$)";
        QTest::newRow("10") << 10 << R"(^$|^(0|([1-9][0-9]{0,9}))(\.[0-9]{0,2})?$)";
    }
    void decimalPattern() {
        QFETCH(int, n);
        // The leading :: is needed: inside the class the plain name means this test function.
        QTEST(::decimalPattern(n), "expected");
    }

    void inputTypes() {
        QCOMPARE(inputTypeText(InputType::phone), QString("InputType.phone"));
        QCOMPARE(inputTypeText(InputType::english), QString("InputType.english"));
        QCOMPARE(inputMethodHints(InputType::phone), Qt::ImhDigitsOnly);
        QCOMPARE(inputMethodHints(InputType::decimal), Qt::ImhFormattedNumbersOnly);
        // The second argument asks for several lines, which shows up in the hints.
        QCOMPARE(inputMethodHints(InputType::text, true), Qt::ImhMultiLine);
        InputFilter filter;
        // QML sets the type as a number of its own enum; the filter has to translate it to the
        // matching C++ value.
        filter.setProperty("inputType", int(InputTypeQml::Number));
        QCOMPARE(filter.type(), InputType::number);
        QCOMPARE(filter.property("inputMethodHints").toInt(), int(Qt::ImhDigitsOnly));
    }

    // The accept rule on its own: new text matching, or old text not matching either.
    void regExFormat_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("kept");
        const QString dec = ::decimalPattern(6);
        QTest::newRow("match") << dec << "12"
                               << "12.5"
                               << "12.5";
        QTest::newRow("refused") << dec << "12.5"
                                 << "12.555"
                                 << "12.5";
        // "abcd" fits the pattern no better than "abc", but refusing it would lock a field whose
        // text was wrong from the start.
        QTest::newRow("old did not match") << dec << "abc"
                                           << "abcd"
                                           << "abcd";
        // The pattern must cover the whole text. A search would find the 1 in "a1" and accept it.
        QTest::newRow("match only in the middle") << "\\d+"
                                                  << "1"
                                                  << "a1"
                                                  << "1";
        QTest::newRow("match to the end only") << "\\d+"
                                               << "1"
                                               << "1a"
                                               << "1";
        // A pattern that does not compile lets everything through, so a mistake in it does not
        // block the field.
        QTest::newRow("broken pattern matches") << "(["
                                                << "1"
                                                << "anything"
                                                << "anything";
        QTest::newRow("cleared") << dec << "0.5"
                                 << ""
                                 << "";
    }
    void regExFormat() {
        QFETCH(QString, pattern);
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        RegExInputFormatter formatter(pattern);
        QTEST(formatter.format(oldText, newText), "kept");
    }

    void typing_data() {
        QTest::addColumn<QString>("validator");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // Each character is judged against the text left so far. A refused one simply disappears
        // and typing goes on, so the expected text can contain characters typed after it.
        const QString dec6 = "InputFilter { inputType: InputType.Decimal; textLength: 6 }";
        QTest::newRow("decimal six digits, two decimals") << dec6 << "123456.78"
                                                          << "123456.78";
        QTest::newRow("decimal zero point five") << dec6 << "0.5"
                                                 << "0.5";
        // 0 is accepted, and 01 is refused because of the leading zero, which leaves 0.
        QTest::newRow("decimal leading zero") << dec6 << "01"
                                              << "0";
        QTest::newRow("decimal seventh digit") << dec6 << "1234567"
                                               << "123456";
        QTest::newRow("decimal third decimal") << dec6 << "1.234"
                                               << "1.23";
        // 1.2 stands, the second point is refused, and the 3 then follows as the second decimal.
        QTest::newRow("decimal second point") << dec6 << "1.2.3"
                                              << "1.23";
        QTest::newRow("decimal letters") << dec6 << "a1b"
                                         << "1";
        QTest::newRow("decimal default length") << "InputFilter { inputType: InputType.Decimal }"
                                                << "12345678"
                                                << "123456";
        // The limit covers the integer digits alone: 4 is refused as the fourth, while the point
        // and 5 still fit.
        QTest::newRow("decimal length 3")
            << "InputFilter { inputType: InputType.Decimal; textLength: 3 }"
            << "1234.5"
            << "123.5";
        const QString phone = "InputFilter { inputType: InputType.Phone }";
        QTest::newRow("phone 12th digit") << phone << "138001380001"
                                          << "13800138000";
        QTest::newRow("phone letters") << phone << "13a8b"
                                       << "138";
        // A phone number takes up to 11 digits whatever textLength says.
        QTest::newRow("phone ignores textLength")
            << "InputFilter { inputType: InputType.Phone; textLength: 3 }"
            << "13800"
            << "13800";
        QTest::newRow("number limit")
            << "InputFilter { inputType: InputType.Number; textLength: 4 }"
            << "12a345"
            << "1234";
        // With 21 digits the value exceeds 64 bits, so the text must not pass through an integer
        // type.
        QTest::newRow("number no limit") << "InputFilter { inputType: InputType.Number }"
                                         << "123456789012345678901"
                                         << "123456789012345678901";
        // English refuses the Chinese character just when a limit is set; the row without a limit
        // below lets it in.
        QTest::newRow("english limit refuses Chinese")
            << "InputFilter { inputType: InputType.English; textLength: 10 }"
            << "ab调c"
            << "abc";
        QTest::newRow("english limit")
            << "InputFilter { inputType: InputType.English; textLength: 3 }"
            << "abcd"
            << "abc";
        QTest::newRow("english no limit accepts Chinese")
            << "InputFilter { inputType: InputType.English }"
            << "ab调c"
            << "ab调c";
        QTest::newRow("text limit") << "InputFilter { inputType: InputType.Text; textLength: 3 }"
                                    << "调解员会"
                                    << "调解员";
        QTest::newRow("text no limit") << "InputFilter { }"
                                       << "调解员会a"
                                       << "调解员会a";
        QTest::newRow("regex formatter") << "RegExInputFormatter { pattern: \"[a-c]*\" }"
                                         << "abxcd"
                                         << "abc";
        // This one rewrites the text instead of only refusing: 19 digits become groups of 4, 4, 4,
        // 4 and 3, with the spaces added while typing.
        QTest::newRow("bank card") << "SplitFormatter { }"
                                   << "6222020200112233445"
                                   << "6222 0202 0011 2233 445";
    }
    void typing() {
        QFETCH(QString, validator);
        QFETCH(QString, typed);
        Field field(m_engine, validator);
        QVERIFY(field.ready());
        field.type(typed);
        QTEST(field.text(), "expected");
    }

    void decimalRefusalKeepsTextAndCursor() {
        Field field(m_engine, "InputFilter { inputType: InputType.Decimal; textLength: 6 }");
        QVERIFY(field.ready());
        field.type("123456");
        field.item()->setProperty("cursorPosition", 3);
        // Typed after the third digit this would give 1239456, seven digits. A refusal must leave
        // both the text and the cursor where they were.
        field.type("9");
        QCOMPARE(field.text(), QString("123456"));
        QCOMPARE(field.item()->property("cursorPosition").toInt(), 3);
        field.clear();
        QCOMPARE(field.text(), QString());
    }

    void pasteIsFiltered() {
        Field phone(m_engine, "InputFilter { inputType: InputType.Phone }");
        QVERIFY(phone.ready());
        // A single commit with dashes is cleaned down to its digits, where refusing the edit as a
        // whole would leave the field empty.
        phone.commit("138-0013-8000");
        QCOMPARE(phone.text(), QString("13800138000"));
    }

    // A text that never matched (set by the program) may still be edited.
    void oldTextNotMatching() {
        Field field(m_engine, "InputFilter { inputType: InputType.Decimal; textLength: 6 }");
        QVERIFY(field.ready());
        field.setText("abc");
        field.item()->setProperty("cursorPosition", 3);
        field.type("d");
        QCOMPARE(field.text(), QString("abcd"));
        field.clear();
        // The empty text matches the pattern, so after clearing the rule holds again and x is
        // refused.
        field.type("1x");
        QCOMPARE(field.text(), QString("1"));
    }

    void elapsed_data() {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("expected");
        // 93900 seconds make 1 day with 7500 left, which is 2 hours and 300 seconds, or 5 minutes.
        // Leftover seconds are cut off, not rounded, as the 59-second row shows.
        QTest::newRow("1 day 2 h 5 min")
            << qint64(86400 + 2 * 3600 + 5 * 60) << "已等待1天2小时5分钟";
        QTest::newRow("just now") << qint64(0) << "已等待0天0小时0分钟";
        QTest::newRow("59 seconds") << qint64(59) << "已等待0天0小时0分钟";
        QTest::newRow("25 hours") << qint64(25 * 3600) << "已等待1天1小时0分钟";
        QTest::newRow("40 days") << qint64(40 * 86400 + 59 * 60) << "已等待40天0小时59分钟";
        // A date in the future: minutes raised by 60, hours left as counted.
        QTest::newRow("65 min ahead") << qint64(-65 * 60) << "已等待0天-1小时55分钟";
    }
    void elapsed() {
        QFETCH(qint64, secondsAgo);
        const QDateTime now(QDate(2024, 3, 5), QTime(12, 0));
        // The current time is passed in, so the result does not depend on the clock. A negative
        // secondsAgo puts the date in the future.
        QTEST(elapsedText("已等待", now.addSecs(-secondsAgo), now), "expected");
    }

    void timerTextModel() {
        QDateTime now(QDate(2024, 3, 6), QTime(10, 5));
        TimerTextModel model;
        // The model reads the time through this function. It captures the variable by reference,
        // so assigning to now moves the model's clock.
        model.setClock([&] { return now; });
        model.setPrefix("已等待");
        model.setDate("2024-03-05 08:00:00");
        QCOMPARE(model.text(), QString("已等待1天2小时5分钟"));
        QCOMPARE(model.interval(), 10000);

        model.setInterval(1);
        QSignalSpy changed(&model, &TimerTextModel::textChanged);
        // No setter is called after this, so the new minute can only appear when the model's own
        // timer fires.
        now = now.addSecs(60);
        QTRY_COMPARE_WITH_TIMEOUT(model.text(), QString("已等待1天2小时6分钟"), scaledMs(5000));

        model.setDate("not a date");
        // A date that cannot be read gives an empty text, without the prefix.
        QCOMPARE(model.text(), QString());
    }

    void countdown() {
        SmsCodeCountdown countdown;
        QCOMPARE(countdown.text(), QString("获取验证码"));
        QVERIFY(!countdown.counting());
        // With a tick of 1 ms the 60 steps finish quickly; the default is one second.
        countdown.setTickInterval(1);
        QSignalSpy seconds(&countdown, &SmsCodeCountdown::secondsChanged);
        QSignalSpy finished(&countdown, &SmsCodeCountdown::finished);
        countdown.start();
        QVERIFY(countdown.counting());
        // start() sets 60 at once, before the first tick.
        QCOMPARE(countdown.seconds(), 60);
        QCOMPARE(countdown.text(), QString("获取验证码（60 s）"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, scaledMs(5000));
        QVERIFY(!countdown.counting());
        QCOMPARE(countdown.seconds(), 0);
        QCOMPARE(countdown.text(), QString("获取验证码"));
        QCOMPARE(seconds.size(), 61);  // 60 on start, then one per tick down to 0
        // Stopped at 0: a second countdown started now ticks twice; the first, were it still
        // running on the same interval, would have ticked before it.
        SmsCodeCountdown probe;
        probe.setTickInterval(1);
        QSignalSpy probeSeconds(&probe, &SmsCodeCountdown::secondsChanged);
        probe.start();
        // Three signals are the 60 at the start and two ticks.
        QTRY_VERIFY_WITH_TIMEOUT(probeSeconds.size() >= 3, scaledMs(5000));
        QCOMPARE(seconds.size(), 61);
    }

    void countdownStartWhileCounting() {
        SmsCodeCountdown countdown;  // one-second ticks: nothing fires during the test
        countdown.start();
        QCOMPARE(countdown.seconds(), 60);
        QSignalSpy seconds(&countdown, &SmsCodeCountdown::secondsChanged);
        // A second start during a countdown is ignored: no change is signalled.
        countdown.start();
        QCOMPARE(seconds.size(), 0);
        // Stopping early also brings back the idle text, without counting down to 0.
        countdown.stop();
        QVERIFY(!countdown.counting());
        QCOMPARE(countdown.text(), QString("获取验证码"));
    }

    void smsInput_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("dots");
        QTest::newRow("seven digits") << "1234567"
                                      << "123456" << 6;
        QTest::newRow("three") << "123"
                               << "123" << 3;
        // Other characters are removed before the digits are counted, so a letter or space takes
        // up no box.
        QTest::newRow("letters dropped") << "1a2 3"
                                         << "123" << 3;
        QTest::newRow("empty") << ""
                               << "" << 0;
    }
    void smsInput() {
        QFETCH(QString, input);
        QFETCH(QString, kept);
        QFETCH(int, dots);
        SmsInputModel model;
        QSignalSpy changed(&model, &SmsInputModel::textChanged);
        model.setText(input);
        QCOMPARE(model.text(), kept);
        // The signal marks a real change: setting an empty text on an empty model sends none.
        QCOMPARE(changed.size(), kept.isEmpty() ? 0 : 1);
        const QStringList boxes = model.boxTexts();
        // There are six boxes whatever the length; the first ones show a dot per digit and the
        // rest are empty.
        QCOMPARE(boxes.size(), 6);
        for (int i = 0; i < 6; ++i) QCOMPARE(boxes.at(i), i < dots ? QString("●") : QString());
    }
};

// Real windows and key events need a QGuiApplication, which the GUILESS variant does not create.
QTEST_MAIN(TestInputFilters)
#include "tst_input_filters.moc"
