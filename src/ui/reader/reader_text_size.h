#pragma once

#include <QObject>
#include <QtQmlIntegration>

#include <array>

class SettingsDataSource;

// The size of the reader's text, in steps on top of the responsive size: Ctrl with "+" or "=", "-" and "0",
// Ctrl with the wheel, and the top bar's buttons change it. Kept in the settings file for every story; a kept
// value that is not a step, or a store that cannot be read, gives the normal size.
class ReaderTextSize : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int percent READ percent NOTIFY percentChanged)
    Q_PROPERTY(double scale READ scale NOTIFY percentChanged)
    Q_PROPERTY(bool canEnlarge READ canEnlarge NOTIFY percentChanged)
    Q_PROPERTY(bool canShrink READ canShrink NOTIFY percentChanged)

public:
    static constexpr std::array<int, 8> steps { 80, 90, 100, 115, 130, 150, 175, 200 };
    static constexpr int normal = 100;
    // One notch of a mouse wheel; a touchpad's smaller steps add up to it.
    static constexpr int wheelNotch = 120;

    explicit ReaderTextSize(QObject* parent = nullptr); // with the registry's settings
    explicit ReaderTextSize(SettingsDataSource& settings, QObject* parent = nullptr);

    int percent() const { return m_percent; }
    double scale() const { return m_percent / 100.0; }
    bool canEnlarge() const { return m_percent < steps.back(); }
    bool canShrink() const { return m_percent > steps.front(); }

    Q_INVOKABLE void enlarge();
    Q_INVOKABLE void shrink();
    Q_INVOKABLE void reset();
    // Ctrl with "+", "=", "-" or "0" (on the keypad too); false for any other key, which is left to others.
    Q_INVOKABLE bool handleKey(int key, int modifiers);
    // The vertical angle of a wheel turned with Ctrl: away from the user enlarges.
    Q_INVOKABLE void turnWheel(int angleDelta);

Q_SIGNALS:
    void percentChanged();

private:
    void step(int direction);
    void setPercent(int percent);

    SettingsDataSource& m_settings;
    int m_percent = normal;
    int m_wheel = 0;
};
