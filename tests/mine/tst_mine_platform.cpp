/*
 * Drives the client's certification, details, figures and certificate models through real requests
 * and checks what they show, what the session holds and what is written to disk. One platform is
 * started for the whole run, and the services built on the session's client are lent to fresh
 * models in each test. Each test signs in first, because the models and checks read the user from
 * the shared Session. Platform records carry over from one test to the next, so the round trip has
 * to meet the newcomer before anything else has certified that account.
 */
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "local_platform.h"
#include "manager/session.h"
#include "net/api/base_http.h"
#include "net/service/expenditure_service.h"
#include "net/service/file_service.h"
#include "net/service/user_service.h"
#include "signed_in_session.h"
#include "test_timing.h"
#include "ui/pages/mine/certification_model.h"
#include "ui/pages/mine/electronic_certificate_model.h"
#include "ui/pages/mine/info_model.h"
#include "ui/pages/mine/mine_model.h"
#include "view_model/user_model.h"

namespace {
const QString kNewcomer = QStringLiteral("13800000012");  // 褚云, never certified
const QString kMediator = QStringLiteral("13800000001");  // 周明远, certified
// KM_SAMPLE_PICTURES has to be a string literal macro, since it is joined to the slash at compile
// time.
QString sample(const char* name) {
    return QStringLiteral(KM_SAMPLE_PICTURES "/") + QString::fromLatin1(name);
}
}  // namespace

// Certification from scratch to a passed record, the personal details and the certificate,
// with the client's models against the local platform; the platform's staff decide through
// its test control.
class TestMinePlatform : public QObject {
    Q_OBJECT
    std::unique_ptr<LocalPlatform> m_platform;
    // Members are destroyed in reverse order, so the services go before the clients they point to,
    // and the session before the platform it was built on.
    std::unique_ptr<SignedInSession> m_session;
    std::unique_ptr<FileClient> m_fileClient;
    std::unique_ptr<UserService> m_users;
    std::unique_ptr<FileService> m_files;
    std::unique_ptr<ExpenditureService> m_expenditure;
    QTemporaryDir m_dir;

    // True only when the status request ended well: a model that stopped being busy in some state
    // other than idle also counts as a failed load.
    bool load(CertificationModel& model) {
        model.getCertificationStatus();
        return QTest::qWaitFor([&] { return !model.isBusy(); }, scaledMs(10000)) && model.isIdle();
    }
    bool upload(FileSingleUploadController* c, const QString& path) {
        // wait() counts only signals that arrive while it runs, so this relies on the upload
        // finishing later from the event loop and not inside setFile.
        QSignalSpy uploaded(c, &FileSingleUploadController::uploaded);
        c->setFile(path);
        return uploaded.wait(scaledMs(10000));
    }
    // The decision is addressed by mobile number and needs a submitted record. False means the
    // control call itself failed; the outcome is read by loading a new model.
    bool decide(bool pass, const QString& reason = {}) {
        return m_platform
            ->control("POST", QStringLiteral("certification/decide"),
                      {{"mobile", kNewcomer}, {"pass", pass}, {"reason", reason}})
            .has_value();
    }
    // Both steps filled and sent; the model shows the stored record after.
    void submitAll(CertificationModel& model) {
        // A failed check in this helper returns from the helper only and the calling test carries
        // on, so the first failure reported is the one to read.
        QVERIFY(upload(model.frontFile(), sample("idcard_sample_front.jpg")));
        QVERIFY(upload(model.backFile(), sample("idcard_sample_back.jpg")));
        // Recognition fills the number and the validity from the samples.
        QVERIFY(QTest::qWaitFor([&] { return model.cardNo() == "330105199311080242"; },
                                scaledMs(10000)));
        // uploaded tells of the picture alone. The recognised fields may land later and in either
        // order, so each has its own wait before the step is left.
        QVERIFY(
            QTest::qWaitFor([&] { return model.expireDate() == "2037-03-15"; }, scaledMs(10000)));
        QVERIFY(model.nextStep());
        // The type and the second step's pictures are given only here; later submissions in the
        // round trip rely on the stored record to fill them.
        model.chooseType(3);
        QVERIFY(upload(model.certificateFile(), sample("id_photo.jpg")));
        QVERIFY(upload(model.idPhotoFile(), sample("id_photo.jpg")));
        QVERIFY(model.submit());
        // submit only reports that sending began. Waiting for the action to end as well keeps the
        // caller from dropping the model while it is still at work.
        QVERIFY(QTest::qWaitFor([&] { return model.step() == 3 && !model.actionRunning(); },
                                scaledMs(10000)));
    }

private slots:
    void initTestCase() {
        m_platform = std::make_unique<LocalPlatform>();
        // The platform must be running before its base URL is read for the clients below.
        QVERIFY(m_platform->start());
        m_session = std::make_unique<SignedInSession>(*m_platform, m_dir.filePath("prefs.ini"));
        m_fileClient = std::make_unique<FileClient>(m_platform->baseUrl());
        m_users = std::make_unique<UserService>(&m_session->client());
        m_files = std::make_unique<FileService>(&m_session->client(), m_fileClient.get());
        m_expenditure = std::make_unique<ExpenditureService>(&m_session->client());
    }

    // Never certified → submitted → refused with its reason → sent again with the same record
    // → cancelled while pending → sent → passed; a decided review cannot be cancelled.
    void certificationRoundTrip() {
        QVERIFY2(m_session->signIn(kNewcomer), qPrintable(m_session->error()));
        {
            // Each stage has its own scope and model, so what it shows must come from the platform
            // and not from state left by the stage before.
            CertificationModel model(m_users.get(), m_files.get());
            QVERIFY(load(model));
            QVERIFY(model.showsSteps());
            QCOMPARE(model.statusLabel(), QString("未认证"));
            submitAll(model);
            QCOMPARE(model.statusLabel(), QString("等待审核"));
            // The 18 characters keep their first 3 and last 4, and the 11 between become stars.
            QCOMPARE(model.statusCardNo(), QString("330***********0242"));
        }
        QVERIFY(decide(false, "证件照不清晰"));
        QString recordId;
        {
            CertificationModel model(m_users.get(), m_files.get());
            QVERIFY(load(model));
            QVERIFY(!model.showsSteps());
            QCOMPARE(model.statusLabel(), QString("认证失败"));
            QCOMPARE(model.refuseReason(), QString("证件照不清晰"));
            QCOMPARE(model.statusAction(), QString("重新认证"));
            // Taken before starting again and compared after the second submit, to show that the
            // refused record is reused and no new one is made.
            recordId = model.record()->id.value_or(QString());
            // The same call acts by the current status: after a refusal it reopens the steps, and
            // further down, while the review is pending, it cancels.
            model.statusActionTriggered();  // start again, everything filled
            QVERIFY(QTest::qWaitFor([&] { return model.isIdle() && model.showsSteps(); },
                                    scaledMs(10000)));
            QCOMPARE(model.cardNo(), QString("330105199311080242"));
            QVERIFY(model.nextStep());
            QVERIFY(model.submit());
            QVERIFY(QTest::qWaitFor([&] { return model.step() == 3; }, scaledMs(10000)));
            QCOMPARE(model.record()->id.value_or(QString()), recordId);
            QSignalSpy closed(&model, &CertificationModel::closeRequested);
            model.statusActionTriggered();  // "取消审核"
            QVERIFY(closed.wait(scaledMs(10000)));
        }
        {
            CertificationModel model(m_users.get(), m_files.get());
            QVERIFY(load(model));
            QVERIFY(model.showsSteps());  // cancelled: not certified
            // Nothing is typed or uploaded here, so passing both steps shows that a cancelled
            // record still fills the form.
            QVERIFY(model.nextStep());
            QVERIFY(model.submit());
            QVERIFY(QTest::qWaitFor([&] { return model.step() == 3; }, scaledMs(10000)));
        }
        QVERIFY(decide(true));
        {
            CertificationModel model(m_users.get(), m_files.get());
            QVERIFY(load(model));
            QCOMPARE(model.statusLabel(), QString("认证成功"));
            QCOMPARE(model.statusAction(), QString("变更认证"));
            QSignalSpy failed(&model, &BaseModel::actionFailed);
            // cancelReview returns true because the request was sent; the platform's refusal comes
            // afterwards as actionFailed.
            QVERIFY(model.cancelReview());
            QVERIFY(failed.wait(scaledMs(10000)));
        }
        // The personal centre shows it once the user is refreshed.
        const auto refreshed = UserModel::instance().refreshUser();
        QVERIFY(QTest::qWaitFor([&] { return refreshed.isFinished(); }, scaledMs(10000)));
        QCOMPARE(Session::instance().user()->certificationStatus, QString("2"));
        QCOMPARE(Session::instance().user()->isRealNameAuthentication, QString("1"));
        // Made after the refresh and read without initData, so the menu statuses do not depend on
        // the figures being loaded.
        MineModel mine(m_expenditure.get());
        QCOMPARE(mine.menu().at(1).toMap().value("status").toString(), QString("已完成资质认证"));
        QCOMPARE(mine.menu().at(0).toMap().value("status").toString(), QString("使用中"));
    }

    // A switched-off recognition changes nothing typed.
    void recognitionFailureKeepsFields() {
        QVERIFY2(m_session->signIn(kNewcomer), qPrintable(m_session->error()));
        QVERIFY(m_platform->control("POST", "recognition", {{"fail", true}}).has_value());
        CertificationModel model(m_users.get(), m_files.get());
        // The model is not loaded first, so no stored record can overwrite this marker; only
        // recognition could.
        model.setCardNo("typed");
        QVERIFY(upload(model.frontFile(), sample("idcard_sample_front.jpg")));
        // The recognition request may outlive the upload, and its answer must have had its chance
        // before the field is checked. With nothing in flight drained would not come, hence the
        // test first.
        if (m_session->client().requestsInFlight() > 0) {
            QSignalSpy drained(&m_session->client(), &BaseHttp::drained);
            QVERIFY(drained.wait(scaledMs(10000)));
        }
        QCOMPARE(model.cardNo(), QString("typed"));
        // The switch lives in the platform that all tests share, so it is turned back for whatever
        // runs next.
        QVERIFY(m_platform->control("POST", "recognition", {{"fail", false}}).has_value());
    }

    // The platform keeps a real-name user's name, whatever a client sends; the description is
    // saved and comes back with the user.
    void personalDetails() {
        QVERIFY2(m_session->signIn(kMediator), qPrintable(m_session->error()));
        InfoModel info(m_users.get(), m_files.get());
        QVERIFY(!info.mayEditName());
        // A copy goes straight to the service, past the model's own mayEditName rule, so that the
        // platform's refusal is what gets tested. The session's user stays unchanged.
        UserInfo renamed = *Session::instance().user();
        renamed.employeeName = QStringLiteral("周明");
        bool refused = false;
        // The success handler is empty on purpose: if the rename were accepted, refused would stay
        // false and the wait below would time out.
        m_users->updateUserInfo(renamed).then(
            this, [](const Done&) {}, [&refused](const AppError&) { refused = true; });
        QVERIFY(QTest::qWaitFor([&] { return refused; }, scaledMs(10000)));
        // One spy serves both saves, so the checks read last(), the newest result.
        QSignalSpy updated(&info, &InfoModel::updated);
        QVERIFY(info.upUserDesc(QStringLiteral("擅长金融借款纠纷")));
        QVERIFY(updated.wait(scaledMs(10000)));
        QCOMPARE(updated.last().first().toBool(), true);
        // The session's user may be refreshed after updated is emitted, so the stored text gets
        // its own wait.
        QVERIFY(QTest::qWaitFor(
            [] {
                return Session::instance().user()->description ==
                       QStringLiteral("擅长金融借款纠纷");
            },
            scaledMs(10000)));
        // Over the platform's limit: refused, and the saved text shows again.
        QVERIFY(info.upUserDesc(QString(101, u'长')));
        // The 101-character text was still accepted for sending, so the refusal shows only in the
        // false carried by this second signal.
        QVERIFY(updated.wait(scaledMs(10000)));
        QCOMPARE(updated.last().first().toBool(), false);
        QCOMPARE(info.description(), QStringLiteral("擅长金融借款纠纷"));
    }

    // The demo mediator's figures and certificate, saved byte for byte.
    void figuresAndCertificate() {
        QVERIFY2(m_session->signIn(kMediator), qPrintable(m_session->error()));
        MineModel mine(m_expenditure.get());
        mine.initData();
        // Only this figure is waited for; the two below are expected to arrive with it.
        QVERIFY(QTest::qWaitFor([&] { return mine.withdrawableText() == "1,800.50"; },
                                scaledMs(10000)));
        QCOMPARE(mine.inReviewText(), QString("800.00"));
        QCOMPARE(mine.withdrawnText(), QString("1,400.00"));

        ElectronicCertificateModel certificate(m_users.get(), m_files.get());
        certificate.loadCertificationInfo();
        QVERIFY(QTest::qWaitFor([&] { return !certificate.isBusy(); }, scaledMs(10000)));
        QVERIFY(certificate.isIdle());
        QVERIFY(certificate.hasBack());
        // The model supplies the file name, and the temporary directory removes the saved copy
        // after the run.
        const QString path = m_dir.filePath(certificate.backName());
        QVERIFY(certificate.saveBack(QUrl::fromLocalFile(path)));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Compared with the bytes the model holds, so this proves the saving and not the download.
        QCOMPARE(saved.readAll(), certificate.back());
    }
};

// The class is defined in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestMinePlatform)
#include "tst_mine_platform.moc"
