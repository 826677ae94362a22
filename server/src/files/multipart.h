#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct MultipartPart {
    QString name;
    QString fileName;  // null for plain form fields
    QByteArray contentType;
    QByteArray data;
};

// multipart/form-data as browsers and QHttpMultiPart send it.
std::optional<QList<MultipartPart>> parseMultipart(const QByteArray& contentTypeHeader,
                                                   const QByteArray& body, QString* error);
