/*
 * Decides between light and dark from the user's choice and, when that is System, the desktop's
 * preference. A changed choice and a changed desktop preference both end in updateDark, which
 * compares the answer with m_dark, the last one announced, and signals only a real difference.
 */
#include "appearance.h"

#include "data/service_errors.h"
#include "data/settings_data_source.h"
#include "platform/store_error.h"

using namespace Qt::StringLiterals;

namespace {

QString nameOf(Appearance::Choice choice)
{
    switch (choice) {
    case Appearance::Choice::Light:
        return u"light"_s;
    case Appearance::Choice::Dark:
        return u"dark"_s;
    case Appearance::Choice::System:
        break;
    }
    // System, the default, also names a value outside the enum.
    return u"system"_s;
}

} // namespace

Appearance::Appearance(
    SettingsDataSource& settings, DesktopColorScheme& desktop, std::optional<Choice> sessionChoice)
    : m_settings(settings)
    , m_desktop(desktop)
{
    if (sessionChoice) {
        m_choice = *sessionChoice;
    } else {
        try {
            // An unknown text counts as System; a failed read leaves the member's default, which
            // is System too.
            m_choice = choiceNamed(m_settings.colorSchemeChoice()).value_or(Choice::System);
        } catch (const StoreError& error) {
            logFailure("reading the chosen colour scheme", error);
        }
    }
    m_dark = isDark();
    connect(&m_desktop, &DesktopColorScheme::preferenceChanged, this, &Appearance::updateDark);
}

std::optional<Appearance::Choice> Appearance::choiceNamed(QStringView name)
{
    for (const Choice choice : { Choice::System, Choice::Light, Choice::Dark }) {
        if (name == nameOf(choice))
            return choice;
    }
    return std::nullopt;
}

void Appearance::setChoice(Choice choice)
{
    if (choice != m_choice) {
        m_choice = choice;
        Q_EMIT choiceChanged();
        updateDark();
    }
    // Saved even when the choice is unchanged, so choosing what the command line gave for this run
    // makes it the remembered one.
    try {
        m_settings.saveColorSchemeChoice(nameOf(choice));
    } catch (const StoreError& error) {
        logFailure("saving the chosen colour scheme", error);
    }
}

bool Appearance::isDark() const
{
    switch (m_choice) {
    case Choice::Light:
        return false;
    case Choice::Dark:
        return true;
    case Choice::System:
        break;
    }
    return m_desktop.preference() == DesktopColorScheme::Preference::Dark;
}

void Appearance::updateDark()
{
    // Going from System on a dark desktop to Dark changes the choice but not the result, so
    // nothing is announced.
    if (isDark() == m_dark)
        return;
    m_dark = isDark();
    Q_EMIT darkChanged();
}
