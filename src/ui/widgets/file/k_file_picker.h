#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

// The file-open dialog of one page: the page creates it and hears the answer through
// picked(paths), an empty list when the dialog was cancelled. A picked file is its local
// path. Going away with its page, it takes an open dialog with it.
class KFilePicker : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit KFilePicker(QObject* parent = nullptr);

    // One filter group labelled "files": "files (*.jpg *.png)".
    static QString nameFilter(const QStringList& extensions);
    static QStringList localPaths(const QList<QUrl>& urls);

    // A dialog already open is cancelled first.
    Q_INVOKABLE void pickFiles(bool multiple, const QStringList& extensions);
    // One picture (the avatar).
    Q_INVOKABLE void pickPhotos();
    // Saving under a fixed name: the user chooses the folder (the pictures folder offered);
    // savePicked(folder/name) once chosen, nothing when cancelled, an empty url when no dialog
    // could open. Only the name's last part is used.
    Q_INVOKABLE void saveFile(const QString& name);

    // The dialog being shown, for tests.
    QObject* activeDialog() const { return m_dialog; }

signals:
    void picked(const QStringList& paths);
    void savePicked(const QUrl& file);

private slots:
    void dialogAccepted();
    void dialogRejected();

private:
    void finish(const QStringList& paths);
    QObject* openDialog(const QString& file, const QVariantMap& properties);
    QPointer<QObject> m_dialog;
    bool m_saving = false;
    QString m_saveName;
};
