import QtQuick
import QtQuick.Controls
import Quillora

// A drop-down drawn like OutlinedTextField: its label above an outlined box of radius 10.
ComboBox {
    id: control

    property string label
    readonly property color accent: activeFocus || down ? Theme.primary : Theme.outline

    topInset: caption.height + 4
    bottomInset: 0
    topPadding: topInset
    bottomPadding: 0
    popup.y: topInset
    Accessible.name: label

    background: Rectangle {
        implicitWidth: 120
        implicitHeight: 52
        radius: 10
        color: control.hovered ? Theme.surfaceContainerHigh : "transparent"
        border.width: control.activeFocus ? 2 : 1
        border.color: control.accent
    }

    // The box carries the name; the caption is not read twice.
    Label {
        id: caption

        objectName: "caption"
        text: control.label
        font: Theme.bodySmall
        color: control.accent
        Accessible.ignored: true
    }
}
