import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// A rounded card with a bold heading and its content 12 below it.
Rectangle {
    id: card

    property string title
    default property alias content: column.data

    implicitHeight: column.implicitHeight + 32
    radius: 12
    color: Theme.surfaceContainerLow

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Label {
            text: card.title
            font.pixelSize: Theme.titleMedium.pixelSize
            font.bold: true
            Accessible.name: text
        }
    }
}
