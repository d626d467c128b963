import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// A labelled single-line field with an outlined border of radius 10, an optional leading icon and an error line.
ColumnLayout {
    id: control

    property string label
    property string hint
    property string errorText
    property string leadingIcon
    property alias text: field.text
    property alias maximumLength: field.maximumLength
    property alias inputMethodHints: field.inputMethodHints
    property alias validator: field.validator
    readonly property color accent: errorText !== "" ? Theme.error : field.activeFocus ? Theme.primary : Theme.outline

    signal textEdited
    signal accepted

    spacing: 4

    Label {
        text: control.label
        font: Theme.bodySmall
        color: control.accent
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 52
        radius: 10
        color: "transparent"
        border.width: field.activeFocus ? 2 : 1
        border.color: control.accent

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 8

            Icon {
                visible: control.leadingIcon !== ""
                name: control.leadingIcon
                color: Theme.onSurfaceVariant
            }
            TextField {
                id: field

                objectName: "field"
                Layout.fillWidth: true
                placeholderText: control.hint
                background: null
                focus: true
                Accessible.name: control.label
                Accessible.description: control.errorText
                onTextEdited: control.textEdited()
                onAccepted: control.accepted()
            }
        }
    }
    Label {
        objectName: "errorLine"
        visible: control.errorText !== ""
        Layout.leftMargin: 12
        text: control.errorText
        font: Theme.bodySmall
        color: Theme.error
    }
}
