/*
 * Checks how a SettingsBloc keeps two things apart: the settings the service last reported, held
 * in its state, and the user's own choice of model and features. The first load fills the choice;
 * later loads and saves renew the state but leave the choice alone. Most tests start from
 * loaded(), which scripts the GET answer, waits for the load to end and then starts a fresh log,
 * so that the states a test counts begin with its own first action. A load or a save adds two
 * states to that log, one when it starts and one when it ends.
 */
#include "data/settings_repo.h"
#include "support/logged_once.h"
#include "support/service_fixture.h"
#include "support/state_log.h"
#include "support/test_runner.h"
#include "ui/settings/settings_bloc.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testsupport::envelope;
using testsupport::ScriptedAnswer;

// Needed for the answer column of the unreadable settings table.
Q_DECLARE_METATYPE(testsupport::ScriptedAnswer)

namespace {

// Loading and saving share this path and differ by method, GET or POST, so an answer is scripted
// for the pair.
const QByteArray settingsPath = "/api/settings";

// The service's answer: the model in use and two offered; the features on and all of them.
QByteArray settingsJson(const QString& current, const QStringList& enabled,
    const QStringList& all = { u"audio"_s, u"correction"_s, u"dictionary"_s, u"word-lookup"_s })
{
    // The empty list is a case of its own: joining nothing and adding the quotes would give [""],
    // a list with one nameless feature. Two names give ["audio","correction"].
    const auto array = [](const QStringList& texts) {
        return texts.isEmpty() ? u"[]"_s : u"[\""_s + texts.join(u"\",\""_s) + u"\"]"_s;
    };
    // The texts go in without escaping, so model and feature names must be free of quotes and
    // backslashes. Some tests alter the result by replacing exact pieces such as "current":"fast";
    // a change of spacing or key order here would make those replacements find nothing.
    return envelope(u"{\"model\":{\"current\":\"%1\",\"models\":[{\"id\":\"fast\",\"title\":\"Fast\",\"costContext\":\"1\","
                    "\"costCompletion\":\"2\"},{\"id\":\"pro\",\"title\":\"Pro\",\"costContext\":\"3\","
                    "\"costCompletion\":\"4\"}]},\"features\":{\"all\":%2,\"enabled\":%3}}"_s
                        .arg(current, array(all), array(enabled))
                        .toUtf8());
}

} // namespace

// Server settings: the choice taken from the service, switched and sent in order, failures with their retry, and a
// holder gone in mid-request.
class SettingsBlocTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void loadSelectsTheServiceValues();
    void switchingFeatures();
    void switchingOffTheLastBringsBackTheEnabled();
    void saveSendsModelThenFeatures();
    void laterAnswersLeaveTheChoice();
    void unreadableSettingsFailTheLoad_data();
    void unreadableSettingsFailTheLoad();
    void failedSaveThenRetry();
    void destroyedMidRequestDropsTheResult_data();
    void destroyedMidRequestDropsTheResult();

private:
    // A holder showing these settings; m_log records its states from then on.
    std::unique_ptr<SettingsBloc> loaded(const QByteArray& settings);
    // Needs at least one recorded request, as last() may not be called on an empty list.
    QByteArray lastBody() const { return m_fixture->service.requests().last().body; }

    std::unique_ptr<ServiceFixture> m_fixture;
    std::unique_ptr<SettingsRepository> m_settings;
    // Belongs to the bloc that loaded() made last; another call replaces it. It is a member so
    // that its size can still be read after that bloc is destroyed.
    std::unique_ptr<testsupport::StateLog<SettingsBloc>> m_log;
};

void SettingsBlocTest::init()
{
    m_fixture = std::make_unique<ServiceFixture>();
    m_settings = std::make_unique<SettingsRepository>(m_fixture->remote);
}

void SettingsBlocTest::cleanup()
{
    m_log.reset();
    m_settings.reset();
    m_fixture.reset();
}

std::unique_ptr<SettingsBloc> SettingsBlocTest::loaded(const QByteArray& settings)
{
    // The two states waited for are "loading" and "loaded". They go to a local log, and m_log is
    // made only afterwards, so states()[0] is the first state a test causes itself.
    auto bloc = std::make_unique<SettingsBloc>(*m_settings);
    testsupport::StateLog loading(*bloc);
    m_fixture->service.answer("GET", settingsPath, { .status = 200, .body = settings });
    bloc->loadSettings();
    if (!loading.waitFor(2))
        qFatal("the settings never came");
    m_log = std::make_unique<testsupport::StateLog<SettingsBloc>>(*bloc);
    return bloc;
}

void SettingsBlocTest::loadSelectsTheServiceValues()
{
    // Not made through loaded(), since the empty choice before the load and the selection signal
    // during it are both looked at here.
    auto bloc = std::make_unique<SettingsBloc>(*m_settings);
    QSignalSpy selections(bloc.get(), &SettingsBloc::selectionsChanged);
    QCOMPARE(bloc->selectedModel(), QString());
    m_fixture->service.answer(
        "GET", settingsPath, { .status = 200, .body = settingsJson(u"pro"_s, { u"dictionary"_s, u"audio"_s }) });
    bloc->loadSettings();
    // True as soon as loadSettings() returns, which is what lets the wait on the next line mean
    // "the answer was handled".
    QVERIFY(bloc->state().isLoading);
    QVERIFY(QTest::qWaitFor([&] { return !bloc->state().isLoading; }));

    const SettingsState& state = bloc->state();
    QVERIFY(state.hasSettings() && !state.isFailed);
    QCOMPARE(state.currentModel(), u"pro");
    QCOMPARE(state.allFeatures(), (QStringList { u"audio"_s, u"correction"_s, u"dictionary"_s, u"word-lookup"_s }));
    QCOMPARE(state.models().value(1).title, u"Pro");
    QCOMPARE(bloc->selectedModel(), u"pro");
    QCOMPARE(bloc->selectedModelIndex(), 1);
    // The choice keeps the order of the service's enabled list, not that of the list of all
    // features.
    QCOMPARE(bloc->selectedFeatures(), (QStringList { u"dictionary"_s, u"audio"_s }));
    // Model and features are both filled by the load, but listeners hear of it once.
    QCOMPARE(selections.size(), 1);
    QCOMPARE(m_fixture->service.requests().first().method, "GET");
}

void SettingsBlocTest::switchingFeatures()
{
    // "private_stories" is on without a chip of its own: it stays on.
    auto bloc = loaded(settingsJson(u"fast"_s, { u"audio"_s, u"private_stories"_s, u"correction"_s }));

    // Switching on appends and switching off removes in place: adding "word-lookup" makes four,
    // and dropping "audio" leaves the other three in their order.
    bloc->toggleFeature(u"word-lookup"_s);
    bloc->toggleFeature(u"audio"_s);
    QCOMPARE(bloc->selectedFeatures(), (QStringList { u"private_stories"_s, u"correction"_s, u"word-lookup"_s }));
    // Switched on again, "audio" goes to the end and not back to its first place.
    bloc->toggleFeature(u"audio"_s);
    QCOMPARE(bloc->selectedFeatures(),
        (QStringList { u"private_stories"_s, u"correction"_s, u"word-lookup"_s, u"audio"_s }));
}

void SettingsBlocTest::switchingOffTheLastBringsBackTheEnabled()
{
    auto bloc = loaded(settingsJson(u"fast"_s, { u"audio"_s, u"correction"_s }));
    QSignalSpy selections(bloc.get(), &SettingsBloc::selectionsChanged);
    // The choice grows to audio, correction, dictionary, then shrinks to "correction" alone, so
    // the next toggle is the one that would empty it.
    bloc->toggleFeature(u"dictionary"_s);
    bloc->toggleFeature(u"audio"_s);
    bloc->toggleFeature(u"dictionary"_s);
    QCOMPARE(bloc->selectedFeatures(), QStringList { u"correction"_s });
    // Instead of an empty choice the service's enabled list returns, so the feature just switched
    // off is on again.
    bloc->toggleFeature(u"correction"_s);
    QCOMPARE(bloc->selectedFeatures(), (QStringList { u"audio"_s, u"correction"_s }));
    // One signal per toggle, the one that restored the list included.
    QCOMPARE(selections.size(), 4);

    // A save's answer leaves the choice, but becomes the list that is brought back.
    m_fixture->service.answer(
        "POST", settingsPath, { .status = 200, .body = settingsJson(u"fast"_s, { u"dictionary"_s }) });
    bloc->save();
    QVERIFY(m_log->waitFor(2));
    QCOMPARE(bloc->selectedFeatures(), (QStringList { u"audio"_s, u"correction"_s }));
    // Removing both empties the choice again, and this time "dictionary" comes back, the list from
    // the save's answer.
    bloc->toggleFeature(u"audio"_s);
    bloc->toggleFeature(u"correction"_s);
    QCOMPARE(bloc->selectedFeatures(), QStringList { u"dictionary"_s });

    // With none enabled there is nothing to bring back: an empty choice is sent as such.
    auto none = loaded(settingsJson(u"fast"_s, {}));
    none->toggleFeature(u"audio"_s);
    none->toggleFeature(u"audio"_s);
    QCOMPARE(none->selectedFeatures(), QStringList());
    m_fixture->service.answer("POST", settingsPath, { .status = 200, .body = settingsJson(u"fast"_s, {}) });
    none->save();
    // loaded() has replaced m_log, so these are the states of the second bloc: saving, then saved.
    QVERIFY(m_log->waitFor(2));
    QCOMPARE(lastBody(), R"({"model":"fast","features":[]})");
}

void SettingsBlocTest::saveSendsModelThenFeatures()
{
    auto bloc = loaded(settingsJson(u"fast"_s, { u"dictionary"_s, u"audio"_s }));
    // Both changes are local until save(), which sends them together in one POST.
    bloc->selectModel(u"pro"_s);
    bloc->toggleFeature(u"correction"_s);
    m_fixture->service.answer("POST", settingsPath,
        { .status = 200, .body = settingsJson(u"pro"_s, { u"dictionary"_s, u"audio"_s, u"correction"_s }) });
    bloc->save();
    QVERIFY(m_log->waitFor(2));

    QCOMPARE(m_fixture->service.requests().last().method, "POST");
    // Compared byte for byte: the model comes before the features, and "correction", switched on
    // last, stands last.
    QCOMPARE(lastBody(), R"({"model":"pro","features":["dictionary","audio","correction"]})");
    QVERIFY(m_log->states()[0].isSaving && !m_log->states()[0].isFailed);
    QVERIFY(!m_log->states()[1].isSaving && !m_log->states()[1].isFailed);
    QCOMPARE(m_log->states()[1].currentModel(), u"pro");
}

void SettingsBlocTest::laterAnswersLeaveTheChoice()
{
    auto bloc = loaded(settingsJson(u"fast"_s, { u"audio"_s }));
    bloc->toggleFeature(u"dictionary"_s);

    // The service reports other values; what was chosen here stays.
    m_fixture->service.answer(
        "GET", settingsPath, { .status = 200, .body = settingsJson(u"pro"_s, { u"correction"_s }) });
    // From here the two sides differ: the state reports "pro" while the choice stays on "fast".
    bloc->loadSettings();
    QVERIFY(m_log->waitFor(2));
    QCOMPARE(bloc->state().currentModel(), u"pro");
    QCOMPARE(bloc->selectedModel(), u"fast");
    QCOMPARE(bloc->selectedFeatures(), (QStringList { u"audio"_s, u"dictionary"_s }));

    // No save without a model: a holder that has none yet sends nothing.
    SettingsBloc empty(*m_settings);
    empty.save();
    // Gives the event loop time to deliver a request, should one have been sent by mistake.
    QTest::qWait(20);
    // The load inside loaded() and the second load above; a save that went out would make three.
    QCOMPARE(m_fixture->service.requests().size(), 2);

    // The chosen model moved in the offered list: its position follows and is signalled; once not offered, -1.
    QSignalSpy selections(bloc.get(), &SettingsBloc::selectionsChanged);
    QCOMPARE(bloc->selectedModelIndex(), 0);
    QByteArray reordered = settingsJson(u"pro"_s, { u"correction"_s });
    // The order of the two replacements matters: "fast" must be renamed first, or "pro" turned
    // into "fast" would be renamed along with it. The list ends as slow, fast.
    reordered.replace(R"("id":"fast","title":"Fast")", R"("id":"slow","title":"Slow")");
    reordered.replace(R"("id":"pro","title":"Pro")", R"("id":"fast","title":"Fast")");
    m_fixture->service.answer("GET", settingsPath, { .status = 200, .body = reordered });
    bloc->loadSettings();
    // The log goes on counting from the earlier load: two states from that one and two from this.
    QVERIFY(m_log->waitFor(4));
    QCOMPARE(bloc->selectedModelIndex(), 1);
    // The chosen id is still "fast", so it is the move from position 0 to 1 that is signalled.
    QCOMPARE(selections.size(), 1);
    // A model that is not in the offered list is still taken as the choice; it simply has no
    // position.
    bloc->selectModel(u"gone"_s);
    QCOMPARE(bloc->selectedModelIndex(), -1);
}

void SettingsBlocTest::unreadableSettingsFailTheLoad_data()
{
    QTest::addColumn<ScriptedAnswer>("answer");

    QByteArray numberedModel = settingsJson(u"fast"_s, {});
    // Both broken bodies start from readable settings with a single value changed, so nothing else
    // can be the cause of the failure.
    numberedModel.replace(R"("current":"fast")", R"("current":1)");
    QByteArray nullFeatures = settingsJson(u"fast"_s, {});
    nullFeatures.replace(R"("enabled":[])", R"("enabled":null)");
    QTest::newRow("a number for the current model") << ScriptedAnswer { .status = 200, .body = numberedModel };
    QTest::newRow("enabled is null") << ScriptedAnswer { .status = 200, .body = nullFeatures };
    // The refusal comes once as an HTTP status and, in the next row, inside an envelope sent with
    // status 200; both must fail the load.
    QTest::newRow("refused (403)") << ScriptedAnswer { .status = 403, .body = envelope("null", 403) };
    QTest::newRow("envelope error") << ScriptedAnswer { .status = 200, .body = envelope("null", 500) };
}

void SettingsBlocTest::unreadableSettingsFailTheLoad()
{
    QFETCH(ScriptedAnswer, answer);

    // loaded() scripts status 200 and takes a body alone, so the whole answer is set up here.
    SettingsBloc bloc(*m_settings);
    m_fixture->service.answer("GET", settingsPath, answer);
    testsupport::expectFailureLoggedOnce(u"fetching the server settings"_s);
    bloc.loadSettings();
    QVERIFY(QTest::qWaitFor([&] { return !bloc.state().isLoading; }));
    QVERIFY(bloc.state().isFailed);
    QVERIFY(!bloc.state().hasSettings());
    // A failed first load must leave the choice empty, which also means that save() would have no
    // model to send.
    QCOMPARE(bloc.selectedModel(), QString());
}

void SettingsBlocTest::failedSaveThenRetry()
{
    auto bloc = loaded(settingsJson(u"fast"_s, { u"audio"_s }));
    // The order counts: with "dictionary" on first, dropping "audio" leaves one feature. The other
    // way round, dropping "audio" would empty the choice and bring it straight back.
    bloc->toggleFeature(u"dictionary"_s);
    bloc->toggleFeature(u"audio"_s);

    // The failure keeps the settings shown and the choice.
    m_fixture->service.answer("POST", settingsPath, { .status = 500 });
    testsupport::expectFailureLoggedOnce(u"saving the server settings"_s);
    bloc->save();
    QVERIFY(m_log->waitFor(2));
    QVERIFY(m_log->states()[1].isFailed && !m_log->states()[1].isSaving);
    QCOMPARE(m_log->states()[1].currentModel(), u"fast");
    // The state still holds what the service last confirmed, while the choice below holds what the
    // user wants.
    QCOMPARE(m_log->states()[1].features->enabled, QStringList { u"audio"_s });
    QCOMPARE(bloc->selectedFeatures(), QStringList { u"dictionary"_s });

    // The retry sends the same choice and clears the failure.
    m_fixture->service.answer(
        "POST", settingsPath, { .status = 200, .body = settingsJson(u"fast"_s, { u"dictionary"_s }) });
    bloc->save();
    QVERIFY(m_log->waitFor(4));
    QCOMPARE(lastBody(), R"({"model":"fast","features":["dictionary"]})");
    // States 2 and 3 belong to the retry. The failure is gone already in the saving state, not
    // just after the answer.
    QVERIFY(!m_log->states()[2].isFailed && m_log->states()[2].isSaving);
    QVERIFY(!m_log->states()[3].isFailed);
    QCOMPARE(m_log->states()[3].features->enabled, QStringList { u"dictionary"_s });
}

void SettingsBlocTest::destroyedMidRequestDropsTheResult_data()
{
    // Either request must be dropped in the same way, so one body serves both rows.
    QTest::addColumn<bool>("save");

    QTest::newRow("load") << false;
    QTest::newRow("save") << true;
}

void SettingsBlocTest::destroyedMidRequestDropsTheResult()
{
    QFETCH(bool, save);

    qsizetype before = 0;
    {
        auto bloc = loaded(settingsJson(u"fast"_s, {}));
        // Forgets the load that loaded() made; otherwise waitForRequests(1) would be met by that
        // old request.
        m_fixture->service.clear();
        m_fixture->service.enqueue({ .status = 200, .body = settingsJson(u"pro"_s, {}), .delay = 100ms });
        if (save)
            bloc->save();
        else
            bloc->loadSettings();
        QVERIFY(m_fixture->service.waitForRequests(1));
        // Taken once the request is out, so the state announcing the load or save is already
        // counted and a further one can only come from the late answer.
        before = m_log->size();
    }
    // Well past the 100 ms delay, so the answer has arrived by the time the log is compared.
    QTest::qWait(300);
    QCOMPARE(m_log->size(), before);
}

QUILLORA_TEST_CLASS(SettingsBlocTest, Core);
#include "tst_settings_bloc.moc"
