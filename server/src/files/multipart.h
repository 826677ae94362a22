#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

struct MultipartPart {
    QString name;
    QString fileName;  // null for plain form fields
    QByteArray contentType;
    QByteArrayView data;  // into the body: a 50 MB file is not copied
};

// multipart/form-data as browsers and QHttpMultiPart send it. The parts point into `body`, so
// they live no longer than it.
std::optional<QList<MultipartPart>> parseMultipart(const QByteArray& contentTypeHeader,
                                                   const QByteArray& body, QString* error);
std::optional<QList<MultipartPart>> parseMultipart(const QByteArray&, QByteArray&&,
                                                   QString*) = delete;
