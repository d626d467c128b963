import QtQuick
import QtTest
import Quillora

Item {
    id: root

    function envelope(result, statusCode) {
        return JSON.stringify({ result: result, statusCode: statusCode ?? 200 });
    }
    // "A" unread public, "Ar" read, "Ap" unread personal.
    function story(spec) {
        return { id: spec[0], title: "История " + spec[0], paragraphs: [{ lines: ["Hola."] }], level: 1, image: "",
                 verbs: [], adjectives: [], isRead: spec.includes("r"), isPrivate: spec.includes("p") };
    }
    function words(unused) {
        const list = [];
        for (let i = 0; i < unused; ++i)
            list.push({ word: "w" + i, translations: [], examples: [], infinitive: "", singleForm: "",
                        isUsedInStory: false });
        return list;
    }
    // A session in Spanish with the stories, the collected words and the personal-story price given.
    function startSession(options) {
        testSession.answerSession({ loggedIn: options.loggedIn, langs: ["es"], coins: options.coins ?? 20,
                                     features: ["private_stories"], costs: { private_stories: 10 },
                                     admin: options.admin ?? false });
        testSession.answer("GET", "/api/auth/coins", 200, envelope({ coins: options.coins ?? 20 }));
        testSession.answer("GET", "/api/stories/es", 200, envelope((options.stories ?? []).map(story)));
        testSession.answer("GET", "/api/stories/es/words", 200, envelope(words(options.unusedWords ?? 0)));
        testSession.answer("GET", "/api/stories/createPrivate/inProgress", 200, envelope({ inProgress: false }));
        testSession.startSession("es");
    }

    width: 1200
    height: 1400

    FakeNavigatorHost {
        id: host
    }
    Component {
        id: mainBlocComponent

        MainScreenBloc {}
    }
    Component {
        id: screenComponent

        StoriesScreen {
            width: root.width
            height: root.height
        }
    }
    Component {
        id: blocComponent

        StoriesScreenBloc {}
    }
    Component {
        id: sheetComponent

        StoryCreationScreen {
            width: 480
        }
    }
    SignalSpy {
        id: states

        signalName: "stateChanged"
    }
    SignalSpy {
        id: sheetClosed

        signalName: "closeRequested"
    }

    TestCase {
        name: "Stories"
        when: windowShown

        function init() {
            Navigator.host = host;
            host.pushed = [];
            host.asked = [];
            host.sheets = [];
            host.notices = [];
            root.width = 1200;
        }

        // Shows the stories screen and waits for its first state.
        function showScreen(options) {
            startSession(options);
            const screen = createTemporaryObject(screenComponent, root,
                                                 { mainBloc: createTemporaryObject(mainBlocComponent, root) });
            states.target = screen.bloc;
            states.clear();
            states.wait(5000);
            return screen;
        }
        function carouselOf(screen) {
            const carousel = findChild(screen, "carousel").item;
            tryVerify(() => carousel.placed);
            return carousel;
        }
        function coverAt(screen, index) {
            const carousel = carouselOf(screen);
            carousel.positionViewAtIndex(index, ListView.Center);
            return carousel.itemAtIndex(index);
        }

        function test_loggedOutSeesTheInvitationOnly() {
            const screen = showScreen({ loggedIn: false, stories: ["A"] });
            verify(findChild(screen, "signUpSuggestion").visible);
            compare(findChild(screen, "authIcon").width, 0);
            verify(!findChild(screen, "authIcon").visible);
            verify(!findChild(screen, "coins").active);
            verify(!findChild(coverAt(screen, 0), "deleteButton").visible);

            mouseClick(findChild(screen, "logInButton"));
            compare(host.pushed.length, 1);
            verify(host.pushed[0].component.url.toString().endsWith("/ui/account/LogInScreen.qml"));
        }

        function test_loggedInSeesTheAccountParts_data() {
            return [{ tag: "administrator", admin: true }, { tag: "user", admin: false }];
        }
        function test_loggedInSeesTheAccountParts(data) {
            const screen = showScreen({ loggedIn: true, admin: data.admin, stories: ["A", "B"] });
            verify(!findChild(screen, "signUpSuggestion").visible);
            compare(findChild(screen, "authIcon").width, 40);
            verify(findChild(screen, "coins").active);
            compare(findChild(coverAt(screen, 0), "deleteButton").visible, data.admin);
            compare(findChild(coverAt(screen, 1), "deleteButton").visible, data.admin);

            mouseClick(findChild(screen, "authIcon"));
            verify(host.pushed[0].component.url.toString().endsWith("/ui/account/UserScreen.qml"));
        }

        function test_restartOnlyWhileTheScreenIsThere() {
            const screen = showScreen({ loggedIn: false, stories: ["A"] });
            const mainBloc = screen.mainBloc;
            mouseClick(findChild(screen, "logInButton"));
            host.pushed[0].onClosed(undefined);
            compare(mainBloc.state.kind, MainScreenKind.LoadingState);
            states.target = mainBloc;
            states.clear();
            host.pushed[0].onClosed("restart");
            compare(states.count, 1);

            mouseClick(findChild(screen, "logInButton"));
            screen.destroy();
            wait(50);
            states.clear();
            host.pushed[1].onClosed("restart");
            compare(states.count, 0);
        }

        function test_pageWidthFollowsTheWindow_data() {
            return [{ tag: "1200 wide", width: 1200, page: 296, neighbours: true },
                    { tag: "300 wide", width: 300, page: 284, neighbours: false }];
        }
        function test_pageWidthFollowsTheWindow(data) {
            root.width = data.width;
            const screen = showScreen({ loggedIn: true, stories: ["A", "B", "C"] });
            const carousel = carouselOf(screen);
            compare(carousel.width, data.width - 16);
            fuzzyCompare(carousel.pageWidth, data.page, 0.01);
            carousel.currentIndex = 1;
            wait(400);
            const current = carousel.itemAtIndex(1);
            const centre = current.mapToItem(carousel, current.width / 2, 0).x;
            fuzzyCompare(centre, carousel.width / 2, 1);
            const left = carousel.itemAtIndex(0);
            const leftEdge = left.mapToItem(carousel, left.width, 0).x;
            compare(leftEdge > 1, data.neighbours);
        }

        function test_opensAtTheFirstUnreadAndKeepsTheUsersPage() {
            const screen = showScreen({ loggedIn: true, stories: ["Ar", "B", "Cp", "D"] });
            const carousel = carouselOf(screen);
            compare(screen.bloc.state.initialStoryIndex, 1);
            tryCompare(carousel, "currentIndex", 1);
            compare(coverAt(screen, 1).title, "История C");

            carousel.currentIndex = 3;
            const before = testSession.requestCount("GET", "/api/stories/es");
            screen.bloc.loadStories(true);
            states.wait(5000);
            compare(testSession.requestCount("GET", "/api/stories/es"), before);
            compare(carousel.currentIndex, 3);
        }

        function test_coverShowsTheStory() {
            const screen = showScreen({ loggedIn: true, stories: ["Arp", "B"] });
            const read = coverAt(screen, 0);
            compare(read.Accessible.name, "История A");
            verify(findChild(read, "readRibbon").visible);
            verify(findChild(read, "personalMark").visible);
            compare(findChild(read, "levelBadge").children[0].text, "A2");
            const unread = coverAt(screen, 1);
            verify(!findChild(unread, "readRibbon").visible);
            verify(!findChild(unread, "personalMark").visible);
        }

        function test_longTitleShrinksToFit() {
            const screen = showScreen({ loggedIn: true, stories: ["A"] });
            const title = findChild(coverAt(screen, 0), "title");
            const normal = title.fontInfo.pixelSize;
            title.text = "Очень длинное название истории ".repeat(12);
            wait(0);
            verify(title.fontInfo.pixelSize < normal);
            verify(title.fontInfo.pixelSize >= 12);
        }

        function test_deleteAsksFirst() {
            const screen = showScreen({ loggedIn: true, admin: true, stories: ["A", "B"] });
            testSession.answer("DELETE", "/api/stories/es/A", 200, "");
            mouseClick(findChild(coverAt(screen, 0), "deleteButton"));
            compare(host.asked.length, 1);
            compare(host.asked[0].title, "Удалить историю?");
            compare(host.asked[0].text, "Удалить историю История A?");
            compare([host.asked[0].yesText, host.asked[0].noText], ["Удалить", "Отменить"]);

            host.asked[0].onAnswer(false);
            wait(100);
            compare(testSession.requestCount("DELETE", "/api/stories/es/A"), 0);

            host.asked[0].onAnswer(true);
            states.wait(5000);
            compare(testSession.requestCount("DELETE", "/api/stories/es/A"), 1);
            compare(carouselOf(screen).count, 1);
        }

        function test_emptyListShowsTheEmptyView() {
            const screen = showScreen({ loggedIn: true, stories: [] });
            verify(findChild(screen, "storiesEmpty").visible);
            compare(findChild(screen, "storiesEmptyText").text, "Историй пока нет");
            verify(!findChild(screen, "shimmer").visible);
            verify(!findChild(screen, "storiesRetry").visible);
            verify(!findChild(screen, "carousel").active);
        }

        function test_returningFromAStoryReloadsFromTheCache() {
            const screen = showScreen({ loggedIn: true, stories: ["A", "B"] });
            const carousel = carouselOf(screen);
            carousel.forceActiveFocus();
            keyClick(Qt.Key_Right);
            compare(carousel.currentIndex, 1);
            keyClick(Qt.Key_Return);
            compare(host.pushed.length, 1);
            verify(host.pushed[0].component.url.toString().endsWith("/ui/reader/StoryReaderScreen.qml"));
            compare(host.pushed[0].properties.story.id, "B");

            const before = testSession.requestCount("GET", "/api/stories/es");
            states.clear();
            host.pushed[0].onClosed(undefined);
            states.wait(5000);
            compare(testSession.requestCount("GET", "/api/stories/es"), before);
        }

        function test_wheelAndArrowsMovePageByPage() {
            const screen = showScreen({ loggedIn: true, stories: ["A", "B", "C"] });
            const carousel = carouselOf(screen);
            mouseWheel(carousel, carousel.width / 2, 100, 0, -120);
            compare(carousel.currentIndex, 1);
            mouseWheel(carousel, carousel.width / 2, 100, 0, -60);
            compare(carousel.currentIndex, 1);
            mouseWheel(carousel, carousel.width / 2, 100, 0, -60);
            compare(carousel.currentIndex, 2);
            carousel.forceActiveFocus();
            keyClick(Qt.Key_Left);
            compare(carousel.currentIndex, 1);
        }

        function test_personalStoryCard_data() {
            return [{ tag: "5 words", unused: 5, card: false }, { tag: "6 words", unused: 6, card: true }];
        }
        function test_personalStoryCard(data) {
            const screen = showScreen({ loggedIn: true, stories: ["A"], unusedWords: data.unused });
            compare(findChild(screen, "storyCreation").active, data.card);
            if (!data.card)
                return;
            mouseClick(findChild(screen, "createButton"));
            compare(host.sheets.length, 1);
            verify(host.sheets[0].component.url.toString().endsWith("/ui/stories/StoryCreationScreen.qml"));
            verify(host.sheets[0].transparent);
        }

        function test_orderingShowsTheBusyCardThenTheStory_data() {
            return [
                { tag: "success", status: 200, body: envelope(story("Np")), stories: 2, card: false },
                { tag: "envelope error", status: 200, body: envelope(null, 402), stories: 1, card: true },
            ];
        }
        function test_orderingShowsTheBusyCardThenTheStory(data) {
            const screen = showScreen({ loggedIn: true, stories: ["A"], unusedWords: 6 });
            testSession.answer("POST", "/api/stories/createPrivate", data.status, data.body, 300);
            mouseClick(findChild(screen, "createButton"));
            host.sheets[0].properties.bloc.createStory(0);
            states.wait(1000);
            compare(findChild(screen, "cardTitle").text, "Создание истории...");
            verify(!findChild(screen, "createButton").visible);
            states.wait(5000);
            const carousel = carouselOf(screen);
            compare(carousel.count, data.stories);
            compare(findChild(screen, "storyCreation").active, data.card);
            if (data.card) {
                compare(findChild(screen, "cardTitle").text, "Персональная история");
                return;
            }
            // The new story stands first among the unread ones.
            compare(coverAt(screen, 0).title, "История N");
            verify(findChild(coverAt(screen, 0), "personalMark").visible);
            verify(!findChild(coverAt(screen, 0), "readRibbon").visible);
        }

        function test_sheetOrdersTheChosenLevel_data() {
            return [{ tag: "enough coins", coins: 10, ordered: true }, { tag: "one coin short", coins: 9, ordered: false }];
        }
        function test_sheetOrdersTheChosenLevel(data) {
            startSession({ loggedIn: true, coins: data.coins });
            CoinsBloc.updateCoins();
            tryCompare(Session, "coins", data.coins);
            testSession.answer("POST", "/api/stories/createPrivate", 200, envelope(story("N")));
            const before = testSession.requestCount("POST", "/api/stories/createPrivate");
            const bloc = createTemporaryObject(blocComponent, root);
            const sheet = createTemporaryObject(sheetComponent, root, { bloc: bloc });
            sheetClosed.target = sheet;
            sheetClosed.clear();
            verify(findChild(sheet, "levelB2").filled);
            mouseClick(findChild(sheet, "levelA1"));
            verify(findChild(sheet, "levelA1").filled);
            verify(!findChild(sheet, "levelB2").filled);
            mouseClick(findChild(sheet, "levelA1"));
            verify(findChild(sheet, "levelA1").filled);

            mouseClick(findChild(sheet, "orderButton"));
            compare(bloc.state.isStoryCreation, data.ordered);
            if (data.ordered)
                tryVerify(() => !bloc.state.isStoryCreation);
            compare(testSession.requestCount("POST", "/api/stories/createPrivate") - before, data.ordered ? 1 : 0);
            compare(sheetClosed.count, data.ordered ? 1 : 0);
            compare(host.notices.length, data.ordered ? 0 : 1);
        }

        function test_cancelOrdersNothing() {
            const bloc = createTemporaryObject(blocComponent, root);
            const sheet = createTemporaryObject(sheetComponent, root, { bloc: bloc });
            sheetClosed.target = sheet;
            sheetClosed.clear();
            const before = testSession.requestCount("POST", "/api/stories/createPrivate");
            mouseClick(findChild(sheet, "cancelButton"));
            wait(50);
            compare(sheetClosed.count, 1);
            compare(bloc.state.isStoryCreation, false);
            compare(testSession.requestCount("POST", "/api/stories/createPrivate"), before);
        }
    }
}
