#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <optional>

// What the platform tells this device over the socket.
enum class SocketCmd { joinOrgan, offline, unknown };

namespace SocketCmdUtil {
inline const QString kJoinOrgan = QStringLiteral("1020202");
inline const QString kOffline = QStringLiteral("1010101");

// "SocketCmd." + the value name.
QString text(SocketCmd cmd);
// Any text other than the two known codes is unknown.
SocketCmd fromWire(const QString& command);

struct Parsed {
    std::optional<SocketCmd> cmd;
    QString error;  // set when cmd is not
};
// A frame body: a JSON object whose "command" is text; other members are ignored.
Parsed parse(const QByteArray& body);
}  // namespace SocketCmdUtil

Q_DECLARE_METATYPE(SocketCmd)
