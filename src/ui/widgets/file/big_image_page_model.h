#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QStringList>

// The arguments of the "bigImagePreview" route and what follows from them.
class BigImagePageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList urls READ urls WRITE setUrls NOTIFY changed)
    Q_PROPERTY(int initialPage READ initialPage WRITE setInitialPage NOTIFY changed)
    Q_PROPERTY(QStringList fileSuffixes READ fileSuffixes WRITE setFileSuffixes NOTIFY changed)
    Q_PROPERTY(bool showsNothing READ showsNothing NOTIFY changed)
    Q_PROPERTY(bool isSingle READ isSingle NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)

public:
    using QObject::QObject;

    QStringList urls() const { return m_urls; }
    void setUrls(const QStringList& urls);
    int initialPage() const { return m_initialPage; }
    void setInitialPage(int page);
    QStringList fileSuffixes() const { return m_suffixes; }
    void setFileSuffixes(const QStringList& suffixes);

    // No files, or a start page that is not one of them.
    bool showsNothing() const;
    bool isSingle() const { return !showsNothing() && m_urls.size() == 1; }
    int count() const { return showsNothing() ? 0 : int(m_urls.size()); }
    // Empty when the suffix list is shorter.
    Q_INVOKABLE QString suffixAt(int index) const;

signals:
    void changed();

private:
    QStringList m_urls;
    int m_initialPage = 0;
    QStringList m_suffixes;
};
