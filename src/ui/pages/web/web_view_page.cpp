/*
 * Passes addresses to the launcher in Utils; its one instance stays C++-owned, so the QML engine
 * never deletes it.
 */
#include "web_view_page.h"

#include <QQmlEngine>

#include "util/utils.h"

WebViewPage* WebViewPage::create(QQmlEngine*, QJSEngine*) {
    static WebViewPage* page = new WebViewPage;
    QJSEngine::setObjectOwnership(page, QJSEngine::CppOwnership);
    return page;
}

bool WebViewPage::nav(const QString& address) {
    return Utils::launchWebURL(address);
}
