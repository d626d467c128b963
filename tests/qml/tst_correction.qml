import QtQuick
import QtQuick.Controls
import QtTest
import Quillora

Item {
    id: root

    readonly property string correctPath: "/api/translate/correct"

    function envelope(result) {
        return JSON.stringify({ result: result, statusCode: 200 });
    }
    // Logged in with the balance given; a check costs 3.
    function startSession(coins) {
        testSession.answerSession({ coins: coins, features: ["correction"], costs: { correction: 3 } });
        testSession.answer("GET", "/api/auth/coins", 200, envelope({ coins: coins }));
        testSession.startSession("en");
    }
    function answerCorrection(result, delayMs) {
        testSession.answer("POST", correctPath, 200, envelope(result), delayMs ?? 0);
    }
    function refreshes() {
        return testSession.requestCount("GET", "/api/auth/coins");
    }
    function checks() {
        return testSession.requestCount("POST", correctPath);
    }

    width: 800
    height: 900

    FakeNavigatorHost {
        id: host
    }
    TextMetrics {
        id: metrics
    }
    Component {
        id: pageComponent

        CorrectionScreen {
            width: root.width
            height: root.height
        }
    }

    TestCase {
        name: "Correction"
        when: windowShown

        function init() {
            Navigator.host = host;
            host.notices = [];
            startSession(10);
            answerCorrection({ text: "I have an apple", tips: ["«has» → «have»", "«a» → «an»"],
                               translation: "У меня есть яблоко" });
        }

        // The page once its coin badge has asked for the balance; later refreshes count from there.
        function openPage() {
            const before = refreshes();
            const page = createTemporaryObject(pageComponent, root);
            tryVerify(() => refreshes() === before + 1);
            return page;
        }
        function item(page, name) {
            const found = findChild(page, name);
            verify(found !== null, name);
            return found;
        }
        // Waits until the item and everything around it are laid out, so a press lands on it.
        function settled(page, name) {
            const found = item(page, name);
            for (let ancestor = found; ancestor; ancestor = ancestor.parent)
                tryVerify(() => !isPolishScheduled(ancestor));
            return found;
        }
        function typeAndCheck(page, text) {
            const field = item(page, "correctionField");
            field.text = text;
            field.forceActiveFocus();
            keyClick(Qt.Key_Return);
        }
        function checked(page, text) {
            typeAndCheck(page, text);
            tryVerify(() => page.correction.showsResults && !page.correction.isLoading);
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
        // The comparison's styled text for runs of [text, colour, struck].
        function markup(runs) {
            return runs.map(([text, color, struck]) => `<font color="${color}">${struck ? "<s>" + text + "</s>" : text}</font>`)
                       .join("");
        }

        function test_opensOnAnEmptyFocusedField() {
            const page = openPage();
            verify(item(page, "inputView").visible);
            verify(!item(page, "loadingView").visible);
            verify(!item(page, "resultsView").visible);
            const field = item(page, "correctionField");
            compare(field.text, "");
            tryVerify(() => field.activeFocus);
            compare(field.placeholderText, "Введите или вставьте текст на английском");
            compare(item(page, "checkButton").text, "Проверить - 3");
            compare(item(page, "pageTitle").text, "Проверка текста");
            compare(item(page, "pasteButton").Accessible.name, "Вставить");
            compare(item(page, "clearButton").Accessible.name, "Очистить");
        }

        function test_blankTextSendsNothing_data() {
            return [{ tag: "empty", text: "" }, { tag: "blanks", text: "  \n\t " }];
        }
        function test_blankTextSendsNothing(data) {
            const page = openPage();
            const before = checks();
            typeAndCheck(page, data.text);
            mouseClick(settled(page, "checkButton"));
            wait(50);
            compare(checks(), before);
            verify(item(page, "inputView").visible);
        }

        function test_enterChecksWithoutTheBalanceTestTheButtonWithIt() {
            startSession(2);
            const page = openPage();
            const before = checks();
            item(page, "correctionField").text = "I has a apple";
            mouseClick(settled(page, "checkButton"));
            compare(host.notices.length, 1);
            compare(host.notices[0].text, "Недостаточно звезд для использования этой функции.");
            compare(host.notices[0].actionText, "Пополнить");
            wait(50);
            compare(checks(), before);

            item(page, "correctionField").forceActiveFocus();
            keyClick(Qt.Key_Return);
            tryVerify(() => checks() === before + 1);
            // Enter checked the text rather than starting a new line.
            compare(item(page, "correctionField").text, "I has a apple");
        }

        function test_loadingThenTheMarkedResult() {
            answerCorrection({ text: "I have an apple", tips: ["«has» → «have»", "«a» → «an»"],
                               translation: "У меня есть яблоко" }, 300);
            const page = openPage();
            const before = refreshes();
            typeAndCheck(page, "I has a apple");
            tryVerify(() => item(page, "loadingView").visible);
            verify(!item(page, "inputView").visible);
            compare(findChild(item(page, "loadingView"), "progressText").text, "Проверка текста\u2026");
            tryVerify(() => item(page, "resultsView").visible, 3000);
            verify(!item(page, "loadingView").visible);

            // The comparison as one styled text in the theme's colours, read as one text.
            const marked = item(page, "markedText");
            compare(marked.textFormat, Text.StyledText);
            compare(marked.text, markup([
                ["I ", Theme.onSurface, false],
                ["has ", Theme.error, true],
                ["have ", Theme.primary, false],
                ["a ", Theme.error, true],
                ["an ", Theme.primary, false],
                ["apple ", Theme.onSurface, false]
            ]));
            compare(marked.Accessible.name, "I (зачёркнуто: has) (вставлено: have) (зачёркнуто: a) (вставлено: an) apple");
            compare(item(page, "translation").text, "У меня есть яблоко");
            compare(item(page, "correctedText").text, "I have an apple");
            verify(item(page, "tipsCard").visible);
            compare(named(item(page, "tipsCard"), "tip").map(tip => tip.text), ["«has» → «have»", "«a» → «an»"]);
            verify(item(page, "newCheckButton").visible);
            verify(!item(page, "retryButton").visible);

            // One refresh of the balance for the success.
            tryVerify(() => refreshes() === before + 1);
            wait(100);
            compare(refreshes(), before + 1);
        }

        // The service's markup is drawn as the characters it is made of, in every card.
        function test_markupInTheAnswerShownAsItIs() {
            const text = "<b>bold words here</b> &amp; <i>more</i>";
            answerCorrection({ text: text, tips: ["<b>tip</b>"], translation: "<b>перевод</b>" });
            const page = openPage();
            checked(page, text);
            metrics.font = item(page, "markedText").font;
            metrics.text = text + " "; // each piece ends in a blank
            const marked = item(page, "markedText");
            fuzzyCompare(marked.contentWidth, metrics.advanceWidth, 1);
            compare(marked.lineCount, 1);
            compare(marked.Accessible.name, text);
            for (const name of ["correctedText", "translation"])
                compare(item(page, name).textFormat, Text.PlainText);
            compare(named(item(page, "tipsCard"), "tip")[0].textFormat, Text.PlainText);
        }

        function test_longWordsBreakWithinTheCard() {
            const word = "w".repeat(300);
            answerCorrection({ text: "a " + word, tips: [], translation: "" });
            const page = openPage();
            checked(page, "a b");
            const marked = settled(page, "markedText");
            verify(marked.lineCount > 2, marked.lineCount);
            verify(marked.contentWidth <= marked.width, marked.contentWidth);
            const card = item(page, "markedCard");
            verify(marked.mapToItem(card, marked.width, 0).x <= card.width - 16);
        }

        function test_noRemarksNoRemarksCard() {
            answerCorrection({ text: "I have an apple.", tips: [], translation: "У меня есть яблоко." });
            const page = openPage();
            checked(page, "I have an apple.");
            verify(!item(page, "tipsCard").visible);
        }

        function test_failureStrikesTheSourceAndOffersARetry() {
            testSession.answer("POST", correctPath, 500, "");
            const page = openPage();
            const before = refreshes();
            const checksBefore = checks();
            checked(page, "I has a apple");
            verify(page.correction.isFailed);
            compare(item(page, "markedText").text, markup([
                ["I ", Theme.error, true],
                [" ", Theme.primary, false],
                ["has a apple ", Theme.onSurfaceVariant, true]
            ]));
            compare(item(page, "markedText").Accessible.name, "(зачёркнуто: I has a apple)");
            compare(item(page, "translation").text, "");
            compare(item(page, "correctedText").text, "");
            verify(!item(page, "tipsCard").visible);
            verify(item(page, "retryButton").visible);
            verify(!item(page, "newCheckButton").visible);
            wait(100);
            compare(refreshes(), before);

            // The retry checks the field's text again, without the balance test.
            answerCorrection({ text: "I have an apple", tips: [], translation: "У меня есть яблоко" });
            mouseClick(settled(page, "retryButton"));
            tryVerify(() => !page.correction.isFailed && page.correction.correctedText === "I have an apple");
            compare(checks(), checksBefore + 2);
            tryVerify(() => refreshes() === before + 1);
        }

        function test_newCheckShowsTheCheckedTextAgain() {
            const page = openPage();
            checked(page, "  I has a apple ");
            mouseClick(settled(page, "newCheckButton"));
            verify(item(page, "inputView").visible);
            verify(!item(page, "resultsView").visible);
            compare(item(page, "correctionField").text, "  I has a apple ");
            tryVerify(() => item(page, "correctionField").activeFocus);
        }

        function test_longPressCopiesTheCorrectedText() {
            const page = openPage();
            checked(page, "I has a apple");
            Clipboard.setText("before");
            const copy = settled(page, "correctedCopy");
            mouseClick(copy);
            compare(Clipboard.text(), "before");
            mousePress(copy);
            wait(1000);
            mouseRelease(copy);
            compare(Clipboard.text(), "I have an apple");
            compare(host.notices.length, 1);
            compare(host.notices[0].text, "Скопировано");
        }

        function test_pasteReplacesTheTextClearEmptiesIt() {
            const page = openPage();
            const field = item(page, "correctionField");
            field.text = "old text";
            Clipboard.setText("");
            mouseClick(settled(page, "pasteButton"));
            compare(field.text, "old text");
            Clipboard.setText("She have a car");
            mouseClick(settled(page, "pasteButton"));
            compare(field.text, "She have a car");
            mouseClick(settled(page, "clearButton"));
            compare(field.text, "");
        }

        function test_closingWhileCheckingDropsTheResult() {
            answerCorrection({ text: "I have an apple", tips: [], translation: "" }, 300);
            const page = openPage();
            const before = refreshes();
            const checksBefore = checks();
            typeAndCheck(page, "I has a apple");
            tryVerify(() => checks() === checksBefore + 1);
            page.destroy();
            wait(600);
            compare(refreshes(), before);
        }
    }
}
