#pragma once

#include "platform/desktop_color_scheme.h"

#include <QObject>

#include <optional>

class SettingsDataSource;

// Which colour scheme shows: the user's choice (remembered in the settings file, or given for one run on the
// command line), and when that is "as the system", the desktop's preference; light when the desktop states none.
class Appearance : public QObject {
    Q_OBJECT
    Q_PROPERTY(Choice choice READ choice WRITE setChoice NOTIFY choiceChanged)
    Q_PROPERTY(bool dark READ isDark NOTIFY darkChanged)

public:
    enum class Choice { System, Light, Dark };
    Q_ENUM(Choice)

    // sessionChoice: from the command line; it holds for this run instead of the remembered one.
    Appearance(SettingsDataSource& settings, DesktopColorScheme& desktop, std::optional<Choice> sessionChoice);

    // "system", "light" or "dark"; nothing for another text.
    static std::optional<Choice> choiceNamed(QStringView name);

    Choice choice() const { return m_choice; }
    // Shows the choice at once and remembers it in the settings file.
    void setChoice(Choice choice);
    bool isDark() const;

Q_SIGNALS:
    void choiceChanged();
    void darkChanged();

private:
    void updateDark();

    SettingsDataSource& m_settings;
    DesktopColorScheme& m_desktop;
    Choice m_choice = Choice::System;
    bool m_dark = false;
};
