#include "settings_bloc.h"

#include "base/service_registry.h"
#include "data/service_errors.h"
#include "data/settings_repo.h"

#include <algorithm>

SettingsState SettingsState::copyWith(bool failed, Changes changes) const
{
    SettingsState next = *this;
    if (changes.settings) {
        next.model = std::move(changes.settings->model);
        next.features = std::move(changes.settings->features);
    }
    next.isLoading = changes.isLoading.value_or(isLoading);
    next.isSaving = changes.isSaving.value_or(isSaving);
    next.isFailed = failed;
    return next;
}

int SettingsState::modelIndex(const QString& id) const
{
    if (!model)
        return -1;
    const auto found = std::find_if(
        model->models.cbegin(), model->models.cend(), [&id](const ModelInfo& info) { return info.id == id; });
    return found == model->models.cend() ? -1 : int(found - model->models.cbegin());
}

SettingsBloc::SettingsBloc(QObject* parent)
    : SettingsBloc(containerDI().get<SettingsRepository>(), parent)
{
}

SettingsBloc::SettingsBloc(SettingsRepository& settings, QObject* parent)
    : Bloc(SettingsState(), parent)
    , m_settings(settings)
{
    connect(this, &BlocBase::stateChanged, this, &SettingsBloc::syncSelections);
}

void SettingsBloc::add(SettingsEvent event)
{
    if (std::holds_alternative<LoadSettingsEvent>(event)) {
        run(load());
        return;
    }
    auto& save = std::get<SaveSettingsEvent>(event);
    run(store(std::move(save.model), std::move(save.features)));
}

void SettingsBloc::syncSelections()
{
    const QString modelBefore = selectedModel();
    const QStringList featuresBefore = selectedFeatures();
    m_selections.syncWith(state().model, state().features);
    if (selectedModel() != modelBefore || selectedFeatures() != featuresBefore
        || selectedModelIndex() != m_signalledModelIndex)
        signalSelections();
}

void SettingsBloc::selectModel(const QString& id)
{
    m_selections.selectModel(id);
    signalSelections();
}

void SettingsBloc::signalSelections()
{
    m_signalledModelIndex = selectedModelIndex();
    Q_EMIT selectionsChanged();
}

void SettingsBloc::toggleFeature(const QString& feature)
{
    m_selections.toggleFeature(feature);
    // The last feature switched off brings back the service's enabled ones.
    m_selections.syncWith(state().model, state().features);
    signalSelections();
}

void SettingsBloc::save()
{
    if (m_selections.model())
        add(SaveSettingsEvent { *m_selections.model(), m_selections.features() });
}

namespace {

SettingsState::Changes withSettings(SettingsResponse settings)
{
    return { .settings = std::move(settings) };
}

} // namespace

QCoro::Task<> SettingsBloc::load()
{
    return withBusyFlag("fetching the server settings", &SettingsState::Changes::isLoading,
        [this] { return m_settings.getSettings(); }, withSettings);
}

QCoro::Task<> SettingsBloc::store(QString model, QStringList features)
{
    return withBusyFlag("saving the server settings", &SettingsState::Changes::isSaving,
        [this, model, features] { return m_settings.save(model, features); }, withSettings);
}
