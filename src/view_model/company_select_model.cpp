#include "view_model/company_select_model.h"

#include <QQmlEngine>
#include <algorithm>

#include "manager/session.h"
#include "manager/sp_helper.h"
#include "net/service/address_service.h"
#include "util/log.h"

namespace {
void storeSelectedId(const QString& id) {
    if (!SpHelper::setSelectCompanyId(id)) qCDebug(lcStorage) << "storing the selection failed";
}

QList<Company> cachedCompanies() {
    QList<Company> list;
    try {
        for (const Json& json : SpHelper::getCompanyList()) list.append(Company::fromJson(json));
    } catch (const JsonReadError& e) {
        qCWarning(lcStorage) << "cached organisations unreadable:" << e.what();
        return {};
    }
    return list;
}
}  // namespace

CompanySelectModel::CompanySelectModel(AddressService* service, QObject* parent)
    : BaseModel(parent), m_list(new RecordListModel<Company>(this)), m_service(service) {}

CompanySelectModel& CompanySelectModel::instance() {
    static CompanySelectModel* model = new CompanySelectModel(nullptr);
    return *model;
}

CompanySelectModel* CompanySelectModel::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

AddressService& CompanySelectModel::service() const {
    return m_service ? *m_service : AddressService::instance();
}

Future<QList<Company>> CompanySelectModel::fetch(std::function<void(const QList<Company>&)> onValue,
                                                 std::function<void(const AppError&)> onError) {
    const Future<QList<Company>> request = service().getMyCompanyData();
    m_fetch.start<QList<Company>>(
        request,
        [this, onValue](const QList<Company>& list) {
            emit loadingChanged();
            onValue(list);
        },
        [this, onError](const AppError& error) {
            emit loadingChanged();
            onError(error);
        });
    emit loadingChanged();
    return request;
}

Future<Done> CompanySelectModel::preLoad() {
    setSelectedCompanies(cachedCompanies(), false);
    const auto request = fetch(
        [this](const QList<Company>& list) { setSelectedCompanies(list, true); },
        [](const AppError& error) {
            qCDebug(lcModel).noquote() << "loading the organisations failed:" << error.toString();
        });
    // Over when the request is, even when a newer fetch has taken its place; whoever waits
    // for it keeps it running, and cancels it by leaving.
    return request.map([](const QList<Company>&) { return Done{}; }).recover([](const AppError&) {
        return Done{};
    });
}

void CompanySelectModel::loadData() {
    fetch(
        [this](const QList<Company>& list) {
            setSelectedCompanies(list, true);
            emit loadFinished(true);
        },
        [this](const AppError& error) {
            showErrorToast(&error);
            emit loadFinished(false);
        });
}

void CompanySelectModel::setSelectedCompanies(const QList<Company>& list, bool notify) {
    m_sameList = Company::sameList(list, m_companies);
    m_companies = list;
    QList<Json> cache;
    for (const Company& c : list) cache.append(c.toJson());
    if (!SpHelper::setCompanyList(cache)) qCDebug(lcStorage) << "caching the organisations failed";
    m_list->replaceAll(list);
    emit contentChanged();
    if (!m_sameList) emit organisationsChanged();

    std::optional<Company> choice;
    if (!list.isEmpty()) {
        if (selectedCompany()) {
            // The list's record of the same organisation: a role granted or revoked, or an
            // edit, counts from now on (the role decides who may transfer cases).
            choice = selectedCompany();
            for (const Company& c : list)
                if (c.id == choice->id) {
                    choice = c;
                    break;
                }
        } else {
            const QString storedId = SpHelper::getSelectCompanyId();
            for (const Company& c : list)
                if (c.id == storedId) {
                    choice = c;
                    break;
                }
            if (!choice) choice = list.first();
        }
    }
    upSelectedCompany(choice, notify);
}

void CompanySelectModel::upSelectedCompany(const std::optional<Company>& company, bool notify) {
    std::optional<Company> result;
    if (company && !m_companies.isEmpty()) {
        const bool known = std::any_of(m_companies.cbegin(), m_companies.cend(),
                                       [&](const Company& c) { return c.id == company->id; });
        // The record passed in is kept even when the list holds a newer one with its id.
        result = known ? *company : m_companies.first();
    }
    if (!company) storeSelectedId(QString());
    if (m_sameList && Company::same(result, selectedCompany())) return;

    Session::instance().setSelectedCompany(result);
    storeSelectedId(result ? result->id : QString());
    emit contentChanged();
    if (notify) {
        ++m_revision;
        emit selectedCompanyChanged();
        notifyListeners();
    }
}

void CompanySelectModel::reset() {
    if (m_fetch.running()) {
        m_fetch.clear();
        emit loadingChanged();
    }
    m_companies.clear();
    Session::instance().setSelectedCompany(std::nullopt);
    m_sameList = false;
    m_list->clear();
    emit contentChanged();
}

void CompanySelectModel::select(int index) {
    if (index < 0 || index >= m_companies.size()) return;
    upSelectedCompany(m_companies.at(index));
}

void CompanySelectModel::selectById(const QString& id) {
    for (const Company& c : m_companies)
        if (c.id == id) {
            upSelectedCompany(c);
            return;
        }
}

bool CompanySelectModel::openMenu() {
    loadData();
    return !m_companies.isEmpty();
}

const std::optional<Company>& CompanySelectModel::selectedCompany() const {
    return Session::instance().selectedCompany();
}

QString CompanySelectModel::selectedName() const {
    return selectedCompany() ? selectedCompany()->companyName.value_or(QString()) : QString();
}

int CompanySelectModel::selectedIndex() const {
    const auto& selected = selectedCompany();
    if (!selected) return -1;
    for (qsizetype i = 0; i < m_companies.size(); ++i)
        if (m_companies[i].id == selected->id) return int(i);
    return -1;
}
