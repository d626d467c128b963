import QtQuick
import QtTest
import Quillora

Item {
    id: root

    function envelope(result) {
        return JSON.stringify({ result: result, statusCode: 200 });
    }
    function startSession(isAdmin) {
        testSession.answerSession({ email: "boss@b.cd", name: "Boss", langs: ["es"], admin: isAdmin });
        testSession.answer("GET", "/api/stories/es/readingInfo", 200, envelope({ readStoriesCount: 1,
                                                                                 newWordsFound: 2 }));
        testSession.startSession("es");
    }
    function users() {
        return [
            { email: "old@mail.io", lastTimeLogged: "2023-01-01T10:00:00Z", signedIn: "2022-12-01", coins: 5,
              platform: "", coinAqusitions: [{ date: "2023-01-01", coins: 50, promoCode: null }] },
            { email: "Иван@почта.рф", lastTimeLogged: "2024-05-01 09:00", signedIn: "2024-01-01", coins: 12.5,
              platform: "macos" },
            { email: "nodate@mail.io" }
        ];
    }
    function settings(current, enabled) {
        return envelope({ model: { current: current, models: [
                                          { id: "fast", title: "Fast", costContext: "1", costCompletion: "2" },
                                          { id: "pro", title: "Pro", costContext: "3", costCompletion: "4" }] },
                          features: { all: ["audio", "correction", "dictionary"], enabled: enabled } });
    }

    width: 800
    height: 900

    FakeNavigatorHost {
        id: host
    }
    Component {
        id: userComponent

        UserScreen {
            anchors.fill: parent
        }
    }
    Component {
        id: analyticsComponent

        AnalyticsScreen {
            anchors.fill: parent
        }
    }
    Component {
        id: allUsersComponent

        AllUsersScreen {
            anchors.fill: parent
        }
    }
    Component {
        id: titlesComponent

        TitlesScreen {
            anchors.fill: parent
        }
    }
    Component {
        id: promoCodesComponent

        PromoCodesScreen {
            anchors.fill: parent
        }
    }
    Component {
        id: settingsComponent

        SettingsScreen {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "Administration"
        when: windowShown

        // The users table goes before the menu whose holder it borrows, as on the navigator's stack.
        property Item usersPage: null

        function cleanup() {
            if (usersPage)
                usersPage.destroy();
        }
        function init() {
            Navigator.host = host;
            host.pushed = [];
            host.sheets = [];
            host.notices = [];
        }

        function shown(item, name) {
            const found = findChild(item, name);
            return found !== null && found.visible;
        }
        function type(item, text) {
            item.forceActiveFocus();
            for (const c of text)
                keyClick(c);
        }
        // The delegates of a list view's rows, in row order (rows far out of view have none).
        function rows(screen, listName) {
            const list = findChild(screen, listName);
            list.forceLayout();
            const found = [];
            for (let row = 0; row < list.count; ++row) {
                const item = list.itemAtIndex(row);
                if (item)
                    found.push(item);
            }
            return found;
        }
        function usersScreen() {
            const menu = createTemporaryObject(analyticsComponent, root);
            const screen = createTemporaryObject(allUsersComponent, root, { bloc: menu.bloc });
            usersPage = screen;
            tryCompare(screen.state, "isLoading", false);
            return screen;
        }
        function childrenOf(item, name) {
            const found = [];
            for (let i = 0; i < item.children.length; ++i) {
                if (item.children[i].objectName === name)
                    found.push(item.children[i]);
            }
            return found;
        }
        function emails(screen) {
            return rows(screen, "usersTable").map(row => findChild(row, "userEmail").text);
        }

        function test_adminCardOnlyForAdministrators_data() {
            return [{ tag: "administrator", admin: true }, { tag: "learner", admin: false }];
        }
        function test_adminCardOnlyForAdministrators(data) {
            startSession(data.admin);
            const screen = createTemporaryObject(userComponent, root);
            compare(shown(screen, "adminCard"), data.admin);
            if (!data.admin)
                return;
            const tiles = [["settingsTile", "Настройки сервера", "settings/SettingsScreen.qml"],
                           ["promoCodesTile", "Промокоды", "promo_codes/PromoCodesScreen.qml"],
                           ["titlesTile", "Заголовки новых историй", "titles/TitlesScreen.qml"],
                           ["analyticsTile", "Аналитика", "analytics/AnalyticsScreen.qml"]];
            let above = -1;
            for (const [name, title, page] of tiles) {
                const tile = findChild(screen, name);
                compare(tile.text, title);
                compare(tile.Accessible.name, title);
                verify(tile.mapToItem(screen, 0, 0).y > above, name + " in order");
                above = tile.mapToItem(screen, 0, 0).y;
                mouseClick(tile);
                verify(String(host.pushed[host.pushed.length - 1].component.url).endsWith(page), page);
            }
            compare(host.pushed.length, 4);
        }

        function test_analyticsMenuLendsItsHolder() {
            const menu = createTemporaryObject(analyticsComponent, root);
            mouseClick(findChild(menu, "allUsersCard"));
            compare(host.pushed.length, 1);
            verify(String(host.pushed[0].component.url).endsWith("AllUsersScreen.qml"));
            compare(host.pushed[0].properties.bloc, menu.bloc);
        }

        function test_usersTableSearchAndRows() {
            testSession.answer("GET", "/api/analytics/all-users", 200, JSON.stringify(users()));
            const screen = usersScreen();
            verify(shown(screen, "tableHeader"));
            tryVerify(() => emails(screen).length === 3); // laid out once shown
            compare(emails(screen), ["Иван@почта.рф", "old@mail.io", "nodate@mail.io"]);
            compare(findChild(rows(screen, "usersTable")[0], "userLastLogged").text, "2024-05-01 09:00");
            verify(!shown(screen, "clearSearchButton"));

            // Typed letters filter at once, in any letter case; a query that finds nobody says so.
            const search = findChild(screen, "searchField");
            type(search, " OLD");
            compare(emails(screen), ["old@mail.io"]);
            verify(shown(screen, "clearSearchButton"));
            type(search, "x");
            verify(shown(screen, "noUsers"));
            verify(!shown(screen, "usersTable"));
            mouseClick(findChild(screen, "clearSearchButton"));
            compare(search.text, "");
            compare(emails(screen).length, 3);

            // A row opens to its details.
            const old = rows(screen, "usersTable")[1];
            verify(!findChild(old, "userDetails").visible);
            mouseClick(findChild(old, "userLine"));
            tryVerify(() => findChild(old, "userDetails").visible);
            compare(findChild(old, "platform").text, "Платформы: -");
            compare(findChild(old, "coins").text, "Всего монет: 5");
            compare(findChild(old, "promoCode").text, "Промо-код: -");
            verify(!findChild(old, "noAcquisitions").visible);
            const ivan = rows(screen, "usersTable")[0];
            mouseClick(findChild(ivan, "userLine"));
            tryVerify(() => findChild(ivan, "userDetails").visible);
            verify(findChild(ivan, "noAcquisitions").visible);
            compare(findChild(ivan, "coins").text, "Всего монет: 12.5");
        }

        // A search shows the table from its first row, also one that keeps every row the user scrolled through.
        function test_searchShowsFirstRow() {
            const many = [];
            for (let i = 0; i < 60; ++i)
                many.push({ email: "user" + i + "@mail.io", lastTimeLogged: "2024-01-01" });
            testSession.answer("GET", "/api/analytics/all-users", 200, JSON.stringify(many));
            const screen = usersScreen();
            const table = findChild(screen, "usersTable");
            tryCompare(table, "count", 60);
            table.positionViewAtEnd();
            verify(!table.atYBeginning);
            type(findChild(screen, "searchField"), "@");
            compare(table.count, 60);
            verify(table.atYBeginning);
        }

        // The opened row's facts wrap with 16 between items and 8 between lines; heading and boxes 8 apart.
        function test_openedRowSpacing() {
            testSession.answer("GET", "/api/analytics/all-users", 200, JSON.stringify([
                { email: "long@mail.io", lastTimeLogged: "2024-01-01", signedIn: "2023-01-01T10:00:00Z".repeat(4),
                  coins: 7, platform: "linux", coinAqusitions: [{ date: "2023-02-01", coins: 5, promoCode: "A" },
                                                                { date: "2023-03-01", coins: 9, promoCode: "B" }] }]));
            const screen = usersScreen();
            tryVerify(() => rows(screen, "usersTable").length === 1);
            waitForRendering(screen); // laid out before the click
            const row = rows(screen, "usersTable")[0];
            mouseClick(findChild(row, "userLine"));
            tryVerify(() => findChild(row, "userDetails").visible);
            const signedIn = findChild(row, "signedIn");
            const coins = findChild(row, "coins");
            const platform = findChild(row, "platform");
            waitForRendering(row);
            compare([signedIn.x, signedIn.y], [0, 0]);
            compare([coins.x, coins.y], [0, signedIn.height + 8]); // wrapped: the sign-up fills the line
            compare([platform.x, platform.y], [coins.width + 16, coins.y]);
            compare(findChild(row, "userFacts").height, coins.y + coins.height);

            const heading = findChild(row, "acquisitionsHeading");
            const boxes = childrenOf(heading.parent, "acquisition").sort((a, b) => a.y - b.y);
            compare(boxes.length, 2);
            compare(heading.y, findChild(row, "userFacts").height + 12);
            compare(boxes[0].y, heading.y + heading.height + 8);
            compare(boxes[1].y, boxes[0].y + boxes[0].height + 8);
            compare(heading.parent.implicitHeight, boxes[1].y + boxes[1].height + 8);
            const code = findChild(boxes[0], "promoCode");
            const origin = code.mapToItem(boxes[0], 0, 0);
            compare([origin.x - code.x, origin.y - code.y], [10, 10]); // the box's inner margin
        }

        function test_failedRefreshKeepsListAndQuery() {
            testSession.answer("GET", "/api/analytics/all-users", 200, JSON.stringify(users()));
            const screen = usersScreen();
            type(findChild(screen, "searchField"), "mail");
            compare(emails(screen), ["old@mail.io", "nodate@mail.io"]);

            testSession.answer("GET", "/api/analytics/all-users", 500, "", 100);
            mouseClick(findChild(screen, "refreshButton"));
            verify(shown(screen, "reloadProgress"));
            tryCompare(screen.state, "isLoading", false);
            verify(screen.state.isFailed);
            compare(findChild(screen, "searchField").text, "mail");
            compare(emails(screen), ["old@mail.io", "nodate@mail.io"]);
            verify(!shown(screen, "usersRetry"));
            compare(host.notices.length, 0);
        }

        function test_titlesListAndOperations() {
            testSession.answer("GET", "/api/settings/titles", 200, envelope(["Первый", "Второй"]));
            const screen = createTemporaryObject(titlesComponent, root);
            tryCompare(screen.state, "isLoading", false);
            const cards = rows(screen, "titlesList");
            compare(cards.map(card => findChild(card, "titleNumber").text), ["1", "2"]);
            compare(cards.map(card => findChild(card, "titleText").text), ["Первый", "Второй"]);
            compare(findChild(screen, "levelChoice").currentText, "5 = C2");

            // While a generation runs the level and the button wait; the recreation stays available.
            testSession.answer("POST", "/api/stories/createPublic", 500, "", 200);
            mouseClick(findChild(screen, "generateButton"));
            verify(screen.state.isGenerating);
            compare(findChild(screen, "generateButton").text, "Генерация...");
            verify(!findChild(screen, "generateButton").enabled);
            verify(!findChild(screen, "levelChoice").enabled);
            verify(findChild(screen, "recreateButton").enabled);
            tryCompare(screen.state, "isGenerating", false);
            verify(shown(screen, "titlesError"));
            compare(findChild(screen, "titlesError").text, "Ошибка выполнения запроса");
            compare(rows(screen, "titlesList").length, 2);

            // A recreation clears the error as it starts.
            testSession.answer("POST", "/api/settings/titles/recreate", 200, envelope(["Новый"]), 100);
            mouseClick(findChild(screen, "recreateButton"));
            verify(!shown(screen, "titlesError"));
            compare(findChild(screen, "recreateButton").text, "Пересоздание...");
            tryCompare(screen.state, "isRecreating", false);
            compare(rows(screen, "titlesList").map(card => findChild(card, "titleText").text), ["Новый"]);
        }

        function test_promoCodeInputAndList() {
            testSession.answer("GET", "/api/auth/coins/promo", 200, envelope([{ promoCode: "OLD", numberOfCoins: 12.9 }]));
            const screen = createTemporaryObject(promoCodesComponent, root);
            tryCompare(screen.state, "isLoading", false);
            const codes = rows(screen, "codesList");
            compare(findChild(codes[0], "codeCoins").text, "12 coins");

            const input = findChild(findChild(screen, "coinsInput"), "field");
            const button = findChild(screen, "generateCodeButton");
            verify(!button.enabled);
            type(input, "0");
            verify(!button.enabled);
            input.text = "";
            type(input, "a5");
            compare(input.text, "5"); // digits only
            verify(button.enabled);

            // A paste keeps its digits.
            input.text = "";
            Clipboard.setText("1 000");
            input.paste();
            compare(input.text, "1000");
            compare(input.cursorPosition, 4);
            input.text = "5";

            // Sent with the input emptied at once; the returned list replaces the shown one.
            testSession.answer("POST", "/api/auth/coins/promo", 200,
                               envelope([{ promoCode: "NEW5", numberOfCoins: 5 }, { promoCode: "OLD", numberOfCoins: 12 }]), 100);
            keyClick(Qt.Key_Return);
            compare(input.text, "");
            verify(screen.state.isGenerating);
            compare(button.text, "Генерация...");
            tryCompare(screen.state, "isGenerating", false);
            tryCompare(screen.state, "codeCount", 2);
            const shownCodes = rows(screen, "codesList");
            compare(findChild(shownCodes[0], "codeText").text, "NEW5");
            compare(button.text, "Сгенерировать");

            // The share button hands the code alone to the share sheet.
            mouseClick(findChild(shownCodes[0], "shareButton"));
            compare(host.sheets.length, 1);
            compare(host.sheets[0].properties.text, "NEW5");
        }

        // A code longer than two lines fades out over its second; a short one is drawn whole.
        function test_promoCodeLongerThanTwoLinesFades() {
            testSession.answer("GET", "/api/auth/coins/promo", 200, envelope([
                { promoCode: "LONG".repeat(60), numberOfCoins: 1 }, { promoCode: "SHORT", numberOfCoins: 2 }]));
            const screen = createTemporaryObject(promoCodesComponent, root);
            tryCompare(screen.state, "codeCount", 2);
            const [longCode, shortCode] = rows(screen, "codesList").map(card => findChild(card, "codeText"));
            compare(longCode.lineCount, 2);
            verify(longCode.truncated);
            compare(longCode.elide, Text.ElideNone);
            const fade = findChild(longCode, "codeFade");
            verify(fade.visible);
            compare(fade.y + fade.height, longCode.height);
            fuzzyCompare(fade.height, longCode.height / 2, 0.5);
            compare(fade.gradient.stops[0].color.a, 0);
            compare(fade.gradient.stops[1].color.a, 1);
            verify(!shortCode.truncated);
            verify(!findChild(shortCode, "codeFade").visible);
        }

        // A failed creation leaves the list, the button back, the input empty.
        function test_promoCodeCreationFails() {
            testSession.answer("GET", "/api/auth/coins/promo", 200, envelope([{ promoCode: "A", numberOfCoins: 1 }]));
            const screen = createTemporaryObject(promoCodesComponent, root);
            tryCompare(screen.state, "codeCount", 1);

            testSession.answer("POST", "/api/auth/coins/promo", 403, envelope(null));
            const input = findChild(findChild(screen, "coinsInput"), "field");
            type(input, "9");
            mouseClick(findChild(screen, "generateCodeButton"));
            tryCompare(screen.state, "isFailed", true);
            compare(input.text, "");
            compare(rows(screen, "codesList").length, 1);
            compare(findChild(screen, "generateCodeButton").text, "Сгенерировать");
            verify(!shown(screen, "codesRetry"));
        }

        function test_settingsShownChangedAndSaved() {
            testSession.answer("GET", "/api/settings", 200, settings("pro", ["dictionary"]));
            const screen = createTemporaryObject(settingsComponent, root);
            tryVerify(() => shown(screen, "settingsContent"));
            waitForRendering(screen); // the chips laid out before the clicks
            const choice = findChild(screen, "modelChoice");
            compare(choice.currentText, "Pro");
            const chip = name => findChild(screen, "feature_" + name);
            compare([chip("audio").filled, chip("correction").filled, chip("dictionary").filled],
                    [false, false, true]);

            // An outlined drop-down with its label above the box.
            const caption = findChild(choice, "caption");
            verify(caption.visible);
            compare(caption.text, "Модель");
            compare(choice.Accessible.name, "Модель");
            verify(caption.y + caption.height <= choice.background.y);
            compare(choice.background.border.width, 1);
            compare(choice.background.height, 52);
            compare(choice.background.radius, 10);

            // Switching off the only feature on switches the service's enabled ones on again.
            mouseClick(chip("dictionary"));
            verify(chip("dictionary").filled);
            compare(screen.bloc.selectedFeatures, ["dictionary"]);

            mouseClick(chip("audio"));
            verify(chip("audio").filled);
            compare(screen.bloc.selectedFeatures, ["dictionary", "audio"]);

            // The box offers the models by title and chooses by id.
            compare(choice.count, 2);
            choice.activated(0);
            compare(screen.bloc.selectedModel, "fast");
            compare(choice.currentText, "Fast");

            // A failed save: the choice stays and the retry stands where the button was.
            testSession.answer("POST", "/api/settings", 500, "", 100);
            mouseClick(findChild(screen, "saveButton"));
            compare(findChild(screen, "saveButton").text, "Сохранение...");
            tryCompare(screen.state, "isFailed", true);
            verify(shown(screen, "saveRetry"));
            verify(!shown(screen, "saveButton"));
            verify(chip("audio").filled);

            testSession.answer("POST", "/api/settings", 200, settings("pro", ["dictionary", "audio"]));
            const saves = testSession.requestCount("POST", "/api/settings");
            mouseClick(findChild(screen, "saveRetry"));
            tryCompare(screen.state, "isSaving", false);
            verify(shown(screen, "saveButton"));
            compare(testSession.requestCount("POST", "/api/settings"), saves + 1);
            compare(findChild(screen, "saveButton").text, "Сохранить");
            // The answer's new list of models keeps the choice shown.
            compare(choice.currentText, "Fast");
        }

        // Each screen's first load failing: its retry shows (and the failure is logged once); the retry loads.
        function test_failedFirstLoadOffersRetry_data() {
            return [{ tag: "users", component: allUsersComponent, path: "/api/analytics/all-users",
                      failure: [403, envelope(null)], logged: "fetching all users", retry: "usersRetry",
                      hidden: "searchField", answer: "[]", shown: ["searchField", "noUsers"],
                      texts: { noUsers: "Пользователи не найдены" } },
                    { tag: "titles", component: titlesComponent, path: "/api/settings/titles", failure: [500, ""],
                      logged: "fetching the story titles", retry: "titlesRetry", hidden: "titlesContent",
                      answer: envelope([]), shown: ["noTitles", "generateButton"] },
                    { tag: "promo codes", component: promoCodesComponent, path: "/api/auth/coins/promo",
                      failure: [500, ""], logged: "fetching the promo codes", retry: "codesRetry",
                      hidden: "codesList", answer: envelope([{ promoCode: "A", numberOfCoins: 1 }]),
                      shown: ["codesList"] },
                    { tag: "settings: unreadable", component: settingsComponent, path: "/api/settings",
                      failure: [200, envelope({ model: { current: 1, models: [] }, features: { all: [], enabled: [] } })],
                      logged: "fetching the server settings", retry: "settingsRetry", hidden: "settingsContent",
                      answer: settings("fast", []), shown: ["settingsContent"] }];
        }
        function test_failedFirstLoadOffersRetry(data) {
            testSession.answer("GET", data.path, data.failure[0], data.failure[1]);
            ignoreWarning(new RegExp("^" + data.logged + " failed: "));
            failOnWarning(/./);
            const screen = data.component === allUsersComponent ? usersScreen()
                                                                : createTemporaryObject(data.component, root);
            tryVerify(() => shown(screen, data.retry));
            verify(!shown(screen, data.hidden));

            testSession.answer("GET", data.path, 200, data.answer);
            mouseClick(findChild(screen, data.retry));
            for (const name of data.shown)
                tryVerify(() => shown(screen, name), 5000, name);
            for (const name in data.texts ?? {})
                compare(findChild(screen, name).text, data.texts[name]);
            verify(!shown(screen, data.retry));
        }

        // Each screen closed while its first request runs: nothing is drawn into it afterwards.
        function test_closedMidRequest_data() {
            return [{ tag: "users", component: allUsersComponent, method: "GET", path: "/api/analytics/all-users" },
                    { tag: "titles", component: titlesComponent, method: "GET", path: "/api/settings/titles" },
                    { tag: "promo codes", component: promoCodesComponent, method: "GET", path: "/api/auth/coins/promo" },
                    { tag: "settings", component: settingsComponent, method: "GET", path: "/api/settings" }];
        }
        function test_closedMidRequest(data) {
            testSession.answer(data.method, data.path, 200, envelope([]), 150);
            const requests = testSession.requestCount(data.method, data.path);
            const menu = createTemporaryObject(analyticsComponent, root);
            const screen = data.component.createObject(root, data.tag === "users" ? { bloc: menu.bloc } : {});
            tryVerify(() => testSession.requestCount(data.method, data.path) === requests + 1);
            screen.destroy();
            wait(300);
            compare(host.notices.length, 0);
        }
    }
}
