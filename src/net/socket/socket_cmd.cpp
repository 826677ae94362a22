/*
 * Turns the body of a socket frame into a SocketCmd, and a SocketCmd into a printable name.
 * parse() checks the JSON one condition at a time and returns at the first failure with its
 * reason; a body that passes has its text mapped by fromWire().
 */
#include "net/socket/socket_cmd.h"

#include "core/json.h"

namespace SocketCmdUtil {

QString text(SocketCmd cmd) {
    switch (cmd) {
        case SocketCmd::joinOrgan:
            return QStringLiteral("SocketCmd.joinOrgan");
        case SocketCmd::offline:
            return QStringLiteral("SocketCmd.offline");
        case SocketCmd::unknown:
            return QStringLiteral("SocketCmd.unknown");
    }
    return {};
}

SocketCmd fromWire(const QString& command) {
    if (command == kJoinOrgan) return SocketCmd::joinOrgan;
    if (command == kOffline) return SocketCmd::offline;
    return SocketCmd::unknown;
}

Parsed parse(const QByteArray& body) {
    const auto json = JsonText::parse(body);
    if (!json) return {std::nullopt, QStringLiteral("the body is not JSON")};
    if (!json->is_object()) return {std::nullopt, QStringLiteral("the body is not a JSON object")};
    const auto it = json->find("command");
    if (it == json->end()) return {std::nullopt, QStringLiteral("the body has no \"command\"")};
    if (!it->is_string()) return {std::nullopt, QStringLiteral("\"command\" is not text")};
    // An unfamiliar code is still a successful parse: the text "7" gives SocketCmd::unknown with
    // an empty error, while the number 7 is refused above.
    return {fromWire(JsonText::fromStd(it->get<std::string>())), {}};
}

}  // namespace SocketCmdUtil
