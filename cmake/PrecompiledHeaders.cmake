option(KESTRELMED_PCH "Precompile the Qt and JSON headers that most files include" ON)

# Parsing Qt's and nlohmann's headers is most of a file's compile time here (about a third
# under the sanitizers), so each large library parses them once. Only headers of the platform:
# ours change too often to be worth rebuilding the header for.
function(km_precompile_common_headers target)
    if(NOT KESTRELMED_PCH)
        return()
    endif()
    target_precompile_headers(${target} PRIVATE
        <QObject> <QString> <QList> <QHash> <QVariant> <QUrl> <QPointer> <QTimer>
        <QByteArray> <QDateTime> <QJsonObject> <QJsonArray> <QJsonDocument>
        <nlohmann/json.hpp> <functional> <memory> <optional> <algorithm> ${ARGN})
endfunction()
