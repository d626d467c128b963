#include "app/client_settings.h"
#include "app/client_window.h"
#include "app/setup_di.h"
#include "base/service_registry.h"
#include "data/settings_data_source.h"
#include "data/stories_repo.h"
#include "data/user_repo.h"
#include "support/await.h"
#include "support/service_process.h"
#include "support/window_items.h"
#include "ui/main/main_screen_bloc.h"

#include <QAccessible>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <algorithm>
#include <csignal>

Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

using namespace Qt::StringLiterals;
using namespace testsupport;

namespace {

const QString email = u"tools@example.com"_s;

// The items of that name, top to bottom as drawn.
QList<QQuickItem*> inOrder(QList<QQuickItem*> items)
{
    std::sort(items.begin(), items.end(),
        [](QQuickItem* a, QQuickItem* b) { return a->mapToScene({}).y() < b->mapToScene({}).y(); });
    return items;
}

} // namespace

// The language tools against the stand-in service, logged in: a text corrected with its marks and remarks, a word
// looked up and added to the collected words, and a chip of a read story's closing view looked up.
class ToolsEndToEndTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void correctALookUpAndAdd();

private:
    QQuickItem* item(const char* name) const { return findItem(m_window->contentItem(), QLatin1String(name)); }
    void type(const char* text);
    // Clicks the named control and waits for the page's field to take the keyboard.
    void open(const char* control, const char* field);
    void back();

    ServiceProcess m_service;
    QTemporaryDir m_clientDir;
    ClientSettings m_settings;
    QQuickWindow* m_window = nullptr;
};

void ToolsEndToEndTest::initTestCase()
{
    QVERIFY2(m_service.start(), m_service.log().constData());
    m_settings.serviceHost = m_service.host();
    m_settings.extraCaCertificates = QSslCertificate::fromPath(m_service.certificateFile());
    m_settings.settingsFile = m_clientDir.filePath(u"settings.ini"_s);
    m_settings.credentialService = u"QuilloraTools-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    setupDi(m_settings);

    UserRepository& user = containerDI().get<UserRepository>();
    const LogInResult request = await(user.sendVerificationCode(email));
    QVERIFY(await(user.verifyCode(m_service.mailedCode(email), request.sessionId)));
}

void ToolsEndToEndTest::cleanupTestCase()
{
    await(containerDI().get<SettingsDataSource>().saveAuthToken(QString()));
    containerDI().clear();
    QCOMPARE(m_service.stop(SIGTERM), 0);
}

void ToolsEndToEndTest::type(const char* text)
{
    for (const char* key = text; *key; ++key)
        QTest::keyClick(m_window, *key);
}

void ToolsEndToEndTest::open(const char* control, const char* field)
{
    clickItem(m_window, item(control));
    QTRY_VERIFY_WITH_TIMEOUT(item(field) && item(field)->hasActiveFocus(), 5000);
    settledPoint(item(field), {}); // the page has slid in
}

void ToolsEndToEndTest::back()
{
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!item("pageTitle"), 5000);
}

void ToolsEndToEndTest::correctALookUpAndAdd()
{
    QQmlApplicationEngine engine;
    loadClientWindow(engine, m_settings);
    m_window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    auto* mainBloc = m_window->findChild<MainScreenBloc*>();
    QVERIFY(mainBloc);
    QTRY_COMPARE_WITH_TIMEOUT(mainBloc->state().kind(), MainScreenKind::LoadedState, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(item("correctionCard") && item("dictionaryCard"), 15000);
    UserRepository& user = containerDI().get<UserRepository>();
    const qint64 startCoins = user.coins();

    // A text corrected by the service: the marked comparison as it is read, the corrected text and a remark per change.
    open("correctionCard", "correctionField");
    type("I has a apple");
    QTest::keyClick(m_window, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(item("resultsView"), 15000);
    QAccessibleInterface* marks = QAccessible::queryAccessibleInterface(item("markedText"));
    QVERIFY(marks);
    QCOMPARE(marks->text(QAccessible::Name), u"I (зачёркнуто: has) (вставлено: have) (зачёркнуто: a) (вставлено: an) apple"_s);
    QCOMPARE(item("correctedText")->property("text").toString(), u"I have an apple"_s);
    QVERIFY(!item("translation")->property("text").toString().isEmpty());
    QCOMPARE(findItems(item("tipsCard"), u"tip"_s).size(), 2);
    // Paid, and the balance refreshed.
    QTRY_VERIFY_WITH_TIMEOUT(user.coins() < startCoins, 10000);
    back();

    // "lighthouse" looked up in the dictionary and added to the collected words.
    const qint64 beforeLookUp = user.coins();
    open("dictionaryCard", "searchField");
    type("lighthouse");
    QTest::keyClick(m_window, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!findItems(m_window->contentItem(), u"definitionCard"_s).isEmpty(), 15000);
    QQuickItem* entry = inOrder(findItems(m_window->contentItem(), u"definitionCard"_s)).first();
    QVERIFY(findItem(entry, u"headline"_s)->property("text").toString().startsWith(u"lighthouse \u2014 "_s));
    QTRY_VERIFY_WITH_TIMEOUT(user.coins() < beforeLookUp, 10000);
    clickItem(m_window, findItem(entry, u"addButton"_s));
    // The cards are made anew for the marked entry: look it up again.
    QTRY_VERIFY(findItem(inOrder(findItems(m_window->contentItem(), u"definitionCard"_s)).first(), u"addedLabel"_s));
    StoriesRepository& stories = containerDI().get<StoriesRepository>();
    const auto collected = [&] {
        const QList<LookedUpWord> words = await(stories.getWords(user.currentLangCode(), QString()));
        return std::any_of(words.cbegin(), words.cend(), [](const LookedUpWord& w) { return w.word == u"lighthouse"; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(collected(), 10000);
    QVERIFY(!item("retryButton"));
    back();

    // A read story's closing view: its first adjective opens the dictionary with the word, looked up on request.
    QTRY_VERIFY_WITH_TIMEOUT(item("carousel") && item("carousel")->childItems().size() == 1, 15000);
    QQuickItem* carousel = item("carousel")->childItems().first();
    QTRY_VERIFY_WITH_TIMEOUT(carousel->property("currentItem").value<QQuickItem*>(), 10000);
    clickItem(m_window, carousel->property("currentItem").value<QQuickItem*>());
    QTRY_VERIFY_WITH_TIMEOUT(item("markButton"), 10000);
    QTest::keyClick(m_window, Qt::Key_End);
    QTest::qWait(300);
    clickItem(m_window, findItem(item("markButton"), u"plain"_s));
    QTRY_VERIFY_WITH_TIMEOUT(item("finalView"), 10000);
    QTest::keyClick(m_window, Qt::Key_Home);
    QList<QQuickItem*> chips;
    for (QQuickItem* child : item("adjectives")->childItems()) {
        if (!child->property("text").toString().isEmpty())
            chips.append(child);
    }
    QVERIFY(!chips.isEmpty());
    const QString adjective = chips.first()->property("text").toString();
    clickItem(m_window, chips.first());
    QTRY_VERIFY_WITH_TIMEOUT(item("searchField") && item("searchField")->hasActiveFocus(), 5000);
    QCOMPARE(item("searchField")->property("text").toString(), adjective);
    QVERIFY(item("prompt")); // nothing looked up yet
    clickItem(m_window, item("searchFeatureButton"));
    QTRY_VERIFY_WITH_TIMEOUT(!findItems(m_window->contentItem(), u"definitionCard"_s).isEmpty(), 15000);
    entry = inOrder(findItems(m_window->contentItem(), u"definitionCard"_s)).first();
    QVERIFY2(findItem(entry, u"headline"_s)->property("text").toString().startsWith(adjective + u" \u2014 "_s),
        qPrintable(findItem(entry, u"headline"_s)->property("text").toString()));

    // Back to the reader, then to the stories screen, whose reload ends before the client does.
    back();
    QTRY_VERIFY_WITH_TIMEOUT(item("finalView"), 5000);
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!item("finalView") && item("dictionaryCard"), 10000);
    QTest::qWait(500);
    m_window = nullptr;
}

QTEST_MAIN(ToolsEndToEndTest)
#include "tst_tools_end_to_end.moc"
