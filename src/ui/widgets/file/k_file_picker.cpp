/*
 * Shows a QML file or folder dialog over the application's window and reports the answer as a
 * signal. pickFiles() and saveFile() note the mode in m_saving, then openDialog() creates the
 * dialog and connects it. Its accepted or rejected signal goes through the matching slot to
 * finish(), which reads m_saving to choose between picked and savePicked.
 */
#include "k_file_picker.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStandardPaths>

#include "util/file_util.h"
#include "util/log.h"

namespace {
QQuickWindow* hostWindow() {
    // The focus window can be null or not a Quick window; the first visible Quick window then
    // serves as the dialog's parent.
    if (auto* w = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow())) return w;
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (auto* q = qobject_cast<QQuickWindow*>(w); q && q->isVisible()) return q;
    return nullptr;
}
}  // namespace

KFilePicker::KFilePicker(QObject* parent) : QObject(parent) {}

QString KFilePicker::nameFilter(const QStringList& extensions) {
    QStringList patterns;
    // Extensions must bring their own dot: ".jpg" and ".png" become "files (*.jpg *.png)".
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
    // m_dialog is cleared before any signal goes out, so a handler can open the next dialog at
    // once. Deletion is deferred because this runs inside a signal of that same dialog.
    QObject* dialog = m_dialog;
    m_dialog = nullptr;
    if (dialog) dialog->deleteLater();
    if (m_saving) {
        if (!paths.isEmpty()) emit savePicked(QUrl::fromLocalFile(paths.first()));
        return;
    }
    emit picked(paths);
}

void KFilePicker::dialogAccepted() {
    // A late signal from a dialog that has since been replaced must not finish the current one.
    if (sender() != m_dialog) return;
    if (m_saving) {
        // A folder that is not local leaves the list empty, and the save then ends like a
        // cancelled one.
        const QStringList folder = localPaths({m_dialog->property("selectedFolder").toUrl()});
        finish(folder.isEmpty() ? QStringList{}
                                : QStringList{QDir(folder.first()).filePath(m_saveName)});
        return;
    }
    finish(localPaths(m_dialog->property("selectedFiles").value<QList<QUrl>>()));
}

void KFilePicker::dialogRejected() {
    if (sender() != m_dialog) return;
    finish({});
}

QObject* KFilePicker::openDialog(const QString& file, const QVariantMap& properties) {
    if (m_dialog) QMetaObject::invokeMethod(m_dialog, "reject");
    // Null when this object has no QML context; without an engine or a window the callers report
    // the failure themselves.
    QQmlEngine* engine = qmlEngine(this);
    QQuickWindow* window = hostWindow();
    if (!engine || !window) return nullptr;
    QVariantMap initial = properties;
    initial.insert(QStringLiteral("parentWindow"),
                   QVariant::fromValue(static_cast<QWindow*>(window)));
    QQmlComponent component(engine,
                            QUrl(QStringLiteral("qrc:/Kestrelmed/ui/widgets/file/") + file));
    QObject* dialog = component.createWithInitialProperties(initial);
    if (!dialog) {
        qCWarning(lcUi) << "file dialog unavailable:" << component.errorString();
        return nullptr;
    }
    // C++ ownership keeps the JavaScript garbage collector from deleting the dialog while it is
    // shown; the parent set next ties its life to the picker.
    QQmlEngine::setObjectOwnership(dialog, QQmlEngine::CppOwnership);
    dialog->setParent(this);
    m_dialog = dialog;
    // The dialog's type is defined in QML and known here only as QObject, so its signals are
    // connected by name. This comes before "open" so that no answer is missed.
    connect(dialog, SIGNAL(accepted()), this, SLOT(dialogAccepted()));
    connect(dialog, SIGNAL(rejected()), this, SLOT(dialogRejected()));
    QMetaObject::invokeMethod(dialog, "open");
    return dialog;
}

void KFilePicker::pickFiles(bool multiple, const QStringList& extensions) {
    m_saving = false;
    if (!openDialog(QStringLiteral("KFileDialog.qml"),
                    {{QStringLiteral("multiple"), multiple},
                     {QStringLiteral("nameFilters"), QStringList{nameFilter(extensions)}}}))
        emit picked({});
}

void KFilePicker::saveFile(const QString& name) {
    m_saving = true;
    // "a/b.png" becomes "b.png"; a name ending in a slash becomes empty and is reported as a
    // failed save below.
    m_saveName = QFileInfo(name).fileName();
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    // The folder is chosen in its parent, so "打开" can take it at once.
    QDir parent(folder);
    // For "/home/u/Pictures" the dialog shows "/home/u" with "Pictures" selected in it.
    parent.cdUp();
    // No dialog is a failed save: an empty file tells the page so.
    if (m_saveName.isEmpty() ||
        !openDialog(QStringLiteral("KFolderDialog.qml"),
                    {{QStringLiteral("currentFolder"), QUrl::fromLocalFile(parent.path())},
                     {QStringLiteral("selectedFolder"), QUrl::fromLocalFile(folder)}}))
        emit savePicked(QUrl());
}

void KFilePicker::pickPhotos() {
    pickFiles(false, kImageExtensions);
}
