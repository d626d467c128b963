import QtQuick
import QtTest
import Quillora

Item {
    id: root

    readonly property string firstLine: "¿Dónde está el señor?"
    readonly property string wordsPath: "/api/stories/es/words"

    function envelope(result) {
        return JSON.stringify({ result: result, statusCode: 200 });
    }
    function startSession(loggedIn) {
        testSession.answerSession({ loggedIn: loggedIn, langs: ["es"], coins: 20, features: ["audio", "word-lookup"] });
        testSession.answer("GET", "/api/auth/coins", 200, envelope({ coins: 20 }));
        testSession.startSession("es");
    }
    // "s1": two paragraphs, or as many as asked for (to make the page scroll).
    function story(isRead, paragraphCount) {
        const paragraphs = [{ lines: [firstLine, "Hola  amigo."] }, { lines: ["Fin."] }];
        for (let i = 2; i < (paragraphCount ?? 2); ++i)
            paragraphs.push({ lines: ["Una frase bastante larga para llenar la página del lector número " + i + "."] });
        return testSession.storyValue({ id: "s1", title: "La casa", paragraphs: paragraphs, level: 1, image: "",
                                        verbs: ["ir", "tener"], adjectives: ["grande", "pequeño"], isRead: isRead,
                                        isPrivate: false });
    }
    // "casas" has a singular form and an example, "fue" an infinitive and none.
    function collectedWords() {
        return [
            { word: "casas", translations: ["дома", "здания"], infinitive: "", singleForm: "casa",
              isUsedInStory: false,
              examples: [{ storyId: "s1", translation: "Дома большие.", text: "Las casas son grandes." }] },
            { word: "fue", translations: ["пошёл"], infinitive: "ir", singleForm: "", isUsedInStory: false,
              examples: [] }
        ];
    }
    function answerWords(words, delayMs) {
        testSession.answer("GET", wordsPath, 200, envelope(words), delayMs ?? 0);
    }

    width: 1000
    height: 1100

    FakeNavigatorHost {
        id: host
    }
    Component {
        id: readerComponent

        StoryReaderScreen {
            width: root.width
            height: root.height
        }
    }
    // Stands in for the stack of screens, which closes the top one on Escape.
    Component {
        id: stackComponent

        FocusScope {
            property int escapes
            readonly property StoryReaderScreen reader: readerScreen

            width: root.width
            height: 600
            focus: true
            Keys.onEscapePressed: ++escapes

            StoryReaderScreen {
                id: readerScreen

                anchors.fill: parent
                story: root.story(false, 40)
            }
        }
    }

    TestCase {
        name: "StoryReader"
        when: windowShown

        function init() {
            Navigator.host = host;
            host.asked = [];
            host.sheets = [];
            host.closedWith = [];
            answerWords(collectedWords());
        }

        function open(isRead, loggedIn) {
            startSession(loggedIn);
            return createTemporaryObject(readerComponent, root, { story: story(isRead) });
        }
        function shown(screen, name) {
            const item = findChild(screen, name);
            return item !== null && item.visible;
        }
        // A read story whose collected words have arrived.
        function openWithWords(loggedIn) {
            const screen = open(true, loggedIn);
            tryCompare(screen.readerState, "isWordsLoading", false);
            tryVerify(() => wordBlocks(screen).length === 2);
            return screen;
        }
        function childrenOf(item) {
            const children = [];
            for (let i = 0; i < item.children.length; ++i)
                children.push(item.children[i]);
            return children;
        }
        function wordBlocks(screen) {
            const view = findChild(screen, "finalView");
            return view ? childrenOf(view).filter(child => child.objectName === "wordBlock") : [];
        }
        function chipTexts(screen, name) {
            return childrenOf(findChild(screen, name)).filter(child => child.text !== undefined).map(chip => chip.text);
        }
        // Waits until the named item and every item around it are laid out, then clicks it.
        function clickSettled(item) {
            for (let ancestor = item; ancestor; ancestor = ancestor.parent)
                tryVerify(() => !isPolishScheduled(ancestor));
            mouseClick(item);
        }

        function test_accountDecidesTheControls_data() {
            return [{ tag: "logged out", loggedIn: false }, { tag: "logged in", loggedIn: true }];
        }
        function test_accountDecidesTheControls(data) {
            const unread = open(false, data.loggedIn);
            verify(shown(unread, "storyView"));
            compare(shown(unread, "signInHint"), !data.loggedIn);
            compare(shown(unread, "markButton"), data.loggedIn);
            compare(findChild(unread, "coins").active, data.loggedIn);
            unread.destroy();

            const read = openWithWords(data.loggedIn);
            for (const block of wordBlocks(read))
                compare(shown(block, "deleteButton"), data.loggedIn);
            verify(shown(read, "readAgainButton"));
        }

        function test_markingReadShowsTheClosingView() {
            const screen = open(false, true);
            testSession.answer("PUT", "/api/stories/es/s1/read", 200, "", 300);
            const marks = testSession.requestCount("PUT", "/api/stories/es/s1/read");
            const loads = testSession.requestCount("GET", wordsPath);
            const mark = findChild(screen, "markButton");
            clickSettled(findChild(mark, "plain"));
            tryVerify(() => findChild(mark, "busy").visible);
            verify(!findChild(mark, "plain").visible);

            tryVerify(() => shown(screen, "finalView"), 5000);
            verify(!findChild(screen, "storyView"));
            compare(testSession.requestCount("PUT", "/api/stories/es/s1/read"), marks + 1);
            compare(chipTexts(screen, "adjectives"), ["grande", "pequeño"]);
            compare(chipTexts(screen, "verbs"), ["ir", "tener"]);

            tryVerify(() => wordBlocks(screen).length === 2);
            compare(testSession.requestCount("GET", wordsPath), loads + 1);
            verify(shown(screen, "newWordsHeading"));
            verify(!shown(screen, "wordsLoading"));
            const [casa, ir] = wordBlocks(screen);
            compare(findChild(casa, "headword").text, "casa");
            compare(findChild(casa, "translations").text, "дома, здания");
            compare(findChild(casa, "exampleText").text, "Las casas son grandes.");
            compare(findChild(casa, "exampleTranslation").text, "Дома большие.");
            const audio = findChild(casa, "exampleAudio");
            compare(audio.text, "casa. Las casas son grandes.");
            compare(audio.langCode, "es");
            compare(audio.size, 24);
            compare(findChild(ir, "headword").text, "ir");
            compare(findChild(ir, "exampleText"), null);
        }

        function test_readStoryWithoutWordsReadsAgain() {
            answerWords([]);
            const screen = open(true, true);
            tryCompare(screen.readerState, "isWordsLoading", false);
            verify(shown(screen, "finalView"));
            compare(chipTexts(screen, "adjectives"), ["grande", "pequeño"]);
            compare(chipTexts(screen, "verbs"), ["ir", "tener"]);
            verify(!shown(screen, "newWordsHeading"));
            compare(wordBlocks(screen).length, 0);

            // The confirmed look: the label and the cancel icon, which marks the story unread.
            testSession.answer("PUT", "/api/stories/es/s1/unread", 200, "");
            const unmarks = testSession.requestCount("PUT", "/api/stories/es/s1/unread");
            const again = findChild(screen, "readAgainButton");
            const confirmed = findChild(again, "confirmed");
            verify(confirmed.visible);
            compare(confirmed.children[1].text, "Читать еще раз");
            clickSettled(confirmed.children[0]);
            tryVerify(() => shown(screen, "storyView"), 5000);
            compare(testSession.requestCount("PUT", "/api/stories/es/s1/unread"), unmarks + 1);
            verify(shown(screen, "markButton"));
        }

        function test_removalAsksAndSendsTheWordOnlyOnYes_data() {
            return [
                { tag: "Отменить, or closed without an answer", yes: false },
                { tag: "Удалить", yes: true }
            ];
        }
        function test_removalAsksAndSendsTheWordOnlyOnYes(data) {
            const screen = openWithWords(true);
            testSession.answer("DELETE", "/api/stories/es/words/fue", 200, "");
            const deletes = testSession.requestCount("DELETE", "/api/stories/es/words/fue");
            const loads = testSession.requestCount("GET", wordsPath);
            clickSettled(findChild(wordBlocks(screen)[1], "deleteButton"));
            compare(host.asked.length, 1);
            const question = host.asked[0];
            compare(question.title, "Удаление слова");
            compare(question.text, "Удалить слово ir из словаря?");
            compare([question.yesText, question.noText], ["Удалить", "Отменить"]);
            compare(question.yesFilled, false);

            answerWords(collectedWords().slice(0, 1));
            question.onAnswer(data.yes);
            if (data.yes)
                tryVerify(() => wordBlocks(screen).length === 1, 5000);
            else
                wait(200);
            compare(testSession.requestCount("DELETE", "/api/stories/es/words/fue"), deletes + (data.yes ? 1 : 0));
            compare(testSession.requestCount("GET", wordsPath), loads + (data.yes ? 1 : 0));
            compare(wordBlocks(screen).length, data.yes ? 1 : 2);
        }

        function test_pendingRemovalDisablesEveryDeleteButton() {
            const screen = openWithWords(true);
            testSession.answer("DELETE", "/api/stories/es/words/casas", 200, "", 400);
            clickSettled(findChild(wordBlocks(screen)[0], "deleteButton"));
            host.asked[0].onAnswer(true);
            tryVerify(() => screen.readerState.isWordsLoading);
            const heading = findChild(screen, "newWordsHeading");
            const spinner = findChild(screen, "wordsLoading");
            verify(spinner.visible);
            // Between the heading and the first word.
            tryVerify(() => spinner.y > heading.y && spinner.y < wordBlocks(screen)[0].y);
            for (const block of wordBlocks(screen))
                verify(!findChild(block, "deleteButton").enabled);

            tryCompare(screen.readerState, "isWordsLoading", false, 5000);
            verify(!spinner.visible);
            for (const block of wordBlocks(screen))
                verify(findChild(block, "deleteButton").enabled);
        }

        function test_tappedWordOpensTheTranslationSheet() {
            const screen = open(false, false);
            // The first run of the story: "¿Dónde".
            const text = findChild(screen, "storyText");
            tryVerify(() => findChild(text, "paragraph") !== null);
            mouseClick(findChild(text, "paragraph"), 4, 8);
            compare(host.sheets.length, 1);
            verify(host.sheets[0].component.url.toString().endsWith("/ui/reader/WordTranslationScreen.qml"));
            compare(host.sheets[0].properties, { word: "Dónde", sentence: root.firstLine, storyId: "s1" });
            verify(!host.sheets[0].transparent);
        }

        function test_closingWhileARequestRunsDropsItsResult_data() {
            return [
                { tag: "first words", isRead: true, method: "GET", path: root.wordsPath },
                { tag: "read mark", isRead: false, method: "PUT", path: "/api/stories/es/s1/read", press: "markButton" },
                { tag: "word removal", isRead: true, method: "DELETE", path: "/api/stories/es/words/casas",
                  press: "deleteButton" }
            ];
        }
        function test_closingWhileARequestRunsDropsItsResult(data) {
            startSession(true);
            const before = testSession.requestCount(data.method, data.path);
            testSession.answer(data.method, data.path, 200, data.method === "GET" ? envelope(collectedWords()) : "", 300);
            const screen = createTemporaryObject(readerComponent, root, { story: story(data.isRead) });
            if (data.press === "deleteButton") {
                tryVerify(() => wordBlocks(screen).length === 2);
                clickSettled(findChild(wordBlocks(screen)[0], "deleteButton"));
                host.asked[0].onAnswer(true);
            } else if (data.press === "markButton") {
                clickSettled(findChild(findChild(screen, "markButton"), "plain"));
            }
            tryVerify(() => testSession.requestCount(data.method, data.path) === before + 1, 5000);
            screen.destroy();
            // The answer arrives after the reader has gone.
            wait(600);
        }

        function test_answerAfterClosingSendsNothing() {
            const screen = openWithWords(true);
            clickSettled(findChild(wordBlocks(screen)[1], "deleteButton"));
            const deletes = testSession.requestCount("DELETE", "/api/stories/es/words/fue");
            screen.destroy();
            wait(0);
            host.asked[0].onAnswer(true);
            wait(200);
            compare(testSession.requestCount("DELETE", "/api/stories/es/words/fue"), deletes);
        }

        function test_keysScrollAndEscapeIsLeftToTheStack() {
            startSession(true);
            testSession.answer("PUT", "/api/stories/es/s1/read", 200, "");
            const stack = createTemporaryObject(stackComponent, root);
            const page = findChild(stack.reader, "page");
            tryVerify(() => page.contentHeight > page.height + 600);
            verify(stack.reader.activeFocus);
            compare(page.contentY, 0);

            keyClick(Qt.Key_Down);
            compare(page.contentY, stack.reader.lineStep);
            keyClick(Qt.Key_Up);
            compare(page.contentY, 0);
            keyClick(Qt.Key_PageDown);
            const pageStep = page.contentY;
            verify(pageStep > 300);
            keyClick(Qt.Key_PageUp);
            compare(page.contentY, 0);
            keyClick(Qt.Key_Up);
            compare(page.contentY, 0);
            keyClick(Qt.Key_End);
            compare(page.contentY, page.contentHeight - page.height);

            keyClick(Qt.Key_Escape);
            compare(stack.escapes, 1);

            // The pressed mark button goes with the story view; the keys stay with the reader.
            clickSettled(findChild(findChild(stack.reader, "markButton"), "plain"));
            tryVerify(() => findChild(stack.reader, "finalView") !== null, 5000);
            keyClick(Qt.Key_Escape);
            compare(stack.escapes, 2);
        }

        function test_textSizeFollowsKeysButtonsAndWheel() {
            startSession(true);
            const stack = createTemporaryObject(stackComponent, root);
            const reader = stack.reader;
            const size = reader.textSize;
            const words = findChild(reader, "storyWords");
            const page = findChild(reader, "page");
            tryVerify(() => page.contentHeight > page.height + 600);
            const shrink = findChild(reader, "shrinkTextButton");
            const enlarge = findChild(reader, "enlargeTextButton");
            compare(shrink.Accessible.name, "Уменьшить текст");
            compare(enlarge.Accessible.name, "Увеличить текст");
            compare(size.percent, 100);

            const steps = [[Qt.Key_Equal, 115], [Qt.Key_Plus, 130], [Qt.Key_Minus, 115]];
            for (const [key, percent] of steps) {
                keyClick(key, Qt.ControlModifier);
                compare(size.percent, percent);
            }
            // 18 in a window 1000 wide is 25.2 (capped at 1.4 times); the spacing grows with it.
            compare(words.font.pixelSize, Math.round(25.2 * 1.15));
            compare(words.spacing, 8 * 1.15);
            keyClick(Qt.Key_0, Qt.ControlModifier);
            compare(size.percent, 100);
            compare(page.contentY, 0); // none of them scrolled

            for (let i = 0; i < 5; ++i)
                keyClick(Qt.Key_Equal, Qt.ControlModifier);
            compare(size.percent, 200);
            verify(!enlarge.enabled);
            verify(shrink.enabled);
            clickSettled(shrink);
            compare(size.percent, 175);
            clickSettled(enlarge);
            compare(size.percent, 200);

            // Ctrl with the wheel sizes instead of scrolling.
            mouseWheel(page, 200, 400, 0, -120, Qt.NoButton, Qt.ControlModifier);
            compare(size.percent, 175);
            compare(page.contentY, 0);
            for (let i = 0; i < 6; ++i)
                mouseWheel(page, 200, 400, 0, -120, Qt.NoButton, Qt.ControlModifier);
            compare(size.percent, 80);
            verify(!shrink.enabled);
            verify(enlarge.enabled);
            keyClick(Qt.Key_0, Qt.ControlModifier);
        }

        function test_closingViewFollowsTheTextSize() {
            const screen = open(true, true);
            tryVerify(() => findChild(screen, "adjectives") !== null);
            screen.textSize.enlarge();
            // 16 in a window 1000 wide, capped at 1.4 times, then 115 %.
            fuzzyCompare(findChild(screen, "adjectives").fontSize, 16 * 1.4 * 1.15, 0.01);
            tryVerify(() => wordBlocks(screen).length === 2);
            fuzzyCompare(findChild(wordBlocks(screen)[0], "headword").font.pixelSize,
                         Math.round(ResponsiveFont.size(Theme.titleMedium.pixelSize, 1000) * 1.15), 1);
            screen.textSize.reset();
        }

        function test_topBarCollapsesAsThePageScrolls_data() {
            return [
                { tag: "top", contentY: 0, height: 200, scale: 2 },
                { tag: "half way", contentY: 72, height: 128, scale: 1.5 },
                { tag: "collapsed", contentY: 144, height: 56, scale: 1 },
                { tag: "scrolled further: pinned", contentY: 400, height: 56, scale: 1 }
            ];
        }
        function test_topBarCollapsesAsThePageScrolls(data) {
            startSession(true);
            const stack = createTemporaryObject(stackComponent, root);
            const page = findChild(stack.reader, "page");
            const bar = findChild(stack.reader, "topBar");
            tryVerify(() => page.contentHeight > page.height + 600);
            page.contentY = data.contentY;
            compare(bar.height, data.height);
            compare(bar.y, 0);
            const title = findChild(bar, "title");
            compare(title.text, "La casa");
            // 14 in a window 1000 wide: the responsive size is capped at 1.4 times.
            fuzzyCompare(title.font.pixelSize, 14 * 1.4 * data.scale, 1);
            verify(findChild(bar, "backButton").visible);
            compare(findChild(bar, "coins").active, true);

            mouseClick(findChild(bar, "backButton"));
            compare(host.closedWith.length, 1);
            compare(host.closedWith[0], undefined);
        }

        function test_pageIsAtMost700WideAndCentred_data() {
            return [{ tag: "wide window", width: 1000, page: 700 }, { tag: "narrow window", width: 420, page: 420 }];
        }
        function test_pageIsAtMost700WideAndCentred(data) {
            startSession(false);
            const screen = createTemporaryObject(readerComponent, root, { story: story(false) });
            screen.width = data.width;
            const page = findChild(screen, "page");
            compare(page.width, data.page);
            compare(page.x, (data.width - data.page) / 2);
            compare(findChild(screen, "topBar").width, data.page);
            // Short content still scrolls.
            compare(page.flickableDirection, Flickable.VerticalFlick);
        }
    }
}
