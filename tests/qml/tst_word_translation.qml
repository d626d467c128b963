import QtQuick
import QtQuick.Controls
import QtTest
import Quillora

Item {
    id: root

    function envelope(result) {
        return JSON.stringify({ result: result, statusCode: 200 });
    }
    function startSession(isAuthValid, features) {
        testSession.answerSession({ loggedIn: isAuthValid, coins: 10, features: features ?? ["word-lookup", "audio"],
                                     costs: { "word-lookup": 1 } });
        testSession.answer("GET", "/api/auth/coins", 200, envelope({ coins: 10 }));
        testSession.startSession("en");
    }
    function translation(changes) {
        return Object.assign({ wordTranslations: ["дома", "здания"], partOfSpeech: "noun", infinitive: "house",
                               infinitiveTranslations: ["дом"], singleForm: "house",
                               sentenceTranslaton: "Дома большие.",
                               examples: [{ example: "A red house.", translation: "Красный дом." }] }, changes);
    }
    function answerTranslation(changes, delayMs) {
        testSession.answer("POST", "/api/translate/word", 200, envelope(translation(changes)), delayMs ?? 0);
    }

    width: 800
    height: 700

    FakeNavigatorHost {
        id: host
    }
    Component {
        id: screenComponent

        WordTranslationScreen {
            width: 480
            word: "houses"
            sentence: "The houses are big."
            storyId: "s1"
        }
    }
    Component {
        id: sheetComponent

        BottomSheet {
            content: Component {
                WordTranslationScreen {}
            }
            contentProperties: ({ word: "houses", sentence: "The houses are big.", storyId: "s1" })
        }
    }
    SignalSpy {
        id: closeRequests

        signalName: "closeRequested"
    }

    TestCase {
        name: "WordTranslation"
        when: windowShown

        function init() {
            Navigator.host = host;
            host.notices = [];
            closeRequests.clear();
            startSession(true);
        }

        function shown(screen, name) {
            const item = findChild(screen, name);
            verify(item !== null, name);
            return item.visible;
        }

        // The named item once every layout around it has placed it: a press must not land before the layout moves it.
        function settled(screen, name) {
            const item = findChild(screen, name);
            verify(item !== null, name);
            for (let ancestor = item; ancestor; ancestor = ancestor.parent)
                tryVerify(() => !isPolishScheduled(ancestor));
            return item;
        }

        function translated(changes) {
            answerTranslation(changes);
            const screen = createTemporaryObject(screenComponent, root);
            mouseClick(settled(screen, "translateButton"));
            tryVerify(() => screen.translation.hasResult);
            return screen;
        }

        function test_openingShowsTheWordAndSendsNothing() {
            const posts = testSession.requestCount("POST", "/api/translate/word");
            const screen = createTemporaryObject(screenComponent, root);
            wait(50);
            compare(testSession.requestCount("POST", "/api/translate/word"), posts);
            compare(findChild(screen, "wordText").text, "houses");
            compare(findChild(screen, "sentenceText").text, "The houses are big.");
            verify(shown(screen, "translateButton"));
            verify(shown(screen, "closeButton"));
            verify(!shown(screen, "retryButton"));
            verify(!shown(screen, "wordTranslations"));
            verify(!shown(screen, "infinitiveBlock"));
            verify(!shown(screen, "sentenceTranslation"));
            verify(!shown(screen, "examplesBlock"));
            const audio = findChild(screen, "audioButton");
            verify(audio.active);
            compare(audio.item.text, "houses.The houses are big.");
            compare(audio.item.langCode, "en");
        }

        function test_translationShowsItsBlocks_data() {
            return [
                { tag: "everything", changes: {}, infinitive: true, sentenceTranslation: true, examples: true },
                { tag: "infinitive equal to the word", changes: { infinitive: "houses" }, infinitive: false,
                  sentenceTranslation: true, examples: true },
                { tag: "empty infinitive", changes: { infinitive: "" }, infinitive: false, sentenceTranslation: true,
                  examples: true },
                { tag: "no sentence translation", changes: { sentenceTranslaton: "" }, infinitive: true,
                  sentenceTranslation: false, examples: true },
                { tag: "no examples", changes: { examples: [] }, infinitive: true, sentenceTranslation: true,
                  examples: false },
            ];
        }
        function test_translationShowsItsBlocks(data) {
            const refreshes = testSession.requestCount("GET", "/api/auth/coins");
            const screen = translated(data.changes);
            compare(shown(screen, "infinitiveBlock"), data.infinitive);
            compare(shown(screen, "sentenceTranslation"), data.sentenceTranslation);
            compare(shown(screen, "examplesBlock"), data.examples);
            verify(shown(screen, "sentenceText"));
            compare(findChild(screen, "wordTranslations").text, "дома, здания");
            // Once translated, the translate control is gone for good.
            verify(!shown(screen, "translateButton"));
            verify(!shown(screen, "translateProgress"));
            verify(!shown(screen, "retryButton"));
            // A success refreshes the balance once.
            tryVerify(() => testSession.requestCount("GET", "/api/auth/coins") === refreshes + 1);
            wait(50);
            compare(testSession.requestCount("GET", "/api/auth/coins"), refreshes + 1);
        }

        function test_progressWhileTranslating() {
            answerTranslation({}, 300);
            const screen = createTemporaryObject(screenComponent, root);
            mouseClick(settled(screen, "translateButton"));
            verify(shown(screen, "translateProgress"));
            verify(!shown(screen, "translateButton"));
            tryVerify(() => screen.translation.hasResult);
            verify(!shown(screen, "translateProgress"));
        }

        function test_pronunciationTakesTheInfinitiveOnceTranslated() {
            const screen = translated({});
            compare(findChild(screen, "audioButton").item.text, "house.The houses are big.");
        }

        function test_failureOffersARetryThatSendsAgain() {
            const refreshes = testSession.requestCount("GET", "/api/auth/coins");
            const posts = testSession.requestCount("POST", "/api/translate/word");
            testSession.answer("POST", "/api/translate/word", 500, "");
            const screen = createTemporaryObject(screenComponent, root);
            mouseClick(settled(screen, "translateButton"));
            tryVerify(() => screen.translation.isFailed);
            verify(shown(screen, "retryButton"));
            verify(!shown(screen, "translateButton"));
            verify(!shown(screen, "translateProgress"));
            // The word, the sentence and the pronunciation stay.
            verify(shown(screen, "wordText"));
            verify(shown(screen, "sentenceText"));
            verify(findChild(screen, "audioButton").active);

            answerTranslation({});
            mouseClick(settled(screen, "retryButton"));
            tryVerify(() => screen.translation.hasResult);
            verify(!shown(screen, "retryButton"));
            compare(testSession.requestCount("POST", "/api/translate/word"), posts + 2);
            tryVerify(() => testSession.requestCount("GET", "/api/auth/coins") === refreshes + 1);
            wait(50);
            compare(testSession.requestCount("GET", "/api/auth/coins"), refreshes + 1);
        }

        function test_loggedOutSeesOnlyTheWordTheSentenceAndClose() {
            startSession(false);
            const screen = createTemporaryObject(screenComponent, root);
            verify(shown(screen, "wordText"));
            verify(shown(screen, "sentenceText"));
            verify(shown(screen, "closeButton"));
            verify(!findChild(screen, "audioButton").active);
            verify(!shown(screen, "translateButton"));
            verify(!shown(screen, "retryButton"));
        }

        function test_translateAbsentWhenTheFeatureIsOff() {
            startSession(true, ["audio"]);
            const screen = createTemporaryObject(screenComponent, root);
            verify(!shown(screen, "translateButton"));
            verify(shown(screen, "closeButton"));
        }

        function test_longPressCopiesExactlyTheWord() {
            const screen = translated({});
            const word = settled(screen, "wordCopy");
            Clipboard.setText("before");
            mouseClick(word);
            compare(Clipboard.text(), "before");
            compare(host.notices.length, 0);

            mousePress(word);
            wait(1000);
            mouseRelease(word);
            compare(Clipboard.text(), "houses");
            compare(host.notices.length, 1);
            compare(host.notices[0].text, "Скопировано");
            compare(host.notices[0].actionText, "");
        }

        function test_closeButtonClosesTheSheet() {
            const screen = createTemporaryObject(screenComponent, root);
            closeRequests.target = screen;
            mouseClick(settled(screen, "closeButton"));
            compare(closeRequests.count, 1);
        }

        function test_escapeClosesTheSheet() {
            const sheet = createTemporaryObject(sheetComponent, root);
            sheet.open();
            tryCompare(sheet, "opened", true);
            keyClick(Qt.Key_Escape);
            tryCompare(sheet, "visible", false);
        }

        function test_closedSheetDoesNotRefreshTheBalance() {
            const refreshes = testSession.requestCount("GET", "/api/auth/coins");
            answerTranslation({}, 200);
            const sheet = createTemporaryObject(sheetComponent, root);
            sheet.open();
            tryCompare(sheet, "opened", true);
            const screen = sheet.contentItem.item;
            mouseClick(settled(screen, "translateButton"));
            sheet.close();
            tryCompare(sheet, "visible", false);
            tryVerify(() => screen.translation.hasResult, 2000);
            wait(100);
            compare(testSession.requestCount("GET", "/api/auth/coins"), refreshes);
        }
    }
}
