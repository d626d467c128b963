#include "app/client_settings.h"
#include "app/client_window.h"
#include "app/setup_di.h"
#include "base/service_registry.h"
#include "deeplink/deeplink_parser.h"
#include "platform/link_reception.h"
#include "support/service_process.h"
#include "support/window_items.h"
#include "ui/components/story_value.h"
#include "ui/main/main_screen_bloc.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <csignal>

Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

using namespace Qt::StringLiterals;
using namespace testsupport;

extern const char clientProgram[]; // the built client, from the build

// A story shared from one client opens in the running client when the desktop starts a second one with its link.
class LinksEndToEndTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void sharedLinkOpensInTheRunningClient();

private:
    QQuickItem* item(const char* name) const { return findItem(m_window->contentItem(), QLatin1String(name)); }
    // The reader on top of the stack, once it has slid in.
    QQuickItem* shownReader() const;

    ServiceProcess m_service;
    QTemporaryDir m_runtime;
    ClientSettings m_settings;
    QQuickWindow* m_window = nullptr;
};

void LinksEndToEndTest::initTestCase()
{
    QVERIFY2(m_service.start(), m_service.log().constData());
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
    m_settings.serviceHost = m_service.host();
    m_settings.caFile = m_service.certificateFile();
    m_settings.extraCaCertificates = QSslCertificate::fromPath(m_service.certificateFile());
    m_settings.publicWebAddress = u"https://quillora.example"_s;
    m_settings.settingsFile = m_runtime.filePath(u"settings.ini"_s);
    m_settings.credentialService = u"QuilloraLinks-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    setupDi(m_settings);
    QVERIFY(containerDI().get<LinkReception>().listen(LinkReception::instanceName()));
}

void LinksEndToEndTest::cleanupTestCase()
{
    containerDI().clear();
    QCOMPARE(m_service.stop(SIGTERM), 0);
}

QQuickItem* LinksEndToEndTest::shownReader() const
{
    QQuickItem* reader = item("page");
    while (reader && !reader->property("bloc").isValid())
        reader = reader->parentItem();
    return reader;
}

void LinksEndToEndTest::sharedLinkOpensInTheRunningClient()
{
    QQmlApplicationEngine engine;
    loadClientWindow(engine, m_settings);
    m_window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QTRY_VERIFY_WITH_TIMEOUT(item("carousel") && item("carousel")->childItems().size() == 1, 15000);
    QQuickItem* carousel = item("carousel")->childItems().first();
    QTRY_VERIFY_WITH_TIMEOUT(carousel->property("currentItem").value<QQuickItem*>(), 10000);

    // A public story: its share row, its link on the public web address, copied from the sheet.
    clickItem(m_window, carousel->property("currentItem").value<QQuickItem*>());
    QTRY_VERIFY_WITH_TIMEOUT(shownReader(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!shownReader()->parentItem()->property("busy").toBool(), 5000);
    const StoryValue story = shownReader()->property("story").value<StoryValue>();
    QVERIFY(!story.isPrivate());
    QVERIFY(item("shareButton"));
    clickItem(m_window, item("shareButton"));
    QTRY_VERIFY_WITH_TIMEOUT(item("sharedText"), 5000);
    QCOMPARE(item("shareSubject")->property("text").toString(), u"История");
    const QString link = item("sharedText")->property("text").toString();
    QCOMPARE(link, u"https://quillora.example/promo/stories/en/"_s + story.id());
    clickItem(m_window, item("copyLinkButton"));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), link);
    QTRY_VERIFY_WITH_TIMEOUT(item("noticeBar"), 5000);
    clickItem(m_window, item("closeShareButton"));
    QTRY_VERIFY_WITH_TIMEOUT(!item("sharedText"), 5000);

    // Back on the stories screen, the desktop starts a second client with the link.
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!shownReader(), 5000);
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"ASAN_OPTIONS"_s, u"detect_leaks=0"_s);
    second.setProcessEnvironment(environment);
    second.start(QString::fromUtf8(clientProgram),
        { u"--service-host"_s, m_service.host(), u"--ca-file"_s, m_service.certificateFile(), link });
    QVERIFY(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 30000));
    QCOMPARE(second.exitCode(), 0);

    // The running client opens that story.
    QTRY_VERIFY_WITH_TIMEOUT(shownReader(), 15000);
    QCOMPARE(shownReader()->property("story").value<StoryValue>().id(), story.id());
    QTRY_VERIFY_WITH_TIMEOUT(!shownReader()->parentItem()->property("busy").toBool(), 5000);
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!shownReader(), 5000);
    QTest::qWait(500); // the stories screen's reload ends before the client does
    m_window = nullptr;
}

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(u"Material"_s);
    LinksEndToEndTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_links_end_to_end.moc"
