#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

// State of a pull-to-refresh list: its pull-down header and its load-more footer.
class RefreshController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a list page model")
    // Both enums have a "Failed": QML names them RefreshController.FooterState.Failed.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(HeaderState headerState READ headerState NOTIFY headerStateChanged)
    Q_PROPERTY(FooterState footerState READ footerState NOTIFY footerStateChanged)
public:
    enum class HeaderState { Idle, Refreshing, Completed, Failed };
    Q_ENUM(HeaderState)
    enum class FooterState { Idle, Loading, CanLoad, NoMore, Failed };
    Q_ENUM(FooterState)

    using QObject::QObject;

    HeaderState headerState() const { return m_header; }
    FooterState footerState() const { return m_footer; }

    void beginRefresh() { setHeader(HeaderState::Refreshing); }
    void refreshCompleted(bool resetFooterState = false);
    void refreshFailed() { setHeader(HeaderState::Failed); }
    void beginLoading() { setFooter(FooterState::Loading); }
    void loadComplete() { setFooter(FooterState::CanLoad); }
    void loadNoData() { setFooter(FooterState::NoMore); }
    void loadFailed() { setFooter(FooterState::Failed); }

signals:
    void headerStateChanged();
    void footerStateChanged();

private:
    void setHeader(HeaderState s);
    void setFooter(FooterState s);

    HeaderState m_header = HeaderState::Idle;
    FooterState m_footer = FooterState::Idle;
};
