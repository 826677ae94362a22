#pragma once

#include <QString>

#include "core/json.h"

// A picture code: the picture (Base64), the code it shows and its identifier.
struct ImageCodeInfo {
    QString codeImage;
    QString imgCode;
    QString id;

    static ImageCodeInfo fromJson(const Json& json) {
        return {JsonText::requireString(json, "codeImage"),
                JsonText::requireString(json, "imgCode"), JsonText::requireString(json, "id")};
    }
};
