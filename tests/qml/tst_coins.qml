import QtQuick
import QtTest
import Quillora

Item {
    id: root

    width: 800
    height: 600

    FakeNavigatorHost {
        id: host
    }
    Component {
        id: badgeComponent

        CoinsWidget {}
    }
    Component {
        id: sheetComponent

        CoinCodeScreen {
            width: 480
        }
    }
    SignalSpy {
        id: closeRequests

        signalName: "closeRequested"
    }
    SignalSpy {
        id: states

        target: CoinsBloc
        signalName: "stateChanged"
    }

    TestCase {
        name: "Coins"
        when: windowShown

        function init() {
            Navigator.host = host;
            host.coinsDialogs = 0;
            closeRequests.clear();
            states.clear();
        }

        // The balance the next refresh brings.
        function answerBalance(coins) {
            const answer = { result: { coins: coins }, statusCode: 200 };
            testSession.answer("GET", "/api/auth/coins", 200, JSON.stringify(answer));
        }

        function badgeWith(coins) {
            testSession.start(coins + 1, 2);
            answerBalance(coins);
            const badge = createTemporaryObject(badgeComponent, root);
            // Each new badge refreshes the balance; the badge shows the session's balance throughout.
            tryCompare(Session, "coins", coins);
            compare(findChild(badge, "balance").text, String(coins));
            return badge;
        }

        function redeem(code, accepted) {
            testSession.acceptCodes(accepted, 40);
            states.clear();
            verify(CoinsBloc.applyCode(code));
            states.wait();
        }

        function test_balanceColour_data() {
            return [
                { tag: "10 is white", coins: 10, colour: "#ffffff" },
                { tag: "9 is red", coins: 9, colour: Theme.red },
                { tag: "0 is red", coins: 0, colour: Theme.red },
            ];
        }
        function test_balanceColour(data) {
            const badge = badgeWith(data.coins);
            const balance = findChild(badge, "balance");
            verify(Qt.colorEqual(balance.color, data.colour));
        }

        function test_tapAndKeysOpenTheTopUp() {
            const badge = badgeWith(5);
            // Reached from the keyboard, it shows its focus and opens with Space, Return and the keypad's Enter.
            badge.forceActiveFocus(Qt.TabFocusReason);
            verify(badge.visualFocus);
            keyClick(Qt.Key_Space);
            keyClick(Qt.Key_Return);
            keyClick(Qt.Key_Enter, Qt.KeypadModifier);
            compare(host.coinsDialogs, 3);
            mouseClick(badge);
            compare(host.coinsDialogs, 4);
        }

        function test_failedCodeIconLastsUntilACodeSucceeds() {
            const badge = badgeWith(5);
            const icon = findChild(badge, "failedCodeIcon");
            redeem("WRONG", false);
            verify(icon.visible);
            answerBalance(6);
            CoinsBloc.updateCoins();
            tryCompare(Session, "coins", 6);
            verify(icon.visible);
            redeem("RIGHT", true);
            verify(!icon.visible);
            compare(findChild(badge, "balance").text, "40");
        }

        function test_typedCodeIsUpperCaseWithoutBlanks() {
            testSession.start(5, 2);
            const sheet = createTemporaryObject(sheetComponent, root);
            const field = findChild(sheet, "codeField");
            field.forceActiveFocus();
            keyClick(Qt.Key_A);
            keyClick(Qt.Key_B);
            keyClick(Qt.Key_Space);
            keyClick(Qt.Key_C);
            compare(field.text, "ABC");
            compare(field.cursorPosition, 3);
            // A paste lands anywhere; the whole text is cleaned and the caret goes to the end.
            field.cursorPosition = 1;
            field.insert(1, " straße x ");
            field.textEdited();
            compare(field.text, "ASTRASSEXBC");
            compare(field.cursorPosition, field.text.length);
        }

        function test_blankCodeKeepsTheSheetAndSendsNothing() {
            testSession.start(5, 2);
            const before = testSession.requestCount("POST", "/api/auth/coins");
            const sheet = createTemporaryObject(sheetComponent, root);
            closeRequests.target = sheet;
            mouseClick(findChild(sheet, "applyButton"));
            const field = findChild(sheet, "codeField");
            field.forceActiveFocus();
            keyClick(Qt.Key_Space);
            keyClick(Qt.Key_Return);
            compare(closeRequests.count, 0);
            wait(50);
            compare(testSession.requestCount("POST", "/api/auth/coins"), before);
        }

        function test_applyingACodeClosesTheSheetAtOnce() {
            testSession.start(5, 2);
            testSession.acceptCodes(true, 40);
            const sheet = createTemporaryObject(sheetComponent, root);
            closeRequests.target = sheet;
            const field = findChild(sheet, "codeField");
            field.forceActiveFocus();
            keyClick(Qt.Key_Q);
            keyClick(Qt.Key_Return);
            compare(closeRequests.count, 1);
        }

        function test_pricesListedOnlyWhenThereAreAny() {
            testSession.start(5, -1);
            CoinsBloc.updateCoins();
            tryVerify(() => Session.featureCosts.length === 0);
            const bare = createTemporaryObject(sheetComponent, root);
            verify(!findChild(bare, "featureCosts").visible);

            testSession.start(5, 2);
            CoinsBloc.updateCoins();
            tryVerify(() => Session.featureCosts.length === 1);
            const priced = createTemporaryObject(sheetComponent, root);
            verify(findChild(priced, "featureCosts").visible);
        }
    }
}
