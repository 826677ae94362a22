// The client's reading of a reply: text to JSON, the envelope, then the data as each record.
// A record may refuse the data (JsonReadError); nothing else may happen.
#include "core/json.h"
#include "model/entity/app_remote_version_info.h"
#include "model/entity/common_annex.h"
#include "model/entity/company.h"
#include "model/entity/file_upload_info.h"
#include "model/entity/image_code_info.h"
#include "model/entity/message_info.h"
#include "model/entity/user_info.h"
#include "net/interceptor/api_interceptor.h"

#include <cstddef>
#include <cstdint>

namespace {

// Tries the data as one Record, as a list of them and as a page with its rows under "content". For
// {"content": [a, b]} that is three attempts: the object, a and b.
template <typename Record>
void read(const Json& data) {
    // The catch sits around a single value, so one refused record does not keep the rest from
    // being tried. Any other exception escapes and ends the run as a crash.
    const auto attempt = [](const Json& value) {
        try {
            (void)Record::fromJson(value);
        } catch (const JsonReadError&) {
        }
    };
    attempt(data);
    if (data.is_array())
        for (const Json& item : data) attempt(item);
    if (data.is_object())
        if (auto it = data.find("content"); it != data.end() && it->is_array())
            for (const Json& item : *it) attempt(item);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    QString reason;
    const auto envelope = ApiInterceptor::readEnvelope(JsonText::parse(body), &reason);
    if (!envelope) {
        // A refused envelope must come with a reason; an empty one counts as a failure.
        if (reason.isEmpty()) __builtin_trap();
        return 0;
    }
    const Json& d = envelope->data;
    // Every record type gets the same data, whatever shape it has, so mismatched fields are
    // exercised too.
    read<UserInfo>(d);
    read<Company>(d);
    read<MessageInfo>(d);
    read<CommonAnnex>(d);
    read<FileUploadInfo>(d);
    read<AppRemoteVersionInfo>(d);
    read<ImageCodeInfo>(d);
    (void)JsonText::dump(d);
    return 0;
}
