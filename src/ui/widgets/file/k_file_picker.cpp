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

KFilePicker::KFilePicker(QQmlEngine* engine, QObject* parent) : QObject(parent), m_engine(engine) {}

KFilePicker* KFilePicker::create(QQmlEngine* engine, QJSEngine*) { return new KFilePicker(engine); }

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

KFilePickRequest::KFilePickRequest(QObject* dialog, QJSEngine* engine, QJSValue callback)
    : QObject(dialog), m_dialog(dialog), m_engine(engine), m_callback(std::move(callback)) {}

void KFilePickRequest::answer(const QStringList& paths) {
    if (m_answered) return;
    m_answered = true;
    if (!m_callback.isCallable()) return;
    QJSValue list = m_engine->newArray(uint(paths.size()));
    for (int i = 0; i < paths.size(); ++i) list.setProperty(quint32(i), paths[i]);
    m_callback.call({list});
}

void KFilePickRequest::accept() {
    answer(KFilePicker::localPaths(m_dialog->property("selectedFiles").value<QList<QUrl>>()));
    m_dialog->deleteLater();
}

void KFilePickRequest::reject() {
    answer({});
    m_dialog->deleteLater();
}

void KFilePicker::pickFiles(bool multiple, const QStringList& extensions, const QJSValue& callback) {
    QQuickWindow* window = hostWindow();
    QQmlComponent component(
        m_engine, QUrl(QStringLiteral("qrc:/Kestrelmed/ui/widgets/file/KFileDialog.qml")));
    QObject* dialog =
        window ? component.createWithInitialProperties(
                     {{QStringLiteral("parentWindow"), QVariant::fromValue(static_cast<QWindow*>(window))},
                      {QStringLiteral("multiple"), multiple},
                      {QStringLiteral("nameFilters"), QStringList{nameFilter(extensions)}}})
               : nullptr;
    if (!dialog) {
        qCWarning(lcUi) << "file dialog unavailable:" << component.errorString();
        KFilePickRequest(nullptr, m_engine, callback).answer({});
        return;
    }
    QQmlEngine::setObjectOwnership(dialog, QQmlEngine::CppOwnership);
    dialog->setParent(this);
    if (m_dialog) QMetaObject::invokeMethod(m_dialog, "reject");
    m_dialog = dialog;
    auto* request = new KFilePickRequest(dialog, m_engine, callback);
    connect(dialog, SIGNAL(accepted()), request, SLOT(accept()));
    connect(dialog, SIGNAL(rejected()), request, SLOT(reject()));
    QMetaObject::invokeMethod(dialog, "open");
}

void KFilePicker::pickPhotos(const QJSValue& callback) { pickFiles(false, kImageExtensions, callback); }
