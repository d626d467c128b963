import QtQuick
import QtQuick.Controls
import Quillora

// A flat card of the correction results: its title in the primary colour and, 12 below, its content.
Rectangle {
    id: card

    property string title
    default property alias content: holder.data

    implicitHeight: column.implicitHeight + 32
    radius: 12
    color: Theme.surfaceContainerLow
    border.color: Theme.faintOutline

    Column {
        id: column

        x: 16
        y: 16
        width: card.width - 32
        spacing: 12

        Label {
            width: parent.width
            text: card.title
            font.family: Theme.titleSmall.family
            font.pixelSize: Theme.titleSmall.pixelSize
            font.weight: Font.DemiBold
            color: Theme.primary
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Item {
            id: holder

            width: parent.width
            implicitHeight: childrenRect.height
            height: implicitHeight
        }
    }
}
