/*
 * Gives QML the colours and fonts to draw with. A scheme colour is looked up by its role in both
 * the light and the dark scheme and mixed by m_darkness, so its getter stores nothing and answers
 * for the current point of a fade. The appearance comes in through follow; its later changes run
 * m_fade, whose steps move m_darkness and emit colorsChanged, the one signal the scheme colours
 * share. Colours that do not depend on the scheme shown, and the fonts, are constant properties
 * without a signal.
 */
#pragma once

#include "ui/theme/color_scheme.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QVariantAnimation>
#include <QtQmlIntegration>

// Only a reference to it is used here, so the declaration is enough and the class's header stays
// out of this one.
class Appearance;

// The application's colours, derived from one seed colour by the tonal-spot method, light or dark as the
// appearance says (a change fades from one scheme to the other in 200 ms), and the Material type scale in Roboto.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The scheme shown, or being faded to.
    Q_PROPERTY(bool dark READ isDark NOTIFY darkChanged)
    Q_PROPERTY(QColor primary READ primary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY colorsChanged)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSecondary READ onSecondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY colorsChanged)
    Q_PROPERTY(QColor onTertiary READ onTertiary NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiaryContainer READ tertiaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onTertiaryContainer READ onTertiaryContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor error READ error NOTIFY colorsChanged)
    Q_PROPERTY(QColor onError READ onError NOTIFY colorsChanged)
    Q_PROPERTY(QColor errorContainer READ errorContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor onErrorContainer READ onErrorContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor background READ background NOTIFY colorsChanged)
    Q_PROPERTY(QColor onBackground READ onBackground NOTIFY colorsChanged)
    Q_PROPERTY(QColor surface READ surface NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceVariant READ surfaceVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant NOTIFY colorsChanged)
    Q_PROPERTY(QColor outline READ outline NOTIFY colorsChanged)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant NOTIFY colorsChanged)
    // The thin outline of tinted panels: the outline variant at half strength.
    Q_PROPERTY(QColor faintOutline READ faintOutline NOTIFY colorsChanged)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY colorsChanged)
    Q_PROPERTY(QColor scrim READ scrim NOTIFY colorsChanged)
    // What darkens the window behind sheets and dialogs, in both schemes: the scrim at half strength (Qt Quick
    // Material's dims are greys, which lighten the dark scheme's surfaces and the reader's page).
    Q_PROPERTY(QColor dim READ dim CONSTANT)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor inverseOnSurface READ inverseOnSurface NOTIFY colorsChanged)
    Q_PROPERTY(QColor inversePrimary READ inversePrimary NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceDim READ surfaceDim NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceBright READ surfaceBright NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerLowest READ surfaceContainerLowest NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerLow READ surfaceContainerLow NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainer READ surfaceContainer NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh NOTIFY colorsChanged)
    Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest NOTIFY colorsChanged)
    // The loading placeholder's base and sweeping band: greys on the light scheme, surface tones on the dark one.
    Q_PROPERTY(QColor shimmerBase READ shimmerBase NOTIFY colorsChanged)
    Q_PROPERTY(QColor shimmerBand READ shimmerBand NOTIFY colorsChanged)
    // Fixed colours outside the scheme. The story reader's page is dark in both schemes: the light scheme's
    // inverse surface.
    Q_PROPERTY(QColor readerPage READ readerPage CONSTANT)
    // What stands out on the reader's page (the focus ring): the dark scheme's primary.
    Q_PROPERTY(QColor readerAccent READ readerAccent CONSTANT)
    Q_PROPERTY(QColor amber MEMBER m_amber CONSTANT)
    Q_PROPERTY(QColor red MEMBER m_red CONSTANT)
    Q_PROPERTY(QColor red400 MEMBER m_red400 CONSTANT)
    Q_PROPERTY(QColor greenAccent MEMBER m_greenAccent CONSTANT)
    Q_PROPERTY(QColor loaderDot MEMBER m_loaderDot CONSTANT)
    Q_PROPERTY(QColor blueGrey MEMBER m_blueGrey CONSTANT)
    Q_PROPERTY(QColor redAccent MEMBER m_redAccent CONSTANT)
    Q_PROPERTY(QFont displayLarge READ displayLarge CONSTANT)
    Q_PROPERTY(QFont displayMedium READ displayMedium CONSTANT)
    Q_PROPERTY(QFont displaySmall READ displaySmall CONSTANT)
    Q_PROPERTY(QFont headlineLarge READ headlineLarge CONSTANT)
    Q_PROPERTY(QFont headlineMedium READ headlineMedium CONSTANT)
    Q_PROPERTY(QFont headlineSmall READ headlineSmall CONSTANT)
    Q_PROPERTY(QFont titleLarge READ titleLarge CONSTANT)
    Q_PROPERTY(QFont titleMedium READ titleMedium CONSTANT)
    Q_PROPERTY(QFont titleSmall READ titleSmall CONSTANT)
    Q_PROPERTY(QFont bodyLarge READ bodyLarge CONSTANT)
    Q_PROPERTY(QFont bodyMedium READ bodyMedium CONSTANT)
    Q_PROPERTY(QFont bodySmall READ bodySmall CONSTANT)
    Q_PROPERTY(QFont labelLarge READ labelLarge CONSTANT)
    Q_PROPERTY(QFont labelMedium READ labelMedium CONSTANT)
    Q_PROPERTY(QFont labelSmall READ labelSmall CONSTANT)

public:
    // The constructor generates both schemes from it, so a new value changes the scheme colours
    // together but leaves the fixed ones, such as m_amber and the shimmer greys, as they are.
    static constexpr QRgb seed = 0xFF474026;
    // The time for the whole way from light to dark or back. A fade that starts part of the way
    // along gets only its share of it.
    static constexpr int fadeMilliseconds = 200;

    // Shows the light scheme until told otherwise.
    explicit Theme(QObject* parent = nullptr);

    // Shows the scheme the appearance asks for at once, then fades with its changes.
    void follow(Appearance& appearance);

    // Already gives the new scheme while the colours are still fading towards it, so it must not
    // be used to tell which colours are on screen.
    bool isDark() const { return m_dark; }

    // This and the other getters built on shown() compute the colour on each call. During a fade
    // the result belongs to neither scheme, so a caller that keeps a copy has to fetch it again on
    // colorsChanged.
    QColor primary() const { return shown(&ColorScheme::primary); }
    // In Material's scheme an "on" role is the colour for text and icons drawn over the role it is
    // paired with, so the two should be used together to keep the contrast.
    QColor onPrimary() const { return shown(&ColorScheme::onPrimary); }
    QColor primaryContainer() const { return shown(&ColorScheme::primaryContainer); }
    QColor onPrimaryContainer() const { return shown(&ColorScheme::onPrimaryContainer); }
    QColor secondary() const { return shown(&ColorScheme::secondary); }
    QColor onSecondary() const { return shown(&ColorScheme::onSecondary); }
    QColor secondaryContainer() const { return shown(&ColorScheme::secondaryContainer); }
    QColor onSecondaryContainer() const { return shown(&ColorScheme::onSecondaryContainer); }
    QColor tertiary() const { return shown(&ColorScheme::tertiary); }
    QColor onTertiary() const { return shown(&ColorScheme::onTertiary); }
    QColor tertiaryContainer() const { return shown(&ColorScheme::tertiaryContainer); }
    QColor onTertiaryContainer() const { return shown(&ColorScheme::onTertiaryContainer); }
    QColor error() const { return shown(&ColorScheme::error); }
    QColor onError() const { return shown(&ColorScheme::onError); }
    QColor errorContainer() const { return shown(&ColorScheme::errorContainer); }
    QColor onErrorContainer() const { return shown(&ColorScheme::onErrorContainer); }
    QColor background() const { return shown(&ColorScheme::background); }
    QColor onBackground() const { return shown(&ColorScheme::onBackground); }
    QColor surface() const { return shown(&ColorScheme::surface); }
    QColor onSurface() const { return shown(&ColorScheme::onSurface); }
    QColor surfaceVariant() const { return shown(&ColorScheme::surfaceVariant); }
    QColor onSurfaceVariant() const { return shown(&ColorScheme::onSurfaceVariant); }
    QColor outline() const { return shown(&ColorScheme::outline); }
    QColor outlineVariant() const { return shown(&ColorScheme::outlineVariant); }
    QColor faintOutline() const
    {
        QColor color = outlineVariant();
        // Replaces the alpha of the mixed colour rather than scaling it, so the outline is equally
        // transparent at each point of a fade.
        color.setAlphaF(0.5);
        return color;
    }
    // The light end is a fixed grey instead of a scheme role, so this calls mixed() directly
    // rather than shown(). The grey still fades into the dark scheme's tone along with the other
    // colours.
    QColor shimmerBase() const { return mixed(m_grey300.rgb(), m_darkScheme.surfaceContainerHigh); }
    // Must come from the same pair of sources as the base, grey for light and surface tone for
    // dark, or the band would stop matching it during a fade.
    QColor shimmerBand() const { return mixed(m_grey100.rgb(), m_darkScheme.surfaceBright); }
    // Reads the light scheme itself, not the mix, so the page keeps its colour when the appearance
    // changes. That is what lets its property be CONSTANT; going through shown() would need a
    // notify signal.
    QColor readerPage() const { return QColor::fromRgb(m_lightScheme.inverseSurface); }
    // Taken from the dark scheme whatever is shown, because the page it stands out on stays dark
    // too.
    QColor readerAccent() const { return QColor::fromRgb(m_darkScheme.primary); }
    QColor shadow() const { return shown(&ColorScheme::shadow); }
    QColor scrim() const { return shown(&ColorScheme::scrim); }
    QColor dim() const
    {
        // Uses one scheme's scrim without mixing, as its CONSTANT property requires. fromRgb makes
        // the colour opaque first, and the next line sets the half strength.
        QColor color = QColor::fromRgb(m_lightScheme.scrim);
        color.setAlphaF(0.5);
        return color;
    }
    QColor inverseSurface() const { return shown(&ColorScheme::inverseSurface); }
    QColor inverseOnSurface() const { return shown(&ColorScheme::inverseOnSurface); }
    QColor inversePrimary() const { return shown(&ColorScheme::inversePrimary); }
    QColor surfaceDim() const { return shown(&ColorScheme::surfaceDim); }
    QColor surfaceBright() const { return shown(&ColorScheme::surfaceBright); }
    QColor surfaceContainerLowest() const { return shown(&ColorScheme::surfaceContainerLowest); }
    QColor surfaceContainerLow() const { return shown(&ColorScheme::surfaceContainerLow); }
    QColor surfaceContainer() const { return shown(&ColorScheme::surfaceContainer); }
    QColor surfaceContainerHigh() const { return shown(&ColorScheme::surfaceContainerHigh); }
    QColor surfaceContainerHighest() const { return shown(&ColorScheme::surfaceContainerHighest); }

    // The fonts depend on neither the scheme nor the fade, so they are built anew on each call and
    // need no signal. Sizes are in pixels, and the weight is 400 or 500.
    QFont displayLarge() const;
    QFont displayMedium() const;
    QFont displaySmall() const;
    QFont headlineLarge() const;
    QFont headlineMedium() const;
    QFont headlineSmall() const;
    QFont titleLarge() const;
    QFont titleMedium() const;
    QFont titleSmall() const;
    QFont bodyLarge() const;
    QFont bodyMedium() const;
    QFont bodySmall() const;
    QFont labelLarge() const;
    QFont labelMedium() const;
    QFont labelSmall() const;

Q_SIGNALS:
    // Emitted when the target scheme flips, before the first colour of the fade changes.
    void darkChanged();
    // Emitted repeatedly during a fade, once for each value the animation reports, so work bound
    // to it should stay cheap.
    void colorsChanged();

private:
    // Fades to the light or dark scheme.
    void setDark(bool dark);
    // Takes a pointer to a member so that one role picks the same field from both schemes: with
    // &ColorScheme::primary it mixes m_lightScheme.primary with m_darkScheme.primary. A new scheme
    // colour needs just a getter with its role and a property notified by colorsChanged.
    QColor shown(QRgb ColorScheme::*role) const { return mixed(m_lightScheme.*role, m_darkScheme.*role); }
    // The colour between light and dark that the fade has reached.
    QColor mixed(QRgb light, QRgb dark) const;

    // Both schemes are computed once in the constructor and never change, so a fade only mixes
    // finished colours.
    const ColorScheme m_lightScheme;
    const ColorScheme m_darkScheme;
    // The target of the latest change, not the state of the fade; setDark compares against it to
    // ignore a repeated request.
    bool m_dark = false;
    double m_darkness = 0.0; // 0 shows the light scheme, 1 the dark one
    // Runs from the current m_darkness to 0 or 1. It is the only writer of m_darkness besides
    // follow, which stops it first.
    QVariantAnimation m_fade;
    // The colours from here on are the same in both schemes. Those exposed to QML are read through
    // MEMBER properties marked CONSTANT, so they must not be changed after construction.
    QColor m_amber { 0xFF, 0xC1, 0x07 };
    QColor m_red { 0xF4, 0x43, 0x36 };
    QColor m_red400 { 0xEF, 0x53, 0x50 };
    QColor m_greenAccent { 0x69, 0xF0, 0xAE };
    QColor m_loaderDot { 0xBC, 0x83, 0x7F };
    QColor m_blueGrey { 0x60, 0x7D, 0x8B };
    // This grey and the next have no property of their own; they serve only as the light ends of
    // the shimmer colours.
    QColor m_grey100 { 0xF5, 0xF5, 0xF5 };
    QColor m_grey300 { 0xE0, 0xE0, 0xE0 };
    QColor m_redAccent { 0xFF, 0x52, 0x52 };
};
