import QtQuick
import QtTest
import Quillora

Item {
    id: root

    readonly property string generic: "Не удалось выполнить запрос (ServerExeption)"

    function envelope(result) {
        return JSON.stringify({ result: result, statusCode: 200 });
    }
    function startSession(isAuthValid, langCode) {
        testSession.answerSession({ loggedIn: isAuthValid, email: "ann@b.cd", name: "Ann",
                                     langs: [{ code: "en", name: "English" }, { code: "es", name: "Español" }] });
        testSession.startSession(langCode);
    }

    width: 800
    height: 600

    FakeNavigatorHost {
        id: host
    }
    Component {
        id: logInComponent

        LogInScreen {
            anchors.fill: parent
        }
    }
    Component {
        id: userComponent

        UserScreen {
            anchors.fill: parent
        }
    }
    Component {
        id: mainBlocComponent

        MainScreenBloc {}
    }
    SignalSpy {
        id: mainStates

        signalName: "stateChanged"
    }

    TestCase {
        name: "LogIn"
        when: windowShown

        function init() {
            Navigator.host = host;
            host.pushed = [];
            host.closedWith = [];
        }

        function fieldOf(screen, name) {
            return findChild(findChild(screen, name), "field");
        }

        function type(field, text) {
            field.forceActiveFocus();
            for (const c of text)
                keyClick(c);
        }

        // Opens the log-in screen and gets to the code form of a 6-digit code valid for the given seconds.
        function codeForm(expirationSeconds) {
            testSession.answer("POST", "/api/auth/logIn", 200, envelope({ sessionId: "s1", digitsCount: 6,
                                                                          codeExpirationSeconds: expirationSeconds }));
            const screen = createTemporaryObject(logInComponent, root);
            fieldOf(screen, "emailField").text = "ann@b.cd";
            mouseClick(findChild(screen, "requestCodeButton"));
            tryVerify(() => findChild(screen, "codeField") !== null);
            return screen;
        }

        function test_emailIsCheckedBeforeAnyRequest() {
            const before = testSession.requestCount("POST", "/api/auth/logIn");
            const screen = createTemporaryObject(logInComponent, root);
            const email = findChild(screen, "emailField");
            const field = fieldOf(screen, "emailField");
            compare(field.Accessible.name, "Электронная почта");
            type(field, "a+b@c.de");
            keyClick(Qt.Key_Return); // Enter requests nothing
            mouseClick(findChild(screen, "requestCodeButton"));
            compare(email.errorText, "Invalid email");
            verify(findChild(email, "errorLine").visible);
            compare(testSession.requestCount("POST", "/api/auth/logIn"), before);
            field.forceActiveFocus();
            keyClick(Qt.Key_X); // any change removes the error
            compare(email.errorText, "");
        }

        function test_failedRequestBringsBackAnEmptyEmailForm() {
            testSession.answer("POST", "/api/auth/logIn", 500, "");
            const screen = createTemporaryObject(logInComponent, root);
            fieldOf(screen, "emailField").text = "ann@b.cd";
            mouseClick(findChild(screen, "requestCodeButton"));
            tryVerify(() => testSession.requestCount("POST", "/api/auth/logIn") > 0 && fieldOf(screen, "emailField")
                      && fieldOf(screen, "emailField").text === "");
            compare(screen.bloc.state.kind, LogInKind.EnterEmailState);
        }

        function test_codeLengthIsChecked() {
            const screen = codeForm(300);
            const before = testSession.requestCount("POST", "/api/auth/verify");
            const field = fieldOf(screen, "codeField");
            compare(field.Accessible.name, "Код");
            verify(/05:00|04:59/.test(findChild(screen, "countdown").text));
            type(field, "1234567");
            compare(field.text, "123456"); // a seventh character cannot be typed
            field.text = "12345";
            mouseClick(findChild(screen, "confirmButton"));
            compare(findChild(screen, "codeField").errorText, "Invalid code length");
            compare(testSession.requestCount("POST", "/api/auth/verify"), before);
        }

        function test_checkOutcome_data() {
            return [
                { tag: "rejected", body: envelope({ authKey: "" }), error: "Incorrect code" },
                { tag: "service error", body: JSON.stringify({ error: "Секрет сервиса", statusCode: 400 }),
                  error: root.generic },
            ];
        }
        function test_checkOutcome(data) {
            testSession.answer("POST", "/api/auth/verify", 200, data.body);
            const screen = codeForm(300);
            const before = findChild(screen, "countdown");
            type(fieldOf(screen, "codeField"), "123456");
            mouseClick(findChild(screen, "confirmButton"));
            tryVerify(() => findChild(screen, "countdown") !== before && findChild(screen, "countdown") !== null);
            // A new form, empty, with the error; the countdown continues toward the same moment.
            compare(fieldOf(screen, "codeField").text, "");
            compare(findChild(screen, "codeField").errorText, data.error);
            verify(/04:5\d|05:00/.test(findChild(screen, "countdown").text));
            compare(host.closedWith.length, 0);
        }

        function test_acceptedCodeClosesWithRestart() {
            testSession.answer("POST", "/api/auth/verify", 200, envelope({ authKey: "fresh-token" }));
            const screen = codeForm(300);
            type(fieldOf(screen, "codeField"), "123456");
            mouseClick(findChild(screen, "confirmButton"));
            tryCompare(host.closedWith, "length", 1);
            compare(host.closedWith[0], "restart");
            compare(testSession.storedToken(), "fresh-token");
        }

        function test_expiredCodeFallsBackOnTheFirstTickWithNoWholeSecondLeft() {
            const screen = codeForm(1);
            compare(findChild(screen, "countdown").text, "Срок действия кода\nистекает через 00:00");
            wait(500);
            verify(findChild(screen, "codeField") !== null); // no reset before the first tick
            tryVerify(() => findChild(screen, "emailField") !== null, 1500);
            compare(host.closedWith.length, 0);
        }

        function test_backClosesWithNoResult_data() {
            return [{ tag: "e-mail form", codeForm: false }, { tag: "code form", codeForm: true }];
        }
        function test_backClosesWithNoResult(data) {
            const screen = data.codeForm ? codeForm(300) : createTemporaryObject(logInComponent, root);
            mouseClick(findChild(screen, "backButton"));
            compare(host.closedWith.length, 1);
            compare(host.closedWith[0], undefined);
        }

        function test_userScreenStatisticsAndLanguages() {
            startSession(true, "es");
            testSession.answer("GET", "/api/stories/es/readingInfo", 200,
                               envelope({ readStoriesCount: 3, newWordsFound: 42 }), 300);
            const screen = createTemporaryObject(userComponent, root);
            compare(findChild(screen, "name").text, "Ann");
            compare(findChild(screen, "email").text, "ann@b.cd");
            verify(!findChild(screen, "languagesCard").visible); // not before the statistics
            compare(findChild(findChild(screen, "readStories"), "value").text, "0");
            tryCompare(findChild(findChild(screen, "readStories"), "value"), "text", "3");
            compare(findChild(findChild(screen, "newWords"), "value").text, "42");
            verify(findChild(screen, "languagesCard").visible);
            waitForRendering(screen);
            const current = findChild(screen, "lang_es");
            verify(current.filled);
            mouseClick(current);
            compare(host.closedWith, []); // the current language does nothing
            mouseClick(findChild(screen, "lang_en"));
            compare(host.closedWith, ["restart"]);
            tryVerify(() => testSession.storedLangCode() === "en");
        }

        function test_failedStatisticsOfferARetryInsteadOfZeros() {
            startSession(true, "es");
            testSession.answer("GET", "/api/stories/es/readingInfo", 500, "");
            const screen = createTemporaryObject(userComponent, root);
            const retry = findChild(screen, "readingInfoRetry");
            tryVerify(() => retry.visible);
            verify(!findChild(screen, "readStories").visible);
            verify(!findChild(screen, "newWords").visible);
            verify(!findChild(screen, "languagesCard").visible);

            testSession.answer("GET", "/api/stories/es/readingInfo", 200,
                               envelope({ readStoriesCount: 3, newWordsFound: 42 }));
            waitForRendering(screen);
            mouseClick(retry);
            tryCompare(findChild(findChild(screen, "readStories"), "value"), "text", "3");
            compare(findChild(findChild(screen, "newWords"), "value").text, "42");
            verify(findChild(screen, "readStories").visible);
            verify(!retry.visible);
            verify(findChild(screen, "languagesCard").visible);
        }

        function test_logOutStoresAnEmptyTokenAndClosesWithRestart() {
            startSession(true, "es");
            const screen = createTemporaryObject(userComponent, root);
            mouseClick(findChild(screen, "logOutButton"));
            compare(host.closedWith, ["restart"]);
            tryVerify(() => testSession.storedToken() === "");
            compare(testSession.storedLangCode(), "es");
        }

        function test_openLogInPicksThePageAndRestartsOnRestart_data() {
            return [
                { tag: "logged out, restart", authValid: false, page: "LogInScreen.qml", result: "restart", restarts: 1 },
                { tag: "logged out, back", authValid: false, page: "LogInScreen.qml", result: undefined, restarts: 0 },
                { tag: "logged in, restart", authValid: true, page: "UserScreen.qml", result: "restart", restarts: 1 },
            ];
        }
        function test_openLogInPicksThePageAndRestartsOnRestart(data) {
            startSession(data.authValid, "es");
            const mainBloc = createTemporaryObject(mainBlocComponent, root);
            mainStates.target = mainBloc;
            mainStates.clear();
            Navigator.openLogIn(mainBloc, root, data.authValid);
            compare(host.pushed.length, 1);
            verify(host.pushed[0].component.url.toString().endsWith("/ui/account/" + data.page));
            host.pushed[0].onClosed(data.result);
            compare(mainStates.count, data.restarts);
            compare(mainBloc.state.kind, MainScreenKind.LoadingState);
        }
    }
}
