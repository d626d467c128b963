#pragma once

#include "data/models/settings_response.h"
#include "ui/bloc.h"
#include "ui/load_view.h"
#include "ui/settings/settings_selections.h"

#include <QVariantList>
#include <QtQmlIntegration>

#include <optional>
#include <variant>

class SettingsRepository;

class SettingsState {
    Q_GADGET
    QML_VALUE_TYPE(settingsState)
    Q_PROPERTY(bool hasSettings READ hasSettings CONSTANT)
    Q_PROPERTY(QString currentModel READ currentModel CONSTANT)
    Q_PROPERTY(QVariantList models READ modelsForQml CONSTANT) // of { id, title }
    Q_PROPERTY(QStringList allFeatures READ allFeatures CONSTANT)
    Q_PROPERTY(bool isLoading MEMBER isLoading CONSTANT)
    Q_PROPERTY(bool isSaving MEMBER isSaving CONSTANT)
    Q_PROPERTY(bool isFailed MEMBER isFailed CONSTANT)
    Q_PROPERTY(LoadView view READ view CONSTANT)

public:
    std::optional<ModelSettings> model {};
    std::optional<FeaturesSettings> features {};
    bool isLoading = false;
    bool isSaving = false;
    // The last operation failed.
    bool isFailed = false;

    struct Changes {
        std::optional<SettingsResponse> settings {};
        std::optional<bool> isLoading {};
        std::optional<bool> isSaving {};
    };
    // Each value not given is kept; the error flag always comes from the call.
    SettingsState copyWith(bool failed, Changes changes) const;

    bool hasSettings() const { return model && features; }
    LoadView view() const { return { .isLoading = isLoading, .isFailed = isFailed, .isEmpty = !hasSettings() }; }
    QString currentModel() const { return model ? model->current : QString(); }
    QVariantList modelsForQml() const;
    // The position of a model among those offered, -1 when it is not offered.
    Q_INVOKABLE int modelIndex(const QString& id) const;
    QStringList allFeatures() const { return features ? features->all : QStringList(); }
};

struct LoadSettingsEvent { };
struct SaveSettingsEvent {
    QString model;
    QStringList features;
};
using SettingsEvent = std::variant<LoadSettingsEvent, SaveSettingsEvent>;

// The service's switches: loads them, keeps the screen's choice of model and features, and saves that choice.
class SettingsBloc : public Bloc<SettingsState> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SettingsState state READ state NOTIFY stateChanged)
    // The chosen model id, empty until one is known.
    Q_PROPERTY(QString selectedModel READ selectedModel NOTIFY selectionsChanged)
    Q_PROPERTY(QStringList selectedFeatures READ selectedFeatures NOTIFY selectionsChanged)

public:
    explicit SettingsBloc(QObject* parent = nullptr); // with the registry's SettingsRepository
    explicit SettingsBloc(SettingsRepository& settings, QObject* parent = nullptr);

    void add(SettingsEvent event);

    Q_INVOKABLE void loadSettings() { add(LoadSettingsEvent()); }
    Q_INVOKABLE void selectModel(const QString& id);
    Q_INVOKABLE void toggleFeature(const QString& feature);
    // Sends the chosen model and features; nothing while no model is chosen.
    Q_INVOKABLE void save();

    QString selectedModel() const { return m_selections.model().value_or(QString()); }
    QStringList selectedFeatures() const { return m_selections.features(); }

Q_SIGNALS:
    void selectionsChanged();

private:
    QCoro::Task<> load();
    QCoro::Task<> store(QString model, QStringList features);
    void syncSelections();

    SettingsRepository& m_settings;
    SettingsSelections m_selections;
};
