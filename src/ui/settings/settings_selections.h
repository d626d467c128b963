#pragma once

#include "data/models/settings_response.h"

#include <optional>

// What the settings screen has chosen: a model and the switched-on features, in the order they were switched on.
class SettingsSelections {
public:
    const std::optional<QString>& model() const { return m_model; }
    const QStringList& features() const { return m_features; }

    // Takes the service's values for what is not chosen: the current model until one is chosen, and the enabled
    // features whenever none is on, so switching off the last feature switches the service's ones on again.
    void syncWith(const std::optional<ModelSettings>& model, const std::optional<FeaturesSettings>& features);
    void selectModel(const QString& id) { m_model = id; }
    // Off when on, otherwise on at the end.
    void toggleFeature(const QString& feature);

private:
    std::optional<QString> m_model;
    QStringList m_features;
};
