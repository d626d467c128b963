import QtQuick
import QtQuick.Controls
import Quillora

// The results area: a progress while looking up, the entries found, or the invitation to look a word up. After a
// failed look-up the list is empty and the area stays blank.
Item {
    id: results

    property dictionaryState dictionary

    signal addRequested(int index)

    ProgressMessage {
        objectName: "loadingView"
        anchors.centerIn: parent
        visible: results.dictionary.isLoading
        text: "Поиск в словаре…"
    }
    Column {
        objectName: "prompt"
        anchors.centerIn: parent
        width: parent.width
        visible: results.dictionary.showsPrompt

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "search"
            size: 56
            color: Qt.rgba(Theme.outline.r, Theme.outline.g, Theme.outline.b, 0.6)
        }
        Label {
            width: parent.width
            topPadding: 16
            text: "Введите слово для поиска"
            font: Theme.titleMedium
            color: Theme.onSurfaceVariant
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.name: text
        }
        Label {
            width: parent.width
            topPadding: 8
            text: "Результаты появятся здесь"
            font: Theme.bodyMedium
            color: Theme.outline
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.name: text
        }
    }
    ListView {
        objectName: "entries"
        anchors.fill: parent
        visible: results.dictionary.showsContent
        model: results.dictionary.entries
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        delegate: Item {
            id: row

            required property var modelData
            required property int index

            width: ListView.view.width
            height: card.height + 16

            DefinitionCard {
                id: card

                objectName: "definitionCard"
                width: parent.width
                entry: row.modelData
                added: results.dictionary.added
                onAddRequested: results.addRequested(row.index)
            }
        }
    }
}
