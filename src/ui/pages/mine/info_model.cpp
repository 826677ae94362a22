/*
 * Edits a local copy of the session's user and sends it whole after each change; the small editor
 * class at the end handles one text and hands it out by signal. The setters pass a user to save(),
 * which shows the change at once or, for an avatar, as soon as the upload has returned an id.
 * Success starts a refresh of the stored user, failure takes the copy from the session again, and
 * either way updated() follows.
 */
#include "ui/pages/mine/info_model.h"

#include "manager/session.h"
#include "net/service/file_service.h"
#include "net/service/user_service.h"
#include "ui/dialog/dialogs.h"
#include "ui/pages/mine/mine_model.h"
#include "util/my_toast.h"
#include "view_model/company_select_model.h"
#include "view_model/user_model.h"

InfoModel::InfoModel(UserService* users, FileService* files, QObject* parent) : BaseModel(parent) {
    provide(users);
    provide(files);
    // The organisation names come from the shared company list and not from m_copy, so their
    // changes are passed on by a signal of their own.
    connect(&service<CompanySelectModel>(), &CompanySelectModel::contentChanged, this,
            &InfoModel::organisationsChanged);
    takeStoredUser();
}

void InfoModel::takeStoredUser() {
    // When the session holds no user the copy becomes a default UserInfo, so the optional fields
    // read as empty texts.
    m_copy = session().user().value_or(UserInfo());
    notifyListeners();
}

void InfoModel::initData() {
    service<UserModel>().refreshUser().then(this, [this](bool) { takeStoredUser(); });
}

QString InfoModel::orderStatusText() const {
    return MineTexts::orderStatusText(m_copy.orderReceivingStatus);
}

QString InfoModel::organisationNames() const {
    return MineTexts::organisationNames(service<CompanySelectModel>().companies());
}

QStringList InfoModel::receiveChoices() const {
    return {QStringLiteral("接单"), QStringLiteral("停止接单")};
}

bool InfoModel::mayEditName() {
    if (m_copy.isRealNameAuthentication != u"1") return true;
    toast().showInfo(QStringLiteral("您已完成实名认证，无法修改姓名"));
    return false;
}

bool InfoModel::upAvatar(const QString& path) {
    // An empty path has to stop here: save() takes it to mean "no avatar" and would send the
    // unchanged user.
    if (path.isEmpty()) return false;
    return save(m_copy, path);
}

bool InfoModel::upNickName(const QString& name) {
    if (!mayEditName()) return false;
    UserInfo changed = m_copy;
    changed.employeeName = name;
    return save(changed);
}

bool InfoModel::upReceiveStatus(int choice) {
    if (choice != 0 && choice != 1) return false;
    // The choice is the position in receiveChoices(). If the held status is "3" and the choice is
    // 1, the code is "2"; neither is "1", so the comparison below matches and nothing is sent.
    const QString code = choice == 0 ? QStringLiteral("1") : QStringLiteral("2");
    // Any code but "1" already means not taking orders.
    if ((code == u"1") == (m_copy.orderReceivingStatus == u"1")) return false;
    UserInfo changed = m_copy;
    changed.orderReceivingStatus = code;
    return save(changed);
}

bool InfoModel::upUserDesc(const QString& text) {
    UserInfo changed = m_copy;
    changed.description = text;
    return save(changed);
}

bool InfoModel::save(UserInfo changed, const QString& avatarPath) {
    // Tested before m_copy is touched, so a call refused while another action runs leaves the
    // shown values alone.
    if (actionRunning()) return false;
    Future<Done> work;
    if (avatarPath.isEmpty()) {
        m_copy = changed;
        notifyListeners();
        work = service<UserService>().updateUserInfo(changed);
    } else {
        // The upload goes first because the user stores the file's id, not its path; until that id
        // is known the old avatar stays in the copy.
        work = service<FileService>()
                   .upload(avatarPath)
                   .andThen([this, changed](const FileUploadInfo& file) {
                       UserInfo withAvatar = changed;
                       withAvatar.headImgUrl = file.id;
                       m_copy = withAvatar;
                       notifyListeners();
                       return service<UserService>().updateUserInfo(withAvatar);
                   });
    }
    return runAction<Done>(
        showProgressDialog(work),
        [this](const Done&) {
            // Not waited for, so updated(true) may go out before the refreshed user has arrived.
            service<UserModel>().refreshUser();
            toast().showSuccess(QStringLiteral("修改成功"));
            emit updated(true);
        },
        [this](const AppError& error) {
            showErrorToast(&error);
            // What was not saved is not shown as if it were.
            takeStoredUser();
            emit updated(false);
        });
}

void InfoAttributeEditModel::setText(const QString& text) {
    // The limit holds for pasted text too.
    const QString kept = m_maxLength > 0 ? text.left(m_maxLength) : text;
    // With a limit of 5 and "abcde" held, typing "f" is cut back to "abcde": the value is
    // unchanged, yet the signal is needed because the field still shows six characters.
    if (kept == m_text) {
        if (kept != text) emit textChanged();  // the field puts the cut text back
        return;
    }
    m_text = kept;
    emit textChanged();
}

QString InfoAttributeEditModel::counterText() const {
    if (m_maxLength <= 0) return {};
    // size() counts UTF-16 units, as the cut in setText() does, so the counter and the limit
    // agree; 3 units with a limit of 20 read "3/20".
    return QStringLiteral("%1/%2").arg(m_text.size()).arg(m_maxLength);
}

void InfoAttributeEditModel::confirm() {
    if (m_text.isEmpty()) return toast().showInfo(m_hint);
    emit accepted(m_text);
}
