import QtQuick
import QtTest
import Quillora

Item {
    id: root

    function envelope(result) {
        return JSON.stringify({ result: result, statusCode: 200 });
    }
    function startSession(loggedIn, features) {
        testSession.answerSession({ loggedIn: loggedIn, coins: 10, features: features });
        testSession.answer("GET", "/api/auth/coins", 200, envelope({ coins: 10 }));
        testSession.answer("GET", "/api/stories/en", 200, envelope([]));
        testSession.answer("GET", "/api/stories/en/words", 200, envelope([]));
        testSession.answer("GET", "/api/stories/createPrivate/inProgress", 200, envelope({ inProgress: false }));
        testSession.startSession("en");
    }

    width: 800
    height: 1200

    FakeNavigatorHost {
        id: host
    }
    Component {
        id: panelComponent

        ToolsWidget {
            width: 500
        }
    }
    Component {
        id: mainBlocComponent

        MainScreenBloc {}
    }
    Component {
        id: storiesComponent

        StoriesScreen {
            width: root.width
            height: root.height
        }
    }
    Component {
        id: readerComponent

        StoryReaderScreen {
            width: root.width
            height: root.height
        }
    }

    TestCase {
        name: "Tools"
        when: windowShown

        function init() {
            Navigator.host = host;
            host.pushed = [];
        }

        function card(panel, name) {
            const found = findChild(panel, name);
            verify(found !== null, name);
            return found;
        }

        function test_eachCardOpensItsPage_data() {
            return [
                { tag: "correction", card: "correctionCard", page: "/ui/grammar/correction/CorrectionScreen.qml",
                  properties: {}, name: "Проверка текста" },
                { tag: "dictionary", card: "dictionaryCard", page: "/ui/grammar/dictionary/DictionaryScreen.qml",
                  properties: { initialWord: "" }, name: "Словарь" }
            ];
        }
        function test_eachCardOpensItsPage(data) {
            startSession(true, ["correction", "dictionary"]);
            const panel = createTemporaryObject(panelComponent, root);
            const pressed = card(panel, data.card);
            compare(pressed.Accessible.name, data.name);
            mouseClick(pressed);
            compare(host.pushed.length, 1);
            verify(host.pushed[0].component.url.toString().endsWith(data.page));
            compare(host.pushed[0].properties ?? {}, data.properties);
        }

        function test_cardsShareTheRowEvenWhenOneIsOff_data() {
            return [
                { tag: "both on", features: ["correction", "dictionary"], correction: true, dictionary: true },
                { tag: "correction off", features: ["dictionary"], correction: false, dictionary: true },
                { tag: "dictionary off", features: ["correction"], correction: true, dictionary: false }
            ];
        }
        function test_cardsShareTheRowEvenWhenOneIsOff(data) {
            startSession(true, data.features);
            const panel = createTemporaryObject(panelComponent, root);
            const left = card(panel, "correctionBox");
            const right = card(panel, "dictionaryBox");
            compare(left.width, 244);
            compare(right.width, 244);
            compare(right.x, 256);
            compare(card(panel, "correctionCard").visible, data.correction);
            compare(card(panel, "dictionaryCard").visible, data.dictionary);
            if (data.dictionary)
                compare(card(panel, "dictionaryCard").width, 244);
        }

        function test_cardsWorkFromTheKeyboard() {
            startSession(true, ["correction", "dictionary"]);
            const panel = createTemporaryObject(panelComponent, root);
            const correction = card(panel, "correctionCard");
            const dictionary = card(panel, "dictionaryCard");
            correction.forceActiveFocus();
            keyClick(Qt.Key_Space);
            compare(host.pushed.length, 1);
            keyClick(Qt.Key_Tab);
            verify(dictionary.activeFocus);
            keyClick(Qt.Key_Return);
            compare(host.pushed.length, 2);
            verify(host.pushed[1].component.url.toString().endsWith("DictionaryScreen.qml"));
        }

        function test_onlyALoggedInUserSeesTheTools_data() {
            return [{ tag: "logged in", loggedIn: true }, { tag: "logged out", loggedIn: false }];
        }
        function test_onlyALoggedInUserSeesTheTools(data) {
            startSession(data.loggedIn, ["correction", "dictionary"]);
            const screen = createTemporaryObject(storiesComponent, root,
                                                 { mainBloc: createTemporaryObject(mainBlocComponent, root) });
            const tools = findChild(screen, "tools");
            compare(tools.active, data.loggedIn);
            if (data.loggedIn)
                compare(tools.width, 500);
        }

        function test_closingViewChipOpensTheDictionaryWithItsWord() {
            startSession(true, ["dictionary"]);
            const story = testSession.storyValue({ id: "s1", title: "T", paragraphs: [{ lines: ["Hi."] }], level: 0,
                                                   image: "", verbs: ["climb"], adjectives: ["stormy", "wet"],
                                                   isRead: true, isPrivate: false });
            const reader = createTemporaryObject(readerComponent, root, { story: story });
            const adjectives = findChild(reader, "adjectives");
            tryVerify(() => adjectives !== null && adjectives.children.length > 1);
            let chip = null;
            for (let i = 0; i < adjectives.children.length; ++i) {
                if (adjectives.children[i].text === "stormy")
                    chip = adjectives.children[i];
            }
            verify(chip !== null);
            for (let ancestor = chip; ancestor; ancestor = ancestor.parent)
                tryVerify(() => !isPolishScheduled(ancestor));
            mouseClick(chip);
            compare(host.pushed.length, 1);
            verify(host.pushed[0].component.url.toString().endsWith("/ui/grammar/dictionary/DictionaryScreen.qml"));
            compare(host.pushed[0].properties, { initialWord: "stormy" });
        }
    }
}
