#include "k_file_picker.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include "util/file_util.h"
#include "util/log.h"

namespace {
QQuickWindow* hostWindow() {
    if (auto* w = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow())) return w;
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (auto* q = qobject_cast<QQuickWindow*>(w); q && q->isVisible()) return q;
    return nullptr;
}
}  // namespace

KFilePicker::KFilePicker(QObject* parent) : QObject(parent) {}

QString KFilePicker::nameFilter(const QStringList& extensions) {
    QStringList patterns;
    for (const QString& e : extensions) patterns.append(u'*' + e);
    return QStringLiteral("files (%1)").arg(patterns.join(u' '));
}

QStringList KFilePicker::localPaths(const QList<QUrl>& urls) {
    QStringList out;
    for (const QUrl& u : urls)
        if (u.isLocalFile()) out.append(u.toLocalFile());
    return out;
}

void KFilePicker::finish(const QStringList& paths) {
    QObject* dialog = m_dialog;
    m_dialog = nullptr;
    if (dialog) dialog->deleteLater();
    emit picked(paths);
}

void KFilePicker::dialogAccepted() {
    if (sender() != m_dialog) return;
    finish(localPaths(m_dialog->property("selectedFiles").value<QList<QUrl>>()));
}

void KFilePicker::dialogRejected() {
    if (sender() != m_dialog) return;
    finish({});
}

void KFilePicker::pickFiles(bool multiple, const QStringList& extensions) {
    if (m_dialog) QMetaObject::invokeMethod(m_dialog, "reject");
    QQmlEngine* engine = qmlEngine(this);
    QQuickWindow* window = hostWindow();
    QObject* dialog = nullptr;
    if (engine && window) {
        QQmlComponent component(
            engine, QUrl(QStringLiteral("qrc:/Kestrelmed/ui/widgets/file/KFileDialog.qml")));
        dialog = component.createWithInitialProperties(
            {{QStringLiteral("parentWindow"), QVariant::fromValue(static_cast<QWindow*>(window))},
             {QStringLiteral("multiple"), multiple},
             {QStringLiteral("nameFilters"), QStringList{nameFilter(extensions)}}});
        if (!dialog) qCWarning(lcUi) << "file dialog unavailable:" << component.errorString();
    }
    if (!dialog) {
        emit picked({});
        return;
    }
    QQmlEngine::setObjectOwnership(dialog, QQmlEngine::CppOwnership);
    dialog->setParent(this);
    m_dialog = dialog;
    connect(dialog, SIGNAL(accepted()), this, SLOT(dialogAccepted()));
    connect(dialog, SIGNAL(rejected()), this, SLOT(dialogRejected()));
    QMetaObject::invokeMethod(dialog, "open");
}

void KFilePicker::pickPhotos() {
    pickFiles(false, kImageExtensions);
}
