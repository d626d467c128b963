#pragma once

#include <QObject>
#include <QtQmlIntegration>

// Text that scales with the window: base size × window width ÷ 375, the factor kept within 0.8 … 1.4.
double responsiveFontSize(double baseSize, double windowWidth);

class ResponsiveFont : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static double size(double baseSize, double windowWidth)
    {
        return responsiveFontSize(baseSize, windowWidth);
    }
};
