#include "settings_selections.h"

void SettingsSelections::syncWith(
    const std::optional<ModelSettings>& model, const std::optional<FeaturesSettings>& features)
{
    if (model && !m_model)
        m_model = model->current;
    if (features && m_features.isEmpty()) {
        m_features = features->enabled;
        m_features.removeDuplicates();
    }
}

void SettingsSelections::toggleFeature(const QString& feature)
{
    if (!m_features.removeOne(feature))
        m_features.append(feature);
}
