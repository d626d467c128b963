import QtQuick
import QtQml.Models
import QtTest
import Quillora

Item {
    id: root

    function envelope(result) {
        return JSON.stringify({ result: result, statusCode: 200 });
    }

    width: 400
    height: 300

    Component {
        id: readerComponent

        StoryReaderBloc {}
    }
    Component {
        id: shownWordsComponent

        // The collected words as the reader's views read them: by the model's roles.
        Instantiator {
            delegate: QtObject {
                required property string word
                required property string headword
                required property var translations
                required property var examples
            }
        }
    }

    TestCase {
        name: "StoryReaderState"
        when: windowShown

        function init() {
            testSession.answerSession({ coins: 10 });
            testSession.startSession("en");
        }

        // The way the reader screen builds its holder: the story from the stories screen, then init().
        function test_readerOpensTheStoryItIsGiven() {
            testSession.answer("GET", "/api/stories/en/words", 200, envelope([
                { word: "went", translations: ["пошёл"], infinitive: "go", singleForm: "", isUsedInStory: false,
                  examples: [{ storyId: "s1", translation: "Мы пошли.", text: "We went." }] }]));
            const words = testSession.requestCount("GET", "/api/stories/en/words");
            const reader = createTemporaryObject(readerComponent, root, { story: testSession.readerStory("s1", true) });
            const story = reader.state.story;
            compare(reader.story.id, "s1");
            compare(story.title, "Title s1");
            compare(story.levelName, "A2");
            compare(story.paragraphs.length, 2);
            compare(story.paragraphs[0][1], "Two.");
            compare(story.verbs[0], "go");
            compare(story.adjectives[0], "big");
            verify(story.isRead);
            verify(!story.isPrivate);
            verify(reader.state.isAuthValid);
            compare(reader.state.langCode, "en");

            reader.init();
            const shown = createTemporaryObject(shownWordsComponent, root, { model: reader.collectedWords });
            tryVerify(() => shown.count === 1);
            verify(!reader.state.isWordsLoading);
            compare(testSession.requestCount("GET", "/api/stories/en/words"), words + 1);
            const word = shown.objectAt(0);
            compare(word.word, "went");
            compare(word.headword, "go");
            compare(word.translations[0], "пошёл");
            compare(word.examples[0].text, "We went.");
            compare(word.examples[0].translation, "Мы пошли.");
        }
    }
}
