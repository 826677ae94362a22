#pragma once

#include <typeindex>
#include <unordered_map>

// What a page model uses of the application: its services, the session, the toast. A model
// asks its own (service<CaseService>()), which gives the application's instance unless a
// test provided another, so no page model reaches for instance() itself.
class Services {
public:
    // nullptr takes back what was provided.
    template <typename S>
    void provide(S* service) {
        if (service)
            m_provided[std::type_index(typeid(S))] = service;
        else
            m_provided.erase(std::type_index(typeid(S)));
    }
    template <typename S>
    S& get() const {
        const auto it = m_provided.find(std::type_index(typeid(S)));
        return it == m_provided.end() ? S::instance() : *static_cast<S*>(it->second);
    }

private:
    std::unordered_map<std::type_index, void*> m_provided;
};
