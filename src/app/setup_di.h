#pragma once

struct ClientSettings;

// Registers SettingsDataSource, RemoteDataSource, UserRepository, TranslationRepository, StoriesRepository,
// SettingsRepository and AnalyticsRepository, in this order, each built from the ones before it.
void setupDi(const ClientSettings& settings);
