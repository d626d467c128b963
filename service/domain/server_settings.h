#pragma once

#include <QList>
#include <QStringList>

class SettingsStore;

struct StoryModel {
    QString id;
    QString title;
    QString costContext;
    QString costCompletion;
};

// The switches administrators set: which paid features are on, and the model stories are written with.
class ServerSettings {
public:
    explicit ServerSettings(SettingsStore& store);

    static const QList<StoryModel>& models();

    QString currentModel() const;
    // Wire names in the catalogue's order; every feature is on until an administrator saves otherwise.
    QStringList enabledFeatures() const;
    bool isEnabled(QStringView feature) const;
    // Throws DomainRefusal(InvalidInput) for a model or a feature the service does not know, changing nothing.
    void save(const QString& model, const QStringList& enabledFeatures);

private:
    SettingsStore& m_store;
};
