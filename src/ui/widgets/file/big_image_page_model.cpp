/*
 * Holds the preview's arguments; the setters share one signal because the derived values depend on
 * several of them.
 */
#include "big_image_page_model.h"

void BigImagePageModel::setUrls(const QStringList& urls) {
    m_urls = urls;
    emit changed();
}

void BigImagePageModel::setInitialPage(int page) {
    m_initialPage = page;
    emit changed();
}

void BigImagePageModel::setFileSuffixes(const QStringList& suffixes) {
    m_suffixes = suffixes;
    emit changed();
}

// With three urls, pages 0 to 2 are valid; -1 and 3 are not.
bool BigImagePageModel::showsNothing() const {
    return m_urls.isEmpty() || m_initialPage < 0 || m_initialPage >= m_urls.size();
}

QString BigImagePageModel::suffixAt(int index) const {
    return m_suffixes.value(index);
}
