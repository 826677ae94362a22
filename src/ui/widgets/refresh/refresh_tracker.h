#pragma once

#include <QtQml/qqmlregistration.h>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include "view_model/base/base_list_model.h"
#include "view_model/base/base_refresh_list_model.h"

// What pull-to-refresh and load-more do on a list page model, for any Flickable view of it
// (ListView, GridView, TableView), which it follows by its Flickable properties:
//  - pulled down past the threshold and released: page 1 again (refresh);
//  - the end of the rows in sight with another page to come: the next page, and again while
//    the end stays in sight (a grid that does not fill the view);
//  - the footer under the last row, shown once the rows fill the view (or after a failed
//    load-more, so it can be retried), loads the next page when tapped.
// An unpaged list (listModel in place of pageModel) has the pull only, and so has a page
// model that is no list (pullModel, the home tab): it offers refresh() and says
// refreshFinished() when that refresh has settled.
// RefreshAttachment draws it.
class RefreshTracker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(BaseRefreshListModelBase* pageModel READ pageModel WRITE setPageModel NOTIFY
                   pageModelChanged)
    Q_PROPERTY(
        BaseListModelBase* listModel READ listModel WRITE setListModel NOTIFY pageModelChanged)
    Q_PROPERTY(BaseModel* pullModel READ pullModel WRITE setPullModel NOTIFY pageModelChanged)
    Q_PROPERTY(qreal pullThreshold READ pullThreshold WRITE setPullThreshold NOTIFY changed)
    Q_PROPERTY(bool headerShown READ headerShown NOTIFY changed)
    Q_PROPERTY(QString headerText READ headerText NOTIFY changed)
    Q_PROPERTY(bool footerShown READ footerShown NOTIFY changed)
    Q_PROPERTY(QString footerText READ footerText NOTIFY changed)
    Q_PROPERTY(bool footerTappable READ footerTappable NOTIFY changed)
public:
    explicit RefreshTracker(QObject* parent = nullptr);

    QQuickItem* view() const { return m_view; }
    void setView(QQuickItem* view);
    BaseRefreshListModelBase* pageModel() const { return m_model; }
    void setPageModel(BaseRefreshListModelBase* model);
    BaseListModelBase* listModel() const { return m_list; }
    void setListModel(BaseListModelBase* model);
    BaseModel* pullModel() const { return m_pull; }
    void setPullModel(BaseModel* model);
    qreal pullThreshold() const { return m_pullThreshold; }
    void setPullThreshold(qreal threshold);

    bool headerShown() const;
    QString headerText() const;
    bool footerShown() const;
    QString footerText() const;
    bool footerTappable() const;

    Q_INVOKABLE void tapFooter();

signals:
    void viewChanged();
    void pageModelChanged();
    void changed();
    // Pulled far enough and released: the reload has started.
    void pulled();

private slots:
    void viewMoved();
    void dragEnded();
    void atEndMaybe();
    void pullSettled();

private:
    void connectAll(const char* signal, const char* slot);
    qreal number(const char* property) const;
    bool flag(const char* property) const;
    bool pulled() const;
    bool pulledFar() const;
    bool hasRows() const;
    bool refreshing() const;
    void watchRows(QAbstractItemModel* rows);
    bool fillsView() const;
    RefreshController::FooterState footerState() const;
    void loadMoreWhenAtEnd();

    QPointer<QQuickItem> m_view;
    QPointer<BaseRefreshListModelBase> m_model;
    QPointer<BaseListModelBase> m_list;
    bool m_listPulled = false;  // the unpaged list reloads because it was pulled
    QPointer<BaseModel> m_pull;
    bool m_pullRunning = false;
    qreal m_pullThreshold = 64;
    QList<QMetaObject::Connection> m_viewConnections;
    QList<QMetaObject::Connection> m_modelConnections;
    bool m_checkQueued = false;
};
