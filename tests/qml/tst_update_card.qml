import QtQuick
import QtTest
import Quillora

Item {
    id: root

    width: 800
    height: 600

    Component {
        id: cardComponent

        VersionUpdateCard {
            width: 700
        }
    }
    Component {
        id: widgetColumnComponent

        Column {
            width: 400

            Rectangle {
                objectName: "above"
                width: parent.width
                height: 30
            }
            MacOsVersionWidget {
                objectName: "widget"
                width: parent.width - 16
            }
            Rectangle {
                objectName: "below"
                width: parent.width
                height: 30
            }
        }
    }

    TestCase {
        name: "VersionUpdateCard"
        when: windowShown

        // The texts a reader sees, in order.
        function shownTexts(item) {
            let texts = [];
            if (!item.visible)
                return texts;
            if (item instanceof Text && item.text !== "" && item.font.family !== "Material Icons")
                texts.push(item.text);
            for (let i = 0; i < item.children.length; ++i)
                texts = texts.concat(shownTexts(item.children[i]));
            return texts;
        }

        function test_cases_data() {
            return [
                { tag: "checking", checking: true, updateAvailable: false, current: "…", available: "",
                  texts: ["Версия приложения", "…"] },
                { tag: "checking wins", checking: true, updateAvailable: true, current: "…", available: "42",
                  texts: ["Версия приложения", "…"] },
                { tag: "update", checking: false, updateAvailable: true, current: "41", available: "42",
                  texts: ["Доступно обновление", "Текущая: 41 → Доступная: 42", "Нажмите, чтобы обновить"],
                  icon: "system_update" },
                { tag: "update without its number", checking: false, updateAvailable: true, current: "41",
                  available: "", texts: ["Доступно обновление", "Текущая: 41 → Доступная: —",
                                         "Нажмите, чтобы обновить"], icon: "system_update" },
                { tag: "no update", checking: false, updateAvailable: false, current: "42", available: "",
                  texts: ["Версия приложения", "42", "— нет обновлений"], icon: "check_circle" },
            ];
        }

        function test_cases(data) {
            const card = createTemporaryObject(cardComponent, root, {
                checking: data.checking, updateAvailable: data.updateAvailable,
                currentVersionText: data.current, availableVersionText: data.available });
            compare(shownTexts(card), data.texts);
            compare(findChild(card, "progress").visible, data.checking);
            if (!data.checking)
                compare(findChild(card, "statusIcon").name, data.icon);
        }

        function test_tapRunsTheActionOnlyWhenAnUpdateIsAvailable_data() {
            return [
                { tag: "update with action", updateAvailable: true, withAction: true, runs: true },
                { tag: "update without action", updateAvailable: true, withAction: false, runs: false },
                { tag: "no update", updateAvailable: false, withAction: true, runs: false },
            ];
        }

        function test_tapRunsTheActionOnlyWhenAnUpdateIsAvailable(data) {
            let taps = 0;
            const card = createTemporaryObject(cardComponent, root, {
                checking: false, updateAvailable: data.updateAvailable, currentVersionText: "41",
                availableVersionText: data.updateAvailable ? "42" : "",
                action: data.withAction ? () => { ++taps; } : null });
            const surface = findChild(card, "surface");
            compare(findChild(card, "chevron").visible, data.runs);
            compare(surface.Accessible.ignored, !data.runs);
            if (data.runs) {
                compare(surface.Accessible.role, Accessible.Button);
                compare(surface.Accessible.name, "Доступно обновление");
            }
            mouseClick(surface, 30, surface.height / 2); // over the leading icon
            mouseClick(surface, surface.width / 2, surface.height / 2); // over the texts
            compare(taps, data.runs ? 2 : 0);
        }

        function test_cardIsAtMost500WideAndCentred() {
            const card = createTemporaryObject(cardComponent, root, { checking: false, currentVersionText: "42" });
            const surface = findChild(card, "surface");
            compare(surface.width, 500);
            compare(surface.x, 100);
            card.width = 300;
            compare(surface.width, 300);
            compare(surface.x, 0);
        }

        function test_widgetShowsTheCheckInAColumn_data() {
            return [
                { tag: "no build announced", session: {}, texts: ["Версия приложения"], last: "— нет обновлений",
                  tappable: false },
                // Any build number of this client is smaller, a non-numeric one counting as 0.
                { tag: "newer build announced",
                  session: { macOsVersion: 1000000000, macOsDmgUrl: "https://dl.example.com/q.dmg" },
                  texts: ["Доступно обновление"], last: "Нажмите, чтобы обновить", tappable: true },
            ];
        }

        // In the stories screen's column the widget takes the card's height.
        function test_widgetShowsTheCheckInAColumn(data) {
            testSession.answerSession(Object.assign({ loggedIn: false, email: "", name: "" }, data.session));
            testSession.startSession("en");
            const column = createTemporaryObject(widgetColumnComponent, root);
            const widget = findChild(column, "widget");
            tryVerify(() => shownTexts(widget).indexOf(data.last) >= 0);
            compare(shownTexts(widget)[0], data.texts[0]);
            verify(shownTexts(widget).indexOf("…") < 0);
            compare(findChild(widget, "chevron").visible, data.tappable);
            compare(findChild(widget, "surface").Accessible.ignored, !data.tappable);
            verify(widget.implicitHeight >= 40 + 32);
            compare(widget.height, widget.implicitHeight);
            compare(widget.width, 384);
            compare(findChild(column, "below").y, 30 + widget.implicitHeight);
        }
    }
}
