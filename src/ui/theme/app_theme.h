#pragma once

#include "ui/theme/color_scheme.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQmlIntegration>

// The application's colours, derived from one seed colour by the tonal-spot method (light), and the
// Material type scale in Roboto.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor onPrimary READ onPrimary CONSTANT)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer CONSTANT)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor onSecondary READ onSecondary CONSTANT)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer CONSTANT)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer CONSTANT)
    Q_PROPERTY(QColor tertiary READ tertiary CONSTANT)
    Q_PROPERTY(QColor onTertiary READ onTertiary CONSTANT)
    Q_PROPERTY(QColor tertiaryContainer READ tertiaryContainer CONSTANT)
    Q_PROPERTY(QColor onTertiaryContainer READ onTertiaryContainer CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor onError READ onError CONSTANT)
    Q_PROPERTY(QColor errorContainer READ errorContainer CONSTANT)
    Q_PROPERTY(QColor onErrorContainer READ onErrorContainer CONSTANT)
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QColor onBackground READ onBackground CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor onSurface READ onSurface CONSTANT)
    Q_PROPERTY(QColor surfaceVariant READ surfaceVariant CONSTANT)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant CONSTANT)
    Q_PROPERTY(QColor outline READ outline CONSTANT)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant CONSTANT)
    // The thin outline of tinted panels: the outline variant at half strength.
    Q_PROPERTY(QColor faintOutline READ faintOutline CONSTANT)
    Q_PROPERTY(QColor shadow READ shadow CONSTANT)
    Q_PROPERTY(QColor scrim READ scrim CONSTANT)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface CONSTANT)
    Q_PROPERTY(QColor inverseOnSurface READ inverseOnSurface CONSTANT)
    Q_PROPERTY(QColor inversePrimary READ inversePrimary CONSTANT)
    Q_PROPERTY(QColor surfaceDim READ surfaceDim CONSTANT)
    Q_PROPERTY(QColor surfaceBright READ surfaceBright CONSTANT)
    Q_PROPERTY(QColor surfaceContainerLowest READ surfaceContainerLowest CONSTANT)
    Q_PROPERTY(QColor surfaceContainerLow READ surfaceContainerLow CONSTANT)
    Q_PROPERTY(QColor surfaceContainer READ surfaceContainer CONSTANT)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh CONSTANT)
    Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest CONSTANT)
    // Fixed colours outside the scheme.
    Q_PROPERTY(QColor amber MEMBER m_amber CONSTANT)
    Q_PROPERTY(QColor red MEMBER m_red CONSTANT)
    Q_PROPERTY(QColor red400 MEMBER m_red400 CONSTANT)
    Q_PROPERTY(QColor greenAccent MEMBER m_greenAccent CONSTANT)
    Q_PROPERTY(QColor loaderDot MEMBER m_loaderDot CONSTANT)
    Q_PROPERTY(QColor blueGrey MEMBER m_blueGrey CONSTANT)
    Q_PROPERTY(QColor grey100 MEMBER m_grey100 CONSTANT)
    Q_PROPERTY(QColor grey300 MEMBER m_grey300 CONSTANT)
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
    static constexpr QRgb seed = 0xFF474026;

    explicit Theme(QObject* parent = nullptr);

    QColor primary() const { return QColor::fromRgb(m_scheme.primary); }
    QColor onPrimary() const { return QColor::fromRgb(m_scheme.onPrimary); }
    QColor primaryContainer() const { return QColor::fromRgb(m_scheme.primaryContainer); }
    QColor onPrimaryContainer() const { return QColor::fromRgb(m_scheme.onPrimaryContainer); }
    QColor secondary() const { return QColor::fromRgb(m_scheme.secondary); }
    QColor onSecondary() const { return QColor::fromRgb(m_scheme.onSecondary); }
    QColor secondaryContainer() const { return QColor::fromRgb(m_scheme.secondaryContainer); }
    QColor onSecondaryContainer() const { return QColor::fromRgb(m_scheme.onSecondaryContainer); }
    QColor tertiary() const { return QColor::fromRgb(m_scheme.tertiary); }
    QColor onTertiary() const { return QColor::fromRgb(m_scheme.onTertiary); }
    QColor tertiaryContainer() const { return QColor::fromRgb(m_scheme.tertiaryContainer); }
    QColor onTertiaryContainer() const { return QColor::fromRgb(m_scheme.onTertiaryContainer); }
    QColor error() const { return QColor::fromRgb(m_scheme.error); }
    QColor onError() const { return QColor::fromRgb(m_scheme.onError); }
    QColor errorContainer() const { return QColor::fromRgb(m_scheme.errorContainer); }
    QColor onErrorContainer() const { return QColor::fromRgb(m_scheme.onErrorContainer); }
    QColor background() const { return QColor::fromRgb(m_scheme.background); }
    QColor onBackground() const { return QColor::fromRgb(m_scheme.onBackground); }
    QColor surface() const { return QColor::fromRgb(m_scheme.surface); }
    QColor onSurface() const { return QColor::fromRgb(m_scheme.onSurface); }
    QColor surfaceVariant() const { return QColor::fromRgb(m_scheme.surfaceVariant); }
    QColor onSurfaceVariant() const { return QColor::fromRgb(m_scheme.onSurfaceVariant); }
    QColor outline() const { return QColor::fromRgb(m_scheme.outline); }
    QColor outlineVariant() const { return QColor::fromRgb(m_scheme.outlineVariant); }
    QColor faintOutline() const
    {
        QColor color = outlineVariant();
        color.setAlphaF(0.5);
        return color;
    }
    QColor shadow() const { return QColor::fromRgb(m_scheme.shadow); }
    QColor scrim() const { return QColor::fromRgb(m_scheme.scrim); }
    QColor inverseSurface() const { return QColor::fromRgb(m_scheme.inverseSurface); }
    QColor inverseOnSurface() const { return QColor::fromRgb(m_scheme.inverseOnSurface); }
    QColor inversePrimary() const { return QColor::fromRgb(m_scheme.inversePrimary); }
    QColor surfaceDim() const { return QColor::fromRgb(m_scheme.surfaceDim); }
    QColor surfaceBright() const { return QColor::fromRgb(m_scheme.surfaceBright); }
    QColor surfaceContainerLowest() const { return QColor::fromRgb(m_scheme.surfaceContainerLowest); }
    QColor surfaceContainerLow() const { return QColor::fromRgb(m_scheme.surfaceContainerLow); }
    QColor surfaceContainer() const { return QColor::fromRgb(m_scheme.surfaceContainer); }
    QColor surfaceContainerHigh() const { return QColor::fromRgb(m_scheme.surfaceContainerHigh); }
    QColor surfaceContainerHighest() const { return QColor::fromRgb(m_scheme.surfaceContainerHighest); }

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

private:
    ColorScheme m_scheme;
    QColor m_amber { 0xFF, 0xC1, 0x07 };
    QColor m_red { 0xF4, 0x43, 0x36 };
    QColor m_red400 { 0xEF, 0x53, 0x50 };
    QColor m_greenAccent { 0x69, 0xF0, 0xAE };
    QColor m_loaderDot { 0xBC, 0x83, 0x7F };
    QColor m_blueGrey { 0x60, 0x7D, 0x8B };
    QColor m_grey100 { 0xF5, 0xF5, 0xF5 };
    QColor m_grey300 { 0xE0, 0xE0, 0xE0 };
    QColor m_redAccent { 0xFF, 0x52, 0x52 };
};
