#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQmlParserStatus>
#include <QUrl>
#include <memory>

#include "net/api/async.h"

class FileService;
class QTemporaryFile;

// What FilePreviewWidget shows for a stored file, chosen by its suffix, and the loading of
// the bytes it needs (PDF and Word renderings, plain text).
class FilePreviewController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString fileId READ fileId WRITE setFileId NOTIFY sourceChanged)
    Q_PROPERTY(QString suffix READ suffix WRITE setSuffix NOTIFY sourceChanged)
    Q_PROPERTY(Kind kind READ kind NOTIFY sourceChanged)
    Q_PROPERTY(QString iconSource READ iconSource NOTIFY sourceChanged)
    Q_PROPERTY(QString imageUrl READ imageUrl NOTIFY sourceChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(QString text READ text NOTIFY stateChanged)
    Q_PROPERTY(QUrl pdfSource READ pdfSource NOTIFY stateChanged)

public:
    enum Kind { Missing, Pdf, Text, Image, Icon };
    Q_ENUM(Kind)

    explicit FilePreviewController(QObject* parent = nullptr);
    ~FilePreviewController() override;

    // Tests use their own service; call before the file is set.
    void setService(FileService* service) { m_service = service; }

    QString fileId() const { return m_fileId; }
    void setFileId(const QString& id);
    QString suffix() const { return m_suffix; }
    void setSuffix(const QString& suffix);

    Kind kind() const;
    QString iconSource() const;
    QString imageUrl() const;
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    QString text() const { return m_text; }
    // A file of this object's own holding the PDF bytes; removed with it.
    QUrl pdfSource() const { return m_pdfSource; }

    // The PDF viewer could not open the document.
    Q_INVOKABLE void markFailed();
    // Loads what the current kind needs (called by itself once the QML object is complete).
    Q_INVOKABLE void load();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void sourceChanged();
    void stateChanged();

private:
    FileService& service() const;
    void finishLoading(bool failed);
    void acceptPdf(const QByteArray& bytes);

    FileService* m_service = nullptr;
    QString m_fileId;
    QString m_suffix;
    bool m_complete = false;
    bool m_loading = false;
    bool m_failed = false;
    QString m_text;
    QUrl m_pdfSource;
    std::unique_ptr<QTemporaryFile> m_pdfFile;
    RequestSlot m_request{this};
};
