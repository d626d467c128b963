import QtQuick
import Quillora

// The grip at the top of a bottom sheet.
Item {
    implicitHeight: 16
    implicitWidth: 40
    Accessible.ignored: true

    Rectangle {
        width: 40
        height: 4
        radius: 2
        y: 12
        anchors.horizontalCenter: parent.horizontalCenter
        color: Theme.outlineVariant
    }
}
