#pragma once

#include <QString>
#include <optional>

#include "core/json.h"
#include "model/entity/user_info.h"

// The review state of a certification record.
enum class CertificationStatus { pending, succeed, fail, unKnown };

namespace CertificationStatusNs {
// "1" pending, "2" succeed, "3" fail; anything else (or none) unKnown.
CertificationStatus fromCode(const std::optional<QString>& code);
// What the status screen says, and its icon.
QString label(CertificationStatus status);
QString icon(CertificationStatus status);
// What the personal centre's menu says beside "资质认证".
QString menuLabel(const QString& code);
}  // namespace CertificationStatusNs

// The electronic certificate's status, by its index; a code that is not one gives "未发放".
QString eCertStatusLabel(const std::optional<QString>& code);

// A certification record. Every "...Url" holds a file id of the file service.
struct CertificationInfo {
    std::optional<QString> id, status, lawyerCoName, certificateId, type, authorName, authorTime;
    std::optional<QString> cardImageFrontUrl, cardImageFrontName, cardImageAfterUrl,
        cardImageAfterName;
    std::optional<QString> certificationImageUrl, certificationImageName, idPhotoUrl, idPhotoName;
    std::optional<QString> refuseReason, certStatus, certNo, cardNo, approveTime, changeId;
    std::optional<QString> certPhotoUrlFront, certPhotoUrlReverse;
    // The certified person; none when the server sent none (the signed-in user stands in).
    std::optional<UserInfo> employee;

    CertificationStatus statusValue() const { return CertificationStatusNs::fromCode(status); }
    // A null body reads as a record with every field null. Throws JsonReadError when a text
    // field holds another type.
    static CertificationInfo fromJson(const Json& json);
};

// What recognition read from a picture of an identity card.
struct IDCardInfo {
    std::optional<QString> birthday, address, sex, id, expiryDate, nation, name, issAuthority,
        issDate;
    static IDCardInfo fromJson(const Json& json);
};
