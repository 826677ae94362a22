#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QStringList>

// The six boxes of SmsInputTextField over its hidden field.
class SmsInputModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QStringList boxTexts READ boxTexts NOTIFY boxTextsChanged)
    Q_PROPERTY(int length READ length CONSTANT)

public:
    static constexpr int kLength = 6;

    using QObject::QObject;

    // Digits only, cut to the first six.
    static QString cut(const QString& input);
    // Six texts: "●" for each typed digit, "" for the rest.
    static QStringList boxTextsFor(const QString& text);

    QString text() const { return m_text; }
    // Stores the cut text; textChanged carries it to the page's change action.
    void setText(const QString& input);
    QStringList boxTexts() const { return boxTextsFor(m_text); }
    int length() const { return kLength; }

signals:
    void textChanged(const QString& text);
    // A notifier carries its property's type or nothing; textChanged carries the text.
    void boxTextsChanged();

private:
    QString m_text;
};
