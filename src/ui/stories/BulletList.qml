import QtQuick
import QtQuick.Controls
import Quillora

// Items each after a bullet, wrapping beside it.
Column {
    id: list

    property list<string> items

    spacing: 0

    Repeater {
        model: list.items

        Row {
            required property string modelData

            width: list.width
            spacing: 8

            Label {
                id: bullet

                text: "•"
                font.pixelSize: 14
                color: Theme.onSurface
                Accessible.ignored: true
            }
            Label {
                width: parent.width - bullet.width - parent.spacing
                text: parent.modelData
                font.pixelSize: 14
                color: Theme.onSurface
                wrapMode: Text.Wrap
                Accessible.name: text
            }
        }
    }
}
