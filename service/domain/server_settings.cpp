/*
 * Reads the administrators' choices from the settings store at each call and fills in defaults for
 * what was never saved. Nothing is cached here, so a saved change shows at the next call. save
 * checks its input against the same model list and catalogue that the getters use.
 */
#include "server_settings.h"

#include "catalogue.h"
#include "domain_refusal.h"
#include "storage/settings_store.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString modelKey = u"model"_s;
const QString featuresKey = u"enabledFeatures"_s;

bool isModel(const QString& id)
{
    return std::ranges::any_of(ServerSettings::models(), [&id](const StoryModel& model) { return model.id == id; });
}

} // namespace

ServerSettings::ServerSettings(SettingsStore& store)
    : m_store(store)
{
}

const QList<StoryModel>& ServerSettings::models()
{
    static const QList<StoryModel> offered {
        { u"quill-lite"_s, u"Quill Lite"_s, u"0.15"_s, u"0.60"_s },
        { u"quill-pro"_s, u"Quill Pro"_s, u"2.50"_s, u"10.00"_s },
    };
    return offered;
}

QString ServerSettings::currentModel() const
{
    // The first model offered is the default, so reordering the list changes it.
    return m_store.value(modelKey).value_or(models().first().id);
}

QStringList ServerSettings::enabledFeatures() const
{
    const std::optional<QString> saved = m_store.value(featuresKey);
    // Nothing saved and an empty saved list differ: the first turns every feature on, the second
    // turns all off.
    const QStringList savedFeatures = saved ? saved->split(u',', Qt::SkipEmptyParts) : QStringList();
    QStringList enabled;
    // Walking the catalogue rather than the saved list sets the order and drops repeats and names
    // no longer in it.
    for (const PaidFeature& feature : Catalogue::features()) {
        if (!saved || savedFeatures.contains(feature.wireName))
            enabled.append(feature.wireName);
    }
    return enabled;
}

bool ServerSettings::isEnabled(QStringView feature) const
{
    return enabledFeatures().contains(feature);
}

void ServerSettings::save(const QString& model, const QStringList& enabledFeatures)
{
    // All checks come before the first write, so a refusal leaves both settings as they were.
    if (!isModel(model))
        throw DomainRefusal(DomainRefusal::Reason::InvalidInput, u"Неизвестная модель: %1"_s.arg(model));
    for (const QString& feature : enabledFeatures) {
        if (!Catalogue::isFeature(feature))
            throw DomainRefusal(DomainRefusal::Reason::InvalidInput, u"Неизвестная функция: %1"_s.arg(feature));
    }
    m_store.setValue(modelKey, model);
    // enabledFeatures splits this at commas, so a wire name must not contain one.
    m_store.setValue(featuresKey, enabledFeatures.join(u','));
}
