#include "base/service_registry.h"
#include "test_session.h"
#include "ui/components/button_keys.h"
#include "ui/components/tinted_svg_provider.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

class Setup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        if (!m_session)
            m_session = std::make_unique<TestSession>();
        // Return and Enter press buttons, as in the client's window.
        ButtonKeys::install(*QCoreApplication::instance());
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->addImageProvider(QStringLiteral("svg"), new TintedSvgProvider);
        engine->rootContext()->setContextProperty(QStringLiteral("testSession"), m_session.get());
    }

    // The registry's services go before the application object does.
    void cleanupTestCase()
    {
        containerDI().clear();
        m_session.reset();
    }

private:
    std::unique_ptr<TestSession> m_session;
};

extern const char qmlTestFolder[]; // this folder, from the build

int main(int argc, char** argv)
{
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "quillora", qmlTestFolder, &setup);
}

#include "tst_qml.moc"
