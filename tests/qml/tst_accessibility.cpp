#include "app/client_settings.h"
#include "app/setup_di.h"
#include "base/service_registry.h"
#include "support/fake_service.h"
#include "support/window_items.h"
#include "ui/components/button_keys.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

using namespace Qt::StringLiterals;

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

// The names a screen reader announces under the node: those of nodes neither invisible nor off screen.
QStringList announcedNames(QAccessibleInterface* node)
{
    QStringList names;
    if (!node)
        return names;
    const QAccessible::State state = node->state();
    if (!state.invisible && !state.offscreen)
        names.append(node->text(QAccessible::Name));
    for (int i = 0; i < node->childCount(); ++i)
        names += announcedNames(node->child(i));
    return names;
}

// The e-mail addresses among the announced names, each once, sorted.
QStringList announcedEmails(QQuickWindow* window)
{
    QStringList emails = announcedNames(QAccessible::queryAccessibleInterface(window)).filter(u"@"_s);
    emails.sort();
    emails.removeDuplicates();
    return emails;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void errorScreenIsReadable();
    void searchedUsersListAnnouncesOnlyItsRows();
    void returnAndEnterPressButtons_data();
    void returnAndEnterPressButtons();

private:
    // A window of the QML module with this content, shown.
    std::unique_ptr<QQuickWindow> show(const QByteArray& content);

    QTemporaryDir m_directory;
    testsupport::FakeService m_service;
    QQmlEngine* m_engine = nullptr;
};

void AccessibilityTest::initTestCase()
{
    ClientSettings settings;
    settings.serviceHost = m_service.host();
    settings.extraCaCertificates = QSslCertificate::fromPath(m_service.caFile());
    settings.settingsFile = m_directory.filePath(u"settings.ini"_s);
    settings.dataFolder = m_directory.filePath(u"data"_s);
    settings.credentialService = u"QuilloraTest-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    setupDi(settings);
    ButtonKeys::install(*QCoreApplication::instance());
    m_engine = new QQmlEngine(this);
    m_engine->addImportPath(u"qrc:/qt/qml"_s);
}

void AccessibilityTest::cleanupTestCase()
{
    delete m_engine;
    containerDI().clear();
}

std::unique_ptr<QQuickWindow> AccessibilityTest::show(const QByteArray& content)
{
    QQmlComponent component(m_engine);
    component.setData("import QtQuick\nimport QtQuick.Controls\nimport Quillora\n"
                      "Window { id: root; property int presses: 0; width: 400; height: 600; visible: true\n"
            + content + "\n}",
        QUrl());
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
    if (!window)
        qWarning().noquote() << component.errorString();
    else if (!QTest::qWaitForWindowExposed(window.get()))
        window.reset();
    return window;
}

void AccessibilityTest::errorScreenIsReadable()
{
    const auto window = show("SplashErrorScreen { anchors.fill: parent; bloc: MainScreenBloc {} }");
    QVERIFY(window);

    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window.get());
    QVERIFY(findByName(root, u"Повторить"_s, QAccessible::Button));
    QVERIFY(findByName(root, u"Проверьте подключение к интернету"_s, QAccessible::StaticText));
}

// The list keeps the rows a search removes for reuse, where they were drawn: none of them may be announced.
void AccessibilityTest::searchedUsersListAnnouncesOnlyItsRows()
{
    // Newest log-in first: the four that the search finds come last, out of view until then.
    QJsonArray users;
    const QStringList found { u"abc@mail.io"_s, u"anna.abc@mail.io"_s, u"boris@abc.io"_s, u"zabcz@mail.io"_s };
    for (int i = 0; i < 30; ++i) {
        users.append(QJsonObject { { u"email"_s, u"user%1@mail.io"_s.arg(i, 2, 10, QChar(u'0')) },
            { u"lastTimeLogged"_s, u"2024-05-%1 10:00"_s.arg(30 - i, 2, 10, QChar(u'0')) } });
    }
    for (const QString& email : found)
        users.append(QJsonObject { { u"email"_s, email }, { u"lastTimeLogged"_s, u"2023-01-01 10:00"_s } });
    m_service.answer("GET", "/api/analytics/all-users", { .body = QJsonDocument(users).toJson() });

    const auto window = show("AllUsersScreen { anchors.fill: parent; bloc: AnalyticsBloc {} }");
    QVERIFY(window);
    QTRY_VERIFY(announcedEmails(window.get()).contains(u"user00@mail.io"_s));
    QVERIFY(announcedEmails(window.get()).size() > found.size());

    QQuickItem* search = testsupport::findItem(window->contentItem(), u"searchField"_s);
    QVERIFY(search);
    search->forceActiveFocus();
    for (const char letter : "ABC"_ba)
        QTest::keyClick(window.get(), letter);
    QTRY_COMPARE(announcedEmails(window.get()), found);

    // Emptied, the search brings the first rows back, some of them in the delegates kept aside.
    QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_Backspace);
    QTRY_VERIFY(announcedEmails(window.get()).contains(u"user00@mail.io"_s));
    QVERIFY(!announcedEmails(window.get()).contains(u"abc@mail.io"_s));
}

void AccessibilityTest::returnAndEnterPressButtons_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    const QByteArray chip = "ChipFlow { width: parent.width; words: [\"uno\"]; onChipTapped: root.presses++ }";
    const QByteArray button = "Button { text: \"Готово\"; Accessible.name: text; onClicked: root.presses++ }";
    const QByteArray avatar = "AuthIconWidget { isLoggedIn: true; onClicked: root.presses++ }";
    const QByteArray toolButton = "ToolButton { text: \"close\"; Accessible.name: \"Закрыть\"; "
                                  "onClicked: root.presses++ }";
    // Not a button: Return still goes to the field.
    const QByteArray field = "TextField { Accessible.name: \"Поиск\"; onAccepted: root.presses++ }";
    const auto keys = { std::tuple("Return", Qt::Key_Return, Qt::KeyboardModifiers()),
        std::tuple("keypad Enter", Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier)) };
    for (const auto& [keyName, key, modifiers] : keys) {
        QTest::addRow("chip, %s", keyName) << chip << u"uno"_s << QAccessible::Button << key << modifiers;
        QTest::addRow("avatar, %s", keyName) << avatar << u"Профиль"_s << QAccessible::Button << key << modifiers;
        QTest::addRow("button, %s", keyName) << button << u"Готово"_s << QAccessible::Button << key << modifiers;
        QTest::addRow("tool button, %s", keyName)
            << toolButton << u"Закрыть"_s << QAccessible::Button << key << modifiers;
        QTest::addRow("text field, %s", keyName)
            << field << u"Поиск"_s << QAccessible::EditableText << key << modifiers;
    }
    QTest::addRow("chip, Space") << chip << u"uno"_s << QAccessible::Button << Qt::Key_Space
                                 << Qt::KeyboardModifiers();
}

void AccessibilityTest::returnAndEnterPressButtons()
{
    QFETCH(QByteArray, control);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    const auto window = show(control);
    QVERIFY(window);
    QAccessibleInterface* node = findByName(QAccessible::queryAccessibleInterface(window.get()), name, role);
    QVERIFY(node);
    auto* item = qobject_cast<QQuickItem*>(node->object());
    item->forceActiveFocus(Qt::TabFocusReason);
    QVERIFY(item->hasActiveFocus());

    QTest::keyClick(window.get(), key, modifiers);
    QCOMPARE(window->property("presses").toInt(), 1);
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
