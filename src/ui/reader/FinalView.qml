import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quillora

// The read story: its useful adjectives and verbs, the words collected from it and the button to read it again.
Column {
    id: view

    property list<string> adjectives
    property list<string> verbs
    property CollectedWordListModel words
    property string langCode
    property bool isAuthValid
    property bool isWordsLoading
    property bool isBusy
    property bool isRead
    property real textScale: 1

    signal chipTapped(string word)
    signal deleteRequested(string word, string headword)
    signal readAgainPressed

    component Heading: Label {
        topPadding: 8
        color: Qt.rgba(1, 1, 1, 0.4)
        font.bold: true
        font.pixelSize: ResponsiveFont.size(18, Window.width) * view.textScale
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    spacing: 12

    Heading {
        width: view.width
        text: "Полезные прилагательные"
    }
    ChipFlow {
        objectName: "adjectives"
        width: view.width
        words: view.adjectives
        textScale: view.textScale
        onChipTapped: word => view.chipTapped(word)
    }
    Heading {
        width: view.width
        text: "Полезные глаголы"
    }
    ChipFlow {
        objectName: "verbs"
        width: view.width
        words: view.verbs
        textScale: view.textScale
        onChipTapped: word => view.chipTapped(word)
    }
    Heading {
        objectName: "newWordsHeading"
        visible: wordBlocks.count > 0
        width: view.width
        text: "Новые слова из истории"
    }
    BusyIndicator {
        objectName: "wordsLoading"
        visible: view.isWordsLoading
        running: visible
        anchors.horizontalCenter: parent.horizontalCenter
        Accessible.name: "Загрузка слов"
    }
    Repeater {
        id: wordBlocks

        model: view.words

        CollectedWordBlock {
            required property string word

            objectName: "wordBlock"
            width: view.width
            langCode: view.langCode
            textScale: view.textScale
            canDelete: view.isAuthValid
            deleteEnabled: !view.isWordsLoading
            onDeleteRequested: view.deleteRequested(word, headword)
        }
    }
    ConfrimButton {
        objectName: "readAgainButton"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Читать еще раз"
        isConfirmed: view.isRead
        isBusy: view.isBusy
        Material.foreground: "white" // the undo icon, on the dark page
        onPressed: view.readAgainPressed()
    }
}
