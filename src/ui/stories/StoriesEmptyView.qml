import QtQuick
import QtQuick.Controls
import Quillora

// What the stories area shows when the service has no story in the language.
Column {
    spacing: 8

    Icon {
        anchors.horizontalCenter: parent.horizontalCenter
        name: "auto_stories"
        size: 64
        color: Theme.outline
        opacity: 0.6
    }
    Label {
        objectName: "storiesEmptyText"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Историй пока нет"
        font: Theme.titleMedium
        color: Theme.onSurfaceVariant
        Accessible.name: text
    }
}
