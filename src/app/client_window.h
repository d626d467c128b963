#pragma once

class QQmlApplicationEngine;
struct ClientSettings;

// Loads the client's window into the engine: the module's import path, the image providers, the root QML.
void loadClientWindow(QQmlApplicationEngine& engine, const ClientSettings& settings);
