import QtQuick
import QtQuick.Controls
import Quillora

// A confirm action 80 high: busy → a progress ring; confirmed → the label with an undo icon; else a button.
Item {
    id: root

    property bool isBusy
    property bool isConfirmed
    property string text

    signal pressed

    implicitHeight: 80
    implicitWidth: Math.max(plain.implicitWidth, confirmed.implicitWidth, 80)

    BusyIndicator {
        objectName: "busy"
        anchors.centerIn: parent
        visible: root.isBusy
        running: visible
        Accessible.name: "Выполняется"
    }
    Row {
        id: confirmed

        objectName: "confirmed"
        anchors.centerIn: parent
        visible: !root.isBusy && root.isConfirmed
        spacing: 4

        ToolButton {
            text: "cancel"
            font.family: "Material Icons"
            font.pixelSize: 20
            font.capitalization: Font.MixedCase
            Accessible.name: "Отменить"
            ToolTip.text: "Отменить"
            ToolTip.visible: hovered
            onClicked: root.pressed()
        }
        Label {
            text: root.text
            color: Theme.greenAccent
            font.pixelSize: 18
            font.bold: true
            anchors.verticalCenter: parent.verticalCenter
            Accessible.name: text
        }
    }
    FilledButton {
        id: plain

        objectName: "plain"
        anchors.centerIn: parent
        visible: !root.isBusy && !root.isConfirmed
        text: root.text
        font: Theme.labelLarge
        Accessible.name: text
        onClicked: root.pressed()
    }
}
