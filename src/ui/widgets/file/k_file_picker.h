#pragma once

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// One open dialog and the callback waiting for its answer.
class KFilePickRequest : public QObject {
    Q_OBJECT
public:
    KFilePickRequest(QObject* dialog, QJSEngine* engine, QJSValue callback);
    // Calls the callback (once) with these paths.
    void answer(const QStringList& paths);

public slots:
    void accept();
    void reject();

private:
    QObject* m_dialog;
    QJSEngine* m_engine;
    QJSValue m_callback;
    bool m_answered = false;
};

// The file-open dialog. A picked file (KFile) is its local path.
class KFilePicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit KFilePicker(QQmlEngine* engine, QObject* parent = nullptr);
    static KFilePicker* create(QQmlEngine* engine, QJSEngine*);

    // One filter group labelled "files": "files (*.jpg *.png)".
    static QString nameFilter(const QStringList& extensions);
    static QStringList localPaths(const QList<QUrl>& urls);

    // Calls callback once with the chosen paths; cancelling gives an empty list.
    Q_INVOKABLE void pickFiles(bool multiple, const QStringList& extensions, const QJSValue& callback);
    // One picture (the avatar).
    Q_INVOKABLE void pickPhotos(const QJSValue& callback);

    // The dialog being shown, for tests.
    QObject* activeDialog() const { return m_dialog; }

private:
    QQmlEngine* m_engine;
    QPointer<QObject> m_dialog;
};
