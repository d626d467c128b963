import QtQuick
import QtQuick.Controls
import Quillora

// What the words list shows when there is no word yet.
Column {
    spacing: 8

    Icon {
        anchors.horizontalCenter: parent.horizontalCenter
        name: "menu_book"
        size: 64
        color: Theme.outline
        opacity: 0.6
    }
    Label {
        objectName: "emptyTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "Список слов пуст"
        font: Theme.titleMedium
        Accessible.name: text
    }
    Label {
        objectName: "emptyHint"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "Добавляйте слова из словаря во время чтения историй"
        font: Theme.bodyMedium
        color: Theme.onSurfaceVariant
        Accessible.name: text
    }
}
