#pragma once

class QQmlApplicationEngine;
struct ClientSettings;

// Loads the client's window into the engine: the module's import path, the image providers, the root QML; Return
// and Enter press buttons from then on.
void loadClientWindow(QQmlApplicationEngine& engine, const ClientSettings& settings);
