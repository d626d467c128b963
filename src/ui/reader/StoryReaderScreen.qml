import QtQuick
import QtQuick.Controls
import Quillora

// One story for reading: its tappable text until the user marks it read, then the closing view with the story's
// useful words and the words collected from it. Pushed with { story: <storyValue> }.
FocusScope {
    id: screen

    property storyValue story
    readonly property StoryReaderBloc bloc: StoryReaderBloc {
        story: screen.story
        onFailed: message => Navigator.showNotice(message)
    }
    readonly property storyReaderState readerState: bloc.state
    readonly property ReaderTextSize textSize: ReaderTextSize {}
    // How far a press of an arrow key scrolls.
    readonly property real lineStep: 48
    // The keyboard focus ring, readable on the dark page in both schemes.
    readonly property color focusRingColor: Theme.readerAccent

    function showWordAndSentence(word: string, sentence: string) {
        Navigator.openSheet(Qt.createComponent(Qt.resolvedUrl("WordTranslationScreen.qml")),
                            { word: word, sentence: sentence, storyId: story.id });
    }

    function openDictionary(word: string) {
        Navigator.push(Qt.createComponent(Qt.resolvedUrl("../grammar/dictionary/DictionaryScreen.qml")),
                       { initialWord: word });
    }

    // Asks before a collected word is removed; only a yes while the reader is still open removes it.
    function shouldDelete(word: string, headword: string) {
        const watch = Navigator.placeWatch.createObject(null, { place: screen });
        Navigator.ask("Удаление слова", "Удалить слово " + headword + " из словаря?", "Удалить", "Отменить", false,
                      yes => {
                          if (yes && watch.place)
                              (watch.place as StoryReaderScreen).bloc.deleteWordFromDictionary(word);
                          watch.destroy();
                      });
    }

    function scrollBy(distance: real) {
        const bottom = Math.max(0, page.contentHeight - page.height);
        page.contentY = Math.max(0, Math.min(bottom, page.contentY + distance));
    }

    focus: true
    Accessible.role: Accessible.Pane
    Accessible.name: story.title

    Component.onCompleted: {
        bloc.init();
        forceActiveFocus();
    }

    // Escape is left to the stack of screens, which closes the reader.
    Keys.onPressed: event => {
        if (textSize.handleKey(event.key, event.modifiers)) {
            event.accepted = true;
            return;
        }
        const pageStep = page.height - 56 - lineStep;
        switch (event.key) {
        case Qt.Key_Up:
            scrollBy(-lineStep);
            break;
        case Qt.Key_Down:
            scrollBy(lineStep);
            break;
        case Qt.Key_PageUp:
            scrollBy(-pageStep);
            break;
        case Qt.Key_PageDown:
        case Qt.Key_Space:
            scrollBy(pageStep);
            break;
        case Qt.Key_Home:
            scrollBy(-page.contentHeight);
            break;
        case Qt.Key_End:
            scrollBy(page.contentHeight);
            break;
        default:
            event.accepted = false;
            return;
        }
        event.accepted = true;
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.readerPage
    }

    ReaderTopBar {
        id: topBar

        objectName: "topBar"
        // Above the page it overlays; declared first, so that Tab reaches its back button first.
        z: 1
        width: page.width
        anchors.horizontalCenter: parent.horizontalCenter
        scrolled: page.contentY
        title: screen.story.title
        image: screen.story.image
        showCoins: screen.readerState.isAuthValid
        textSize: screen.textSize
    }

    // Scrolls even when the story is short.
    Flickable {
        id: page

        objectName: "page"
        width: Math.min(parent.width, 700)
        height: parent.height
        anchors.horizontalCenter: parent.horizontalCenter
        contentWidth: width
        contentHeight: body.y + body.height + 24
        flickableDirection: Flickable.VerticalFlick
        clip: true
        ScrollBar.vertical: ScrollBar {
            Accessible.name: "Прокрутка"
        }

        // Ctrl with the wheel sizes the text instead of scrolling.
        WheelHandler {
            acceptedModifiers: Qt.ControlModifier
            onWheel: event => screen.textSize.turnWheel(event.angleDelta.y)
        }

        Column {
            id: body

            x: 16
            y: topBar.expandedHeight + 16
            width: page.width - 32
            spacing: 8

            ShareStoryButton {
                objectName: "shareButton"
                visible: !screen.story.isPrivate
                anchors.right: parent.right
                langCode: screen.readerState.langCode
                storyId: screen.story.id
                Accessible.name: "Поделиться: " + screen.story.title
            }
            Loader {
                width: parent.width
                sourceComponent: screen.readerState.story.isRead ? finalView : storyView
            }
        }
    }

    Component {
        id: storyView

        StoryView {
            objectName: "storyView"
            paragraphs: screen.story.paragraphs
            isAuthValid: screen.readerState.isAuthValid
            isBusy: screen.readerState.isBusy
            isRead: screen.readerState.story.isRead
            textScale: screen.textSize.scale
            coveredTop: topBar.collapsedHeight
            onWordTapped: (word, sentence) => screen.showWordAndSentence(word, sentence)
            onMarkPressed: screen.bloc.toogleRead()
        }
    }

    Component {
        id: finalView

        FinalView {
            objectName: "finalView"
            adjectives: screen.story.adjectives
            verbs: screen.story.verbs
            words: screen.bloc.collectedWords
            langCode: screen.readerState.langCode
            isAuthValid: screen.readerState.isAuthValid
            isWordsLoading: screen.readerState.isWordsLoading
            isBusy: screen.readerState.isBusy
            isRead: screen.readerState.story.isRead
            textScale: screen.textSize.scale
            onChipTapped: word => screen.openDictionary(word)
            onDeleteRequested: (word, headword) => screen.shouldDelete(word, headword)
            onReadAgainPressed: screen.bloc.toogleRead()
        }
    }
}
