/*
 * Shows QML screens in real windows against a scripted fake service and checks what a keyboard or
 * screen reader user gets from them. initTestCase() sets up the container and the QML engine that
 * the tests share. A test that needs data scripts it, mostly through startSession(), before show()
 * wraps its QML snippet in a window with a focus ring. The helpers then search the accessibility
 * tree or press Tab through the window and turn the result into strings, which are compared with
 * plain lists of role, name and state. cleanupTestCase() lets running requests end before it takes
 * the container down.
 */
#include "app/client_settings.h"
#include "app/setup_di.h"
#include "base/service_registry.h"
#include "data/remote_data_source.h"
#include "data/settings_data_source.h"
#include "data/user_repo.h"
#include "support/await.h"
#include "support/fake_service.h"
#include "support/session_answer.h"
#include "support/window_items.h"
#include "ui/components/button_keys.h"
#include "ui/components/keyboard_focus.h"
#include "ui/components/story_value.h"

#include <QAccessible>
#include <QJsonArray>
#include <QNetworkReply>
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
#include <qt6keychain/keychain.h>

// Refers to the statically linked plugin of the QML module, which has to be linked in for `import
// Quillora` in show() to resolve. The macro must stand outside any namespace.
Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

using namespace Qt::StringLiterals;
using testsupport::SessionAnswer;

namespace {

// Depth-first search of the accessibility tree, as screen readers and UI automation see it.
QAccessibleInterface* findByName(QAccessibleInterface* node, const QString& name, QAccessible::Role role)
{
    // The recursion passes child() results on unchecked, so this test covers missing children as
    // well as a missing root.
    if (!node)
        return nullptr;
    // A node is tested before its children, so the outer of two nested matches wins. Invisible and
    // off-screen nodes match too, unlike in announcedNames().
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
    // Leaves out just this node's own name. The children are visited either way, since each
    // carries a state of its own and may be exposed under a hidden parent.
    if (!state.invisible && !state.offscreen)
        names.append(node->text(QAccessible::Name));
    for (int i = 0; i < node->childCount(); ++i)
        names += announcedNames(node->child(i));
    return names;
}

// The e-mail addresses among the announced names, each once, sorted.
QStringList announcedEmails(QQuickWindow* window)
{
    // Sorting makes the result independent of the order of the tree, so an expected list must be
    // sorted as well. Duplicates go because nested nodes, such as a row and its label, may carry
    // the same address.
    QStringList emails = announcedNames(QAccessible::queryAccessibleInterface(window)).filter(u"@"_s);
    emails.sort();
    emails.removeDuplicates();
    return emails;
}

// Wraps a payload as {"result": ..., "statusCode": 200}. The user list of the analytics is sent
// without this wrapping, as a bare array.
QByteArray envelope(const QJsonValue& result)
{
    return QJsonDocument(QJsonObject { { u"result"_s, result }, { u"statusCode"_s, 200 } }).toJson();
}

QString roleName(QAccessible::Role role)
{
    // These words are the first part of the stops expected from tabWalk(). A role not listed shows
    // as its number, so a failed comparison still tells what was met.
    switch (role) {
    case QAccessible::Button:
        return u"button"_s;
    case QAccessible::CheckBox:
        return u"check box"_s;
    case QAccessible::ComboBox:
        return u"combo box"_s;
    case QAccessible::EditableText:
        return u"field"_s;
    case QAccessible::ListItem:
        return u"list item"_s;
    case QAccessible::RadioButton:
        return u"radio button"_s;
    case QAccessible::StaticText:
        return u"text"_s;
    default:
        return u"role %1"_s.arg(role);
    }
}

// Whether the item shows whole inside every clipping item around it and the window.
bool isInView(const QQuickItem& item)
{
    // Scene coordinates take in scrolling and transforms of the ancestors, so the item, the window
    // and the clips can be compared directly.
    const QRectF area = item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
    const QRectF window(QPointF(0, 0), item.window()->size());
    // The whole item has to fit; a part in view is not enough. QRectF contains no rectangle
    // without width or height, so such an item counts as out of view.
    if (!window.contains(area))
        return false;
    for (const QQuickItem* ancestor = item.parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        const QRectF clip = ancestor->mapRectToScene(QRectF(0, 0, ancestor->width(), ancestor->height()));
        // Ancestors that do not clip cannot hide anything and are passed over. The half pixel
        // allows for fractional scroll positions: with a clip ending at y = 500, an item ending at
        // 500.4 passes and one ending at 500.6 does not.
        if (ancestor->clip() && !clip.adjusted(-0.5, -0.5, 0.5, 0.5).contains(area))
            return false;
    }
    return true;
}

// The states a screen reader tells besides the name.
QString stateNames(QAccessible::State state)
{
    QString names;
    // A control that cannot be checked adds nothing here, while one that can is named in both
    // states, so "[not checked]" also proves that it is exposed as a toggle.
    if (state.checkable)
        names += state.checked ? u" [checked]"_s : u" [not checked]"_s;
    if (state.selected)
        names += u" [selected]"_s;
    return names;
}

// What Tab reaches from the window's start, in order, until the focus comes round again: each control's role,
// name and states, with what it lacks: a focus ring around it, its place in view.
QStringList tabWalk(QQuickWindow& window)
{
    // From nothing focused: each focused item hands the focus back to its scope, up to the window's content.
    for (QQuickItem* focused = window.activeFocusItem(); focused && focused != window.contentItem();
         focused = window.activeFocusItem())
        focused->setFocus(false);
    QStringList stops;
    QQuickItem* first = nullptr;
    // The cap ends the walk when the focus circles without coming back to the first stop. A
    // control that keeps Tab to itself would otherwise repeat for ever; here it fills the list and
    // fails the comparison.
    for (int press = 0; press < 60; ++press) {
        QTest::keyClick(&window, Qt::Key_Tab);
        QQuickItem* focused = window.activeFocusItem();
        // Either the focus has left the items or the circle is closed. The first stop is not
        // listed a second time.
        if (!focused || focused == first)
            break;
        if (!first)
            first = focused;
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(focused);
        // Gives for instance "button Назад". An item that takes the focus without being in the
        // accessibility tree is listed as "no node", so it shows up in the comparison.
        QString stop = node ? roleName(node->role()) + u" "_s + node->text(QAccessible::Name) : u"no node"_s;
        if (node)
            stop += stateNames(node->state());
        // A view focused as a whole rings and shows its current item.
        const auto* ringed = focused->property("currentItem").value<QQuickItem*>();
        // Items without a currentItem property, and views with no current item, both give null;
        // the focused item itself is then the one to check.
        if (!ringed)
            ringed = focused;
        // The ring is moved into the item it surrounds, so its visual parent tells where it is.
        // The lookup by object name follows QObject ownership, which that move leaves alone.
        const auto* ring = window.findChild<QQuickItem*>(u"focusRing"_s);
        if (!ring || !ring->isVisible() || ring->parentItem() != ringed)
            stop += u" (no ring)"_s;
        // Scrolling may animate into place.
        if (!QTest::qWaitFor([ringed] { return isInView(*ringed); }, 1000))
            stop += u" (out of view)"_s;
        // What is missing becomes part of the text: "button Назад (no ring)" differs from the
        // expected "button Назад". One list comparison thus checks order, names, states, rings and
        // visibility together.
        stops.append(stop);
    }
    return stops;
}

} // namespace

// QtTest runs the slots in the order declared, between initTestCase() and cleanupTestCase(), and a
// test with a _data companion once per row. The service and the container outlive the single test,
// so scripted answers and the session stay in force until replaced. A test that depends on
// particular data therefore has to set it up itself.
class AccessibilityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void errorScreenIsReadable();
    void searchedUsersListAnnouncesOnlyItsRows();
    void returnAndEnterPressButtons_data();
    void returnAndEnterPressButtons();
    void tabReachesEveryControlInReadingOrder_data();
    void tabReachesEveryControlInReadingOrder();
    void userRowOpensAndClosesFromTheKeyboard_data();
    void userRowOpensAndClosesFromTheKeyboard();
    void tabLeavesTheCorrectionField();
    void focusMovesToWhatReplacesAPressedButton_data();
    void focusMovesToWhatReplacesAPressedButton();
    void statesAndIconsAreExposed();
    void ringSkipsAScreenThatTakesTheFocus_data();
    void ringSkipsAScreenThatTakesTheFocus();

private:
    // A window of the QML module with this content and the window's focus ring, shown; `story` is the root's.
    std::unique_ptr<QQuickWindow> show(const QByteArray& content, int width = 400, int height = 600,
        const QVariantMap& properties = {});
    // Starts an administrator's session in Spanish with three stories, every paid feature and that many collected
    // words "casa", each with an example.
    void startSession(int wordCount);

    // Holds the settings file and the data folder. It is removed with its content when the test
    // object is destroyed, after cleanupTestCase() has run.
    QTemporaryDir m_directory;
    testsupport::FakeService m_service;
    // Deleted by hand in cleanupTestCase(), ahead of the container. The test object is its parent
    // too, so the engine is still freed when the cleanup returns early on a timeout.
    QQmlEngine* m_engine = nullptr;
};

void AccessibilityTest::initTestCase()
{
    ClientSettings settings;
    settings.serviceHost = m_service.host();
    settings.extraCaCertificates = QSslCertificate::fromPath(m_service.caFile());
    settings.settingsFile = m_directory.filePath(u"settings.ini"_s);
    settings.dataFolder = m_directory.filePath(u"data"_s);
    // The random part keeps credentials stored by this run apart from those of other runs on the
    // same machine.
    settings.credentialService = u"QuilloraTest-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    setupDi(settings);
    // Both are installed on the application object, so once is enough for the windows of all
    // tests. They have to be in place before the first key press is sent.
    ButtonKeys::install(*QCoreApplication::instance());
    KeyboardFocus::install(*QCoreApplication::instance());
    m_engine = new QQmlEngine(this);
    // Lets the engine find QML modules that are built into the executable as resources.
    m_engine->addImportPath(u"qrc:/qt/qml"_s);
}

void AccessibilityTest::cleanupTestCase()
{
    // Requests the screens left running (reading the token, then waiting for the answer) end before the stores and
    // the network access go, or their handlers would never resume.
    QNetworkAccessManager& network = containerDI().get<RemoteDataSource>().network();
    // Both lists are looked at in the same poll, because a finished keychain job can be followed
    // by a network request. If they are not empty within 10 seconds the macro returns from the
    // function, and the two steps below do not run.
    QTRY_VERIFY_WITH_TIMEOUT(
        qApp->findChildren<QKeychain::Job*>().isEmpty() && network.findChildren<QNetworkReply*>().isEmpty(), 10000);
    // The engine goes before the container, so that QML objects it still owns end while the
    // services they may use exist.
    delete m_engine;
    containerDI().clear();
}

std::unique_ptr<QQuickWindow> AccessibilityTest::show(
    const QByteArray& content, int width, int height, const QVariantMap& properties)
{
    QQmlComponent component(m_engine);
    // The snippet becomes a child of the root window, so it can anchor to parent, count clicks
    // with root.presses and read root.story. A test reads the counter back as a property of the
    // window.
    component.setData("import QtQuick\nimport QtQuick.Controls\nimport Quillora\n"
                      "Window { id: root; property int presses: 0; property var story; visible: true\n"
            + content + "\nFocusRing {}\n}",
        QUrl());
    // Initial properties are set while the window is being created, so a binding such as `story:
    // root.story` finds its value on first evaluation. Width and height are inserted last and
    // replace entries of the same name.
    QVariantMap initial = properties;
    initial.insert(u"width"_s, width);
    initial.insert(u"height"_s, height);
    // The caller owns what the component creates, so the window and the screen in it are destroyed
    // when the test's pointer goes out of scope.
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.createWithInitialProperties(initial)));
    // Null comes back in two cases: the QML did not load, which prints the component's errors, or
    // the window was not exposed in time. Callers must check the result before using it.
    if (!window)
        qWarning().noquote() << component.errorString();
    else if (!QTest::qWaitForWindowExposed(window.get()))
        window.reset();
    return window;
}

void AccessibilityTest::errorScreenIsReadable()
{
    // No session is started for this screen.
    const auto window = show("SplashErrorScreen { anchors.fill: parent; bloc: MainScreenBloc {} }");
    QVERIFY(window);

    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window.get());
    // Role and name are both required: a retry control exposed as mere text would not be found.
    QVERIFY(findByName(root, u"Повторить"_s, QAccessible::Button));
    QVERIFY(findByName(root, u"Проверьте подключение к интернету"_s, QAccessible::StaticText));
}

// The list keeps the rows a search removes for reuse, where they were drawn: none of them may be announced.
void AccessibilityTest::searchedUsersListAnnouncesOnlyItsRows()
{
    // Newest log-in first: the four that the search finds come last, out of view until then.
    QJsonArray users;
    // Written in sorted order, because announcedEmails() sorts and the comparison below is exact.
    // Each contains "abc", while none of the userNN addresses does.
    const QStringList found { u"abc@mail.io"_s, u"anna.abc@mail.io"_s, u"boris@abc.io"_s, u"zabcz@mail.io"_s };
    // The dates fall as the index rises: i = 0 gives user00 on 2024-05-30, i = 29 gives user29 on
    // 2024-05-01. The four addresses to find are dated 2023 and so come after all of them.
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
    // More than four rows must be announced before the search. Otherwise no row would have to
    // disappear, and the exact comparison below would prove nothing about removed ones.
    QTRY_VERIFY(announcedEmails(window.get()).size() > found.size());

    QQuickItem* search = testsupport::findItem(window->contentItem(), u"searchField"_s);
    QVERIFY(search);
    // Key events sent to the window go to the item with the active focus.
    search->forceActiveFocus();
    // Capitals are typed although the addresses are in lower case, so the search has to ignore
    // case to find them.
    for (const char letter : "ABC"_ba)
        QTest::keyClick(window.get(), letter);
    // An exact match: one leftover userNN row that is still announced makes this fail. It is
    // retried because the list updates through the event loop.
    QTRY_COMPARE(announcedEmails(window.get()), found);

    // Emptied, the search brings the first rows back, some of them in the delegates kept aside.
    QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_Backspace);
    QTRY_VERIFY(announcedEmails(window.get()).contains(u"user00@mail.io"_s));
    // This row is back behind thirty others, so hearing it would mean that a delegate from the
    // search is still exposed.
    QVERIFY(!announcedEmails(window.get()).contains(u"abc@mail.io"_s));
}

void AccessibilityTest::returnAndEnterPressButtons_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    // Each snippet adds to root.presses when its control is activated, which gives the test one
    // counter for all kinds of control.
    const QByteArray chip = "ChipFlow { width: parent.width; words: [\"uno\"]; onChipTapped: root.presses++ }";
    const QByteArray button = "Button { text: \"Готово\"; Accessible.name: text; onClicked: root.presses++ }";
    const QByteArray avatar = "AuthIconWidget { isLoggedIn: true; onClicked: root.presses++ }";
    const QByteArray toolButton = "ToolButton { text: \"close\"; Accessible.name: \"Закрыть\"; "
                                  "onClicked: root.presses++ }";
    // Not a button: Return still goes to the field.
    const QByteArray field = "TextField { Accessible.name: \"Поиск\"; onAccepted: root.presses++ }";
    // The keypad's Enter is a key code of its own and arrives with the keypad modifier, so a
    // handler that checks for Return or for no modifiers would miss it.
    const auto keys = { std::tuple("Return", Qt::Key_Return, Qt::KeyboardModifiers()),
        std::tuple("keypad Enter", Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier)) };
    // Two keys with five controls give ten rows; the Space row below makes eleven.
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
    // Looking the control up by role and name checks on the way that it is exposed as the row
    // says. The node's object is the item that gets the focus.
    QAccessibleInterface* node = findByName(QAccessible::queryAccessibleInterface(window.get()), name, role);
    QVERIFY(node);
    auto* item = qobject_cast<QQuickItem*>(node->object());
    // The Tab reason makes this count as focus from the keyboard, as if the user had tabbed here.
    item->forceActiveFocus(Qt::TabFocusReason);
    QVERIFY(item->hasActiveFocus());

    QTest::keyClick(window.get(), key, modifiers);
    // Exactly one: zero means the key was ignored, two that both the shared key handling and the
    // control itself reacted to it.
    QCOMPARE(window->property("presses").toInt(), 1);
}

// Scripts all answers first and starts the session last, so that neither the session nor a screen
// shown afterwards can ask for something not yet there. The data is tied to the expectations of
// the tests: names, prices and flags given here turn up in the Tab stops.
void AccessibilityTest::startSession(int wordCount)
{
    // A personal story read, or no new one could be asked for.
    const auto story = [](const QString& id, bool isPrivate) {
        // One flag fills both isRead and isPrivate, so "B" below is personal and read, while "A"
        // and "C" are neither.
        return QJsonObject { { u"id"_s, id }, { u"title"_s, u"История "_s + id },
            { u"paragraphs"_s, QJsonArray { QJsonObject { { u"lines"_s, QJsonArray { u"Hola."_s } } } } },
            { u"level"_s, 1 }, { u"image"_s, QString() }, { u"verbs"_s, QJsonArray() },
            { u"adjectives"_s, QJsonArray() }, { u"isRead"_s, isPrivate }, { u"isPrivate"_s, isPrivate } };
    };
    // The words card picks one at random: all alike.
    const QJsonObject word { { u"word"_s, u"casa"_s }, { u"translations"_s, QJsonArray { u"дом"_s } },
        { u"examples"_s,
            QJsonArray {
                QJsonObject { { u"text"_s, u"La casa es grande."_s }, { u"translation"_s, u"Дом большой."_s } } } },
        { u"infinitive"_s, QString() }, { u"singleForm"_s, QString() }, { u"isUsedInStory"_s, false } };
    QJsonArray words;
    for (int i = 0; i < wordCount; ++i)
        words.append(word);
    SessionAnswer session;
    session.userEmail(u"ann@b.cd"_s)
        .userName(u"Ann"_s)
        .langs({ { u"es"_s, u"Español"_s }, { u"en"_s, u"English"_s } })
        .coins(20)
        .features({ u"audio"_s, u"correction"_s, u"dictionary"_s, u"word-lookup"_s, u"private_stories"_s })
        .admin();
    // The prices appear in button names: 2 for correction gives "Проверить, 2 монеты", 1 for
    // dictionary gives "Поиск, 1 монета". Changing one means changing the expected stops.
    for (const auto& [feature, cost] : { std::pair(u"correction"_s, 2), std::pair(u"dictionary"_s, 1),
             std::pair(u"word-lookup"_s, 5), std::pair(u"private_stories"_s, 11), std::pair(u"audio"_s, 1) })
        session.cost(feature, cost, feature);
    const auto user = [](const QString& email, const QString& lastTimeLogged) {
        return QJsonObject { { u"email"_s, email }, { u"lastTimeLogged"_s, lastTimeLogged } };
    };
    const QJsonArray users { user(u"old@mail.io"_s, u"2024-05-01 09:00"_s),
        user(u"new@mail.io"_s, u"2024-06-01 09:00"_s) };
    const QJsonObject fast { { u"id"_s, u"fast"_s }, { u"title"_s, u"Fast"_s }, { u"costContext"_s, u"1"_s },
        { u"costCompletion"_s, u"2"_s } };
    const QJsonObject model { { u"current"_s, u"fast"_s }, { u"models"_s, QJsonArray { fast } } };
    // Two features exist and one is enabled, which gives the settings screen one box of each
    // state: audio not checked, dictionary checked.
    const QJsonObject settings { { u"model"_s, model },
        { u"features"_s,
            QJsonObject { { u"all"_s, QJsonArray { u"audio"_s, u"dictionary"_s } },
                { u"enabled"_s, QJsonArray { u"dictionary"_s } } } } };

    m_service.answer("GET", "/api/auth/session", session.answer());
    // The same balance as in the session, so a refresh leaves the name "Монеты: 20" as the tests
    // expect it.
    m_service.answer("GET", "/api/auth/coins", { .body = envelope(QJsonObject { { u"coins"_s, 20 } }) });
    // The "es" in this and the other story paths is the language code stored below; with another
    // code the screens would ask for paths not scripted here.
    m_service.answer("GET", "/api/stories/es",
        { .body = envelope(QJsonArray { story(u"A"_s, false), story(u"B"_s, true), story(u"C"_s, false) }) });
    m_service.answer("GET", "/api/stories/es/words", { .body = envelope(words) });
    m_service.answer("GET", "/api/stories/createPrivate/inProgress",
        { .body = envelope(QJsonObject { { u"inProgress"_s, false } }) });
    m_service.answer("GET", "/api/stories/es/readingInfo",
        { .body = envelope(QJsonObject { { u"readStoriesCount"_s, 1 }, { u"newWordsFound"_s, 2 } }) });
    m_service.answer("GET", "/api/analytics/all-users", { .body = QJsonDocument(users).toJson() });
    m_service.answer("GET", "/api/settings", { .body = envelope(settings) });
    // The language has to be stored before the session starts, so that the session opens in
    // Spanish and not in a language left over from before.
    testsupport::await(containerDI().get<SettingsDataSource>().saveCurrentLandCode(u"es"_s));
    testsupport::await(containerDI().get<UserRepository>().startSession());
}

void AccessibilityTest::tabReachesEveryControlInReadingOrder_data()
{
    QTest::addColumn<QByteArray>("screen");
    QTest::addColumn<int>("wordCount");
    QTest::addColumn<QStringList>("ready"); // the objects that show once the screen has loaded
    QTest::addColumn<QStringList>("stops");

    // The first two stops shared by the correction and dictionary screens. Other screens put
    // controls of their own between these two or lack the balance, and write their lists out.
    const QStringList bar { u"button Назад"_s, u"button Монеты: 20"_s };
    // Of the three stories just the first is a stop by itself, but the delete button of each is
    // one. With six words alike, the card shows "casa" whichever it picks.
    QTest::newRow("stories") << "StoriesScreen { anchors.fill: parent; mainBloc: MainScreenBloc {} }"_ba << 6
                             << QStringList { u"cardHeadword"_s, u"deleteButton"_s, u"createButton"_s }
                             << QStringList { u"button Профиль"_s, u"button Монеты: 20"_s,
                                    u"button Мои слова: casa"_s, u"button Прослушать: La casa es grande."_s,
                                    u"button История A"_s, u"button Удалить историю «История A»"_s,
                                    u"button Удалить историю «История B»"_s, u"button Удалить историю «История C»"_s,
                                    u"button Создать историю"_s, u"button Проверка текста"_s, u"button Словарь"_s };
    // Takes its story from root.story, which the test function fills. The story's text is a stop
    // too, between the share button and the one that marks it as read.
    QTest::newRow("reader") << "StoryReaderScreen { anchors.fill: parent; story: root.story }"_ba << 1
                            << QStringList { u"markButton"_s }
                            << QStringList { u"button Назад"_s, u"button Уменьшить текст"_s,
                                   u"button Увеличить текст"_s, u"button Монеты: 20"_s,
                                   u"button Поделиться: История A"_s, u"text Hola. Hola."_s,
                                   u"button Пометить как прочитанную!"_s };
    QTest::newRow("words list") << "WordsListSceeen { anchors.fill: parent }"_ba << 1 << QStringList { u"wordCard"_s }
                                << QStringList { u"button Назад"_s, u"button Повторение"_s, u"button Экспорт"_s,
                                       u"button Монеты: 20"_s,
                                       u"button Удалить слово «casa»"_s, u"button Прослушать: La casa es grande."_s };
    // English is the one language among the stops: the session runs in Spanish, and the current
    // language is not expected to take the focus.
    QTest::newRow("account") << "UserScreen { anchors.fill: parent }"_ba << 1
                             << QStringList { u"lang_en"_s, u"analyticsTile"_s }
                             << QStringList { u"button Назад"_s, u"button Выйти"_s, u"button English"_s,
                                    u"radio button Как в системе"_s, u"radio button Светлое"_s,
                                    u"radio button Тёмное"_s, u"list item Настройки сервера"_s, u"list item Промокоды"_s,
                                    u"list item Заголовки новых историй"_s, u"list item Аналитика"_s };
    QTest::newRow("analytics") << "AnalyticsScreen { anchors.fill: parent }"_ba << 1
                               << QStringList { u"allUsersCard"_s }
                               << QStringList { u"button Назад"_s, u"list item Все пользователи"_s };
    // Newest log-in first; a closed row reads as a toggle not pressed.
    QTest::newRow("users") << "AllUsersScreen { anchors.fill: parent; bloc: AnalyticsBloc {} }"_ba << 1
                           << QStringList { u"userRow"_s }
                           << QStringList { u"button Назад"_s, u"button Обновить"_s, u"field Поиск по email"_s,
                                  u"list item new@mail.io [not checked]"_s, u"list item old@mail.io [not checked]"_s };
    // The two boxes mirror the settings scripted in startSession(): both features are listed and
    // dictionary alone is enabled.
    QTest::newRow("settings") << "SettingsScreen { anchors.fill: parent }"_ba << 1 << QStringList { u"feature_audio"_s }
                              << QStringList { u"button Назад"_s, u"combo box Модель"_s,
                                     u"check box audio [not checked]"_s, u"check box dictionary [checked]"_s,
                                     u"button Сохранить"_s };
    QTest::newRow("correction") << "CorrectionScreen { anchors.fill: parent }"_ba << 1
                                << QStringList { u"checkButton"_s }
                                << bar + QStringList { u"field Текст для проверки"_s, u"button Вставить"_s,
                                       u"button Очистить"_s, u"button Проверить, 2 монеты"_s };
    // Two stops begin with "Поиск": a button without a price and, after it, one that names its
    // price.
    QTest::newRow("dictionary") << "DictionaryScreen { anchors.fill: parent }"_ba << 1
                                << QStringList { u"searchFeatureButton"_s }
                                << bar + QStringList { u"field Слово для поиска"_s, u"button Поиск"_s,
                                       u"button Поиск, 1 монета"_s };
}

void AccessibilityTest::tabReachesEveryControlInReadingOrder()
{
    QFETCH(QByteArray, screen);
    QFETCH(int, wordCount);
    QFETCH(QStringList, ready);
    QFETCH(QStringList, stops);

    // Comes before the window, since a screen may send its requests as soon as it is created.
    startSession(wordCount);
    // Has the id and title of the scripted story "A". It is handed to the window in each row; a
    // screen that does not read root.story is unaffected.
    Story story;
    story.id = u"A"_s;
    story.title = u"История A"_s;
    story.paragraphs = { { { u"Hola."_s } } };
    // As large as the client's window opens.
    const auto window = show(screen, 1200, 800, { { u"story"_s, QVariant::fromValue(StoryValue(story)) } });
    QVERIFY(window);
    // The walk must not start earlier: a control that loads later would be missing from the list
    // or shift the order halfway through.
    for (const QString& name : ready)
        QTRY_VERIFY2(testsupport::findItem(window->contentItem(), name), qPrintable(name));
    const QStringList walk = tabWalk(*window);
    if (walk != stops)
        qInfo().noquote() << "the walk:" << walk.join(u" | "_s); // QCOMPARE shows only the sizes of lists
    // Compares the full lists, so an extra stop fails as surely as a missing one or a swap.
    QCOMPARE(walk, stops);
}

void AccessibilityTest::userRowOpensAndClosesFromTheKeyboard_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("Space") << Qt::Key_Space;
}

void AccessibilityTest::userRowOpensAndClosesFromTheKeyboard()
{
    QFETCH(Qt::Key, key);

    startSession(1);
    const auto window = show("AllUsersScreen { anchors.fill: parent; bloc: AnalyticsBloc {} }");
    QVERIFY(window);
    QQuickItem* line = nullptr;
    // The assignment is part of the condition, so the search is repeated until the row has loaded
    // and the pointer is then set.
    QTRY_VERIFY(line = testsupport::findItem(window->contentItem(), u"userLine"_s));
    line->forceActiveFocus(Qt::TabFocusReason);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(line);
    // A closed row has to be a toggle that is not pressed. Without checkable, a screen reader
    // would not tell that the row can be opened.
    QVERIFY(node->state().checkable && !node->state().checked);

    QTest::keyClick(window.get(), key);
    QTRY_VERIFY(testsupport::findItem(window->contentItem(), u"userDetails"_s));
    // Uses the node fetched before the key press, so the row has to change its state in place and
    // not be replaced by a new item.
    QVERIFY(node->state().checked);
    // The focus must stay on the row, or the second key press would not reach it and close it
    // again.
    QVERIFY(line->hasActiveFocus());

    QTest::keyClick(window.get(), key);
    // Retried, because the details may take a moment to go. The state below is checked once they
    // have.
    QTRY_VERIFY(!testsupport::findItem(window->contentItem(), u"userDetails"_s));
    QVERIFY(!node->state().checked);
}

void AccessibilityTest::tabLeavesTheCorrectionField()
{
    startSession(1);
    const auto window = show("CorrectionScreen { anchors.fill: parent }", 800, 600);
    QVERIFY(window);
    QQuickItem* field = testsupport::findItem(window->contentItem(), u"correctionField"_s);
    QVERIFY(field);
    // The screen gives the field the focus by itself; the test does not set it. Typing before that
    // would send the letters elsewhere.
    QTRY_VERIFY(field->hasActiveFocus());
    for (const char key : "I has"_ba)
        QTest::keyClick(window.get(), key);

    // In a text field Tab could be typed as a character. Here it has to move on to the paste
    // button, the next stop after the field.
    QTest::keyClick(window.get(), Qt::Key_Tab);
    QCOMPARE(window->activeFocusItem(), testsupport::findItem(window->contentItem(), u"pasteButton"_s));
    // Going back is sent as Backtab together with Shift, which is how Qt reports Shift+Tab from a
    // keyboard.
    QTest::keyClick(window.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(field->hasActiveFocus());
    QTest::keyClick(window.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    // The second step back must leave the field as well, to the balance button that comes before
    // it in the bar.
    QCOMPARE(QAccessible::queryAccessibleInterface(window->activeFocusItem())->text(QAccessible::Name),
        u"Монеты: 20"_s);
    // The text is as typed, so none of the three presses put a tab character into it.
    QCOMPARE(field->property("text").toString(), u"I has"_s);
}

void AccessibilityTest::focusMovesToWhatReplacesAPressedButton_data()
{
    QTest::addColumn<QByteArray>("screen");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("replacement"); // the focused object afterwards

    // Fills the translation screen once the answer arrives; the object that shows wordTranslations
    // is then expected to have the focus.
    const QJsonObject translation { { u"wordTranslations"_s, QJsonArray { u"дома"_s } },
        { u"partOfSpeech"_s, u"noun"_s }, { u"infinitive"_s, u"casa"_s }, { u"infinitiveTranslations"_s, QJsonArray() },
        { u"singleForm"_s, u"casa"_s }, { u"sentenceTranslaton"_s, u"Дома большие."_s },
        { u"examples"_s, QJsonArray() } };
    const QJsonObject correction { { u"text"_s, u"I have"_s }, { u"tips"_s, QJsonArray() },
        { u"translation"_s, u"У меня есть"_s } };
    QTest::newRow("translation") << "WordTranslationScreen { width: parent.width; word: \"casas\"; "
                                    "sentence: \"Las casas.\" }"_ba
                                 << "/api/translate/word"_ba << envelope(translation) << u"translateButton"_s
                                 << u"wordTranslations"_s;
    // The default-constructed byte array is null and marks failure: the test then answers with
    // status 500. An empty but non-null array would be sent with status 200.
    QTest::newRow("translation failed") << "WordTranslationScreen { width: parent.width; word: \"casas\"; "
                                           "sentence: \"Las casas.\" }"_ba
                                        << "/api/translate/word"_ba << QByteArray() << u"translateButton"_s
                                        << u"retryButton"_s;
    QTest::newRow("correction") << "CorrectionScreen { anchors.fill: parent }"_ba
                                << "/api/translate/correct"_ba << envelope(correction) << u"checkButton"_s
                                << u"markedText"_s;
}

void AccessibilityTest::focusMovesToWhatReplacesAPressedButton()
{
    QFETCH(QByteArray, screen);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, answer);
    QFETCH(QString, button);
    QFETCH(QString, replacement);

    startSession(1);
    // A little later, so that the button is gone first.
    m_service.answer("POST", path,
        { .status = answer.isNull() ? 500 : 200, .body = answer, .delay = std::chrono::milliseconds(100) });
    const auto window = show(screen, 800, 700);
    QVERIFY(window);
    QQuickItem* pressed = nullptr;
    QTRY_VERIFY(pressed = testsupport::findItem(window->contentItem(), button));
    // Just the correction screen has this field. On the translation screens the search finds
    // nothing and the step is skipped.
    if (QQuickItem* field = testsupport::findItem(window->contentItem(), u"correctionField"_s))
        field->setProperty("text", u"I has"_s);
    // The text is set before the button gets the focus, and the Tab reason makes it a keyboard
    // user's focus, which the ring check at the end relies on.
    pressed->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window.get(), Qt::Key_Return);
    // The button is expected to be hidden and not destroyed: the pointer is read again on each
    // try.
    QTRY_VERIFY(!pressed->isVisible());
    // Both sides are looked up anew on each try, so the replacement may appear after the 100 ms
    // delay of the answer.
    QTRY_COMPARE(window->activeFocusItem(), testsupport::findItem(window->contentItem(), replacement));
    // Still a keyboard user's focus: ringed.
    QCOMPARE(window->findChild<QQuickItem*>(u"focusRing"_s)->parentItem(), window->activeFocusItem());
}

void AccessibilityTest::statesAndIconsAreExposed()
{
    startSession(6);
    const auto stories = show("StoriesScreen { anchors.fill: parent; mainBloc: MainScreenBloc {} }", 1200, 800);
    QVERIFY(stories);
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(stories.get());
    // Looked for as a graphic: the mark of a personal story is an icon, and its meaning reaches a
    // screen reader through this name alone. Story "B" is the one that has it, and the wait covers
    // the loading of the list.
    QTRY_VERIFY(findByName(root, u"Личная история"_s, QAccessible::Graphic));
    QVERIFY(findByName(root, u"Истории"_s, QAccessible::Pane));

    const auto account = show("UserScreen { anchors.fill: parent }", 800, 800);
    QVERIFY(account);
    // The variable now points into the second window's tree; the first window stays open beside
    // it.
    root = QAccessible::queryAccessibleInterface(account.get());
    QAccessibleInterface* current = nullptr;
    QTRY_VERIFY(current = findByName(root, u"Español"_s, QAccessible::Button));
    // The session runs in Spanish, so this language has to be told as the chosen one by its state
    // and the other must not be. The name alone would not tell them apart.
    QVERIFY(current->state().selected);
    QAccessibleInterface* other = findByName(root, u"English"_s, QAccessible::Button);
    // The null check comes first because findByName() returns null when the button is missing.
    QVERIFY(other && !other->state().selected);
    // Qt Quick Controls give a page the role of a tab page whatever the QML says.
    QVERIFY(findByName(root, u"Профиль"_s, QAccessible::PageTab));
}

void AccessibilityTest::ringSkipsAScreenThatTakesTheFocus_data()
{
    QTest::addColumn<QByteArray>("screenContent");
    QTest::addColumn<QString>("ringed"); // the object name of the item rung afterwards, none if empty

    // Without content the scope itself ends up with the active focus, and the ring is expected to
    // be hidden.
    QTest::newRow("screen keeping the focus") << QByteArray() << QString();
    // The child asks for the focus inside its scope, so forcing the focus on the scope passes it
    // on to this button, which is to be ringed.
    QTest::newRow("screen handing it on")
        << "Button { objectName: \"inner\"; focus: true; text: \"Внутри\" }"_ba << u"inner"_s;
}

// A keyboard user opening a screen (the reader takes the focus as a whole) sees no ring around all of it.
void AccessibilityTest::ringSkipsAScreenThatTakesTheFocus()
{
    QFETCH(QByteArray, screenContent);
    QFETCH(QString, ringed);

    // One button and one focus scope stand for opening a screen: a click forces the focus on the
    // scope, placed 60 pixels down to leave room for the button. The row's content goes inside the
    // scope.
    const auto window
        = show("Button { objectName: \"open\"; text: \"Открыть\"; onClicked: screen.forceActiveFocus() }\n"
               "FocusScope { id: screen; objectName: \"screen\"; y: 60; width: 200; height: 200\n"
            + screenContent + " }");
    QVERIFY(window);
    // Starting with Tab makes the focus a keyboard user's, so the ring shows around the opening
    // button before the screen takes over.
    QTest::keyClick(window.get(), Qt::Key_Tab);
    auto* ring = window->findChild<QQuickItem*>(u"focusRing"_s);
    QCOMPARE(ring->parentItem(), testsupport::findItem(window->contentItem(), u"open"_s));

    // Return has to click the focused button, which is the behaviour that
    // returnAndEnterPressButtons() checks by itself.
    QTest::keyClick(window.get(), Qt::Key_Return);
    // A scope has active focus when it or an item inside it does, so this wait holds in both rows.
    // The ring then tells them apart.
    QTRY_VERIFY(testsupport::findItem(window->contentItem(), u"screen"_s)->hasActiveFocus());
    // Just the visibility matters in this case: the ring may still be attached to some item.
    if (ringed.isEmpty())
        QVERIFY(!ring->isVisible());
    else
        QCOMPARE(ring->parentItem(), testsupport::findItem(window->contentItem(), ringed));
}

// Supplies main() and the application object that initTestCase() installs its key and focus
// handling on. The moc output is included below because the class with Q_OBJECT is declared in
// this source file and not in a header.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
