#pragma once

class QQmlApplicationEngine;
struct ClientSettings;

// Process-wide choices of the client that must come before its QGuiApplication.
void prepareClientProcess();

// Loads the client's window into the engine: the module's import path, the image providers, the root QML; Return
// and Enter press buttons from then on.
void loadClientWindow(QQmlApplicationEngine& engine, const ClientSettings& settings);
