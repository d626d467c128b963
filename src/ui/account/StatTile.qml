import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// One reading count: its icon, label and value.
Rectangle {
    id: tile

    property string icon
    property string label
    property string value

    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: Theme.surfaceContainerHighest
    Accessible.role: Accessible.StaticText
    Accessible.name: label + ": " + value

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 12
        spacing: 0

        Icon {
            name: tile.icon
            size: 18
            color: Theme.primary
        }
        Label {
            Layout.topMargin: 8
            text: tile.label
            font: Theme.bodySmall
        }
        Label {
            objectName: "value"
            Layout.topMargin: 4
            text: tile.value
            font.pixelSize: Theme.titleLarge.pixelSize
            font.bold: true
        }
    }
}
