#include "app/client_settings.h"
#include "app/setup_di.h"
#include "base/service_registry.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

namespace {

// Depth-first search of the accessibility tree, as screen readers and UI automation see it.
QAccessibleInterface* findByName(QAccessibleInterface* node, const QString& name, QAccessible::Role role)
{
    if (!node)
        return nullptr;
    if (node->role() == role && node->text(QAccessible::Name) == name)
        return node;
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface* found = findByName(node->child(i), name, role))
            return found;
    }
    return nullptr;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void errorScreenIsReadable();

private:
    QTemporaryDir m_directory;
};

void AccessibilityTest::initTestCase()
{
    ClientSettings settings;
    settings.serviceHost = QStringLiteral("localhost:1");
    settings.settingsFile = m_directory.filePath(QStringLiteral("settings.ini"));
    setupDi(settings);
}

void AccessibilityTest::cleanupTestCase()
{
    containerDI().clear();
}

void AccessibilityTest::errorScreenIsReadable()
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Quillora\nWindow { width: 400; height: 300; visible: true\n"
                      "  SplashErrorScreen { anchors.fill: parent; bloc: MainScreenBloc {} } }",
        QUrl());
    std::unique_ptr<QObject> window(component.create());
    QVERIFY2(window, qPrintable(component.errorString()));
    QVERIFY(QTest::qWaitForWindowExposed(qobject_cast<QWindow*>(window.get())));

    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window.get());
    QVERIFY(findByName(root, QStringLiteral("Повторить"), QAccessible::Button));
    QVERIFY(findByName(root, QStringLiteral("Проверьте подключение к интернету"), QAccessible::StaticText));
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
