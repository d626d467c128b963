import QtQuick
import QtQuick.Controls
import Quillora

// Shown where a load failed; pressing it retries (the user decides what).
Button {
    id: button

    text: "Ошибка, пробуем еще раз?"
    Accessible.name: text

    contentItem: Row {
        spacing: 8

        Icon {
            name: "refresh"
            size: 20
            color: "white"
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            text: button.text
            color: "white"
            font.pixelSize: 12
            font.weight: Font.Medium
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    background: Rectangle {
        implicitHeight: 40
        radius: 20
        color: Theme.red400
    }
}
