/*
 * Builds the watermark's text from a user's name and mobile number, either of which may be absent.
 */
#include "ui/widgets/watermark/watermark_util.h"

#include "manager/session.h"

namespace WatermarkUtil {

QString watermarkText(const std::optional<UserInfo>& user) {
    const QString name = user ? user->employeeName.value_or(QString()) : QString();
    QString mobile = user ? user->mobile.value_or(QString()) : QString();
    // "01234567890" becomes "7890"; without a user the result is a single space.
    if (mobile.size() == 11) mobile = mobile.right(4);
    return name + QLatin1Char(' ') + mobile;
}

QString watermarkText() {
    return watermarkText(Session::instance().user());
}

}  // namespace WatermarkUtil
