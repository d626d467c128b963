import QtQuick
import QtQuick.Dialogs
import QtTest
import Quillora

Item {
    id: root

    readonly property string wordsPath: "/api/stories/es/words"

    function envelope(result) {
        return JSON.stringify({ result: result, statusCode: 200 });
    }
    function startSession(features) {
        testSession.answerSession({ langs: ["es"], coins: 20, features: features });
        testSession.answer("GET", "/api/auth/coins", 200, envelope({ coins: 20 }));
        testSession.startSession("es");
    }
    // "fue" (headword "ir") is used in a story and has two examples, the one from a story second;
    // "casas" (headword "casa") is not used and has none.
    function collectedWords() {
        return [
            { word: "fue", translations: ["пошёл", "был"], infinitive: "ir", singleForm: "", isUsedInStory: true,
              examples: [{ translation: "Был дома.", text: "Fue en casa." },
                         { storyId: "s1", translation: "Пошёл домой.", text: "Fue a casa." }] },
            { word: "casas", translations: ["дома"], infinitive: "", singleForm: "casa", isUsedInStory: false,
              examples: [] }
        ];
    }
    function answerWords(words, delayMs) {
        testSession.answer("GET", wordsPath, 200, envelope(words), delayMs ?? 0);
    }

    width: 800
    height: 900

    FakeNavigatorHost {
        id: host
    }
    Component {
        id: cardComponent

        Column {
            readonly property WordsWidget card: widget

            width: root.width

            WordsWidget {
                id: widget

                width: parent.width
            }
            Rectangle {
                objectName: "below"
                width: 10
                height: 10
            }
        }
    }
    Component {
        id: listComponent

        WordsListSceeen {
            width: root.width
            height: root.height
        }
    }

    TestCase {
        name: "Words"
        when: windowShown

        function initTestCase() {
            startSession(["audio"]);
        }
        function init() {
            Navigator.host = host;
            host.asked = [];
            host.pushed = [];
            host.notices = [];
            answerWords(collectedWords());
        }
        // A test that switched speech off switches it on again.
        function cleanup() {
            if (!Session.features.includes("audio"))
                startSession(["audio"]);
        }
        function shown(item, name) {
            const found = findChild(item, name);
            return found !== null && found.visible;
        }
        function openList() {
            const screen = createTemporaryObject(listComponent, root);
            tryCompare(screen.state, "isLoading", false);
            return screen;
        }
        function cards(screen) {
            const list = findChild(screen, "wordsList");
            list.forceLayout();
            const found = [];
            for (let i = 0; i < list.contentItem.children.length; ++i) {
                const child = list.contentItem.children[i];
                if (child.objectName === "wordCard" && child.visible) // pooled cards wait hidden
                    found.push(child);
            }
            return found.sort((a, b) => a.y - b.y);
        }
        function childrenNamed(item, name) {
            const found = [];
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i];
                if (child.objectName === name)
                    found.push(child);
                found.push(...childrenNamed(child, name));
            }
            return found;
        }

        function test_cardTakesNoSpaceWithoutWords() {
            answerWords([]);
            const loads = testSession.requestCount("GET", wordsPath);
            const column = createTemporaryObject(cardComponent, root);
            tryVerify(() => testSession.requestCount("GET", wordsPath) === loads + 1);
            wait(100);
            verify(!column.card.visible);
            compare(findChild(column, "below").y, 0);
        }

        function test_cardShowsTheUnusedWordAndOpensTheList() {
            const column = createTemporaryObject(cardComponent, root);
            tryVerify(() => column.card.visible);
            // "casas" is the one word not used in a story.
            compare(findChild(column.card, "cardHeadword").text, "casa");
            verify(!shown(column.card, "cardExample"));
            verify(!shown(column.card, "cardAudio"));
            tryVerify(() => findChild(column, "below").y > 0); // the card takes its place
            compare(column.card.Accessible.name, "Мои слова: casa");

            mouseClick(column.card);
            compare(host.pushed.length, 1);
            verify(String(host.pushed[0].component.url).endsWith("WordsListSceeen.qml"));
        }

        function test_cardSpeaksTheWordWithItsExample() {
            answerWords([collectedWords()[0]]);
            const column = createTemporaryObject(cardComponent, root);
            tryVerify(() => column.card.visible);
            compare(findChild(column.card, "cardHeadword").text, "ir");
            compare(findChild(column.card, "cardExample").text, "Fue en casa.");
            const audio = findChild(column.card, "cardAudio");
            verify(audio.visible);
            compare(audio.text, "fue. Fue en casa.");
            compare(audio.langCode, "es");
        }

        function test_cardOpensFromTheKeyboard() {
            const column = createTemporaryObject(cardComponent, root);
            tryVerify(() => column.card.visible);
            column.card.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Return);
            compare(host.pushed.length, 1);
            keyClick(Qt.Key_Space);
            compare(host.pushed.length, 2);
        }

        function test_listShowsProgressThenTheCards() {
            answerWords(collectedWords(), 300);
            const screen = createTemporaryObject(listComponent, root);
            verify(shown(screen, "wordsLoading"));
            verify(!shown(screen, "emptyView"));
            tryCompare(screen.state, "isLoading", false, 3000);
            verify(!shown(screen, "wordsLoading"));
            compare(findChild(screen, "pageTitle").text, "Мои слова");

            const [ir, casa] = cards(screen);
            const irHeadword = findChild(ir, "headword");
            compare(irHeadword.text, "ir");
            verify(irHeadword.font.underline);
            compare(findChild(ir, "translations").text, "пошёл, был");
            // The example from a story comes first, each with its pronunciation button.
            compare(childrenNamed(ir, "exampleText").map(text => text.text), ["Fue a casa.", "Fue en casa."]);
            compare(childrenNamed(ir, "exampleTranslation").map(text => text.text), ["Пошёл домой.", "Был дома."]);
            compare(childrenNamed(ir, "exampleAudio").map(audio => audio.text), ["ir. Fue a casa.", "ir. Fue en casa."]);
            compare(findChild(ir, "exampleAudio").size, 36);
            const remove = findChild(ir, "deleteButton");
            verify(remove.visible);
            compare(remove.Accessible.name, "Удалить слово «ir»");

            compare(findChild(casa, "headword").text, "casa");
            verify(!findChild(casa, "headword").font.underline);
            compare(childrenNamed(casa, "exampleText").length, 0);
        }

        // Each example's 36 × 36 pronunciation place stays, with or without speech.
        function test_examplesKeepTheirPlace_data() {
            return [{ tag: "speech on", features: ["audio"] }, { tag: "speech off", features: [] }];
        }
        function test_examplesKeepTheirPlace(data) {
            startSession(data.features);
            const screen = openList();
            const ir = cards(screen)[0];
            const places = childrenNamed(ir, "exampleAudioPlace");
            compare(places.length, 2);
            for (const place of places) {
                verify(place.visible);
                compare([place.width, place.height], [36, 36]);
            }
            compare(childrenNamed(ir, "playButton").filter(button => button.visible).length,
                    data.features.length > 0 ? 2 : 0);
            compare(findChild(ir, "exampleText").parent.x, 36 + 8);
        }

        function test_emptyList() {
            answerWords([]);
            const screen = openList();
            verify(shown(screen, "emptyView"));
            compare(findChild(screen, "emptyTitle").text, "Список слов пуст");
            compare(findChild(screen, "emptyHint").text, "Добавляйте слова из словаря во время чтения историй");
            verify(!shown(screen, "wordsList"));
            verify(!findChild(screen, "exportButton").enabled);
        }

        function test_failedLoadRetries() {
            testSession.answer("GET", wordsPath, 200, JSON.stringify({ result: null, statusCode: 500, error: "x" }));
            const screen = openList();
            verify(shown(screen, "wordsRetry"));
            verify(!shown(screen, "wordsLoading"));
            verify(!shown(screen, "emptyView"));
            answerWords(collectedWords());
            mouseClick(findChild(screen, "wordsRetry"));
            tryVerify(() => shown(screen, "wordsList"));
            compare(cards(screen).length, 2);
        }

        function test_removalAsksFirst_data() {
            return [
                { tag: "cancel", answer: false, removed: false },
                { tag: "remove", answer: true, removed: true },
            ];
        }
        function test_removalAsksFirst(data) {
            testSession.answer("DELETE", wordsPath + "/fue", 200, "");
            const deletes = testSession.requestCount("DELETE", wordsPath + "/fue");
            const screen = openList();
            mouseClick(findChild(cards(screen)[0], "deleteButton"));
            compare(host.asked.length, 1);
            const question = host.asked[0];
            compare(question.title, "Удаление слова");
            compare(question.text, "Удалить слово «ir» из списка?");
            // "Отменить" then the filled "Удалить" in the error colour, its text in the colour made for it.
            compare(question.noText, "Отменить");
            compare(question.yesText, "Удалить");
            verify(question.yesFilled);
            compare(question.yesColor, Theme.error);
            compare(question.yesTextColor, Theme.onError);

            question.onAnswer(data.answer);
            // The word as collected is sent, not its headword.
            if (data.removed)
                tryVerify(() => testSession.requestCount("DELETE", wordsPath + "/fue") === deletes + 1);
            wait(100);
            compare(testSession.requestCount("DELETE", wordsPath + "/fue"), deletes + (data.removed ? 1 : 0));
            compare(cards(screen).length, data.removed ? 1 : 2);
        }

        function test_answerAfterTheListClosedRemovesNothing() {
            testSession.answer("DELETE", wordsPath + "/fue", 200, "");
            const deletes = testSession.requestCount("DELETE", wordsPath + "/fue");
            const screen = openList();
            mouseClick(findChild(cards(screen)[0], "deleteButton"));
            screen.destroy();
            wait(0);
            host.asked[0].onAnswer(true);
            wait(100);
            compare(testSession.requestCount("DELETE", wordsPath + "/fue"), deletes);
        }

        function test_refusedRemovalComesBackWithANotice() {
            testSession.answer("DELETE", wordsPath + "/fue", 500, "", 200);
            const screen = openList();
            mouseClick(findChild(cards(screen)[0], "deleteButton"));
            host.asked[0].onAnswer(true);
            compare(cards(screen).length, 1); // at once
            tryCompare(host.notices, "length", 1, 3000);
            compare(host.notices[0].text, "Не удалось удалить слово");
            tryVerify(() => cards(screen).length === 2);
            compare(findChild(cards(screen)[0], "headword").text, "ir");
        }

        function test_exportOpensASaveDialog() {
            const screen = openList();
            mouseClick(findChild(screen, "exportButton"));
            const dialog = screen.exportDialog;
            verify(dialog.visible);
            compare(dialog.fileMode, FileDialog.SaveFile);
            compare(dialog.acceptLabel, "Сохранить");
            compare(dialog.selectedFile, screen.bloc.suggestedExportFile());
            dialog.reject();
            verify(!dialog.visible);
            compare(host.notices.length, 0);
        }

        // Without the dialog's Qt modules the dialog cannot be made, or it is made and stays closed.
        function test_exportDialogThatCannotOpenIsReported_data() {
            return [
                { tag: "not made", file: Qt.resolvedUrl("NoSuchDialog.qml") },
                { tag: "stays closed", file: Qt.resolvedUrl("ClosedExportDialog.qml") }
            ];
        }
        function test_exportDialogThatCannotOpenIsReported(data) {
            const screen = openList();
            screen.exportDialogFile = data.file;
            ignoreWarning(new RegExp("the save dialog cannot be opened"));
            mouseClick(findChild(screen, "exportButton"));
            compare(host.notices.length, 1);
            compare(host.notices[0].text, "Не удалось открыть окно сохранения");
        }

        function test_everyControlIsNamed() {
            answerWords([collectedWords()[0]]);
            const screen = openList();
            compare(cards(screen).length, 1);
            for (const name of ["backButton", "exportButton", "deleteButton", "playButton"]) {
                tryVerify(() => findChild(screen, name) !== null, 1000, name);
                const control = findChild(screen, name);
                verify(control.Accessible.name.length > 0, name);
            }
        }
    }
}
