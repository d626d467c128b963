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
        testSession.answer("GET", "/api/auth/session", 200, envelope({
            isAuthValid: true, userEmail: "a@b.c", userName: "a", avatar: "", androidApkUrl: "", androidVersion: 0,
            langs: [{ code: "en", name: "EN", isActive: true }], coins: coins, features: ["correction"],
            featureCosts: [{ caption: "Проверка текста", feature: "correction", cost: 3 }], isAdmin: false }));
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
            tryVerify(() => page.correction.showsResults && !page.correction.loading);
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
        function pieces(page) {
            return named(item(page, "markedText"), "markedPiece");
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

            // The comparison as drawn: text, colour and strike-through of each piece.
            const drawn = pieces(page).map(piece => [piece.text, piece.color.toString(), piece.font.strikeout]);
            compare(drawn, [
                ["I ", Theme.onSurface.toString(), false],
                ["has ", Theme.error.toString(), true],
                ["have ", Theme.primary.toString(), false],
                ["a ", Theme.error.toString(), true],
                ["an ", Theme.primary.toString(), false],
                ["apple ", Theme.onSurface.toString(), false]
            ]);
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
            verify(page.correction.failed);
            const drawn = pieces(page).map(piece => [piece.text, piece.color.toString(), piece.font.strikeout]);
            compare(drawn[0], ["I ", Theme.error.toString(), true]);
            compare(drawn[2], ["has ", Theme.onSurfaceVariant.toString(), true]);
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
            tryVerify(() => !page.correction.failed && page.correction.correctedText === "I have an apple");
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
