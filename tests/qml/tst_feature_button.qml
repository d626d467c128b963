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
        id: buttonComponent

        FeatureButton {
            feature: FeatureGate.WordLookup
            label: "Перевод"
        }
    }
    Component {
        id: badgeComponent

        CoinsWidget {}
    }
    SignalSpy {
        id: activations

        signalName: "activated"
    }

    TestCase {
        name: "FeatureButton"
        when: windowShown

        function init() {
            Navigator.host = host;
            host.notices = [];
            host.coinsDialogs = 0;
            activations.clear();
        }

        function pressedWith(coins, cost) {
            testSession.start(coins, cost);
            const button = createTemporaryObject(buttonComponent, root);
            activations.target = button;
            mouseClick(button);
            return button;
        }

        function test_balanceEqualToThePriceRunsTheAction() {
            const button = pressedWith(3, 3);
            compare(button.text, "Перевод - 3");
            compare(button.Accessible.name, "Перевод, 3 монеты");
            compare(activations.count, 1);
            compare(host.notices.length, 0);
        }

        function test_oneCoinShortOffersTheTopUp() {
            pressedWith(2, 3);
            compare(activations.count, 0);
            compare(host.notices.length, 1);
            compare(host.notices[0].text, "Недостаточно звезд для использования этой функции.");
            compare(host.notices[0].actionText, "Пополнить");
            host.notices[0].onAction();
            compare(host.coinsDialogs, 1);
        }

        // Every button and badge follows the one session: a refresh from anywhere updates them all at once.
        function test_aBalanceRefreshUpdatesEveryButtonAndBadge() {
            testSession.start(2, 3);
            const first = createTemporaryObject(buttonComponent, root);
            const second = createTemporaryObject(buttonComponent, root, { y: 60 });
            const badge = createTemporaryObject(badgeComponent, root, { y: 120 });
            tryCompare(findChild(badge, "balance"), "text", "2");
            verify(!first.gate.canAfford && !second.gate.canAfford);

            testSession.answer("GET", "/api/auth/coins", 200, '{"result":{"coins":5},"statusCode":200}');
            CoinsBloc.updateCoins();
            tryCompare(findChild(badge, "balance"), "text", "5");
            verify(first.gate.canAfford && second.gate.canAfford);
            let fired = 0;
            for (const button of [first, second]) {
                button.activated.connect(() => ++fired);
                mouseClick(button);
            }
            compare(fired, 2);
            compare(host.notices.length, 0);
        }

        function test_aFeatureWithoutPriceIsFree() {
            const button = pressedWith(0, -1);
            compare(button.text, "Перевод - 0");
            compare(activations.count, 1);
        }
    }
}
