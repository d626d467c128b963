import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// The word to look up: a single-line field with a clear icon while it holds text and a search icon. Enter and the
// search icon look the word up at once, without the paid button's balance test.
Rectangle {
    id: card

    property alias text: field.text

    signal searchRequested

    function focusField() {
        field.forceActiveFocus();
    }

    implicitHeight: column.implicitHeight + 16
    radius: 12
    color: "transparent"
    border.color: Theme.outlineVariant

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        anchors.leftMargin: 16
        spacing: 0

        Label {
            text: "Слово для поиска"
            font: Theme.bodySmall
            color: field.activeFocus ? Theme.primary : Theme.onSurfaceVariant
        }
        RowLayout {
            spacing: 0

            TextField {
                id: field

                objectName: "searchField"
                Layout.fillWidth: true
                placeholderText: "Введите слово"
                background: null
                leftPadding: 0
                inputMethodHints: Qt.ImhNoPredictiveText
                Accessible.name: "Слово для поиска"
                onAccepted: card.searchRequested()
            }
            IconAction {
                objectName: "clearButton"
                visible: field.text.length > 0
                glyph: "clear"
                tip: "Очистить"
                onClicked: field.clear()
            }
            IconAction {
                objectName: "searchButton"
                glyph: "search"
                tip: "Поиск"
                onClicked: card.searchRequested()
            }
        }
    }
}
