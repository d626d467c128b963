import QtQuick
import QtQuick.Controls
import QtTest
import Quillora

Item {
    id: root

    readonly property string lookUpPath: "/api/translate/dictionary"
    readonly property string addPath: "/api/stories/en/words/add"

    function envelope(result) {
        return JSON.stringify({ result: result, statusCode: 200 });
    }
    // Logged in with the balance given; a look-up costs 2.
    function startSession(coins) {
        testSession.answerSession({ coins: coins, features: ["dictionary"], costs: { dictionary: 2 } });
        testSession.answer("GET", "/api/auth/coins", 200, envelope({ coins: coins }));
        testSession.startSession("en");
    }
    // Three entries: a noun with one example, an adjective with two, a verb with none.
    function entries() {
        return [
            { word: "light", meaning: "what makes things visible", partOfSpeech: "noun", translation: "свет",
              examples: [{ text: "Turn on the light.", translation: "Включи свет." }] },
            { word: "light", meaning: "not heavy", partOfSpeech: "adjective", translation: "лёгкий",
              examples: [{ text: "A light bag.", translation: "Лёгкая сумка." },
                         { text: "Light as a feather.", translation: "Лёгкий как пёрышко." }] },
            { word: "light", meaning: "to set fire to", partOfSpeech: "verb", translation: "зажигать", examples: [] }
        ];
    }
    function answerEntries(list, delayMs) {
        testSession.answer("POST", lookUpPath, 200, envelope(list), delayMs ?? 0);
    }
    function refreshes() {
        return testSession.requestCount("GET", "/api/auth/coins");
    }
    function lookUps() {
        return testSession.requestCount("POST", lookUpPath);
    }

    width: 800
    height: 1200

    FakeNavigatorHost {
        id: host
    }
    Component {
        id: pageComponent

        DictionaryScreen {
            width: root.width
            height: root.height
        }
    }

    TestCase {
        name: "Dictionary"
        when: windowShown

        function init() {
            Navigator.host = host;
            host.notices = [];
            startSession(10);
            answerEntries(entries());
            testSession.answer("POST", addPath, 200, "");
        }

        // The page once its coin badge has asked for the balance; later refreshes count from there.
        function openPage(word) {
            const before = refreshes();
            const page = createTemporaryObject(pageComponent, root, { initialWord: word ?? "" });
            tryVerify(() => refreshes() === before + 1);
            return page;
        }
        function item(page, name) {
            const found = findChild(page, name);
            verify(found !== null, name);
            return found;
        }
        function settled(page, name) {
            const found = item(page, name);
            for (let ancestor = found; ancestor; ancestor = ancestor.parent)
                tryVerify(() => !isPolishScheduled(ancestor));
            return found;
        }
        // Every visible item of that name under the item, in order.
        function named(item, name) {
            let found = [];
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i];
                if (!child.visible)
                    continue;
                if (child.objectName === name)
                    found.push(child);
                found = found.concat(named(child, name));
            }
            return found;
        }
        function cards(page) {
            const list = item(page, "entries");
            list.forceLayout();
            return named(list.contentItem, "definitionCard").sort((a, b) => a.parent.y - b.parent.y);
        }
        function lookedUp(page, word) {
            item(page, "searchField").text = word;
            mouseClick(settled(page, "searchButton"));
            tryVerify(() => !page.dictionary.isLoading && cards(page).length === 3);
            return cards(page);
        }

        function test_openedWithAWordShowsItAndThePrompt() {
            const before = lookUps();
            const page = openPage("stormy");
            const field = item(page, "searchField");
            compare(field.text, "stormy");
            tryVerify(() => field.activeFocus);
            verify(item(page, "prompt").visible);
            verify(!item(page, "entries").visible);
            compare(item(page, "pageTitle").text, "Словарь");
            compare(item(page, "searchFeatureButton").text, "Поиск - 2");
            wait(50);
            compare(lookUps(), before);
        }

        function test_clearIconOnlyWhileTheFieldHoldsText() {
            const page = openPage();
            const field = item(page, "searchField");
            verify(!item(page, "clearButton").visible);
            field.forceActiveFocus();
            keyClick(Qt.Key_L);
            verify(item(page, "clearButton").visible);
            compare(item(page, "clearButton").Accessible.name, "Очистить");
            compare(item(page, "searchButton").Accessible.name, "Поиск");
            mouseClick(settled(page, "clearButton"));
            compare(field.text, "");
            verify(!item(page, "clearButton").visible);
        }

        function test_enterAndTheIconSkipTheBalanceTestTheButtonDoesNot_data() {
            return [
                { tag: "Enter", control: "", sends: true },
                { tag: "search icon", control: "searchButton", sends: true },
                { tag: "feature button", control: "searchFeatureButton", sends: false }
            ];
        }
        function test_enterAndTheIconSkipTheBalanceTestTheButtonDoesNot(data) {
            startSession(1);
            const page = openPage("light");
            const before = lookUps();
            if (data.control === "") {
                item(page, "searchField").forceActiveFocus();
                keyClick(Qt.Key_Return);
            } else {
                mouseClick(settled(page, data.control));
            }
            if (data.sends) {
                tryVerify(() => lookUps() === before + 1);
                compare(host.notices.length, 0);
            } else {
                wait(50);
                compare(lookUps(), before);
                compare(host.notices.length, 1);
                compare(host.notices[0].text, "Недостаточно звезд для использования этой функции.");
            }
        }

        function test_blankWordSendsNothing() {
            const page = openPage("  ");
            const before = lookUps();
            mouseClick(settled(page, "searchButton"));
            mouseClick(settled(page, "searchFeatureButton"));
            wait(50);
            compare(lookUps(), before);
            verify(item(page, "prompt").visible);
        }

        function test_entriesShowAsCards() {
            answerEntries(entries(), 300);
            const page = openPage();
            const before = refreshes();
            item(page, "searchField").text = "light";
            mouseClick(settled(page, "searchButton"));
            tryVerify(() => item(page, "loadingView").visible);
            compare(findChild(item(page, "loadingView"), "progressText").text, "Поиск в словаре\u2026");
            verify(!item(page, "prompt").visible);
            tryVerify(() => !page.dictionary.isLoading && cards(page).length === 3, 3000);
            const shown = cards(page);
            compare(shown.map(card => findChild(card, "headline").text),
                    ["light \u2014 свет", "light \u2014 лёгкий", "light \u2014 зажигать"]);
            compare(findChild(shown[1], "meaning").text, "not heavy");
            compare(named(shown[1], "exampleText").map(label => label.text), ["A light bag.", "Light as a feather."]);
            compare(named(shown[1], "exampleTranslation").map(label => label.text),
                    ["Лёгкая сумка.", "Лёгкий как пёрышко."]);
            verify(findChild(shown[0], "examplesDivider").visible);
            verify(!findChild(shown[2], "examplesDivider").visible);
            for (const card of shown) {
                verify(findChild(card, "addButton").visible);
                verify(!findChild(card, "addedLabel").visible);
            }
            // One refresh of the balance for the success.
            tryVerify(() => refreshes() === before + 1);
            wait(100);
            compare(refreshes(), before + 1);
        }

        function test_emptyResultShowsThePromptAgain() {
            answerEntries([]);
            const page = openPage("zyzzyva");
            mouseClick(settled(page, "searchButton"));
            tryVerify(() => lookUps() > 0 && !page.dictionary.isLoading);
            tryVerify(() => item(page, "prompt").visible);
            verify(!item(page, "retryButton").visible);
        }

        function test_addingMarksEveryCard() {
            const page = openPage();
            const shown = lookedUp(page, "light");
            const before = testSession.requestCount("POST", addPath);
            mouseClick(findChild(shown[1], "addButton"));
            tryVerify(() => testSession.requestCount("POST", addPath) === before + 1);
            for (const card of cards(page)) {
                verify(!findChild(card, "addButton").visible);
                verify(findChild(card, "addedLabel").visible);
            }
            verify(!item(page, "retryButton").visible);
        }

        function test_failedAddTakesTheMarksBackAndOffersARetry() {
            testSession.answer("POST", addPath, 500, "");
            const page = openPage();
            lookedUp(page, "light");
            mouseClick(findChild(cards(page)[0], "addButton"));
            tryVerify(() => page.dictionary.isFailed);
            compare(cards(page).length, 3);
            for (const card of cards(page))
                verify(findChild(card, "addButton").visible);
            verify(item(page, "retryButton").visible);
            verify(!item(page, "searchFeatureButton").visible);

            // The retry looks the field's current text up again.
            const before = lookUps();
            item(page, "searchField").text = "lamp";
            mouseClick(settled(page, "retryButton"));
            tryVerify(() => lookUps() === before + 1);
            tryVerify(() => !page.dictionary.isFailed && cards(page).length === 3);
        }

        function test_failedLookUpLeavesTheAreaBlank() {
            testSession.answer("POST", lookUpPath, 500, "");
            const page = openPage("light");
            const before = refreshes();
            mouseClick(settled(page, "searchButton"));
            tryVerify(() => page.dictionary.isFailed);
            verify(item(page, "retryButton").visible);
            verify(!item(page, "prompt").visible);
            compare(cards(page).length, 0);
            wait(100);
            compare(refreshes(), before);
        }

        function test_closingWhileLookingUpDropsTheResult() {
            answerEntries(entries(), 300);
            const page = openPage("light");
            const before = refreshes();
            const lookUpsBefore = lookUps();
            mouseClick(settled(page, "searchButton"));
            tryVerify(() => lookUps() === lookUpsBefore + 1);
            page.destroy();
            wait(600);
            compare(refreshes(), before);
        }
    }
}
