#pragma once

#include <QString>
#include <optional>

#include "model/entity/user_info.h"

namespace WatermarkUtil {
// The name, a space, and the last four digits of an 11-digit number (any other number whole).
QString watermarkText(const std::optional<UserInfo>& user);
// The same for the stored user.
QString watermarkText();
}  // namespace WatermarkUtil
