/*
 * Moves the reader's text size along a fixed list of steps and keeps the choice in the settings.
 * Buttons, keys and wheel all end in setPercent(), which notifies and saves. The percentage is a
 * member of the steps at all times, and step() relies on that to find its place.
 */
#include "reader_text_size.h"

#include "base/service_registry.h"
#include "data/service_errors.h"
#include "data/settings_data_source.h"
#include "platform/store_error.h"

#include <algorithm>
#include <cstdlib>

ReaderTextSize::ReaderTextSize(QObject* parent)
    : ReaderTextSize(containerDI().get<SettingsDataSource>(), parent)
{
}

ReaderTextSize::ReaderTextSize(SettingsDataSource& settings, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
{
    try {
        const int kept = m_settings.readerTextSize();
        if (std::find(steps.cbegin(), steps.cend(), kept) != steps.cend())
            m_percent = kept;
    } catch (const StoreError& error) {
        logFailure("reading the reader's text size", error);
    }
}

void ReaderTextSize::enlarge()
{
    step(1);
}

void ReaderTextSize::shrink()
{
    step(-1);
}

void ReaderTextSize::reset()
{
    setPercent(normal);
}

bool ReaderTextSize::handleKey(int key, int modifiers)
{
    // The keypad flag is ignored, but Ctrl together with Shift or Alt is refused.
    if ((Qt::KeyboardModifiers(modifiers) & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    switch (key) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        enlarge();
        return true;
    case Qt::Key_Minus:
        shrink();
        return true;
    case Qt::Key_0:
        reset();
        return true;
    default:
        return false;
    }
}

void ReaderTextSize::turnWheel(int angleDelta)
{
    // A turn back the other way drops what was gathered.
    if ((m_wheel > 0 && angleDelta < 0) || (m_wheel < 0 && angleDelta > 0))
        m_wheel = 0;
    m_wheel += angleDelta;
    // An angle of 300 makes two steps and leaves 60 for the next turn; a following -120 drops that
    // 60 and makes one step back.
    while (std::abs(m_wheel) >= wheelNotch) {
        const int direction = m_wheel > 0 ? 1 : -1;
        m_wheel -= direction * wheelNotch;
        step(direction);
    }
}

void ReaderTextSize::step(int direction)
{
    // From 100, at index 2, a step up reaches index 3, which is 115. From 200, at index 7, the
    // target 8 is out of range and nothing changes.
    const auto target = (std::find(steps.cbegin(), steps.cend(), m_percent) - steps.cbegin()) + direction;
    if (target >= 0 && target < qsizetype(steps.size()))
        setPercent(steps.at(target));
}

void ReaderTextSize::setPercent(int percent)
{
    if (percent == m_percent)
        return;
    m_percent = percent;
    // Notified before saving, so the new size stays in use even when the store fails.
    Q_EMIT percentChanged();
    try {
        m_settings.saveReaderTextSize(percent);
    } catch (const StoreError& error) {
        logFailure("keeping the reader's text size", error);
    }
}
