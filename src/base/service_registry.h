#pragma once

#include <QtGlobal>

#include <memory>
#include <typeindex>
#include <vector>

// A process-wide map from a type to its one instance, filled once at start-up.
class ServiceRegistry {
public:
    ServiceRegistry() = default;
    ServiceRegistry(const ServiceRegistry&) = delete;
    ServiceRegistry& operator=(const ServiceRegistry&) = delete;
    ~ServiceRegistry() { clear(); }

    template <typename T> T& add(std::unique_ptr<T> instance)
    {
        Q_ASSERT_X(!find(typeid(T)), "ServiceRegistry::add", "a type is registered once");
        T& added = *instance;
        m_entries.push_back({ typeid(T), std::shared_ptr<void>(std::move(instance)) });
        return added;
    }

    // Looking up a type that was never registered is a programming error.
    template <typename T> T& get() const
    {
        void* instance = find(typeid(T));
        if (!instance)
            qFatal("ServiceRegistry: %s is not registered", typeid(T).name());
        return *static_cast<T*>(instance);
    }

    bool isEmpty() const { return m_entries.empty(); }

    // Ends the run: destroys the instances, latest first, while the application object still exists.
    void clear()
    {
        while (!m_entries.empty())
            m_entries.pop_back();
    }

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> instance;
    };

    void* find(std::type_index type) const
    {
        for (const Entry& entry : m_entries) {
            if (entry.type == type)
                return entry.instance.get();
        }
        return nullptr;
    }

    std::vector<Entry> m_entries;
};

// The registry of this process, created on first use.
ServiceRegistry& containerDI();
